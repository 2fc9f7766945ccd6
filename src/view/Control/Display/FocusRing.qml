import QtQuick
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The keyboard's ring over what it fills: for rows and buttons whose own look shows no focus. Users set visible.
Rectangle {
	anchors.fill: parent
	radius: Utils.getSizeWithScreenRatio(8)
	color: "transparent"
	border.color: DefaultStyle.main2_900
	border.width: Utils.getSizeWithScreenRatio(2)
}
