import QtQuick
import QtQml.Models
import Kestrova
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The grid of a call: one tile per device of its conference, the first also the local camera; for a call that is
// not a conference, the local preview and the remote party.
Mosaic {
	id: mainItem

	property CallGui call: null
	readonly property CallCore _callCore: mainItem.call ? mainItem.call.core : null
	// The call layout that holds the grid gives these; by default the call's own.
	property var callState: mainItem._callCore ? mainItem._callCore.state : undefined
	property string localAddress: mainItem._meAddress.length > 0 ? mainItem._meAddress
	                              : mainItem._callCore ? mainItem._callCore.localAddress : ""
	// In a conference, the address of its own participant.
	readonly property string _meAddress: mainItem._callCore && mainItem._callCore.conference
	                                     ? mainItem._meOf(mainItem._callCore.conference) : ""
	function _meOf(conference: ConferenceGui): string {
		const me = conference.core ? conference.core.me : null
		return me && me.core ? me.core.sipAddress : ""
	}
	readonly property bool _isConference: mainItem._callCore !== null && mainItem._callCore.isConference
	readonly property bool _callOver: mainItem.callState === KestrovaEnums.CallState.End
	                                  || mainItem.callState === KestrovaEnums.CallState.Released
	property var _localAccount: mainItem.localAddress.length > 0 ? UtilsCpp.findLocalAccountByAddress(mainItem.localAddress)
	                                                             : null
	readonly property alias participantDevices: allDevices

	margins: 0

	delegateModel: DelegateModel {
		id: gridModel
		property ParticipantDeviceProxy participantDevices: ParticipantDeviceProxy {
			id: allDevices
			qmlName: "G"
			currentCall: mainItem.call
			Component.onCompleted: console.debug("Loaded : " + allDevices + " = " + allDevices.count)
		}
		model: mainItem._isConference ? allDevices : [0, 1]
		delegate: Item {
			id: avatarCell
			required property int index
			required property var model
			readonly property ParticipantDeviceGui currentDevice: avatarCell.index >= 0 && mainItem._isConference
			                                                      ? avatarCell.model["$modelData"] : null
			width: mainItem.cellWidth - Utils.getSizeWithScreenRatio(10)
			height: mainItem.cellHeight - Utils.getSizeWithScreenRatio(10)
			onIndexChanged: if (avatarCell.index < 0) cameraView.enabled = false
			Sticker {
				id: cameraView
				anchors.fill: parent
				previewEnabled: avatarCell.index === 0
				visible: !mainItem._callOver
				qmlName: "G_" + avatarCell.index
				call: mainItem._isConference ? null : mainItem.call
				account: avatarCell.index === 0 && mainItem._localAccount && mainItem._localAccount.value
				         ? mainItem._localAccount.value : null
				displayAll: false
				displayPresence: false
				participantDevice: avatarCell.currentDevice
				Component.onCompleted: console.debug(cameraView.qmlName + " is "
				                                     + (cameraView.call ? cameraView.call.core.remoteAddress
				                                        : avatarCell.currentDevice ? avatarCell.currentDevice.core.address
				                                        : "addr_NotDefined"))
			}
		}
	}
}
