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
		// Read once the window shows: a splash replaced before that is never drawn, and reading a picture file
		// the first time loads every picture format's plugin.
		source: Window.window && Window.window.visible ? "qrc:/data/image/logo.svg" : ""
	}
}
