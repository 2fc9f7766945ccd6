import QtQuick
import QtQuick.Controls.Basic as Control
import QtQuick.Layouts
import Kestrova
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The account menu's presence part: the presences the default account may publish, the return to the automatic
// one and the note; or, for an account that publishes none, a line that says so.
ColumnLayout {
	id: mainItem

	spacing: 0

	// The default account's core.
	property var core: null
	// The menu's popup: the note field shows the account's note each time it opens.
	property Control.Popup popup: null

	// The presences a user can choose, in menu order.
	readonly property var presences: [KestrovaEnums.Presence.Online, KestrovaEnums.Presence.Away,
	                                  KestrovaEnums.Presence.Busy, KestrovaEnums.Presence.DoNotDisturb,
	                                  KestrovaEnums.Presence.Offline]

	// Its entries that are shown, in walking order: the presences, the return to the automatic one, the note.
	function entries() {
		if (!presenceSection.visible)
			return []
		const shown = []
		for (let i = 0; i < presenceRows.count; ++i)
			shown.push(presenceRows.itemAt(i))
		if (automaticRow.visible)
			shown.push(automaticRow)
		return shown.concat([noteField, noteButton])
	}

	// A note is published with the presence the user chose; without one yet, the shown presence becomes it.
	function publishNote(note) {
		if (!core)
			return
		core.presenceNote = note
		if (core.explicitPresence === KestrovaEnums.Presence.Undefined
		        && core.presence !== KestrovaEnums.Presence.Undefined)
			core.presence = core.presence
	}

	// An account whose parameters publish nothing (another provider's, by default) offers no presence to
	// choose: the choice would change nothing anybody sees.
	Text {
		objectName: "presenceNotPublished"
		Layout.fillWidth: true
		Layout.margins: Utils.getSizeWithScreenRatio(6)
		visible: !!mainItem.core && !mainItem.core.publishEnabled
		wrapMode: Text.WordWrap
		//: "Your presence is not published with this account"
		text: qsTr("presence_not_published")
		font.pixelSize: Typography.p3.pixelSize
		color: DefaultStyle.main2_600
	}
	// The default account's presence, published through its service.
	ColumnLayout {
		id: presenceSection
		objectName: "presenceSection"
		Layout.fillWidth: true
		visible: !!mainItem.core && mainItem.core.publishEnabled
		spacing: Utils.getSizeWithScreenRatio(2)
		Repeater {
			id: presenceRows
			model: mainItem.presences
			Control.AbstractButton {
				id: presenceRow
				required property int modelData
				readonly property bool current: !!mainItem.core && mainItem.core.presence === modelData
				objectName: "presence_" + modelData
				Layout.fillWidth: true
				padding: Utils.getSizeWithScreenRatio(6)
				hoverEnabled: true
				checkable: false
				Accessible.name: UtilsCpp.getPresenceStatus(modelData)
				onClicked: if (mainItem.core) mainItem.core.presence = modelData
				Keys.onReturnPressed: clicked()
				Keys.onEnterPressed: clicked()
				background: Rectangle {
					radius: Utils.getSizeWithScreenRatio(6)
					color: presenceRow.current ? DefaultStyle.main2_200
					                           : presenceRow.hovered ? DefaultStyle.main2_100 : "transparent"
					border.color: DefaultStyle.main2_900
					border.width: presenceRow.visualFocus ? Utils.getSizeWithScreenRatio(2) : 0
				}
				contentItem: RowLayout {
					spacing: Utils.getSizeWithScreenRatio(8)
					Rectangle {
						Layout.preferredWidth: Utils.getSizeWithScreenRatio(10)
						Layout.preferredHeight: Utils.getSizeWithScreenRatio(10)
						radius: width / 2
						color: UtilsCpp.getPresenceColor(presenceRow.modelData)
					}
					Text {
						Layout.fillWidth: true
						text: UtilsCpp.getPresenceStatus(presenceRow.modelData)
						font.pixelSize: Typography.p1.pixelSize
						font.weight: presenceRow.current ? Font.Bold : Typography.p1.weight
						color: DefaultStyle.main2_700
					}
				}
			}
		}
		Control.AbstractButton {
			id: automaticRow
			objectName: "automaticPresence"
			Layout.fillWidth: true
			padding: Utils.getSizeWithScreenRatio(6)
			hoverEnabled: true
			visible: !!mainItem.core && mainItem.core.explicitPresence !== KestrovaEnums.Presence.Undefined
			Accessible.name: qsTr("presence_reset_to_automatic")
			onClicked: if (mainItem.core) mainItem.core.resetToAutomaticPresence()
			Keys.onReturnPressed: clicked()
			Keys.onEnterPressed: clicked()
			background: Rectangle {
				radius: Utils.getSizeWithScreenRatio(6)
				color: automaticRow.hovered ? DefaultStyle.main2_100 : "transparent"
				border.color: DefaultStyle.main2_900
				border.width: automaticRow.visualFocus ? Utils.getSizeWithScreenRatio(2) : 0
			}
			contentItem: Text {
				text: qsTr("presence_reset_to_automatic")
				font.pixelSize: Typography.p3.pixelSize
				color: DefaultStyle.main1_500_main
			}
		}
		RowLayout {
			Layout.fillWidth: true
			Layout.topMargin: Utils.getSizeWithScreenRatio(6)
			spacing: Utils.getSizeWithScreenRatio(8)
			TextField {
				id: noteField
				objectName: "presenceNoteField"
				Layout.fillWidth: true
				placeholderText: qsTr("presence_note_placeholder")
				maximumLength: mainItem.core && mainItem.core.maxPresenceNoteSize > 0
				               ? mainItem.core.maxPresenceNoteSize : 32767
				onAccepted: mainItem.publishNote(text)
				// Made as the popup opens for the first time, after the signal below.
				Component.onCompleted: text = mainItem.core ? mainItem.core.presenceNote : ""
				Connections {
					target: mainItem.popup
					function onAboutToShow() {
						noteField.text = mainItem.core ? mainItem.core.presenceNote : ""
					}
				}
				// Another account shown (chosen in the list, which stays open): its own note.
				Connections {
					target: mainItem
					function onCoreChanged() {
						noteField.text = mainItem.core ? mainItem.core.presenceNote : ""
					}
				}
			}
			SmallButton {
				id: noteButton
				objectName: "presenceNoteButton"
				style: ButtonStyle.main
				text: qsTr("presence_note_publish")
				onClicked: mainItem.publishNote(noteField.text)
			}
		}
	}
}
