import QtQuick
import QtTest
import ViewTest
import Kestrova
import SettingsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The Meetings tab in the main window at the size of the screen (ctest entries tst_view.MeetingPage.<size>), over
// the meetings the demo conference server holds for the account, on a fixed day: the empty tab, the months with
// today's place and a cancelled and a selected card, a search without result and the three-button dialog; and the
// list's paging at the screen's ratio. The pictures go to build/screenshots/MeetingPage/.
ViewTestCase {
	id: testCase
	name: "MeetingPageOnScreen"
	when: windowShown

	readonly property string identity: "sip:screens@example.org"
	readonly property string party: "sip:ann@example.org"

	Component {
		id: windowComponent
		MainWindow {}
	}
	Component {
		id: listComponent
		MeetingListView {}
	}

	function day(offset, hour) {
		return new Date(2026, 2, 12 + offset, hour, 0)
	}
	function schedule(subject, start) {
		const uri = meetingHelper.scheduleMeeting(subject, start, 30, [testCase.party])
		verify(uri.length > 0, "the server made " + subject)
		return uri
	}
	// The window's picture, which must show what it is taken for.
	function shoot(window, name, subjects) {
		screenHelper.waitForFrame(window.contentItem)
		wait(200)
		const size = Screen.width + "x" + Screen.height
		const image = screenHelper.grabWindow(window, screenHelper.screenshotPath("MeetingPage", name + "-" + size))
		compare(screenHelper.imageSize(image), Qt.size(window.width, window.height))
		verifyShows(image, window.contentItem, name, subjects)
		return image
	}
	function meetingPageOf(window) {
		const stack = findChild(window.contentItem, "pageStack")
		tryVerify(() => stack.currentItem && stack.currentItem.objectName === "mainPage", 20000)
		const layout = stack.currentItem
		layout.setCurrentTab(3)
		tryVerify(() => layout.currentTabPage() !== null && layout.currentTabPage().objectName === "meetingPage")
		return layout.currentTabPage()
	}
	function listPanel(page) {
		return page.leftPanelStackView.currentItem
	}
	function rowOf(list, subject) {
		for (let i = 0; i < list.count; ++i) {
			const row = list.itemAtIndex(i)
			if (row && row.haveModel && row.itemGui.core.subject === subject)
				return row
		}
		return null
	}
	function pixelAt(image, window, item, x, y) {
		const point = item.mapToItem(window.contentItem, x, y)
		return screenHelper.pixel(image, Math.round(point.x), Math.round(point.y))
	}

	function initTestCase() {
		compare(Qt.platform.pluginName, "xcb")
		appHelper.setTimeZone("Europe/Paris")
		Date.timeZoneUpdated()
		appHelper.setNow(testCase.day(0, 12))
		meetingHelper.useAccount(testCase.identity)
		meetingHelper.forgetMeetings()
		AppCpp.coreStarted = true
	}
	function cleanupTestCase() {
		meetingHelper.forgetMeetings()
		SettingsCpp.setLastActiveTabIndex(0)
		appHelper.setNow(new Date(NaN))
		appHelper.setTimeZone("")
		Date.timeZoneUpdated()
	}

	function test_meetingsTab() {
		const window = createTemporaryObject(windowComponent, null)
		verify(window !== null)
		window.show()
		window.width = Screen.width
		window.height = Screen.height
		tryCompare(window, "width", Screen.width)
		const page = testCase.meetingPageOf(window)

		// Empty: the picture, "No meeting" and Create meeting.
		tryCompare(page, "showDefaultItem", true)
		tryCompare(findChild(page, "noItemImage"), "status", Image.Ready)
		testCase.shoot(window, "1-empty", findChild(page, "noItemImage"))

		// Months, today's place between yesterday and tomorrow, a cancelled and a selected card.
		testCase.schedule("Yesterday's review", testCase.day(-1, 10))
		testCase.schedule("Planning", testCase.day(1, 9))
		testCase.schedule("Design sync", testCase.day(1, 14))
		verify(meetingHelper.cancelMeeting(testCase.schedule("Retrospective", testCase.day(2, 11))))
		testCase.schedule("Quarterly", new Date(2026, 3, 7, 10, 0))
		testCase.schedule("Kick-off", new Date(2027, 0, 12, 10, 0))
		const list = testCase.listPanel(page).conferenceList
		tryVerify(() => list.count === 7 && !list.loading, 30000)
		tryVerify(() => testCase.rowOf(list, "Retrospective") && testCase.rowOf(list, "Retrospective").isCanceled)
		const selected = testCase.rowOf(list, "Planning")
		list.selectIndex(selected.index)
		tryCompare(page.rightPanelStackView, "depth", 1)
		let image = testCase.shoot(window, "2-months", () => [findChild(testCase.rowOf(list, "Planning"), "conferenceInfoDelegate")])
		const today = list.itemAtIndex(1)
		compare(today.haveModel, false)
		const disc = findChild(today, "dayNum")
		verify(Qt.colorEqual(testCase.pixelAt(image, window, disc, disc.width / 2, disc.height / 2),
		                     DefaultStyle.main1_500_main), "the disc's centre is not in the main colour")
		const card = findChild(selected, "conferenceInfoDelegate")
		verify(Qt.colorEqual(testCase.pixelAt(image, window, card, card.width - 12, card.height / 2),
		                     DefaultStyle.main2_200), "the selected card is not in its colour")

		// Each month under its own header, the year only where it is not this one.
		const headers = []
		for (let i = 0; i < list.contentItem.children.length; ++i) {
			const item = list.contentItem.children[i]
			if (item.objectName === "monthHeader" && item.visible)
				headers.push([item.y, item.text])
		}
		headers.sort((a, b) => a[0] - b[0])
		compare(headers.map(entry => entry[1]), ["March", "April", "January 2027"])

		// Today's row as the current one.
		list.scrollToCurrentDate()
		compare(list.currentIndex, 1)
		testCase.shoot(window, "3-today", () => [findChild(list.itemAtIndex(1), "dayNum")])

		// A search without result.
		const panel = testCase.listPanel(page)
		findChild(panel.searchBar, "searchField").text = "nothing like it"
		tryCompare(list, "count", 0)
		compare(page.showDefaultItem, false)
		testCase.shoot(window, "4-no-result", panel.searchBar)
		panel.searchBar.clearText()
		tryCompare(list, "count", 7)

		// The dialog of the user's own meeting: cancel and delete, delete only, back.
		// The rows made again for the unfiltered list, the organizer check answered.
		let own = null
		tryVerify(() => {
			own = testCase.rowOf(list, "Design sync")
			const entry = own ? findChild(own, "deleteButton") : null
			return entry !== null && entry.canCancel && list.model.getAt(own.index).core === own.itemGui.core
		}, 10000)
		mouseClick(findChild(own, "mouseArea"), 20, 20, Qt.RightButton)
		tryCompare(findChild(own, "deletePopup"), "opened", true)
		testCase.shoot(window, "5-menu", findChild(own, "deletePopup"))
		mouseClick(findChild(own, "deleteButton"))
		tryCompare(page.cancelAndDeleteConfDialog, "opened", true)
		testCase.shoot(window, "6-dialog", page.cancelAndDeleteConfDialog)
		mouseClick(findChild(page.cancelAndDeleteConfDialog.contentItem, "backButton"))
		tryCompare(page.cancelAndDeleteConfDialog, "visible", false)
		window.close()
	}

	// The first page holds two list heights of 63-high rows, never fewer than 20; half as many follow at the end.
	function test_paging_data() {
		return [
			{tag: "1000 high", height: 1000, initial: 32, step: 16},
			{tag: "300 high", height: 300, initial: 20, step: 10},
		]
	}
	function test_paging(data) {
		if (Utils.getSizeWithScreenRatio(63) !== 62)
			skip("63 scales to " + Utils.getSizeWithScreenRatio(63) + " at this screen's ratio")
		meetingHelper.forgetMeetings()
		for (let i = 0; i < data.initial + data.step + 4; ++i)
			testCase.schedule("Meeting " + i, new Date(2026, 3, 1 + Math.floor(i / 4), 8 + (i % 4), 0))
		const list = createTemporaryObject(listComponent, testCase, {width: 400, height: data.height})
		tryVerify(() => !list.loading && list.count === data.initial, 30000, "rows " + list.count)
		compare(list.model.initialDisplayItems, data.initial)
		compare(list.model.displayItemsStep, data.step)
		list.positionViewAtEnd()
		tryCompare(list, "count", data.initial + data.step)
		meetingHelper.forgetMeetings()
	}
}
