import QtQuick
import QtTest
import ViewTest
import Kestrova

// The video surface with OpenGL under Xvfb (ctest entries tst_view.CameraGui.<render loop>): the placeholder and
// its request for a new item, the preview switched on and off by its users, a call handle replaced, and a grid
// of two conference devices drawing their patterns (build/screenshots/CameraGui/grid-<loop>.png).
ViewTestCase {
	id: testCase
	name: "CameraGui"
	when: windowShown
	visible: true
	width: 640
	height: 360

	Component {
		id: cameraComponent
		CameraGui {
			width: 160
			height: 120
		}
	}
	Component {
		id: spyComponent
		SignalSpy {}
	}

	// A tile as the views make it: the avatar until the video is ready, and a new item when the old one asks.
	Component {
		id: tileComponent
		Item {
			id: tile
			property var device
			property alias camera: loader.item
			property int replaced: 0
			width: 300
			height: 220
			Rectangle {
				id: avatar
				objectName: "avatar"
				anchors.fill: parent
				color: "#6C7A89"
				visible: !loader.item || !loader.item.isReady
				Text {
					anchors.centerIn: parent
					text: "avatar"
					color: "white"
					textFormat: Text.PlainText
				}
			}
			Loader {
				id: loader
				anchors.fill: parent
				sourceComponent: CameraGui {
					qmlName: "tile"
					participantDevice: tile.device
					visible: isReady
					onRequestNewRenderer: {
						tile.replaced++
						loader.active = false
						loader.active = true
					}
				}
			}
		}
	}

	function renderLoop() {
		return appHelper.environment("QSG_RENDER_LOOP")
	}

	function cleanup() {
		appHelper.releaseSdkThread()
		videoHelper.setNativeWindowsAvailable(true)
		videoHelper.setVideoFramesFlowing(true)
	}

	// Left as it is made: no source, the placeholder, a line saying so, and a request for a new item a second later.
	function test_initialItemFallsBack() {
		logHelper.captureMessages()
		const camera = createTemporaryObject(cameraComponent, testCase, {qmlName: "idle"})
		const spy = createTemporaryObject(spyComponent, testCase, {target: camera, signalName: "requestNewRenderer"})
		compare(camera.isReady, false)
		wait(500)
		compare(spy.count, 0)
		spy.wait(3000)
		compare(camera.isReady, false)
		verify(logHelper.capturedCount(0, "Setting Camera to Dummy, -1") + logHelper.capturedCount(4, "Setting Camera to Dummy, -1") >= 1)
		logHelper.stopCapture()
	}

	// No renderer from the SDK: the placeholder, then a new item that gets one.
	function test_noRendererThenOne() {
		videoHelper.setNativeWindowsAvailable(false)
		const camera = createTemporaryObject(cameraComponent, testCase, {qmlName: "late", isPreview: true})
		const spy = createTemporaryObject(spyComponent, testCase, {target: camera, signalName: "requestNewRenderer"})
		spy.wait(3000)
		compare(camera.isReady, false)
		videoHelper.setNativeWindowsAvailable(true)
		const next = createTemporaryObject(cameraComponent, testCase, {qmlName: "again", isPreview: true})
		tryCompare(next, "isReady", true, 5000)
	}

	// The SDK thread too busy to answer in time: the item shows the placeholder, and the SDK thread, when it comes
	// to the request, makes no renderer that nobody would take (or free).
	function test_lateRendererIsNotMade() {
		const before = videoHelper.nativeWindowCount()
		appHelper.holdSdkThreadUntilReleased()
		const camera = createTemporaryObject(cameraComponent, testCase, {qmlName: "late", isPreview: true})
		const spy = createTemporaryObject(spyComponent, testCase, {target: camera, signalName: "requestNewRenderer"})
		// The wait ran out: the placeholder, and a new item asked for.
		spy.wait(videoHelper.cameraSdkWaitMs() + 10000)
		compare(camera.isReady, false)
		verify(appHelper.releaseSdkThread(), "the SDK thread held until the item gave up")
		appHelper.waitForSdkThread()
		compare(videoHelper.nativeWindowCount(), before)
	}

	// A preview item switches the preview on and draws it; the preview stays on, drawn, while another item shows it.
	function test_previewUsers() {
		const before = videoHelper.nativeWindowRenderCount()
		const first = cameraComponent.createObject(testCase, {qmlName: "first", isPreview: true})
		verify(videoHelper.previewEnabled())
		tryCompare(first, "isReady", true, 5000)
		tryVerify(function () { return videoHelper.nativeWindowRenderCount() > before + 5 }, 5000)
		tryVerify(function () { return videoHelper.previewDrawsVideo() }, 5000)
		const second = cameraComponent.createObject(testCase, {qmlName: "second", isPreview: true, x: 200})
		tryCompare(second, "isReady", true, 5000)
		second.destroy()
		wait(50)
		verify(videoHelper.previewEnabled())
		// The first item shows the preview again: the second, drawn last, handed the output back.
		verify(videoHelper.previewDrawsVideo())
		first.destroy()
		wait(50)
		verify(!videoHelper.previewEnabled())
		// Each item's registry entry went with it.
		tryVerify(function () { return videoHelper.cameraRegistrySize() === 0 }, 5000)
	}

	// A window draws its source's pattern only while the source has video: an audio call's stays black and gets
	// no frame (nor a repaint for one), the preview's draws once the preview is on.
	function test_patternsOnlyWithVideo() {
		const call = callHelper.establishedCall("sip:audio@example.org")
		const rendered = videoHelper.nativeWindowRenderCount()
		const camera = createTemporaryObject(cameraComponent, testCase, {qmlName: "audio", call: call})
		tryCompare(camera, "isReady", true, 5000)
		tryVerify(function () { return videoHelper.callDrawsVideo(call) }, 5000)
		tryVerify(function () { return videoHelper.nativeWindowRenderCount() > rendered }, 5000)
		const patterns = videoHelper.nativeWindowPatternCount()
		const preview = createTemporaryObject(cameraComponent, testCase, {qmlName: "preview", isPreview: true, x: 200})
		tryCompare(preview, "isReady", true, 5000)
		tryVerify(function () { return videoHelper.nativeWindowPatternCount() > patterns + 5 }, 5000)
		compare(videoHelper.callWindowFrame(call), 0)
	}

	// Another call handle: the old call stops drawing here and the new one draws into the same renderer.
	function test_callReplaced() {
		const callA = callHelper.establishedCall("sip:ada@example.org")
		const callB = callHelper.establishedCall("sip:bo@example.org")
		const camera = createTemporaryObject(cameraComponent, testCase, {qmlName: "call", call: callA})
		tryCompare(camera, "isReady", true, 5000)
		tryVerify(function () { return videoHelper.callDrawsVideo(callA) }, 5000)
		camera.call = callB
		tryVerify(function () { return videoHelper.callDrawsVideo(callB) }, 5000)
		tryVerify(function () { return !videoHelper.callDrawsVideo(callA) }, 5000)
	}

	// Two devices of a meeting in a grid: each tile shows its avatar until its video is ready, then the pattern.
	function test_gridOfTwoDevices() {
		const devices = callHelper.conferenceDevices(["sip:anna@example.org", "sip:bert@example.org"])
		compare(devices.length, 2)
		const first = createTemporaryObject(tileComponent, testCase, {device: devices[0], x: 10, y: 10})
		const second = createTemporaryObject(tileComponent, testCase, {device: devices[1], x: 320, y: 10})
		// Nothing drawn yet: the avatars show.
		verify(findChild(first, "avatar").visible)
		verify(findChild(second, "avatar").visible)
		tryVerify(function () { return first.camera && first.camera.isReady && second.camera && second.camera.isReady }, 10000)
		verify(!findChild(first, "avatar").visible)
		verify(!findChild(second, "avatar").visible)
		// Frames go on: grab once a few have been drawn.
		const rendered = videoHelper.nativeWindowRenderCount()
		tryVerify(function () { return videoHelper.nativeWindowRenderCount() > rendered + 10 }, 5000)
		const path = screenHelper.screenshotPath("CameraGui", "grid-" + renderLoop())
		let saved = false
		let image = null
		verify(testCase.grabToImage(function (result) {
			saved = result.saveToFile(path)
			image = result.image
		}))
		tryVerify(function () { return image !== null }, 60000)
		verify(saved, path)
		// The tiles' corners show their source's colour, not the avatar's grey nor black.
		const a = screenHelper.pixel(image, 20, 200)
		const b = screenHelper.pixel(image, 330, 200)
		verify(!Qt.colorEqual(a, "#6C7A89") && !Qt.colorEqual(a, "black"), a)
		verify(!Qt.colorEqual(b, "#6C7A89") && !Qt.colorEqual(b, "black"), b)
		verify(!Qt.colorEqual(a, b))
	}
}
