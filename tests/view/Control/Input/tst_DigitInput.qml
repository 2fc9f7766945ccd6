import QtQuick
import QtTest
import ViewTest
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// DigitInput: one digit, refused edits, overwrite, the proportions.
ViewTestCase {
	id: testCase
	name: "DigitInput"
	when: windowShown
	visible: true
	width: 400
	height: 300

	// One key press per character, as a user types.
	function typeText(text) {
		for (const character of text)
			keyClick(character)
	}

	Component {
		id: cellComponent
		DigitInput {}
	}

	function test_edits_data() {
		return [
			{tag: "digit", start: "", cursor: 0, key: "5", text: "5"},
			{tag: "letter", start: "", cursor: 0, key: "a", text: ""},
			{tag: "minus", start: "", cursor: 0, key: "-", text: ""},
			{tag: "second digit after 5", start: "5", cursor: 1, key: "1", text: "5"},
			{tag: "overwrite before 5", start: "5", cursor: 0, key: "3", text: "3"},
		]
	}
	function test_edits(data) {
		const cell = createTemporaryObject(cellComponent, testCase)
		cell.text = data.start
		cell.forceActiveFocus()
		cell.cursorPosition = data.cursor
		typeText(data.key)
		compare(cell.text, data.text)
		keyClick(Qt.Key_End)
		keyClick(Qt.Key_Backspace)
		compare(cell.text, "")
	}

	function test_proportions() {
		const defaults = createTemporaryObject(cellComponent, testCase)
		compare(defaults.inputSize, Utils.getSizeWithScreenRatio(100))
		const cell = createTemporaryObject(cellComponent, testCase, {inputSize: 100})
		compare(cell.width, 90)
		compare(cell.height, 100)
		const box = findChild(cell.background, "box")
		const underline = findChild(cell.background, "underline")
		compare(box.radius, 15)
		compare(cell.font.pixelSize, 50)
		compare(underline.width, 67)
		compare(cell.height - (underline.y + underline.height), 12.5)
		cell.inputSize = 60
		compare(cell.width, 54)
		compare(cell.font.pixelSize, 30)
		compare(box.radius, 9)
		compare(underline.width, 60 * 0.67)
	}

	function test_colours() {
		const cell = createTemporaryObject(cellComponent, testCase)
		const box = findChild(cell.background, "box")
		const underline = findChild(cell.background, "underline")
		verify(!underline.visible)
		verify(Qt.colorEqual(box.border.color, DefaultStyle.main2_500_main))
		verify(Qt.colorEqual(cell.color, DefaultStyle.main2_500_main))
		cell.forceActiveFocus()
		verify(underline.visible)
		verify(Qt.colorEqual(box.border.color, DefaultStyle.main1_500_main))
		verify(Qt.colorEqual(cell.color, DefaultStyle.main1_500_main))
		cell.isError = true
		verify(Qt.colorEqual(box.border.color, DefaultStyle.danger_500_main))
		verify(Qt.colorEqual(cell.color, DefaultStyle.main1_500_main))
		verify(underline.visible)
		cell.isError = false
		verify(Qt.colorEqual(box.border.color, DefaultStyle.main1_500_main))
		// The placeholder only reserves room.
		verify(Qt.colorEqual(cell.placeholderTextColor, "transparent"))
	}
}
