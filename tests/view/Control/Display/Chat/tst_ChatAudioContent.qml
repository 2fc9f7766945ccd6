import QtQuick
import QtTest
import ViewTest
import Kestrova
import UtilsCpp

// Voice messages played from their bubble on the simulated service's players, with the layer's clock moved by
// hand: length and elapsed time, pause, seek, the end, restarts, errors, rebuilds, many bubbles; the recorder
// mode of the compose area; a run of voice messages in a conversation's history.
ViewTestCase {
	id: testCase
	name: "ChatAudioContent"
	when: windowShown
	visible: true
	width: 700
	height: 500

	readonly property string peer: "sip:vera@sip.kestrova.example"
	property var previousWindow: null
	property var window: null

	Component {
		id: audioComponent
		ChatAudioContent {
			width: 269
			height: 48
		}
	}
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
		// The main window's toasts, recorded.
		Window {
			property var toasts: []
			function showInformationPopup(title, description, isSuccess) {
				toasts = toasts.concat([{title: title, description: description, isSuccess: isSuccess}])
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
		testCase.window = createTemporaryObject(windowComponent, testCase, {width: 100, height: 100, visible: true})
		appHelper.setAppMainWindow(testCase.window)
		soundHelper.setManualClock(true)
	}
	function cleanup() {
		soundHelper.failStart(false)
		soundHelper.failPause(false)
		soundHelper.setManualClock(false)
		appHelper.waitForSdkThread()
		appHelper.setAppMainWindow(testCase.previousWindow)
	}

	function spy(target, signalName) {
		return createTemporaryObject(spyComponent, testCase, {target: target, signalName: signalName})
	}
	// A bubble of a received voice message of that length, its player built.
	function bubble(ms, width) {
		const message = chatHelper.message(testCase.peer, false, [{voice: soundHelper.voiceFile(ms), ms: ms}])
		const item = createTemporaryObject(audioComponent, testCase, {chatMessageContentGui: message.core.getVoiceRecordingContent(),
		                                                              width: width || 269})
		verify(item)
		tryVerify(() => !!item.soundPlayerGui && item.soundPlayerGui.source.length > 0)
		// The build on the SDK thread has run once the open of the source came back.
		appHelper.waitForSdkThread()
		return item
	}
	function bar(item) {
		return findChild(item, "mediaProgressBar")
	}
	function timeOf(item) {
		return findChild(item, "time").text
	}
	function press(item) {
		mouseClick(findChild(item, "playButton"))
	}
	function playing(item) {
		press(item)
		tryCompare(item, "isPlaying", true, 5000)
		verify(bar(item).running)
	}
	// The clock moves on; the bar's next refreshes bring the position.
	function advance(item, ms, position) {
		soundHelper.advance(ms)
		tryCompare(bar(item), "progressPosition", position, 5000)
	}

	// Its length before playing, the elapsed time while playing; a pause keeps the place, a play goes on; at the
	// end, one end of file and the play icon, the bar left at its end.
	function test_playsToTheEnd() {
		const item = bubble(5000)
		const ends = spy(item, "endOfFileReached")
		compare(timeOf(item), "00:05")
		compare(bar(item).progressDuration, 5000)
		verify(!bar(item).running)
		playing(item)
		advance(item, 2000, 2000)
		compare(timeOf(item), "00:02")
		compare(Math.round(bar(item).value), 40)
		press(item)
		tryCompare(item, "isPlaying", false, 5000)
		verify(!bar(item).running)
		soundHelper.advance(1000)
		appHelper.waitForSdkThread()
		compare(bar(item).progressPosition, 2000)
		compare(findChild(item, "playButton").icon.source, AppIcons.playFill)
		playing(item)
		compare(findChild(item, "playButton").icon.source, AppIcons.pauseFill)
		advance(item, 1000, 3000)
		compare(ends.count, 0)
		soundHelper.advance(2000)
		tryCompare(ends, "count", 1, 5000)
		tryCompare(item, "isPlaying", false, 5000)
		compare(findChild(item, "playButton").icon.source, AppIcons.playFill)
		compare(bar(item).progressPosition, 5000)
		compare(bar(item).value, 100)
		compare(timeOf(item), "00:05")
		soundHelper.advance(1000)
		appHelper.waitForSdkThread()
		compare(ends.count, 1)
		// Played again, from the start.
		playing(item)
		compare(bar(item).value, 0)
		advance(item, 1000, 1000)
	}

	// A click in the middle of a 10 s bar seeks to 5000, before playing too (on an even width, so that the
	// middle is a whole pixel).
	function test_seek() {
		const item = bubble(10000, 270)
		const seeks = spy(item.soundPlayerGui.core, "lSeek")
		mouseClick(bar(item), bar(item).width / 2, bar(item).height / 2)
		compare(seeks.count, 1)
		compare(seeks.signalArguments[0][0], 5000)
		tryCompare(bar(item), "progressPosition", 5000, 5000)
		compare(timeOf(item), "00:05")
		playing(item)
		advance(item, 1000, 6000)
	}

	// requestPlaying() restarts a playing message from the beginning; without a player it does nothing.
	function test_requestPlaying() {
		const item = bubble(5000)
		playing(item)
		advance(item, 3000, 3000)
		const restarts = spy(item.soundPlayerGui.core, "lRestart")
		item.requestPlaying()
		compare(restarts.count, 1)
		tryCompare(bar(item), "progressPosition", 0, 5000)
		verify(item.isPlaying)
		advance(item, 1000, 1000)
		const idle = createTemporaryObject(audioComponent, testCase)
		idle.requestPlaying()
		verify(!idle.soundPlayerGui)
	}

	// A failure of the service: one popup titled "Error" with the player's text, as plain text; the bar stops.
	function test_failures_data() {
		return [{tag: "start", error: "sound_player_play_error"}, {tag: "pause", error: "sound_player_pause_error"}]
	}
	function test_failures(data) {
		const item = bubble(5000)
		if (data.tag === "start") {
			soundHelper.failStart(true)
			press(item)
		} else {
			playing(item)
			soundHelper.failPause(true)
			press(item)
		}
		tryVerify(() => testCase.window.toasts.length === 1, 5000)
		compare(testCase.window.toasts[0].title, "Error")
		compare(testCase.window.toasts[0].description, data.error)
		compare(testCase.window.toasts[0].isSuccess, false)
		tryCompare(item.soundPlayerGui.core, "playbackState", KestrovaEnums.PlaybackState.ErrorState, 5000)
		verify(!bar(item).running)
		appHelper.waitForSdkThread()
		compare(testCase.window.toasts.length, 1)
	}

	// A new ringer device while playing: stopped at 0; the next press plays from the start, with no popup.
	function test_ringerDeviceWhilePlaying() {
		const item = bubble(5000)
		playing(item)
		advance(item, 2000, 2000)
		soundHelper.announceRingerDevice()
		tryCompare(item, "isPlaying", false, 5000)
		tryCompare(item.soundPlayerGui.core, "position", 0, 5000)
		compare(item.soundPlayerGui.core.playbackState, KestrovaEnums.PlaybackState.StoppedState)
		compare(soundHelper.players(true), 0)
		playing(item)
		advance(item, 1000, 1000)
		appHelper.waitForSdkThread()
		compare(testCase.window.toasts.length, 0)
	}

	// Bubbles destroyed while playing leave no player behind them in the service, open or not.
	function test_manyBubblesGoneWhilePlaying() {
		const file = soundHelper.voiceFile(60000)
		const message = chatHelper.message(testCase.peer, false, [{voice: file, ms: 60000}])
		const items = []
		for (let i = 0; i < 100; ++i)
			items.push(audioComponent.createObject(testCase, {chatMessageContentGui: message.core.getVoiceRecordingContent()}))
		appHelper.waitForSdkThread()
		for (const item of items)
			tryVerify(() => !!item.soundPlayerGui && item.soundPlayerGui.source.length > 0)
		appHelper.waitForSdkThread()
		for (const item of items)
			item.requestPlaying()
		// A hundred bars asking every 5 ms keep both threads busy: the states come, not fast.
		tryVerify(() => items.every(item => item.isPlaying), 60000,
		          "playing: " + items.filter(item => item.isPlaying).length)
		compare(soundHelper.players(true), 100)
		for (const item of items)
			item.destroy()
		// The earlier cases' bubbles are gone too by then: no player at all remains.
		tryVerify(() => soundHelper.players(true) === 0 && soundHelper.players(false) === 0, 10000,
		          "open " + soundHelper.players(true) + ", existing " + soundHelper.players(false))
	}

	// Recorder mode: the first press stops and asks once for a message made of it; the new content shows its
	// length with the play icon, and plays.
	function test_recorderMode() {
		const item = createTemporaryObject(audioComponent, testCase, {recording: true})
		tryVerify(() => !!item.recorderGui && item.recorderGui.core.state === 2, 5000)
		verify(bar(item).recording)
		verify(bar(item).running)
		compare(findChild(item, "playButton").icon.source, AppIcons.stopFill)
		const asked = spy(item, "voiceRecordingMessageCreationRequested")
		soundHelper.advance(3000)
		tryCompare(bar(item), "progressDuration", 3000, 5000)
		compare(timeOf(item), "00:03")
		press(item)
		tryCompare(asked, "count", 1, 5000)
		verify(!bar(item).running)
		const chat = chatHelper.voiceChat(testCase.peer, 0, false)
		item.createVoiceMessageInChat(chat)
		tryVerify(() => !!item.chatMessage, 5000)
		item.chatMessageContentGui = item.chatMessage.core.getVoiceRecordingContent()
		tryVerify(() => !!item.soundPlayerGui && !item.recorderGui)
		verify(!bar(item).recording)
		compare(timeOf(item), "00:03")
		compare(findChild(item, "playButton").icon.source, AppIcons.playFill)
		appHelper.waitForSdkThread()
		compare(asked.count, 1)
		playing(item)
		advance(item, 1000, 1000)
	}

	// Without a recorder no message can be made: said in an error popup.
	function test_createWithoutRecorder() {
		const item = createTemporaryObject(audioComponent, testCase)
		item.createVoiceMessageInChat(chatHelper.voiceChat(testCase.peer, 0, false))
		tryVerify(() => testCase.window.toasts.length === 1, 5000)
		compare(testCase.window.toasts[0].title, "Error")
		compare(testCase.window.toasts[0].description, "Failed to create voice message : error in recorder")
		compare(testCase.window.toasts[0].isSuccess, false)
		verify(!item.chatMessageObj)
	}

	// In a history, oldest first: A voice, B voice, C text, D voice. A played to its end plays B; B's end stops
	// there.
	function test_voiceMessagesPlayOneAfterTheOther() {
		const voice = ms => [{voice: soundHelper.voiceFile(ms), ms: ms}]
		const chat = chatHelper.history(testCase.peer, {after: [voice(1000), voice(2000), [{text: "between"}], voice(1000)]})
		const list = createTemporaryObject(listComponent, testCase, {chat: chat})
		tryVerify(() => list.count === 4 && !list.loading && list._positioned, 10000)
		const audioOf = row => {
			list.positionViewAtIndex(row, ListView.Contain)
			const item = findChild(list.itemAtIndex(row), "audioContent")
			verify(item, "row " + row)
			tryVerify(() => !!item.soundPlayerGui && item.soundPlayerGui.source.length > 0)
			return item
		}
		const a = audioOf(3), b = audioOf(2), d = audioOf(0)
		appHelper.waitForSdkThread()
		playing(a)
		soundHelper.advance(1000)
		tryCompare(b, "isPlaying", true, 5000)
		tryCompare(a, "isPlaying", false, 5000)
		soundHelper.advance(2000)
		tryCompare(b, "isPlaying", false, 5000)
		// The end of b heard, and what the view asked on hearing it answered: d is not started.
		verify(appHelper.waitForSdkAnswers())
		verify(appHelper.waitForSdkAnswers())
		verify(!d.isPlaying)
		compare(d.soundPlayerGui.core.playbackState, KestrovaEnums.PlaybackState.StoppedState)
	}
}
