import QtQuick
import QtTest
import ViewTest
import Kestrova
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The conversation list over the default account's conversations of the simulated service: each row's preview,
// date and marks, the current conversation across searches, deletions and requests, the row menu and its
// confirmations, and "mark all as read" over every row.
ViewTestCase {
	id: testCase
	name: "ChatListView"
	when: windowShown
	visible: true
	width: 200
	height: 200

	property int accounts: 0
	property var window: null

	Component {
		id: windowComponent
		// The window that holds the list: its confirmations recorded, the test answers them.
		Window {
			id: holder
			property var confirmations: []
			readonly property alias list: chatList
			width: 480
			height: 700
			visible: true
			function showConfirmationLambdaPopup(title, text, details, callback) {
				holder.confirmations = holder.confirmations.concat([{title: title, text: text, details: details,
				                                                     callback: callback}])
			}
			ChatListView {
				id: chatList
				anchors.fill: parent
			}
		}
	}

	function init() {
		// A default account of its own per case: the list shows its conversations alone.
		++testCase.accounts
		accountHelper.addAccount("sip:list" + testCase.accounts + "@sip.example.org", "List", true)
		appHelper.setTimeZone("UTC")
	}
	function cleanup() {
		appHelper.setNow(new Date(NaN))
		appHelper.setTimeZone("")
		if (testCase.window) {
			testCase.window.destroy()
			testCase.window = null
		}
		appHelper.waitForSdkThread()
	}

	// The list, loaded with that many rows.
	function makeList(count) {
		testCase.window = windowComponent.createObject(null)
		verify(testCase.window)
		const list = testCase.window.list
		// Settled: no reload for a while (the account's change may bring one more).
		let reset = Date.now()
		list.chatProxy.modelReset.connect(() => reset = Date.now())
		tryVerify(() => !list.loading && list.count === count && Date.now() - reset > 300, 10000, "rows: " + list.count)
		screenHelper.waitForFrame(list, 200)
		return list
	}
	function row(list, index) {
		tryVerify(() => list.itemAtIndex(index) !== null)
		return list.itemAtIndex(index)
	}
	function part(list, index, name) {
		return findChild(testCase.row(list, index), name)
	}
	function rowOf(list, title) {
		for (let i = 0; i < list.count; ++i) {
			const item = list.itemAtIndex(i)
			if (item && item.core && item.core.title === title)
				return item
		}
		return null
	}
	function visibleIcons(item) {
		return ["replyIcon", "forwardIcon", "fileIcon", "voiceIcon", "calendarIcon"].filter(
		           name => findChild(item, name).visible)
	}
	// Counts each conversation's lMarkAsRead, by identifier.
	function countMarks(list) {
		const marks = {}
		for (let i = 0; i < list.count; ++i) {
			const core = testCase.row(list, i).core
			const id = core.identifier
			marks[id] = 0
			core.lMarkAsRead.connect(() => ++marks[id])
		}
		return marks
	}
	function total(marks) {
		return Object.keys(marks).reduce((sum, id) => sum + marks[id], 0)
	}
	function openMenu(list, index) {
		const item = testCase.row(list, index)
		mouseClick(findChild(item, "mouseArea"), 10, 10, Qt.RightButton)
		tryVerify(() => item.menu.popup.opened)
		return item
	}

	function test_preview_data() {
		const file = "/tmp/kestrova-list/"
		return [
			{tag: "writing and a draft", spec: {peer: "sip:bob@sip.example.org"}, composing: "sip:bob@sip.example.org",
			 draft: "hi", line: "bob is writing…", italic: true, icons: []},
			{tag: "a draft alone", spec: {peer: "sip:ann@sip.example.org",
			                              last: {contents: [{text: "older"}]}},
			 draft: "hi", line: "Draft : hi", italic: true, icons: []},
			{tag: "writing alone", spec: {peer: "sip:bob@sip.example.org", last: {contents: [{text: "older"}]}},
			 composing: "sip:bob@sip.example.org",
			 line: "bob is writing…", italic: false, icons: []},
			{tag: "a reply with a file", spec: {peer: "sip:cid@sip.example.org",
			                                    last: {outgoing: true, reply: true,
			                                           contents: [{file: file + "a.pdf"}, {text: "see"}]}},
			 text: "see", icons: ["replyIcon", "fileIcon"], delivery: AppIcons.envelope},
			{tag: "a forward", spec: {peer: "sip:cid@sip.example.org",
			                          last: {outgoing: true, forward: true, contents: [{text: "fw"}]}},
			 text: "before", icons: ["forwardIcon"]},
			{tag: "voice of 65 s", spec: {peer: "sip:dan@sip.example.org",
			                              last: {contents: [{voice: file + "v.wav", ms: 65000}]}},
			 text: "Voice recording (01:05)", icons: ["voiceIcon"], delivery: null},
			{tag: "voice of 1 h 2 min", spec: {peer: "sip:dan@sip.example.org",
			                                   last: {contents: [{voice: file + "v.wav", ms: 3720000}]}},
			 text: "Voice recording (01:02:00)", icons: ["voiceIcon"]},
			{tag: "two files, no text", spec: {peer: "sip:eve@sip.example.org",
			                                   last: {outgoing: true, contents: [{file: file + "a.pdf"},
			                                                                     {file: file + "b.png"}]}},
			 text: "a.pdf, b.png", icons: ["fileIcon"]},
			{tag: "an invitation", spec: {peer: "sip:eve@sip.example.org",
			                              last: {contents: [{calendar: {subject: "Plan", start: new Date(2026, 5, 1, 10),
			                                                            participants: 1, state: 0}}]}},
			 text: "Meeting invitation", icons: ["calendarIcon"]},
			{tag: "received", spec: {peer: "sip:fay@sip.example.org", last: {contents: [{text: "yo"}]}},
			 text: "yo", icons: [], delivery: null},
			{tag: "own, in progress", spec: {peer: "sip:gus@sip.example.org",
			                                 last: {outgoing: true, contents: [{text: "wait"}],
			                                        state: KestrovaEnums.ChatMessageState.StateInProgress}},
			 text: "wait", icons: [], delivery: ""},
			{tag: "own, delivered to the user", spec: {peer: "sip:gus@sip.example.org",
			                                           last: {outgoing: true, contents: [{text: "got"}],
			                                                  state: KestrovaEnums.ChatMessageState.StateDeliveredToUser}},
			 text: "got", icons: [], delivery: AppIcons.check},
			{tag: "own, not delivered", spec: {peer: "sip:gus@sip.example.org",
			                                   last: {outgoing: true, contents: [{text: "lost"}],
			                                          state: KestrovaEnums.ChatMessageState.StateNotDelivered}},
			 text: "lost", icons: [], delivery: AppIcons.warningCircle},
			{tag: "own, displayed", spec: {peer: "sip:gus@sip.example.org",
			                               last: {outgoing: true, contents: [{text: "seen"}],
			                                      state: KestrovaEnums.ChatMessageState.StateDisplayed}},
			 text: "seen", icons: [], delivery: AppIcons.checks}
		]
	}
	function test_preview(data) {
		const room = chatHelper.listRoom(data.spec)
		const list = testCase.makeList(1)
		const item = testCase.row(list, 0)
		if (data.composing)
			chatHelper.startComposing(room, data.composing)
		if (data.draft)
			item.core.sendingText = data.draft
		const composing = findChild(item, "remoteComposingInfo")
		const text = findChild(item, "lastMessageText")
		if (data.line !== undefined) {
			tryCompare(composing, "text", data.line)
			compare(composing.visible, true)
			compare(composing.font.italic, data.italic)
			compare(text.visible, false)
		} else {
			tryCompare(text, "text", data.text)
			compare(text.visible, true)
			compare(composing.visible, false)
		}
		compare(testCase.visibleIcons(item), data.icons)
		const mark = findChild(item, "deliveryMark")
		if (data.delivery === null) {
			compare(mark.visible, false)
		} else if (data.delivery !== undefined) {
			tryCompare(mark, "imageSource", Qt.resolvedUrl(data.delivery))
			compare(mark.visible, true)
			compare(mark.width, Utils.getSizeWithScreenRatio(14))
			compare(mark.height, Utils.getSizeWithScreenRatio(14))
		}
	}

	function test_dates_data() {
		return [
			{tag: "today", at: new Date(Date.UTC(2026, 5, 15, 9, 7)), text: "09:07"},
			{tag: "yesterday", at: new Date(Date.UTC(2026, 5, 14, 9, 7)), text: "Yesterday | 09:07"},
			{tag: "this year", at: new Date(Date.UTC(2026, 2, 3, 9, 7)), text: "03/03 | 09:07"},
			{tag: "an earlier year", at: new Date(Date.UTC(2023, 2, 3, 9, 7)), text: "03/03/23 | 09:07"}
		]
	}
	function test_dates(data) {
		appHelper.setNow(new Date(Date.UTC(2026, 5, 15, 18, 30)))
		chatHelper.listRoom({peer: "sip:hal@sip.example.org"})
		const list = testCase.makeList(1)
		const core = testCase.row(list, 0).core
		core.lastUpdatedTime = data.at
		tryCompare(testCase.part(list, 0, "dateText"), "text", data.text)
	}

	function test_unread() {
		chatHelper.listRoom({peer: "sip:ida@sip.example.org", last: {outgoing: true, contents: [{text: "a"}]}})
		chatHelper.listRoom({peer: "sip:jo@sip.example.org", unread: 1})
		const list = testCase.makeList(2)
		const read = testCase.rowOf(list, "ida")
		const unread = testCase.rowOf(list, "jo")
		verify(read && unread)
		compare(findChild(read, "unreadBadge").visible, false)
		compare(findChild(read, "friendAddress").font.weight, Typography.p1.weight)
		compare(findChild(read, "lastMessageText").font.weight, Typography.p1.weight)
		tryCompare(findChild(unread, "unreadBadge"), "visible", true)
		compare(findChild(unread, "unreadBadge").unread, 1)
		compare(findChild(unread, "friendAddress").font.weight, Typography.p2.weight)
		compare(findChild(unread, "lastMessageText").font.weight, Typography.p2.weight)

		UtilsCpp.setLastActiveWindow(testCase.window)
		testCase.window.requestActivate()
		tryVerify(() => testCase.window.active)
		const marks = testCase.countMarks(list)
		let item = testCase.openMenu(list, read.index)
		compare(findChild(item.menu.popup.contentItem, "markAsReadButton").visible, false)
		item.menu.close()
		item = testCase.openMenu(list, unread.index)
		const entry = findChild(item.menu.popup.contentItem, "markAsReadButton")
		compare(entry.visible, true)
		mouseClick(entry)
		compare(testCase.total(marks), 1)
		compare(marks[unread.core.identifier], 1)
		tryCompare(item.menu.popup, "visible", false)
		// Read at once in the active window: the badge, the bold and the entry go.
		// The row is made again as the list sorts again.
		tryVerify(() => {
			const now = testCase.rowOf(list, "jo")
			return now && !findChild(now, "unreadBadge").visible
		}, 10000)
		const now = testCase.rowOf(list, "jo")
		compare(findChild(now, "friendAddress").font.weight, Typography.p1.weight)
		compare(findChild(now, "lastMessageText").font.weight, Typography.p1.weight)
		testCase.openMenu(list, now.index)
		compare(findChild(now.menu.popup.contentItem, "markAsReadButton").visible, false)
	}

	function test_muted() {
		chatHelper.listRoom({peer: "sip:kim@sip.example.org", muted: true})
		const list = testCase.makeList(1)
		const item = testCase.row(list, 0)
		const mark = findChild(item, "mutedMark")
		tryCompare(mark, "visible", true)
		compare(mark.imageSource, Qt.resolvedUrl(AppIcons.bellSlash))
		testCase.openMenu(list, 0)
		const entry = findChild(item.menu.popup.contentItem, "muteButton")
		compare(entry.text, "Unmute")
		compare(entry.icon.source, Qt.resolvedUrl(AppIcons.bell))
		mouseClick(entry)
		// Asked of the service: nothing changes before it answers.
		compare(item.core.muted, true)
		compare(mark.visible, true)
		tryCompare(mark, "visible", false)
		compare(entry.text, "Mute")
		compare(entry.icon.source, Qt.resolvedUrl(AppIcons.bellSlash))
		testCase.openMenu(list, 0)
		mouseClick(entry)
		tryCompare(mark, "visible", true)
		compare(item.core.muted, true)
	}

	function test_ephemeralAndUnencrypted_data() {
		return [
			{tag: "key server and factory", url: "https://keys.example.org", factory: "sip:f@x.org", shown: true},
			{tag: "no key server", url: "", factory: "sip:f@x.org", shown: false},
			{tag: "no factory", url: "https://keys.example.org", factory: "", shown: false}
		]
	}
	function test_ephemeralAndUnencrypted(data) {
		chatHelper.listRoom({peer: "sip:lea@sip.example.org", ephemeral: true})
		const list = testCase.makeList(1)
		tryCompare(testCase.part(list, 0, "ephemeralMark"), "visible", true)
		tryVerify(() => AppCpp.currentAccount !== null)
		const account = AppCpp.currentAccount.core
		const url = account.kepaServerUrl
		const factory = account.conferenceFactoryAddress
		account.kepaServerUrl = data.url
		account.conferenceFactoryAddress = data.factory
		compare(testCase.part(list, 0, "unencryptedMark").visible, data.shown)
		account.kepaServerUrl = url
		account.conferenceFactoryAddress = factory
	}

	// Names, subjects, texts and drafts from outside are shown as they are written, and load nothing.
	function test_plainText() {
		const port = webHelper.startHttpListener()
		verify(port > 0)
		const img = "<img src=http://127.0.0.1:" + port + "/x>"
		const party = "\"" + img + "\" <sip:mal@sip.example.org>"
		chatHelper.listRoom({peer: party, last: {contents: [{text: "<b>hi</b>"}]}})
		const room = chatHelper.listRoom({group: true, subject: img, participants: ["sip:mal@sip.example.org"]})
		const list = testCase.makeList(2)
		chatHelper.startComposing(room, party)
		const one = testCase.rowOf(list, img)
		verify(one, "a row titled with the markup")
		tryCompare(findChild(one, "lastMessageText"), "text", "<b>hi</b>")
		compare(findChild(one, "lastMessageText").textFormat, Text.PlainText)
		compare(findChild(one, "friendAddress").textFormat, Text.PlainText)
		one.core.sendingText = "<i>draft</i>"
		tryCompare(findChild(one, "remoteComposingInfo"), "text", "Draft : <i>draft</i>")
		compare(findChild(one, "remoteComposingInfo").textFormat, Text.PlainText)
		tryVerify(() => list.itemAtIndex(0).core.composingName.length > 0
		          || list.itemAtIndex(1).core.composingName.length > 0)
		const writing = list.itemAtIndex(0).core.composingName.length > 0 ? list.itemAtIndex(0) : list.itemAtIndex(1)
		compare(findChild(writing, "remoteComposingInfo").text, img + " is writing…")
		screenHelper.waitForFrame(list, 200)
		wait(200)
		compare(webHelper.httpConnectionCount(), 0)
	}

	function test_selection() {
		chatHelper.listRooms("sel", 3)
		const list = testCase.makeList(3)
		const marks = testCase.countMarks(list)
		// Focus with no current row: the first.
		compare(list.currentIndex, -1)
		compare(list.currentChatGui, null)
		list.forceActiveFocus()
		compare(list.currentIndex, 0)
		const second = testCase.row(list, 1)
		mouseClick(findChild(second, "mouseArea"))
		compare(list.currentIndex, 1)
		const current = list.currentChatGui.core.title
		compare(current, testCase.row(list, 1).core.title)

		// A search that keeps it: still current; one that does not: none.
		list.searchText = current
		tryVerify(() => !list.loading && list.count === 1)
		compare(list.currentIndex, 0)
		compare(list.currentChatGui.core.title, current)
		list.searchText = "nobody"
		tryVerify(() => !list.loading && list.count === 0)
		compare(list.currentIndex, -1)
		compare(list.currentChatGui, null)
		list.searchText = ""
		tryVerify(() => !list.loading && list.count === 3)

		// An unlisted conversation asked for: added once, current.
		const extra = chatHelper.unlistedChat("sip:extra@sip.example.org")
		list.chatToSelect = extra
		compare(list.chatToSelect, null)
		tryCompare(list, "count", 4)
		compare(list.currentChatGui.core.identifier, extra.core.identifier)
		list.chatToSelect = extra
		compare(list.count, 4)
		compare(list.currentChatGui.core.identifier, extra.core.identifier)
		compare(testCase.total(marks), 0)
	}

	function test_deleteCurrent_data() {
		return [
			{tag: "a row follows", current: 1, next: 1},
			{tag: "the last row", current: 2, next: -1}
		]
	}
	function test_deleteCurrent(data) {
		chatHelper.listRooms("del", 3)
		const list = testCase.makeList(3)
		const marks = testCase.countMarks(list)
		list.currentIndex = data.current
		const following = data.next >= 0 ? testCase.row(list, data.current + 1).core.identifier : ""
		const item = testCase.openMenu(list, data.current)
		mouseClick(findChild(item.menu.popup.contentItem, "deleteButton"))
		compare(testCase.window.confirmations.length, 1)
		testCase.window.confirmations[0].callback(1)
		tryCompare(list, "count", 2)
		tryCompare(list, "currentIndex", data.next)
		if (data.next >= 0)
			compare(list.currentChatGui.core.identifier, following)
		else
			compare(list.currentChatGui, null)
		compare(testCase.total(marks), 0)
	}

	function test_delete() {
		chatHelper.listRooms("gone", 2)
		const list = testCase.makeList(2)
		const item = testCase.openMenu(list, 0)
		const core = item.core
		let deletes = 0
		core.lDelete.connect(() => ++deletes)
		const entry = findChild(item.menu.popup.contentItem, "deleteButton")
		compare(entry.visible, true)
		compare(entry.text, "Delete")
		// Cancel, then Escape (no answer): nothing sent, the menu as it was.
		mouseClick(entry)
		const asked = testCase.window.confirmations[0]
		compare(asked.title, "Delete the conversation ?")
		compare(asked.text, "This conversation and all its messages will be deleted. Do You want to continue ?")
		compare(asked.details, "")
		asked.callback(0)
		mouseClick(entry)
		compare(testCase.window.confirmations.length, 2)
		wait(100)
		compare(deletes, 0)
		compare(list.count, 2)
		compare(item.menu.popup.opened, true)
		// Confirm: one request, and the row goes.
		mouseClick(entry)
		testCase.window.confirmations[2].callback(1)
		compare(deletes, 1)
		tryCompare(list, "count", 1)
	}

	function test_leave_data() {
		return [
			{tag: "one-to-one", spec: {peer: "sip:max@sip.example.org"}, shown: false},
			{tag: "group", spec: {group: true, subject: "Team", participants: ["sip:max@sip.example.org"]}, shown: true}
		]
	}
	function test_leave(data) {
		chatHelper.listRoom(data.spec)
		const list = testCase.makeList(1)
		const item = testCase.openMenu(list, 0)
		const entry = findChild(item.menu.popup.contentItem, "leaveButton")
		compare(entry.parent.visible, data.shown)
		compare(findChild(item.menu.popup.contentItem, "deleteButton").visible, true)
		if (!data.shown)
			return
		let leaves = 0
		item.core.lLeave.connect(() => ++leaves)
		mouseClick(entry)
		compare(testCase.window.confirmations[0].title, "Leave the conversation ?")
		testCase.window.confirmations[0].callback(0)
		compare(leaves, 0)
		mouseClick(entry)
		testCase.window.confirmations[1].callback(1)
		compare(leaves, 1)
		// Left: read-only, still listed, no Leave entry.
		tryCompare(item.core, "isReadOnly", true)
		compare(list.count, 1)
		compare(entry.parent.visible, false)
	}

	// From the keyboard: the list takes it on its first row, Down makes the next current and its menu a Tab stop;
	// the Menu key opens that menu on its first entry, Down walks the entries, Enter chooses, Escape gives the
	// keyboard back to the menu's button.
	// The pointer comes onto a row and then onto its menu button: one click opens the menu, the first time too.
	function test_menuButtonOneClick() {
		chatHelper.listRoom({peer: "sip:kim@sip.example.org"})
		const list = testCase.makeList(1)
		const item = testCase.row(list, 0)
		const area = findChild(item, "mouseArea")
		mouseMove(area, 10, 10)
		tryVerify(() => item.menu !== null && item.menu.visible)
		const button = item.menu
		const centre = button.mapToItem(area, button.width / 2, button.height / 2)
		// On the way, as a hand moves.
		for (let x = 10; x < centre.x; x += 20)
			mouseMove(area, x, centre.y)
		mouseMove(area, centre.x, centre.y)
		let clicked = 0
		list.chatClicked.connect(() => ++clicked)
		mouseClick(area, centre.x, centre.y)
		tryVerify(() => item.menu !== null && item.menu.popup.opened, 1000, "opened at the first click")
		compare(clicked, 0, "the press went to the button, not to the row")
		item.menu.close()
		// Still there under the pointer once closed.
		wait(50)
		verify(item.menu !== null && item.menu.visible)
	}

	function test_rowMenuByKeyboard() {
		chatHelper.listRooms("keys", 2)
		const list = testCase.makeList(2)
		testCase.window.requestActivate()
		tryCompare(testCase.window, "active", true)
		// The pointer on no row: a row under it shows its menu too.
		mouseMove(list, list.width / 2, list.height - 2)
		tryVerify(() => {
			list.forceActiveFocus(Qt.TabFocusReason)
			return list.activeFocus
		})
		compare(list.currentIndex, 0)
		keyClick(Qt.Key_Down)
		compare(list.currentIndex, 1)
		const item = testCase.row(list, 1)
		tryVerify(() => item.menu !== null && item.menu.visible)
		verify(item.menu.activeFocusOnTab)
		keyClick(Qt.Key_Tab)
		verify(item.menu.activeFocus, "the row's menu is the next Tab stop")
		verify(item.menu.keyboardFocus)
		keyClick(Qt.Key_Escape)
		list.forceActiveFocus(Qt.TabFocusReason)
		keyClick(Qt.Key_Menu)
		tryVerify(() => item.menu.popup.opened)
		verify(findChild(item.menu.popup.contentItem, "muteButton").activeFocus)
		keyClick(Qt.Key_Escape)
		tryCompare(item.menu.popup, "visible", false)
		verify(item.menu.activeFocus, "back on the menu's button")
		// Delete, chosen from the keyboard: the confirmation.
		keyClick(Qt.Key_F10, Qt.ShiftModifier)
		tryVerify(() => item.menu.popup.opened)
		keyClick(Qt.Key_Up)
		verify(findChild(item.menu.popup.contentItem, "deleteButton").activeFocus)
		keyClick(Qt.Key_Return)
		compare(testCase.window.confirmations.length, 1)
		compare(testCase.window.confirmations[0].title, "Delete the conversation ?")
	}

	function test_markAllAsRead() {
		chatHelper.listRooms("all", 500)
		const list = testCase.makeList(500)
		const marks = testCase.countMarks(list)
		list.markAllAsRead()
		compare(Object.keys(marks).length, 500)
		for (const id in marks)
			compare(marks[id], 1, id)
	}
}
