import QtQuick
import QtTest
import Kestrova
import SettingsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The onboarding frame's margins at the screen ratio of the design screen, and a first launch walked through on
// a real screen: welcome, Skip, sign-in to the demo service, main page. A picture of each step goes to
// build/screenshots/Onboarding/.
TestCase {
	id: testCase
	name: "OnboardingOnScreen"
	when: windowShown
	visible: true
	width: 1000
	height: 700

	// What the frame reads of its window, at the sizes of the table below.
	QtObject {
		id: mainWindow
		property real width: 1512
		property real height: 1007
		property real minimumWidth: Utils.getSizeWithScreenRatio(1020)
		property real minimumHeight: Utils.getSizeWithScreenRatio(700)
	}
	Component {
		id: frameComponent
		LoginLayout {
			anchors.fill: parent
		}
	}

	function test_marginsFollowTheWindow_data() {
		return [
			{tag: "height 686", height: 686, about: 5, title: 10, center: 15},
			{tag: "height 850", height: 850, about: 13, title: 20, center: 35},
			{tag: "height 1007", height: 1007, about: 25, title: 39, center: 69},
			{tag: "height 1200", height: 1200, about: 39, title: 63, center: 110}
		]
	}
	function test_marginsFollowTheWindow(data) {
		compare(DefaultStyle.dp, 0.98)
		compare(mainWindow.minimumHeight, 686)
		compare(mainWindow.minimumWidth, 1000)
		const frame = createTemporaryObject(frameComponent, testCase)
		const about = findChild(frame, "aboutRow")
		const title = findChild(frame, "titleLayout")
		const center = findChild(frame, "centerLayout")
		mainWindow.height = data.height
		// Layouts settle at the next polish, which a loaded machine may deliver after the next frame.
		tryVerify(() => about.y === data.about && center.y - (title.y + title.height) === data.center, 5000)
		// The frame's rows stand apart by the margins alone (no title items: the title row is 0 high).
		compare(about.y, data.about)
		compare(title.y - (about.y + about.height), data.title)
		compare(center.y - (title.y + title.height), data.center)
		const titleY = title.y
		const centerY = center.y
		// The width moves the About row's right margin alone, never the title row.
		for (const row of [{width: 1000, right: 5}, {width: 1512, right: 41}, {width: 1920, right: 74}]) {
			mainWindow.width = row.width
			tryVerify(() => frame.width - (about.x + about.width) === row.right, 5000)
			compare(frame.width - (about.x + about.width), row.right, "width " + row.width)
			compare(title.y, titleY)
			compare(center.y, centerY)
		}
		mainWindow.width = 1512
	}

	Component {
		id: windowComponent
		MainWindow {}
	}
	function shoot(window, name) {
		waitForRendering(window.contentItem)
		verify(testHelper.saveWindow(window, testHelper.screenshotPath("Onboarding", name)), name)
	}
	function pageName(stack) {
		return stack.currentItem ? stack.currentItem.objectName : ""
	}

	function test_firstLaunchToTheMainPage() {
		testHelper.captureLogs()
		const password = "pw-Onb-7Qz"
		SettingsCpp.setFirstLaunch(true)
		AppCpp.coreStarted = true
		const window = createTemporaryObject(windowComponent, null)
		window.show()
		const stack = findChild(window.contentItem, "pageStack")
		tryVerify(function() { return pageName(stack) === "welcomePage" }, 20000)
		tryCompare(window.accountProxy, "isInitialized", true, 10000)
		compare(window.accountProxy.haveAccount, false)
		shoot(window, "1-welcome")
		// The About popup over it, then back.
		mouseClick(findChild(stack.currentItem, "aboutButton"))
		const about = findChild(stack.currentItem, "aboutPopup")
		tryCompare(about, "opened", true)
		shoot(window, "1-about")
		keyClick(Qt.Key_Escape)
		about.close()
		tryCompare(about, "visible", false)

		mouseClick(findChild(stack.currentItem, "skipButton"))
		tryVerify(function() { return pageName(stack) === "loginPage" && !stack.busy }, 10000)
		compare(SettingsCpp.getFirstLaunch(), false) // the next launch goes straight to the sign-in
		shoot(window, "2-sign-in")

		const form = findChild(stack.currentItem, "loginForm")
		findChild(form, "usernameEdit").text = "quinn"
		findChild(form, "passwordEdit").text = password
		shoot(window, "3-sign-in-filled")
		mouseClick(findChild(form, "connectionButton"))
		tryVerify(function() { return pageName(stack) === "mainPage" && !stack.busy }, 20000)
		tryVerify(function() {
			const account = window.accountProxy.defaultAccount
			return account && account.core && account.core.identityAddress.indexOf("sip:quinn@") === 0
		}, 10000, "the new account is the default one")
		// With the toast of the sign-in.
		const toasts = findChild(window.contentItem, "toasts")
		tryVerify(function() {
			return toasts.shown.some(function(toast) { return toast && toast.title === "Connection succeed" })
		}, 10000)
		shoot(window, "4-main-page")

		verify(testHelper.logFileCount() > 0)
		verify(!testHelper.logsContain(password))
	}

	Component {
		id: securityComponent
		SecurityModePage {
			anchors.fill: parent
		}
	}
	// The security-mode page as drawn, its first card outlined.
	function test_securityModePageOnScreen() {
		const page = createTemporaryObject(securityComponent, testCase)
		waitForRendering(page)
		verify(testHelper.saveWindow(testCase.Window.window, testHelper.screenshotPath("Onboarding", "security-mode")))
	}

	Component {
		id: loginPageComponent
		LoginPage {
			anchors.fill: parent
		}
	}
	// The registration row's right margin: its floor at the window's minimum width, its base at the canvas width.
	function test_registerRowMargin_data() {
		return [{tag: "minimum width", width: 1000, right: 10}, {tag: "canvas width", width: 1512, right: 50},
		        {tag: "wider", width: 1920, right: 90}]
	}
	function test_registerRowMargin(data) {
		mainWindow.width = data.width
		const page = createTemporaryObject(loginPageComponent, testCase)
		waitForRendering(page)
		const row = findChild(page, "registerRow")
		tryVerify(() => page.width - (row.mapToItem(page, 0, 0).x + row.width) === data.right, 5000)
		compare(page.width - (row.mapToItem(page, 0, 0).x + row.width), data.right)
		mainWindow.width = 1512
	}
}
