import QtQuick
import QtTest
import ViewTest
import Kestrova
import SettingsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The application settings on a screen: each family of the settings page in two columns and in one, the menu
// entry's states, and the unsaved-changes question, written to build/screenshots/SettingsPages/.
ViewTestCase {
	id: testCase
	name: "SettingsPages"
	when: windowShown
	visible: true
	width: 1512
	height: 982

	property bool savedEcho

	Component {
		id: pageComponent
		SettingsPage {
			height: testCase.height
		}
	}

	function initTestCase() {
		savedEcho = SettingsCpp.echoCancellationEnabled
	}
	function cleanupTestCase() {
		// An undo on its way lands first.
		settingsHelper.captureGraphUsers()
		wait(0)
		SettingsCpp.echoCancellationEnabled = savedEcho
		SettingsCpp.save()
		tryCompare(SettingsCpp, "isSaved", true, 5000)
	}

	function shoot(item, name) {
		screenHelper.waitForFrame(item)
		let image = null
		let saved = false
		const path = screenHelper.screenshotPath("SettingsPages", name)
		verify(item.grabToImage(function (result) {
			saved = result.saveToFile(path)
			image = result.image
		}))
		tryVerify(() => image !== null, 60000)
		verify(saved, path)
		return image
	}
	function pixelAt(image, page, item, x, y) {
		const point = item.mapToItem(page, x, y)
		return screenHelper.pixel(image, Math.floor(point.x), Math.floor(point.y))
	}
	function sameColour(actual, expected, what) {
		verify(Qt.colorEqual(actual, expected), what + ": " + actual + " instead of " + expected)
	}

	// The layout's width decides its columns: the whole screen gives two, a narrow window one.
	function test_families_data() {
		const rows = []
		const families = [{name: "calls", index: 0}, {name: "call-forward", index: 1}, {name: "conversations", index: 2},
		                  {name: "meetings", index: 4}, {name: "network", index: 5}]
		for (const family of families) {
			rows.push({tag: family.name + " wide", name: family.name + "-wide", index: family.index, wide: true})
			rows.push({tag: family.name + " narrow", name: family.name + "-narrow", index: family.index, wide: false})
		}
		return rows
	}
	function test_families(data) {
		const threshold = Utils.getSizeWithScreenRatio(981)
		const leftPanel = Utils.getSizeWithScreenRatio(404) + 1
		const width = data.wide ? testCase.width : Math.ceil(leftPanel + threshold - 40)
		const page = createTemporaryObject(pageComponent, testCase, {defaultIndex: data.index, width: width})
		tryVerify(() => !!page.currentLayout)
		const layout = page.currentLayout
		compare(layout.useVerticalLayout, !data.wide)
		// The calls family's meter is live: its track and its fill are drawn.
		if (data.index === 0)
			tryVerify(() => findChild(layout, "micMeter").value > 0, 5000)
		const image = shoot(page, data.name)
		compare(screenHelper.imageSize(image), Qt.size(page.width, page.height))
		// The entry of the family shown carries the selected colour.
		const entry = page.menu.itemAtIndex(data.index)
		sameColour(pixelAt(image, page, entry, entry.width - 8, entry.height / 2), DefaultStyle.main2_200, "selected entry")
	}

	function test_menuEntryStates() {
		const page = createTemporaryObject(pageComponent, testCase, {width: testCase.width})
		tryVerify(() => !!page.currentLayout)
		screenHelper.waitForFrame(page)
		const hovered = page.menu.itemAtIndex(1)
		const plain = page.menu.itemAtIndex(3)
		mouseMove(hovered, hovered.width / 2, hovered.height / 2)
		tryVerify(() => hovered.hovered)
		// The keyboard reaches the list (its first entry holds the focus) and moves down to the contacts. Keys
		// go to the active window only: on a busy X server the activation may come late.
		const window = page.Window.window
		window.requestActivate()
		tryVerify(() => window.active, 5000, "the page's window is active")
		page.menu.forceActiveFocus(Qt.TabFocusReason)
		tryVerify(() => page.menu.itemAtIndex(0).activeFocus, 5000, "the first entry has the focus")
		keyClick(Qt.Key_Down)
		keyClick(Qt.Key_Down)
		keyClick(Qt.Key_Down)
		tryVerify(() => plain.activeFocus && plain.keyboardOtherFocus, 5000, "the contacts entry has the keyboard focus")
		const image = shoot(page, "menu-states")
		const selected = page.menu.itemAtIndex(0)
		sameColour(pixelAt(image, page, selected, selected.width - 8, selected.height / 2), DefaultStyle.main2_200, "selected")
		sameColour(pixelAt(image, page, hovered, hovered.width - 8, hovered.height / 2), DefaultStyle.main2_100, "hovered")
		sameColour(pixelAt(image, page, plain, plain.width / 2, 1), DefaultStyle.main2_900, "focused border")
	}

	function test_prompt() {
		const page = createTemporaryObject(pageComponent, testCase, {width: testCase.width})
		tryVerify(() => !!page.currentLayout)
		mouseClick(findChild(findChild(page.currentLayout, "echoCancellerSwitch"), "switchButton"))
		mouseClick(findChild(page, "backButton"))
		tryVerify(() => !!page.leaveDialog && page.leaveDialog.opened, 5000)
		const window = screenHelper.appMainWindow()
		screenHelper.waitForFrame(window.contentItem)
		const image = screenHelper.grabWindow(window, screenHelper.screenshotPath("SettingsPages", "prompt"))
		const dialog = page.leaveDialog
		const button = dialog.secondButton
		const centre = button.mapToItem(window.contentItem, button.width * 0.2, button.height * 0.3)
		// The accepting button in the theme's colour (its darker shade while it has the pointer or the focus).
		const drawn = screenHelper.pixel(image, Math.floor(centre.x), Math.floor(centre.y))
		verify(Qt.colorEqual(drawn, DefaultStyle.main1_500_main) || Qt.colorEqual(drawn, DefaultStyle.main1_600),
		       "the Save button: " + drawn)
		mouseClick(dialog.firstButton)
		tryCompare(SettingsCpp, "echoCancellationEnabled", savedEcho)
	}
}
