import QtQuick
import QtQuick.Layouts
import Kestrova
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// A voice message: recorded here while `recording` is set and no content is given, else the given content.
// The recorder starts as soon as it is ready; each stop asks for a message made of the recording. The player
// comes with the chat views: a recorded content shows its length.
Item {
	id: mainItem

	property bool recording: false
	// An asynchronous value (VariantObject) whose value becomes a ChatMessageGui; false when none could be made.
	property var chatMessageObj
	readonly property ChatMessageGui chatMessage: mainItem.chatMessageObj && mainItem.chatMessageObj.value
	                                              ? mainItem.chatMessageObj.value : null
	property ChatMessageContentGui chatMessageContentGui
	property RecorderGui recorderGui: null
	// The recorder ran at least once: a Closed state after that is a stop.
	property bool _started: false

	signal voiceRecordingMessageCreationRequested(RecorderGui recorderGui)
	// The recorder could not record: its own words, shown as they stand.
	signal recordingFailed(string error)
	signal stopRecording()

	onRecordingChanged: _updateRecorder()
	onChatMessageContentGuiChanged: _updateRecorder()
	onChatMessageChanged: _updateRecorder()
	Component.onCompleted: _updateRecorder()
	// A message made of the recording ends the recording for good, whatever becomes of its content's handle.
	function _updateRecorder() {
		const records = mainItem.recording && !mainItem.chatMessage && !mainItem.chatMessageContentGui
		if (records && !mainItem.recorderGui)
			mainItem.recorderGui = recorderComponent.createObject(mainItem)
		else if (!records && mainItem.recorderGui) {
			mainItem.recorderGui.destroy()
			mainItem.recorderGui = null
		}
	}
	onStopRecording: if (mainItem.recorderGui) mainItem.recorderGui.core.lStop()

	Component {
		id: recorderComponent
		RecorderGui {}
	}
	Connections {
		target: mainItem.recorderGui
		function onReady() {
			mainItem.recorderGui.core.lStart()
		}
		// KestrovaEnums.RecorderState: Closed 0, Paused 1, Running 2.
		function onStateChanged(state) {
			refreshTimer.running = state === 2
			if (state !== 0)
				mainItem._started = true
			else if (mainItem._started)
				mainItem.voiceRecordingMessageCreationRequested(mainItem.recorderGui)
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

	Rectangle {
		anchors.fill: parent
		radius: height / 2
		color: DefaultStyle.grey_0
	}
	RowLayout {
		anchors.fill: parent
		anchors.leftMargin: Utils.getSizeWithScreenRatio(10)
		anchors.rightMargin: Utils.getSizeWithScreenRatio(10)
		Button {
			id: stopButton
			objectName: "stopRecordingButton"
			visible: !!mainItem.recorderGui && mainItem.recorderGui.core.state === 2
			Layout.preferredWidth: Utils.getSizeWithScreenRatio(30)
			Layout.preferredHeight: Utils.getSizeWithScreenRatio(30)
			padding: 0
			style: ButtonStyle.noBackgroundOrange
			icon.source: AppIcons.closeX
			icon.width: Utils.getSizeWithScreenRatio(16)
			icon.height: Utils.getSizeWithScreenRatio(16)
			onClicked: mainItem.stopRecording()
		}
		Rectangle {
			Layout.fillWidth: true
			Layout.preferredHeight: Utils.getSizeWithScreenRatio(4)
			radius: height / 2
			color: mainItem.recorderGui && mainItem.recorderGui.core.state === 2 ? DefaultStyle.main1_500_main
			                                                                       : DefaultStyle.main2_400
		}
		Text {
			objectName: "durationText"
			// A recording's length while it records, then its content's: whole seconds, 00:03.
			text: UtilsCpp.formatElapsedTime(Math.floor((mainItem.recorderGui ? mainItem.recorderGui.core.duration
			                                                                   : mainItem.chatMessageContentGui
			                                                                   ? mainItem.chatMessageContentGui.core.fileDuration
			                                                                   : 0) / 1000))
			color: DefaultStyle.main2_700
			font.pixelSize: Typography.p1.pixelSize
		}
	}
}
