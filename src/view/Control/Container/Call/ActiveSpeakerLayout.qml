import QtQuick
import QtQuick.Layouts
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// One party large (the conference's active speaker, or the remote party of a plain call) and the others in a
// column of small tiles beside it, from three devices up or while somebody shares a screen.
Item {
	id: mainItem

	property CallGui call: null
	readonly property CallCore _callCore: mainItem.call ? mainItem.call.core : null
	// Read once: every read of the call's conference is a new handle.
	property ConferenceGui conference: mainItem._callCore ? mainItem._callCore.conference : null
	readonly property ConferenceCore _conferenceCore: mainItem.conference ? mainItem.conference.core : null
	property var callState: mainItem._callCore ? mainItem._callCore.state : undefined
	property string activeSpeakerAddress: activeSpeakerSticker.address
	// The height at the bottom of the large tile that the call layout's own tile covers.
	property real coveredHeight: 0
	readonly property bool _sharing: mainItem._conferenceCore !== null && mainItem._conferenceCore.isScreenSharingEnabled
	// Another party's shared screen takes the large tile, with who shares it; held as a value: each read is a
	// new handle.
	readonly property var _sharer: mainItem._conferenceCore ? mainItem._conferenceCore.screenSharingDevice : null
	readonly property bool _callOver: mainItem.callState === KestrovaEnums.CallState.End
	                                  || mainItem.callState === KestrovaEnums.CallState.Released
	property ParticipantDeviceProxy participantDevices: ParticipantDeviceProxy {
		id: allDevices
		qmlName: "AS"
		currentCall: mainItem.call
		onCountChanged: console.debug("Device count changed : " + allDevices.count)
		Component.onCompleted: console.debug("Loaded : " + allDevices)
	}

	RowLayout {
		anchors.fill: parent
		anchors.rightMargin: Utils.getSizeWithScreenRatio(10)
		spacing: Utils.getSizeWithScreenRatio(16)

		Sticker {
			id: activeSpeakerSticker
			objectName: "activeSpeakerSticker"
			readonly property string address: activeSpeakerSticker.participantDevice
			                                  && activeSpeakerSticker.participantDevice.core
			                                  ? activeSpeakerSticker.participantDevice.core.address : ""
			Layout.fillWidth: true
			Layout.fillHeight: true
			previewEnabled: false
			call: mainItem.call
			displayAll: !mainItem.conference
			coveredHeight: mainItem.coveredHeight
			participantDevice: mainItem._sharer ? mainItem._sharer
			                   : mainItem._conferenceCore ? mainItem._conferenceCore.activeSpeakerDevice : null
			videoEnabled: mainItem._sharer ? true
			              : activeSpeakerSticker.participantDevice && activeSpeakerSticker.participantDevice.core
			              ? activeSpeakerSticker.participantDevice.core.videoEnabled
			              : mainItem._callCore !== null && mainItem._callCore.remoteVideoEnabled
			qmlName: "AS"
			securityBreach: !mainItem.conference && mainItem._callCore !== null && mainItem._callCore.isMismatch
			displayPresence: false
			Rectangle {
				objectName: "screenSharerBanner"
				visible: mainItem._sharer !== null && mainItem._sharer.core !== null
				anchors.top: parent.top
				anchors.horizontalCenter: parent.horizontalCenter
				anchors.topMargin: Utils.getSizeWithScreenRatio(10)
				width: sharerText.implicitWidth + Utils.getSizeWithScreenRatio(28)
				height: sharerText.implicitHeight + Utils.getSizeWithScreenRatio(12)
				radius: Utils.getSizeWithScreenRatio(10)
				color: DefaultStyle.grey_500
				Text {
					id: sharerText
					objectName: "screenSharerText"
					anchors.centerIn: parent
					//: "%1 is sharing their screen"
					text: mainItem._sharer && mainItem._sharer.core
					      ? qsTr("conference_screen_shared_by").arg(mainItem._sharer.core.displayName) : ""
					color: DefaultStyle.grey_0
					font: Typography.b1
				}
			}
		}
		ListView {
			id: sideStickers
			objectName: "sideStickers"
			Layout.preferredWidth: Utils.getSizeWithScreenRatio(300)
			Layout.fillHeight: true
			Layout.rightMargin: Utils.getSizeWithScreenRatio(10)
			Layout.bottomMargin: Utils.getSizeWithScreenRatio(10)
			visible: allDevices.count > 2 || mainItem._sharing
			clip: true
			snapMode: ListView.SnapOneItem
			model: allDevices
			delegate: Item {
				id: row
				required property int index
				required property var model
				readonly property ParticipantDeviceGui device: row.model["$modelData"]
				// The large tile's party is left out, except while this side shares: another party's shared
				// screen is in the large tile and its device draws into one tile only.
				readonly property bool shown: row.device !== null && !mainItem._callOver
				                              && (row.device.core.address !== mainItem.activeSpeakerAddress
				                                  || (mainItem._sharing && mainItem._sharer === null))
				width: Utils.getSizeWithScreenRatio(300)
				height: row.shown ? Utils.getSizeWithScreenRatio(195) : 0
				visible: row.shown
				Sticker {
					id: sideSticker
					anchors.fill: parent
					anchors.bottomMargin: Utils.getSizeWithScreenRatio(15)
					visible: row.shown
					previewEnabled: row.index === 0
					qmlName: "S_" + row.index
					videoEnabled: row.index === 0 ? mainItem._callCore !== null && mainItem._callCore.cameraEnabled
					                              : row.device !== null && row.device.core.videoEnabled
					participantDevice: row.device
					displayAll: false
					displayPresence: false
					Component.onCompleted: console.debug(sideSticker.qmlName + " is "
					                                     + (row.device ? row.device.core.address : "-"))
				}
			}
		}
	}
}
