import QtQuick
import QtQuick.Controls.Basic as Control
import QtQuick.Layouts
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The frame of a large detail panel: a white header band casting a soft shadow over a coloured content area.
// A click on an empty part of the content area takes the keyboard focus from whatever input held it.
ColumnLayout {
	id: mainItem

	property color panelColor: DefaultStyle.grey_100
	property alias headerContentItem: rightPanelHeader.contentItem
	property alias content: rightPanelContent.children
	property alias header: rightPanelHeader

	spacing: 0

	Control.Control {
		id: rightPanelHeader
		Layout.fillWidth: true
		// Above the content area, so that its shadow falls on it.
		z: rightPanelContent.z + 1
		topPadding: Utils.getSizeWithScreenRatio(30)
		bottomPadding: Utils.getSizeWithScreenRatio(24)
		leftPadding: Utils.getSizeWithScreenRatio(32)
		rightPadding: Utils.getSizeWithScreenRatio(32)

		background: Item {
			anchors.fill: parent
			RoundedRectShadow {
				objectName: "headerShadow"
				anchors.fill: bg
				shadowEnabled: true
				shadowColor: DefaultStyle.grey_1000
				shadowBlur: 1
				shadowOpacity: 0.05
				shadowVerticalOffset: Utils.getSizeWithScreenRatio(10)
			}
			Rectangle {
				id: bg
				anchors.fill: parent
				color: DefaultStyle.grey_0
			}
		}
	}
	Rectangle {
		id: rightPanelContent
		objectName: "rightPanelContent"
		color: mainItem.panelColor
		Layout.fillWidth: true
		Layout.fillHeight: true

		// Below every item a user puts here: only clicks that none of them takes arrive.
		MouseArea {
			anchors.fill: parent
			onClicked: rightPanelContent.forceActiveFocus()
		}
	}
}
