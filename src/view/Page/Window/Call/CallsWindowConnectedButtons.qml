import QtQuick
import QtQuick.Layouts
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The buttons of a connected call in the calls window's bar: pause or resume, transfer, new call and the call
// list. A page toggle among them asks the bar to show or close its page of the side panel.
RowLayout {
	id: mainItem

	property CallGui call: null
	property CallCore core: null
	property ConferenceGui conference: null
	property int callState: KestrovaEnums.CallState.Idle
	property bool startingCall: false
	// The bar's buttons on either side of this group in the order of Tab.
	property BigButton endCallButton: null
	property PopupButton moreOptionsButton: null

	readonly property alias pauseButton: pauseButton
	readonly property alias transferCallButton: transferCallButton
	readonly property alias newCallButton: newCallButton
	readonly property alias callListButton: callListButton

	signal panelToggled(Item button, string page)

	// Untyped: a compiled call of a core's signal is not always one.
	function _setPaused(core, paused) {
		core.lSetPaused(paused)
	}

	spacing: Utils.getSizeWithScreenRatio(10)
	layoutDirection: Qt.LeftToRight

	CheckableButton {
		id: pauseButton
		objectName: "pauseButton"
		readonly property bool _paused: mainItem.core !== null && mainItem.core.paused
		Layout.preferredWidth: Utils.getSizeWithScreenRatio(55)
		Layout.preferredHeight: Utils.getSizeWithScreenRatio(55)
		icon.width: Utils.getSizeWithScreenRatio(32)
		icon.height: Utils.getSizeWithScreenRatio(32)
		checkable: false
		enabled: mainItem.conference !== null || mainItem.callState !== KestrovaEnums.CallState.PausedByRemote
		checked: (mainItem.call !== null && mainItem.callState === KestrovaEnums.CallState.Paused)
		         || mainItem.callState === KestrovaEnums.CallState.Pausing
		         || (mainItem.conference === null && mainItem.callState === KestrovaEnums.CallState.PausedByRemote)
		iconUrl: enabled && checked ? AppIcons.play : AppIcons.phonePause
		color: enabled ? DefaultStyle.grey_500 : DefaultStyle.grey_600
		pressedColor: enabled ? DefaultStyle.success_500_main : DefaultStyle.grey_600
		hoveredColor: enabled ? DefaultStyle.main2_400 : DefaultStyle.grey_600
		ToolTip.text: checked ? qsTr("call_action_resume_call") : qsTr("call_action_pause_call")
		Accessible.name: ToolTip.text
		KeyNavigation.backtab: mainItem.moreOptionsButton
		onClicked: {
			if (mainItem.core)
				mainItem._setPaused(mainItem.core, !pauseButton._paused)
		}
	}
	CheckableButton {
		id: transferCallButton
		objectName: "transferCallButton"
		// A call whose back end cannot transfer it (a call through a SIP server, for now): shown as unavailable,
		// with the reason as its tool tip (a disabled button would show none), and it opens nothing.
		readonly property bool available: mainItem.core === null || mainItem.core.transferAvailable
		visible: mainItem.conference === null
		Layout.preferredWidth: Utils.getSizeWithScreenRatio(55)
		Layout.preferredHeight: Utils.getSizeWithScreenRatio(55)
		icon.width: Utils.getSizeWithScreenRatio(32)
		icon.height: Utils.getSizeWithScreenRatio(32)
		checkable: available
		iconUrl: AppIcons.transferCall
		color: available ? DefaultStyle.grey_500 : DefaultStyle.grey_600
		pressedColor: available ? DefaultStyle.grey_500 : DefaultStyle.grey_600
		hoveredColor: available ? DefaultStyle.grey_500 : DefaultStyle.grey_600
		//: "Transferring a call through a SIP server is not available yet"
		ToolTip.text: available ? qsTr("call_action_transfer_call") : qsTr("call_action_transfer_unavailable")
		Accessible.name: ToolTip.text
		onToggled: {
			console.log("checked transfer changed", checked)
			mainItem.panelToggled(transferCallButton, "callTransferPanel")
		}
	}
	CheckableButton {
		id: newCallButton
		objectName: "newCallButton"
		Layout.preferredWidth: Utils.getSizeWithScreenRatio(55)
		Layout.preferredHeight: Utils.getSizeWithScreenRatio(55)
		icon.width: Utils.getSizeWithScreenRatio(32)
		icon.height: Utils.getSizeWithScreenRatio(32)
		iconUrl: AppIcons.newCall
		ToolTip.text: qsTr("call_action_start_new_call_hint")
		Accessible.name: ToolTip.text
		onToggled: {
			console.log("checked newcall changed", checked)
			mainItem.panelToggled(newCallButton, "newCallPanel")
		}
	}
	CheckableButton {
		id: callListButton
		objectName: "callListButton"
		Layout.preferredWidth: Utils.getSizeWithScreenRatio(55)
		Layout.preferredHeight: Utils.getSizeWithScreenRatio(55)
		icon.width: Utils.getSizeWithScreenRatio(32)
		icon.height: Utils.getSizeWithScreenRatio(32)
		iconUrl: AppIcons.callList
		ToolTip.text: qsTr("call_display_call_list_hint")
		Accessible.name: ToolTip.text
		KeyNavigation.tab: mainItem.startingCall ? callListButton.nextItemInFocusChain(true) : mainItem.endCallButton
		onToggled: mainItem.panelToggled(callListButton, "callListPanel")
	}
}
