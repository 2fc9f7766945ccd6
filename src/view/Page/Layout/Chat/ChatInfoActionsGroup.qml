import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic as Control
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// A heading over a rounded box of action rows: icon, label and, when asked, an arrow; a click runs the row's own
// action. Each entry is {icon, visible, text, color, showRightArrow, action, disabledReason}; a new list rebuilds
// every row. An entry with a reason is greyed, runs nothing and tells its reason when hovered.
ColumnLayout {
	id: mainItem

	property var title
	property var entries: []

	spacing: 0

	Text {
		objectName: "groupTitle"
		Layout.topMargin: Utils.getSizeWithScreenRatio(5)
		Layout.fillWidth: true
		text: mainItem.title === undefined || mainItem.title === null ? "" : String(mainItem.title)
		font: Typography.h4
		color: DefaultStyle.main2_600
		maximumLineCount: 1
	}
	Rectangle {
		objectName: "groupBox"
		Layout.fillWidth: true
		Layout.topMargin: Utils.getSizeWithScreenRatio(9)
		Layout.preferredHeight: rows.implicitHeight
		color: DefaultStyle.grey_100
		radius: Utils.getSizeWithScreenRatio(15)

		ColumnLayout {
			id: rows
			anchors.left: parent.left
			anchors.right: parent.right
			anchors.top: parent.top
			spacing: 0

			Repeater {
				model: mainItem.entries
				delegate: ColumnLayout {
					id: entryItem
					required property var modelData
					required property int index
					readonly property bool last: entryItem.index === mainItem.entries.length - 1
					Layout.fillWidth: true
					spacing: 0

					Item {
						id: row
						objectName: "entryRow"
						property bool hovered: false
						readonly property string reason: typeof entryItem.modelData.disabledReason === "string"
						                                 ? entryItem.modelData.disabledReason : ""
						readonly property color tint: row.reason.length > 0 ? DefaultStyle.grey_400 : entryItem.modelData.color
						Layout.fillWidth: true
						Layout.preferredHeight: Utils.getSizeWithScreenRatio(56)
						visible: entryItem.modelData.visible === true
						activeFocusOnTab: row.visible
						Accessible.role: Accessible.Button
						Accessible.name: label.text
						Accessible.description: row.reason
						Control.ToolTip.visible: row.reason.length > 0 && (row.hovered || row.activeFocus)
						Control.ToolTip.text: row.reason
						Keys.onPressed: event => {
							if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
								event.accepted = true
								if (row.reason.length === 0)
									entryItem.modelData.action()
							}
						}

						Rectangle {
							anchors.fill: parent
							visible: row.activeFocus
							color: "transparent"
							radius: Utils.getSizeWithScreenRatio(15)
							border.width: Utils.getSizeWithScreenRatio(2)
							border.color: DefaultStyle.main2_900
						}
						RowLayout {
							anchors.fill: parent
							anchors.leftMargin: Utils.getSizeWithScreenRatio(17)
							anchors.rightMargin: Utils.getSizeWithScreenRatio(10)
							spacing: Utils.getSizeWithScreenRatio(8)
							EffectImage {
								objectName: "entryIcon"
								Layout.preferredWidth: Utils.getSizeWithScreenRatio(20)
								Layout.preferredHeight: Utils.getSizeWithScreenRatio(20)
								fillMode: Image.PreserveAspectFit
								imageSource: entryItem.modelData.icon
								colorizationColor: row.tint
							}
							Text {
								id: label
								objectName: "entryLabel"
								Layout.fillWidth: true
								Layout.alignment: Qt.AlignVCenter
								verticalAlignment: Text.AlignVCenter
								maximumLineCount: 2
								text: entryItem.modelData.text
								color: row.tint
								font: row.hovered ? Typography.p1b : Typography.p1
							}
							EffectImage {
								objectName: "entryArrow"
								visible: entryItem.modelData.showRightArrow === true
								Layout.preferredWidth: Utils.getSizeWithScreenRatio(20)
								Layout.preferredHeight: Utils.getSizeWithScreenRatio(20)
								fillMode: Image.PreserveAspectFit
								imageSource: AppIcons.rightArrow
								colorizationColor: row.tint
							}
						}
						MouseArea {
							objectName: "entryArea"
							anchors.fill: parent
							hoverEnabled: true
							cursorShape: row.reason.length > 0 ? Qt.ArrowCursor : Qt.PointingHandCursor
							onEntered: row.hovered = true
							onExited: row.hovered = false
							onClicked: if (row.reason.length === 0) entryItem.modelData.action()
						}
					}
					// By place in the list, not by visibility: a hidden entry keeps the line under its place.
					Rectangle {
						objectName: "entrySeparator"
						visible: !entryItem.last
						Layout.fillWidth: true
						Layout.leftMargin: Utils.getSizeWithScreenRatio(17)
						Layout.rightMargin: Utils.getSizeWithScreenRatio(13)
						Layout.preferredHeight: Utils.getSizeWithScreenRatio(1)
						color: DefaultStyle.main2_200
					}
				}
			}
		}
	}
}
