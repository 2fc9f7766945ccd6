import QtQuick
import QtTest
import ViewTest
import Kestrova
import UtilsCpp

// A video call to a real phone (baresip with its fake camera and VP8, registered at the tests' lab, Kamailio on
// loopback) placed as the video call button places one, the program's camera being the test pattern: the calls
// window's large tile shows the phone's pictures (its fake camera's colour bars, new frames drawn), its
// preview the moving pattern; the camera button switches the
// camera off (the phone decodes nothing more, the preview shows no picture) and on again. Read back in the
// window's pictures, saved to build/screenshots/NetworkVideoCall/.
ViewTestCase {
	id: testCase
	name: "NetworkVideoCall"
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

	// A tile of a layout made again while its window was looked at may be gone (null) or no longer an item.
	function isTile(tile) {
		return !!tile && typeof tile.mapToItem === "function"
	}
	// A tile's part in a picture of its window, in the picture's pixels: the fractions of its width and height
	// given (the preview overlaps the large tile's lower right corner, its name its bottom).
	function part(image, window, tile, left, top, right, bottom) {
		if (!isTile(tile))
			return {x: 0, y: 0, width: 0, height: 0}
		const ratio = screenHelper.imageSize(image).width / window.contentItem.width
		const at = tile.mapToItem(window.contentItem, tile.width * left, tile.height * top)
		return {x: Math.round(at.x * ratio), y: Math.round(at.y * ratio),
		        width: Math.round(tile.width * (right - left) * ratio),
		        height: Math.round(tile.height * (bottom - top) * ratio)}
	}
	function changedIn(a, b, area) {
		return screenHelper.changedIn(a, b, area.x, area.y, area.width, area.height)
	}
	// The large tile shows the phone's fake camera: red, green and blue bars from left to right, its picture
	// (4:3) centred in the tile's height.
	function bars(image, window, tile) {
		const ratio = screenHelper.imageSize(image).width / window.contentItem.width
		const near = (x, r, g, b) => {
			if (!isTile(tile))
				return false
			const at = tile.mapToItem(window.contentItem, tile.width * x, tile.height * 0.3)
			if (!at)
				return false
			const c = screenHelper.pixel(image, Math.round(at.x * ratio), Math.round(at.y * ratio))
			return Math.abs(c.r - r) < 0.25 && Math.abs(c.g - g) < 0.25 && Math.abs(c.b - b) < 0.25
		}
		return near(0.3, 1, 0, 0) && near(0.5, 0, 1, 0) && near(0.7, 0, 0, 1)
	}
	// The preview shows the test pattern: its yellow, cyan and magenta bars along its middle row.
	function pattern(image, window, tile) {
		const ratio = screenHelper.imageSize(image).width / window.contentItem.width
		const found = {yellow: false, cyan: false, magenta: false}
		for (let i = 0; i <= 40 && isTile(tile); ++i) {
			const at = tile.mapToItem(window.contentItem, tile.width * i / 40, tile.height * 0.6)
			if (!at)
				break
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
		return screenHelper.grabWindow(window, screenHelper.screenshotPath("NetworkVideoCall", name))
	}

	function test_videoCallWithThePhone() {
		const lab = sipLabHelper.startWithPhone(true)
		verify(lab.ok, lab.why)
		verify(sipLabHelper.useLabAccount(), "the lab's account registered")
		verify(sipLabHelper.useTestPattern(), "the test pattern is the camera")
		// What the contact's video call button starts.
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
		tryVerify(() => call.core.remoteVideoEnabled && call.core.cameraEnabled, 20000,
		          "video both ways: remote " + call.core.remoteVideoEnabled + ", camera " + call.core.cameraEnabled)
		let layout = null
		tryVerify(() => (layout = findChild(window.contentItem, "windowCallLayout")) !== null, 10000)
		let large = null
		tryVerify(() => (large = findChild(layout, "activeSpeakerSticker")) !== null, 10000)
		let preview = findChild(layout, "preview")
		tryVerify(() => preview.visible && findChild(preview, "cameraItem") !== null, 10000)
		tryVerify(() => findChild(large, "cameraItem") !== null, 10000)
		// The phone decodes the pattern.
		verify(within(30000, () => sipLabHelper.phoneSeesPicture(screenHelper.screenshotPath("NetworkVideoCall",
		                                                                                  "phone-received"))),
		       "the phone decodes the pattern")

		// The phone's pictures in the large tile: its fake camera's red, green and blue bars (no avatar), new ones
		// drawn between two pictures of the window; the preview's pattern moving meanwhile.
		// The layout is made again once the call's layout is known (late under load), and may be again later: each
		// look reads it and its tiles anew, and one made again meanwhile is looked at again.
		const readTiles = () => {
			layout = findChild(window.contentItem, "windowCallLayout")
			large = layout ? findChild(layout, "activeSpeakerSticker") : null
			preview = layout ? findChild(layout, "preview") : null
			return isTile(large) && isTile(preview)
		}
		const sameTiles = () => findChild(window.contentItem, "windowCallLayout") === layout
		                        && findChild(layout, "activeSpeakerSticker") === large
		                        && findChild(layout, "preview") === preview && isTile(large) && isTile(preview)
		let first = null, second = null, seen = ""
		verify(within(30000, () => {
			if (!readTiles())
				return false
			const drawn = videoHelper.callWindowFrame(call)
			first = shoot(window, "remote-first")
			wait(500)
			second = shoot(window, "remote-second")
			if (!sameTiles())
				return false
			const local = part(second, window, preview, 0.05, 0.05, 0.95, 0.75)
			seen = "bars " + bars(second, window, large) + ", frames " + drawn + " then "
			       + videoHelper.callWindowFrame(call) + ", preview pattern " + pattern(second, window, preview)
			       + ", changed " + changedIn(first, second, local)
			return bars(second, window, large) && videoHelper.callWindowFrame(call) > drawn
			       && pattern(second, window, preview) && changedIn(first, second, local) > 0
		}), "the tiles show video: " + seen)
		verifyShows(second, window.contentItem, "remote-second", [large, preview])

		// Camera off from the window's button: the phone decodes nothing more, the preview shows no picture.
		const button = findChild(findChild(window.contentItem, "bottomButtonsLayout"), "videoCameraButton")
		verify(button && button.visible && button.enabled, "the camera button")
		mouseClick(button)
		tryVerify(() => !call.core.cameraEnabled, 10000)
		tryCompare(window, "callState", KestrovaEnums.CallState.StreamsRunning, 20000)
		tryVerify(() => readTiles() && findChild(preview, "cameraItem") === null, 10000)
		verify(sipLabHelper.phoneSeesNothing(screenHelper.screenshotPath("NetworkVideoCall", "phone-nothing")),
		       "the phone still decodes pictures")
		// The avatar in its place stays still: the pattern's number and block would move.
		let off = null
		verify(within(10000, () => {
			if (!readTiles())
				return false
			const before = shoot(window, "camera-off-first")
			wait(300)
			off = shoot(window, "camera-off")
			if (!sameTiles())
				return false
			const local = part(off, window, preview, 0.05, 0.05, 0.95, 0.75)
			seen = "preview changed " + changedIn(before, off, local) + ", bars " + bars(off, window, large)
			return changedIn(before, off, local) === 0 && !pattern(off, window, preview) && bars(off, window, large)
		}), "the preview shows no picture, the phone's still: " + seen)
		verifyShows(off, window.contentItem, "camera-off", [preview])
		// The phone's pictures go on arriving meanwhile.
		verify(readTiles() && findChild(large, "cameraItem") !== null)

		// On again: the pattern reaches the phone and the preview again.
		mouseClick(button)
		tryVerify(() => call.core.cameraEnabled, 10000)
		verify(within(30000, () => sipLabHelper.phoneSeesPicture(screenHelper.screenshotPath("NetworkVideoCall",
		                                                                                  "phone-received-again"))),
		       "the phone decodes the pattern again")
		let on = null
		verify(within(30000, () => {
			if (!readTiles())
				return false
			on = shoot(window, "camera-on-again")
			if (!sameTiles())
				return false
			seen = "preview pattern " + pattern(on, window, preview) + ", bars " + bars(on, window, large)
			return pattern(on, window, preview) && bars(on, window, large)
		}), "the preview shows the pattern again: " + seen)
		verifyShows(on, window.contentItem, "camera-on-again", [large, preview])
		window.endCall(call)
	}
}
