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
	}

	function test_listRowsInBothModes() {
		const window = showWindow()
		createTemporaryObject(paneComponent, window.contentItem)
		const calls = createTemporaryObject(callsComponent, testCase)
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
