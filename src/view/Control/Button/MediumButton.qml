import QtQuick
import QtQuick.Controls.Basic as Control
import QtQuick.Layouts
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The medium pill button: its label font, paddings and icon size.
Button {
	id: mainItem
	textSize: Typography.b2.pixelSize
	textWeight: Typography.b2.weight
	leftPadding: Utils.getSizeWithScreenRatio(16)
	rightPadding: Utils.getSizeWithScreenRatio(16)
	topPadding: Utils.getSizeWithScreenRatio(10)
	bottomPadding: Utils.getSizeWithScreenRatio(10)
	icon.width: Utils.getSizeWithScreenRatio(16)
	icon.height: Utils.getSizeWithScreenRatio(16)
}
