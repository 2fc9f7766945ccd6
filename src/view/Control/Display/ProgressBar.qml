import QtQuick
import QtQuick.Controls.Basic as Control
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// A rounded track with a bar growing from the left and the percentage: inside the bar when it fits there,
// centred over the track otherwise. The bar is reckoned on the whole width, so the voice-message bar can lay its
// overlay over the whole control with the same value.
Control.ProgressBar {
	id: mainItem

	property color backgroundColor: DefaultStyle.main2_100
	property color innerColor: DefaultStyle.info_500_main
	property color innerTextColor: centeredText ? DefaultStyle.info_500_main : DefaultStyle.grey_0
	property bool innerTextVisible: true
	property string innerText: Math.round(value * 100) + "%"
	property real barWidth: visualPosition * width
	property bool centeredText: textSize.width >= barWidth

	padding: Utils.getSizeWithScreenRatio(3)

	TextMetrics {
		id: textSize
		text: mainItem.innerText
		font.pixelSize: Utils.getSizeWithScreenRatio(10)
		font.weight: 700
		font.bold: true
	}

	background: Rectangle {
		anchors.fill: parent
		color: mainItem.backgroundColor
		radius: Utils.getSizeWithScreenRatio(50)
	}
	contentItem: Item {
		id: content
		Rectangle {
			id: bar
			objectName: "bar"
			color: mainItem.innerColor
			radius: Utils.getSizeWithScreenRatio(50)
			width: mainItem.barWidth
			height: content.height
		}
		// One label that moves between the track and the bar.
		Text {
			objectName: "label"
			parent: mainItem.centeredText ? content : bar
			anchors.fill: parent
			visible: mainItem.innerTextVisible
			text: mainItem.innerText
			color: mainItem.innerTextColor
			maximumLineCount: 1
			font.pixelSize: Utils.getSizeWithScreenRatio(10)
			font.weight: 700
			horizontalAlignment: Text.AlignHCenter
			verticalAlignment: Text.AlignVCenter
		}
	}
}
