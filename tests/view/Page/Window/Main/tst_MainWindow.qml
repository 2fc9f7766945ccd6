import QtQuick
import QtQuick.Controls
import QtTest
import ViewTest
import Kestrova
import SettingsCpp
import UtilsCpp
import DesktopToolsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The main window's pages as the core and the accounts come and go, and the functions every window offers.
ViewTestCase {
	id: testCase
	name: "MainWindow"
	when: windowShown

	Component {
		id: windowComponent
		MainWindow {}
	}
	Component {
		id: callsWindowComponent
		CallsWindow {}
	}
	// Stands in for the account list: its readiness and whether it holds an account.
	Component {
		id: accountsComponent
		QtObject {
			property bool isInitialized: false
			property bool haveAccount: false
		}
	}

	property bool savedFirstLaunch
	property bool savedGoToSip
	// A case that signed in to the demo service: its accounts go with it, the next files start without them.
	property bool signedInToDemo: false

	function initTestCase() {
		savedFirstLaunch = SettingsCpp.getFirstLaunch()
		savedGoToSip = SettingsCpp.assistantGoDirectlyToThirdPartySipAccountLogin
	}

	function cleanup() {
		logHelper.stopCapture()
		appHelper.setVideoCodecs([])
		appHelper.setCodecDigestKnown(false)
		AppCpp.coreStarted = false
		SettingsCpp.setFirstLaunch(savedFirstLaunch)
		setGoToSip(savedGoToSip)
		if (signedInToDemo) signInHelper.removeSdkAccounts(SettingsCpp.defaultDomain)
		signedInToDemo = false
		signInHelper.forgetAccountAnswers()
		RegisterPageCpp.validationPollInterval = 2000
	}

	// The setting reaches the settings mirror asynchronously.
	function setGoToSip(value) {
		SettingsCpp.assistantGoDirectlyToThirdPartySipAccountLogin = value
		tryCompare(SettingsCpp, "assistantGoDirectlyToThirdPartySipAccountLogin", value)
	}

	function pageOf(window) {
		var stack = findChild(window.contentItem, "pageStack")
		return stack && stack.currentItem ? stack.currentItem.objectName : ""
	}

	function makeWindow(accounts) {
		var window = createTemporaryObject(windowComponent, null, {accountProxy: accounts})
		verify(window !== null)
		return window
	}

	function test_signOnPageLeavesWhenTheCoreHasStarted() {
		AppCpp.coreStarted = false
		var window = makeWindow(createTemporaryObject(accountsComponent, testCase))
		window.openSSOPage()
		compare(pageOf(window), "ssoPage")
		AppCpp.coreStarted = true
		compare(pageOf(window), "mainPage")
		// No page of its own when the core stops: a new sign-on shows its page again.
		AppCpp.coreStarted = false
		compare(pageOf(window), "mainPage")
		window.openSSOPage()
		compare(pageOf(window), "ssoPage")
		AppCpp.coreStarted = true
		compare(pageOf(window), "mainPage")
	}

	// Once the splash has gone, a late start of the core or a late account list leaves the page alone.
	function test_otherPagesStayWhenTheCoreStarts() {
		AppCpp.coreStarted = false
		var accounts = createTemporaryObject(accountsComponent, testCase)
		var window = makeWindow(accounts)
		var stack = findChild(window.contentItem, "pageStack")
		compare(stack.currentItem.objectName, "splashPage")
		window.openMainPage(false)
		var page = stack.currentItem
		compare(page.objectName, "mainPage")
		AppCpp.coreStarted = true
		accounts.isInitialized = true
		compare(stack.currentItem, page)
	}

	function test_startPage_data() {
		return [
			{tag: "account, first launch, SIP", account: true, first: true, sip: true, page: "mainPage"},
			{tag: "account, first launch", account: true, first: true, sip: false, page: "mainPage"},
			{tag: "account, SIP", account: true, first: false, sip: true, page: "mainPage"},
			{tag: "account", account: true, first: false, sip: false, page: "mainPage"},
			{tag: "first launch, SIP", account: false, first: true, sip: true, page: "welcomePage"},
			{tag: "first launch", account: false, first: true, sip: false, page: "welcomePage"},
			{tag: "SIP", account: false, first: false, sip: true, page: "sipLoginPage"},
			{tag: "nothing", account: false, first: false, sip: false, page: "loginPage"}
		]
	}
	// The splash stays until the core has started, the accounts are read and the program, which held the page
	// while it showed the window, lets it go, in any order; the last of them makes the page at once.
	function test_startPage(data) {
		SettingsCpp.setFirstLaunch(data.first)
		setGoToSip(data.sip)
		const orders = [["core", "accounts", "release"], ["core", "release", "accounts"],
		                ["accounts", "core", "release"], ["accounts", "release", "core"],
		                ["release", "core", "accounts"], ["release", "accounts", "core"]]
		for (const order of orders) {
			AppCpp.coreStarted = false
			var accounts = createTemporaryObject(accountsComponent, testCase, {haveAccount: data.account})
			var window = createTemporaryObject(windowComponent, null, {accountProxy: accounts, startHeld: true})
			verify(window !== null)
			for (let step = 0; step < order.length; ++step) {
				compare(pageOf(window), "splashPage", order.join(", ") + ": before " + order[step])
				if (order[step] === "core")
					AppCpp.coreStarted = true
				else if (order[step] === "accounts")
					accounts.isInitialized = true
				else
					window.startHeld = false
			}
			compare(pageOf(window), data.page, order.join(", "))
			// Made once, without a transition: the page is the only one and is in place.
			var stack = findChild(window.contentItem, "pageStack")
			compare(stack.depth, 1)
			verify(!stack.busy)
			window.destroy()
			wait(0)
		}
	}

	// A window made when everything is ready chooses at once.
	function test_startPageWhenReadyAtCreation() {
		SettingsCpp.setFirstLaunch(true)
		AppCpp.coreStarted = true
		var window = makeWindow(createTemporaryObject(accountsComponent, testCase, {isInitialized: true}))
		compare(pageOf(window), "welcomePage")
	}

	function test_choiceAgainOnTheSettingAndTheLastAccountRemoved() {
		SettingsCpp.setFirstLaunch(false)
		setGoToSip(false)
		AppCpp.coreStarted = true
		var accounts = createTemporaryObject(accountsComponent, testCase, {isInitialized: true, haveAccount: true})
		var window = makeWindow(accounts)
		var stack = findChild(window.contentItem, "pageStack")
		compare(pageOf(window), "mainPage")
		var mainPage = stack.currentItem
		setGoToSip(true)
		compare(stack.currentItem, mainPage) // still an account: the same page, not a new one
		accounts.haveAccount = false
		compare(pageOf(window), "sipLoginPage")
		setGoToSip(false)
		compare(pageOf(window), "loginPage")
		// A new account does not take the user away from the page; the account's own step opens the main page.
		accounts.haveAccount = true
		compare(pageOf(window), "loginPage")
	}

	function test_welcomeLeadsToTheSignInOnce() {
		SettingsCpp.setFirstLaunch(true)
		setGoToSip(false)
		AppCpp.coreStarted = true
		var window = makeWindow(createTemporaryObject(accountsComponent, testCase, {isInitialized: true}))
		window.show() // transitions run while the window shows
		var stack = findChild(window.contentItem, "pageStack")
		compare(pageOf(window), "welcomePage")
		stack.currentItem.startButtonPressed()
		tryCompare(stack, "busy", false)
		compare(pageOf(window), "loginPage")
		compare(stack.depth, 1)
		compare(SettingsCpp.getFirstLaunch(), false)
	}

	function test_signInPagesNavigation() {
		SettingsCpp.setFirstLaunch(false)
		setGoToSip(false)
		AppCpp.coreStarted = true
		var accounts = createTemporaryObject(accountsComponent, testCase, {isInitialized: true})
		var window = makeWindow(accounts)
		window.show() // transitions run while the window shows
		var stack = findChild(window.contentItem, "pageStack")
		var login = stack.currentItem
		compare(login.objectName, "loginPage")
		compare(login.showBackButton, false)
		login.useSIPButtonClicked()
		tryCompare(stack, "busy", false)
		compare(pageOf(window), "sipLoginPage")
		compare(stack.currentItem.showBackButton, true) // the sign-in page lies beneath
		stack.currentItem.goBack()
		tryCompare(stack, "busy", false)
		compare(stack.currentItem, login)
		login.goToRegister()
		tryCompare(stack, "busy", false)
		compare(pageOf(window), "registerPage")
		stack.currentItem.returnToLogin()
		tryCompare(stack, "busy", false)
		compare(pageOf(window), "loginPage")
		// Re-authentication waits while a sign-in page shows.
		window.reauthenticateAccount("alice", "sip.example.org", null)
		compare(window.authenticationDialog, null)
	}

	// A sign-in's account is in the list while it registers and goes when the server refuses it: the page that
	// asked stays, to say why (the other provider's form too, over the sign-in page).
	function test_aRefusedSignInKeepsItsPage() {
		SettingsCpp.setFirstLaunch(false)
		setGoToSip(false)
		AppCpp.coreStarted = true
		var accounts = createTemporaryObject(accountsComponent, testCase, {isInitialized: true})
		var window = makeWindow(accounts)
		window.show()
		var stack = findChild(window.contentItem, "pageStack")
		var login = stack.currentItem
		login.useSIPButtonClicked()
		tryCompare(stack, "busy", false)
		var form = stack.currentItem
		compare(form.objectName, "sipLoginPage")
		accounts.haveAccount = true
		accounts.haveAccount = false
		compare(stack.currentItem, form)
		compare(stack.depth, 2)
		form.goBack()
		tryCompare(stack, "busy", false)
		compare(stack.currentItem, login)
	}

	Component {
		id: carriedVideoCodecsComponent
		PayloadTypeProxy {
			filterType: PayloadTypeProxy.Video | PayloadTypeProxy.NotDownloadable
		}
	}
	Component {
		id: downloadableVideoCodecsComponent
		PayloadTypeProxy {
			filterType: PayloadTypeProxy.Video | PayloadTypeProxy.Downloadable
		}
	}
	function shownDialogs(window) {
		return screenHelper.objectsWithProperty(findChild(window.contentItem, "popups"), "details")
	}
	// A sign-in that succeeds proposes the H.264 codec while the core lacks that very codec, in a build that can
	// check its archive. A build that cannot lists it as not available and offers nothing.
	function test_h264ProposedAfterSignIn_data() {
		return [
			{tag: "the core lacks H264", codecs: [], digest: true, user: "codecs-lacking", proposed: true},
			{tag: "the core carries h264", codecs: ["VP8", "h264"], digest: true, user: "codecs-lower", proposed: true},
			{tag: "the core carries H264", codecs: ["VP8", "H264"], digest: true, user: "codecs-carrying",
			 proposed: false},
			{tag: "no digest known", codecs: [], digest: false, user: "codecs-unchecked", proposed: false}
		]
	}
	function test_h264ProposedAfterSignIn(data) {
		appHelper.setVideoCodecs(data.codecs)
		appHelper.setCodecDigestKnown(data.digest)
		SettingsCpp.setFirstLaunch(false)
		setGoToSip(false)
		AppCpp.coreStarted = true
		var window = makeWindow(createTemporaryObject(accountsComponent, testCase, {isInitialized: true}))
		compare(pageOf(window), "loginPage")
		// The builds come back in order: once this later list has its rows, the window's has its own.
		var carried = createTemporaryObject(carriedVideoCodecsComponent, testCase)
		tryVerify(function() { return carried.count > 0 }, 10000)
		compare(shownDialogs(window).length, 0)
		// Listed while the core lacks it, available only with a digest to check its archive against.
		var downloadable = createTemporaryObject(downloadableVideoCodecsComponent, testCase)
		var lacking = data.codecs.indexOf("H264") < 0
		tryCompare(downloadable, "count", lacking ? 1 : 0, 10000)
		if (lacking) {
			var h264 = downloadable.getAt(0).core
			compare(h264.mimeType, "H264")
			compare(h264.available, data.digest)
		}
		signedInToDemo = true
		LoginPageCpp.login(data.user, "pw-codec-7Qz")
		// The state may still say Ok from an earlier sign-in: the page tells when this one has succeeded.
		tryVerify(function() { return pageOf(window) === "mainPage" }, 10000)
		compare(LoginPageCpp.registrationState, KestrovaEnums.RegistrationState.Ok)
		var dialogs = shownDialogs(window)
		if (!data.proposed) {
			compare(dialogs.length, 0)
			return
		}
		compare(dialogs.length, 1)
		compare(dialogs[0].text, "Codec installation")
		compare(dialogs[0].details, "Download codec H264 (Provided by CISCO SYSTEM,INC) ?")
		// Refused: nothing is fetched, and the dialog goes.
		var gone = false
		dialogs[0].Component.destruction.connect(function() { gone = true })
		dialogs[0].close()
		tryVerify(function() { return gone })
	}

	// A second account from the account switcher's add-account entry: the sign-in choices, back to the main page
	// with the new account as the default one, and both kept for the next start.
	function test_secondAccountFromTheSwitcher() {
		SettingsCpp.setFirstLaunch(false)
		setGoToSip(false)
		AppCpp.coreStarted = true
		signedInToDemo = true
		var window = createTemporaryObject(windowComponent, null)
		window.show()
		var stack = findChild(window.contentItem, "pageStack")
		tryVerify(function() { return pageOf(window) === "loginPage" && !stack.busy }, 20000)
		var first = "sip:first-user@" + SettingsCpp.defaultDomain
		var second = "sip:second-user@" + SettingsCpp.defaultDomain
		LoginPageCpp.login("first-user", "pw-first-8Kq")
		tryVerify(function() { return pageOf(window) === "mainPage" && !stack.busy }, 20000)
		var main = stack.currentItem
		tryVerify(function() {
			var account = main.accountProxy.defaultAccount
			return account && account.core && account.core.identityAddress === first
		}, 10000)
		var switcher = findChild(main, "accountSwitcher")
		mouseClick(switcher)
		tryCompare(switcher.popup, "opened", true)
		mouseClick(findChild(switcher.popup.contentItem, "addAccountButton"))
		tryVerify(function() { return pageOf(window) === "loginPage" && !stack.busy }, 10000)
		verify(stack.currentItem.showBackButton, "back to the main page without a new account")
		var form = findChild(stack.currentItem, "loginForm")
		findChild(form, "usernameEdit").text = "second-user"
		findChild(form, "passwordEdit").text = "pw-second-3Rt"
		mouseClick(findChild(form, "connectionButton"))
		tryVerify(function() { return pageOf(window) === "mainPage" && !stack.busy }, 20000)
		main = stack.currentItem
		tryVerify(function() {
			var account = main.accountProxy.defaultAccount
			return account && account.core && account.core.identityAddress === second && main.accountProxy.count === 2
		}, 10000, "the new account is the default one, beside the first")
		// What the next start reads.
		verify(settingsHelper.writeFile())
		var stored = settingsHelper.readInFreshProcess()
		compare(stored.defaultAccount, second)
		compare(stored.accounts.slice().sort(), [first, second].sort())
	}

	// "Resend code" on the code page of a new account, against the demo account service: what the user is told
	// when the service sent a new code, and when it refused (its own message, or ours when it gave none).
	function test_resendCode_data() {
		return [
			{tag: "sent by e-mail", user: "rosa-mail", email: "rosa@example.org", number: "",
			 address: "rosa@example.org", title: "Code sent", success: true,
			 text: "A new code was sent to your email rosa@example.org"},
			{tag: "sent by SMS", user: "rosa-sms", email: "", number: "612345678",
			 address: "+33612345678", title: "Code sent", success: true,
			 text: "A new code was sent to your phone number +33612345678"},
			{tag: "refused with the service's message", user: "rosa-busy", email: "busy@example.org", number: "",
			 address: "busy@example.org", refuse: "Too many codes asked, try again in an hour",
			 title: "Error while creating", success: false, text: "Too many codes asked, try again in an hour"},
			{tag: "refused without a message", user: "rosa-mute", email: "", number: "698765431",
			 address: "+33698765431", refuse: "", title: "Error while creating", success: false,
			 text: "The code could not be sent again"}
		]
	}
	function test_resendCode(data) {
		SettingsCpp.setFirstLaunch(false)
		setGoToSip(false)
		AppCpp.coreStarted = true
		signedInToDemo = true
		webHelper.recordOpenedUrls()
		const window = createTemporaryObject(windowComponent, null)
		window.show()
		const stack = findChild(window.contentItem, "pageStack")
		tryVerify(() => pageOf(window) === "loginPage" && !stack.busy, 20000)
		stack.currentItem.goToRegister()
		tryVerify(() => pageOf(window) === "registerPage" && !stack.busy, 10000)
		RegisterPageCpp.validationPollInterval = 200
		// SendEmailLinkingCodeByEmail or SendPhoneNumberLinkingCodeBySms.
		const sendType = data.email.length > 0 ? 6 : 4
		const earlier = signInHelper.accountRequests(sendType).length
		RegisterPageCpp.registerNewAccount(data.user, "pw-Resend-5Xq", data.email, data.number.length > 0 ? "33" : "",
		                                   data.number)
		tryVerify(() => pageOf(window) === "checkingPage" && !stack.busy, 20000, "the code page")
		const checking = stack.currentItem
		compare(checking.address, data.address)
		const sends = signInHelper.accountRequests(sendType).length
		compare(sends, earlier + 1, "the first code")
		if (data.refuse !== undefined)
			signInHelper.scriptAccountError(sendType, 429, data.refuse)
		const toasts = findChild(window.contentItem, "toasts")
		const before = toasts.shown.slice()
		mouseClick(findChild(checking, "resendButton"))
		let toast = null
		tryVerify(() => {
			const added = toasts.shown.filter(t => t && before.indexOf(t) < 0)
			toast = added.length > 0 ? added[0] : null
			return toast !== null
		}, 10000, "a message for the user")
		compare(toast.title, data.title)
		compare(toast.description, data.text)
		compare(toast.isSuccess, data.success)
		compare(signInHelper.accountRequests(sendType).length, sends + 1, "the service was asked once more")
		// Still on the code page, the code still to type.
		compare(pageOf(window), "checkingPage")
		wait(200)
		compare(toasts.shown.filter(t => t && before.indexOf(t) < 0).length, 1, "one message")
	}

	// Its size on a real screen: xcb_MainWindow.qml.
	function test_minimumSizeAndPlace() {
		var window = makeWindow(createTemporaryObject(accountsComponent, testCase))
		// Design pixels, as every size of the views.
		compare(window.minimumWidth, Utils.getSizeWithScreenRatio(1020))
		compare(window.minimumHeight, Utils.getSizeWithScreenRatio(700))
		compare(window.x, 0)
		compare(window.y, 0)
	}

	// Requests from other views open the main page on the tab that answers them, over whatever page was shown.
	function test_requestsOpenTheMainPageOnTheirTab_data() {
		return [
			{tag: "conversation", call: "displayChatPage", args: ["sip:carol@example.org"], tab: 2},
			{tag: "meeting", call: "scheduleMeeting", args: ["Review", ["sip:carol@example.org"]], tab: 3},
			{tag: "contact", call: "displayContactPage", args: ["sip:carol@example.org"], tab: 1, pending: true},
			{tag: "new contact", call: "displayCreateContactPage", args: ["Carol", "sip:carol@example.org"], tab: 1},
		]
	}
	function test_requestsOpenTheMainPageOnTheirTab(data) {
		SettingsCpp.setLastActiveTabIndex(0)
		var window = makeWindow(createTemporaryObject(accountsComponent, testCase, {isInitialized: true}))
		compare(pageOf(window), "splashPage")
		// No contact holds the address: the Contacts tab keeps it pending, each time.
		if (data.pending)
			ignoreWarning(/Abstract not selected yet: sip:carol@example\.org/)
		window[data.call].apply(window, data.args)
		compare(pageOf(window), "mainPage")
		var layout = findChild(window.contentItem, "pageStack").currentItem
		compare(layout.tabbar.currentIndex, data.tab)
		if (data.tab === 2)
			tryCompare(layout.currentTabPage(), "remoteAddress", "sip:carol@example.org")
		// Again from another tab: the same main page, switched.
		layout.tabbar.setCurrentIndex(0)
		if (data.pending)
			ignoreWarning(/Abstract not selected yet: sip:carol@example\.org/)
		window[data.call].apply(window, data.args)
		compare(findChild(window.contentItem, "pageStack").currentItem, layout)
		compare(layout.tabbar.currentIndex, data.tab)
	}

	// Contacts as the views hand them: a core with its addresses.
	function contact(defaultAddress, addresses, phoneNumbers, sipAddresses) {
		return {core: {fullName: "Ada <b>L</b>", defaultAddress: defaultAddress, allAddresses: addresses || [],
		               phoneNumbers: phoneNumbers || [], addresses: sipAddresses || []}}
	}

	function test_startCallWithContact_data() {
		return [
			{tag: "default address", contact: contact("sip:ada@example.org", [{label: "SIP", address: "sip:ada@example.org"}]),
			 video: true, called: ["sip:ada@example.org"]},
			{tag: "first phone number", contact: contact("", [], [{label: "Mobile", address: "+33600000000"}]),
			 video: false, called: ["+33600000000"]},
			{tag: "nothing to call", contact: contact("", [], []), video: false, called: []},
			{tag: "no contact", contact: null, video: false, called: []}
		]
	}
	function test_startCallWithContact(data) {
		var window = makeWindow(createTemporaryObject(accountsComponent, testCase))
		var calls = []
		window.callStarter = function(address, options) { calls.push({address: address, options: options}) }
		logHelper.captureMessages()
		var chooser = window.startCallWithContact(data.contact, data.video)
		compare(chooser, null)
		compare(calls.length, data.called.length)
		for (var i = 0; i < calls.length; ++i) {
			compare(calls[i].address, data.called[i])
			compare(calls[i].options.localVideoEnabled, data.video)
			compare(Object.keys(calls[i].options).length, 1)
		}
		compare(logHelper.capturedCount(0, "START CALL WITH"), data.contact ? 1 : 0)
	}

	function test_addressChooser_data() {
		return [{tag: "click", key: 0}, {tag: "return", key: Qt.Key_Return}, {tag: "enter", key: Qt.Key_Enter},
		        {tag: "space", key: Qt.Key_Space}, {tag: "escape", key: Qt.Key_Escape},
		        {tag: "tab to close and back", key: Qt.Key_Return, tab: true}]
	}
	// Two addresses: the user picks, and only the picked one is called; Escape calls nothing. Tab goes between the
	// rows and the close button.
	function test_addressChooser(data) {
		var window = makeWindow(createTemporaryObject(accountsComponent, testCase))
		window.show()
		window.requestActivate()
		tryCompare(window, "active", true)
		var calls = []
		window.callStarter = function(address, options) { calls.push({address: address, options: options}) }
		var c = contact("sip:ada@example.org", [{label: "SIP", address: "sip:ada@example.org"},
		                                        {label: "Work", address: "sip:ada@work.example.org"}])
		var chooser = window.startCallWithContact(c, true)
		verify(chooser !== null)
		tryCompare(chooser, "opened", true)
		compare(calls.length, 0)
		var list = findChild(chooser.contentItem, "addressList")
		tryCompare(list, "count", 2)
		verify(list.activeFocus)
		compare(list.currentIndex, 0)
		var closed = false
		chooser.closed.connect(function() { closed = true })
		if (data.key === 0) {
			tryVerify(function() { return list.itemAtIndex(1) !== null })
			mouseClick(list.itemAtIndex(1))
		} else {
			if (data.tab) {
				keyClick(Qt.Key_Tab)
				verify(findChild(chooser.contentItem, "closeButton").activeFocus)
				keyClick(Qt.Key_Tab)
				verify(list.activeFocus)
				keyClick(Qt.Key_Backtab, Qt.ShiftModifier)
				verify(findChild(chooser.contentItem, "closeButton").activeFocus)
				keyClick(Qt.Key_Backtab, Qt.ShiftModifier)
				verify(list.activeFocus)
				compare(list.currentIndex, 0)
			}
			keyClick(Qt.Key_Down)
			keyClick(data.key)
		}
		tryVerify(function() { return closed })
		if (data.key === Qt.Key_Escape) {
			wait(50)
			compare(calls.length, 0)
			return
		}
		compare(calls.length, 1)
		compare(calls[0].address, "sip:ada@work.example.org")
		compare(calls[0].options.localVideoEnabled, true)
	}

	function test_transferAndMessageUseTheChosenAddress() {
		var window = makeWindow(createTemporaryObject(accountsComponent, testCase))
		var transferred = []
		var call = {core: {lTransferCall: function(address) { transferred.push(address) }}}
		compare(window.transferCallToContact(call, contact("sip:bob@example.org")), null)
		compare(transferred, ["sip:bob@example.org"])
		compare(window.transferCallToContact(null, contact("sip:bob@example.org")), null)
		compare(window.transferCallToContact(call, null), null)
		compare(transferred.length, 1)
		// The main window shows the conversation of the address on its main page.
		window.sendMessageToContact(contact("sip:bob@example.org"))
		compare(pageOf(window), "mainPage")
		// A conversation is offered at the SIP addresses only, not at the phone numbers the calls offer.
		const phone = {label: "Mobile", address: "+33600000000"}
		const home = {label: "SIP", address: "sip:bob@example.org"}
		compare(window.sendMessageToContact(contact("sip:bob@example.org", [phone, home], [phone], [home])), null)
		const work = {label: "Work", address: "sip:bob@work.example.org"}
		const chooser = window.sendMessageToContact(contact("sip:bob@example.org", [phone, home, work], [phone], [home, work]))
		verify(chooser !== null)
		tryCompare(findChild(chooser.contentItem, "addressList"), "count", 2)
		chooser.close()
	}

	// A call is never sent to the party it is with, however the contact writes that party's address: the window
	// says why instead, and a contact's other address is still a target.
	function test_transferToTheCallsOwnParty_data() {
		return [
			{tag: "the same address", address: "sip:bob@example.org", refused: true},
			{tag: "a name, parameters, the host in capitals", address: "\"Bob\" <sip:bob@EXAMPLE.org;transport=tcp>",
			 refused: true},
			{tag: "a secure address of the party", address: "sips:bob@example.org", refused: true},
			{tag: "another user of that host", address: "sip:bobby@example.org", refused: false},
			{tag: "the party's user on another host", address: "sip:bob@work.example.org", refused: false}
		]
	}
	function test_transferToTheCallsOwnParty(data) {
		var window = makeWindow(createTemporaryObject(accountsComponent, testCase))
		var transferred = []
		var call = {core: {remoteAddress: "sip:bob@example.org", remoteName: "Bob B",
		                   lTransferCall: function(address) { transferred.push(address) }}}
		compare(window.transferCallToContact(call, contact(data.address)), null)
		var toasts = findChild(window.contentItem, "toasts")
		if (!data.refused) {
			compare(transferred, [data.address])
			compare(toasts.count, 0)
			return
		}
		compare(transferred, [])
		compare(toasts.count, 1)
		compare(toasts.shown[0].title, "Error")
		compare(toasts.shown[0].description, "The call is already with Bob B: choose someone else to transfer it to")
		verify(!toasts.shown[0].isSuccess)
	}

	// Among a contact's addresses the call's own party is not offered: one other address is taken as it is, several
	// are offered without the party's.
	function test_transferOffersNotTheCallsOwnParty_data() {
		const party = {label: "SIP", address: "\"Bob\" <sip:bob@EXAMPLE.org>"}
		const work = {label: "Work", address: "sip:bob@work.example.org"}
		const home = {label: "Home", address: "sip:bob@home.example.org"}
		return [
			{tag: "one other address", addresses: [party, work], transferred: [work.address], offered: []},
			{tag: "two other addresses", addresses: [work, party, home], transferred: [],
			 offered: [work.address, home.address]}
		]
	}
	function test_transferOffersNotTheCallsOwnParty(data) {
		var window = makeWindow(createTemporaryObject(accountsComponent, testCase))
		var transferred = []
		var call = {core: {remoteAddress: "sip:bob@example.org", remoteName: "Bob B",
		                   lTransferCall: function(address) { transferred.push(address) }}}
		var chooser = window.transferCallToContact(call, contact("sip:bob@example.org", data.addresses))
		compare(transferred, data.transferred)
		compare(findChild(window.contentItem, "toasts").count, 0)
		if (data.offered.length === 0) {
			compare(chooser, null)
			return
		}
		verify(chooser !== null)
		compare(chooser.addresses.map(entry => entry.address), data.offered)
		chooser.close()
	}

	function test_loadingPopup() {
		var window = makeWindow(createTemporaryObject(accountsComponent, testCase))
		window.show()
		window.requestActivate()
		tryCompare(window, "active", true)
		var popup = window.loadingPopup
		// Its content is no part of the window until it first opens.
		compare(findChild(popup.contentItem, "loadingText"), null)
		var cancelled = 0
		window.showLoadingPopup("Wait <b>here</b>", true, function() { ++cancelled })
		tryCompare(popup, "opened", true)
		compare(findChild(popup.contentItem, "loadingText").text, "Wait <b>here</b>")
		compare(findChild(popup.contentItem, "loadingText").textFormat, Text.PlainText)
		// Neither Escape nor a press outside closes it.
		keyClick(Qt.Key_Escape)
		mouseClick(window.contentItem, 5, 5)
		wait(50)
		verify(popup.opened)
		compare(cancelled, 0)
		// A second call replaces the text of the open popup.
		window.showLoadingPopup("Still waiting", true, function() { ++cancelled })
		compare(findChild(popup.contentItem, "loadingText").text, "Still waiting")
		var cancel = findChild(popup.contentItem, "cancelButton")
		verify(cancel.visible)
		mouseClick(cancel)
		tryCompare(popup, "visible", false)
		compare(cancelled, 1)
		// Closing twice, or when closed, does nothing; without a cancel button there is nothing to press.
		window.closeLoadingPopup()
		window.closeLoadingPopup()
		compare(cancelled, 1)
		window.showLoadingPopup("No way out")
		tryCompare(popup, "opened", true)
		verify(!findChild(popup.contentItem, "cancelButton").visible)
		window.closeLoadingPopup()
		tryCompare(popup, "visible", false)
		window.closeLoadingPopup()
		// A cancel without callback still closes.
		window.showLoadingPopup("Cancel me", true)
		tryCompare(popup, "opened", true)
		mouseClick(findChild(popup.contentItem, "cancelButton"))
		tryCompare(popup, "visible", false)
	}

	function test_confirmation_data() {
		return [
			{tag: "titled, confirm", title: "Delete?", button: "secondButton", answer: 1, width: 637},
			{tag: "titled, cancel", title: "Delete?", button: "firstButton", answer: 0, width: 637},
			{tag: "compact, confirm", title: "", button: "firstButton", answer: 1, width: 278},
			{tag: "compact, cancel", title: "", button: "secondButton", answer: 0, width: 278},
			{tag: "titled, escape", title: "Delete?", button: "", answer: 0, width: 637},
			{tag: "compact, escape", title: "", button: "", answer: 0, width: 278}
		]
	}
	// Every way out answers exactly once; Escape is a refusal.
	function test_confirmation(data) {
		var window = makeWindow(createTemporaryObject(accountsComponent, testCase))
		window.show()
		window.requestActivate()
		tryCompare(window, "active", true)
		var answers = []
		logHelper.captureMessages()
		var dialog = window.showConfirmationLambdaPopup(data.title, "Really <i>delete</i>?", "details",
		                                                 function(value) { answers.push(value) })
		compare(logHelper.capturedCount(0, "Showing confirmation lambda popup"), 1)
		tryCompare(dialog, "opened", true)
		compare(dialog.width, Utils.getSizeWithScreenRatio(data.width))
		var gone = false
		dialog.Component.destruction.connect(function() { gone = true })
		if (data.button.length > 0)
			mouseClick(findChild(dialog.contentItem, data.button))
		else
			keyClick(Qt.Key_Escape)
		tryVerify(function() { return gone }) // the dialog leaves the window once closed
		compare(answers, [data.answer])
	}

	// A codec that is only asked about: it is never fetched here.
	Component {
		id: proposedCodecComponent
		QtObject {
			property string mimeType: "H264"
			property string encoderDescription: "Provided by the test"
			signal loaded(bool success)
			signal extractError()
			signal downloadError()
			function downloadAndExtract() {}
		}
	}
	Component {
		id: requestComponent
		QtObject {
			property string message: "Fetch the configuration?"
			property string details: "https://example.org/config.xml"
			signal result(int answer)
		}
	}
	function test_windowGoesWithItsPopupsOpen_data() {
		return [{tag: "confirmation"}, {tag: "codec"}, {tag: "address chooser"}, {tag: "loading"}, {tag: "request"},
		        {tag: "authentication"}]
	}
	// A window that goes away takes its open popups along; their closing reaches neither the window nor them.
	function test_windowGoesWithItsPopupsOpen(data) {
		var window = windowComponent.createObject(null, {
			accountProxy: createTemporaryObject(accountsComponent, testCase)
		})
		window.show()
		var answers = []
		var popup
		if (data.tag === "confirmation") {
			popup = window.showConfirmationLambdaPopup("Delete?", "Really?", "", function(value) { answers.push(value) })
		} else if (data.tag === "codec") {
			Utils.openCodecOnlineInstallerDialog(window, createTemporaryObject(proposedCodecComponent, testCase),
			                                     function() { answers.push(0) })
			popup = shownDialogs(window)[0]
		} else if (data.tag === "address chooser") {
			popup = window.startCallWithContact(contact("sip:ada@example.org", [
				{label: "SIP", address: "sip:ada@example.org"}, {label: "Work", address: "sip:ada@work.example.org"}]))
		} else if (data.tag === "request") {
			var request = createTemporaryObject(requestComponent, testCase)
			request.result.connect(function(answer) { answers.push(answer) })
			popup = window.showConfirmationPopup(request)
		} else if (data.tag === "authentication") {
			window.reauthenticateAccount("sip:ada@example.org", "example.org", null)
			popup = window.authenticationDialog
		} else {
			window.showLoadingPopup("Wait", true, function() { answers.push(0) })
			popup = window.loadingPopup
		}
		tryCompare(popup, "opened", true)
		var gone = false
		window.Component.destruction.connect(function() { gone = true })
		logHelper.captureMessages()
		window.destroy()
		tryVerify(function() { return gone })
		wait(50) // what the closing may have deferred
		compare(logHelper.capturedCount(1, ""), 0)
		compare(answers, [])
	}

	function test_confirmationButtonTexts() {
		var window = makeWindow(createTemporaryObject(accountsComponent, testCase))
		var dialog = window.showConfirmationLambdaPopup("", "Leave?", "", null, "Leave", "Stay")
		compare(findChild(dialog.contentItem, "firstButton").text, "Leave")
		compare(findChild(dialog.contentItem, "secondButton").text, "Stay")
		mouseClick(findChild(dialog.contentItem, "firstButton")) // no callback: nothing to call, no error
		tryCompare(dialog, "visible", false)
	}

	function test_toastsStackInEveryWindow() {
		var main = makeWindow(createTemporaryObject(accountsComponent, testCase))
		var calls = createTemporaryObject(callsWindowComponent, null)
		for (var window of [main, calls]) {
			var first = window.showInformationPopup("One", "first")
			var second = window.showInformationPopup("Two", "second", false)
			compare(first.isSuccess, true)
			compare(second.isSuccess, false)
			verify(second.y < first.y)
			compare(findChild(window.contentItem, "toasts").count, 2)
		}
	}

	// A transfer that went through, told by the calls window: the main window says so.
	function test_transferCallSucceed() {
		var main = makeWindow(createTemporaryObject(accountsComponent, testCase))
		main.transferCallSucceed()
		var toasts = findChild(main.contentItem, "toasts")
		compare(toasts.count, 1)
		var texts = [toasts.shown[0].title, toasts.shown[0].description]
		verify(texts.indexOf("Call forwarded") !== -1, texts.join(" / "))
		verify(toasts.shown[0].isSuccess)
	}

	// The window the user activated last is the one the program uses for its popups.
	function test_lastActiveWindow() {
		var main = makeWindow(createTemporaryObject(accountsComponent, testCase))
		var calls = createTemporaryObject(callsWindowComponent, null)
		main.show()
		calls.show()
		calls.requestActivate()
		tryCompare(calls, "active", true)
		compare(UtilsCpp.getLastActiveWindow(), calls)
		main.requestActivate()
		tryCompare(main, "active", true)
		compare(UtilsCpp.getLastActiveWindow(), main)
	}

	function test_fullScreenHoldsTheScreenSaver() {
		var window = makeWindow(createTemporaryObject(accountsComponent, testCase))
		window.show()
		window.visibility = Window.FullScreen
		tryCompare(window, "isFullscreen", true)
		compare(DesktopToolsCpp.screenSaverStatus, false)
		window.visibility = Window.Windowed
		tryCompare(window, "isFullscreen", false)
		compare(DesktopToolsCpp.screenSaverStatus, true)
	}
}
