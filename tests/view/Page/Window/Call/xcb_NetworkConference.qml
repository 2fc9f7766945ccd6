import QtQuick
import QtQuick.Window
import QtTest
import ViewTest
import Kestrova
import UtilsCpp

// Two calls to real phones (baresip as bob and carol at the tests' lab, Kamailio on loopback) from the lab's
// account, merged from the calls window's call list as a user merges them: this machine mixes them, and the window
// shows the conference's grid with a tile for each phone, whose border lights while its sine comes in. The picture
// goes to build/screenshots/NetworkConference/.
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
		mouseClick(entry)
		tryVerify(() => !menu.popup.opened)
		tryVerify(() => window.isConference, 15000)
		window.rightPanel.visible = false

		// The grid: this side, bob and carol.
		let layout = null
		tryVerify(() => (layout = findChild(window.contentItem, "windowCallLayout")) !== null, 10000)
		tryCompare(layout, "participantDeviceCount", 3, 15000)
		let grid = null
		tryVerify(() => {
			const loaded = findChild(layout, "callLayout").item
			grid = loaded !== null && loaded.objectName === "gridView" ? loaded : null
			return grid !== null
		}, 10000)
		tryVerify(() => stickersOf(grid).length === 3, 10000)
		const parties = () => stickersOf(grid).slice(1)
		tryVerify(() => parties().every(s => s.displayName.length > 0), 10000)
		compare(parties().map(s => s.displayName).sort(), ["bob", "carol"])
		// Each phone sends its sine: both tiles show it speaking.
		tryVerify(() => parties().every(s => s.displayBorder), 20000,
		          "speaking: " + parties().map(s => s.displayName + "=" + s.displayBorder).join(" "))

		verify(screenHelper.waitForFrame(window.contentItem))
		const image = screenHelper.grabWindow(window, screenHelper.screenshotPath("NetworkConference", "merged-grid"))
		compare(screenHelper.imageSize(image).width, Math.round(window.width * Screen.devicePixelRatio))
		const tiles = parties()
		verifyShows(image, window.contentItem, "merged-grid",
		            tiles.concat(tiles.map(s => findChild(s, "nameLabel"))))
		// The speaking border as drawn: the colour on each tile's edge, midway down.
		for (const tile of tiles) {
			const background = findChild(tile, "background")
			verify(background.border.width > 0, tile.displayName)
			const edge = colourAt(window, image, background, background.border.width / 2, background.height / 2)
			verify(near(edge, DefaultStyle.main2_200), tile.displayName + " edge " + edge)
		}
	}
}
