import QtQuick
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// Baseline for the shadows: the styled shape of the shadow pages, without a shadow.
Item {
	width: Utils.getSizeWithScreenRatio(72)
	height: Utils.getSizeWithScreenRatio(40)
	Rectangle {
		id: shape
		anchors.fill: parent
		radius: Utils.getSizeWithScreenRatio(20)
		color: DefaultStyle.main1_500_main
		Text {
			anchors.centerIn: parent
			text: "Label"
			font: Typography.b3
			color: DefaultStyle.grey_0
		}
	}
}
