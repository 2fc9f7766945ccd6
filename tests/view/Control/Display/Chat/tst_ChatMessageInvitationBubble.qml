import QtQuick
import QtTest
import ViewTest
import Kestrova
import SettingsCpp
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "../../../support/items.js" as Items

// The invitation a message carries, on invitations made by the simulated service's calendar: its state line and
// Join button over states, the meetings switch and participants, its details, its UTC offset, Join and clicks.
ViewTestCase {
	id: testCase
	name: "ChatMessageInvitationBubble"
	when: windowShown
	visible: true
	width: 700
	height: 900

	property bool coreWasStarted

	Component {
		id: contentComponent
		ChatMessageContent {
			width: 450
		}
	}

	Component {
		id: messageComponent
		ChatMessage {
			backgroundColor: DefaultStyle.main2_100
		}
	}

	function initTestCase() {
		testCase.coreWasStarted = AppCpp.coreStarted
		AppCpp.coreStarted = true
	}
	// What other cases of the run may have left: the meetings switch, the desktop's handlers, the folder.
	function init() {
		SettingsCpp.disableMeetingsFeature = false
		tryCompare(SettingsCpp, "disableMeetingsFeature", false)
		webHelper.recordOpenedUrls()
		chatHelper.useNewDownloadFolder()
	}
	function cleanupTestCase() {
		AppCpp.coreStarted = testCase.coreWasStarted
	}
	function cleanup() {
		appHelper.setTimeZone("")
	}

	function fixture(name) {
		return String(Qt.resolvedUrl("../../../../data/chat/" + name)).replace(/^file:\/\//, "")
	}
	function content(parts, outgoing, properties) {
		const message = chatHelper.message("sip:anna@sip.kestrova.example", outgoing === undefined ? true : outgoing, parts)
		const props = Object.assign({chatMessageGui: message, maxWidth: 450}, properties || {})
		return createTemporaryObject(contentComponent, testCase, props)
	}

	function invitation(meeting) {
		const item = content([{calendar: Object.assign({subject: "Quarterly review", start: new Date(2027, 0, 12, 10, 0),
		                                               minutes: 90}, meeting)}], false)
		tryVerify(() => findChild(item, "invitationBubble") !== null)
		return findChild(item, "invitationBubble")
	}

	// The state line, its colour and the Join button over states, the meetings switch and participants.
	function test_invitationStates_data() {
		const rows = []
		for (const state of [0, 1, 2])
			for (const meetingsOff of [false, true])
				for (const participants of [0, 3])
					rows.push({tag: ["new", "updated", "cancelled"][state] + (meetingsOff ? ", meetings off" : "")
					                + ", " + participants + " participants",
					           state: state, meetingsOff: meetingsOff, participants: participants})
		return rows
	}
	function test_invitationStates(data) {
		SettingsCpp.disableMeetingsFeature = data.meetingsOff
		tryCompare(SettingsCpp, "disableMeetingsFeature", data.meetingsOff)
		const bubble = invitation({state: data.state, participants: data.participants, description: ""})
		tryCompare(bubble.conferenceInfo, "state", data.state)
		const stateText = findChild(bubble, "stateText")
		compare(stateText.visible, data.state !== 0)
		if (data.state === 1) {
			compare(stateText.text, "Meeting has been updated :")
			verify(Qt.colorEqual(stateText.color, DefaultStyle.warning_600))
		} else if (data.state === 2) {
			compare(stateText.text, "Meeting has been cancelled :")
			verify(Qt.colorEqual(stateText.color, DefaultStyle.danger_500_main))
		}
		compare(findChild(bubble, "subject").text, "Quarterly review")
		// No description and no participants: the header alone.
		compare(findChild(bubble, "detailsControl").visible, data.participants > 0)
		compare(findChild(bubble, "participantsRow").visible, data.participants > 0)
		compare(findChild(bubble, "joinButton").visible,
		        data.participants > 0 && !data.meetingsOff && data.state !== 2)
		if (data.participants > 0)
			compare(findChild(bubble, "participantCount").text, "3 participants")
		SettingsCpp.disableMeetingsFeature = false
	}

	function test_invitationDetails() {
		const bubble = invitation({participants: 1, description: "Agenda <img src=x> & notes at www.example.org"})
		compare(findChild(bubble, "participantCount").text, "1 participant")
		const description = findChild(bubble, "description")
		tryVerify(() => description.text !== "")
		// The markup typed stays characters: no picture, the text shown as written.
		compare(description.textFormat, Text.RichText)
		verify(description.text.indexOf("<img") < 0)
		verify(description.text.indexOf("&lt;img") >= 0 || description.text.indexOf("\u2063") >= 0)
		compare(findChild(bubble, "dateLine").text, new Date(2027, 0, 12, 10, 0).toLocaleString(Qt.locale(), "dddd d MMMM yyyy"))
		compare(findChild(bubble, "dayNumber").text, "12")
		verify(findChild(bubble, "timeLine").text.startsWith("from 10:00 to 11:30 (UTC"))
	}

	function test_invitationOffset_data() {
		return [
			{tag: "Kolkata", zone: "Asia/Kolkata", start: new Date(Date.UTC(2027, 0, 12, 4, 30)), offset: "(UTC+5.5)"},
			{tag: "UTC", zone: "UTC", start: new Date(Date.UTC(2027, 0, 12, 10, 0)), offset: "(UTC0)"},
			{tag: "five hours behind", zone: "Etc/GMT+5", start: new Date(Date.UTC(2027, 0, 12, 15, 0)), offset: "(UTC-5)"},
			// Seen in January, a meeting in July has summer's offset.
			{tag: "Paris, July meeting", zone: "Europe/Paris", now: new Date(Date.UTC(2027, 0, 5, 9, 0)),
			 start: new Date(Date.UTC(2027, 6, 12, 8, 0)), offset: "(UTC+2)"},
		]
	}
	function test_invitationOffset(data) {
		appHelper.setTimeZone(data.zone)
		if (data.now)
			appHelper.setNow(data.now)
		const bubble = invitation({start: data.start, participants: 3, minutes: 60})
		const line = findChild(bubble, "timeLine").text
		verify(line.endsWith(data.offset), line)
		if (data.now)
			appHelper.setNow(new Date(NaN))
	}

	// Join puts the calls window on the meeting's waiting room.
	function test_join() {
		const bubble = invitation({participants: 3})
		tryVerify(() => findChild(bubble, "joinButton").visible)
		mouseClick(findChild(bubble, "joinButton"))
		let window = null
		tryVerify(() => (window = screenHelper.appCallsWindow()) !== null && window.visible, 5000)
		tryVerify(() => findChild(window.contentItem, "waitingRoom") !== null, 5000)
		UtilsCpp.closeCallsWindow()
	}

	// In a message with less room than the card (the details panel open beside the history), the card and its Join
	// button stay inside the bubble.
	function test_fitsANarrowMessage_data() {
		return [{tag: "wide", width: 700, maxWidth: 525}, {tag: "beside the details panel", width: 420, maxWidth: 315}]
	}
	function test_fitsANarrowMessage(data) {
		const message = chatHelper.message("sip:anna@sip.kestrova.example", false,
		                                   [{calendar: {subject: "Quarterly review with a subject long enough to wrap",
		                                                start: new Date(2027, 0, 12, 10, 0), minutes: 90, participants: 3,
		                                                description: "notes"}}])
		const item = createTemporaryObject(messageComponent, testCase, {chatMessage: message, width: data.width,
		                                   maxWidth: data.maxWidth, isFirstMessage: true})
		tryVerify(() => findChild(item, "invitationBubble") !== null && findChild(item, "joinButton") !== null
		          && findChild(item, "joinButton").visible)
		const bubble = findChild(item, "chatBubble")
		const card = findChild(item, "invitationBubble")
		const join = findChild(item, "joinButton")
		tryVerify(() => bubble.width > 0 && card.width > 0)
		verify(bubble.width <= data.maxWidth, "bubble " + bubble.width)
		const right = card.mapToItem(bubble, card.width, 0).x
		verify(right <= bubble.width - bubble.rightPadding + 1, "card ends at " + right + " of " + bubble.width)
		const joinRight = join.mapToItem(bubble, join.width, 0).x
		verify(joinRight <= bubble.width - bubble.rightPadding + 1, "Join ends at " + joinRight)
		verify(join.mapToItem(item, 0, 0).x >= 0)
	}

	// A right press on the details block reaches the message.
	function test_rightPressReachesTheMessage() {
		const bubble = invitation({participants: 3, description: "notes"})
		// The content holding the bubble (its invitations' list is made inside it).
		let item = bubble.parent
		while (item && item.mouseEvent === undefined)
			item = item.parent
		let events = []
		item.mouseEvent.connect(event => events.push(event.button))
		const details = findChild(bubble, "detailsControl")
		mouseClick(details, 4, 4, Qt.RightButton)
		compare(events, [Qt.RightButton])
	}

}
