import QtQuick
import QtTest
import ViewTest
import Kestrova
import SettingsCpp

// The contact search's directories in the settings: the LDAP servers and the CardDAV address book listed, added,
// edited, switched and deleted, against the SDK core's directories and a real CardDAV server on loopback.
ViewTestCase {
	id: testCase
	name: "ContactsSettings"
	when: windowShown
	visible: true
	width: 1500
	height: 900

	property var page: null

	Component {
		id: pageComponent
		SettingsPage {
			width: testCase.width
			height: testCase.height
			defaultIndex: 3
		}
	}
	property var toastColumn: null
	property var toastsSeen: []
	property var toastLog: []
	Connections {
		target: testCase.toastColumn
		function onCountChanged() { testCase.recordToasts() }
	}
	SignalSpy {
		id: goBackSpy
		signalName: "goBack"
	}

	function init() {
		testCase.toastColumn = findChild(screenHelper.appMainWindow().contentItem, "toasts")
		// Toasts of earlier cases still on screen are not this case's.
		testCase.toastsSeen = screenHelper.objectsWithProperty(testCase.toastColumn, "isSuccess")
		testCase.toastLog = []
	}
	function cleanup() {
		if (testCase.page)
			testCase.page.destroy()
		testCase.page = null
		wait(0)
		directoryHelper.stopCleartextRoute()
		directoryHelper.removeDirectories()
		appHelper.waitForSdkThread()
		SettingsCpp.save()
		tryCompare(SettingsCpp, "isSaved", true, 5000)
	}

	function openPage() {
		const page = pageComponent.createObject(testCase)
		verify(page !== null)
		testCase.page = page
		tryVerify(() => !!page.currentLayout && page.currentLayout.ldapList !== null)
		// The editors are checked once shown.
		withoutSlides(page.currentLayout.container)
		goBackSpy.clear()
		goBackSpy.target = page
		screenHelper.waitForFrame(page)
		return page
	}
	function rowTitles(list) {
		const found = []
		const repeater = findChild(list, "providerRepeater")
		for (let i = 0; repeater && i < repeater.count; ++i)
			found.push(findChild(repeater.itemAt(i), "providerTitle").text)
		return found
	}
	function rowAt(list, index) {
		return findChild(list, "providerRepeater").itemAt(index)
	}
	function typeInto(field, text) {
		const input = findChild(field, "decoratedTextField") || field
		input.forceActiveFocus()
		input.selectAll()
		keyClick(Qt.Key_Delete)
		for (const character of text)
			keyClick(character)
	}
	function field(editor, name) {
		const item = findChild(editor, name)
		verify(item !== null, name)
		return item
	}
	// Every toast the main window showed since the case began, in order, closed ones included.
	function toastTexts() {
		return testCase.toastLog.map(t => t.text)
	}
	function toastCount(text) {
		return toastTexts().filter(t => t === text).length
	}
	// Nothing more on its way: the answers of what was asked, then the answers of what the page asked on reading
	// them (a saved server or book read again).
	function settle() {
		verify(appHelper.waitForSdkAnswers())
		verify(appHelper.waitForSdkAnswers())
	}
	function recordToasts() {
		// The window may live in another engine: its toasts are reached as objects, not through its array.
		const shown = testCase.toastColumn ? screenHelper.objectsWithProperty(testCase.toastColumn, "isSuccess") : []
		for (let i = 0; i < shown.length; ++i) {
			const toast = shown[i]
			if (toast && testCase.toastsSeen.indexOf(toast) < 0) {
				testCase.toastsSeen = testCase.toastsSeen.concat([toast])
				testCase.toastLog = testCase.toastLog.concat([{text: String(toast.description), success: toast.isSuccess}])
			}
		}
	}
	function openDialog() {
		let found = null
		tryVerify(() => {
			const dialogs = screenHelper.objectsWithProperty(screenHelper.appMainWindow(), "firstButtonAccept")
			                            .filter(d => d.opened)
			found = dialogs.length > 0 ? dialogs[dialogs.length - 1] : null
			return found !== null
		}, 5000, "a confirmation dialog")
		return found
	}
	function answer(dialog, confirm) {
		mouseClick(confirm ? dialog.firstButton : dialog.secondButton)
		tryVerify(() => !dialog.opened)
	}
	// Below the fold too: by the keyboard, as a user tabbing through the form.
	function toggleSwitch(row) {
		const button = findChild(row, "switchButton")
		button.forceActiveFocus()
		keyClick(Qt.Key_Space)
	}
	function save(layout) {
		mouseClick(findChild(layout, "saveButton"))
	}
	// The editor of a new LDAP server, pushed over the page.
	function addLdap(page) {
		const contacts = page.currentLayout
		// The list is made again when its rows arrive: the button of the moment is clicked.
		tryVerify(() => {
			if (page.currentLayout === contacts) {
				const add = findChild(contacts.ldapList, "addButton")
				if (add && add.visible)
					mouseClick(add)
			}
			return page.currentLayout !== contacts && page.currentLayout.isNew === true
		}, 5000, "the new server's editor")
		tryVerify(() => !page.currentLayout.container.busy, 5000, "the editor in place")
		screenHelper.waitForFrame(page)
		return page.currentLayout
	}

	// A new server takes the defaults; Save judges what the fields hold, also text typed just before.
	readonly property string ldapNotSaved: "An error occurred, the LDAP configuration was not saved!"
	readonly property string ldapBadUrl: "The server URL is not valid: enter an address such as ldap://ldap.example.org or ldaps://ldap.example.org. The LDAP configuration was not saved."
	function test_newLdapServer_data() {
		return [
			{tag: "no URL", url: "", base: "dc=example,dc=org", saved: false, error: testCase.ldapNotSaved},
			{tag: "no base", url: "ldap://127.0.0.1:1", base: "", saved: false, error: testCase.ldapNotSaved},
			{tag: "not a URL", url: "not a url", base: "dc=example,dc=org", saved: false, error: testCase.ldapBadUrl},
			{tag: "no scheme", url: "ldap.example.org", base: "dc=example,dc=org", saved: false, error: testCase.ldapBadUrl},
			{tag: "URL and base", url: "ldap://127.0.0.1:1", base: "dc=example,dc=org", saved: true},
		]
	}
	function test_newLdapServer(data) {
		const page = openPage()
		const editor = addLdap(page)
		compare(findChild(editor, "deleteButton").visible, false)
		compare(field(editor, "delayField").text, "2000")
		compare(field(editor, "limitField").text, "50")
		compare(field(editor, "timeoutField").text, "5")
		compare(field(editor, "minCharactersField").text, "0")
		compare(findChild(field(editor, "tlsSwitch"), "switchButton").checked, true)
		// Letters are refused by the number fields.
		typeInto(field(editor, "limitField"), "4x2")
		compare(findChild(field(editor, "limitField"), "decoratedTextField").text, "42")

		const shown = toastTexts().length
		const successes = toastCount("LDAP server has been saved")
		// A new server starts from the SDK's defaults: the fields are emptied or replaced. Typed and saved at once:
		// the text counts.
		typeInto(field(editor, "baseObjectField"), data.base)
		typeInto(field(editor, "serverUrlField"), data.url)
		save(editor)
		if (!data.saved) {
			// One error, the one that says why.
			tryVerify(() => toastTexts().length > shown, 5000, "the error toast")
			settle()
			compare(toastTexts().slice(shown), [data.error])
			compare(directoryHelper.ldapDirectories().length, 0)
			return
		}
		tryVerify(() => toastCount("LDAP server has been saved") === successes + 1, 5000, "the saved toast")
		const directories = directoryHelper.ldapDirectories()
		compare(directories.length, 1)
		compare(directories[0].server, data.url)
		compare(directories[0].base, data.base)
		// Saved again: still one.
		save(editor)
		tryVerify(() => toastCount("LDAP server has been saved") === successes + 2, 5000)
		compare(directoryHelper.ldapDirectories().length, 1)
		compare(findChild(editor, "deleteButton").visible, false, "still the new server's editor")
		// Back on the list, which shows it.
		mouseClick(findChild(editor, "backButton"))
		tryVerify(() => rowTitles(page.currentLayout.ldapList).length === 1)
		compare(rowTitles(page.currentLayout.ldapList)[0], data.url)
	}

	// A file that refuses the write: an error that says why, no success; saved once the file takes it again.
	function test_newLdapServerUnwritable() {
		const page = openPage()
		const editor = addLdap(page)
		typeInto(field(editor, "baseObjectField"), "dc=example,dc=org")
		typeInto(field(editor, "serverUrlField"), "ldap://127.0.0.1:1")
		verify(settingsHelper.writeFile(), "the file is written before it is locked")
		verify(settingsHelper.setFileMode(settingsHelper.readOnlyMode()))
		const successes = toastCount("LDAP server has been saved")
		const before = toastTexts().length
		save(editor)
		let failure = []
		tryVerify(() => {
			failure = toastTexts().slice(before).filter(t => t.startsWith("The LDAP server is in use but could not be saved: "))
			return failure.length > 0
		}, 5000, "the error toast")
		settle()
		settingsHelper.setFileMode(settingsHelper.readWriteMode())
		compare(failure.length, 1)
		verify(failure[0].indexOf("Permission denied") >= 0, failure[0])
		compare(toastCount("LDAP server has been saved"), successes)
		compare(editor.ldapGui.core.saved, false)
		save(editor)
		tryVerify(() => toastCount("LDAP server has been saved") === successes + 1, 5000, "the saved toast")
	}

	// Debug on a new server registers nothing until Save.
	function test_debugBeforeSave() {
		const page = openPage()
		const editor = addLdap(page)
		toggleSwitch(field(editor, "debugSwitch"))
		compare(editor.ldapGui.core.debug, true)
		settle()
		compare(directoryHelper.ldapDirectories().length, 0)
	}

	// A listed server: its stored password is never shown; Delete asks, Confirm removes it and pops the editor.
	function test_editAndDelete_data() {
		return [{tag: "cancel", confirm: false}, {tag: "confirm", confirm: true}]
	}
	function test_editAndDelete(data) {
		directoryHelper.addLdapDirectory("ldap://listed.example", "example.org", true)
		const page = openPage()
		const list = page.currentLayout.ldapList
		tryVerify(() => rowTitles(list).length === 1)
		mouseClick(findChild(rowAt(list, 0), "editButton"))
		tryVerify(() => page.currentLayout.isNew === false && page.currentLayout.ldapGui !== undefined)
		tryVerify(() => !page.currentLayout.container.busy, 5000, "the editor in place")
		const editor = page.currentLayout
		compare(findChild(field(editor, "passwordField"), "decoratedTextField").text, "")
		compare(field(editor, "serverUrlField").text, "ldap://listed.example")
		const deleteButton = findChild(editor, "deleteButton")
		compare(deleteButton.visible, true)
		mouseClick(deleteButton)
		const dialog = openDialog()
		compare(dialog.text, "Delete LDAP server ?")
		answer(dialog, data.confirm)
		appHelper.waitForSdkThread()
		if (data.confirm) {
			tryVerify(() => page.currentLayout !== editor, 5000, "the editor is popped")
			tryCompare(directoryHelper.ldapDirectories(), "length", 0)
			tryVerify(() => rowTitles(page.currentLayout.ldapList).length === 0, 5000, "the row is gone")
		} else {
			compare(page.currentLayout, editor)
			compare(directoryHelper.ldapDirectories().length, 1)
		}
	}

	// Rows go by SIP domain, not by URL: "B" sorts before "a".
	function test_rowOrder() {
		directoryHelper.addLdapDirectory("ldap://aaa.example", "a", true)
		directoryHelper.addLdapDirectory("ldap://zzz.example", "B", true)
		const page = openPage()
		tryVerify(() => rowTitles(page.currentLayout.ldapList).length === 2)
		compare(rowTitles(page.currentLayout.ldapList), ["ldap://zzz.example", "ldap://aaa.example"])
	}

	// A switch turned off is an edit of the page: leaving asks, "Do not save" keeps the server on, Save turns it
	// off in the SDK.
	function test_switch_data() {
		return [{tag: "do not save", save: false}, {tag: "save", save: true}]
	}
	function test_switch(data) {
		directoryHelper.addLdapDirectory("ldap://listed.example", "example.org", true)
		const page = openPage()
		const list = page.currentLayout.ldapList
		tryVerify(() => rowTitles(list).length === 1)
		const toggle = findChild(rowAt(list, 0), "enabledSwitch")
		compare(toggle.checked, true)
		mouseClick(toggle)
		compare(toggle.checked, false)
		verify(page.currentLayout.hasHeldEdits())
		appHelper.waitForSdkThread()
		compare(directoryHelper.ldapDirectories()[0].enabled, true, "nothing reaches the SDK before Save")
		mouseClick(findChild(page, "backButton"))
		tryVerify(() => !!page.leaveDialog, 5000, "the unsaved-changes question")
		const core = rowAt(list, 0).modelData.core
		mouseClick(data.save ? page.leaveDialog.secondButton : page.leaveDialog.firstButton)
		compare(goBackSpy.count, 1)
		if (data.save) {
			tryVerify(() => directoryHelper.ldapDirectories().length === 1
			                && directoryHelper.ldapDirectories()[0].enabled === false, 5000, "the server off")
		} else {
			tryCompare(core, "enabled", true, 5000)
			appHelper.waitForSdkThread()
			compare(directoryHelper.ldapDirectories()[0].enabled, true)
		}
	}

	// Save saves every LDAP server, and the page says so once; nothing changed since, no notice.
	function test_pageSave() {
		directoryHelper.addLdapDirectory("ldap://one.example", "one.example", true)
		directoryHelper.addLdapDirectory("ldap://two.example", "two.example", true)
		const page = openPage()
		tryVerify(() => rowTitles(page.currentLayout.ldapList).length === 2)
		const before = toastCount("Settings saved")
		mouseClick(findChild(rowAt(page.currentLayout.ldapList, 1), "enabledSwitch"))
		save(page.currentLayout)
		tryVerify(() => toastCount("Settings saved") === before + 1, 5000, "one notice")
		tryVerify(() => directoryHelper.ldapDirectories().filter(d => !d.enabled).length === 1, 5000)
		compare(directoryHelper.ldapDirectories().length, 2)
		compare(toastCount("Changes have been saved"), 0, "no notice of each server")
		save(page.currentLayout)
		settle()
		compare(toastCount("Settings saved"), before + 1)
	}

	// A listed book whose address is not valid: the page's Save says so and saves nothing, the leave prompt's
	// "Save" as well, and the page stays.
	function test_pageSaveRefusesAnInvalidBook_data() {
		return [{tag: "save button", byPrompt: false}, {tag: "prompt", byPrompt: true}]
	}
	function test_pageSaveRefusesAnInvalidBook(data) {
		const badUrl = "The server URL is not valid: enter an address such as https://dav.example.org/contacts/. Nothing was saved."
		directoryHelper.addLdapDirectory("ldap://one.example", "one.example", true)
		directoryHelper.addCarddavBook("Old book", "ftp://dav.local/book")
		const page = openPage()
		const contacts = page.currentLayout
		tryVerify(() => rowTitles(contacts.carddavList).length === 1 && rowTitles(contacts.ldapList).length === 1)
		mouseClick(findChild(rowAt(contacts.ldapList, 0), "enabledSwitch"))
		const saved = toastCount("Settings saved")
		if (data.byPrompt) {
			mouseClick(findChild(page, "backButton"))
			tryVerify(() => !!page.leaveDialog, 5000, "the unsaved-changes question")
			mouseClick(page.leaveDialog.secondButton)
		} else {
			save(contacts)
		}
		tryVerify(() => toastCount(badUrl) === 1, 5000, "the error that says why")
		settle()
		compare(toastCount("Settings saved"), saved)
		compare(goBackSpy.count, 0)
		compare(directoryHelper.carddavBooks()[0].uri, "ftp://dav.local/book")
		compare(directoryHelper.ldapDirectories()[0].enabled, true, "the switch is not saved either")
		verify(contacts.hasHeldEdits())
	}

	// A switch toggled, then an editor opened and left (the lists are rebuilt): the toggle is still there,
	// still unsaved, and the page's save keeps it.
	function test_switchKeptAcrossTheEditor() {
		directoryHelper.addLdapDirectory("ldap://kept.example", "kept.example", true)
		const page = openPage()
		const contacts = page.currentLayout
		tryVerify(() => rowTitles(contacts.ldapList).length === 1)
		mouseClick(findChild(rowAt(contacts.ldapList, 0), "enabledSwitch"))
		compare(findChild(rowAt(contacts.ldapList, 0), "enabledSwitch").checked, false)
		mouseClick(findChild(rowAt(contacts.ldapList, 0), "editButton"))
		tryVerify(() => page.rightPanelStackView.depth === 2 && !page.rightPanelStackView.busy)
		mouseClick(findChild(page.rightPanelStackView.currentItem, "backButton"))
		tryVerify(() => page.rightPanelStackView.depth === 1 && !page.rightPanelStackView.busy)
		tryVerify(() => rowTitles(contacts.ldapList).length === 1 && !!rowAt(contacts.ldapList, 0))
		tryCompare(findChild(rowAt(contacts.ldapList, 0), "enabledSwitch"), "checked", false)
		verify(contacts.hasHeldEdits())
		appHelper.waitForSdkThread()
		compare(directoryHelper.ldapDirectories()[0].enabled, true, "still unsaved")
		save(contacts)
		tryVerify(() => directoryHelper.ldapDirectories()[0].enabled === false, 5000, "the server off")
		verify(!contacts.hasHeldEdits())
	}

	function addCarddav(page) {
		const contacts = page.currentLayout
		tryVerify(() => {
			if (page.currentLayout === contacts) {
				const add = findChild(contacts.carddavList, "addButton")
				if (add && add.visible)
					mouseClick(add)
			}
			return page.currentLayout !== contacts && page.currentLayout.isNew === true
		}, 5000, "the new book's editor")
		tryVerify(() => !page.currentLayout.container.busy, 5000, "the editor in place")
		screenHelper.waitForFrame(page)
		return page.currentLayout
	}

	// A book on a real server: the right password synchronises, a wrong one tells the server's message; one book
	// however often it is saved, and no Add once it exists.
	function test_carddav_data() {
		return [{tag: "right password", right: true}, {tag: "wrong password", right: false}]
	}
	function test_carddav(data) {
		const uri = directoryHelper.startRadicale()
		verify(uri.length > 0, directoryHelper.lastError())
		const access = directoryHelper.radicaleAccess()
		const page = openPage()
		const editor = addCarddav(page)
		compare(findChild(editor, "deleteButton").visible, false)
		const successes = toastCount("The CardDAV address book is synchronized.")
		const errors = toastTexts().filter(t => t.startsWith("Synchronization error : ")).length
		// Not complete: refused.
		save(editor)
		tryVerify(() => toastCount("Check that all information has been entered.") > 0)
		typeInto(field(editor, "displayNameField"), "Team book")
		typeInto(field(editor, "uriField"), uri)
		typeInto(field(editor, "usernameField"), access.username)
		typeInto(field(editor, "passwordField"), data.right ? access.password : "not-the-password")
		typeInto(field(editor, "realmField"), access.realm)
		save(editor)
		if (data.right) {
			tryVerify(() => toastCount("The CardDAV address book is synchronized.") === successes + 1, 20000)
		} else {
			let failures = []
			tryVerify(() => {
				failures = toastTexts().filter(t => t.startsWith("Synchronization error : "))
				return failures.length === errors + 1
			}, 20000, "the synchronisation error")
			verify(failures[failures.length - 1].length > "Synchronization error : ".length, failures.join(" / "))
			// The failure stays shown in the form.
			const shown = findChild(editor, "syncErrorText")
			tryCompare(shown, "visible", true)
			compare(shown.text, failures[failures.length - 1])
		}
		save(editor)
		if (data.right)
			tryVerify(() => toastCount("The CardDAV address book is synchronized.") === successes + 2, 20000)
		settle()
		compare(directoryHelper.carddavBooks().length, 1)
		compare(directoryHelper.carddavBooks()[0].name, "Team book")
		mouseClick(findChild(editor, "backButton"))
		const list = page.currentLayout.carddavList
		tryVerify(() => rowTitles(list).length === 1, 5000, "the book listed")
		// The list is made again as the page comes back: until then its row is the book as it was when first
		// listed, before its synchronisation ended.
		if (!data.right)
			tryVerify(() => rowAt(list, 0).modelData.core.syncError.length > 0, 5000, "the book listed as it stands")
		tryCompare(findChild(list, "addButton"), "visible", false)
		// Opened again: the stored user name and realm show, never the password.
		mouseClick(findChild(rowAt(list, 0), "editButton"))
		tryVerify(() => page.currentLayout.isNew === false && !page.currentLayout.container.busy, 5000, "its editor")
		const again = page.currentLayout
		compare(field(again, "displayNameField").text, "Team book")
		compare(findChild(field(again, "usernameField"), "decoratedTextField").text, access.username)
		compare(findChild(field(again, "realmField"), "decoratedTextField").text, access.realm)
		compare(findChild(field(again, "passwordField"), "decoratedTextField").text, "")
		if (data.right) {
			// Saved as shown, the book keeps its password and synchronises as before.
			save(again)
			tryVerify(() => toastCount("The CardDAV address book is synchronized.") === successes + 3, 20000)
			return
		}
		// The book that never synchronised shows its error, mended with the password alone.
		tryCompare(findChild(again, "syncErrorText"), "visible", true)
		typeInto(field(again, "passwordField"), access.password)
		save(again)
		tryVerify(() => toastCount("The CardDAV address book is synchronized.") === successes + 1, 20000)
		tryCompare(findChild(again, "syncErrorText"), "visible", false)
	}

	// Plain http to another machine's name: Save asks first; Cancel sends nothing, Confirm sends the password and
	// the book keeps the agreement.
	function test_carddavCleartext() {
		const uri = directoryHelper.startCleartextRoute()
		verify(uri.length > 0, directoryHelper.lastError())
		const access = directoryHelper.radicaleAccess()
		const page = openPage()
		const editor = addCarddav(page)
		typeInto(field(editor, "displayNameField"), "Far book")
		typeInto(field(editor, "uriField"), uri)
		typeInto(field(editor, "usernameField"), access.username)
		typeInto(field(editor, "passwordField"), access.password)
		typeInto(field(editor, "realmField"), access.realm)
		const successes = toastCount("The CardDAV address book is synchronized.")
		save(editor)
		let dialog = openDialog()
		compare(dialog.text, "The password would travel unencrypted to " + uri + ". Send it anyway?")
		answer(dialog, false)
		settle()
		compare(directoryHelper.carddavBooks().length, 0)
		compare(directoryHelper.cleartextRequests().requests, 0)
		save(editor)
		dialog = openDialog()
		answer(dialog, true)
		tryVerify(() => toastCount("The CardDAV address book is synchronized.") === successes + 1, 20000)
		verify(directoryHelper.cleartextRequests().authorised > 0)
		compare(directoryHelper.carddavBooks()[0].cleartextServer, "http://books.example.test:" + uri.split(":")[2].split("/")[0])
		// Agreed: saved again, nothing more is asked.
		save(editor)
		tryVerify(() => toastCount("The CardDAV address book is synchronized.") === successes + 2, 20000)
	}

	// What cannot be a web address is refused with a message that says so, and no book is made.
	function test_carddavInvalidUrl_data() {
		return [{tag: "words", uri: "not a url"}, {tag: "another scheme", uri: "ftp://dav.local/book"}]
	}
	function test_carddavInvalidUrl(data) {
		const badUrl = "The server URL is not valid: enter an address such as https://dav.example.org/contacts/. Nothing was saved."
		const page = openPage()
		const editor = addCarddav(page)
		typeInto(field(editor, "displayNameField"), "Remote")
		typeInto(field(editor, "uriField"), data.uri)
		tryCompare(editor.carddavGui.core, "uri", data.uri, 5000)
		const before = toastCount(badUrl)
		const incomplete = toastCount("Check that all information has been entered.")
		save(editor)
		tryVerify(() => toastCount(badUrl) === before + 1, 5000, "the error that says why")
		compare(toastCount("Check that all information has been entered."), incomplete)
		settle()
		compare(editor.carddavGui.core.uri, data.uri)
		compare(directoryHelper.carddavBooks().length, 0)
	}

	// A bare host and path gets "https://".
	function test_carddavScheme() {
		const page = openPage()
		const editor = addCarddav(page)
		typeInto(field(editor, "displayNameField"), "Remote")
		typeInto(field(editor, "uriField"), "dav.local/book")
		save(editor)
		tryCompare(editor.carddavGui.core, "uri", "https://dav.local/book", 5000)
		tryVerify(() => directoryHelper.carddavBooks().length === 1, 5000)
		compare(directoryHelper.carddavBooks()[0].uri, "https://dav.local/book")
	}
}
