import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Window
import Kestrova
import SettingsCpp
import UtilsCpp
import DesktopToolsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The base of the program's windows (main and calls): their toasts, their waiting popup, confirmations, the
// address chooser and the contact actions that go through it. Views inside a window reach these functions
// under the name `mainWindow`, the id of every window's root.
ApplicationWindow {
	id: mainWindow

	readonly property bool isFullscreen: visibility === Window.FullScreen
	// Places a call; tests replace it to watch the calls placed.
	property var callStarter: function(address, options) {
		UtilsCpp.createCall(address, options)
	}
	readonly property alias loadingPopup: loadingPopup
	// Where the toasts stack from: a window with controls along its bottom keeps them clear of those.
	property real toastBottomMargin: Utils.getSizeWithScreenRatio(20)
	// And from the right edge: a window with a panel along it keeps them beside it.
	property real toastRightMargin: 0
	property real fps: 0

	// At the top left corner, its title bar on the screen.
	width: Math.min(Utils.getSizeWithScreenRatio(1512), Screen.desktopAvailableWidth)
	height: Math.min(Utils.getSizeWithScreenRatio(982), Screen.desktopAvailableHeight)
	Component.onCompleted: UtilsCpp.placeWindowFrame(mainWindow, 0, 0)

	onActiveChanged: if (active) UtilsCpp.setLastActiveWindow(mainWindow)
	// The automatic presence follows what the user can see (the application object watches the activation).
	onVisibilityChanged: AppCpp.handleAppActivity()
	onIsFullscreenChanged: DesktopToolsCpp.screenSaverStatus = !isFullscreen
	Component.onDestruction: {
		if (UtilsCpp.getLastActiveWindow() === mainWindow)
			UtilsCpp.setLastActiveWindow(null)
	}

	// The component of a popup or page made on use, loaded with its first use (the path from this file's folder):
	// the window's own load does without their files. Null, with a log line, when it cannot be made.
	property var componentsOnUse: ({})
	function componentOnUse(path) {
		let component = componentsOnUse[path]
		if (!component) {
			component = Qt.createComponent(path)
			if (component.status !== Component.Ready) {
				console.error(path, "cannot be made:", component.errorString())
				return null
			}
			componentsOnUse[path] = component
		}
		return component
	}

	function showInformationPopup(title, description, isSuccess) {
		return toasts.show(title, description, isSuccess === undefined ? true : isSuccess)
	}

	// A second call while it is open replaces its text, button and callback.
	function showLoadingPopup(text, cancelButtonVisible, callback) {
		loadingPopup.text = text === undefined || text === null ? "" : String(text)
		loadingPopup.cancelButtonVisible = cancelButtonVisible === true
		loadingPopup.callback = callback
		loadingPopup.open()
	}

	function closeLoadingPopup() {
		if (loadingPopup.opened || loadingPopup.visible)
			loadingPopup.close()
	}

	// With a title: wide, Cancel then Confirm; without: compact, Confirm then Cancel. Escape is a refusal.
	function showConfirmationLambdaPopup(title, text, details, callback, firstButtonText, secondButtonText,
	                                     customContent) {
		console.log("Showing confirmation lambda popup")
		const hasTitle = !!title && String(title).length > 0
		const properties = {
			title: hasTitle ? String(title) : "",
			text: text ? String(text) : "",
			details: details ? String(details) : "",
			firstButtonAccept: !hasTitle,
			secondButtonAccept: hasTitle,
			width: Utils.getSizeWithScreenRatio(hasTitle ? 637 : 278)
		}
		if (firstButtonText)
			properties.firstButtonText = String(firstButtonText)
		if (secondButtonText)
			properties.secondButtonText = String(secondButtonText)
		if (properties.details.length > 0)
			properties.radius = 0
		const component = componentOnUse("../../Control/Popup/Dialog/Dialog.qml")
		const dialog = component ? component.createObject(popupLayer, properties) : null
		if (!dialog)
			return null
		if (customContent)
			dialog.content.push(customContent)
		let answered = false
		function answer(value) {
			if (answered)
				return
			answered = true
			if (typeof callback === "function")
				callback(value)
		}
		dialog.accepted.connect(() => answer(1))
		dialog.rejected.connect(() => answer(0))
		// A window that goes away closes its popups on its way, its names already null: they go with it, untouched.
		dialog.closed.connect(() => { if (mainWindow) dialog.destroy() })
		dialog.open()
		return dialog
	}

	// What the contact actions read of a contact (its view handle or its core).
	function contactInfo(contact) {
		const core = contact && contact.core ? contact.core : contact
		const list = value => value ? Array.from(value) : []
		return {
			fullName: core && core.fullName ? String(core.fullName) : "",
			addresses: list(core ? core.allAddresses : null),
			// A conversation is held at a SIP address, not at a phone number.
			chatAddresses: list(core ? core.addresses : null),
			defaultAddress: core && core.defaultAddress ? String(core.defaultAddress) : "",
			phoneNumbers: list(core ? core.phoneNumbers : null)
		}
	}

	// Several addresses: the user picks one in the chooser; otherwise fallback(info) gives it. Empty: nothing.
	function chooseAddress(info, parentItem, fallback, onChosen) {
		if (info.addresses.length > 1) {
			const component = componentOnUse("../../Control/Popup/AddressChooserPopup.qml")
			const chooser = component ? component.createObject(parentItem ? parentItem : popupLayer, {
				addresses: info.addresses
			}) : null
			if (!chooser)
				return null
			chooser.addressChosen.connect(address => {
				if (address.length > 0)
					onChosen(address)
			})
			chooser.closed.connect(() => { if (mainWindow) chooser.destroy() })
			chooser.open()
			return chooser
		}
		const address = fallback(info)
		if (address.length > 0)
			onChosen(address)
		return null
	}

	function callAddressOf(info) {
		if (info.defaultAddress.length > 0)
			return info.defaultAddress
		const first = info.phoneNumbers.length > 0 ? info.phoneNumbers[0] : null
		return first && first.address ? String(first.address) : ""
	}

	function startCallWithContact(contact, videoEnabled, parentItem) {
		if (!contact)
			return null
		const info = contactInfo(contact)
		console.log("START CALL WITH", info.fullName, "addresses count", info.addresses.length)
		return chooseAddress(info, parentItem, callAddressOf, address => {
			mainWindow.callStarter(address, {"localVideoEnabled": videoEnabled === true})
		})
	}

	function sendMessageToContact(contact, parentItem) {
		if (!contact)
			return null
		const info = contactInfo(contact)
		info.addresses = info.chatAddresses
		console.log("SEND MESSAGE TO", info.fullName, "addresses count", info.addresses.length)
		return chooseAddress(info, parentItem, i => i.defaultAddress, address => {
			// The calls window has no conversations: the main window shows them.
			const target = typeof mainWindow.displayChatPage === "function" ? mainWindow : UtilsCpp.getMainWindow()
			if (target && typeof target.displayChatPage === "function")
				target.displayChatPage(address)
		})
	}

	function transferCallToContact(call, contact, parentItem) {
		if (!call || !contact)
			return null
		const info = contactInfo(contact)
		console.log("[AbstractWindow] Transfer call to", info.fullName, "addresses count", info.addresses.length, call)
		// The call's own party is not offered among the contact's other addresses; the one left is taken as is.
		let fallback = callAddressOf
		const offered = info.addresses.filter(entry => !isCallParty(call, String(entry.address ?? "")))
		if (offered.length > 0 && offered.length < info.addresses.length) {
			info.addresses = offered
			fallback = i => i.addresses.length === 1 ? String(i.addresses[0].address ?? "") : callAddressOf(i)
		}
		return chooseAddress(info, parentItem, fallback, address => {
			if (!call.core)
				return
			if (isCallParty(call, address))
				refuseTransferToCallParty(call)
			else
				call.core.lTransferCall(address)
		})
	}

	// Whether the address reaches the party the call is with: its party is no target of its transfer.
	function isCallParty(call, address) {
		const remote = call && call.core && call.core.remoteAddress ? String(call.core.remoteAddress) : ""
		return remote.length > 0 && Utils.sipParty(address) === Utils.sipParty(remote)
	}
	// Why the call's party is no target of its transfer, naming that party.
	function callPartyTransferText(call) {
		const core = call ? call.core : null
		const name = core ? String(core.remoteName || core.remoteAddress || "") : ""
		//: "The call is already with %1: choose someone else to transfer it to"
		return qsTr("call_transfer_to_call_party_toast").arg(name)
	}
	function refuseTransferToCallParty(call) {
		console.log("[AbstractWindow] Transfer refused: the target is the call's own party")
		//: "Error"
		showInformationPopup(qsTr("information_popup_error_title"), callPartyTransferText(call), false)
	}

	// A press that no item takes gives the keyboard focus back to the window's content.
	MouseArea {
		anchors.fill: parent
		z: -1
		onPressed: mouse => {
			mainWindow.contentItem.forceActiveFocus()
			mouse.accepted = false
		}
	}

	Item {
		id: popupLayer
		objectName: "popups"
		anchors.fill: parent
		z: 20
	}

	ToastColumn {
		id: toasts
		objectName: "toasts"
		anchors.fill: parent
		anchors.rightMargin: mainWindow.toastRightMargin
		z: 10
		bottomMargin: mainWindow.toastBottomMargin
	}

	LoadingPopup {
		id: loadingPopup
		objectName: "loadingPopup"
		parent: popupLayer
	}

	FrameAnimation {
		running: !SettingsCpp.hideFps && mainWindow.visible
		onTriggered: mainWindow.fps = smoothFrameTime > 0 ? 1 / smoothFrameTime : 0
	}
	// Made only while shown: even hidden, a text is laid out, and this one's bold italic face serves nothing else.
	Loader {
		parent: mainWindow.contentItem
		z: 100
		active: !SettingsCpp.hideFps
		sourceComponent: Text {
			objectName: "fpsCounter"
			text: qsTr("fps_counter").replace("%1", Math.round(mainWindow.fps))
			font.pixelSize: Utils.getSizeWithScreenRatio(14)
			font.bold: true
			font.italic: true
			color: mainWindow.fps < 30 ? DefaultStyle.danger_500_main : DefaultStyle.main2_900
		}
	}

}
