import QtQuick
import QtQuick.Window
import QtTest
import ViewTest
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The contact picker on a screen (ctest entries tst_view.ContactPicker.<size>), over stored contacts and past
// calls: its three sections, a search with its bold match, a row's open menu and the marks of a multi-selection.
// The pictures go to build/screenshots/ContactPicker/.
ViewTestCase {
	id: testCase
	name: "ContactPickerOnScreen"
	when: windowShown

	Item {
		id: mainWindow
		property var callStarter: function(address, options) {}
		function showInformationPopup(title, description, isSuccess) {}
	}
	Component {
		id: windowComponent
		Window {
			property alias picker: picker
			width: Screen.width
			height: Screen.height
			color: DefaultStyle.grey_0
			AllContactListView {
				id: picker
				x: Utils.getSizeWithScreenRatio(45)
				y: Utils.getSizeWithScreenRatio(30)
				width: Utils.getSizeWithScreenRatio(404)
				height: parent.height - 2 * y
				showActions: true
			}
		}
	}

	SignalSpy {
		id: spy
		signalName: "resultsProcessed"
	}

	// A row's check mark, made only while it shows.
	function marked(row) {
		const mark = findChild(row, "selectionMark")
		return mark !== null && mark.visible
	}
	function initTestCase() {
		callHelper.useViewerAccount()
		callHelper.clearCallLogs()
		accountHelper.addStoredContacts([
			{name: "Annie Rivers", addresses: ["sip:annie@example.org"], starred: true},
			{name: "Anton Berg", addresses: ["sip:anton@example.org"]},
			{name: "Bianca Holm", addresses: ["sip:bianca@example.org"], starred: true},
			{name: "Dan Okafor", addresses: ["sip:dan@example.org"]},
			{name: "Hannah Weiss", addresses: ["sip:hannah@example.org"]},
		])
		callHelper.addCallLog("sip:joanna@example.org", true, 0, 60, 30)
		callHelper.addCallLog("sip:nathan@example.org", false, 0, 120, 30)
	}
	function cleanupTestCase() {
		accountHelper.removeAppContacts()
		callHelper.clearCallLogs()
		appHelper.waitForSdkThread()
	}

	// The window's picture, which must show what it is taken for.
	function shoot(window, name, subjects) {
		screenHelper.waitForFrame(window.contentItem)
		wait(200)
		const size = Screen.width + "x" + Screen.height
		const image = screenHelper.grabWindow(window, screenHelper.screenshotPath("ContactPicker", name + "-" + size))
		verifyShows(image, window.contentItem, name, subjects)
		return image
	}
	function near(colour, expected) {
		const a = Qt.color(colour)
		const b = Qt.color(expected)
		return Math.abs(a.r - b.r) + Math.abs(a.g - b.g) + Math.abs(a.b - b.b) < 0.1
	}
	// Some pixel of the item, in the window's picture, of that colour.
	function holdsColour(image, item, colour) {
		const origin = item.mapToItem(null, 0, 0)
		for (let y = 0; y < item.height; ++y)
			for (let x = 0; x < item.width; ++x)
				if (testCase.near(screenHelper.pixel(image, origin.x + x, origin.y + y), colour))
					return true
		return false
	}
	function settled(picker) {
		tryCompare(picker, "loading", false, 10000)
		spy.target = picker.mainModel
		spy.clear()
		picker.mainModel.forceUpdate()
		spy.wait(10000)
		spy.target = null
	}

	function test_picker() {
		compare(Qt.platform.pluginName, "xcb")
		const window = createTemporaryObject(windowComponent, null)
		window.show()
		const picker = window.picker
		testCase.settled(picker)
		const favorites = findChild(picker, "favoritesList")
		const contacts = findChild(picker, "contactsList")
		const suggestions = findChild(picker, "suggestionsList")
		tryVerify(() => favorites.count >= 2 && contacts.count >= 5 && suggestions.count >= 2, 10000)
		verify(favorites.visible && contacts.visible && suggestions.visible)
		testCase.shoot(window, "1-sections", () => [favorites.itemAtIndex(0), contacts.itemAtIndex(0),
		                                             suggestions.itemAtIndex(0)])

		// A search: the match in bold in names and addresses.
		picker.searchBarText = "an"
		tryCompare(picker, "loading", false, 10000)
		tryVerify(() => contacts.count >= 4)
		const row = contacts.itemAtIndex(0)
		// In the name's own letters ("<b>An</b>na").
		verify(/<b>an<\/b>/i.test(findChild(row, "nameText").text), findChild(row, "nameText").text)
		tryVerify(() => suggestions.count >= 1)
		verify(/<b>an<\/b>/i.test(findChild(suggestions.itemAtIndex(0), "addressText").text))
		testCase.shoot(window, "2-search", () => [findChild(contacts.itemAtIndex(0), "nameText"),
		                                           findChild(suggestions.itemAtIndex(0), "addressText")])

		// A row's menu, open.
		mouseMove(row, row.width / 2, row.height / 2)
		mouseClick(row, row.width / 2, row.height / 2, Qt.RightButton)
		tryVerify(() => row.friendPopup !== null && row.friendPopup.popup.opened)
		testCase.shoot(window, "3-menu", row.friendPopup.popup.contentItem)
		row.friendPopup.close()
		tryVerify(() => !row.friendPopup || !row.friendPopup.popup.opened)

		// Several picked: their marks in the theme's colour.
		picker.showActions = false
		picker.multiSelectionEnabled = true
		// The pointer moves as a user's does, so that each row knows when it has left.
		mouseMove(contacts.itemAtIndex(0))
		mouseClick(contacts.itemAtIndex(0))
		mouseMove(contacts.itemAtIndex(1))
		mouseMove(contacts.itemAtIndex(2))
		mouseClick(contacts.itemAtIndex(2))
		compare(picker.selectedContacts.length, 2)
		tryVerify(() => testCase.marked(contacts.itemAtIndex(0)))
		const mark = findChild(contacts.itemAtIndex(0), "selectionMark")
		verify(!testCase.marked(contacts.itemAtIndex(1)))
		const image = testCase.shoot(window, "4-selection", mark)
		verify(testCase.holdsColour(image, mark, DefaultStyle.main1_500_main))
		verify(!testCase.holdsColour(image, findChild(contacts.itemAtIndex(1), "actionsArea"),
		                             DefaultStyle.main1_500_main))
	}
}
