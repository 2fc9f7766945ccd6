import QtQuick
import QtQuick.Layouts
import QtQuick.Window
import Kestrova
import SettingsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The calls window's bar of call controls: hang up; pause, transfer, new call and call list once connected; camera,
// microphone, screen share, conversation, participants and the menu of further options. Every button follows
// what the call reports; a click only sends the call a request, or opens a page of the window's side panel.
// A positioner, not a layout: it places its shown children again at each change of their visibility or order.
Row {
	id: mainItem

	// The calls window (its call, its side panel and its functions).
	property var window: null
	property CallGui call: null
	property ConferenceGui conference: null
	property int callState: KestrovaEnums.CallState.Idle
	property bool startingCall: false
	property bool cameraEnabled: false
	property ChatGui chat: null
	readonly property CallCore _core: mainItem.call ? mainItem.call.core : null
	readonly property var _chatCore: mainItem.chat ? mainItem.chat.core : null

	property bool moreOptionsButtonVisibility: true

	readonly property alias endCallButton: endCallButton
	readonly property alias connectedCallButtons: connectedCallButtons
	readonly property alias controlCallButtons: controlCallButtons
	readonly property alias pauseButton: connectedCallButtons.pauseButton
	readonly property alias transferCallButton: connectedCallButtons.transferCallButton
	readonly property alias newCallButton: connectedCallButtons.newCallButton
	readonly property alias callListButton: connectedCallButtons.callListButton
	readonly property alias videoCameraButton: videoCameraButton
	readonly property alias audioMicrophoneButton: audioMicrophoneButton
	readonly property alias screencastPanelButton: screencastPanelButton
	readonly property alias chatPanelButton: chatPanelButton
	readonly property alias participantListButton: participantListButton
	readonly property alias moreOptionsButton: moreOptionsButton
	readonly property alias incomingCallButtons: incomingCallButtons
	readonly property alias acceptCallButton: incomingCallButtons.acceptCallButton
	readonly property alias acceptVideoCallButton: incomingCallButtons.acceptVideoCallButton
	readonly property alias declineCallButton: incomingCallButtons.declineCallButton
	readonly property bool videoButtonReachable: videoCameraButton.visible && videoCameraButton.enabled
	                                             && controlCallButtons.enabled
	// A call that rings here: answered or declined from the bar, with video when the caller offers it.
	readonly property bool ringing: mainItem._core !== null && mainItem._core.dir === KestrovaEnums.CallDir.Incoming
	                                && (mainItem.callState === KestrovaEnums.CallState.IncomingReceived
	                                    || mainItem.callState === KestrovaEnums.CallState.IncomingEarlyMedia)

	spacing: Utils.getSizeWithScreenRatio(58)
	layoutDirection: Qt.LeftToRight

	// The arrangement for the call's state: kept through the states that do not choose one.
	function _focusTo(target, reason, event) {
		if (!target)
			return
		target.forceActiveFocus(reason)
		event.accepted = true
	}
	// Back from the bar's first control the way Tab came: from the header's button, or from the side panel
	// while it shows (into its last stop).
	function _backFromFirst(event) {
		const window = mainItem.window
		if (!window || mainItem.startingCall)
			return
		mainItem._focusTo(window.rightPanelVisible ? window.rightPanel.lastTabStop() : window.openStatisticPanelButton,
		                  Qt.BacktabFocusReason, event)
	}
	// Answered or declined here, the call leaves the focus on buttons that are gone, from where Tab finds no way
	// on: the bar's first control takes it, with its ring when the keys had brought it to them.
	onRingingChanged: {
		if (!mainItem.ringing)
			Qt.callLater(mainItem._focusPastTheRinging)
	}
	function _focusPastTheRinging() {
		const item = mainItem.Window.activeFocusItem
		if (!item || incomingCallButtons.visible || !mainItem.window
		        || (item !== incomingCallButtons && !Utils.isDescendant(item, incomingCallButtons)))
			return
		const target = mainItem.window.firstButtonInBottomTab
		if (target && target.visible && target.enabled)
			Utils.focusWithReason(target, item.keyboardFocus === true ? Qt.TabFocusReason : Qt.OtherFocusReason)
	}
	function refreshLayout() {
		const S = KestrovaEnums.CallState
		const state = mainItem.callState
		if (state === S.Connected || state === S.StreamsRunning || state === S.Paused || state === S.PausedByRemote) {
			connectedCallButtons.visible = mainItem.visible
			mainItem.moreOptionsButtonVisibility = mainItem.visible
			mainItem.layoutDirection = Qt.RightToLeft
		} else if (state === S.OutgoingInit) {
			connectedCallButtons.visible = false
			mainItem.layoutDirection = Qt.LeftToRight
			mainItem.moreOptionsButtonVisibility = false
		}
	}
	function setButtonsEnabled(enabled) {
		endCallButton.enabled = enabled
		connectedCallButtons.enabled = enabled
		controlCallButtons.enabled = enabled
	}
	onCallStateChanged: refreshLayout()
	onCallChanged: refreshLayout()

	// Untyped: a compiled call of a core's signal is not always one.
	function _setCameraEnabled(core, enabled) {
		core.lSetCameraEnabled(enabled)
	}
	function _setMicrophoneMuted(core, muted) {
		core.lSetMicrophoneMuted(muted)
	}
	// A page toggle of the bar: on, the side panel shows its page; off, the panel closes.
	function _togglePanel(button, page) {
		if (!mainItem.window)
			return
		const panel = mainItem.window.rightPanel
		if (button.checked) {
			panel.visible = true
			mainItem.window.replacePanel(page)
		} else {
			panel.visible = false
		}
	}
	function _showPanel(page) {
		if (!mainItem.window)
			return
		mainItem.window.rightPanel.visible = true
		mainItem.window.replacePanel(page)
	}

	CallsWindowIncomingButtons {
		id: incomingCallButtons
		objectName: "incomingCallButtons"
		visible: mainItem.ringing
		window: mainItem.window
		core: mainItem._core
	}

	BigButton {
		id: endCallButton
		objectName: "endCallButton"
		visible: !mainItem.ringing
		width: Utils.getSizeWithScreenRatio(75)
		height: Utils.getSizeWithScreenRatio(55)
		radius: Utils.getSizeWithScreenRatio(71)
		style: ButtonStyle.phoneRedLightBorder
		icon.source: AppIcons.endCall
		icon.width: Utils.getSizeWithScreenRatio(32)
		icon.height: Utils.getSizeWithScreenRatio(32)
		ToolTip.text: qsTr("call_action_end_call")
		Accessible.name: qsTr("call_action_end_call")
		// By key handlers, not KeyNavigation: its targets would take this button as their own way back (or on),
		// kept from the call's start once the call's buttons show.
		Keys.onTabPressed: event => mainItem._focusTo(mainItem.startingCall
		                                              ? (mainItem.videoButtonReachable ? videoCameraButton
		                                                                               : audioMicrophoneButton)
		                                              : mainItem.window ? mainItem.window.headerFirstTabStop
		                                                                : null, Qt.TabFocusReason, event)
		Keys.onBacktabPressed: event => mainItem._focusTo(mainItem.startingCall
		                                                  ? (mainItem.window && mainItem.window.rightPanel.visible
		                                                     ? Utils.getLastFocusableItemInItem(mainItem.window.rightPanel)
		                                                     : endCallButton.nextItemInFocusChain(false))
		                                                  : mainItem.callListButton, Qt.BacktabFocusReason, event)
		onClicked: {
			if (mainItem.window)
				mainItem.window.endCallByUser(mainItem.call)
		}
	}

	CallsWindowConnectedButtons {
		id: connectedCallButtons
		objectName: "connectedCallButtons"
		visible: false
		call: mainItem.call
		core: mainItem._core
		conference: mainItem.conference
		callState: mainItem.callState
		startingCall: mainItem.startingCall
		endCallButton: endCallButton
		moreOptionsButton: moreOptionsButton
		onPanelToggled: (button, page) => mainItem._togglePanel(button, page)
	}

	RowLayout {
		id: controlCallButtons
		objectName: "controlCallButtons"
		spacing: Utils.getSizeWithScreenRatio(10)
		layoutDirection: Qt.LeftToRight

		CheckableButton {
			id: videoCameraButton
			objectName: "videoCameraButton"
			visible: SettingsCpp.videoEnabled
			Layout.preferredWidth: Utils.getSizeWithScreenRatio(55)
			Layout.preferredHeight: Utils.getSizeWithScreenRatio(55)
			icon.width: Utils.getSizeWithScreenRatio(32)
			icon.height: Utils.getSizeWithScreenRatio(32)
			checkable: false
			enabled: mainItem.callState === KestrovaEnums.CallState.Connected
			         || mainItem.callState === KestrovaEnums.CallState.StreamsRunning
			checked: !mainItem.cameraEnabled
			iconUrl: AppIcons.videoCamera
			checkedIconUrl: AppIcons.videoCameraSlash
			ToolTip.text: mainItem.cameraEnabled ? qsTr("call_deactivate_video_hint") : qsTr("call_activate_video_hint")
			Accessible.name: ToolTip.text
			Keys.onBacktabPressed: event => mainItem._backFromFirst(event)
			onClicked: {
				if (mainItem._core)
					mainItem._setCameraEnabled(mainItem._core, !mainItem._core.cameraEnabled)
			}
		}
		CheckableButton {
			id: audioMicrophoneButton
			objectName: "audioMicrophoneButton"
			Layout.preferredWidth: Utils.getSizeWithScreenRatio(55)
			Layout.preferredHeight: Utils.getSizeWithScreenRatio(55)
			icon.width: Utils.getSizeWithScreenRatio(32)
			icon.height: Utils.getSizeWithScreenRatio(32)
			checkable: false
			checked: mainItem._core !== null && mainItem._core.microphoneMuted
			iconUrl: AppIcons.microphone
			checkedIconUrl: AppIcons.microphoneSlash
			ToolTip.text: checked ? qsTr("call_activate_microphone") : qsTr("call_deactivate_microphone")
			Accessible.name: ToolTip.text
			Keys.onBacktabPressed: event => {
				if (mainItem.videoButtonReachable)
					mainItem._focusTo(videoCameraButton, Qt.BacktabFocusReason, event)
				else
					mainItem._backFromFirst(event)
			}
			onClicked: {
				if (mainItem._core)
					mainItem._setMicrophoneMuted(mainItem._core, !mainItem._core.microphoneMuted)
			}
		}
		CheckableButton {
			id: screencastPanelButton
			objectName: "screencastPanelButton"
			visible: mainItem.conference !== null
			Layout.preferredWidth: Utils.getSizeWithScreenRatio(55)
			Layout.preferredHeight: Utils.getSizeWithScreenRatio(55)
			icon.width: Utils.getSizeWithScreenRatio(32)
			icon.height: Utils.getSizeWithScreenRatio(32)
			iconUrl: AppIcons.screencast
			ToolTip.text: qsTr("call_share_screen_hint")
			Accessible.name: ToolTip.text
			onToggled: mainItem._togglePanel(screencastPanelButton, "screencastPanel")
		}
		CheckableButton {
			id: chatPanelButton
			objectName: "chatPanelButton"
			visible: mainItem.conference === null
			         || (mainItem.conference.core !== null && mainItem.conference.core.isChatEnabled)
			Layout.preferredWidth: Utils.getSizeWithScreenRatio(55)
			Layout.preferredHeight: Utils.getSizeWithScreenRatio(55)
			icon.width: Utils.getSizeWithScreenRatio(32)
			icon.height: Utils.getSizeWithScreenRatio(32)
			iconUrl: AppIcons.chatTeardropText
			ToolTip.text: qsTr("call_open_chat_hint")
			Accessible.name: ToolTip.text
			onToggled: mainItem._togglePanel(chatPanelButton, "chatPanel")
			UnreadNotification {
				objectName: "chatUnreadBadge"
				anchors.top: parent.top
				anchors.right: parent.right
				unread: mainItem._chatCore ? mainItem._chatCore.unreadMessagesCount : 0
			}
		}
		CheckableButton {
			id: participantListButton
			objectName: "participantListButton"
			visible: mainItem.conference !== null
			Layout.preferredWidth: Utils.getSizeWithScreenRatio(55)
			Layout.preferredHeight: Utils.getSizeWithScreenRatio(55)
			icon.width: Utils.getSizeWithScreenRatio(32)
			icon.height: Utils.getSizeWithScreenRatio(32)
			iconUrl: AppIcons.usersTwo
			ToolTip.text: qsTr("call_manage_participants_hint")
			Accessible.name: ToolTip.text
			onToggled: mainItem._togglePanel(participantListButton, "participantListPanel")
		}
		PopupButton {
			id: moreOptionsButton
			objectName: "moreOptionsButton"
			visible: mainItem.moreOptionsButtonVisibility
			Layout.preferredWidth: Utils.getSizeWithScreenRatio(55)
			Layout.preferredHeight: Utils.getSizeWithScreenRatio(55)
			implicitWidth: Utils.getSizeWithScreenRatio(55)
			implicitHeight: Utils.getSizeWithScreenRatio(55)
			icon.width: Utils.getSizeWithScreenRatio(32)
			icon.height: Utils.getSizeWithScreenRatio(32)
			style: ButtonStyle.checkable
			color: DefaultStyle.grey_500
			hoveredColor: DefaultStyle.main2_400
			pressedColor: DefaultStyle.main2_400
			popUpTitle: qsTr("call_more_options_hint")
			ToolTip.text: qsTr("call_more_options_hint")
			KeyNavigation.tab: connectedCallButtons.visible ? mainItem.pauseButton : moreOptionsButton.nextItemInFocusChain(true)
			popup.topPadding: Utils.getSizeWithScreenRatio(20)
			popup.bottomPadding: Utils.getSizeWithScreenRatio(20)
			popup.leftPadding: Utils.getSizeWithScreenRatio(10)
			popup.rightPadding: Utils.getSizeWithScreenRatio(10)
			// Above the bar; the button's own placement then keeps it inside the window.
			popup.onOpened: popup.y = -(popup.height + popup.padding)

			popup.contentItem: CallsWindowOptionsMenu {
				window: mainItem.window
				call: mainItem.call
				conference: mainItem.conference
				menuButton: moreOptionsButton
				onPanelRequested: page => mainItem._showPanel(page)
			}
		}
	}
}
