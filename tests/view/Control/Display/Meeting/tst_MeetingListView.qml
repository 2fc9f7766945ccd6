import QtQuick
import QtTest
import ViewTest
import Kestrova
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The meeting list over the meetings the demo conference server holds for the signed-in account, on a fixed day
// in a fixed zone: today's place, what a reload selects, the search, the keys, the paging and the rows.
ViewTestCase {
	id: testCase
	name: "MeetingListView"
	when: windowShown
	visible: true
	width: 500
	height: 800

	readonly property string identity: "sip:planner@example.org"
	readonly property string party: "sip:ann@example.org"
	property string previousDefault

	Component {
		id: listComponent
		MeetingListView {
			width: 400
			height: 600
		}
	}
	SignalSpy {
		id: spy
	}

	// Thursday 12 March 2026, noon, in Paris.
	function day(offset, hour, minute) {
		return new Date(2026, 2, 12 + offset, hour, minute || 0)
	}

	function initTestCase() {
		appHelper.setTimeZone("Europe/Paris")
		Date.timeZoneUpdated()
		appHelper.setNow(testCase.day(0, 12))
		testCase.previousDefault = accountHelper.defaultAccountIdentity()
		meetingHelper.useAccount(testCase.identity)
	}
	function init() {
		meetingHelper.forgetMeetings()
	}
	function cleanup() {
		spy.clear()
		spy.target = null
		appHelper.setDefaultLocale("")
	}
	function cleanupTestCase() {
		meetingHelper.forgetMeetings()
		if (testCase.previousDefault !== "")
			accountHelper.addAccount(testCase.previousDefault, "", true)
		accountHelper.removeAccount(testCase.identity)
		appHelper.setNow(new Date(NaN))
		appHelper.setTimeZone("")
		Date.timeZoneUpdated()
	}

	function schedule(subject, start, minutes) {
		const uri = meetingHelper.scheduleMeeting(subject, start, minutes || 30, [testCase.party])
		verify(uri.length > 0, "the server made " + subject)
		return uri
	}
	// The subjects of the displayed rows, "today" for the current-date row, once the list shows that many.
	function waitRows(list, count) {
		tryVerify(() => !list.loading && list.count === count, 30000, "rows " + list.count)
		testCase.waitInStep(list)
	}
	// Each displayed row's item shows the model's row of its place.
	function waitInStep(list) {
		tryVerify(() => {
			for (let i = 0; i < list.count; ++i) {
				const item = list.itemAtIndex(i)
				const gui = list.model.getAt(i)
				if (!item || !gui || item.index !== i || item._core !== gui.core)
					return false
			}
			return true
		}, 10000, "the rows' items follow the model")
	}
	function subjects(list) {
		const out = []
		for (let i = 0; i < list.count; ++i) {
			const row = list.itemAtIndex(i)
			out.push(row.haveModel ? row.itemGui.core.subject : "today")
		}
		return out
	}
	function makeList(count) {
		const list = createTemporaryObject(listComponent, testCase)
		verify(list)
		testCase.waitRows(list, count)
		return list
	}
	function rowOf(list, subject) {
		for (let i = 0; i < list.count; ++i) {
			const row = list.itemAtIndex(i)
			if (row && row.haveModel && row.itemGui.core.subject === subject)
				return row
		}
		return null
	}
	function child(item, name) {
		return findChild(item, name)
	}

	function test_todayBetweenOtherDays() {
		testCase.schedule("Yesterday", testCase.day(-1, 10))
		testCase.schedule("Tomorrow", testCase.day(1, 10))
		const list = testCase.makeList(3)
		compare(testCase.subjects(list), ["Yesterday", "today", "Tomorrow"])
		// Made over rows already loaded: today's row, not the first.
		compare(list.currentIndex, 1)
		compare(list.selectedConference.core, null)
		list.selectIndex(-1)
		let today = list.itemAtIndex(1)
		compare(today.ListView.section, "March")
		compare(list.itemAtIndex(0).ListView.section, "March")
		compare(testCase.child(today, "noMeetingText").visible, true)
		compare(testCase.child(today, "noMeetingText").text, "No meeting for today")
		compare(testCase.child(today, "mouseArea").visible, false)
		compare(testCase.child(today, "conferenceInfoDelegate").visible, false)
		compare(today.enabled, false)
		// A reload with nothing selected makes today's row current: a handle without a core.
		testCase.schedule("Next week", testCase.day(7, 10))
		testCase.waitRows(list, 4)
		compare(list.currentIndex, 1)
		verify(list.selectedConference !== null)
		compare(list.selectedConference.core, null)
		today = list.itemAtIndex(1)
		compare(testCase.child(today, "conferenceInfoDelegate").visible, true)
		verify(Qt.colorEqual(testCase.child(today, "conferenceInfoDelegate").color, DefaultStyle.main2_200))
	}

	function test_reloadWithAMeetingSelected() {
		testCase.schedule("Yesterday", testCase.day(-1, 10))
		const uri = testCase.schedule("Tomorrow", testCase.day(1, 10))
		const list = testCase.makeList(3)
		list.selectIndex(2)
		const before = list.selectedConference.core
		compare(before.subject, "Tomorrow")
		// The reload makes a new record of each meeting: the same meeting, found by its address, stays selected,
		// and the selection never passes through nothing meanwhile.
		const selections = []
		list.selectedConferenceChanged.connect(() => selections.push(list.selectedConference))
		testCase.schedule("Later", testCase.day(2, 10))
		testCase.waitRows(list, 4)
		compare(list.currentIndex, 2)
		verify(list.selectedConference.core !== before)
		compare(list.selectedConference.core.uri, uri)
		compare(selections.filter(s => !s || !s.core), [])
		// The user's next choice is the list's again.
		list.selectIndex(3)
		compare(list.selectedConference.core.subject, "Later")
	}

	// A meeting asked for before any reload lists it (one just created) is selected by the reload that does.
	function test_selectionWaitsForItsMeeting() {
		testCase.schedule("Tomorrow", testCase.day(1, 10))
		const list = testCase.makeList(2)
		const created = meetingHelper.scheduleMeeting("Created", testCase.day(2, 10), 30, [testCase.party])
		testCase.waitRows(list, 3)
		// The handle of the record the creation made, the row of a later reload.
		const record = list.model.getAt(2)
		compare(record.core.uri, created)
		list.selectIndex(1)
		meetingHelper.forgetMeetings()
		testCase.waitRows(list, 0)
		list.selectMeeting(record)
		compare(list.currentIndex, -1)
		testCase.schedule("Other", testCase.day(1, 10))
		testCase.waitRows(list, 2)
		verify(!list.selectedConference || !list.selectedConference.core || list.selectedConference.core.subject !== "Created")
		meetingHelper.receiveMeeting(testCase.party, created, "Created", testCase.day(2, 10), 30)
		testCase.waitRows(list, 3)
		compare(list.selectedConference.core.uri, created)
		compare(list.selectedConference.core.subject, "Created")
	}

	function test_cancelledMeetingOfToday() {
		testCase.schedule("Tomorrow", testCase.day(1, 10))
		const uri = testCase.schedule("Off", testCase.day(0, 15))
		verify(meetingHelper.cancelMeeting(uri))
		const list = testCase.makeList(2)
		tryVerify(() => testCase.rowOf(list, "Off") && testCase.rowOf(list, "Off").isCanceled)
		compare(list.currentIndex, 0, "today's only meeting, cancelled, is today's row")
		list.selectIndex(-1)
		testCase.schedule("Later", testCase.day(2, 10))
		testCase.waitRows(list, 3)
		compare(testCase.subjects(list), ["Off", "Tomorrow", "Later"])
		compare(list.currentIndex, 0)
		compare(list.selectedConference.core.subject, "Off")
		list.selectIndex(2)
		list.scrollToCurrentDate()
		compare(list.currentIndex, 0)
	}

	function test_searchWithoutReload() {
		testCase.schedule("Yesterday", testCase.day(-1, 10))
		testCase.schedule("Tomorrow", testCase.day(1, 10))
		const list = testCase.makeList(3)
		spy.target = list.model
		spy.signalName = "modelAboutToBeReset"
		list.searchBarText = "TOMO"
		tryCompare(list, "count", 1)
		testCase.waitInStep(list)
		compare(testCase.subjects(list), ["Tomorrow"])
		compare(spy.count, 0)
		compare(list.loading, false)
		// Today's row is filtered out: nothing to scroll to.
		list.scrollToCurrentDate()
		compare(list.currentIndex, -1)
		compare(list.selectedConference, null)
		list.searchBarText = "nothing like it"
		tryCompare(list, "count", 0)
		list.searchBarText = ""
		tryCompare(list, "count", 3)
		testCase.waitInStep(list)
		compare(testCase.subjects(list), ["Yesterday", "today", "Tomorrow"])
		compare(spy.count, 0)
	}

	function test_keys_data() {
		return [
			{tag: "Up on the first row: the last", from: 0, key: Qt.Key_Up, to: 2},
			{tag: "Down on the last row: the first", from: 2, key: Qt.Key_Down, to: 0},
			{tag: "Up without a current row: the last", from: -1, key: Qt.Key_Up, to: 2},
			{tag: "Down without a current row: the first", from: -1, key: Qt.Key_Down, to: 0},
			{tag: "Down in the middle", from: 0, key: Qt.Key_Down, to: 1},
			{tag: "Up in the middle: the current-date row too", from: 2, key: Qt.Key_Up, to: 1},
			{tag: "an empty list: none", from: -1, key: Qt.Key_Down, to: -1, empty: true},
			{tag: "an empty list, Up: none", from: -1, key: Qt.Key_Up, to: -1, empty: true},
		]
	}
	function test_keys(data) {
		if (!data.empty) {
			testCase.schedule("Yesterday", testCase.day(-1, 10))
			testCase.schedule("Tomorrow", testCase.day(1, 10))
		}
		const list = testCase.makeList(data.empty ? 0 : 3)
		list.selectIndex(data.from)
		list.forceActiveFocus()
		keyClick(data.key)
		compare(list.currentIndex, data.to)
		if (data.to >= 0)
			compare(list.selectedConference.core === null, data.to === 1)
		else
			compare(list.selectedConference, null)
	}

	// Rows past the display limit are reached by raising it first.
	function test_selectBeyondTheLimit() {
		for (let i = 0; i < 24; ++i)
			testCase.schedule("Meeting " + (i + 10), testCase.day(1 + i, 9))
		const list = createTemporaryObject(listComponent, testCase, {height: 2000})
		testCase.waitRows(list, 25)
		const far = list.model.getAt(23)
		compare(far.core.subject, "Meeting 32")
		list.height = 300
		list.model.maxDisplayItems = 20
		tryCompare(list, "count", 20)
		list.model.selectData(far)
		compare(list.currentIndex, 23)
		verify(list.count > 23)
		compare(list.selectedConference.core.subject, "Meeting 32")
	}

	function test_dayColumnsAndHeights() {
		testCase.schedule("First", testCase.day(1, 9))
		testCase.schedule("Second", testCase.day(1, 11))
		testCase.schedule("Third", testCase.day(1, 14))
		testCase.schedule("Next day", testCase.day(2, 9))
		testCase.schedule("April", new Date(2026, 3, 2, 9, 0))
		testCase.schedule("Next year", new Date(2027, 2, 3, 9, 0))
		const list = testCase.makeList(7)
		compare(testCase.subjects(list), ["today", "First", "Second", "Third", "Next day", "April", "Next year"])
		const row = Utils.getSizeWithScreenRatio(63)
		const offset = Utils.getSizeWithScreenRatio(8)
		// The row after today's compares its day with today: a new day in the month.
		const first = testCase.rowOf(list, "First")
		compare(testCase.child(first, "dateDay").visible, true)
		compare(first.height, row + offset)
		compare(testCase.child(first, "delegateIn").y, offset)
		for (const name of ["Second", "Third"]) {
			const other = testCase.rowOf(list, name)
			compare(testCase.child(other, "dateDay").visible, false, name)
			compare(testCase.child(other, "daySpacer").visible, true, name)
			compare(other.height, row, name)
			compare(testCase.child(other, "delegateIn").y, 0, name)
		}
		compare(testCase.rowOf(list, "Next day").height, row + offset)
		// The first of a month: its header above it gives the space.
		const april = testCase.rowOf(list, "April")
		compare(april.ListView.section, "April")
		compare(april.isFirst, true)
		compare(testCase.child(april, "dateDay").visible, true)
		compare(april.height, row)
		const nextYear = testCase.rowOf(list, "Next year")
		compare(nextYear.ListView.section, "March 2027")
		compare(nextYear.height, row)
		// The month headers, each with its own label.
		const headers = []
		let header = null
		for (let i = 0; i < list.contentItem.children.length; ++i) {
			const item = list.contentItem.children[i]
			if (item.objectName === "monthHeader" && item.visible) {
				headers.push([item.y, item.text])
				header = item
			}
		}
		headers.sort((a, b) => a[0] - b[0])
		compare(headers.map(entry => entry[1]), ["March", "April", "March 2027"])
		compare(header.font.pixelSize, Utils.getSizeWithScreenRatio(20))
		compare(header.font.weight, Font.ExtraBold)
		compare(header.font.capitalization, Font.Capitalize)
		compare(header.height, Utils.getSizeWithScreenRatio(29) + Utils.getSizeWithScreenRatio(24)
		        + Utils.getSizeWithScreenRatio(16))
		const today = list.itemAtIndex(0)
		compare(today.height, row)
		compare(today.isFirst, true)
		// Times of a meeting, 24-hour.
		compare(testCase.child(first, "timeText").text, "09:00 - 09:30")
		verify(Qt.colorEqual(testCase.child(first, "timeText").color, DefaultStyle.main2_500_main))
	}

	function test_todaysDisc() {
		testCase.schedule("Now", testCase.day(0, 14))
		testCase.schedule("Tomorrow", testCase.day(1, 10))
		const list = testCase.makeList(2)
		const disc = testCase.child(testCase.rowOf(list, "Now"), "dayNum")
		verify(Qt.colorEqual(disc.color, DefaultStyle.main1_500_main))
		verify(Qt.colorEqual(testCase.child(disc, "dayNumber").color, DefaultStyle.grey_0))
		compare(testCase.child(disc, "dayNumber").text, "12")
		const other = testCase.child(testCase.rowOf(list, "Tomorrow"), "dayNum")
		verify(Qt.colorEqual(other.color, "transparent"))
		verify(Qt.colorEqual(testCase.child(other, "dayNumber").color, DefaultStyle.main2_500_main))
	}

	function test_dayNames_data() {
		return [
			{tag: "English", locale: "en_US", name: "Mon."},
			{tag: "French", locale: "fr_FR", name: "Lun."},
		]
	}
	function test_dayNames(data) {
		appHelper.setDefaultLocale(data.locale)
		testCase.schedule("Monday", testCase.day(4, 10))
		const list = testCase.makeList(2)
		compare(testCase.child(testCase.rowOf(list, "Monday"), "dayName").text.length, 4)
		// The capitalisation is the font's: the text is the locale's abbreviation.
		const shown = testCase.child(testCase.rowOf(list, "Monday"), "dayName")
		compare(shown.font.capitalization, Font.Capitalize)
		compare(shown.text.charAt(0).toUpperCase() + shown.text.slice(1), data.name)
	}

	function test_cancelledMeeting() {
		const uri = testCase.schedule("Off", testCase.day(1, 15))
		verify(meetingHelper.cancelMeeting(uri))
		const list = testCase.makeList(2)
		tryVerify(() => testCase.rowOf(list, "Off") && testCase.rowOf(list, "Off").isCanceled)
		const row = testCase.rowOf(list, "Off")
		compare(testCase.child(row, "timeText").text, "Meeting canceled")
		verify(Qt.colorEqual(testCase.child(row, "timeText").color, DefaultStyle.danger_500_main))
		const area = testCase.child(row, "mouseArea")
		compare(area.cursorShape, Qt.ArrowCursor)
		list.selectIndex(-1)
		mouseClick(area)
		compare(list.currentIndex, -1)
		spy.target = list
		spy.signalName = "meetingDeletionRequested"
		mouseClick(area, 10, 10, Qt.RightButton)
		const popup = testCase.child(row, "deletePopup")
		tryCompare(popup, "opened", true)
		mouseClick(testCase.child(row, "deleteButton"))
		compare(spy.count, 1)
		compare(spy.signalArguments[0][0].core, row.itemGui.core)
		compare(spy.signalArguments[0][1], false)
		tryCompare(popup, "visible", false)
	}

	function test_canCancel_data() {
		return [
			{tag: "organized by the user, once the check answered", own: true, canCancel: true},
			{tag: "organized by another party", own: false, canCancel: false},
		]
	}
	function test_canCancel(data) {
		if (data.own)
			testCase.schedule("Planning", testCase.day(1, 15))
		else
			meetingHelper.receiveMeeting(testCase.party, "sip:theirs@conference.example.org", "Planning",
			                             testCase.day(1, 15), 30)
		const list = testCase.makeList(2)
		const row = testCase.rowOf(list, "Planning")
		const button = testCase.child(row, "deleteButton")
		if (data.own)
			tryCompare(button, "canCancel", true)
		else
			tryVerify(() => button.isMeObj !== null)
		const area = testCase.child(row, "mouseArea")
		compare(area.cursorShape, Qt.PointingHandCursor)
		// A left click selects it.
		mouseClick(area)
		compare(list.currentIndex, row.index)
		verify(Qt.colorEqual(testCase.child(row, "conferenceInfoDelegate").color, DefaultStyle.main2_200))
		spy.target = list
		spy.signalName = "meetingDeletionRequested"
		mouseClick(area, 10, 10, Qt.RightButton)
		tryCompare(testCase.child(row, "deletePopup"), "opened", true)
		mouseClick(button)
		compare(spy.count, 1)
		compare(spy.signalArguments[0][1], data.canCancel)
	}

	function test_subjectAsPlainText() {
		testCase.schedule("<b>bold</b> & a very long subject that the card cuts at its right end", testCase.day(1, 9))
		const list = testCase.makeList(2)
		const text = testCase.child(list.itemAtIndex(1), "subjectText")
		compare(text.textFormat, Text.PlainText)
		compare(text.maximumLineCount, 1)
		verify(text.truncated)
	}

	function test_noAccountMeeting() {
		const list = testCase.makeList(0)
		compare(list.currentIndex, -1)
		compare(list.selectedConference, null)
		compare(testCase.child(list, "busyIndicator").visible, false)
	}
}
