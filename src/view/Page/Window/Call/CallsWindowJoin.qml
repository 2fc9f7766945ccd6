import QtQuick
import Kestrova
import UtilsCpp

// A meeting joined from the calls window's waiting room: its call started with the user's choices, those
// choices applied to the call once it can take them, and a join refused or given up.
QtObject {
	id: mainItem

	// The calls window (its call, its call starter and its ending of calls), its middle area and its calls.
	property var window: null
	property CallsWindowMiddleArea area: null
	property CallProxy calls: null
	// What the user chose in the waiting room, for the joined call: applied to it as soon as it can take it.
	property var choices: null
	// Giving up a joining meeting is not the user ending a call.
	property bool givenUp: false

	function start(uri, options) {
		if (!uri || String(uri).length === 0) {
			mainItem.failed(qsTr("conference_error_empty_uri"))
			return
		}
		// A plain map of the choices, whatever the caller's object; the room's later changes follow them until
		// the call is up.
		const choices = {
			"microEnabled": !options || options["microEnabled"] !== false,
			"localVideoEnabled": !!options && options["localVideoEnabled"] === true,
			"fromCallsWindow": true
		}
		mainItem.givenUp = false
		mainItem.choices = {"uri": String(uri), "microEnabled": choices.microEnabled,
		                    "localVideoEnabled": choices.localVideoEnabled,
		                    "speakerEnabled": !options || options["speakerEnabled"] !== false}
		mainItem.window.callStarter(String(uri), choices)
	}
	// A join refused before or after its call was made: said here, and the waiting room shows its join page again.
	function failed(message) {
		mainItem.choices = null
		mainItem.area.joinFailed()
		UtilsCpp.showInformationPopup(qsTr("information_popup_error_title"), String(message), false, mainItem.window)
	}
	function updateChoices(microEnabled, localVideoEnabled, speakerEnabled) {
		if (!mainItem.choices)
			return
		mainItem.choices.microEnabled = microEnabled
		mainItem.choices.localVideoEnabled = localVideoEnabled
		mainItem.choices.speakerEnabled = speakerEnabled
		mainItem.applyChoices(false)
	}
	function applyChoices(running) {
		const choices = mainItem.choices
		// Read from the call itself: the handlers of a new call run before the bindings that follow it.
		const core = mainItem.window.call ? mainItem.window.call.core : null
		if (!choices || !core || core.remoteAddress !== choices.uri)
			return
		// Muting works at any time; the camera, once the media flow.
		if (core.microphoneMuted === choices.microEnabled)
			mainItem._setMicrophoneMuted(core, !choices.microEnabled)
		if (core.speakerMuted === choices.speakerEnabled)
			mainItem._setSpeakerMuted(core, !choices.speakerEnabled)
		if (running) {
			if (core.cameraEnabled !== choices.localVideoEnabled)
				mainItem._setCameraEnabled(core, choices.localVideoEnabled)
			mainItem.choices = null
		}
	}
	// Untyped, so left to the interpreter: a compiled call of a core's signal is not always one.
	function _setMicrophoneMuted(core, muted) {
		core.lSetMicrophoneMuted(muted)
	}
	function _setSpeakerMuted(core, muted) {
		core.lSetSpeakerMuted(muted)
	}
	function _setCameraEnabled(core, enabled) {
		core.lSetCameraEnabled(enabled)
	}
	function giveUp() {
		mainItem.givenUp = true
		if (mainItem.window.call && mainItem.window.call.core)
			mainItem.window._terminate(mainItem.window.call.core)
		else if (!mainItem.calls.haveCall)
			UtilsCpp.closeCallsWindow()
	}
}
