import QtQuick
import QtQuick as Quick
import QtQuick.Controls.Basic as Control
import QtQuick.Layouts
import Kestrova
import SettingsCpp
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// Sign-in with an account of the service: the form, the ways to registration and to another provider's account,
// and a remote configuration by link. The main window acts on the signals.
LoginLayout {
	id: mainItem

	property bool showBackButton: false

	signal goBack()
	signal useSIPButtonClicked()
	signal goToRegister()

	showIllustration: true
	// Shown, the page takes what the user types into the user name. After the stack's own focus step: the stack
	// gives the focus to the page itself once it is shown.
	Control.StackView.onActivated: Qt.callLater(mainItem._takeKeyboard)
	function _takeKeyboard() {
		if (mainItem.Control.StackView.status === Control.StackView.Active)
			loginForm.focusFirstField()
	}

	titleContent: [
		BigButton {
			objectName: "backButton"
			Layout.leftMargin: Utils.getSizeWithScreenRatio(79)
			enabled: mainItem.showBackButton
			opacity: mainItem.showBackButton ? 1 : 0
			style: ButtonStyle.noBackground
			icon.source: AppIcons.leftArrow
			icon.width: Utils.getSizeWithScreenRatio(24)
			icon.height: Utils.getSizeWithScreenRatio(24)
			Accessible.name: qsTr("return_accessible_name")
			onClicked: {
				console.debug("[LoginPage] User: return")
				mainItem.goBack()
			}
		},
		RowLayout {
			objectName: "titleRow"
			Layout.leftMargin: Utils.getSizeWithScreenRatio(21)
			spacing: Utils.getSizeWithScreenRatio(15)
			EffectImage {
				Layout.preferredWidth: Utils.getSizeWithScreenRatio(34)
				Layout.preferredHeight: Utils.getSizeWithScreenRatio(34)
				fillMode: Image.PreserveAspectFit
				imageSource: AppIcons.profile
				colorizationColor: DefaultStyle.main2_600
			}
			Text {
				objectName: "pageTitle"
				text: qsTr("assistant_account_login")
				font.pixelSize: Typography.h1.pixelSize
				font.weight: Typography.h1.weight
			}
		},
		Item {
			Layout.fillWidth: true
		},
		RowLayout {
			objectName: "registerRow"
			visible: !SettingsCpp.assistantHideCreateAccount
			Layout.rightMargin: mainItem._windowScaled(51, 10, true)
			spacing: Utils.getSizeWithScreenRatio(20)
			Text {
				objectName: "noAccountText"
				Layout.rightMargin: Utils.getSizeWithScreenRatio(15)
				text: qsTr("assistant_no_account_yet")
				font.pixelSize: Typography.p1.pixelSize
				font.weight: Typography.p1.weight
			}
			BigButton {
				objectName: "registerButton"
				Layout.alignment: Qt.AlignRight
				style: ButtonStyle.main
				text: qsTr("assistant_account_register")
				onClicked: {
					console.debug("[LoginPage] User: go to register")
					mainItem.goToRegister()
				}
			}
		}
	]

	centerContent: [
		// No width and no content size: nothing to scroll by hand, only a field's error brings it into view.
		Quick.Flickable {
			objectName: "formFlickable"
			anchors.left: parent.left
			anchors.top: parent.top
			anchors.bottom: parent.bottom
			anchors.leftMargin: Utils.getSizeWithScreenRatio(127)
			ColumnLayout {
				id: content
				spacing: 0
				LoginForm {
					id: loginForm
					objectName: "loginForm"
				}
				BigButton {
					objectName: "sipAccountButton"
					Layout.preferredWidth: loginForm.width
					Layout.preferredHeight: Utils.getSizeWithScreenRatio(47)
					Layout.topMargin: Utils.getSizeWithScreenRatio(39)
					visible: !SettingsCpp.assistantHideThirdPartyAccount
					style: ButtonStyle.secondary
					text: qsTr("assistant_login_third_party_sip_account_title")
					onClicked: mainItem.useSIPButtonClicked()
				}
				BigButton {
					objectName: "remoteProvisioningButton"
					Layout.preferredWidth: loginForm.width
					Layout.preferredHeight: Utils.getSizeWithScreenRatio(47)
					Layout.topMargin: Utils.getSizeWithScreenRatio(25)
					style: ButtonStyle.secondary
					text: qsTr("assistant_login_remote_provisioning")
					onClicked: fetchConfigDialog.open()
				}
			}
		}
	]

	Dialog {
		id: fetchConfigDialog
		objectName: "fetchConfigDialog"
		width: Utils.getSizeWithScreenRatio(637)
		height: Utils.getSizeWithScreenRatio(315)
		leftPadding: Utils.getSizeWithScreenRatio(33)
		rightPadding: Utils.getSizeWithScreenRatio(33)
		topPadding: Utils.getSizeWithScreenRatio(41)
		bottomPadding: Utils.getSizeWithScreenRatio(29)
		radius: 0
		title: qsTr("assistant_login_download_remote_config")
		text: qsTr("assistant_login_remote_provisioning_url")
		firstButtonText: qsTr("cancel")
		firstButtonAccept: false
		secondButtonText: qsTr("validate")
		secondButtonAccept: true
		content: TextField {
			id: configUrl
			objectName: "configUrl"
			Layout.fillWidth: true
			Layout.preferredHeight: Utils.getSizeWithScreenRatio(49)
			placeholderText: qsTr("settings_advanced_remote_provisioning_url")
			// Enter in the link is the Validate button.
			onEnterPressed: {
				fetchConfigDialog.accepted()
				fetchConfigDialog.close()
			}
		}
		onAccepted: UtilsCpp.useFetchConfig(configUrl.text)
	}
}
