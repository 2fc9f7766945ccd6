import QtQuick
import QtTest
import ViewTest
import Kestrova

// The mosaic's arrangement of square cells, the cell size that follows it one turn of the event loop later, and
// the editing functions that keep the arrangement or not.
ViewTestCase {
	id: testCase
	name: "Mosaic"
	when: windowShown
	visible: true
	width: 1700
	height: 1300

	Component {
		id: mosaicComponent
		Mosaic {
			id: mosaic
			property alias items: items
			ListModel {
				id: items
			}
			delegateModel.model: items
			delegateModel.delegate: Rectangle {
				width: mosaic.cellWidth
				height: mosaic.cellHeight
				color: "grey"
			}
		}
	}

	function makeMosaic(count, width, height, margin) {
		const mosaic = createTemporaryObject(mosaicComponent, testCase, {width: width, height: height, margins: margin})
		for (let i = 0; i < count; ++i)
			mosaic.items.append({n: i})
		return mosaic
	}

	function test_bestLayout_data() {
		return [
			{tag: "no item", n: 0, width: 1600, height: 900, margin: 0, rows: 1, columns: 1, side: 900},
			{tag: "no width", n: 3, width: 0, height: 900, margin: 0, rows: 1, columns: 1, side: null},
			{tag: "one in 1600x900", n: 1, width: 1600, height: 900, margin: 0, rows: 1, columns: 1, side: 900},
			{tag: "two in a square", n: 2, width: 900, height: 900, margin: 0, rows: 2, columns: 2, side: 450},
			{tag: "two in 1200x600", n: 2, width: 1200, height: 600, margin: 0, rows: 1, columns: 2, side: 600},
			{tag: "five in 1600x900", n: 5, width: 1600, height: 900, margin: 0, rows: 2, columns: 3, side: 450},
			{tag: "six in 1600x900", n: 6, width: 1600, height: 900, margin: 0, rows: 2, columns: 3, side: 450},
			{tag: "seven in 1600x900", n: 7, width: 1600, height: 900, margin: 0, rows: 2, columns: 4, side: 400},
			{tag: "three in 800x1200", n: 3, width: 800, height: 1200, margin: 0, rows: 2, columns: 2, side: 400},
			{tag: "nine in 800x1200", n: 9, width: 800, height: 1200, margin: 0, rows: 3, columns: 3, side: 800 / 3},
			{tag: "four with a margin", n: 4, width: 1600, height: 900, margin: 10, rows: 2, columns: 2, side: 445}
		]
	}
	function test_bestLayout(data) {
		const mosaic = makeMosaic(data.n, data.width, data.height, data.margin)
		const grid = findChild(mosaic, "grid")
		compare(grid.getBestLayout(data.n), [data.rows, data.columns])
		compare(grid.rows, data.rows)
		compare(grid.columns, data.columns)
		if (data.side === null)
			return // no cell fits: the view keeps a size of its own
		tryCompare(mosaic, "cellWidth", data.side)
		compare(mosaic.cellHeight, data.side)
		if (data.n > 0) {
			// Filled row by row; the block is centred.
			screenHelper.waitForFrame(mosaic)
			const last = grid.itemAtIndex(data.n - 1)
			verify(last)
			compare(last.x, ((data.n - 1) % data.columns) * data.side)
			compare(last.y, Math.floor((data.n - 1) / data.columns) * data.side)
			fuzzyCompare(grid.x, (data.width - data.side * data.columns) / 2, 1)
		}
	}

	// The arrangement changes with the item or with the size; the cell size follows a turn later, once.
	function test_cellSizeFollowsOneTurnLater() {
		const mosaic = makeMosaic(4, 900, 900, 0)
		const grid = findChild(mosaic, "grid")
		tryCompare(mosaic, "cellWidth", 450)
		mosaic.items.append({n: 4})
		compare([grid.rows, grid.columns], [3, 3])
		compare(mosaic.cellWidth, 450)
		wait(0)
		compare(mosaic.cellWidth, 300)
		compare(mosaic.cellHeight, 300)
		mosaic.height = 300
		compare([grid.rows, grid.columns], [1, 5])
		compare(mosaic.cellWidth, 300)
		wait(0)
		compare(mosaic.cellWidth, 180)
	}

	function test_editing() {
		const mosaic = makeMosaic(3, 900, 900, 10)
		const grid = findChild(mosaic, "grid")
		compare([grid.rows, grid.columns], [2, 2])
		// A fourth keeps two rows of two: placed.
		mosaic.add({n: 3})
		compare(mosaic.items.count, 4)
		compare(mosaic.bufferModels.count, 0)
		// A fifth would need three rows of three: kept aside, for good.
		mosaic.add({n: 4})
		compare(mosaic.items.count, 4)
		compare(mosaic.bufferModels.count, 1)
		compare([grid.rows, grid.columns], [2, 2])
		compare(mosaic.tryToAdd({n: 5}), false)
		compare(mosaic.items.count, 4)
		compare(mosaic.bufferModels.count, 1)
		compare(mosaic.get(3).n, 3)
		// Past the end nothing goes.
		mosaic.remove(4)
		compare(mosaic.items.count, 4)
		mosaic.remove(0)
		compare(mosaic.items.count, 3)
		compare(mosaic.get(0).n, 1)
		compare(mosaic.tryToAdd({n: 6}), true)
		compare(mosaic.items.count, 4)
		// appendItem places whatever the arrangement becomes.
		mosaic.appendItem({n: 7})
		compare(mosaic.items.count, 5)
		compare([grid.rows, grid.columns], [3, 3])
		mosaic.clear()
		compare(mosaic.items.count, 0)
		compare(mosaic.bufferModels.count, 0)
		compare([grid.rows, grid.columns], [1, 1])
	}
}
