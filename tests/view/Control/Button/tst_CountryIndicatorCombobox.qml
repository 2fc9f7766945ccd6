import QtQuick
import QtTest
import ViewTest
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The calling-code picker over a table of the service's that arrives late: in the service's order, a code that
// two countries share and a country without a flag.
ViewTestCase {
	id: testCase
	name: "CountryIndicatorCombobox"
	when: windowShown
	visible: true
	width: 600
	height: 600

	// Sorted by name: Albion, Boria, Carta, Zeland.
	readonly property var table: [
		{country: "Zeland", iso: "ZL", code: "44", flag: "🇳🇿"},
		{country: "Boria", iso: "BO", code: "33", flag: "🇫🇷"},
		{country: "Albion", iso: "AL", code: "44", flag: ""},
		{country: "Carta", iso: "CA", code: "7", flag: "🇮🇹"}
	]

	Component {
		id: pickerComponent
		CountryIndicatorCombobox {
			x: 20
			y: 20
			width: 140
			height: 40
		}
	}
	Component {
		id: otherComponent
		Rectangle {
			width: 10
			height: 10
			activeFocusOnTab: true
		}
	}

	function init() {
		// No list of an earlier test is still shared.
		gc()
		wait(0)
		appHelper.setDialPlans(table)
	}
	function cleanup() {
		appHelper.setDialPlans([])
	}

	function makePicker(properties) {
		appHelper.holdSdkThread(200)
		const picker = createTemporaryObject(pickerComponent, testCase, properties || {})
		verify(picker !== null)
		return picker
	}
	function shown(picker) {
		return {
			flag: findChild(picker.contentItem, "selectedItemFlag"),
			code: findChild(picker.contentItem, "countryCallingcode")
		}
	}

	function test_defaultCountry_data() {
		return [
			{tag: "a known code", code: "33", text: "33", flag: "🇫🇷"},
			{tag: "an unknown code", code: "999", text: "44", flag: ""},
			{tag: "no code", code: "", text: "44", flag: ""},
			{tag: "a shared code", code: "44", text: "44", flag: "🇳🇿"}
		]
	}
	function test_defaultCountry(data) {
		const picker = makePicker({defaultCallingCode: data.code})
		// Before the plans: nothing but the arrow.
		compare(picker.currentIndex, -1)
		compare(picker.text, "")
		compare(shown(picker).code.text, "")
		compare(shown(picker).flag.visible, false)
		verify(picker.indicator.visible)

		tryCompare(picker.model, "count", 4, 5000)
		compare(picker.text, data.text)
		compare(shown(picker).code.text, "+" + data.text)
		compare(shown(picker).flag.text, data.flag)
		compare(shown(picker).flag.visible, data.flag !== "")
		const expectedCountry = data.flag === "🇳🇿" ? "Zeland" : data.flag === "" ? "Albion" : "Boria"
		compare(picker.model.getAt(picker.currentIndex).country, expectedCountry)
	}

	function test_pickByPointer() {
		const picker = makePicker({defaultCallingCode: "33"})
		tryCompare(picker, "text", "33")
		mouseClick(picker)
		tryCompare(picker.popup, "opened", true)
		const list = picker.popup.contentItem
		tryCompare(list, "count", 4)
		// The two models hold the same rows of one fetch.
		for (let row = 0; row < 4; ++row)
			verify(list.model.getAt(row) === picker.model.getAt(row))
		compare(list.currentIndex, 1) // Boria highlighted
		tryVerify(function() { return list.itemAtIndex(2) !== null })
		const carta = list.itemAtIndex(2)
		compare(carta.Accessible.name, "Carta")
		mouseClick(carta)
		tryCompare(picker.popup, "visible", false)
		compare(picker.text, "7")
		compare(shown(picker).code.text, "+7")
		// The pick holds: the default no longer moves it.
		picker.defaultCallingCode = "44"
		compare(picker.text, "7")
	}

	function test_defaultFollowsUntilAPick() {
		const picker = makePicker({defaultCallingCode: "33"})
		tryCompare(picker, "text", "33")
		picker.defaultCallingCode = "7"
		compare(picker.text, "7")
		picker.defaultCallingCode = "44"
		compare(picker.text, "44")
		compare(shown(picker).flag.text, "🇳🇿")
	}

	function test_keyboardFocusBorder() {
		const before = createTemporaryObject(otherComponent, testCase)
		const picker = makePicker({defaultCallingCode: "33"})
		tryCompare(picker, "text", "33")
		logHelper.captureMessages()
		before.forceActiveFocus()
		keyClick(Qt.Key_Tab)
		verify(picker.activeFocus)
		compare(picker.keyboardFocus, true)
		compare(picker.background.border.width, Utils.getSizeWithScreenRatio(3))
		verify(Qt.colorEqual(picker.background.border.color, DefaultStyle.main2_900))
		verify(logHelper.capturedCount(0, "keyboard focus combobox true") >= 1)
		logHelper.stopCapture()
		// Focus by a click: no border.
		before.forceActiveFocus()
		mouseClick(picker)
		tryCompare(picker.popup, "opened", true)
		compare(picker.keyboardFocus, false)
		verify(Qt.colorEqual(picker.background.border.color, "transparent"))
		keyClick(Qt.Key_Escape)
		tryCompare(picker.popup, "visible", false)
	}
}
