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
	// What a failed case left: its call and its window.
	function cleanup() {
		verify(callHelper.finishCalls([]))
		UtilsCpp.closeCallsWindow()
		tryVerify(() => screenHelper.appCallsWindow() === null, 10000)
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

	// The rectangle of an item in the window's coordinates.
	function rectIn(window, item) {
		const p = item.mapToItem(window.contentItem, 0, 0)
		return {x: p.x, y: p.y, width: item.width, height: item.height}
	}
	function intersects(a, b) {
		return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height
	}
	function inside(a, b) {
		return a.x >= b.x - 0.5 && a.y >= b.y - 0.5 && a.x + a.width <= b.x + b.width + 0.5
		       && a.y + a.height <= b.y + b.height + 0.5
	}

	// In a one-to-one call the user's own tile sits in the corner of the call area: the other party's name and
	// address stay clear of it at every size the window takes, and where there is room they stay where they were,
	// the avatar in the middle of the area.
	function test_remoteClearOfOwnTile_data() {
		return [
			{tag: "minimum", width: 0, height: 0, panel: false},
			{tag: "minimum, side panel", width: 0, height: 0, panel: true},
			{tag: "1200x760", width: 1200, height: 760, panel: false},
			{tag: "default", width: -1, height: -1, panel: false},
		]
	}
	function test_remoteClearOfOwnTile(data) {
		const screen = Qt.application.screens[0]
		if (data.width < 0 && (screen.desktopAvailableWidth < DefaultStyle.defaultWidth * 0.9
		                       || screen.desktopAvailableHeight < DefaultStyle.defaultHeight * 0.9))
			skip("a screen smaller than the default window")
		const call = callHelper.outgoingCall(demo("echo"))
		const window = UtilsCpp.getOrCreateCallsWindow(call)
		window.autoCloseWindow.interval = 3600000
		window.show()
		tryVerify(() => window.visible)
		const width = data.width === 0 ? window.minimumWidth : data.width < 0 ? screen.desktopAvailableWidth : data.width
		const height = data.height === 0 ? window.minimumHeight : data.height < 0 ? screen.desktopAvailableHeight : data.height
		window.width = Math.min(width, DefaultStyle.defaultWidth)
		window.height = Math.min(height, DefaultStyle.defaultHeight)
		tryCompare(window, "callState", KestrovaEnums.CallState.StreamsRunning, 10000)
		if (data.panel) {
			window.togglePanel("statsPanel")
			tryVerify(() => window.rightPanel.visible)
		}
		let layout = null
		tryVerify(() => (layout = findChild(window.contentItem, "windowCallLayout")) !== null, 10000)
		const preview = findChild(layout, "preview")
		tryVerify(() => preview.visible, 10000)
		let name = null
		let address = null
		tryVerify(() => (name = findChild(layout, "nameColumnName")) !== null
		                && (address = findChild(layout, "nameColumnAddress")) !== null, 10000)
		tryVerify(() => name.text.length > 0 && address.text.length > 0, 10000)
		verify(screenHelper.waitForFrame(window.contentItem))
		const area = rectIn(window, layout)
		const own = rectIn(window, preview)
		for (const text of [name, address]) {
			const r = rectIn(window, text)
			verify(!intersects(r, own), text.objectName + " " + JSON.stringify(r) + " under the own tile " + JSON.stringify(own))
			verify(inside(r, area), text.objectName + " " + JSON.stringify(r) + " outside the call area " + JSON.stringify(area))
			verify(text.paintedHeight <= r.height + 0.5, text.objectName + " cut")
		}
		const avatar = findChild(findChild(layout, "activeSpeakerSticker"), "centerItem")
		const large = findChild(layout, "activeSpeakerSticker")
		verify(inside(rectIn(window, avatar), rectIn(window, large)), "the avatar inside its tile")
		if (data.width < 0)
			compare(Math.round(avatar.mapToItem(large, 0, avatar.height / 2).y), Math.round(large.height / 2))
		shoot(window, "remote-clear-of-own-tile" + (data.panel ? "-panel" : ""), [name, address, preview])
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
