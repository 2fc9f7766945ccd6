import QtQuick
import QtTest
import ViewTest
import Kestrova

// A meeting the form composes, and its zone chosen from the picker's list.
ViewTestCase {
	name: "ConferenceInfoGui"

	ConferenceInfoGui {
		id: meeting
	}
	TimeZoneProxy {
		id: zones
	}

	function test_composedMeeting() {
		var core = meeting.core
		verify(core)
		compare(core.haveModel, false)
		compare(core.duration, 60)
		// A date from the view is kept as the local time it shows.
		core.dateTime = new Date(2027, 2, 10, 10, 0)
		compare(core.dateTime.getHours(), 10)
		core.endDateTime = new Date(2027, 2, 10, 11, 30)
		compare(core.duration, 90)
		core.addParticipant("sip:ann@example.org")
		compare(core.participantCount, 1)
		compare(core.participants[0].role, 1)
	}

	function test_zoneFromThePicker() {
		tryVerify(function() { return zones.count > 0 }, 60000)
		var core = meeting.core
		compare(zones.getIndex(core.timeZoneModel), zones.defaultIndex)
		var row = zones.defaultIndex === 0 ? 1 : 0
		var picked = zones.data(zones.index(row, 0), Qt.DisplayRole + 1)
		verify(picked)
		core.timeZoneModel = picked
		verify(core.timeZoneModel !== picked)
		compare(zones.getIndex(core.timeZoneModel), row)
		compare(zones.data(zones.index(row, 0)).indexOf("(GMT"), 0)
	}
}
