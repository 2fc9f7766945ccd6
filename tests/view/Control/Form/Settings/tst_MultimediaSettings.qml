import QtQuick
import QtTest
import ViewTest
import Kestrova
import SettingsCpp

// The media form in its two places: on the settings page it edits the settings alone; beside a call its
// gains go to the call at once, through the settings' requests, and no setting is marked unsaved.
ViewTestCase {
	id: testCase
	name: "MultimediaSettings"
	when: windowShown
	visible: true
	width: 700
	height: 900

	property real savedPlayback
	property real savedCapture
	property bool savedVideo

	Component {
		id: formComponent
		MultimediaSettings {
			width: testCase.width
		}
	}

	function initTestCase() {
		savedPlayback = SettingsCpp.playbackGain
		savedCapture = SettingsCpp.captureGain
		savedVideo = SettingsCpp.videoEnabled
	}
	function cleanup() {
		verify(callHelper.finishCalls([]))
		SettingsCpp.videoEnabled = savedVideo
		SettingsCpp.playbackGain = savedPlayback
		SettingsCpp.captureGain = savedCapture
		SettingsCpp.save()
		tryCompare(SettingsCpp, "isSaved", true, 5000)
	}

	// One step of the slider by the keyboard, away from the end it may stand at.
	function step(slider) {
		slider.forceActiveFocus()
		keyClick(slider.value > 0.5 ? Qt.Key_Left : Qt.Key_Right)
	}

	function test_gains_data() {
		return [
			{tag: "settings page, speakers", inCall: false, slider: "speakerGain", property: "playbackGain"},
			{tag: "settings page, microphone", inCall: false, slider: "microphoneGain", property: "captureGain"},
			{tag: "in call, speakers", inCall: true, slider: "speakerGain", property: "playbackGain"},
			{tag: "in call, microphone", inCall: true, slider: "microphoneGain", property: "captureGain"}
		]
	}
	function test_gains(data) {
		const call = data.inCall ? callHelper.establishedCall("sip:gains@example.org") : null
		const callGain = () => data.property === "playbackGain" ? settingsHelper.currentCallSpeakerGain()
		                                                          : settingsHelper.currentCallMicrophoneGain()
		const form = createTemporaryObject(formComponent, testCase, {call: call})
		const slider = findChild(form, data.slider)
		// The gains the test graph reports as it opens have reached the mirror: the step is the user's edit.
		settingsHelper.captureGraphUsers()
		wait(0)
		SettingsCpp.save()
		tryCompare(SettingsCpp, "isSaved", true, 5000)
		const before = callGain()
		if (data.inCall) {
			compare(before, 1.0, "a call starts at unity gain")
			tryCompare(slider, "value", 1.0, 5000)
		}
		step(slider)
		const moved = slider.value
		if (data.inCall) {
			tryVerify(() => Math.abs(callGain() - moved) < 0.001, 5000, "the call's gain")
			tryVerify(() => Math.abs(SettingsCpp[data.property] - moved) < 0.001, 5000, "reported back")
			compare(SettingsCpp.isSaved, true)
		} else {
			compare(SettingsCpp[data.property], moved)
			compare(SettingsCpp.isSaved, false)
			compare(callGain(), before, "no call: nothing applied")
		}
	}

	function test_groups() {
		const page = createTemporaryObject(formComponent, testCase, {ringerDevicesVisible: true})
		const inCall = createTemporaryObject(formComponent, testCase)
		verify(findChild(page, "ringerGroup").visible)
		verify(!findChild(inCall, "ringerGroup").visible, "beside a call no ringer")
		SettingsCpp.videoEnabled = true
		verify(findChild(page, "cameraGroup").visible)
		SettingsCpp.videoEnabled = false
		verify(!findChild(page, "cameraGroup").visible, "the camera follows video at once")
		// Two forms, one test graph; it goes with the last of them.
		compare(settingsHelper.captureGraphUsers(), 2)
		page.destroy()
		inCall.destroy()
		tryVerify(() => settingsHelper.captureGraphUsers() === 0, 5000)
	}

	// The meter asks every 50 ms and shows the simulated microphone's power; a form going gives back its one
	// reference of the test graph, not more.
	function test_polling() {
		const users = settingsHelper.captureGraphUsers()
		const other = createTemporaryObject(formComponent, testCase)
		const form = createTemporaryObject(formComponent, testCase)
		compare(settingsHelper.captureGraphUsers(), users + 2)
		const timer = findChild(form, "micTimer")
		compare(timer.interval, 50)
		verify(timer.repeat && timer.running)
		verify(settingsHelper.setCaptureLevel(-10))
		tryVerify(() => Math.abs(form.micLevel - 0.1) < 0.01, 5000, "-10 dB is a tenth of the power")
		// Drawn in decibels over the last 60: -10 dB fills five sixths of the track.
		const meter = findChild(form, "micMeter")
		tryVerify(() => Math.abs(findChild(meter, "meterFill").width - 5 / 6 * findChild(meter, "meterTrack").width) < 2)
		form.destroy()
		tryVerify(() => settingsHelper.captureGraphUsers() === users + 1, 5000)
		wait(200)
		compare(settingsHelper.captureGraphUsers(), users + 1, "one closeCallSettings")
		verify(other.micLevel >= 0)
	}
}
