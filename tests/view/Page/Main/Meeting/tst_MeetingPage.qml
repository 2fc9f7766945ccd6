import QtQuick
import QtQuick.Controls.Basic as Control
import QtTest
import ViewTest
import Kestrova
import UtilsCpp

// The Meetings tab over the meetings the demo conference server holds for the signed-in account, on a fixed day:
// its empty state, the creation and details panels it opens, the list panel's keys, and the dialog that cancels
// and deletes a meeting.
ViewTestCase {
	id: testCase
	name: "MeetingPage"
	when: windowShown
	visible: true
	width: 1200
	height: 800

	readonly property string identity: "sip:organizer@example.org"
	readonly property string party: "sip:ann@example.org"
	property string previousDefault

	// Keys the page lets through.
	FocusScope {
		id: holder
		anchors.fill: parent
		property var passed: []
		Keys.onPressed: event => holder.passed = holder.passed.concat([event.key])
	}
	Component {
		id: pageComponent
		MeetingPage {
			anchors.fill: parent
		}
	}
	SignalSpy {
		id: spy
	}

	function day(offset, hour) {
		return new Date(2026, 2, 12 + offset, hour, 0)
	}
	function initTestCase() {
		appHelper.setTimeZone("Europe/Paris")
		Date.timeZoneUpdated()
		appHelper.setNow(testCase.day(0, 12))
		testCase.previousDefault = accountHelper.defaultAccountIdentity()
		meetingHelper.useAccount(testCase.identity)
	}
	function init() {
		meetingHelper.forgetMeetings()
		holder.passed = []
	}
	function cleanup() {
		spy.clear()
		spy.target = null
		// A case may run the machine in another zone.
		appHelper.setTimeZone("Europe/Paris")
		Date.timeZoneUpdated()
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

	function schedule(subject, start) {
		const uri = meetingHelper.scheduleMeeting(subject, start, 30, [testCase.party])
		verify(uri.length > 0, "the server made " + subject)
		return uri
	}
	function makePage(count) {
		const page = createTemporaryObject(pageComponent, holder)
		verify(page)
		const panel = testCase.listPanel(page)
		verify(panel)
		const list = panel.conferenceList
		tryVerify(() => !list.loading && list.count === count, 30000)
		// Each row's item shows the model's row of its place.
		tryVerify(() => {
			for (let i = 0; i < list.count; ++i) {
				const item = list.itemAtIndex(i)
				const gui = list.model.getAt(i)
				if (!item || !gui || item.index !== i || item._core !== gui.core)
					return false
			}
			return true
		}, 10000)
		return page
	}
	function listPanel(page) {
		const item = page.leftPanelStackView.currentItem
		return item && item.objectName === "listLayout" ? item : null
	}
	function rightName(page) {
		const item = page.rightPanelStackView.currentItem
		return item ? item.objectName : ""
	}
	function rowOf(list, subject) {
		for (let i = 0; i < list.count; ++i) {
			const row = list.itemAtIndex(i)
			if (row && row.haveModel && row.itemGui.core.subject === subject)
				return row
		}
		return null
	}
	function typeSearch(panel, text) {
		const field = findChild(panel.searchBar, "searchField")
		field.text = text
		tryCompare(panel.searchBar, "text", text)
	}

	function test_emptyState() {
		const page = testCase.makePage(0)
		const panel = testCase.listPanel(page)
		compare(page.showDefaultItem, true)
		compare(findChild(page, "emptyListText").text, "No meeting")
		compare(findChild(page, "noItemButton").text, "Create meeting")
		compare(findChild(page, "noItemButton").icon.source, AppIcons.plusCircle)
		compare(findChild(panel, "toolRow").visible, false)
		compare(findChild(panel, "emptyListText").visible, true)
		compare(findChild(panel, "emptyListText").text, "No meeting")
		compare(panel.newConfButton.visible, true)
		// A search holds the empty state back, however few rows match.
		testCase.typeSearch(panel, "standup")
		compare(page.showDefaultItem, false)
		compare(findChild(panel, "toolRow").visible, true)
		compare(findChild(panel, "emptyListText").text, "No result…")
		panel.searchBar.clearText()
		tryCompare(page, "showDefaultItem", true)
		// The button opens a creation panel, which holds it back too; the right stack stays empty.
		mousePress(findChild(page, "noItemButton"))
		compare(page.leftPanelStackView.currentItem.objectName, "createConf")
		mouseRelease(findChild(page, "noItemButton"))
		compare(page.showDefaultItem, false)
		compare(page.rightPanelStackView.depth, 0)
		verify(page.leftPanelStackView.currentItem.conferenceInfoGui.core)
	}

	function test_emptyStateWhileLoading() {
		const page = testCase.makePage(0)
		const list = testCase.listPanel(page).conferenceList
		let shownWhileLoading = false
		const check = () => {
			if (list.loading && page.showDefaultItem)
				shownWhileLoading = true
		}
		list.loadingChanged.connect(check)
		page.showDefaultItemChanged.connect(check)
		spy.target = list.model
		spy.signalName = "modelReset"
		testCase.schedule("Planning", testCase.day(1, 10))
		verify(spy.count > 0, "the list reloaded")
		compare(shownWhileLoading, false)
		tryCompare(list, "count", 2)
		compare(page.showDefaultItem, false)
	}

	function test_createPreFilledMeeting() {
		const page = testCase.makePage(0)
		page.createPreFilledMeeting("Sync", ["sip:a@example.org", "sip:b@example.org"])
		const panel = page.leftPanelStackView.currentItem
		compare(panel.objectName, "createConf")
		const core = panel.conferenceInfoGui.core
		compare(core.subject, "Sync")
		compare(core.participantCount, 2)
		compare(core.getParticipantAddressAt(0), "sip:a@example.org")
		compare(core.getParticipantAddressAt(1), "sip:b@example.org")
		compare(core.haveModel, false)
		compare(page.rightPanelStackView.depth, 0)
		tryCompare(page.leftPanelStackView, "busy", false)
		compare(page.selectedConference, null, "the covered list panel cleared the selection")
		// A second one goes over the first; popping it shows the first on its own meeting.
		page.createPreFilledMeeting("Other", [])
		compare(page.leftPanelStackView.depth, 3)
		tryCompare(page.leftPanelStackView, "busy", false)
		compare(page.leftPanelStackView.currentItem.conferenceInfoGui.core.participantCount, 0)
		page.leftPanelStackView.pop()
		compare(page.leftPanelStackView.currentItem.conferenceInfoGui.core.subject, "Sync")
	}

	function test_selectionOnTheRight() {
		testCase.schedule("Yesterday", testCase.day(-1, 10))
		testCase.schedule("Tomorrow", testCase.day(1, 10))
		const page = testCase.makePage(3)
		const list = testCase.listPanel(page).conferenceList
		list.selectIndex(2)
		compare(testCase.rightName(page), "meetingDetail")
		compare(page.rightPanelStackView.currentItem.conferenceInfoGui.core.subject, "Tomorrow")
		verify(Qt.colorEqual(page.rightPanelColor, DefaultStyle.grey_0))
		// The current-date row: no details.
		list.selectIndex(1)
		compare(page.selectedConference.core, null)
		compare(page.rightPanelStackView.depth, 0)
		// The editing panel over the details, the list panel disabled meanwhile; a new selection removes it.
		list.selectIndex(0)
		page.editConference(page.selectedConference)
		compare(testCase.rightName(page), "editConf")
		compare(page.rightPanelStackView.depth, 2)
		compare(testCase.listPanel(page).enabled, false)
		list.selectIndex(2)
		compare(testCase.rightName(page), "meetingDetail")
		compare(page.rightPanelStackView.depth, 1)
		compare(testCase.listPanel(page).enabled, true)
		// Popping a creation panel writes the list's selection back.
		page.editConference()
		compare(page.rightPanelStackView.depth, 0)
		tryCompare(page.leftPanelStackView, "busy", false)
		compare(page.selectedConference, null)
		page.leftPanelStackView.pop()
		tryCompare(page, "selectedConference", list.selectedConference)
		compare(testCase.rightName(page), "meetingDetail")
	}

	function test_hiddenOverACreation() {
		testCase.schedule("Tomorrow", testCase.day(1, 10))
		const page = testCase.makePage(2)
		page.createPreFilledMeeting("Unsaved", [])
		tryCompare(page.leftPanelStackView, "busy", false)
		const meeting = page.leftPanelStackView.currentItem.conferenceInfoGui
		page.visible = false
		compare(page.leftPanelStackView.depth, 1)
		page.visible = true
		verify(testCase.listPanel(page))
		compare(meeting.core.haveModel, false)
		tryCompare(testCase.listPanel(page).conferenceList, "count", 2)
		compare(meetingHelper.settle(), true)
		compare(testCase.rowOf(testCase.listPanel(page).conferenceList, "Unsaved"), null)
	}

	function test_listKeys() {
		testCase.schedule("Tomorrow", testCase.day(1, 10))
		const page = testCase.makePage(2)
		const panel = testCase.listPanel(page)
		testCase.typeSearch(panel, "tom")
		tryCompare(panel.conferenceList, "count", 1)
		panel.conferenceList.forceActiveFocus()
		keyClick(Qt.Key_Escape)
		verify(findChild(panel.searchBar, "searchField").activeFocus)
		compare(panel.searchBar.text, "tom")
		compare(holder.passed.indexOf(Qt.Key_Escape), -1)
		// Right with nothing on the right goes on to the page's parents.
		panel.conferenceList.forceActiveFocus()
		panel.conferenceList.selectIndex(-1)
		compare(page.rightPanelStackView.depth, 0)
		keyClick(Qt.Key_Right)
		compare(holder.passed.indexOf(Qt.Key_Right) >= 0, true)
		verify(panel.conferenceList.activeFocus)
		// With details shown, Right gives them the focus.
		holder.passed = []
		panel.conferenceList.selectIndex(0)
		compare(testCase.rightName(page), "meetingDetail")
		keyClick(Qt.Key_Right)
		verify(page.rightPanelStackView.currentItem.activeFocus)
		compare(holder.passed.length, 0)
	}

	// The panel's controls from top to bottom; towards the hidden tool row the focus stays.
	function test_panelKeys() {
		let page = testCase.makePage(0)
		let panel = testCase.listPanel(page)
		panel.newConfButton.forceActiveFocus()
		keyClick(Qt.Key_Down)
		verify(panel.newConfButton.activeFocus, "the tool row is hidden without a meeting")
		page.destroy()
		testCase.schedule("Tomorrow", testCase.day(1, 10))
		page = testCase.makePage(2)
		panel = testCase.listPanel(page)
		panel.newConfButton.forceActiveFocus()
		keyClick(Qt.Key_Down)
		verify(panel.scrollToCurrentDateButton.activeFocus)
		keyClick(Qt.Key_Down)
		verify(findChild(panel.searchBar, "searchField").activeFocus)
		keyClick(Qt.Key_Down)
		verify(panel.conferenceList.activeFocus)
		panel.searchBar.forceActiveFocus()
		keyClick(Qt.Key_Up)
		verify(panel.scrollToCurrentDateButton.activeFocus)
		keyClick(Qt.Key_Up)
		verify(panel.newConfButton.activeFocus)
		// The scroll-to-today button makes today's row current: the current-date row, no details.
		panel.conferenceList.selectIndex(1)
		compare(testCase.rightName(page), "meetingDetail")
		mouseClick(panel.scrollToCurrentDateButton)
		compare(panel.conferenceList.currentIndex, 0)
		compare(page.selectedConference.core, null)
		compare(page.rightPanelStackView.depth, 0)
	}

	// The creation panel left by its back button: the keyboard comes back to the list's plus button, ringed when
	// the keys pressed it, never left on the panel that went.
	function test_creationLeftGivesTheKeyboardBack_data() {
		return [
			{tag: "by Return", keys: true},
			{tag: "by click", keys: false},
		]
	}
	function test_creationLeftGivesTheKeyboardBack(data) {
		const page = testCase.makePage(0)
		let panel = testCase.listPanel(page)
		panel.newConfButton.forceActiveFocus(Qt.TabFocusReason)
		keyClick(Qt.Key_Return)
		tryVerify(() => page.leftPanelStackView.currentItem.objectName === "createConf")
		tryCompare(page.leftPanelStackView, "busy", false)
		const creation = page.leftPanelStackView.currentItem
		if (data.keys) {
			creation.backButton.forceActiveFocus(Qt.TabFocusReason)
			keyClick(Qt.Key_Return)
		} else {
			mouseClick(creation.backButton)
		}
		tryVerify(() => testCase.listPanel(page) !== null)
		panel = testCase.listPanel(page)
		tryVerify(() => panel.newConfButton.activeFocus, 2000, "on the plus button, not " + testCase.Window.activeFocusItem)
		compare(panel.newConfButton.keyboardFocus, data.keys)
	}

	function test_dialog_data() {
		return [
			{tag: "own meeting: Cancel and delete", own: true, button: "cancelAndDeleteButton",
			 requests: ["cancel", "delete"]},
			{tag: "own meeting: Delete only", own: true, button: "deleteButton", requests: ["delete"]},
			{tag: "own meeting: Back", own: true, button: "backButton", requests: []},
			{tag: "own meeting: Escape", own: true, key: Qt.Key_Escape, requests: []},
			{tag: "someone else's: Delete", own: false, button: "deleteButton", requests: ["delete"]},
			{tag: "someone else's: Back", own: false, button: "backButton", requests: []},
		]
	}
	function test_dialog(data) {
		let uri = "sip:theirs@conference.example.org"
		if (data.own)
			uri = testCase.schedule("Planning", testCase.day(1, 15))
		else
			meetingHelper.receiveMeeting(testCase.party, uri, "Planning", testCase.day(1, 15), 30)
		const page = testCase.makePage(2)
		const list = testCase.listPanel(page).conferenceList
		const row = testCase.rowOf(list, "Planning")
		const deleteEntry = findChild(row, "deleteButton")
		if (data.own)
			tryCompare(deleteEntry, "canCancel", true)
		mouseClick(findChild(row, "mouseArea"), 10, 10, Qt.RightButton)
		tryCompare(findChild(row, "deletePopup"), "opened", true)
		mouseClick(deleteEntry)
		const dialog = page.cancelAndDeleteConfDialog
		tryCompare(dialog, "opened", true)
		compare(dialog.cancel, data.own)
		compare(dialog.confInfoToDelete.core, row.itemGui.core)
		compare(findChild(dialog.contentItem, "messageText").text,
		        data.own ? "Would you like to cancel and delete this meeting?" : "Would you like to delete this meeting?")
		const shown = ["cancelAndDeleteButton", "deleteButton", "backButton"].filter(
		            name => findChild(dialog.contentItem, name).visible)
		compare(shown, data.own ? ["cancelAndDeleteButton", "deleteButton", "backButton"] : ["deleteButton", "backButton"])
		compare(findChild(dialog.contentItem, "deleteButton").text, data.own ? "Delete only" : "Delete")
		compare(findChild(dialog.contentItem, "backButton").text, "Back")
		compare(findChild(dialog.contentItem, "firstButton").visible, false)
		// Side by side once the row is laid out, in this order.
		tryVerify(() => {
			let right = -1
			for (const name of shown) {
				const button = findChild(dialog.contentItem, name)
				if (button.x < right)
					return false
				right = button.x + button.width
			}
			return true
		})
		// The requests, in the order the core is asked.
		const asked = []
		const core = dialog.confInfoToDelete.core
		const onCancel = () => asked.push("cancel")
		const onDelete = () => asked.push("delete")
		core.lCancelConferenceInfo.connect(onCancel)
		core.lDeleteConferenceInfo.connect(onDelete)
		if (data.key)
			keyClick(data.key)
		else
			mouseClick(findChild(dialog.contentItem, data.button))
		tryCompare(dialog, "visible", false)
		core.lCancelConferenceInfo.disconnect(onCancel)
		core.lDeleteConferenceInfo.disconnect(onDelete)
		compare(asked, data.requests)
		if (data.requests.indexOf("delete") >= 0) {
			tryCompare(list, "count", 0, 30000)
			tryVerify(() => meetingHelper.meetingState(uri) === -1, 30000)
		}
	}

	// The row of the form's zone box for a country, picked as a user picks it: the list opened, the row clicked.
	function pickZone(box, country) {
		const zones = box.model
		let row = -1
		for (let i = 0; i < zones.count && row < 0; ++i)
			if (zones.data(zones.index(i, 0), Qt.DisplayRole + 1).countryName === country)
				row = i
		verify(row >= 0, country + " is listed")
		mouseClick(box)
		tryCompare(box.popup, "opened", true)
		box.listView.positionViewAtIndex(row, ListView.Center)
		let item = null
		tryVerify(() => (item = box.listView.itemAtIndex(row)) !== null)
		mouseClick(item)
		tryCompare(box.popup, "opened", false)
		compare(box.currentIndex, row)
	}
	function selectMeeting(page, subject) {
		const list = testCase.listPanel(page).conferenceList
		let index = -1
		tryVerify(() => {
			for (let i = 0; i < list.count; ++i) {
				const gui = list.model.getAt(i)
				if (gui && gui.core && gui.core.haveModel && gui.core.subject === subject) {
					index = i
					return true
				}
			}
			return false
		}, 30000, subject + " listed")
		list.selectIndex(index)
		tryCompare(page.rightPanelStackView, "busy", false)
		compare(testCase.rightName(page), "meetingDetail")
		return page.rightPanelStackView.currentItem
	}
	// What the editor's zone box shows, and the zone of its row.
	function shownZone(box) {
		const zones = box.model
		return {text: findChild(box, "selectedItemText").text,
		        country: box.currentIndex < 0 ? ""
		                 : zones.data(zones.index(box.currentIndex, 0), Qt.DisplayRole + 1).countryName}
	}

	// A zone other than the machine's (UTC here) chosen in the form and saved: the meeting opened again, from a
	// new page over what the SDK holds, shows that zone in its details and in its editor.
	function test_zoneKeptOnReopen_data() {
		return [
			{tag: "edited", create: false, listed: 2},
			// Today's: in place of the current-date row.
			{tag: "created", create: true, listed: 1}
		]
	}
	function test_zoneKeptOnReopen(data) {
		appHelper.setTimeZone("UTC")
		Date.timeZoneUpdated()
		const subject = "Zone " + data.tag
		let page
		if (data.create) {
			page = testCase.makePage(0)
			page.createPreFilledMeeting(subject, [testCase.party])
			tryCompare(page.leftPanelStackView, "busy", false)
			const creation = page.leftPanelStackView.currentItem
			compare(creation.objectName, "createConf")
			const box = creation.meetingSetup.timeZoneCbox
			tryVerify(() => box.visible, 60000)
			compare(testCase.shownZone(box).country, "UTC", "the machine's zone to begin with")
			testCase.pickZone(box, "Italy")
			compare(creation.conferenceInfoGui.core.timeZoneModel.countryName, "Italy")
			mouseClick(creation.createButton)
			tryVerify(() => page.leftPanelStackView.currentItem.objectName === "listLayout", 30000)
		} else {
			testCase.schedule(subject, testCase.day(1, 10))
			page = testCase.makePage(2)
			const details = testCase.selectMeeting(page, subject)
			tryCompare(details.editButton, "visible", true)
			mouseClick(details.editButton)
			tryCompare(page.rightPanelStackView, "busy", false)
			const edit = page.rightPanelStackView.currentItem
			compare(edit.objectName, "editConf")
			const box = edit.conferenceEdit.timeZoneCbox
			tryVerify(() => box.visible, 60000)
			compare(testCase.shownZone(box).country, "UTC", "the machine's zone to begin with")
			testCase.pickZone(box, "Italy")
			mouseClick(edit.saveButton)
			tryCompare(page.rightPanelStackView, "depth", 1, 30000)
			compare(testCase.rightName(page), "meetingDetail")
		}
		compare(meetingHelper.settle(), true)
		page.destroy()
		wait(0)

		page = testCase.makePage(data.listed)
		const details = testCase.selectMeeting(page, subject)
		const zoneText = findChild(details, "timeZoneText")
		tryVerify(() => zoneText.text.endsWith(", Italy"), 5000, "the details show " + zoneText.text)
		compare(details.conferenceInfoGui.core.timeZoneModel.countryName, "Italy")
		tryCompare(details.editButton, "visible", true)
		mouseClick(details.editButton)
		tryCompare(page.rightPanelStackView, "busy", false)
		const edit = page.rightPanelStackView.currentItem
		compare(edit.objectName, "editConf")
		const box = edit.conferenceEdit.timeZoneCbox
		tryVerify(() => box.visible, 60000)
		tryVerify(() => testCase.shownZone(box).country === "Italy", 5000,
		          "the editor shows " + testCase.shownZone(box).text)
		verify(testCase.shownZone(box).text.indexOf("Italy") >= 0, testCase.shownZone(box).text)
		compare(edit.conferenceInfoGui.core.timeZoneModel.countryName, "Italy")
		mouseClick(edit.backButton)
		tryCompare(page.rightPanelStackView, "depth", 1)
	}
}
