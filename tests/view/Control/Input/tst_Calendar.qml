import QtQuick
import QtTest
import ViewTest
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// Calendar on a fixed today, Wednesday 16 June 2027 10:00 in Tokyo (UTC+9: a midnight taken as UTC would land on
// the day before). The June page starts on Sunday 30 May: today is cell 17, yesterday cell 16.
ViewTestCase {
	id: testCase
	name: "Calendar"
	when: windowShown
	visible: true
	width: 600
	height: 500

	readonly property int todayCell: 17

	function setToday(year, month, day) {
		appHelper.setTimeZone("Asia/Tokyo")
		Date.timeZoneUpdated()
		appHelper.setNow(new Date(year, month, day, 10, 0))
	}
	function init() {
		setToday(2027, 5, 16)
	}
	function cleanup() {
		appHelper.setNow(new Date(NaN))
		appHelper.setTimeZone("")
		Date.timeZoneUpdated()
	}

	Component {
		id: calendarComponent
		Calendar {
			x: 20
			y: 20
			width: 321
			height: 270
		}
	}

	function makeCalendar() {
		const calendar = createTemporaryObject(calendarComponent, testCase)
		screenHelper.waitForFrame(calendar)
		return calendar
	}
	function pageOf(calendar, index) {
		tryVerify(() => calendar.itemAtIndex(index) !== null)
		return calendar.itemAtIndex(index)
	}
	function cellsOf(page) {
		const grid = findChild(page, "monthGrid")
		const cells = []
		const children = grid.contentItem.children
		for (let i = 0; i < children.length; ++i)
			if (children[i].objectName === "focusDay")
				cells[children[i].index] = children[i]
		compare(cells.length, 42)
		return cells
	}
	function cellOf(calendar, index) {
		return cellsOf(pageOf(calendar, calendar.currentIndex))[index]
	}
	function sameDay(a, b) {
		return a.getFullYear() === b.getFullYear() && a.getMonth() === b.getMonth() && a.getDate() === b.getDate()
	}

	function test_pagesAndBounds() {
		const calendar = makeCalendar()
		compare(calendar.count, 61)
		compare(calendar.currentIndex, 0)
		compare(calendar.currentMonth, 6)
		compare(calendar.currentYear, 2027)
		verify(findChild(pageOf(calendar, 0), "monthTitle").text.indexOf("2027") >= 0)
		mouseClick(findChild(pageOf(calendar, 0), "previousButton"))
		compare(calendar.currentIndex, 0)
		mouseClick(findChild(pageOf(calendar, 0), "nextButton"))
		compare(calendar.currentIndex, 1)
		compare(calendar.currentMonth, 7)

		calendar.currentIndex = 60
		compare(calendar.currentMonth, 6)
		compare(calendar.currentYear, 2032)
		const last = pageOf(calendar, 60)
		mouseClick(findChild(last, "nextButton"))
		compare(calendar.currentIndex, 60)
		// Right on the last cell of the last page goes nowhere either.
		const cells = cellsOf(last)
		cells[41].forceActiveFocus()
		keyClick(Qt.Key_Right)
		compare(calendar.currentIndex, 60)
	}

	function test_selection_data() {
		const rows = []
		for (const way of ["click", "space", "return", "enter"])
			for (const day of [{name: "yesterday", cell: 16, selects: false}, {name: "today", cell: 17, selects: true},
			                   {name: "trailing day of July", cell: 40, selects: true}])
				rows.push({tag: way + " on " + day.name, way: way, cell: day.cell, selects: day.selects})
		return rows
	}
	function test_selection(data) {
		const calendar = makeCalendar()
		const cell = cellOf(calendar, data.cell)
		const keys = {space: Qt.Key_Space, return: Qt.Key_Return, enter: Qt.Key_Enter}
		if (data.way === "click") {
			mouseClick(cell)
		} else {
			cell.forceActiveFocus()
			keyClick(keys[data.way])
		}
		if (!data.selects) {
			compare(calendar.selectedDate, undefined)
			return
		}
		verify(sameDay(calendar.selectedDate, cell.date))
		// Selected: drawn so on this page, which stays.
		compare(calendar.currentIndex, 0)
		verify(Qt.colorEqual(findChild(cell, "dayCircle").color, DefaultStyle.main1_500_main))
		verify(Qt.colorEqual(findChild(cell, "dayText").color, DefaultStyle.grey_0))
	}

	function test_dayColours() {
		const calendar = makeCalendar()
		const cells = cellsOf(pageOf(calendar, 0))
		const colourOf = index => findChild(cells[index], "dayText").color
		verify(Qt.colorEqual(colourOf(17), DefaultStyle.main1_500_main)) // today
		verify(Qt.colorEqual(colourOf(16), DefaultStyle.main2_700)) // yesterday, in June
		verify(Qt.colorEqual(colourOf(0), DefaultStyle.main2_400)) // 30 May
		verify(Qt.colorEqual(colourOf(40), DefaultStyle.main2_400)) // 9 July
		verify(Qt.colorEqual(findChild(cells[16], "dayCircle").color, "transparent"))
		// A day before today written from outside shows as selected.
		calendar.selectedDate = new Date(2027, 5, 2, 0, 30)
		verify(Qt.colorEqual(colourOf(3), DefaultStyle.grey_0))
		compare(cells[3].isSelected, true)
		compare(cells[17].isSelected, false)
	}

	function test_keyboardFocus() {
		const calendar = makeCalendar()
		calendar.forceActiveFocus()
		const focused = () => calendar.Window.activeFocusItem
		compare(focused().objectName, "focusDay")
		compare(focused().index, todayCell)
		compare(findChild(focused(), "dayCircle").border.width, 1)
		keyClick(Qt.Key_Left)
		compare(focused().index, todayCell - 1)
		// From yesterday Left goes nowhere, and Space selects nothing.
		keyClick(Qt.Key_Left)
		compare(focused().index, todayCell - 1)
		keyClick(Qt.Key_Space)
		compare(calendar.selectedDate, undefined)
		keyClick(Qt.Key_Up)
		compare(focused().index, todayCell - 1)
		keyClick(Qt.Key_Right)
		compare(focused().index, todayCell)
		keyClick(Qt.Key_Space)
		verify(sameDay(calendar.selectedDate, new Date(2027, 5, 16)))

		// The next page starts on its first cell; Left from there comes back to this one.
		mouseClick(findChild(pageOf(calendar, 0), "nextButton"))
		compare(calendar.currentIndex, 1)
		tryVerify(() => focused().objectName === "focusDay" && focused().index === 0)
		keyClick(Qt.Key_Left)
		compare(calendar.currentIndex, 0)
		tryVerify(() => focused().objectName === "focusDay" && focused().index === todayCell)
	}

	// Wednesday 30 June: the July page begins on Sunday 27 June, and its focus starts on today's cell.
	function test_todayAsLeadingDayOfTheNextPage() {
		setToday(2027, 5, 30)
		const calendar = makeCalendar()
		calendar.forceActiveFocus()
		mouseClick(findChild(pageOf(calendar, 0), "nextButton"))
		const focused = () => calendar.Window.activeFocusItem
		tryVerify(() => focused().objectName === "focusDay" && calendar.currentIndex === 1)
		compare(focused().index, 3)
		verify(focused().isToday)
	}

	function test_pagingFromOutsideTakesNoFocus() {
		const calendar = makeCalendar()
		const other = createTemporaryObject(otherComponent, testCase)
		other.forceActiveFocus()
		calendar.currentIndex = 2
		verify(other.activeFocus)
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
}
