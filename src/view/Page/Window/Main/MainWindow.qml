import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import QtQuick.Window
import Kestrova
import SettingsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The program's main window: a splash until the core has started and the accounts are known, then the main
// page, or the onboarding pages while there is no account. The application object drives it by calling the
// functions below by name.
AbstractWindow {
	id: mainWindow

	minimumWidth: Utils.getSizeWithScreenRatio(1020)
	minimumHeight: Utils.getSizeWithScreenRatio(700)
	title: "Kestrova-varno"
	color: DefaultStyle.grey_0

	// An outgoing call was placed: the main view returns to its history.
	signal callCreated()

	// The accounts, once the list has been read (`isInitialized`, `haveAccount`).
	property QtObject accountProxy: accounts
	property var authenticationDialog: null
	// The start page has been chosen: from then on, the setting and the removal of the last account choose again.
	property bool startPageChosen: false
	property bool hadAccount: false
	// The program holds the start page until it has asked for the window to be shown: the page's making then
	// does not delay the map, and the page is still the first frame drawn.
	property bool startHeld: false
	readonly property bool startReady: !startHeld && AppCpp.coreStarted && !!accountProxy
	                                   && accountProxy.isInitialized === true
	readonly property string currentPageName: pageStack.currentItem ? pageStack.currentItem.objectName : ""

	onStartReadyChanged: if (startReady && currentPageName === "splashPage") initStackViewItem()
	Component.onCompleted: if (startReady) initStackViewItem()

	// The onboarding pages, loaded with the first of them shown.
	property var onboardingPages: null
	function onboarding() {
		if (!onboardingPages) {
			const component = componentOnUse("Main/OnboardingPages.qml")
			onboardingPages = component ? component.createObject(mainWindow, {mainWindow: mainWindow,
			                                                                  pageStack: pageStack})
			                            : null
		}
		return onboardingPages
	}

	function pageComponent(name) {
		if (name === "mainPage")
			return mainPageComponent
		const pages = onboarding()
		switch (name) {
		case "welcomePage": return pages.welcome
		case "sipLoginPage": return pages.sipLogin
		default: return pages.login
		}
	}

	function startPageName() {
		if (accountProxy && accountProxy.haveAccount)
			return "mainPage"
		if (SettingsCpp.getFirstLaunch())
			return "welcomePage"
		if (SettingsCpp.assistantGoDirectlyToThirdPartySipAccountLogin)
			return "sipLoginPage"
		return "loginPage"
	}

	function initStackViewItem() {
		startPageChosen = true
		hadAccount = !!(accountProxy && accountProxy.haveAccount)
		const name = startPageName()
		if (currentPageName === name && pageStack.depth === 1)
			return
		pageStack.replace(null, pageComponent(name), {}, StackView.Immediate)
	}

	function goToLogin() {
		pageStack.replace(pageComponent(SettingsCpp.assistantGoDirectlyToThirdPartySipAccountLogin ? "sipLoginPage"
		                                                                                          : "loginPage"))
	}

	function openMainPage(connectionSucceed) {
		if (currentPageName !== "mainPage" || pageStack.depth > 1)
			pageStack.replace(null, mainPageComponent, {}, StackView.Immediate)
		if (connectionSucceed === true)
			showInformationPopup(qsTr("information_popup_connexion_succeed_title"),
			                     qsTr("information_popup_connexion_succeed_message").replace("%1", qsTr("interoperable")), true)
	}

	function openSSOPage() {
		pageStack.replace(null, onboarding().sso, {}, StackView.Immediate)
	}

	function isSignInPageShown() {
		return currentPageName === "loginPage" || currentPageName === "sipLoginPage"
	}

	function reauthenticateAccount(identity, domain, callback) {
		if (authenticationDialog || isSignInPageShown()) return
		const component = componentOnUse("../../Control/Popup/Dialog/AuthenticationDialog.qml")
		authenticationDialog = component ? component.createObject(T.Overlay.overlay, {
			identity: identity, domain: domain, callback: callback
		}) : null
		const dialog = authenticationDialog
		if (!dialog)
			return
		dialog.Component.destruction.connect(function() { mainWindow.authenticationDialog = null })
		// Gone once closed, and its callback with it: an unanswered request gets no password. A window that goes
		// away closes it on its way: it goes with the window.
		dialog.closed.connect(function() { if (mainWindow) dialog.destroy() })
		dialog.open()
	}

	function showConfirmationPopup(requestDialog) {
		console.log("Showing confirmation popup")
		const component = componentOnUse("../../Control/Popup/ConfirmationPopup.qml")
		const popup = component ? component.createObject(T.Overlay.overlay, {requestDialog: requestDialog}) : null
		if (popup)
			popup.open()
		return popup
	}

	// The video codecs that can be installed, offered after a sign-in from an onboarding page while the core
	// lacks them and the build can check their archive. Listed from the first onboarding page on: a start with an
	// account set up does without them.
	property bool codecsListed: false
	onCurrentPageNameChanged: {
		if (currentPageName !== "" && currentPageName !== "splashPage" && currentPageName !== "mainPage")
			codecsListed = true
	}
	Loader {
		id: downloadableVideoCodecs
		active: mainWindow.codecsListed
		sourceComponent: Repeater {
			model: PayloadTypeProxy {
				filterType: PayloadTypeProxy.Video | PayloadTypeProxy.Downloadable
			}
			delegate: Item {
				required property var model
				readonly property var handle: model["$modelData"]
			}
		}
	}
	// The handle of the codec being proposed: its codec lives through the installation, whatever the list does.
	property var proposedCodec: null
	function proposeH264CodecsDownload() {
		const downloadableVideoCodecRows = downloadableVideoCodecs.item
		if (!downloadableVideoCodecRows)
			return
		for (let i = 0; i < downloadableVideoCodecRows.count; ++i) {
			const row = downloadableVideoCodecRows.itemAt(i)
			if (row && row.handle && row.handle.core && row.handle.core.mimeType === "H264"
			        && row.handle.core.available) {
				proposedCodec = row.handle
				Utils.openCodecOnlineInstallerDialog(mainWindow, row.handle.core)
			}
		}
	}

	function transferCallSucceed() {
		openMainPage(false)
		showInformationPopup(qsTr("call_transfer_successful_toast_title"),
		                     qsTr("call_transfer_successful_toast_message"), true)
	}

	// The main page, shown, whose tabs answer these requests.
	function mainPage() {
		openMainPage(false)
		return pageStack.currentItem
	}

	// The conversation shown last, and its announcement to the page that shows it.
	property ChatGui currentChat: null
	signal chatOpened(var chat)

	function openChat(chat) {
		openMainPage(false)
		currentChat = chat
		chatOpened(chat)
	}

	function displayChatPage(contactAddress) {
		mainPage().displayChatPage(contactAddress)
	}

	function displayContactPage(contactAddress) {
		mainPage().displayContactPage(contactAddress)
	}

	function displayCreateContactPage(name, contactAddress) {
		mainPage().createContact(name, contactAddress)
	}

	function scheduleMeeting(subject, addresses) {
		mainPage().scheduleMeeting(subject, addresses)
	}

	AccountProxy {
		id: accounts
	}

	// The same choice again when the setting changes or the last account is gone.
	Connections {
		target: SettingsCpp
		function onAssistantGoDirectlyToThirdPartySipAccountLoginChanged() {
			if (mainWindow.startPageChosen)
				mainWindow.initStackViewItem()
		}
	}
	Connections {
		target: mainWindow.accountProxy
		ignoreUnknownSignals: true
		function onHaveAccountChanged() {
			const have = !!mainWindow.accountProxy.haveAccount
			const lost = mainWindow.hadAccount && !have
			mainWindow.hadAccount = have
			// A sign-in that failed takes its account away again: its page stays, with the reason.
			if (lost && mainWindow.startPageChosen && mainWindow.accountProxy.isInitialized
			    && !mainWindow.isSignInPageShown())
				mainWindow.initStackViewItem()
		}
	}

	// A sign-in that succeeded, from whichever onboarding page.
	Connections {
		target: LoginPageCpp
		enabled: mainWindow.currentPageName !== "mainPage" && mainWindow.currentPageName !== "splashPage"
		function onRegistrationStateChanged() {
			if (LoginPageCpp.registrationState === KestrovaEnums.RegistrationState.Ok) {
				mainWindow.openMainPage(true)
				mainWindow.proposeH264CodecsDownload()
			}
		}
	}

	// The single sign-on page waits for the core: once it has started, the main page takes over.
	Connections {
		target: AppCpp
		function onCoreStartedChanged(started) {
			if (started && mainWindow.currentPageName === "ssoPage")
				mainWindow.openMainPage(false)
		}
	}

	StackView {
		id: pageStack
		objectName: "pageStack"
		anchors.fill: parent
		initialItem: splashPageComponent
	}

	Component {
		id: splashPageComponent
		SplashPage {
			objectName: "splashPage"
		}
	}
	Component {
		id: mainPageComponent
		MainPage {}
	}
}
