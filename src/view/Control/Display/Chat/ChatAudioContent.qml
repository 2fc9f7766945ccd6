import QtQuick
import QtQuick.Layouts
import Kestrova
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// One voice message on a bar: played from its content, or recorded here while `recording` is set and no content
// is given. The recorder starts as soon as it is ready; its stop asks for a message made of the recording, whose
// content then comes back here to be heard. The player and the recorder exist only while their inputs ask for
// them, and the bar's refresh runs only while one of them plays or records.
Item {
	id: mainItem

	property ChatMessageContentGui chatMessageContentGui: null
	property bool recording: false
	// An asynchronous value (VariantObject) whose value becomes a ChatMessageGui; false when none could be made.
	property var chatMessageObj
	readonly property ChatMessageGui chatMessage: mainItem.chatMessageObj && mainItem.chatMessageObj.value
	                                              ? mainItem.chatMessageObj.value : null
	property SoundPlayerGui soundPlayerGui: null
	property RecorderGui recorderGui: null
	readonly property bool isPlaying: !!mainItem.soundPlayerGui
	                                  && mainItem.soundPlayerGui.core.playbackState === KestrovaEnums.PlaybackState.PlayingState
	readonly property var _contentCore: mainItem.chatMessageContentGui ? mainItem.chatMessageContentGui.core : null
	readonly property bool _plays: !!mainItem._contentCore && mainItem._contentCore.isVoiceRecording
	// The recorder ran at least once: a Closed state after that is a stop.
	property bool _started: false
	property alias mediaProgressBar: mediaProgressBar

	signal endOfFileReached()
	signal voiceRecordingMessageCreationRequested(RecorderGui recorderGui)
	// The recorder could not record: its own words, shown as they stand.
	signal recordingFailed(string error)
	signal stopRecording()

	// From the start, when there is something to play.
	function requestPlaying() {
		if (mainItem.soundPlayerGui)
			mainItem._play(true)
	}
	function createVoiceMessageInChat(chat) {
		if (mainItem.recorderGui) {
			mainItem.chatMessageObj = UtilsCpp.createVoiceRecordingMessage(mainItem.recorderGui, chat)
			return
		}
		//: "Error"
		UtilsCpp.showInformationPopup(qsTr("information_popup_error_title"),
		                              //: "Failed to create voice message : error in recorder"
		                              qsTr("information_popup_voice_message_error_message"), false)
	}
	// Pauses while playing, unless asked to start again from the beginning.
	function _play(restartIfPlaying) {
		const core = mainItem.soundPlayerGui.core
		if (mainItem.isPlaying && !restartIfPlaying)
			core.lPause()
		else if (restartIfPlaying)
			core.lRestart()
		else
			core.lPlay()
	}

	onRecordingChanged: _updateParts()
	onChatMessageContentGuiChanged: _updateParts()
	on_PlaysChanged: _updateParts()
	onChatMessageChanged: _updateParts()
	Component.onCompleted: _updateParts()
	// A message made of the recording ends the recording for good, whatever becomes of its content's handle.
	function _updateParts() {
		const records = mainItem.recording && !mainItem.chatMessage && !mainItem.chatMessageContentGui
		if (records && !mainItem.recorderGui) {
			mainItem.recorderGui = recorderComponent.createObject(mainItem)
		} else if (!records && mainItem.recorderGui) {
			mediaProgressBar.stop()
			mainItem.recorderGui.destroy()
			mainItem.recorderGui = null
		}
		if (mainItem._plays && !mainItem.soundPlayerGui) {
			mainItem.soundPlayerGui = playerComponent.createObject(mainItem)
			// Bound once the handlers listen: the first source is handled as any other.
			mainItem.soundPlayerGui.source = Qt.binding(() => mainItem._contentCore ? mainItem._contentCore.filePath : "")
		} else if (!mainItem._plays && mainItem.soundPlayerGui) {
			mediaProgressBar.stop()
			mainItem.soundPlayerGui.destroy()
			mainItem.soundPlayerGui = null
		}
	}
	onStopRecording: if (mainItem.recorderGui) mainItem.recorderGui.core.lStop()
	onIsPlayingChanged: {
		if (mainItem.isPlaying)
			mediaProgressBar.resume()
		else
			mediaProgressBar.stop()
	}

	Component {
		id: playerComponent
		SoundPlayerGui {}
	}
	Component {
		id: recorderComponent
		RecorderGui {}
	}
	Connections {
		target: mainItem.soundPlayerGui
		function onSourceChanged() {
			if (mainItem.soundPlayerGui.source.length === 0)
				return
			mainItem.soundPlayerGui.core.lOpen()
			mediaProgressBar.value = 0
			mainItem.soundPlayerGui.core.lRefreshPosition()
		}
		function onPositionChanged() {
			const position = mainItem.soundPlayerGui.core.position
			mediaProgressBar.progressPosition = position
			mediaProgressBar.value = mediaProgressBar.progressDuration > 0 ? 100 * position / mediaProgressBar.progressDuration : 0
		}
		function onEofReached() {
			mainItem.endOfFileReached()
		}
		// The popup reads rich text: the player's text is shown as it stands.
		function onErrorChanged(error) {
			UtilsCpp.showInformationPopup(qsTr("information_popup_error_title"), Utils.escapeHtml(error), false)
		}
	}
	Connections {
		target: mainItem.recorderGui
		function onReady() {
			mainItem.recorderGui.core.lStart()
		}
		// KestrovaEnums.RecorderState: Closed 0, Paused 1, Running 2.
		function onStateChanged(state) {
			refreshTimer.running = state === 2
			if (state === 2)
				mediaProgressBar.start()
			if (state !== 0) {
				mainItem._started = true
			} else if (mainItem._started) {
				mediaProgressBar.stop()
				mainItem.voiceRecordingMessageCreationRequested(mainItem.recorderGui)
			}
		}
		function onErrorChanged(error) {
			mainItem.recordingFailed(error)
		}
	}
	// The length shown grows while recording; ten refreshes a second are plenty for whole seconds.
	Timer {
		id: refreshTimer
		interval: 100
		repeat: true
		onTriggered: if (mainItem.recorderGui) mainItem.recorderGui.core.lRefresh()
	}

	implicitHeight: Utils.getSizeWithScreenRatio(48)

	MediaProgressBar {
		id: mediaProgressBar
		objectName: "mediaProgressBar"
		anchors.fill: parent
		progressDuration: mainItem.soundPlayerGui ? (mainItem._contentCore ? mainItem._contentCore.fileDuration : 0)
		                  : mainItem.recorderGui ? mainItem.recorderGui.core.duration : 0
		progressPosition: 0
		value: 0
		recording: !!mainItem.recorderGui && mainItem.recorderGui.core.state === 2
		onRefreshPositionRequested: {
			// The recorder's length has its own, slower refresh.
			if (mainItem.soundPlayerGui)
				mainItem.soundPlayerGui.core.lRefreshPosition()
		}
		onPlayStopButtonToggled: {
			if (mainItem.soundPlayerGui)
				mainItem._play(false)
			else if (mainItem.recorderGui)
				mainItem.recorderGui.core.lStop()
		}
		onSeekRequested: ms => {
			if (mainItem.soundPlayerGui)
				mainItem.soundPlayerGui.core.lSeek(ms)
		}
		onEndReached: {
			if (mainItem.soundPlayerGui)
				mainItem.soundPlayerGui.core.lStop()
		}
	}
}
