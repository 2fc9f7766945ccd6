import QtQuick
import QtTest
import Kestrova
import SettingsCpp
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The onboarding pages on their frame: the welcome carousel, the sign-in form against a back end that records
// what it is asked, the sign-in page's entries and provisioning dialog, the security-mode choice.
TestCase {
	id: testCase
	name: "Onboarding"
	when: windowShown
	visible: true
	width: 1200
	height: 900

	// What the frame reads of the window that holds the pages.
	QtObject {
		id: mainWindow
		property real width: 1200
		property real height: 900
		property real minimumWidth: Utils.getSizeWithScreenRatio(1020)
		property real minimumHeight: Utils.getSizeWithScreenRatio(700)
	}

	// Stands in for LoginPageCpp: records each login and, as the real one does, empties its error text first.
	Component {
		id: recorderComponent
		QtObject {
			property int registrationState: KestrovaEnums.RegistrationState.None
			property string errorMessage: ""
			property var calls: []
			function login(username, password) {
				calls.push([username, password])
				errorMessage = ""
			}
		}
	}
	Component {
		id: formComponent
		LoginForm {}
	}
	Component {
		id: welcomeComponent
		WelcomePage {
			anchors.fill: parent
		}
	}
	Component {
		id: loginPageComponent
		LoginPage {
			anchors.fill: parent
		}
	}
	Component {
		id: securityComponent
		SecurityModePage {
			anchors.fill: parent
		}
	}
	SignalSpy {
		id: spy
	}

	property bool savedHideCreate
	property bool savedHideThirdParty

	function initTestCase() {
		savedHideCreate = SettingsCpp.assistantHideCreateAccount
		savedHideThirdParty = SettingsCpp.assistantHideThirdPartyAccount
	}
	function cleanup() {
		testHelper.stopCapture()
		spy.clear()
		spy.target = null
		setSetting("assistantHideCreateAccount", savedHideCreate)
		setSetting("assistantHideThirdPartyAccount", savedHideThirdParty)
	}
	// Settings reach their mirror asynchronously.
	function setSetting(name, value) {
		SettingsCpp[name] = value
		tryCompare(SettingsCpp, name, value)
	}
	function make(component) {
		const item = createTemporaryObject(component, testCase)
		verify(item !== null)
		waitForRendering(item)
		return item
	}

	// Welcome

	function test_welcomeSkipOnTheFirstSlide() {
		const page = make(welcomeComponent)
		spy.target = page
		spy.signalName = "startButtonPressed"
		testHelper.captureMessages()
		const skip = findChild(page, "skipButton")
		verify(skip.visible)
		mouseClick(skip)
		compare(spy.count, 1)
		compare(testHelper.capturedCount(0, "[WelcomePage] User: Click skip"), 1)
		compare(findChild(page, "carousel").currentIndex, 0) // straight out, not through the slides
	}

	function test_welcomeSlides_data() {
		return [
			{tag: "slide 0", index: 0, skip: true, button: "Next", picture: "kestrova.svg"},
			{tag: "slide 1", index: 1, skip: true, button: "Next", picture: "secured.svg"},
			{tag: "slide 2", index: 2, skip: false, button: "Start", picture: "open_source.svg"}
		]
	}
	// Next walks the slides; the picture, Skip and the button follow the slide.
	function test_welcomeSlides(data) {
		const page = make(welcomeComponent)
		spy.target = page
		spy.signalName = "startButtonPressed"
		const next = findChild(page, "nextButton")
		for (let i = 0; i < data.index; ++i)
			mouseClick(next)
		const carousel = findChild(page, "carousel")
		compare(carousel.currentIndex, data.index)
		compare(findChild(page, "skipButton").visible, data.skip)
		compare(next.text, data.button)
		verify(String(findChild(page, "carouselImg").source).endsWith(data.picture))
		compare(spy.count, 0)
	}

	function test_welcomeStartAndBackByADot() {
		const page = make(welcomeComponent)
		spy.target = page
		spy.signalName = "startButtonPressed"
		testHelper.captureMessages()
		const carousel = findChild(page, "carousel")
		const next = findChild(page, "nextButton")
		const skip = findChild(page, "skipButton")
		carousel.goToSlide(2)
		compare(skip.visible, false)
		compare(next.text, "Start")
		// A dot brings slide 1 back, and with it Skip and Next.
		const dot = findChild(carousel, "carouselButtonsLayout").children[1]
		mouseClick(dot)
		compare(carousel.currentIndex, 1)
		compare(skip.visible, true)
		compare(next.text, "Next")
		mouseClick(next)
		mouseClick(next) // Start: the signal, never a wrap to slide 0
		compare(spy.count, 1)
		compare(carousel.currentIndex, 2)
		compare(testHelper.capturedCount(0, "[WelcomePage]"), 0)
		// The first slide's title and the subtitle both name the program.
		compare(findChild(findChild(page, "slide0"), "title").text, applicationName)
		compare(findChild(page, "subtitle").text, "on " + applicationName)
	}

	// Login form

	function formParts(form) {
		return {
			user: findChild(form, "usernameEdit"), password: findChild(form, "passwordEdit"),
			userItem: findChild(form, "username"), passwordItem: findChild(form, "password"),
			error: findChild(form, "loginErrorText"), button: findChild(form, "connectionButton"),
			content: findChild(form, "connectionButtonContent")
		}
	}
	function makeForm(recorder) {
		const form = createTemporaryObject(formComponent, testCase, {loginBackEnd: recorder})
		verify(form !== null)
		waitForRendering(form)
		return form
	}
	function busy(parts) {
		return !parts.button.enabled && parts.content.currentIndex === 1
	}
	function idle(parts) {
		return parts.button.enabled && parts.content.currentIndex === 0
	}

	function test_loginFormCheck_data() {
		return [
			{tag: "both empty", user: "", password: "", userError: "Please enter a username",
			 passwordError: "Please enter a password", calls: []},
			{tag: "password empty", user: "u", password: "", userError: "",
			 passwordError: "Please enter a password", calls: []},
			{tag: "user name empty", user: "", password: "p", userError: "Please enter a username",
			 passwordError: "", calls: []},
			{tag: "blank user name goes as typed", user: "  ", password: "p", userError: "", passwordError: "",
			 calls: [["  ", "p"]]}
		]
	}
	// The press starts it; only both fields with text reach the back end, which makes the button busy.
	function test_loginFormCheck(data) {
		const recorder = createTemporaryObject(recorderComponent, testCase)
		const form = makeForm(recorder)
		const parts = formParts(form)
		parts.user.text = data.user
		parts.password.text = data.password
		testHelper.captureMessages()
		mousePress(parts.button)
		compare(recorder.calls, data.calls)
		compare(parts.userItem.errorMessage, data.userError)
		compare(parts.passwordItem.errorMessage, data.passwordError)
		compare(parts.user.isError, data.userError.length > 0)
		compare(parts.password.isError, data.passwordError.length > 0)
		compare(busy(parts), data.calls.length > 0)
		mouseRelease(parts.button)
		compare(recorder.calls.length, data.calls.length) // the release starts nothing more
		// The log names the step, never what was typed.
		compare(testHelper.capturedCount(0, "[LoginForm] User: Log in"), data.calls.length)
		if (data.password.length > 0)
			compare(testHelper.capturedCount(0, data.password), 0)
	}

	// From busy: Progress keeps it, Failed ends it and the service's text shows under the password, then goes.
	function test_loginFormFollowsTheBackEnd() {
		const recorder = createTemporaryObject(recorderComponent, testCase)
		const form = makeForm(recorder)
		const parts = formParts(form)
		parts.user.text = "quinn"
		parts.password.text = "secret"
		mouseClick(parts.button)
		verify(busy(parts))
		recorder.registrationState = KestrovaEnums.RegistrationState.Progress
		verify(busy(parts))
		recorder.registrationState = KestrovaEnums.RegistrationState.Failed
		verify(idle(parts))
		recorder.errorMessage = "Forbidden <b>by</b> the service"
		verify(idle(parts))
		compare(parts.error.text, "Forbidden <b>by</b> the service")
		compare(parts.error.textFormat, Text.PlainText) // the service's words, shown as they are
		// On the error line of the password item, under the password field.
		const field = parts.password.mapToItem(form, 0, parts.password.height)
		const line = parts.error.mapToItem(form, 0, 0)
		verify(line.y >= field.y, "error above the password field")
		verify(parts.user.isError && parts.password.isError)
		compare(parts.userItem.errorMessage, "")
		// A new attempt removes it at once and stays busy while the back end clears its text.
		mouseClick(parts.button)
		compare(parts.error.text, "")
		verify(busy(parts))
		compare(recorder.calls.length, 2)
		recorder.errorMessage = "Again refused"
		verify(idle(parts))
		compare(parts.error.text, "Again refused")
		tryCompare(parts.error, "text", "", 7000)
		verify(!parts.user.isError && !parts.password.isError)
	}

	function test_loginFormKeys() {
		const recorder = createTemporaryObject(recorderComponent, testCase)
		const form = makeForm(recorder)
		const parts = formParts(form)
		parts.user.forceActiveFocus()
		parts.user.text = "quinn"
		keyClick(Qt.Key_Return) // only moves on
		verify(parts.password.activeFocus)
		compare(recorder.calls.length, 0)
		compare(parts.passwordItem.errorMessage, "")
		keyClick(Qt.Key_Enter) // as the button: the check says what is missing
		compare(parts.passwordItem.errorMessage, "Please enter a password")
		parts.password.text = "secret"
		keyClick(Qt.Key_Return)
		compare(recorder.calls, [["quinn", "secret"]])
		verify(busy(parts))
		keyClick(Qt.Key_Return) // while the attempt runs, Enter waits as the button does
		compare(recorder.calls.length, 1)
	}

	// An error while both fields are empty (an attempt of another page) is not shown, but ends the busy state.
	function test_loginFormHearsOtherPagesAttempts() {
		const recorder = createTemporaryObject(recorderComponent, testCase)
		const form = makeForm(recorder)
		const parts = formParts(form)
		parts.content.currentIndex = 1
		parts.button.enabled = false
		recorder.errorMessage = "Refused elsewhere"
		verify(idle(parts))
		compare(parts.error.text, "")
		parts.user.text = "quinn"
		recorder.errorMessage = "Refused again"
		compare(parts.error.text, "Refused again")
	}

	// A form made after earlier attempts starts idle and empty, whatever the back end holds.
	function test_loginFormStartsFresh() {
		const recorder = createTemporaryObject(recorderComponent, testCase, {
			registrationState: KestrovaEnums.RegistrationState.Progress, errorMessage: "old"})
		const parts = formParts(makeForm(recorder))
		verify(idle(parts))
		compare(parts.error.text, "")
		compare(parts.user.text, "")
	}

	// Login page

	function test_loginPageEntriesFollowTheSettings() {
		setSetting("assistantHideCreateAccount", false)
		setSetting("assistantHideThirdPartyAccount", false)
		const page = make(loginPageComponent)
		const register = findChild(page, "registerButton")
		const noAccount = findChild(page, "noAccountText")
		const sip = findChild(page, "sipAccountButton")
		const provisioning = findChild(page, "remoteProvisioningButton")
		verify(register.visible && noAccount.visible && sip.visible && provisioning.visible)
		const provisioningY = provisioning.y
		setSetting("assistantHideCreateAccount", true)
		verify(!register.visible && !noAccount.visible)
		setSetting("assistantHideThirdPartyAccount", true)
		verify(!sip.visible && provisioning.visible)
		waitForRendering(page)
		const form = findChild(page, "loginForm")
		compare(provisioning.y, form.y + form.height + Utils.getSizeWithScreenRatio(25))
		verify(provisioning.y < provisioningY)
		setSetting("assistantHideCreateAccount", false)
		verify(register.visible && noAccount.visible)
	}

	function test_loginPageButtons() {
		const page = make(loginPageComponent)
		const back = findChild(page, "backButton")
		const title = findChild(page, "pageTitle")
		const titleX = title.mapToItem(page, 0, 0).x
		compare(back.opacity, 0)
		verify(!back.enabled)
		page.showBackButton = true
		compare(back.opacity, 1)
		compare(title.mapToItem(page, 0, 0).x, titleX) // its room was kept
		const signals = {goBack: "backButton", useSIPButtonClicked: "sipAccountButton", goToRegister: "registerButton"}
		for (const name in signals) {
			spy.clear()
			spy.target = page
			spy.signalName = name
			mouseClick(findChild(page, signals[name]))
			compare(spy.count, 1, name)
		}
	}

	// Confirm hands the link over as typed, an empty one too; Cancel and Escape do not; the field keeps the last
	// link. The link goes on as the command "fetch-config=<link>" of the application.
	function test_provisioningDialog() {
		const page = make(loginPageComponent)
		const dialog = findChild(page, "fetchConfigDialog")
		const field = findChild(page, "configUrl")
		spy.target = testHelper.app
		spy.signalName = "receivedMessage"
		mouseClick(findChild(page, "remoteProvisioningButton"))
		tryCompare(dialog, "opened", true)
		compare(field.text, "")
		mouseClick(dialog.secondButton)
		tryCompare(dialog, "visible", false)
		compare(spy.count, 1)
		compare(spy.signalArguments[0][1].byteLength, "fetch-config=".length)
		mouseClick(findChild(page, "remoteProvisioningButton"))
		tryCompare(dialog, "opened", true)
		field.text = "https://prov.example.org/left.xml"
		mouseClick(dialog.firstButton)
		tryCompare(dialog, "visible", false)
		dialog.open()
		tryCompare(dialog, "opened", true)
		compare(field.text, "https://prov.example.org/left.xml")
		keyClick(Qt.Key_Escape)
		tryCompare(dialog, "visible", false)
		compare(spy.count, 1)
	}

	// Security mode

	function test_securityMode_data() {
		return [
			{tag: "untouched", clicks: [], emitted: [0]},
			{tag: "second card", clicks: [1], emitted: [1]},
			{tag: "second then first", clicks: [1, 0], emitted: [0]},
			{tag: "selected card again", clicks: [0, 0], emitted: [0]}
		]
	}
	function test_securityMode(data) {
		const page = make(securityComponent)
		spy.target = page
		spy.signalName = "modeSelected"
		const options = [findChild(page, "modeOption0"), findChild(page, "modeOption1")]
		compare(options[0].checked, true)
		compare(options[1].checked, false)
		for (const i of data.clicks) {
			mouseClick(options[i])
			compare(options[i].checked, true)
			compare(options[1 - i].checked, false)
		}
		const button = findChild(page, "continueButton")
		mouseClick(button)
		mouseClick(button) // each press reports again
		compare(spy.count, 2)
		compare(spy.signalArguments[0][0], data.emitted[0])
		compare(spy.signalArguments[1][0], data.emitted[0])
		// A single title item is laid out in the title row as a list would be.
		const title = findChild(page, "pageTitle")
		verify(title.mapToItem(page, 0, 0).y >= findChild(page, "titleLayout").y)
		verify(title.width > 0)
	}

	// Frame

	Component {
		id: bareLayoutComponent
		LoginLayout {
			anchors.fill: parent
		}
	}
	function test_frameWithoutTitleItems() {
		const frame = make(bareLayoutComponent)
		const title = findChild(frame, "titleLayout")
		compare(title.height, 0)
		const about = findChild(frame, "aboutRow")
		// The title row keeps its top margin, and the centre its own below it.
		const center = findChild(frame, "centerLayout")
		verify(title.y - (about.y + about.height) >= Utils.getSizeWithScreenRatio(10))
		verify(center.y - title.y >= Utils.getSizeWithScreenRatio(15))
	}

	function test_aboutPopup() {
		const frame = make(bareLayoutComponent)
		const popup = findChild(frame, "aboutPopup")
		const button = findChild(frame, "aboutButton")
		compare(button.text, "About " + applicationName)
		mouseClick(button)
		tryCompare(popup, "opened", true)
		compare(popup.title, "About " + applicationName)
		verify(!popup.firstButton.visible && !popup.secondButton.visible) // Close alone
		const lines = {privacyLine: "Visit our privacy policy", versionLine: Qt.application.version,
		               licenceLine: applicationLicence, copyrightLine: applicationVendor}
		for (const name in lines) {
			const line = findChild(popup.contentItem, name)
			verify(line, name)
			compare(findChild(line, "aboutLineContent").text, lines[name])
			compare(findChild(line, "privateMouseArea").enabled, name === "privacyLine")
		}
		verify(applicationLicence.length > 0)
		// The privacy line opens the privacy policy; the others do nothing.
		testHelper.recordOpenedUrls()
		mouseClick(findChild(findChild(popup.contentItem, "versionLine"), "aboutLineContent"))
		compare(testHelper.openedUrls().length, 0)
		mouseClick(findChild(findChild(popup.contentItem, "privacyLine"), "aboutLineContent"))
		compare(testHelper.openedUrls().length, 1)
		verify(popup.opened)
		// A click beside it leaves it open; Escape closes it.
		mouseClick(frame, 2, 2)
		verify(popup.opened)
		keyClick(Qt.Key_Escape)
		tryCompare(popup, "visible", false)
		mouseClick(button)
		tryCompare(popup, "opened", true)
		mouseClick(findChild(popup.contentItem, "closeButton"))
		tryCompare(popup, "visible", false)
	}
}
