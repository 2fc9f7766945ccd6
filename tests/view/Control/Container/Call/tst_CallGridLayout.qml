import QtQuick
import QtTest
import ViewTest
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The grid of a call on real calls of the simulated service: the two tiles of a plain call, a meeting's tiles
// rearranged as a party joins, and every tile hidden once the call has ended.
ViewTestCase {
	id: testCase
	name: "CallGridLayout"
	when: windowShown
	visible: true
	width: 1600
	height: 900

	Component {
		id: gridComponent
		CallGridLayout {
			width: 1600
			height: 900
		}
	}

	// The grid's tiles in cell order.
	// The next file's cases find no call and none of these accounts.
	function cleanupTestCase() {
		verify(callHelper.finishCalls(["sip:viewer@example.org"]))
	}

	function stickers(grid) {
		const found = []
		const view = findChild(grid, "grid")
		for (let i = 0; i < view.count; ++i) {
			const cell = view.itemAtIndex(i)
			if (cell)
				found.push(cell.children[0])
		}
		return found
	}

	function test_plainCallHasTwoTiles() {
		callHelper.useViewerAccount()
		const call = callHelper.establishedCall("sip:gina@example.org")
		tryCompare(call.core, "state", KestrovaEnums.CallState.StreamsRunning)
		const grid = createTemporaryObject(gridComponent, testCase, {call: call})
		tryVerify(function() { return stickers(grid).length === 2 })
		const tiles = stickers(grid)
		compare(tiles.map(t => t.qmlName), ["G_0", "G_1"])
		// The local preview with the local account, then the remote party.
		compare(tiles[0].previewEnabled, true)
		compare(tiles[1].previewEnabled, false)
		compare(tiles[0].call, call)
		compare(tiles[1].call, call)
		tryVerify(function() { return tiles[0].account !== null })
		compare(tiles[0].account.core.identityAddress, call.core.localAddress)
		compare(tiles[1].account, null)
		compare(tiles[1].displayName, "gina")
		compare(tiles[0].participantDevice, null)
		compare([findChild(grid, "grid").rows, findChild(grid, "grid").columns], [1, 2])
		call.core.lTerminate()
		tryCompare(call.core, "state", KestrovaEnums.CallState.Released)
		verify(!tiles[0].visible && !tiles[1].visible)
	}

	function test_meetingRearrangesAsAPartyJoins() {
		const call = callHelper.meetingCall("Grid", ["sip:anna@example.org", "sip:bert@example.org"])
		verify(call)
		const grid = createTemporaryObject(gridComponent, testCase, {call: call})
		const view = findChild(grid, "grid")
		// This side's device, then the parties'.
		tryCompare(view, "count", 3)
		compare([view.rows, view.columns], [1, 3])
		tryCompare(grid, "cellWidth", 1600 / 3)
		tryVerify(function() { return stickers(grid).length === 3 })
		const tiles = stickers(grid)
		compare(tiles.map(t => t.qmlName), ["G_0", "G_1", "G_2"])
		compare(tiles.map(t => t.call), [null, null, null])
		compare(tiles[0].previewEnabled, true)
		// The first tile's account is the one of this side's participant.
		compare(grid.localAddress, "sip:viewer@example.org")
		tryVerify(function() { return tiles[0].account !== null })
		compare(tiles[0].account.core.identityAddress, "sip:viewer@example.org")
		compare(tiles[1].account, null)
		compare(tiles[1].participantDevice.core.address, "sip:anna@example.org")
		compare(tiles[2].participantDevice.core.address, "sip:bert@example.org")
		compare(tiles[1].displayName, "anna")
		// Tiles are their cell less a 10 px gap.
		fuzzyCompare(tiles[1].width, 1600 / 3 - Utils.getSizeWithScreenRatio(10), 0.01)

		// The arrangement first, the cell size a turn later.
		let widthWhenRearranged = 0
		const record = function() { widthWhenRearranged = grid.cellWidth }
		view.rowsChanged.connect(record)
		verify(callHelper.joinParty(call, "sip:cleo@example.org"))
		tryCompare(view, "rows", 2)
		view.rowsChanged.disconnect(record)
		compare(view.columns, 2)
		compare(widthWhenRearranged, 1600 / 3)
		tryCompare(grid, "cellWidth", 450)
		compare(grid.cellHeight, 450)
		tryVerify(function() { return stickers(grid).length === 4 })
		compare(stickers(grid)[3].participantDevice.core.address, "sip:cleo@example.org")

		// Ended, as the call layout tells: every tile hidden.
		const four = stickers(grid)
		verify(four.every(t => t.visible))
		grid.callState = KestrovaEnums.CallState.End
		verify(four.every(t => !t.visible))
		grid.callState = KestrovaEnums.CallState.StreamsRunning
		verify(four.every(t => t.visible))
		grid.callState = KestrovaEnums.CallState.Released
		verify(four.every(t => !t.visible))
	}
}
