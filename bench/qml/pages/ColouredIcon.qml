import QtQuick
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// A one-colour icon, as icon buttons show them.
Item {
	width: Utils.getSizeWithScreenRatio(40)
	height: Utils.getSizeWithScreenRatio(40)
	Image {
		id: icon
		anchors.fill: parent
		source: AppIcons.phone
		sourceSize: Qt.size(width, height)
		visible: false
	}
	MultiEffect {
		anchors.fill: icon
		source: icon
		colorization: 1
		colorizationColor: DefaultStyle.main1_500_main
	}
}
