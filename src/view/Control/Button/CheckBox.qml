import QtQuick
import QtQuick.Controls.Basic as Control
import Kestrova
import CustomControls 1.0
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// A square box in the theme colour, filled with a white check mark when checked. Views put their own text beside
// it. Focus darkens the border; focus from the keyboard also draws a ring around the box, which a darker border
// alone does not make plain enough. A disabled box keeps its colours.
Control.CheckBox {
	id: mainItem

	hoverEnabled: enabled
	property bool keyboardFocus: FocusHelper.keyboardFocus

	indicator: Item {
		implicitWidth: Utils.getSizeWithScreenRatio(20)
		implicitHeight: Utils.getSizeWithScreenRatio(20)
		x: (mainItem.width - width) / 2
		y: (mainItem.height - height) / 2
		Rectangle {
			id: backgroundArea
			objectName: "backgroundArea"
			anchors.fill: parent
			radius: Utils.getSizeWithScreenRatio(3)
			border.width: Utils.getSizeWithScreenRatio(2)
			border.color: mainItem.hovered || mainItem.activeFocus ? DefaultStyle.main1_600 : DefaultStyle.main1_500_main
			color: mainItem.checked ? DefaultStyle.main1_500_main : "transparent"
			Rectangle {
				objectName: "focusRing"
				visible: mainItem.keyboardFocus
				anchors.centerIn: parent
				width: parent.width + Utils.getSizeWithScreenRatio(8)
				height: width
				radius: Utils.getSizeWithScreenRatio(5)
				color: "transparent"
				border.color: DefaultStyle.main2_900
				border.width: Utils.getSizeWithScreenRatio(2)
			}
			EffectImage {
				objectName: "checkMark"
				anchors.fill: parent
				imageSource: AppIcons.check
				colorizationColor: DefaultStyle.grey_0
				visible: mainItem.checked
			}
		}
	}

	MouseArea {
		id: mouseArea
		anchors.fill: parent
		hoverEnabled: true
		acceptedButtons: Qt.NoButton
		cursorShape: containsMouse ? Qt.PointingHandCursor : Qt.ArrowCursor
	}
}
