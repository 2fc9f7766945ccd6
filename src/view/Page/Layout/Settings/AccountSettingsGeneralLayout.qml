import QtQuick
import QtQuick.Controls.Basic as Control
import QtQuick.Dialogs
import QtQuick.Layouts
import Kestrova
import SettingsCpp
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// One account as its owner sees it: picture, address, name, international code, registration, removal, and the
// devices on the account. Every change goes to the account at once, so nothing here is left unsaved.
AbstractSettingsLayout {
	id: mainItem

	property alias account: mainItem.model
	readonly property alias pictureDialog: pictureDialog
	// The devices listed are the shown account's, and only the service's own domain keeps a list of them: asking
	// for another domain's devices only earns an error.
	readonly property bool showDevices: !!mainItem.account && mainItem.account.core.domain.length > 0
	                                    && mainItem.account.core.domain === SettingsCpp.defaultDomain

	// The picture dialog's choice; tests hand a file here as the dialog would.
	function pictureSelected(fileUrl) {
		const uri = UtilsCpp.createAvatar(fileUrl)
		if (uri.length > 0 && mainItem.account)
			mainItem.account.core.pictureUri = uri
	}

	width: parent ? parent.width : implicitWidth
	saveButtonVisible: false
	contentModel: [
		{
			title: qsTr("manage_account_details_title"),
			subTitle: qsTr("manage_account_details_subtitle"),
			contentComponent: accountDetails
		},
		{
			title: qsTr("manage_account_devices_title"),
			subTitle: qsTr("manage_account_devices_subtitle"),
			contentComponent: mainItem.showDevices ? accountDevices : noDevices,
			visible: mainItem.showDevices
		}
	]

	FileDialog {
		id: pictureDialog
		objectName: "pictureDialog"
		fileMode: FileDialog.OpenFile
		currentFolder: UtilsCpp.getPicturesFolderUrl()
		onAccepted: mainItem.pictureSelected(pictureDialog.selectedFile)
	}

	Component {
		id: accountDetails
		ColumnLayout {
			spacing: Utils.getSizeWithScreenRatio(20)

			Avatar {
				objectName: "accountAvatar"
				account: mainItem.model
				displayPresence: false
				Layout.preferredWidth: Utils.getSizeWithScreenRatio(100)
				Layout.preferredHeight: Utils.getSizeWithScreenRatio(100)
				Layout.alignment: Qt.AlignHCenter
			}
			IconLabelButton {
				objectName: "addPictureButton"
				Layout.alignment: Qt.AlignHCenter
				visible: !!mainItem.account && !!mainItem.account.core && mainItem.account.core.pictureUri.length === 0
				style: ButtonStyle.noBackground
				icon.source: AppIcons.camera
				icon.width: Utils.getSizeWithScreenRatio(17)
				icon.height: Utils.getSizeWithScreenRatio(17)
				text: qsTr("manage_account_add_picture")
				Accessible.name: text
				onClicked: pictureDialog.open()
			}
			RowLayout {
				Layout.alignment: Qt.AlignHCenter
				visible: !!mainItem.account && !!mainItem.account.core && mainItem.account.core.pictureUri.length > 0
				spacing: Utils.getSizeWithScreenRatio(5)
				IconLabelButton {
					objectName: "editPictureButton"
					style: ButtonStyle.noBackground
					icon.source: AppIcons.pencil
					icon.width: Utils.getSizeWithScreenRatio(17)
					icon.height: Utils.getSizeWithScreenRatio(17)
					text: qsTr("manage_account_edit_picture")
					Accessible.name: text
					onClicked: pictureDialog.open()
				}
				IconLabelButton {
					objectName: "removePictureButton"
					style: ButtonStyle.noBackground
					icon.source: AppIcons.trashCan
					icon.width: Utils.getSizeWithScreenRatio(17)
					icon.height: Utils.getSizeWithScreenRatio(17)
					text: qsTr("manage_account_remove_picture")
					Accessible.name: text
					onClicked: mainItem.account.core.pictureUri = ""
				}
			}
			RowLayout {
				Layout.fillWidth: true
				spacing: Utils.getSizeWithScreenRatio(5)
				Text {
					text: "%1 :".arg(qsTr("sip_address"))
					color: DefaultStyle.main2_600
					font: Typography.p2l
				}
				Text {
					objectName: "identityAddress"
					Layout.fillWidth: true
					text: mainItem.account && mainItem.account.core ? mainItem.account.core.identityAddress : ""
					color: DefaultStyle.main2_600
					font: Typography.p1
					elide: Text.ElideRight
				}
				IconLabelButton {
					objectName: "copyAddressButton"
					Layout.alignment: Qt.AlignRight
					style: ButtonStyle.noBackground
					icon.source: AppIcons.copy
					icon.width: Utils.getSizeWithScreenRatio(17)
					icon.height: Utils.getSizeWithScreenRatio(17)
					Accessible.name: qsTr("sip_address")
					onClicked: {
						if (UtilsCpp.copyToClipboard(mainItem.account.core.identityAddress))
							UtilsCpp.showInformationPopup(qsTr("copied"),
							                              qsTr("account_settings_sip_address_copied_message"), true)
						else
							UtilsCpp.showInformationPopup(qsTr("error"),
							                              qsTr("account_settings_sip_address_copied_error_message"),
							                              false)
					}
				}
			}
			ColumnLayout {
				Layout.alignment: Qt.AlignLeft
				spacing: Utils.getSizeWithScreenRatio(5)
				Text {
					text: qsTr("sip_address_display_name")
					color: DefaultStyle.main2_600
					font: Typography.p2l
				}
				Text {
					text: qsTr("sip_address_display_name_explaination")
					color: DefaultStyle.main2_600
					font: Typography.p1
				}
			}
			TextField {
				id: displayNameField
				objectName: "displayNameField"
				Layout.alignment: Qt.AlignLeft
				Layout.fillWidth: true
				Layout.preferredHeight: Utils.getSizeWithScreenRatio(49)
				backgroundColor: DefaultStyle.grey_100
				// Taken once: what the user leaves in the field stays there, even a refused empty name.
				initialText: mainItem.account && mainItem.account.core ? mainItem.account.core.displayName : ""
				Accessible.name: qsTr("sip_address_display_name")
				onEditingFinished: {
					if (displayNameField.text.length > 0 && mainItem.account)
						mainItem.account.core.displayName = displayNameField.text
				}
			}
			Text {
				text: qsTr("manage_account_international_prefix")
				color: DefaultStyle.main2_600
				font: Typography.p2l
			}
			ComboSetting {
				objectName: "dialPlanCombo"
				Layout.fillWidth: true
				Layout.topMargin: Utils.getSizeWithScreenRatio(15)
				entries: mainItem.account && mainItem.account.core ? mainItem.account.core.dialPlans : []
				textRole: "text"
				flagRole: "flag"
				propertyName: "dialPlan"
				propertyOwnerGui: mainItem.account
			}
			SwitchSetting {
				objectName: "registrationSwitch"
				Layout.fillWidth: true
				titleText: mainItem.account && mainItem.account.core ? mainItem.account.core.humaneReadableRegistrationState : ""
				// A failure's cause, when known, on a line of its own under the explanation.
				subTitleText: !mainItem.account || !mainItem.account.core ? ""
				              : mainItem.account.core.registrationFailure.length > 0
				                ? mainItem.account.core.humaneReadableRegistrationStateExplained + "\n" + mainItem.account.core.registrationFailure
				                : mainItem.account.core.humaneReadableRegistrationStateExplained
				propertyName: "registerEnabled"
				propertyOwnerGui: mainItem.account
			}
			RowLayout {
				Layout.fillWidth: true
				spacing: Utils.getSizeWithScreenRatio(20)
				ColumnLayout {
					Layout.fillWidth: true
					spacing: Utils.getSizeWithScreenRatio(5)
					Text {
						objectName: "removeAccountTitle"
						Layout.fillWidth: true
						text: qsTr("manage_account_delete")
						color: DefaultStyle.danger_500_main
						font: Typography.p2l
						wrapMode: Text.WordWrap
					}
					Text {
						Layout.fillWidth: true
						text: qsTr("manage_account_delete_message")
						color: DefaultStyle.main2_500_main
						font: Typography.p1
						wrapMode: Text.WordWrap
					}
				}
				BigButton {
					objectName: "removeAccountButton"
					Layout.alignment: Qt.AlignRight
					Layout.rightMargin: Utils.getSizeWithScreenRatio(5)
					style: ButtonStyle.noBackgroundRed
					icon.source: AppIcons.trashCan
					Accessible.name: qsTr("manage_account_delete")
					onClicked: {
						const account = mainItem.account
						UtilsCpp.getMainWindow().showConfirmationLambdaPopup(
							"", qsTr("manage_account_dialog_remove_account_title"),
							qsTr("manage_account_dialog_remove_account_message"),
							function (confirmed) {
								if (confirmed && account)
									account.core.removeAccount()
							})
					}
				}
			}
		}
	}

	// The device request leaves only while the section is shown: a hidden section gets an empty item, and asks the
	// service nothing.
	Component {
		id: accountDevices
		Item {
			implicitHeight: devicesPane.implicitHeight + Utils.getSizeWithScreenRatio(24)
			AccountDevicesPane {
				id: devicesPane
				objectName: "devicesPane"
				anchors.left: parent.left
				anchors.right: parent.right
				anchors.top: parent.top
				anchors.leftMargin: Utils.getSizeWithScreenRatio(44)
				anchors.rightMargin: Utils.getSizeWithScreenRatio(30)
				anchors.topMargin: Utils.getSizeWithScreenRatio(20)
				account: mainItem.account
			}
		}
	}
	Component {
		id: noDevices
		Item {}
	}
}
