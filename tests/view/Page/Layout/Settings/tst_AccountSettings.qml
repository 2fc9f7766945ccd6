import QtQuick
import QtTest
import ViewTest
import Kestrova
import SettingsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The settings of one account as its owner meets them: the parameters saved into the account, a value the
// account refuses and a file that cannot be written, the details written at once (picture, name, international
// code, registration), the devices of the account-manager service and the removal of the account.
ViewTestCase {
	id: testCase
	name: "AccountSettings"
	when: windowShown
	visible: true
	width: 1500
	height: 900

	readonly property string identity: "sip:rosa@example.org"
	// An account of the service's own domain, whose devices the service keeps.
	readonly property string serviceIdentity: "sip:sam@" + SettingsCpp.defaultDomain
	property var page: null

	AccountProxy {
		id: accounts
	}
	Component {
		id: pageComponent
		AccountSettingsPage {
			width: testCase.width
			height: testCase.height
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
	SignalSpy {
		id: removedSpy
		signalName: "accountRemoved"
	}

	function init() {
		testCase.toastColumn = findChild(screenHelper.appMainWindow().contentItem, "toasts")
		// Toasts of earlier cases still on screen are not this case's.
		testCase.toastsSeen = screenHelper.objectsWithProperty(testCase.toastColumn, "isSuccess")
		testCase.toastLog = []
		accountHelper.addAccount(identity, "Rosa", true)
		tryVerify(() => !!accounts.defaultAccount && !!accounts.defaultAccount.core
		                && accounts.defaultAccount.core.identityAddress === identity, 10000, "the account's handle")
	}
	function cleanup() {
		settingsHelper.setFileMode(settingsHelper.readWriteMode())
		settle()
		// The page goes before its account.
		if (testCase.page)
			testCase.page.destroy()
		testCase.page = null
		wait(0)
		accountHelper.removeAccount(serviceIdentity)
		accountHelper.removeAccount(identity)
		tryVerify(() => !accounts.defaultAccount || !accounts.defaultAccount.core
		                || [identity, serviceIdentity].indexOf(accounts.defaultAccount.core.identityAddress) < 0, 10000,
		          "the accounts' handles are gone")
	}

	function account() {
		return accounts.defaultAccount
	}
	// Nothing more on its way: the answers of what was asked, then the answers of what the page asked on reading
	// them (a save's answer reads the account again).
	function settle() {
		verify(appHelper.waitForSdkAnswers())
		verify(appHelper.waitForSdkAnswers())
	}
	// Makes the account of that identity the default one and gives its handle.
	function makeDefault(address, name) {
		accountHelper.addAccount(address, name, true)
		tryVerify(() => !!accounts.defaultAccount && !!accounts.defaultAccount.core
		                && accounts.defaultAccount.core.identityAddress === address, 10000, "the default account")
		return accounts.defaultAccount
	}
	function openPage(family) {
		const page = pageComponent.createObject(testCase, {account: account(), defaultIndex: family})
		verify(page !== null)
		testCase.page = page
		tryVerify(() => !!page.currentLayout)
		goBackSpy.clear()
		goBackSpy.target = page
		removedSpy.clear()
		removedSpy.target = page
		screenHelper.waitForFrame(page)
		return page
	}
	function control(page, name) {
		const item = findChild(page.currentLayout, name)
		verify(item !== null, name)
		return item
	}
	function typeInto(field, text) {
		const input = findChild(field, "decoratedTextField") || field
		input.forceActiveFocus()
		input.selectAll()
		keyClick(Qt.Key_Delete)
		for (const character of text)
			keyClick(character)
	}
	// The main window's toasts and its open confirmation dialogs.
	// Every toast the main window showed since the case began, in order, closed ones included.
	function toastTexts() {
		return testCase.toastLog.map(t => t.text)
	}
	function toastCount(text) {
		return toastTexts().filter(t => t === text).length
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
		// Without a title the first button confirms.
		mouseClick(confirm ? dialog.firstButton : dialog.secondButton)
		tryVerify(() => !dialog.opened)
	}

	// Expiry: refused texts keep the core as it was; an accepted one is an edit, written by Save, kept in the
	// file a next start reads.
	function test_expiry_data() {
		return [
			{tag: "letters", text: "abc", error: "Unknown format"},
			{tag: "empty", text: "", error: "can not be empty"},
			{tag: "fraction", text: "1.5", error: "Unknown format"},
		]
	}
	function test_expiry(data) {
		const page = openPage(1)
		const core = account().core
		const before = core.expire
		const field = control(page, "expireField")
		tryCompare(core, "isSaved", true)
		typeInto(field, data.text)
		keyClick(Qt.Key_Return)
		tryCompare(field, "errorMessage", data.error)
		compare(core.expire, before)
		compare(core.isSaved, true)
	}
	function test_expirySaved() {
		const page = openPage(1)
		const core = account().core
		const shownBefore = toastCount("Changes saved")
		typeInto(control(page, "expireField"), "120")
		keyClick(Qt.Key_Return)
		tryCompare(core, "expire", 120)
		compare(core.isSaved, false)
		mouseClick(findChild(page.currentLayout, "saveButton"))
		tryCompare(core, "isSaved", true, 5000)
		tryVerify(() => toastCount("Changes saved") === shownBefore + 1, 5000, "the success toast")
		compare(directoryHelper.accountParams(identity).expires, 120)
		// What a next start reads.
		compare(directoryHelper.storedAccountValue(identity, "expires"), "120")
		// Saved again with nothing edited: no second toast.
		mouseClick(findChild(page.currentLayout, "saveButton"))
		settle()
		compare(toastCount("Changes saved"), shownBefore + 1)
	}

	// A save that does not take everything is no save: its error, no success, the question on leaving, and
	// "Do not save" puts the account's values back.
	function test_failedSave_data() {
		return [
			{tag: "refused registrar", field: "registrarUriField", text: "sip:bad host",
			 error: "Unable to set server address, failed creating address from sip:bad host"},
			{tag: "unwritten file", field: "expireField", text: "3333", error: "", readOnly: true},
		]
	}
	function test_failedSave(data) {
		const page = openPage(1)
		const core = account().core
		const before = core[data.field === "expireField" ? "expire" : "registrarUri"]
		const successes = toastCount("Changes saved")
		const errors = toastTexts().length
		typeInto(control(page, data.field), data.text)
		keyClick(Qt.Key_Return)
		compare(core.isSaved, false)
		if (data.readOnly) {
			verify(settingsHelper.writeFile(), "the file is written before it is locked")
			verify(settingsHelper.setFileMode(settingsHelper.readOnlyMode()))
		}
		mouseClick(findChild(page.currentLayout, "saveButton"))
		let shown = []
		tryVerify(() => {
			shown = toastTexts().slice(errors)
			return shown.length > 0
		}, 5000, "the error toast")
		settle()
		shown = toastTexts().slice(errors)
		if (data.error.length > 0)
			compare(shown.filter(t => t === data.error).length, 1, shown.join(" / "))
		else
			verify(shown.some(t => t.indexOf(settingsHelper.configFilePath()) >= 0), shown.join(" / "))
		compare(toastCount("Changes saved"), successes, "no success toast")
		compare(core.isSaved, false)
		settingsHelper.setFileMode(settingsHelper.readWriteMode())

		mouseClick(findChild(page, "backButton"))
		tryVerify(() => !!page.leaveDialog, 5000, "the unsaved-changes question")
		mouseClick(page.leaveDialog.firstButton) // "Do not save"
		compare(goBackSpy.count, 1)
		tryCompare(core, data.field === "expireField" ? "expire" : "registrarUri", before)
		// Dropped: nothing is left to save, and the next visit leaves without a question.
		tryCompare(core, "isSaved", true)
		testCase.page.destroy()
		const again = openPage(1)
		mouseClick(findChild(again, "backButton"))
		compare(goBackSpy.count, 1)
		compare(again.leaveDialog, null)
	}

	// The general family writes each change at once and never marks the account unsaved.
	function test_picture() {
		const page = openPage(0)
		const core = account().core
		compare(control(page, "addPictureButton").visible, true)
		page.currentLayout.pictureSelected(directoryHelper.makePicture("rosa.png"))
		tryVerify(() => core.pictureUri.length > 0, 5000)
		verify(core.pictureUri.startsWith("image://avatar/"), core.pictureUri)
		verify(core.pictureUri.endsWith(".png"), core.pictureUri)
		compare(directoryHelper.accountParams(identity).pictureUri, core.pictureUri)
		const path = directoryHelper.avatarPath(core.pictureUri)
		verify(directoryHelper.fileExists(path), path)
		tryCompare(control(page, "addPictureButton"), "visible", false)
		compare(control(page, "removePictureButton").visible, true)
		// Not a picture: nothing changes.
		page.currentLayout.pictureSelected(Qt.resolvedUrl("tst_AccountSettings.qml"))
		compare(core.pictureUri.length > 0, true)
		mouseClick(control(page, "removePictureButton"))
		tryCompare(core, "pictureUri", "", 5000)
		tryVerify(() => !directoryHelper.fileExists(path), 5000, "the picture's file is deleted")
		tryCompare(control(page, "addPictureButton"), "visible", true)
		compare(core.isSaved, true)
	}

	function test_displayName_data() {
		return [{tag: "a name", text: "Rosa Maria", stored: "Rosa Maria"}, {tag: "empty", text: "", stored: "Rosa"}]
	}
	function test_displayName(data) {
		const page = openPage(0)
		const core = account().core
		tryCompare(core, "displayName", "Rosa")
		const field = control(page, "displayNameField")
		typeInto(field, data.text)
		keyClick(Qt.Key_Return)
		appHelper.waitForSdkThread()
		tryCompare(core, "displayName", data.stored, 5000)
		compare(directoryHelper.accountParams(identity).displayName, data.stored)
		compare(field.text, data.text, "the field keeps what was left in it")
		compare(core.isSaved, true)
	}

	// The blank first entry clears the prefix; another entry sets it.
	function test_dialPlan() {
		const page = openPage(0)
		const core = account().core
		const combo = control(page, "dialPlanCombo")
		const plans = core.dialPlans
		verify(plans.length > 2)
		const france = plans.findIndex(p => String(p.text).indexOf("+33") >= 0)
		verify(france > 0)
		combo.currentIndex = france
		combo.activated(france)
		tryVerify(() => directoryHelper.accountParams(identity).internationalPrefix === "33", 5000, "the prefix set")
		tryVerify(() => core.dialPlan.text === plans[france].text, 5000, "the core reports the plan")
		compare(combo.currentText, plans[france].text)
		combo.currentIndex = 0
		combo.activated(0)
		tryVerify(() => directoryHelper.accountParams(identity).internationalPrefix === "", 5000, "the prefix cleared")
		compare(core.isSaved, true)
	}

	function test_registrationSwitch() {
		const page = openPage(0)
		const core = account().core
		compare(core.registerEnabled, true)
		mouseClick(findChild(control(page, "registrationSwitch"), "switchButton"))
		tryCompare(core, "registerEnabled", false, 5000)
		compare(directoryHelper.accountParams(identity).registerEnabled, false)
		tryVerify(() => core.registrationState !== KestrovaEnums.RegistrationState.Ok, 5000, "the account unregisters")
		compare(core.isSaved, true)
	}

	// Two devices, one a phone; a removal asks, removes and lists again.
	function test_devices() {
		directoryHelper.scriptDevices([
			[{name: "Rosa's Android", userAgent: "Kestrova (Android 14)", lastUpdate: 1767000000},
			 {name: "<b>Office</b>", userAgent: "Kestrova Desktop (Linux)", lastUpdate: 0}],
			[{name: "<b>Office</b>", userAgent: "Kestrova Desktop (Linux)", lastUpdate: 0}]
		])
		const before = directoryHelper.deviceRequests()
		makeDefault(serviceIdentity, "Sam")
		const page = openPage(0)
		const cards = () => {
			const repeater = findChild(page.currentLayout, "deviceRepeater")
			const found = []
			for (let i = 0; repeater && i < repeater.count; ++i)
				found.push(repeater.itemAt(i))
			return found
		}
		tryVerify(() => cards().length === 2, 10000, "two cards")
		compare(directoryHelper.deviceRequests().lists, before.lists + 1)
		const phone = cards().find(c => c.mobile)
		verify(phone)
		compare(findChild(phone, "deviceName").text, "Rosa's Android")
		compare(String(findChild(phone, "deviceIcon").imageSource), String(AppIcons.mobile))
		const office = cards().find(c => !c.mobile)
		compare(findChild(office, "deviceName").text, "<b>Office</b>")
		compare(findChild(office, "deviceName").textFormat, Text.PlainText)
		compare(findChild(phone, "deviceTime").visible, true)
		// Never logged in: no date, no time.
		compare(findChild(office, "deviceDate").text, "No information")
		compare(findChild(office, "deviceTime").visible, false)

		// Cancel keeps it; Confirm deletes it and lists again.
		mouseClick(findChild(phone, "deleteDeviceButton"))
		let dialog = openDialog()
		compare(dialog.text, "Delete Rosa's Android?")
		answer(dialog, false)
		compare(directoryHelper.deviceRequests().deletions, before.deletions)
		mouseClick(findChild(phone, "deleteDeviceButton"))
		answer(openDialog(), true)
		tryVerify(() => cards().length === 1, 10000, "one card left")
		compare(directoryHelper.deviceRequests().deletions, before.deletions + 1)
		compare(directoryHelper.deviceRequests().lists, before.lists + 2)
	}
	function test_devicesFailure() {
		directoryHelper.failDevices()
		const errors = toastCount("Error retrieving devices")
		makeDefault(serviceIdentity, "Sam")
		const page = openPage(0)
		tryVerify(() => toastCount("Error retrieving devices") === errors + 1, 10000, "the error toast")
		const busy = findChild(page.currentLayout, "devicesBusy")
		tryCompare(busy, "visible", false)
	}
	// Hidden, the pane is not made: no request leaves.
	function test_devicesHidden() {
		const before = directoryHelper.deviceRequests().lists
		const page = openPage(0)
		screenHelper.waitForFrame(page)
		settle()
		compare(directoryHelper.deviceRequests().lists, before)
		compare(findChild(page.currentLayout, "devicesBusy"), null)
	}

	// The pane is the edited account's, whichever account is the default one: an account of another domain
	// asks the service nothing (it would only answer with an error), one of the service's domain lists its devices.
	function test_devicesFollowEditedAccount_data() {
		return [
			{tag: "edited on the service's domain", edited: serviceIdentity, other: identity, shown: true},
			{tag: "edited on another domain", edited: identity, other: serviceIdentity, shown: false}
		]
	}
	function test_devicesFollowEditedAccount(data) {
		directoryHelper.scriptDevices([[{name: "Sam's desktop", userAgent: "Kestrova Desktop (Linux)", lastUpdate: 0}]])
		const edited = makeDefault(data.edited, "Edited")
		makeDefault(data.other, "Other")
		tryCompare(SettingsCpp, "showAccountDevices", !data.shown, 10000)
		const before = directoryHelper.deviceRequests().lists
		const errors = toastCount("Error retrieving devices")
		const page = pageComponent.createObject(testCase, {account: edited, defaultIndex: 0})
		verify(page !== null)
		testCase.page = page
		tryVerify(() => !!page.currentLayout)
		screenHelper.waitForFrame(page)
		if (data.shown) {
			tryVerify(() => {
				const repeater = findChild(page.currentLayout, "deviceRepeater")
				return !!repeater && repeater.count === 1
			}, 10000, "the edited account's device")
			compare(directoryHelper.deviceRequests().lists, before + 1)
		} else {
			settle()
			compare(findChild(page.currentLayout, "devicesPane"), null)
			compare(directoryHelper.deviceRequests().lists, before)
		}
		compare(toastCount("Error retrieving devices"), errors)
	}

	function test_removal_data() {
		return [{tag: "cancel", confirm: false}, {tag: "confirm", confirm: true}]
	}
	function test_removal(data) {
		const page = openPage(0)
		const title = control(page, "removeAccountTitle")
		compare(Qt.colorEqual(title.color, DefaultStyle.danger_500_main), true)
		mouseClick(control(page, "removeAccountButton"))
		const dialog = openDialog()
		compare(dialog.text, "Log out of the account?")
		answer(dialog, data.confirm)
		if (data.confirm) {
			tryCompare(removedSpy, "count", 1, 10000)
			compare(directoryHelper.hasAccount(identity), false)
		} else {
			settle()
			compare(removedSpy.count, 0)
			compare(directoryHelper.hasAccount(identity), true)
		}
	}
}
