import QtQuick
import QtTest
import ViewTest
import Kestrova
import SettingsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The main window signed in with two accounts, at the size of the screen (ctest entries
// tst_view.MainLayout.<size>): the main layout, then its account switcher open. The pictures go to
// build/screenshots/MainLayout/.
ViewTestCase {
	id: testCase
	name: "MainLayoutOnScreen"
	when: windowShown

	readonly property string alice: "sip:alice.martin@example.org"
	readonly property string bob: "sip:bob@example.org"

	Component {
		id: windowComponent
		MainWindow {}
	}

	function colourAt(image, x, y) {
		return String(screenHelper.pixel(image, x, y))
	}

	function shoot(window, name) {
		screenHelper.waitForFrame(window.contentItem)
		wait(200)
		const size = Screen.width + "x" + Screen.height
		const image = screenHelper.grabWindow(window, screenHelper.screenshotPath("MainLayout", name + "-" + size))
		compare(screenHelper.imageSize(image), Qt.size(window.width, window.height))
		return image
	}

	function test_mainLayoutWithTwoAccounts() {
		compare(Qt.platform.pluginName, "xcb")
		accountHelper.addAccount(alice, "Alice Martin", true)
		accountHelper.addAccount(bob, "Bob Leroy", false)
		SettingsCpp.setLastActiveTabIndex(1)
		AppCpp.coreStarted = true
		const window = createTemporaryObject(windowComponent, null)
		verify(window !== null)
		window.show()
		window.width = Screen.width
		window.height = Screen.height
		const stack = findChild(window.contentItem, "pageStack")
		tryVerify(function() { return stack.currentItem && stack.currentItem.objectName === "mainPage" }, 20000)
		const layout = stack.currentItem
		tryVerify(function() {
			const account = layout.accountProxy.defaultAccount
			return account !== null && !!account.core && account.core.identityAddress === alice
		}, 10000)
		const account = layout.accountProxy.defaultAccount
		accountHelper.setAccountCounters(account, 4, 12)
		account.core.lRefreshNotifications()
		tryCompare(findChild(layout.tabbar.itemAt(2), "badge"), "unread", 12)
		tryCompare(window, "width", Screen.width)
		tryCompare(window, "height", Screen.height)

		let image = shoot(window, "main")
		// The navigation column in the theme colour, the empty state's panel in its grey.
		compare(colourAt(image, 10, window.height / 2), String(Qt.color(DefaultStyle.main1_500_main)))
		const right = findChild(layout.currentTabPage(), "rightPanel")
		const corner = right.mapToItem(window.contentItem, right.width - 5, right.height - 5)
		compare(colourAt(image, corner.x, corner.y), String(Qt.color(DefaultStyle.grey_100)))
		// The empty state's text has ink.
		const text = findChild(layout.currentTabPage(), "emptyListText")
		const origin = text.mapToItem(window.contentItem, 0, text.height / 2)
		let ink = false
		for (let x = 0; x < text.width && !ink; x += 2)
			ink = colourAt(image, origin.x + x, origin.y) !== String(Qt.color(DefaultStyle.grey_100))
		verify(ink, "no text drawn where the empty state's text is")

		// The switcher open: both accounts and the presence choices, inside the window.
		const switcher = findChild(layout, "accountSwitcher")
		mouseClick(switcher)
		tryCompare(switcher.popup, "opened", true)
		tryCompare(switcher.accountList, "count", 2)
		const popupTopLeft = switcher.popup.contentItem.mapToItem(window.contentItem, 0, 0)
		verify(popupTopLeft.x >= 0 && popupTopLeft.x + switcher.popup.contentItem.width <= window.width)
		verify(popupTopLeft.y + switcher.popup.contentItem.height <= window.height)
		image = shoot(window, "accounts")
		// The popup's own white in its padding, over the page.
		compare(colourAt(image, popupTopLeft.x - 5, popupTopLeft.y + 40), String(Qt.color(DefaultStyle.grey_0)))
		switcher.popup.close()
		accountHelper.removeAccount(bob)
		accountHelper.removeAccount(alice)
	}
}
