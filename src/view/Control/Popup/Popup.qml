import QtQuick
import QtQuick.Controls.Basic as Control
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The styled popup of the views: a white body with a coloured line along its bottom edge, a faint shadow, and
// `hovered` while the pointer rests on it. A user's own background replaces all of it (and `hovered` stays false).
Control.Popup {
	id: mainItem

	property color underlineColor: DefaultStyle.main1_500_main
	property real radius: Utils.getSizeWithScreenRatio(16)
	// Read from the default background; a replaced one has no such property.
	readonly property bool hovered: mainItem.visible && mainItem.background !== null
	                                && mainItem.background.popupHovered === true

	padding: 0

	background: Item {
		id: popupBackground
		objectName: "popupBackground"
		readonly property bool popupHovered: hoverArea.containsMouse
		// The popup sizes its background to itself; this has no size of its own.
		implicitWidth: 0
		implicitHeight: 0

		Rectangle {
			id: underline
			objectName: "underline"
			x: 0
			y: 0
			width: popupBackground.width
			height: popupBackground.height + Utils.getSizeWithScreenRatio(2)
			color: mainItem.underlineColor
			radius: mainItem.radius
		}
		Rectangle {
			id: body
			objectName: "body"
			anchors.fill: parent
			color: DefaultStyle.grey_0
			border.color: DefaultStyle.grey_0
			radius: mainItem.radius
		}
		MultiEffect {
			anchors.fill: body
			source: body
			shadowEnabled: true
			shadowColor: DefaultStyle.grey_1000
			shadowBlur: 0.1
			shadowOpacity: 0.1
		}
		// Hover tracking, and presses on the bare surface stay here: no focus change, nothing beneath, no close.
		MouseArea {
			id: hoverArea
			objectName: "hoverArea"
			anchors.fill: parent
			hoverEnabled: true
			acceptedButtons: Qt.LeftButton
		}
	}
}
