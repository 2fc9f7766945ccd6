import QtQuick
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// A styled shape with the shadow a button keeps switched on but shows only on demand.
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
	MultiEffect {
		anchors.fill: shape
		source: shape
		shadowEnabled: true
		shadowColor: DefaultStyle.grey_1000
		shadowBlur: 0.1
		shadowOpacity: 0
		visible: false
	}
}
