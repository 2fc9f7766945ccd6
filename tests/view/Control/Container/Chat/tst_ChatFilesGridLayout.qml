import QtQuick
import QtTest
import ViewTest
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The grid of a message's file attachments.
ViewTestCase {
	id: testCase
	name: "ChatFilesGridLayout"
	when: windowShown
	visible: true
	width: 500
	height: 600

	Component {
		id: gridComponent
		ChatFilesGridLayout {}
	}
	Component {
		id: contentComponent
		ChatMessageContentGui {}
	}
	function contents(count) {
		const list = []
		for (let i = 0; i < count; ++i)
			list.push(createTemporaryObject(contentComponent, testCase))
		return list
	}
	function tiles(grid) {
		const list = []
		for (let i = 0; i < grid.children.length; ++i)
			if (grid.children[i].contentGui !== undefined)
				list.push(grid.children[i])
		return list
	}

	function test_columns_data() {
		const columns = [3, 1, 2, 3, 2, 3, 3, 3, 3]
		const rows = []
		for (let files = 0; files <= 8; ++files)
			rows.push({tag: files + " files", files: files, columns: columns[files]})
		rows.push({tag: "a dozen", files: 12, columns: 3})
		return rows
	}
	function test_columns(data) {
		const grid = createTemporaryObject(gridComponent, testCase, {proxyModel: contents(data.files)})
		compare(grid.itemCount, data.files)
		compare(grid.optimalColumns, data.columns)
		compare(grid.columns, data.columns)
		// With the message's own limit too.
		grid.maxWidth = Utils.getSizeWithScreenRatio(345)
		compare(grid.optimalColumns, data.columns)
		screenHelper.waitForFrame(grid)
		const all = tiles(grid)
		compare(all.length, data.files)
		const side = Utils.getSizeWithScreenRatio(95)
		for (let i = 0; i < all.length; ++i) {
			compare(all[i].width, side)
			compare(all[i].height, side)
			// Left to right, then top to bottom.
			compare(all[i].y, all[0].y + Math.floor(i / data.columns) * (side + grid.rowSpacing), "tile " + i)
			compare(all[i].x, all[0].x + (i % data.columns) * (side + grid.columnSpacing), "tile " + i)
		}
	}

	function test_narrowLimits_data() {
		return [
			{tag: "below one tile", maxWidth: 50, itemWidth: 95, columns: 1},
			{tag: "two tiles", maxWidth: 200, itemWidth: 95, columns: 2},
			{tag: "no tile width", maxWidth: 300, itemWidth: 0, columns: 1}
		]
	}
	function test_narrowLimits(data) {
		const grid = createTemporaryObject(gridComponent, testCase,
		                                   {proxyModel: contents(5), maxWidth: data.maxWidth, itemWidth: data.itemWidth})
		compare(grid.optimalColumns, data.columns)
	}

	function test_followsTheModel() {
		const grid = createTemporaryObject(gridComponent, testCase)
		compare(grid.itemCount, 0)
		compare(grid.optimalColumns, 3)
		compare(tiles(grid).length, 0)
		const model = createTemporaryQmlObject("import QtQuick; ListModel {}", testCase)
		grid.proxyModel = model
		for (let i = 0; i < 4; ++i)
			model.append({name: "file " + i})
		compare(grid.itemCount, 4)
		compare(grid.optimalColumns, 2)
		model.remove(0)
		compare(grid.optimalColumns, 3)
		grid.proxyModel = null
		compare(grid.itemCount, 0)
		compare(tiles(grid).length, 0)
	}

	// A row without a content counts in the choice but takes no cell.
	function test_missingContent() {
		const list = contents(3)
		list.splice(1, 0, null)
		const grid = createTemporaryObject(gridComponent, testCase, {proxyModel: list})
		compare(grid.itemCount, 4)
		compare(grid.optimalColumns, 2)
		screenHelper.waitForFrame(grid)
		const all = tiles(grid)
		compare(all.length, 4)
		compare(all[1].visible, false)
		compare(all[0].visible, true)
		compare(all[0].contentGui, list[0])
		compare(all[1].contentGui, null)
		// The shown tiles fill the cells in order: the third row's content moves up.
		compare(all[2].y, all[0].y)
		verify(all[3].y > all[0].y)
	}
}
