import QtQuick
import QtQuick.Controls.Basic as Control
import QtQuick.Controls
import QtQuick.Layouts

// Asks the password of an account again; hands it to the callback only when one was typed.
Control.Popup {
	id: dialog
	property string identity
	property string domain
	property var callback
	modal: true
	focus: true
	anchors.centerIn: Overlay.overlay
	width: Math.min(420, parent ? parent.width - 40 : 420)
	padding: 24
	closePolicy: Control.Popup.CloseOnEscape

	function accept() {
		if (password.text.length > 0 && callback) callback.cb(password.text)
		close()
	}

	onOpened: password.forceActiveFocus()
	onClosed: destroy()
	Component.onDestruction: if (callback) callback.destroy()

	contentItem: ColumnLayout {
		spacing: 12
		Text {
			Layout.fillWidth: true
			textFormat: Text.PlainText
			font.bold: true
			font.pixelSize: 16
			text: qsTr("account_settings_dialog_invalid_password_title")
		}
		Text {
			Layout.fillWidth: true
			textFormat: Text.PlainText
			wrapMode: Text.WrapAnywhere
			text: dialog.identity + "@" + dialog.domain
		}
		TextField {
			id: password
			objectName: "passwordField"
			Layout.fillWidth: true
			echoMode: TextInput.Password
			onAccepted: dialog.accept()
		}
		RowLayout {
			Layout.alignment: Qt.AlignRight
			spacing: 12
			Button {
				text: qsTr("cancel")
				onClicked: dialog.close()
			}
			Button {
				objectName: "acceptButton"
				text: qsTr("dialog_confirm")
				onClicked: dialog.accept()
			}
		}
	}
}
