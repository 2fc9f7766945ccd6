import QtQuick
import Kestrova
import CustomControls 1.0
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// One family of a settings menu: its title on a pill that marks the selected, hovered and keyboard-focused entry.
// A hidden entry takes no room, so the families after it keep their places in the list.
FocusScope {
	id: mainItem

	property string titleText
	property bool isSelected: false
	// Focus from the Tab keys or moved by the list, not from the mouse.
	property bool keyboardOtherFocus: FocusHelper.keyboardFocus || FocusHelper.otherFocus
	readonly property bool hovered: mouseArea.containsMouse

	signal selected()

	height: visible ? Utils.getSizeWithScreenRatio(50) : 0
	activeFocusOnTab: true
	Accessible.role: Accessible.PageTab
	Accessible.name: qsTr("setting_tab_accessible_name").arg(mainItem.titleText)

	Keys.onPressed: event => {
		if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
			event.accepted = true
			mainItem.selected()
		}
	}

	// Round on the left only: the pill runs past the right edge, where the clip squares it.
	Item {
		id: background
		objectName: "background"
		anchors.fill: parent
		clip: true
		visible: mouseArea.containsMouse || mainItem.isSelected || mainItem.keyboardOtherFocus
		readonly property color color: mainItem.isSelected ? DefaultStyle.main2_200
		                               : mouseArea.containsMouse ? DefaultStyle.main2_100 : "transparent"
		readonly property real borderWidth: mainItem.keyboardOtherFocus ? Utils.getSizeWithScreenRatio(3) : 0

		Rectangle {
			width: parent.width + radius
			height: parent.height
			radius: height / 2
			color: background.color
			border.color: DefaultStyle.main2_900
			border.width: background.borderWidth
		}
		Rectangle {
			anchors.right: parent.right
			width: background.borderWidth
			height: parent.height
			visible: width > 0
			color: DefaultStyle.main2_900
		}
	}
	Text {
		objectName: "title"
		anchors.left: parent.left
		anchors.right: parent.right
		anchors.leftMargin: 25
		anchors.rightMargin: 25
		anchors.verticalCenter: parent.verticalCenter
		text: mainItem.titleText
		wrapMode: Text.NoWrap
		font: Typography.h4
	}
	MouseArea {
		id: mouseArea
		anchors.fill: parent
		hoverEnabled: true
		cursorShape: Qt.PointingHandCursor
		onClicked: mainItem.selected()
	}
}
