import QtQuick
import QtQuick.Layouts
import Kestrova
import SettingsCpp
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// Before a device's verification call: what it is for, and the choice not to be asked again. The Contacts tab
// sets the device and opens it.
Dialog {
	id: mainItem
	objectName: "verifyDevicePopup"
	property string deviceName: ""
	property string deviceAddress: ""
	width: Utils.getSizeWithScreenRatio(637)
	padding: Utils.getSizeWithScreenRatio(30)
	//: "Increase trust level"
	title: qsTr("contact_dialog_devices_trust_popup_title")
	onAboutToHide: neverDisplayAgainCheckbox.checked = false
	content: Text {
		objectName: "verifyMessage"
		Layout.preferredWidth: mainItem.availableWidth
		// The name comes from outside: escaped before it joins the rich text.
		textFormat: Text.RichText
		//: "To increase trust level you must call your contact's devices and validate a code.<br><br>You are about to call "%1" do you want to continue?"
		text: qsTr("contact_dialog_devices_trust_popup_message").arg(Utils.escapeHtml(mainItem.deviceName))
		wrapMode: Text.Wrap
		font.pixelSize: Typography.p1.pixelSize
		font.weight: Typography.p1.weight
	}
	buttons: RowLayout {
		Layout.preferredWidth: mainItem.availableWidth
		RowLayout {
			spacing: Utils.getSizeWithScreenRatio(7)
			CheckBox {
				id: neverDisplayAgainCheckbox
				objectName: "neverDisplayAgainCheckbox"
				//: "Do not show again"
				Accessible.name: qsTr("popup_do_not_show_again")
			}
			Text {
				text: qsTr("popup_do_not_show_again")
				font.pixelSize: Utils.getSizeWithScreenRatio(14)
				MouseArea {
					anchors.fill: parent
					onClicked: neverDisplayAgainCheckbox.toggle()
				}
			}
		}
		Item {
			Layout.fillWidth: true
		}
		RowLayout {
			spacing: Utils.getSizeWithScreenRatio(15)
			BigButton {
				objectName: "verifyCancelButton"
				style: ButtonStyle.secondary
				//: "Cancel"
				text: qsTr("cancel")
				onClicked: mainItem.close()
			}
			BigButton {
				objectName: "verifyCallButton"
				style: ButtonStyle.main
				//: "Call"
				text: qsTr("dialog_call")
				onClicked: {
					const display = !neverDisplayAgainCheckbox.checked
					if (SettingsCpp.getDisplayDeviceCheckConfirmation() !== display)
						SettingsCpp.setDisplayDeviceCheckConfirmation(display)
					UtilsCpp.createCall(mainItem.deviceAddress, {}, KestrovaEnums.MediaEncryption.Zrtp)
					mainItem.close()
				}
			}
		}
	}
}
