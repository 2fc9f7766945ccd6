import QtQuick
import QtTest
import ViewTest
import Kestrova
import SettingsCpp

// The account settings and the contact directories on a screen, written to
// build/screenshots/AccountDirectorySettings/: the general family with a picture, the international code and two
// device cards; the parameters with a refused expiry; the contacts family; a new LDAP server's defaults; and
// the CardDAV synchronisation error on the main window.
ViewTestCase {
	id: testCase
	name: "AccountDirectorySettings"
	when: windowShown
	visible: true
	width: 1512
	height: 982

	// Of the service's own domain: only there does the account page list devices.
	readonly property string identity: "sip:vera@" + SettingsCpp.defaultDomain
	property var page: null

	AccountProxy {
		id: accounts
	}
	Component {
		id: accountPageComponent
		AccountSettingsPage {
			width: testCase.width
			height: testCase.height
		}
	}
	Component {
		id: settingsPageComponent
		SettingsPage {
			width: testCase.width
			height: testCase.height
			defaultIndex: 3
		}
	}

	function initTestCase() {
		accountHelper.addAccount(identity, "Vera Lind", true)
		tryVerify(() => !!accounts.defaultAccount && !!accounts.defaultAccount.core
		                && accounts.defaultAccount.core.identityAddress === identity, 10000, "the account's handle")
	}
	function cleanup() {
		if (testCase.page)
			testCase.page.destroy()
		testCase.page = null
		wait(0)
		directoryHelper.removeDirectories()
	}
	function cleanupTestCase() {
		accountHelper.removeAccount(identity)
	}

	function shoot(item, name) {
		screenHelper.waitForFrame(item)
		let image = null
		let saved = false
		const path = screenHelper.screenshotPath("AccountDirectorySettings", name)
		verify(item.grabToImage(function (result) {
			saved = result.saveToFile(path)
			image = result.image
		}))
		tryVerify(() => image !== null, 60000)
		verify(saved, path)
		return image
	}
	function near(actual, wanted, tolerance) {
		const expected = Qt.lighter(wanted, 1.0)
		return Math.abs(actual.r - expected.r) < tolerance && Math.abs(actual.g - expected.g) < tolerance
		       && Math.abs(actual.b - expected.b) < tolerance
	}
	// Whether a pixel of the item's rectangle in the picture has the colour.
	function hasColour(image, root, item, colour) {
		const origin = item.mapToItem(root, 0, 0)
		for (let y = Math.max(0, Math.floor(origin.y)); y < origin.y + item.height; ++y)
			for (let x = Math.max(0, Math.floor(origin.x)); x < origin.x + item.width; ++x)
				if (near(screenHelper.pixel(image, x, y), colour, 0.02))
					return true
		return false
	}
	function typeInto(field, text) {
		const input = findChild(field, "decoratedTextField") || field
		// Keys reach the field only once the window is the active one, which a loaded X server can be late with.
		input.Window.window.requestActivate()
		tryVerify(() => input.Window.window.active, 5000, "the window active")
		input.forceActiveFocus()
		input.selectAll()
		keyClick(Qt.Key_Delete)
		for (const character of text)
			keyClick(character)
	}

	function test_general() {
		const core = accounts.defaultAccount.core
		directoryHelper.scriptDevices([[
			{name: "Vera's phone", userAgent: "Kestrova (iOS 18)", lastUpdate: 1767000000},
			{name: "Office desktop", userAgent: "Kestrova Desktop (Linux)", lastUpdate: 1766000000}
		]])
		const page = accountPageComponent.createObject(testCase, {account: accounts.defaultAccount, defaultIndex: 0})
		testCase.page = page
		tryVerify(() => !!page.currentLayout)
		page.currentLayout.pictureSelected(directoryHelper.makePicture("vera.png"))
		tryVerify(() => core.pictureUri.length > 0, 5000, "the picture")
		const plans = core.dialPlans
		const combo = findChild(page.currentLayout, "dialPlanCombo")
		const france = plans.findIndex(p => String(p.text).indexOf("+33") >= 0)
		combo.currentIndex = france
		combo.activated(france)
		tryVerify(() => core.dialPlan.text === plans[france].text, 5000, "the plan")
		tryVerify(() => {
			const repeater = findChild(page.currentLayout, "deviceRepeater")
			return !!repeater && repeater.count === 2
		}, 10000, "two device cards")
		const avatar = findChild(page.currentLayout, "accountAvatar")
		tryVerify(() => avatar.haveAvatar, 5000, "the avatar shows the picture")
		wait(200)
		// The pane holds both cards whole.
		const pane = findChild(page.currentLayout, "devicesPane")
		const last = findChild(page.currentLayout, "deviceRepeater").itemAt(1)
		verify(last.mapToItem(pane, 0, last.height).y <= pane.height, "the second card inside the pane")
		const image = shoot(page, "general")
		compare(screenHelper.imageSize(image).width, page.width)
		const title = findChild(page.currentLayout, "removeAccountTitle")
		verify(hasColour(image, page, title, DefaultStyle.danger_500_main), "the removal title is drawn in red")
		// The picture, not the initials: the test picture's red is in the avatar.
		verify(hasColour(image, page, avatar, "#c8283c"), "the picture in the avatar")
		// The sections were made again with the devices: the box shown is a new one, on the country chosen.
		const shownCombo = findChild(page.currentLayout, "dialPlanCombo")
		compare(shownCombo.currentText, plans[france].text)
		core.pictureUri = ""
		tryCompare(core, "pictureUri", "", 5000)
	}

	function test_parametersError() {
		const page = accountPageComponent.createObject(testCase, {account: accounts.defaultAccount, defaultIndex: 1})
		testCase.page = page
		tryVerify(() => !!page.currentLayout)
		const field = findChild(page.currentLayout, "expireField")
		typeInto(field, "abc")
		keyClick(Qt.Key_Return)
		tryCompare(field, "errorMessage", "Unknown format")
		const image = shoot(page, "parameters-error")
		compare(screenHelper.imageSize(image).height, page.height)
		const error = findChild(field, "errorText")
		if (error && error.visible)
			verify(hasColour(image, page, error, DefaultStyle.danger_500_main), "the error text in red")
		accounts.defaultAccount.core.undo()
	}

	function test_contacts() {
		directoryHelper.addLdapDirectory("ldap://directory.example.org", "example.org", true)
		directoryHelper.addLdapDirectory("ldap://people.example.net", "example.net", false)
		const page = settingsPageComponent.createObject(testCase)
		testCase.page = page
		tryVerify(() => !!page.currentLayout && page.currentLayout.ldapList !== null)
		const rows = findChild(page.currentLayout.ldapList, "providerRepeater")
		tryVerify(() => rows.count === 2, 5000, "two servers")
		// Each section holds its rows whole: the CardDAV section starts under the LDAP list's Add button. The lists
		// are made again as their rows arrive: the items of the moment, once nothing more is on its way.
		verify(appHelper.waitForSdkAnswers())
		verify(appHelper.waitForSdkAnswers())
		const ldapAdd = findChild(page.currentLayout.ldapList, "addButton")
		const carddavTitle = findChild(page.currentLayout, "section1")
		// The rows arrive after the section is made: the section grows with them, once they are laid out.
		verify(screenHelper.waitForFrame(page))
		verify(ldapAdd.mapToItem(page, 0, ldapAdd.height).y < carddavTitle.mapToItem(page, 0, 0).y,
		       "the LDAP section above the CardDAV one")
		const image = shoot(page, "contacts")
		compare(screenHelper.imageSize(image).width, page.width)
		const add = findChild(page.currentLayout.ldapList, "addButton")
		verify(hasColour(image, page, add, DefaultStyle.main1_500_main), "the Add button")

		// A new server, with the defaults of a new one.
		tryVerify(() => {
			const button = page.currentLayout.isNew === undefined ? findChild(page.currentLayout.ldapList, "addButton")
			                                                      : null
			if (button && button.visible)
				mouseClick(button)
			return page.currentLayout.isNew === true
		}, 5000, "the new server's editor")
		tryVerify(() => !page.currentLayout.container.busy, 5000)
		const editor = page.currentLayout
		compare(findChild(editor, "delayField").text, "2000")
		const newServer = shoot(page, "ldap-new-server")
		verifyShows(newServer, page, "ldap-new-server", [findChild(editor, "delayField"), findChild(editor, "backButton")])
		verify(findChild(editor, "backButton").visible)
		verify(!findChild(editor, "deleteButton").visible)
		compare(screenHelper.imageSize(newServer).width, page.width)
	}

	function test_carddavError() {
		const uri = directoryHelper.startRadicale()
		verify(uri.length > 0, directoryHelper.lastError())
		const access = directoryHelper.radicaleAccess()
		const page = settingsPageComponent.createObject(testCase)
		testCase.page = page
		tryVerify(() => !!page.currentLayout && page.currentLayout.carddavList !== null)
		tryVerify(() => {
			const add = page.currentLayout.isNew === undefined ? findChild(page.currentLayout.carddavList, "addButton")
			                                                   : null
			if (add && add.visible)
				mouseClick(add)
			return page.currentLayout.isNew === true
		}, 5000, "the new book's editor")
		tryVerify(() => page.currentLayout.isNew === true && !page.currentLayout.container.busy, 5000)
		const editor = page.currentLayout
		typeInto(findChild(editor, "displayNameField"), "Team book")
		typeInto(findChild(editor, "uriField"), uri)
		typeInto(findChild(editor, "usernameField"), access.username)
		typeInto(findChild(editor, "passwordField"), "wrong-password")
		typeInto(findChild(editor, "realmField"), access.realm)
		mouseClick(findChild(editor, "saveButton"))
		const window = screenHelper.appMainWindow()
		const column = findChild(window.contentItem, "toasts")
		let toast = null
		tryVerify(() => {
			const shown = screenHelper.objectsWithProperty(column, "isSuccess")
			                          .filter(t => String(t.description).startsWith("Synchronization error : "))
			toast = shown.length > 0 ? shown[shown.length - 1] : null
			return toast !== null && toast.opened
		}, 20000, "the synchronisation error")
		compare(toast.isSuccess, false)
		wait(400)
		const path = screenHelper.screenshotPath("AccountDirectorySettings", "carddav-error-toast")
		const image = screenHelper.grabWindow(window, path)
		verifyShows(image, window.contentItem, "carddav-error-toast", toast)
	}
}
