import QtQuick
import QtTest
import ViewTest
import Kestrova
import SettingsCpp
import UtilsCpp

// The live calls of the program's call list, on real calls of the simulated service: their order, the transfer
// targets, pause and resume as the rows show them, the end of a row's call through the window, and the names of
// meeting rows.
ViewTestCase {
	id: testCase
	name: "CallListView"
	when: windowShown
	visible: true
	width: 500
	height: 400

	// The calls window's part the list needs: its end of a call, recorded.
	Item {
		id: mainWindow
		property var ended: []
		function endCall(call) {
			mainWindow.ended = mainWindow.ended.concat([call])
			mainWindow._terminate(call.core)
		}
		function _terminate(core) {
			core.lTerminate()
		}
	}
	Component {
		id: listComponent
		CallListView {
			width: 500
		}
	}
	Component {
		id: callsComponent
		CallProxy {
			sourceModel: AppCpp.calls
		}
	}

	property bool coreWasStarted
	function initTestCase() {
		// The program's call list comes with the started core.
		testCase.coreWasStarted = AppCpp.coreStarted
		AppCpp.coreStarted = true
		tryVerify(() => AppCpp.calls !== null)
	}
	function cleanup() {
		SettingsCpp.disableMeetingsFeature = false
		tryCompare(SettingsCpp, "disableMeetingsFeature", false)
		mainWindow.ended = []
		verify(callHelper.finishCalls([]))
	}
	function cleanupTestCase() {
		verify(callHelper.finishCalls(["sip:viewer@example.org"]))
		AppCpp.coreStarted = testCase.coreWasStarted
	}

	// Calls from these parties, answered, as the program lists them. The first call sets off a reload of the
	// list, which takes the service's current call: it is waited for, so the current call changes no more behind
	// the case's back.
	function callsFrom(parties) {
		const calls = createTemporaryObject(callsComponent, testCase)
		for (const party of parties) {
			const call = callHelper.establishedCall(party)
			if (party === parties[0])
				verify(callHelper.waitCallListReload(party))
			tryCompare(call.core, "state", KestrovaEnums.CallState.StreamsRunning)
		}
		tryCompare(calls, "count", parties.length)
		return calls
	}
	// The list's rows once it has made them all.
	function waitRows(list, count) {
		tryCompare(list, "count", count)
		tryVerify(() => rows(list).every(row => row !== null))
	}
	function rows(list) {
		const found = []
		for (let i = 0; i < list.count; ++i)
			found.push(list.itemAtIndex(i))
		return found
	}
	function nameOf(row) {
		return findChild(row, "delegateName").text
	}
	// The name the lookup gives an address without a contact: its user name, capitalised. Until the lookup
	// answers, a row shows the bare user name.
	function lookedUpName(address) {
		const user = UtilsCpp.getUsername(address)
		return user.charAt(0).toUpperCase() + user.slice(1)
	}

	function test_noCallNoRow() {
		const list = createTemporaryObject(listComponent, testCase)
		compare(list.count, 0)
		compare(list.implicitHeight, 0)
	}

	function test_rowsKeepTheOrderOfTheCallList() {
		const calls = callsFrom(["sip:zoe@example.org", "sip:adam@example.org", "sip:mia@example.org"])
		const list = createTemporaryObject(listComponent, testCase)
		waitRows(list, 3)
		tryVerify(() => rows(list).map(nameOf).join() === "Zoe,Adam,Mia")
		compare(rows(list).map(nameOf), ["Zoe", "Adam", "Mia"])
		compare(rows(list).map(r => r.modelData.core.remoteAddress),
		        [0, 1, 2].map(i => calls.getAt(i).core.remoteAddress))
		// The list asks for its rows' height at once.
		verify(list.implicitHeight > 0)
		compare(rows(list).map(r => findChild(r, "callStateText").text), ["Ongoing Call", "Ongoing Call", "Ongoing Call"])
		verify(rows(list).every(r => !findChild(r, "transferButton").visible))
	}

	function test_transferTargets() {
		const calls = callsFrom(["sip:carl@example.org", "sip:dina@example.org"])
		const current = AppCpp.calls.currentCall.core.remoteAddress
		const other = current === "sip:carl@example.org" ? "sip:dina@example.org" : "sip:carl@example.org"
		const list = createTemporaryObject(listComponent, testCase, {isTransferList: true})
		compare(list.currentRemoteAddress, current)
		waitRows(list, 1)
		const row = rows(list)[0]
		compare(row.modelData.core.remoteAddress, other)
		const button = findChild(row, "transferButton")
		verify(button.visible)
		const chosen = []
		list.transferCallToAnotherRequested.connect(dest => chosen.push(dest.core.remoteAddress))
		mouseClick(button)
		compare(chosen, [other])

		// A second call with the current call's address is listed, but is no transfer target.
		const again = callHelper.establishedCall(current)
		waitRows(list, 2)
		const same = rows(list).find(r => r.modelData.core.remoteAddress === current)
		verify(same)
		verify(!findChild(same, "transferButton").visible)
	}

	// Given the call being transferred (a calls window's, not the program's current one), the list leaves that
	// call out and offers the current one as a target; taken back, it leaves out the current call again.
	function test_transferTargetsOfAGivenCall() {
		const calls = callsFrom(["sip:gina@example.org", "sip:hugo@example.org"])
		const current = AppCpp.calls.currentCall.core.remoteAddress
		const given = calls.getAt(0).core.remoteAddress === current ? calls.getAt(1) : calls.getAt(0)
		const list = createTemporaryObject(listComponent, testCase, {isTransferList: true, transferredCall: given})
		compare(list.currentRemoteAddress, given.core.remoteAddress)
		waitRows(list, 1)
		const row = rows(list)[0]
		compare(row.modelData.core.remoteAddress, current)
		verify(findChild(row, "transferButton").visible)
		list.transferredCall = AppCpp.calls.currentCall
		tryVerify(() => rows(list).length === 1 && rows(list)[0] !== null
		          && rows(list)[0].modelData.core.remoteAddress === given.core.remoteAddress)
	}

	// A call with the current call's party written otherwise is listed, but is no transfer target either.
	function test_otherSpellingOfTheCurrentPartyIsNoTarget_data() {
		return [
			{tag: "a URI parameter", spelling: "sip:%1@example.org;transport=tcp"},
			{tag: "the secure scheme", spelling: "sips:%1@example.org"}
		]
	}
	function test_otherSpellingOfTheCurrentPartyIsNoTarget(data) {
		callsFrom(["sip:erin@example.org", "sip:fred@example.org"])
		const userOf = address => String(address).replace(/^sips?:/, "").split("@")[0]
		const user = userOf(AppCpp.calls.currentCall.core.remoteAddress)
		const list = createTemporaryObject(listComponent, testCase, {isTransferList: true})
		waitRows(list, 1)
		const again = callHelper.establishedCall(data.spelling.arg(user))
		tryCompare(again.core, "state", KestrovaEnums.CallState.StreamsRunning)
		waitRows(list, 2)
		// Whichever of the two is current now, the other one is listed under a spelling of its own.
		const listed = () => rows(list).map(r => r.modelData.core.remoteAddress)
		tryVerify(() => listed().indexOf(list.currentRemoteAddress) === -1, 5000,
		          list.currentRemoteAddress + " in " + listed().join())
		for (const row of rows(list)) {
			const address = row.modelData.core.remoteAddress
			compare(findChild(row, "transferButton").visible, userOf(address) !== user, address)
		}
	}

	// A row's part, looked up anew each time: a row the list makes again is a new item.
	function partOf(list, name) {
		const row = rows(list)[0]
		return row ? findChild(row, name) : null
	}

	function test_pausedByTheOtherSide() {
		callsFrom(["sip:hana@example.org"])
		const list = createTemporaryObject(listComponent, testCase)
		waitRows(list, 1)
		const call = rows(list)[0].modelData
		verify(callHelper.pauseByRemote(call, true))
		tryCompare(call.core, "state", KestrovaEnums.CallState.PausedByRemote)
		tryVerify(() => partOf(list, "callStateText") && partOf(list, "callStateText").text === "Call paused")
		verify(!partOf(list, "pausingButton").enabled)
		compare(partOf(list, "pausingButton").icon.source, AppIcons.pause)
		verify(callHelper.pauseByRemote(call, false))
		tryVerify(() => partOf(list, "pausingButton") && partOf(list, "pausingButton").enabled)
		compare(partOf(list, "callStateText").text, "Ongoing Call")
	}

	function test_pausedHereResumesFromThePlayButton() {
		callsFrom(["sip:ines@example.org"])
		const list = createTemporaryObject(listComponent, testCase)
		waitRows(list, 1)
		const call = rows(list)[0].modelData
		// The name the lookup found, in every accessible name of the row.
		tryVerify(() => partOf(list, "delegateName") && partOf(list, "delegateName").text === "Ines")
		compare(partOf(list, "pausingButton").Accessible.name, "Pause Ines call")
		compare(partOf(list, "endCallButton").Accessible.name, "End Ines call")
		mouseClick(partOf(list, "pausingButton"))
		tryCompare(call.core, "state", KestrovaEnums.CallState.Paused)
		tryVerify(() => partOf(list, "callStateText").text === "Call paused")
		const button = partOf(list, "pausingButton")
		verify(button.enabled)
		compare(button.icon.source, AppIcons.play)
		verify(Qt.colorEqual(button.color, DefaultStyle.success_500_main))
		compare(button.Accessible.name, "Resume Ines call")
		mouseClick(button)
		tryCompare(call.core, "state", KestrovaEnums.CallState.StreamsRunning)
		tryVerify(() => String(partOf(list, "pausingButton").icon.source) === AppIcons.pause)
		verify(Qt.colorEqual(partOf(list, "pausingButton").color, DefaultStyle.grey_500))
	}

	function test_endGoesThroughTheWindowWithTheRowsCall() {
		callsFrom(["sip:jon@example.org", "sip:kai@example.org"])
		const list = createTemporaryObject(listComponent, testCase)
		waitRows(list, 2)
		const second = rows(list)[1]
		const core = second.modelData.core
		compare(core.remoteAddress, "sip:kai@example.org")
		mouseClick(findChild(second, "endCallButton"))
		compare(mainWindow.ended.length, 1)
		compare(mainWindow.ended[0].core, core)
		waitRows(list, 1)
		compare(rows(list)[0].modelData.core.remoteAddress, "sip:jon@example.org")
	}

	// With meetings off, the name is the display name of the meeting's address, whatever its subject.
	function test_meetingRowName_data() {
		return [
			{tag: "meetings on", meetingsOff: false, name: address => "Standup"},
			{tag: "meetings off", meetingsOff: true, name: address => testCase.lookedUpName(address)},
		]
	}
	function test_meetingRowName(data) {
		SettingsCpp.disableMeetingsFeature = data.meetingsOff
		tryCompare(SettingsCpp, "disableMeetingsFeature", data.meetingsOff)
		verify(callHelper.meetingCall("Standup", ["sip:lea@example.org"]))
		const list = createTemporaryObject(listComponent, testCase)
		waitRows(list, 1)
		const call = rows(list)[0].modelData
		tryCompare(call.core, "isConference", true)
		tryVerify(() => partOf(list, "callStateText") && partOf(list, "callStateText").text === "Ongoing Meeting")
		const address = call.core.remoteAddress
		verify(address.startsWith("sip:meeting-"), address)
		tryVerify(() => partOf(list, "delegateName") && partOf(list, "delegateName").text === data.name(address))
	}
}
