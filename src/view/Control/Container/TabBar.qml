import QtQuick
import QtQuick.Controls.Basic as Control
import Kestrova
import CustomControls 1.0
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// A row of text tabs, one per title of `model`, at their natural widths (the row flicks when they do not fit).
// The current tab and a hovered one are underlined; a cut title shows whole in a tool tip.
Control.TabBar {
	id: mainItem

	property var model
	property real pixelSize: Typography.h3.pixelSize
	property real textWeight: Typography.h3.weight
	property int capitalization: Font.Capitalize

	wheelEnabled: true
	// Tabs wider than the bar scroll inside it, not past the window's edge (long texts in some languages).
	clip: true

	background: Item {
		id: tabBarBackground
		anchors.fill: parent
		Rectangle {
			id: barBG
			height: Utils.getSizeWithScreenRatio(4)
			width: parent.width
			anchors.bottom: parent.bottom
			color: DefaultStyle.grey_200
		}
	}

	Repeater {
		model: mainItem.model

		Control.TabButton {
			id: tabButton

			required property string modelData
			required property int index
			readonly property bool isCurrent: mainItem.currentIndex === index
			property bool shadowEnabled: activeFocus || hovered
			property bool keyboardFocus: FocusHelper.keyboardFocus

			width: implicitWidth
			activeFocusOnTab: true
			hoverEnabled: true
			Accessible.name: modelData

			ToolTip {
				objectName: "titleToolTip"
				delay: 1000
				text: tabButton.modelData
				visible: tabText.truncated && tabButton.hovered
			}
			MouseArea {
				anchors.fill: parent
				acceptedButtons: Qt.NoButton
				cursorShape: tabButton.hovered ? Qt.PointingHandCursor : Qt.ArrowCursor
			}
			background: Item {
				anchors.fill: parent
				Rectangle {
					id: tabBackground
					height: Utils.getSizeWithScreenRatio(5)
					anchors.bottom: parent.bottom
					anchors.left: parent.left
					anchors.right: parent.right
					visible: tabButton.isCurrent || tabButton.hovered
					color: tabButton.isCurrent ? DefaultStyle.main1_500_main : DefaultStyle.main2_400
				}
				// The effect's own switch stays on: switching it at run time can crash the effect renderer.
				MultiEffect {
					objectName: "underlineShadow"
					anchors.fill: tabBackground
					source: tabBackground
					visible: (tabButton.isCurrent || tabButton.hovered) && tabButton.shadowEnabled
					enabled: tabButton.shadowEnabled
					shadowEnabled: true
					shadowColor: DefaultStyle.grey_1000
					shadowBlur: 0.1
					shadowOpacity: tabButton.shadowEnabled ? 0.5 : 0.0
				}
				Rectangle {
					id: borderBackground
					objectName: "focusFrame"
					x: 0
					y: 0
					width: tabButton.width
					height: tabButton.height
					color: "transparent"
					border.color: DefaultStyle.grey_1000
					border.width: 3
					visible: tabButton.keyboardFocus
				}
			}
			contentItem: Text {
				id: tabText
				width: implicitWidth
				font.pixelSize: mainItem.pixelSize
				font.weight: mainItem.textWeight
				font.capitalization: mainItem.capitalization
				color: tabButton.isCurrent ? DefaultStyle.main2_600 : DefaultStyle.main2_400
				elide: Text.ElideRight
				maximumLineCount: 1
				text: tabButton.modelData
				bottomPadding: Utils.getSizeWithScreenRatio(5)
			}
		}
	}
}
