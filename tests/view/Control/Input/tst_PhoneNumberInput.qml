import QtQuick
import QtTest
import ViewTest
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// PhoneNumberInput: digits only (typed or pasted), the calling code, the error border.
ViewTestCase {
	id: testCase
	name: "PhoneNumberInput"
	when: windowShown
	visible: true
	width: 600
	height: 300

	// One key press per character, as a user types.
	function typeText(text) {
		for (const character of text)
			keyClick(character)
	}

	Component {
		id: inputComponent
		PhoneNumberInput {
			width: 400
			label: "Phone number"
			mandatory: true
			defaultCallingCode: "33"
		}
	}

	function test_onlyDigits_data() {
		return [
			{tag: "digits", typed: "0612", pasted: "", number: "0612"},
			{tag: "letters", typed: "06ab", pasted: "", number: "06"},
			{tag: "space plus minus", typed: "06 +-1", pasted: "", number: "061"},
			{tag: "pasted digits", typed: "", pasted: "0612", number: "0612"},
			{tag: "pasted with a space", typed: "", pasted: "06 12", number: ""},
			{tag: "pasted with a plus", typed: "", pasted: "+3361", number: ""},
		]
	}
	function test_onlyDigits(data) {
		const input = createTemporaryObject(inputComponent, testCase)
		const field = findChild(input, "numberField")
		field.forceActiveFocus()
		if (data.typed.length > 0)
			typeText(data.typed)
		if (data.pasted.length > 0) {
			appHelper.setClipboardText(data.pasted)
			field.paste()
		}
		compare(input.phoneNumber, data.number)
	}

	function test_emptyNumberKeepsTheCode() {
		const input = createTemporaryObject(inputComponent, testCase)
		tryCompare(input, "countryCode", "33", 5000)
		compare(input.phoneNumber, "")
		// The box spans the component; the number takes what the picker leaves.
		const box = findChild(input, "box")
		compare(box.width, 400)
		const field = findChild(input, "numberField")
		verify(field.width > 400 - findChild(input, "combobox").width - box.leftPadding - box.rightPadding - 2)
		const label = findChild(input, "label")
		compare(label.text, "Phone number*")
		input.label = ""
		verify(!label.visible)
	}

	function test_errorBorder() {
		const input = createTemporaryObject(inputComponent, testCase)
		const field = findChild(input, "numberField")
		const border = findChild(input, "boxBackground").border
		verify(Qt.colorEqual(border.color, DefaultStyle.grey_200))
		field.forceActiveFocus()
		verify(Qt.colorEqual(border.color, DefaultStyle.main1_500_main))
		verify(Qt.colorEqual(findChild(input, "label").color, DefaultStyle.main1_500_main))
		// The error line's five seconds, shortened: the border follows the line, not a time of its own.
		const errorText = findChild(input, "errorText")
		compare(errorText.clearDelayMs, 5000)
		errorText.clearDelayMs = 1500
		input.errorMessage = "Please enter a phone number"
		verify(Qt.colorEqual(border.color, DefaultStyle.danger_500_main))
		wait(1000)
		verify(Qt.colorEqual(border.color, DefaultStyle.danger_500_main))
		tryCompare(input, "errorMessage", "", 1500)
		verify(Qt.colorEqual(border.color, DefaultStyle.main1_500_main))
		input.errorMessage = "again"
		input.errorMessage = ""
		verify(Qt.colorEqual(border.color, DefaultStyle.main1_500_main))
	}
}
