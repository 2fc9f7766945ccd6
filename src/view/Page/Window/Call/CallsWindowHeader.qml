import QtQuick
import QtQuick.Layouts
import Kestrova
import UtilsCpp
import EnumsToStringCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The top of the calls window: who the call is with (or the meeting being joined, with its dates), its state and
// duration, how it is encrypted (opening the encryption page), the connection's quality (opening the statistics),
// and a banner while the screen is shared or the call recorded.
Item {
	id: mainItem

	// The calls window (its call, its middle area, its side panel).
	property var window: null
	property CallGui call: null
	property ConferenceGui conference: null
	property int callState: KestrovaEnums.CallState.Idle
	property ConferenceInfoGui conferenceInfo: null
	property bool waitingRoomShown: false
	readonly property CallCore _core: mainItem.call ? mainItem.call.core : null
	readonly property ConferenceCore _conference: mainItem.conference ? mainItem.conference.core : null
	readonly property ConferenceInfoCore _info: mainItem.conferenceInfo ? mainItem.conferenceInfo.core : null
	readonly property bool connected: mainItem.callState === KestrovaEnums.CallState.Connected
	                                  || mainItem.callState === KestrovaEnums.CallState.StreamsRunning
	readonly property bool ended: mainItem.callState === KestrovaEnums.CallState.End
	                              || mainItem.callState === KestrovaEnums.CallState.Released
	readonly property bool paused: mainItem._core !== null
	                               && (mainItem._core.paused || mainItem.callState === KestrovaEnums.CallState.Paused
	                                   || mainItem.callState === KestrovaEnums.CallState.PausedByRemote)
	readonly property bool outgoing: mainItem._core !== null && mainItem._core.dir === KestrovaEnums.CallDir.Outgoing
	readonly property int encryption: mainItem._core ? mainItem._core.encryption : KestrovaEnums.MediaEncryption.None
	readonly property bool zrtpUnverified: mainItem._core !== null
	                                       && (mainItem._core.isMismatch || !mainItem._core.tokenVerified)
	readonly property int quality: mainItem._core ? mainItem._core.quality : 0
	readonly property alias openStatisticPanelButton: openStatisticPanelButton
	readonly property alias callStatusText: callStatusText
	readonly property alias encryptionStatusText: securityStateLayout.encryptionStatusText
	// Where Tab from the control bar's end enters the header: the encryption text while it shows, else the
	// statistics button.
	readonly property Item firstTabStop: securityStateLayout.encryptionReachable ? mainItem._encryptionStop
	                                                                            : mainItem._statisticsStop
	readonly property Item _encryptionStop: securityStateLayout.encryptionStatusText
	readonly property Item _statisticsStop: openStatisticPanelButton
	readonly property alias securityStateLayout: securityStateLayout
	readonly property alias screenSharingOrRecordBanner: banner
	readonly property var callStatusIcon: callStatusIconLoader.item

	implicitHeight: Math.max(Utils.getSizeWithScreenRatio(25), row.implicitHeight)

	// The name is taken when the shown call connects and kept until it connects again: a switch to another call
	// brings back that call's direction, and its name once it is connected.
	function _takeRemoteName() {
		const shown = mainItem.window ? mainItem.window.call : mainItem.call
		const S = KestrovaEnums.CallState
		if (shown && shown.core && (shown.core.state === S.Connected || shown.core.state === S.StreamsRunning))
			callStatusText.remoteName = shown.core.remoteName
	}
	// Read from the state itself, not from the properties that follow it: those may not have followed yet when
	// this runs. A call whose media flow or were held has its security line, also one the window comes back to.
	onCallStateChanged: {
		const S = KestrovaEnums.CallState
		const state = mainItem.callState
		if (state === S.Connected || state === S.StreamsRunning)
			mainItem._takeRemoteName()
		if (state === S.Connected || state === S.StreamsRunning || state === S.Paused || state === S.Pausing
		        || state === S.PausedByRemote || state === S.Resuming || state === S.Updating
		        || state === S.UpdatedByRemote)
			securityStateLayout.visible = true
		else if (state === S.End || state === S.Released)
			securityStateLayout.visible = false
		// Every rule of the icon read afresh.
		callStatusIconLoader.active = false
		callStatusIconLoader.active = true
	}
	onCallChanged: {
		callStatusText.remoteName = Qt.binding(() => callStatusText.directionText)
		mainItem._takeRemoteName()
	}

	RowLayout {
		id: row
		anchors.left: parent.left
		anchors.right: parent.right
		anchors.leftMargin: Utils.getSizeWithScreenRatio(20)
		anchors.rightMargin: Utils.getSizeWithScreenRatio(10)
		anchors.verticalCenter: parent.verticalCenter
		spacing: Utils.getSizeWithScreenRatio(10)

		RowLayout {
			spacing: Utils.getSizeWithScreenRatio(10)
			Loader {
				id: callStatusIconLoader
				objectName: "callStatusIconLoader"
				Layout.preferredWidth: Utils.getSizeWithScreenRatio(30)
				Layout.preferredHeight: Utils.getSizeWithScreenRatio(30)
				Layout.alignment: Qt.AlignTop
				sourceComponent: EffectImage {
					objectName: "callStatusIcon"
					readonly property bool danger: !mainItem._core || mainItem.ended || mainItem.paused
					                               || mainItem.conference !== null
					imageSource: mainItem.waitingRoomShown ? AppIcons.usersThree
					             : !mainItem._core ? ""
					             : mainItem.ended ? AppIcons.endCall
					             : mainItem.paused ? AppIcons.pause
					             : mainItem.conference ? AppIcons.usersThree
					             : mainItem.outgoing ? AppIcons.arrowUpRight : AppIcons.arrowDownLeft
					colorizationColor: danger ? DefaultStyle.danger_500_main
					                          : mainItem.outgoing ? DefaultStyle.info_500_main
					                                              : DefaultStyle.success_500_main
				}
			}
			ColumnLayout {
				spacing: Utils.getSizeWithScreenRatio(6)
				RowLayout {
					spacing: Utils.getSizeWithScreenRatio(10)
					Text {
						id: callStatusText
						objectName: "callStatusText"
						readonly property string directionText: mainItem._core
						                                        ? qsTr("call_dir").arg(EnumsToStringCpp.dirToString(mainItem._core.dir))
						                                        : ""
						property string remoteName: directionText
						Layout.maximumWidth: Utils.getSizeWithScreenRatio(600)
						maximumLineCount: 1
						wrapMode: Text.NoWrap
						text: mainItem.waitingRoomShown ? (mainItem._info ? mainItem._info.subject : "")
						      : mainItem.ended ? qsTr("call_ended")
						      : mainItem._core && mainItem._core.paused
						        ? (mainItem.conference ? qsTr("conference_paused")
						           : mainItem.callState === KestrovaEnums.CallState.PausedByRemote
						             ? qsTr("call_paused_by_remote") : qsTr("call_paused"))
						      : mainItem._conference ? mainItem._conference.subject
						      : remoteName
						color: DefaultStyle.grey_0
						font.pixelSize: Typography.h3.pixelSize
						font.weight: Typography.h3.weight
					}
					Rectangle {
						objectName: "callStatusSeparator"
						visible: mainItem._core !== null && mainItem.connected
						Layout.preferredWidth: Utils.getSizeWithScreenRatio(2)
						Layout.fillHeight: true
						Layout.topMargin: Utils.getSizeWithScreenRatio(10)
						Layout.bottomMargin: Utils.getSizeWithScreenRatio(2)
						color: DefaultStyle.grey_0
					}
					Text {
						objectName: "callDurationText"
						visible: mainItem.connected
						text: mainItem._core ? UtilsCpp.formatElapsedTime(mainItem._core.duration) : ""
						wrapMode: Text.NoWrap
						color: DefaultStyle.grey_0
						font.pixelSize: Typography.h3.pixelSize
						font.weight: Typography.h3.weight
					}
					Text {
						id: conferenceDate
						objectName: "conferenceDate"
						Layout.leftMargin: Utils.getSizeWithScreenRatio(14)
						visible: text.length > 0
						text: mainItem.waitingRoomShown && mainItem._info ? mainItem._info.startEndDateString : ""
						wrapMode: Text.NoWrap
						color: DefaultStyle.grey_0
						font.pixelSize: Typography.p1.pixelSize
						font.weight: Typography.p1.weight
						font.capitalization: Font.Capitalize
					}
				}
				CallsWindowSecurityState {
					id: securityStateLayout
					objectName: "securityStateLayout"
					visible: false
					window: mainItem.window
					core: mainItem._core
					conference: mainItem.conference
					encryption: mainItem.encryption
					zrtpUnverified: mainItem.zrtpUnverified
					statisticsButton: openStatisticPanelButton
				}
			}
		}
		Item {
			Layout.fillWidth: true
		}
		Button {
			id: openStatisticPanelButton
			objectName: "openStatisticPanelButton"
			readonly property int quality: mainItem.quality
			// Red only for a poor connection: while the call rings there is nothing measured yet.
			readonly property color tint: quality >= 2 || !mainItem.connected ? DefaultStyle.grey_0
			                                                                   : DefaultStyle.danger_500_main
			visible: !mainItem.waitingRoomShown && mainItem.call !== null
			Layout.preferredWidth: Utils.getSizeWithScreenRatio(40)
			Layout.preferredHeight: Utils.getSizeWithScreenRatio(40)
			Layout.rightMargin: Utils.getSizeWithScreenRatio(30)
			style: ButtonStyle.noBackgroundLightBorder
			icon.source: quality >= 4 ? AppIcons.cellSignalFull : quality === 3 ? AppIcons.cellSignalMedium
			             : quality === 2 ? AppIcons.cellSignalLow : AppIcons.cellSignalNone
			icon.width: Utils.getSizeWithScreenRatio(32)
			icon.height: Utils.getSizeWithScreenRatio(32)
			contentImageColor: tint
			hoveredImageColor: tint
			pressedImageColor: tint
			Accessible.name: qsTr("open_statistic_panel_accessible_name")
			// Not by KeyNavigation: its targets would take this button as their own way back (or on), kept from the
			// call's start (the chat button last in the bar while it rings) once the call's buttons show.
			// With the side panel shown, on into the panel: its close button, else its first stop (the window's
			// own chain leaves the key here).
			Keys.onTabPressed: event => {
				const window = mainItem.window
				const panel = window ? window.rightPanel : null
				const next = !window ? null
				             : !window.rightPanelVisible ? window.firstButtonInBottomTab
				             : panel.closeButton.visible ? panel.closeButton
				             : Utils.getFirstFocusableItemInItem(panel)
				if (next) {
					next.forceActiveFocus(Qt.TabFocusReason)
					event.accepted = true
				}
			}
			Keys.onBacktabPressed: event => {
				const last = securityStateLayout.encryptionReachable ? mainItem.encryptionStatusText
				             : mainItem.window ? mainItem.window.lastButtonInBottomTab : null
				if (last) {
					last.forceActiveFocus(Qt.BacktabFocusReason)
					event.accepted = true
				}
			}
			onClicked: {
				if (mainItem.window)
					mainItem.window.togglePanel("statsPanel")
			}
		}
	}

	CallsWindowBanner {
		id: banner
		objectName: "screenSharingOrRecordBanner"
		anchors.centerIn: parent
		call: mainItem.call
		conference: mainItem.conference
	}
}
