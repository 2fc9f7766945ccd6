import QtQuick
import QtQuick.Controls.Basic as Control
import QtTest
import ViewTest
import Kestrova
import UtilsCpp

// The creation, editing and participant panels of the Meetings tab over the demo conference server, with a main
// window that records its toasts and its loading popup: the checks, the scheduler's answers, Cancel, Back, a
// panel taken away while it waits, and the participant picker's Apply.
ViewTestCase {
	id: testCase
	name: "MeetingPanels"
	when: windowShown
	visible: true
	width: 1200
	height: 800

	readonly property string identity: "sip:panels@example.org"
	readonly property string party: "sip:ann@example.org"
	readonly property string refuser: "sip:refuser@example.org"
	property string previousDefault
	property var previousWindow: null
	property var window: null

	Component {
		id: windowComponent
		// The main window's toasts and loading popup, recorded; the test presses the popup's Cancel itself.
		Window {
			property var toasts: []
			property var loadings: []
			property bool loadingOpen: false
			property var loadingCallback: null
			function showInformationPopup(title, description, isSuccess) {
				toasts = toasts.concat([[title, description, isSuccess]])
			}
			function showLoadingPopup(text, cancelButtonVisible, callback) {
				loadings = loadings.concat([[text, cancelButtonVisible === true]])
				loadingOpen = true
				loadingCallback = callback || null
			}
			function closeLoadingPopup() {
				loadingOpen = false
			}
			// The popup's Cancel: its callback, then the popup closes.
			function pressCancel() {
				const callback = loadingCallback
				if (callback)
					callback()
				loadingOpen = false
			}
		}
	}
	Component {
		id: pageComponent
		MeetingPage {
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
		meetingHelper.refuseMeetings(false)
		meetingHelper.forgetMeetings()
		testCase.window = createTemporaryObject(windowComponent, testCase, {width: 100, height: 100})
		appHelper.setAppMainWindow(testCase.window)
	}
	function cleanup() {
		meetingHelper.refuseInvitations(testCase.refuser, false)
		meetingHelper.refuseMeetings(false)
		appHelper.setAppMainWindow(testCase.previousWindow)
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

	function makePage(count) {
		const page = createTemporaryObject(pageComponent, testCase)
		verify(page)
		// The panels are checked once shown.
		withoutSlides(page.leftPanelStackView)
		withoutSlides(page.rightPanelStackView)
		const list = page.leftPanelStackView.currentItem.conferenceList
		tryVerify(() => !list.loading && list.count === count, 30000)
		return page
	}
	function leftName(page) {
		const item = page.leftPanelStackView.currentItem
		return item ? item.objectName : ""
	}
	function rightName(page) {
		const item = page.rightPanelStackView.currentItem
		return item ? item.objectName : ""
	}
	// A creation panel for a meeting tomorrow 10:00-11:00.
	function creation(page, subject, addresses) {
		page.createPreFilledMeeting(subject, addresses)
		tryCompare(page.leftPanelStackView, "busy", false)
		const panel = page.leftPanelStackView.currentItem
		compare(panel.objectName, "createConf")
		panel.meetingSetup.startDate.selectedDate = testCase.day(1, 12)
		panel.meetingSetup.startHour.selectedDateTime = testCase.day(1, 10)
		compare(panel.conferenceInfoGui.core.duration, 60)
		return panel
	}
	// The scheduler states as the panel had handled them when each arrived.
	function record(panel) {
		const seen = []
		const core = panel.conferenceInfoGui.core
		core.conferenceSchedulerStateChanged.connect(() => seen.push({
			state: core.schedulerState, enabled: panel.enabled, open: testCase.window.loadingOpen,
			loading: testCase.window.loadings.length > 0 ? testCase.window.loadings[testCase.window.loadings.length - 1] : null
		}))
		return seen
	}
	function rowOf(page, subject) {
		const list = page.leftPanelStackView.currentItem.conferenceList
		for (let i = 0; i < list.count; ++i) {
			const row = list.itemAtIndex(i)
			if (row && row.haveModel && row.itemGui.core.subject === subject)
				return i
		}
		return -1
	}

	function test_checks_data() {
		return [
			{tag: "no subject", subject: "", parties: ["sip:ann@example.org"], end: 60, mandatory: true},
			{tag: "no participant", subject: "Sync", parties: [], end: 60, mandatory: true},
			{tag: "no subject, end before start", subject: "", parties: [], end: -60, mandatory: true},
			{tag: "duration 0", subject: "Sync", parties: ["sip:ann@example.org"], end: 0, mandatory: false},
			{tag: "blank subject, duration 0", subject: "  ", parties: ["sip:ann@example.org"], end: 0, mandatory: false},
		]
	}
	function test_checks(data) {
		const page = testCase.makePage(0)
		const panel = testCase.creation(page, data.subject, data.parties)
		const core = panel.conferenceInfoGui.core
		core.endDateTime = UtilsCpp.addSecs(core.dateTime, data.end * 60)
		mouseClick(panel.createButton)
		compare(testCase.window.toasts, [[
			"Error", data.mandatory ? "Please fill the title and select at least one participant"
			                        : "The end of the conference must be more recent than its beginning", false]])
		compare(testCase.window.loadings, [])
		compare(core.schedulerState, KestrovaEnums.ConferenceSchedulerState.Idle)
		compare(testCase.leftName(page), "createConf")
		compare(meetingHelper.meetingCount(), 0)
	}

	// A new meeting's form opens with the keyboard in its title: what is typed first is the title.
	function test_creationTypesTheTitle() {
		const page = testCase.makePage(0)
		page.editConference()
		tryCompare(page.leftPanelStackView, "busy", false)
		const panel = page.leftPanelStackView.currentItem
		compare(panel.objectName, "createConf")
		const title = findChild(panel.meetingSetup, "confTitle")
		tryVerify(() => title.activeFocus)
		verify(!panel.backButton.activeFocus)
		for (const c of "Kickoff")
			keyClick(c)
		compare(panel.conferenceInfoGui.core.subject, "Kickoff")
		compare(page.leftPanelStackView.currentItem, panel)
	}

	// Create: the popup with Cancel at once, disabled while the meeting is allocated, then the list again.
	function test_createReady() {
		const page = testCase.makePage(0)
		const panel = testCase.creation(page, "Weekly sync", [testCase.party])
		const created = panel.conferenceInfoGui.core
		const seen = testCase.record(panel)
		const invited = meetingHelper.invitationCount(testCase.party)
		mouseClick(panel.createButton)
		compare(testCase.window.loadings, [["Creation in progress…", true]])
		verify(testCase.window.loadingOpen)
		tryVerify(() => seen.length > 0 && seen[seen.length - 1].state === KestrovaEnums.ConferenceSchedulerState.Ready, 30000)
		const pending = seen.filter(s => s.state === KestrovaEnums.ConferenceSchedulerState.AllocationPending)
		verify(pending.length > 0, "the server allocates first")
		for (const step of pending) {
			compare(step.enabled, false)
			compare(step.open, true)
			compare(step.loading, ["Creation in progress…", true])
		}
		compare(testCase.window.loadingOpen, false)
		compare(testCase.window.toasts, [["New meeting", "Meeting successfully created", true]])
		tryCompare(page.leftPanelStackView, "busy", false)
		compare(testCase.leftName(page), "listLayout")
		compare(meetingHelper.meetingCount(), 1)
		tryVerify(() => testCase.rowOf(page, "Weekly sync") >= 0, 30000)
		tryVerify(() => meetingHelper.invitationCount(testCase.party) === invited + 1, 30000)
		// The new meeting is the one selected and shown.
		tryVerify(() => !!page.selectedConference && !!page.selectedConference.core
		                && page.selectedConference.core.subject === "Weekly sync", 30000)
		verify(created.uri.length > 0)
		compare(page.selectedConference.core.uri, created.uri)
		compare(testCase.rightName(page), "meetingDetail")
		const list = page.leftPanelStackView.currentItem.conferenceList
		compare(list.currentIndex, testCase.rowOf(page, "Weekly sync"))
	}

	// A party the service refuses to invite: the organizer is told who and why, and the meeting stays.
	function test_invitationRefused() {
		meetingHelper.refuseInvitations(testCase.refuser, true)
		const page = testCase.makePage(0)
		const panel = testCase.creation(page, "Partly", [testCase.party, testCase.refuser])
		const created = panel.conferenceInfoGui.core
		const invited = meetingHelper.invitationCount(testCase.party)
		mouseClick(panel.createButton)
		tryVerify(() => testCase.window.toasts.length === 2, 30000)
		compare(testCase.window.toasts, [
			["New meeting", "Meeting successfully created", true],
			["Invitations not sent", "The meeting is kept, but these participants were not invited:<br>"
			                         + testCase.refuser + ": refused by the service", false]])
		compare(created.failedInvitations, [{address: testCase.refuser, reason: KestrovaEnums.Reason.Forbidden}])
		compare(meetingHelper.meetingCount(), 1)
		tryVerify(() => meetingHelper.invitationCount(testCase.party) === invited + 1, 30000)
		compare(meetingHelper.invitationCount(testCase.refuser), 0)
	}

	function test_createError() {
		meetingHelper.refuseMeetings(true)
		const page = testCase.makePage(0)
		const panel = testCase.creation(page, "Refused", [testCase.party])
		const seen = testCase.record(panel)
		mouseClick(panel.createButton)
		tryVerify(() => seen.length > 0 && seen[seen.length - 1].state === KestrovaEnums.ConferenceSchedulerState.Error, 30000)
		compare(testCase.window.toasts, [["Error", "Failed to create meeting!", false]])
		compare(testCase.window.loadingOpen, false)
		compare(panel.enabled, true)
		compare(testCase.leftName(page), "createConf")
		compare(panel.conferenceInfoGui.core.subject, "Refused")
		compare(panel.meetingSetup.confTitle.text, "Refused")
		compare(panel.conferenceInfoGui.core.participantCount, 1)
	}

	// Not registered: the core says why and reports the failure; the popup goes, the panel stays.
	function test_saveFailed() {
		const page = testCase.makePage(0)
		const panel = testCase.creation(page, "Offline", [testCase.party])
		accountHelper.setRegistrationState(testCase.identity, KestrovaEnums.RegistrationState.Failed)
		tryVerify(() => accountHelper.defaultAccountIdentity() === testCase.identity)
		let failed = 0
		panel.conferenceInfoGui.core.saveFailed.connect(() => ++failed)
		mouseClick(panel.createButton)
		tryCompare(testCase.window, "loadingOpen", false, 10000)
		tryVerify(() => failed === 1, 10000)
		compare(testCase.leftName(page), "createConf")
		compare(panel.enabled, true)
		meetingHelper.useAccount(testCase.identity)
	}

	// Cancel in the popup gives the creation up, before the server answers or once it allocates: no meeting
	// stays and no invitation leaves.
	function test_cancel_data() {
		return [
			{tag: "before any answer", pending: false, stays: true},
			{tag: "after AllocationPending", pending: true, stays: false},
		]
	}
	function test_cancel(data) {
		const page = testCase.makePage(0)
		const panel = testCase.creation(page, "Given up", [testCase.party])
		const core = panel.conferenceInfoGui.core
		const seen = testCase.record(panel)
		let cancels = 0
		core.lCancelCreation.connect(() => ++cancels)
		const invited = meetingHelper.invitationCount(testCase.party)
		// Pressed while the popup says the meeting is allocated, or at once.
		if (data.pending)
			core.conferenceSchedulerStateChanged.connect(() => {
				if (core.schedulerState === KestrovaEnums.ConferenceSchedulerState.AllocationPending && cancels === 0)
					testCase.window.pressCancel()
			})
		mouseClick(panel.createButton)
		if (data.pending) {
			tryVerify(() => cancels === 1, 30000)
		} else {
			compare(seen.length, 0)
			testCase.window.pressCancel()
		}
		compare(cancels, 1)
		tryCompare(page.leftPanelStackView, "busy", false)
		compare(testCase.leftName(page), data.stays ? "createConf" : "listLayout")
		// The server's later answers change nothing the user sees; what it made goes again.
		tryVerify(() => meetingHelper.meetingCount() === 0, 30000)
		wait(500)
		compare(meetingHelper.meetingCount(), 0)
		// Once allocating, the server may have made the meeting before the request reaches it: then its
		// invitation is followed by its cancellation.
		if (!data.pending)
			compare(meetingHelper.invitationCount(testCase.party), invited)
		else
			verify((meetingHelper.invitationCount(testCase.party) - invited) % 2 === 0)
		compare(testCase.window.toasts.filter(t => t[1] === "Meeting successfully created"), [])
		compare(testCase.window.loadingOpen, false)
	}

	// Taken away while it waits (the page hidden clears the left stack): the popup closes and the creation goes.
	function test_creationTakenAway() {
		const page = testCase.makePage(0)
		const panel = testCase.creation(page, "Hidden", [testCase.party])
		let cancels = 0
		panel.conferenceInfoGui.core.lCancelCreation.connect(() => ++cancels)
		mouseClick(panel.createButton)
		verify(testCase.window.loadingOpen)
		page.visible = false
		compare(testCase.window.loadingOpen, false)
		tryVerify(() => cancels === 1, 10000)
		tryVerify(() => meetingHelper.meetingCount() === 0, 30000)
	}

	function scheduleOwn(subject) {
		const uri = meetingHelper.scheduleMeeting(subject, testCase.day(1, 15), 30, [testCase.party])
		verify(uri.length > 0)
		return uri
	}
	function editing(page, subject) {
		const list = page.leftPanelStackView.currentItem.conferenceList
		list.selectIndex(testCase.rowOf(page, subject))
		compare(testCase.rightName(page), "meetingDetail")
		page.editConference(page.selectedConference)
		tryCompare(page.rightPanelStackView, "busy", false)
		const panel = page.rightPanelStackView.currentItem
		compare(panel.objectName, "editConf")
		return panel
	}
	function retitle(panel, text) {
		panel.titleText.forceActiveFocus()
		panel.titleText.selectAll()
		keyClick(Qt.Key_Delete)
		for (const c of text)
			keyClick(c)
	}

	function test_editReady() {
		testCase.scheduleOwn("Planning")
		const page = testCase.makePage(2)
		const panel = testCase.editing(page, "Planning")
		verify(panel.saveButton.activeFocus || panel.activeFocus)
		compare(panel.titleText.text, "Planning")
		testCase.retitle(panel, "Roadmap")
		compare(page.selectedConference.core.subject, "Roadmap")
		const seen = testCase.record(panel)
		mouseClick(panel.saveButton)
		compare(testCase.window.loadings, [])
		tryVerify(() => seen.length > 0 && seen[seen.length - 1].state === KestrovaEnums.ConferenceSchedulerState.Ready, 30000)
		for (const step of seen.filter(s => s.state === KestrovaEnums.ConferenceSchedulerState.Updating
		                                     || s.state === KestrovaEnums.ConferenceSchedulerState.AllocationPending)) {
			compare(step.loading, ["Meeting update in progress…", false])
			compare(step.open, true)
		}
		compare(testCase.window.loadingOpen, false)
		compare(testCase.window.toasts, [["Saved", "Meeting updated", true]])
		tryVerify(() => testCase.rowOf(page, "Roadmap") >= 0, 30000)
		// The saved meeting is still the one shown, on a record of the list's reload.
		tryCompare(page.selectedConference.core, "subject", "Roadmap")
		compare(testCase.rightName(page), "meetingDetail")
	}

	// A reload while the editor holds typed text (an invitation arrives): the editor stays, with what was typed.
	function test_editKeptOverAReload() {
		const uri = testCase.scheduleOwn("Planning")
		const page = testCase.makePage(2)
		const panel = testCase.editing(page, "Planning")
		const core = panel.conferenceInfoGui.core
		testCase.retitle(panel, "Typed")
		core.description = "Notes"
		const list = page.leftPanelStackView.currentItem.conferenceList
		let resets = 0
		list.model.modelReset.connect(() => ++resets)
		meetingHelper.receiveMeeting("sip:bob@example.org", "sip:other@conf.example.org", "Elsewhere",
		                             testCase.day(2, 9), 30)
		tryVerify(() => resets > 0 && !list.loading && list.count === 3, 30000)
		compare(page.rightPanelStackView.currentItem, panel)
		compare(panel.titleText.text, "Typed")
		compare(core.subject, "Typed")
		compare(core.description, "Notes")
		compare(page.selectedConference.core.uri, uri)
		// The details under it follow the list's record of the same meeting.
		compare(page.rightPanelStackView.get(0).objectName, "meetingDetail")
		// Saved, the typed text is what the service keeps.
		mouseClick(panel.saveButton)
		tryVerify(() => testCase.rowOf(page, "Typed") >= 0, 30000)
		tryCompare(page.selectedConference.core, "subject", "Typed")
	}

	function test_editChecksAndBack() {
		testCase.scheduleOwn("Planning")
		const page = testCase.makePage(2)
		let panel = testCase.editing(page, "Planning")
		testCase.retitle(panel, "")
		mouseClick(panel.saveButton)
		compare(testCase.window.toasts, [["Error", "Please fill the title and select at least one participant", false]])
		testCase.retitle(panel, "Changed")
		mouseClick(panel.backButton)
		tryCompare(page.rightPanelStackView, "busy", false)
		compare(testCase.rightName(page), "meetingDetail")
		tryCompare(page.selectedConference.core, "subject", "Planning")
		// Removed by a new selection while it changed the subject: the stored one again.
		panel = testCase.editing(page, "Planning")
		const core = page.selectedConference.core
		testCase.retitle(panel, "Dropped")
		compare(core.subject, "Dropped")
		page.leftPanelStackView.currentItem.conferenceList.selectIndex(-1)
		compare(page.rightPanelStackView.depth, 0)
		tryCompare(core, "subject", "Planning")
	}

	// The picker over a creation: Apply replaces the participants and takes the picker away; Back leaves them.
	function test_participantsPanel() {
		const page = testCase.makePage(0)
		const creationPanel = testCase.creation(page, "Pick", ["sip:old@example.org"])
		const core = creationPanel.conferenceInfoGui.core
		mouseClick(creationPanel.meetingSetup.addParticipantsButton)
		tryCompare(page.leftPanelStackView, "busy", false)
		let panel = page.leftPanelStackView.currentItem
		compare(panel.objectName, "addParticipants")
		compare(panel.overridenWidth, page.leftPanelStackView.width)
		compare(panel.container, page.leftPanelStackView)
		tryCompare(panel.addParticipantsForm, "selectedParticipants", ["sip:old@example.org"])
		compare(findChild(panel, "selectedCountText").text, "1 selected participant")
		panel.addParticipantsForm.selectedParticipants = []
		compare(panel.addButton.enabled, false)
		compare(findChild(panel, "selectedCountText").text, "0 selected participants")
		panel.addParticipantsForm.selectedParticipants = ["sip:ann@example.org", "sip:bob@example.org"]
		verify(panel.addButton.enabled)
		compare(findChild(panel, "selectedCountText").text, "2 selected participants")
		mouseClick(panel.addButton)
		tryCompare(page.leftPanelStackView, "busy", false)
		compare(page.leftPanelStackView.currentItem, creationPanel)
		compare(core.participantCount, 2)
		compare(core.getParticipantAddressAt(1), "sip:bob@example.org")
		// Back: the participants stay as they were.
		mouseClick(creationPanel.meetingSetup.addParticipantsButton)
		tryCompare(page.leftPanelStackView, "busy", false)
		panel = page.leftPanelStackView.currentItem
		panel.addParticipantsForm.selectedParticipants = ["sip:carl@example.org"]
		mouseClick(panel.backButton)
		tryCompare(page.leftPanelStackView, "busy", false)
		compare(page.leftPanelStackView.currentItem, creationPanel)
		compare(core.participantCount, 2)
	}
}
