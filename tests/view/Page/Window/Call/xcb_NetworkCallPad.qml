import QtQuick
import QtTest
import ViewTest
import Kestrova
import UtilsCpp

// A call to a real phone (baresip registered at the tests' lab, Kamailio on loopback) from the lab's account: the
// calls window's dial pad sends what is clicked or typed on it to the phone, which receives each digit as a
// key-pad event. The picture goes to build/screenshots/NetworkCallPad/.
ViewTestCase {
	id: testCase
	name: "NetworkCallPad"
	when: windowShown

	function initTestCase() {
		AppCpp.coreStarted = true
	}
	function cleanupTestCase() {
		verify(callHelper.finishCalls([]))
		UtilsCpp.closeCallsWindow()
		sipLabHelper.stop()
	}

	function test_padReachesThePhone() {
		const lab = sipLabHelper.startWithPhone()
		verify(lab.ok, lab.why)
		verify(sipLabHelper.useLabAccount(), "the lab's account registered")
		const call = callHelper.outgoingCall(lab.phone)
		tryCompare(call.core, "state", KestrovaEnums.CallState.StreamsRunning, 30000)
		const window = UtilsCpp.getOrCreateCallsWindow(call)
		verify(window)
		window.show()
		tryVerify(() => window.visible, 10000)
		window.requestActivate()
		tryVerify(() => window.active, 5000)
		window.autoCloseWindow.interval = 3600000
		tryCompare(window, "callState", KestrovaEnums.CallState.StreamsRunning, 10000)
		window.togglePanel("dialerPanel")
		tryCompare(window, "panelPageName", "dialerPanel")
		const page = window.rightPanel.contentLoader.item
		verify(screenHelper.waitForFrame(window.contentItem))

		// A click on the pad's key, then a key of the keyboard's keypad.
		let five = null
		tryVerify(() => (five = findChild(page.numericPad, "key5")) !== null)
		mouseClick(five)
		tryCompare(page.dialerField.textField, "text", "5")
		tryVerify(() => sipLabHelper.phoneDigits() === "5", 20000, "the phone received: " + sipLabHelper.phoneDigits())
		screenHelper.keyClick(window, Qt.Key_7, Qt.KeypadModifier)
		screenHelper.keyClick(window, Qt.Key_NumberSign)
		tryCompare(page.dialerField.textField, "text", "57#")
		tryVerify(() => sipLabHelper.phoneDigits() === "57#", 20000, "the phone received: " + sipLabHelper.phoneDigits())

		const image = screenHelper.grabWindow(window, screenHelper.screenshotPath("NetworkCallPad", "dial-pad"))
		verifyShows(image, window.contentItem, "dial-pad", [page.numericPad, page.dialerField])
	}
}
