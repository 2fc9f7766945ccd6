import QtQuick
import QtQuick.Controls.Basic as Control
import QtTest
import ViewTest
import Kestrova
import SettingsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The main layout with accounts of the simulated service: its tabs, the last tab kept, the badges, the account
// switcher with presence and the pages it opens over the tabs.
ViewTestCase {
	id: testCase
	name: "MainLayout"
	when: windowShown
	visible: true
	width: 1020
	height: 700

	readonly property string alice: "sip:alice@example.org"
	readonly property string bob: "sip:bob@example.org"
	property int savedTab
	property bool savedChat
	property bool savedMeetings
	property bool savedHideSettings
	property bool savedHideAccountSettings
	property bool savedHideFps

	Component {
		id: layoutComponent
		MainLayout {
			width: testCase.width
			height: testCase.height
		}
	}
	SignalSpy {
		id: spy
	}

	function initTestCase() {
		savedTab = SettingsCpp.getLastActiveTabIndex()
		savedChat = SettingsCpp.disableChatFeature
		savedMeetings = SettingsCpp.disableMeetingsFeature
		savedHideSettings = SettingsCpp.hideSettings
		savedHideAccountSettings = SettingsCpp.hideAccountSettings
		savedHideFps = SettingsCpp.hideFps
	}
	function cleanup() {
		SettingsCpp.setLastActiveTabIndex(savedTab)
		SettingsCpp.disableChatFeature = savedChat
		SettingsCpp.disableMeetingsFeature = savedMeetings
		SettingsCpp.hideSettings = savedHideSettings
		SettingsCpp.hideAccountSettings = savedHideAccountSettings
		SettingsCpp.hideFps = savedHideFps
		SettingsCpp.shortcuts = []
		SettingsCpp.shortcutCount = 0
		accountHelper.removeAccount(alice)
		accountHelper.removeAccount(bob)
	}

	// Alice (default) and Bob, whose name is markup that must show as typed.
	function twoAccounts() {
		accountHelper.addAccount(alice, "Alice Martin", true)
		accountHelper.addAccount(bob, "<b>Bob</b>", false)
	}

	function makeLayout(tab) {
		if (tab !== undefined)
			SettingsCpp.setLastActiveTabIndex(tab)
		const layout = createTemporaryObject(layoutComponent, testCase)
		verify(layout !== null)
		screenHelper.waitForFrame(layout)
		return layout
	}

	// The accounts reach the views' list asynchronously.
	// Once there, the list may still be rebuilt once more as the accounts register: it is asked again after a pause.
	function waitForDefault(layout, identity) {
		const ready = function() {
			const account = layout.accountProxy.defaultAccount
			return account !== null && !!account.core && account.core.identityAddress === identity
			        && layout.accountProxy.count >= 2
		}
		tryVerify(ready, 5000, "default account " + identity)
		wait(300)
		tryVerify(ready, 5000, "default account " + identity + " again")
		return layout.accountProxy.defaultAccount
	}
	function switcherPresence(switcher, presence, explicit) {
		tryVerify(function() {
			return !!switcher.core && switcher.core.presence === presence
			        && (explicit === undefined || switcher.core.explicitPresence === explicit)
		}, 5000, "presence " + presence)
	}

	function shownPage(layout) {
		tryVerify(function() { return layout.currentTabPage() !== null })
		return layout.currentTabPage()
	}

	function badge(layout, index) {
		return findChild(layout.tabbar.itemAt(index), "badge")
	}

	function test_tabsByClickAndKeyboard() {
		const layout = makeLayout(0)
		compare(layout.tabbar.currentIndex, 0)
		compare(shownPage(layout).objectName, "callPage")

		// A click: the page of that tab, and the choice kept for the next start.
		mouseClick(layout.tabbar.itemAt(1))
		compare(layout.tabbar.currentIndex, 1)
		compare(shownPage(layout).objectName, "contactPage")
		compare(SettingsCpp.getLastActiveTabIndex(), 1)

		// Tab reaches the tabs, the arrows move among them, Enter or Return chooses.
		layout.tabbar.itemAt(0).forceActiveFocus(Qt.TabFocusReason)
		keyClick(Qt.Key_Tab)
		verify(layout.tabbar.itemAt(1).activeFocus)
		keyClick(Qt.Key_Down)
		verify(layout.tabbar.itemAt(2).activeFocus)
		compare(layout.tabbar.currentIndex, 1, "moving the focus chooses nothing")
		keyClick(Qt.Key_Enter)
		compare(layout.tabbar.currentIndex, 2)
		compare(shownPage(layout).objectName, "chatPage")
		keyClick(Qt.Key_Down)
		keyClick(Qt.Key_Return)
		compare(layout.tabbar.currentIndex, 3)
		compare(shownPage(layout).objectName, "meetingPage")
		compare(SettingsCpp.getLastActiveTabIndex(), 3)
		keyClick(Qt.Key_Down)
		verify(layout.tabbar.itemAt(3).activeFocus, "the last tab keeps the focus")
		keyClick(Qt.Key_Up)
		keyClick(Qt.Key_Up)
		keyClick(Qt.Key_Return)
		compare(layout.tabbar.currentIndex, 1)
		// Right: into the page shown.
		keyClick(Qt.Key_Right)
		verify(shownPage(layout).activeFocus)

		// A tab's page exists only while its tab is shown.
		const contacts = shownPage(layout)
		mouseClick(layout.tabbar.itemAt(0))
		tryVerify(function() { return layout.currentTabPage() && layout.currentTabPage().objectName === "callPage" })
		let count = 0
		for (const name of ["callPage", "contactPage", "chatPage", "meetingPage"])
			count += findChild(layout, name) ? 1 : 0
		compare(count, 1)
	}

	// A shortcut of the configuration once a feature was switched off (as when the default account's server turns
	// out to have no meetings): its tab still shows, and a click on it leaves the page shown as it was (a link of
	// another scheme than http(s) opens nothing).
	function test_shortcutAfterAFeatureSwitch() {
		SettingsCpp.shortcuts = [{id: "0", name: "Files", link: "ftp://files.example.org", icon: AppIcons.logo}]
		SettingsCpp.shortcutCount = 1
		const layout = makeLayout(1)
		compare(layout.tabbar.count, 5)
		SettingsCpp.disableMeetingsFeature = true
		tryCompare(layout.tabbar.itemAt(3), "shown", false)
		const shortcut = layout.tabbar.itemAt(4)
		verify(shortcut.shown)
		tryVerify(function() { return shortcut.height > 0 }, 10000)
		mouseClick(shortcut)
		compare(layout.tabbar.currentIndex, 1)
		compare(layout.shownTabIndex, 1)
		compare(shownPage(layout).objectName, "contactPage")
	}

	// The calls page's own requests reach the layout: the call-forward settings over the tabs, a new contact on the
	// Contacts tab.
	function test_callPageRequests() {
		const layout = makeLayout(0)
		const calls = shownPage(layout)
		compare(calls.objectName, "callPage")
		calls.goToCallForwardSettings()
		compare(layout.mainStackView.currentItem.objectName, "settingsPage")
		compare(layout.mainStackView.currentItem.defaultIndex, 1)
		layout.closeContextualMenuComponent()
		compare(layout.tabbar.currentIndex, 0)
		calls.createContactRequested("Carol", "sip:carol@example.org")
		compare(layout.tabbar.currentIndex, 1)
		const editor = shownPage(layout).rightPanelStackView.currentItem
		compare(editor.objectName, "contactEdition")
		compare(editor.contact.core.givenName, "Carol")
	}

	function test_lastTabRestored_data() {
		return [
			{tag: "calls", stored: 0, expected: 0},
			{tag: "contacts", stored: 1, expected: 1},
			{tag: "conversations", stored: 2, expected: 2},
			{tag: "meetings", stored: 3, expected: 3},
			{tag: "past the last tab", stored: 4, expected: 0},
			{tag: "far beyond", stored: 99, expected: 0},
			{tag: "none", stored: -1, expected: 0},
			{tag: "negative", stored: -7, expected: 0},
			{tag: "conversations turned off", stored: 2, expected: 0, chatDisabled: true},
			{tag: "meetings with conversations off", stored: 3, expected: 0, chatDisabled: true},
			{tag: "meetings turned off", stored: 3, expected: 0, meetingsDisabled: true},
		]
	}
	function test_lastTabRestored(data) {
		// The settings reach their mirror asynchronously.
		SettingsCpp.disableChatFeature = !!data.chatDisabled
		SettingsCpp.disableMeetingsFeature = !!data.meetingsDisabled
		tryCompare(SettingsCpp, "disableChatFeature", !!data.chatDisabled)
		tryCompare(SettingsCpp, "disableMeetingsFeature", !!data.meetingsDisabled)
		wait(50)
		tryCompare(SettingsCpp, "disableMeetingsFeature", !!data.meetingsDisabled)
		const layout = makeLayout(data.stored)
		compare(layout.tabbar.currentIndex, data.expected)
		compare(layout.shownTabIndex, data.expected)
		verify(shownPage(layout) !== null, "a page is shown")
		verify(shownPage(layout).visible)
		// The bar passes through other tabs while it fills: no page but the start tab's is made on the way.
		compare(Object.keys(layout.tabPageComponents).join(), String(data.expected), "the pages compiled")
	}

	function test_badgesFollowTheDefaultAccount() {
		twoAccounts()
		const layout = makeLayout(1)
		const account = waitForDefault(layout, alice)
		mouseClick(layout.tabbar.itemAt(1))
		compare(badge(layout, 0).unread, -1)
		compare(badge(layout, 2).unread, -1)

		accountHelper.setAccountCounters(account, 3, 2)
		account.core.lRefreshNotifications()
		tryCompare(badge(layout, 0), "unread", 3)
		tryCompare(badge(layout, 2), "unread", 2)
		verify(badge(layout, 0).visible)
		compare(badge(layout, 1).unread, 0)
		compare(badge(layout, 3).unread, 0)

		// Opening the calls tab clears the missed calls on the service, and the badge with them.
		compare(layout.tabbar.currentIndex, 1)
		mouseClick(layout.tabbar.itemAt(0))
		tryCompare(badge(layout, 0), "unread", -1)
		tryCompare(badge(layout, 2), "unread", 2)
	}

	// Every call missed while the user is elsewhere counts on the calls tab's badge.
	function test_everyMissedCallCounts() {
		twoAccounts()
		const layout = makeLayout(1)
		waitForDefault(layout, alice)
		mouseClick(layout.tabbar.itemAt(1))
		compare(layout.tabbar.currentIndex, 1)
		compare(badge(layout, 0).unread, -1)
		for (let missed = 1; missed <= 3; ++missed) {
			callHelper.missCall("sip:caller" + missed + "@example.org")
			tryCompare(badge(layout, 0), "unread", missed, 5000)
		}
		verify(badge(layout, 0).visible)
		mouseClick(layout.tabbar.itemAt(0))
		tryCompare(badge(layout, 0), "unread", -1)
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

	function openSwitcher(layout) {
		const current = layout.accountProxy.defaultAccount
		waitForDefault(layout, current && current.core ? current.core.identityAddress : alice)
		const switcher = findChild(layout, "accountSwitcher")
		mouseClick(switcher)
		tryCompare(switcher.popup, "opened", true)
		tryVerify(function() { return rowOf(switcher, alice) !== null && rowOf(switcher, bob) !== null })
		return switcher
	}

	function test_accountSwitcherChoosesTheDefaultAccount() {
		twoAccounts()
		const layout = makeLayout(1)
		const switcher = openSwitcher(layout)
		const aliceRow = rowOf(switcher, alice)
		const bobRow = rowOf(switcher, bob)
		tryVerify(function() { return findChild(aliceRow, "defaultMark").visible })
		verify(!findChild(bobRow, "defaultMark").visible)

		// Names and addresses as typed, never read as markup.
		const bobName = findChild(bobRow, "accountName")
		compare(bobName.text, "<b>Bob</b>")
		compare(bobName.textFormat, Text.PlainText)
		compare(findChild(bobRow, "accountAddress").text, bob)
		compare(findChild(aliceRow, "accountName").text, "Alice Martin")

		// Choosing Bob makes him the default account of the service; the mark and the avatar follow.
		mouseClick(bobRow)
		tryVerify(function() { return accountHelper.defaultAccountIdentity() === bob }, 5000)
		tryVerify(function() { return findChild(rowOf(switcher, bob), "defaultMark").visible })
		verify(!findChild(rowOf(switcher, alice), "defaultMark").visible)
		tryVerify(function() { return !!switcher.core && switcher.core.identityAddress === bob })
		verify(switcher.popup.opened, "the list stays open")
		// The default one again: nothing changes.
		mouseClick(rowOf(switcher, bob))
		wait(50)
		compare(accountHelper.defaultAccountIdentity(), bob)
	}

	function test_presenceAndNotePublished() {
		twoAccounts()
		const layout = makeLayout(1)
		waitForDefault(layout, alice)
		const switcher = openSwitcher(layout)
		tryVerify(function() { return !!switcher.core && switcher.core.identityAddress === alice })
		const busy = findChild(switcher.popup.contentItem, "presence_" + KestrovaEnums.Presence.Busy)
		verify(busy !== null)
		mouseClick(busy)
		switcherPresence(switcher, KestrovaEnums.Presence.Busy, KestrovaEnums.Presence.Busy)
		verify(busy.current)
		// The service publishes Busy (activity type 3, "busy").
		let published = accountHelper.publishedPresence()
		compare(published.activity, 3)
		compare(published.description, "busy")
		verify(findChild(switcher, "defaultAccountAvatar") !== null)

		// A note (with markup, published as typed) goes with the chosen presence.
		const note = "Back at <i>three</i> & later"
		const field = findChild(switcher.popup.contentItem, "presenceNoteField")
		field.text = note
		mouseClick(findChild(switcher.popup.contentItem, "presenceNoteButton"))
		tryVerify(function() { return accountHelper.publishedPresence().note === note }, 5000)
		published = accountHelper.publishedPresence()
		compare(published.activity, 3, "the presence stays Busy")
		tryVerify(function() { return !!switcher.core && switcher.core.presenceNote === note })

		// Reopened, the field shows the account's note.
		switcher.popup.close()
		tryCompare(switcher.popup, "visible", false)
		mouseClick(switcher)
		tryCompare(switcher.popup, "opened", true)
		compare(field.text, note)

		// Back to automatic: no explicit presence any more.
		const automatic = findChild(switcher.popup.contentItem, "automaticPresence")
		verify(automatic.visible)
		mouseClick(automatic)
		switcherPresence(switcher, KestrovaEnums.Presence.Online, KestrovaEnums.Presence.Undefined)
	}

	// The entry that has the keyboard, shown by its ring.
	function keyboardEntry(switcher) {
		const focused = switcher.Window.activeFocusItem
		verify(focused !== null && switcher.popup.contentItem.activeFocus, "the keyboard is in the menu")
		verify(focused.visualFocus || focused.keyboardFocus, "the focused entry shows it")
		return focused
	}
	// Down until the entry with that name has the keyboard.
	function walkTo(switcher, name, key) {
		for (let i = 0; i < 20; ++i) {
			keyClick(key === undefined ? Qt.Key_Down : key)
			const focused = keyboardEntry(switcher)
			if (focused.objectName === name)
				return focused
		}
		fail("no entry " + name)
	}

	function test_accountMenuOpensFromTheKeyboard_data() {
		return [
			{tag: "Return", key: Qt.Key_Return},
			{tag: "Enter", key: Qt.Key_Enter},
			{tag: "Space", key: Qt.Key_Space},
		]
	}
	// Tab reaches the switcher, the key opens its menu, Down enters it and Escape gives the keyboard back.
	function test_accountMenuOpensFromTheKeyboard(data) {
		twoAccounts()
		const layout = makeLayout(1)
		waitForDefault(layout, alice)
		const switcher = findChild(layout, "accountSwitcher")
		switcher.nextItemInFocusChain(false).forceActiveFocus(Qt.TabFocusReason)
		keyClick(Qt.Key_Tab)
		verify(switcher.activeFocus, "Tab reaches the switcher")
		verify(switcher.background.border.width > 0, "with its ring")
		keyClick(data.key)
		tryCompare(switcher.popup, "opened", true)
		tryVerify(function() { return rowOf(switcher, alice) !== null && rowOf(switcher, bob) !== null })
		keyClick(Qt.Key_Down)
		const first = keyboardEntry(switcher)
		compare(first, rowOf(switcher, alice))
		verify(first.background.border.width > 0)
		keyClick(Qt.Key_Escape)
		tryCompare(switcher.popup, "visible", false)
		verify(switcher.activeFocus, "the keyboard is back on the switcher")
		verify(switcher.background.border.width > 0)
	}

	// Up, Down and Tab walk the entries round, Enter acts on the one that has the keyboard.
	function test_accountMenuWalkedByKeyboard() {
		twoAccounts()
		SettingsCpp.maxAccount = 0
		tryCompare(SettingsCpp, "maxAccount", 0)
		const layout = makeLayout(1)
		waitForDefault(layout, alice)
		const switcher = findChild(layout, "accountSwitcher")
		switcher.forceActiveFocus(Qt.TabFocusReason)
		keyClick(Qt.Key_Return)
		tryCompare(switcher.popup, "opened", true)
		tryVerify(function() { return rowOf(switcher, alice) !== null && rowOf(switcher, bob) !== null })
		keyClick(Qt.Key_Down)
		compare(keyboardEntry(switcher), rowOf(switcher, alice))
		keyClick(Qt.Key_Tab)
		compare(keyboardEntry(switcher), findChild(rowOf(switcher, alice), "manageAccountButton"))
		// Shown where the keyboard is, though the button has no background of its own.
		verify(findChild(rowOf(switcher, alice), "manageAccountFocusRing").visible)
		keyClick(Qt.Key_Backtab)
		compare(keyboardEntry(switcher), rowOf(switcher, alice))
		verify(!findChild(rowOf(switcher, alice), "manageAccountFocusRing").visible)
		// Round from the first entry to the last and back.
		keyClick(Qt.Key_Up)
		compare(keyboardEntry(switcher).objectName, "presenceNoteButton")
		keyClick(Qt.Key_Down)
		compare(keyboardEntry(switcher), rowOf(switcher, alice))

		// Bob becomes the default account; the keyboard stays on his row.
		const bobRow = walkTo(switcher, "accountRow")
		compare(bobRow, rowOf(switcher, bob))
		keyClick(Qt.Key_Return)
		tryVerify(function() { return accountHelper.defaultAccountIdentity() === bob }, 5000)
		tryVerify(function() { return !!switcher.core && switcher.core.identityAddress === bob }, 5000)
		tryVerify(function() { return rowOf(switcher, bob) !== null && rowOf(switcher, bob).activeFocus }, 5000)
		verify(switcher.popup.opened)

		// A presence, the way back to the automatic one, and a note typed in the field.
		walkTo(switcher, "presence_" + KestrovaEnums.Presence.Busy)
		keyClick(Qt.Key_Return)
		switcherPresence(switcher, KestrovaEnums.Presence.Busy, KestrovaEnums.Presence.Busy)
		walkTo(switcher, "automaticPresence")
		keyClick(Qt.Key_Return)
		switcherPresence(switcher, KestrovaEnums.Presence.Online, KestrovaEnums.Presence.Undefined)
		const field = walkTo(switcher, "presenceNoteField")
		field.text = "Out for lunch"
		keyClick(Qt.Key_Return)
		tryVerify(function() { return !!switcher.core && switcher.core.presenceNote === "Out for lunch" }, 5000)

		// The add-account entry asks for the sign-in choices and closes the menu.
		spy.clear()
		spy.target = layout
		spy.signalName = "addAccountRequested"
		walkTo(switcher, "addAccountButton", Qt.Key_Up)
		keyClick(Qt.Key_Return)
		compare(spy.count, 1)
		tryCompare(switcher.popup, "visible", false)
	}

	// An account that publishes nothing offers no presence, and says so; one that publishes offers them.
	function test_presenceOnlyWherePublished() {
		accountHelper.addAccount(alice, "Alice Martin", true, false)
		accountHelper.addAccount(bob, "<b>Bob</b>", false)
		const layout = makeLayout(1)
		waitForDefault(layout, alice)
		const switcher = openSwitcher(layout)
		tryVerify(function() { return !!switcher.core && switcher.core.identityAddress === alice })
		const section = findChild(switcher.popup.contentItem, "presenceSection")
		const notice = findChild(switcher.popup.contentItem, "presenceNotPublished")
		verify(!section.visible)
		verify(notice.visible)
		compare(notice.text, "Your presence is not published with this account")
		mouseClick(rowOf(switcher, bob))
		tryVerify(function() { return !!switcher.core && switcher.core.identityAddress === bob }, 5000)
		tryVerify(function() { return section.visible })
		verify(!notice.visible)
	}

	// The note field shows the note of the account shown: the one chosen in the list, which stays open.
	function test_presenceNoteOfTheShownAccount() {
		twoAccounts()
		const layout = makeLayout(1)
		waitForDefault(layout, alice)
		let switcher = openSwitcher(layout)
		const field = findChild(switcher.popup.contentItem, "presenceNoteField")
		field.text = "Alice's note"
		mouseClick(findChild(switcher.popup.contentItem, "presenceNoteButton"))
		tryVerify(function() { return !!switcher.core && switcher.core.presenceNote === "Alice's note" })
		mouseClick(rowOf(switcher, bob))
		tryVerify(function() { return !!switcher.core && switcher.core.identityAddress === bob }, 5000)
		compare(field.text, switcher.core.presenceNote)
		verify(field.text !== "Alice's note")
		// The list lays its rows out again for the new default account, perhaps more than once: the row is clicked
		// once it stands still.
		waitForItemPolished(switcher.accountList)
		let seen = null
		let seenAt = -1
		tryVerify(function() {
			const row = rowOf(switcher, alice)
			const at = row && row.height > 0 ? row.mapToItem(null, 0, 0).y : -1
			const still = at >= 0 && row === seen && at === seenAt
			seen = row
			seenAt = at
			return still
		}, 5000)
		mouseClick(seen)
		tryVerify(function() { return !!switcher.core && switcher.core.identityAddress === alice }, 5000)
		compare(field.text, "Alice's note")
	}

	// The add-account entry, under a bar, while the configured number of accounts allows one more: it closes the
	// list and asks for the sign-in choices.
	function test_addAccountEntry() {
		twoAccounts()
		SettingsCpp.maxAccount = 0
		tryCompare(SettingsCpp, "maxAccount", 0)
		const layout = makeLayout(1)
		const switcher = openSwitcher(layout)
		const add = findChild(switcher.popup.contentItem, "addAccountButton")
		verify(add.visible)
		verify(findChild(switcher.popup.contentItem, "addAccountBar").visible)
		compare(add.text, "Add an account")
		spy.clear()
		spy.target = layout
		spy.signalName = "addAccountRequested"
		mouseClick(add)
		compare(spy.count, 1)
		tryCompare(switcher.popup, "visible", false)
		// As many accounts as allowed: no entry.
		SettingsCpp.maxAccount = 2
		tryCompare(SettingsCpp, "maxAccount", 2)
		mouseClick(switcher)
		tryCompare(switcher.popup, "opened", true)
		verify(!add.visible)
		verify(!findChild(switcher.popup.contentItem, "addAccountBar").visible)
		SettingsCpp.maxAccount = 3
		tryCompare(add, "visible", true)
		SettingsCpp.maxAccount = 0
		tryCompare(SettingsCpp, "maxAccount", 0)
	}

	function test_registrationFailureOnTheRow() {
		twoAccounts()
		const layout = makeLayout(1)
		waitForDefault(layout, alice)
		const switcher = openSwitcher(layout)
		const state = findChild(rowOf(switcher, bob), "registrationState")
		tryCompare(state, "text", "Connected")
		// Without a state icon the text starts where the name does.
		const name = findChild(rowOf(switcher, bob), "accountName")
		tryVerify(function () {
			return Math.abs(state.mapToItem(null, 0, 0).x - name.mapToItem(null, 0, 0).x) < 1
		}, 5000, "state " + state.mapToItem(null, 0, 0).x + ", name " + name.mapToItem(null, 0, 0).x)
		// Registered, the avatar's dot shows the presence; in error, the error's colour, never Available.
		const dot = findChild(rowOf(switcher, bob), "presenceDot")
		tryVerify(function() { return dot.visible && Qt.colorEqual(dot.color, rowOf(switcher, bob).rowCore.presenceColor) })
		accountHelper.setRegistrationState(bob, KestrovaEnums.RegistrationState.Failed)
		tryCompare(state, "text", "Error")
		verify(rowOf(switcher, bob).failed)
		compare(String(state.color), String(rowOf(switcher, bob).rowCore.registrationColor))
		verify(String(state.color) !== String(findChild(rowOf(switcher, alice), "registrationState").color))
		compare(findChild(rowOf(switcher, alice), "registrationState").text, "Connected")
		verify(dot.visible)
		verify(Qt.colorEqual(dot.color, rowOf(switcher, bob).rowCore.registrationColor))
		verify(!Qt.colorEqual(dot.color, rowOf(switcher, bob).rowCore.presenceColor))
		accountHelper.setRegistrationState(bob, KestrovaEnums.RegistrationState.Ok)
		tryCompare(state, "text", "Connected")
		tryVerify(function() { return Qt.colorEqual(dot.color, rowOf(switcher, bob).rowCore.presenceColor) })
	}

	function test_contextualPages() {
		twoAccounts()
		const layout = makeLayout(2)
		waitForDefault(layout, alice)
		mouseClick(layout.tabbar.itemAt(2))
		const chat = shownPage(layout)
		compare(chat.objectName, "chatPage")
		const options = findChild(layout, "optionsButton")

		// Help over the tabs: no tab is current, the tab's page is hidden, not destroyed.
		mouseClick(options)
		tryCompare(options.popup, "opened", true)
		mouseClick(findChild(options.popup.contentItem, "helpEntry"))
		tryVerify(function() { return layout.mainStackView.currentItem && layout.mainStackView.currentItem.objectName === "helpPage" })
		tryCompare(options.popup, "visible", false)
		compare(layout.tabbar.currentIndex, -1)
		compare(layout.currentTabPage(), chat)
		compare(SettingsCpp.getLastActiveTabIndex(), 2, "a page over the tabs is no tab")
		const help = layout.mainStackView.currentItem
		mouseClick(findChild(help, "backButton"))
		compare(layout.mainStackView.currentItem.objectName, "tabsLayout")
		compare(layout.tabbar.currentIndex, 2)
		compare(layout.currentTabPage(), chat)

		// Settings, then the account page from the switcher: one contextual page at a time.
		const settings = layout.openSettings()
		compare(settings.defaultIndex, 0)
		const switcher = openSwitcher(layout)
		// The list may still rebuild its rows as the accounts settle: click again on the row of the moment.
		tryVerify(function() {
			if (layout.mainStackView.currentItem.objectName === "accountSettingsPage")
				return true
			if (!switcher.popup.opened)
				switcher.popup.open()
			const row = rowOf(switcher, bob)
			if (row && row.visible)
				mouseClick(findChild(row, "manageAccountButton"))
			return layout.mainStackView.currentItem.objectName === "accountSettingsPage"
		}, 5000)
		const accountPage = layout.mainStackView.currentItem
		compare(accountPage.objectName, "accountSettingsPage")
		compare(accountPage.account.core.identityAddress, bob)
		compare(layout.mainStackView.depth, 2)
		tryVerify(function() { return findChild(layout, "settingsPage") === null }, 2000, "the settings page is destroyed")

		// Choosing a tab closes it.
		mouseClick(layout.tabbar.itemAt(1))
		compare(layout.mainStackView.depth, 1)
		compare(layout.contextualMenuOpenedComponent, null)
		compare(shownPage(layout).objectName, "contactPage")

		// The calls tab's call-forward request: the settings on their second section.
		layout.goToCallForwardSettings()
		compare(layout.mainStackView.currentItem.objectName, "settingsPage")
		compare(layout.mainStackView.currentItem.defaultIndex, 1)

		// Removing the account from its page closes it and tells the window.
		layout.openAccountSettings(layout.accountProxy.defaultAccount)
		spy.clear()
		spy.target = layout
		spy.signalName = "accountRemoved"
		layout.mainStackView.currentItem.accountRemoved()
		compare(spy.count, 1)
		compare(layout.mainStackView.depth, 1)
		compare(layout.tabbar.currentIndex, 1)
	}

	// A page opened from the options menu by the keyboard shows where the keys are: its back button, ringed, which
	// Return then acts on, and the keyboard goes back to the menu's button. Opened by a click, the same back
	// button holds the focus without the ring. The focus never stays behind with the menu or the page that closed.
	function test_pageOpenedByKeyboardShowsItsFocus_data() {
		return [
			{tag: "settings", entry: "settingsEntry", page: "settingsPage", keys: true},
			{tag: "my account", entry: "myAccountEntry", page: "accountSettingsPage", keys: true},
			{tag: "help", entry: "helpEntry", page: "helpPage", keys: true},
			{tag: "settings by click", entry: "settingsEntry", page: "settingsPage", keys: false},
			{tag: "help by click", entry: "helpEntry", page: "helpPage", keys: false},
		]
	}
	function test_pageOpenedByKeyboardShowsItsFocus(data) {
		twoAccounts()
		const layout = makeLayout(1)
		waitForDefault(layout, alice)
		const options = findChild(layout, "optionsButton")
		options.forceActiveFocus(Qt.TabFocusReason)
		keyClick(Qt.Key_Return)
		tryCompare(options.popup, "opened", true)
		const entry = findChild(options.popup.contentItem, data.entry)
		if (data.keys) {
			keyClick(Qt.Key_Down)
			for (let i = 0; i < 4 && !entry.activeFocus; ++i)
				keyClick(Qt.Key_Tab)
			verify(entry.activeFocus && entry.keyboardFocus, data.entry + " has the keyboard")
			keyClick(Qt.Key_Return)
		} else {
			mouseClick(entry)
		}
		tryVerify(() => layout.mainStackView.currentItem.objectName === data.page)
		const page = layout.mainStackView.currentItem
		const back = findChild(page, "backButton")
		tryVerify(() => back.activeFocus, 2000, "the back button has the focus, not " + testCase.Window.activeFocusItem)
		compare(back.keyboardFocus, data.keys)
		if (!data.keys)
			return
		keyClick(Qt.Key_Return)
		tryCompare(layout.mainStackView, "depth", 1)
		compare(layout.contextualMenuOpenedComponent, null)
		// The keyboard goes back to the menu's button, ringed.
		tryVerify(() => options.activeFocus, 2000, "back on the options button, not " + testCase.Window.activeFocusItem)
		verify(options.keyboardFocus)
	}

	// Up and Down walk the options menu's entries round, each ringed.
	function test_optionsEntriesWalkedByArrows() {
		const layout = makeLayout(1)
		const options = findChild(layout, "optionsButton")
		options.forceActiveFocus(Qt.TabFocusReason)
		keyClick(Qt.Key_Return)
		tryCompare(options.popup, "opened", true)
		const entry = name => findChild(options.popup.contentItem, name)
		const walk = [[Qt.Key_Down, "myAccountEntry"], [Qt.Key_Down, "settingsEntry"], [Qt.Key_Down, "helpEntry"],
		              [Qt.Key_Down, "fpsEntry"], [Qt.Key_Down, "myAccountEntry"], [Qt.Key_Up, "fpsEntry"],
		              [Qt.Key_Up, "helpEntry"]]
		for (const [key, name] of walk) {
			keyClick(key)
			verify(entry(name).activeFocus, name + " has the keyboard, not " + testCase.Window.activeFocusItem)
			verify(entry(name).keyboardFocus, name + " shows it")
		}
		verify(options.popup.opened)
	}

	function test_optionsEntries_data() {
		return [
			{tag: "all", hideSettings: false, hideAccountSettings: false},
			{tag: "no settings", hideSettings: true, hideAccountSettings: false},
			{tag: "no account settings", hideSettings: false, hideAccountSettings: true},
		]
	}
	function test_optionsEntries(data) {
		twoAccounts()
		SettingsCpp.hideSettings = data.hideSettings
		SettingsCpp.hideAccountSettings = data.hideAccountSettings
		const layout = makeLayout(0)
		waitForDefault(layout, alice)
		const options = findChild(layout, "optionsButton")
		// The entries are made when the menu first opens.
		compare(findChild(options.popup.contentItem, "helpEntry"), null)
		mouseClick(options)
		tryCompare(options.popup, "opened", true)
		const content = options.popup.contentItem
		compare(findChild(content, "settingsEntry").visible, !data.hideSettings)
		compare(findChild(content, "myAccountEntry").visible, !data.hideAccountSettings)
		verify(findChild(content, "helpEntry").visible)
		compare(findChild(content, "helpEntry").text, "Help")
		compare(findChild(content, "settingsEntry").text, "Settings")
		// Down takes the keyboard from the button into the first entry shown.
		options.forceActiveFocus()
		keyClick(Qt.Key_Down)
		const first = !data.hideAccountSettings ? "myAccountEntry" : !data.hideSettings ? "settingsEntry" : "helpEntry"
		tryVerify(() => findChild(content, first).activeFocus, 2000, first + " has the keyboard")
		if (!data.hideAccountSettings) {
			// My account: the default account's page.
			mouseClick(findChild(content, "myAccountEntry"))
			compare(layout.mainStackView.currentItem.objectName, "accountSettingsPage")
			compare(layout.mainStackView.currentItem.account.core.identityAddress, alice)
		}
		// The frame counter switch.
		layout.closeContextualMenuComponent()
		const hidden = SettingsCpp.hideFps
		if (!options.popup.opened)
			mouseClick(options)
		tryCompare(options.popup, "opened", true)
		mouseClick(findChild(content, "fpsEntry"))
		compare(SettingsCpp.hideFps, !hidden)
	}

	function test_requestsSwitchTabs() {
		const layout = makeLayout(0)
		layout.openHelp()
		layout.displayChatPage("sip:carol@example.org")
		compare(layout.tabbar.currentIndex, 2)
		compare(layout.mainStackView.depth, 1, "the help page is closed")
		compare(shownPage(layout).remoteAddress, "sip:carol@example.org")

		spy.clear()
		spy.target = layout
		spy.signalName = "scheduleMeetingRequested"
		layout.scheduleMeeting("Review", ["sip:carol@example.org", "sip:dave@example.org"])
		compare(layout.tabbar.currentIndex, 3)
		compare(spy.count, 1)
		compare(spy.signalArguments[0][0], "Review")
		compare(spy.signalArguments[0][1].length, 2)
		// The Meetings tab opens its creation panel on the meeting asked for.
		const creation = shownPage(layout).leftPanelStackView.currentItem
		compare(creation.objectName, "createConf")
		compare(creation.conferenceInfoGui.core.subject, "Review")
		compare(creation.conferenceInfoGui.core.participantCount, 2)

		spy.signalName = "displayContactRequested"
		spy.clear()
		// No contact holds the address: the Contacts tab keeps it pending.
		ignoreWarning(/Abstract not selected yet: sip:carol@example\.org/)
		layout.displayContactPage("sip:carol@example.org")
		compare(layout.tabbar.currentIndex, 1)
		compare(spy.count, 1)
		compare(shownPage(layout).initialFriendToDisplay, "sip:carol@example.org")
		layout.createContact("Carol", "sip:carol@example.org")
		compare(layout.tabbar.currentIndex, 1)
		const editor = shownPage(layout).rightPanelStackView.currentItem
		compare(editor.objectName, "contactEdition")
		compare(editor.contact.core.givenName, "Carol")
		layout.goToCallHistory()
		compare(layout.tabbar.currentIndex, 0)
	}
}
