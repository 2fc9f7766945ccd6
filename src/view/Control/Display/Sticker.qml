import QtQuick
import Kestrova
import SettingsCpp
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The tile of one party of a call: a conference device, the remote side of a call, or the local camera. Its video
// with rounded corners while the video is ready; otherwise, on a dark rounded background, the avatar, the joining
// or paused state, a spinner while the call is set up and, when asked, the name and address. A name label along
// the bottom, a muted badge, a border while the party speaks and a shadow complete it. The parts a tile rarely
// shows are made when they show: a grid holds many tiles.
Item {
	id: mainItem

	property bool previewEnabled: false
	property bool securityBreach: false
	property CallGui call: null
	// Read once: every read of the call's conference is a new handle.
	property ConferenceGui conference: mainItem.call && mainItem.call.core ? mainItem.call.core.conference : null
	// Undefined without a call and while it is Idle.
	property var callState: mainItem.call && mainItem.call.core && mainItem.call.core.state !== KestrovaEnums.CallState.Idle
	                        ? mainItem.call.core.state : undefined
	property AccountGui account: null
	property ParticipantDeviceGui participantDevice: null
	readonly property ParticipantDeviceCore _device: mainItem.participantDevice ? mainItem.participantDevice.core : null
	property bool displayBorder: mainItem._device ? mainItem._device.isSpeaking : false
	property alias displayPresence: avatar.displayPresence
	property color color: DefaultStyle.grey_600
	property real radius: Utils.getSizeWithScreenRatio(15)
	property bool remoteIsPaused: mainItem._device ? mainItem._device.isPaused
	                              : mainItem.previewEnabled ? mainItem.callState === KestrovaEnums.CallState.Paused
	                              : mainItem.callState === KestrovaEnums.CallState.PausedByRemote
	// Lookups are held as values (var), which keeps them alive: the engine owns them.
	property var localNameObj: mainItem.previewEnabled && mainItem.call && mainItem.call.core
	                           ? UtilsCpp.getDisplayName(mainItem.call.core.localAddress) : null
	property string localName: mainItem.localNameObj && mainItem.localNameObj.value ? String(mainItem.localNameObj.value) : ""
	property string displayName: mainItem.account && mainItem.account.core ? mainItem.account.core.displayName
	                             : mainItem._device ? mainItem._device.displayName
	                             : mainItem.call && mainItem.call.core ? (mainItem.previewEnabled ? mainItem.localName
	                                                                                              : mainItem.call.core.remoteName)
	                             : ""
	property var identityAddress: mainItem.account && mainItem.account.core
	                              ? UtilsCpp.getDisplayName(mainItem.account.core.identityAddress) : null
	property bool videoEnabled: (mainItem.call && mainItem.call.core
	                             && (mainItem.previewEnabled ? mainItem.call.core.cameraEnabled : mainItem.call.core.remoteVideoEnabled))
	                            || (mainItem._device !== null && mainItem._device.videoEnabled)
	property string qmlName
	property bool displayAll: mainItem.call !== null
	// How much of the tile's bottom another item covers (the calls window's own tile in its corner): the avatar,
	// and the name and address under it, move up as far as they must and the tile allows, to stay readable.
	property real coveredHeight: 0
	property bool mutedStatus: mainItem._device ? mainItem._device.isMuted
	                           : mainItem.account !== null && mainItem.call !== null && mainItem.call.core !== null
	                             && mainItem.conference !== null && mainItem.call.core.microphoneMuted

	readonly property bool _settingUp: !mainItem.account
	                                   && (mainItem.callState === KestrovaEnums.CallState.OutgoingInit
	                                       || mainItem.callState === KestrovaEnums.CallState.OutgoingProgress
	                                       || mainItem.callState === KestrovaEnums.CallState.OutgoingRinging
	                                       || mainItem.callState === KestrovaEnums.CallState.OutgoingEarlyMedia
	                                       || mainItem.callState === KestrovaEnums.CallState.IncomingReceived)
	readonly property bool _joining: mainItem._device !== null
	                                 && (mainItem._device.state === KestrovaEnums.ParticipantDeviceState.Joining
	                                     || mainItem._device.state === KestrovaEnums.ParticipantDeviceState.Alerting)
	readonly property bool _callOver: mainItem.callState === KestrovaEnums.CallState.End
	                                  || mainItem.callState === KestrovaEnums.CallState.Released
	// Upwards only, and never past 10 px from the tile's top; 0 where nothing covers the tile.
	readonly property real _centerOffset: mainItem.coveredHeight <= 0 ? 0
	    : Math.min(0, Math.max(background.height / 2 - mainItem.coveredHeight - Utils.getSizeWithScreenRatio(10)
	                           - centerItem.height / 2
	                           - (nameLoader.active ? Utils.getSizeWithScreenRatio(21) + nameLoader.height : 0),
	                           Utils.getSizeWithScreenRatio(10) + centerItem.height / 2 - background.height / 2))
	function _shownAddress(address) {
		return SettingsCpp.hideSipAddresses ? UtilsCpp.getUsername(address) : address
	}

	// Plain pixels: every user sizes the tile itself.
	width: 200
	height: 300

	// Under the tile, which is opaque and rounded whatever it shows (its colour, or the camera's picture that
	// roundEffect rounds): plain shapes, where a blur would take the whole tile again on every frame.
	RoundedRectShadow {
		objectName: "shadow"
		anchors.fill: background
		radius: background.radius
		shadowColor: DefaultStyle.grey_1000
		shadowBlur: 1
		shadowScale: 1.05
		shadowOpacity: 0.5
	}
	Rectangle {
		id: background
		objectName: "background"
		readonly property real minSize: Math.min(width, height)
		anchors.fill: parent
		color: noCameraLayout.visible ? mainItem.color : "transparent"
		radius: mainItem.radius
		border.color: DefaultStyle.main2_200
		border.width: mainItem.displayBorder ? Utils.getSizeWithScreenRatio(3) : 0

		Item {
			id: noCameraLayout
			objectName: "noCameraLayout"
			anchors.fill: parent
			visible: !cameraLoader.active || cameraLoader.status !== Loader.Ready || !cameraLoader.item
			         || !cameraLoader.item.isReady

			Loader {
				objectName: "spinnerLoader"
				anchors.top: parent.top
				anchors.topMargin: Utils.getSizeWithScreenRatio(81)
				anchors.horizontalCenter: parent.horizontalCenter
				active: mainItem._settingUp
				sourceComponent: BusyIndicator {
					objectName: "spinner"
					indicatorColor: DefaultStyle.main2_100
					indicatorWidth: Utils.getSizeWithScreenRatio(42)
					indicatorHeight: Utils.getSizeWithScreenRatio(42)
				}
			}
			Item {
				id: centerItem
				objectName: "centerItem"
				anchors.centerIn: parent
				anchors.verticalCenterOffset: mainItem._centerOffset
				width: mainItem.conference ? background.minSize * 142 / 372 : Utils.getSizeWithScreenRatio(120)
				height: width
				visible: !mainItem.remoteIsPaused
				Avatar {
					id: avatar
					objectName: "avatar"
					anchors.fill: parent
					visible: !joiningLoader.active
					account: mainItem.account
					call: mainItem.previewEnabled ? null : mainItem.call
					// A meeting's tile is its participant's, whose picture and levels are looked up; the call's
					// remote address is the meeting's own.
					_address: mainItem.account ? (mainItem.account.core ? mainItem.account.core.identityAddress : "")
					          : mainItem._device ? mainItem._device.address
					          : avatar.call && avatar.call.core ? avatar.call.core.remoteAddress
					          : ""
					displayNameVal: mainItem.displayName
					securityBreach: mainItem.securityBreach || avatar.securityLevel === KestrovaEnums.SecurityLevel.Unsafe
					secured: avatar.securityLevel === KestrovaEnums.SecurityLevel.EndToEndEncryptedAndVerified
				}
				Loader {
					id: joiningLoader
					anchors.centerIn: parent
					active: mainItem._joining
					sourceComponent: Column {
						objectName: "joiningView"
						BusyIndicator {
							anchors.horizontalCenter: parent.horizontalCenter
							indicatorColor: DefaultStyle.main2_100
							indicatorWidth: Utils.getSizeWithScreenRatio(42)
							indicatorHeight: Utils.getSizeWithScreenRatio(42)
						}
						Item {
							width: 1
							height: Utils.getSizeWithScreenRatio(15)
						}
						Text {
							objectName: "joiningText"
							anchors.horizontalCenter: parent.horizontalCenter
							height: Utils.getSizeWithScreenRatio(27)
							horizontalAlignment: Text.AlignHCenter
							//: "joining…"
							text: qsTr("conference_participant_joining_text")
							color: DefaultStyle.grey_0
							font.pixelSize: Utils.getSizeWithScreenRatio(20)
							font.weight: Font.Medium
						}
					}
				}
			}
			Loader {
				anchors.centerIn: parent
				active: mainItem.remoteIsPaused
				sourceComponent: Column {
					objectName: "pausedView"
					spacing: Utils.getSizeWithScreenRatio(12)
					EffectImage {
						anchors.horizontalCenter: parent.horizontalCenter
						width: background.width / 8
						height: width
						imageSource: AppIcons.pause
						colorizationColor: DefaultStyle.grey_0
					}
					Text {
						anchors.horizontalCenter: parent.horizontalCenter
						//: "Paused"
						text: qsTr("conference_participant_paused_text")
						color: DefaultStyle.grey_0
						font.pixelSize: Utils.getSizeWithScreenRatio(20)
						font.weight: Font.Medium
					}
				}
			}
			Loader {
				id: nameLoader
				anchors.top: centerItem.bottom
				anchors.topMargin: Utils.getSizeWithScreenRatio(21)
				anchors.left: parent.left
				anchors.right: parent.right
				active: mainItem.displayAll && !mainItem.remoteIsPaused && !mainItem.conference
				sourceComponent: Column {
					objectName: "nameColumn"
					Text {
						objectName: "nameColumnName"
						width: parent.width
						maximumLineCount: 1
						horizontalAlignment: Text.AlignHCenter
						text: mainItem.displayName
						color: DefaultStyle.grey_0
						font.pixelSize: Utils.getSizeWithScreenRatio(22)
						font.weight: Font.Light
						font.capitalization: Font.Capitalize
					}
					Text {
						objectName: "nameColumnAddress"
						width: parent.width
						maximumLineCount: 1
						horizontalAlignment: Text.AlignHCenter
						text: mainItem.call && mainItem.call.core ? mainItem._shownAddress(mainItem.call.core.remoteAddress) : ""
						color: DefaultStyle.grey_0
						font.pixelSize: Utils.getSizeWithScreenRatio(14)
						font.weight: Font.Light
					}
				}
			}
		}

		Loader {
			id: cameraLoader
			objectName: "cameraLoader"
			property bool reset: false
			anchors.fill: parent
			active: mainItem.visible && !mainItem.remoteIsPaused && mainItem.videoEnabled && !mainItem._callOver
			        && !cameraLoader.reset
			sourceComponent: cameraComponent
			onActiveChanged: console.debug("(" + mainItem.qmlName + ") Camera active " + cameraLoader.active + ", visible="
			                               + mainItem.visible + ", videoEnabled=" + mainItem.videoEnabled + ", reset="
			                               + cameraLoader.reset)
			// Fires at once and 1 ms later: the camera item goes, then a fresh one comes.
			Timer {
				id: resetTimer
				interval: 1
				triggeredOnStart: true
				onTriggered: cameraLoader.reset = !cameraLoader.reset
			}
		}

		// The name over a picture: white on a bright one would vanish, so it has a dark backdrop of its own while
		// the video shows.
		Rectangle {
			objectName: "nameBackdrop"
			readonly property real padding: Utils.getSizeWithScreenRatio(4)
			visible: cameraLoader.active && nameLabel.text.length > 0
			x: nameLabel.x - padding
			y: nameLabel.y - padding / 2
			width: Math.min(nameLabel.contentWidth, nameLabel.width) + 2 * padding
			height: nameLabel.height + padding
			radius: height / 2
			color: Qt.rgba(0, 0, 0, 0.45)
		}
		Text {
			id: nameLabel
			objectName: "nameLabel"
			anchors.left: parent.left
			anchors.right: parent.right
			anchors.bottom: parent.bottom
			anchors.margins: Utils.getSizeWithScreenRatio(10)
			maximumLineCount: 1
			wrapMode: Text.NoWrap
			text: mainItem._shownAddress(mainItem.displayName.length > 0 ? mainItem.displayName
			                             : mainItem.account && mainItem.identityAddress && mainItem.identityAddress.value
			                               ? String(mainItem.identityAddress.value) : "")
			color: DefaultStyle.grey_0
			font.pixelSize: Utils.getSizeWithScreenRatio(14)
			font.weight: Font.Medium
		}
	}
	// The badge: its circle follows the tile's width, centred on a row 18 px high 8 px from the corner.
	Rectangle {
		id: muteIcon
		objectName: "muteIcon"
		readonly property real rowHeight: Utils.getSizeWithScreenRatio(18)
		anchors.right: parent.right
		anchors.rightMargin: Utils.getSizeWithScreenRatio(8)
		anchors.top: parent.top
		anchors.topMargin: Utils.getSizeWithScreenRatio(8) + (rowHeight - height) / 2
		width: Math.min(Math.round(mainItem.width / 16), Utils.getSizeWithScreenRatio(20))
		height: width
		radius: width / 2
		color: DefaultStyle.grey_0
		visible: mainItem.mutedStatus
		Loader {
			anchors.fill: parent
			active: muteIcon.visible
			sourceComponent: EffectImage {
				imageSource: AppIcons.microphoneSlash
				colorizationColor: DefaultStyle.main2_500_main
			}
		}
	}

	Component {
		id: cameraComponent
		Item {
			property alias isReady: cameraItem.isReady
			CameraGui {
				id: cameraItem
				objectName: "cameraItem"
				anchors.fill: parent
				visible: false
				layer.enabled: true
				qmlName: mainItem.qmlName
				isPreview: mainItem.previewEnabled
				call: mainItem.call
				participantDevice: mainItem.participantDevice
				onRequestNewRenderer: {
					console.debug("Request new renderer for " + mainItem.qmlName)
					resetTimer.restart()
				}
			}
			ShaderEffect {
				id: roundEffect
				objectName: "roundEffect"
				property variant src: cameraItem
				property real edgeSoftness: 0.9
				property real radius: mainItem.radius
				property real shadowSoftness: 0.5
				anchors.fill: parent
				visible: cameraItem.isReady
				fragmentShader: "qrc:/data/shaders/roundEffect.frag.qsb"
			}
		}
	}
}
