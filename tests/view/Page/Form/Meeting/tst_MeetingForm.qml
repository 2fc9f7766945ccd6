import QtQuick
import QtTest
import ViewTest
import Kestrova
import UtilsCpp
import SettingsCpp

// The meeting form over a meeting's core, on a fixed clock: what a new meeting opens with, the one-day rule when
// a date or a time changes (creation and editing), the duration text, the zone, the description's Escape, and a
// stored meeting that ends on a later day.
ViewTestCase {
	id: testCase
	name: "MeetingForm"
	when: windowShown
	visible: true
	width: 600
	height: 900

	Component {
		id: meetingComponent
		ConferenceInfoGui {}
	}
	Component {
		id: formComponent
		MeetingForm {
			width: 500
		}
	}

	function initTestCase() {
		appHelper.setTimeZone("Europe/Paris")
		Date.timeZoneUpdated()
	}
	function cleanupTestCase() {
		appHelper.setNow(new Date(NaN))
		appHelper.setTimeZone("")
		Date.timeZoneUpdated()
	}
	function init() {
		appHelper.setNow(new Date(2026, 2, 12, 14, 37, 25))
	}

	function hm(value) {
		return Qt.formatDateTime(value, "hh:mm")
	}
	function makeForm(creation, meeting) {
		const gui = meeting || createTemporaryObject(meetingComponent, testCase)
		const form = createTemporaryObject(formComponent, testCase, {isCreation: creation, conferenceInfoGui: gui})
		verify(form)
		return form
	}
	// The user types a time into a picker and confirms it with Enter.
	function typeTime(picker, digits) {
		picker.contentText.forceActiveFocus()
		verify(picker.contentText.activeFocus)
		picker.contentText.selectAll()
		for (const digit of digits)
			keyClick(digit)
		keyClick(Qt.Key_Return)
	}
	function shown(form) {
		return [testCase.hm(form.startHour.selectedDateTime), testCase.hm(form.endHour.selectedDateTime),
		        form.durationText.text]
	}
	function stored(core) {
		return [testCase.hm(core.dateTime), testCase.hm(core.endDateTime)]
	}

	function test_newMeeting_data() {
		return [
			{tag: "14:37:25", now: new Date(2026, 2, 12, 14, 37, 25), shown: ["14:37", "15:37", "1h"]},
			// An hour on is the next day: the end is the day's last minute.
			{tag: "23:20", now: new Date(2026, 2, 12, 23, 20, 0), shown: ["23:20", "23:59", "39mn"]},
			{tag: "23:59", now: new Date(2026, 2, 12, 23, 59, 30), shown: ["23:59", "23:59", ""]},
		]
	}
	function test_newMeeting(data) {
		appHelper.setNow(data.now)
		const form = testCase.makeForm(true)
		const core = form.conferenceInfoGui.core
		compare(testCase.shown(form), data.shown)
		compare(testCase.stored(core), data.shown.slice(0, 2))
		compare(core.dateTime.getSeconds(), 0)
		compare(core.dateTime.getDate(), 12)
		compare(form.confTitle.text, "Add a title")
		compare(core.subject, "")
		compare(form.inviteSwitch.checked, true)
		compare(core.inviteEnabled, true)
	}

	function test_subjectField() {
		const form = testCase.makeForm(true)
		const core = form.conferenceInfoGui.core
		form.confTitle.forceActiveFocus()
		compare(form.confTitle.text, "")
		form.descriptionEdit.forceActiveFocus()
		compare(form.confTitle.text, "Add a title")
		compare(core.subject, "")
		form.confTitle.forceActiveFocus()
		keyClick("W")
		keyClick("k")
		compare(core.subject, "Wk")
		form.descriptionEdit.forceActiveFocus()
		form.confTitle.forceActiveFocus()
		compare(form.confTitle.selectedText, "Wk")
	}

	function test_creationStart_data() {
		return [
			{tag: "10:00", digits: "1000", shown: ["10:00", "11:00", "1h"]},
			{tag: "23:15", digits: "2315", shown: ["23:15", "23:59", "44mn"]},
		]
	}
	function test_creationStart(data) {
		const form = testCase.makeForm(true)
		testCase.typeTime(form.startHour, data.digits)
		compare(testCase.shown(form), data.shown)
		compare(testCase.stored(form.conferenceInfoGui.core), data.shown.slice(0, 2))
	}

	// A new day keeps the start; the creation form puts the end an hour on, the editing form keeps it.
	function test_anotherDay_data() {
		return [
			{tag: "creation", creation: true, shown: ["14:00", "15:00", "1h"]},
			{tag: "editing", creation: false, shown: ["14:00", "16:00", "2h"]},
		]
	}
	function test_anotherDay(data) {
		const form = testCase.makeForm(data.creation)
		const core = form.conferenceInfoGui.core
		testCase.typeTime(form.startHour, "1400")
		testCase.typeTime(form.endHour, "1600")
		compare(testCase.shown(form), ["14:00", "16:00", "2h"])
		form.startDate.selectedDate = new Date(2026, 2, 20, 12)
		compare(testCase.shown(form), data.shown)
		compare(testCase.stored(core), data.shown.slice(0, 2))
		compare(core.dateTime.getDate(), 20)
		compare(core.endDateTime.getDate(), 20)
	}

	function test_editingStartPastTheEnd() {
		const form = testCase.makeForm(false)
		const core = form.conferenceInfoGui.core
		testCase.typeTime(form.startHour, "1000")
		testCase.typeTime(form.endHour, "1100")
		compare(testCase.shown(form), ["10:00", "11:00", "1h"])
		testCase.typeTime(form.startHour, "1200")
		compare(testCase.shown(form), ["12:00", "11:00", ""])
		compare(testCase.stored(core), ["12:00", "11:00"])
		verify(core.duration <= 0)
		testCase.typeTime(form.endHour, "1130")
		compare(testCase.shown(form), ["12:00", "12:00", ""])
		compare(testCase.stored(core), ["12:00", "12:00"])
	}

	function test_wholeDay() {
		const form = testCase.makeForm(true)
		testCase.typeTime(form.startHour, "0000")
		testCase.typeTime(form.endHour, "2359")
		compare(testCase.shown(form), ["00:00", "23:59", "23h59mn"])
		compare(form.conferenceInfoGui.core.duration, 23 * 60 + 59)
	}

	// Start, end and, for a negative one, a start moved past the end afterwards (editing form).
	function test_durationText_data() {
		return [
			{tag: "60", start: "1000", end: "1100", text: "1h"},
			{tag: "90", start: "1000", end: "1130", text: "1h30mn"},
			{tag: "45", start: "1000", end: "1045", text: "45mn"},
			{tag: "0", start: "1000", end: "1000", text: ""},
			{tag: "-5", start: "1000", end: "1000", later: "1005", text: ""},
		]
	}
	function test_durationText(data) {
		const form = testCase.makeForm(false)
		testCase.typeTime(form.startHour, data.start)
		testCase.typeTime(form.endHour, data.end)
		if (data.later)
			testCase.typeTime(form.startHour, data.later)
		compare(form.durationText.text, data.text)
		if (data.later)
			compare(form.durationText.durationSec, -300)
	}

	function test_zone() {
		const form = testCase.makeForm(true)
		const core = form.conferenceInfoGui.core
		const zones = form.timeZoneCbox.model
		compare(form.timeZoneCbox.visible, zones.count > 0)
		tryVerify(() => zones.count > 0, 60000)
		verify(form.timeZoneCbox.visible)
		compare(form.timeZoneCbox.currentIndex, zones.getIndex(core.timeZoneModel))
		const before = testCase.stored(core)
		const row = form.timeZoneCbox.currentIndex === 0 ? 1 : 0
		const picked = zones.data(zones.index(row, 0), Qt.DisplayRole + 1)
		form.timeZoneCbox.currentIndex = row
		compare(core.timeZoneModel.displayName, picked.displayName)
		compare(zones.getIndex(core.timeZoneModel), row)
		compare(testCase.stored(core), before)
		compare(testCase.shown(form).slice(0, 2), before)
	}

	function test_descriptionEscape() {
		const meeting = createTemporaryObject(meetingComponent, testCase)
		meeting.core.description = "Agenda"
		const form = testCase.makeForm(false, meeting)
		compare(form.descriptionEdit.text, "Agenda")
		form.descriptionEdit.forceActiveFocus()
		form.descriptionEdit.cursorPosition = 6
		keyClick("!")
		compare(form.descriptionEdit.text, "Agenda!")
		compare(meeting.core.description, "Agenda")
		keyClick(Qt.Key_Escape)
		verify(!form.descriptionEdit.activeFocus)
		compare(form.descriptionEdit.text, "Agenda")
		compare(meeting.core.description, "Agenda")
		// Leaving the area writes what it holds.
		form.descriptionEdit.forceActiveFocus()
		keyClick("?")
		form.addParticipantsButton.forceActiveFocus()
		compare(meeting.core.description.length, 7)
	}

	// A stored meeting from 22:00 to 01:00 the next morning opens unchanged; the rule applies at the next change.
	function test_laterDayOpensUnchanged() {
		const meeting = createTemporaryObject(meetingComponent, testCase)
		const core = meeting.core
		core.dateTime = new Date(2026, 2, 14, 22, 0)
		core.endDateTime = new Date(2026, 2, 15, 1, 0)
		const start = core.dateTime.getTime()
		const end = core.endDateTime.getTime()
		const form = testCase.makeForm(false, meeting)
		compare(testCase.shown(form), ["22:00", "22:00", ""])
		compare(core.dateTime.getTime(), start)
		compare(core.endDateTime.getTime(), end)
		testCase.typeTime(form.endHour, "2330")
		compare(testCase.stored(core), ["22:00", "23:30"])
		compare(core.endDateTime.getDate(), 14)
	}

	function test_kindRowAndParticipants() {
		let form = testCase.makeForm(true)
		compare(findChild(form, "kindRow").visible, !SettingsCpp.disableBroadcastFeature)
		compare(findChild(form, "meetingKindButton").checked, true)
		compare(findChild(form, "meetingKindButton").enabled, false)
		compare(findChild(form, "webinarKindButton").enabled, false)
		form = testCase.makeForm(false)
		compare(findChild(form, "kindRow").visible, false)
		compare(findChild(form, "subjectSection").visible, false)
		// Rows follow the core; a row's remove button takes its participant out.
		const core = form.conferenceInfoGui.core
		core.resetParticipants(["sip:ann@example.org", "sip:bob@example.org"])
		tryCompare(form.participantList, "count", 2)
		const spy = []
		form.addParticipantsRequested.connect(() => spy.push(1))
		mouseClick(form.addParticipantsButton)
		compare(spy.length, 1)
		screenHelper.waitForFrame(form.participantList)
		mouseClick(findChild(form.participantList.itemAtIndex(0), "removeParticipantButton"))
		compare(core.participantCount, 1)
		compare(core.getParticipantAddressAt(0), "sip:bob@example.org")
	}

	// The computer's own zone is a new meeting's, and its row shows (UTC, by any of its names, is UTC's own row, no
	// country of its offset); each row gives its offset on the meeting's day.
	function test_machineZone_data() {
		return [
			{tag: "UTC", zone: "UTC", december: "(GMT+00:00) UTC ", july: "(GMT+00:00) UTC "},
			{tag: "Etc/UTC", zone: "Etc/UTC", december: "(GMT+00:00) UTC ", july: "(GMT+00:00) UTC "},
			{tag: "Dublin", zone: "Europe/Dublin", december: "(GMT+00:00) Ireland ", july: "(GMT+01:00) Ireland "},
		]
	}
	function test_machineZone(data) {
		appHelper.setTimeZone(data.zone)
		Date.timeZoneUpdated()
		const form = testCase.makeForm(true)
		const core = form.conferenceInfoGui.core
		const zones = form.timeZoneCbox.model
		tryVerify(() => zones.count > 0, 60000)
		const shownText = () => zones.data(zones.index(form.timeZoneCbox.currentIndex, 0), Qt.DisplayRole)
		form.startDate.selectedDate = new Date(2026, 11, 10, 12, 0)
		tryCompare(zones, "referenceDate", core.dateTime)
		compare(shownText(), data.december)
		form.startDate.selectedDate = new Date(2026, 6, 10, 12, 0)
		compare(core.dateTime.getMonth(), 6)
		compare(shownText(), data.july)
		compare(zones.getIndex(core.timeZoneModel), form.timeZoneCbox.currentIndex)
		appHelper.setTimeZone("Europe/Paris")
		Date.timeZoneUpdated()
	}

	// The arrows between the fields, and Tab from the description to the add-participants button.
	function test_keys() {
		const form = testCase.makeForm(true)
		tryVerify(() => form.timeZoneCbox.visible, 60000)
		const moves = [
			[form.confTitle, Qt.Key_Down, form.startDate],
			[form.startDate, Qt.Key_Up, form.confTitle],
			[form.startDate, Qt.Key_Down, form.startHour],
			[form.startHour, Qt.Key_Right, form.endHour],
			[form.endHour, Qt.Key_Left, form.startHour],
			[form.startHour, Qt.Key_Down, form.timeZoneCbox],
			[form.endHour, Qt.Key_Up, form.startDate],
			[form.descriptionEdit, Qt.Key_Tab, form.addParticipantsButton],
		]
		for (const [from, key, to] of moves) {
			from.forceActiveFocus()
			keyClick(key)
			verify(to.activeFocus, from.objectName + " " + key + " " + to.objectName)
		}
		// A new form's focus goes to its subject field.
		const other = testCase.makeForm(true)
		other.forceActiveFocus()
		verify(other.confTitle.activeFocus)
	}
}
