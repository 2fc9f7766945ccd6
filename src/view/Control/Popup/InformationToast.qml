import QtQuick
import QtQuick.Layouts

// One information toast; removes itself after a few seconds.
Rectangle {
	id: toast
	property string title
	property string description
	property bool isSuccess: true
	width: 320
	height: content.implicitHeight + 24
	radius: 10
	color: "#FFFFFF"
	border.color: isSuccess ? "#4AA8FF" : "#DD5F5F"
	border.width: 1

	Timer {
		interval: 5000
		running: true
		onTriggered: toast.destroy()
	}
	MouseArea {
		anchors.fill: parent
		onClicked: toast.destroy()
	}
	ColumnLayout {
		id: content
		anchors.fill: parent
		anchors.margins: 12
		spacing: 4
		Text {
			Layout.fillWidth: true
			textFormat: Text.PlainText
			wrapMode: Text.Wrap
			font.bold: true
			color: toast.isSuccess ? "#22334D" : "#DD5F5F"
			text: toast.title
		}
		Text {
			// Descriptions are the program's own rich text: values from outside are escaped by the sender.
			Layout.fillWidth: true
			textFormat: Text.RichText
			wrapMode: Text.Wrap
			color: "#4E6074"
			text: toast.description
			onLinkActivated: link => {
				if (link.startsWith("https://")) Qt.openUrlExternally(link)
			}
		}
	}
}
