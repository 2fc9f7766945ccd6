import QtQuick
import QtQuick.Window
import QtTest
import ViewTest
import Kestrova
import SettingsCpp
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// Voice messages drawn with OpenGL under Xvfb (ctest entry tst_view.ChatVoice.<size>), written to
// build/screenshots/ChatVoice/: a bubble before, during, paused at its middle and after playing; the compose
// area recording and listening. Then a new user on the demo service, in echo's conversation (its history and
// compose area as the conversation view holds them): a recording of 3 s heard and sent, echo's answer played,
// a second one, the run of voice messages played one after the other, and the history read again.
ViewTestCase {
	id: testCase
	name: "ChatVoice"
	when: windowShown
	visible: true
	width: 1000
	height: 760

	property bool coreWasStarted
	property var window: null

	Rectangle {
		id: stage
		anchors.fill: parent
		color: DefaultStyle.grey_0
	}
	Component {
		id: audioComponent
		ChatAudioContent {
			x: 20
			y: 20
			width: Utils.getSizeWithScreenRatio(269)
			height: Utils.getSizeWithScreenRatio(48)
		}
	}
	Component {
		id: areaComponent
		ChatDroppableTextArea {
			x: 20
			y: 20
			width: 600
		}
	}
	Component {
		id: conversationComponent
		// What the conversation view holds of a conversation: its history over its compose area.
		Column {
			id: conversation
			property ChatGui chat: null
			property alias list: list
			property alias area: area
			x: 20
			y: 20
			width: 620
			spacing: 10
			ChatMessagesListView {
				id: list
				objectName: "conversationHistory"
				width: conversation.width
				height: 520
				chat: conversation.chat
				backgroundColor: DefaultStyle.grey_0
			}
			ChatDroppableTextArea {
				id: area
				width: conversation.width
				chat: conversation.chat
			}
		}
	}
	Component {
		id: windowComponent
		MainWindow {}
	}

	function initTestCase() {
		testCase.coreWasStarted = AppCpp.coreStarted
		AppCpp.coreStarted = true
		chatHelper.useNewDownloadFolder()
	}
	function cleanupTestCase() {
		AppCpp.coreStarted = testCase.coreWasStarted
	}
	// The layer's clock moves only when a case moves it (the demo case takes it once signed in).
	function init() {
		soundHelper.setManualClock(testCase.manualFromStart)
	}
	function cleanup() {
		soundHelper.setManualClock(false)
	}
	property bool manualFromStart: true

	// The item drawn, saved, and its picture, which must show what it is taken for.
	function shoot(item, name, subjects) {
		screenHelper.waitForFrame(item, 200)
		let saved = false
		let image = null
		verify(item.grabToImage(result => {
			image = result.image
			saved = result.saveToFile(screenHelper.screenshotPath("ChatVoice", name))
		}))
		tryVerify(() => saved, 60000)
		compare(screenHelper.imageSize(image).width, Math.ceil(item.width * Screen.devicePixelRatio))
		verifyShows(image, item, name, subjects)
		return image
	}
	function near(color, expected, tolerance) {
		const e = Qt.color(expected)
		const t = tolerance || 0.04
		return Math.abs(color.r - e.r) < t && Math.abs(color.g - e.g) < t && Math.abs(color.b - e.b) < t
	}
	function pixelAt(image, item, target, x, y) {
		const p = target.mapToItem(item, x, y)
		return screenHelper.pixel(image, Math.round(p.x * Screen.devicePixelRatio), Math.round(p.y * Screen.devicePixelRatio))
	}
	function bar(item) {
		return findChild(item, "mediaProgressBar")
	}
	function press(item) {
		mouseClick(findChild(item, "playButton"))
	}
	function playing(item) {
		verify(item && item.isPlaying !== undefined, "a voice message: " + item)
		press(item)
		tryCompare(item, "isPlaying", true, 5000)
	}
	function at(item, ms, position) {
		soundHelper.advance(ms)
		tryCompare(bar(item), "progressPosition", position, 5000)
	}

	// A received message of 10 s: before, at 3 s, paused at 5 s (the overlay covers its left half), after.
	function test_bubble() {
		const message = chatHelper.message("sip:anna@sip.kestrova.example", false, [{voice: soundHelper.voiceFile(10000), ms: 10000}])
		const item = createTemporaryObject(audioComponent, stage, {chatMessageContentGui: message.core.getVoiceRecordingContent()})
		tryVerify(() => !!item.soundPlayerGui && item.soundPlayerGui.source.length > 0)
		appHelper.waitForSdkThread()
		compare(findChild(item, "time").text, "00:10")
		shoot(item, "bubble-before", [findChild(item, "playButton"), bar(item)])
		playing(item)
		at(item, 3000, 3000)
		compare(findChild(item, "time").text, "00:03")
		shoot(item, "bubble-playing", [findChild(item, "playButton"), findChild(item, "time")])
		at(item, 2000, 5000)
		press(item)
		tryCompare(item, "isPlaying", false, 5000)
		compare(Math.round(bar(item).value), 50)
		const paused = shoot(item, "bubble-paused", bar(item))
		const b = bar(item)
		const left = pixelAt(paused, item, b, b.width / 2 - 12, b.height / 2)
		const right = pixelAt(paused, item, b, b.width / 2 + 12, b.height / 2)
		verify(!near(left, right, 0.08), "the played half is lighter: " + left + " against " + right)
		verify(left.r + left.g + left.b > right.r + right.g + right.b)
		playing(item)
		soundHelper.advance(5000)
		tryCompare(item, "isPlaying", false, 5000)
		compare(bar(item).value, 100)
		compare(findChild(item, "time").text, "00:10")
		compare(findChild(item, "playButton").icon.source, AppIcons.playFill)
		shoot(item, "bubble-after", [findChild(item, "playButton"), findChild(item, "time")])
	}

	// The compose area recording (its record dot in the danger colour), then listening to what it recorded.
	function test_composeArea() {
		const chat = chatHelper.voiceChat("sip:bob@sip.kestrova.example", 0, false)
		const area = createTemporaryObject(areaComponent, stage, {chat: chat})
		mouseClick(findChild(area, "recordButton"))
		tryCompare(area.stackView, "depth", 2)
		const voice = findChild(area.stackView.currentItem, "voiceMessage")
		tryVerify(() => !!voice.recorderGui && voice.recorderGui.core.state === 2, 5000)
		soundHelper.advance(2000)
		tryCompare(bar(voice), "progressDuration", 2000, 5000)
		const recording = shoot(area, "compose-recording", findChild(voice, "recordDot"))
		const dot = findChild(voice, "recordDot")
		verify(dot.visible)
		const centre = pixelAt(recording, area, dot, dot.width / 2, dot.height / 2)
		verify(near(centre, DefaultStyle.danger_500_main, 0.06), "record dot: " + centre)
		press(voice)
		tryVerify(() => !!voice.soundPlayerGui, 5000)
		appHelper.waitForSdkThread()
		compare(findChild(voice, "time").text, "00:02")
		playing(voice)
		at(voice, 1000, 1000)
		shoot(area, "compose-listening", () => [findChild(area.stackView.currentItem, "voiceMessage")])
		verify(!findChild(voice, "recordDot").visible)
	}

	// ---- A new user on the demo service, as the user meets it.
	function demo(user) {
		return "sip:" + user + "@" + SettingsCpp.defaultDomain
	}
	function signIn() {
		signInHelper.removeSdkAccounts(SettingsCpp.defaultDomain)
		SettingsCpp.setFirstLaunch(false)
		window = createTemporaryObject(windowComponent, null)
		window.show()
		tryVerify(() => {
			const stack = findChild(window.contentItem, "pageStack")
			return stack && stack.currentItem && stack.currentItem.objectName === "loginPage" && !stack.busy
		}, 20000)
		const form = findChild(findChild(window.contentItem, "pageStack").currentItem, "loginForm")
		findChild(form, "usernameEdit").text = "listener" + Date.now()
		findChild(form, "passwordEdit").text = "pw-Voice-7Qx"
		mouseClick(findChild(form, "connectionButton"))
		tryVerify(() => findChild(window.contentItem, "pageStack").currentItem.objectName === "mainPage", 30000)
	}
	// The lookups are held here: a collected lookup takes its conversation handle with it.
	property var lookups: []
	function chatWith(address) {
		const lookup = UtilsCpp.getChatForAddress(address)
		testCase.lookups.push(lookup)
		tryVerify(() => lookup.value !== undefined && lookup.value !== null && lookup.value !== "", 20000)
		return lookup.value
	}
	// The voice bubble of history row `row` (0: the newest), shown.
	function voiceAt(list, row) {
		list.positionViewAtIndex(row, ListView.Contain)
		let item = null
		tryVerify(() => {
			const rowItem = list.itemAtIndex(row)
			item = rowItem ? findChild(rowItem, "audioContent") : null
			return !!item && item.isPlaying !== undefined
		}, 5000, "voice of row " + row + " of " + list.count)
		tryVerify(() => !!item.soundPlayerGui && item.soundPlayerGui.source.length > 0, 5000)
		return item
	}
	// Records for ms in the compose area, hears it to its end, and sends it.
	function recordAndSend(conversation, ms, shots) {
		const area = conversation.area
		mouseClick(findChild(area, "recordButton"))
		tryCompare(area.stackView, "depth", 2)
		const voice = findChild(area.stackView.currentItem, "voiceMessage")
		tryVerify(() => !!voice.recorderGui && voice.recorderGui.core.state === 2, 5000)
		soundHelper.advance(ms)
		tryCompare(bar(voice), "progressDuration", ms, 5000)
		if (shots) shoot(conversation, "demo-recording", [findChild(voice, "recordDot"), bar(voice)])
		press(voice)
		tryVerify(() => !!voice.soundPlayerGui, 5000)
		appHelper.waitForSdkThread()
		playing(voice)
		soundHelper.advance(ms)
		tryCompare(voice, "isPlaying", false, 5000)
		compare(findChild(voice, "time").text, UtilsCpp.formatElapsedTime(ms / 1000))
		if (shots) shoot(conversation, "demo-listened", [findChild(voice, "time"), findChild(area.stackView.currentItem, "sendVoiceButton")])
		mouseClick(findChild(area.stackView.currentItem, "sendVoiceButton"))
		tryCompare(area.stackView, "depth", 1, 5000)
	}
	// Echo reads, writes for a second and answers with the recording, which comes downloaded: the answers in
	// the conversation reach that count. The service's delays run on its own clock, real while waiting.
	function echoAnswers(chat, count) {
		soundHelper.setManualClock(false)
		tryVerify(() => {
			const last = chat.core.lastMessage
			return chatHelper.historySize(chat) === count && !!last && last.core.isRemoteMessage && last.core.isVoiceRecording
		}, 20000, "echo's answer")
		soundHelper.setManualClock(true)
	}
	// The conversation opened again: its history read from the service.
	function opened(chat, rows) {
		const conversation = createTemporaryObject(conversationComponent, stage, {chat: chat})
		tryVerify(() => conversation.list.count === rows && !conversation.list.loading, 10000,
		          "rows of the history: " + conversation.list.count)
		return conversation
	}

	function test_newUserInEchosConversation() {
		soundHelper.setManualClock(false)
		signIn()
		const echo = chatWith(demo("echo"))
		soundHelper.setManualClock(true)
		let conversation = createTemporaryObject(conversationComponent, stage, {chat: echo})
		recordAndSend(conversation, 3000, true)
		echoAnswers(echo, 2)
		conversation.destroy()
		conversation = opened(echo, 2)
		const answer = voiceAt(conversation.list, 0)
		compare(findChild(answer, "time").text, "00:03")
		playing(answer)
		at(answer, 1500, 1500)
		shoot(conversation, "demo-echo-answer-playing", [findChild(answer, "playButton"), bar(answer)])
		soundHelper.advance(1500)
		tryCompare(answer, "isPlaying", false, 5000)

		recordAndSend(conversation, 2000, false)
		echoAnswers(echo, 4)
		conversation.destroy()
		conversation = opened(echo, 4)
		shoot(conversation, "demo-second-answer", () => [0, 1].map(row => voiceAt(conversation.list, row)))
		// Oldest first: mine (3 s), echo's (3 s), mine (2 s), echo's (2 s). Playing the first plays the next on.
		const first = voiceAt(conversation.list, 3)
		const second = voiceAt(conversation.list, 2)
		appHelper.waitForSdkThread()
		playing(first)
		soundHelper.advance(3000)
		tryCompare(second, "isPlaying", true, 5000)
		shoot(conversation, "demo-second-plays-after-the-first", [bar(second), findChild(second, "time")])
		soundHelper.advance(3000)
		tryCompare(second, "isPlaying", false, 5000)
		conversation.destroy()

		// Read again, as the next opening reads it: each one plays.
		const again = opened(chatWith(demo("echo")), 4)
		for (const row of [0, 1, 2, 3]) {
			const item = voiceAt(again.list, row)
			appHelper.waitForSdkThread()
			playing(item)
			at(item, 1000, 1000)
			press(item)
			tryCompare(item, "isPlaying", false, 5000)
		}
		shoot(again, "demo-read-again", () => [0, 1, 2, 3].map(row => voiceAt(again.list, row)))
	}
}
