import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// Asks the user to confirm a request; answers through the request's result signal (1 confirm, 0 cancel).
Popup {
	id: popup
	property var requestDialog
	modal: true
	focus: true
	anchors.centerIn: Overlay.overlay
	width: Math.min(480, parent ? parent.width - 40 : 480)
	padding: 24
	// Escape closes without answering.
	closePolicy: Popup.CloseOnEscape

	function answer(value) {
		if (requestDialog) requestDialog.result(value)
		close()
	}

	onClosed: destroy()

	contentItem: ColumnLayout {
		spacing: 16
		Text {
			Layout.fillWidth: true
			textFormat: Text.PlainText
			wrapMode: Text.Wrap
			font.pixelSize: 16
			text: popup.requestDialog ? popup.requestDialog.message : ""
		}
		Text {
			Layout.fillWidth: true
			visible: text.length > 0
			textFormat: Text.PlainText
			wrapMode: Text.WrapAnywhere
			font.italic: true
			text: popup.requestDialog ? popup.requestDialog.details : ""
		}
		RowLayout {
			Layout.alignment: Qt.AlignRight
			spacing: 12
			Button {
				objectName: "cancelButton"
				text: qsTr("dialog_cancel")
				onClicked: popup.answer(0)
			}
			Button {
				objectName: "confirmButton"
				text: qsTr("dialog_confirm")
				onClicked: popup.answer(1)
			}
		}
	}
}
