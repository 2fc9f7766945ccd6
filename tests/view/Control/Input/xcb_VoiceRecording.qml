import QtQuick
import QtQuick.Layouts
import QtQuick.Window
import QtTest
import ViewTest
import Kestrova
import SettingsCpp
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// Voice messages recorded in the compose area, with OpenGL under Xvfb (ctest entry tst_view.VoiceRecording.<size>),
// written to build/screenshots/VoiceRecording/. A new user on the demo service records 3 s of the layer's clock in
// echo's conversation (the compose area under the history, as the Conversations tab hosts them), stops, listens to it
// at 30 and 70 %, sends; a start that fails says why once and gives the text row back.
ViewTestCase {
	id: testCase
	name: "VoiceRecording"
	when: windowShown
	visible: true
	width: 1000
	height: 760

	property var window: null
	property var previousWindow: null
	property bool coreWasStarted
	// The lookup is kept: the conversation's handle goes with it.
	property var chatLookup: null

	Component {
		id: windowComponent
		MainWindow {}
	}
	Component {
		id: conversationComponent
		Rectangle {
			property alias list: list
			property alias area: area
			property var chat
			anchors.fill: parent
			anchors.leftMargin: parent ? parent.width / 3 : 0
			z: 100
			color: DefaultStyle.grey_0
			ColumnLayout {
				anchors.fill: parent
				anchors.margins: 20
				ChatMessagesListView {
					id: list
					Layout.fillWidth: true
					Layout.fillHeight: true
					chat: parent.parent.chat
					backgroundColor: DefaultStyle.grey_0
				}
				ChatDroppableTextArea {
					id: area
					objectName: "composeArea"
					Layout.fillWidth: true
					chat: parent.parent.chat
				}
			}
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
	function cleanup() {
		recorderHelper.setManualClock(false)
		recorderHelper.setRecorderCreationFails(false)
	}

	function demo(user) {
		return "sip:" + user + "@" + SettingsCpp.defaultDomain
	}
	function signIn() {
		if (testCase.window)
			return
		signInHelper.removeSdkAccounts(SettingsCpp.defaultDomain)
		SettingsCpp.setFirstLaunch(false)
		testCase.window = windowComponent.createObject(null)
		testCase.previousWindow = screenHelper.appMainWindow()
		appHelper.setAppMainWindow(testCase.window)
		testCase.window.show()
		tryVerify(() => {
			const stack = findChild(testCase.window.contentItem, "pageStack")
			return stack && stack.currentItem && stack.currentItem.objectName === "loginPage" && !stack.busy
		}, 20000)
		const form = findChild(findChild(testCase.window.contentItem, "pageStack").currentItem, "loginForm")
		findChild(form, "usernameEdit").text = "recorder" + Date.now()
		findChild(form, "passwordEdit").text = "pw-Voice-7Qx"
		mouseClick(findChild(form, "connectionButton"))
		tryVerify(() => findChild(testCase.window.contentItem, "pageStack").currentItem.objectName === "mainPage", 30000)
	}
	function chatWith(address) {
		const lookup = UtilsCpp.getChatForAddress(address)
		testCase.chatLookup = lookup
		tryVerify(() => lookup.value !== undefined && lookup.value !== null && lookup.value !== "", 20000)
		return lookup.value
	}
	function openConversation() {
		signIn()
		// The sign-in's toast lies over the compose area's buttons.
		for (const toast of toasts())
			toast.close()
		tryVerify(() => toasts().filter(t => t.opened).length === 0, 5000)
		const view = createTemporaryObject(conversationComponent, testCase.window.contentItem, {chat: chatWith(demo("echo"))})
		tryVerify(() => !view.list.loading && !!view.area.textArea, 10000)
		return view
	}
	// The window's picture, which must show what it is taken for.
	function saveWindow(name, subjects) {
		screenHelper.waitForFrame(testCase.window.contentItem, 200)
		const image = screenHelper.grabWindow(testCase.window, screenHelper.screenshotPath("VoiceRecording", name))
		verifyShows(image, testCase.window.contentItem, name, subjects)
	}
	// The voice item drawn, saved, and its picture.
	function shootVoice(item, name) {
		screenHelper.waitForFrame(item, 200)
		let saved = false
		let image = null
		verify(item.grabToImage(result => {
			image = result.image
			saved = result.saveToFile(screenHelper.screenshotPath("VoiceRecording", name))
		}))
		tryVerify(() => saved, 60000)
		return image
	}
	function pixelAt(image, item, target, x, y) {
		const p = target.mapToItem(item, x, y)
		return screenHelper.pixel(image, Math.round(p.x * Screen.devicePixelRatio), Math.round(p.y * Screen.devicePixelRatio))
	}
	function toasts() {
		return screenHelper.objectsWithProperty(findChild(testCase.window.contentItem, "toasts"), "isSuccess")
	}
	// The voice message of the history's rows, newest first; null when there is none.
	function voiceRow(list) {
		for (let row = 0; row < list.count; ++row) {
			const item = list.itemAtIndex(row)
			const audio = item ? findChild(item, "audioContent") : null
			if (audio && audio.chatMessageContentGui)
				return audio
		}
		return null
	}

	function test_recordStopSend() {
		const view = openConversation()
		const folder = recorderHelper.useNewRecordingFolder()
		recorderHelper.setManualClock(true)
		const area = view.area
		mouseClick(findChild(area, "recordButton"))
		tryCompare(area.stackView, "depth", 2)
		const voice = findChild(area.stackView.currentItem, "voiceMessage")
		tryVerify(() => !!voice.recorderGui && voice.recorderGui.core.state === 2, 10000, "recording")
		const duration = findChild(voice, "time")
		compare(duration.text, "00:00")
		recorderHelper.advance(3000)
		tryCompare(duration, "text", "00:03", 5000)
		verify(findChild(voice, "playButton").visible)
		saveWindow("recording", [duration, findChild(voice, "playButton")])

		mouseClick(findChild(voice, "playButton"))
		tryVerify(() => !!voice.chatMessage && !!voice.chatMessageContentGui, 10000, "the recorded message")
		compare(voice.recorderGui, null)
		compare(duration.text, "00:03")
		const path = voice.chatMessageContentGui.core.filePath
		compare(path.indexOf(folder), 0)
		compare(recorderHelper.files(folder).length, 1)
		const recorded = recorderHelper.recording(path)
		compare(recorded.format, "matroska")
		compare(recorded.ms, 3000)
		compare(recorded.mode, 384) // 0600
		saveWindow("recorded", [duration, findChild(voice, "playButton")])

		// Heard before it is sent: the bar follows the layer's clock, at 30 % then at 70 %.
		tryVerify(() => !!voice.soundPlayerGui && voice.soundPlayerGui.source.length > 0, 10000, "the player")
		appHelper.waitForSdkThread()
		mouseClick(findChild(voice, "playButton"))
		tryCompare(voice, "isPlaying", true, 5000)
		const bar = findChild(voice, "mediaProgressBar")
		recorderHelper.advance(900)
		tryCompare(bar, "progressPosition", 900, 5000)
		compare(Math.round(bar.value), 30)
		const at30 = shootVoice(voice, "playing-30")
		saveWindow("playing-30-window", bar)
		recorderHelper.advance(1200)
		tryCompare(bar, "progressPosition", 2100, 5000)
		compare(Math.round(bar.value), 70)
		const at70 = shootVoice(voice, "playing-70")
		const middle30 = pixelAt(at30, voice, bar, bar.width / 2, bar.height / 2)
		const middle70 = pixelAt(at70, voice, bar, bar.width / 2, bar.height / 2)
		verify(!Qt.colorEqual(middle30, middle70), "the bar's middle is the same at 30 and 70 %: " + middle30)
		mouseClick(findChild(voice, "playButton"))
		tryCompare(voice, "isPlaying", false, 5000)

		mouseClick(findChild(area.stackView.currentItem, "sendVoiceButton"))
		tryCompare(area.stackView, "depth", 1, 5000)
		let sent = null
		tryVerify(() => (sent = voiceRow(view.list)) !== null, 10000, "the voice message in the history")
		compare(sent.chatMessageContentGui.core.fileDuration, 3000)
		compare(sent.chatMessageContentGui.core.filePath, path)
		compare(findChild(sent, "time").text, "00:03")
		verify(findChild(area, "textRow").visible)
		saveWindow("sent", [findChild(sent, "time"), findChild(area, "textRow")])
	}

	function test_failedStart_data() {
		return [
			{tag: "no recorder", noRecorder: true, text: "Unable to create a recorder for the voice message."},
			{tag: "folder cannot hold it", noRecorder: false, text: "Unable to open safe file path for : vocal_"}
		]
	}
	function test_failedStart(data) {
		const view = openConversation()
		const before = toasts()
		if (data.noRecorder)
			recorderHelper.setRecorderCreationFails(true)
		else
			recorderHelper.useFileAsRecordingFolder()
		mouseClick(findChild(view.area, "recordButton"))
		tryVerify(() => toasts().filter(t => before.indexOf(t) < 0).length > 0, 10000, "the error")
		tryCompare(view.area.stackView, "depth", 1, 5000)
		wait(300)
		const shown = toasts().filter(t => before.indexOf(t) < 0)
		compare(shown.length, 1)
		compare(shown[0].isSuccess, false)
		verify(shown[0].description.startsWith(data.text), shown[0].description)
		verify(findChild(view.area, "textRow").visible)
		saveWindow("failed-" + data.tag.replace(/ /g, "-"), [shown[0], findChild(view.area, "textRow")])
	}
}
