import QtQuick
import QtQuick.Controls.Basic as Control
import QtTest
import ViewTest
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The compose area: sending, files, heights, and voice messages against the SDK's recorder and a conversation
// whose voice messages take a while to make (or fail).
ViewTestCase {
	id: testCase
	name: "ChatDroppableTextArea"
	when: windowShown
	visible: true
	width: 700
	height: 400

	Component {
		id: areaComponent
		ChatDroppableTextArea {
			x: 20
			y: 150
			width: 600
			property var sent: []
			property var drops: []
			onSendMessage: sent = sent.concat([text])
			onDropped: files => drops = drops.concat([files])
		}
	}
	Component {
		id: spyComponent
		SignalSpy {}
	}

	// The toasts of the application's own main window, where the popups that name no window go, and the ones
	// shown there since a given moment (toasts of earlier cases may still be up). The window lives in the
	// program's engine: its toasts are reached as objects, not through the column's script list.
	function appToasts() {
		tryVerify(() => !!screenHelper.appMainWindow(), 10000, "the application's main window")
		return findChild(screenHelper.appMainWindow().contentItem, "toasts")
	}
	function toastsIn(column) {
		return screenHelper.objectsWithProperty(column, "isSuccess")
	}
	function newToasts(column, before) {
		return toastsIn(column).filter(toast => before.indexOf(toast) < 0)
	}

	function makeArea(properties) {
		const area = createTemporaryObject(areaComponent, testCase, properties)
		tryVerify(() => !!area.textArea)
		return area
	}
	function typeText(text) {
		for (const character of text)
			keyClick(character)
	}
	function shown(area, name) {
		const item = findChild(area, name)
		return !!item && item.visible
	}

	function test_sending_data() {
		return [
			{tag: "Return", key: Qt.Key_Return, modifiers: Qt.NoModifier, typed: "hello", sent: ["hello"], left: ""},
			{tag: "Enter", key: Qt.Key_Enter, modifiers: Qt.KeypadModifier, typed: "hi there", sent: ["hi there"], left: ""},
			{tag: "Control+Return", key: Qt.Key_Return, modifiers: Qt.ControlModifier, typed: "x", sent: ["x"], left: ""},
			// The area tests no text: its user decides (a pending reply goes out with an empty one).
			{tag: "empty", key: Qt.Key_Return, modifiers: Qt.NoModifier, typed: "", sent: [""], left: ""},
			{tag: "spaces only", key: Qt.Key_Return, modifiers: Qt.NoModifier, typed: "  ", sent: ["  "], left: ""},
			{tag: "Shift+Return", key: Qt.Key_Return, modifiers: Qt.ShiftModifier, typed: "a", sent: [], left: "a\n"}
		]
	}
	function test_sending(data) {
		const area = makeArea()
		area.focusTextArea()
		verify(area.textArea.activeFocus)
		typeText(data.typed)
		compare(area.text, data.typed)
		keyClick(data.key, data.modifiers)
		compare(area.sent, data.sent)
		compare(area.text, data.left)
		compare(area.textArea.text, data.left)
	}

	// Spaces with a file attached send: the files are the message.
	function test_sendButtonAndFiles() {
		const area = makeArea()
		verify(shown(area, "recordButton"))
		verify(!shown(area, "sendMessageButton"))
		area.text = "draft"
		verify(!shown(area, "recordButton"))
		verify(shown(area, "sendMessageButton"))
		mouseClick(findChild(area, "sendMessageButton"))
		compare(area.sent, ["draft"])
		compare(area.text, "")
		area.selectedFilesCount = 1
		verify(!shown(area, "recordButton"))
		verify(shown(area, "sendMessageButton"))
		area.textArea.forceActiveFocus()
		keyClick(Qt.Key_Return)
		compare(area.sent, ["draft", ""])
	}

	function test_draftAndTab() {
		const area = createTemporaryObject(areaComponent, testCase, {text: "kept draft"})
		tryVerify(() => !!area.textArea)
		compare(area.textArea.text, "kept draft")
		area.textArea.forceActiveFocus()
		keyClick(Qt.Key_Tab)
		verify(findChild(area, "sendMessageButton").activeFocus)
		area.text = ""
		area.textArea.forceActiveFocus()
		keyClick(Qt.Key_Tab)
		verify(findChild(area, "recordButton").activeFocus)
	}

	function test_drops_data() {
		return [
			{tag: "mixed", urls: ["https://x", "file:///data/a%23b%25.txt", "file:///tmp/b.png"],
			 drops: [["/data/a#b%.txt", "/tmp/b.png"]]},
			{tag: "web links only", urls: ["https://x", "sip:bob@example.org"], drops: []}
		]
	}
	function test_drops(data) {
		const area = makeArea()
		const overlay = findChild(area, "hoverContent")
		verify(!overlay.visible)
		verify(screenHelper.dragOver(area, 100, 30, data.urls, "enter"))
		verify(overlay.visible)
		verify(screenHelper.dragOver(area, 100, 30, data.urls, "drop"))
		verify(!overlay.visible)
		compare(area.drops, data.drops)
		// The dialog's choice goes through the same filter.
		area.handleUrls(data.urls)
		compare(area.drops, data.drops.concat(data.drops))
	}

	function test_dragsWithoutFilesOrLeaving() {
		const area = makeArea()
		const overlay = findChild(area, "hoverContent")
		verify(screenHelper.dragOver(area, 100, 30, [], "enter"))
		verify(!overlay.visible)
		screenHelper.dragOver(area, 100, 30, [], "leave")
		verify(screenHelper.dragOver(area, 100, 30, ["file:///tmp/a"], "enter"))
		verify(overlay.visible)
		screenHelper.dragOver(area, 100, 30, [], "leave")
		verify(!overlay.visible)
		compare(area.drops, [])
		area.dropEnabled = false
		verify(screenHelper.dragOver(area, 100, 30, ["file:///tmp/a"], "enter"))
		verify(!overlay.visible)
		screenHelper.dragOver(area, 100, 30, [], "leave")
	}

	function test_heightAndScrolling() {
		const area = makeArea()
		const flick = findChild(area, "sendingFlick")
		const control = findChild(area, "sendingControl")
		const oneLine = area.height
		fuzzyCompare(area.height, control.height + Utils.getSizeWithScreenRatio(32), 1)
		area.textArea.forceActiveFocus()
		for (let i = 0; i < 12; ++i) {
			typeText("line " + i)
			keyClick(Qt.Key_Return, Qt.ShiftModifier)
		}
		verify(area.height > oneLine)
		fuzzyCompare(flick.height, Utils.getSizeWithScreenRatio(100), 1)
		fuzzyCompare(area.height, control.height + Utils.getSizeWithScreenRatio(32), 1)
		// The cursor at the end is in view; moved to the start, the start comes into view.
		verify(flick.contentY > 0)
		const r = area.textArea.cursorRectangle
		verify(r.y >= flick.contentY && r.y + r.height <= flick.contentY + flick.height + 1)
		keyClick(Qt.Key_Home, Qt.ControlModifier)
		tryCompare(flick, "contentY", area.textArea.cursorRectangle.y)
		area.text = ""
		tryVerify(() => area.height === oneLine)
	}

	// Voice messages. The conversation makes each one in 300 ms, or fails.
	function startRecording(area) {
		mouseClick(findChild(area, "recordButton"))
		tryCompare(area.stackView, "depth", 2)
		const voice = findChild(area.stackView.currentItem, "voiceMessage")
		tryVerify(() => !!voice.recorderGui && voice.recorderGui.core.state === 2, 5000)
		return voice
	}

	function test_sendWhileRecording() {
		const toasts = appToasts()
		const before = toastsIn(toasts)
		const chat = chatHelper.voiceChat("sip:ada@example.org", 300, false)
		const area = makeArea({chat: chat})
		const voice = startRecording(area)
		const row = area.stackView.currentItem
		mouseClick(findChild(row, "sendVoiceButton"))
		verify(row.sendButton.sendVoiceRecordingOnCreated)
		// A second click while waiting sends nothing more.
		mouseClick(findChild(row, "sendVoiceButton"))
		tryCompare(area.stackView, "depth", 1, 5000)
		tryVerify(() => chatHelper.historySize(chat) === 1, 5000)
		wait(200)
		compare(chatHelper.historySize(chat), 1)
		verify(findChild(area, "textRow").visible)
		compare(newToasts(toasts, before).length, 0)
	}

	function test_cancel_data() {
		return [{tag: "while recording", stopFirst: false, deletions: 0}, {tag: "with the message", stopFirst: true, deletions: 1}]
	}
	function test_cancel(data) {
		const toasts = appToasts()
		const before = toastsIn(toasts)
		const chat = chatHelper.voiceChat("sip:bea@example.org", 300, false)
		const spy = createTemporaryObject(spyComponent, testCase, {target: chat.core, signalName: "lDeleteMessage"})
		const area = makeArea({chat: chat})
		const voice = startRecording(area)
		if (data.stopFirst) {
			mouseClick(findChild(voice, "playButton"))
			tryVerify(() => !!voice.chatMessage, 5000)
			verify(!!voice.chatMessageContentGui)
		}
		mouseClick(findChild(area.stackView.currentItem, "cancelVoiceButton"))
		compare(area.stackView.depth, 1)
		compare(spy.count, data.deletions)
		// Cancelled while recording, nothing was asked of the conversation: no message comes late.
		wait(500)
		compare(spy.count, data.deletions)
		compare(chatHelper.historySize(chat), 0)
		compare(newToasts(toasts, before).length, 0)
	}

	function test_failedVoiceMessage_data() {
		return [{tag: "sent while recording", button: "sendVoiceButton"}, {tag: "stopped", button: "playButton"}]
	}
	function test_failedVoiceMessage(data) {
		const toasts = appToasts()
		const before = toastsIn(toasts)
		const chat = chatHelper.voiceChat("sip:cy@example.org", 200, true)
		const area = makeArea({chat: chat})
		startRecording(area)
		mouseClick(findChild(area.stackView.currentItem, data.button))
		tryCompare(area.stackView, "depth", 1, 5000)
		// Said once, as an error, in the main window.
		tryVerify(() => newToasts(toasts, before).length > 0, 5000)
		wait(300)
		compare(newToasts(toasts, before).length, 1)
		const toast = newToasts(toasts, before)[0]
		compare(toast.title, "Error")
		compare(toast.description, "The voice message could not be created")
		compare(toast.isSuccess, false)
		verify(toast.opened)
		compare(chatHelper.historySize(chat), 0)
		// The next recording starts afresh.
		const voice = startRecording(area)
		verify(!voice.chatMessageObj)
	}

	// The reason shows only during a call, also on a button that has been clicked (and its message sent) before.
	function test_recordTooltip_data() {
		return [{tag: "no call", callOngoing: false}, {tag: "no call, after a voice message", callOngoing: false, sendFirst: true},
		        {tag: "during a call", callOngoing: true}]
	}
	function test_recordTooltip(data) {
		const chat = chatHelper.voiceChat("sip:dee@example.org", 100, false)
		const area = makeArea({chat: chat, callOngoing: data.callOngoing})
		const tip = testCase.Control.ToolTip.toolTip
		if (data.sendFirst) {
			startRecording(area)
			mouseClick(findChild(area.stackView.currentItem, "sendVoiceButton"))
			tryCompare(area.stackView, "depth", 1, 5000)
			tryVerify(() => chatHelper.historySize(chat) === 1, 5000)
		}
		const record = findChild(area, "recordButton")
		mouseMove(area, 0, 0)
		mouseMove(record)
		if (data.callOngoing) {
			tryVerify(() => tip.visible, 3000)
			compare(tip.text, "Cannot record a message while a call is ongoing")
		} else {
			verify(record.hovered)
			wait(800)
			verify(!tip.visible)
		}
		mouseMove(area, 0, 0)
		tryVerify(() => !tip.visible)
	}

	function test_noRecordingDuringACall() {
		const area = makeArea({callOngoing: true})
		const record = findChild(area, "recordButton")
		verify(record.visible)
		verify(!record.enabled)
		mouseClick(record)
		wait(50)
		compare(area.stackView.depth, 1)
	}
}
