import QtQuick
import QtTest
import ViewTest
import Kestrova
import UtilsCpp

// A video call to a real phone that sends back what it decodes (baresip's video bridge, VP8, registered at the
// tests' lab, Kamailio on loopback), the program's camera being the test pattern: the calls window's large tile
// shows the phone's pictures, which move between two pictures of the window (the pattern's block and number), as
// they came over the network twice. Saved to build/screenshots/NetworkVideoEcho/.
ViewTestCase {
	id: testCase
	name: "NetworkVideoEcho"
	when: windowShown

	Component {
		id: callsComponent
		CallProxy {
			sourceModel: AppCpp.calls
		}
	}

	function initTestCase() {
		AppCpp.coreStarted = true
	}
	function cleanupTestCase() {
		verify(callHelper.finishCalls([]))
		UtilsCpp.closeCallsWindow()
		sipLabHelper.stop()
	}

	// A tile's part in a picture of its window, in the picture's pixels: the fractions of its width and height
	// given (the preview overlaps the large tile's lower right corner, its name its bottom).
	function part(image, window, tile, left, top, right, bottom) {
		const ratio = screenHelper.imageSize(image).width / window.contentItem.width
		const at = tile.mapToItem(window.contentItem, tile.width * left, tile.height * top)
		return {x: Math.round(at.x * ratio), y: Math.round(at.y * ratio),
		        width: Math.round(tile.width * (right - left) * ratio),
		        height: Math.round(tile.height * (bottom - top) * ratio)}
	}
	function changedIn(a, b, area) {
		return screenHelper.changedIn(a, b, area.x, area.y, area.width, area.height)
	}
	// A tile shows the test pattern: its yellow, cyan and magenta bars along its middle row.
	function pattern(image, window, tile) {
		const ratio = screenHelper.imageSize(image).width / window.contentItem.width
		const found = {yellow: false, cyan: false, magenta: false}
		for (let i = 0; i <= 40; ++i) {
			const at = tile.mapToItem(window.contentItem, tile.width * i / 40, tile.height * 0.6)
			const c = screenHelper.pixel(image, Math.round(at.x * ratio), Math.round(at.y * ratio))
			if (c.r > 0.75 && c.g > 0.75 && c.b < 0.3) found.yellow = true
			if (c.r < 0.3 && c.g > 0.75 && c.b > 0.75) found.cyan = true
			if (c.r > 0.75 && c.g < 0.3 && c.b > 0.75) found.magenta = true
		}
		return found.yellow && found.cyan && found.magenta
	}
	// Polls a condition, however long each look at it takes, until it holds or the time is over.
	function within(timeout, condition) {
		const end = Date.now() + timeout
		while (!condition()) {
			if (Date.now() > end) return false
			wait(100)
		}
		return true
	}
	function shoot(window, name) {
		screenHelper.waitForFrame(window.contentItem)
		return screenHelper.grabWindow(window, screenHelper.screenshotPath("NetworkVideoEcho", name))
	}

	function test_thePhonesPicturesMove() {
		const lab = sipLabHelper.startWithPhone(true, true)
		verify(lab.ok, lab.why)
		verify(sipLabHelper.useLabAccount(), "the lab's account registered")
		verify(sipLabHelper.useTestPattern(), "the test pattern is the camera")
		UtilsCpp.createCall(lab.phone, {"localVideoEnabled": true})
		const calls = createTemporaryObject(callsComponent, testCase)
		tryCompare(calls, "count", 1, 30000)
		const window = UtilsCpp.getOrCreateCallsWindow(calls.getAt(0))
		verify(window)
		window.show()
		tryVerify(() => window.visible, 10000)
		window.autoCloseWindow.interval = 3600000
		tryCompare(window, "callState", KestrovaEnums.CallState.StreamsRunning, 30000)
		const call = window.call
		tryVerify(() => call.core.remoteVideoEnabled && call.core.cameraEnabled, 20000)
		let layout = null
		tryVerify(() => (layout = findChild(window.contentItem, "windowCallLayout")) !== null, 10000)
		let large = null
		tryVerify(() => (large = findChild(layout, "activeSpeakerSticker")) !== null, 10000)
		tryVerify(() => findChild(large, "cameraItem") !== null, 10000)
		// The large tile's upper middle, clear of the preview in its lower right corner.
		let first = null, second = null, seen = ""
		verify(within(30000, () => {
			first = shoot(window, "echo-first")
			wait(500)
			second = shoot(window, "echo-second")
			const remote = part(second, window, large, 0.1, 0.1, 0.7, 0.7)
			seen = "pattern " + pattern(first, window, large) + " then " + pattern(second, window, large)
			       + ", changed " + changedIn(first, second, remote)
			// Both pictures of video, not the avatar then the first frame.
			return pattern(first, window, large) && pattern(second, window, large) && changedIn(first, second, remote) > 0
		}), "the large tile shows the phone's moving pictures: " + seen)
		verifyShows(second, window.contentItem, "echo-second", [large])
		window.endCall(call)
	}
}
