import QtQuick
import QtQuick.Controls.Basic as Control
import QtQuick.Layouts
import Kestrova
import SettingsCpp
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The main page of the main window: the navigation column with its tabs (calls, contacts, conversations,
// meetings, then the configured shortcuts), the account switcher and the options menu, the page of the current
// tab, and the settings, account and help pages, which open over the tabs on the same stack.
FocusScope {
	id: mainItem

	// The tab shown: the bar's index, kept while a contextual page holds the bar at -1.
	property int shownTabIndex: 0
	property var contextualMenuOpenedComponent: null
	// A tab is being chosen over a page that asked first: its answer chooses it.
	property bool _leaving: false
	readonly property alias tabbar: tabbar
	readonly property alias accountProxy: accountProxy
	readonly property alias mainStackView: mainStackView
	// Read once per change: each read of the proxy's property makes a new handle.
	readonly property var defaultAccount: accountProxy.defaultAccount
	property bool started: false
	// A layout going away chooses nothing: its tabs vanishing must not overwrite the stored tab.
	Component.onDestruction: started = false

	signal accountRemoved()
	// The account switcher's add-account entry: the main window shows the sign-in choices.
	signal addAccountRequested()
	signal openNumPadRequest()
	signal displayContactRequested(string contactAddress)
	signal createContactRequested(string name, string address)
	signal scheduleMeetingRequested(string subject, var addresses)
	signal openChatRequested(var chat)

	// Index of a tab that exists and shows, else the first tab: an index from an older or edited configuration
	// never selects nothing.
	function clampedTabIndex(index) {
		const n = Number(index)
		if (!Number.isInteger(n) || n < 0 || n >= tabbar.visibleCount || n >= tabbar.count)
			return 0
		const button = tabbar.itemAt(n)
		return button && !button.shown ? 0 : n
	}

	function setCurrentTab(index) {
		closeContextualMenuComponent()
		tabbar.currentIndex = index
	}

	// The page of the tab shown (null while it loads).
	function currentTabPage() {
		const loader = tabLoaders.itemAt(shownTabIndex)
		return loader ? loader.item : null
	}

	// The calls page while its tab shows, else null.
	function callPage() {
		return shownTabIndex === 0 ? currentTabPage() : null
	}

	function goToNewCall() {
		setCurrentTab(0)
		const page = callPage()
		if (page)
			page.goToNewCall()
	}
	function goToCallHistory() {
		setCurrentTab(0)
		const page = callPage()
		if (page)
			page.goToCallHistory()
	}
	function displayContactPage(contactAddress) {
		setCurrentTab(1)
		displayContactRequested(contactAddress)
	}
	function createContact(name, address) {
		setCurrentTab(1)
		createContactRequested(name, address)
	}
	function displayChatPage(contactAddress) {
		setCurrentTab(2)
		const page = currentTabPage()
		if (page && page.remoteAddress !== undefined) {
			page.remoteAddress = ""
			page.remoteAddress = contactAddress
		}
	}
	function openChat(chat) {
		setCurrentTab(2)
		openChatRequested(chat)
	}
	function scheduleMeeting(subject, addresses) {
		setCurrentTab(3)
		scheduleMeetingRequested(subject, addresses)
	}

	// A settings, account or help page over the tabs; another one open before is destroyed.
	function openContextualMenuComponent(component, properties) {
		// Asked for from the keyboard (a menu entry or a button that has its ring): the page's first focus shows.
		const asking = mainItem.Window.activeFocusItem
		const byKeyboard = !!asking && asking.keyboardFocus === true
		closeContextualMenuComponent()
		mainItem._pageOpener = mainItem._openerOf(asking)
		optionsButton.close()
		const page = component ? component.createObject(mainStackView, properties || {}) : null
		if (!page)
			return null
		contextualMenuOpenedComponent = page
		tabbar.currentIndex = -1
		mainStackView.push(page, {}, Control.StackView.Immediate)
		// The page takes the keyboard (the menu that asked is gone with its focus); what it took as it was made,
		// from code, is taken again with the keyboard's reason, for its ring.
		const reason = byKeyboard ? Qt.TabFocusReason : Qt.OtherFocusReason
		const focused = mainItem.Window.activeFocusItem
		if (!focused || !Utils.isDescendant(focused, page)) {
			page.forceActiveFocus(reason)
		} else if (byKeyboard) {
			Utils.focusWithReason(focused, reason)
		}
		return page
	}
	function closeContextualMenuComponent() {
		const page = contextualMenuOpenedComponent
		if (!page)
			return
		// Closed from inside (its back button, Escape): the keyboard goes back where the page was asked for, not
		// with the page.
		const focused = page.activeFocus ? mainItem.Window.activeFocusItem : null
		const byKeyboard = !!focused && focused.keyboardFocus === true
		contextualMenuOpenedComponent = null
		mainStackView.pop(null, Control.StackView.Immediate)
		page.destroy()
		if (tabbar.currentIndex < 0)
			tabbar.currentIndex = shownTabIndex
		if (focused)
			mainItem._focusOpener(byKeyboard ? Qt.TabFocusReason : Qt.OtherFocusReason)
	}
	// What a contextual page was asked from: the button whose menu held the entry (the menu is closed by then),
	// else the item itself.
	property Item _pageOpener: null
	function _openerOf(item) {
		if (!item)
			return null
		for (const button of [optionsButton, accountSwitcher]) {
			const content = button.popup ? button.popup.contentItem : null
			if (item === button || (content && (item === content || Utils.isDescendant(item, content))))
				return button
		}
		return item
	}
	function _focusOpener(reason) {
		const opener = mainItem._pageOpener
		mainItem._pageOpener = null
		const page = mainItem.currentTabPage()
		const target = opener && opener.visible && opener.enabled ? opener : page
		if (target)
			Utils.focusWithReason(target, reason)
	}
	// The settings, account and help pages, loaded with the first of them opened.
	property var contextualPages: null
	function contextualPage(name) {
		if (!contextualPages) {
			const component = Qt.createComponent("MainContextualPages.qml")
			if (component.status !== Component.Ready) {
				console.error("The settings pages cannot be made:", component.errorString())
				return null
			}
			contextualPages = component.createObject(mainItem, {layout: mainItem})
		}
		return contextualPages[name]
	}
	function openSettings(defaultIndex) {
		return openContextualMenuComponent(contextualPage("settings"), {defaultIndex: defaultIndex || 0})
	}
	function openAccountSettings(account) {
		return openContextualMenuComponent(contextualPage("accountSettings"), {account: account})
	}
	function openHelp() {
		return openContextualMenuComponent(contextualPage("help"))
	}
	function goToCallForwardSettings() {
		return openSettings(1)
	}

	// The entry's own tab button, for the keyboard.
	function focusedTabIndex() {
		for (let i = 0; i < tabbar.count; ++i)
			if (tabbar.itemAt(i) && tabbar.itemAt(i).activeFocus)
				return i
		return -1
	}
	function focusTab(from, step) {
		for (let i = from + step; i >= 0 && i < tabbar.count; i += step) {
			const button = tabbar.itemAt(i)
			if (button && button.shown && button.height > 0) {
				button.forceActiveFocus(Qt.TabFocusReason)
				return true
			}
		}
		return false
	}

	Component.onCompleted: {
		if (SettingsCpp.shortcutCount > 0) {
			for (const shortcut of SettingsCpp.shortcuts)
				tabbar.model.push({
					icon: shortcut.icon,
					selectedIcon: shortcut.icon,
					label: shortcut.name,
					colored: true,
					link: shortcut.link
				})
		}
		tabbar.initButtons()
		tabbar.updateVisibleCount()
		tabbar.currentIndex = clampedTabIndex(SettingsCpp.getLastActiveTabIndex())
		// The arrows move the keyboard focus among the tabs (MainTabBar), not the list's own current row.
		tabbar.contentItem.keyNavigationEnabled = false
		started = true
	}

	AccountProxy {
		id: accountProxy
	}

	// The start-up benchmark reads this line.
	property bool firstFrameShown: false
	Connections {
		target: mainItem.Window.window
		enabled: !mainItem.firstFrameShown
		function onFrameSwapped() {
			mainItem.firstFrameShown = true
			console.info("First frame of the main layout")
		}
	}

	// The main window asks for a conversation (a notification, a contact's page).
	Connections {
		target: mainItem.Window.window
		ignoreUnknownSignals: true
		function onChatOpened(chat) {
			mainItem.openChat(chat)
		}
	}
	// An outgoing call was placed: back to the history.
	Connections {
		target: mainItem.Window.window
		ignoreUnknownSignals: true
		function onCallCreated() {
			const page = mainItem.callPage()
			if (page)
				page.goToCallHistory()
		}
	}
	onDefaultAccountChanged: resetMissedCallsOnCallsTab(accountProxy.defaultAccount)
	// The account read afresh by the caller: the handle kept at the last change may have been made while the list
	// rebuilt, without a core. An untyped argument keeps this function out of the compiler's hands: Qt 6.4's compiled
	// form of the call of the core's signal fails ("not a function").
	function resetMissedCallsOnCallsTab(account) {
		if (tabbar.currentIndex === 0 && tabbar.visibleCount > 0 && account && account.core)
			account.core.lResetMissedCalls()
	}

	RowLayout {
		anchors.fill: parent
		spacing: 0

		MainTabBar {
			id: tabbar
			objectName: "tabbar"
			layout: mainItem
			// Wider where a label asks for it (in some languages): a label is never cut.
			Layout.preferredWidth: Math.max(Utils.getSizeWithScreenRatio(82), implicitWidth)
			Layout.fillHeight: true
			defaultAccount: mainItem.defaultAccount
		}

		ColumnLayout {
			Layout.fillWidth: true
			Layout.fillHeight: true
			spacing: 0

			RowLayout {
				id: topBar
				objectName: "topBar"
				Layout.fillWidth: true
				Layout.preferredHeight: Utils.getSizeWithScreenRatio(82)
				Layout.leftMargin: Utils.getSizeWithScreenRatio(45)
				Layout.rightMargin: Utils.getSizeWithScreenRatio(41)
				spacing: Utils.getSizeWithScreenRatio(25)

				Item {
					Layout.fillWidth: true
				}
				VoicemailButton {
					id: voicemailButton
					objectName: "voicemailButton"
					Layout.alignment: Qt.AlignVCenter
					account: mainItem.defaultAccount
					onSettingsRequested: account => mainItem.openAccountSettings(account)
				}
				AccountSwitcher {
					id: accountSwitcher
					objectName: "accountSwitcher"
					Layout.alignment: Qt.AlignVCenter
					accountProxy: accountProxy
					onManageAccountRequested: account => mainItem.openAccountSettings(account)
					onAddAccountRequested: mainItem.addAccountRequested()
				}
				MainOptionsButton {
					id: optionsButton
					objectName: "optionsButton"
					Layout.alignment: Qt.AlignVCenter
					layout: mainItem
				}
			}

			Control.StackView {
				id: mainStackView
				objectName: "mainStackView"
				Layout.fillWidth: true
				Layout.fillHeight: true
				initialItem: tabsLayout
			}
		}
	}

	// Each tab's page exists only while its tab is the one shown (a contextual page over it only hides it). None
	// is made before the layout has chosen its start tab: the bar passes through other tabs while it fills, and
	// a page made for one of them would be built and thrown away before the first frame.
	StackLayout {
		id: tabsLayout
		objectName: "tabsLayout"
		currentIndex: mainItem.shownTabIndex
		Repeater {
			id: tabLoaders
			model: 4
			Loader {
				id: tabLoader
				required property int index
				active: mainItem.started && mainItem.shownTabIndex === index
				sourceComponent: !active ? null : mainItem.tabPageComponent(tabLoader.index)
				onLoaded: {
					if (index !== 0)
						return
					item.createContactRequested.connect(mainItem.createContact)
					item.goToCallForwardSettings.connect(mainItem.goToCallForwardSettings)
				}
			}
		}
	}

	// Each tab's page is compiled when its tab is first shown: named here rather than written inline, their files
	// and all they use stay out of the main window's loading. The program reads the start tab's in the background
	// while the window is built (App::prefetchStartTabPage names the same files).
	readonly property var tabPageFiles: ({0: "../../Main/Call/CallPage.qml", 1: "../../Main/Contact/ContactPage.qml",
	                                      2: "../../Main/Chat/ChatPage.qml", 3: "../../Main/Meeting/MeetingPage.qml"})
	property var tabPageComponents: ({})
	function tabPageComponent(index) {
		let component = tabPageComponents[index]
		if (!component) {
			component = Qt.createComponent(tabPageFiles[index])
			if (component.status !== Component.Ready) {
				console.error("The page of tab", index, "cannot be made:", component.errorString())
				return null
			}
			tabPageComponents[index] = component
		}
		return component
	}
	// What the main window asks of those pages, while they exist.
	Connections {
		target: mainItem
		function onDisplayContactRequested(contactAddress) {
			const page = mainItem.tabPage(1)
			if (page)
				page.initialFriendToDisplay = contactAddress
		}
		function onCreateContactRequested(name, address) {
			const page = mainItem.tabPage(1)
			if (page)
				page.createContact(name, address)
		}
		function onOpenChatRequested(chat) {
			const page = mainItem.tabPage(2)
			if (page)
				page.openChatRequested(chat)
		}
		function onScheduleMeetingRequested(subject, addresses) {
			const page = mainItem.tabPage(3)
			if (page)
				page.createPreFilledMeeting(subject, addresses)
		}
	}
	function tabPage(index) {
		const loader = tabLoaders.itemAt(index)
		return loader ? loader.item : null
	}
}
