import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Kestrova

// The program's main window: a stack of pages, its popups and its toasts. The application object
// drives it by calling the functions below by name.
ApplicationWindow {
	id: mainWindow
	width: 1024
	height: 720
	minimumWidth: 640
	minimumHeight: 480
	title: "Kestrova-varno"
	color: "#FFFFFF"

	// An outgoing call was placed: the main view returns to its history.
	signal callCreated()

	property var authenticationDialog: null

	function openMainPage(connectionSucceed) {
		pageStack.replace(null, mainPageComponent, {}, StackView.Immediate)
		if (connectionSucceed)
			showInformationPopup(qsTr("information_popup_connexion_succeed_title"),
			                     qsTr("information_popup_connexion_succeed_message").replace("%1", qsTr("interoperable")), true)
	}

	function openSSOPage() {
		pageStack.replace(null, ssoPageComponent, {}, StackView.Immediate)
	}

	function isSignInPageShown() {
		var page = pageStack.currentItem
		return page !== null && (page.objectName === "loginPage" || page.objectName === "sipLoginPage")
	}

	function reauthenticateAccount(identity, domain, callback) {
		if (authenticationDialog || isSignInPageShown()) return
		authenticationDialog = authenticationDialogComponent.createObject(Overlay.overlay, {
			identity: identity, domain: domain, callback: callback
		})
		const dialog = authenticationDialog
		dialog.Component.destruction.connect(function() { mainWindow.authenticationDialog = null })
		// Gone once closed, and its callback with it: an unanswered request gets no password.
		dialog.closed.connect(function() { dialog.destroy() })
		dialog.open()
	}

	function showConfirmationPopup(requestDialog) {
		console.log("Showing confirmation popup")
		var popup = confirmationPopupComponent.createObject(Overlay.overlay, {requestDialog: requestDialog})
		popup.open()
		return popup
	}

	function showInformationPopup(title, description, isSuccess) {
		return toasts.show(title, description, isSuccess)
	}

	// The conversation shown last, and its announcement to the page that shows it.
	property var currentChat: null
	signal chatOpened(var chat)

	function openChat(chat) {
		openMainPage(false)
		currentChat = chat
		chatOpened(chat)
	}

	function displayContactPage(contactAddress) {
		openMainPage(false)
	}

	function displayCreateContactPage(name, contactAddress) {
		openMainPage(false)
	}

	// The single sign-on page waits for the core: once it has started, the main page takes over.
	Connections {
		target: AppCpp
		function onCoreStartedChanged(started) {
			if (started && pageStack.currentItem && pageStack.currentItem.objectName === "ssoPage")
				mainWindow.openMainPage(false)
		}
	}

	StackView {
		id: pageStack
		objectName: "pageStack"
		anchors.fill: parent
		initialItem: mainPageComponent
	}

	ToastColumn {
		id: toasts
		objectName: "toasts"
		anchors.fill: parent
		z: 10
	}

	Component {
		id: mainPageComponent
		MainPage {}
	}
	Component {
		id: ssoPageComponent
		SSOWaitingPage {
			objectName: "ssoPage"
		}
	}
	Component {
		id: authenticationDialogComponent
		AuthenticationDialog {}
	}
	Component {
		id: confirmationPopupComponent
		ConfirmationPopup {}
	}
}
