import QtQuick
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// A message's bubble: opaque bands for the body and anti-aliased pictures for the rounded corners, each within its
// corner's square, where no text lies. A rounded rectangle is drawn blended, and a blended shape under the texts
// keeps the renderer from drawing the texts of all rows at once. The square corners, the highlight and the keyboard
// frame lie over it; the highlight and the frame are made when asked for, as most rows never show either.
Item {
	id: bubble

	property color color
	property bool squareTopLeft: false
	property bool squareBottomRight: false
	property bool highlightWanted: false
	property bool keyboardFrame: false
	// The highlight once made (its opacity fades), else null.
	readonly property Item highlight: highlightLoader.item

	readonly property real radius: Math.round(Utils.getSizeWithScreenRatio(16))
	// One picture for the four corners, mirrored, in the bubble's colour ("#aarrggbb" without its "#").
	readonly property string cornerSource: {
		const c = bubble.color
		const hex = v => ("0" + Math.round(v * 255).toString(16)).slice(-2)
		return AppIcons.bubbleCorner + "?color=" + hex(c.a) + hex(c.r) + hex(c.g) + hex(c.b)
	}
	// Square until the corners' picture is ready (once per colour; cached after): never notched.
	readonly property bool cornersReady: firstCorner.status === Image.Ready

	component Corner: Image {
		width: bubble.radius
		height: bubble.radius
		source: bubble.cornerSource
		sourceSize.width: bubble.radius
		sourceSize.height: bubble.radius
	}
	component SquareCorner: Rectangle {
		width: Utils.getSizeWithScreenRatio(bubble.width / 4)
		height: Utils.getSizeWithScreenRatio(bubble.height / 4)
		color: bubble.color
	}

	Rectangle {
		y: bubble.cornersReady ? bubble.radius : 0
		width: bubble.width
		height: bubble.height - (bubble.cornersReady ? 2 * bubble.radius : 0)
		color: bubble.color
	}
	Rectangle {
		x: bubble.radius
		width: bubble.width - 2 * bubble.radius
		height: bubble.height
		color: bubble.color
	}
	Corner {
		id: firstCorner
	}
	Corner {
		x: bubble.width - bubble.radius
		mirror: true
	}
	Corner {
		y: bubble.height - bubble.radius
		mirrorVertically: true
	}
	Corner {
		x: bubble.width - bubble.radius
		y: bubble.height - bubble.radius
		mirror: true
		mirrorVertically: true
	}
	SquareCorner {
		objectName: "topLeftCorner"
		visible: bubble.squareTopLeft
	}
	SquareCorner {
		objectName: "bottomRightCorner"
		visible: bubble.squareBottomRight
		x: bubble.width - width
		y: bubble.height - height
	}
	Loader {
		id: highlightLoader
		anchors.fill: parent
		active: bubble.highlightWanted
		// Made transparent: the first request fades it in.
		sourceComponent: Rectangle {
			objectName: "highlightRectangle"
			radius: Utils.getSizeWithScreenRatio(16)
			color: Qt.lighter(bubble.color, 2)
			border.color: bubble.color
			border.width: Utils.getSizeWithScreenRatio(2)
			opacity: 0
			Behavior on opacity {
				NumberAnimation {
					duration: 300
					easing.type: Easing.InOutQuad
				}
			}
		}
	}
	// Over the corners: the frame of the current message of a history that has the keyboard.
	Loader {
		anchors.fill: parent
		active: bubble.keyboardFrame
		sourceComponent: Rectangle {
			objectName: "keyboardFrame"
			color: "transparent"
			radius: Utils.getSizeWithScreenRatio(16)
			border.color: DefaultStyle.main2_900
			border.width: Utils.getSizeWithScreenRatio(3)
		}
	}
}
