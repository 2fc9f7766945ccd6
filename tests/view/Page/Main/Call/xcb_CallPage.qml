import QtQuick
import QtTest
import ViewTest
import Kestrova
import SettingsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The Calls tab in the main window at the size of the screen (ctest entries tst_view.CallPage.<size>): the
// empty history, every status row, a search without result, the call-forward banner, a meeting's details, the
// new call with its dial pad and the group call. The pictures go to build/screenshots/CallPage/.
ViewTestCase {
	id: testCase
	name: "CallPageOnScreen"
	when: windowShown

	readonly property string viewer: "sip:viewer@example.org"

	Component {
		id: windowComponent
		MainWindow {}
	}

	// Close to the colour: a 12-pixel icon is mostly antialiased edge.
	function near(colour, expected) {
		const a = Qt.color(colour)
		const b = Qt.color(expected)
		return Math.abs(a.r - b.r) + Math.abs(a.g - b.g) + Math.abs(a.b - b.b) < 0.25
	}
	// The window's picture, which must show what it is taken for.
	function shoot(window, name, subjects) {
		screenHelper.waitForFrame(window.contentItem)
		wait(200)
		const size = Screen.width + "x" + Screen.height
		const image = screenHelper.grabWindow(window, screenHelper.screenshotPath("CallPage", name + "-" + size))
		compare(screenHelper.imageSize(image), Qt.size(window.width, window.height))
		verifyShows(image, window.contentItem, name, subjects)
		return image
	}
	function callPageOf(window) {
		const stack = findChild(window.contentItem, "pageStack")
		tryVerify(() => stack.currentItem && stack.currentItem.objectName === "mainPage", 20000)
		const layout = stack.currentItem
		tryVerify(() => layout.callPage() !== null)
		const page = layout.callPage()
		// The panels are pictured once shown.
		withoutSlides(page.listStackView)
		tryVerify(() => page.historyList !== null && !page.historyList.loading)
		return page
	}

	property string savedForward
	function initTestCase() {
		testCase.savedForward = SettingsCpp.callForwardToAddress
		SettingsCpp.setLastActiveTabIndex(0)
		callHelper.useViewerAccount()
		callHelper.clearCallLogs()
		AppCpp.coreStarted = true
	}
	function cleanupTestCase() {
		SettingsCpp.callForwardToAddress = testCase.savedForward
		SettingsCpp.save()
		callHelper.clearCallLogs()
		verify(callHelper.finishCalls([testCase.viewer]))
	}

	function test_callsTab() {
		compare(Qt.platform.pluginName, "xcb")
		const window = createTemporaryObject(windowComponent, null)
		verify(window !== null)
		window.show()
		window.width = Screen.width
		window.height = Screen.height
		tryCompare(window, "width", Screen.width)
		let page = callPageOf(window)

		// Empty: the picture and its button.
		verify(page.showDefaultItem)
		const picture = findChild(page, "noItemImage")
		tryCompare(picture, "status", Image.Ready)
		let image = shoot(window, "1-empty", picture)

		// Every status, newest first.
		const S = KestrovaEnums.CallStatus
		const rows = [["sip:declined.out@example.org", true, S.Declined], ["sip:declined.in@example.org", false, S.Declined],
		              ["sip:missed.in@example.org", false, S.Missed], ["sip:missed.out@example.org", true, S.Missed],
		              ["sip:connected.out@example.org", true, S.Success], ["sip:connected.in@example.org", false, S.Success]]
		rows.forEach((row, i) => callHelper.addCallLog(row[0], row[1], row[2], 6000 - 1000 * i, 61 * i))
		tryCompare(page.historyList, "count", rows.length)
		tryVerify(() => page.rightPanelStackView.currentItem.objectName === "callDetailsPanel")
		image = shoot(window, "2-statuses", () => [page.historyList.itemAtIndex(0),
		                                        page.rightPanelStackView.currentItem])
		// The declined outgoing row (the oldest, last) draws its elbow in the danger colour.
		const last = page.historyList.itemAtIndex(rows.length - 1)
		verify(last)
		const icon = findChild(last, "statusIcon")
		const iconCentre = icon.mapToItem(window.contentItem, icon.width / 2, icon.height / 2)
		let danger = false
		for (let dx = -4; dx <= 4 && !danger; ++dx)
			for (let dy = -4; dy <= 4 && !danger; ++dy)
				danger = near(screenHelper.pixel(image, iconCentre.x + dx, iconCentre.y + dy), DefaultStyle.danger_500_main)
		verify(danger, "no danger ink in the declined row's arrow")

		// A search without result.
		const history = page.listStackView.currentItem
		history.searchBar.textField.text = "nobody"
		tryCompare(page.historyList, "count", 0)
		image = shoot(window, "3-no-result", history.searchBar)
		history.searchBar.textField.text = ""
		tryCompare(page.historyList, "count", rows.length)

		// The banner: its border in the warning colour.
		// An edit is announced when saved.
		SettingsCpp.callForwardToAddress = "sip:desk@example.org"
		SettingsCpp.save()
		const banner = findChild(history, "callForwardBanner")
		tryVerify(() => banner.visible && banner.height > 0)
		image = shoot(window, "4-banner", banner)
		const edge = banner.mapToItem(window.contentItem, banner.width / 2, 1)
		let border = false
		for (let dy = -1; dy <= 2 && !border; ++dy)
			border = Qt.colorEqual(screenHelper.pixel(image, edge.x, edge.y + dy), DefaultStyle.warning_500_main)
		verify(border, "the banner's border is not in the warning colour")
		SettingsCpp.callForwardToAddress = ""
		SettingsCpp.save()
		tryVerify(() => !banner.visible)

		// A meeting's details.
		callHelper.historyEntry("", "sip:meeting-planning@example.org", "Planning")
		tryCompare(page.historyList, "count", rows.length + 1)
		page.historyList.currentIndex = 0
		tryVerify(() => page.rightPanelStackView.currentItem.objectName === "callDetailsPanel"
		                && findChild(page.rightPanelStackView.currentItem, "joinButton").visible)
		image = shoot(window, "5-meeting-details", findChild(page.rightPanelStackView.currentItem, "joinButton"))

		// A new call with the pad open.
		page.goToNewCall()
		tryCompare(page.listStackView, "busy", false)
		const newCall = page.listStackView.currentItem
		mouseClick(newCall.callContactsList.searchBar.numericPadButton)
		tryCompare(page.numericPadPopup, "opened", true)
		page.numericPadPopup.buttonPressed("5")
		image = shoot(window, "6-new-call-pad", page.numericPadPopup)
		page.numericPadPopup.close()

		// The group call.
		mouseClick(findChild(newCall, "startGroupButton"))
		tryCompare(page.listStackView, "busy", false)
		compare(page.listStackView.currentItem.objectName, "groupCallItem")
		image = shoot(window, "7-group-call", page.listStackView.currentItem)
		page.goToCallHistory()
	}
}
