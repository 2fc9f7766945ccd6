import QtQuick
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// A message row of the history list: its bubble on its sender's side, told whether it opens a run of its sender,
// relaying its requests to the list.
ChatMessage {
	id: chatMessageDelegate

	required property var modelData
	required property int index
	property var list: null
	// Typed, so that the look-up below is compiled.
	readonly property EventLogProxy _proxy: chatMessageDelegate.list ? chatMessageDelegate.list.eventLogProxy : null
	readonly property int _rows: chatMessageDelegate.list ? chatMessageDelegate.list.count : 0
	// Whether the older neighbour is a message of the same sender, asked of the proxy, which compares the addresses
	// (an address handed to the view and kept in a property made two script strings for each message taken). Read
	// when the row is made, reused, moved or given another message, and by the list when rows come or go just below
	// it, not at every change of the row count. The newer neighbour is looked up only when a voice message ends
	// (that look-up makes handles).
	property bool _sameSenderBefore: false
	function readOlderNeighbour() {
		// No local constant: the compiler of Qt 6.4 leaves a function with one to the interpreter.
		chatMessageDelegate._sameSenderBefore = !!chatMessageDelegate._proxy
		    && chatMessageDelegate._proxy.isFromSenderOf(chatMessageDelegate.index + 1, chatMessageDelegate.chatMessage)
	}
	onIndexChanged: chatMessageDelegate.readOlderNeighbour()
	on_ProxyChanged: chatMessageDelegate.readOlderNeighbour()
	onChatMessageChanged: chatMessageDelegate.readOlderNeighbour()
	// Whether the newest row is wholly in view (the list's lastItemVisible). Only that row reads the view's position:
	// every row following each step of a scroll cost a binding per row and frame; the others' answer is false.
	readonly property int yoff: chatMessageDelegate.index === 0 && chatMessageDelegate.list
	                            ? Math.round(chatMessageDelegate.y - chatMessageDelegate.list.contentY) : 0
	readonly property bool isFullyVisible: chatMessageDelegate.index === 0 && !!chatMessageDelegate.list
	                                       && chatMessageDelegate.yoff > 0
	                                       && chatMessageDelegate.yoff + chatMessageDelegate.height < chatMessageDelegate.list.height

	function _messageAt(row, rows) {
		if (!chatMessageDelegate._proxy || row < 0 || row >= rows)
			return null
		const event = chatMessageDelegate._proxy.getEventAtIndex(row)
		return event && event.core ? event.core.chatMessageGui : null
	}

	visible: !chatMessageDelegate.list || !chatMessageDelegate.list.loading
	keyboardCurrent: !!chatMessageDelegate.list && chatMessageDelegate.list.activeFocus
	                 && chatMessageDelegate.list.currentIndex === chatMessageDelegate.index
	keyboardReachable: chatMessageDelegate.keyboardCurrent
	keyboardScope: chatMessageDelegate.list
	chatMessage: chatMessageDelegate.modelData && chatMessageDelegate.modelData.core
	             ? chatMessageDelegate.modelData.core.chatMessageGui : null
	chat: chatMessageDelegate.list ? chatMessageDelegate.list.chat : null
	searchedTextPart: chatMessageDelegate.list ? chatMessageDelegate.list.filterText : ""
	width: chatMessageDelegate.list ? chatMessageDelegate.list.width : 0
	maxWidth: chatMessageDelegate.list ? Math.round(chatMessageDelegate.list.width * 3 / 4) : 0
	backgroundColor: chatMessageDelegate.isRemoteMessage ? DefaultStyle.main2_100 : DefaultStyle.main1_100
	isFirstMessage: !chatMessageDelegate._sameSenderBefore

	onIsFullyVisibleChanged: if (chatMessageDelegate.index === 0) chatMessageDelegate.list.lastItemVisible = chatMessageDelegate.isFullyVisible
	Component.onCompleted: {
		chatMessageDelegate.readOlderNeighbour()
		if (chatMessageDelegate.index === 0 && chatMessageDelegate.list)
			chatMessageDelegate.list.lastItemVisible = chatMessageDelegate.isFullyVisible
	}
	// Put aside for another row: the message it showed takes its state along.
	ListView.onPooled: chatMessageDelegate.resetForReuse()
	ListView.onReused: {
		chatMessageDelegate.readOlderNeighbour()
		if (chatMessageDelegate.index === 0 && chatMessageDelegate.list)
			chatMessageDelegate.list.lastItemVisible = chatMessageDelegate.isFullyVisible
	}

	onMessageDeletionRequested: chatMessageDelegate.list.confirmDeletion(chatMessageDelegate.chatMessage)
	onShowReactionsForMessageRequested: chatMessageDelegate.list.showReactionsForMessageRequested(chatMessageDelegate.chatMessage)
	onShowImdnStatusForMessageRequested: chatMessageDelegate.list.showImdnStatusForMessageRequested(chatMessageDelegate.chatMessage)
	onReplyToMessageRequested: chatMessageDelegate.list.replyToMessageRequested(chatMessageDelegate.chatMessage)
	onForwardMessageRequested: chatMessageDelegate.list.forwardMessageRequested(chatMessageDelegate.chatMessage)
	onEndOfVoiceRecordingReached: {
		const next = chatMessageDelegate._messageAt(chatMessageDelegate.index - 1, chatMessageDelegate._rows)
		if (next && next.core && next.core.isVoiceRecording)
			chatMessageDelegate.list.requestAutoPlayVoiceRecording(chatMessageDelegate.index - 1)
	}
	Connections {
		target: chatMessageDelegate.list
		function onRequestHighlight(indexToHighlight) {
			if (indexToHighlight === chatMessageDelegate.index)
				chatMessageDelegate.requestHighlight()
		}
		function onRequestAutoPlayVoiceRecording(indexToPlay) {
			if (indexToPlay === chatMessageDelegate.index)
				chatMessageDelegate.requestAutoPlayVoiceRecording()
		}
	}
}
