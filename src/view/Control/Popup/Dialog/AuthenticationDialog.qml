import QtQuick
import QtQuick.Controls.Basic as Control
import QtQuick.Layouts
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// Asks once more for the password of an account whose server refused the stored one. The password leaves only
// through callback.cb, once, when the user connects with a non-empty field; Cancel and Escape send nothing. The
// callback object goes with the dialog, so a request left unanswered gets no password.
Dialog {
	id: mainItem

	property string identity
	property string domain
	readonly property string password: passwordField.text
	property var callback
	// The password goes out once at most, however often Connect is pressed before the dialog has closed.
	property bool _answered: false

	modal: true
	closePolicy: Control.Popup.NoAutoClose
	width: Utils.getSizeWithScreenRatio(637)
	topPadding: Utils.getSizeWithScreenRatio(20)
	bottomPadding: Utils.getSizeWithScreenRatio(20)
	leftPadding: Utils.getSizeWithScreenRatio(20)
	rightPadding: Utils.getSizeWithScreenRatio(20)

	function _connect() {
		passwordItem.errorMessage = ""
		if (passwordField.text.length === 0) {
			passwordItem.errorMessage = qsTr("assistant_account_login_missing_password")
			return
		}
		mainItem.accepted()
	}

	// Closing waits for the turn to end, so that every listener hears the answer before `closed`.
	onAccepted: {
		if (mainItem._answered)
			return
		mainItem._answered = true
		if (mainItem.callback)
			mainItem.callback.cb(mainItem.password)
		Qt.callLater(mainItem.close)
	}
	onRejected: Qt.callLater(mainItem.close)
	onAboutToShow: mainItem._answered = false
	// The field takes the keyboard once the dialog has given the focus to its content.
	onOpened: passwordField.forceActiveFocus()
	Component.onDestruction: {
		if (mainItem.callback)
			mainItem.callback.destroy()
	}

	content: ColumnLayout {
		objectName: "authenticationContent"
		Layout.preferredWidth: mainItem.availableWidth
		spacing: Utils.getSizeWithScreenRatio(20)

		Text {
			objectName: "heading"
			Layout.fillWidth: true
			Layout.preferredWidth: Utils.getSizeWithScreenRatio(250)
			Layout.alignment: Qt.AlignHCenter
			horizontalAlignment: Text.AlignHCenter
			wrapMode: Text.Wrap
			text: qsTr("account_settings_dialog_invalid_password_title")
			font.pixelSize: Typography.h3.pixelSize
			font.weight: Typography.h3.weight
		}
		Text {
			objectName: "message"
			Layout.fillWidth: true
			Layout.preferredWidth: Utils.getSizeWithScreenRatio(250)
			Layout.alignment: Qt.AlignHCenter
			horizontalAlignment: Text.AlignHCenter
			wrapMode: Text.Wrap
			text: qsTr("account_settings_dialog_invalid_password_message").arg(mainItem.identity)
			font.pixelSize: Typography.h4.pixelSize
			font.weight: Typography.h4.weight
		}
		FormItemLayout {
			id: passwordItem
			objectName: "passwordItem"
			Layout.fillWidth: true
			label: qsTr("password")
			mandatory: true
			enableErrorText: true
			contentItem: TextField {
				id: passwordField
				objectName: "passwordField"
				width: passwordItem.width
				hidden: true
				isError: passwordItem.errorTextVisible
				KeyNavigation.down: cancelButton
			}
		}
	}

	buttons: [
		MediumButton {
			id: cancelButton
			objectName: "cancelButton"
			Layout.topMargin: Utils.getSizeWithScreenRatio(10)
			text: qsTr("cancel")
			style: ButtonStyle.secondary
			KeyNavigation.up: passwordField
			KeyNavigation.right: connectButton
			onClicked: mainItem.rejected()
		},
		MediumButton {
			id: connectButton
			objectName: "connectButton"
			Layout.topMargin: Utils.getSizeWithScreenRatio(10)
			text: qsTr("assistant_account_login")
			style: ButtonStyle.main
			KeyNavigation.up: passwordField
			KeyNavigation.right: cancelButton
			onClicked: mainItem._connect()
		}
	]
}
