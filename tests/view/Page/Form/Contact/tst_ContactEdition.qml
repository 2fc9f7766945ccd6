import QtQuick
import QtQuick.Controls.Basic as Control
import QtTest
import ViewTest
import Kestrova
import UtilsCpp
import SettingsCpp

// The contact editor over a contact mirror that stores through the SDK layer: the checks before a save, the
// 200 ms save delay that lets the field being left commit, the close with and without a confirmation, the
// picture, and stored addresses that only a user's edit rewrites.
ViewTestCase {
	id: testCase
	name: "ContactEdition"
	when: windowShown
	visible: true
	width: 1000
	height: 900

	property var previousWindow: null
	property var window: null
	property bool hideSipWas: false

	Component {
		id: editorComponent
		ContactEdition {
			anchors.fill: parent
		}
	}
	Component {
		id: friendComponent
		FriendGui {}
	}
	Component {
		id: windowComponent
		Window {
			property var confirmations: []
			function showConfirmationLambdaPopup(title, text, details, callback) {
				confirmations = confirmations.concat([{title: title, text: text, callback: callback}])
			}
			function showInformationPopup(title, description, isSuccess) {}
		}
	}
	SignalSpy {
		id: closeSpy
		signalName: "closeEdition"
	}
	SignalSpy {
		id: saveSpy
		signalName: "triggered"
	}

	function initTestCase() {
		testCase.previousWindow = screenHelper.appMainWindow()
		testCase.hideSipWas = SettingsCpp.hideSipAddresses
	}
	function init() {
		testCase.window = createTemporaryObject(windowComponent, testCase)
		appHelper.setAppMainWindow(testCase.window)
	}
	function cleanup() {
		closeSpy.clear()
		saveSpy.clear()
		SettingsCpp.hideSipAddresses = testCase.hideSipWas
		accountHelper.removeAppContacts()
		appHelper.waitForSdkThread()
		appHelper.setAppMainWindow(testCase.previousWindow)
	}

	function editor(contact) {
		const item = createTemporaryObject(editorComponent, testCase, {contact: contact})
		verify(item)
		closeSpy.target = item
		saveSpy.target = item.saveDelay
		return item
	}
	function newContact() {
		return createTemporaryObject(friendComponent, testCase)
	}
	function storedContact() {
		accountHelper.addStoredContacts([{name: "Ann Lee", givenName: "Ann", familyName: "Lee",
		                                  addresses: ["sip:ann@example.org", "sip:ann2@example.org"]}])
		const list = createTemporaryObject(pickerComponent, testCase)
		tryVerify(() => !list.loading && list.selectContact("sip:ann@example.org") !== -1, 10000)
		verify(list.highlightedContact)
		return list.highlightedContact
	}
	Component {
		id: pickerComponent
		AllContactListView {
			width: 10
			height: 300
			hideSuggestions: true
		}
	}
	// A contact a case stored through the editor goes with the case.
	function removeSaved(contact) {
		let gone = false
		const told = () => { gone = true }
		contact.core.removed.connect(told)
		contact.core.remove()
		tryVerify(() => gone, 10000)
		contact.core.removed.disconnect(told)
	}
	function field(item, name) {
		return findChild(item, name)
	}
	function type(field, text) {
		field.forceActiveFocus()
		field.selectAll()
		keyClick(Qt.Key_Delete)
		for (const c of text)
			keyClick(c)
	}
	function clickSave(item) {
		mouseClick(findChild(item, "rightButton"))
	}

	function test_checks_data() {
		return [
			{tag: "nothing", first: "", company: "", phone: "", firstMessage: true, addressMessage: false},
			{tag: "spaces as first name", first: "   ", company: "", phone: "", firstMessage: true,
			 addressMessage: false},
			{tag: "first name only", first: "Ann", company: "", phone: "", firstMessage: false, addressMessage: true},
			{tag: "company and phone", first: "", company: "Acme", phone: "0123456", firstMessage: false,
			 addressMessage: false, saves: true},
		]
	}
	function test_checks(data) {
		const item = testCase.editor(testCase.newContact())
		if (data.first.length > 0)
			testCase.type(testCase.field(item, "firstNameField"), data.first)
		if (data.company.length > 0)
			testCase.type(testCase.field(item, "companyField"), data.company)
		if (data.phone.length > 0)
			testCase.type(testCase.field(item, "newPhoneField"), data.phone)
		testCase.clickSave(item)
		saveSpy.wait(1000)
		compare(item.firstNameItem.errorMessage.length > 0, data.firstMessage)
		if (data.firstMessage)
			compare(item.firstNameItem.errorMessage, "Please enter a first name or a company name")
		compare(item.addressesErrorText.text, data.addressMessage ? "Please enter a SIP address or phone number" : "")
		if (data.saves) {
			closeSpy.wait(10000)
			compare(closeSpy.signalArguments[0][0], "")
			verify(item.contact.core.isSaved)
			testCase.removeSaved(item.contact)
		} else {
			wait(100)
			compare(closeSpy.count, 0)
			verify(!item.contact.core.isSaved)
		}
	}

	function test_saveDelay() {
		const item = testCase.editor(testCase.newContact())
		testCase.type(testCase.field(item, "firstNameField"), "Bob")
		testCase.clickSave(item)
		wait(100)
		testCase.clickSave(item)
		wait(150)
		// 250 ms after the first click, 150 after the second: not yet.
		compare(saveSpy.count, 0)
		saveSpy.wait(1000)
		compare(saveSpy.count, 1)
		// The address the field held when Save was pressed is appended, then saved, and the editor closes with it.
		const item2 = testCase.editor(testCase.newContact())
		testCase.type(testCase.field(item2, "firstNameField"), "Bob")
		testCase.type(testCase.field(item2, "newAddressField"), "sip:bob@example.org")
		testCase.clickSave(item2)
		closeSpy.wait(10000)
		compare(closeSpy.signalArguments[closeSpy.count - 1][0], "sip:bob@example.org")
		compare(item2.contact.core.addresses.length, 1)
		compare(testCase.field(item2, "newAddressField").text, "")
		testCase.removeSaved(item2.contact)
	}

	function test_close_data() {
		return [
			{tag: "untouched stored contact", stored: true, confirmation: false},
			{tag: "new contact, confirmed", stored: false, confirmation: true, answer: true},
			{tag: "new contact, refused", stored: false, confirmation: true, answer: false},
			{tag: "untouched stored contact, Escape", stored: true, confirmation: false, escape: true},
			{tag: "new contact, Escape, confirmed", stored: false, confirmation: true, answer: true, escape: true},
		]
	}
	// The close button, or Escape from a field, closes at once or asks first.
	function test_close(data) {
		const contact = data.stored ? testCase.storedContact() : testCase.newContact()
		const item = testCase.editor(contact)
		if (data.escape) {
			item.firstNameField.forceActiveFocus()
			keyClick(Qt.Key_Escape)
		} else {
			mouseClick(findChild(item, "closeButton"))
		}
		if (!data.confirmation) {
			compare(closeSpy.count, 1)
			compare(closeSpy.signalArguments[0][0], "")
			compare(testCase.window.confirmations.length, 0)
			return
		}
		compare(closeSpy.count, 0)
		compare(testCase.window.confirmations.length, 1)
		compare(testCase.window.confirmations[0].title, "")
		compare(testCase.window.confirmations[0].text, "Changes will be discarded. Do you wish to continue?")
		testCase.window.confirmations[0].callback(data.answer)
		compare(closeSpy.count, data.answer ? 1 : 0)
	}

	function test_picture_data() {
		return [
			{tag: "PNG", file: "portrait.png", taken: true},
			{tag: "text file", file: "notes.txt", taken: false},
		]
	}
	function test_picture(data) {
		const item = testCase.editor(testCase.newContact())
		compare(findChild(item, "addImageButton").visible, true)
		compare(findChild(item, "pictureButtons").visible, false)
		if (!data.taken)
			ignoreWarning(/Avatar extension not supported/)
		// The dialog is not native here: its accept handler is given the file.
		item.pictureSelected(Qt.resolvedUrl("../../../../data/contact/" + data.file))
		const uri = item.contact.core.pictureUri
		if (data.taken) {
			verify(/^image:\/\/avatar\/[0-9a-f-]{36}\.png$/.test(uri), uri)
			compare(findChild(item, "addImageButton").visible, false)
			compare(findChild(item, "pictureButtons").visible, true)
			mouseClick(findChild(item, "deleteImageButton"))
			compare(item.contact.core.pictureUri, "")
			compare(findChild(item, "addImageButton").visible, true)
		} else {
			compare(uri, "")
			compare(findChild(item, "addImageButton").visible, true)
		}
	}

	// With user names shown, leaving an address field the user did not change rewrites nothing.
	function test_hiddenAddressesCommitOnlyEdits() {
		SettingsCpp.hideSipAddresses = true
		const contact = testCase.storedContact()
		const item = testCase.editor(contact)
		const rows = findChild(item, "formColumn").addressRows
		tryCompare(rows, "count", 2)
		const first = rows.itemAt(0).field
		compare(first.text, "ann")
		first.forceActiveFocus()
		rows.itemAt(1).field.forceActiveFocus()
		testCase.field(item, "jobField").forceActiveFocus()
		// A rewritten address would be read on the SDK thread and come back as an edit.
		verify(appHelper.waitForSdkAnswers())
		verify(appHelper.waitForSdkAnswers())
		compare(contact.core.isSaved, true)
		compare(contact.core.addresses[0].address, "sip:ann@example.org")
		testCase.type(rows.itemAt(1).field, "sip:annie@example.org")
		testCase.field(item, "jobField").forceActiveFocus()
		tryVerify(() => contact.core.addresses.length === 2 && contact.core.addresses[1].address === "sip:annie@example.org", 10000)
		compare(contact.core.addresses[0].address, "sip:ann@example.org")
		contact.core.undo()
	}

	// A stored address typed over without its scheme is stored and shown completed; one that does not read is
	// refused under its row at Save, and what is stored stays.
	function test_typedAddress_data() {
		return [
			{tag: "without scheme", text: "carol@x.org", stored: ["sip:ann@example.org", "sip:carol@x.org"]},
			{tag: "unreadable", text: "@@", stored: null},
		]
	}
	function test_typedAddress(data) {
		const contact = testCase.storedContact()
		const item = testCase.editor(contact)
		const rows = findChild(item, "formColumn").addressRows
		tryCompare(rows, "count", 2)
		testCase.type(rows.itemAt(1).field, data.text)
		testCase.clickSave(item)
		if (data.stored) {
			closeSpy.wait(10000)
			compare(closeSpy.signalArguments[0][0], "sip:ann@example.org")
			compare(accountHelper.storedAddresses("Ann Lee"), data.stored)
			compare(contact.core.addresses.map(e => e.address), data.stored)
			tryCompare(rows.itemAt(1).field, "text", "sip:carol@x.org")
			return
		}
		tryCompare(rows.itemAt(1), "errorMessage", "Invalid address", 10000)
		compare(rows.itemAt(0).errorMessage, "")
		compare(closeSpy.count, 0)
		verify(!contact.core.isSaved)
		compare(rows.itemAt(1).field.text, "@@")
		compare(accountHelper.storedAddresses("Ann Lee"), ["sip:ann@example.org", "sip:ann2@example.org"])
		contact.core.undo()
		tryVerify(() => contact.core.isSaved)
	}

	// Down and Up through the form with the tab and backtab reasons, Right and Left inside an address row; a move
	// back into a row reaches the item of it that held the focus last.
	// Opened in the tab's panel stack, a new contact's editor and a stored contact's alike put what the user types
	// into the first name.
	Component {
		id: panelStackComponent
		Control.StackView {
			anchors.fill: parent
		}
	}
	Component {
		id: stackedEditorComponent
		ContactEdition {}
	}
	function test_openedTakesTheKeyboard_data() {
		return [{tag: "new contact", stored: false, name: "Bo"}, {tag: "stored contact", stored: true, name: "Annie"}]
	}
	function test_openedTakesTheKeyboard(data) {
		const contact = data.stored ? testCase.storedContact() : testCase.newContact()
		const stack = createTemporaryObject(panelStackComponent, testCase)
		const item = stack.push(stackedEditorComponent, {contact: contact}, Control.StackView.Immediate)
		verify(item)
		tryVerify(() => item.firstNameField.activeFocus, 2000, "the first name has the keyboard")
		keyClick(Qt.Key_End)
		for (const c of data.name.slice(data.stored ? 3 : 0))
			keyClick(c)
		compare(contact.core.givenName, data.name)
		contact.core.undo()
	}

	// In a low editor the fields the keyboard reaches below the fold come into view, and back up again.
	function test_focusedFieldInView() {
		const contact = testCase.newContact()
		const item = testCase.editor(contact)
		item.height = 400
		const area = findChild(item, "formArea")
		const column = findChild(item, "formColumn")
		tryVerify(() => area.contentHeight > area.height + 100)
		const shown = target => {
			const top = target.mapToItem(area, 0, 0).y
			return top >= 0 && top + target.height <= area.height
		}
		item.firstNameField.forceActiveFocus()
		for (const target of [column.newAddressField, column.newPhoneField, item.firstNameField]) {
			target.forceActiveFocus(Qt.TabFocusReason)
			tryVerify(() => shown(target), 2000, target.objectName + " in view")
		}
	}

	function test_keyboardNavigation() {
		const contact = testCase.newContact()
		contact.core.appendAddress("sip:ann@example.org")
		tryCompare(contact.core.addresses, "length", 1, 10000)
		const item = testCase.editor(contact)
		const column = findChild(item, "formColumn")
		const row = column.addressRows.itemAt(0)
		verify(row)
		const down = ["lastNameField", "companyField", "jobField"].map(n => findChild(item, n))
		                                                          .concat([row.field, column.newAddressField, column.newPhoneField,
		                                                                   findChild(item, "rightButton")])
		item.firstNameField.forceActiveFocus()
		for (const target of down) {
			keyClick(Qt.Key_Down)
			verify(target.activeFocus, target.objectName)
			compare(target.focusReason, Qt.TabFocusReason, target.objectName)
		}
		// From the save button back up to the row's field.
		keyClick(Qt.Key_Up)
		verify(column.newPhoneField.activeFocus)
		compare(column.newPhoneField.focusReason, Qt.BacktabFocusReason)
		keyClick(Qt.Key_Up)
		verify(column.newAddressField.activeFocus)
		compare(column.newAddressField.focusReason, Qt.BacktabFocusReason)
		keyClick(Qt.Key_Up)
		verify(row.field.activeFocus)
		keyClick(Qt.Key_Right)
		verify(row.removeButton.activeFocus)
		compare(row.removeButton.focusReason, Qt.TabFocusReason)
		keyClick(Qt.Key_Down)
		verify(column.newAddressField.activeFocus)
		// Back into the row: its remove button held the focus last.
		keyClick(Qt.Key_Up)
		verify(row.removeButton.activeFocus)
		compare(row.removeButton.focusReason, Qt.BacktabFocusReason)
		keyClick(Qt.Key_Left)
		verify(row.field.activeFocus)
		compare(row.field.focusReason, Qt.BacktabFocusReason)
		keyClick(Qt.Key_Up)
		verify(findChild(item, "jobField").activeFocus)
	}
}
