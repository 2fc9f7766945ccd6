import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic
import Kestrova
import UtilsCpp
import DesktopToolsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The window of the running calls, made once and reused for every call until it closes with none left. It follows
// the shown call from ringing to its end, moves on to the call that remains, closes itself after the last one,
// and asks before a close would end live calls. A meeting is joined here from its waiting room.
AbstractWindow {
	id: mainWindow
	// Named as the main window in the task bar and window lists, not by the program's file name.
	title: "Kestrova-varno"

	property CallGui call
	readonly property CallCore _callCore: mainWindow.call ? mainWindow.call.core : null
	// Read once: every read of the call's conference is a new handle.
	readonly property ConferenceGui conference: mainWindow._callCore ? mainWindow._callCore.conference : null
	readonly property bool isConference: mainWindow._callCore !== null && mainWindow._callCore.isConference
	// The meeting whose waiting room or texts the window shows.
	property ConferenceInfoGui conferenceInfo
	property var chatObj: null
	readonly property ChatGui chat: mainWindow.chatObj && mainWindow.chatObj.value ? mainWindow.chatObj.value : null
	readonly property int conferenceLayout: mainWindow._callCore ? mainWindow._callCore.conferenceVideoLayout : 0
	readonly property bool cameraEnabled: mainWindow._callCore !== null && mainWindow._callCore.cameraEnabled
	readonly property bool remoteVideoEnabled: mainWindow._callCore !== null && mainWindow._callCore.remoteVideoEnabled
	// Written, not bound: its handler may move the window on to another call, whose state it then takes.
	property int callState: KestrovaEnums.CallState.Idle
	readonly property int transferState: mainWindow._callCore ? mainWindow._callCore.transferState
	                                                          : KestrovaEnums.CallState.Idle
	readonly property bool startingCall: mainWindow.callState === KestrovaEnums.CallState.OutgoingInit
	                                     || mainWindow.callState === KestrovaEnums.CallState.OutgoingProgress
	                                     || mainWindow.callState === KestrovaEnums.CallState.OutgoingRinging
	                                     || mainWindow.callState === KestrovaEnums.CallState.OutgoingEarlyMedia
	                                     || mainWindow.callState === KestrovaEnums.CallState.IncomingReceived
	// Whether the user ended the shown call here.
	readonly property bool callTerminatedByUser: mainWindow._callCore !== null
	                                             && ending.endedByUser.indexOf(mainWindow._callCore.callId) !== -1

	readonly property Item firstButtonInBottomTab: bottomButtonsLayout.ringing ? bottomButtonsLayout.acceptCallButton
	                                               : mainWindow.startingCall ? bottomButtonsLayout.endCallButton
	                                               : bottomButtonsLayout.videoButtonReachable
	                                                 ? bottomButtonsLayout.videoCameraButton
	                                                 : bottomButtonsLayout.audioMicrophoneButton
	readonly property Item lastButtonInBottomTab: mainWindow.startingCall
	                                              ? (Utils.getLastFocusableItemInItem(bottomButtonsLayout.controlCallButtons)
	                                                 || null)
	                                              : bottomButtonsLayout.endCallButton
	readonly property alias middleItemStackView: middleArea.middleItemStackView
	readonly property alias rightPanel: rightPanel
	readonly property bool rightPanelVisible: rightPanel.visible
	readonly property alias bottomButtonsLayout: bottomButtonsLayout
	readonly property alias headerItem: headerItem
	readonly property alias callsModel: callsModel
	readonly property alias autoCloseWindow: autoCloseWindow
	readonly property Item openStatisticPanelButton: headerItem.openStatisticPanelButton
	readonly property Item headerFirstTabStop: headerItem.firstTabStop
	readonly property alias zrtpValidation: security.zrtpValidation
	readonly property alias zrtpValidationToast: security.zrtpValidationToast
	readonly property alias autoCloseZrtpToast: security.autoCloseZrtpToast
	readonly property string panelPageName: rightPanel.contentLoader.item ? rightPanel.contentLoader.item.objectName : ""
	readonly property var terminateAllCallsDialog: closeGuard.dialog

	signal keyPressedOnDialer(var event)
	signal setUpConferenceRequested(ConferenceInfoGui conferenceInfo)

	// The toasts (a recording's end, a transfer's failure) stand above the control bar, never over End call.
	toastBottomMargin: Utils.getSizeWithScreenRatio(20)
	                   + (bottomButtonsLayout.visible ? bottomButtonsLayout.height + Utils.getSizeWithScreenRatio(10) : 0)
	// Drawn over everything, they would hide the side panel's foot (and take its clicks): they stand in the call
	// area beside it instead, as far from the area's edge as from the window's.
	toastRightMargin: rightPanel.visible
	                  ? background.width - middleArea.x - middleArea.width + Utils.getSizeWithScreenRatio(20) : 0
	minimumWidth: Utils.getSizeWithScreenRatio(1020)
	minimumHeight: Utils.getSizeWithScreenRatio(700)
	flags: Qt.Window
	color: DefaultStyle.grey_900

	// Untyped, so left to the interpreter: a compiled call of a core's signal is not always one.
	function _terminate(core) {
		core.lTerminate()
	}
	function _terminateAll(core) {
		core.lTerminateAllCalls()
	}
	function _setLayout(core, layout) {
		core.lSetConferenceVideoLayout(layout)
	}
	function _markEndedByUser(core) {
		ending.markEndedByUser(core)
	}

	function changeLayout(layoutIndex) {
		if (!mainWindow._callCore)
			return
		if (layoutIndex === 0) {
			console.log("Set Grid layout")
			mainWindow._setLayout(mainWindow._callCore, KestrovaEnums.ConferenceLayout.Grid)
		} else if (layoutIndex === 1) {
			console.log("Set AS layout")
			mainWindow._setLayout(mainWindow._callCore, KestrovaEnums.ConferenceLayout.ActiveSpeaker)
		} else {
			console.log("Set audio-only layout", layoutIndex)
			mainWindow._setLayout(mainWindow._callCore, KestrovaEnums.ConferenceLayout.AudioOnly)
		}
	}
	function endCall(callToFinish) {
		ending.endCall(callToFinish)
	}
	function endCallByUser(callToFinish) {
		mainWindow.endCall(callToFinish)
	}
	function callEnded(endedCall) {
		ending.callEnded(endedCall)
	}
	function setupConference(conferenceInfo) {
		mainWindow.conferenceInfo = conferenceInfo
		middleArea.showWaitingRoom()
		mainWindow.setUpConferenceRequested(conferenceInfo)
	}
	function joinConference(uri, options) {
		join.start(uri, options)
	}
	function joinConferenceFailed(message) {
		join.failed(message)
	}
	function updateJoinChoices(microEnabled, localVideoEnabled, speakerEnabled) {
		join.updateChoices(microEnabled, localVideoEnabled, speakerEnabled)
	}
	function cancelJoinConference() {
		if (!callsModel.haveCall)
			UtilsCpp.closeCallsWindow()
		else
			ending.showCall(callsModel.currentCall)
		middleArea.showInCallItem()
	}
	function cancelAfterJoin() {
		join.giveUp()
	}
	function mergeAllCalls() {
		callsModel.lMergeAll()
	}

	// Side panel: a page by its name, loaded afresh; toggled from the header.
	function replacePanel(name) {
		const page = panelPages.page(name)
		if (page)
			rightPanel.replace(page)
	}
	// The security-code check, asked for from the encryption page.
	function openZrtpValidation() {
		security.openDialog()
	}
	function togglePanel(name) {
		if (rightPanel.visible && mainWindow.panelPageName === name) {
			rightPanel.visible = false
		} else {
			rightPanel.visible = true
			mainWindow.replacePanel(name)
		}
	}

	function _lookUpChat() {
		if (mainWindow.chat || !mainWindow.call)
			return
		if (mainWindow.conference && mainWindow.conference.core && !mainWindow.conference.core.isChatEnabled)
			return
		mainWindow.chatObj = UtilsCpp.getCurrentCallChat(mainWindow.call)
	}

	// Whether the shown call has been seen connected. A call that reaches the window already running (a quick
	// answer, or the window moving on to another call) never shows its Connected state here.
	property bool _shownCallUp: false
	function _showCallUp() {
		const S = KestrovaEnums.CallState
		if (mainWindow._shownCallUp
		        || (mainWindow.callState !== S.Connected && mainWindow.callState !== S.StreamsRunning))
			return
		mainWindow._shownCallUp = true
		if (middleArea.currentItemName !== "inCallItem")
			middleArea.showInCallItem()
	}
	onCallStateChanged: {
		const S = KestrovaEnums.CallState
		mainWindow._showCallUp()
		if (mainWindow.callState === S.Connected) {
			security.callConnected()
		} else if (mainWindow.callState === S.StreamsRunning) {
			join.applyChoices(true)
			mainWindow._lookUpChat()
		} else if (mainWindow.callState === S.Error || mainWindow.callState === S.End) {
			security.callEnded()
			mainWindow.callEnded(mainWindow.call)
		}
		bottomButtonsLayout.refreshLayout()
	}
	// Untyped, so left to the interpreter: the compiled assignment of the core's enumeration to a number fails.
	function _stateOf(call) {
		return call && call.core ? Number(call.core.state) : Number(KestrovaEnums.CallState.Idle)
	}
	function _readCallState() {
		mainWindow.callState = mainWindow._stateOf(mainWindow.call)
	}
	Connections {
		target: mainWindow._callCore
		function onStateChanged() {
			mainWindow._readCallState()
		}
	}
	// Another call's conversation is its own: looked up again for the call now shown.
	onCallChanged: {
		join.applyChoices(false)
		mainWindow.chatObj = null
		mainWindow._shownCallUp = false
		const before = mainWindow.callState
		mainWindow._readCallState()
		mainWindow._showCallUp()
		if (before === mainWindow.callState && mainWindow.callState === KestrovaEnums.CallState.StreamsRunning)
			mainWindow._lookUpChat()
		bottomButtonsLayout.refreshLayout()
	}
	Component.onCompleted: mainWindow._readCallState()
	onTransferStateChanged: transfer.follow(mainWindow.transferState)
	function followAttendedTransfer(core) {
		transfer.followAttendedTransfer(core)
	}
	CallsWindowJoin {
		id: join
		window: mainWindow
		area: middleArea
		calls: callsModel
	}
	CallsWindowEnding {
		id: ending
		window: mainWindow
		area: middleArea
		calls: callsModel
		joining: join
		bar: bottomButtonsLayout
		autoClose: autoCloseWindow
	}
	CallsWindowTransfer {
		id: transfer
		window: mainWindow
		callCore: mainWindow._callCore
	}

	onClosing: close => {
		DesktopToolsCpp.screenSaverStatus = true
		if (callsModel.haveCall) {
			close.accepted = false
			mainWindow.openTerminateAllCallsDialog()
		}
		if (middleArea.waitingRoomShown)
			middleArea.showInCallItem()
	}
	function openTerminateAllCallsDialog() {
		closeGuard.openDialog()
	}
	function terminateAllCalls() {
		closeGuard.terminateAll()
	}
	CallsWindowCloseGuard {
		id: closeGuard
		window: mainWindow
		calls: callsModel
	}

	CallProxy {
		id: callsModel
		sourceModel: AppCpp.calls
		onCurrentCallChanged: {
			// The call being joined is gone before the window saw it end: the join failed all the same.
			if (!callsModel.currentCall && middleArea.waitingRoomJoining)
				mainWindow.callEnded(null)
			ending.showCall(callsModel.currentCall)
		}
		onHaveCallChanged: {
			if (!callsModel.haveCall)
				mainWindow.callEnded(null)
			else
				bottomButtonsLayout.setButtonsEnabled(true)
		}
	}

	// Closes nothing while a call is live (closeCallsWindow checks).
	Timer {
		id: autoCloseWindow
		objectName: "autoCloseWindow"
		interval: 2500
		onTriggered: UtilsCpp.closeCallsWindow()
	}

	CallsWindowPanelPages {
		id: panelPages
		window: mainWindow
	}

	Rectangle {
		id: background
		objectName: "callsWindowBackground"
		anchors.fill: parent
		color: DefaultStyle.grey_900
		focus: true
		// The key presses the focused item leaves: the dialer's, and the way out of full screen.
		Keys.onPressed: event => mainWindow._keyPressed(event)

		ColumnLayout {
			anchors.fill: parent
			anchors.topMargin: Utils.getSizeWithScreenRatio(10)
			anchors.bottomMargin: Utils.getSizeWithScreenRatio(10)
			spacing: Utils.getSizeWithScreenRatio(10)

			CallsWindowHeader {
				id: headerItem
				objectName: "headerItem"
				Layout.fillWidth: true
				window: mainWindow
				call: mainWindow.call
				conference: mainWindow.conference
				callState: mainWindow.callState
				conferenceInfo: mainWindow.conferenceInfo
				waitingRoomShown: middleArea.waitingRoomShown
			}

			// The call area and the side panel, anchored: a row layout resized between the panel's showing and its
			// next polish kept the arrangement it had without the panel, which stayed at its top left over the call.
			Item {
				Layout.fillWidth: true
				Layout.fillHeight: true

				CallsWindowMiddleArea {
					id: middleArea
					objectName: "middleArea"
					anchors.left: parent.left
					anchors.top: parent.top
					anchors.bottom: parent.bottom
					anchors.right: rightPanel.visible ? rightPanel.left : parent.right
					anchors.rightMargin: rightPanel.visible ? Utils.getSizeWithScreenRatio(23) : 0
					window: mainWindow
					call: mainWindow.call
					callTerminatedByUser: mainWindow.callTerminatedByUser
					rightPanelVisible: rightPanel.visible
				}

				CallsWindowRightPanel {
					id: rightPanel
					anchors.right: parent.right
					anchors.rightMargin: Utils.getSizeWithScreenRatio(20)
					anchors.top: parent.top
					anchors.topMargin: Utils.getSizeWithScreenRatio(10)
					anchors.bottom: parent.bottom
					width: Utils.getSizeWithScreenRatio(393)
					window: mainWindow
					pages: panelPages
					headerValidateButtonText: qsTr("add")
					KeyNavigation.tab: bottomButtonsLayout.videoCameraButton
				}
			}

			CallsWindowControlBar {
				id: bottomButtonsLayout
				objectName: "bottomButtonsLayout"
				Layout.alignment: Qt.AlignHCenter
				visible: middleArea.currentItemName === "inCallItem"
				window: mainWindow
				call: mainWindow.call
				conference: mainWindow.conference
				callState: mainWindow.callState
				startingCall: mainWindow.startingCall
				cameraEnabled: mainWindow.cameraEnabled
				chat: mainWindow.chat
			}
		}

		CallsWindowSecurity {
			id: security
			objectName: "callsWindowSecurity"
			anchors.fill: parent
			z: 1
			window: mainWindow
			call: mainWindow.call
			isConference: mainWindow.isConference
			headerHeight: headerItem.height
		}
	}

	function _keyPressed(event) {
		if (mainWindow.panelPageName === "dialerPanel")
			mainWindow.keyPressedOnDialer(event)
		if ((event.key === Qt.Key_Escape || event.key === Qt.Key_Return) && mainWindow.isFullscreen)
			mainWindow.showNormal()
	}
}
