import QtQuick
import QtTest
import ViewTest
import Kestrova
import SettingsCpp
import UtilsCpp

// The Contacts tab as it is drawn, with OpenGL under Xvfb (ctest tst_view.ContactPage.<size>), written to
// build/screenshots/ContactPage/: the empty tab, a selected contact wide and narrow, the editor with its first
// message and then both, the trust bar at 50 %, the verify popup and the help dialog; and a device verified by a ZRTP call to
// the demo service's echo, asked first, then at once once the box was ticked.
ViewTestCase {
	id: testCase
	name: "ContactPage"
	when: windowShown
	visible: true
	width: 1600
	height: 1040

	property var previousWindow: null
	property var window: null
	property bool coreWasStarted: false
	property CallProxy calls: null

	Component {
		id: callsComponent
		CallProxy {
			sourceModel: AppCpp.calls
		}
	}
	Component {
		id: pageComponent
		ContactPage {
			anchors.fill: parent
		}
	}
	Component {
		id: windowComponent
		Window {
			property var toasts: []
			function showConfirmationLambdaPopup(title, text, details, callback) {}
			function showInformationPopup(title, description, isSuccess) {
				toasts = toasts.concat([{title: title, description: description, success: isSuccess}])
			}
		}
	}

	function initTestCase() {
		testCase.previousWindow = screenHelper.appMainWindow()
		testCase.coreWasStarted = AppCpp.coreStarted
		AppCpp.coreStarted = true
		tryVerify(() => AppCpp.calls !== null)
		testCase.calls = callsComponent.createObject(testCase)
		callHelper.useViewerAccount()
	}
	function init() {
		testCase.window = createTemporaryObject(windowComponent, testCase)
		appHelper.setAppMainWindow(testCase.window)
	}
	function cleanup() {
		SettingsCpp.setDisplayDeviceCheckConfirmation(true)
		callHelper.setMediaEncryption(KestrovaEnums.MediaEncryption.Srtp)
		verify(callHelper.finishCalls([]))
		UtilsCpp.closeCallsWindow()
		accountHelper.removeAppContacts()
		appHelper.waitForSdkThread()
		appHelper.setAppMainWindow(testCase.previousWindow)
	}
	function cleanupTestCase() {
		verify(callHelper.finishCalls(["sip:viewer@example.org"]))
		AppCpp.coreStarted = testCase.coreWasStarted
		appHelper.collectAppGarbage()
		gc()
	}

	function demo(user) {
		return "sip:" + user + "@" + SettingsCpp.defaultDomain
	}
	function channels(color) {
		return [Math.round(color.r * 255), Math.round(color.g * 255), Math.round(color.b * 255)]
	}
	function near(color, expected) {
		const a = testCase.channels(color)
		const b = testCase.channels(Qt.color(expected))
		for (let i = 0; i < 3; ++i)
			if (Math.abs(a[i] - b[i]) > 3)
				return false
		return true
	}
	// The page's window as drawn, also written as <name>.png; it must show what it is taken for.
	function shot(page, name, subjects) {
		wait(200)
		screenHelper.waitForFrame(page)
		const root = page.Window.contentItem
		let image = null
		verify(root.grabToImage(result => { image = result.image }))
		tryVerify(() => image !== null, 60000)
		let saved = false
		verify(root.grabToImage(result => { saved = result.saveToFile(screenHelper.screenshotPath("ContactPage", name)) }))
		tryVerify(() => saved, 20000)
		verifyShows(image, root, name, subjects)
		return image
	}
	function makePage() {
		const page = createTemporaryObject(pageComponent, testCase)
		tryCompare(page.contactList, "loading", false, 10000)
		return page
	}
	function select(page, address) {
		tryVerify(() => page.contactList.selectContact(address) !== -1, 10000)
		tryVerify(() => page.selectedContact !== null)
		const detail = page.rightPanelStackView.currentItem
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

	function test_screens() {
		let page = testCase.makePage()
		testCase.shot(page, "empty", findChild(page, "noItemButton"))
		verify(findChild(page, "noItemButton").visible)
		page.destroy()

		accountHelper.setRemoteDevices("sip:ann@example.org", [
			{name: "Laptop", address: "sip:ann@example.org;gr=1", level: KestrovaEnums.SecurityLevel.EndToEndEncryptedAndVerified},
			{name: "Phone", address: "sip:ann@example.org;gr=2", level: KestrovaEnums.SecurityLevel.None}])
		accountHelper.addStoredContacts([{name: "Ann Lee", givenName: "Ann", familyName: "Lee", organization: "Acme",
		                                  job: "Tester", addresses: ["sip:ann@example.org", "sip:ann@work.example.org"],
		                                  phoneNumbers: ["+33123456789"]}])
		page = testCase.makePage()
		const detail = testCase.select(page, "sip:ann@example.org")
		tryCompare(detail.addressList, "count", 3, 10000)
		verify(detail.width >= 756)
		testCase.shot(page, "selected-wide", [findChild(detail, "bannerActions"), findChild(detail, "avatar")])
		verify(findChild(detail, "bannerActions").visible)
		// Edit stands beside the banner, not under it.
		const avatar = findChild(detail, "avatar")
		verify(findChild(detail, "rightButton").mapToItem(detail, 0, 0).y < avatar.mapToItem(detail, 0, avatar.height).y)
		detail.width = 700
		testCase.shot(page, "selected-narrow", findChild(detail, "secondLine"))
		verify(findChild(detail, "secondLine").visible)
		detail.width = Qt.binding(() => page.rightPanelStackView.width)

		// Trust at 50 %: blue up to the middle, the track's grey beyond.
		const trust = findChild(detail, "deviceTrust")
		tryCompare(trust.deviceList, "count", 2, 10000)
		const flick = findChild(detail, "detailFlickable")
		flick.contentY = Math.max(0, Math.min(flick.contentHeight - flick.height, detail.trustSection.y))
		const bar = findChild(trust, "trustBar")
		compare(bar.value, 0.5)
		let image = testCase.shot(page, "trust-50", bar)
		const root = page.Window.contentItem
		// Above the percentage, which stands in the middle of the blue part.
		const quarter = bar.mapToItem(root, bar.width / 4, bar.topPadding + 3)
		const threeQuarters = bar.mapToItem(root, bar.width * 3 / 4, bar.topPadding + 3)
		verify(testCase.near(screenHelper.pixel(image, Math.round(quarter.x), Math.round(quarter.y)), DefaultStyle.info_500_main),
		       String(screenHelper.pixel(image, Math.round(quarter.x), Math.round(quarter.y))))
		verify(testCase.near(screenHelper.pixel(image, Math.round(threeQuarters.x), Math.round(threeQuarters.y)), DefaultStyle.main2_100),
		       String(screenHelper.pixel(image, Math.round(threeQuarters.x), Math.round(threeQuarters.y))))

		const found = testCase.rows(trust.deviceList)
		mouseClick(findChild(found[1], "verifyButton"))
		const popup = page.verifyDevicePopup
		tryCompare(popup, "opened", true)
		testCase.shot(page, "verify-popup", findChild(popup.contentItem, "verifyMessage"))
		verify(findChild(popup.contentItem, "verifyMessage").text.indexOf("\"Phone\"") !== -1)
		mouseClick(findChild(popup.contentItem, "verifyCancelButton"))
		tryCompare(popup, "visible", false)

		mouseClick(findChild(detail.trustSection, "titleIcon"))
		tryCompare(page.trustInfoDialog, "opened", true)
		testCase.shot(page, "help-dialog", findChild(page.trustInfoDialog.contentItem, "trustedSample"))
		verify(findChild(page.trustInfoDialog.contentItem, "trustedSample").visible)
		mouseClick(findChild(page.trustInfoDialog.contentItem, "trustInfoOkButton"))
		tryCompare(page.trustInfoDialog, "visible", false)

		// The editor's two messages: no first name, then a first name without address.
		page.createContact("", "")
		const editor = page.rightPanelStackView.currentItem
		compare(editor.objectName, "contactEdition")
		mouseClick(findChild(editor, "rightButton"))
		tryVerify(() => editor.firstNameItem.errorMessage.length > 0, 5000)
		testCase.shot(page, "editor-first-name-message", findChild(editor.firstNameItem, "errorText"))
		const firstName = findChild(editor, "firstNameField")
		// Keys reach the field only once the window is the active one, which a loaded X server can be late with.
		firstName.Window.window.requestActivate()
		tryVerify(() => firstName.Window.window.active, 5000)
		firstName.forceActiveFocus()
		for (const c of "Ann")
			keyClick(c)
		tryCompare(firstName, "text", "Ann")
		mouseClick(findChild(editor, "rightButton"))
		tryCompare(editor.contact.core, "givenName", "Ann", 4000)
		tryCompare(editor.addressesErrorText, "text", "Please enter a SIP address or phone number", 4000)
		// The first message stands until its time is up: both show.
		compare(editor.firstNameItem.errorMessage, "Please enter a first name or a company name")
		testCase.shot(page, "editor-both-messages", [findChild(editor.firstNameItem, "errorText"), editor.addressesErrorText])
	}

	// Verify asks first; with the box ticked, Call turns the question off in the settings file and places a ZRTP
	// call to the device, and the next Verify calls at once.
	function test_verifyByZrtpCall() {
		accountHelper.addStoredContacts([{name: "Echo", givenName: "Echo", familyName: "", addresses: [testCase.demo("echo")]}])
		const page = testCase.makePage()
		const detail = testCase.select(page, testCase.demo("echo"))
		const trust = findChild(detail, "deviceTrust")
		tryCompare(trust.deviceList, "count", 1, 10000)
		const row = testCase.rows(trust.deviceList)[0]
		compare(findChild(row, "deviceName").text, "echo")
		const address = String(trust.devices[0].address)
		mouseClick(findChild(row, "verifyButton"))
		const popup = page.verifyDevicePopup
		tryCompare(popup, "opened", true)
		verify(findChild(popup.contentItem, "verifyMessage").text.indexOf("\"echo\"") !== -1)
		compare(popup.deviceAddress, address)
		mouseClick(findChild(popup.contentItem, "neverDisplayAgainCheckbox"))
		mouseClick(findChild(popup.contentItem, "verifyCallButton"))
		tryCompare(popup, "visible", false)
		compare(SettingsCpp.getDisplayDeviceCheckConfirmation(), false)
		compare(settingsHelper.appSettingsFileValue("displayDeviceCheckConfirmation"), "0")
		tryVerify(() => testCase.calls.currentCall !== null, 10000)
		const core = testCase.calls.currentCall.core
		verify(core.remoteAddress.indexOf("echo@") !== -1, core.remoteAddress)
		tryCompare(core, "encryption", KestrovaEnums.MediaEncryption.Zrtp, 10000)
		verify(callHelper.finishCalls([]))

		mouseClick(findChild(row, "verifyButton"))
		compare(popup.visible, false)
		tryVerify(() => callHelper.appCallCount() === 1, 10000)
		tryVerify(() => testCase.calls.currentCall !== null, 10000)
		tryCompare(testCase.calls.currentCall.core, "encryption", KestrovaEnums.MediaEncryption.Zrtp, 10000)
	}
}
