import QtQuick

// Baseline: a rounded rectangle with a label, no style.
Rectangle {
	width: 72
	height: 40
	radius: 20
	color: "#FF5E00"
	Text {
		anchors.centerIn: parent
		text: "Label"
		color: "#FFFFFF"
	}
}
