import QtQuick
import QtTest
import ViewTest
import Kestrova
import SettingsCpp

// A first launch signed in to a real SIP server: the local lab (scripts/dev/sip-lab) started as a user starts
// it, its account typed into the third-party SIP form, and the account switcher showing the account connected,
// which the lab's registrar confirms. Pictures go to build/screenshots/SIPLab/.
ViewTestCase {
	id: testCase
	name: "SIPLabOnScreen"
	when: windowShown

	Component {
		id: windowComponent
		MainWindow {}
	}
	function shoot(window, name) {
		screenHelper.waitForFrame(window.contentItem, 500)
		verify(screenHelper.saveWindow(window, screenHelper.screenshotPath("SIPLab", name)), name)
	}
	function pageName(stack) {
		return stack.currentItem ? stack.currentItem.objectName : ""
	}
	function typeInto(field, text) {
		mouseClick(field)
		tryVerify(() => field.activeFocus, 2000)
		field.selectAll()
		keyClick(Qt.Key_Delete)
		for (const c of text)
			keyClick(c)
		compare(field.text, text)
	}
	function rowOf(switcher, identity) {
		const list = switcher.accountList
		for (let i = 0; i < list.count; ++i) {
			const row = list.itemAtIndex(i)
			if (row && row.rowCore && row.rowCore.identityAddress === identity)
				return row
		}
		return null
	}

	function test_signInToTheLab() {
		logHelper.captureLogs()
		const lab = sipLabHelper.start()
		verify(lab.ok, lab.why)
		SettingsCpp.setFirstLaunch(true)
		AppCpp.coreStarted = true
		const window = createTemporaryObject(windowComponent, null)
		window.show()
		window.requestActivate()
		tryVerify(() => window.active, 5000)
		const stack = findChild(window.contentItem, "pageStack")
		tryVerify(() => pageName(stack) === "welcomePage", 20000)
		mouseClick(findChild(stack.currentItem, "skipButton"))
		tryVerify(() => pageName(stack) === "loginPage" && !stack.busy, 10000)
		mouseClick(findChild(stack.currentItem, "sipAccountButton"))
		tryVerify(() => pageName(stack) === "sipLoginPage" && !stack.busy, 10000)
		const stages = findChild(stack.currentItem, "rootStackView")
		mouseClick(findChild(stages.currentItem, "continueButton"))
		tryVerify(() => stages.currentItem.objectName === "formStage" && !stages.busy, 5000)
		const form = stages.currentItem

		// What the lab printed: the user, its password, the domain, and the registrar on the lab's port.
		typeInto(findChild(form, "usernameEdit"), "alice")
		typeInto(findChild(form, "passwordEdit"), lab.alicePassword)
		typeInto(findChild(form, "domainEdit"), lab.domain)
		typeInto(findChild(form, "displayName"), "Alice Lab")
		typeInto(findChild(form, "registrarUriEdit"), lab.registrar)
		shoot(window, "1-form")
		mouseClick(findChild(form, "connectionButton"))
		tryVerify(() => pageName(stack) === "mainPage" && !stack.busy, 30000)
		tryVerify(function() {
			const account = window.accountProxy.defaultAccount
			return account && account.core && account.core.identityAddress === "sip:alice@127.0.0.1"
		}, 10000, "the lab's account is the default one")

		const switcher = findChild(window.contentItem, "accountSwitcher")
		mouseClick(switcher)
		tryCompare(switcher.popup, "opened", true)
		tryVerify(() => rowOf(switcher, "sip:alice@127.0.0.1") !== null, 10000)
		const row = rowOf(switcher, "sip:alice@127.0.0.1")
		const state = findChild(row, "registrationState")
		tryCompare(state, "text", "Connected", 10000)
		compare(String(state.color), String(Qt.color(DefaultStyle.success_500_main)))
		verify(!findChild(row, "registrationFailure").visible)
		shoot(window, "2-switcher-connected")
		// The registrar holds the device the switcher shows connected.
		compare(sipLabHelper.contacts("alice").length, 1)
		switcher.popup.close()

		verify(!logHelper.logsContain(lab.alicePassword))
		sipLabHelper.stop()
	}
}
