import QtQuick
import QtTest
import Kestrova

// The emoji picker: a category's emoji, the skin tones, the keyword search, and the emoji a click inserts.
TestCase {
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

	function code(path) {
		const name = String(path)
		return name.substring(name.lastIndexOf("/") + 1, name.lastIndexOf("."))
	}
	function cell(picker, index) {
		return findChild(picker.grid, "emoji" + index)
	}

	function test_categoriesAndTones() {
		const picker = createTemporaryObject(pickerComponent, testCase)
		compare(picker.paths.length, 166)
		compare(code(picker.paths[0]), "1f600")
		compare(picker.paths[0], "image://emoji/emojiSvgs/1f600.svg")
		// A tone changes the emoji that have tones only.
		picker.skinColor = 2
		compare(code(picker.paths[0]), "1f600")
		mouseClick(findChild(picker, "category1"))
		compare(picker.category, "People & Body")
		compare(picker.paths.length, 363)
		compare(code(picker.paths[0]), "1f44b-1f3fd")
		mouseClick(findChild(picker, "skinTone0"))
		compare(picker.skinColor, -1)
		compare(code(picker.paths[0]), "1f44b")
		mouseClick(findChild(picker, "skinTone5"))
		compare(code(picker.paths[0]), "1f44b-1f3ff")
		mouseClick(findChild(picker, "category8"))
		compare(picker.paths.length, 269)
		tryVerify(() => cell(picker, 0) !== null)
	}

	function test_search() {
		const picker = createTemporaryObject(pickerComponent, testCase, {skinColor: 2})
		const field = findChild(picker, "emojiSearch")
		field.textField.forceActiveFocus()
		keyClick("w")
		keyClick("a")
		keyClick("v")
		keyClick("e")
		compare(picker.searchText, "wave")
		compare(picker.paths.map(code), ["1f44b-1f3fd", "1f3c4-1f3fd", "1f30a", "1f3c4-1f3fd-200d-2642-fe0f",
		                                  "1f3c4-1f3fd-200d-2640-fe0f"])
		keyClick("z")
		compare(picker.paths.length, 0)
		// A category shows again without the search.
		mouseClick(findChild(picker, "category2"))
		compare(picker.searchText, "")
		compare(picker.paths.length, 157)
	}

	function test_clickInsertsTheEmoji_data() {
		return [
			{tag: "a smiley", category: 0, tone: -1, index: 0, emoji: "\u{1F600}"},
			{tag: "a hand, medium-dark", category: 1, tone: 3, index: 0, emoji: "\u{1F44B}\u{1F3FE}"},
			{tag: "the last flag", category: 8, tone: -1, index: 268,
			 emoji: "\u{1F3F4}\u{E0067}\u{E0062}\u{E0077}\u{E006C}\u{E0073}\u{E007F}"}
		]
	}
	function test_clickInsertsTheEmoji(data) {
		const editor = createTemporaryObject(editorComponent, testCase, {text: "ab"})
		editor.cursorPosition = 1
		const picker = createTemporaryObject(pickerComponent, testCase, {editor: editor, skinColor: data.tone})
		const clicked = createTemporaryObject(signalSpyComponent, testCase, {target: picker, signalName: "emojiClicked"})
		mouseClick(findChild(picker, "category" + data.category))
		picker.grid.positionViewAtIndex(data.index, GridView.Contain)
		tryVerify(() => cell(picker, data.index) !== null)
		mouseClick(cell(picker, data.index))
		compare(clicked.count, 1)
		compare(clicked.signalArguments[0][0], data.emoji)
		compare(editor.text, "a" + data.emoji + "b")
	}

	Component {
		id: signalSpyComponent
		SignalSpy {}
	}
}
