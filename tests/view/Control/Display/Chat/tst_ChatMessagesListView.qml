import QtQuick
import QtTest
import ViewTest
import Kestrova
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// A conversation's history on the simulated service: where it opens and what it marks read, paging, the jump to
// the first unread message, runs of a sender, the search, deletion after a confirmation, the requests it relays,
// voice messages in a row, who is writing, and the rows of call logs.
ViewTestCase {
	id: testCase
	name: "ChatMessagesListView"
	when: windowShown
	visible: true
	width: 700
	height: 500

	readonly property string anna: "sip:anna@sip.kestrova.example"
	property var previousWindow: null
	property var window: null

	Component {
		id: listComponent
		ChatMessagesListView {
			width: 600
			height: 400
			backgroundColor: DefaultStyle.grey_0
		}
	}
	Component {
		id: windowComponent
		// The main window's confirmations and toasts, recorded; the test answers the confirmations.
		Window {
			property var confirmations: []
			property var toasts: []
			function showConfirmationLambdaPopup(title, text, details, callback) {
				confirmations = confirmations.concat([{title: title, text: text, callback: callback}])
			}
			function showInformationPopup(title, description, isSuccess) {
				toasts = toasts.concat([{title: title, description: description, success: isSuccess}])
			}
		}
	}
	Component {
		id: spyComponent
		SignalSpy {}
	}
	// Another window that shows a history, as the calls window does its chat.
	Component {
		id: heldComponent
		Window {
			id: held
			property var confirmations: []
			property alias list: heldList
			property ChatGui chat: null
			width: 640
			height: 480
			visible: true
			function showConfirmationLambdaPopup(title, text, details, callback) {
				held.confirmations = held.confirmations.concat([{title: title, callback: callback}])
			}
			ChatMessagesListView {
				id: heldList
				anchors.fill: parent
				backgroundColor: DefaultStyle.grey_0
				chat: held.chat
			}
		}
	}

	function initTestCase() {
		testCase.previousWindow = screenHelper.appMainWindow()
	}
	function init() {
		// Read marks wait for the main window to be active: the recording one is shown and active.
		testCase.window = createTemporaryObject(windowComponent, testCase, {width: 100, height: 100, visible: true})
		appHelper.setAppMainWindow(testCase.window)
		testCase.window.requestActivate()
		tryCompare(testCase.window, "active", true)
		UtilsCpp.setLastActiveWindow(testCase.window)
	}
	function cleanup() {
		appHelper.waitForSdkThread()
		appHelper.setAppMainWindow(testCase.previousWindow)
	}

	function spy(target, signalName) {
		return createTemporaryObject(spyComponent, testCase, {target: target, signalName: signalName})
	}
	function loaded(chat, properties) {
		const list = createTemporaryObject(listComponent, testCase, Object.assign({chat: chat}, properties || {}))
		verify(list)
		tryVerify(() => list.count > 0 && !list.loading && list._positioned, 10000)
		return list
	}
	// A message row's text.
	// Made only while shown: absent or hidden is not shown.
	function visibleChild(item, name) {
		const child = findChild(item, name)
		return !!child && child.visible
	}
	function rowText(list, row) {
		const event = list.eventLogProxy.getEventAtIndex(row)
		return event && event.core.chatMessageGui ? event.core.chatMessageGui.core.text : ""
	}
	function rowItem(list, row) {
		list.positionViewAtIndex(row, ListView.Contain)
		const item = list.itemAtIndex(row)
		verify(item, "row " + row)
		return item
	}
	function atBottom(list, item) {
		return Math.abs(item.y + item.height - (list.contentY + list.height - list.headerItem.height)) <= 2
	}
	// Nothing more on its way: the answers of what was asked, then the answers of what the view asked on reading
	// them (a mark as read on a row that came).
	function settle() {
		verify(appHelper.waitForSdkAnswers())
		verify(appHelper.waitForSdkAnswers())
	}

	// 30 messages, the peer's 5 newest unread: it opens at the oldest of them, at the bottom, and marks it alone.
	function test_opensAtFirstUnread() {
		const chat = chatHelper.history(testCase.anna, {messages: 30, unread: 5})
		compare(chat.core.unreadMessagesCount, 5)
		const list = loaded(chat)
		// Message 21 is the oldest unread (the peer writes the odd ones): row 8.
		compare(rowText(list, 8), "message 21")
		const opened = list.itemAtIndex(8)
		verify(atBottom(list, opened), "row 8 at the bottom: " + opened.y + " + " + opened.height + " against "
		       + list.contentY + " + " + list.height + " - " + list.headerItem.height)
		tryCompare(chat.core, "unreadMessagesCount", 4, 5000)
		settle()
		compare(chat.core.unreadMessagesCount, 4)
		compare(list.lastItemVisible, false)
		compare(findChild(list, "jumpButton").visible, true)
		compare(findChild(list, "jumpBadge").unread, 4)
		// The newest row reached, the conversation is read.
		list.positionViewAtBeginning()
		tryCompare(chat.core, "unreadMessagesCount", 0, 5000)
		tryCompare(list, "lastItemVisible", true)
		compare(findChild(list, "jumpButton").visible, false)
	}

	function test_hiddenMarksNothing() {
		const chat = chatHelper.history(testCase.anna, {messages: 30, unread: 5})
		const list = loaded(chat, {visible: false})
		list.positionViewAtBeginning()
		settle()
		compare(chat.core.unreadMessagesCount, 5)
		// Shown again at the newest row: read.
		list.visible = true
		tryCompare(chat.core, "unreadMessagesCount", 0, 5000)
	}

	// A message that comes while the newest rows are in view is read there: it counts as unread only for a user
	// who scrolled away.
	function test_aMessageComingInViewIsRead() {
		const chat = chatHelper.history(testCase.anna, {messages: 30})
		const list = loaded(chat)
		tryCompare(list, "lastItemVisible", true)
		settle()
		compare(chat.core.unreadMessagesCount, 0)
		const before = list.count
		chatHelper.receive(chat, "are you there?")
		tryCompare(list, "count", before + 1, 5000)
		compare(rowText(list, 0), "are you there?")
		// The view marks it once its row shows whole at the end, which a loaded machine draws later: the count read
		// before then is the one from before the message.
		tryVerify(() => {
			const row = list.itemAtIndex(0)
			return !!row && row.isFullyVisible && list.atYEnd
		}, 5000, "the new row in view")
		tryCompare(chat.core, "unreadMessagesCount", 0, 5000)
		settle()
		compare(chat.core.unreadMessagesCount, 0)
		// Scrolled up, the next one waits for the user.
		list.contentY -= list.height
		tryCompare(list, "atYEnd", false)
		chatHelper.receive(chat, "hello?")
		tryVerify(() => rowText(list, 0) === "hello?", 5000)
		tryCompare(chat.core, "unreadMessagesCount", 1, 5000)
		settle()
		compare(chat.core.unreadMessagesCount, 1)
	}

	function test_noUnreadOpensAtNewest() {
		const chat = chatHelper.history(testCase.anna, {messages: 30})
		const list = loaded(chat)
		verify(atBottom(list, list.itemAtIndex(0)))
		tryCompare(list, "lastItemVisible", true)
	}

	// Scrolled up slowly, the next page is there before the top: the user never waits at it.
	// Also in another conversation shown in the same list afterwards.
	function test_olderPagesComeBeforeTheTop() {
		const list = loaded(chatHelper.history(testCase.anna, {messages: 200}))
		for (const peer of [testCase.anna, "sip:bruno@sip.kestrova.example"]) {
			if (peer !== testCase.anna) {
				list.chat = chatHelper.history(peer, {messages: 200})
				tryVerify(() => list.count > 0 && !list.loading && list._positioned, 10000)
			}
			settle()
			const first = list.count
			for (let step = 0; step < 400 && list.count === first; ++step) {
				verify(!list.atYBeginning, peer + " at the top with " + list.count + " rows")
				list.contentY = Math.max(list.originY, list.contentY - 20)
				// The page asked for, if one was, is in before the next step.
				settle()
			}
			verify(list.count > first, peer)
			verify(!list.atYBeginning, peer)
		}
	}

	// An arrival at the top asks for a page too; at the start of the history nothing more comes.
	// The user at the very top of what is loaded, the encryption notice included.
	function toTop(list) {
		list.positionViewAtEnd()
		list.contentY = list.originY
		tryCompare(list, "atYBeginning", true)
	}
	function test_paging() {
		const chat = chatHelper.history(testCase.anna, {messages: 50})
		const list = loaded(chat)
		const first = list.count
		toTop(list)
		tryVerify(() => list.count > first, 5000)
		settle()
		// One page per arrival: the rows come above, the user is no longer at the top.
		const second = list.count
		verify(!list.atYBeginning)
		for (let page = 0; page < 5 && rowText(list, list.count - 1) !== "message 0"; ++page) {
			const before = list.count
			toTop(list)
			tryVerify(() => list.count > before, 5000, "page " + page + " after " + before + " rows, the oldest "
			          + rowText(list, list.count - 1))
		}
		compare(rowText(list, list.count - 1), "message 0")
		// At the start of the history nothing more comes.
		const all = list.count
		list.positionViewAtBeginning()
		toTop(list)
		settle()
		compare(list.count, all)
	}

	function test_jumpButton() {
		const chat = chatHelper.history(testCase.anna, {messages: 30, unread: 5})
		const list = loaded(chat)
		tryCompare(chat.core, "unreadMessagesCount", 4, 5000)
		const jump = findChild(list, "jumpButton")
		// Message 23, row 6, is now the oldest unread.
		mouseClick(jump)
		tryCompare(chat.core, "unreadMessagesCount", 3, 5000)
		const item = list.itemAtIndex(6)
		verify(item)
		const top = item.y - list.contentY
		verify(top > 0 && top + item.height < list.height, "row 6 at " + top + ", " + item.height + " high")
		compare(jump.visible, true)
		compare(findChild(list, "jumpBadge").unread, 3)
		// The newest row partly under the bottom edge: not wholly visible.
		list.positionViewAtBeginning()
		tryCompare(list, "lastItemVisible", true)
		list.contentY -= list.itemAtIndex(0).height / 2 + list.headerItem.height
		tryCompare(list, "lastItemVisible", false)
		compare(jump.visible, true)
	}

	// Until its first page is there, a history says it is loading: the busy indicator, no row and no notice of the
	// history's start (which an empty history shows alone); a long history or an empty one alike.
	function test_loadingUntilTheFirstPage_data() {
		return [{tag: "a long history", messages: 400}, {tag: "an empty history", messages: 0}]
	}
	function test_loadingUntilTheFirstPage(data) {
		const chat = chatHelper.history(data.messages > 0 ? testCase.anna : "sip:nobody@sip.kestrova.example",
		                                {messages: data.messages})
		const list = createTemporaryObject(listComponent, testCase, {chat: chat})
		const busy = findChild(list, "historyBusyIndicator")
		verify(busy)
		compare(list.loading, true)
		verify(busy.visible)
		verify(!list.footerItem || !list.footerItem.visible)
		tryVerify(() => !list.loading && list._positioned, 10000)
		verify(!busy.visible)
		verify(list.footerItem && list.footerItem.visible)
		compare(list.count > 0, data.messages > 0)
	}

	// Nothing to jump to in an empty conversation, also when the list showed an older part of another before.
	function test_noJumpWhenEmpty_data() {
		return [{tag: "opened empty", before: 0}, {tag: "after a history read from the top", before: 30}]
	}
	function test_noJumpWhenEmpty(data) {
		const list = createTemporaryObject(listComponent, testCase)
		const jump = findChild(list, "jumpButton")
		if (data.before > 0) {
			list.chat = chatHelper.history(testCase.anna, {messages: data.before})
			tryVerify(() => list.count > 0 && !list.loading && list._positioned, 10000)
			list.positionViewAtEnd()
			tryCompare(list, "lastItemVisible", false)
			verify(jump.visible)
		}
		list.chat = chatHelper.history("sip:nobody@sip.kestrova.example", {messages: 0})
		tryVerify(() => !list.loading && list._positioned, 10000)
		settle()
		compare(list.count, 0)
		verify(!jump.visible)
	}

	// Runs of a sender: only the oldest of three is first, an event starts a new run; in a group the name shows on
	// a run's first, the avatar on each.
	function test_runs() {
		const text = t => [{text: t}]
		const chat = chatHelper.history("group:" + testCase.anna, {after: [text("a1"), text("a2"), text("a3"), {subject: "Plans"}, text("a4")]})
		const list = loaded(chat)
		compare(list.count, 5)
		compare(rowText(list, 0), "a4")
		compare(list.eventLogProxy.getEventAtIndex(1).core.chatMessageGui, null)
		const first = [true, false, false]
		for (let row = 2; row <= 4; ++row) {
			const item = rowItem(list, row)
			compare(item.isFirstMessage, row === 4, "row " + row)
			compare(findChild(item, "fromNameText").visible, row === 4)
			compare(findChild(item, "avatar").active, true)
		}
		compare(rowItem(list, 0).isFirstMessage, true)
		compare(findChild(rowItem(list, 1), "eventDetails").text, "New subject: Plans")
	}

	// A run changes when a message between two others goes: the newer one, which stays at its row, reads its new
	// older neighbour (message 0 from here, message 1 and "b" from the peer).
	function test_runAfterDeletion() {
		const chat = chatHelper.history(testCase.anna, {messages: 2, after: [[{text: "b"}]]})
		const list = loaded(chat)
		compare(list.count, 3)
		compare(rowText(list, 0), "b")
		compare(rowText(list, 1), "message 1")
		compare(rowItem(list, 0).isFirstMessage, false)
		list.eventLogProxy.getEventAtIndex(1).core.chatMessageGui.core.lDelete()
		tryCompare(list, "count", 2, 5000)
		compare(rowText(list, 1), "message 0")
		tryCompare(rowItem(list, 0), "isFirstMessage", true, 5000)
		compare(rowItem(list, 1).isFirstMessage, true)
	}

	// A page of older messages gives the oldest row shown before it an older neighbour: a run goes on across the
	// page, and only the oldest row starts it.
	function test_runAcrossPages() {
		const texts = []
		for (let i = 0; i < 45; ++i)
			texts.push([{text: "a" + i}])
		const list = loaded(chatHelper.history(testCase.anna, {after: texts}))
		let pages = 0
		while (list.count < 45) {
			const oldest = list.count - 1
			// In view at the top, the next page is asked for.
			const item = rowItem(list, oldest)
			if (list.count === oldest + 1)
				compare(item.isFirstMessage, true, "row " + oldest + " before the page")
			tryVerify(() => list.count > oldest + 1, 5000)
			compare(list.itemAtIndex(oldest), item)
			compare(item.isFirstMessage, false, "row " + oldest + " after the page")
			++pages
		}
		verify(pages >= 1)
		compare(rowItem(list, 44).isFirstMessage, true)
		compare(rowItem(list, 43).isFirstMessage, false)
	}

	// A row reused for another message shows it with the search as it stands: a search emptied while a hit was out
	// of view leaves no bold on it once back.
	function test_searchOnRowsComingIntoView() {
		const texts = []
		for (let i = 0; i < 80; ++i)
			texts.push(i === 77 ? "an apple 77" : "")
		const chat = chatHelper.history(testCase.anna, {messages: 80, texts: texts})
		const list = loaded(chat, {height: 300})
		while (list.count < 80) {
			const before = list.count
			list.eventLogProxy.displayMore()
			tryVerify(() => list.count > before, 10000, "a page after " + before + " rows")
		}
		settle()
		// Message 77 is row 2: scrolled up until the item that showed it shows another message.
		const away = () => {
			const shown = rowItem(list, 2)
			for (let step = 0; step < 100 && shown.index === 2 && !list.atYBeginning; ++step) {
				list.contentY -= 30
				list.forceLayout()
			}
			compare(list.itemAtIndex(2), null)
			verify(shown.index !== 2, "row 2's item reused")
		}
		const bold = () => {
			const text = findChild(rowItem(list, 2), "textContent")
			return text.contentGui.core.richFormatText.indexOf("<b>apple</b>") >= 0
		}
		list.filterText = "apple"
		settle()
		// The hit is the current row, which the list keeps made; let go, it is put aside like the others.
		compare(list.currentIndex, 2)
		list.currentIndex = -1
		away()
		tryVerify(bold, 5000, "bold once back in view")
		away()
		list.filterText = ""
		settle()
		tryVerify(() => !bold(), 5000, "no bold once back in view")
	}

	function test_search() {
		const texts = []
		for (let i = 0; i < 60; ++i)
			texts.push([5, 40, 50].indexOf(i) >= 0 ? "an apple " + i : "")
		const chat = chatHelper.history(testCase.anna, {messages: 60, texts: texts})
		const list = loaded(chat)
		const found = spy(list.eventLogProxy, "indexWithFilterFound")
		list.filterText = "apple"
		tryCompare(found, "count", 1, 5000)
		const first = list.currentIndex
		verify(first >= 0)
		verify(rowText(list, first).indexOf("apple") >= 0)
		const item = list.itemAtIndex(first)
		// Centred, flashing.
		verify(Math.abs(item.y + item.height / 2 - (list.contentY + list.height / 2)) <= 2)
		tryVerify(() => {
			const highlight = findChild(item, "highlightRectangle")
			return !!highlight && highlight.visible && highlight.opacity > 0
		})
		// Forward to the newest hit, then past it.
		let last = first
		for (let step = 0; step < 4 && testCase.window.toasts.length === 0; ++step) {
			list.findIndexWithFilter(true)
			tryCompare(found, "count", found.count + 1, 5000)
			if (list.currentIndex !== last)
				last = list.currentIndex
		}
		compare(testCase.window.toasts.length, 1)
		compare(testCase.window.toasts[0].title, "Find message")
		compare(testCase.window.toasts[0].description, "Last result reached")
		compare(rowText(list, list.lastIndexFoundWithFilter), "an apple 50")
		// Backwards to the oldest, in history not loaded yet.
		for (let step = 0; step < 4 && testCase.window.toasts.length === 1; ++step) {
			list.findIndexWithFilter(false)
			tryCompare(found, "count", found.count + 1, 10000)
		}
		compare(testCase.window.toasts.length, 2)
		compare(testCase.window.toasts[1].description, "First result reached")
		compare(rowText(list, list.lastIndexFoundWithFilter), "an apple 5")
		verify(list.count > 50)
		// The matches in bold, and no more once the text is emptied.
		const hit = rowItem(list, list.lastIndexFoundWithFilter)
		const textContent = findChild(hit, "textContent")
		tryVerify(() => textContent.contentGui.core.richFormatText.indexOf("<b>apple</b>") >= 0, 5000)
		list.filterText = ""
		tryVerify(() => textContent.contentGui.core.richFormatText.indexOf("<b>") < 0, 5000)
		list.findIndexWithFilter(true)
		settle()
		compare(testCase.window.toasts.length, 2)
		list.filterText = "pear"
		tryVerify(() => testCase.window.toasts.length === 3, 5000)
		compare(testCase.window.toasts[2].description, "No result found")
	}

	function test_deleteAsksFirst() {
		const chat = chatHelper.history(testCase.anna, {messages: 4})
		const list = loaded(chat)
		const item = list.itemAtIndex(0)
		compare(rowText(list, 0), "message 3")
		mouseClick(findChild(item, "chatBubble"), 10, 10, Qt.RightButton)
		tryCompare(item.optionsMenu.popup, "opened", true)
		mouseClick(findChild(item.optionsMenu.popup.contentItem, "deleteEntry"))
		compare(testCase.window.confirmations.length, 1)
		testCase.window.confirmations[0].callback(0)
		settle()
		compare(list.count, 4)
		compare(chatHelper.historySize(chat), 4)
		testCase.window.confirmations[0].callback(1)
		tryCompare(list, "count", 3, 5000)
		compare(chatHelper.historySize(chat), 3)
		compare(rowText(list, 0), "message 2")
	}

	// Asked in the window that shows the history, not in the main window.
	function test_deleteAsksInItsOwnWindow() {
		const chat = chatHelper.history(testCase.anna, {messages: 2})
		const held = createTemporaryObject(heldComponent, testCase, {chat: chat})
		const list = held.list
		tryVerify(() => list.count > 0 && !list.loading && list._positioned, 10000)
		const item = list.itemAtIndex(0)
		mouseClick(findChild(item, "chatBubble"), 10, 10, Qt.RightButton)
		tryCompare(item.optionsMenu.popup, "opened", true)
		mouseClick(findChild(item.optionsMenu.popup.contentItem, "deleteEntry"))
		compare(held.confirmations.length, 1)
		compare(held.confirmations[0].title, "Delete this message?")
		compare(testCase.window.confirmations.length, 0)
		held.confirmations[0].callback(1)
		tryCompare(list, "count", 1, 5000)
	}

	// From the keyboard alone, in the window that shows the history: Tab reaches the history, whose newest message
	// in view becomes the current one, framed, its actions shown; Up goes to the one before; the Menu key (or
	// Shift+F10) opens its menu on the first entry, Up and Down walk the entries, Enter chooses.
	function test_keyboardReachesTheActions_data() {
		return [
			{tag: "Reply", keys: [Qt.Key_Down], signal: "replyToMessageRequested"},
			{tag: "Forward", keys: [Qt.Key_Down, Qt.Key_Down, Qt.Key_Down], signal: "forwardMessageRequested"},
			{tag: "Copy", keys: [Qt.Key_Down, Qt.Key_Down], copied: true, shiftF10: true},
			{tag: "Delete", keys: [Qt.Key_Up], confirmation: "Delete this message?"}
		]
	}
	// The history in the case's window, which takes the keys.
	function keyboardHistory(messages) {
		const list = loaded(chatHelper.history(testCase.anna, {messages: messages}))
		const window = testCase.Window.window
		window.requestActivate()
		tryCompare(window, "active", true)
		return list
	}
	function test_keyboardReachesTheActions(data) {
		const list = keyboardHistory(3)
		const before = list.nextItemInFocusChain(false)
		tryVerify(() => {
			before.forceActiveFocus(Qt.TabFocusReason)
			return before.activeFocus
		})
		keyClick(Qt.Key_Tab)
		verify(list.activeFocus, "Tab reaches the history")
		compare(list.currentIndex, 0)
		const newest = list.itemAtIndex(0)
		verify(newest.keyboardCurrent)
		verify(visibleChild(newest, "keyboardFrame"), "the current message is framed")
		keyClick(Qt.Key_Up)
		compare(list.currentIndex, 1)
		const item = list.itemAtIndex(1)
		verify(item.keyboardCurrent && !newest.keyboardCurrent)
		verify(!visibleChild(newest, "keyboardFrame"))
		verify(visibleChild(item, "keyboardFrame"), "the frame went with the current message")
		tryCompare(findChild(item, "actionsLayout"), "visible", true)
		const spied = data.signal ? spy(list, data.signal) : null
		if (data.shiftF10)
			keyClick(Qt.Key_F10, Qt.ShiftModifier)
		else
			keyClick(Qt.Key_Menu)
		tryCompare(item.optionsMenu.popup, "opened", true)
		verify(findChild(item.optionsMenu.popup.contentItem, "receptionInfoEntry").activeFocus, "the first entry")
		for (const key of data.keys)
			keyClick(key)
		keyClick(Qt.Key_Return)
		if (spied) {
			compare(spied.count, 1)
			compare(spied.signalArguments[0][0].core.text, "message 1")
		}
		if (data.copied)
			compare(appHelper.clipboardText(), "message 1")
		if (data.confirmation) {
			compare(testCase.window.confirmations.length, 1)
			compare(testCase.window.confirmations[0].title, data.confirmation)
		}
		tryCompare(item.optionsMenu.popup, "visible", false)
		if (data.copied) {
			// The menu closed with the keyboard in it: back on its button, in the history.
			verify(item.optionsMenu.activeFocus)
			verify(list.activeFocus)
		}
	}
	// Up and Down walk past the rows on screen: each row made or reused as the view follows shows its message on
	// its sender's side (a row reused from the other side once kept the side it had).
	function test_keyboardWalkKeepsTheSides() {
		const list = keyboardHistory(30)
		tryVerify(() => {
			list.forceActiveFocus(Qt.TabFocusReason)
			return list.activeFocus
		})
		// The rows the list has placed: an item it is still making (ahead of the view, made over several frames)
		// sits unplaced and undrawn under its rows until it takes its place.
		const wrongSides = () => {
			const wrong = []
			for (let row = 0; row < list.count; ++row) {
				const item = list.itemAtIndex(row)
				const bubble = item && item.visible ? findChild(item, "chatBubble") : null
				if (!bubble || item.y + item.height < list.contentY || item.y > list.contentY + list.height)
					continue
				const left = bubble.mapToItem(list, 0, 0).x
				const onLeft = left < list.width / 4, onRight = left + bubble.width > list.width * 3 / 4
				if (item.isRemoteMessage ? !onLeft : !onRight)
					wrong.push(item.index)
			}
			return wrong
		}
		for (const key of [Qt.Key_Up, Qt.Key_Down])
			for (let step = 0; step < 25; ++step) {
				keyClick(key)
				// The rows the step brought, laid out as they are drawn: a row is put on its side by the layout of
				// its bubble, which a new or reused row gets at the next frame.
				settle()
				verify(screenHelper.waitForFrame(list))
				compare(wrongSides(), [], (key === Qt.Key_Up ? "up" : "down") + " to row " + list.currentIndex)
			}
	}
	// A reaction from the keyboard: Tab from the message to its emoji button, Space opens the strip, Down enters it,
	// Right walks it, Enter reacts; Escape from the strip gives the keyboard back to the button.
	function test_keyboardReacts() {
		const list = keyboardHistory(2)
		tryVerify(() => {
			list.forceActiveFocus(Qt.TabFocusReason)
			return list.activeFocus
		})
		compare(list.currentIndex, 0)
		const item = list.itemAtIndex(0)
		const sent = spy(item.chatMessage.core, "lSendReaction")
		tryVerify(() => item.actions !== null && item.actions.visible)
		keyClick(Qt.Key_Tab)
		verify(item.optionsMenu.activeFocus, "the menu's button")
		keyClick(Qt.Key_Tab)
		verify(item.actions.emojiButton.activeFocus, "the emoji button")
		verify(item.actions.emojiButton.keyboardFocus)
		keyClick(Qt.Key_Space)
		tryCompare(item.actions.emojiButton.popup, "opened", true)
		keyClick(Qt.Key_Down)
		keyClick(Qt.Key_Right)
		keyClick(Qt.Key_Return)
		compare(sent.count, 1)
		compare(sent.signalArguments[0][0], "\u{1F44D}")
		tryCompare(item.actions.emojiButton.popup, "visible", false)
		verify(item.actions.emojiButton.activeFocus)
		keyClick(Qt.Key_Space)
		tryCompare(item.actions.emojiButton.popup, "opened", true)
		keyClick(Qt.Key_Down)
		keyClick(Qt.Key_Escape)
		tryCompare(item.actions.emojiButton.popup, "visible", false)
		verify(item.actions.emojiButton.activeFocus)
		// Down from the button goes back to the messages: another one current, the keyboard on the history.
		keyClick(Qt.Key_Up)
		compare(list.currentIndex, 1)
		verify(list.activeFocus)
	}

	// A click on another message's menu button makes that message the current one: one message framed, not two.
	function test_anotherMessagesButtonMakesItCurrent() {
		const list = keyboardHistory(3)
		tryVerify(() => {
			list.forceActiveFocus(Qt.TabFocusReason)
			return list.activeFocus
		})
		compare(list.currentIndex, 0)
		const newest = list.itemAtIndex(0)
		const other = list.itemAtIndex(1)
		verify(visibleChild(newest, "keyboardFrame"))
		mouseMove(other, other.width / 2, other.height / 2)
		tryVerify(() => other.actions !== null && other.actions.visible)
		mouseClick(other.optionsMenu)
		tryCompare(other.optionsMenu.popup, "opened", true)
		compare(list.currentIndex, 1)
		verify(!visibleChild(newest, "keyboardFrame"), "the message current before is framed no more")
		other.optionsMenu.popup.close()
		tryCompare(other.optionsMenu.popup, "visible", false)
		compare(list.currentIndex, 1)
		verify(!visibleChild(newest, "keyboardFrame"))
		verify(visibleChild(other, "keyboardFrame"))
		// The pointer leaves: the next case's rows are not hovered.
		mouseMove(testCase, 0, 0)
	}

	function test_relays_data() {
		return [
			{tag: "Reception info", entry: "receptionInfoEntry", signal: "showImdnStatusForMessageRequested"},
			{tag: "Reply", entry: "replyEntry", signal: "replyToMessageRequested"},
			{tag: "Forward", entry: "forwardEntry", signal: "forwardMessageRequested"},
		]
	}
	function test_relays(data) {
		const chat = chatHelper.history(testCase.anna, {messages: 3})
		const list = loaded(chat)
		const spied = spy(list, data.signal)
		const item = list.itemAtIndex(1)
		mouseClick(findChild(item, "chatBubble"), 10, 10, Qt.RightButton)
		tryCompare(item.optionsMenu.popup, "opened", true)
		mouseClick(findChild(item.optionsMenu.popup.contentItem, data.entry))
		compare(spied.count, 1)
		compare(spied.signalArguments[0][0].core.text, "message 1")
	}

	// Rows, newest first: D voice, C text, B voice, A voice.
	function test_voiceMessagesInARow() {
		const voice = String(Qt.resolvedUrl("../../../../data/chat/notes.txt")).replace(/^file:\/\//, "")
		const chat = chatHelper.history(testCase.anna, {after: [[{voice: voice}], [{voice: voice}], [{text: "between"}], [{voice: voice}]]})
		const list = loaded(chat)
		compare(list.count, 4)
		const asked = spy(list, "requestAutoPlayVoiceRecording")
		const played = spy(list.itemAtIndex(2), "requestAutoPlayVoiceRecording")
		list.itemAtIndex(3).endOfVoiceRecordingReached()
		compare(asked.count, 1)
		compare(asked.signalArguments[0][0], 2)
		compare(played.count, 1)
		// A text between ends the run.
		list.itemAtIndex(2).endOfVoiceRecordingReached()
		compare(asked.count, 1)
	}

	function test_writingBar() {
		const chat = chatHelper.history(testCase.anna, {messages: 3})
		const list = loaded(chat)
		const bar = list.headerItem
		compare(bar.visible, false)
		chatHelper.composing(chat, testCase.anna, true)
		tryCompare(bar, "visible", true, 5000)
		compare(findChild(bar, "writingText").text, "anna is writing…")
		// It covers the bottom edge.
		compare(Math.round(bar.y + bar.height), Math.round(list.contentY + list.height))
		chatHelper.composing(chat, testCase.anna, false)
		tryCompare(bar, "visible", false, 5000)
	}

	// Rows reused while scrolling. A long history where a row of one kind comes after every two texts, each
	// message with a text of its own that names it; what each message holds is kept here, not read from the view.
	property var _shape: ({})
	function reuseHistory(kind) {
		const shape = {}
		const after = []
		const files = kind === "file" ? chatHelper.makeFiles(20, 2000) : []
		for (let i = 0; i < 60; ++i) {
			const text = "text " + i
			const kinded = i % 3 === 2
			if (!kinded || kind === "text") {
				const body = kinded ? text + " is a longer message that wraps over more than one line of its bubble, "
				                      + "much longer than the short ones" : text
				after.push([{text: body}])
				shape[body] = {files: [], reply: "", reactions: []}
			} else if (kind === "file") {
				// Two files: tiles.
				const pair = [files[(i - 2) / 3 * 2 % 20], files[((i - 2) / 3 * 2 + 1) % 20]]
				after.push([{text: text}, {file: pair[0]}, {file: pair[1]}])
				shape[text] = {files: pair, reply: "", reactions: []}
			} else if (kind === "image") {
				const picture = String(directoryHelper.makePicture("picture" + i + ".png")).replace(/^file:\/\//, "")
				after.push([{text: text}, {file: picture}])
				shape[text] = {files: [picture], reply: "", reactions: []}
			} else if (kind === "reply") {
				after.push({contents: [{text: text}], reply: true})
				shape[text] = {files: [], reply: "text " + (i - 1), reactions: []}
			} else if (kind === "reaction") {
				after.push({contents: [{text: text}], reactions: ["\u{1F44D}"]})
				shape[text] = {files: [], reply: "", reactions: ["\u{1F44D}"]}
			} else if (kind === "notice") {
				after.push({subject: "subject " + i})
			}
		}
		testCase._shape = shape
		const chat = chatHelper.history(testCase.anna, {after: after})
		const list = loaded(chat)
		while (list.count < after.length) {
			const before = list.count
			list.eventLogProxy.displayMore()
			tryVerify(() => list.count > before, 10000, "a page after " + before + " rows")
		}
		settle()
		return list
	}
	// The files a row shows (its picture, animation, video or tiles), by path.
	function shownFiles(item) {
		const found = []
		const walk = node => {
			for (let i = 0; i < node.children.length; ++i) {
				const child = node.children[i]
				if (!child.visible)
					continue
				if (child.contentGui !== undefined && child.contentGui && child.contentGui.core && child.contentGui.core.filePath)
					found.push(child.contentGui.core.filePath)
				else
					walk(child)
			}
		}
		walk(item)
		return found.filter((path, i) => found.indexOf(path) === i).sort()
	}
	function shownText(item, name) {
		const text = findChild(item, name)
		return text && text.visible ? (text.getText !== undefined ? text.getText(0, text.length) : text.text) : ""
	}
	// The row on screen shows what its own event holds; "" when it does, what differs otherwise.
	function rowMismatch(list, item) {
		const event = list.eventLogProxy.getEventAtIndex(item.index)
		const message = event && event.core.chatMessageGui ? event.core.chatMessageGui.core : null
		if (!message) {
			const details = findChild(item, "eventDetails")
			const expected = event ? event.core.eventDetails : ""
			return details && details.text === expected ? "" : "notice " + (details ? details.text : "none") + " for " + expected
		}
		const shape = testCase._shape[message.utf8Text]
		if (!shape)
			return "unknown message " + message.utf8Text
		const text = shownText(item, "textContent")
		if (text !== message.utf8Text)
			return "text " + text + " for " + message.utf8Text
		const files = shownFiles(item)
		if (JSON.stringify(files) !== JSON.stringify(shape.files.slice().sort()))
			return "files " + files + " for " + shape.files + " in " + message.utf8Text
		const reply = findChild(item, "replyMessage")
		const shownQuote = findChild(item, "replyLayout").visible && reply && reply.visible ? reply.contentItem.text : ""
		if (shownQuote !== shape.reply)
			return "quote " + shownQuote + " for " + shape.reply + " in " + message.utf8Text
		const reactions = []
		const button = findChild(item, "reactionsButton")
		if (button.visible && button.contentItem)
			for (let i = 0; i < button.contentItem.children.length; ++i) {
				const body = findChild(button.contentItem.children[i], "reactionBody")
				if (body && body.visible)
					reactions.push(body.text)
			}
		if (reactions.length !== shape.reactions.length)
			return "reactions " + reactions + " for " + shape.reactions + " in " + message.utf8Text
		return ""
	}
	// From the newest row to the oldest and back by a third of the view a step: each row made or reused on
	// screen checked; the number of rows a reused item showed.
	function scrollChecking(list) {
		const seen = []
		let reused = 0
		const check = () => {
			const children = list.contentItem.children
			for (let i = 0; i < children.length; ++i) {
				const item = children[i]
				if (!item.visible || item.index === undefined || item.height <= 0 || item.y + item.height < list.contentY
				    || item.y > list.contentY + list.height)
					continue
				const mismatch = testCase.rowMismatch(list, item)
				verify(mismatch === "", "row " + item.index + ": " + mismatch)
				const before = seen.find(entry => entry.item === item)
				if (!before)
					seen.push({item: item, row: item.index})
				else if (before.row !== item.index) {
					++reused
					before.row = item.index
				}
			}
		}
		list.positionViewAtBeginning()
		wait(50)
		for (let pass = 0; pass < 2; ++pass) {
			const up = pass === 0
			for (let steps = 0; steps < 400; ++steps) {
				check()
				if (up ? list.atYBeginning : list.atYEnd)
					break
				list.contentY = up ? Math.max(list.originY, list.contentY - list.height / 3)
				                   : Math.min(list.originY + list.contentHeight - list.height, list.contentY + list.height / 3)
				list.forceLayout()
				// Files and pictures come from the SDK thread.
				settle()
			}
			check()
		}
		return reused
	}
	function test_reusedRowsShowTheirOwn_data() {
		return [
			{tag: "text"},
			{tag: "file"},
			{tag: "image"},
			{tag: "reply"},
			{tag: "reaction"},
			{tag: "notice"},
		]
	}
	function test_reusedRowsShowTheirOwn(data) {
		const list = reuseHistory(data.tag)
		compare(list.reuseItems, true)
		verify(scrollChecking(list) > 0, "no row was reused")
	}

	// What a row was left with goes with it: the row that takes its item later starts clean.
	function test_reusedRowLeavesItsState_data() {
		return [
			{tag: "highlight", give: item => item.requestHighlight(),
			 left: item => visibleChild(item, "highlightRectangle") && findChild(item, "highlightRectangle").opacity > 0
			               ? "highlighted" : ""},
			{tag: "menu", give: item => item.openActionsByKeyboard(),
			 left: item => item.optionsMenu && item.optionsMenu.popup.visible ? "its menu open" : ""},
			{tag: "selection", give: item => findChild(item, "textContent").selectAll(),
			 left: item => findChild(item, "textContent").selectedText !== "" || item.chatBubbleContent.selectedText !== ""
			               ? "text selected" : ""},
		]
	}
	function test_reusedRowLeavesItsState(data) {
		const list = reuseHistory("text")
		list.positionViewAtBeginning()
		wait(50)
		const row = 1
		const item = rowItem(list, row)
		data.give(item)
		wait(50)
		verify(data.left(item) !== "", "the state was given")
		// Up until that item shows another row.
		for (let steps = 0; steps < 200 && (item.index === row || !item.visible || item.y > list.contentY + list.height
		                                    || item.y + item.height < list.contentY); ++steps) {
			list.contentY = Math.max(list.originY, list.contentY - list.height / 4)
			list.forceLayout()
			wait(20)
		}
		verify(item.index !== row, "the item was not reused")
		compare(data.left(item), "")
		compare(testCase.rowMismatch(list, item), "")
	}
}
