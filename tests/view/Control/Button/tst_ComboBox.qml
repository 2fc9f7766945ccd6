import QtQuick
import QtQuick.Controls.Basic as Control
import QtTest
import ViewTest
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The drop-down selector: what the field shows for each form of model, and the list by keyboard and pointer.
ViewTestCase {
	id: testCase
	name: "ComboBox"
	when: windowShown
	visible: true
	width: 600
	height: 600

	Component {
		id: comboComponent
		ComboBox {
			x: 20
			y: 20
			width: 300
			height: 40
		}
	}
	Component {
		id: spyComponent
		SignalSpy {}
	}
	Component {
		id: phoneNumbers
		PhoneNumberProxy {}
	}

	function sameColour(actual, expected) {
		verify(Qt.colorEqual(actual, expected), actual + " is not " + expected)
	}

	function makeCombo(properties) {
		const combo = createTemporaryObject(comboComponent, testCase, properties || {})
		verify(combo !== null)
		return combo
	}
	function field(combo, name) {
		return findChild(combo.contentItem, name)
	}
	function openPopup(combo) {
		combo.forceActiveFocus()
		keyClick(Qt.Key_Space)
		tryCompare(combo.popup, "opened", true)
		return combo.listView
	}

	// Each form of model: the field after currentIndex = i, and the popup row of that entry.
	function test_modelForms_data() {
		return [
			{tag: "strings", properties: {model: ["alpha", "beta", "gamma"]}, index: 1,
				text: "beta", flag: "", img: "", rowText: "beta"},
			{tag: "records with images", properties: {model: [{text: "One", img: AppIcons.phone},
				{text: "Two", img: AppIcons.settings}]}, index: 1,
				text: "Two", flag: "", img: AppIcons.settings, rowText: "Two"},
			{tag: "textRole", properties: {textRole: "display_name", model: [{display_name: "Mic A", id: "a"},
				{display_name: "Mic B", id: "b"}]}, index: 1, text: "Mic B", flag: "", img: "", rowText: "Mic B"},
			{tag: "flagRole", properties: {flagRole: "flag", model: [{text: "France", flag: "🇫🇷"},
				{text: "Italy", flag: "🇮🇹"}]}, index: 0, text: "France", flag: "🇫🇷", img: "", rowText: "France"},
			{tag: "constant image", properties: {constantImageSource: AppIcons.bell, model: [{text: "One",
				img: AppIcons.phone}, {text: "Two", img: AppIcons.settings}]}, index: 1,
				text: "Two", flag: "", img: AppIcons.bell, rowText: "Two", rowImg: AppIcons.settings},
			{tag: "list model", listModel: true, properties: {textRole: "country", flagRole: "flag"},
				text: "France", flag: "🇫🇷", img: "", rowText: "France"}
		]
	}
	function test_modelForms(data) {
		const combo = makeCombo(data.properties)
		let index = data.index
		if (data.listModel) {
			const model = createTemporaryObject(phoneNumbers, testCase)
			tryVerify(function() { return model.count > 200 })
			combo.model = model
			index = model.findIndexByCountryCallingCode("33")
		}
		combo.currentIndex = index
		compare(field(combo, "selectedItemText").text, data.text)
		compare(field(combo, "selectedItemFlag").text, data.flag)
		const img = field(combo, "selectedItemImg")
		compare(String(img.imageSource), String(data.img))
		compare(img.visible, data.img !== "")
		if (data.img !== "") {
			// Tinted in the field.
			sameColour(img.colorizationColor, combo.textColor)
			tryCompare(img, "width", Utils.getSizeWithScreenRatio(24))
		}

		// Out of range or -1: the field stays as it was.
		combo.currentIndex = combo.count + 3
		compare(field(combo, "selectedItemText").text, data.text)
		combo.currentIndex = -1
		compare(field(combo, "selectedItemText").text, data.text)
		compare(field(combo, "selectedItemFlag").text, data.flag)
		combo.currentIndex = index

		const list = openPopup(combo)
		tryVerify(function() { return list.itemAtIndex(index) !== null })
		const row = list.itemAtIndex(index)
		compare(row.Accessible.name, data.rowText)
		compare(row.height, combo.height)
		const rowImg = findChild(row, "delegateImg")
		const expectedRowImg = data.rowImg !== undefined ? data.rowImg : data.img
		compare(String(rowImg.imageSource), String(expectedRowImg))
		// Rows keep the images' own colours.
		compare(rowImg.colorizationColor, undefined)
		const flagItem = findChild(row, "flagItem")
		compare(flagItem.visible, data.flag !== "")
		compare(flagItem.text, data.flag)
		keyClick(Qt.Key_Escape)
		tryCompare(combo.popup, "visible", false)
		compare(combo.currentIndex, index)
	}

	// A refreshed list at an unchanged index: the field shows the entry's new values.
	function test_contentChangedAtTheCurrentIndex() {
		const combo = makeCombo({textRole: "display_name", model: [{display_name: "Speaker"}, {display_name: "USB"}]})
		combo.currentIndex = 0
		compare(field(combo, "selectedItemText").text, "Speaker")
		combo.model = [{display_name: "Speaker (HDMI)"}, {display_name: "USB"}]
		compare(combo.currentIndex, 0)
		compare(field(combo, "selectedItemText").text, "Speaker (HDMI)")

		// An item model whose row at the index changes (here by a filter).
		const model = createTemporaryObject(phoneNumbers, testCase)
		tryVerify(function() { return model.count > 200 })
		combo.textRole = "country"
		combo.model = model
		combo.currentIndex = 0
		const first = field(combo, "selectedItemText").text
		verify(first !== "")
		model.filterText = "France"
		compare(combo.currentIndex, 0)
		compare(field(combo, "selectedItemText").text, "France")
		verify(first !== "France")
	}

	function test_textIsPlain() {
		const combo = makeCombo({model: ["<b>bold</b>"]})
		combo.currentIndex = 0
		const text = field(combo, "selectedItemText")
		compare(text.textFormat, Text.PlainText)
		compare(text.text, "<b>bold</b>")
	}

	function test_keys() {
		const combo = makeCombo({model: ["a", "b", "c", "d", "e"]})
		combo.currentIndex = 1
		const activated = createTemporaryObject(spyComponent, testCase, {target: combo, signalName: "activated"})
		const list = openPopup(combo)
		verify(list.activeFocus)
		compare(list.currentIndex, 1)
		keyClick(Qt.Key_Down)
		keyClick(Qt.Key_Down)
		compare(list.currentIndex, 3)
		compare(combo.currentIndex, 1)
		// The highlight follows the list, not the pointer.
		tryCompare(list.highlightItem, "y", list.itemAtIndex(3).y)
		compare(activated.count, 0)
		keyClick(Qt.Key_Return)
		compare(combo.currentIndex, 3)
		compare(activated.count, 1)
		compare(activated.signalArguments[0][0], 3)
		tryCompare(combo.popup, "visible", false)
		compare(field(combo, "selectedItemText").text, "d")

		// Escape: closed, nothing chosen.
		combo.forceActiveFocus()
		keyClick(Qt.Key_Enter)
		tryCompare(combo.popup, "opened", true)
		keyClick(Qt.Key_Up)
		keyClick(Qt.Key_Escape)
		tryCompare(combo.popup, "visible", false)
		compare(combo.currentIndex, 3)
		compare(activated.count, 1)

		// Return opens too; the arrow turns while open.
		combo.forceActiveFocus()
		keyClick(Qt.Key_Return)
		tryCompare(combo.popup, "opened", true)
		tryCompare(combo.indicator, "rotation", 180)
		keyClick(Qt.Key_Escape)
		tryCompare(combo.indicator, "rotation", 0)
	}

	function test_clickOnRow() {
		const combo = makeCombo({model: ["a", "b", "c"]})
		combo.currentIndex = 0
		mouseClick(combo)
		tryCompare(combo.popup, "opened", true)
		const list = combo.listView
		tryVerify(function() { return list.itemAtIndex(2) !== null })
		const activated = createTemporaryObject(spyComponent, testCase, {target: combo, signalName: "activated"})
		mouseClick(list.itemAtIndex(2))
		tryCompare(combo.popup, "visible", false)
		compare(combo.currentIndex, 2)
		// A pick is the user's: activated, with its index.
		compare(activated.count, 1)
		compare(activated.signalArguments[0][0], 2)
		compare(field(combo, "selectedItemText").text, "c")
		// No rows while closed.
		compare(list.count, 0)
	}

	// A list longer than the window: the popup ends within it and scrolls; opening on entry 40 centres it.
	function test_longList() {
		const entries = []
		for (let i = 0; i < 100; ++i)
			entries.push("entry " + i)
		const combo = makeCombo({model: entries})
		combo.currentIndex = 40
		const list = openPopup(combo)
		verify(combo.popup.height <= testCase.Window.height)
		verify(combo.popup.height > 0)
		verify(list.contentHeight > list.height)
		const indicator = list.Control.ScrollIndicator.vertical
		verify(indicator !== null)
		verify(indicator.size < 1)
		tryVerify(function() { return list.itemAtIndex(40) !== null })
		const row = list.itemAtIndex(40)
		const middle = row.y + row.height / 2 - list.contentY
		verify(Math.abs(middle - list.height / 2) <= 1, "entry 40 at " + middle + " of " + list.height)
		keyClick(Qt.Key_Escape)
	}

	function test_emptyModel() {
		const combo = makeCombo({model: []})
		compare(field(combo, "selectedItemText").text, "")
		openPopup(combo)
		compare(combo.popup.contentItem.implicitHeight, 0)
		keyClick(Qt.Key_Escape)
	}

	// A list with no entry says so when given a text for it; the first entry takes its place.
	function test_emptyText() {
		const combo = makeCombo({model: [], emptyText: "No device"})
		verify(combo.showsEmptyText)
		compare(field(combo, "selectedItemText").text, "No device")
		combo.model = ["Built-in microphone"]
		combo.currentIndex = 0
		verify(!combo.showsEmptyText)
		compare(field(combo, "selectedItemText").text, "Built-in microphone")
		combo.model = []
		compare(field(combo, "selectedItemText").text, "No device")
	}

	function test_borderAndShadow() {
		const combo = makeCombo({model: ["a"]})
		const other = createTemporaryObject(comboComponent, testCase, {y: 100, model: ["b"]})
		const background = findChild(combo.background, "buttonBackground")
		sameColour(background.border.color, DefaultStyle.grey_200)
		compare(combo.shadowEnabled, false)
		// Focus by a click: the focused colour, the thin border, a shadow.
		mouseClick(combo)
		keyClick(Qt.Key_Escape)
		tryCompare(combo.popup, "visible", false)
		verify(combo.activeFocus)
		sameColour(background.border.color, DefaultStyle.main1_500_main)
		compare(background.border.width, Utils.getSizeWithScreenRatio(1))
		compare(combo.shadowEnabled, true)
		// Focus by Tab: the thick keyboard border.
		other.forceActiveFocus()
		keyClick(Qt.Key_Backtab)
		verify(combo.activeFocus)
		compare(combo.keyboardFocus, true)
		sameColour(background.border.color, DefaultStyle.main2_900)
		compare(background.border.width, Utils.getSizeWithScreenRatio(3))
		// Disabled.
		combo.enabled = false
		sameColour(background.border.color, DefaultStyle.grey_400)
		sameColour(background.color, DefaultStyle.grey_200)
		sameColour(field(combo, "selectedItemText").color, DefaultStyle.grey_400)
	}

	// The date field: the text of a date, the calendar under it, and the keys.
	Component {
		id: calendarComponent
		CalendarComboBox {
			x: 20
			y: 20
			width: 200
			height: 40
		}
	}

	function daysFromToday(days) {
		const now = new Date()
		return new Date(now.getFullYear(), now.getMonth(), now.getDate() + days, 10, 30)
	}

	function test_dateText_data() {
		const nextYear = new Date(new Date().getFullYear() + 1, 2, 14, 9, 0)
		return [
			{tag: "none", date: undefined, text: ""},
			{tag: "today", date: daysFromToday(0), text: "Today"},
			{tag: "yesterday", date: daysFromToday(-1), text: "Yesterday"},
			{tag: "next year", date: nextYear, text: nextYear.toLocaleDateString(Qt.locale(), "ddd d, MMMM")}
		]
	}
	function test_dateText(data) {
		const box = createTemporaryObject(calendarComponent, testCase)
		if (data.date !== undefined)
			box.selectedDate = data.date
		compare(box.contentText.text, data.text)
		compare(box.contentText.text.indexOf(String(new Date().getFullYear() + 1)), -1)
	}

	function test_calendarPopup_data() {
		return [{tag: "narrow box", width: 120}, {tag: "wide box", width: 500}]
	}
	function test_calendarPopup(data) {
		const box = createTemporaryObject(calendarComponent, testCase, {width: data.width})
		box.selectedDate = daysFromToday(400)
		const before = box.contentText.text
		mouseClick(box)
		tryCompare(box.popup, "opened", true)
		compare(box.popup.width, Utils.getSizeWithScreenRatio(321))
		compare(box.popup.y, box.height)
		verify(box.calendar.activeFocus)
		compare(findChild(box.popup.background, "calendarBg").border.width, 1)

		// A press elsewhere leaves it open; Escape closes it, the date unchanged.
		mouseClick(testCase, 580, 580)
		wait(50)
		compare(box.popup.visible, true)
		keyClick(Qt.Key_Escape)
		tryCompare(box.popup, "visible", false)
		compare(box.contentText.text, before)

		// Space opens it; picking today closes it and shows the day.
		box.forceActiveFocus()
		keyClick(Qt.Key_Space)
		tryCompare(box.popup, "opened", true)
		// The calendar opens on today's cell.
		const today = box.calendar.Window.activeFocusItem
		compare(today.objectName, "focusDay")
		verify(today.isToday)
		mouseClick(today)
		tryCompare(box.popup, "visible", false)
		compare(box.contentText.text, "Today")
		compare(box.selectedDate.getDate(), new Date().getDate())

		// A second click on the box closes the open calendar.
		mouseClick(box)
		tryCompare(box.popup, "opened", true)
		mouseClick(box)
		tryCompare(box.popup, "visible", false)
	}
}
