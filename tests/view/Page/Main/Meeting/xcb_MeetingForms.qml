import QtQuick
import QtTest
import ViewTest
import Kestrova
import SettingsCpp

// The meeting forms in the main window at the size of the screen, over the demo conference server on a fixed
// day: the creation form, its loading popup, the participant picker with chips, the details of an own and of
// another's meeting, and the editing form. The pictures go to build/screenshots/MeetingForms/.
ViewTestCase {
	id: testCase
	name: "MeetingFormsOnScreen"
	when: windowShown

	readonly property string identity: "sip:forms@example.org"
	readonly property string party: "sip:ann@example.org"

	Component {
		id: windowComponent
		MainWindow {}
	}

	function day(offset, hour) {
		return new Date(2026, 2, 12 + offset, hour, 0)
	}
	// The window's picture, which must show what it is taken for.
	function shoot(window, name, subjects) {
		screenHelper.waitForFrame(window.contentItem)
		wait(200)
		const image = screenHelper.grabWindow(window, screenHelper.screenshotPath("MeetingForms", name))
		compare(screenHelper.imageSize(image), Qt.size(window.width, window.height))
		verifyShows(image, window.contentItem, name, subjects)
		return image
	}
	function pixelAt(image, window, item, x, y) {
		const point = item.mapToItem(window.contentItem, x, y)
		return screenHelper.pixel(image, Math.round(point.x), Math.round(point.y))
	}
	function inside(window, item) {
		const point = item.mapToItem(window.contentItem, 0, 0)
		return point.x >= 0 && point.y >= 0 && point.x + item.width <= window.width && point.y + item.height <= window.height
	}
	function meetingPageOf(window) {
		const stack = findChild(window.contentItem, "pageStack")
		tryVerify(() => stack.currentItem && stack.currentItem.objectName === "mainPage", 20000)
		const layout = stack.currentItem
		layout.setCurrentTab(3)
		tryVerify(() => layout.currentTabPage() !== null && layout.currentTabPage().objectName === "meetingPage")
		return layout.currentTabPage()
	}
	function select(page, subject) {
		const list = page.leftPanelStackView.currentItem.conferenceList
		let index = -1
		tryVerify(() => {
			for (let i = 0; i < list.count; ++i) {
				const row = list.itemAtIndex(i)
				if (row && row.haveModel && row.itemGui.core.subject === subject)
					index = i
			}
			return index >= 0
		}, 30000)
		list.selectIndex(index)
		tryCompare(page.rightPanelStackView, "busy", false)
		return page.rightPanelStackView.currentItem
	}

	function initTestCase() {
		compare(Qt.platform.pluginName, "xcb")
		appHelper.setTimeZone("Europe/Paris")
		Date.timeZoneUpdated()
		appHelper.setNow(new Date(2026, 2, 12, 14, 37, 25))
		meetingHelper.useAccount(testCase.identity)
		meetingHelper.forgetMeetings()
		accountHelper.addStoredContacts([
			{name: "Ann Example", addresses: [testCase.party]},
			{name: "Bob Example", addresses: ["sip:bob@example.org"]},
			{name: "Carl Example", addresses: ["sip:carl@example.org"]},
		])
		AppCpp.coreStarted = true
	}
	function cleanup() {
		appHelper.releaseSdkThread()
	}
	function cleanupTestCase() {
		meetingHelper.forgetMeetings()
		accountHelper.removeAppContacts()
		SettingsCpp.setLastActiveTabIndex(0)
		appHelper.setNow(new Date(NaN))
		appHelper.setTimeZone("")
		Date.timeZoneUpdated()
	}

	function test_forms() {
		const own = meetingHelper.scheduleMeeting("Design review", testCase.day(1, 10), 60, [testCase.party, "sip:bob@example.org"])
		verify(own.length > 0)
		meetingHelper.receiveMeeting(testCase.party, "sip:theirs@conference.example.org", "Ann's planning", testCase.day(1, 15), 30)
		const window = createTemporaryObject(windowComponent, null)
		verify(window !== null)
		const previous = screenHelper.appMainWindow()
		appHelper.setAppMainWindow(window)
		window.show()
		window.width = Screen.width
		window.height = Screen.height
		tryCompare(window, "width", Screen.width)
		const page = testCase.meetingPageOf(window)
		const list = page.leftPanelStackView.currentItem.conferenceList
		tryVerify(() => !list.loading && list.count === 3, 30000)

		// Details of the user's own meeting: edit shown; the Join button in the main colour.
		let details = testCase.select(page, "Design review")
		tryCompare(details.editButton, "visible", true)
		tryCompare(details.participantList, "count", 2)
		let image = testCase.shoot(window, "1-details-own", [details.editButton, details.joinButton])
		const join = details.joinButton
		verify(testCase.inside(window, join))
		// On the button's middle line, clear of its label (whose glyphs cover the very centre).
		const centre = testCase.pixelAt(image, window, join, join.height / 2, join.height / 2)
		verify(Qt.colorEqual(centre, DefaultStyle.main1_500_main), "the Join button's middle is " + centre)

		// Another's meeting: no edit button.
		details = testCase.select(page, "Ann's planning")
		tryVerify(() => details.editButton.isMeObj && details.editButton.isMeObj.value === false)
		compare(details.editButton.visible, false)
		testCase.shoot(window, "2-details-other", details.joinButton)

		// The editing form over the own meeting's details.
		details = testCase.select(page, "Design review")
		tryCompare(details.editButton, "visible", true)
		mouseClick(details.editButton)
		tryCompare(page.rightPanelStackView, "busy", false)
		const edit = page.rightPanelStackView.currentItem
		compare(edit.objectName, "editConf")
		tryVerify(() => edit.conferenceEdit.timeZoneCbox.visible, 60000)
		verify(testCase.inside(window, edit.saveButton))
		testCase.shoot(window, "3-editing", [edit.conferenceEdit.timeZoneCbox, edit.saveButton])
		mouseClick(edit.backButton)
		tryCompare(page.rightPanelStackView, "depth", 1)

		// The creation form.
		page.editConference()
		tryCompare(page.leftPanelStackView, "busy", false)
		const creation = page.leftPanelStackView.currentItem
		compare(creation.objectName, "createConf")
		tryVerify(() => creation.meetingSetup.timeZoneCbox.visible, 60000)
		compare(creation.meetingSetup.durationText.text, "1h")
		verify(testCase.inside(window, creation.createButton))
		testCase.shoot(window, "4-creation", [creation.meetingSetup.durationText, creation.createButton])

		// The picker with chips.
		mouseClick(creation.meetingSetup.addParticipantsButton)
		tryCompare(page.leftPanelStackView, "busy", false)
		const picker = page.leftPanelStackView.currentItem
		compare(picker.objectName, "addParticipants")
		picker.addParticipantsForm.selectedParticipants = [testCase.party, "sip:bob@example.org", "sip:carl@example.org"]
		tryCompare(picker.addParticipantsForm.participantList, "count", 3)
		tryCompare(picker.addParticipantsForm.contactList, "loading", false, 10000)
		testCase.shoot(window, "5-picker", () => [picker.addParticipantsForm.participantList.itemAtIndex(0), picker.addButton])
		mouseClick(picker.addButton)
		tryCompare(page.leftPanelStackView, "busy", false)
		compare(page.leftPanelStackView.currentItem, creation)
		compare(creation.conferenceInfoGui.core.participantCount, 3)

		// The popup while the meeting is created.
		const title = creation.meetingSetup.confTitle
		window.requestActivate()
		tryCompare(window, "active", true)
		title.forceActiveFocus()
		for (const c of "weekly sync")
			screenHelper.keyClick(window, c === " " ? Qt.Key_Space : Qt.Key_A + c.charCodeAt(0) - 97)
		compare(creation.conferenceInfoGui.core.subject, "weekly sync")
		// The SDK thread held until the picture is taken, so that the popup stays for it.
		appHelper.holdSdkThreadUntilReleased()
		mouseClick(creation.createButton)
		const popup = window.loadingPopup
		tryCompare(popup, "opened", true)
		testCase.shoot(window, "6-creating", popup)
		verify(appHelper.releaseSdkThread(), "the meeting still on its way while the picture was taken")
		tryCompare(popup, "visible", false, 30000)
		tryVerify(() => page.leftPanelStackView.currentItem.objectName === "listLayout", 30000)
		// Today's meeting takes the place of the current-date row.
		tryVerify(() => {
			for (let i = 0; i < list.count; ++i) {
				const row = list.itemAtIndex(i)
				if (row && row.haveModel && row.itemGui.core.subject === "weekly sync")
					return true
			}
			return false
		}, 30000)
		testCase.shoot(window, "7-created", list)
		appHelper.setAppMainWindow(previous)
		window.close()
	}
}
