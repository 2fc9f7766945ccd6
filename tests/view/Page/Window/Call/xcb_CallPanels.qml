import QtQuick
import QtTest
import ViewTest
import Kestrova
import SettingsCpp
import UtilsCpp

// The calls window's side-panel pages on real calls of the simulated service: their titles and Escape, the dialer
// on an echo call, the transfer to a contact or to another call after the confirmation, the new call, the call list
// and its merge into a conference, the participants and their add step, the conversation's header. Pictures of
// every page go to build/screenshots/CallPanels/.
ViewTestCase {
	id: testCase
	name: "CallPanels"
	when: windowShown

	property bool coreWasStarted: false
	// The program's live calls.
	property CallProxy calls: null

	Component {
		id: callsComponent
		CallProxy {
			sourceModel: AppCpp.calls
		}
	}
	Component {
		id: spyComponent
		SignalSpy {}
	}

	function initTestCase() {
		testCase.coreWasStarted = AppCpp.coreStarted
		AppCpp.coreStarted = true
		tryVerify(() => AppCpp.calls !== null)
		// A default account: calls are placed and conversations made from it.
		callHelper.useViewerAccount()
		testCase.calls = callsComponent.createObject(testCase)
	}
	function cleanup() {
		appHelper.setPressAndHoldInterval(-1)
		verify(callHelper.finishCalls([]))
		UtilsCpp.closeCallsWindow()
		tryVerify(() => screenHelper.appCallsWindow() === null)
		accountHelper.removeAppContacts()
		appHelper.collectAppGarbage()
		gc()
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
	function live(call) {
		tryCompare(call.core, "state", KestrovaEnums.CallState.StreamsRunning, 10000)
		tryVerify(() => testCase.calls.haveCall)
		return call
	}
	function windowOn(call) {
		const window = UtilsCpp.getOrCreateCallsWindow(call)
		verify(window)
		window.show()
		tryVerify(() => window.visible)
		window.requestActivate()
		tryVerify(() => window.active)
		window.autoCloseWindow.interval = 3600000
		return window
	}
	// An echo call placed by this side, live in its window.
	function echoCall() {
		const call = callHelper.outgoingCall(demo("echo"))
		const window = windowOn(call)
		tryCompare(window, "callState", KestrovaEnums.CallState.StreamsRunning, 10000)
		live(call)
		return {call: call, window: window}
	}
	function openPage(window, name) {
		if (window.panelPageName !== name)
			window.togglePanel(name)
		tryCompare(window, "panelPageName", name)
		verify(window.rightPanel.visible)
		// Laid out and drawn before the user acts on it.
		verify(screenHelper.waitForFrame(window.contentItem))
		return window.rightPanel.contentLoader.item
	}
	function part(item, name) {
		let found = null
		tryVerify(() => (found = findChild(item, name)) !== null, 5000, name)
		return found
	}
	// The window's picture, which must show what it is taken for: each of the subjects drawn at its place.
	function shoot(window, name, subjects) {
		verify(screenHelper.waitForFrame(window.contentItem))
		const image = screenHelper.grabWindow(window, screenHelper.screenshotPath("CallPanels", name))
		verifyShows(image, window.contentItem, name, subjects)
		return image
	}
	// The panel's header title as its text shows it.
	function title(window) {
		return findChild(window.rightPanel, "headerTitle").text
	}
	// The open confirmation of the window (Dialog has a firstButtonAccept), else null.
	function openDialog(window) {
		const found = screenHelper.objectsWithProperty(window, "firstButtonAccept").filter(d => d.opened)
		return found.length > 0 ? found[0] : null
	}
	function tonesOf(key) {
		return callHelper.playedTones().filter(t => t.startsWith(key + ":")).length
	}
	// The row of the form's contact list for that name, once listed.
	function contactRow(form, name, listName) {
		const list = part(form, listName || "contactList")
		tryCompare(list, "loading", false, 10000)
		// The rows of the new search, not the ones it replaces.
		const reset = spyOn(list.mainModel, "modelReset")
		list.mainModel.forceUpdate()
		reset.wait(10000)
		const contacts = part(list, "contactsList")
		let row = null
		tryVerify(() => {
			for (let i = 0; i < contacts.count; ++i)
				if (contacts.itemAtIndex(i) && contacts.itemAtIndex(i).displayName === name)
					row = contacts.itemAtIndex(i)
			return row !== null
		}, 10000)
		// Laid out, and where it stays from one frame to the next: a row is made before its width, and rows
		// above it may still come.
		let at = null
		tryVerify(() => {
			const p = row.width > 0 && row.height > 0 ? row.mapToItem(null, 0, 0) : null
			const still = p !== null && at !== null && p.x === at.x && p.y === at.y
			at = p
			if (!still)
				screenHelper.waitForFrame(row, 200)
			return still
		}, 10000, name + " in place")
		return row
	}
	function spyOn(target, signalName) {
		return createTemporaryObject(spyComponent, testCase, {target: target, signalName: signalName})
	}

	function test_titlesAndEscape_data() {
		return [
			{tag: "transfer", page: "callTransferPanel", title: "Transfer %1 to…", hides: true},
			{tag: "new call", page: "newCallPanel", title: "New call", hides: false},
			{tag: "dialer", page: "dialerPanel", title: "Dialer", hides: true},
			{tag: "call list", page: "callListPanel", title: "Call list", hides: true},
			{tag: "conversation", page: "chatPanel", title: "", hides: true},
			{tag: "participants", page: "participantListPanel", title: "Participants (%2)", hides: true},
			{tag: "encryption", page: "encryptionPanel", title: "Encryption", hides: false},
			{tag: "statistics", page: "statsPanel", title: "Statistics", hides: false}
		]
	}
	// Escape pressed where the page leaves the keyboard hides the panel, except on three pages.
	function test_titlesAndEscape(data) {
		const placed = echoCall()
		const window = placed.window
		const page = openPage(window, data.page)
		const count = page.participants ? page.participants.count : 0
		compare(title(window), data.title.replace("%1", placed.call.core.remoteName).replace("%2", count))
		verify(placed.call.core.remoteName.length > 0)
		const first = window.rightPanel.firstContentFocusableItem
		if (first && first !== window.firstButtonInBottomTab)
			first.forceActiveFocus()
		else
			window.rightPanel.forceActiveFocus()
		screenHelper.keyClick(window, Qt.Key_Escape)
		if (data.hides) {
			tryVerify(() => !window.rightPanel.visible)
			compare(window.panelPageName, "")
		} else {
			wait(50)
			verify(window.rightPanel.visible)
			compare(window.panelPageName, data.page)
		}
	}

	// The keypad keys of the keyboard, wherever the focus is, reach the echo party, which sends them back; the
	// main keyboard's digits are not mapped; Backspace erases; a long press on 0 gives "+"; Enter starts nothing.
	function test_dialer() {
		const placed = echoCall()
		const window = placed.window
		const page = openPage(window, "dialerPanel")
		const field = page.dialerField
		verify(!field.enabled)
		verify(!field.numericPadButton.visible)
		// Wherever the focus is: here on a button of the bar.
		window.bottomButtonsLayout.audioMicrophoneButton.forceActiveFocus()
		const keys = [[Qt.Key_1, "1"], [Qt.Key_2, "2"], [Qt.Key_3, "3"], [Qt.Key_4, "4"], [Qt.Key_5, "5"],
		              [Qt.Key_6, "6"], [Qt.Key_7, "7"], [Qt.Key_8, "8"], [Qt.Key_9, "9"], [Qt.Key_0, "0"],
		              [Qt.Key_Asterisk, "*"]]
		const before = {}
		for (const [, text] of keys)
			before[text] = tonesOf(text)
		for (const [key] of keys)
			screenHelper.keyClick(window, key, Qt.KeypadModifier)
		compare(field.textField.text, "1234567890*")
		tryVerify(() => callHelper.sentTones(placed.call) === "1234567890*", 5000,
		          "sent: " + callHelper.sentTones(placed.call))
		// Played when sent, and again when the echo sends it back.
		for (const [, text] of keys)
			tryVerify(() => tonesOf(text) >= before[text] + 2, 5000,
			          text + ": " + before[text] + " then " + tonesOf(text) + " " + callHelper.playedTones().slice(-30))

		// The main keyboard's digits, "*" and "#" press the keys as well; Enter places no call.
		const callCount = callHelper.appCallCount()
		screenHelper.keyClick(window, Qt.Key_5)
		screenHelper.keyClick(window, Qt.Key_NumberSign)
		screenHelper.keyClick(window, Qt.Key_Asterisk)
		screenHelper.keyClick(window, Qt.Key_Enter, Qt.KeypadModifier)
		compare(field.textField.text, "1234567890*5#*")
		tryVerify(() => callHelper.sentTones(placed.call) === "1234567890*5#*", 5000,
		          "sent: " + callHelper.sentTones(placed.call))
		compare(callHelper.appCallCount(), callCount)
		screenHelper.keyClick(window, Qt.Key_Backspace)
		compare(field.textField.text, "1234567890*5#")
		for (let i = 0; i < 3; ++i)
			screenHelper.keyClick(window, Qt.Key_Backspace)
		compare(field.textField.text, "1234567890")
		// A key pressed through the keyboard shows its pressed shadow for a while.
		screenHelper.keyClick(window, Qt.Key_7, Qt.KeypadModifier)
		verify(part(page.numericPad, "key7").shadowEnabled)
		tryVerify(() => !findChild(page.numericPad, "key7").shadowEnabled, 1000)

		// A long press of the platform's length, made short here.
		appHelper.setPressAndHoldInterval(150)
		const zero = part(page.numericPad, "key0")
		const held = spyOn(zero, "pressAndHold")
		mousePress(zero)
		held.wait(5000)
		mouseRelease(zero)
		compare(field.textField.text, "12345678907+")
		shoot(window, "dialer", [page.numericPad, field])
	}

	// A contact with two addresses: the confirmation names both parties as plain text, then the chooser gives the
	// address; another live call is listed (not the one transferred) and is the other road.
	function test_transferToAContact() {
		accountHelper.addStoredContacts([{name: "Tina <b>Two</b>", addresses: ["sip:tina@example.org",
		                                                                    "sip:tina@work.example.org"]}])
		const placed = echoCall()
		const window = placed.window
		// A demo call can be transferred: the bar offers it (a call through a SIP server cannot yet, xcb_SIPLab).
		const transfer = findChild(window, "transferCallButton")
		verify(transfer.visible && transfer.available && transfer.checkable)
		compare(transfer.ToolTip.text, "Transfer call")
		const page = openPage(window, "callTransferPanel")
		compare(title(window), "Transfer " + placed.call.core.remoteName + " to…")
		verify(!part(page, "topLayout").visible)
		const spy = spyOn(placed.call.core, "lTransferCall")
		mouseClick(contactRow(page, "Tina <b>Two</b>"))
		let dialog = null
		tryVerify(() => (dialog = openDialog(window)) !== null)
		compare(dialog.title, "Confirm transfer")
		const message = findChild(dialog, "messageText")
		compare(message.text, "You are going to transfer " + placed.call.core.remoteName + " to Tina <b>Two</b>.")
		compare(message.textFormat, Text.PlainText)
		shoot(window, "transfer-confirmation", message)
		mouseClick(dialog.secondButton)
		tryVerify(() => openDialog(window) === null)
		compare(spy.count, 0)
		let chooser = null
		tryVerify(() => (chooser = screenHelper.objectsWithProperty(window, "addresses").filter(c => c.opened === true)[0]
		                           || null) !== null)
		const list = part(chooser.contentItem, "addressList")
		tryCompare(list, "count", 2)
		tryVerify(() => list.itemAtIndex(1) !== null)
		shoot(window, "transfer-address-chooser", list.itemAtIndex(1))
		mouseClick(list.itemAtIndex(1))
		tryCompare(spy, "count", 1)
		compare(spy.signalArguments[0][0], "sip:tina@work.example.org")
	}

	function test_transferCancelled() {
		accountHelper.addStoredContacts([{name: "Una One", addresses: ["sip:una@example.org"]}])
		const placed = echoCall()
		const window = placed.window
		const page = openPage(window, "callTransferPanel")
		const spy = spyOn(placed.call.core, "lTransferCall")
		mouseClick(contactRow(page, "Una One"))
		let dialog = null
		tryVerify(() => (dialog = openDialog(window)) !== null)
		mouseClick(dialog.firstButton)
		tryVerify(() => openDialog(window) === null)
		wait(100)
		compare(spy.count, 0)
		// One address, confirmed: no chooser, that address.
		mouseClick(contactRow(page, "Una One"))
		tryVerify(() => (dialog = openDialog(window)) !== null)
		mouseClick(dialog.secondButton)
		tryCompare(spy, "count", 1)
		compare(spy.signalArguments[0][0], "sip:una@example.org")
	}

	// Return in the search field transfers to the contact the list offers, through the confirmation as a click:
	// the only one, the highlighted one, or the only one of a search still running; among several, none.
	function test_returnInTheTransferSearch_data() {
		return [
			{tag: "the only result", typed: "una", picked: "Una One"},
			{tag: "typed and sent before the search answered", typed: "una", picked: "Una One", atOnce: true},
			{tag: "the pad open", typed: "una", picked: "Una One", padOpen: true},
			{tag: "the highlighted result among several", typed: "", highlighted: "Ola Two", picked: "Ola Two"},
			{tag: "several results, none highlighted", typed: "o", picked: ""}
		]
	}
	function test_returnInTheTransferSearch(data) {
		accountHelper.addStoredContacts([{name: "Una One", addresses: ["sip:una@example.org"]},
		                                 {name: "Ola Two", addresses: ["sip:ola@example.org"]}])
		const placed = echoCall()
		const window = placed.window
		const page = openPage(window, "callTransferPanel")
		const spy = spyOn(placed.call.core, "lTransferCall")
		const list = part(page, "contactList")
		const field = page.searchBar.textField
		if (data.highlighted) {
			// Highlighted by a click whose confirmation was cancelled; then back in the search field.
			mouseClick(contactRow(page, data.highlighted))
			let cancelled = null
			tryVerify(() => (cancelled = openDialog(window)) !== null)
			mouseClick(cancelled.firstButton)
			tryVerify(() => openDialog(window) === null)
			mouseClick(page.searchBar)
		}
		if (data.padOpen) {
			mouseClick(page.searchBar.numericPadButton)
			tryVerify(() => part(page, "transferNumericPad").opened)
			mouseClick(field)
			verify(part(page, "transferNumericPad").opened)
		}
		tryVerify(() => field.activeFocus)
		tryCompare(list, "loading", false, 10000)
		if (data.typed.length > 0) {
			field.text = data.typed.slice(0, -1)
			screenHelper.keyClick(window, data.typed.toUpperCase().charCodeAt(data.typed.length - 1))
			compare(field.text, data.typed)
			if (!data.atOnce) {
				tryCompare(page.searchBar, "text", data.typed, 5000)
				tryCompare(list, "loading", false, 10000)
				tryVerify(() => list.count > 0, 10000)
			}
		}
		screenHelper.keyClick(window, Qt.Key_Return)
		if (!data.picked) {
			wait(300)
			compare(openDialog(window), null)
			return
		}
		let dialog = null
		tryVerify(() => (dialog = openDialog(window)) !== null, 10000)
		compare(findChild(dialog, "messageText").text,
		        "You are going to transfer " + placed.call.core.remoteName + " to " + data.picked + ".")
		mouseClick(dialog.secondButton)
		tryCompare(spy, "count", 1)
		compare(spy.signalArguments[0][0], data.picked === "Una One" ? "sip:una@example.org" : "sip:ola@example.org")
	}

	// Opened by a click on the bar's button or from the keyboard, the page's search field takes the keys.
	function test_searchTakesTheKeys_data() {
		return [
			{tag: "transfer, by a click", click: true, button: "transferCallButton", page: "callTransferPanel"},
			{tag: "transfer, from the keyboard", click: false, button: "transferCallButton", page: "callTransferPanel"},
			{tag: "new call, by a click", click: true, button: "newCallButton", page: "newCallPanel"},
			{tag: "new call, from the keyboard", click: false, button: "newCallButton", page: "newCallPanel"}
		]
	}
	function test_searchTakesTheKeys(data) {
		const placed = echoCall()
		const window = placed.window
		const button = window.bottomButtonsLayout[data.button]
		verify(screenHelper.waitForFrame(window.contentItem))
		if (data.click) {
			mouseClick(button)
		} else {
			button.forceActiveFocus(Qt.TabFocusReason)
			screenHelper.keyClick(window, Qt.Key_Space)
		}
		tryCompare(window, "panelPageName", data.page)
		const page = window.rightPanel.contentLoader.item
		tryVerify(() => page.searchBar.textField.activeFocus)
		screenHelper.keyClick(window, Qt.Key_U)
		compare(page.searchBar.textField.text, "u")
	}

	Component {
		id: mainStandIn
		Window {
			property int transferred: 0
			function transferCallSucceed() {
				transferred += 1
			}
		}
	}
	// The call's own party among the contacts is not offered, another contact is. Sent all the same, the transfer
	// fails and says so, and the call goes on.
	function test_transferToTheCallsOwnParty() {
		const main = createTemporaryObject(mainStandIn, testCase)
		appHelper.setAppMainWindow(main)
		accountHelper.addStoredContacts([{name: "Echo Self", addresses: [demo("echo")]},
		                                 {name: "Una One", addresses: ["sip:una@example.org"]}])
		const placed = echoCall()
		const window = placed.window
		const page = openPage(window, "callTransferPanel")
		const toasts = findChild(window.contentItem, "toasts")
		const last = () => toasts.count > 0 ? toasts.shown[toasts.count - 1] : null
		verify(contactRow(page, "Una One"))
		const contacts = part(page, "contactsList")
		const names = []
		for (let i = 0; i < contacts.count; ++i)
			names.push(contacts.itemAtIndex(i) ? contacts.itemAtIndex(i).displayName : "")
		verify(names.indexOf("Una One") !== -1, names.join(", "))
		verify(names.indexOf("Echo Self") === -1, names.join(", "))
		compare(toasts.count, 0)
		placed.call.core.lTransferCall(demo("echo"))
		tryVerify(() => last() !== null && last().description === "Transfer failed", 20000)
		compare(main.transferred, 0)
		compare(placed.call.core.state, KestrovaEnums.CallState.StreamsRunning)
		appHelper.setAppMainWindow(null)
	}

	// A transfer that never starts (the service refuses the target; the call's own party, asked anyway) says it did
	// not happen; the call goes on as it was, and nothing speaks of success.
	function test_transferRefused_data() {
		return [
			{tag: "a contact the service refuses", contact: "Wall Refused", address: "sip:wall@example.org"},
			// Its number as written, with spaces, names no address.
			{tag: "a number that names no address", contact: "Nora Number", number: "06 12 34 56 78"},
			{tag: "the call's own party, attended", attendedToItself: true}
		]
	}
	function test_transferRefused(data) {
		const main = createTemporaryObject(mainStandIn, testCase)
		appHelper.setAppMainWindow(main)
		if (data.address) {
			meetingHelper.refuseInvitations(data.address, true)
			accountHelper.addStoredContacts([{name: data.contact, addresses: [data.address]}])
		} else if (data.number) {
			accountHelper.addStoredContacts([{name: data.contact, phoneNumbers: [data.number]}])
		}
		const placed = echoCall()
		const window = placed.window
		const toasts = findChild(window.contentItem, "toasts")
		const before = toasts.count
		if (data.contact) {
			const page = openPage(window, "callTransferPanel")
			const spy = spyOn(placed.call.core, "lTransferCall")
			mouseClick(contactRow(page, data.contact))
			let dialog = null
			tryVerify(() => (dialog = openDialog(window)) !== null)
			mouseClick(dialog.secondButton)
			tryCompare(spy, "count", 1)
			compare(spy.signalArguments[0][0], data.address || data.number)
		} else {
			placed.call.core.lTransferCallToAnother(placed.call.core.remoteAddress)
		}
		tryVerify(() => toasts.count > before, 5000)
		const toast = toasts.shown[toasts.count - 1]
		compare(toast.title, "Error")
		compare(toast.description, "Transfer failed")
		verify(!toast.isSuccess)
		wait(200)
		compare(toasts.count, before + 1)
		verify(!window.loadingPopup.opened)
		compare(main.transferred, 0)
		compare(placed.call.core.transferState, KestrovaEnums.CallState.Idle)
		compare(placed.call.core.state, KestrovaEnums.CallState.StreamsRunning)
		if (data.address)
			meetingHelper.refuseInvitations(data.address, false)
		appHelper.setAppMainWindow(null)
	}

	// The call's own party typed in the search is offered nothing, and the page says why; another address is
	// offered, without that word.
	function test_typedCallPartySaysWhy_data() {
		return [
			{tag: "the address", typed: () => demo("echo")},
			// Reached at the party and elsewhere: a target, so the page has nothing to explain.
			{tag: "a contact also matches", typed: () => demo("echo"), alsoMatching: "Echo Too"},
			{tag: "without its scheme, the host capitalised",
			 typed: () => "echo@" + SettingsCpp.defaultDomain.split(".").map(w => w.charAt(0).toUpperCase() + w.slice(1))
			                                                  .join(".")}
		]
	}
	function test_typedCallPartySaysWhy(data) {
		if (data.alsoMatching)
			accountHelper.addStoredContacts([{name: data.alsoMatching,
			                                  addresses: [demo("echo"), "sip:echo.too@example.org"]}])
		const placed = echoCall()
		const window = placed.window
		const page = openPage(window, "callTransferPanel")
		const note = part(page, "searchNote")
		const list = part(page, "contactList")
		tryCompare(list, "loading", false, 10000)
		verify(!note.visible)
		const field = page.searchBar.textField
		field.forceActiveFocus(Qt.TabFocusReason)
		// Typed: its last letter from the keyboard (a letter's key code is its capital's).
		const typed = data.typed()
		field.text = typed.slice(0, -1)
		screenHelper.keyClick(window, typed.toUpperCase().charCodeAt(typed.length - 1))
		compare(field.text, typed)
		if (data.alsoMatching) {
			// The rows of the typed text's search: a row of an earlier one goes when the search bar takes the text.
			tryCompare(page.searchBar, "text", typed, 5000)
			verify(contactRow(page, data.alsoMatching))
			tryCompare(list, "loading", false, 10000)
			wait(200)
			verify(!note.visible)
			return
		}
		tryCompare(note, "visible", true, 5000)
		compare(note.text, "The call is already with " + placed.call.core.remoteName
		                   + ": choose someone else to transfer it to")
		compare(note.textFormat, Text.PlainText)
		tryCompare(list, "loading", false, 10000)
		compare(list.count, 0)
		shoot(window, "transfer-typed-call-party", note)
		field.text = demo("ola")
		tryCompare(note, "visible", false, 5000)
		tryVerify(() => list.count > 0 && !list.loading, 10000)
	}

	// Two contacts at one address are two entries of the user's: both are offered.
	function test_twoContactsOfOneAddress() {
		accountHelper.addStoredContacts([{name: "Una One", addresses: ["sip:una@example.org"]},
		                                 {name: "Una Two", addresses: ["sip:una@example.org"]}])
		const placed = echoCall()
		const page = openPage(placed.window, "callTransferPanel")
		verify(contactRow(page, "Una One"))
		verify(contactRow(page, "Una Two"))
	}

	// The window's call is the one transferred, whether or not it is the program's current call.
	function test_transferToAnotherCall_data() {
		return [
			{tag: "the window on the current call", onCurrent: true},
			{tag: "the window on the other call", onCurrent: false}
		]
	}
	function test_transferToAnotherCall(data) {
		// The outcome runs on the other call: the main window still hears of it.
		const main = createTemporaryObject(mainStandIn, testCase)
		appHelper.setAppMainWindow(main)
		// The list reloads itself once the first call has started: the rows read are those of the reload.
		const nedCall = callHelper.establishedCall("sip:ned@example.org")
		verify(callHelper.waitCallListReload("sip:ned@example.org"))
		const ned = live(nedCall)
		const ola = live(callHelper.establishedCall("sip:ola@example.org"))
		tryCompare(testCase.calls, "count", 2)
		// The window shows the current call; the other one is the target. The list makes ola current once its own
		// copy of ola's call hears of its streams, which can come after this side's did: ned is current until then.
		tryVerify(() => testCase.calls.currentCall !== null
		          && testCase.calls.currentCall.core.remoteAddress === ola.core.remoteAddress, 10000)
		const second = data.onCurrent ? ola : ned
		const first = data.onCurrent ? ned : ola
		const window = windowOn(second)
		tryVerify(() => window.call && window.call.core.remoteAddress === second.core.remoteAddress)
		compare(testCase.calls.currentCall.core.remoteAddress === second.core.remoteAddress, data.onCurrent)
		const page = openPage(window, "callTransferPanel")
		compare(title(window), "Transfer " + second.core.remoteName + " to…")
		const others = part(page, "ongoingCallList")
		// The call being transferred is not among the targets.
		tryCompare(others, "count", 1)
		tryVerify(() => others.itemAtIndex(0) !== null)
		const row = others.itemAtIndex(0)
		compare(row.modelData.core.remoteAddress, first.core.remoteAddress)
		const button = findChild(row, "transferButton")
		verify(button.visible)
		shoot(window, "transfer-other-calls", [row, button])
		const spy = spyOn(window.call.core, "lTransferCallToAnother")
		verify(screenHelper.waitForFrame(window.contentItem))
		mouseClick(button)
		let dialog = null
		tryVerify(() => (dialog = openDialog(window)) !== null)
		compare(findChild(dialog, "messageText").text,
		        "You are going to transfer " + second.core.remoteName + " to " + first.core.remoteName + ".")
		mouseClick(dialog.secondButton)
		tryCompare(spy, "count", 1)
		compare(spy.signalArguments[0][0], first.core.remoteAddress)
		tryCompare(main, "transferred", 1, 20000)
		appHelper.setAppMainWindow(null)
	}

	// Reopened after the window moved on to the remaining call, the title names that call.
	function test_transferTitleFollowsTheCall() {
		// The list reloads itself once the first call has started: the rows read are those of the reload.
		const nedCall = callHelper.establishedCall("sip:ned@example.org")
		verify(callHelper.waitCallListReload("sip:ned@example.org"))
		const ned = live(nedCall)
		const ola = live(callHelper.establishedCall("sip:ola@example.org"))
		tryCompare(testCase.calls, "count", 2)
		// The list makes current the call whose streams ran last, as its own copy of the call hears it, which can be
		// after this side's copy did: ned is current until the list hears of ola's streams.
		tryVerify(() => testCase.calls.currentCall !== null
		          && testCase.calls.currentCall.core.remoteAddress === ola.core.remoteAddress, 10000)
		const shown = ola
		const other = ned
		const window = windowOn(shown)
		openPage(window, "callTransferPanel")
		compare(title(window), "Transfer " + shown.core.remoteName + " to…")
		window.rightPanel.visible = false
		verify(callHelper.remoteEndsCall(shown))
		tryVerify(() => window.call && window.call.core.remoteAddress === other.core.remoteAddress, 10000)
		openPage(window, "callTransferPanel")
		compare(title(window), "Transfer " + other.core.remoteName + " to…")
	}

	// A contact is called without video, and the panel hides once the new call is the window's; the pad's call
	// key calls what the search bar holds.
	function test_newCall() {
		accountHelper.addStoredContacts([{name: "Echo Again", addresses: [demo("echo")]}])
		const placed = echoCall()
		const window = placed.window
		let page = openPage(window, "newCallPanel")
		compare(title(window), "New call")
		mouseClick(contactRow(page, "Echo Again"))
		tryVerify(() => !window.rightPanel.visible, 10000)
		// Read only while both handles hold their calls: the window switches its call meanwhile.
		tryVerify(() => window.call && window.call.core && placed.call.core
		          && (window.call.core.remoteAddress !== placed.call.core.remoteAddress
		              || window.call.core.callId !== placed.call.core.callId), 10000)
		tryVerify(() => callHelper.appCallCount() === 2, 10000)
		verify(!callHelper.callParams(window.call).camera)
	}

	// From the keyboard alone: Enter on a focused button of the bar acts as a click, on the focused entry of its
	// menu too, and Enter in the new-call search calls the address typed there.
	function test_enterFromTheKeyboard() {
		const placed = echoCall()
		const window = placed.window
		const b = window.bottomButtonsLayout
		b.pauseButton.forceActiveFocus(Qt.TabFocusReason)
		verify(b.pauseButton.activeFocus)
		screenHelper.keyClick(window, Qt.Key_Return)
		tryCompare(placed.call.core, "paused", true, 10000)
		screenHelper.keyClick(window, Qt.Key_Enter, Qt.KeypadModifier)
		tryCompare(placed.call.core, "paused", false, 10000)
		b.moreOptionsButton.forceActiveFocus(Qt.TabFocusReason)
		screenHelper.keyClick(window, Qt.Key_Return)
		tryVerify(() => b.moreOptionsButton.popup.opened, 5000)
		const entry = part(b.moreOptionsButton.popup.contentItem, "dialerEntry")
		entry.forceActiveFocus(Qt.TabFocusReason)
		screenHelper.keyClick(window, Qt.Key_Return)
		tryCompare(window, "panelPageName", "dialerPanel", 5000)
		verify(window.rightPanel.visible)

		const page = openPage(window, "newCallPanel")
		tryCompare(part(page, "contactList"), "loading", false, 10000)
		const pad = part(page, "newCallNumericPad")
		verify(!pad.opened)
		page.searchBar.textField.forceActiveFocus(Qt.TabFocusReason)
		// Typed: its last letter from the keyboard (a letter's key code is its capital's).
		const address = demo("hold")
		page.searchBar.textField.text = address.slice(0, -1)
		screenHelper.keyClick(window, address.toUpperCase().charCodeAt(address.length - 1))
		compare(page.searchBar.textField.text, address)
		screenHelper.keyClick(window, Qt.Key_Return)
		tryVerify(() => !window.rightPanel.visible, 10000)
		tryVerify(() => callHelper.appCallCount() === 2, 10000)
		tryVerify(() => window.call && window.call.core && window.call.core.remoteAddress === demo("hold"), 10000)
	}

	// The pad opens from the search bar; its call key hides the panel and calls the text.
	function test_newCallFromThePad() {
		const placed = echoCall()
		const window = placed.window
		const page = openPage(window, "newCallPanel")
		// The form is ready once its contacts are.
		tryCompare(part(page, "contactList"), "loading", false, 10000)
		verify(screenHelper.waitForFrame(window.contentItem))
		const pad = part(page, "newCallNumericPad")
		verify(!pad.visible)
		compare(window.rightPanel.numericPadContainer.height, 0)
		// The form is drawn: the search bar's white stands at its place.
		const closed = shoot(window, "newCallPanel-drawn", page.searchBar)
		const at = page.searchBar.mapToItem(window.contentItem, page.searchBar.width / 2, page.searchBar.height / 2)
		const ratio = screenHelper.imageSize(closed).width / window.contentItem.width
		verify(Qt.colorEqual(screenHelper.pixel(closed, Math.round(at.x * ratio), Math.round(at.y * ratio)),
		                     DefaultStyle.grey_0))
		mouseClick(page.searchBar.numericPadButton)
		tryVerify(() => pad.opened)
		verify(page.searchBar.numericPadButton.checked)
		// The click left the typing in the search field.
		screenHelper.keyClick(window, Qt.Key_2)
		compare(page.searchBar.textField.text, "2")
		mouseClick(part(pad.contentItem, "key1"))
		compare(page.searchBar.textField.text, "21")
		compare(window.rightPanel.numericPadContainer.height, pad.implicitHeight)
		compare(pad.height, pad.implicitHeight)
		shoot(window, "new-call-pad", part(pad.contentItem, "key1"))
		page.searchBar.textField.text = demo("echo")
		mouseClick(part(pad.contentItem, "launchCallButton"))
		verify(!window.rightPanel.visible)
		tryVerify(() => callHelper.appCallCount() === 2, 10000)
	}

	// The merge menu from two calls on; "Merge all calls" makes one conference of them, shown as a grid of me and
	// the two others.
	function test_callListAndMerge() {
		const first = live(callHelper.establishedCall("sip:ned@example.org"))
		const window = windowOn(first)
		openPage(window, "callListPanel")
		const menu = part(window.rightPanel, "mergeCallsMenu")
		verify(!menu.visible)
		const second = live(callHelper.establishedCall("sip:ola@example.org"))
		tryVerify(() => menu.visible)
		const rows = part(window.rightPanel.contentLoader.item, "panelCallList")
		tryCompare(rows, "count", 2)
		// Shown just now: placed in the header once a frame has laid it out.
		verify(screenHelper.waitForFrame(window.contentItem))
		mouseClick(menu)
		const entry = menu.popup.contentItem
		compare(entry.objectName, "mergeCallsEntry")
		tryVerify(() => menu.popup.opened)
		compare(entry.text, "Merge all calls")
		verify(entry.enabled)
		shoot(window, "call-list-merge-menu", entry)
		mouseClick(entry)
		tryVerify(() => !menu.popup.opened)
		// The server takes both parties over: the conference's own call is the one call left, listed once.
		const uriOf = i => {
			const listed = testCase.calls.getAt(i)
			const conference = listed && listed.core && listed.core.isConference ? listed.core.conference : null
			return conference && conference.core ? conference.core.uri : ""
		}
		tryVerify(() => testCase.calls.count === 1 && uriOf(0).length > 0, 10000)
		tryCompare(rows, "count", 1)
		tryVerify(() => window.isConference, 10000)
		window.rightPanel.visible = false
		let layout = null
		tryVerify(() => (layout = findChild(window.contentItem, "windowCallLayout")) !== null, 10000)
		tryCompare(layout, "participantDeviceCount", 3, 10000)
		tryVerify(() => {
			const item = findChild(layout, "callLayout").item
			return item !== null && item.objectName === "gridView"
		}, 10000)
		shoot(window, "merged-grid", findChild(layout, "callLayout").item)
	}

	// The participants of a meeting: the title with their count, the link shared, and the add step.
	function test_participants() {
		accountHelper.addStoredContacts([{name: "Carl Added", addresses: ["sip:carl@example.org"]}])
		const call = callHelper.meetingCall("Panel review", ["sip:anna@example.org", "sip:bert@example.org"])
		verify(call)
		const window = windowOn(call)
		tryCompare(call.core, "isConference", true, 10000)
		tryCompare(window, "callState", KestrovaEnums.CallState.StreamsRunning, 10000)
		const page = openPage(window, "participantListPanel")
		tryVerify(() => page.participants.count > 0, 10000)
		tryCompare(findChild(window.rightPanel, "headerTitle"), "text",
		           "Participants (" + page.participants.count + ")")
		verify(part(window.rightPanel, "shareLinkMenu").visible)
		shoot(window, "participants", [findChild(window.rightPanel, "headerTitle"), page])
		// The add step: back arrow, count of the chosen ones, "Add".
		const add = part(page, "addParticipantButton")
		verify(add.visible)
		mouseClick(add)
		tryCompare(window.rightPanel.headerStack, "currentIndex", 1)
		tryCompare(page, "busy", false)
		compare(findChild(window.rightPanel, "headerTitleWithReturn").text, "Add participants")
		compare(findChild(window.rightPanel, "headerSubtitle").text, "0 selected participants")
		const before = page.participants.count
		mouseClick(contactRow(page.currentItem, "Carl Added"))
		tryCompare(findChild(window.rightPanel, "headerSubtitle"), "text", "1 selected participant")
		compare(String(page.selectedParticipants), "sip:carl@example.org")
		shoot(window, "participants-add", [findChild(window.rightPanel, "headerSubtitle"),
		                                   contactRow(page.currentItem, "Carl Added")])
		mouseClick(findChild(window.rightPanel, "panelValidateButton"))
		tryCompare(window.rightPanel.headerStack, "currentIndex", 0)
		tryCompare(page, "depth", 1)
		compare(findChild(window.rightPanel, "headerSubtitle").text, "")
		tryCompare(page.participants, "count", before + 1, 10000)
		tryCompare(findChild(window.rightPanel, "headerTitle"), "text", "Participants (" + (before + 1) + ")")

		// An address typed in the add step is offered (it is in no contact), and it is added as the others.
		tryCompare(page, "busy", false)
		verify(screenHelper.waitForFrame(window.contentItem))
		mouseClick(part(page, "addParticipantButton"))
		tryCompare(page, "depth", 2)
		tryCompare(page, "busy", false)
		const form = page.currentItem
		form.searchBar.textField.text = "sip:dora@example.org"
		const suggestions = part(form.contactList, "suggestionsList")
		let offered = null
		tryVerify(() => {
			for (let i = 0; i < suggestions.count; ++i) {
				const item = suggestions.itemAtIndex(i)
				if (item && String(item.addressFromFilter).indexOf("dora@example.org") !== -1)
					offered = item
			}
			return offered !== null && offered.width > 0
		}, 10000, "the typed address offered")
		verify(screenHelper.waitForFrame(window.contentItem))
		mouseClick(offered)
		tryVerify(() => String(page.selectedParticipants) === "sip:dora@example.org", 5000)
		const added = page.participants.count
		mouseClick(findChild(window.rightPanel, "panelValidateButton"))
		tryCompare(page, "depth", 1)
		tryCompare(page.participants, "count", added + 1, 10000)

		// An add step left with nobody chosen adds nobody.
		tryCompare(page, "busy", false)
		const counted = page.participants.count
		verify(screenHelper.waitForFrame(window.contentItem))
		mouseClick(part(page, "addParticipantButton"))
		tryCompare(window.rightPanel.headerStack, "currentIndex", 1)
		mouseClick(findChild(window.rightPanel, "panelValidateButton"))
		tryCompare(page, "depth", 1)
		tryCompare(window.rightPanel.headerStack, "currentIndex", 0)
		wait(200)
		compare(page.participants.count, counted)
		// The back arrow returns to the list.
		tryCompare(page, "busy", false)
		verify(screenHelper.waitForFrame(window.contentItem))
		mouseClick(part(page, "addParticipantButton"))
		tryCompare(window.rightPanel.headerStack, "currentIndex", 1)
		mouseClick(findChild(window.rightPanel, "panelReturnButton"))
		tryCompare(page, "depth", 1)
		tryCompare(window.rightPanel.headerStack, "currentIndex", 0)

		// The link of the meeting, copied; last, as its toast covers the panel's foot.
		tryVerify(() => findChild(window.rightPanel, "shareLinkMenu") !== null)
		const shareMenu = findChild(window.rightPanel, "shareLinkMenu")
		appHelper.setClipboardText("")
		mouseClick(shareMenu)
		tryVerify(() => shareMenu.popup.opened)
		compare(shareMenu.popup.contentItem.objectName, "shareLinkEntry")
		mouseClick(shareMenu.popup.contentItem)
		compare(appHelper.clipboardText(), call.core.conference.core.uri)
		const toasts = findChild(window.contentItem, "toasts")
		tryVerify(() => toasts.count > 0)
		compare(toasts.shown[toasts.count - 1].title, "Copied")
		verify(toasts.shown[toasts.count - 1].isSuccess)
	}

	// The conversation's page runs to the panel's edges, its title in the header.
	function test_conversationPage() {
		const placed = echoCall()
		const window = placed.window
		openPage(window, "chatPanel")
		compare(window.rightPanel.topPadding, 0)
		compare(window.rightPanel.leftPadding, 0)
		compare(window.rightPanel.rightPadding, 0)
		const header = part(window.rightPanel, "chatHeaderTitle")
		tryVerify(() => window.chat !== null, 10000)
		tryVerify(() => header.text === window.chat.core.title && header.text.length > 0, 10000)
		compare(header.textFormat, Text.PlainText)
		verify(window.rightPanel.contentLoader.item.activeFocus)
		// Drawn to the panel's foot, the composer with it: what the panel lays out is as high as its content area.
		tryVerify(() => window.rightPanel.contentItemHeight > 0
		          && window.rightPanel.contentLoader.height >= window.rightPanel.contentItemHeight - 1)
		shoot(window, "conversation", header)
		openPage(window, "dialerPanel")
		verify(window.rightPanel.topPadding > 0)
		verify(findChild(window.rightPanel, "chatHeaderTitle") === null)
	}

	function test_errorToastBesideThePanel_data() {
		return [
			{tag: "transfer", page: "callTransferPanel", minimum: false},
			{tag: "transfer, smallest window", page: "callTransferPanel", minimum: true},
			{tag: "participants", page: "participantListPanel", minimum: false},
			{tag: "participants, smallest window", page: "participantListPanel", minimum: true},
			{tag: "participants, window shrunk as it opens", page: "participantListPanel", minimum: true,
			 shrunkAsItOpens: true},
			{tag: "conversation, smallest window", page: "chatPanel", minimum: true}
		]
	}
	// A toast shown while a side panel is open stands wholly in the call area, beside the panel and above the bar.
	function test_errorToastBesideThePanel(data) {
		const placed = echoCall()
		const window = placed.window
		if (data.shrunkAsItOpens) {
			// The new size reaches the window's content before the next frame, as a resize by the user can.
			window.togglePanel(data.page)
			window.width = window.minimumWidth
			window.height = window.minimumHeight
			window.contentItem.width = window.minimumWidth
			window.contentItem.height = window.minimumHeight
		} else if (data.minimum) {
			window.width = window.minimumWidth
			window.height = window.minimumHeight
			tryCompare(window, "width", window.minimumWidth)
			tryCompare(window, "height", window.minimumHeight)
		}
		openPage(window, data.page)
		// A description long enough to make the toast as wide as it gets.
		const toast = window.showInformationPopup("Error", "The call is already with " + placed.call.core.remoteName
		                                          + ": choose someone else to transfer it to", false)
		tryCompare(toast, "opened", true)
		verify(screenHelper.waitForFrame(window.contentItem))
		const rect = (item) => {
			const at = item.mapToItem(null, 0, 0)
			return {left: at.x, top: at.y, right: at.x + item.width, bottom: at.y + item.height}
		}
		const middleArea = findChild(window.contentItem, "middleArea")
		// The row has made room for the panel, and the page fills the panel's content.
		tryVerify(() => rect(window.rightPanel).left >= rect(middleArea).right)
		tryCompare(window.rightPanel.contentLoader.item, "height", window.rightPanel.contentItemHeight)
		const card = rect(toast.background)
		const panel = rect(window.rightPanel)
		const area = rect(middleArea)
		const bar = rect(window.bottomButtonsLayout)
		const shown = JSON.stringify({toast: card, panel: panel, area: area})
		verify(card.right <= panel.left, "left of the panel: " + shown)
		verify(card.left >= area.left && card.right <= area.right, "across the call area: " + shown)
		verify(card.top >= area.top && card.bottom <= area.bottom, "within the call area's height: " + shown)
		verify(card.bottom <= bar.top, "above the control bar")
		toast.close()
	}

	function test_formPagesFollowTheWindowsSize_data() {
		return [
			{tag: "transfer", page: "callTransferPanel"},
			{tag: "new call", page: "newCallPanel"}
		]
	}
	// Opened at the smallest size, then grown and shrunk back while open, as a user drags a corner: the page fills
	// the panel each time, its search bar and contacts within it.
	function test_formPagesFollowTheWindowsSize(data) {
		const placed = echoCall()
		const window = placed.window
		const resize = (w, h) => {
			window.width = w
			window.height = h
			tryCompare(window, "width", w)
			tryCompare(window, "height", h)
		}
		resize(window.minimumWidth, window.minimumHeight)
		const page = openPage(window, data.page)
		const contacts = part(page, "contactList")
		const bottomOf = item => item.mapToItem(null, 0, item.height).y
		const area = part(window.rightPanel, "panelScrollView")
		const scrollBar = part(window.rightPanel, "panelScrollBar")
		for (const [dw, dh] of [[300, 200], [0, 0], [150, 120]]) {
			const h = window.minimumHeight + dh
			resize(window.minimumWidth + dw, h)
			// What the panel scrolls is the page, as high as the panel's content area: nothing to scroll.
			tryCompare(window.rightPanel.contentLoader, "height", window.rightPanel.contentItemHeight)
			compare(page.height, window.rightPanel.contentItemHeight)
			verify(screenHelper.waitForFrame(window.contentItem))
			verify(!scrollBar.visible)
			const shown = h + ": page " + bottomOf(page) + ", area " + bottomOf(area)
			verify(Math.abs(bottomOf(page) - bottomOf(area)) <= 1, shown)
			verify(bottomOf(window.rightPanel) <= window.height, shown)
			verify(bottomOf(contacts) <= bottomOf(area) + 1, shown)
			verify(page.searchBar.visible && bottomOf(page.searchBar) <= bottomOf(area), shown)
		}
	}

	// With a page shown, Tab from the header's statistics button goes on into the panel: its close button, then
	// the page's first stop (the bar's first button for a page that has none).
	function test_tabFromTheHeaderIntoThePanel_data() {
		return [
			{tag: "transfer", page: "callTransferPanel"},
			{tag: "statistics", page: "statsPanel"}
		]
	}
	function test_tabFromTheHeaderIntoThePanel(data) {
		const placed = echoCall()
		const window = placed.window
		const page = openPage(window, data.page)
		const stats = window.openStatisticPanelButton
		stats.forceActiveFocus(Qt.TabFocusReason)
		screenHelper.keyClick(window, Qt.Key_Tab)
		verify(window.rightPanel.closeButton.activeFocus, String(window.activeFocusItem))
		screenHelper.keyClick(window, Qt.Key_Tab)
		const first = data.page === "callTransferPanel" ? page.searchBar.textField : window.firstButtonInBottomTab
		verify(first.activeFocus, String(window.activeFocusItem))
	}

	// Back the same way: Shift+Tab from the bar's first button goes into the panel, to the page's last stop (the
	// close button for a page that has none), and Tab from there comes back to the bar.
	function test_backtabFromTheBarIntoThePanel_data() {
		return test_tabFromTheHeaderIntoThePanel_data()
	}
	function test_backtabFromTheBarIntoThePanel(data) {
		const placed = echoCall()
		const window = placed.window
		const page = openPage(window, data.page)
		const first = window.firstButtonInBottomTab
		first.forceActiveFocus(Qt.TabFocusReason)
		screenHelper.keyClick(window, Qt.Key_Backtab)
		const inPage = item => {
			for (let up = item; up; up = up.parent)
				if (up === page)
					return true
			return false
		}
		if (data.page === "callTransferPanel")
			verify(inPage(window.activeFocusItem), String(window.activeFocusItem))
		else
			verify(window.rightPanel.closeButton.activeFocus, String(window.activeFocusItem))
		screenHelper.keyClick(window, Qt.Key_Tab)
		tryVerify(() => first.activeFocus, 5000, String(window.activeFocusItem))
	}

	// Tab walks the transfer page, its contacts included, and leaves it for the bar; Shift+Tab from the panel's
	// close button goes back into the page. Before and after the search: its buttons differ.
	function test_tabThroughTheTransferPage_data() {
		return [
			{tag: "nothing typed", typed: ""},
			{tag: "a name typed", typed: "una"}
		]
	}
	function test_tabThroughTheTransferPage(data) {
		accountHelper.addStoredContacts([{name: "Una One", addresses: ["sip:una@example.org"]}])
		const placed = echoCall()
		const window = placed.window
		const page = openPage(window, "callTransferPanel")
		const list = part(page, "contactList")
		const field = page.searchBar.textField
		field.text = data.typed
		tryCompare(page.searchBar, "text", data.typed, 5000)
		verify(contactRow(page, "Una One"))
		const inside = (item, container) => {
			for (let up = item; up; up = up.parent)
				if (up === container)
					return true
			return false
		}
		field.forceActiveFocus(Qt.TabFocusReason)
		let throughList = false
		for (let i = 0; i < 10 && inside(window.activeFocusItem, page); ++i) {
			screenHelper.keyClick(window, Qt.Key_Tab)
			throughList = throughList || inside(window.activeFocusItem, list)
		}
		verify(throughList)
		tryVerify(() => window.activeFocusItem === window.firstButtonInBottomTab, 5000, String(window.activeFocusItem))
		window.rightPanel.closeButton.forceActiveFocus(Qt.TabFocusReason)
		screenHelper.keyClick(window, Qt.Key_Backtab)
		tryVerify(() => inside(window.activeFocusItem, page), 5000, String(window.activeFocusItem))
		window.rightPanel.closeButton.forceActiveFocus(Qt.TabFocusReason)
		screenHelper.keyClick(window, Qt.Key_Tab)
		compare(window.activeFocusItem, field)
	}

	// The remaining pages as the user sees them.
	function test_screenshots() {
		const placed = echoCall()
		const window = placed.window
		for (const name of ["callTransferPanel", "newCallPanel", "callListPanel", "encryptionPanel", "statsPanel"]) {
			const page = openPage(window, name)
			shoot(window, name, [findChild(window.rightPanel, "headerTitle"), page])
		}
	}
}
