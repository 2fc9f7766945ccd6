import QtQuick
import QtTest
import ViewTest
import Kestrova

// The emoji picker over the shipped catalogue: the nine titled grids and their category bar, the emoji a click
// types and reports, the skin tones, and the keyword search.
ViewTestCase {
	id: testCase
	name: "EmojiPicker"
	when: windowShown
	visible: true
	width: 420
	height: 320

	Component {
		id: pickerComponent
		EmojiPicker {
			width: 393
			height: 291
		}
	}
	Component {
		id: editorComponent
		TextEdit {}
	}
	Component {
		id: spyComponent
		SignalSpy {}
	}

	function makePicker(properties) {
		const picker = createTemporaryObject(pickerComponent, testCase, properties || {})
		verify(picker)
		return picker
	}
	function fileOf(url) {
		const name = String(url)
		return name.substring(name.lastIndexOf("/") + 1)
	}
	// The grid of that entry, brought into view.
	function grid(picker, index) {
		picker.list.positionViewAtIndex(index, ListView.Beginning)
		tryVerify(() => picker.list.itemAtIndex(index) !== null)
		return picker.list.itemAtIndex(index)
	}
	function cell(picker, gridIndex, cellIndex) {
		const item = testCase.grid(picker, gridIndex).cells.itemAt(cellIndex)
		verify(item, "cell " + cellIndex)
		return item
	}
	function picture(picker, gridIndex, cellIndex) {
		return testCase.fileOf(testCase.cell(picker, gridIndex, cellIndex).source)
	}
	function search(picker, text) {
		mouseClick(findChild(picker, "searchIcon"))
		compare(picker.searchMode, true)
		tryVerify(() => picker.searchField.activeFocus)
		for (const c of text)
			keyClick(c)
		compare(picker.searchField.text, text)
	}
	function results(picker) {
		const out = []
		for (let i = 0; i < picker.searchModel.count; ++i)
			out.push(testCase.fileOf(picker.searchModel.get(i).path))
		return out
	}

	function test_browsing() {
		const picker = testCase.makePicker()
		compare(picker.list.count, 9)
		compare(picker.cateIcons.current, 0)
		compare(testCase.fileOf(findChild(picker, "category0").source), "emoji-smiley-blue.svg")
		const first = testCase.grid(picker, 0)
		compare(findChild(first, "gridTitle").text, "Smileys & Emotion")
		// The rows out of view come in the frames after the first.
		tryCompare(first.cells, "count", 166)
		compare(testCase.picture(picker, 0, 0), "1f600.svg")
		// The Flags icon: highlighted, its grid at the top.
		mouseClick(findChild(picker, "category8"))
		compare(picker.cateIcons.current, 8)
		compare(testCase.fileOf(findChild(picker, "category8").source), "emoji-flag-blue.svg")
		compare(testCase.fileOf(findChild(picker, "category0").source), "emoji-smiley.svg")
		const flags = picker.list.itemAtIndex(8)
		verify(flags)
		compare(findChild(flags, "gridTitle").text, "Flags")
		compare(picker.list.indexAt(0, picker.list.contentY + 15), 8)
		tryCompare(flags.cells, "count", 269)
		// Scrolled until "Food & Drink" reaches the top: its icon.
		const food = testCase.grid(picker, 3)
		picker.list.contentY = food.y + 20
		compare(picker.cateIcons.current, 3)
		compare(testCase.fileOf(findChild(picker, "category3").source), "emoji-food-blue.svg")
		compare(testCase.fileOf(findChild(picker, "category8").source), "emoji-flag.svg")
	}

	// The index of the last cell that the view shows of a grid, -1 for none.
	function lastShownCell(picker, grid) {
		const list = picker.list
		const top = grid.y + findChild(grid, "gridTitle").height
		const bottom = Math.min(list.contentY + list.height, grid.y + grid.height) - 1
		if (bottom < top)
			return -1
		const columns = Math.max(1, grid.columns)
		const row = Math.floor((bottom - top) / grid.cellSide)
		return Math.min(picker.model.count(grid.category), (row + 1) * columns) - 1
	}
	// A grid's cells come over a few frames: those in view are there at once, however the grid came into view, and
	// the grid keeps its height meanwhile.
	function test_cellsInView_data() {
		return [
			{tag: "opened", grid: 0, position: picker => {}},
			{tag: "category jump", grid: 6, position: picker => picker.list.positionViewAtIndex(6, ListView.Beginning)},
			{tag: "scrolled up into", grid: 7, position: picker => {
				picker.list.positionViewAtIndex(8, ListView.Beginning)
				picker.list.contentY -= 60
			}},
			{tag: "into the middle", grid: 6, position: picker => {
				picker.list.positionViewAtIndex(6, ListView.Beginning)
				picker.list.contentY += 150
			}}
		]
	}
	function test_cellsInView(data) {
		const picker = testCase.makePicker()
		data.position(picker)
		// A new picker's list is laid out with its first frame.
		tryVerify(() => picker.list.itemAtIndex(data.grid) !== null, 5000, "grid " + data.grid)
		const grid = picker.list.itemAtIndex(data.grid)
		const last = testCase.lastShownCell(picker, grid)
		verify(last > 0, "shown " + last)
		verify(grid.cells.count > last, grid.cells.count + " cells made, " + (last + 1) + " shown")
		verify(grid.cells.itemAt(last) !== null)
		const height = grid.height
		const contentHeight = picker.list.contentHeight
		tryCompare(grid.cells, "count", picker.model.count(grid.category))
		compare(grid.height, height)
		compare(picker.list.contentHeight, contentHeight)
	}

	function test_choose_data() {
		return [
			{tag: "with an editor", editor: true},
			{tag: "without", editor: false}
		]
	}
	function test_choose(data) {
		const editor = data.editor ? createTemporaryObject(editorComponent, testCase, {text: "ab"}) : null
		if (editor)
			editor.cursorPosition = 1
		const picker = testCase.makePicker(editor ? {editor: editor} : {})
		const clicked = createTemporaryObject(spyComponent, testCase, {target: picker, signalName: "emojiClicked"})
		mouseClick(testCase.cell(picker, 0, 0))
		compare(clicked.count, 1)
		compare(clicked.signalArguments[0][0], "\u{1F600}")
		if (editor)
			compare(editor.text, "a\u{1F600}b")
	}

	// A grid is one Tab stop: the arrows walk its cells, its focus disc follows, Enter chooses.
	function test_keyboard() {
		const window = testCase.Window.window
		window.requestActivate()
		tryCompare(window, "active", true)
		const picker = testCase.makePicker()
		const clicked = createTemporaryObject(spyComponent, testCase, {target: picker, signalName: "emojiClicked"})
		const area = findChild(testCase.grid(picker, 0), "cellsArea")
		verify(area.activeFocusOnTab)
		tryVerify(() => {
			area.forceActiveFocus(Qt.TabFocusReason)
			return area.activeFocus
		})
		const disc = findChild(area, "keyDisc")
		verify(disc.visible)
		compare(disc.x, 0)
		keyClick(Qt.Key_Right)
		keyClick(Qt.Key_Down)
		compare(area.keyIndex, 1 + testCase.grid(picker, 0).columns)
		verify(disc.x > 0 && disc.y > 0)
		keyClick(Qt.Key_Left)
		keyClick(Qt.Key_Up)
		keyClick(Qt.Key_Up)
		compare(area.keyIndex, 0, "not past the first cell")
		keyClick(Qt.Key_Right)
		keyClick(Qt.Key_Return)
		compare(clicked.count, 1)
		compare(clicked.signalArguments[0][0], "\u{1F603}")
	}

	function test_skinTones() {
		const picker = testCase.makePicker()
		const swatches = [0, 1, 2, 3, 4, 5].map(i => findChild(picker, "skinTone" + i))
		tryCompare(swatches[0], "scale", 1)
		compare(swatches[1].scale, 0.65)
		compare(String(swatches[3].color), "#ac7139")
		compare(testCase.picture(picker, 1, 0), "1f44b.svg")
		mouseClick(swatches[1])
		compare(picker.skinColor, 0)
		tryCompare(swatches[1], "scale", 1)
		tryCompare(swatches[0], "scale", 0.6)
		compare(testCase.picture(picker, 1, 0), "1f44b-1f3fb.svg")
		compare(testCase.picture(picker, 0, 0), "1f600.svg")
		const clicked = createTemporaryObject(spyComponent, testCase, {target: picker, signalName: "emojiClicked"})
		mouseClick(testCase.cell(picker, 1, 0))
		compare(clicked.signalArguments[0][0], "\u{1F44B}\u{1F3FB}")
		// The selected swatch again: nothing.
		mouseClick(swatches[1])
		compare(picker.skinColor, 0)
		compare(swatches[1].scale, 1)
		compare(swatches[0].scale, 0.6)
		compare(testCase.picture(picker, 1, 0), "1f44b-1f3fb.svg")
		// Back to the default.
		mouseClick(swatches[0])
		compare(picker.skinColor, -1)
		compare(testCase.picture(picker, 1, 0), "1f44b.svg")
	}

	function test_search() {
		const picker = testCase.makePicker()
		testCase.search(picker, "wave")
		compare(picker.list.count, 1)
		const grid = testCase.grid(picker, 0)
		compare(findChild(grid, "gridTitle").text, "Search Result")
		compare(testCase.results(picker)[0], "1f44b.svg")
		compare(testCase.fileOf(grid.cells.itemAt(0).source), "1f44b.svg")
		// A tone re-runs the search.
		mouseClick(findChild(picker, "skinTone3"))
		compare(picker.skinColor, 2)
		compare(testCase.results(picker)[0], "1f44b-1f3fd.svg")
		tryCompare(grid.cells, "count", picker.searchModel.count)
		compare(testCase.fileOf(grid.cells.itemAt(0).source), "1f44b-1f3fd.svg")
		const clicked = createTemporaryObject(spyComponent, testCase, {target: picker, signalName: "emojiClicked"})
		// The new cells are placed before the click.
		tryVerify(() => grid.cells.itemAt(1).x > grid.cells.itemAt(0).x)
		mouseClick(grid.cells.itemAt(0))
		compare(clicked.signalArguments[0][0], "\u{1F44B}\u{1F3FD}")
		// Case counts: nothing.
		picker.searchField.selectAll()
		keyClick(Qt.Key_Delete)
		compare(picker.searchModel.count, 0)
		for (const c of "Happy")
			keyClick(c)
		compare(picker.searchModel.count, 0)
		compare(testCase.grid(picker, 0).cells.count, 0)
		compare(findChild(testCase.grid(picker, 0), "gridTitle").text, "Search Result")
		// Closing: the text and results go, the nine grids come back.
		const close = findChild(picker, "closeIcon")
		// The bar laid out again since the field opened.
		tryVerify(() => picker.searchField.x >= close.x + close.width)
		mouseClick(close)
		compare(picker.searchMode, false)
		compare(picker.searchField.text, "")
		compare(picker.searchModel.count, 0)
		compare(picker.list.count, 9)
		compare(findChild(testCase.grid(picker, 0), "gridTitle").text, "Smileys & Emotion")
	}
}
