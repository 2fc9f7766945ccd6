import QtQuick
import QtTest
import ViewTest
import Kestrova
import UtilsCpp

// The details of a meeting on the right of the Meetings tab, over the demo conference server: what its organizer
// and another party may do, a cancelled meeting, the description and organizer marks, joining through the calls
// window's waiting room, calling and copying the address.
ViewTestCase {
	id: testCase
	name: "MeetingDetailPanel"
	when: windowShown
	visible: true
	width: 1200
	height: 800

	readonly property string identity: "sip:details@example.org"
	readonly property string party: "sip:ann@example.org"
	property string previousDefault
	property var previousWindow: null
	property var window: null

	Component {
		id: windowComponent
		Window {
			property var toasts: []
			function showInformationPopup(title, description, isSuccess) {
				toasts = toasts.concat([[title, description, isSuccess]])
			}
			function showLoadingPopup(text, cancelButtonVisible, callback) {}
			function closeLoadingPopup() {}
		}
	}
	Component {
		id: pageComponent
		MeetingPage {
			anchors.fill: parent
		}
	}
	Component {
		id: meetingComponent
		ConferenceInfoGui {}
	}
	// The page members the panel reads, for a meeting the page itself would not show (no stored model).
	Component {
		id: pageStandIn
		Item {
			property ConferenceInfoGui selectedConference: null
			property Item leftPanelStackView: Item {
				property Item currentItem: null
			}
			anchors.fill: parent
		}
	}
	Component {
		id: panelComponent
		MeetingDetailPanel {
			anchors.fill: parent
		}
	}

	function day(offset, hour) {
		return new Date(2026, 2, 12 + offset, hour, 0)
	}
	function initTestCase() {
		appHelper.setTimeZone("Europe/Paris")
		Date.timeZoneUpdated()
		appHelper.setNow(testCase.day(0, 9))
		testCase.previousDefault = accountHelper.defaultAccountIdentity()
		testCase.previousWindow = screenHelper.appMainWindow()
		meetingHelper.useAccount(testCase.identity)
	}
	function init() {
		meetingHelper.forgetMeetings()
		testCase.window = createTemporaryObject(windowComponent, testCase, {width: 100, height: 100})
		appHelper.setAppMainWindow(testCase.window)
	}
	function cleanup() {
		appHelper.setAppMainWindow(testCase.previousWindow)
		verify(callHelper.finishCalls([]))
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

	function detailsOf(subject, count) {
		const page = createTemporaryObject(pageComponent, testCase)
		const list = page.leftPanelStackView.currentItem.conferenceList
		tryVerify(() => !list.loading && list.count === count, 30000)
		let index = -1
		tryVerify(() => {
			for (let i = 0; i < list.count; ++i) {
				const row = list.itemAtIndex(i)
				if (row && row.haveModel && row.itemGui.core.subject === subject)
					index = i
			}
			return index >= 0
		}, 10000)
		list.selectIndex(index)
		const panel = page.rightPanelStackView.currentItem
		compare(panel.objectName, "meetingDetail")
		return panel
	}
	function buttonsShown(dialog) {
		return ["cancelAndDeleteButton", "deleteButton", "backButton"].filter(
		            name => findChild(dialog.contentItem, name).visible)
	}

	function test_rights_data() {
		return [
			{tag: "own", own: true, cancelled: false, edit: true, join: true,
			 buttons: ["cancelAndDeleteButton", "deleteButton", "backButton"]},
			{tag: "another's", own: false, cancelled: false, edit: false, join: true, buttons: ["deleteButton", "backButton"]},
			{tag: "own, cancelled", own: true, cancelled: true, edit: true, join: false,
			 buttons: ["deleteButton", "backButton"]},
		]
	}
	function test_rights(data) {
		if (data.own) {
			const uri = meetingHelper.scheduleMeeting("Review", testCase.day(1, 15), 30, [testCase.party])
			verify(uri.length > 0)
			if (data.cancelled)
				verify(meetingHelper.cancelMeeting(uri))
		} else {
			meetingHelper.receiveMeeting(testCase.party, "sip:theirs@conference.example.org", "Review", testCase.day(1, 15), 30)
		}
		const panel = testCase.detailsOf("Review", 2)
		const page = panel.page
		if (data.edit)
			tryCompare(panel.editButton, "visible", true)
		else
			tryVerify(() => panel.editButton.isMeObj && panel.editButton.isMeObj.value === false)
		compare(panel.editButton.visible, data.edit)
		compare(panel.joinButton.visible, data.join)
		const deleteEntry = findChild(panel.deletePopup.popup.contentItem, "deleteButton") || panel.deletePopup.popup.contentItem
		if (data.own && !data.cancelled)
			tryCompare(deleteEntry, "canCancel", true)
		mouseClick(panel.deletePopup)
		tryCompare(panel.deletePopup.popup, "opened", true)
		mouseClick(deleteEntry)
		const dialog = page.cancelAndDeleteConfDialog
		tryCompare(dialog, "opened", true)
		compare(dialog.confInfoToDelete.core, page.selectedConference.core)
		compare(testCase.buttonsShown(dialog), data.buttons)
		compare(panel.deletePopup.popup.visible, false)
		mouseClick(findChild(dialog.contentItem, "backButton"))
		tryCompare(dialog, "visible", false)
		if (data.edit) {
			mouseClick(panel.editButton)
			tryCompare(page.rightPanelStackView, "busy", false)
			compare(page.rightPanelStackView.currentItem.objectName, "editConf")
			compare(page.rightPanelStackView.depth, 2)
		}
	}

	// The texts, plain; no description, no section; "Organizer" only on the organizer's own address text.
	function test_texts() {
		const uri = meetingHelper.scheduleMeeting("<b>Review</b>", testCase.day(1, 15), 30,
		                                          [testCase.party, testCase.identity])
		verify(uri.length > 0)
		const panel = testCase.detailsOf("<b>Review</b>", 2)
		const core = panel.page.selectedConference.core
		compare(findChild(panel, "subjectText").text, "<b>Review</b>")
		compare(findChild(panel, "subjectText").textFormat, Text.PlainText)
		compare(findChild(panel, "dateText").text, UtilsCpp.toDateString(core.dateTime) + " | 15:00 - 15:30")
		compare(panel.linkButton.text, uri)
		compare(findChild(panel, "descriptionSection").visible, false)
		core.description = "Agenda <i>first</i>"
		compare(findChild(panel, "descriptionSection").visible, true)
		compare(findChild(panel, "descriptionText").textFormat, Text.PlainText)
		tryCompare(panel.participantList, "count", core.participantCount)
		const marks = []
		for (let i = 0; i < panel.participantList.count; ++i) {
			tryVerify(() => panel.participantList.itemAtIndex(i) !== null, 5000, "row " + i)
			const row = panel.participantList.itemAtIndex(i)
			if (findChild(row, "organizerMark").visible)
				marks.push(row.address)
		}
		compare(marks, core.participants.map(p => p.address).filter(a => a === core.organizerAddress))
		verify(marks.length <= 1)
	}

	// Join: the calls window's waiting room for this meeting, shown; no call. The address button: one call.
	function test_joinAndCall() {
		const uri = meetingHelper.scheduleMeeting("Standup", testCase.day(1, 15), 30, [testCase.party])
		const panel = testCase.detailsOf("Standup", 2)
		const core = panel.page.selectedConference.core
		mouseClick(panel.joinButton)
		const calls = UtilsCpp.getOrCreateCallsWindow()
		verify(calls)
		tryCompare(calls, "visible", true)
		compare(calls.conferenceInfo.core, core)
		wait(300)
		compare(meetingHelper.callsTo(uri), 0)
		calls.close()
		// The address button, clicked or with Space: one call each time.
		mouseClick(panel.linkButton)
		tryVerify(() => meetingHelper.callsTo(uri) === 1, 10000)
		wait(300)
		compare(meetingHelper.callsTo(uri), 1)
		verify(callHelper.finishCalls([]))
		tryVerify(() => meetingHelper.callsTo(uri) === 0, 10000)
		panel.linkButton.forceActiveFocus()
		keyClick(Qt.Key_Space)
		tryVerify(() => meetingHelper.callsTo(uri) === 1, 10000)
		verify(callHelper.finishCalls([]))
		UtilsCpp.getOrCreateCallsWindow().close()
	}

	function test_share() {
		const uri = meetingHelper.scheduleMeeting("Standup", testCase.day(1, 15), 30, [testCase.party])
		const panel = testCase.detailsOf("Standup", 2)
		mouseClick(panel.shareNetworkButton)
		compare(appHelper.clipboardText(), uri)
		compare(testCase.window.toasts, [["Saved", "Meeting URI copied", true]])
	}

	// A meeting without an address: nothing copied, no toast, no call; the waiting room still opens.
	function test_noAddress() {
		const stand = createTemporaryObject(pageStandIn, testCase)
		stand.selectedConference = createTemporaryObject(meetingComponent, testCase)
		const panel = createTemporaryObject(panelComponent, stand, {page: stand})
		compare(panel.linkButton.text, "")
		mouseClick(panel.shareNetworkButton)
		compare(testCase.window.toasts, [])
		mouseClick(panel.linkButton)
		wait(300)
		compare(callHelper.appCallCount(), 0)
		// Only a SIP address is called.
		compare(panel._callable("sip:a@b"), true)
		compare(panel._callable("sips:a@b"), true)
		compare(panel._callable("http://example.org"), false)
		compare(panel._callable("javascript:x"), false)
	}

	// The keys between the buttons; Left and Right out of the panel reach the list panel, which keeps no way
	// back once the panel is gone.
	function test_keys() {
		const uri = meetingHelper.scheduleMeeting("Standup", testCase.day(1, 15), 30, [testCase.party])
		const panel = testCase.detailsOf("Standup", 2)
		const page = panel.page
		tryCompare(panel.editButton, "visible", true)
		const moves = [
			[panel.editButton, Qt.Key_Right, panel.deletePopup],
			[panel.deletePopup, Qt.Key_Left, panel.editButton],
			[panel.editButton, Qt.Key_Down, panel.shareNetworkButton],
			[panel.shareNetworkButton, Qt.Key_Left, panel.linkButton],
			[panel.linkButton, Qt.Key_Down, panel.joinButton],
			[panel.joinButton, Qt.Key_Up, panel.shareNetworkButton],
			[panel.joinButton, Qt.Key_Down, panel.deletePopup],
			[panel.deletePopup, Qt.Key_Up, panel.joinButton],
		]
		for (const [from, key, to] of moves) {
			from.forceActiveFocus()
			keyClick(key)
			verify(to.activeFocus, from.objectName + " " + key + " " + to.objectName)
		}
		panel.joinButton.forceActiveFocus()
		keyClick(Qt.Key_Left)
		verify(page.leftPanelStackView.currentItem.activeFocus)
		const list = page.leftPanelStackView.currentItem.conferenceList
		list.selectIndex(-1)
		compare(page.rightPanelStackView.depth, 0)
		list.forceActiveFocus()
		keyClick(Qt.Key_Right)
		verify(list.activeFocus)
	}
}
