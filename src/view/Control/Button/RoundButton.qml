import QtQuick
import QtQuick.Controls.Basic as Control
import QtQuick.Layouts
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// A circular button, as high as it is wide; the background clamps the large radius to a circle.
Button {
	id: mainItem
	textSize: Typography.p1s.pixelSize
	textWeight: Typography.p1s.weight
	padding: Utils.getSizeWithScreenRatio(16)
	height: width
	radius: width * 2
}
