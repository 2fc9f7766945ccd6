import QtQuick
import QtTest
import ViewTest
import Kestrova
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// One message of a history on the simulated service: its side, sender, headers, time, state and countdown, the
// flash of a search hit, its reactions, quick reactions and picker, and its options menu.
ViewTestCase {
	id: testCase
	name: "ChatMessage"
	when: windowShown
	visible: true
	width: 800
	height: 700

	readonly property string anna: "sip:anna@sip.kestrova.example"
	readonly property string bob: "sip:bob@sip.kestrova.example"
	readonly property string heart: "\u2764\uFE0F"
	readonly property string thumbsUp: "\u{1F44D}"
	readonly property string joy: "\u{1F602}"
	property var previousWindow: null
	property var window: null

	Component {
		id: bubbleComponent
		ChatMessage {
			width: 700
			maxWidth: 525
			backgroundColor: DefaultStyle.main2_100
		}
	}
	Component {
		id: windowComponent
		// The main window's toasts, recorded.
		Window {
			property var toasts: []
			function showInformationPopup(title, description, isSuccess) {
				toasts = toasts.concat([{title: title, description: description, success: isSuccess}])
			}
		}
	}
	Component {
		id: spyComponent
		SignalSpy {}
	}

	function initTestCase() {
		testCase.previousWindow = screenHelper.appMainWindow()
	}
	function init() {
		testCase.window = createTemporaryObject(windowComponent, testCase)
		appHelper.setAppMainWindow(testCase.window)
	}
	function cleanup() {
		appHelper.setNow(new Date(NaN))
		appHelper.waitForSdkThread()
		appHelper.setAppMainWindow(testCase.previousWindow)
	}

	function bubble(message, properties) {
		const item = createTemporaryObject(bubbleComponent, testCase, Object.assign({chatMessage: message}, properties || {}))
		verify(item)
		return item
	}
	function spy(target, signalName) {
		return createTemporaryObject(spyComponent, testCase, {target: target, signalName: signalName})
	}
	function visibleChild(item, name) {
		const child = findChild(item, name)
		return !!child && child.visible
	}
	function openMenu(item) {
		mouseClick(findChild(item, "chatBubble"), 10, 10, Qt.RightButton)
		verify(item.optionsMenu)
		tryCompare(item.optionsMenu.popup, "opened", true)
		return item.optionsMenu
	}
	function entry(item, name) {
		const found = findChild(item.optionsMenu.popup.contentItem, name)
		verify(found, name)
		return found
	}
	function openStrip(item) {
		mouseMove(findChild(item, "chatBubble"), 5, 5)
		tryVerify(() => item.actions !== null)
		const button = item.actions.emojiButton
		mouseClick(button)
		tryCompare(button.popup, "opened", true)
		return button
	}
	function quickReaction(item, emoji) {
		const row = item.actions.emojiButton.popup.contentItem
		for (let i = 0; i < row.children.length; ++i)
			if (row.children[i].objectName === "quickReaction" && row.children[i].modelData === emoji)
				return row.children[i]
		fail("no quick reaction " + emoji)
	}
	function reactionTexts(item) {
		const button = findChild(item, "reactionsButton")
		const out = []
		const row = button.contentItem
		for (let i = 0; i < row.children.length; ++i) {
			const entry = row.children[i]
			if (entry.objectName !== "reactionEntry")
				continue
			const count = findChild(entry, "reactionCount")
			out.push(findChild(entry, "reactionBody").text + (count.visible ? "|" + count.text : ""))
		}
		return out
	}

	// Sender, avatar and the squared corner, by side, kind of conversation and place in a run.
	function test_sides_data() {
		return [
			{tag: "received, one-to-one, first", peer: "anna", outgoing: false, first: true, name: false, avatar: false, topLeft: true, bottomRight: false},
			{tag: "received, one-to-one, later", peer: "anna", outgoing: false, first: false, name: false, avatar: false, topLeft: false, bottomRight: false},
			{tag: "received, group, first", peer: "group", outgoing: false, first: true, name: true, avatar: true, topLeft: true, bottomRight: false},
			{tag: "received, group, later", peer: "group", outgoing: false, first: false, name: false, avatar: true, topLeft: false, bottomRight: false},
			{tag: "own, group, first", peer: "group", outgoing: true, first: true, name: false, avatar: false, topLeft: false, bottomRight: true},
		]
	}
	function test_sides(data) {
		const peer = data.peer === "group" ? "group:" + testCase.anna : testCase.anna
		const item = bubble(chatHelper.shapedMessage(peer, data.outgoing, "hello", {}), {isFirstMessage: data.first})
		compare(visibleChild(item, "fromNameText"), data.name)
		if (data.name)
			compare(findChild(item, "fromNameText").text, "anna")
		compare(findChild(item, "avatar").active, data.avatar)
		compare(visibleChild(item, "topLeftCorner"), data.topLeft)
		compare(visibleChild(item, "bottomRightCorner"), data.bottomRight)
		const bubbleItem = findChild(item, "chatBubble")
		const left = bubbleItem.mapToItem(item, 0, 0).x
		if (data.outgoing) {
			// Own messages on the right, received ones on the left.
			verify(left > item.width / 2, "own bubble at " + left)
		} else {
			verify(left < item.width / 2)
			if (data.avatar)
				// The name starts where the bubble does: after the 26-pixel avatar and the 9-pixel margin.
				compare(Math.round(bubbleItem.mapToItem(item, 0, 0).x), Math.round(item.leftPadding + 26 + Utils.getSizeWithScreenRatio(9)))
		}
		compare(visibleChild(item, "stateIcon"), data.outgoing)
	}

	function test_longTextWraps() {
		const item = bubble(chatHelper.shapedMessage(testCase.anna, false, "word ".repeat(200), {}))
		tryVerify(() => findChild(item, "chatBubble").width > 0)
		compare(findChild(item, "chatBubble").width, 525)
	}

	// A long quote follows the width as the text does: capped when the view narrows, wide again when it widens,
	// never past the row's edge.
	function test_quoteFollowsWidth_data() {
		return [
			{tag: "received", outgoing: false, peer: "anna", avatar: 0},
			{tag: "received, group", outgoing: false, peer: "group", avatar: 26},
			{tag: "own", outgoing: true, peer: "anna", avatar: 0},
		]
	}
	function test_quoteFollowsWidth(data) {
		const peer = data.peer === "group" ? "group:" + testCase.anna : testCase.anna
		const quoted = "a quoted message long enough to wrap ".repeat(4)
		const item = bubble(chatHelper.shapedMessage(peer, data.outgoing, "yes", {replyTo: quoted, repliedFrom: testCase.anna}),
		                    {maxWidth: 300})
		const quote = findChild(item, "replyMessage")
		tryVerify(() => quote.width > 0)
		verify(quote.implicitWidth > 300, "the quote is wider than the cap: " + quote.implicitWidth)
		for (const widths of [[250, 150], [700, 525], [400, 200]]) {
			item.width = widths[0]
			item.maxWidth = widths[1]
			const cap = widths[1] - data.avatar
			tryVerify(() => Math.abs(quote.width - Math.min(quote.implicitWidth, cap)) < 1,
			          1000, widths + ": " + quote.width + " for " + cap)
			const left = quote.mapToItem(item, 0, 0).x
			verify(left >= 0 && left + quote.width <= item.width + 0.5, widths + ": from " + left + ", " + quote.width + " wide")
			verify(quote.contentItem.width <= quote.width, "its text inside it")
		}
	}

	// A history laid out while it is 0 wide (a window still being shown, a panel opening) gives its rows no room:
	// their texts settle without a binding loop, and take their side once the list widens.
	function test_textAlignmentFromZeroWidth_data() {
		return [
			{tag: "own, short", text: "hi", outgoing: true, alignment: TextEdit.AlignRight},
			{tag: "own, long", text: "a long line of words ".repeat(12), outgoing: true, alignment: TextEdit.AlignLeft},
			{tag: "received, short", text: "hi", outgoing: false, alignment: TextEdit.AlignLeft},
		]
	}
	function test_textAlignmentFromZeroWidth(data) {
		const item = bubble(chatHelper.shapedMessage(testCase.anna, data.outgoing, data.text, {}), {width: 0, maxWidth: 0})
		const text = findChild(item, "textContent")
		verify(text)
		// Laid out at that width before it widens.
		wait(0)
		item.width = 700
		item.maxWidth = 525
		tryCompare(text, "horizontalAlignment", data.alignment)
	}

	function test_stateIcons_data() {
		return [
			{tag: "StateIdle", state: 0, icon: "", busy: true},
			{tag: "StateInProgress", state: 1, icon: "", busy: true},
			{tag: "StateDelivered", state: 2, icon: AppIcons.envelope, busy: false},
			{tag: "StateNotDelivered", state: 3, icon: AppIcons.warningCircle, busy: false},
			{tag: "StateFileTransferError", state: 4, icon: "", busy: false},
			{tag: "StateFileTransferDone", state: 5, icon: "", busy: false},
			{tag: "StateDeliveredToUser", state: 6, icon: AppIcons.check, busy: false},
			{tag: "StateDisplayed", state: 7, icon: AppIcons.checks, busy: false},
			{tag: "StateFileTransferInProgress", state: 8, icon: "", busy: true},
			{tag: "StatePendingDelivery", state: 9, icon: AppIcons.hourglass, busy: false},
			{tag: "StateFileTransferCancelling", state: 10, icon: "", busy: false},
		]
	}
	function test_stateIcons(data) {
		const message = chatHelper.shapedMessage(testCase.anna, true, "hello", {})
		const item = bubble(message)
		message.core.messageState = data.state
		const icon = findChild(item, "stateIcon")
		compare(String(icon.imageSource), data.icon)
		// Drawn: its coloured picture loads.
		if (data.icon !== "")
			tryCompare(icon, "status", Image.Ready)
		compare(findChild(item, "stateBusyIndicator").visible, data.busy)
		// A received message never shows a state.
		const received = bubble(chatHelper.shapedMessage(testCase.anna, false, "hello", {}))
		received.chatMessage.core.messageState = data.state
		compare(visibleChild(received, "stateIcon"), false)
		compare(findChild(received, "stateBusyIndicator").visible, false)
	}

	// A message the server refused says why over its error icon: in the program's words for a silent server and an
	// unknown address, else in the server's own (as plain text); sent again, it has nothing more to say.
	function test_notDeliveredSaysWhy_data() {
		return [
			{tag: "no answer", reason: KestrovaEnums.Reason.NoResponse, code: 408, phrase: "Request Timeout",
			 text: "The server did not answer"},
			{tag: "not found", reason: KestrovaEnums.Reason.NotFound, code: 404, phrase: "Not Found",
			 text: "User was not found"},
			{tag: "another answer", reason: KestrovaEnums.Reason.Unknown, code: 503, phrase: "<b>Service</b> Unavailable",
			 text: "<b>Service</b> Unavailable"},
		]
	}
	function test_notDeliveredSaysWhy(data) {
		const message = chatHelper.shapedMessage(testCase.anna, true, "hello", {})
		const item = bubble(message)
		const icon = findChild(item, "stateIcon")
		compare(findChild(item, "stateToolTip"), null, "no tip while nothing failed")
		verify(chatHelper.refuse(message, data.reason, data.code, data.phrase))
		tryCompare(message.core, "messageState", KestrovaEnums.ChatMessageState.StateNotDelivered)
		const tip = findChild(item, "stateToolTip")
		verify(tip)
		compare(String(icon.imageSource), AppIcons.warningCircle)
		// Moved again until the tip shows: a pointer that stays still is not told the icon came under it.
		let moves = 0
		tryVerify(() => {
			if (tip.visible) return true
			mouseMove(icon, 7 + moves++ % 2, 7)
			return false
		}, 10000, "the reason under the pointer")
		compare(tip.text, data.text)
		compare(tip.contentItem.textFormat, Text.PlainText)
		message.core.lSend()
		tryCompare(message.core, "messageState", KestrovaEnums.ChatMessageState.StateDelivered)
		compare(message.core.deliveryFailure, "")
		tryVerify(() => !findChild(item, "stateToolTip"), 5000, "the tip goes with the failure")
	}

	function test_headers_data() {
		return [
			{tag: "received, group, name known", peer: "group:" + testCase.anna, outgoing: false,
			 shape: {from: testCase.anna, replyTo: "plans?", repliedFrom: testCase.bob}, label: "anna replied to bob", quote: "plans?"},
			{tag: "received, one-to-one", peer: testCase.anna, outgoing: false,
			 shape: {replyTo: "plans?"}, label: "anna replied to", quote: "plans?"},
			{tag: "own, group, name known", peer: "group:" + testCase.anna, outgoing: true,
			 shape: {replyTo: "plans?", repliedFrom: testCase.bob}, label: "You replied to bob", quote: "plans?"},
			{tag: "own, one-to-one", peer: testCase.anna, outgoing: true,
			 shape: {replyTo: "plans?", repliedFrom: testCase.anna}, label: "You replied", quote: "plans?"},
			{tag: "answered message gone", peer: testCase.anna, outgoing: false,
			 shape: {replyGone: true}, label: "anna replied to", quote: ""},
			{tag: "forwarded reply", peer: testCase.anna, outgoing: false, forward: true,
			 shape: {forward: true, replyTo: "plans?", repliedFrom: testCase.anna}, label: "anna replied to", quote: "plans?"},
		]
	}
	function test_headers(data) {
		const item = bubble(chatHelper.shapedMessage(data.peer, data.outgoing, "yes", data.shape), {isFirstMessage: true})
		compare(visibleChild(item, "replyLayout"), true)
		compare(findChild(item, "replyLabelText").text, data.label)
		compare(visibleChild(item, "replyMessage"), data.quote.length > 0)
		// The bubble overlaps the quote, and stands right under the label without one.
		const reply = findChild(item, "replyLayout")
		const bubbleTop = findChild(item, "bubbleLayout").y
		if (data.quote.length > 0)
			compare(Math.round(bubbleTop), Math.round(reply.y + reply.height + Utils.getSizeWithScreenRatio(5) - Utils.getSizeWithScreenRatio(20)))
		else
			compare(Math.round(bubbleTop), Math.round(reply.y + reply.height + Utils.getSizeWithScreenRatio(5)))
		// A reply shows no sender name.
		compare(visibleChild(item, "fromNameText"), false)
		compare(visibleChild(item, "forwardLayout"), !!data.forward)
		if (data.forward)
			verify(findChild(item, "forwardLayout").y < findChild(item, "replyLayout").y)
	}

	function test_time_data() {
		const now = new Date()
		const yesterday = new Date(now.getTime() + 24 * 3600 * 1000)
		const later = new Date(now.getTime() + 3 * 24 * 3600 * 1000)
		return [
			{tag: "today", now: null, prefix: ""},
			{tag: "yesterday", now: yesterday, prefix: "Yesterday | "},
			{tag: "older", now: later, prefix: Qt.formatDate(now, "dd/MM") + " | "},
		]
	}
	function test_time(data) {
		if (data.now)
			appHelper.setNow(data.now)
		const message = chatHelper.shapedMessage(testCase.anna, false, "hello", {})
		const item = bubble(message)
		compare(findChild(item, "messageTime").text, data.prefix + Qt.formatTime(message.core.timestamp, "hh:mm"))
	}

	function test_countdown() {
		const plain = bubble(chatHelper.shapedMessage(testCase.anna, false, "hello", {}))
		compare(visibleChild(plain, "ephemeralTime"), false)
		compare(visibleChild(plain, "ephemeralIcon"), false)
		const message = chatHelper.shapedMessage(testCase.anna, false, "hello", {ephemeral: 30})
		const item = bubble(message)
		const text = findChild(item, "ephemeralTime")
		compare(text.visible, true)
		compare(text.text, "00:30")
		message.core.ephemeralDuration = 29
		compare(text.text, "00:29")
		// Thirty seconds before midnight the expiry falls tomorrow, but the time left is what shows.
		const today = new Date()
		appHelper.setNow(new Date(today.getFullYear(), today.getMonth(), today.getDate(), 23, 59, 50))
		message.core.ephemeralDuration = 30
		compare(text.text, "00:30")
		message.core.ephemeralDuration = 2 * 86400
		compare(text.text, "2 days")
	}

	function test_highlight() {
		const item = bubble(chatHelper.shapedMessage(testCase.anna, false, "hello", {}))
		verify(!visibleChild(item, "highlightRectangle"), "nothing over the bubble before it is asked")
		const start = Date.now()
		item.requestHighlight()
		const highlight = findChild(item, "highlightRectangle")
		verify(highlight && highlight.visible)
		// It fades in rather than showing at once.
		verify(highlight.opacity < 0.8, "shown at " + highlight.opacity + " at once")
		tryCompare(highlight, "opacity", 0.8, 1000)
		wait(Math.max(0, 500 - (Date.now() - start)))
		item.requestHighlight()
		// One flash: it fades from 1000 ms after the first request, not after the second.
		tryVerify(() => highlight.opacity < 0.8, 3000)
		const fading = Date.now() - start
		verify(fading >= 1000 && fading < 1500, "fading from " + fading + " ms")
		tryCompare(highlight, "opacity", 0, 1000)
	}

	// What lies over the bubble when it is asked for covers it whole: the highlight, again after a fade, and the
	// frame of the current message, gone with the keyboard.
	function test_overTheBubble() {
		const item = bubble(chatHelper.shapedMessage(testCase.anna, false, "hello there", {}), {isFirstMessage: true})
		const chatBubble = findChild(item, "chatBubble")
		tryVerify(() => chatBubble.width > 0 && chatBubble.height > 0)
		const covers = (over, name) => {
			verify(over && over.visible, name + " shown")
			const at = over.mapToItem(chatBubble, 0, 0)
			compare(Qt.rect(at.x, at.y, over.width, over.height), Qt.rect(0, 0, chatBubble.width, chatBubble.height), name)
		}
		for (let round = 0; round < 2; ++round) {
			item.requestHighlight()
			const highlight = findChild(item, "highlightRectangle")
			covers(highlight, "highlight, round " + round)
			tryCompare(highlight, "opacity", 0.8, 1000)
			tryCompare(highlight, "opacity", 0, 3000)
		}
		verify(!visibleChild(item, "keyboardFrame"))
		item.keyboardCurrent = true
		covers(findChild(item, "keyboardFrame"), "keyboard frame")
		verify(Qt.colorEqual(findChild(item, "keyboardFrame").border.color, DefaultStyle.main2_900), "the frame's colour")
		item.keyboardCurrent = false
		verify(!visibleChild(item, "keyboardFrame"), "the frame left with the keyboard")
	}

	function test_rightClickOpensMenu() {
		const item = bubble(chatHelper.shapedMessage(testCase.anna, false, "hello there", {}))
		mouseClick(findChild(item, "textContent"), 5, 5, Qt.LeftButton)
		verify(!item.optionsMenu || !item.optionsMenu.popup.opened)
		mouseClick(findChild(item, "textContent"), 5, 5, Qt.RightButton)
		tryCompare(item.optionsMenu.popup, "opened", true)
		// An open menu keeps the actions shown with the pointer elsewhere.
		mouseMove(testCase, testCase.width - 2, testCase.height - 2)
		tryCompare(item, "hovered", false)
		compare(findChild(item, "actionsLayout").visible, true)
		item.optionsMenu.close()
		tryCompare(findChild(item, "actionsLayout"), "visible", false)
	}

	function test_reactionsSummary() {
		const message = chatHelper.shapedMessage(testCase.anna, false, "hello", {})
		const item = bubble(message)
		const button = findChild(item, "reactionsButton")
		compare(button.visible, false)
		const bare = findChild(item, "bubbleContainer").height
		compare(bare, findChild(item, "chatBubble").height)
		chatHelper.react(message, "sip:anna@sip.kestrova.example", testCase.joy)
		chatHelper.react(message, "sip:bob@sip.kestrova.example", testCase.thumbsUp)
		chatHelper.react(message, "sip:carl@sip.kestrova.example", testCase.joy)
		tryCompare(button, "visible", true)
		// The reactions come one by one: two kinds are there before the second joy is counted.
		tryVerify(() => reactionTexts(item).some(body => body.endsWith("|2")))
		tryCompare(message.core.reactionsSingleton, "length", 2)
		const bodies = reactionTexts(item)
		compare(bodies.length, 2)
		verify(bodies[0].indexOf(testCase.thumbsUp) >= 0 && bodies[0].indexOf("|") < 0, bodies[0])
		verify(bodies[1].indexOf(testCase.joy) >= 0 && bodies[1].endsWith("|2"), bodies[1])
		// Under the bubble's corner facing the middle, overlapping it by 6.
		const bubbleItem = findChild(item, "chatBubble")
		compare(Math.round(button.y), Math.round(bubbleItem.height - Utils.getSizeWithScreenRatio(6)))
		compare(Math.round(button.x + button.width), Math.round(bubbleItem.x + bubbleItem.width))
		const spied = spy(item, "showReactionsForMessageRequested")
		mouseClick(button)
		compare(spied.count, 1)
	}

	function test_reactionBodyIsText() {
		const message = chatHelper.shapedMessage(testCase.anna, true, "hello", {})
		const item = bubble(message)
		chatHelper.react(message, "sip:anna@sip.kestrova.example", "<b>x")
		tryCompare(findChild(item, "reactionsButton"), "visible", true)
		const body = findChild(findChild(item, "reactionsButton"), "reactionBody")
		compare(body.textFormat, Text.RichText)
		verify(body.text.indexOf("<b>") < 0, body.text)
		verify(body.text.indexOf("&lt;b&gt;x") >= 0, body.text)
		// The own summary hangs from the bubble's left edge.
		compare(Math.round(findChild(item, "reactionsButton").x), Math.round(findChild(item, "chatBubble").x))
	}

	function test_quickReactions() {
		const message = chatHelper.shapedMessage(testCase.anna, false, "hello", {})
		const item = bubble(message)
		const strip = openStrip(item)
		compare(findChild(item, "emojiPickerLoader").active, false)
		// Six squares and the picker's button: the emoji font's markup takes no room.
		verify(strip.popup.width < Utils.getSizeWithScreenRatio(400), "strip " + strip.popup.width)
		mouseClick(quickReaction(item, testCase.thumbsUp))
		tryCompare(strip.popup, "visible", false)
		tryCompare(message.core, "ownReaction", testCase.thumbsUp, 5000)
		mouseClick(strip)
		tryCompare(strip.popup, "opened", true)
		compare(findChild(quickReaction(item, testCase.thumbsUp), "quickReactionBackground").visible, true)
		compare(findChild(quickReaction(item, testCase.heart), "quickReactionBackground").visible, false)
		// The own reaction again takes it back.
		mouseClick(quickReaction(item, testCase.thumbsUp))
		tryCompare(message.core, "ownReaction", "", 5000)
		mouseClick(strip)
		tryCompare(strip.popup, "opened", true)
		mouseClick(quickReaction(item, testCase.heart))
		tryCompare(message.core, "ownReaction", testCase.heart, 5000)
	}

	function test_bareHeartIsAnotherReaction() {
		const message = chatHelper.shapedMessage(testCase.anna, false, "hello", {})
		const item = bubble(message)
		message.core.ownReaction = "\u2764"
		const strip = openStrip(item)
		compare(findChild(quickReaction(item, testCase.heart), "quickReactionBackground").visible, false)
		mouseClick(quickReaction(item, testCase.heart))
		tryCompare(message.core, "ownReaction", testCase.heart, 5000)
	}

	function test_pickerPick() {
		const message = chatHelper.shapedMessage(testCase.anna, false, "hello", {})
		const item = bubble(message)
		const strip = openStrip(item)
		const pickerButton = findChild(item, "emojiPickerButton")
		mouseClick(pickerButton)
		tryCompare(pickerButton.popup, "opened", true)
		const picker = findChild(item, "emojiPicker")
		verify(picker)
		picker.emojiClicked("\u{1F600}")
		tryCompare(pickerButton.popup, "visible", false)
		tryCompare(strip.popup, "visible", false)
		tryCompare(message.core, "ownReaction", "\u{1F600}", 5000)
	}

	function test_resend() {
		const message = chatHelper.shapedMessage(testCase.anna, true, "hello", {})
		const item = bubble(message)
		message.core.messageState = KestrovaEnums.ChatMessageState.StateDelivered
		const menu = openMenu(item)
		compare(entry(item, "resendEntry").visible, false)
		menu.close()
		message.core.messageState = KestrovaEnums.ChatMessageState.StateNotDelivered
		openMenu(item)
		const resend = entry(item, "resendEntry")
		compare(resend.visible, true)
		compare(resend.text, "Re-send")
		// First of the entries.
		tryVerify(() => resend.y < entry(item, "receptionInfoEntry").y)
		mouseClick(resend)
		compare(menu.popup.opened, true)
		// Sent again, the message leaves the state, and the entry goes.
		tryCompare(resend, "visible", false, 5000)
	}

	function test_copy_data() {
		return [
			{tag: "whole text", select: false, label: "Copy", copied: "hello there"},
			{tag: "selection", select: true, label: "Copy selection", copied: "hello"},
		]
	}
	function test_copy(data) {
		appHelper.setClipboardText("")
		const item = bubble(chatHelper.shapedMessage(testCase.anna, false, "hello there", {}))
		if (data.select) {
			const text = findChild(item, "textContent")
			mouseDrag(text, 1, text.height / 2, 0, 0)
			text.select(0, 5)
			tryCompare(item.chatBubbleContent, "selectedText", "hello")
		}
		const menu = openMenu(item)
		const copy = entry(item, "copyEntry")
		compare(copy.text, data.label)
		mouseClick(copy)
		tryCompare(menu.popup, "visible", false)
		compare(appHelper.clipboardText(), data.copied)
		compare(testCase.window.toasts.length, 1)
		compare(testCase.window.toasts[0].title, "Copied")
		compare(testCase.window.toasts[0].description, "in clipboard")
	}

	function test_requests_data() {
		return [
			{tag: "Reception info", entry: "receptionInfoEntry", signal: "showImdnStatusForMessageRequested"},
			{tag: "Reply", entry: "replyEntry", signal: "replyToMessageRequested"},
			{tag: "Forward", entry: "forwardEntry", signal: "forwardMessageRequested"},
			{tag: "Delete", entry: "deleteEntry", signal: "messageDeletionRequested"},
		]
	}
	function test_requests(data) {
		const message = chatHelper.shapedMessage(testCase.anna, false, "hello", {})
		const item = bubble(message)
		const spied = spy(item, data.signal)
		const menu = openMenu(item)
		compare(entry(item, data.entry).text, data.tag)
		mouseClick(entry(item, data.entry))
		tryCompare(menu.popup, "visible", false)
		compare(spied.count, 1)
	}
}
