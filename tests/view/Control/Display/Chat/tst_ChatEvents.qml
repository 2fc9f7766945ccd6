import QtQuick
import QtTest
import ViewTest
import Kestrova

// The notices of a conversation's history, as the history list draws them: which show, their text, the danger
// colour of the important ones, and their date.
ViewTestCase {
	id: testCase
	name: "ChatEvents"
	when: windowShown
	visible: true
	width: 600
	height: 300

	readonly property string anna: "sip:anna@sip.kestrova.example"

	Component {
		id: eventComponent
		Event {
			width: 500
		}
	}
	Component {
		id: ephemeralComponent
		Item {
			width: 500
			height: 80
			property alias line: line
			EphemeralEvent {
				id: line
			}
		}
	}

	function cleanup() {
		appHelper.setNow(new Date(NaN))
	}

	function test_lines_data() {
		// type, ephemeral line, group, spec, shown, text, important
		const rows = [
			["created in a group", 1, false, true, {}, true, "You have joined the group", false],
			["created one-to-one", 1, false, false, {}, false, "", false],
			["left a group", 2, false, true, {}, true, "You have left the group", true],
			["left one-to-one", 2, false, false, {}, false, "", false],
			["joined", 6, false, true, {participant: "sip:bob@sip.kestrova.example"}, true, "bob has joined", false],
			["removed", 7, false, true, {participant: "sip:bob@sip.kestrova.example"}, true, "bob is no longer in the conversation", true],
			["admin", 8, false, true, {participant: "sip:bob@sip.kestrova.example"}, true, "bob is now an admin", false],
			["no longer admin", 9, false, true, {participant: "sip:bob@sip.kestrova.example"}, true, "bob is no longer an admin", false],
			["subject, markup kept as text", 12, false, true, {subject: "<b>Plans</b>"}, true, "New subject: <b>Plans</b>", false],
			["security lowered", 13, false, true, {security: 1, participant: "sip:bob@sip.kestrova.example"}, true, "Security level degraded by bob", true],
			["security lowered, nobody named", 13, false, false, {security: 1}, true, "", true],
			["other security event", 13, false, true, {security: 3, participant: "sip:bob@sip.kestrova.example"}, false, "", false],
			["lifetime to 0", 14, true, true, {lifetime: 0}, false, "", false],
			["lifetime to a day", 14, true, false, {lifetime: 86400}, true, "Ephemeral messages updated\nExpiration : 1 day", false],
			["enabled for 3 days", 15, true, true, {lifetime: 259200}, true, "Ephemeral messages enabled\nExpiration : 3 days", false],
			["disabled", 16, true, false, {}, true, "Ephemeral messages disabled", true],
			["call started", 3, false, true, {}, false, "", false],
			["call ended", 4, false, true, {}, false, "", false],
			["device added", 10, false, true, {}, false, "", false],
			["device removed", 11, false, true, {}, false, "", false],
			["media changed", 18, false, true, {}, false, "", false],
			["device media", 23, false, true, {}, false, "", false],
		]
		return rows.map(r => ({tag: r[0], type: r[1], ephemeral: r[2], group: r[3], spec: r[4], shown: r[5], text: r[6],
		                       important: r[7]}))
	}
	function test_lines(data) {
		const gui = chatHelper.notice(testCase.anna, data.group, data.type, data.spec)
		if (data.ephemeral) {
			const holder = createTemporaryObject(ephemeralComponent, testCase, {})
			holder.line.eventLogGui = gui
			compare(holder.line.visible, data.shown)
			if (!data.shown)
				return
			const details = findChild(holder.line, "eventDetails")
			compare(details.text, data.text)
			// The ephemeral line has no date and one colour for all.
			compare(findChild(holder.line, "eventDate"), null)
			verify(Qt.colorEqual(details.color, DefaultStyle.main2_400))
			compare(holder.line.x, Math.round((holder.width - holder.line.width) / 2))
			return
		}
		const line = createTemporaryObject(eventComponent, testCase, {eventLogGui: gui})
		compare(line.visible, data.shown)
		if (!data.shown)
			return
		const details = findChild(line, "eventDetails")
		compare(details.text, data.text)
		compare(details.textFormat, Text.PlainText)
		verify(Qt.colorEqual(details.color, data.important ? DefaultStyle.danger_500_main : DefaultStyle.main2_500_main))
	}

	function test_date_data() {
		return [
			{tag: "today", time: new Date(2026, 4, 12, 9, 5, 7), now: new Date(2026, 4, 12, 18, 0), text: "09:05:07"},
			{tag: "an earlier day", time: new Date(2026, 4, 11, 23, 59, 59), now: new Date(2026, 4, 12, 0, 1), text: "2026/05/11 23:59:59"},
		]
	}
	function test_date(data) {
		appHelper.setNow(data.now)
		const gui = chatHelper.notice(testCase.anna, true, 12, {subject: "Plans", time: data.time})
		const line = createTemporaryObject(eventComponent, testCase, {eventLogGui: gui})
		compare(findChild(line, "eventDate").text, data.text)
	}
}
