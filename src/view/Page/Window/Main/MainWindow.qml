import QtQuick
import QtQuick.Window

Window {
	id: mainWindow
	width: 1024
	height: 720
	minimumWidth: 640
	minimumHeight: 480
	visible: true
	title: "Kestrova-varno"
	color: "#FFFFFF"

	Text {
		anchors.centerIn: parent
		textFormat: Text.PlainText
		text: "Kestrova-varno"
		font.pixelSize: 28
		color: "#22334D"
	}
}
