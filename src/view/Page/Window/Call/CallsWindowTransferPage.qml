import QtQuick
import Kestrova
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The side panel's transfer page: a contact or address (blind transfer), or another live call (attended), each
// after the user confirms it. The call being transferred is the window's; the other calls stand above the search.
NewCallForm {
	id: mainItem
	objectName: "callTransferPanel"

	// The calls window.
	property var window: null
	readonly property CallGui call: mainItem.window ? mainItem.window.call : null
	readonly property string remoteName: mainItem.call && mainItem.call.core ? mainItem.call.core.remoteName : ""

	groupCallVisible: false
	displayCurrentCalls: true
	// The window's call is the one transferred, whichever call the application holds as current.
	transferredCall: mainItem.call
	searchBarColor: DefaultStyle.grey_0
	searchBarBorderColor: DefaultStyle.grey_200
	searchBarRightMaring: 0
	numPadPopup: numericPad
	// The party the call is with is no target of its transfer.
	hiddenContactParty: mainItem.call && mainItem.call.core ? mainItem.call.core.remoteAddress : ""
	// The typed text as the address it names (a bare user name is at the account's domain). Held as a value, which
	// keeps the lookup alive: the engine owns it.
	property var _typedAddress: mainItem.searchBar.text.trim().length > 0
	                            ? UtilsCpp.interpretUrl(mainItem.searchBar.text.trim()) : null
	// Typed, the call's own party is offered nothing: the page says why rather than show an empty list.
	readonly property bool typesCallParty: mainItem._typedAddress !== null && mainItem.hiddenContactParty.length > 0
	                                       && Utils.sipParty(String(mainItem._typedAddress.value ?? ""))
	                                          === Utils.sipParty(mainItem.hiddenContactParty)
	// Only when nothing else is offered: a contact that also matches the text is a target to take.
	searchNote: mainItem.typesCallParty && mainItem.offersNoContact && mainItem.window
	            ? mainItem.window.callPartyTransferText(mainItem.call) : ""
	// Return transfers to the contact the list offers, through the confirmation as a click does.
	returnPicksContact: true

	// Both names in one pass: a "%2" in the first is a name, not a place.
	function confirmationText(from, to) {
		return qsTr("call_transfer_confirm_dialog_message").replace(/%([12])/g, (m, n) => n === "1" ? from : to)
	}
	function confirm(destinationName, onConfirmed) {
		return mainItem.window.showConfirmationLambdaPopup(qsTr("call_transfer_confirm_dialog_tittle"),
		                                                   mainItem.confirmationText(mainItem.remoteName,
		                                                                             destinationName),
		                                                   "", confirmed => {
			if (confirmed)
				onConfirmed()
		})
	}
	// Untyped, so left to the interpreter: a compiled call of a core's signal is not always one.
	function _transferToAnother(core, destination, address) {
		mainItem.window.followAttendedTransfer(destination)
		core.lTransferCallToAnother(address)
	}

	// A contact reached at the call's own party only is not listed; one that comes all the same is refused at once:
	// there is nothing to confirm. Of a contact with several addresses, the window's chooser leaves the party out.
	function reachesOnlyCallParty(info) {
		// As the window picks the address: the chooser's entries, else the one it calls.
		const addresses = info.addresses.length > 1 ? info.addresses.map(entry => String(entry.address ?? ""))
		                                            : [mainItem.window.callAddressOf(info)]
		return addresses.every(address => mainItem.window.isCallParty(mainItem.call, address))
	}
	onContactClicked: contact => {
		if (!contact || !mainItem.call)
			return
		const info = mainItem.window.contactInfo(contact)
		const transferred = mainItem.call
		if (mainItem.reachesOnlyCallParty(info)) {
			mainItem.window.refuseTransferToCallParty(transferred)
			return
		}
		mainItem.confirm(info.fullName, () => mainItem.window.transferCallToContact(transferred, contact, mainItem))
	}
	onTransferCallToAnotherRequested: dest => {
		if (!dest || !dest.core || !mainItem.call)
			return
		console.log("transfer to", dest.core.remoteAddress)
		const transferred = mainItem.call
		if (mainItem.window.isCallParty(transferred, dest.core.remoteAddress)) {
			mainItem.window.refuseTransferToCallParty(transferred)
			return
		}
		const address = String(dest.core.remoteAddress)
		const destination = dest.core
		mainItem.confirm(dest.core.remoteName, () => {
			if (transferred.core)
				mainItem._transferToAnother(transferred.core, destination, address)
		})
	}

	// The title names the call the window shows now.
	function installHeader() {
		mainItem.window.rightPanel.headerTitleText = qsTr("call_transfer_current_call_title").arg(mainItem.remoteName)
	}
	onRemoteNameChanged: if (mainItem.window && mainItem.window.panelPageName === mainItem.objectName) mainItem.installHeader()

	NumericPadPopup {
		id: numericPad
		objectName: "transferNumericPad"
		parent: mainItem.window ? mainItem.window.rightPanel.numericPadContainer : null
		width: parent ? parent.width : 0
		roundedBottom: true
		lastRowVisible: false
		leftPadding: Utils.getSizeWithScreenRatio(40)
		rightPadding: Utils.getSizeWithScreenRatio(40)
		topPadding: Utils.getSizeWithScreenRatio(41)
		bottomPadding: Utils.getSizeWithScreenRatio(18)
		// The container takes the pad's height while it shows, none else: a tall empty container over the page
		// kept the page from being drawn.
		Component.onCompleted: if (parent) parent.height = Qt.binding(() => numericPad.visible ? numericPad.implicitHeight : 0)
		// Return while the pad is open comes here, not to the search bar.
		onLaunchCall: mainItem.pickOfferedContact()
	}

	// However the page was opened, typing searches at once.
	Component.onCompleted: mainItem.searchBar.textField.forceActiveFocus()
}
