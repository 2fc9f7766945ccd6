import QtQuick

// The page the window settles on once an account is set up.
Item {
	objectName: "mainPage"
	Text {
		anchors.centerIn: parent
		textFormat: Text.PlainText
		text: "Kestrova-varno"
		font.pixelSize: 28
		color: "#22334D"
	}
}
