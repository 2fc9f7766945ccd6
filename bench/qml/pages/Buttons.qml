import QtQuick
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The module's push button, every other one with an icon before its label.
Button {
	property int benchIndex: 0
	width: Utils.getSizeWithScreenRatio(72)
	height: Utils.getSizeWithScreenRatio(40)
	text: "Label"
	icon.source: benchIndex % 2 === 1 ? AppIcons.phone : ""
	icon.width: Utils.getSizeWithScreenRatio(16)
	icon.height: Utils.getSizeWithScreenRatio(16)
	textSize: Typography.b3.pixelSize
	style: ButtonStyle.main
}
