import QtQuick
import QtQuick.Layouts
import Kestrova
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// A group's participants, collapsible, each with a menu (contact, admin rights, copy the address, removal), and
// the way into the participant manager. Nothing changes here: the list follows what the conversation reports.
ColumnLayout {
	id: mainItem

	property var title
	property var participants: []
	property ChatGui chatGui: null
	readonly property var _core: mainItem.chatGui ? mainItem.chatGui.core : null
	property bool isGroupEditable: !!mainItem._core && mainItem._core.meAdmin && !mainItem._core.isReadOnly
	readonly property alias expandButton: expandButton

	signal manageParticipantsRequested()

	spacing: 0

	// The window that shows the list, when it offers the function, else the main window.
	function _window(name) {
		const held = mainItem.Window.window
		return held && typeof held[name] === "function" ? held : UtilsCpp.getMainWindow()
	}
	// The participant is named by address: the request takes the position the conversation gives them among the
	// others when it is sent (the own row, last, has none), whoever holds the row by then. The request reads
	// nothing of this item: a new list may have replaced it while the dialog was open.
	function _send(core, name, address) {
		const list = core ? core.participants : []
		for (let i = 0; i < list.length - 1; ++i) {
			const participant = list[i]
			if (participant && participant.core && !participant.core.isMe && participant.core.sipAddress === address) {
				// Untyped: a core's signal called from compiled code is "not a function" on Qt 6.4.
				core[name](i)
				return
			}
		}
	}
	function toggleAdmin(address) {
		mainItem._send(mainItem._core, "lToggleParticipantAdminStatusAtIndex", address)
	}
	function confirmRemoval(address) {
		const core = mainItem._core
		const window = mainItem._window("showConfirmationLambdaPopup")
		const chosen = String(address)
		if (!core || !window || chosen.length === 0)
			return
		//: "Remove participant ?"
		window.showConfirmationLambdaPopup(qsTr("group_infos_remove_participants_toast_title"),
		                                   //: "Participant will be removed from chat room."
		                                   qsTr("group_infos_remove_participants_toast_message"), "",
		                                   function (answer) {
			if (answer !== 1 && answer !== true)
				return
			const list = core.participants
			for (let i = 0; i < list.length - 1; ++i) {
				const participant = list[i]
				if (participant && participant.core && !participant.core.isMe && participant.core.sipAddress === chosen) {
					core["lRemoveParticipantAtIndex"](i)
					return
				}
			}
		})
	}
	function showContact(address, known) {
		if (known) {
			const window = mainItem._window("displayContactPage")
			if (window)
				window.displayContactPage(address)
		} else {
			const window = mainItem._window("displayCreateContactPage")
			if (window)
				window.displayCreateContactPage("", address)
		}
	}

	RowLayout {
		Layout.fillWidth: true
		Text {
			objectName: "participantsTitle"
			Layout.topMargin: Utils.getSizeWithScreenRatio(5)
			Layout.fillWidth: true
			text: mainItem.title === undefined || mainItem.title === null ? "" : String(mainItem.title)
			font: Typography.h4
			color: DefaultStyle.main2_600
			maximumLineCount: 1
		}
		BigButton {
			id: expandButton
			objectName: "expandButton"
			style: ButtonStyle.noBackground
			checkable: true
			checked: true
			icon.source: expandButton.checked ? AppIcons.upArrow : AppIcons.downArrow
			Accessible.name: mainItem.title === undefined || mainItem.title === null ? "" : String(mainItem.title)
		}
	}
	Rectangle {
		objectName: "participantsPanel"
		visible: expandButton.checked
		Layout.fillWidth: true
		Layout.topMargin: Utils.getSizeWithScreenRatio(9)
		Layout.preferredHeight: content.implicitHeight + Utils.getSizeWithScreenRatio(15)
		color: DefaultStyle.grey_100
		radius: Utils.getSizeWithScreenRatio(15)

		ColumnLayout {
			id: content
			anchors.left: parent.left
			anchors.right: parent.right
			anchors.top: parent.top
			spacing: Utils.getSizeWithScreenRatio(16)
			Item {
				Layout.topMargin: Utils.getSizeWithScreenRatio(7)
			}
			Repeater {
				model: mainItem.participants
				delegate: GroupChatInfoParticipantRow {
					required property var modelData
					required property int index
					Layout.fillWidth: true
					participantGui: modelData
					last: index === mainItem.participants.length - 1
					list: mainItem
				}
			}
			MediumButton {
				objectName: "manageParticipantsButton"
				visible: mainItem.isGroupEditable
				Layout.alignment: Qt.AlignHCenter
				Layout.preferredHeight: Utils.getSizeWithScreenRatio(40)
				style: ButtonStyle.secondary
				icon.source: AppIcons.plusCircle
				icon.width: Utils.getSizeWithScreenRatio(16)
				icon.height: Utils.getSizeWithScreenRatio(16)
				//: "Manage participants"
				text: qsTr("group_infos_manage_participants_title")
				Accessible.name: text
				onClicked: mainItem.manageParticipantsRequested()
			}
		}
	}
}
