import QtQuick
import QtTest
import ViewTest
import Kestrova
import SettingsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The main window on a real screen, as a first launch shows it: the welcome page, at the size of the screen
// (ctest entries tst_view.MainWindow.<size>; the picture goes to build/screenshots/MainWindow/).
ViewTestCase {
	id: testCase
	name: "MainWindowOnScreen"
	when: windowShown

	Component {
		id: windowComponent
		MainWindow {}
	}

	function test_firstLaunchShowsTheWelcomePage() {
		compare(Qt.platform.pluginName, "xcb")
		SettingsCpp.setFirstLaunch(true)
		AppCpp.coreStarted = true
		const window = createTemporaryObject(windowComponent, null)
		verify(window !== null)
		window.show()
		const stack = findChild(window.contentItem, "pageStack")
		tryVerify(function() { return stack.currentItem && stack.currentItem.objectName === "welcomePage" }, 20000)
		compare(window.accountProxy.haveAccount, false)

		// The smaller of the design size and the desktop, at the top left corner.
		const screen = Screen.width + "x" + Screen.height
		compare(window.width, Math.min(Utils.getSizeWithScreenRatio(1512), Screen.desktopAvailableWidth))
		compare(window.height, Math.min(Utils.getSizeWithScreenRatio(982), Screen.desktopAvailableHeight))
		compare(window.minimumWidth, Utils.getSizeWithScreenRatio(1020))
		compare(window.minimumHeight, Utils.getSizeWithScreenRatio(700))

		const page = stack.currentItem
		screenHelper.waitForFrame(stack)
		let image = null
		verify(stack.grabToImage(function(result) {
			result.saveToFile(screenHelper.screenshotPath("MainWindow", "welcome-" + screen))
			image = result.image
		}))
		tryVerify(function() { return image !== null }, 60000)
		// The page's own colour far from its title (above the band along the bottom), and its title's ink.
		const background = screenHelper.pixel(image, 40, Math.round(window.height / 2))
		compare(String(background), String(Qt.color(DefaultStyle.grey_0)))
		const title = findChild(page, "welcome")
		verify(title.visible)
		compare(title.text, "Welcome")
		const start = findChild(page, "nextButton")
		verify(start.visible)
		const corner = title.mapToItem(stack, 0, 0)
		let ink = false
		for (let x = 0; x < title.width && !ink; x += 2)
			ink = String(screenHelper.pixel(image, corner.x + x, corner.y + title.height / 2)) !== String(background)
		verify(ink, "no text drawn where the title is")
	}
}
