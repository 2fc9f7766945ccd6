import QtQuick
import QtQuick.Controls.Basic as Control
import QtTest
import ViewTest
import Kestrova
import SettingsCpp
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The Contacts tab over contacts stored through the SDK layer: its loading and empty states, the editor it opens for a new
// contact (pre-filled or not, never twice), the deletion it asks for first and confirms only once the store let
// the contact go, a contact selected by address beyond the first page, Down from the search bar into the list, an
// editor given up when hidden; the selected contact's details (addresses, actions by kind and width, company and
// job, favourite, sharing) and the trust of its devices with the verify popup.
ViewTestCase {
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
		SettingsCpp.hideSipAddresses = false
		SettingsCpp.setDisplayDeviceCheckConfirmation(true)
		accountHelper.setVcardFolderWritable(true)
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

	// While the list's first page is on its way the tab says it is loading, never that there is no contact; then
	// its rows, or the empty state of an empty store.
	function test_loadingThenRowsOrEmpty_data() {
		return [
			{tag: "no contact", contacts: 0},
			{tag: "contacts", contacts: 3},
		]
	}
	function test_loadingThenRowsOrEmpty(data) {
		if (data.contacts > 0)
			accountHelper.addNumberedContacts("Loading", data.contacts)
		const page = createTemporaryObject(pageComponent, testCase)
		verify(page)
		const label = findChild(page, "emptyListLabel")
		verify(page.contactList.loading)
		verify(findChild(page.contactList, "busyIndicator").visible)
		verify(!label.visible)
		verify(!page.showDefaultItem)
		tryCompare(page.contactList, "loading", false, 10000)
		verify(!findChild(page.contactList, "busyIndicator").visible)
		compare(page.contactList.count, data.contacts)
		compare(page.showDefaultItem, data.contacts === 0)
		compare(label.visible, data.contacts === 0)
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

	// The editor closed once its question was answered: the keyboard comes back to the list's plus button, ringed
	// when the keys closed it (Escape, or the close button's Return), not left with the editor that went.
	function test_editorClosedGivesTheKeyboardBack_data() {
		return [
			{tag: "Escape", how: "escape", ring: true},
			{tag: "close by Return", how: "return", ring: true},
			{tag: "close by click", how: "click", ring: false},
		]
	}
	function test_editorClosedGivesTheKeyboardBack(data) {
		const page = testCase.makePage()
		page.createContact("", "")
		const editor = testCase.current(page)
		compare(editor.objectName, "contactEdition")
		tryVerify(() => editor.firstNameField.activeFocus)
		keyClick(Qt.Key_A)
		const close = findChild(editor, "closeButton")
		if (data.how === "escape") {
			keyClick(Qt.Key_Escape)
		} else if (data.how === "return") {
			close.forceActiveFocus(Qt.TabFocusReason)
			keyClick(Qt.Key_Return)
		} else {
			mouseClick(close)
		}
		tryCompare(testCase.window.confirmations, "length", 1)
		testCase.window.confirmations[0].callback(1)
		tryVerify(() => testCase.current(page) === null || testCase.current(page).objectName !== "contactEdition")
		const button = page.createContactButton
		tryVerify(() => button.activeFocus, 2000, "on the plus button, not " + testCase.Window.activeFocusItem)
		compare(button.keyboardFocus, data.ring)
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
		// An address given to the contact would come back from the SDK thread, after the contact's own link to it.
		verify(appHelper.waitForSdkAnswers())
		verify(appHelper.waitForSdkAnswers())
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

	// From the search bar, Down enters the picker at its first header, and the next Down shows the first contact.
	function test_downFromTheSearchBar() {
		accountHelper.addStoredContacts([
			{name: "Kay One", addresses: ["sip:kay1@example.org"]},
			{name: "Kay Two", addresses: ["sip:kay2@example.org"]},
		])
		const page = testCase.makePage()
		tryVerify(() => page.contactList.haveContacts, 10000)
		testCase.typeSearch(page, "kay")
		const contacts = findChild(page.contactList, "contactsList")
		tryCompare(contacts, "count", 2, 10000)
		page.searchBar.forceActiveFocus()
		verify(findChild(page.searchBar, "searchField").activeFocus)
		keyClick(Qt.Key_Down)
		verify(contacts.headerItem.activeFocus)
		compare(page.selectedContact, null)
		keyClick(Qt.Key_Down)
		verify(contacts.itemAtIndex(0).activeFocus)
		tryCompare(page, "selectedContact", contacts.itemAtIndex(0).searchResultItem)
		compare(testCase.current(page).objectName, "contactDetail")
	}

	Component {
		id: spyComponent
		SignalSpy {}
	}
	// Tab goes on from the section's header to its rows; Up and Down move the current row, which the tab shows, and
	// Enter selects it; the focused row shows the ring while the keyboard is in the list, not after a press of
	// the pointer. Shift+Tab goes back to the header, Tab from a row leaves the section.
	function test_contactsByKeyboard() {
		accountHelper.addStoredContacts([
			{name: "Ann Keys", addresses: ["sip:ann@example.org"]},
			{name: "Bob Keys", addresses: ["sip:bob@example.org"]},
			{name: "Cid Keys", addresses: ["sip:cid@example.org"]},
		])
		const page = testCase.makePage()
		const contacts = findChild(page.contactList, "contactsList")
		tryCompare(contacts, "count", 3, 10000)
		const row = (index) => contacts.itemAtIndex(index)
		const ring = (index) => findChild(row(index), "focusRing")
		const selected = createTemporaryObject(spyComponent, testCase, {target: page.contactList,
		                                                                signalName: "contactSelected"})
		const field = findChild(page.searchBar, "searchField")
		field.forceActiveFocus(Qt.TabFocusReason)
		keyClick(Qt.Key_Tab)
		verify(contacts.headerItem.activeFocus, "Tab reaches the section's header")
		keyClick(Qt.Key_Tab)
		verify(row(0).activeFocus, "and then its first row")
		verify(ring(0).visible)
		tryCompare(page, "selectedContact", row(0).searchResultItem)
		keyClick(Qt.Key_Down)
		keyClick(Qt.Key_Down)
		verify(row(2).activeFocus)
		verify(ring(2).visible)
		verify(!ring(0).visible)
		tryCompare(page, "selectedContact", row(2).searchResultItem)
		keyClick(Qt.Key_Up)
		keyClick(Qt.Key_Return)
		compare(selected.count, 1)
		compare(selected.signalArguments[0][0].core.fullName, "Bob Keys")
		verify(ring(1).visible)
		// The pointer: the row chosen, no ring; the keyboard shows it again.
		mouseClick(row(0), 100, row(0).height / 2)
		verify(row(0).activeFocus)
		tryCompare(page, "selectedContact", row(0).searchResultItem)
		verify(!ring(0).visible)
		keyClick(Qt.Key_Down)
		verify(ring(1).visible)
		// Shift+Tab back to the header and to the search; Tab again to the current row, and out of the section.
		keyClick(Qt.Key_Backtab)
		verify(contacts.headerItem.activeFocus)
		verify(!ring(1).visible)
		keyClick(Qt.Key_Backtab)
		verify(field.activeFocus)
		keyClick(Qt.Key_Tab)
		keyClick(Qt.Key_Tab)
		verify(row(1).activeFocus, "the current row, not the first")
		verify(ring(1).visible)
		keyClick(Qt.Key_Tab)
		verify(!contacts.activeFocus, "Tab from a row leaves the section")
		verify(!ring(1).visible)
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

	// The page over these stored contacts, with the one at address selected: its details panel.
	function detailsOf(contacts, address) {
		accountHelper.addStoredContacts(contacts)
		const page = testCase.makePage()
		tryVerify(() => page.contactList.selectContact(address) !== -1, 10000)
		tryVerify(() => page.selectedContact !== null)
		const detail = testCase.current(page)
		compare(detail.objectName, "contactDetail")
		return detail
	}
	function rows(list) {
		const found = []
		for (let i = 0; i < list.count; ++i) {
			list.currentIndex = i
			found.push(list.currentItem)
		}
		return found
	}

	function test_addressRows_data() {
		return [
			{tag: "addresses shown", hide: false, texts: ["sip:ann@example.org", "sip:ann@work.example.org", "+33123456789"]},
			{tag: "user names shown", hide: true, texts: ["ann", "ann", "+33123456789"]},
		]
	}
	function test_addressRows(data) {
		SettingsCpp.hideSipAddresses = data.hide
		const detail = testCase.detailsOf([{name: "Ann Lee", givenName: "Ann", familyName: "Lee",
		                                    addresses: ["sip:ann@example.org", "sip:ann@work.example.org"],
		                                    phoneNumbers: ["+33123456789"]}], "sip:ann@example.org")
		const list = detail.addressList
		tryCompare(list, "count", 3, 10000)
		const full = ["sip:ann@example.org", "sip:ann@work.example.org", "+33123456789"]
		const found = testCase.rows(list)
		for (let i = 0; i < 3; ++i) {
			compare(findChild(found[i], "addressText").text, data.texts[i])
			compare(findChild(found[i], "addressLabel").text, i < 2 ? "SIP address" : "Phone")
			// The full address is what is called and named, whatever is shown.
			compare(findChild(found[i], "addressCallButton").Accessible.name, "Call address " + full[i])
			compare(findChild(found[i], "addressSeparator").visible, i < 2)
		}
		compare(findChild(detail, "contactName").text, "Ann Lee")
	}

	function shownActions(detail) {
		return ["editAction", "favoriteAction", "shareAction", "deleteAction"].filter(n => findChild(detail, n).visible)
	}
	function test_actionsByKind() {
		const stored = testCase.detailsOf([{name: "Ann Lee", givenName: "Ann", familyName: "Lee",
		                                    addresses: ["sip:ann@example.org"]}], "sip:ann@example.org")
		compare(findChild(stored, "rightButton").visible, true)
		compare(findChild(stored, "rightButton").text, "Edit")
		compare(testCase.shownActions(stored), ["editAction", "favoriteAction", "shareAction", "deleteAction"])
		// A directory's contact is shared, never changed.
		accountHelper.addDirectoryContact("Dora Directory", "sip:dora@corp.x.example")
		const page = stored.page
		testCase.typeSearch(page, "dora")
		tryVerify(() => page.contactList.selectContact("sip:dora@corp.x.example") !== -1, 10000)
		tryVerify(() => page.selectedContact && page.selectedContact.core.fullName === "Dora Directory")
		verify(page.selectedContact.core.readOnly)
		const detail = testCase.current(page)
		compare(detail.objectName, "contactDetail")
		compare(findChild(detail, "rightButton").visible, false)
		compare(testCase.shownActions(detail), ["shareAction"])
	}

	// Side by side only with room for the name (a long one's first part) and the actions at their widths: a
	// width that would squeeze the name to a few letters stacks the header.
	function test_actionsPlacement_data() {
		const longName = "Maximilian Alexander Fitzgerald-Worthington"
		return [
			{tag: "900 wide", width: 900, name: "Ann Lee", inBanner: true},
			{tag: "800 wide", width: 800, name: "Ann Lee", inBanner: false},
			{tag: "700 wide", width: 700, name: "Ann Lee", inBanner: false},
			{tag: "900 wide, long name", width: 900, name: longName, inBanner: false},
			{tag: "1100 wide, long name", width: 1100, name: longName, inBanner: true},
		]
	}
	function test_actionsPlacement(data) {
		const parts = data.name.split(" ")
		const detail = testCase.detailsOf([{name: data.name, givenName: parts[0], familyName: parts.slice(1).join(" "),
		                                    addresses: ["sip:ann@example.org"]}], "sip:ann@example.org")
		// Design sizes, as the threshold is one.
		detail.width = Utils.getSizeWithScreenRatio(data.width)
		compare(detail.contactLayout.useVerticalLayout, !data.inBanner)
		compare(findChild(detail, "bannerActions").visible, data.inBanner)
		compare(findChild(detail, "secondLine").visible, !data.inBanner)
		const call = findChild(findChild(detail, data.inBanner ? "bannerActions" : "secondLineActions"), "callAction")
		compare(call.label, "Call")
		verify(call.visible)
		// The name has its own width, or a long one's first 320 design pixels.
		const name = findChild(detail, "contactName")
		tryVerify(() => name.width >= Math.min(name.implicitWidth, Utils.getSizeWithScreenRatio(320)) - 1, 5000,
		          "name " + name.width + " of " + name.implicitWidth)
	}

	// Stacked when the page is made narrow (a window at its smallest), side by side once wide, and back: the
	// actions and the Edit button under the banner, never over it or beside it.
	function test_headerPlacesFromNarrow() {
		testCase.width = 720
		const detail = testCase.detailsOf([{name: "Ann Lee", givenName: "Ann", familyName: "Lee",
		                                    addresses: ["sip:ann@example.org"]}], "sip:ann@example.org")
		const layout = detail.contactLayout
		const avatar = findChild(layout, "avatar")
		const line = findChild(layout, "secondLine")
		const edit = findChild(layout, "rightButton")
		const box = item => item.mapToItem(layout, 0, 0, item.width, item.height)
		for (const wide of [false, true, false]) {
			testCase.width = wide ? 1200 : 720
			tryCompare(layout, "useVerticalLayout", !wide)
			if (wide) {
				// The button at the banner's height, at its right.
				tryVerify(() => box(edit).y < box(avatar).y + box(avatar).height
				                && box(edit).x > box(avatar).x + box(avatar).width, 5000, "side by side")
			} else {
				tryVerify(() => line.height > 0 && box(line).y >= box(avatar).y + box(avatar).height
				                && box(edit).y >= box(line).y + box(line).height, 5000, "stacked")
			}
		}
		testCase.width = 1200
	}

	function test_companyAndJob_data() {
		return [
			{tag: "both", organization: "Acme", job: "Tester", company: true, jobShown: true},
			{tag: "company only", organization: "Acme", job: "", company: true, jobShown: false},
			{tag: "neither", organization: "", job: "", company: false, jobShown: false},
		]
	}
	function test_companyAndJob(data) {
		const detail = testCase.detailsOf([{name: "Ann Lee", givenName: "Ann", familyName: "Lee", organization: data.organization,
		                                    job: data.job, addresses: ["sip:ann@example.org"]}], "sip:ann@example.org")
		tryCompare(findChild(detail, "companyRow"), "visible", data.company, 10000)
		compare(findChild(detail, "jobRow").visible, data.jobShown)
		compare(findChild(detail, "companyJobPane").visible, data.company || data.jobShown)
		if (data.jobShown)
			compare(findChild(detail, "jobText").text, data.job)
		if (data.company)
			compare(findChild(detail, "companyText").text, data.organization)
		// A job given afterwards shows the pane that was hidden.
		if (!data.company) {
			detail.contact.core.job = "Tester"
			tryCompare(findChild(detail, "companyJobPane"), "visible", true)
			compare(findChild(detail, "jobRow").visible, true)
			detail.contact.core.undo()
		}
	}

	// The entry follows the contact's report, not the click; sharing writes the card and opens the mail.
	function test_favouriteAndShare() {
		const detail = testCase.detailsOf([{name: "Ann Lee", givenName: "Ann", familyName: "Lee",
		                                    addresses: ["sip:ann@example.org"]}], "sip:ann@example.org")
		const favourite = findChild(detail, "favoriteAction")
		compare(favourite.text, "Add to favorites")
		mouseClick(favourite)
		compare(favourite.text, "Add to favorites")
		tryCompare(favourite, "text", "Remove from favorites", 10000)
		compare(favourite.icon.source, AppIcons.heartFill)
		webHelper.recordOpenedUrls()
		mouseClick(findChild(detail, "shareAction"))
		const path = accountHelper.vcardFolder() + "AnnLee.vcf"
		compare(testCase.window.toasts.length, 1)
		compare(testCase.window.toasts[0].title, "VCard created")
		compare(testCase.window.toasts[0].description, "VCard has been saved in " + path)
		compare(accountHelper.vcardFileText("AnnLee.vcf"), detail.contact.core.getVCard())
		compare(webHelper.openedUrls().length, 1)
		verify(webHelper.openedUrls()[0].startsWith("mailto:"))
	}

	// Ann's devices, as the core knows them, before her contact is made.
	function devicesOf(count, verified) {
		const devices = []
		for (let i = 0; i < count; ++i)
			devices.push({name: "Device " + i, address: "sip:ann@example.org;gr=urn:uuid:" + i,
			              level: i < verified ? KestrovaEnums.SecurityLevel.EndToEndEncryptedAndVerified
			                                  : KestrovaEnums.SecurityLevel.None})
		return devices
	}
	function test_trust_data() {
		return [
			{tag: "one of two verified", count: 2, verified: 1, value: 0.5, text: "50%"},
			{tag: "all verified", count: 2, verified: 2, value: 1, text: "100%"},
			{tag: "none", count: 0, verified: 0},
			{tag: "seven", count: 7, verified: 0, value: 0, text: "0%"},
		]
	}
	function test_trust(data) {
		accountHelper.setRemoteDevices("sip:ann@example.org", testCase.devicesOf(data.count, data.verified))
		const detail = testCase.detailsOf([{name: "Ann Lee", givenName: "Ann", familyName: "Lee",
		                                    addresses: ["sip:ann@example.org"]}], "sip:ann@example.org")
		const trust = findChild(detail, "deviceTrust")
		tryCompare(trust.deviceList, "count", data.count, 10000)
		compare(findChild(trust, "trustHeading").text, "Trust Level - Verified Devices")
		compare(findChild(trust, "noDeviceText").visible, data.count === 0)
		const bar = findChild(trust, "trustBar")
		compare(bar.visible, data.count > 0)
		if (data.count === 0)
			return
		compare(bar.value, data.value)
		compare(findChild(bar, "label").text, data.text)
		const s = Utils.getSizeWithScreenRatio
		fuzzyCompare(trust.deviceList.height, Math.min(s(200), data.count * s(30) + (data.count - 1) * s(16)), 1)
		let marks = 0
		let buttons = 0
		for (const row of testCase.rows(trust.deviceList)) {
			const mark = findChild(row, "verifiedMark").visible
			const button = findChild(row, "verifyButton").visible
			verify(mark !== button)
			marks += mark ? 1 : 0
			buttons += button ? 1 : 0
		}
		compare(marks, data.verified)
		compare(buttons, data.count - data.verified)
	}

	// The popup names the device, its name escaped; Cancel and Escape keep the setting and untick the box.
	function test_verifyPopupWithoutCall_data() {
		return [
			{tag: "cancel", escape: false},
			{tag: "escape", escape: true},
		]
	}
	function test_verifyPopupWithoutCall(data) {
		accountHelper.setRemoteDevices("sip:ann@example.org", [{name: "<b>Desk</b> & co", address: "sip:ann@example.org;gr=1",
		                                                        level: KestrovaEnums.SecurityLevel.None},
		                                                       {name: "", address: "sip:ann@example.org;gr=2",
		                                                        level: KestrovaEnums.SecurityLevel.None}])
		const detail = testCase.detailsOf([{name: "Ann Lee", givenName: "Ann", familyName: "Lee",
		                                    addresses: ["sip:ann@example.org"]}], "sip:ann@example.org")
		const trust = findChild(detail, "deviceTrust")
		tryCompare(trust.deviceList, "count", 2, 10000)
		const found = testCase.rows(trust.deviceList)
		compare(findChild(found[1], "deviceName").text, "Unknown device")
		compare(findChild(found[1], "verifyButton").Accessible.name, "Verify Unknown device device")
		mouseClick(findChild(found[0], "verifyButton"))
		const popup = detail.page.verifyDevicePopup
		verify(popup)
		tryCompare(popup, "opened", true)
		compare(popup.title, "Increase trust level")
		compare(popup.deviceAddress, "sip:ann@example.org;gr=1")
		const message = findChild(popup.contentItem, "verifyMessage")
		verify(message.text.indexOf("&lt;b&gt;Desk&lt;/b&gt; &amp; co") !== -1)
		verify(message.text.indexOf("<br><br>") !== -1)
		const box = findChild(popup.contentItem, "neverDisplayAgainCheckbox")
		mouseClick(box)
		compare(box.checked, true)
		if (data.escape)
			keyClick(Qt.Key_Escape)
		else
			mouseClick(findChild(popup.contentItem, "verifyCancelButton"))
		tryCompare(popup, "visible", false)
		compare(box.checked, false)
		compare(SettingsCpp.getDisplayDeviceCheckConfirmation(), true)
		compare(callHelper.appCallCount(), 0)
	}

	function test_trustHelp() {
		const detail = testCase.detailsOf([{name: "Ann Lee", givenName: "Ann", familyName: "Lee",
		                                    addresses: ["sip:ann@example.org"]}], "sip:ann@example.org")
		const icon = findChild(detail.trustSection, "titleIcon")
		compare(icon.Accessible.name, "More info Trust")
		mouseClick(icon)
		const dialog = detail.page.trustInfoDialog
		tryCompare(dialog, "opened", true)
		compare(dialog.title, "Trust level")
		const untrusted = findChild(dialog.contentItem, "untrustedSample")
		tryVerify(() => findChild(untrusted, "initialItem") !== null)
		compare(findChild(untrusted, "initialItem").initials, "AC")
		compare(findChild(dialog.contentItem, "trustedSample").secured, true)
		mouseClick(findChild(dialog.contentItem, "trustInfoOkButton"))
		tryCompare(dialog, "visible", false)
	}

	// The two dialogs are made when first asked for, hidden, and only once: a page that has shown frames holds
	// neither until then.
	function test_dialogsOnFirstUse() {
		const page = createTemporaryObject(pageComponent, testCase)
		verify(page)
		screenHelper.waitForFrame(page)
		wait(100)
		compare(page.verifyDevicePopup, null)
		compare(page.trustInfoDialog, null)
		const popup = page.verifyDevicePopupNow()
		verify(popup)
		compare(popup.objectName, "verifyDevicePopup")
		compare(page.verifyDevicePopup, popup)
		compare(popup.parent, page)
		verify(!popup.visible)
		compare(page.trustInfoDialog, null)
		const dialog = page.trustInfoDialogNow()
		verify(dialog)
		compare(dialog.objectName, "trustInfoDialog")
		compare(page.trustInfoDialog, dialog)
		verify(!dialog.visible)
		compare(page.verifyDevicePopupNow(), popup)
		compare(page.trustInfoDialogNow(), dialog)
	}

	// The details exist only once a contact is opened, by the mouse or the keyboard, and then fill the right panel
	// as it resizes.
	function test_detailsOnFirstOpen_data() {
		return [
			{tag: "mouse", keyboard: false},
			{tag: "keyboard", keyboard: true},
		]
	}
	function test_detailsOnFirstOpen(data) {
		accountHelper.addStoredContacts([{name: "Kay One", addresses: ["sip:kay1@example.org"]}])
		const page = testCase.makePage()
		tryVerify(() => page.contactList.haveContacts, 10000)
		const contacts = findChild(page.contactList, "contactsList")
		tryCompare(contacts, "count", 1, 10000)
		screenHelper.waitForFrame(page)
		compare(page.rightPanelStackView.depth, 0)
		compare(findChild(page, "contactDetail"), null)
		tryVerify(() => !!contacts.itemAtIndex(0))
		if (data.keyboard) {
			page.searchBar.forceActiveFocus()
			keyClick(Qt.Key_Down)
			keyClick(Qt.Key_Down)
			verify(contacts.itemAtIndex(0).activeFocus)
		} else {
			mouseClick(contacts.itemAtIndex(0))
		}
		tryCompare(page, "selectedContact", contacts.itemAtIndex(0).searchResultItem)
		const detail = testCase.current(page)
		compare(detail.objectName, "contactDetail")
		compare(detail.page, page)
		compare(detail.contact, page.selectedContact)
		const stack = page.rightPanelStackView
		compare(detail.width, stack.width)
		compare(detail.height, stack.height)
		testCase.width += 80
		testCase.height += 60
		tryCompare(detail, "width", stack.width)
		tryCompare(detail, "height", stack.height)
		testCase.width -= 80
		testCase.height -= 60
	}

	// Collapsed, a section stays so for the next contact; its button's name tells which way it goes.
	function test_sectionCollapse() {
		const detail = testCase.detailsOf([{name: "Ann Lee", givenName: "Ann", familyName: "Lee", addresses: ["sip:ann@example.org"]},
		                                   {name: "Bob Ray", givenName: "Bob", familyName: "Ray", addresses: ["sip:bob@example.org"]}],
		                                  "sip:ann@example.org")
		const expand = detail.actionsSection.expandButton
		compare(expand.Accessible.name, "Shrink Other actions")
		mouseClick(expand)
		compare(expand.Accessible.name, "Expand Other actions")
		compare(findChild(detail.actionsSection, "sectionPane").visible, false)
		verify(detail.page.contactList.selectContact("sip:bob@example.org") !== -1)
		tryCompare(detail.page.selectedContact.core, "fullName", "Bob Ray")
		compare(testCase.current(detail.page), detail)
		compare(findChild(detail.actionsSection, "sectionPane").visible, false)
	}
}
