import QtQuick
import QtTest
import ViewTest
import Kestrova
import SettingsCpp
import UtilsCpp

// The program's calls window as a user sees it, on calls of the simulated service, written to
// build/screenshots/CallsWindow/: ringing, connected, paused by the other side, ended, and a meeting's waiting
// room; the hang-up button is drawn in the danger colour.
ViewTestCase {
	id: testCase
	name: "CallsWindow"
	when: windowShown

	property bool coreWasStarted

	function initTestCase() {
		testCase.coreWasStarted = AppCpp.coreStarted
		AppCpp.coreStarted = true
		tryVerify(() => AppCpp.calls !== null)
	}
	function cleanupTestCase() {
		verify(callHelper.finishCalls(["sip:viewer@example.org"]))
		UtilsCpp.closeCallsWindow()
		AppCpp.coreStarted = testCase.coreWasStarted
	}

	function demo(user) {
		return "sip:" + user + "@" + SettingsCpp.defaultDomain
	}
	function sizeTag(window) {
		return window.width + "x" + window.height
	}
	// The window's picture, which must show what it is taken for.
	function shoot(window, name, subjects) {
		verify(screenHelper.waitForFrame(window.contentItem))
		const image = screenHelper.grabWindow(window, screenHelper.screenshotPath("CallsWindow", name + "-" + sizeTag(window)))
		verifyShows(image, window.contentItem, name, subjects)
		return image
	}
	// The colour at the centre of an item of the window, in the picture of the window.
	function centreColour(window, image, item) {
		const centre = item.mapToItem(window.contentItem, item.width / 2, item.height / 2)
		const ratio = screenHelper.imageSize(image).width / window.contentItem.width
		return screenHelper.pixel(image, Math.round(centre.x * ratio), Math.round(centre.y * ratio))
	}

	function test_statesOfACall() {
		const ringing = callHelper.outgoingCall(demo("noanswer"))
		tryVerify(() => ringing.core.state === KestrovaEnums.CallState.OutgoingRinging, 10000)
		const window = UtilsCpp.getOrCreateCallsWindow(ringing)
		window.show()
		tryVerify(() => window.visible)
		const bar = window.bottomButtonsLayout
		tryVerify(() => bar.visible && findChild(window.contentItem, "windowCallLayout") !== null, 10000)
		let image = shoot(window, "ringing", bar.endCallButton)
		verify(Qt.colorEqual(centreColour(window, image, bar.endCallButton), DefaultStyle.danger_500_main))
		ringing.core.lTerminate()
		tryVerify(() => window.autoCloseWindow.running, 10000)

		const call = callHelper.establishedCall("sip:quinn@example.org")
		tryCompare(call.core, "state", KestrovaEnums.CallState.StreamsRunning, 10000)
		window.call = call
		tryVerify(() => bar.connectedCallButtons.visible && bar.endCallButton.enabled, 10000)
		image = shoot(window, "connected", [bar.endCallButton, bar.connectedCallButtons])
		verify(Qt.colorEqual(centreColour(window, image, bar.endCallButton), DefaultStyle.danger_500_main))

		verify(callHelper.pauseByRemote(call, true))
		tryCompare(window, "callState", KestrovaEnums.CallState.PausedByRemote, 10000)
		shoot(window, "paused-by-remote", () => findChild(window.contentItem, "windowCallLayout"))
		verify(callHelper.pauseByRemote(call, false))
		tryCompare(window, "callState", KestrovaEnums.CallState.StreamsRunning, 10000)

		mouseClick(bar.endCallButton)
		const text = findChild(findChild(window.contentItem, "windowCallLayout"), "callTerminatedText")
		tryVerify(() => text.visible, 10000)
		compare(text.text, "You have ended the call")
		shoot(window, "ended", text)
		tryVerify(() => screenHelper.appCallsWindow() === null, 10000)
	}

	function test_waitingRoom() {
		// Meetings are scheduled from a default account.
		callHelper.useViewerAccount()
		const uri = callHelper.scheduleMeeting("Quarterly review", [demo("echo")])
		verify(uri.length > 0)
		const entry = callHelper.historyEntry("", uri, "Quarterly review")
		const window = UtilsCpp.getOrCreateCallsWindow()
		window.setupConference(entry.core.conferenceInfo)
		window.show()
		tryVerify(() => window.visible)
		const room = findChild(window.contentItem, "waitingRoom")
		verify(room)
		shoot(window, "waiting-room", findChild(room, "waitingRoomCancelButton"))
		mouseClick(findChild(room, "waitingRoomCancelButton"))
		compare(screenHelper.appCallsWindow(), null)
	}
}
