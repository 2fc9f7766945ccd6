import QtQuick
import QtTest
import ViewTest
import Kestrova
import SettingsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The call layout on real calls of the simulated service: which view it loads for a plain call and for meetings
// of one to three devices in each layout, when its preview shows and where it goes back to, the layout kept
// across a screen share of the user's, and the text after the end of a call.
ViewTestCase {
	id: testCase
	name: "CallLayout"
	when: windowShown
	visible: true
	width: 1200
	height: 800

	Component {
		id: layoutComponent
		CallLayout {
			width: 1200
			height: 800
		}
	}
	Component {
		id: callsWindowComponent
		CallsWindow {
			width: 1200
			height: 800
		}
	}

	function cleanup() {
		verify(callHelper.finishCalls([]))
	}
	// The next file's cases find no call and none of these accounts.
	function cleanupTestCase() {
		verify(callHelper.finishCalls(["sip:viewer@example.org"]))
	}

	function viewOf(layout) {
		const item = findChild(layout, "callLayout").item
		return item ? item.objectName : ""
	}
	function previewShown(layout) {
		return findChild(layout, "preview").visible
	}
	// A meeting with this many devices, this side's included, in the given layout.
	function meeting(devices, conferenceLayout) {
		const parties = []
		for (let i = 1; i < devices; ++i)
			parties.push("sip:party" + i + "@example.org")
		const call = callHelper.meetingCall("Layout", parties)
		verify(call)
		tryCompare(call.core, "isConference", true)
		// Each request is an update of the call, reported when it streams again: a first one that changes the
		// layout tells this core, made on a running call, the call's own before the wanted one is asked for.
		const L = KestrovaEnums.ConferenceLayout
		const first = call.core.conferenceVideoLayout === L.ActiveSpeaker ? L.Grid : L.ActiveSpeaker
		for (const wanted of [first, conferenceLayout]) {
			call.core.lSetConferenceVideoLayout(wanted)
			tryCompare(call.core, "conferenceVideoLayout", wanted)
		}
		return call
	}
	function showMeeting(devices, conferenceLayout) {
		const call = meeting(devices, conferenceLayout)
		const layout = createTemporaryObject(layoutComponent, testCase, {call: call})
		tryCompare(layout, "participantDeviceCount", devices)
		compare(layout.conferenceLayout, conferenceLayout)
		return layout
	}
	// A drag as a hand makes it: past the threshold, then on in steps.
	function dragBy(layout, dx, dy) {
		const from = findChild(layout, "previewMouseArea").mapToItem(layout, 50, 50)
		mousePress(layout, from.x, from.y)
		for (let i = 1; i <= 10; ++i)
			mouseMove(layout, from.x + dx * i / 10, from.y + dy * i / 10)
		mouseRelease(layout, from.x + dx, from.y + dy)
	}
	// Where an unmoved preview sits: `margin` from the right and bottom edges.
	function previewCorner(layout, margin) {
		const preview = findChild(layout, "preview")
		return [layout.width - preview.width - margin, layout.height - preview.height - margin]
	}

	function test_plainCallIsTheActiveSpeakerWhateverItsLayout() {
		const call = callHelper.establishedCall("sip:gina@example.org")
		tryCompare(call.core, "state", KestrovaEnums.CallState.StreamsRunning)
		const layout = createTemporaryObject(layoutComponent, testCase, {call: call})
		compare(layout.participantDeviceCount, -1)
		compare(layout.conference, null)
		compare(viewOf(layout), "activeSpeakerView")
		verify(previewShown(layout))
		compare(layout.localAddress, call.core.localAddress)
		// The first placement is 20 px from the right edge.
		const preview = findChild(layout, "preview")
		compare([preview.x, preview.y], [layout.width - preview.width - Utils.getSizeWithScreenRatio(20),
		                                  layout.height - preview.height - Utils.getSizeWithScreenRatio(10)])
		layout.conferenceLayout = KestrovaEnums.ConferenceLayout.Grid
		compare(viewOf(layout), "activeSpeakerView")
	}

	function test_previewOncePastRinging_data() {
		return [
			{tag: "outgoing, ringing", make: () => callHelper.outgoingCall("sip:nobody@example.org"),
			 state: KestrovaEnums.CallState.OutgoingRinging, shown: false},
			{tag: "incoming, not answered", make: () => callHelper.incomingCall("sip:ivy@example.org"),
			 state: KestrovaEnums.CallState.IncomingReceived, shown: true},
		]
	}
	function test_previewOncePastRinging(data) {
		const call = data.make()
		tryCompare(call.core, "state", data.state)
		const layout = createTemporaryObject(layoutComponent, testCase, {call: call})
		compare(viewOf(layout), "activeSpeakerView")
		compare(previewShown(layout), data.shown)
	}

	function test_meetingViews_data() {
		const L = KestrovaEnums.ConferenceLayout
		return [
			{tag: "1 device, grid", devices: 1, layout: L.Grid, view: "waitingView", preview: true},
			{tag: "1 device, active speaker", devices: 1, layout: L.ActiveSpeaker, view: "waitingView", preview: true},
			{tag: "2 devices, active speaker", devices: 2, layout: L.ActiveSpeaker, view: "activeSpeakerView",
			 preview: true},
			{tag: "3 devices, active speaker", devices: 3, layout: L.ActiveSpeaker, view: "activeSpeakerView",
			 preview: false},
			{tag: "2 devices, grid", devices: 2, layout: L.Grid, view: "gridView", preview: false},
			{tag: "2 devices, audio only", devices: 2, layout: L.AudioOnly, view: "gridView", preview: false},
		]
	}
	function test_meetingViews(data) {
		const layout = showMeeting(data.devices, data.layout)
		compare(viewOf(layout), data.view)
		compare(previewShown(layout), data.preview)
		// The grid and the preview's account read this side's participant address.
		compare(layout.localAddress, "sip:viewer@example.org")
	}

	function test_noDeviceYetIsTheWaitingView() {
		const layout = showMeeting(2, KestrovaEnums.ConferenceLayout.ActiveSpeaker)
		compare(viewOf(layout), "activeSpeakerView")
		// A conference whose devices are not known yet.
		layout.participantDeviceCount = 0
		compare(viewOf(layout), "waitingView")
		verify(previewShown(layout))
	}

	function test_aJoinRebuildsTheViewAndPutsThePreviewBack() {
		const layout = showMeeting(1, KestrovaEnums.ConferenceLayout.ActiveSpeaker)
		compare(viewOf(layout), "waitingView")
		const preview = findChild(layout, "preview")
		dragBy(layout, -400, -300)
		verify(preview.x < previewCorner(layout, 0)[0] - 300)
		verify(callHelper.joinParty(layout.call, "sip:joe@example.org"))
		tryCompare(layout, "participantDeviceCount", 2)
		compare(viewOf(layout), "activeSpeakerView")
		verify(previewShown(layout))
		compare([preview.x, preview.y], previewCorner(layout, Utils.getSizeWithScreenRatio(10)))

		// A grid is destroyed and made anew with the new count.
		layout.call.core.lSetConferenceVideoLayout(KestrovaEnums.ConferenceLayout.Grid)
		tryCompare(layout, "conferenceLayout", KestrovaEnums.ConferenceLayout.Grid)
		const grid = findChild(layout, "callLayout").item
		compare(grid.objectName, "gridView")
		verify(callHelper.joinParty(layout.call, "sip:kim@example.org"))
		tryCompare(layout, "participantDeviceCount", 3)
		const newGrid = findChild(layout, "callLayout").item
		compare(newGrid.objectName, "gridView")
		verify(newGrid !== grid)
	}

	function test_someoneSharingIsTheActiveSpeaker() {
		const layout = showMeeting(2, KestrovaEnums.ConferenceLayout.Grid)
		compare(viewOf(layout), "gridView")
		verify(callHelper.setDeviceScreenSharing(layout.call, "sip:party1@example.org", true))
		tryCompare(layout.conference.core, "isScreenSharingEnabled", true)
		compare(viewOf(layout), "activeSpeakerView")
		verify(!previewShown(layout))
		// The share moved the call itself to the active speaker, which stays after it; the grid is the user's to
		// ask for again.
		tryCompare(layout, "conferenceLayout", KestrovaEnums.ConferenceLayout.ActiveSpeaker)
		verify(callHelper.setDeviceScreenSharing(layout.call, "sip:party1@example.org", false))
		tryCompare(layout.conference.core, "isScreenSharingEnabled", false)
		compare(viewOf(layout), "activeSpeakerView")
		layout.call.core.lSetConferenceVideoLayout(KestrovaEnums.ConferenceLayout.Grid)
		tryCompare(layout, "conferenceLayout", KestrovaEnums.ConferenceLayout.Grid)
		compare(viewOf(layout), "gridView")
	}

	// The conference reports the user's share as the service does: the user's sharing, then somebody's, on; the call
	// switched to the active speaker meanwhile; then off.
	function test_theUsersShareKeepsTheLayoutBefore() {
		const layout = showMeeting(2, KestrovaEnums.ConferenceLayout.Grid)
		const conference = layout.conference.core
		compare(conference.isLocalScreenSharing, false)
		compare(conference.isScreenSharingEnabled, false)
		conference.isLocalScreenSharing = true
		conference.isScreenSharingEnabled = true
		compare(layout.lastConfLayoutBeforeSharing, KestrovaEnums.ConferenceLayout.Grid)
		compare(viewOf(layout), "activeSpeakerView")
		layout.call.core.lSetConferenceVideoLayout(KestrovaEnums.ConferenceLayout.ActiveSpeaker)
		tryCompare(layout, "conferenceLayout", KestrovaEnums.ConferenceLayout.ActiveSpeaker)
		compare(layout.lastConfLayoutBeforeSharing, KestrovaEnums.ConferenceLayout.Grid)
		conference.isLocalScreenSharing = false
		conference.isScreenSharingEnabled = false
		// The layout before the share, whatever the call reports now.
		compare(layout.conferenceLayout, KestrovaEnums.ConferenceLayout.Grid)
		compare(layout.call.core.conferenceVideoLayout, KestrovaEnums.ConferenceLayout.ActiveSpeaker)
		compare(layout.lastConfLayoutBeforeSharing, -1)
		compare(viewOf(layout), "gridView")
	}

	// Who ended the call, or why it failed, once it is over; the preview hides and goes back to its corner.
	function test_endText_data() {
		const demo = user => "sip:" + user + "@" + SettingsCpp.defaultDomain
		return [
			{tag: "meeting", make: () => meeting(2, KestrovaEnums.ConferenceLayout.ActiveSpeaker),
			 end: call => call.core.lTerminate(), text: "You have left the meeting"},
			{tag: "connected, ended by the other side", make: () => callHelper.establishedCall("sip:remi@example.org"),
			 end: call => verify(callHelper.remoteEndsCall(call)), text: "Your caller has ended the call"},
			{tag: "declined", make: () => callHelper.outgoingCall(demo("callback")), end: () => {},
			 text: "User declined the call"},
			{tag: "busy", make: () => callHelper.outgoingCall(demo("busy")), end: () => {}, text: "User is busy"},
		]
	}
	function test_endText(data) {
		const call = data.make()
		const layout = createTemporaryObject(layoutComponent, testCase, {call: call})
		const text = findChild(layout, "callTerminatedText")
		const preview = findChild(layout, "preview")
		if (call.core.conference === null && data.tag !== "declined" && data.tag !== "busy") {
			tryCompare(call.core, "isStarted", true)
			verify(previewShown(layout))
			dragBy(layout, -300, -200)
			verify(findChild(layout, "preview").x < previewCorner(layout, 0)[0] - 200)
		}
		verify(!text.visible)
		data.end(call)
		tryVerify(() => text.visible, 10000)
		compare(text.text, data.text)
		tryCompare(call.core, "state", KestrovaEnums.CallState.Released, 10000)
		verify(text.visible)
		compare(text.text, data.text)
		verify(!preview.visible)
		compare([preview.x, preview.y], previewCorner(layout, Utils.getSizeWithScreenRatio(10)))
	}

	function test_theUserEndsTheShownCallOrAnother() {
		const window = createTemporaryObject(callsWindowComponent, null)
		const shown = callHelper.establishedCall("sip:una@example.org")
		const other = callHelper.establishedCall("sip:vic@example.org")
		tryCompare(shown.core, "isStarted", true)
		window.call = shown
		// The in-call item builds its layout asynchronously.
		let layout = null
		tryVerify(() => (layout = findChild(window.contentItem, "windowCallLayout")) !== null, 10000)
		compare(layout.call, shown)
		const text = findChild(layout, "callTerminatedText")
		// Ended from the list: the shown call is not taken for one the user ended.
		window.endCall(other)
		tryCompare(other.core, "state", KestrovaEnums.CallState.Released)
		verify(!window.callTerminatedByUser)
		verify(callHelper.remoteEndsCall(shown))
		tryVerify(() => text.visible)
		compare(text.text, "Your caller has ended the call")

		const next = callHelper.establishedCall("sip:wes@example.org")
		window.call = next
		verify(!text.visible)
		window.endCall(next)
		verify(window.callTerminatedByUser)
		tryVerify(() => text.visible)
		compare(text.text, "You have ended the call")
	}
}
