import QtQuick
import QtTest
import ViewTest
import Kestrova
import UtilsCpp

// The voicemail button of the main layout's top bar with an account of the simulated service, whose voicemail
// server tells it what waits: when it shows, its count and texts, and what a click or the keyboard does.
ViewTestCase {
	id: testCase
	name: "VoicemailButton"
	when: windowShown
	visible: true
	width: 1020
	height: 700

	// A new account each case: what its voicemail server said stays with an account.
	property int cases: 0
	readonly property string alice: "sip:alice-" + cases + "@example.org"
	readonly property string voicemail: "sip:voicemail@example.org"
	property var previousWindow: null
	property bool coreWasStarted: false
	property CallProxy calls: null

	Component {
		id: layoutComponent
		MainLayout {
			width: testCase.width
			height: testCase.height
		}
	}
	Component {
		id: callsComponent
		CallProxy {
			sourceModel: AppCpp.calls
		}
	}
	// The main window of the program as far as a failed call needs one.
	Component {
		id: windowComponent
		Window {
			function showInformationPopup(title, description, isSuccess) {}
		}
	}

	function initTestCase() {
		testCase.previousWindow = screenHelper.appMainWindow()
		testCase.coreWasStarted = AppCpp.coreStarted
		AppCpp.coreStarted = true
		tryVerify(() => AppCpp.calls !== null)
		testCase.calls = callsComponent.createObject(testCase)
	}
	function init() {
		++testCase.cases
		appHelper.setAppMainWindow(createTemporaryObject(windowComponent, testCase))
	}
	function cleanup() {
		verify(callHelper.finishCalls([]))
		UtilsCpp.closeCallsWindow()
		accountHelper.removeAccount(alice)
		appHelper.waitForSdkThread()
		appHelper.setAppMainWindow(testCase.previousWindow)
	}
	function cleanupTestCase() {
		AppCpp.coreStarted = testCase.coreWasStarted
	}

	// The layout with alice the default account, her voicemail address saved as the settings page saves it.
	function makeLayout(address) {
		accountHelper.addAccount(alice, "Alice", true)
		const layout = createTemporaryObject(layoutComponent, testCase)
		verify(layout !== null)
		tryVerify(() => !!layout.defaultAccount && !!layout.defaultAccount.core
		                && layout.defaultAccount.core.identityAddress === alice, 5000, "alice the default account")
		const core = layout.defaultAccount.core
		if (address.length > 0) {
			core.voicemailAddress = address
			core.save()
			tryCompare(core, "isSaved", true, 5000)
		}
		compare(core.voicemailAddress, address)
		screenHelper.waitForFrame(layout)
		return layout
	}
	function button(layout) {
		const found = findChild(layout, "voicemailButton")
		verify(found !== null)
		return found
	}

	// newMessages -1: an indication without a summary.
	function test_shownWithTheCount_data() {
		return [
			{tag: "no address, nothing said", address: "", mwi: false, shown: false, badge: ""},
			{tag: "no address, none waiting", address: "", mwi: true, waiting: false, newMessages: 0, oldMessages: 4,
			 shown: false, badge: ""},
			{tag: "an address, nothing said", address: voicemail, mwi: false, shown: true, badge: "",
			 name: "Voicemail: No new voicemail message", action: "Click to call your voicemail"},
			{tag: "an address, one new", address: voicemail, mwi: true, waiting: true, newMessages: 1, oldMessages: 2,
			 shown: true, badge: "1", name: "Voicemail: 1 new voicemail message"},
			{tag: "no address, three new", address: "", mwi: true, waiting: true, newMessages: 3, oldMessages: 0,
			 shown: true, badge: "3", name: "Voicemail: 3 new voicemail messages",
			 action: "No voicemail address: click to set it in the account settings"},
			{tag: "waiting without a summary", address: "", mwi: true, waiting: true, newMessages: -1, oldMessages: -1,
			 shown: true, badge: "", name: "Voicemail: Voicemail messages are waiting"},
			{tag: "more than 99 new", address: voicemail, mwi: true, waiting: true, newMessages: 120, oldMessages: 0,
			 shown: true, badge: "99+", name: "Voicemail: 120 new voicemail messages"}
		]
	}
	function test_shownWithTheCount(data) {
		const layout = makeLayout(data.address)
		const vm = button(layout)
		if (data.mwi) {
			accountHelper.notifyMessageWaiting(alice, data.waiting, data.newMessages, data.oldMessages)
			tryCompare(layout.defaultAccount.core, "showMwi", data.waiting, 5000)
		}
		tryCompare(vm, "visible", data.shown)
		const badge = findChild(vm, "voicemailBadge")
		compare(badge.visible, data.badge.length > 0)
		if (data.badge.length > 0)
			compare(badge.contentItem.text, data.badge)
		if (!data.shown)
			return
		compare(vm.Accessible.role, Accessible.Button)
		if (data.name !== undefined)
			compare(vm.Accessible.name, data.name)
		if (data.action !== undefined)
			compare(vm.Accessible.description, data.action)
		// Inside the top bar, before the account switcher, and its tool tip says the same under the pointer.
		const switcher = findChild(layout, "accountSwitcher")
		verify(vm.x + vm.width <= switcher.x, "left of the account switcher")
		verify(vm.width > 0 && vm.height > 0)
		const tip = findChild(vm, "voicemailToolTip")
		// Moved again until the tip shows: on a loaded machine the bar may lay the button out again after a move,
		// and a button that moves under a still pointer is not told it is hovered.
		let moves = 0
		tryVerify(() => {
			if (tip.visible) return true
			mouseMove(vm, vm.width / 2 + moves++ % 2, vm.height / 2)
			return false
		}, 10000, "the tool tip under the pointer")
		compare(tip.text, vm.Accessible.name.replace("Voicemail: ", "") + "\n" + vm.Accessible.description)
	}

	// The messages stop waiting: the badge goes, and without an address the button too.
	function test_messagesListenedTo() {
		const layout = makeLayout("")
		const vm = button(layout)
		accountHelper.notifyMessageWaiting(alice, true, 2, 8)
		tryCompare(findChild(vm, "voicemailBadge"), "visible", true, 5000)
		compare(vm.visible, true)
		accountHelper.notifyMessageWaiting(alice, false, -1, -1)
		tryCompare(vm, "visible", false, 5000)
		compare(findChild(vm, "voicemailBadge").visible, false)
	}

	// A click, or Enter or Return on the button reached with Tab, calls the saved voicemail address through the
	// program's call path: the call is the demo service's.
	function test_callsTheVoicemail_data() {
		return [{tag: "click", key: 0}, {tag: "enter", key: Qt.Key_Enter}, {tag: "return", key: Qt.Key_Return},
		        {tag: "space", key: Qt.Key_Space}]
	}
	function test_callsTheVoicemail(data) {
		const layout = makeLayout(voicemail)
		const vm = button(layout)
		tryCompare(vm, "visible", true)
		compare(callHelper.appCallCount(), 0)
		if (data.key === 0) {
			mouseClick(vm)
		} else {
			// Tab leads from it to the account switcher, and back.
			vm.forceActiveFocus(Qt.TabFocusReason)
			keyClick(Qt.Key_Tab)
			verify(findChild(layout, "accountSwitcher").activeFocus, "Tab goes on to the account switcher")
			keyClick(Qt.Key_Backtab)
			verify(vm.activeFocus, "Backtab comes back to the voicemail button, not " + testCase.Window.activeFocusItem)
			verify(vm.keyboardFocus, "its focus shows")
			keyClick(data.key)
		}
		tryVerify(() => testCase.calls.currentCall !== null, 10000)
		const remote = testCase.calls.currentCall.core.remoteAddress
		verify(remote.indexOf("voicemail@example.org") !== -1, remote)
		compare(callHelper.appCallCount(), 1)
		compare(layout.contextualMenuOpenedComponent, null)
	}

	// An address typed in the account's settings counts once saved: until then the button neither shows for it
	// nor calls it, and an edit given up leaves the saved one.
	function test_savedAddressOnly() {
		const layout = makeLayout("")
		const vm = button(layout)
		const core = layout.defaultAccount.core
		core.voicemailAddress = voicemail
		compare(core.isSaved, false)
		wait(50)
		compare(vm.visible, false)
		core.save()
		tryCompare(core, "isSaved", true, 5000)
		tryCompare(vm, "visible", true)
		compare(vm.address, voicemail)
		core.voicemailAddress = "sip:someone-else@example.org"
		compare(vm.address, voicemail)
		mouseClick(vm)
		tryVerify(() => testCase.calls.currentCall !== null, 10000)
		const remote = testCase.calls.currentCall.core.remoteAddress
		verify(remote.indexOf("voicemail@example.org") !== -1, remote)
		core.undo()
		tryCompare(core, "voicemailAddress", voicemail, 5000)
		compare(vm.address, voicemail)
	}

	// Messages wait but there is no address to call: the click opens the account's settings instead.
	function test_noAddressOpensTheAccountSettings() {
		const layout = makeLayout("")
		const vm = button(layout)
		accountHelper.notifyMessageWaiting(alice, true, 1, 0)
		tryCompare(vm, "visible", true, 5000)
		mouseClick(vm)
		tryVerify(() => layout.contextualMenuOpenedComponent !== null, 5000)
		compare(layout.contextualMenuOpenedComponent.objectName, "accountSettingsPage")
		compare(layout.contextualMenuOpenedComponent.account.core.identityAddress, alice)
		wait(100)
		compare(callHelper.appCallCount(), 0)
		layout.closeContextualMenuComponent()
	}
}
