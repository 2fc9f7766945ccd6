import QtQuick
import Kestrova
import UtilsCpp

// How the calls window goes on when a call ends: the user's own ends marked, the window moved on to the call
// that remains, the waiting room given back its join page, or the window closed after the last call.
QtObject {
	id: mainItem

	// The calls window (its shown call, its ending of calls), and its parts that follow a call's end.
	property var window: null
	property CallsWindowMiddleArea area: null
	property CallProxy calls: null
	property CallsWindowJoin joining: null
	property CallsWindowControlBar bar: null
	property Timer autoClose: null
	// The calls the user ended here (by their SDK identity, which every copy of a call shares): the end text and
	// the close delay of the shown call say who ended it, not whether the user ended some call.
	property var endedByUser: []

	function markEndedByUser(core) {
		if (core && core.callId && mainItem.endedByUser.indexOf(core.callId) === -1)
			mainItem.endedByUser = mainItem.endedByUser.concat([core.callId])
	}
	// The user ends a call (the bar, a row of the call list): it is marked as theirs, then ended.
	function endCall(callToFinish) {
		if (callToFinish && callToFinish.core) {
			mainItem.markEndedByUser(callToFinish.core)
			mainItem.window._terminate(callToFinish.core)
		} else if (!mainItem.calls.haveCall) {
			UtilsCpp.closeCallsWindow()
		}
	}
	function callEnded(endedCall) {
		const core = endedCall ? endedCall.core : null
		// The meeting being joined from the waiting room went no further: the room takes the user back to its
		// join page, with what happened, and the window stays. A call that ended before the window saw its end
		// (the list then has none left) tells its reason all the same.
		const joined = core ? core : !mainItem.calls.haveCall && mainItem.window.call ? mainItem.window.call.core : null
		if ((core || !mainItem.calls.haveCall) && mainItem.area.waitingRoomJoining && !mainItem.window._shownCallUp
		        && !mainItem.joining.givenUp) {
			const reason = joined && joined.lastErrorMessage.length > 0 ? joined.lastErrorMessage
			                                                             : AppCpp.calls.lastErrorMessage
			mainItem.window.joinConferenceFailed(reason.length > 0 ? reason : qsTr("conference_join_failed"))
			if (mainItem.calls.haveCall)
				mainItem.showCall(mainItem.calls.currentCall)
			return
		}
		if (core && core.state === KestrovaEnums.CallState.Error)
			mainItem.area.showInCallItem()
		if (!mainItem.calls.haveCall) {
			// The waiting room stays for another try, unless the user gave the join up.
			if (mainItem.area.waitingRoomShown && !mainItem.joining.givenUp)
				return
			if (core && core.isConference) {
				UtilsCpp.closeCallsWindow()
			} else {
				mainItem.bar.setButtonsEnabled(false)
				// The delay of the call shown when the last one went.
				mainItem.autoClose.interval = mainItem.window.callTerminatedByUser ? 1500 : 2500
				mainItem.autoClose.restart()
			}
		} else {
			if (mainItem.area.waitingRoomShown)
				mainItem.area.showInCallItem()
			// Without another current call the ended one stays in view, its end text with it.
			mainItem.showCall(mainItem.calls.currentCall)
		}
	}
	// The list's copy of the call already shown is the same call: the shown copy stays (it knows how the call went).
	function showCall(listed) {
		if (!listed || !listed.core)
			return
		if (mainItem.window._callCore && listed.core.callId.length > 0
		        && listed.core.callId === mainItem.window._callCore.callId)
			return
		UtilsCpp.setWindowCall(mainItem.window, listed)
	}
}
