import QtQuick
import Kestrova
import SettingsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The buttons of a call that rings here, in the calls window's bar: answer, answer with video when the caller
// offers it, or decline.
Row {
	id: mainItem

	// The calls window (its marks of calls the user ended).
	property var window: null
	property CallCore core: null

	readonly property alias acceptCallButton: acceptCallButton
	readonly property alias acceptVideoCallButton: acceptVideoCallButton
	readonly property alias declineCallButton: declineCallButton

	// Untyped: a compiled call of a core's signal is not always one.
	function _accept(core, withVideo) {
		core.lAccept(withVideo)
	}
	function _decline(core) {
		core.lDecline()
	}

	spacing: Utils.getSizeWithScreenRatio(20)
	BigButton {
		id: acceptCallButton
		objectName: "acceptCallButton"
		width: Utils.getSizeWithScreenRatio(75)
		height: Utils.getSizeWithScreenRatio(55)
		radius: Utils.getSizeWithScreenRatio(71)
		style: ButtonStyle.phoneGreenLightBorder
		icon.source: AppIcons.phone
		icon.width: Utils.getSizeWithScreenRatio(32)
		icon.height: Utils.getSizeWithScreenRatio(32)
		ToolTip.text: qsTr("call_action_accept")
		Accessible.name: ToolTip.text
		onClicked: if (mainItem.core) mainItem._accept(mainItem.core, false)
	}
	BigButton {
		id: acceptVideoCallButton
		objectName: "acceptVideoCallButton"
		visible: mainItem.core !== null && mainItem.core.remoteVideoEnabled && SettingsCpp.videoEnabled
		width: Utils.getSizeWithScreenRatio(75)
		height: Utils.getSizeWithScreenRatio(55)
		radius: Utils.getSizeWithScreenRatio(71)
		style: ButtonStyle.phoneGreenLightBorder
		icon.source: AppIcons.videoCamera
		icon.width: Utils.getSizeWithScreenRatio(32)
		icon.height: Utils.getSizeWithScreenRatio(32)
		ToolTip.text: qsTr("call_action_accept_with_video")
		Accessible.name: ToolTip.text
		onClicked: if (mainItem.core) mainItem._accept(mainItem.core, true)
	}
	BigButton {
		id: declineCallButton
		objectName: "declineCallButton"
		width: Utils.getSizeWithScreenRatio(75)
		height: Utils.getSizeWithScreenRatio(55)
		radius: Utils.getSizeWithScreenRatio(71)
		style: ButtonStyle.phoneRedLightBorder
		icon.source: AppIcons.endCall
		icon.width: Utils.getSizeWithScreenRatio(32)
		icon.height: Utils.getSizeWithScreenRatio(32)
		ToolTip.text: qsTr("call_action_decline")
		Accessible.name: ToolTip.text
		onClicked: {
			if (!mainItem.core)
				return
			// Declined here: the end text and the close delay say the user ended it.
			if (mainItem.window)
				mainItem.window._markEndedByUser(mainItem.core)
			mainItem._decline(mainItem.core)
		}
	}
}
