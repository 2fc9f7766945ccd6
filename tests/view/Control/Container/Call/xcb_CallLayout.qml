import QtQuick
import QtTest
import ViewTest
import Kestrova
import SettingsCpp
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The calls window's layout as a user sees it, on real calls of the simulated service, written to
// build/screenshots/CallLayout/: a meeting waiting for its parties (its Share link copies the meeting's address
// and says so), the grid and the active speaker once they came, the end text; then the live-call list in both
// modes and the history header of a meeting and of a contact.
ViewTestCase {
	id: testCase
	name: "CallLayout"
	when: windowShown
	visible: true
	width: 200
	height: 200

	Component {
		id: callsWindowComponent
		CallsWindow {
			width: 1512
			height: 982
		}
	}
	Component {
		id: paneComponent
		Rectangle {
			anchors.fill: parent
			color: DefaultStyle.grey_0
		}
	}
	Component {
		id: listComponent
		CallListView {
			x: 40
			y: 40
			width: 480
		}
	}
	Component {
		id: headerComponent
		CallHistoryLayout {
			width: 600
			height: 560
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
		testCase.coreWasStarted = AppCpp.coreStarted
		AppCpp.coreStarted = true
		tryVerify(() => AppCpp.calls !== null)
	}
	// The pace of the demo parties' calls a case found, put back after it.
	property int callPace: 0
	function cleanup() {
		callHelper.holdDemoMeetings(false)
		if (testCase.callPace > 0)
			callHelper.setCallPace(testCase.callPace)
		testCase.callPace = 0
		verify(callHelper.finishCalls([]))
	}
	function cleanupTestCase() {
		verify(callHelper.finishCalls(["sip:viewer@example.org"]))
		AppCpp.coreStarted = testCase.coreWasStarted
	}

	// The window's picture, which must show what it is taken for.
	function shoot(window, name, subjects) {
		screenHelper.waitForFrame(window.contentItem)
		const image = screenHelper.grabWindow(window, screenHelper.screenshotPath("CallLayout", name))
		verifyShows(image, window.contentItem, name, subjects)
		return image
	}
	// The window's picture, checked by the caller: waiting for what it should show.
	function picture(window, name) {
		screenHelper.waitForFrame(window.contentItem)
		return screenHelper.grabWindow(window, screenHelper.screenshotPath("CallLayout", name))
	}
	// Whether each of the items is drawn at its place in the picture.
	function shows(image, window, items) {
		return items.every(item => item && screenHelper.drawnIn(image, item, window.contentItem) === "")
	}
	function viewOf(layout) {
		const item = findChild(layout, "callLayout").item
		return item ? item.objectName : ""
	}
	function showWindow() {
		const window = createTemporaryObject(callsWindowComponent, null)
		window.show()
		tryVerify(() => window.visible)
		return window
	}

	function test_meetingFromWaitingToEnd() {
		const window = showWindow()
		const call = callHelper.meetingCall("Weekly", [])
		verify(call)
		tryCompare(call.core, "isConference", true)
		window.call = call
		// The in-call item builds its layout, and the layout its view, asynchronously.
		let layout = null
		tryVerify(() => (layout = findChild(window.contentItem, "windowCallLayout")) !== null, 10000)
		tryCompare(layout, "participantDeviceCount", 1)
		tryVerify(() => viewOf(layout) === "waitingView", 10000)
		const waiting = findChild(layout, "callLayout").item
		compare(findChild(waiting, "waitText").text, "Waiting for other participants…")
		const image = shoot(window, "waiting", findChild(waiting, "waitText"))
		const inside = waiting.mapToItem(window.contentItem, 40, 40)
		const ratio = window.contentItem.width > 0 ? screenHelper.imageSize(image).width / window.contentItem.width : 1
		verify(Qt.colorEqual(screenHelper.pixel(image, Math.round(inside.x * ratio), Math.round(inside.y * ratio)),
		                     DefaultStyle.grey_600))

		// Share link: the meeting's address on the clipboard, and the window says so.
		appHelper.setClipboardText("")
		mouseClick(findChild(waiting, "shareLinkButton"))
		compare(appHelper.clipboardText(), layout.conference.core.uri)
		verify(appHelper.clipboardText().startsWith("sip:"))
		const toasts = findChild(window.contentItem, "toasts")
		tryCompare(toasts, "count", 1)
		compare(toasts.shown[0].title, "Copied")
		compare(toasts.shown[0].description, "The meeting link has been copied to the clipboard")
		verify(toasts.shown[0].isSuccess)
		shoot(window, "waiting-link-copied", toasts.shown[0])

		// Two parties come: the grid, then the active speaker.
		verify(callHelper.joinParty(call, "sip:anna@example.org"))
		verify(callHelper.joinParty(call, "sip:bert@example.org"))
		tryCompare(layout, "participantDeviceCount", 3)
		call.core.lSetConferenceVideoLayout(KestrovaEnums.ConferenceLayout.Grid)
		tryCompare(layout, "conferenceLayout", KestrovaEnums.ConferenceLayout.Grid)
		tryVerify(() => viewOf(layout) === "gridView", 10000)
		shoot(window, "grid", () => findChild(layout, "callLayout").item)
		call.core.lSetConferenceVideoLayout(KestrovaEnums.ConferenceLayout.ActiveSpeaker)
		tryCompare(layout, "conferenceLayout", KestrovaEnums.ConferenceLayout.ActiveSpeaker)
		tryVerify(() => viewOf(layout) === "activeSpeakerView", 10000)
		shoot(window, "active-speaker", () => findChild(layout, "callLayout").item)

		window.endCall(call)
		const text = findChild(layout, "callTerminatedText")
		tryVerify(() => text.visible)
		compare(text.text, "You have left the meeting")
		shoot(window, "meeting-ended", text)
	}

	// A demo meeting lived for a while: when a party shares its screen the large tile shows that screen and says
	// who shares it; otherwise it shows the speaker's camera picture whenever that camera is on (read back in the
	// picture of the window, against the colours the simulated video draws).
	function test_demoMeetingLargeTile() {
		// The parties' own pace: a screen is shared for six seconds in every cycle of twenty-four.
		testCase.callPace = callHelper.setCallPace(100)
		const window = showWindow()
		const domain = SettingsCpp.defaultDomain
		const call = callHelper.demoMeetingCall("Demo", ["sip:echo@" + domain, "sip:hold@" + domain,
		                                                 "sip:recorder@" + domain])
		verify(call)
		tryCompare(call.core, "isConference", true, 10000)
		window.call = call
		let layout = null
		tryVerify(() => (layout = findChild(window.contentItem, "windowCallLayout")) !== null, 10000)
		tryVerify(() => layout.participantDeviceCount >= 3, 10000)
		call.core.lSetConferenceVideoLayout(KestrovaEnums.ConferenceLayout.ActiveSpeaker)
		tryVerify(() => viewOf(layout) === "activeSpeakerView", 10000)
		const view = () => findChild(layout, "callLayout").item
		const large = () => findChild(view(), "activeSpeakerSticker")
		// The colour of the large tile in the picture, at a point its texts and moving bar leave alone.
		const tileColour = (image, tile) => {
			const at = tile.mapToItem(window.contentItem, tile.width * 3 / 4, tile.height * 3 / 4)
			const ratio = screenHelper.imageSize(image).width / window.contentItem.width
			return screenHelper.pixel(image, Math.round(at.x * ratio), Math.round(at.y * ratio))
		}
		const near = (a, b) => Math.abs(a.r - b.r) < 0.1 && Math.abs(a.g - b.g) < 0.1 && Math.abs(a.b - b.b) < 0.1

		// The shared screen, its sharer named; the demo's parties share for a while in every cycle.
		let sharer = ""
		tryVerify(() => {
			const conference = layout.conference ? layout.conference.core : null
			const device = conference ? conference.screenSharingDevice : null
			sharer = device && device.core ? device.core.address : ""
			return sharer.length > 0 && large() && large().participantDevice
			       && large().participantDevice.core.address === sharer
		}, 30000)
		// The sharing lasts while its picture is looked at, however slowly it is drawn.
		callHelper.holdDemoMeetings(true)
		verify(appHelper.waitForSdkAnswers())
		verify(!!layout.conference.core.screenSharingDevice && large().participantDevice.core.address === sharer,
		       "still shared once held")
		const banner = findChild(large(), "screenSharerText")
		tryVerify(() => banner.visible && banner.text.length > 0, 5000)
		verify(banner.text.indexOf(large().participantDevice.core.displayName) === 0, banner.text)
		verify(banner.text.endsWith("is sharing their screen"), banner.text)
		const screen = videoHelper.videoPatternColour(sharer + " screen")
		let image = null
		tryVerify(() => {
			if (!large() || !large().participantDevice || large().participantDevice.core.address !== sharer)
				return false
			// The tile may be made again while the picture is taken: then the next picture is looked at.
			const tile = large()
			image = picture(window, "demo-meeting-shared-screen")
			return tile === large() && shows(image, window, [tile, findChild(tile, "screenSharerText")])
			       && near(tileColour(image, tile), screen)
		}, 10000, "the large tile shows " + sharer + "'s screen")
		callHelper.holdDemoMeetings(false)

		// Later, nobody shares: the speaker, camera on, in its own picture. The speaker changes at every step of
		// the demo and only one party's camera is on at times, so a speaker with its camera on lasts one step;
		// once the sharing is over, steps of six seconds give its picture time to reach the tile in a loaded run.
		tryVerify(() => !layout.conference.core.screenSharingDevice, 20000, "the sharing over")
		callHelper.setCallPace(300)
		let speaker = ""
		let looked = [] // what the last pictures showed, for a failure's message
		let found = false
		pollUntil(() => found = (() => {
			const tile = large()
			const device = tile ? tile.participantDevice : null
			if (!device || !device.core || layout.conference.core.screenSharingDevice || !device.core.videoEnabled)
				return false
			speaker = device.core.address
			const camera = videoHelper.videoPatternColour(speaker)
			image = picture(window, "demo-meeting-speaker-camera")
			if (tile !== large() || !shows(image, window, [tile])) {
				looked = looked.concat([speaker + ": tile made again or not drawn"]).slice(-6)
				return false
			}
			const seen = tileColour(image, tile)
			looked = looked.concat([speaker + ": " + seen + " for " + camera]).slice(-6)
			return near(seen, camera) || near(seen, Qt.lighter(camera, 1.6))
		})(), 120000)
		verify(found, "the large tile shows the speaker's camera; seen " + looked.join(", "))
		verify(!findChild(large(), "screenSharerText").visible)
		window.endCall(call)
		callHelper.setCallPace(testCase.callPace)
		testCase.callPace = 0
	}

	function test_plainCallWithItsPreview() {
		const window = showWindow()
		const call = callHelper.establishedCall("sip:gina@example.org")
		tryCompare(call.core, "isStarted", true)
		window.call = call
		// The in-call item builds its layout, and the layout its view, asynchronously.
		let layout = null
		tryVerify(() => (layout = findChild(window.contentItem, "windowCallLayout")) !== null, 10000)
		tryVerify(() => viewOf(layout) === "activeSpeakerView", 10000)
		tryVerify(() => findChild(layout, "preview").visible, 10000)
		shoot(window, "call-with-preview", () => [findChild(layout, "callLayout").item, findChild(layout, "preview")])
		verify(callHelper.remoteEndsCall(call))
		const text = findChild(layout, "callTerminatedText")
		tryVerify(() => text.visible)
		compare(text.text, "Your caller has ended the call")
		shoot(window, "call-ended-by-remote", text)

		// Hung up from elsewhere than the window (a command, the call's own request): the user's own end all the
		// same, and a declined call says so.
		const mine = callHelper.establishedCall("sip:hugo@example.org")
		tryCompare(mine.core, "isStarted", true)
		window.call = callHelper.handleOf(mine)
		mine.core.lTerminate()
		tryVerify(() => text.visible && text.text === "You have ended the call", 10000, text.text)
		const ringing = callHelper.incomingCall("sip:iris@example.org")
		window.call = callHelper.handleOf(ringing)
		ringing.core.lDecline()
		tryVerify(() => text.visible && text.text === "You declined the call", 10000, text.text)
	}

	function test_listRowsInBothModes() {
		const window = showWindow()
		createTemporaryObject(paneComponent, window.contentItem)
		const calls = createTemporaryObject(callsComponent, testCase)
		// The calls of the tests before leave the list on their own time: its count says this test's calls only
		// once they are gone (the list learns of a call after the call's own object does).
		tryCompare(calls, "count", 0, 10000)
		for (const party of ["sip:hana@example.org", "sip:ivo@example.org", "sip:jade@example.org"]) {
			const call = callHelper.establishedCall(party)
			tryCompare(call.core, "state", KestrovaEnums.CallState.StreamsRunning)
		}
		tryCompare(calls, "count", 3)
		verify(callHelper.pauseByRemote(calls.getAt(1), true))
		calls.getAt(2).core.lSetPaused(true)
		tryCompare(calls.getAt(2).core, "state", KestrovaEnums.CallState.Paused)
		const list = createTemporaryObject(listComponent, window.contentItem)
		tryCompare(list, "count", 3)
		tryVerify(() => [0, 1, 2].every(i => findChild(list.itemAtIndex(i), "delegateName").text.length > 0))
		shoot(window, "list", () => [0, 1, 2].map(i => list.itemAtIndex(i)))
		list.isTransferList = true
		tryCompare(list, "count", 2)
		shoot(window, "list-transfer", () => [0, 1].map(i => list.itemAtIndex(i)))
		verify(callHelper.finishCalls([]))
	}

	function test_historyHeaders() {
		const window = showWindow()
		createTemporaryObject(paneComponent, window.contentItem)
		callHelper.useViewerAccount()
		const meeting = callHelper.historyEntry("", "sip:meeting-h@example.org", "Quarterly review")
		const header = createTemporaryObject(headerComponent, window.contentItem, {callHistoryGui: meeting})
		verify(findChild(header, "joinButton").visible)
		shoot(window, "header-meeting", findChild(header, "joinButton"))
		header.destroy()
		const contact = accountHelper.contact("Nora Quist", "sip:nora@example.org")
		const second = createTemporaryObject(headerComponent, window.contentItem,
		                                     {contact: contact, specificAddress: "sip:nora@example.org"})
		verify(findChild(second, "actionRow").visible)
		shoot(window, "header-contact", findChild(second, "actionRow"))
	}
}
