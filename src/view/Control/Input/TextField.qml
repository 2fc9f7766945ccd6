import QtQuick
import QtQuick.Controls.Basic as Control
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The text field, reduced to its size, text and error look until the full one of the view inputs comes.
Control.TextField {
	id: mainItem

	property bool isError: false
	property real customWidth: 0

	width: mainItem.customWidth > 0 ? mainItem.customWidth : Utils.getSizeWithScreenRatio(360)
	height: Utils.getSizeWithScreenRatio(49)
	implicitWidth: width
	implicitHeight: height
	color: mainItem.isError ? DefaultStyle.danger_500_main : DefaultStyle.main2_600
	background: Rectangle {
		radius: Utils.getSizeWithScreenRatio(79)
		color: DefaultStyle.grey_100
		border.color: mainItem.isError ? DefaultStyle.danger_500_main
		              : mainItem.activeFocus ? DefaultStyle.main1_500_main : DefaultStyle.grey_200
		border.width: Utils.getSizeWithScreenRatio(1)
	}
}
