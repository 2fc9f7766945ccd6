import QtQuick
import QtQuick.Window
import QtTest
import ViewTest
import Kestrova
import SettingsCpp
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// A conversation's history drawn with OpenGL under Xvfb (ctest entry tst_view.ChatHistory.<size>), written to
// build/screenshots/ChatHistory/: runs of a sender, a reply, a forward, an ephemeral message, a flash, reactions,
// the menu, the quick reactions, event lines, who is writing, the jump button, and the end of a search. Then a new
// user on the demo service: a message to echo, echo writing and answering, a reaction, a copy, a deletion.
ViewTestCase {
	id: testCase
	name: "ChatHistory"
	when: windowShown
	visible: true
	width: 1000
	height: 760

	readonly property string anna: "sip:anna@sip.kestrova.example"
	property var window: null
	property var previousWindow: null
	property bool coreWasStarted

	Rectangle {
		id: stage
		anchors.fill: parent
		color: DefaultStyle.grey_0
	}
	Component {
		id: listComponent
		ChatMessagesListView {
			x: 20
			y: 20
			width: 640
			height: 700
			backgroundColor: DefaultStyle.grey_0
		}
	}
	Component {
		id: bubbleComponent
		ChatMessage {
			x: 20
			y: 20
			width: 640
			maxWidth: 480
		}
	}
	Component {
		id: windowComponent
		MainWindow {}
	}
	Component {
		id: spyComponent
		SignalSpy {}
	}
	Component {
		id: backdropComponent
		Rectangle {
			anchors.fill: parent
			anchors.leftMargin: parent ? parent.width / 3 : 0
			z: 100
			color: DefaultStyle.grey_0
		}
	}

	function initTestCase() {
		testCase.coreWasStarted = AppCpp.coreStarted
		AppCpp.coreStarted = true
	}
	function cleanupTestCase() {
		appHelper.setAppMainWindow(testCase.previousWindow)
		AppCpp.coreStarted = testCase.coreWasStarted
	}

	// The item's picture, which must show what it is taken for.
	function shoot(item, name, subjects) {
		screenHelper.waitForFrame(item, 200)
		let saved = false
		let image = null
		verify(item.grabToImage(result => {
			image = result.image
			saved = result.saveToFile(screenHelper.screenshotPath("ChatHistory", name))
		}))
		tryVerify(() => saved, 60000)
		compare(screenHelper.imageSize(image).width, Math.ceil(item.width * Screen.devicePixelRatio))
		verifyShows(image, item, name, subjects)
		return image
	}
	// The window's picture, popups included, which must show what it is taken for.
	function shootWindow(window, name, subjects) {
		screenHelper.waitForFrame(window.contentItem, 200)
		const image = screenHelper.grabWindow(window, screenHelper.screenshotPath("ChatHistory", name))
		verifyShows(image, window.contentItem, name, subjects)
		return image
	}
	function near(color, expected) {
		const e = Qt.color(expected)
		return Math.abs(color.r - e.r) < 0.04 && Math.abs(color.g - e.g) < 0.04 && Math.abs(color.b - e.b) < 0.04
	}
	// The colour inside a bubble, away from its text, in the picture of the item.
	function bubblePixel(image, holder, bubble) {
		const point = bubble.mapToItem(holder, 4, bubble.height / 2)
		return screenHelper.pixel(image, Math.round(point.x * Screen.devicePixelRatio), Math.round(point.y * Screen.devicePixelRatio))
	}
	// A rounded, anti-aliased corner of a bubble in the picture of the item: outside the arc not the bubble's colour,
	// inside it the colour, and between them a pixel blended from both. (dx, dy): the corner's direction, -1 or 1.
	function verifyRoundCorner(image, holder, bubble, dx, dy, expected, name) {
		const radius = Math.round(Utils.getSizeWithScreenRatio(16))
		const ratio = Screen.devicePixelRatio
		const at = d => {
			const point = bubble.mapToItem(holder, dx < 0 ? d + 0.5 : bubble.width - d - 0.5, dy < 0 ? d + 0.5 : bubble.height - d - 0.5)
			return screenHelper.pixel(image, Math.floor(point.x * ratio), Math.floor(point.y * ratio))
		}
		// The list has no background of its own: outside the bubble the picture is transparent.
		const solid = c => c.a > 0.95 && near(c, expected)
		verify(!solid(at(0)), name + ": the corner is not square")
		verify(solid(at(Math.round(radius / 2))), name + ": the bubble's colour inside the arc")
		let blended = false
		for (let d = 1; d < radius / 2 && !blended; ++d) {
			const c = at(d)
			blended = !solid(c) && c.a > 0.05 && (c.a < 0.95 || !near(c, at(0)))
		}
		verify(blended, name + ": an anti-aliased edge")
	}
	function loaded(chat) {
		const list = createTemporaryObject(listComponent, stage, {chat: chat})
		tryVerify(() => list.count > 0 && !list.loading && list._positioned, 10000)
		return list
	}

	function test_history() {
		const text = t => [{text: t}]
		const chat = chatHelper.history("group:" + testCase.anna, {messages: 6, unread: 2,
		                                                         after: [text("first of a run"), text("second"), {subject: "Plans"}, text("after the notice")]})
		const list = loaded(chat)
		list.positionViewAtBeginning()
		wait(100)
		const image = shoot(list, "runs-and-event-lines", list.itemAtIndex(0))
		// A received bubble and an own one, in their colours.
		let own = null, received = null
		for (let row = 0; row < list.count && (!own || !received); ++row) {
			const item = list.itemAtIndex(row)
			if (!item || !item.chatMessage)
				continue
			if (item.isRemoteMessage && !received)
				received = item
			else if (!item.isRemoteMessage && !own)
				own = item
		}
		verify(own && received)
		verify(near(bubblePixel(image, list, findChild(own, "chatBubble")), DefaultStyle.main1_100), "own bubble")
		verify(near(bubblePixel(image, list, findChild(received, "chatBubble")), DefaultStyle.main2_100), "received bubble")
		// Rounded on the side away from the run's square corner.
		verifyRoundCorner(image, list, findChild(own, "chatBubble"), -1, -1, DefaultStyle.main1_100, "own bubble's top left")
		verifyRoundCorner(image, list, findChild(received, "chatBubble"), 1, -1, DefaultStyle.main2_100, "received bubble's top right")
		verifyRoundCorner(image, list, findChild(received, "chatBubble"), 1, 1, DefaultStyle.main2_100, "received bubble's bottom right")
		// Who is writing, over the bottom edge.
		chatHelper.composing(chat, testCase.anna, true)
		tryCompare(list.headerItem, "visible", true, 5000)
		shoot(list, "writing-bar", findChild(list.headerItem, "writingText"))
		chatHelper.composing(chat, testCase.anna, false)
		// The jump button, with its badge, once the newest row is out of sight.
		list.positionViewAtEnd()
		tryCompare(findChild(list, "jumpButton"), "visible", true)
		shoot(list, "jump-button", findChild(list, "jumpButton"))
	}

	function test_bubbles() {
		const cases = [
			{name: "reply", peer: "group:" + testCase.anna, outgoing: false, shape: {from: testCase.anna, replyTo: "Lunch at noon?", repliedFrom: "sip:bob@sip.kestrova.example"}, text: "Yes, see you there"},
			{name: "own-reply", peer: testCase.anna, outgoing: true, shape: {replyTo: "Lunch at noon?", repliedFrom: testCase.anna}, text: "Fine by me"},
			{name: "forward", peer: testCase.anna, outgoing: false, shape: {forward: true}, text: "The agenda for Monday"},
			{name: "ephemeral", peer: testCase.anna, outgoing: true, shape: {ephemeral: 30}, text: "This goes in 30 seconds"},
		]
		for (const c of cases) {
			const message = chatHelper.shapedMessage(c.peer, c.outgoing, c.text, c.shape)
			const item = createTemporaryObject(bubbleComponent, stage, {chatMessage: message, isFirstMessage: true,
			                                   backgroundColor: c.outgoing ? DefaultStyle.main1_100 : DefaultStyle.main2_100})
			tryVerify(() => findChild(item, "chatBubble").width > 0)
			shoot(item, c.name, findChild(item, "chatBubble"))
			item.destroy()
		}
		const message = chatHelper.shapedMessage(testCase.anna, false, "Found it", {})
		const item = createTemporaryObject(bubbleComponent, stage, {chatMessage: message, isFirstMessage: true,
		                                   backgroundColor: DefaultStyle.main2_100})
		item.requestHighlight()
		tryCompare(findChild(item, "highlightRectangle"), "opacity", 0.8, 2000)
		shoot(item, "flash", findChild(item, "chatBubble"))
		chatHelper.react(message, testCase.anna, "\u{1F602}")
		chatHelper.react(message, "sip:bob@sip.kestrova.example", "\u{1F44D}")
		chatHelper.react(message, "sip:carl@sip.kestrova.example", "\u{1F602}")
		tryCompare(findChild(item, "reactionsButton"), "visible", true, 5000)
		tryCompare(findChild(item, "highlightRectangle"), "opacity", 0, 3000)
		shoot(item, "reactions", findChild(item, "reactionsButton"))
		// Menu and strip are popups: the window is what shows them.
		mouseClick(findChild(item, "chatBubble"), 10, 10, Qt.RightButton)
		tryCompare(item.optionsMenu.popup, "opened", true)
		screenHelper.waitForFrame(item, 200)
		shootWindow(testCase.Window.window, "menu", item.optionsMenu.popup.contentItem)
		item.optionsMenu.close()
		mouseMove(findChild(item, "chatBubble"), 5, 5)
		tryVerify(() => item.actions !== null)
		mouseClick(item.actions.emojiButton)
		tryCompare(item.actions.emojiButton.popup, "opened", true)
		screenHelper.waitForFrame(item, 200)
		shootWindow(testCase.Window.window, "strip", item.actions.emojiButton.popup.contentItem)
		item.actions.emojiButton.close()
	}

	// Where the list ends up after the search passed its last hit, in the main window with its toast.
	function demo(user) {
		return "sip:" + user + "@" + SettingsCpp.defaultDomain
	}
	function signIn() {
		signInHelper.removeSdkAccounts(SettingsCpp.defaultDomain)
		SettingsCpp.setFirstLaunch(false)
		window = createTemporaryObject(windowComponent, null)
		// The program's main window: its toasts and confirmations are this one's.
		testCase.previousWindow = screenHelper.appMainWindow()
		appHelper.setAppMainWindow(window)
		window.show()
		tryVerify(() => {
			const stack = findChild(window.contentItem, "pageStack")
			return stack && stack.currentItem && stack.currentItem.objectName === "loginPage" && !stack.busy
		}, 20000)
		const form = findChild(findChild(window.contentItem, "pageStack").currentItem, "loginForm")
		findChild(form, "usernameEdit").text = "newcomer" + Date.now()
		findChild(form, "passwordEdit").text = "pw-Chat-7Qx"
		mouseClick(findChild(form, "connectionButton"))
		tryVerify(() => findChild(window.contentItem, "pageStack").currentItem.objectName === "mainPage", 30000)
	}
	// The lookup is kept: the conversation's handle goes with it.
	property var chatLookup: null
	function chatWith(address) {
		const lookup = UtilsCpp.getChatForAddress(address)
		testCase.chatLookup = lookup
		tryVerify(() => lookup.value !== undefined && lookup.value !== null && lookup.value !== "", 20000)
		return lookup.value
	}
	function rowWith(list, check) {
		for (let row = 0; row < list.count; ++row) {
			const event = list.eventLogProxy.getEventAtIndex(row)
			const message = event && event.core.chatMessageGui
			if (message && check(message.core))
				return row
		}
		return -1
	}
	// The window's open dialog, in its popups layer.
	function openDialog() {
		const dialogs = screenHelper.objectsWithProperty(window, "secondButtonAccept")
		for (let i = 0; i < dialogs.length; ++i)
			if (dialogs[i].opened === true)
				return dialogs[i]
		return null
	}
	function saveWindow(name, subjects) {
		shootWindow(window, name, subjects)
	}

	// A new user writes to echo in the history the Conversations tab will host: the own bubble, echo writing,
	// its answer, a reaction from the strip, a copy, a deletion after its confirmation, and a search's end.
	function test_newUserOnTheDemoService() {
		signIn()
		const echo = chatWith(demo("echo"))
		// Over the main page, where the Conversations tab will hold it.
		const backdrop = createTemporaryObject(backdropComponent, window.contentItem)
		const list = createTemporaryObject(listComponent, backdrop, {chat: echo, backgroundColor: DefaultStyle.grey_0})
		tryVerify(() => !list.loading, 10000)
		const sent = "hello www.example.org \u{1F600}"
		echo.core.lSendTextMessage(sent)
		tryVerify(() => rowWith(list, c => !c.isRemoteMessage && c.text === sent) === 0, 10000, "the own bubble")
		tryCompare(list.headerItem, "visible", true, 10000)
		compare(findChild(list.headerItem, "writingText").text, "echo is writing…")
		saveWindow("demo-echo-writing", findChild(list.headerItem, "writingText"))
		tryVerify(() => rowWith(list, c => c.isRemoteMessage && c.text === sent) === 0, 20000, "echo's answer")
		tryCompare(list.headerItem, "visible", false, 10000)
		saveWindow("demo-echo-answer", findChild(list.itemAtIndex(0), "chatBubble"))
		// Thumbs up from the strip of echo's answer.
		const answer = list.itemAtIndex(0)
		mouseMove(findChild(answer, "chatBubble"), 5, 5)
		tryVerify(() => answer.actions !== null)
		mouseClick(answer.actions.emojiButton)
		tryCompare(answer.actions.emojiButton.popup, "opened", true)
		const strip = answer.actions.emojiButton.popup.contentItem
		let thumbs = null
		for (let i = 0; i < strip.children.length; ++i)
			if (strip.children[i].modelData === "\u{1F44D}")
				thumbs = strip.children[i]
		mouseClick(thumbs)
		tryCompare(findChild(answer, "reactionsButton"), "visible", true, 10000)
		saveWindow("demo-reaction", findChild(answer, "reactionsButton"))
		// Copy: the toast.
		mouseClick(findChild(answer, "chatBubble"), 10, 10, Qt.RightButton)
		tryCompare(answer.optionsMenu.popup, "opened", true)
		mouseClick(findChild(answer.optionsMenu.popup.contentItem, "copyEntry"))
		tryVerify(() => findChild(window.contentItem, "informationPopup") !== null || appHelper.clipboardText() === sent, 5000)
		compare(appHelper.clipboardText(), sent)
		saveWindow("demo-copied", findChild(answer, "chatBubble"))
		// A search past its last hit.
		const found = createTemporaryObject(spyComponent, testCase, {target: list.eventLogProxy, signalName: "indexWithFilterFound"})
		list.filterText = "hello"
		tryVerify(() => found.count > 0, 10000, "the search's answer")
		compare(found.signalArguments[0][0], list.lastIndexFoundWithFilter)
		verify(list.lastIndexFoundWithFilter !== -1, "a hit")
		for (let step = 0; step < 3; ++step)
			list.findIndexWithFilter(true)
		wait(300)
		saveWindow("demo-last-result", list.itemAtIndex(list.lastIndexFoundWithFilter))
		list.filterText = ""
		// Delete the own message: the dialog, Confirm, gone.
		const ownRow = rowWith(list, c => !c.isRemoteMessage && c.text === sent)
		verify(ownRow >= 0)
		const count = list.count
		const own = list.itemAtIndex(ownRow)
		mouseClick(findChild(own, "chatBubble"), 10, 10, Qt.RightButton)
		tryCompare(own.optionsMenu.popup, "opened", true)
		mouseClick(findChild(own.optionsMenu.popup.contentItem, "deleteEntry"))
		let dialog = null
		tryVerify(() => (dialog = openDialog()) !== null, 5000, "the confirmation")
		compare(dialog.title, "Delete this message?")
		saveWindow("demo-delete-confirmation", dialog.contentItem)
		const confirm = findChild(dialog.contentItem, "secondButton") || findChild(dialog, "secondButton")
		verify(confirm, "Confirm")
		compare(confirm.text, "Confirm")
		mouseClick(confirm)
		tryCompare(list, "count", count - 1, 10000)
		compare(rowWith(list, c => !c.isRemoteMessage && c.text === sent), -1)
		saveWindow("demo-deleted", findChild(list.itemAtIndex(0), "chatBubble"))
	}
}
