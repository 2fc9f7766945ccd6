import QtQuick
import QtQuick.Controls.Basic as Control
import QtTest
import ViewTest
import Kestrova
import UtilsCpp

// The conversation view on conversations of the simulated service: its header's buttons in each kind of
// conversation and in a call, the calls it places, the search through the history, and the writing: sending
// text, files and replies, the mention list, drafts per conversation, the attachment limits, read-only
// conversations and the mark as read on focus.
ViewTestCase {
	id: testCase
	name: "SelectedChatView"
	when: windowShown
	visible: true
	width: 1000
	height: 700

	// The window's part the view needs, recorded; it is the program's main window too (UtilsCpp's toasts).
	Window {
		id: mainWindow
		visible: false
		property var toasts: []
		property var confirmations: []
		property var contactCalls: []
		function showInformationPopup(title, description, isSuccess) {
			mainWindow.toasts = mainWindow.toasts.concat([[title, description, isSuccess]])
		}
		function showConfirmationLambdaPopup(title, text, details, callback) {
			mainWindow.confirmations = mainWindow.confirmations.concat([{title: title, text: text, callback: callback}])
		}
		function startCallWithContact(contact, video, parentItem) {
			mainWindow.contactCalls = mainWindow.contactCalls.concat([[contact.core.defaultAddress, video]])
		}
	}
	SelectedChatView {
		id: chatView
		anchors.fill: parent
	}
	Item {
		id: callHeaderHolder
		width: 400
		height: 100
	}

	property var previousWindow: null
	function initTestCase() {
		testCase.previousWindow = screenHelper.appMainWindow()
		appHelper.setAppMainWindow(mainWindow)
		accountHelper.addAccount("sip:viewer@sip.example.org", "Viewer", true)
		accountHelper.setRegistrationState("sip:viewer@sip.example.org", KestrovaEnums.RegistrationState.Ok)
	}
	function cleanupTestCase() {
		appHelper.setAppMainWindow(testCase.previousWindow)
	}
	function cleanup() {
		if (chatView.callHeaderContent.parent === callHeaderHolder)
			chatView.callHeaderContent.parent = null
		chatView.chat = null
		chatView.call = null
		mainWindow.toasts = []
		mainWindow.confirmations = []
		mainWindow.contactCalls = []
		verify(callHelper.finishCalls([]))
		appHelper.waitForSdkThread()
	}

	// The conversation shown, writable unless the case says otherwise (whatever the account asks of encryption).
	function show(chat) {
		chat.core.isReadOnly = false
		chatView.chat = chat
		tryVerify(() => !chatView.messagesLoading)
		return chat
	}
	function shown(name) {
		const item = findChild(chatView, name)
		return !!item && item.visible
	}
	function sender() {
		return chatView.messageSender
	}
	function typeText(text) {
		for (const character of text)
			keyClick(character)
	}

	function test_header_data() {
		return [
			{tag: "one-to-one", make: () => chatHelper.unlistedChat("sip:ann@sip.example.org"),
			 call: true, video: true, details: true},
			{tag: "group", make: () => chatHelper.groupChat("sip:viewer@sip.example.org", ["sip:ann@sip.example.org"]),
			 call: true, video: false, details: true},
			{tag: "read-only one-to-one", make: () => chatHelper.unlistedChat("sip:ann@sip.example.org"), readOnly: true,
			 call: false, video: true, details: true},
			{tag: "in a call", make: () => chatHelper.unlistedChat("sip:ann@sip.example.org"), inCall: true,
			 call: false, video: false, details: false}
		]
	}
	function test_header(data) {
		if (data.inCall)
			chatView.call = callHelper.idleCall()
		const chat = show(data.make())
		// In a call the calls window puts the header in its own.
		if (data.inCall)
			chatView.callHeaderContent.parent = callHeaderHolder
		chat.core.isReadOnly = data.readOnly === true
		compare(shown("callButton"), data.call)
		compare(shown("videoCallButton"), data.video)
		compare(shown("detailsPanelButton"), data.details)
		compare(shown("searchInHistoryButton"), true)
		compare(findChild(chatView, "chatHeaderTitle").textFormat, Text.PlainText)
		// In a call the header waits for the calls window's own; the panel's is hidden.
		compare(chatView.splitPanel.header.visible, !data.inCall)
		compare(chatView.callHeaderContent.parent === chatView.splitPanel.header, !data.inCall)
		// Read-only: no compose area and no handle.
		if (data.readOnly) {
			tryCompare(sender(), "height", 0)
			compare(findChild(chatView, "splitHandle").visible, false)
		} else {
			tryVerify(() => sender().height > 0, 5000, "the compose area laid out")
		}
	}

	// An empty history is no Tab stop: Tab from the header goes on to a control that shows the focus. With a
	// message it is one again.
	function test_emptyHistoryIsNoTabStop() {
		const chat = show(chatHelper.unlistedChat("sip:tab@sip.example.org"))
		const list = chatView.chatMessagesListView
		compare(list.count, 0)
		const before = findChild(chatView, "detailsPanelButton")
		before.forceActiveFocus(Qt.TabFocusReason)
		tryVerify(() => before.activeFocus)
		keyClick(Qt.Key_Tab)
		verify(!list.activeFocus, "not on the empty history")
		const focused = testCase.Window.activeFocusItem
		verify(focused && focused.visible && focused !== before, "on a control that shows it: " + focused)
		chat.core.lSendTextMessage("first")
		tryCompare(list, "count", 1, 10000)
		before.forceActiveFocus(Qt.TabFocusReason)
		keyClick(Qt.Key_Tab)
		verify(list.activeFocus)
	}

	function test_groupCall_data() {
		return [{tag: "confirmed", answer: 1, calls: 1}, {tag: "cancelled", answer: 0, calls: 0}]
	}
	function test_groupCall(data) {
		chatHelper.watchGroupCalls(["sip:ann@sip.example.org", "sip:ben@sip.example.org"])
		const chat = show(chatHelper.groupChat("sip:viewer@sip.example.org",
		                                       ["sip:ann@sip.example.org", "sip:ben@sip.example.org"]))
		tryVerify(() => chat.core.participants.length === 3)
		// The header of the new conversation laid out and drawn before it is pressed (a slow machine was not there yet).
		tryVerify(() => shown("callButton") && findChild(chatView, "callButton").width > 0, 5000)
		screenHelper.waitForFrame(chatView)
		mousePress(findChild(chatView, "callButton"))
		mouseRelease(findChild(chatView, "callButton"))
		compare(mainWindow.confirmations.length, 1)
		compare(mainWindow.confirmations[0].title, "")
		compare(mainWindow.confirmations[0].text, "Start a group call ?")
		mainWindow.confirmations[0].callback(data.answer)
		appHelper.waitForSdkThread()
		if (data.calls > 0)
			tryVerify(() => chatHelper.groupCalls().length === 1, 10000)
		else
			wait(200)
		const calls = chatHelper.groupCalls()
		compare(calls.length, data.calls)
		if (data.calls > 0) {
			compare(calls[0].subject, "Team")
			compare(calls[0].parties, ["sip:ann@sip.example.org", "sip:ben@sip.example.org"], "the others, not the user")
		}
	}

	function test_oneToOneCallOfAnUnknownPeer() {
		chatHelper.watchGroupCalls(["sip:nobody@sip.example.org"])
		show(chatHelper.unlistedChat("sip:nobody@sip.example.org"))
		const before = chatHelper.callAddresses().length
		const button = findChild(chatView, "videoCallButton")
		// Laid out inside the view.
		tryVerify(() => button.mapToItem(chatView, button.width, 0).x <= chatView.width)
		wait(100)
		mousePress(button)
		tryVerify(() => chatHelper.callAddresses().length === before + 1, 10000)
		compare(chatHelper.callAddresses()[before], "sip:nobody@sip.example.org")
		compare(mainWindow.contactCalls.length, 0)
		mouseRelease(button)
	}

	function test_search() {
		const chat = show(chatHelper.history("sip:ann@sip.example.org",
		                                     {messages: 6, texts: ["apple", "pear", "apple", "plum", "apple", "fig"]}))
		const list = chatView.chatMessagesListView
		const forward = []
		list.findIndexWithFilter.connect(direction => forward.push(direction))
		chatView.forceActiveFocus()
		keyClick(Qt.Key_F, Qt.ControlModifier)
		verify(chatView.searchBarLayout.visible)
		verify(chatView.searchInHistoryButton.checked)
		const field = chatView.chatMessagesSearchBar
		tryVerify(() => field.textField.activeFocus)
		typeText("apple")
		compare(list.filterText, "", "nothing searched while typing")
		keyClick(Qt.Key_Return)
		compare(list.filterText, "apple")
		compare(forward, [])
		keyClick(Qt.Key_Return)
		keyClick(Qt.Key_Return, Qt.ShiftModifier)
		compare(forward, [true, false])
		// Escape hides the row and ends the search: no match stays bold.
		// Row 1 is the newest apple.
		tryVerify(() => list.itemAtIndex(1) !== null && findChild(list.itemAtIndex(1), "textContent") !== null)
		const hit = findChild(list.itemAtIndex(1), "textContent").contentGui.core
		compare(hit.utf8Text, "apple")
		tryVerify(() => hit.richFormatText.indexOf("<b>apple</b>") >= 0, 5000)
		keyClick(Qt.Key_Escape)
		verify(!chatView.searchBarLayout.visible)
		verify(!chatView.searchInHistoryButton.checked)
		compare(list.filterText, "")
		compare(field.text, "")
		tryVerify(() => hit.richFormatText.indexOf("<b>") < 0, 5000)
	}
	// Every way of closing the row ends a search made in it.
	function test_searchEnds_data() {
		return [
			{tag: "close button", close: () => mouseClick(findChild(chatView, "searchCloseButton"))},
			{tag: "the toggle", close: () => mouseClick(chatView.searchInHistoryButton)},
			{tag: "another conversation", close: () => show(chatHelper.unlistedChat("sip:ben@sip.example.org"))},
		]
	}
	function test_searchEnds(data) {
		show(chatHelper.history("sip:ann@sip.example.org", {messages: 2, texts: ["apple", "pear"]}))
		const list = chatView.chatMessagesListView
		chatView.searchInHistoryButton.checked = true
		const field = chatView.chatMessagesSearchBar
		tryVerify(() => field.textField.activeFocus)
		typeText("pear")
		keyClick(Qt.Key_Return)
		compare(list.filterText, "pear")
		data.close()
		verify(!chatView.searchBarLayout.visible)
		verify(!chatView.searchInHistoryButton.checked)
		compare(field.text, "")
		compare(list.filterText, "")
	}

	function test_send_data() {
		return [
			{tag: "text", text: "hello", files: 0, reply: false, request: "lSendTextMessage"},
			{tag: "files", text: "", files: 2, reply: false, request: "lSendMessage"},
			{tag: "files and text", text: "see", files: 1, reply: false, request: "lSendMessage"},
			{tag: "reply", text: "yes", files: 0, reply: true, request: "reply"},
			{tag: "empty reply", text: "", files: 0, reply: true, request: "reply"},
			{tag: "blank alone", text: "   ", files: 0, reply: false, request: null}
		]
	}
	function test_send(data) {
		const replied = data.reply ? chatHelper.shapedMessage("sip:echo@sip.example.org", false, "question?", {}) : null
		const chat = show(chatHelper.unlistedChat("sip:echo@sip.example.org"))
		const requests = []
		chat.core.lSendTextMessage.connect(text => requests.push(["lSendTextMessage", text]))
		chat.core.lSendMessage.connect((text, files) => requests.push(["lSendMessage", text, files.length]))
		const before = chatHelper.sentMessages(chat).length
		if (data.files > 0) {
			chatView.contents.addFiles(chatHelper.makeFiles(data.files, 10))
			tryCompare(chatView.selectedFilesArea.selectedFiles, "count", data.files)
		}
		if (replied) {
			chatView.chatMessagesListView.replyToMessageRequested(replied)
			const banner = chatView.selectedFilesArea.replyLayout
			verify(banner.visible)
			compare(findChild(banner, "replyToText").text, "Reply to <b>echo</b>")
			compare(findChild(banner, "replyText").text, "question?")
			compare(findChild(banner, "replyText").textFormat, Text.PlainText)
			tryVerify(() => sender().textArea.activeFocus)
		}
		sender().text = data.text
		sender().textArea.forceActiveFocus()
		keyClick(Qt.Key_Return)
		if (data.request === "reply") {
			compare(requests, [])
			tryVerify(() => chatHelper.sentMessages(chat).length === before + 1, 10000)
			const sent = chatHelper.sentMessages(chat)[before]
			compare(sent.text, data.text)
			verify(sent.replyTo.length > 0)
		} else if (data.request) {
			compare(requests.length, 1)
			compare(requests[0][0], data.request)
			compare(requests[0][1], data.text)
			if (data.files > 0)
				compare(requests[0][2], data.files)
		} else {
			compare(requests, [])
		}
		compare(chatView.contents.count, 0)
		verify(!chatView.selectedFilesArea.visible)
		verify(!chatView.replyingToMessage)
		compare(sender().text, "")
		compare(chat.core.sendingText, "")
	}

	function test_pendingReplyAndFilesEndWithTheConversation() {
		const replied = chatHelper.shapedMessage("sip:echo@sip.example.org", false, "question?", {})
		show(chatHelper.unlistedChat("sip:echo@sip.example.org"))
		chatView.contents.addFiles(chatHelper.makeFiles(2, 10))
		chatView.chatMessagesListView.replyToMessageRequested(replied)
		tryCompare(chatView.selectedFilesArea.selectedFiles, "count", 2)
		verify(chatView.selectedFilesArea.visible)
		show(chatHelper.unlistedChat("sip:other@sip.example.org"))
		compare(chatView.contents.count, 0)
		verify(!chatView.replyingToMessage)
		compare(chatView.replyMessage, null)
		verify(!chatView.selectedFilesArea.visible)
	}

	function test_mentions() {
		const chat = show(chatHelper.groupChat("sip:viewer@sip.example.org", ["sip:echo@sip.example.org"]))
		tryVerify(() => chat.core.participants.length === 2)
		sender().textArea.forceActiveFocus()
		typeText("hi @")
		const popup = chatView.participantListPopup
		tryCompare(popup, "visible", true)
		const list = findChild(popup, "participantInfoList")
		tryVerify(() => list.count === 2 && list.itemAtIndex(0) !== null && list.itemAtIndex(1) !== null)
		tryVerify(() => popup.height > 0)
		// Both rows fit: no scroll bar.
		const bar = findChild(list, "scrollbar")
		verify(bar !== null)
		verify(!bar.visible)
		const echo = [0, 1].map(i => list.itemAtIndex(i)).filter(row => row.core.username === "echo")[0]
		mouseClick(findChild(echo, "participantRowArea"))
		compare(sender().text, "hi @echo ")
		compare(sender().textArea.cursorPosition, "hi @echo ".length)
		verify(!popup.visible)
		// An "@" inside the text shows nothing.
		sender().textArea.cursorPosition = 2
		keyClick("@")
		compare(sender().text, "hi@ @echo ")
		verify(!popup.visible)
		sender().text = ""
	}

	// More participants than the popup's cap holds: the list scrolls inside the cap, with its scroll bar at the
	// popup's right edge, so the last row can be reached with the wheel and mentioned.
	function test_mentionListScrollsWithinItsCap() {
		const others = ["amy", "bea", "cid", "dan", "eve", "fay"].map(n => "sip:" + n + "@sip.example.org")
		const chat = show(chatHelper.groupChat("sip:viewer@sip.example.org", others))
		tryVerify(() => chat.core.participants.length === 7)
		sender().textArea.forceActiveFocus()
		typeText("@")
		const popup = chatView.participantListPopup
		tryCompare(popup, "visible", true)
		const list = findChild(popup, "participantInfoList")
		tryCompare(list, "count", 7)
		tryVerify(() => popup.height > 0)
		verify(list.height <= popup.height + 0.5, "the list is no taller than its popup")
		verify(list.contentHeight > list.height, "the rows do not all fit")
		const bar = findChild(list, "scrollbar")
		verify(bar !== null)
		tryVerify(() => bar.visible && bar.height > 0)
		verify(bar.size < 1)
		compare(bar.position, 0)
		const barRight = bar.mapToItem(popup, bar.width, 0).x
		verify(barRight <= popup.width + 0.5 && barRight >= popup.width - bar.width - 0.5, "at the popup's right edge")
		for (let i = 0; i < 20 && !list.atYEnd; ++i) {
			mouseWheel(list, list.width / 2, list.height / 2, 0, -120)
			wait(20)
		}
		verify(list.atYEnd, "the wheel reaches the last row")
		tryVerify(() => Math.abs(bar.position + bar.size - 1) < 0.01, 1000, "the bar at its end")
		const last = list.itemAtIndex(6)
		verify(last !== null)
		const y = last.mapToItem(list, 0, 0).y
		verify(y >= 0 && y + last.height <= list.height + 0.5, "the last row lies inside the popup")
		const name = last.core.username
		mouseClick(findChild(last, "participantRowArea"))
		compare(sender().text, "@" + name + " ")
		sender().text = ""
	}

	function test_draftPerConversation() {
		const a = chatHelper.unlistedChat("sip:amy@sip.example.org")
		const b = chatHelper.unlistedChat("sip:bea@sip.example.org")
		let composing = 0
		a.core.lCompose.connect(() => ++composing)
		show(a)
		sender().text = "for amy"
		compare(a.core.sendingText, "for amy")
		show(b)
		compare(sender().text, "")
		compare(a.core.sendingText, "for amy")
		composing = 0
		show(a)
		compare(sender().text, "for amy")
		compare(composing, 1, "one composing notice to the conversation shown again")
		sender().text = ""
	}

	function test_attachmentLimits() {
		show(chatHelper.unlistedChat("sip:echo@sip.example.org"))
		chatView.contents.addFiles(chatHelper.makeFiles(15, 10))
		tryCompare(chatView.selectedFilesArea.selectedFiles, "count", 12)
		tryVerify(() => mainWindow.toasts.some(t => t[1] === "You can send 12 files maximum at a time. 3 files were ignored"))
		chatView.contents.clear()
		mainWindow.toasts = []
		chatView.contents.addFiles(chatHelper.makeFiles(1, 524288001))
		tryVerify(() => mainWindow.toasts.length > 0, 10000)
		compare(chatView.contents.count, 0)
		// A tile's own button removes it; the last one gone, the area hides.
		chatView.contents.addFiles(chatHelper.makeFiles(1, 10))
		tryCompare(chatView.selectedFilesArea.selectedFiles, "count", 1)
		tryVerify(() => chatView.selectedFilesArea.selectedFiles.itemAtIndex(0) !== null)
		const tile = chatView.selectedFilesArea.selectedFiles.itemAtIndex(0)
		mouseClick(findChild(tile, "removeFileButton"))
		tryCompare(chatView.contents, "count", 0)
		tryVerify(() => !chatView.selectedFilesArea.visible)
	}

	function test_markAsReadOnFocus_data() {
		return [{tag: "newest row wholly visible", long: false, marks: 1},
		        {tag: "newest row partly visible", long: true, marks: 0}]
	}
	function test_markAsReadOnFocus(data) {
		const tall = Array(80).fill("line").join("\n")
		const chat = show(chatHelper.history("sip:ann@sip.example.org",
		                                     {messages: 3, texts: ["a", "b", data.long ? tall : "c"]}))
		const list = chatView.chatMessagesListView
		tryVerify(() => list.count > 0 && list.itemAtIndex(0) !== null)
		wait(200)
		compare(list.lastItemVisible, !data.long)
		let marks = 0
		chat.core.lMarkAsRead.connect(() => ++marks)
		testCase.forceActiveFocus()
		chatView.forceActiveFocus()
		verify(chatView.activeFocus)
		compare(marks, data.marks)
	}
}
