import QtQuick
import QtTest
import ViewTest
import Kestrova
import SettingsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The onboarding frame's margins at the screen ratio of the design screen, a first launch walked through on a
// real screen (welcome, Skip, sign-in to the demo service, main page) and a registration by phone up to the
// sign-in with the new account. A picture of each step goes to build/screenshots/Onboarding/.
ViewTestCase {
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
	// The window's picture, which must show what it is taken for.
	function shoot(window, name, subjects) {
		screenHelper.waitForFrame(window.contentItem)
		const image = screenHelper.grabWindow(window, screenHelper.screenshotPath("Onboarding", name))
		verifyShows(image, window.contentItem, name, subjects)
	}
	function pageName(stack) {
		return stack.currentItem ? stack.currentItem.objectName : ""
	}

	function test_firstLaunchToTheMainPage() {
		logHelper.captureLogs()
		const password = "pw-Onb-7Qz"
		SettingsCpp.setFirstLaunch(true)
		AppCpp.coreStarted = true
		const window = createTemporaryObject(windowComponent, null)
		window.show()
		const stack = findChild(window.contentItem, "pageStack")
		tryVerify(function() { return pageName(stack) === "welcomePage" }, 20000)
		tryCompare(window.accountProxy, "isInitialized", true, 10000)
		compare(window.accountProxy.haveAccount, false)
		shoot(window, "1-welcome", [findChild(stack.currentItem, "aboutButton"), findChild(stack.currentItem, "skipButton")])
		// The About popup over it, then back.
		mouseClick(findChild(stack.currentItem, "aboutButton"))
		const about = findChild(stack.currentItem, "aboutPopup")
		tryCompare(about, "opened", true)
		shoot(window, "1-about", about)
		keyClick(Qt.Key_Escape)
		about.close()
		tryCompare(about, "visible", false)

		mouseClick(findChild(stack.currentItem, "skipButton"))
		tryVerify(function() { return pageName(stack) === "loginPage" && !stack.busy }, 10000)
		compare(SettingsCpp.getFirstLaunch(), false) // the next launch goes straight to the sign-in
		shoot(window, "2-sign-in", findChild(stack.currentItem, "loginForm"))

		const form = findChild(stack.currentItem, "loginForm")
		findChild(form, "usernameEdit").text = "quinn"
		findChild(form, "passwordEdit").text = password
		shoot(window, "3-sign-in-filled", [findChild(form, "usernameEdit"), findChild(form, "passwordEdit")])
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
		shoot(window, "4-main-page", toasts.shown.filter(toast => toast && toast.title === "Connection succeed"))

		verify(logHelper.logFileCount() > 0)
		verify(!logHelper.logsContain(password))
	}

	// A new account by phone on the service, through the real window and back end against the scripted service:
	// sign-in page, registration, the browser's validation, the code typed, then sign-in with the new account.
	function test_registrationToSignIn() {
		logHelper.captureLogs()
		const password = "pw-Reg-8Tk"
		const sipAddress = "sip:nova@" + SettingsCpp.defaultDomain
		signInHelper.scriptPhoneRegistration(sipAddress)
		webHelper.recordOpenedUrls()
		SettingsCpp.setFirstLaunch(false)
		AppCpp.coreStarted = true
		const window = createTemporaryObject(windowComponent, null)
		window.show()
		window.requestActivate()
		tryCompare(window, "active", true)
		const stack = findChild(window.contentItem, "pageStack")
		tryVerify(function() { return pageName(stack) !== "splashPage" && pageName(stack) !== "" && !stack.busy }, 20000)
		window.goToLogin()
		tryVerify(function() { return pageName(stack) === "loginPage" && !stack.busy }, 10000)
		mouseClick(findChild(stack.currentItem, "registerButton"))
		tryVerify(function() { return pageName(stack) === "registerPage" && !stack.busy }, 10000)
		const page = stack.currentItem
		tryCompare(page, "countryCode", "33", 10000)
		shoot(window, "5-register", [findChild(page, "usernameInput"), findChild(page, "createButton")])
		const terms = findChild(page, "privacyLinkText")
		mouseClick(terms, 3, terms.height / 2)
		compare(findChild(page, "termsCheckBox").checked, true)
		mouseClick(findChild(page, "createButton"))
		compare(findChild(page, "usernameItem").errorMessage, "Please enter a username")
		shoot(window, "5-register-missing-username", findChild(findChild(page, "usernameItem"), "errorText"))

		findChild(page, "usernameInput").text = "nova"
		findChild(page, "pwdInput").text = password
		findChild(page, "confirmPwdInput").text = password
		findChild(findChild(page, "phoneNumberInput"), "numberField").text = "698765432"
		shoot(window, "6-register-filled", [findChild(page, "usernameInput"), findChild(page, "phoneNumberInput")])
		// The browser validation is asked every 2000 ms; here every 200.
		compare(RegisterPageCpp.validationPollInterval, 2000)
		RegisterPageCpp.validationPollInterval = 200
		mouseClick(findChild(page, "createButton"))
		tryCompare(window.loadingPopup, "opened", true)
		tryVerify(function() { return webHelper.openedUrls().length === 1 }, 10000)
		shoot(window, "7-waiting-for-the-browser", window.loadingPopup)
		// Cancelled: the service is asked nothing more, even once the page is validated.
		const checks = function() { return signInHelper.accountRequests(2).length } // token conversions
		tryVerify(function() { return checks() >= 1 }, 10000)
		mouseClick(findChild(window.loadingPopup.contentItem, "cancelButton"))
		tryCompare(window.loadingPopup, "visible", false)
		wait(100)
		const checksAtCancel = checks()
		// Longer than the poll interval and the margin of a busy machine.
		wait(RegisterPageCpp.validationPollInterval + 600)
		compare(checks(), checksAtCancel)
		compare(signInHelper.accountRequests(3).length, 0) // no account made
		// Again: the validation page opens anew and the user completes it.
		mouseClick(findChild(page, "createButton"))
		tryCompare(window.loadingPopup, "opened", true)
		tryVerify(function() { return webHelper.openedUrls().length === 2 }, 10000)
		verify(webHelper.openedUrls()[1].indexOf("https://") === 0)
		signInHelper.validateRegistration("nova", password)
		tryVerify(function() { return pageName(stack) === "checkingPage" && !stack.busy }, 20000)
		tryCompare(window.loadingPopup, "visible", false)
		compare(stack.depth, 2) // over the registration page
		const checking = stack.currentItem
		compare(checking.registerWithEmail, false)
		compare(checking.sipIdentityAddress, sipAddress)
		verify(checking.address.indexOf("698765432") >= 0,
		       checking.address)
		shoot(window, "8-code", findChild(checking, "cell0"))

		// A mistyped code is refused under the cells; the last digit corrected sends again.
		mouseClick(findChild(checking, "cell0"))
		for (const key of [Qt.Key_1, Qt.Key_2, Qt.Key_3, Qt.Key_5])
			keyClick(key)
		tryCompare(checking, "errorMessage", "Wrong code", 10000)
		verify(findChild(checking, "cell0").isError)
		shoot(window, "8-code-refused", findChild(checking, "cell0"))
		keyClick(Qt.Key_Home)
		keyClick(Qt.Key_4)
		tryVerify(function() { return pageName(stack) === "loginPage" && !stack.busy }, 20000)
		// LinkPhoneNumberUsingCode, once per code
		compare(signInHelper.accountRequests(5), [[sipAddress, "1235"], [sipAddress, "1234"]])
		const toasts = findChild(window.contentItem, "toasts")
		tryVerify(function() {
			return toasts.shown.some(function(toast) { return toast && toast.title === "Account created" })
		}, 10000)
		shoot(window, "9-account-created", toasts.shown.filter(toast => toast && toast.title === "Account created"))

		// Sign-in with the new account.
		const form = findChild(stack.currentItem, "loginForm")
		findChild(form, "usernameEdit").text = "nova"
		findChild(form, "passwordEdit").text = password
		mouseClick(findChild(form, "connectionButton"))
		tryVerify(function() { return pageName(stack) === "mainPage" && !stack.busy }, 20000)
		tryVerify(function() {
			const account = window.accountProxy.defaultAccount
			return account && account.core && account.core.identityAddress === sipAddress
		}, 10000, "the new account is the default one")
		shoot(window, "10-signed-in", findChild(stack.currentItem, "mainLayout") || stack.currentItem)
		verify(!logHelper.logsContain(password))
		verify(!logHelper.logsContain("1234"))
		verify(!logHelper.logsContain("1235"))
	}

	Component {
		id: securityComponent
		SecurityModePage {
			anchors.fill: parent
		}
	}
	// The security-mode page as drawn, in a window at its minimum width and at the canvas width.
	function test_securityModePageOnScreen_data() {
		return [{tag: "minimum width", width: 1000}, {tag: "canvas width", width: 1512}]
	}
	function test_securityModePageOnScreen(data) {
		const window = testCase.Window.window
		window.width = data.width
		testCase.width = data.width
		mainWindow.width = data.width
		const page = createTemporaryObject(securityComponent, testCase)
		tryCompare(page, "width", data.width)
		screenHelper.waitForFrame(page)
		const shot = screenHelper.grabWindow(window, screenHelper.screenshotPath("Onboarding", "security-mode-" + data.width))
		verifyShows(shot, window.contentItem, "security-mode-" + data.width, findChild(page, "bottomMountains"))
		// The bottom band reaches both sides and the bottom edge at every width.
		const band = findChild(page, "bottomMountains")
		compare(band.width, data.width)
		compare(band.y + band.height, page.height)
		let image = null
		verify(band.grabToImage(result => image = result.image))
		tryVerify(() => image !== null, 60000)
		const size = screenHelper.imageSize(image)
		for (const x of [0, Math.floor(size.width / 2), size.width - 1]) {
			const ridge = screenHelper.pixel(image, x, size.height - 1)
			verify(Qt.colorEqual(ridge, "#FF5E00"), "x " + x + ": " + ridge)
		}
		window.width = 1000
		testCase.width = 1000
		mainWindow.width = 1512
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
		screenHelper.waitForFrame(page)
		const row = findChild(page, "registerRow")
		tryVerify(() => page.width - (row.mapToItem(page, 0, 0).x + row.width) === data.right, 5000)
		compare(page.width - (row.mapToItem(page, 0, 0).x + row.width), data.right)
		mainWindow.width = 1512
	}
}
