import QtQuick
import Qt5Compat.GraphicalEffects
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// For comparison: a styled shape with a shadow effect made with it, whether shown or not.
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
	DropShadow {
		anchors.fill: shape
		source: shape
		transparentBorder: true
		radius: 3.2
		samples: 9
		color: "#80000000"
		visible: false
	}
}
