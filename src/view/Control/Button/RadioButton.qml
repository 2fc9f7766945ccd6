import QtQuick
import QtQuick.Controls.Basic as Control
import Kestrova
import CustomControls 1.0
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The compact radio button: a ring in `color` with a dot while checked, a soft shadow while hovered or focused.
// Only the indicator is ours; the label, padding, exclusivity and keys are the Qt radio button's. The indicator
// sits at the left edge: a view that shows content beside it sets leftPadding.
Control.RadioButton {
	id: mainItem

	property color color
	property real indicatorSize: Utils.getSizeWithScreenRatio(16)
	property bool shadowEnabled: mainItem.activeFocus || mainItem.hovered
	// Accepted for the views that set it; clicks are the base type's alone (set checkable to false to keep
	// checked tied to a model).
	property bool checkOnClick: true
	// The focus helper, attached: Enter and Return then act as Space does, as on every button of ours.
	readonly property bool keyboardFocus: FocusHelper.keyboardFocus

	hoverEnabled: true

	MouseArea {
		id: mouseArea
		objectName: "mouseArea"
		anchors.fill: parent
		hoverEnabled: true
		acceptedButtons: Qt.NoButton
		cursorShape: containsMouse ? Qt.PointingHandCursor : Qt.ArrowCursor
	}

	indicator: Item {
		implicitWidth: mainItem.indicatorSize
		implicitHeight: mainItem.indicatorSize
		anchors.verticalCenter: mainItem.verticalCenter

		Rectangle {
			id: backgroundArea
			objectName: "backgroundArea"
			anchors.fill: parent
			radius: mainItem.indicatorSize / 2
			color: "transparent"
			border.color: mainItem.color
			border.width: Utils.getSizeWithScreenRatio(2)

			Rectangle {
				objectName: "dot"
				width: backgroundArea.width / 2
				height: backgroundArea.height / 2
				x: backgroundArea.width / 4
				y: backgroundArea.width / 4
				radius: width / 2
				color: mainItem.color
				visible: mainItem.checked
			}
		}
		MultiEffect {
			objectName: "shadow"
			anchors.fill: backgroundArea
			source: backgroundArea
			enabled: mainItem.shadowEnabled
			visible: mainItem.shadowEnabled
			shadowEnabled: true
			shadowColor: DefaultStyle.grey_1000
			shadowBlur: 0.1
			shadowOpacity: mainItem.shadowEnabled ? 0.5 : 0.0
		}
	}
}
