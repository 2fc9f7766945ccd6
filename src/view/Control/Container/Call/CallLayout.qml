import QtQuick
import Kestrova
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The middle of the calls window: the active speaker, the grid or, while a conference waits for its parties, an
// invitation to share its link; after the end, who ended the call or why it failed; and the user's preview in
// the corner, which the user moves, resizes and puts back.
Item {
	id: mainItem

	property CallGui call: null
	readonly property CallCore _callCore: mainItem.call ? mainItem.call.core : null
	// Read once, and held as a value, which keeps it alive: every read of the call's conference is a new handle
	// that the engine owns.
	property var conference: mainItem._callCore ? mainItem._callCore.conference : null
	readonly property ConferenceCore _conferenceCore: mainItem.conference ? mainItem.conference.core : null
	property bool callTerminatedByUser: false
	property bool callStarted: mainItem._callCore !== null && mainItem._callCore.isStarted
	// Undefined without a call.
	readonly property var callState: mainItem._callCore ? mainItem._callCore.state : undefined
	// Follows the call, also after a layout remembered across a screen share was put back.
	property int conferenceLayout: mainItem._callLayout()
	property int participantDeviceCount: mainItem._conferenceCore ? mainItem._conferenceCore.participantDeviceCount : -1
	property int lastConfLayoutBeforeSharing: -1
	property string localAddress: mainItem._meAddress.length > 0 ? mainItem._meAddress
	                              : mainItem._callCore ? mainItem._callCore.localAddress : ""
	// This side's participant in the conference: a new handle too.
	property var _me: mainItem._conferenceCore ? mainItem._conferenceCore.me : null
	readonly property string _meAddress: mainItem._me && mainItem._me.core ? mainItem._me.core.sipAddress : ""
	function _callLayout(): int {
		return mainItem._callCore ? mainItem._callCore.conferenceVideoLayout : KestrovaEnums.ConferenceLayout.ActiveSpeaker
	}
	readonly property bool _sharing: mainItem._conferenceCore !== null && mainItem._conferenceCore.isScreenSharingEnabled
	readonly property bool _ended: mainItem.callState === KestrovaEnums.CallState.End
	                               || mainItem.callState === KestrovaEnums.CallState.Released
	// The view in the loader; none for the moment of a switch.
	readonly property int _none: 0
	readonly property int _speaker: 1
	readonly property int _waiting: 2
	readonly property int _grid: 3
	property int _shownView: mainItem._none
	property bool _complete: false
	property bool _deciding: false

	// Every run builds the chosen view anew: the current one and its video items go first.
	function setConferenceLayout() {
		if (mainItem._complete && !mainItem._deciding)
			mainItem._decide()
	}
	// No text in here: Qt 6.4's compiled code of this function crashed on the strings it held.
	function _decide() {
		mainItem._deciding = true
		mainItem._shownView = mainItem._none
		callLayout.sourceComponent = undefined
		const conference = mainItem._conferenceCore
		if (conference && !mainItem._localSharing && mainItem.lastConfLayoutBeforeSharing !== -1) {
			mainItem.conferenceLayout = mainItem.lastConfLayoutBeforeSharing
			mainItem.lastConfLayoutBeforeSharing = -1
		}
		let view = mainItem._grid
		if (!conference || mainItem._sharing)
			view = mainItem._speaker
		else if (mainItem.conferenceLayout === KestrovaEnums.ConferenceLayout.ActiveSpeaker
		         && mainItem.participantDeviceCount > 1)
			view = mainItem._speaker
		else if (mainItem.participantDeviceCount <= 1)
			view = mainItem._waiting
		callLayout.sourceComponent = view === mainItem._speaker ? activeSpeakerComponent
		                             : view === mainItem._waiting ? waitingComponent : gridComponent
		mainItem._shownView = view
		mainItem._deciding = false
	}
	// The preview follows the pointer once dragged; it is anchored to the corner again on a reset, from then on
	// the mouse area's margin away from the edges.
	property bool _previewAnchored: true
	property bool _previewReset: false
	function resetPosition() {
		mainItem._previewReset = true
		mainItem._previewAnchored = true
	}

	// Another conference object brings its own sharing state, which no change signal announces.
	on_ConferenceCoreChanged: mainItem.setConferenceLayout()
	Component.onCompleted: {
		mainItem._complete = true
		mainItem.setConferenceLayout()
	}
	onParticipantDeviceCountChanged: mainItem.setConferenceLayout()
	onConferenceLayoutChanged: {
		console.debug("CallLayout change : " + mainItem.conferenceLayout)
		mainItem.setConferenceLayout()
	}
	on_CallCoreChanged: mainItem.conferenceLayout = mainItem._callLayout()
	Connections {
		target: mainItem._callCore
		function onConferenceVideoLayoutChanged() {
			mainItem.conferenceLayout = mainItem._callLayout()
		}
	}
	// The conference's sharing as values: they follow the conference object too when the call gets another one.
	readonly property bool _localSharing: mainItem._conferenceCore !== null && mainItem._conferenceCore.isLocalScreenSharing
	on_SharingChanged: mainItem.setConferenceLayout()
	on_LocalSharingChanged: {
		if (mainItem._localSharing)
			mainItem.lastConfLayoutBeforeSharing = mainItem.conferenceLayout
		mainItem.setConferenceLayout()
	}

	Text {
		id: callTerminatedText
		objectName: "callTerminatedText"
		anchors.horizontalCenter: parent.horizontalCenter
		anchors.top: parent.top
		anchors.topMargin: Utils.getSizeWithScreenRatio(25)
		z: 1
		visible: mainItem._ended || mainItem.callState === KestrovaEnums.CallState.Error
		// Who ended it: the user (here, elsewhere, by a command), else the other side; what went otherwise (a
		// decline, a transfer, a missed call) says so.
		readonly property bool byUser: mainItem.callTerminatedByUser || (mainItem._callCore !== null
		                                                                  && mainItem._callCore.endedByUser)
		readonly property string reason: mainItem._callCore ? mainItem._callCore.lastErrorMessage : ""
		text: !mainItem._callCore ? ""
		      : mainItem.conference ? qsTr("meeting_event_conference_destroyed")
		      : reason.length > 0 && (!mainItem.callStarted || !byUser) ? reason
		      : byUser ? qsTr("call_ended_by_user")
		      : mainItem.callStarted ? qsTr("call_ended_by_remote")
		      : reason
		color: DefaultStyle.grey_0
		font.pixelSize: Utils.getSizeWithScreenRatio(22)
		font.weight: Font.Light
	}

	Loader {
		id: callLayout
		objectName: "callLayout"
		anchors.fill: parent
	}

	Sticker {
		id: preview
		objectName: "preview"
		width: Utils.getSizeWithScreenRatio(300)
		height: Utils.getSizeWithScreenRatio(180)
		anchors.right: mainItem._previewAnchored ? mainItem.right : undefined
		anchors.bottom: mainItem._previewAnchored ? mainItem.bottom : undefined
		anchors.rightMargin: mainItem._previewReset ? previewMouseArea.margin : Utils.getSizeWithScreenRatio(20)
		anchors.bottomMargin: Utils.getSizeWithScreenRatio(10)
		visible: (mainItem._shownView === mainItem._speaker || mainItem._shownView === mainItem._waiting)
		         && mainItem.callState !== KestrovaEnums.CallState.OutgoingInit
		         && mainItem.callState !== KestrovaEnums.CallState.OutgoingProgress
		         && mainItem.callState !== KestrovaEnums.CallState.OutgoingRinging
		         && !mainItem._sharing && mainItem.participantDeviceCount <= 2 && !mainItem._ended
		qmlName: "P"
		previewEnabled: true
		call: mainItem.call
		property var _localAccount: mainItem.localAddress.length > 0
		                            ? UtilsCpp.findLocalAccountByAddress(mainItem.localAddress) : null
		account: preview._localAccount && preview._localAccount.value ? preview._localAccount.value : null
		displayAll: false
		displayPresence: false
		onVideoEnabledChanged: console.debug("Preview : " + preview.videoEnabled + " / " + preview.visible + " / "
		                                     + mainItem.call)

		MovableMouseArea {
			id: previewMouseArea
			objectName: "previewMouseArea"
			anchors.fill: parent
			movableArea: mainItem
			margin: Utils.getSizeWithScreenRatio(10)
			drag.target: preview
			onDraggingChanged: {
				if (previewMouseArea.dragging)
					mainItem._previewAnchored = false
			}
			onRequestResetPosition: mainItem.resetPosition()
			// Hidden once shown: back to the corner (the first placement stands until then).
			property bool _shown: false
			onVisibleChanged: {
				if (previewMouseArea.visible)
					previewMouseArea._shown = true
				else if (previewMouseArea._shown)
					mainItem.resetPosition()
			}
		}
	}

	Component {
		id: waitingComponent
		Rectangle {
			objectName: "waitingView"
			color: DefaultStyle.grey_600
			radius: Utils.getSizeWithScreenRatio(15)
			// The text, and 22 px under it the centre of the button.
			Item {
				anchors.centerIn: parent
				width: waitText.width
				height: waitText.height + Utils.getSizeWithScreenRatio(22)
				Text {
					id: waitText
					objectName: "waitText"
					anchors.top: parent.top
					anchors.horizontalCenter: parent.horizontalCenter
					height: Utils.getSizeWithScreenRatio(67)
					verticalAlignment: Qt.AlignVCenter
					horizontalAlignment: Qt.AlignHCenter
					//: "Waiting for other participants…"
					text: qsTr("conference_call_empty")
					color: DefaultStyle.grey_0
					font.pixelSize: Utils.getSizeWithScreenRatio(30)
					font.weight: Font.Light
				}
				Item {
					anchors.top: waitText.bottom
					anchors.topMargin: Utils.getSizeWithScreenRatio(22)
					width: parent.width
					height: 0
					BigButton {
						id: shareLinkButton
						objectName: "shareLinkButton"
						anchors.centerIn: parent
						icon.source: AppIcons.shareNetwork
						//: "Share link"
						text: qsTr("conference_share_link_title")
						color: "transparent"
						hoveredColor: "transparent"
						pressedColor: DefaultStyle.main2_200
						borderColor: DefaultStyle.main2_400
						textColor: DefaultStyle.main2_400
						hoveredTextColor: DefaultStyle.main2_400
						pressedTextColor: DefaultStyle.main2_400
						contentImageColor: DefaultStyle.main2_400
						hoveredImageColor: DefaultStyle.main2_400
						pressedImageColor: DefaultStyle.main2_400
						Accessible.name: shareLinkButton.text
						onClicked: mainItem._shareLink()
					}
				}
			}
		}
	}
	Component {
		id: activeSpeakerComponent
		ActiveSpeakerLayout {
			objectName: "activeSpeakerView"
			call: mainItem.call
			callState: mainItem.callState
			// Where the user put the preview is the user's choice; in its corner, the large tile makes room.
			coveredHeight: preview.visible && mainItem._previewAnchored ? preview.height + preview.anchors.bottomMargin : 0
		}
	}
	Component {
		id: gridComponent
		CallGridLayout {
			objectName: "gridView"
			call: mainItem.call
			callState: mainItem.callState
			localAddress: mainItem.localAddress
		}
	}

	// The toast tells what the clipboard holds: a copy that did not take is an error, not a success.
	function _shareLink() {
		if (!mainItem._conferenceCore)
			return
		if (UtilsCpp.copyToClipboard(mainItem._conferenceCore.uri)) {
			//: "Copied"
			mainWindow.showInformationPopup(qsTr("copied"),
			                                //: "The meeting link has been copied to the clipboard"
			                                qsTr("information_popup_meeting_address_copied_to_clipboard"), true)
		} else {
			//: "Error"
			mainWindow.showInformationPopup(qsTr("information_popup_error_title"),
			                                //: "The meeting link could not be copied to the clipboard"
			                                qsTr("information_popup_meeting_address_copy_failed"), false)
		}
	}
}
