import QtQuick
import QtTest
import ViewTest
import Kestrova

// The participant lists on conferences and conversations of the simulated service: an administrator's controls and
// the requests the conference receives from them, a participant's view without rights, the local row after a
// rebuild; the conversation's rows and their clicks; the devices of a conference.
ViewTestCase {
	id: testCase
	name: "ParticipantLists"
	when: windowShown
	visible: true
	width: 500
	height: 600

	readonly property string anna: "sip:anna@example.org"
	readonly property string bert: "sip:bert@example.org"
	readonly property string own: "sip:viewer@example.org"

	Component {
		id: participantsComponent
		ParticipantListView {
			width: 500
			height: 400
		}
	}
	Component {
		id: infoComponent
		ParticipantInfoListView {
			width: 400
		}
	}
	// The list over something that takes every button, as the mention popup lies over the history.
	Component {
		id: overComponent
		Item {
			width: 400
			height: 300
			property alias list: overList
			property var under: []
			MouseArea {
				anchors.fill: parent
				acceptedButtons: Qt.AllButtons
				onPressed: mouse => parent.under = parent.under.concat([mouse.button])
			}
			ParticipantInfoListView {
				id: overList
				width: 400
			}
		}
	}
	Component {
		id: devicesComponent
		ParticipantDeviceListView {
			width: 400
		}
	}
	Component {
		id: spyComponent
		SignalSpy {}
	}

	property bool coreWasStarted
	function initTestCase() {
		testCase.coreWasStarted = AppCpp.coreStarted
		AppCpp.coreStarted = true
		tryVerify(() => AppCpp.calls !== null)
		callHelper.useViewerAccount()
	}
	function cleanup() {
		verify(callHelper.finishCalls([]))
	}
	function cleanupTestCase() {
		verify(callHelper.finishCalls(["sip:viewer@example.org"]))
		AppCpp.coreStarted = testCase.coreWasStarted
	}

	// A meeting of this side's default account (its organizer, so an administrator) with Anna and Bert.
	function meeting() {
		const call = callHelper.meetingCall("Review", [testCase.anna, testCase.bert])
		verify(call)
		tryCompare(call.core, "isConference", true, 10000)
		return call
	}
	function rowOf(list, address) {
		for (let i = 0; i < list.count; ++i) {
			const row = list.itemAtIndex(i)
			if (row && row.core && row.core.sipAddress === address)
				return row
		}
		return null
	}
	function listOn(call) {
		const list = createTemporaryObject(participantsComponent, testCase, {call: call})
		tryCompare(list, "count", 3, 10000)
		for (const address of [testCase.own, testCase.anna, testCase.bert])
			tryVerify(() => rowOf(list, address) !== null, 5000, address)
		return list
	}
	function part(item, name) {
		const found = findChild(item, name)
		verify(found !== null, name)
		return found
	}
	function controlsShown(row) {
		const shown = [part(row, "adminSwitch"), part(row, "removeParticipantButton")].map(c => c.opacity === 1 && c.enabled)
		compare(shown[0], shown[1])
		return shown[0]
	}
	function footer(list) {
		return part(list, "participantListFooter")
	}
	// What the conference received, read on the SDK thread after every request the view posted before.
	function requests(call) {
		return callHelper.conferenceRequests(call)
	}

	// An administrator: the label and the switch on every row, the switch and the remove button on all but the own
	// row; a row made for an administrator has its switch on and asks nothing; each toggle and each removal is one
	// request; the footer asks for the add step.
	function test_administrator() {
		const call = meeting()
		verify(callHelper.setConferenceAdmin(call, testCase.bert, true))
		const list = listOn(call)
		verify(list.isMeAdmin)
		verify(list.me.core.isMe)
		compare(list.me.core.sipAddress, testCase.own)
		compare(list.itemAtIndex(list.count - 1).core.sipAddress, testCase.own)
		tryVerify(() => rowOf(list, testCase.bert).core.isAdmin)
		for (const address of [testCase.own, testCase.anna, testCase.bert]) {
			const row = rowOf(list, address)
			verify(part(row, "adminLabel").visible, address)
			compare(controlsShown(row), address !== testCase.own, address)
			const name = part(row, "participantName")
			compare(name.textFormat, Text.PlainText)
			compare(name.maximumLineCount, 1)
			compare(name.font.capitalization, Font.Capitalize)
		}
		verify(part(rowOf(list, testCase.bert), "adminSwitch").checked)
		verify(!part(rowOf(list, testCase.anna), "adminSwitch").checked)
		compare(requests(call), [])

		const annaSwitch = part(rowOf(list, testCase.anna), "adminSwitch")
		mouseClick(annaSwitch)
		verify(annaSwitch.checked)
		compare(requests(call), ["admin " + testCase.anna + " 1"])
		tryCompare(rowOf(list, testCase.anna).core, "isAdmin", true, 5000)
		mouseClick(annaSwitch)
		verify(!annaSwitch.checked)
		compare(requests(call), ["admin " + testCase.anna + " 1", "admin " + testCase.anna + " 0"])
		tryCompare(rowOf(list, testCase.anna).core, "isAdmin", false, 5000)

		mouseClick(part(rowOf(list, testCase.bert), "removeParticipantButton"))
		compare(requests(call).filter(r => r.startsWith("remove")), ["remove " + testCase.bert])
		tryCompare(list, "count", 2, 5000)
		tryVerify(() => rowOf(list, testCase.bert) === null, 5000, "the removed row's delegate goes")

		const asked = createTemporaryObject(spyComponent, testCase, {target: list, signalName: "addParticipantRequested"})
		verify(footer(list).visible)
		verify(footer(list).height > 0)
		mouseClick(part(footer(list), "addParticipantButton"))
		compare(asked.count, 1)
		compare(requests(call).length, 3)
	}

	// Without the rights: "Admin" on the administrators' rows only, no control to use (their places kept, clicks
	// there send nothing), no footer.
	function test_participantWithoutRights() {
		const call = meeting()
		const list = listOn(call)
		verify(callHelper.setConferenceAdmin(call, testCase.anna, true))
		verify(callHelper.setConferenceAdmin(call, testCase.own, false))
		tryCompare(list, "isMeAdmin", false, 5000)
		tryVerify(() => rowOf(list, testCase.anna).core.isAdmin)
		for (const address of [testCase.own, testCase.anna, testCase.bert]) {
			const row = rowOf(list, address)
			compare(part(row, "adminLabel").visible, address === testCase.anna, address)
			verify(!controlsShown(row), address)
			verify(part(row, "adminSwitch").width > 0)
		}
		verify(!footer(list).visible)
		compare(footer(list).height, 0)
		mouseClick(part(rowOf(list, testCase.anna), "adminSwitch"))
		mouseClick(part(rowOf(list, testCase.bert), "removeParticipantButton"))
		compare(requests(call), [])
		compare(list.count, 3)
	}

	// A list made again for its call takes the new row of the local user as `me`, and its rights with it.
	function test_meAfterRebuild() {
		const call = meeting()
		const list = listOn(call)
		const first = list.me.core
		verify(first.isMe)
		list.call = null
		tryCompare(list, "count", 0)
		verify(!list.visible)
		verify(callHelper.setConferenceAdmin(call, testCase.own, false))
		list.call = call
		tryCompare(list, "count", 3, 10000)
		tryVerify(() => rowOf(list, testCase.own) !== null)
		verify(list.me.core !== first)
		verify(list.me.core === rowOf(list, testCase.own).core)
		verify(list.me.core.isMe)
		compare(list.isMeAdmin, false)
		verify(!footer(list).visible)
	}

	// The conversation's participants, the local user's own row too: a click gives the row's user name; the hover
	// highlight takes the caller's radius.
	function test_conversationList() {
		const chat = chatHelper.groupChat(testCase.own, [testCase.anna, testCase.bert])
		const list = createTemporaryObject(infoComponent, testCase, {chatGui: chat, delegateHoverRectangleRadius: 20})
		tryCompare(list, "count", 3, 5000)
		tryVerify(() => list.height > 0 && list.height === list.contentHeight)
		compare(list.currentIndex, -1)
		const clicked = createTemporaryObject(spyComponent, testCase, {target: list, signalName: "participantClicked"})
		for (const [address, username] of [[testCase.anna, "anna"], [testCase.own, "viewer"]]) {
			let row = null
			tryVerify(() => (row = rowOf(list, address)) !== null, 5000, address)
			compare(part(row, "participantName").textFormat, Text.PlainText)
			mouseMove(row, row.width / 2, row.height / 2)
			tryVerify(() => part(row, "hoverHighlight").visible)
			compare(part(row, "hoverHighlight").radius, 20)
			mouseClick(row)
			compare(clicked.signalArguments[clicked.count - 1][0], username)
		}
		compare(clicked.count, 2)
	}

	// No press goes through to what lies under the list: not a right click on a row nor one between two rows.
	function test_conversationListKeepsPresses_data() {
		return [{tag: "right on a row", button: Qt.RightButton, between: false},
		        {tag: "right between rows", button: Qt.RightButton, between: true},
		        {tag: "middle on a row", button: Qt.MiddleButton, between: false},
		        {tag: "left between rows", button: Qt.LeftButton, between: true}]
	}
	function test_conversationListKeepsPresses(data) {
		const chat = chatHelper.groupChat(testCase.own, [testCase.anna, testCase.bert])
		const holder = createTemporaryObject(overComponent, testCase)
		const list = holder.list
		list.chatGui = chat
		tryCompare(list, "count", 3, 5000)
		tryVerify(() => list.itemAtIndex(0) !== null && list.itemAtIndex(1) !== null)
		const clicked = createTemporaryObject(spyComponent, testCase, {target: list, signalName: "participantClicked"})
		const first = list.itemAtIndex(0)
		const y = data.between ? first.height + list.spacing / 2 : first.height / 2
		mouseClick(list, list.width / 2, y, data.button)
		compare(holder.under, [])
		compare(clicked.count, 0)
		// A left click on a row still mentions.
		mouseClick(first, first.width / 2, first.height / 2, Qt.LeftButton)
		compare(clicked.count, 1)
		compare(holder.under, [])
	}

	// No devices: no height, hidden. A conference's devices: as high as its rows, the local device last.
	function test_deviceList() {
		const none = createTemporaryObject(devicesComponent, testCase, {call: null})
		compare(none.count, 0)
		compare(none.height, 0)
		verify(!none.visible)
		const call = meeting()
		const list = createTemporaryObject(devicesComponent, testCase, {call: call})
		tryCompare(list, "count", 3, 10000)
		tryVerify(() => list.visible && list.height > 0 && list.height === list.contentHeight)
		tryVerify(() => list.itemAtIndex(2) !== null && list.itemAtIndex(2).core !== null)
		verify(list.itemAtIndex(2).core.isLocal)
		verify(String(list.itemAtIndex(2).core.address).startsWith(testCase.own))
		for (let i = 0; i < 2; ++i)
			verify(!list.itemAtIndex(i).core.isLocal, i)
	}
}
