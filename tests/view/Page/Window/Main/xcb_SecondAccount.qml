import QtQuick
import QtTest
import ViewTest
import Kestrova
import SettingsCpp

// A user on a real screen adds a second account from the account switcher, changes the speaker volume and
// saves it, then starts again: both accounts are there, the new one the default, and the volume as saved (read
// by a new process, and shown by a new window). A picture of each step goes to build/screenshots/SecondAccount/.
ViewTestCase {
	id: testCase
	name: "SecondAccountOnScreen"
	when: windowShown

	readonly property string first: "sip:ulla@" + SettingsCpp.defaultDomain
	readonly property string second: "sip:viktor@" + SettingsCpp.defaultDomain
	property real savedGain

	Component {
		id: windowComponent
		MainWindow {}
	}

	property var previousWindow: null
	// The windows' parent: made without one, a window belongs to the script engine, whose collector may then
	// destroy it while its deletion at the case's end runs its destruction handlers (Qt 6.4 then crashes on the
	// context it has just cleared).
	QtObject {
		id: windowHolder
	}

	function initTestCase() {
		savedGain = SettingsCpp.playbackGain
		previousWindow = screenHelper.appMainWindow()
	}
	function cleanupTestCase() {
		appHelper.setAppMainWindow(previousWindow)
		SettingsCpp.playbackGain = savedGain
		SettingsCpp.save()
		signInHelper.removeSdkAccounts(SettingsCpp.defaultDomain)
	}

	function pageName(stack) {
		return stack.currentItem ? stack.currentItem.objectName : ""
	}
	// The window as drawn, saved; the item named is drawn where it stands: its centre is not the window's
	// background.
	function shoot(window, name, item) {
		screenHelper.waitForFrame(window.contentItem)
		const image = screenHelper.grabWindow(window, screenHelper.screenshotPath("SecondAccount", name))
		compare(screenHelper.imageSize(image).width, Math.round(window.width * Screen.devicePixelRatio), name)
		if (item) {
			verify(item.visible, name + ": " + item.objectName + " shown")
			const centre = item.mapToItem(window.contentItem, item.width / 2, item.height / 2)
			const ratio = Screen.devicePixelRatio
			let drawn = false
			// Some ink of the item around its centre (its text, its icon, its own background).
			for (let dx = -item.width / 2 + 2; dx < item.width / 2 && !drawn; dx += 2)
				drawn = !Qt.colorEqual(screenHelper.pixel(image, Math.round((centre.x + dx) * ratio),
				                                           Math.round(centre.y * ratio)), window.color)
			verify(drawn, name + ": nothing drawn where " + item.objectName + " is")
		}
	}
	function signIn(window, stack, user, password) {
		const form = findChild(stack.currentItem, "loginForm")
		findChild(form, "usernameEdit").text = user
		findChild(form, "passwordEdit").text = password
		mouseClick(findChild(form, "connectionButton"))
		tryVerify(() => pageName(stack) === "mainPage" && !stack.busy, 20000, "the main page")
	}
	function defaultIdentity(main) {
		const account = main.accountProxy.defaultAccount
		return account && account.core ? account.core.identityAddress : ""
	}
	function openSwitcher(main) {
		const switcher = findChild(main, "accountSwitcher")
		mouseClick(switcher)
		tryCompare(switcher.popup, "opened", true)
		return switcher
	}
	// The default mark of that account's row in the switcher, once the row is there.
	function defaultMarkOf(switcher, identity) {
		let mark = null
		tryVerify(() => {
			const list = switcher.accountList
			for (let i = 0; list && i < list.count; ++i) {
				const row = list.itemAtIndex(i)
				if (row && row.rowCore && row.rowCore.identityAddress === identity)
					mark = findChild(row, "defaultMark")
			}
			return !!mark && mark.visible
		}, 5000, "the default mark of " + identity)
		return mark
	}
	function rowCount(switcher) {
		return switcher.accountList ? switcher.accountList.count : 0
	}
	function speakerSlider(page) {
		let slider = null
		tryVerify(() => (slider = findChild(page.currentLayout, "speakerGain")) !== null, 5000, "the speaker slider")
		return slider
	}

	function test_secondAccountAndVolumeKept() {
		compare(Qt.platform.pluginName, "xcb")
		SettingsCpp.setFirstLaunch(false)
		AppCpp.coreStarted = true
		let window = createTemporaryObject(windowComponent, windowHolder)
		// The program's messages (toasts) go to this window, as to the program's own.
		appHelper.setAppMainWindow(window)
		window.show()
		let stack = findChild(window.contentItem, "pageStack")
		tryVerify(() => pageName(stack) === "loginPage" && !stack.busy, 20000)
		signIn(window, stack, "ulla", "pw-ulla-5Tq")
		let main = stack.currentItem
		tryVerify(() => defaultIdentity(main) === testCase.first, 10000)
		shoot(window, "1-first-account", findChild(main, "accountSwitcher"))

		// The switcher's add-account entry, then the sign-in choices.
		let switcher = openSwitcher(main)
		const add = findChild(switcher.popup.contentItem, "addAccountButton")
		tryVerify(() => rowCount(switcher) === 1)
		shoot(window, "2-switcher-add-entry", add)
		mouseClick(add)
		tryVerify(() => pageName(stack) === "loginPage" && !stack.busy, 10000)
		verify(stack.currentItem.showBackButton)
		shoot(window, "3-sign-in-for-another-account", findChild(stack.currentItem, "loginForm"))
		signIn(window, stack, "viktor", "pw-viktor-9Wd")
		main = stack.currentItem
		tryVerify(() => defaultIdentity(main) === testCase.second && main.accountProxy.count === 2, 10000,
		          "the new account, the default one, beside the first")
		switcher = openSwitcher(main)
		tryVerify(() => rowCount(switcher) === 2)
		shoot(window, "4-both-accounts", defaultMarkOf(switcher, testCase.second))
		switcher.popup.close()
		tryCompare(switcher.popup, "visible", false)

		// The speaker volume, from the settings' calls family, saved.
		let settings = main.openSettings(0)
		tryVerify(() => !!settings.currentLayout && !settings.rightPanelStackView.busy)
		let slider = speakerSlider(settings)
		screenHelper.waitForFrame(settings)
		mouseClick(slider, slider.leftPadding + slider.availableWidth * 0.35, slider.height / 2)
		const chosen = SettingsCpp.playbackGain
		verify(Math.abs(chosen - 0.35) < 0.05, "the volume where it was pressed: " + chosen)
		compare(SettingsCpp.isSaved, false)
		mouseClick(findChild(settings.currentLayout, "saveButton"))
		tryCompare(SettingsCpp, "isSaved", true, 5000)
		const toasts = findChild(window.contentItem, "toasts")
		tryVerify(() => toasts.shown.some(t => t && t.description === "Settings saved"), 5000, "the save confirmed")
		shoot(window, "5-volume-saved", slider)

		// Started again: a new process reads both accounts and the volume, and a new window shows them.
		verify(settingsHelper.writeFile())
		const stored = settingsHelper.readInFreshProcess()
		compare(stored.defaultAccount, testCase.second)
		compare(stored.accounts.slice().sort(), [testCase.first, testCase.second].sort())
		verify(Math.abs(stored.playbackGain - chosen) < 0.01, "the volume read back: " + stored.playbackGain)
		window.visible = false
		window = createTemporaryObject(windowComponent, windowHolder)
		appHelper.setAppMainWindow(window)
		window.show()
		stack = findChild(window.contentItem, "pageStack")
		tryVerify(() => pageName(stack) === "mainPage" && !stack.busy, 20000, "straight to the main page")
		main = stack.currentItem
		tryVerify(() => defaultIdentity(main) === testCase.second, 10000)
		switcher = openSwitcher(main)
		tryVerify(() => rowCount(switcher) === 2)
		shoot(window, "6-after-restart-accounts", defaultMarkOf(switcher, testCase.second))
		switcher.popup.close()
		tryCompare(switcher.popup, "visible", false)
		settings = main.openSettings(0)
		tryVerify(() => !!settings.currentLayout && !settings.rightPanelStackView.busy)
		slider = speakerSlider(settings)
		tryVerify(() => Math.abs(slider.value - chosen) < 0.01, 5000, "the slider at the saved volume")
		shoot(window, "7-after-restart-volume", slider)
	}
}
