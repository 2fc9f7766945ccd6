import QtQuick
import QtTest
import ViewTest
import Kestrova
import SettingsCpp

// A first launch signed in with an account of another provider, on a real screen: welcome, Skip, sign-in page,
// third-party SIP account (warning, then form), a refusal, then the main page. Typed with the keyboard, against a
// registrar of another domain of the simulated service. A picture of each step goes to
// build/screenshots/SIPLogin/.
ViewTestCase {
	id: testCase
	name: "SIPLoginOnScreen"
	when: windowShown

	Component {
		id: windowComponent
		MainWindow {}
	}
	// The window's picture, which must show what it is taken for.
	function shoot(window, name, subjects) {
		// A frame that is already on screen brings no other: a short wait, since the error lines last 5 s.
		screenHelper.waitForFrame(window.contentItem, 500)
		const image = screenHelper.grabWindow(window, screenHelper.screenshotPath("SIPLogin", name))
		verifyShows(image, window.contentItem, name, subjects)
	}
	function pageName(stack) {
		return stack.currentItem ? stack.currentItem.objectName : ""
	}
	function typeInto(field, text) {
		mouseClick(field)
		tryVerify(() => field.activeFocus, 2000)
		field.selectAll()
		keyClick(Qt.Key_Delete)
		for (const c of text)
			keyClick(c)
		compare(field.text, text)
	}

	function test_firstLaunchWithAnotherProvidersAccount() {
		logHelper.captureLogs()
		const password = "pw-Sip-8Kq"
		signInHelper.setRegistrarAccount("sip.example.org", "frank", password)
		SettingsCpp.setFirstLaunch(true)
		AppCpp.coreStarted = true
		const window = createTemporaryObject(windowComponent, null)
		window.show()
		// A click focuses only in the active window, and without a window manager nothing activates it for us.
		window.requestActivate()
		tryVerify(() => window.active, 5000)
		const stack = findChild(window.contentItem, "pageStack")
		tryVerify(() => pageName(stack) === "welcomePage", 20000)
		tryCompare(window.accountProxy, "isInitialized", true, 10000)
		compare(window.accountProxy.haveAccount, false)
		mouseClick(findChild(stack.currentItem, "skipButton"))
		tryVerify(() => pageName(stack) === "loginPage" && !stack.busy, 10000)

		mouseClick(findChild(stack.currentItem, "sipAccountButton"))
		tryVerify(() => pageName(stack) === "sipLoginPage" && !stack.busy, 10000)
		compare(stack.depth, 2) // over the sign-in page
		const page = stack.currentItem
		verify(findChild(page, "backButton").visible)
		const stages = findChild(page, "rootStackView")
		compare(stages.currentItem.objectName, "warningStage")
		shoot(window, "1-warning", [findChild(page, "backButton"), findChild(stages.currentItem, "continueButton")])

		mouseClick(findChild(stages.currentItem, "continueButton"))
		tryVerify(() => stages.currentItem.objectName === "formStage" && !stages.busy, 5000)
		const form = stages.currentItem
		shoot(window, "2-form", [findChild(form, "usernameEdit"), findChild(form, "connectionButton")])
		// At the window's smallest the form scrolls, with the one bar on the stage's right edge.
		const size = {width: window.width, height: window.height}
		window.width = window.minimumWidth
		window.height = window.minimumHeight
		const bar = findChild(page, "scrollbar")
		tryVerify(() => form.contentHeight > form.height && bar.visible, 5000)
		compare(bar.parent, form)
		shoot(window, "2-form-smallest", bar)
		window.width = size.width
		window.height = size.height
		tryVerify(() => !bar.visible, 5000)

		// Nothing filled (no domain configured): three messages; then a wrong password, refused by the registrar.
		mouseClick(findChild(form, "connectionButton"))
		tryCompare(findChild(form, "username"), "errorMessage", "Please enter a username", 2000)
		compare(findChild(form, "domain").errorMessage, "Please enter a domain")
		shoot(window, "3-empty", [findChild(findChild(form, "username"), "errorText"), findChild(findChild(form, "domain"), "errorText")])
		typeInto(findChild(form, "usernameEdit"), "frank")
		typeInto(findChild(form, "passwordEdit"), "wrong-Pw")
		typeInto(findChild(form, "domainEdit"), "sip.example.org")
		typeInto(findChild(form, "displayName"), "Frank Example")
		mouseClick(findChild(form, "connectionButton"))
		const errorText = findChild(form, "errorText")
		tryVerify(() => errorText.text.length > 0, 10000)
		verify(findChild(form, "usernameEdit").isError && !findChild(form, "domainEdit").isError)
		shoot(window, "4-refused", errorText)

		typeInto(findChild(form, "passwordEdit"), password)
		mouseClick(findChild(form, "connectionButton"))
		tryVerify(() => pageName(stack) === "mainPage" && !stack.busy, 20000)
		tryVerify(function() {
			const account = window.accountProxy.defaultAccount
			return account && account.core && account.core.identityAddress === "sip:frank@sip.example.org"
		}, 10000, "the new account is the default one")
		const toasts = findChild(window.contentItem, "toasts")
		tryVerify(() => toasts.shown.some(toast => toast && toast.title === "Connection succeed"), 10000)
		shoot(window, "5-main-page", toasts.shown.filter(toast => toast && toast.title === "Connection succeed"))

		verify(logHelper.logsContain("[SIPLoginPage] User: Log in"))
		verify(!logHelper.logsContain(password))
		verify(!logHelper.logsContain("wrong-Pw"))
	}
}
