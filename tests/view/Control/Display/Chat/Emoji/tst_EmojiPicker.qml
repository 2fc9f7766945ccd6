import QtQuick
import QtTest
import ViewTest
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The emoji picker over the shipped catalogue: the nine titled categories and their category bar, the emoji a click
// or the keyboard types and reports, the skin tones, and the keyword search. The list is one row per title and per
// line of cells, its rows reused as it scrolls.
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
		tryVerify(() => picker.titleRows.length > 0 && picker.list.itemAtIndex(0) !== null, 5000, "laid out")
		return picker
	}
	function fileOf(url) {
		const name = String(url)
		return name.substring(name.lastIndexOf("/") + 1)
	}
	function text(url) {
		const codes = testCase.fileOf(url).split(".")[0].split("-")
		return String.fromCodePoint(...codes.map(c => parseInt(c, 16)))
	}
	// The row of the list, brought into view.
	function row(picker, index, mode) {
		const list = picker.list
		const shown = () => {
			const item = list.itemAtIndex(index)
			return item && item.y >= list.contentY && item.y < list.contentY + list.height
		}
		if (!shown())
			list.positionViewAtIndex(index, mode === undefined ? ListView.Contain : mode)
		tryVerify(shown, 5000, "row " + index)
		const item = list.itemAtIndex(index)
		compare(item.index, index)
		return item
	}
	function titleRow(picker, category) {
		return testCase.row(picker, picker.titleRows[category], ListView.Beginning)
	}
	// A category's cell (the search results are category 0 in search mode), brought into view.
	function cell(picker, category, index) {
		const line = picker.titleRows[category] + 1 + Math.floor(index / picker.columns)
		const item = testCase.row(picker, line).cells.itemAt(index % picker.columns)
		verify(item && item.visible, "cell " + index)
		return item
	}
	function picture(picker, category, index) {
		return testCase.fileOf(testCase.cell(picker, category, index).source)
	}
	function cellsOf(picker, category) {
		return picker.rows.filter(r => r.section === category && !r.title).reduce((sum, r) => sum + r.count, 0)
	}
	// The rows the view shows, top to bottom.
	function shownRows(picker) {
		const list = picker.list
		const out = []
		const end = Math.min(list.contentY + list.height, list.originY + list.contentHeight)
		for (let y = Math.max(list.contentY, list.originY); y < end; ) {
			const item = list.itemAt(0, y)
			verify(item, "a row at " + y)
			out.push(item)
			y = item.y + item.height
		}
		return out
	}
	// Every shown row holds what the catalogue (or the search) has at its place: its title, or its line's
	// pictures and no more.
	function checkShownRows(picker, expected) {
		for (const item of testCase.shownRows(picker)) {
			const entry = picker.rows[item.index]
			compare(findChild(item, "title").visible, entry.title, "row " + item.index)
			if (entry.title) {
				compare(findChild(item, "title").text, entry.category)
				continue
			}
			for (let column = 0; column < picker.columns; ++column) {
				const cell = item.cells.itemAt(column)
				const index = entry.first + column
				const want = expected(entry, index)
				compare(cell.visible, want !== "", "row " + item.index + " column " + column)
				if (want !== "")
					compare(testCase.fileOf(cell.source), testCase.fileOf(want), "row " + item.index + " column " + column)
			}
		}
	}
	function fromCatalogue(picker) {
		return (entry, index) => index < picker.model.count(entry.category)
		                         ? picker.model.path(entry.category, index,
		                                             entry.category === "People & Body" ? picker.skinColor : -1)
		                         : ""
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
		const categories = ["Smileys & Emotion", "People & Body", "Animals & Nature", "Food & Drink", "Activities",
		                    "Travel & Places", "Objects", "Symbols", "Flags"]
		compare(picker.titleRows.length, 9)
		compare(picker.cateIcons.current, 0)
		compare(testCase.fileOf(findChild(picker, "category0").source), "emoji-smiley-blue.svg")
		compare(picker.columns, Math.round(picker.list.width / Utils.getSizeWithScreenRatio(50)))
		// Each category: its title, then its cells, as many as the catalogue holds, in lines of that many.
		for (let i = 0; i < 9; ++i) {
			compare(picker.rows[picker.titleRows[i]].category, categories[i])
			compare(testCase.cellsOf(picker, i), picker.model.count(categories[i]), categories[i])
		}
		compare(testCase.cellsOf(picker, 0), 166)
		compare(testCase.cellsOf(picker, 8), 269)
		compare(findChild(testCase.titleRow(picker, 0), "title").text, "Smileys & Emotion")
		compare(testCase.picture(picker, 0, 0), "1f600.svg")
		// The last line of a category holds the rest.
		compare(picker.rows[picker.titleRows[1] - 1].count, 166 % picker.columns || picker.columns)
		// Scrolled until "Food & Drink" reaches the top: its icon.
		const food = testCase.titleRow(picker, 3)
		picker.list.contentY = food.y + 20
		compare(picker.cateIcons.current, 3)
		compare(testCase.fileOf(findChild(picker, "category3").source), "emoji-food-blue.svg")
		compare(testCase.fileOf(findChild(picker, "category0").source), "emoji-smiley.svg")
		// The space between two categories belongs to neither: the icon stays the one before until the next title.
		const lastOfFood = testCase.row(picker, picker.titleRows[4] - 1)
		verify(lastOfFood.entry.gap > 0)
		picker.list.contentY = lastOfFood.y + lastOfFood.height - lastOfFood.entry.gap - 15
		compare(picker.cateIcons.current, 3)
		picker.list.contentY = lastOfFood.y + lastOfFood.height - 15
		compare(picker.cateIcons.current, 4)
	}

	// A category icon: highlighted, its category's title at the top of the list, whichever category was shown.
	function test_categoryJump_data() {
		const out = []
		for (let i = 0; i < 9; ++i)
			out.push({tag: "category " + i, category: i, from: 8 - i})
		return out
	}
	function test_categoryJump(data) {
		const picker = testCase.makePicker()
		mouseClick(findChild(picker, "category" + data.from))
		compare(picker.cateIcons.current, data.from)
		mouseClick(findChild(picker, "category" + data.category))
		compare(picker.cateIcons.current, data.category)
		compare(testCase.fileOf(findChild(picker, "category" + data.category).source),
		        picker.categoryIcons[data.category] + "-blue.svg")
		if (data.from !== data.category)
			compare(testCase.fileOf(findChild(picker, "category" + data.from).source),
			        picker.categoryIcons[data.from] + ".svg")
		const title = picker.list.itemAtIndex(picker.titleRows[data.category])
		verify(title)
		compare(title.y, picker.list.contentY)
		compare(findChild(title, "title").text, picker.categories[data.category])
		compare(picker.list.itemAt(0, picker.list.contentY + 15), title)
		// Its first line below, with its own pictures.
		testCase.checkShownRows(picker, testCase.fromCatalogue(picker))
	}

	// The rows in view show their own place of the catalogue however they came into view: a row the list reuses
	// for another place shows that place's title or pictures, never the last ones it had.
	function test_rowsInView_data() {
		return [
			{tag: "opened", position: picker => {}},
			{tag: "category jump", position: picker => mouseClick(findChild(picker, "category6"))},
			{tag: "scrolled up into", position: picker => {
				mouseClick(findChild(picker, "category8"))
				picker.list.contentY -= 60
			}},
			{tag: "into the middle", position: picker => {
				mouseClick(findChild(picker, "category6"))
				picker.list.contentY += 150
			}},
			{tag: "scrolled down by steps", position: (picker, sample) => {
				for (let i = 0; i < 40; ++i) {
					picker.list.contentY += 37
					wait(0)
					sample()
				}
			}},
			{tag: "to the end and back up", position: (picker, sample) => {
				picker.list.positionViewAtEnd()
				wait(0)
				sample()
				for (let i = 0; i < 25; ++i) {
					picker.list.contentY -= 41
					wait(0)
					sample()
				}
			}},
			{tag: "tone changed", position: picker => {
				mouseClick(findChild(picker, "category1"))
				mouseClick(findChild(picker, "skinTone2"))
				compare(picker.skinColor, 1)
			}}
		]
	}
	function test_rowsInView(data) {
		const picker = testCase.makePicker()
		// Every row shown on the way, with the place it showed: a row the list reused shows up at two places.
		const seen = []
		const sample = () => testCase.shownRows(picker).forEach(item => seen.push({item: item, index: item.index}))
		sample()
		data.position(picker, sample)
		tryVerify(() => picker.list.itemAt(0, Math.max(picker.list.contentY, picker.list.originY)) !== null)
		testCase.checkShownRows(picker, testCase.fromCatalogue(picker))
		// The cases that scroll far: rows are shown again elsewhere.
		if (data.tag.indexOf("scrolled down") === 0 || data.tag.indexOf("to the end") === 0) {
			sample()
			verify(seen.some(s => seen.some(t => t.item === s.item && t.index !== s.index)), "a row reused")
		}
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
		// A cell of a line further down, after the list has reused its rows to get there.
		mouseClick(findChild(picker, "category7"))
		mouseClick(testCase.cell(picker, 1, 9))
		compare(clicked.count, 2)
		compare(clicked.signalArguments[1][0], testCase.text(picker.model.path("People & Body", 9)))
	}

	function focusList(picker) {
		const window = testCase.Window.window
		window.requestActivate()
		tryCompare(window, "active", true)
		verify(picker.keyArea.activeFocusOnTab)
		tryVerify(() => {
			picker.keyArea.forceActiveFocus(Qt.TabFocusReason)
			return picker.keyArea.activeFocus
		})
	}
	// The key disc: shown in the keyboard's row, at its column, the row in view.
	function checkKeyDisc(picker) {
		const item = picker.list.itemAtIndex(picker.keyRow)
		verify(item, "key row " + picker.keyRow + " made")
		const disc = findChild(item, "keyDisc")
		verify(disc.visible)
		compare(disc.x, item.cells.itemAt(picker.keyColumn).x)
		verify(item.y >= picker.list.contentY && item.y + picker.cellSide <= picker.list.contentY + picker.list.height,
		       "key row in view")
		const others = testCase.shownRows(picker).filter(r => r !== item && findChild(r, "keyDisc").visible)
		compare(others.length, 0)
	}

	// The list is one Tab stop: the arrows walk its cells, its focus disc follows, Enter chooses.
	function test_keyboard() {
		const picker = testCase.makePicker()
		const clicked = createTemporaryObject(spyComponent, testCase, {target: picker, signalName: "emojiClicked"})
		testCase.focusList(picker)
		const first = picker.titleRows[0] + 1
		compare(picker.keyRow, first)
		compare(picker.keyColumn, 0)
		testCase.checkKeyDisc(picker)
		compare(findChild(picker.list.itemAtIndex(first), "keyDisc").x, 0)
		keyClick(Qt.Key_Right)
		keyClick(Qt.Key_Down)
		compare(picker.keyRow, first + 1)
		compare(picker.keyColumn, 1)
		testCase.checkKeyDisc(picker)
		keyClick(Qt.Key_Left)
		keyClick(Qt.Key_Up)
		keyClick(Qt.Key_Up)
		keyClick(Qt.Key_Left)
		compare(picker.keyRow, first, "not past the first cell")
		compare(picker.keyColumn, 0)
		keyClick(Qt.Key_Right)
		keyClick(Qt.Key_Return)
		compare(clicked.count, 1)
		compare(clicked.signalArguments[0][0], "\u{1F603}")
	}

	// Moves that leave a line or a category: the cell reached, by its category and index. "Smileys & Emotion" has
	// 166 cells, its last line fewer than a full one; the title of "People & Body" below is skipped.
	function test_keyboardAcross_data() {
		const right = n => Array(n).fill(Qt.Key_Right)
		const down = n => Array(n).fill(Qt.Key_Down)
		const lines = c => Math.ceil(166 / c)
		const lastLine = c => (lines(c) - 1) * c
		return [
			{tag: "right at a line's end", keys: c => right(c), category: 0, index: c => c},
			{tag: "left at a line's start", keys: c => right(c).concat([Qt.Key_Left]), category: 0, index: c => c - 1},
			{tag: "down a line", keys: c => right(3).concat(down(1)), category: 0, index: c => c + 3},
			{tag: "down into the next category", keys: c => right(3).concat(down(lines(c))), category: 1, index: c => 3},
			{tag: "down into a shorter last line", keys: c => right(c - 1).concat(down(lines(c) - 1)), category: 0,
			 index: c => 165},
			{tag: "right past a category's last cell", keys: c => right(165 - lastLine(c)).concat(down(lines(c) - 1), right(1)),
			 category: 1, index: c => 0},
			{tag: "left back into the category before", keys: c => down(lines(c)).concat([Qt.Key_Left]), category: 0,
			 index: c => 165},
			{tag: "up into the category before", keys: c => right(2).concat(down(lines(c)), [Qt.Key_Up]), category: 0,
			 index: c => lastLine(c) + 2},
			{tag: "down through every category", keys: c => down(400), category: 8,
			 index: c => Math.floor(268 / c) * c}
		]
	}
	function test_keyboardAcross(data) {
		const picker = testCase.makePicker()
		const clicked = createTemporaryObject(spyComponent, testCase, {target: picker, signalName: "emojiClicked"})
		const columns = picker.columns
		verify(166 % columns !== 0, "a short last line with " + columns + " columns")
		testCase.focusList(picker)
		for (const key of data.keys(columns))
			keyClick(key)
		const entry = picker.rows[picker.keyRow]
		compare(entry.section, data.category)
		compare(entry.first + picker.keyColumn, data.index(columns))
		testCase.checkKeyDisc(picker)
		keyClick(Qt.Key_Enter)
		compare(clicked.count, 1)
		compare(clicked.signalArguments[0][0],
		        testCase.text(picker.model.path(picker.categories[data.category], data.index(columns))))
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
		compare(picker.titleRows.length, 1)
		compare(findChild(testCase.titleRow(picker, 0), "title").text, "Search Result")
		compare(testCase.results(picker)[0], "1f44b.svg")
		compare(testCase.picture(picker, 0, 0), "1f44b.svg")
		// A tone re-runs the search.
		mouseClick(findChild(picker, "skinTone3"))
		compare(picker.skinColor, 2)
		compare(testCase.results(picker)[0], "1f44b-1f3fd.svg")
		compare(testCase.cellsOf(picker, 0), picker.searchModel.count)
		compare(testCase.picture(picker, 0, 0), "1f44b-1f3fd.svg")
		const clicked = createTemporaryObject(spyComponent, testCase, {target: picker, signalName: "emojiClicked"})
		mouseClick(testCase.cell(picker, 0, 0))
		compare(clicked.signalArguments[0][0], "\u{1F44B}\u{1F3FD}")
		// Case counts: nothing.
		picker.searchField.selectAll()
		keyClick(Qt.Key_Delete)
		compare(picker.searchModel.count, 0)
		for (const c of "Happy")
			keyClick(c)
		compare(picker.searchModel.count, 0)
		compare(picker.rows.length, 1)
		compare(findChild(testCase.titleRow(picker, 0), "title").text, "Search Result")
		// Closing: the text and results go, the nine categories come back.
		const close = findChild(picker, "closeIcon")
		// The bar laid out again since the field opened.
		tryVerify(() => picker.searchField.x >= close.x + close.width)
		mouseClick(close)
		compare(picker.searchMode, false)
		compare(picker.searchField.text, "")
		compare(picker.searchModel.count, 0)
		compare(picker.titleRows.length, 9)
		compare(findChild(testCase.titleRow(picker, 0), "title").text, "Smileys & Emotion")
		compare(testCase.picture(picker, 0, 0), "1f600.svg")
	}

	// The results in lines under one title, each at its place, after a search that had others before it.
	function test_searchResults_data() {
		return [
			{tag: "one line", typed: "wave", tone: -1},
			{tag: "more lines than the view", typed: "s", tone: -1},
			{tag: "narrowed", typed: "s", more: "mi", tone: -1},
			{tag: "as many lines as before", typed: "wave", tone: 4},
			{tag: "none", typed: "Smi", tone: -1}
		]
	}
	function test_searchResults(data) {
		const picker = testCase.makePicker()
		testCase.search(picker, data.typed)
		const before = picker.rows.length
		if (data.more)
			for (const c of data.more)
				keyClick(c)
		if (data.tone >= 0) {
			mouseClick(findChild(picker, "skinTone" + (data.tone + 1)))
			compare(picker.rows.length, before)
		}
		const text = data.typed + (data.more || "")
		const expected = picker.model.search(text, picker.skinColor)
		compare(testCase.results(picker), expected.map(testCase.fileOf))
		compare(picker.rows.length, 1 + Math.ceil(expected.length / picker.columns))
		compare(testCase.cellsOf(picker, 0), expected.length)
		if (data.typed === "s" && !data.more)
			verify(picker.list.contentHeight > 2 * picker.list.height, picker.rows.length + " rows")
		// Walked top to bottom: every line shows its own results.
		const list = picker.list
		const results = (entry, index) => index < expected.length ? expected[index] : ""
		const bottom = Math.max(list.originY, list.originY + list.contentHeight + list.bottomMargin - list.height)
		for (let y = list.originY; ; y = Math.min(bottom, y + list.height / 2)) {
			list.contentY = y
			tryVerify(() => list.itemAt(0, Math.max(list.contentY, list.originY)) !== null)
			testCase.checkShownRows(picker, results)
			if (y >= bottom)
				break
		}
		if (expected.length > 0) {
			const last = expected.length - 1
			compare(testCase.picture(picker, 0, last), testCase.fileOf(expected[last]))
		}
	}
}
