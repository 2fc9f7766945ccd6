import QtQuick
import QtQuick.Controls.Basic as Control
import QtTest
import Kestrova
import UtilsCpp

// The Contacts tab over contacts stored through the SDK layer: its empty states, the editor it opens for a new
// contact (pre-filled or not, never twice), the deletion it asks for first and confirms only once the store let
// the contact go, a contact selected by address beyond the first page, and an editor given up when hidden.
TestCase {
	id: testCase
	name: "ContactPage"
	when: windowShown
	visible: true
	width: 1200
	height: 800

	property var previousWindow: null

	Component {
		id: pageComponent
		ContactPage {
			anchors.fill: parent
		}
	}
	Component {
		id: windowComponent
		// The main window's confirmations and toasts, recorded; the test answers the confirmations.
		Window {
			property var confirmations: []
			property var toasts: []
			function showConfirmationLambdaPopup(title, text, details, callback) {
				confirmations = confirmations.concat([{title: title, text: text, callback: callback}])
			}
			function showInformationPopup(title, description, isSuccess) {
				toasts = toasts.concat([{title: title, description: description, success: isSuccess}])
			}
		}
	}

	property var window: null

	function initTestCase() {
		testCase.previousWindow = screenHelper.appMainWindow()
	}
	function init() {
		testCase.window = createTemporaryObject(windowComponent, testCase)
		appHelper.setAppMainWindow(testCase.window)
	}
	function cleanup() {
		accountHelper.setDatabaseReadOnly(false)
		accountHelper.removeAppContacts()
		appHelper.waitForSdkThread()
		appHelper.setAppMainWindow(testCase.previousWindow)
	}

	function makePage() {
		const page = createTemporaryObject(pageComponent, testCase)
		verify(page)
		tryCompare(page.contactList, "loading", false, 10000)
		return page
	}
	function current(page) {
		return page.rightPanelStackView.currentItem
	}
	function typeSearch(page, text) {
		findChild(page.searchBar, "searchField").text = text
		tryCompare(page.searchBar, "text", text)
		tryCompare(page.contactList, "loading", false, 10000)
	}

	function test_emptyTab() {
		const page = testCase.makePage()
		compare(page.showDefaultItem, true)
		compare(findChild(page, "emptyListText").text, "No contact at the moment")
		compare(findChild(page, "noItemButton").text, "Add a contact")
		compare(page.searchBar.visible, false)
		const label = findChild(page, "emptyListLabel")
		compare(label.visible, true)
		compare(label.text, "No contact at the moment")
		mouseClick(findChild(page, "noItemButton"))
		const editor = testCase.current(page)
		compare(editor.objectName, "contactEdition")
		compare(editor.title, "New contact")
		compare(editor.saveButtonText, "Create")
		compare(page.showDefaultItem, false)
	}

	function test_createPrefilled() {
		const page = testCase.makePage()
		page.createContact("Ann Marie Lee", "sip:ann@x.org")
		const editor = testCase.current(page)
		compare(editor.objectName, "contactEdition")
		compare(editor.title, "New contact")
		compare(editor.saveButtonText, "Create")
		const core = editor.contact.core
		compare(core.givenName, "Ann")
		compare(core.familyName, "Marie Lee")
		tryCompare(core.addresses, "length", 1)
		compare(core.addresses[0].address, "sip:ann@x.org")
		compare(page.leftPanelEnabled, false)
		compare(page.createContactButton.visible, false)
		// Again with the editor open: no second editor, and the open one keeps its contact.
		page.createContact("Bob", "sip:bob@x.org")
		compare(page.rightPanelStackView.depth, 1)
		compare(testCase.current(page), editor)
		appHelper.waitForSdkThread()
		wait(50)
		compare(core.addresses.length, 1)
	}

	function test_searchWithoutMatch() {
		accountHelper.addStoredContacts([{name: "Ann Lee", givenName: "Ann", familyName: "Lee",
		                                  addresses: ["sip:ann@example.org"]}])
		const page = testCase.makePage()
		tryVerify(() => page.contactList.haveContacts, 10000)
		compare(page.showDefaultItem, false)
		compare(page.rightPanelStackView.depth, 0)
		testCase.typeSearch(page, "zzzq")
		tryCompare(page.contactList, "haveContacts", false)
		compare(page.searchBar.visible, true)
		compare(findChild(page, "emptyListLabel").text, "No result…")
		compare(findChild(page, "emptyListLabel").visible, true)
		compare(page.showDefaultItem, false)
		compare(page.rightPanelStackView.depth, 0)
	}

	function test_delete_data() {
		return [
			{tag: "confirmed", answer: true, readOnly: false, gone: true},
			{tag: "read-only database", answer: true, readOnly: true, gone: false},
			{tag: "cancelled", answer: false, readOnly: false, gone: false},
		]
	}
	function test_delete(data) {
		accountHelper.addStoredContacts([{name: "Ann Lee", givenName: "Ann", familyName: "Lee",
		                                  addresses: ["sip:ann@example.org"]}])
		const page = testCase.makePage()
		tryVerify(() => page.contactList.selectContact("sip:ann@example.org") !== -1, 10000)
		tryVerify(() => page.selectedContact !== null)
		compare(testCase.current(page).objectName, "contactDetail")
		accountHelper.setDatabaseReadOnly(data.readOnly)
		if (data.readOnly)
			ignoreWarning(/The contact could not be deleted/)
		page.deleteContact(page.selectedContact)
		compare(testCase.window.confirmations.length, 1)
		compare(testCase.window.confirmations[0].title, "Delete Ann Lee?")
		compare(testCase.window.confirmations[0].text, "This contact will be permanently deleted.")
		// Nothing is told before the store answered.
		testCase.window.confirmations[0].callback(data.answer)
		compare(testCase.window.toasts.length, 0)
		if (data.answer) {
			compare(page.selectedContact, null)
			compare(page.rightPanelStackView.depth, 0)
		} else {
			verify(page.selectedContact !== null)
		}
		appHelper.waitForSdkThread()
		if (data.gone) {
			tryVerify(() => testCase.window.toasts.length === 1, 10000)
			compare(testCase.window.toasts[0].title, "Contact deleted")
			compare(testCase.window.toasts[0].description, "Ann Lee has been deleted")
			compare(testCase.window.toasts[0].success, true)
			tryVerify(() => page.contactList.selectContact("sip:ann@example.org") === -1, 10000)
		} else if (data.readOnly) {
			tryVerify(() => testCase.window.toasts.length === 1, 10000)
			compare(testCase.window.toasts[0].success, false)
			wait(100)
			compare(testCase.window.toasts.length, 1)
			verify(page.contactList.haveContacts)
		} else {
			wait(100)
			compare(testCase.window.toasts.length, 0)
			verify(page.contactList.haveContacts)
		}
	}

	function test_displayContactBeyondFirstPage() {
		accountHelper.addNumberedContacts("Far", 60)
		const page = testCase.makePage()
		tryVerify(() => page.contactList.haveContacts, 10000)
		page.initialFriendToDisplay = "sip:far0055@example.org"
		tryVerify(() => page.selectedContact !== null, 10000)
		compare(page.selectedContact.core.defaultAddress, "sip:far0055@example.org")
		compare(page.initialFriendToDisplay, "")
		compare(testCase.current(page).objectName, "contactDetail")
		// An address no contact holds stays pending, with its warning.
		ignoreWarning(/Abstract not selected yet: sip:nobody@example\.org/)
		page.initialFriendToDisplay = "sip:nobody@example.org"
		compare(page.initialFriendToDisplay, "sip:nobody@example.org")
	}

	function test_hidingDropsTheEditor() {
		accountHelper.addStoredContacts([{name: "Ann Lee", givenName: "Ann", familyName: "Lee",
		                                  addresses: ["sip:ann@example.org"]}])
		const page = testCase.makePage()
		tryVerify(() => page.contactList.selectContact("sip:ann@example.org") !== -1, 10000)
		tryVerify(() => page.selectedContact !== null)
		const contact = page.selectedContact
		page.editContact(contact)
		compare(testCase.current(page).objectName, "contactEdition")
		compare(testCase.current(page).title, "Edit contact")
		compare(testCase.current(page).saveButtonText, "Save")
		contact.core.job = "Unsaved"
		compare(contact.core.isSaved, false)
		page.visible = false
		compare(page.rightPanelStackView.depth, 0)
		compare(page.selectedContact, null)
		tryCompare(contact.core, "job", "", 10000)
		tryCompare(contact.core, "isSaved", true)
	}
	// Saved from an editor alone on the stack: the new contact's details, selected by its address.
	function test_savedContactIsShown() {
		const page = testCase.makePage()
		page.createContact("Echo Tester", "sip:echo@example.org")
		const editor = testCase.current(page)
		tryCompare(editor.contact.core.addresses, "length", 1)
		mouseClick(findChild(editor, "rightButton"))
		tryVerify(() => page.selectedContact !== null, 10000)
		compare(page.selectedContact.core.fullName, "Echo Tester")
		compare(testCase.current(page).objectName, "contactDetail")
		compare(page.rightPanelStackView.depth, 1)
		compare(page.initialFriendToDisplay, "")
		page.selectedContact.core.remove()
		appHelper.waitForSdkThread()
	}
}
