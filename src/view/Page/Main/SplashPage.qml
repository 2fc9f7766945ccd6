import QtQuick
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// Shown while the core starts and the accounts are read.
Rectangle {
	color: DefaultStyle.grey_0
	Image {
		anchors.centerIn: parent
		width: Utils.getSizeWithScreenRatio(120)
		height: width
		sourceSize.width: width
		sourceSize.height: height
		fillMode: Image.PreserveAspectFit
		source: "qrc:/data/image/logo.svg"
	}
}
