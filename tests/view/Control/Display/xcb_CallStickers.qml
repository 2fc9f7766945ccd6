import QtQuick
import QtTest
import ViewTest
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The call tiles with OpenGL on a screen of the design size (ctest tst_view.CallStickers.1512x982): a video tile's
// rounded picture, the camera item a tile holds only while it should show video, the renewal of a tile that gets
// no renderer, and pictures of the tiles' states, a 2x2 grid and the active speaker with its side list
// (build/screenshots/CallStickers/).
ViewTestCase {
	id: testCase
	name: "CallStickers"
	when: windowShown
	visible: true
	width: 1512
	height: 982

	Component {
		id: stickerComponent
		Sticker {
			width: 300
			height: 180
		}
	}
	Component {
		id: devicesComponent
		ParticipantDeviceProxy {}
	}
	Component {
		id: gridComponent
		CallGridLayout {
			width: 1000
			height: 700
		}
	}
	Component {
		id: speakerComponent
		ActiveSpeakerLayout {
			width: 1512
			height: 982
		}
	}
	Rectangle {
		id: stage
		anchors.fill: parent
		color: DefaultStyle.grey_900
	}

	readonly property string anna: "sip:anna@example.org"
	readonly property string bert: "sip:bert@example.org"
	readonly property string cleo: "sip:cleo@example.org"
	property var meeting: null

	// One meeting of three parties for the cases; each case puts back what it changed.
	function meetingCall() {
		if (!meeting) {
			meeting = callHelper.meetingCall("Tiles", [anna, bert, cleo])
			verify(meeting)
		}
		return meeting
	}
	function device(address, call) {
		const devices = createTemporaryObject(devicesComponent, testCase, {currentCall: call ? call : meetingCall()})
		tryVerify(function() { return devices.count >= 4 })
		for (let i = 0; i < devices.count; ++i) {
			const d = devices.getAt(i)
			if (d.core.address === address)
				return d
		}
		fail("no device " + address)
	}
	function grab(item, name) {
		screenHelper.waitForFrame(item)
		let image = null
		let saved = false
		verify(item.grabToImage(function(result) {
			saved = result.saveToFile(screenHelper.screenshotPath("CallStickers", name))
			image = result.image
		}))
		tryVerify(function() { return image !== null }, 60000)
		verify(saved, name)
		return image
	}
	function near(colour, wanted, what) {
		const expected = Qt.lighter(wanted, 1) // a style token is a colour name
		const close = Math.abs(colour.r - expected.r) < 0.03 && Math.abs(colour.g - expected.g) < 0.03
		              && Math.abs(colour.b - expected.b) < 0.03
		verify(close, what + ": " + colour + " instead of " + expected)
	}

	function cleanup() {
		videoHelper.setNativeWindowsAvailable(true)
		videoHelper.setVideoFramesFlowing(true)
		logHelper.stopCapture()
	}
	function cleanupTestCase() {
		if (meeting)
			meeting.core.lTerminate()
	}

	// The video with rounded corners: transparent outside them, the source's own colour inside.
	function test_videoTile() {
		verify(callHelper.setDeviceVideo(meetingCall(), anna, true))
		const d = device(anna)
		tryCompare(d.core, "videoEnabled", true)
		const sticker = createTemporaryObject(stickerComponent, stage, {participantDevice: d, qmlName: "V", x: 20, y: 20})
		const loader = findChild(sticker, "cameraLoader")
		tryVerify(function() { return loader.item && loader.item.isReady }, 10000)
		verify(!findChild(sticker, "noCameraLayout").visible)
		const rendered = videoHelper.nativeWindowRenderCount()
		tryVerify(function() { return videoHelper.nativeWindowRenderCount() > rendered + 5 }, 5000)
		// A still frame: its moving bar stays where it is.
		videoHelper.setVideoFramesFlowing(false)
		const image = grab(loader.item, "video-tile")
		compare(screenHelper.imageSize(image), Qt.size(300, 180))
		compare(screenHelper.pixel(image, 0, 0).a, 0)
		compare(screenHelper.pixel(image, 299, 179).a, 0)
		// The centre column above the frame's caption, at two places a bar cannot both cover.
		const expected = videoHelper.videoPatternColour(anna)
		const left = screenHelper.pixel(image, 150, 40)
		const right = screenHelper.pixel(image, 225, 40)
		near(Math.abs(left.r - expected.r) < 0.03 ? left : right, expected, "the centre")
		compare(left.a, 1)
		// The name has a backdrop over the picture, around its text.
		const label = findChild(sticker, "nameLabel")
		const backdrop = findChild(sticker, "nameBackdrop")
		verify(label.text.length > 0)
		verify(backdrop.visible)
		verify(backdrop.x < label.x && backdrop.x + backdrop.width > label.x + label.contentWidth)
		verify(backdrop.y < label.y && backdrop.y + backdrop.height > label.y + label.height)
		verify(callHelper.setDeviceVideo(meetingCall(), anna, false))
		tryCompare(loader, "active", false)
		verify(!backdrop.visible)
	}

	// Hidden, paused or ended: no camera item, and the surface registry back where it was.
	function test_cameraOnlyWhileShown_data() {
		return [{tag: "hidden"}, {tag: "paused"}, {tag: "ended"}]
	}
	function test_cameraOnlyWhileShown(data) {
		verify(callHelper.setDeviceVideo(meetingCall(), bert, true))
		const d = device(bert)
		tryCompare(d.core, "videoEnabled", true)
		tryVerify(function() { return videoHelper.cameraRegistrySize() === 0 }, 5000)
		const before = videoHelper.cameraRegistrySize()
		const sticker = createTemporaryObject(stickerComponent, stage, {participantDevice: d, qmlName: "H", call: null})
		const loader = findChild(sticker, "cameraLoader")
		tryVerify(function() { return loader.item && loader.item.isReady }, 10000)
		verify(videoHelper.cameraRegistrySize() > before)
		logHelper.captureMessages()
		if (data.tag === "hidden") {
			sticker.visible = false
		} else if (data.tag === "paused") {
			verify(callHelper.setDeviceState(meetingCall(), bert, 6))
		} else {
			// The tile's call ends (a tile of its own, so the meeting goes on).
			sticker.callState = KestrovaEnums.CallState.End
		}
		tryCompare(loader, "active", false)
		compare(loader.item, null)
		tryVerify(function() { return videoHelper.cameraRegistrySize() === before }, 5000)
		verify(logHelper.capturedCount(0, "(H) Camera active false") === 1)
		// Back again: a new camera item.
		if (data.tag === "hidden")
			sticker.visible = true
		else if (data.tag === "paused")
			verify(callHelper.setDeviceState(meetingCall(), bert, 1))
		else
			sticker.callState = KestrovaEnums.CallState.StreamsRunning
		tryVerify(function() { return loader.item && loader.item.isReady }, 10000)
		verify(logHelper.capturedCount(0, "(H) Camera active true") === 1)
		verify(callHelper.setDeviceVideo(meetingCall(), bert, false))
		tryCompare(loader, "active", false)
	}

	// No renderer from the SDK: the avatar stays, and the camera item is replaced about once a second; the end of
	// the call unloads it.
	function test_renewalWithoutRenderer() {
		const call = callHelper.meetingCall("Renewal", [anna])
		const devices = createTemporaryObject(devicesComponent, testCase, {currentCall: call})
		tryCompare(devices, "count", 2)
		verify(callHelper.setDeviceVideo(call, anna, true))
		const d = devices.getAt(1)
		tryCompare(d.core, "videoEnabled", true)
		videoHelper.setNativeWindowsAvailable(false)
		logHelper.captureMessages()
		const before = videoHelper.cameraRegistrySize()
		const sticker = createTemporaryObject(stickerComponent, stage, {call: call, participantDevice: d, qmlName: "AS"})
		const loader = findChild(sticker, "cameraLoader")
		verify(loader.active)
		const off = "(AS) Camera active false, visible=true, videoEnabled=true, reset=true"
		const on = "(AS) Camera active true, visible=true, videoEnabled=true, reset=false"
		tryVerify(function() { return logHelper.capturedCount(0, off) >= 1 }, 5000)
		tryVerify(function() { return logHelper.capturedCount(0, on) >= 1 }, 5000)
		verify(logHelper.capturedCount(0, "Request new renderer for AS") >= 1)
		// And again: it keeps trying while it should show video, the avatar shown meanwhile.
		tryVerify(function() { return logHelper.capturedCount(0, off) >= 2 }, 5000)
		verify(findChild(sticker, "noCameraLayout").visible)
		verify(findChild(sticker, "avatar").visible)
		call.core.lTerminate()
		tryVerify(function() { return !loader.active }, 5000)
		compare(loader.item, null)
		tryVerify(function() { return videoHelper.cameraRegistrySize() === before }, 5000)
	}

	// The tiles' states side by side; the speaking one's border in the design's colour.
	function test_statesPicture() {
		const dana = "sip:dana@example.org"
		const call = callHelper.meetingCall("States", [anna, bert, cleo, dana])
		const row = createTemporaryObject(rowComponent, stage, {x: 20, y: 20})
		row.joining.participantDevice = device(anna, call)
		row.paused.participantDevice = device(bert, call)
		row.muted.participantDevice = device(cleo, call)
		row.speaking.participantDevice = device(dana, call)
		verify(callHelper.setDeviceState(call, anna, 0))
		verify(callHelper.setDeviceState(call, bert, 6))
		verify(callHelper.setDeviceMuted(call, cleo, true))
		verify(callHelper.setDeviceSpeaking(call, dana, true))
		tryVerify(function() {
			return findChild(row.joining, "joiningView") && findChild(row.paused, "pausedView")
			       && row.muted.mutedStatus && row.speaking.displayBorder
		})
		const image = grab(row, "states")
		// The left edge, half-way down, inside the 3 px border.
		near(screenHelper.pixel(image, row.speaking.x + 1, 90), DefaultStyle.main2_200, "the speaking border")
		near(screenHelper.pixel(image, row.joining.x + 1, 90), DefaultStyle.grey_600, "a quiet tile's edge")
		near(screenHelper.pixel(image, row.muted.x + 300 - Utils.getSizeWithScreenRatio(8) - 3, 17), DefaultStyle.grey_0,
		     "the muted badge")
		call.core.lTerminate()
		tryCompare(call.core, "state", KestrovaEnums.CallState.Released)
	}
	Component {
		id: rowComponent
		Row {
			property alias joining: joining
			property alias paused: paused
			property alias muted: muted
			property alias speaking: speaking
			spacing: 20
			Sticker { id: joining; width: 300; height: 180; qmlName: "joining" }
			Sticker { id: paused; width: 300; height: 180; qmlName: "paused" }
			Sticker { id: muted; width: 300; height: 180; qmlName: "muted" }
			Sticker { id: speaking; width: 300; height: 180; qmlName: "speaking" }
		}
	}

	function test_gridPicture() {
		const grid = createTemporaryObject(gridComponent, stage, {call: meetingCall(), x: 256, y: 141})
		const view = findChild(grid, "grid")
		tryCompare(view, "count", 4)
		compare([view.rows, view.columns], [2, 2])
		tryCompare(grid, "cellWidth", 350)
		const image = grab(grid, "grid-2x2")
		// Four tiles of 340 px, 10 px apart, the block of 700 centred in 1000.
		const left = (1000 - 700) / 2
		for (const corner of [[left, 0], [left + 350, 0], [left, 350], [left + 350, 350]])
			near(screenHelper.pixel(image, corner[0] + 20, corner[1] + 170), DefaultStyle.grey_600, "the tile at " + corner)
	}

	function test_activeSpeakerPicture() {
		const call = meetingCall()
		verify(callHelper.setActiveSpeaker(call, bert))
		const layout = createTemporaryObject(speakerComponent, stage, {call: call})
		tryCompare(layout, "activeSpeakerAddress", bert)
		const list = findChild(layout, "sideStickers")
		tryCompare(list, "count", 4)
		verify(list.visible)
		const image = grab(layout, "active-speaker")
		// The side tiles stand in their column at the right; the speaker's own row is left out.
		const side = list.mapToItem(layout, 0, 0)
		near(screenHelper.pixel(image, side.x + 20, side.y + 90), DefaultStyle.grey_600, "the first side tile")
		compare(list.itemAtIndex(2).height, 0)
		near(screenHelper.pixel(image, 200, layout.height / 2), DefaultStyle.grey_600, "the large tile")
	}
}
