import QtQuick
import QtQuick.Controls.Basic as Control
import QtTest
import ViewTest
import Kestrova
import ConstantsCpp
import SettingsCpp
import UtilsCpp
import ConstantsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The onboarding pages on their frame: the welcome carousel, the sign-in form against a back end that records
// what it is asked, the sign-in page's entries and provisioning dialog, the security-mode choice, the
// registration form against a recording back end and the registration code page.
ViewTestCase {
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
		logHelper.stopCapture()
		spy.clear()
		spy.target = null
		setSetting("assistantHideCreateAccount", savedHideCreate)
		setSetting("assistantHideThirdPartyAccount", savedHideThirdParty)
		sipSettingsRestored()
	}
	// Settings reach their mirror asynchronously.
	function setSetting(name, value) {
		SettingsCpp[name] = value
		tryCompare(SettingsCpp, name, value)
	}
	function make(component) {
		const item = createTemporaryObject(component, testCase)
		verify(item !== null)
		screenHelper.waitForFrame(item)
		return item
	}

	// Welcome

	function test_welcomeSkipOnTheFirstSlide() {
		const page = make(welcomeComponent)
		spy.target = page
		spy.signalName = "startButtonPressed"
		logHelper.captureMessages()
		const skip = findChild(page, "skipButton")
		verify(skip.visible)
		mouseClick(skip)
		compare(spy.count, 1)
		compare(logHelper.capturedCount(0, "[WelcomePage] User: Click skip"), 1)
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
		logHelper.captureMessages()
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
		compare(logHelper.capturedCount(0, "[WelcomePage]"), 0)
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
			content: findChild(form, "busyButtonContent")
		}
	}
	function makeForm(recorder) {
		const form = createTemporaryObject(formComponent, testCase, {loginBackEnd: recorder})
		verify(form !== null)
		screenHelper.waitForFrame(form)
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
		logHelper.captureMessages()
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
		compare(logHelper.capturedCount(0, "[LoginForm] User: Log in"), data.calls.length)
		if (data.password.length > 0)
			compare(logHelper.capturedCount(0, data.password), 0)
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
		// Its five seconds, shortened: the count starts again from here.
		compare(parts.error.clearDelayMs, 5000)
		parts.error.clearDelayMs = 300
		tryCompare(parts.error, "text", "", 3500)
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
		parts.button.busy = true
		verify(busy(parts))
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
		screenHelper.waitForFrame(page)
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

	// Shown in the window's page stack, a sign-in page puts what the user types into its user name: the form of the
	// service's page, the form of the SIP page shown at once; the SIP page's warning leaves the keyboard alone.
	Component {
		id: pageStackComponent
		Control.StackView {
			anchors.fill: parent
		}
	}
	Component {
		id: stackedLoginPage
		LoginPage {}
	}
	Component {
		id: stackedSipPage
		SIPLoginPage {}
	}
	function test_signInPageTakesTheKeyboard_data() {
		return [
			{tag: "service", page: stackedLoginPage, direct: false, field: "usernameEdit"},
			{tag: "SIP form at once", page: stackedSipPage, direct: true, field: "usernameEdit"},
			{tag: "SIP warning", page: stackedSipPage, direct: false, field: ""}
		]
	}
	function test_signInPageTakesTheKeyboard(data) {
		if (data.page === stackedSipPage) {
			sipSettingsSaved()
			setSetting("assistantGoDirectlyToThirdPartySipAccountLogin", data.direct)
		}
		const stack = createTemporaryObject(pageStackComponent, testCase)
		const page = stack.push(data.page, {}, Control.StackView.Immediate)
		verify(page)
		screenHelper.waitForFrame(page)
		if (data.field.length === 0) {
			const focused = testCase.Window.activeFocusItem
			verify(!focused || focused.cursorPosition === undefined, "no field takes the keyboard over the warning")
			return
		}
		const field = findChild(page, data.field)
		tryVerify(() => field.activeFocus, 2000, "the user name has the keyboard")
		keyClick(Qt.Key_B)
		keyClick(Qt.Key_O)
		compare(field.text, "bo")
	}

	// Confirm (or Enter in the link) hands the link over as typed, an empty one too; Cancel and Escape do not; the
	// field keeps the last link. The link goes on as the command "fetch-config=<link>" of the application.
	function test_provisioningDialog() {
		const page = make(loginPageComponent)
		const dialog = findChild(page, "fetchConfigDialog")
		const field = findChild(page, "configUrl")
		spy.target = appHelper.app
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
		dialog.open()
		tryCompare(dialog, "opened", true)
		tryVerify(() => field.activeFocus)
		keyClick(Qt.Key_Return)
		tryCompare(dialog, "visible", false)
		compare(spy.count, 2)
		compare(String(spy.signalArguments[1][1]), "fetch-config=https://prov.example.org/left.xml")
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

	// Third-party SIP account, against the simulated service: a registrar on another domain.

	Component {
		id: sipPageComponent
		SIPLoginPage {
			anchors.fill: parent
		}
	}
	property string savedDomain
	property string savedTransport
	property bool savedGoDirectly
	property bool sipSettingsHeld: false
	function sipSettingsSaved() {
		sipSettingsHeld = true
		savedDomain = SettingsCpp.assistantThirdPartySipAccountDomain
		savedTransport = SettingsCpp.assistantThirdPartySipAccountTransport
		savedGoDirectly = SettingsCpp.assistantGoDirectlyToThirdPartySipAccountLogin
	}
	function sipSettingsRestored() {
		if (!sipSettingsHeld)
			return
		sipSettingsHeld = false
		setSetting("assistantThirdPartySipAccountDomain", savedDomain)
		setSetting("assistantThirdPartySipAccountTransport", savedTransport)
		setSetting("assistantGoDirectlyToThirdPartySipAccountLogin", savedGoDirectly)
		signInHelper.removeSdkAccounts("sip.example.org")
	}
	// The page opened on its form (the setting that skips the warning).
	function makeSipForm() {
		setSetting("assistantGoDirectlyToThirdPartySipAccountLogin", true)
		const page = make(sipPageComponent)
		const stage = findChild(page, "rootStackView").currentItem
		compare(stage.objectName, "formStage")
		const parts = {page: page, stage: stage}
		for (const name of ["username", "password", "domain", "usernameEdit", "passwordEdit", "domainEdit",
		                    "displayName", "transportCbox", "connectionIdEdit", "registrarUriEdit",
		                    "outboundProxyUriEdit", "errorText", "connectionButton", "busyButtonContent"])
			parts[name] = findChild(stage, name)
		return parts
	}
	function sipBusy(parts) {
		return !parts.connectionButton.enabled && parts.busyButtonContent.currentIndex === 1
	}
	// The times the button turned busy, that is the sign-in requests sent.
	function recordRequests(parts) {
		const times = []
		parts.connectionButton.enabledChanged.connect(function() {
			if (!parts.connectionButton.enabled) times.push(Date.now())
		})
		return times
	}

	// In a low window the form scrolls to the field the keyboard goes to, down and back up.
	function test_sipFormShowsTheFocusedField() {
		const parts = makeSipForm()
		parts.page.anchors.fill = undefined
		parts.page.width = testCase.width
		parts.page.height = 400
		const form = parts.stage
		tryVerify(() => form.contentHeight > form.height + 100)
		const shown = item => {
			const top = item.mapToItem(form, 0, 0).y
			return top >= 0 && top + item.height <= form.height
		}
		for (const item of [parts.connectionButton, parts.outboundProxyUriEdit, parts.usernameEdit]) {
			item.forceActiveFocus(Qt.TabFocusReason)
			tryVerify(() => shown(item), 2000, item.objectName + " in view")
		}
	}

	function test_sipDebounceSendsOneRequest_data() {
		return [
			{tag: "mandatory fields, default transport", setting: "TLS", user: "alice", password: "pw-Sip-3a",
			 displayName: "", registrar: "", proxy: "", connectionId: "", transport: 2,
			 server: "sip:sip.example.org"},
			{tag: "transport setting udp", setting: "udp", user: "bob", password: "pw-Sip-3b", displayName: "",
			 registrar: "", proxy: "", connectionId: "", transport: 0, server: "sip:sip.example.org"},
			{tag: "every field, as typed", setting: "TLS", user: "carol", password: " pw Sip 3c",
			 displayName: "Carol Ann", registrar: "sip:registrar.example.org;transport=tcp",
			 proxy: "sip:proxy.example.org", connectionId: "carol-auth", transport: 1,
			 server: "sip:registrar.example.org"}
		]
	}
	// Two presses 150 ms apart: one request, 200 ms after the second, its values where the service expects them.
	function test_sipDebounceSendsOneRequest(data) {
		sipSettingsSaved()
		logHelper.captureLogs()
		signInHelper.setRegistrarAccount("sip.example.org", data.user, data.password)
		setSetting("assistantThirdPartySipAccountDomain", "sip.example.org")
		setSetting("assistantThirdPartySipAccountTransport", data.setting)
		const parts = makeSipForm()
		compare(parts.domainEdit.text, "sip.example.org")
		compare(parts.transportCbox.currentText, data.setting.toUpperCase())
		parts.usernameEdit.text = data.user
		parts.passwordEdit.text = data.password
		parts.displayName.text = data.displayName
		parts.registrarUriEdit.text = data.registrar
		parts.outboundProxyUriEdit.text = data.proxy
		parts.connectionIdEdit.text = data.connectionId
		const requests = recordRequests(parts)
		mousePress(parts.connectionButton)
		const first = Date.now()
		mouseRelease(parts.connectionButton)
		wait(150)
		mousePress(parts.connectionButton) // held: the press starts it
		const second = Date.now()
		if (second - first >= 190)
			skip("the machine took " + (second - first) + " ms for a 150 ms gap")
		tryVerify(() => requests.length > 0, 3000)
		// Not 200 ms after the first press: after the second (a coarse timer may fire up to 5 % early).
		verify(requests[0] - second >= 180, "sent " + (requests[0] - second) + " ms after the second press")
		verify(requests[0] - second < 1500, "sent " + (requests[0] - second) + " ms after the second press")
		mouseRelease(parts.connectionButton)
		tryVerify(() => !sipBusy(parts), 10000) // at the first state other than Progress
		compare(LoginPageCpp.registrationState, KestrovaEnums.RegistrationState.Ok)
		wait(300)
		compare(requests.length, 1)
		compare(LoginPageCpp.errorMessage, "")
		const accounts = signInHelper.sdkAccounts("sip.example.org", data.password)
		compare(accounts.length, 1)
		const account = accounts[0]
		compare(account.identity, "sip:" + data.user + "@sip.example.org")
		compare(account.displayName, data.displayName || data.user) // without one, the account goes by its user
		verify(account.server.indexOf(data.server) === 0, account.server)
		compare(account.transport, data.transport)
		compare(account.routes, data.proxy.length > 0 ? [data.proxy] : [])
		compare(account.userid, data.connectionId)
		verify(account.passwordMatches)
		verify(logHelper.logsContain("[SIPLoginPage] User: Log in"))
		verify(!logHelper.logsContain(data.password))
	}

	function test_sipMandatoryFields_data() {
		return [
			{tag: "no domain configured", setting: "", messages: ["Please enter a username", "Please enter a password",
			                                                     "Please enter a domain"]},
			{tag: "domain configured", setting: "sip.example.org",
			 messages: ["Please enter a username", "Please enter a password", ""]}
		]
	}
	// Empty fields: a message under each empty mandatory field, 200 ms after the press, and nothing sent.
	function test_sipMandatoryFields(data) {
		sipSettingsSaved()
		setSetting("assistantThirdPartySipAccountDomain", data.setting)
		const parts = makeSipForm()
		compare(parts.domainEdit.text, data.setting)
		const requests = recordRequests(parts)
		mouseClick(parts.connectionButton)
		compare(parts.username.errorMessage, "") // not before the delay
		tryCompare(parts.username, "errorMessage", data.messages[0], 2000)
		compare(parts.password.errorMessage, data.messages[1])
		compare(parts.domain.errorMessage, data.messages[2])
		compare(parts.domainEdit.isError, data.messages[2].length > 0)
		verify(parts.usernameEdit.isError && parts.passwordEdit.isError)
		compare(parts.errorText.text, "")
		wait(300)
		compare(requests.length, 0)
		verify(parts.connectionButton.enabled)
		compare(parts.busyButtonContent.currentIndex, 0)
		// A change of the setting overwrites what the user typed.
		parts.domainEdit.text = "typed.example.net"
		setSetting("assistantThirdPartySipAccountDomain", "sip.example.com")
		compare(parts.domainEdit.text, "sip.example.com")
	}

	// A refusal for bad identifiers: the message under the form, why, user name and password in error, not the
	// domain; it stays until the form changes, and all clear together then.
	function test_sipForbidden() {
		sipSettingsSaved()
		signInHelper.setRegistrarAccount("sip.example.org", "dave", "right-pw")
		setSetting("assistantThirdPartySipAccountDomain", "sip.example.org")
		const parts = makeSipForm()
		parts.usernameEdit.text = "dave"
		parts.passwordEdit.text = "wrong-pw"
		const requests = recordRequests(parts)
		mouseClick(parts.connectionButton)
		tryCompare(requests, "length", 1, 2000)
		// Failed with reason Forbidden (the removal of the refused account may be reported after it).
		tryVerify(() => parts.errorText.text.length > 0, 10000)
		compare(parts.errorText.text, LoginPageCpp.errorMessage)
		verify(LoginPageCpp.badIds)
		verify(!sipBusy(parts))
		verify(parts.usernameEdit.isError)
		verify(parts.passwordEdit.isError)
		verify(!parts.domainEdit.isError)
		compare(parts.username.errorMessage, "")
		compare(parts.errorText.text, "Username and password do not match")
		// It never goes by itself; a change of the form takes it away.
		compare(parts.errorText.clearDelayMs, 0)
		parts.passwordEdit.text = "wrong-pw2"
		compare(parts.errorText.text, "")
		verify(!parts.usernameEdit.isError && !parts.passwordEdit.isError && !parts.domainEdit.isError)
		// Everything typed stays for the next try.
		compare(parts.usernameEdit.text, "dave")
		compare(signInHelper.sdkAccounts("sip.example.org", "").length, 0) // the refused account is gone
	}

	// Each failure says why: a domain without a registrar, a user it does not know, a registrar that never
	// answers (its time-out, at the tests' pace).
	function test_sipFailureSaysWhy_data() {
		return [
			{tag: "no registrar", domain: "nowhere.example.org", silent: false,
			 text: "No SIP server answers for this domain"},
			{tag: "unknown user", domain: "sip.example.org", silent: false,
			 text: "The server does not know this user name"},
			{tag: "time-out", domain: "silent.example.org", silent: true, text: "The SIP server did not answer in time"}
		]
	}
	function test_sipFailureSaysWhy(data) {
		sipSettingsSaved()
		signInHelper.setRegistrarAccount("sip.example.org", "dave", "right-pw")
		signInHelper.setRegistrarSilent(data.domain, data.silent)
		setSetting("assistantThirdPartySipAccountDomain", data.domain)
		const parts = makeSipForm()
		parts.usernameEdit.text = "erin"
		parts.passwordEdit.text = "some-pw"
		mouseClick(parts.connectionButton)
		tryCompare(parts.errorText, "text", data.text, 30000)
		verify(!sipBusy(parts))
		signInHelper.setRegistrarSilent(data.domain, false)
		tryVerify(() => signInHelper.sdkAccounts(data.domain, "").length === 0, 10000)
	}

	// The warning first, then the form; both ways to registration; the contact link opens the configured https
	// address and nothing else.
	function test_sipWarningStage() {
		sipSettingsSaved()
		setSetting("assistantGoDirectlyToThirdPartySipAccountLogin", false)
		setSetting("assistantHideCreateAccount", false)
		setSetting("assistantHideThirdPartyAccount", false)
		const page = make(sipPageComponent)
		const stack = findChild(page, "rootStackView")
		compare(stack.currentItem.objectName, "warningStage")
		const warning = findChild(stack.currentItem, "warningText")
		verify(warning.text.indexOf("require a " + applicationName + " account") > 0, warning.text)
		const back = findChild(page, "backButton")
		verify(!back.visible)
		page.showBackButton = true
		verify(back.visible)
		spy.target = page
		spy.signalName = "goToRegister"
		mouseClick(findChild(stack.currentItem, "createAccountButton"))
		mouseClick(findChild(page, "registerButton"))
		compare(spy.count, 2)
		webHelper.recordOpenedUrls()
		const link = findChild(stack.currentItem, "openLinkButton")
		mouseClick(link)
		compare(webHelper.openedUrls(), [ConstantsCpp.ContactUrl])
		verify(ConstantsCpp.ContactUrl.startsWith("https://"))
		compare("https://" + link.text, ConstantsCpp.ContactUrl)
		// Keys: up and down between the three, up to the back button while it shows.
		link.forceActiveFocus()
		keyClick(Qt.Key_Up)
		verify(back.activeFocus)
		link.forceActiveFocus()
		keyClick(Qt.Key_Down)
		verify(findChild(stack.currentItem, "createAccountButton").activeFocus)
		keyClick(Qt.Key_Down)
		verify(findChild(stack.currentItem, "continueButton").activeFocus)
		mouseClick(findChild(stack.currentItem, "continueButton"))
		tryVerify(() => stack.currentItem.objectName === "formStage" && !stack.busy, 5000)
		compare(stack.depth, 1) // replaced: no way back within the page
		verify(findChild(stack.currentItem, "usernameEdit").activeFocus, "past the warning, typing goes to the user name")
		// A hidden third-party entry takes the title, not the registration row.
		setSetting("assistantHideThirdPartyAccount", true)
		verify(!findChild(page, "titleRow").visible)
		verify(findChild(page, "registerRow").visible)
		setSetting("assistantHideCreateAccount", true)
		verify(!findChild(page, "registerRow").visible)
	}

	// Enter sends nothing; the arrows walk the form's fields.
	function test_sipFormKeys() {
		sipSettingsSaved()
		const parts = makeSipForm()
		const requests = recordRequests(parts)
		parts.usernameEdit.forceActiveFocus()
		parts.usernameEdit.text = "erin"
		keyClick(Qt.Key_Return)
		verify(parts.usernameEdit.activeFocus)
		const order = ["usernameEdit", "passwordEdit", "domainEdit", "displayName", "transportCbox",
		               "connectionIdEdit", "registrarUriEdit", "outboundProxyUriEdit"]
		for (let i = 1; i < order.length; ++i) {
			keyClick(Qt.Key_Down)
			verify(parts[order[i]].activeFocus, order[i])
		}
		for (let i = order.length - 2; i >= 0; --i) {
			keyClick(Qt.Key_Up)
			verify(parts[order[i]].activeFocus, order[i])
		}
		compare(parts.transportCbox.currentIndex, 2) // the arrows moved the focus, not the choice
		wait(300)
		compare(requests.length, 0)
		compare(parts.username.errorMessage, "")
	}

	// Frame

	Component {
		id: bareLayoutComponent
		LoginLayout {
			anchors.fill: parent
		}
	}
	Component {
		id: holderComponent
		Item {
			height: 900
		}
	}
	// The sign-in illustration shows on the sign-in pages alone, and only where it leaves the page's content room.
	function test_illustrationBesideTheContent_data() {
		return [
			{tag: "frame alone", page: bareLayoutComponent, width: 2000, shown: false},
			{tag: "sign-in", page: loginPageComponent, width: 1300, shown: true},
			{tag: "SIP warning", page: sipPageComponent, direct: false, width: 1300, shown: true},
			{tag: "SIP form, narrow", page: sipPageComponent, direct: true, width: 1300, shown: false},
			{tag: "SIP form, wide", page: sipPageComponent, direct: true, width: 2000, shown: true},
			{tag: "registration, narrow", page: registerPageComponent, width: 1300, shown: false},
			{tag: "registration, wide", page: registerPageComponent, width: 2000, shown: true}
		]
	}
	function test_illustrationBesideTheContent(data) {
		if (data.direct !== undefined) {
			sipSettingsSaved()
			setSetting("assistantGoDirectlyToThirdPartySipAccountLogin", data.direct)
		}
		// Widths in design pixels: the form's and the picture's sizes follow the screen ratio.
		const holder = createTemporaryObject(holderComponent, testCase, {width: Utils.getSizeWithScreenRatio(data.width)})
		const page = createTemporaryObject(data.page, holder)
		screenHelper.waitForFrame(page)
		const picture = findChild(page, "illustration")
		compare(picture.visible, data.shown)
		// Not even loaded where no page asks for it.
		compare(picture.source.toString() !== "", data.page !== bareLayoutComponent)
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
		// Tab goes through the lines, each showing the keyboard's frame while it has the focus.
		const names = Object.keys(lines)
		for (let i = 0; i < names.length; ++i) {
			keyClick(Qt.Key_Tab)
			for (let j = 0; j < names.length; ++j) {
				const content = findChild(findChild(popup.contentItem, names[j]), "aboutLineContent")
				compare(content.activeFocus, i === j, names[j])
				compare(findChild(content, "focusFrame").visible, i === j, names[j])
			}
		}
		// The privacy line opens the privacy policy; the others do nothing.
		webHelper.recordOpenedUrls()
		mouseClick(findChild(findChild(popup.contentItem, "versionLine"), "aboutLineContent"))
		compare(webHelper.openedUrls().length, 0)
		mouseClick(findChild(findChild(popup.contentItem, "privacyLine"), "aboutLineContent"))
		compare(webHelper.openedUrls().length, 1)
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

	// Registration

	// Stands in for RegisterPageCpp: records each request with its arguments, answers when the test says.
	Component {
		id: registerRecorderComponent
		QtObject {
			property var events: []
			signal errorInField(string field, string errorMessage)
			signal registerNewAccountFailed(string errorMessage)
			function registerNewAccount() {
				events.push(["register"].concat(Array.prototype.slice.call(arguments)))
			}
		}
	}
	Component {
		id: registerPageComponent
		RegisterPage {
			anchors.fill: parent
		}
	}
	function makeRegisterPage() {
		const page = make(registerPageComponent)
		const recorder = createTemporaryObject(registerRecorderComponent, testCase)
		page.registerBackEnd = recorder
		page.browserValidationRequested.connect(function() { recorder.events.push(["browser"]) })
		tryCompare(page, "countryCode", "33") // once the dial plans are there
		return {page: page, recorder: recorder}
	}
	function fillRegisterForm(page, data) {
		findChild(page, "usernameInput").text = data.user
		findChild(page, "pwdInput").text = data.pw
		findChild(page, "confirmPwdInput").text = data.confirm
		findChild(findChild(page, "phoneNumberInput"), "numberField").text = data.number
		findChild(page, "emailInput").text = data.email
		findChild(page, "bar").currentIndex = data.tab
		findChild(page, "termsCheckBox").checked = true
	}
	function registerMessages(page) {
		return {
			username: findChild(page, "usernameItem").errorMessage,
			password: findChild(page, "passwordItem").errorMessage,
			phone: findChild(page, "phoneNumberInput").errorMessage,
			email: findChild(page, "emailItem").errorMessage,
			other: findChild(page, "otherErrorText").text
		}
	}

	function test_registrationChecks_data() {
		const none = {username: "", password: "", phone: "", email: "", other: ""}
		function only(field, message) {
			const messages = Object.assign({}, none)
			messages[field] = message
			return messages
		}
		const form = {user: "nora", pw: "Pw-4Mx", confirm: "Pw-4Mx", number: "612345678", email: "", tab: 0}
		function row(tag, changes, messages, sent, log) {
			return {tag: tag, form: Object.assign({}, form, changes), messages: messages, sent: sent, log: log}
		}
		return [
			row("username and password empty", {user: "", pw: "", confirm: ""},
			    only("username", "Please enter a username"), null, "ERROR username"),
			row("password empty", {pw: "", confirm: "x"}, only("password", "Please enter a password"), null,
			    "ERROR password"),
			row("confirmation differs in case", {confirm: "pw-4Mx"}, only("password", "Passwords do not match"), null,
			    "ERROR confirm pwd"),
			row("confirmation with a trailing blank", {confirm: "Pw-4Mx "}, only("password", "Passwords do not match"),
			    null, "ERROR confirm pwd"),
			row("a password of 3 characters", {pw: "abc", confirm: "abc"},
			    only("password", "The password needs 6 characters or more"), null, "ERROR password rule"),
			row("a password of 5 characters", {pw: "abcde", confirm: "abcde"},
			    only("password", "The password needs 6 characters or more"), null, "ERROR password rule"),
			row("a name in capitals", {user: "Bob"}, only("username", "Use 1 to 64 lower-case letters, digits, or + _ . -"),
			    null, "ERROR username rule"),
			row("a name with a blank", {user: "no ra"},
			    only("username", "Use 1 to 64 lower-case letters, digits, or + _ . -"), null, "ERROR username rule"),
			row("a name of 65 characters", {user: "a".repeat(65)},
			    only("username", "Use 1 to 64 lower-case letters, digits, or + _ . -"), null, "ERROR username rule"),
			row("not an e-mail address", {tab: 1, email: "notanemail"},
			    only("email", "Please enter a valid email address"), null, "ERROR email rule"),
			row("an e-mail address without a dotted domain", {tab: 1, email: "nora@example"},
			    only("email", "Please enter a valid email address"), null, "ERROR email rule"),
			row("no number on the phone tab", {number: "", email: "nora@example.org"},
			    only("phone", "Please enter a phone number"), null, "ERROR phone number"),
			row("no e-mail on the e-mail tab", {tab: 1}, only("email", "Please enter an email"), null, "ERROR email"),
			row("by phone", {email: "nora@example.org"}, none, ["nora", "Pw-4Mx", "", "33", "612345678"],
			    "[RegisterPage] User: Call register"),
			row("by e-mail, the number left out", {tab: 1, number: "", email: "nora@example.org"}, none,
			    ["nora", "Pw-4Mx", "nora@example.org"], "[RegisterPage] User: Call register"),
			row("every character a name may have", {user: "n0.r+a_-"}, none,
			    ["n0.r+a_-", "Pw-4Mx", "", "33", "612345678"], "[RegisterPage] User: Call register")
		]
	}
	// One message per click, the first check that fails; a valid form asks for the browser, then registers.
	function test_registrationChecks(data) {
		const made = makeRegisterPage()
		const page = made.page
		fillRegisterForm(page, data.form)
		logHelper.captureMessages()
		mouseClick(findChild(page, "createButton"))
		compare(registerMessages(page), data.messages)
		compare(made.recorder.events, data.sent ? [["browser"], ["register"].concat(data.sent)] : [])
		compare(logHelper.capturedCount(0, data.log), 1)
		if (data.form.pw.length > 0)
			compare(logHelper.capturedCount(0, data.form.pw), 0)
		// Both password fields turn red together.
		const red = data.messages.password.length > 0
		for (const name of ["pwdInput", "confirmPwdInput"])
			compare(Qt.colorEqual(findChild(page, name).backgroundBorderColor, DefaultStyle.danger_500_main), red, name)
	}

	// Both inputs keep their texts across tabs; only the selected one is checked and sent.
	function test_registrationTabsKeepTheirTexts() {
		const made = makeRegisterPage()
		const page = made.page
		fillRegisterForm(page, {user: "nora", pw: "passwd", confirm: "passwd", number: "61", email: "n@example.org", tab: 1})
		const bar = findChild(page, "bar")
		bar.currentIndex = 0
		bar.currentIndex = 1
		compare(page.email, "n@example.org")
		compare(page.phoneNumber, "61")
		compare(page.countryCode, "33")
		mouseClick(findChild(page, "createButton"))
		compare(made.recorder.events[1], ["register", "nora", "passwd", "n@example.org"])
	}

	function test_registrationServiceAnswers_data() {
		return [
			{tag: "username", tab: 0, field: "username", at: "username", general: false},
			{tag: "password", tab: 0, field: "password", at: "password", general: false},
			{tag: "phone on its tab", tab: 0, field: "phone", at: "phone", general: false},
			{tag: "email on its tab", tab: 1, field: "email", at: "email", general: false},
			{tag: "email, hidden tab", tab: 0, field: "email", at: "email", general: true},
			{tag: "phone, hidden tab", tab: 1, field: "phone", at: "phone", general: true},
			{tag: "other field", tab: 0, field: "token", at: "", general: true},
			{tag: "failed", tab: 0, field: null, at: "", general: true}
		]
	}
	// The service's message lands under its field, or on the general line where the field is not in sight; it
	// shows as it comes, markup included.
	function test_registrationServiceAnswers(data) {
		const made = makeRegisterPage()
		const page = made.page
		findChild(page, "bar").currentIndex = data.tab
		const message = "Refused <b>by</b> the service"
		logHelper.captureMessages()
		if (data.field === null)
			made.recorder.registerNewAccountFailed(message)
		else
			made.recorder.errorInField(data.field, message)
		const messages = registerMessages(page)
		for (const field of ["username", "password", "phone", "email"])
			compare(messages[field], field === data.at ? message : "", field)
		compare(messages.other, data.general ? message : "")
		compare(findChild(page, "otherErrorText").textFormat, Text.PlainText)
		compare(logHelper.capturedCount(0, (data.field === null ? "register failed " : "set error message ") + message), 1)
		if (data.general) {
			// An empty message clears the general line.
			made.recorder.registerNewAccountFailed("")
			compare(findChild(page, "otherErrorText").text, "")
		}
	}

	// A message, the form's or the service's, stays until its field changes; a change of any field takes the
	// service's general message away.
	function test_registrationMessagesStayUntilTheFieldChanges() {
		const made = makeRegisterPage()
		const page = made.page
		fillRegisterForm(page, {user: "nora", pw: "abc", confirm: "abc", number: "612345678", email: "", tab: 0})
		mouseClick(findChild(page, "createButton"))
		const password = findChild(page, "passwordItem")
		compare(password.errorMessage, "The password needs 6 characters or more")
		for (const item of [password, findChild(page, "usernameItem"), findChild(page, "emailItem")])
			compare(findChild(item, "errorText").clearDelayMs, 0, item.objectName)
		compare(findChild(findChild(page, "phoneNumberInput"), "errorText").clearDelayMs, 0)
		compare(findChild(page, "otherErrorText").clearDelayMs, 0)
		// Another field's change leaves it.
		findChild(page, "usernameInput").text = "norah"
		compare(password.errorMessage, "The password needs 6 characters or more")
		findChild(page, "confirmPwdInput").text = "abcd"
		compare(password.errorMessage, "")
		// The service's answers likewise.
		made.recorder.errorInField("username", "This user name is taken.")
		made.recorder.registerNewAccountFailed("Try again later.")
		compare(findChild(page, "usernameItem").errorMessage, "This user name is taken.")
		compare(findChild(page, "otherErrorText").text, "Try again later.")
		findChild(page, "usernameInput").text = "nora2"
		compare(findChild(page, "usernameItem").errorMessage, "")
		compare(findChild(page, "otherErrorText").text, "")
	}

	// Create follows the terms box; a click on the text toggles it, a click on a link opens its page only.
	function test_registrationTerms() {
		const page = makeRegisterPage().page
		const box = findChild(page, "termsCheckBox")
		const create = findChild(page, "createButton")
		const text = findChild(page, "privacyLinkText")
		compare(box.checked, false)
		compare(create.enabled, false)
		compare(box.Accessible.name, "I accept the terms of use and the privacy policy")
		webHelper.recordOpenedUrls()
		mouseClick(text, 3, text.height / 2)
		compare(box.checked, true)
		compare(create.enabled, true)
		const found = {}
		for (let x = 0; x < text.width; x += 2) {
			const link = text.linkAt(x, text.height / 2)
			if (link.length > 0 && found[link] === undefined)
				found[link] = x + 1
		}
		compare(Object.keys(found).sort(), [ConstantsCpp.CguUrl, ConstantsCpp.PrivatePolicyUrl].sort())
		mouseClick(text, found[ConstantsCpp.CguUrl], text.height / 2)
		mouseClick(text, found[ConstantsCpp.PrivatePolicyUrl], text.height / 2)
		compare(webHelper.openedUrls(), [ConstantsCpp.CguUrl, ConstantsCpp.PrivatePolicyUrl])
		compare(box.checked, true)
		verify(ConstantsCpp.CguUrl.startsWith("https://") && ConstantsCpp.PrivatePolicyUrl.startsWith("https://"))
		// A link a translation would slip in goes nowhere.
		for (const link of ["https://elsewhere.example/", "javascript:alert(1)", "file:///etc/passwd"])
			page._openTermsLink(link)
		compare(webHelper.openedUrls().length, 2)
		mouseClick(text, 3, text.height / 2)
		compare(create.enabled, false)
	}

	// Enter in a field sends nothing; the back and login buttons go back to sign-in.
	function test_registrationKeysAndButtons() {
		const made = makeRegisterPage()
		const page = made.page
		fillRegisterForm(page, {user: "nora", pw: "p", confirm: "p", number: "61", email: "", tab: 0})
		findChild(page, "pwdInput").forceActiveFocus()
		keyClick(Qt.Key_Return)
		keyClick(Qt.Key_Enter)
		compare(made.recorder.events, [])
		spy.target = page
		spy.signalName = "returnToLogin"
		logHelper.captureMessages()
		mouseClick(findChild(page, "backButton"))
		mouseClick(findChild(page, "loginButton"))
		compare(spy.count, 2)
		compare(logHelper.capturedCount(0, "[RegisterPage] User: return"), 2)
		compare(findChild(page, "domainBox").enabled, false)
		compare(findChild(page, "domainBox").currentText, "@" + SettingsCpp.defaultDomain)
		verify(SettingsCpp.defaultDomain.length > 0)
	}

	// Registration code

	Component {
		id: checkingPageComponent
		RegisterCheckingPage {
			anchors.fill: parent
		}
	}
	function cellTexts(page) {
		return [0, 1, 2, 3].map(function(i) { return findChild(page, "cell" + i).text })
	}
	function makeCheckingPage() {
		const page = make(checkingPageComponent)
		spy.target = page
		spy.signalName = "sendCode"
		return page
	}
	function verifyNoDigitLogged() {
		for (const digit of ["0", "1", "2", "3", "4", "5", "6", "7", "8", "9"])
			for (const type of [0, 1, 2, 4])
				compare(logHelper.capturedCount(type, digit), 0, "digit " + digit + " at level " + type)
	}

	function test_codeTitles_data() {
		return [
			{tag: "phone", email: false, title: "Register | Confirm your phone number",
			 text: "We have sent you a verification code to your phone number +33 6 12<br> Please enter it below"},
			{tag: "email", email: true, title: "Register | Confirm your email",
			 text: "We have sent you a verification code to your email a&lt;b&gt;@example.org<br> Please enter it below"}
		]
	}
	function test_codeTitles(data) {
		const page = make(checkingPageComponent)
		page.registerWithEmail = data.email
		page.address = data.email ? "a<b>@example.org" : "+33 6 12"
		compare(findChild(page, "pageTitle").text, data.title)
		compare(findChild(page, "explanation").text, data.text)
	}

	// Typed digits move along the cells; the fourth sends the code once and empties code.
	function test_codeTyped() {
		const page = makeCheckingPage()
		logHelper.captureMessages()
		mouseClick(findChild(page, "cell0"))
		for (const key of [Qt.Key_1, Qt.Key_2, Qt.Key_3])
			keyClick(key)
		compare(page.code, "123")
		verify(findChild(page, "cell3").activeFocus)
		keyClick(Qt.Key_4)
		compare(spy.count, 1)
		compare(spy.signalArguments[0][0], "1234")
		compare(page.code, "")
		compare(cellTexts(page), ["1", "2", "3", "4"])
		verify(findChild(page, "cell3").activeFocus)
		// A corrected second digit, then a new fourth: the four shown go out.
		mouseClick(findChild(page, "cell1"))
		keyClick(Qt.Key_Home)
		keyClick(Qt.Key_7) // over the 2
		verify(findChild(page, "cell2").activeFocus)
		compare(spy.count, 1)
		mouseClick(findChild(page, "cell3"))
		keyClick(Qt.Key_Home)
		keyClick(Qt.Key_9)
		compare(spy.count, 2)
		compare(spy.signalArguments[1][0], "1739")
		// A digit deleted: the focus goes back a cell.
		keyClick(Qt.Key_End)
		keyClick(Qt.Key_Backspace)
		compare(findChild(page, "cell3").text, "")
		tryVerify(function() { return findChild(page, "cell2").activeFocus })
		compare(spy.count, 2)
		verifyNoDigitLogged()
	}

	// Backspace in an empty cell deletes nothing and goes back; from the first cell, to the back button.
	function test_codeBackspace() {
		const page = makeCheckingPage()
		mouseClick(findChild(page, "cell2"))
		keyClick(Qt.Key_Backspace)
		verify(findChild(page, "cell1").activeFocus)
		keyClick(Qt.Key_Backspace)
		keyClick(Qt.Key_Backspace)
		verify(findChild(page, "backButton").activeFocus)
		mouseClick(findChild(page, "cell3"))
		keyClick(Qt.Key_5)
		compare(spy.count, 1) // the fourth cell alone sends what there is
		compare(spy.signalArguments[0][0], "5")
		// The first cell's digit deleted: the focus stays.
		mouseClick(findChild(page, "cell0"))
		keyClick(Qt.Key_6)
		verify(findChild(page, "cell1").activeFocus)
		mouseClick(findChild(page, "cell0"))
		keyClick(Qt.Key_End)
		keyClick(Qt.Key_Backspace)
		compare(findChild(page, "cell0").text, "")
		verify(findChild(page, "cell0").activeFocus)
	}

	function test_codePaste_data() {
		return [
			{tag: "six digits", clipboard: "123456", cells: ["1", "2", "3", "4"], sent: ["1234"]},
			{tag: "a letter", clipboard: "12a4", cells: ["", "", "", ""], sent: []},
			{tag: "a leading blank", clipboard: " 1234", cells: ["", "", "", ""], sent: []},
			{tag: "empty", clipboard: "", cells: ["", "", "", ""], sent: []},
			{tag: "two digits", clipboard: "12", cells: ["1", "2", "", ""], sent: []}
		]
	}
	// Ctrl+V hands the clipboard to every cell: digits only, one per cell, the fourth sends.
	function test_codePaste(data) {
		const page = makeCheckingPage()
		appHelper.setClipboardText(data.clipboard)
		mouseClick(findChild(page, "cell0"))
		logHelper.captureMessages()
		keyPress(Qt.Key_Control)
		compare(page.ctrlIsPressed, true)
		keyClick(Qt.Key_V, Qt.ControlModifier)
		keyRelease(Qt.Key_Control)
		compare(page.ctrlIsPressed, false)
		compare(cellTexts(page), data.cells)
		compare(spy.signalArguments.map(function(args) { return args[0] }), data.sent)
		compare(page.code, data.sent.length > 0 ? "" : data.cells.join(""))
		compare(logHelper.capturedCount(0, "ctrl is pressed true"), 1)
		compare(logHelper.capturedCount(0, "ctrl is pressed false"), 1)
		if (data.clipboard.length > 0)
			compare(logHelper.capturedCount(0, data.clipboard), 0)
		verifyNoDigitLogged()
		// The same digits again change no cell: nothing more is sent.
		keyPress(Qt.Key_Control)
		keyClick(Qt.Key_V, Qt.ControlModifier)
		keyRelease(Qt.Key_Control)
		compare(spy.count, data.sent.length)
	}

	// The host's message under the cells, every cell bordered, until it is cleared.
	function test_codeError() {
		const page = makeCheckingPage()
		const cell = findChild(page, "cell0")
		verify(!cell.isError)
		page.errorMessage = "Wrong code"
		compare(findChild(findChild(page, "codeItemLayout"), "errorText").text, "Wrong code")
		for (let i = 0; i < 4; ++i)
			verify(findChild(page, "cell" + i).isError)
		page.errorMessage = ""
		verify(!cell.isError)
		// The back and resend buttons: their log line, and only back leaves; resend asks for a new code.
		logHelper.captureMessages()
		let resends = 0
		page.resendCodeRequested.connect(() => ++resends)
		spy.signalName = "returnToRegister"
		mouseClick(findChild(page, "resendButton"))
		compare(resends, 1)
		compare(spy.count, 0)
		mouseClick(findChild(page, "backButton"))
		compare(spy.count, 1)
		compare(logHelper.capturedCount(0, "[RegisterCheckingPage] User: Resend code"), 1)
		compare(logHelper.capturedCount(0, "[RegisterCheckingPage] User: return to register"), 1)
	}
}

