import QtQuick
import Kestrova
import UtilsCpp

// What the calls window shows of a transfer: the progress popup, the failure toast, and "Call forwarded" on the
// main window. A blind transfer runs on the window's own call; an attended one runs on the other call (the one
// handed over to this call's party), followed from the confirmation until it ends.
QtObject {
	id: mainItem

	required property Window window
	// The window's call: the one a transfer is asked of, blind or attended.
	property CallCore callCore: null
	property QtObject attendedTransferCore: null

	function followAttendedTransfer(core) {
		mainItem.attendedTransferCore = core
	}

	function follow(state) {
		const S = KestrovaEnums.CallState
		console.log("Transfer state:", state)
		if (state === S.OutgoingInit) {
			const window = UtilsCpp.getOrCreateCallsWindow()
			if (window)
				window.showLoadingPopup(qsTr("call_transfer_in_progress_toast"), false)
		} else if (state === S.Error || state === S.End || state === S.Released || state === S.Connected) {
			const window = UtilsCpp.getOrCreateCallsWindow()
			if (window)
				window.closeLoadingPopup()
			if (state === S.Error) {
				UtilsCpp.showInformationPopup(qsTr("information_popup_error_title"), qsTr("call_transfer_failed_toast"),
				                              false, mainItem.window)
			} else if (state === S.Connected) {
				const main = UtilsCpp.getMainWindow()
				if (main) {
					UtilsCpp.smartShowWindow(main)
					main.transferCallSucceed()
				}
			}
		}
	}

	// A transfer that never started comes with no state of its own: the call goes on as it was, and the user
	// hears that nothing was done.
	function refused() {
		console.log("Transfer refused")
		mainItem.attendedTransferCore = null
		UtilsCpp.showInformationPopup(qsTr("information_popup_error_title"), qsTr("call_transfer_failed_toast"), false,
		                              mainItem.window)
	}
	property Connections _refusals: Connections {
		target: mainItem.callCore
		function onTransferRefused() {
			mainItem.refused()
		}
	}

	property Connections _attended: Connections {
		target: mainItem.attendedTransferCore
		function onTransferStateChanged() {
			const state = mainItem.attendedTransferCore.transferState
			const S = KestrovaEnums.CallState
			if (state === S.Error || state === S.End || state === S.Released || state === S.Connected)
				mainItem.attendedTransferCore = null
			mainItem.follow(state)
		}
	}
}
