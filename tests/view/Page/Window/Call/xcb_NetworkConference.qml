import QtQuick
import QtQuick.Window
import QtTest
import ViewTest
import Kestrova
import UtilsCpp

// Two calls to real phones (baresip as bob and carol at the tests' lab, Kamailio on loopback) from the lab's
// account, merged from the calls window's call list as a user merges them: this machine mixes them, and the window
// shows the conference's grid with a tile for each phone, whose border lights while its sine comes in, and keeps
// the call it showed. The picture goes to build/screenshots/NetworkConference/.
ViewTestCase {
	id: testCase
	name: "NetworkConference"
	when: windowShown

	function initTestCase() {
		AppCpp.coreStarted = true
	}
	function cleanupTestCase() {
		verify(callHelper.finishCalls([]))
		UtilsCpp.closeCallsWindow()
		sipLabHelper.stop()
	}

	// The grid the window shows now: the call layout builds its view anew when what it shows changes, so a grid
	// found once may be gone.
	function shownGrid(window) {
		const layout = findChild(window.contentItem, "windowCallLayout")
		const loaded = layout ? findChild(layout, "callLayout").item : null
		return loaded !== null && loaded.objectName === "gridView" ? loaded : null
	}
	// The tiles of the grid, in its order (the first is this side).
	function stickersOf(grid) {
		const view = findChild(grid, "grid")
		const found = []
		for (let i = 0; view && i < view.count; ++i)
			if (view.itemAtIndex(i))
				found.push(view.itemAtIndex(i).children[0])
		return found
	}
	function colourAt(window, image, item, x, y) {
		const point = item.mapToItem(window.contentItem, x, y)
		const ratio = screenHelper.imageSize(image).width / window.contentItem.width
		return screenHelper.pixel(image, Math.round(point.x * ratio), Math.round(point.y * ratio))
	}
	function near(colour, expected) {
		const a = Qt.color(colour)
		const b = Qt.color(expected)
		return Math.abs(a.r - b.r) + Math.abs(a.g - b.g) + Math.abs(a.b - b.b) < 0.25
	}

	function test_mergedCallsShowTheConference() {
		const lab = sipLabHelper.startWithTwoPhones()
		verify(lab.ok, lab.why)
		verify(sipLabHelper.useLabAccount(), "the lab's account registered")
		const toBob = callHelper.outgoingCall(lab.phones[0])
		tryCompare(toBob.core, "state", KestrovaEnums.CallState.StreamsRunning, 30000)
		// The second call holds the first.
		const toCarol = callHelper.outgoingCall(lab.phones[1])
		tryCompare(toCarol.core, "state", KestrovaEnums.CallState.StreamsRunning, 30000)
		verify(toBob.core.mergeAvailable && toCarol.core.mergeAvailable)
		const window = UtilsCpp.getOrCreateCallsWindow(toCarol)
		verify(window)
		window.show()
		tryVerify(() => window.visible, 10000)
		window.requestActivate()
		tryVerify(() => window.active, 5000)
		window.autoCloseWindow.interval = 3600000
		tryCompare(window, "callState", KestrovaEnums.CallState.StreamsRunning, 10000)
		verify(!window.isConference)
		const shown = window.call.core.remoteAddress

		// The call list's menu: "Merge all calls".
		window.togglePanel("callListPanel")
		tryCompare(window, "panelPageName", "callListPanel")
		let menu = null
		tryVerify(() => (menu = findChild(window.rightPanel, "mergeCallsMenu")) !== null && menu.visible, 10000)
		verify(screenHelper.waitForFrame(window.contentItem))
		mouseClick(menu)
		tryVerify(() => menu.popup.opened)
		const entry = menu.popup.contentItem
		compare(entry.objectName, "mergeCallsEntry")
		verify(entry.enabled)
		compare(entry.text, "Merge all calls")
		// Every call the window shows after the merge.
		const switches = []
		const follow = () => switches.push(window.call && window.call.core ? window.call.core.remoteAddress : "")
		window.callChanged.connect(follow)
		mouseClick(entry)
		tryVerify(() => !menu.popup.opened)
		tryVerify(() => window.isConference, 15000)
		window.rightPanel.visible = false

		// The grid: this side, bob and carol.
		let layout = null
		tryVerify(() => (layout = findChild(window.contentItem, "windowCallLayout")) !== null, 10000)
		tryCompare(layout, "participantDeviceCount", 3, 15000)
		const parties = () => {
			const grid = shownGrid(window)
			const tiles = grid ? stickersOf(grid) : []
			return tiles.length === 3 ? tiles.slice(1) : []
		}
		tryVerify(() => parties().length === 2 && parties().every(s => s.displayName.length > 0), 15000)
		compare(parties().map(s => s.displayName).sort(), ["bob", "carol"])
		// Each phone sends its sine: both tiles show it speaking; this side, whose microphone hears nothing on
		// this machine, does not.
		tryVerify(() => parties().length === 2 && parties().every(s => s.displayBorder), 20000,
		          "speaking: " + parties().map(s => s.displayName + "=" + s.displayBorder).join(" "))
		verify(!stickersOf(shownGrid(window))[0].displayBorder, "this side shown speaking")

		// The picture, with the speaking border drawn on each tile's edge midway down. The sines come over the
		// network: a frame drawn in a moment between two of their packets may miss a border, and is taken again.
		let image = null
		let tiles = []
		let why = "no picture"
		for (let attempt = 0; attempt < 10 && why !== ""; ++attempt) {
			if (attempt > 0)
				wait(200)
			const grid = shownGrid(window)
			verify(screenHelper.waitForFrame(window.contentItem))
			image = screenHelper.grabWindow(window, screenHelper.screenshotPath("NetworkConference", "merged-grid"))
			tiles = parties()
			why = grid === null || grid !== shownGrid(window) || tiles.length !== 2 ? "the grid changed" : ""
			for (const tile of tiles) {
				const background = findChild(tile, "background")
				if (why === "" && background.border.width <= 0)
					why = tile.displayName + " not speaking"
				const edge = why === "" ? colourAt(window, image, background, background.border.width / 2,
				                                   background.height / 2) : ""
				if (why === "" && !near(edge, DefaultStyle.main2_200))
					why = tile.displayName + " edge " + edge
			}
		}
		verify(why === "", why)
		compare(screenHelper.imageSize(image).width, Math.round(window.width * Screen.devicePixelRatio))
		verifyShows(image, window.contentItem, "merged-grid", tiles.concat(tiles.map(s => findChild(s, "nameLabel"))))
		// The window kept the call it showed: the other call, resumed into the conference, did not take its place
		// (which builds the grid anew).
		window.callChanged.disconnect(follow)
		compare(switches, [])
		compare(window.call.core.remoteAddress, shown)
	}
}
