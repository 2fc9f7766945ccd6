import QtQuick
import QtQuick.Layouts
import Kestrova
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The default account's conversations, the latest activity first: a row per conversation with its picture, title,
// preview, date and marks, a menu per row, a search, and one conversation current across reloads.
ListView {
	id: mainItem

	property var searchBar: null
	property string searchText: mainItem.searchBar ? mainItem.searchBar.text : ""
	property bool loading: false
	property alias chatProxy: chatProxy
	property real busyIndicatorSize: Utils.getSizeWithScreenRatio(60)
	property ChatGui currentChatGui: null
	property ChatGui chatToSelect: null
	property ChatGui chatToSelectLater: null
	property int lastMouseContainsIndex: -1
	property int _removedCurrentIndex: -1
	property var _currentItemY: mainItem.currentItem ? mainItem.currentItem.y : 0

	// The rows' and menus' texts, translated once per list.
	//: "%1 is writing…"
	readonly property string _writingText: qsTr("chat_message_is_writing_info")
	//: "Draft : %1"
	readonly property string _draftText: qsTr("chat_message_draft_sending_text")
	//: "Mute"
	readonly property string _muteText: qsTr("chat_room_mute")
	//: "Unmute"
	readonly property string _unmuteText: qsTr("chat_room_unmute")
	//: "Mark as read"
	readonly property string _markAsReadText: qsTr("chat_room_mark_as_read")
	//: "Leave"
	readonly property string _leaveText: qsTr("chat_room_leave")
	//: "Delete"
	readonly property string _deleteText: qsTr("chat_room_delete")
	//: "Leave the conversation ?"
	readonly property string _leaveTitle: qsTr("chat_list_leave_chat_popup_title")
	//: "You will not be able to send or receive messages in this conversation anymore. Do You want to continue ?"
	readonly property string _leaveMessage: qsTr("chat_list_leave_chat_popup_message")
	//: "Delete the conversation ?"
	readonly property string _deleteTitle: qsTr("chat_list_delete_chat_popup_title")
	//: "This conversation and all its messages will be deleted. Do You want to continue ?"
	readonly property string _deleteMessage: qsTr("chat_list_delete_chat_popup_message")

	signal chatClicked(ChatGui chat)
	signal markAllAsRead()

	clip: true
	spacing: Utils.getSizeWithScreenRatio(10)
	// None current until asked for (a click, focus, chatToSelect), not the first row the model brings.
	currentIndex: -1

	model: ChatProxy {
		id: chatProxy
		filterText: mainItem.searchText
		onChatAdded: chat => mainItem.chatToSelect = chat
		onFilterTextChanged: mainItem.chatToSelectLater = mainItem.currentChatGui
		onModelAboutToBeReset: mainItem.loading = true
		onModelReset: mainItem._reselect()
		onLayoutChanged: mainItem._reselect()
		// The row keeps its number: whichever conversation now holds it becomes current, none past the end. Read
		// before the view moves its current row itself, applied after it did.
		onRowsAboutToBeRemoved: mainItem._removedCurrentIndex = mainItem.currentIndex
		onRowsRemoved: {
			mainItem.currentIndex = -1
			Qt.callLater(mainItem._restoreCurrentRow)
		}
	}

	function selectChat(chatGui, force) {
		let index = chatProxy.findChatIndex(chatGui)
		if (index === -1 && force === true && chatGui) {
			if (chatProxy.addChatInList(chatGui))
				index = chatProxy.findChatIndex(chatGui)
		}
		mainItem.currentIndex = index
	}
	function _restoreCurrentRow() {
		const index = mainItem._removedCurrentIndex
		mainItem.currentIndex = index < mainItem.count ? index : -1
	}
	function _reselect() {
		mainItem.loading = false
		if (mainItem.chatToSelectLater) {
			const chat = mainItem.chatToSelectLater
			mainItem.chatToSelectLater = null
			mainItem.selectChat(chat, false)
		} else {
			mainItem.selectChat(mainItem.currentChatGui, false)
		}
	}
	function _chatAt(index) {
		const chat = index >= 0 ? chatProxy.getAt(index) : null
		return chat ? chat : null
	}
	function moveToCurrentItem() {
		if (mainItem.currentIndex >= 0)
			Utils.updatePosition(mainItem, mainItem)
	}

	onChatToSelectChanged: {
		if (!mainItem.chatToSelect)
			return
		const chat = mainItem.chatToSelect
		mainItem.chatToSelect = null
		mainItem.selectChat(chat, true)
	}
	onChatClicked: chat => mainItem.selectChat(chat, false)
	onCurrentIndexChanged: mainItem.currentChatGui = mainItem._chatAt(mainItem.currentIndex)
	onCurrentChatGuiChanged: mainItem.positionViewAtIndex(mainItem.currentIndex, ListView.Center)
	onCurrentItemChanged: mainItem.moveToCurrentItem()
	on_CurrentItemYChanged: if (mainItem._currentItemY !== 0 && moveAnimation.running) mainItem.moveToCurrentItem()
	onActiveFocusChanged: if (mainItem.activeFocus && mainItem.currentIndex < 0 && mainItem.count > 0) mainItem.currentIndex = 0
	// The Menu key or Shift+F10: the current row's menu, its first entry focused.
	Keys.onPressed: event => {
		const menuKey = event.key === Qt.Key_Menu || (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier))
		const menu = menuKey && mainItem.currentItem ? mainItem.currentItem.menu : null
		if (menu) {
			menu.openByKeyboard()
			event.accepted = true
		}
	}
	// Every conversation keeps a row (the whole list answers markAllAsRead); set later, or the height loops.
	onContentHeightChanged: Qt.callLater(mainItem._growCache)
	function _growCache() {
		mainItem.cacheBuffer = mainItem.contentHeight > 0 ? mainItem.contentHeight : 0
	}

	Behavior on contentY {
		NumberAnimation {
			id: moveAnimation
			duration: 500
			easing.type: Easing.OutExpo
			alwaysRunToEnd: true
		}
	}

	header: Item {
		width: mainItem.width
		height: mainItem.loading ? mainItem.busyIndicatorSize : 0
		BusyIndicator {
			objectName: "busyIndicator"
			anchors.horizontalCenter: parent.horizontalCenter
			width: mainItem.busyIndicatorSize
			height: mainItem.loading ? mainItem.busyIndicatorSize : 0
			indicatorWidth: mainItem.busyIndicatorSize
			indicatorHeight: mainItem.busyIndicatorSize
			indicatorColor: DefaultStyle.main1_500_main
			visible: mainItem.loading
		}
	}

	delegate: ChatListRow {
		listView: mainItem
	}
}
