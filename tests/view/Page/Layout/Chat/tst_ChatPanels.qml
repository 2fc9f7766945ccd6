import QtQuick
import QtQuick.Window
import QtTest
import ViewTest
import Kestrova
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "../../../support/items.js" as Items

// The side panels of a conversation, hosted here as the details panel will host them: participant editing, the
// ephemeral lifetime, a message's delivery states and reactions, and the files shared in a conversation.
ViewTestCase {
	id: testCase
	name: "ChatPanels"
	when: windowShown
	visible: true
	width: 420
	height: 760

	readonly property string me: "sip:me@sip.kestrova.example"
	readonly property string echo: "sip:echo@sip.example.org"
	readonly property string noanswer: "sip:noanswer@sip.example.org"
	readonly property string busy: "sip:busy@sip.example.org"
	readonly property string thumbsUp: "\u{1F44D}"
	readonly property string heart: "\u2764"
	// ChatMessage::State of the service.
	readonly property int delivered: 2
	readonly property int deliveredToUser: 6
	readonly property int displayed: 7
	property var previousWindow: null
	property var window: null

	Component {
		id: windowComponent
		// The main window's toasts, recorded.
		Window {
			property var toasts: []
			// The confirmations asked, and the answer each one gets.
			property var questions: []
			property var answer: 0
			function showInformationPopup(title, description, isSuccess) {
				toasts = toasts.concat([{title: title, description: description, success: isSuccess}])
			}
			function showConfirmationLambdaPopup(title, text, details, callback) {
				questions = questions.concat([{title: title, text: text}])
				callback(answer)
			}
		}
	}
	Component {
		id: participantsComponent
		ManageParticipants {
			width: testCase.width
			height: testCase.height
		}
	}
	Component {
		id: ephemeralComponent
		EphemeralSettings {
			width: testCase.width
			height: testCase.height
		}
	}
	Component {
		id: statusComponent
		MessageImdnStatusInfos {
			width: testCase.width
			height: testCase.height
		}
	}
	Component {
		id: reactionsComponent
		MessageReactionsInfos {
			width: testCase.width
			height: testCase.height
		}
	}
	Component {
		id: filesComponent
		MessageSharedFilesInfos {
			width: testCase.width
			height: testCase.height
		}
	}
	Component {
		id: spyComponent
		SignalSpy {}
	}

	function initTestCase() {
		testCase.previousWindow = screenHelper.appMainWindow()
		accountHelper.addAccount(testCase.me, "Me", true)
	}
	function init() {
		testCase.window = createTemporaryObject(windowComponent, testCase)
		appHelper.setAppMainWindow(testCase.window)
	}
	function cleanup() {
		appHelper.releaseSdkThread()
		appHelper.setNow(new Date(NaN))
		appHelper.waitForSdkThread()
		appHelper.setAppMainWindow(testCase.previousWindow)
	}

	// A panel as its host makes it, laid out and drawn.
	function make(component, properties) {
		const panel = createTemporaryObject(component, testCase, properties)
		verify(panel)
		screenHelper.waitForFrame(panel, 200)
		return panel
	}
	function spy(target, signalName) {
		return createTemporaryObject(spyComponent, testCase, {target: target, signalName: signalName})
	}
	function demoGroup(medias, documents) {
		const chat = panelsHelper.group([testCase.echo, testCase.noanswer, testCase.busy], medias || 0, documents || 0)
		tryCompare(chat.core.participantsAddresses, "length", 4)
		return chat
	}

	// ---- Participants

	function test_participantsApplied() {
		const chat = demoGroup()
		const sent = spy(chat.core, "lSetParticipantsAddresses")
		const panel = make(participantsComponent, {chatGui: chat})
		const form = findChild(panel, "participantsForm")
		compare(form.selectedParticipants, [testCase.echo, testCase.noanswer, testCase.busy])
		let toastsAtDone = -1
		panel.done.connect(() => toastsAtDone = testCase.window.toasts.length)
		form.selectedParticipants = [testCase.echo, testCase.noanswer]
		mouseClick(findChild(panel, "applyButton"))
		compare(sent.count, 1)
		compare(sent.signalArguments[0][0], [testCase.echo, testCase.noanswer])
		tryVerify(() => testCase.window.toasts.length === 1, 10000)
		compare(toastsAtDone, 0, "done() comes before the toast")
		compare(testCase.window.toasts[0], {title: "Success", description: "Participants updated", success: true})
		compare(panelsHelper.serviceParticipants(chat), [testCase.echo, testCase.noanswer])
		// Opened again: the conversation's participants as they now are.
		tryCompare(chat.core.participantsAddresses, "length", 3)
		const again = make(participantsComponent, {chatGui: chat})
		compare(findChild(again, "participantsForm").selectedParticipants, [testCase.echo, testCase.noanswer])
	}

	// Emptying the list removes the others only once the user said yes; no sends nothing.
	function test_participantsEmptiedAsksFirst_data() {
		return [{tag: "no", answer: 0, sent: 0}, {tag: "yes", answer: 1, sent: 1}]
	}
	function test_participantsEmptiedAsksFirst(data) {
		const chat = demoGroup()
		const sent = spy(chat.core, "lSetParticipantsAddresses")
		const panel = make(participantsComponent, {chatGui: chat})
		testCase.window.answer = data.answer
		findChild(panel, "participantsForm").selectedParticipants = []
		mouseClick(findChild(panel, "applyButton"))
		compare(testCase.window.questions.length, 1)
		compare(testCase.window.questions[0].title, "Remove every participant?")
		compare(sent.count, data.sent)
		if (data.sent > 0)
			compare(sent.signalArguments[0][0], [])
		// A list left with somebody is applied without a question.
		findChild(panel, "participantsForm").selectedParticipants = [testCase.echo]
		mouseClick(findChild(panel, "applyButton"))
		compare(testCase.window.questions.length, 1)
		compare(sent.count, data.sent + 1)
	}

	function test_participantsRefused() {
		const chat = demoGroup()
		const anna = "sip:anna@sip.example.org"
		panelsHelper.refuse(chat, anna)
		const panel = make(participantsComponent, {chatGui: chat})
		const done = spy(panel, "done")
		const form = findChild(panel, "participantsForm")
		form.selectedParticipants = [testCase.echo, testCase.noanswer, testCase.busy, anna]
		mouseClick(findChild(panel, "applyButton"))
		tryVerify(() => testCase.window.toasts.length === 1, 10000)
		compare(testCase.window.toasts[0],
		        {title: "Error", description: "Error while setting participants !", success: false})
		compare(done.count, 0)
		compare(form.selectedParticipants, [testCase.echo, testCase.noanswer, testCase.busy, anna])
		verify(panel.visible)
	}

	// Back drops the edits and sends nothing; shown again, the form holds the participants once more.
	function test_participantsBack() {
		const chat = demoGroup()
		const sent = spy(chat.core, "lSetParticipantsAddresses")
		const panel = make(participantsComponent, {chatGui: chat})
		const done = spy(panel, "done")
		const form = findChild(panel, "participantsForm")
		form.selectedParticipants = [testCase.busy]
		mouseClick(findChild(panel, "backButton"))
		compare(done.count, 1)
		form.visible = false
		form.visible = true
		compare(form.selectedParticipants, [testCase.echo, testCase.noanswer, testCase.busy])
		appHelper.waitForSdkThread()
		compare(sent.count, 0)
		compare(panelsHelper.serviceParticipants(chat), [testCase.echo, testCase.noanswer, testCase.busy])
	}

	// A panel gone before the answer shows nothing; the conversation still applies the change.
	function test_participantsPanelGoneBeforeTheAnswer() {
		const chat = demoGroup()
		const answered = spy(chat.core, "participantAddressesChanged")
		const panel = make(participantsComponent, {chatGui: chat})
		findChild(panel, "participantsForm").selectedParticipants = [testCase.echo]
		// The answer waits behind a busy SDK thread while the panel goes.
		appHelper.holdSdkThreadUntilReleased()
		mouseClick(findChild(panel, "applyButton"))
		panel.destroy()
		wait(0)
		compare(answered.count, 0)
		verify(appHelper.releaseSdkThread(), "the answer held until the panel went")
		answered.wait(10000)
		// Every answer of the change taken: none of them reaches the gone panel.
		verify(appHelper.waitForSdkAnswers())
		compare(testCase.window.toasts.length, 0)
		compare(panelsHelper.serviceParticipants(chat), [testCase.echo])
	}

	// ---- Ephemeral lifetime

	function options(panel) {
		return Items.itemsWith(panel, "lifetime").filter(item => item.objectName === "lifetimeOption")
	}
	function option(panel, title) {
		return options(panel).find(item => item.text === title)
	}
	function ephemeralChat(lifetime) {
		const chat = panelsHelper.group([testCase.echo])
		if (lifetime !== 0) {
			chat.core.ephemeralLifetime = lifetime
			tryCompare(chat.core, "ephemeralLifetime", lifetime, 10000)
		}
		return chat
	}

	function test_ephemeralOptions_data() {
		return [
			{tag: "off", lifetime: 0, checked: "Disabled", count: 5},
			{tag: "one day", lifetime: 86400, checked: "1 day", count: 5},
			{tag: "set elsewhere", lifetime: 259200, checked: "Custom: 3 days", count: 6},
		]
	}
	function test_ephemeralOptions(data) {
		const chat = ephemeralChat(data.lifetime)
		const sent = spy(chat.core, "lSetEphemeralLifetime")
		const panel = make(ephemeralComponent, {chatGui: chat})
		const all = options(panel)
		compare(all.map(item => item.text).slice(0, 5), ["1 minute", "1 hour", "1 day", "1 week", "Disabled"])
		compare(all.length, data.count)
		compare(all.filter(item => item.checked).map(item => item.text), [data.checked])
		// Only the lifetime set elsewhere is dimmed, and it cannot be picked.
		compare(all.filter(item => item.opacity < 1).map(item => item.text), data.count === 6 ? [data.checked] : [])
		compare(all.filter(item => !item.enabled).length, data.count - 5)
		const done = spy(panel, "done")
		mouseClick(findChild(panel, "backButton"))
		compare(done.count, 1)
		appHelper.waitForSdkThread()
		compare(sent.count, 0)
	}

	function test_ephemeralPicks_data() {
		return [
			{tag: "custom, then 1 hour", lifetime: 259200, picks: ["1 hour"], sent: [3600]},
			{tag: "disabled", lifetime: 86400, picks: ["Disabled"], sent: [0]},
			{tag: "back to the current one", lifetime: 86400, picks: ["1 hour", "1 day"], sent: []},
			{tag: "the custom one is not picked", lifetime: 259200, picks: ["Custom: 3 days"], sent: []},
			{tag: "panel gone", lifetime: 86400, picks: ["1 week"], gone: true, sent: []},
		]
	}
	function test_ephemeralPicks(data) {
		const chat = ephemeralChat(data.lifetime)
		const sent = spy(chat.core, "lSetEphemeralLifetime")
		const panel = make(ephemeralComponent, {chatGui: chat})
		for (const title of data.picks)
			mouseClick(option(panel, title))
		compare(sent.count, 0, "nothing is sent while picking")
		if (data.gone)
			panel.destroy(), wait(0)
		else
			mouseClick(findChild(panel, "backButton"))
		appHelper.waitForSdkThread()
		compare(sent.count, data.sent.length)
		if (data.sent.length > 0) {
			compare(sent.signalArguments[0][0], data.sent[0])
			tryCompare(chat.core, "ephemeralLifetime", data.sent[0], 10000)
			compare(panelsHelper.serviceLifetime(chat), data.sent[0])
		} else {
			compare(panelsHelper.serviceLifetime(chat), data.lifetime)
		}
	}

	// ---- Delivery states

	// The rows of the list, in order (a reused row waiting in the pool is none).
	function rowsOf(panel, name) {
		const list = findChild(panel, "panelList")
		list.forceLayout()
		const rows = []
		for (let i = 0; i < list.count; ++i) {
			const row = list.itemAtIndex(i)
			if (row && row.objectName === name)
				rows.push(row)
		}
		return rows
	}
	function selectTab(panel, index) {
		const bar = findChild(panel, "panelTabBar")
		// Tabs made again for new labels are placed at the next frame.
		screenHelper.waitForFrame(bar, 200)
		mouseClick(bar.itemAt(index))
		compare(bar.currentIndex, index)
	}

	function test_status() {
		const chat = demoGroup()
		const message = panelsHelper.sentMessage(chat, "hello", [
			{address: testCase.echo, state: testCase.displayed},
			{address: testCase.noanswer, state: testCase.deliveredToUser},
		])
		const panel = make(statusComponent, {chatMessageGui: message})
		const bar = findChild(panel, "panelTabBar")
		tryCompare(bar, "count", 4)
		compare(findChild(panel, "panelTitle").text, "Message status")
		compare(panel.tabbarModel, ["read 1", "received 1", "sent 1", "error 0"])
		compare(bar.itemAt(0).contentItem.font.capitalization, Font.Capitalize)
		compare(bar.currentIndex, 0)
		const expected = [[testCase.echo], [testCase.noanswer], [testCase.busy], []]
		for (let i = 0; i < 4; ++i) {
			selectTab(panel, i)
			tryVerify(() => rowsOf(panel, "imdnStatusRow").length === expected[i].length)
			compare(rowsOf(panel, "imdnStatusRow").map(row => row.address), expected[i])
		}
		// Nobody here is a contact: a name and no presence line.
		selectTab(panel, 0)
		const row = rowsOf(panel, "imdnStatusRow")[0]
		tryCompare(findChild(row, "participantName"), "text", "echo")
		compare(findChild(row, "participantPresence").visible, false)
		compare(findChild(row, "participantName").textFormat, Text.PlainText)
	}

	function test_statusFollowsTheMessage() {
		const chat = demoGroup()
		const message = panelsHelper.sentMessage(chat, "hello", [{address: testCase.echo, state: testCase.displayed}])
		const panel = make(statusComponent, {chatMessageGui: message})
		tryCompare(panel, "tabbarModel", ["read 1", "received 0", "sent 2", "error 0"])
		panelsHelper.setState(message, testCase.noanswer, testCase.displayed)
		tryCompare(panel, "tabbarModel", ["read 2", "received 0", "sent 1", "error 0"], 10000)
		tryVerify(() => rowsOf(panel, "imdnStatusRow").length === 2)
	}

	// A participant who is a contact: the contact's name and its presence line under it.
	function test_statusOfAContact() {
		const lena = "sip:lena@sip.example.org"
		accountHelper.addAppContact("Lena Park", lena)
		const chat = panelsHelper.group([lena])
		const message = panelsHelper.sentMessage(chat, "hello", [{address: lena, state: testCase.displayed}])
		const panel = make(statusComponent, {chatMessageGui: message})
		// The row makes its name with the contact found; the list may make its rows again meanwhile, so each look
		// takes the row shown then.
		let row = null
		tryVerify(() => {
			const rows = rowsOf(panel, "imdnStatusRow")
			row = rows.length === 1 ? rows[0] : null
			const name = row && row.contact !== null ? findChild(row, "participantName") : null
			return name !== null && name.text === "Lena Park"
		}, 10000, "the contact's name on its row")
		const presence = findChild(row, "participantPresence")
		verify(presence.visible)
		compare(presence.text, row.contact.core.presenceStatus)
		compare(presence.textFormat, Text.PlainText)
	}

	// The panel given another message follows it from its first tab.
	function test_statusOfAnotherMessage() {
		const chat = demoGroup()
		const first = panelsHelper.sentMessage(chat, "first", [{address: testCase.echo, state: testCase.displayed}])
		const second = panelsHelper.sentMessage(chat, "second", [{address: testCase.noanswer, state: testCase.deliveredToUser}])
		const panel = make(statusComponent, {chatMessageGui: first})
		tryCompare(panel, "tabbarModel", ["read 1", "received 0", "sent 2", "error 0"])
		selectTab(panel, 2)
		panel.chatMessageGui = second
		tryCompare(panel, "tabbarModel", ["read 0", "received 1", "sent 2", "error 0"])
		compare(findChild(panel, "panelTabBar").currentIndex, 0)
		tryVerify(() => rowsOf(panel, "imdnStatusRow").length === 0)
		selectTab(panel, 1)
		tryVerify(() => rowsOf(panel, "imdnStatusRow").length === 1)
		compare(rowsOf(panel, "imdnStatusRow")[0].address, testCase.noanswer)
	}

	// A message the server refused: its error tab names the participant and says why.
	function test_statusOfARefusedMessage() {
		const bob = "sip:bob@sip.example.org"
		const message = chatHelper.shapedMessage(bob, true, "hello", {})
		const panel = make(statusComponent, {chatMessageGui: message})
		verify(chatHelper.refuse(message, KestrovaEnums.Reason.NotFound, 404, "Not Found"))
		tryCompare(panel, "tabbarModel", ["read 0", "received 0", "sent 0", "error 1"])
		selectTab(panel, 3)
		tryVerify(() => rowsOf(panel, "imdnStatusRow").length === 1)
		const row = rowsOf(panel, "imdnStatusRow")[0]
		compare(row.address, bob)
		const reason = findChild(row, "failureReason")
		tryCompare(reason, "visible", true)
		compare(reason.text, "User was not found")
	}

	// The time of a state: the time alone today, else the day, " | " and the time.
	function test_statusTimes_data() {
		const now = new Date(2026, 5, 15, 12, 0)
		return [
			{tag: "today", time: new Date(2026, 5, 15, 9, 5), text: "09:05", now: now},
			{tag: "yesterday", time: new Date(2026, 5, 14, 8, 30), text: "Yesterday | 08:30", now: now},
			{tag: "this year", time: new Date(2026, 2, 2, 10, 0), text: "02 March | 10:00", now: now},
			{tag: "an earlier year", time: new Date(2024, 10, 20, 7, 45), text: "20 November 2024 | 07:45", now: now},
		]
	}
	function test_statusTimes(data) {
		appHelper.setNow(data.now)
		const chat = panelsHelper.group([testCase.echo])
		const message = panelsHelper.sentMessage(chat, "dated", [{address: testCase.echo, state: testCase.displayed, time: data.time}])
		const panel = make(statusComponent, {chatMessageGui: message})
		tryVerify(() => rowsOf(panel, "imdnStatusRow").length === 1)
		compare(findChild(rowsOf(panel, "imdnStatusRow")[0], "stateTime").text, data.text)
	}

	function test_noMessage_data() {
		return [{tag: "status", component: statusComponent}, {tag: "reactions", component: reactionsComponent}]
	}
	function test_noMessage(data) {
		const panel = make(data.component, {chatMessageGui: null})
		const bar = findChild(panel, "panelTabBar")
		verify(bar.visible)
		compare(bar.count, 0)
		compare(findChild(panel, "panelList").count, 0)
		if (data.tag === "status")
			compare(panel.listModel.filter, KestrovaEnums.ChatMessageState.StateIdle)
	}

	// ---- Reactions

	function test_reactions() {
		const chat = demoGroup()
		const message = panelsHelper.sentMessage(chat, "hello", [])
		message.core.lSendReaction(testCase.thumbsUp)
		chatHelper.react(message, testCase.echo, testCase.thumbsUp)
		chatHelper.react(message, testCase.noanswer, testCase.thumbsUp)
		chatHelper.react(message, testCase.busy, testCase.heart)
		const panel = make(reactionsComponent, {chatMessageGui: message})
		tryCompare(panel, "tabbarModel", ["Reactions 4", testCase.thumbsUp + " 3", testCase.heart + " 1"], 10000)
		compare(findChild(panel, "panelTitle").text, "Reactions")
		tryVerify(() => rowsOf(panel, "reactionRow").length === 4)
		// Only the user's own row offers the deletion, and only it answers a click.
		tryVerify(() => rowsOf(panel, "reactionRow").filter(row => row.isOwn).length === 1)
		const removed = spy(message.core, "lRemoveReaction")
		for (const row of rowsOf(panel, "reactionRow").filter(row => !row.isOwn)) {
			compare(findChild(row, "clickToDelete").visible, false)
			mouseClick(row)
		}
		compare(removed.count, 0)
		const own = rowsOf(panel, "reactionRow").find(row => row.isOwn)
		compare(findChild(own, "clickToDelete").visible, true)
		compare(findChild(own, "clickToDelete").text, "Click to delete")
		// The heart's tab lists the heart alone.
		selectTab(panel, 2)
		tryVerify(() => rowsOf(panel, "reactionRow").length === 1)
		compare(rowsOf(panel, "reactionRow")[0].address, testCase.busy)
		selectTab(panel, 1)
		tryVerify(() => rowsOf(panel, "reactionRow").length === 3)
		tryVerify(() => rowsOf(panel, "reactionRow").some(row => row.isOwn))
		mouseClick(rowsOf(panel, "reactionRow").find(row => row.isOwn))
		compare(removed.count, 1)
		tryCompare(panel, "tabbarModel", ["Reactions 3", testCase.thumbsUp + " 2", testCase.heart + " 1"], 10000)
		// The chosen tab stays.
		compare(findChild(panel, "panelTabBar").currentIndex, 1)
		tryVerify(() => rowsOf(panel, "reactionRow").length === 2)
		// A new reaction: its tab, and its row under the first tab.
		chatHelper.react(message, testCase.noanswer, "\u{1F602}")
		tryCompare(panel, "tabbarModel", ["Reactions 3", testCase.thumbsUp + " 1", testCase.heart + " 1", "\u{1F602} 1"], 10000)
		tryCompare(findChild(panel, "panelTabBar"), "count", 4)
		selectTab(panel, 0)
		tryVerify(() => rowsOf(panel, "reactionRow").length === 3)
	}

	// The own row is reached with Tab and removes the reaction with Space; the others are no Tab stop.
	function test_ownReactionByKeyboard() {
		const chat = demoGroup()
		const message = panelsHelper.sentMessage(chat, "hello", [])
		message.core.lSendReaction(testCase.heart)
		chatHelper.react(message, testCase.echo, testCase.thumbsUp)
		const panel = make(reactionsComponent, {chatMessageGui: message})
		tryVerify(() => rowsOf(panel, "reactionRow").length === 2 && rowsOf(panel, "reactionRow").some(r => r.isOwn), 10000)
		const own = rowsOf(panel, "reactionRow").find(r => r.isOwn)
		const other = rowsOf(panel, "reactionRow").find(r => !r.isOwn)
		compare(other.activeFocusOnTab, false)
		const removed = spy(message.core, "lRemoveReaction")
		findChild(panel, "backButton").forceActiveFocus()
		for (let i = 0; i < 10 && !own.activeFocus; ++i)
			keyClick(Qt.Key_Tab)
		verify(own.activeFocus, "the own row takes the focus")
		verify(findChild(own, "focusFrame").visible)
		keyClick(Qt.Key_Space)
		compare(removed.count, 1)
	}

	// A reaction's body is another user's text: its markup shows as characters and fetches nothing.
	function test_reactionMarkup() {
		const port = webHelper.startHttpListener()
		verify(port > 0)
		const img = "<img src=http://127.0.0.1:" + port + "/x>"
		const chat = demoGroup()
		const message = panelsHelper.sentMessage(chat, "hello", [])
		chatHelper.react(message, testCase.echo, img)
		const panel = make(reactionsComponent, {chatMessageGui: message})
		tryVerify(() => rowsOf(panel, "reactionRow").length === 1, 10000)
		const body = findChild(rowsOf(panel, "reactionRow")[0], "reactionBody")
		verify(body.text.indexOf("<img") < 0, body.text)
		verify(body.text.indexOf("&lt;img") >= 0, body.text)
		screenHelper.waitForFrame(panel, 200)
		wait(200)
		compare(webHelper.httpConnectionCount(), 0)
	}

	// ---- Shared files

	function test_sharedFiles_data() {
		return [
			{tag: "medias", filter: ChatMessageFileProxy.FilterContentType.Medias, medias: 6, documents: 2, rows: 6},
			{tag: "documents", filter: ChatMessageFileProxy.FilterContentType.Documents, medias: 6, documents: 2, rows: 2},
			{tag: "no media", filter: ChatMessageFileProxy.FilterContentType.Medias, medias: 0, documents: 2, empty: "No media"},
			{tag: "no document", filter: ChatMessageFileProxy.FilterContentType.Documents, medias: 3, documents: 0, empty: "No document"},
		]
	}
	function test_sharedFiles(data) {
		const chat = demoGroup(data.medias, data.documents)
		const panel = createTemporaryObject(filesComponent, testCase, {
			chatGui: chat, filter: data.filter,
			showAsSquare: data.filter === ChatMessageFileProxy.FilterContentType.Medias
		})
		const grid = findChild(panel, "sharedFilesGrid")
		compare(findChild(panel, "panelTabBar").visible, false)
		compare(findChild(panel, "panelList").visible, false)
		verify(grid.loading)
		compare(findChild(panel, "sharedFilesBusy").visible, true)
		tryCompare(grid, "loading", false, 10000)
		compare(findChild(panel, "sharedFilesBusy").visible, false)
		compare(grid.count, data.rows || 0)
		const empty = findChild(panel, "noSharedFiles")
		compare(empty.visible, !!data.empty)
		if (data.empty) {
			compare(empty.text, data.empty)
			return
		}
		grid.forceLayout()
		const tiles = Items.itemsWith(grid.contentItem, "showAsSquare").filter(t => t.objectName === "sharedFile")
		compare(tiles.length, data.rows)
		if (data.tag === "medias") {
			compare(grid.cellWidth, Math.floor(grid.width / 4))
			compare(grid.cellHeight, grid.cellWidth)
			// Four a row: the fifth tile starts the second row.
			const fifth = grid.itemAtIndex(4)
			compare(fifth.x, 0)
			compare(fifth.y, grid.cellHeight)
			compare(grid.itemAtIndex(3).x, 3 * grid.cellWidth)
			verify(tiles.every(t => t.showAsSquare && t.width === grid.cellWidth - Utils.getSizeWithScreenRatio(2)))
		} else {
			compare(grid.cellWidth, grid.width)
			compare(grid.itemAtIndex(1).y, grid.cellHeight)
			compare(grid.cellHeight, Utils.getSizeWithScreenRatio(69))
			verify(tiles.every(t => !t.showAsSquare))
			// A row tells the file's size with its unit, as a message's tile does.
			tryVerify(() => findChild(tiles[0], "fileSize") !== null)
			verify(/^1(\.[0-9]+)?KB$/.test(findChild(tiles[0], "fileSize").text), findChild(tiles[0], "fileSize").text)
		}
	}

	// Without a conversation the proxy never loads: the busy indicator stays and no empty text shows.
	function test_sharedFilesWithoutConversation() {
		const panel = createTemporaryObject(filesComponent, testCase, {chatGui: null})
		wait(100)
		verify(findChild(panel, "sharedFilesGrid").loading)
		compare(findChild(panel, "noSharedFiles").visible, false)
	}
}
