import QtQuick
import QtQuick.Layouts
import Kestrova
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The menu of a conversation row: mute, mark as read, leave (groups), delete; the last two once confirmed.
ColumnLayout {
	id: mainItem

	property var chatRow: null
	readonly property var texts: mainItem.chatRow ? mainItem.chatRow.listView : null
	readonly property var core: mainItem.chatRow ? mainItem.chatRow.core : null
	readonly property bool muted: mainItem.core !== null && mainItem.core.muted
	readonly property var _entries: [muteButton, markAsReadButton, leaveButton, deleteButton]

	// Up and Down walk the shown entries, round; the first one when none has the keyboard.
	function focusEntry(step) {
		const shown = mainItem._entries.filter(entry => entry.visible)
		if (shown.length === 0)
			return
		let index = shown.findIndex(entry => entry.activeFocus)
		index = index < 0 ? (step < 0 ? shown.length - 1 : 0) : (index + step + shown.length) % shown.length
		shown[index].forceActiveFocus(Qt.TabFocusReason)
	}
	Keys.onUpPressed: mainItem.focusEntry(-1)
	Keys.onDownPressed: mainItem.focusEntry(1)

	IconLabelButton {
		id: muteButton
		objectName: "muteButton"
		Layout.fillWidth: true
		spacing: Utils.getSizeWithScreenRatio(10)
		style: ButtonStyle.hoveredBackground
		text: !mainItem.texts ? "" : mainItem.muted ? mainItem.texts._unmuteText : mainItem.texts._muteText
		icon.source: mainItem.muted ? AppIcons.bell : AppIcons.bellSlash
		onClicked: {
			// The mark and the label follow the conversation once the service has (un)muted it.
			mainItem.core.muted = !mainItem.core.muted
			mainItem.chatRow.menu.close()
		}
	}
	IconLabelButton {
		id: markAsReadButton
		objectName: "markAsReadButton"
		Layout.fillWidth: true
		visible: mainItem.core !== null && mainItem.core.unreadMessagesCount !== 0
		spacing: Utils.getSizeWithScreenRatio(10)
		style: ButtonStyle.hoveredBackground
		text: mainItem.texts ? mainItem.texts._markAsReadText : ""
		icon.source: AppIcons.checks
		onClicked: {
			mainItem._markAsRead(mainItem.core)
			mainItem.chatRow.menu.close()
		}
	}
	ColumnLayout {
		Layout.fillWidth: true
		spacing: mainItem.spacing
		visible: mainItem.core !== null && !mainItem.core.isReadOnly && mainItem.core.isGroupChat
		Rectangle {
			Layout.fillWidth: true
			Layout.preferredHeight: 1
			color: DefaultStyle.main2_400
		}
		IconLabelButton {
			id: leaveButton
			objectName: "leaveButton"
			Layout.fillWidth: true
			spacing: Utils.getSizeWithScreenRatio(10)
			style: ButtonStyle.hoveredBackground
			text: mainItem.texts ? mainItem.texts._leaveText : ""
			icon.source: AppIcons.trashCan
			onClicked: mainItem._confirm(mainItem.texts._leaveTitle, mainItem.texts._leaveMessage, mainItem._leave)
		}
	}
	Rectangle {
		Layout.fillWidth: true
		Layout.preferredHeight: 1
		color: DefaultStyle.main2_400
		visible: deleteButton.visible
	}
	IconLabelButton {
		id: deleteButton
		objectName: "deleteButton"
		Layout.fillWidth: true
		spacing: Utils.getSizeWithScreenRatio(10)
		style: ButtonStyle.hoveredBackgroundRed
		text: mainItem.texts ? mainItem.texts._deleteText : ""
		icon.source: AppIcons.trashCan
		onClicked: mainItem._confirm(mainItem.texts._deleteTitle, mainItem.texts._deleteMessage, mainItem._delete)
	}

	// Untyped: a core's signal called from compiled code is "not a function" on Qt 6.4.
	function _markAsRead(core) {
		core.lMarkAsRead()
	}
	function _leave(core) {
		core.lLeave()
	}
	function _delete(core) {
		core.lDelete()
	}
	// The window that holds the list asks; only Confirm (1) sends the request.
	function _confirm(title, text, request) {
		const core = mainItem.core
		const held = mainItem.chatRow ? mainItem.chatRow.Window.window : null
		const window = held && typeof held.showConfirmationLambdaPopup === "function" ? held : UtilsCpp.getMainWindow()
		if (!core || !window)
			return
		const menu = mainItem.chatRow.menu
		window.showConfirmationLambdaPopup(title, text, "", function (answer) {
			if (answer !== 1)
				return
			request(core)
			if (menu)
				menu.close()
		})
	}
}
