import QtQuick
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The same shape with the style: theme colours, sizes through the screen ratio, a named font.
Rectangle {
	width: Utils.getSizeWithScreenRatio(72)
	height: Utils.getSizeWithScreenRatio(40)
	radius: Utils.getSizeWithScreenRatio(20)
	color: DefaultStyle.main1_500_main
	border.color: DefaultStyle.main2_900
	border.width: Utils.getSizeWithScreenRatio(1)
	Text {
		anchors.centerIn: parent
		text: "Label"
		font: Typography.b3
		color: DefaultStyle.grey_0
	}
}
