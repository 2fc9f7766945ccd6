import QtQuick
import QtTest
import ViewTest
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// TimeComboBox: typing, picking and the bounds, in Tokyo (UTC+9) so that a date taken through UTC would show.
ViewTestCase {
	id: testCase
	name: "TimeComboBox"
	when: windowShown
	visible: true
	width: 600
	height: 500

	function initTestCase() {
		appHelper.setTimeZone("Asia/Tokyo")
		Date.timeZoneUpdated()
	}
	function cleanupTestCase() {
		appHelper.setTimeZone("")
		Date.timeZoneUpdated()
	}

	function at(hour, min) {
		return new Date(2027, 5, 16, hour, min)
	}
	function timeOf(date) {
		return Qt.formatDateTime(date, "yyyy-MM-dd hh:mm")
	}

	Component {
		id: boxComponent
		TimeComboBox {
			x: 20
			y: 20
			width: 94
			height: 30
			// What a user's handler reads on each change.
			property var seen: []
			onSelectedDateTimeChanged: seen = seen.concat([Qt.formatDateTime(selectedDateTime, "hh:mm")])
		}
	}
	Component {
		id: otherComponent
		TextInput {
			x: 400
			y: 400
			width: 50
			height: 20
		}
	}

	function makeBox(properties) {
		const box = createTemporaryObject(boxComponent, testCase, properties)
		box.seen = []
		return box
	}
	// Types the keys into the emptied field, then leaves it.
	function typeAndLeave(box, keys) {
		const other = createTemporaryObject(otherComponent, testCase)
		box.contentText.forceActiveFocus()
		box.contentText.selectAll()
		keyClick(Qt.Key_Delete)
		for (const key of keys) {
			if (key === "_")
				keyClick(Qt.Key_Right)
			else
				keyClick(key)
		}
		other.forceActiveFocus()
	}
	function openList(box) {
		box.popup.open()
		tryCompare(box.popup, "opened", true)
		screenHelper.waitForFrame(box.listView)
	}
	// The list opens on the current time: its first entries are made once it is scrolled back to them.
	function firstShownEntry(box) {
		box.listView.positionViewAtBeginning()
		for (let i = 0; i < 48; ++i) {
			const entry = box.listView.itemAtIndex(i)
			if (entry && entry.visible && entry.height > 0)
				return entry
		}
		return null
	}

	function test_typing_data() {
		return [
			{tag: "a time", keys: "1415", min: undefined, expected: "2027-06-16 14:15"},
			{tag: "at the lower bound", keys: "1000", min: at(10, 0), expected: "2027-06-16 10:00"},
			{tag: "below the lower bound", keys: "0945", min: new Date(2027, 5, 1, 10, 0), expected: "2027-06-01 10:00"},
			{tag: "hour above 23", keys: "2500", min: undefined, expected: "2027-06-16 12:30"},
			{tag: "minutes above 59", keys: "1275", min: undefined, expected: "2027-06-16 12:30"},
			{tag: "missing digits", keys: "7__5", min: undefined, expected: "2027-06-16 07:05"},
			{tag: "nothing", keys: "", min: undefined, expected: "2027-06-16 00:00"}
		]
	}
	function test_typing(data) {
		const box = makeBox({selectedDateTime: at(12, 30), minTime: data.min})
		typeAndLeave(box, data.keys)
		compare(timeOf(box.selectedDateTime), data.expected)
		compare(box.contentText.text, data.expected.substring(11))
		// Every value a handler saw was already within the bound.
		for (const seen of box.seen)
			verify(!data.min || seen >= "10:00", seen)
	}

	function test_fieldFollowsTheTyping() {
		const box = makeBox({selectedDateTime: at(12, 30)})
		box.contentText.forceActiveFocus()
		box.contentText.selectAll()
		keyClick("0")
		keyClick("8")
		compare(box.selectedHour, 8)
		compare(box.selectedMin, 0)
		// A value from outside replaces what was typed.
		box.selectedDateTime = at(16, 45)
		compare(box.contentText.text, "16:45")
		compare(box.selectedHour, 16)
		compare(box.selectedMin, 45)
	}

	function test_list_data() {
		return [
			{tag: "every entry", min: undefined, first: "00:00", entries: 48},
			{tag: "after 10:00", min: at(10, 0), first: "10:30", entries: 27},
			{tag: "a second before 10:30", min: new Date(2027, 5, 16, 10, 29, 59), first: "10:30", entries: 27},
			{tag: "after 22:15", min: at(22, 15), first: "22:30", entries: 3},
			{tag: "after 23:30", min: at(23, 30), first: null, entries: 0}
		]
	}
	function test_list(data) {
		const box = makeBox({selectedDateTime: at(23, 45), minTime: data.min})
		openList(box)
		compare(box.popup.width, Utils.getSizeWithScreenRatio(73))
		compare(box.popup.height, Math.min(Utils.getSizeWithScreenRatio(204), data.entries * Utils.getSizeWithScreenRatio(25)))
		const first = firstShownEntry(box)
		compare(first ? first.text : null, data.first)
		// The field has the focus back, its text selected.
		tryVerify(() => box.contentText.activeFocus)
		compare(box.contentText.selectedText, box.contentText.text)
	}

	// The list opens on the half hour that holds the value, marked, with every label centred in the list.
	function test_listMarksTheCurrentTime_data() {
		return [
			{tag: "on a half hour", value: at(14, 30), min: undefined, marked: 29},
			{tag: "between two", value: at(14, 15), min: undefined, marked: 28},
			{tag: "late in the day", value: at(23, 45), min: undefined, marked: 47},
			{tag: "at a lower bound", value: at(10, 0), min: at(10, 0), marked: 21},
			{tag: "no value", value: undefined, min: undefined, marked: -1}
		]
	}
	function test_listMarksTheCurrentTime(data) {
		const box = makeBox({selectedDateTime: data.value, minTime: data.min})
		openList(box)
		tryVerify(() => box.contentText.activeFocus)
		const list = box.listView
		compare(list.currentIndex, data.marked)
		if (data.marked >= 0) {
			const entry = list.itemAtIndex(data.marked)
			verify(entry && entry.visible)
			// In view, under the list's highlight.
			verify(entry.y >= list.contentY && entry.y + entry.height <= list.contentY + list.height,
			       "entry at " + entry.y + ", view from " + list.contentY)
			verify(list.highlightItem && list.highlightItem.visible)
			tryCompare(list.highlightItem, "y", entry.y)
			tryCompare(list.highlightItem, "height", entry.height)
		}
		const first = firstShownEntry(box)
		compare(first.width, list.width)
		compare(first.mapToItem(list, first.width / 2, 0).x, list.width / 2)
		// The text's focus again, the mark stays until the list closes.
		box.popup.close()
		tryCompare(box.popup, "visible", false)
	}

	function test_picking_data() {
		return [
			{tag: "an entry", index: 29, max: undefined, expected: "2027-06-16 14:30"},
			{tag: "an entry after the upper bound", index: 40, max: new Date(2027, 5, 16, 18, 59), expected: "2027-06-16 18:59"}
		]
	}
	function test_picking(data) {
		const box = makeBox({selectedDateTime: at(9, 0), maxTime: data.max})
		openList(box)
		box.listView.positionViewAtIndex(data.index, ListView.Center)
		const entry = box.listView.itemAtIndex(data.index)
		// Entries are as wide as the box, the list narrower: a click on the part that shows.
		mouseClick(entry, Utils.getSizeWithScreenRatio(20), entry.height / 2)
		tryCompare(box.popup, "visible", false)
		compare(timeOf(box.selectedDateTime), data.expected)
	}

	function test_escapeClosesWithoutChange() {
		const box = makeBox({selectedDateTime: at(9, 0)})
		openList(box)
		tryVerify(() => box.contentText.activeFocus)
		keyClick(Qt.Key_Escape)
		tryCompare(box.popup, "visible", false)
		compare(timeOf(box.selectedDateTime), "2027-06-16 09:00")
	}

	function test_newBoundsClampTheValue() {
		const box = makeBox({selectedDateTime: at(9, 0)})
		box.minTime = at(11, 0)
		compare(timeOf(box.selectedDateTime), "2027-06-16 11:00")
		box.maxTime = at(10, 30)
		compare(timeOf(box.selectedDateTime), "2027-06-16 10:30")
		box.minTime = undefined
		box.maxTime = undefined
		box.selectedDateTime = at(6, 0)
		compare(timeOf(box.selectedDateTime), "2027-06-16 06:00")
	}
}
