import QtQuick
import QtQuick.Controls.Basic as Control
import QtTest
import ViewTest
import Kestrova
import SettingsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The main window's navigation column, with accounts of the simulated service behind its badges.
ViewTestCase {
	id: testCase
	name: "VerticalTabBar"
	when: windowShown
	visible: true
	width: 300
	height: 700

	function s(size) {
		return Utils.getSizeWithScreenRatio(size)
	}

	// The entries as the main window's layout gives them, shortcuts appended in place when it completes.
	Component {
		id: barComponent
		VerticalTabBar {
			width: testCase.s(82)
			height: 680
			model: [{
					icon: AppIcons.phone,
					selectedIcon: AppIcons.phoneSelected,
					label: "Calls",
					accessibilityLabel: "Open calls pages"
				}, {
					icon: AppIcons.adressBook,
					selectedIcon: AppIcons.adressBookSelected,
					label: "Contacts",
					accessibilityLabel: "Open contacts page"
				}, {
					icon: AppIcons.chatTeardropText,
					selectedIcon: AppIcons.chatTeardropTextSelected,
					label: "Conversations",
					accessibilityLabel: "Open conversations page",
					visible: !SettingsCpp.disableChatFeature
				}, {
					icon: AppIcons.videoconference,
					selectedIcon: AppIcons.videoconferenceSelected,
					label: "Meetings",
					accessibilityLabel: "Open meetings page",
					visible: !SettingsCpp.disableMeetingsFeature
				}]
			Component.onCompleted: {
				if (SettingsCpp.shortcutCount > 0) {
					for (const shortcut of SettingsCpp.shortcuts)
						model.push({
							icon: shortcut.icon,
							selectedIcon: shortcut.icon,
							label: shortcut.name,
							colored: true,
							link: shortcut.link
						})
				}
				initButtons()
				updateVisibleCount()
			}
		}
	}

	function makeBar(properties) {
		const bar = createTemporaryObject(barComponent, testCase, properties ?? {})
		verify(bar)
		tabsReady(bar)
		screenHelper.waitForFrame(bar)
		return bar
	}
	function tab(bar, i) {
		return bar.contentChildren[i]
	}
	function part(bar, i, name) {
		return findChild(tab(bar, i), name)
	}
	function badgeText(bar, i) {
		const badge = part(bar, i, "badge")
		return badge.visible ? badge.contentItem.text : ""
	}
	// Waits until every tab shown has its icon.
	function tabsReady(bar) {
		for (let i = 0; i < bar.count; ++i) {
			if (tab(bar, i).shown)
				tryCompare(part(bar, i, "buttonIcon"), "isImageReady", true, 10000)
		}
	}
	function setFlag(name, value) {
		SettingsCpp[name] = value
		tryCompare(SettingsCpp, name, value, 5000)
	}

	function cleanup() {
		setFlag("disableChatFeature", false)
		setFlag("disableMeetingsFeature", false)
		SettingsCpp.shortcuts = []
		SettingsCpp.shortcutCount = 0
	}
	function cleanupTestCase() {
		accountHelper.forgetCounters()
	}

	function test_badges_data() {
		return [
			{tag: "nothing waiting", missed: 0, unread: 0, calls: "", messages: ""},
			{tag: "3 missed calls", missed: 3, unread: 0, calls: "3", messages: ""},
			{tag: "150 missed calls", missed: 150, unread: 0, calls: "99+", messages: ""},
			{tag: "4 unread messages", missed: 0, unread: 4, calls: "", messages: "4"},
			{tag: "both", missed: 1, unread: 120, calls: "1", messages: "99+"}
		]
	}
	function test_badges(data) {
		const account = accountHelper.accountWithCounters("sip:badges@example.org", data.missed, data.unread)
		const bar = makeBar()
		const refreshes = createTemporaryQmlObject("import QtQuick; SignalSpy { signalName: \"lRefreshNotifications\" }",
		                                           testCase)
		refreshes.target = account.core
		bar.defaultAccount = account
		compare(refreshes.count, 1)
		// The counts come back from the SDK thread.
		tryCompare(account.core, "unreadCallNotifications", data.missed, 5000)
		tryCompare(account.core, "unreadMessageNotifications", data.unread, 5000)
		compare(badgeText(bar, 0), data.calls)
		compare(badgeText(bar, 2), data.messages)
		compare(badgeText(bar, 1), "")
		compare(badgeText(bar, 3), "")

		// The badges follow the next report.
		accountHelper.setAccountCounters(account, 7, 0)
		account.core.lRefreshNotifications()
		tryCompare(part(bar, 0, "badge"), "visible", true, 5000)
		tryCompare(part(bar, 0, "badge").contentItem, "text", "7", 5000)
		tryCompare(part(bar, 2, "badge"), "visible", false, 5000)
	}

	function test_requestsFollowTheDefaultAccount() {
		const account = accountHelper.accountWithCounters("sip:requests@example.org", 5, 5)
		const bar = makeBar()
		// No account: no badge anywhere.
		for (let i = 0; i < bar.count; ++i)
			compare(badgeText(bar, i), "", "tab " + i)
		const refreshes = createTemporaryQmlObject("import QtQuick; SignalSpy { signalName: \"lRefreshNotifications\" }",
		                                           testCase)
		refreshes.target = account.core
		bar.defaultAccount = account
		compare(refreshes.count, 1)
		tryCompare(part(bar, 0, "badge"), "visible", true, 5000)
		bar.defaultAccount = null
		compare(refreshes.count, 1)
		for (let i = 0; i < bar.count; ++i)
			compare(badgeText(bar, i), "", "tab " + i)
	}

	function test_layoutAndLook() {
		const bar = makeBar()
		compare(bar.count, 4)
		compare(bar.visibleCount, 4)
		compare(bar.topPadding, s(36))
		for (let i = 0; i < 4; ++i) {
			const button = tab(bar, i)
			compare(button.width, bar.width)
			verify(button.height >= 2 * s(32), "tab " + i + " " + button.height)
			// Fixed entries are tinted white; the accessible name is the entry's.
			compare(part(bar, i, "buttonIcon").useColor, true)
			verify(Qt.colorEqual(part(bar, i, "buttonIcon").colorizationColor, DefaultStyle.grey_0))
		}
		compare(tab(bar, 0).text, "Open calls pages")
		compare(tab(bar, 0).y, 0)
		// The current tab shows its selected icon and a heavy label; the others the plain icon.
		compare(bar.currentIndex, 0)
		compare(part(bar, 0, "buttonIcon").imageSource, AppIcons.phoneSelected)
		compare(part(bar, 0, "buttonText").font.weight, 800)
		compare(part(bar, 1, "buttonIcon").imageSource, AppIcons.adressBook)
		compare(part(bar, 1, "buttonText").font.weight, 400)
		// The widest label at weight 800 plus an icon, never less.
		verify(bar.implicitWidth >= s(24), String(bar.implicitWidth))

		// Clicking a tab makes it current; clicking it again leaves it so.
		mouseClick(tab(bar, 1))
		compare(bar.currentIndex, 1)
		mouseClick(tab(bar, 1))
		compare(bar.currentIndex, 1)
		compare(part(bar, 1, "buttonIcon").imageSource, AppIcons.adressBookSelected)

		// No current tab: every tab plain.
		mouseMove(testCase, testCase.width - 1, testCase.height - 1)
		bar.currentIndex = -1
		for (let i = 0; i < 4; ++i) {
			compare(part(bar, i, "buttonText").font.weight, 400)
			verify(!String(part(bar, i, "buttonIcon").imageSource).includes("fill"))
		}
	}

	function test_hover() {
		const bar = makeBar()
		const other = tab(bar, 1)
		mouseMove(other, other.width / 2, other.height / 2)
		tryCompare(other, "hovered", true, 2000)
		compare(part(bar, 1, "buttonIcon").buttonSize, s(26))
		compare(part(bar, 1, "buttonText").font.weight, 600)
		compare(part(bar, 1, "buttonIcon").imageSource, AppIcons.adressBook)
		// Over the current tab: the usual size and weight.
		const current = tab(bar, 0)
		mouseMove(current, current.width / 2, current.height / 2)
		tryCompare(current, "hovered", true, 2000)
		compare(part(bar, 0, "buttonIcon").buttonSize, s(24))
		compare(part(bar, 0, "buttonText").font.weight, 800)
		compare(part(bar, 1, "buttonIcon").buttonSize, s(24))
		compare(part(bar, 1, "buttonText").font.weight, 400)
	}

	function test_keyboardFocusFrame() {
		const bar = makeBar()
		const frame = tab(bar, 1).background
		tab(bar, 0).forceActiveFocus(Qt.TabFocusReason)
		keyClick(Qt.Key_Tab)
		tryCompare(tab(bar, 1), "activeFocus", true, 2000)
		compare(frame.visible, true)
		compare(frame.border.width, s(3))
		compare(frame.radius, s(5))
		verify(Qt.colorEqual(frame.border.color, DefaultStyle.main2_900))
		compare(frame.width, tab(bar, 1).width)
		// Focus from a click draws no frame.
		mouseClick(tab(bar, 2))
		if (tab(bar, 2).activeFocus)
			compare(tab(bar, 2).background.visible, false)
		compare(frame.visible, false)
	}

	// Once the tabs are laid out anew, the bar is drawn and then left alone: its list does not ease its content back
	// into place frame after frame (the window would draw each of them, nothing changed). [what moves the tabs]
	function test_stillOnceLaidOut_data() {
		return [
			{tag: "a tab switched off", change: bar => setFlag("disableChatFeature", true)},
			{tag: "a tab switched on again", before: bar => setFlag("disableMeetingsFeature", true),
			 change: bar => setFlag("disableMeetingsFeature", false)},
			{tag: "the bar narrower", change: bar => bar.width = testCase.s(60)},
			{tag: "another current tab", change: bar => bar.currentIndex = 3}
		]
	}
	function test_stillOnceLaidOut(data) {
		const bar = makeBar()
		bar.currentIndex = 1
		if (data.before)
			data.before(bar)
		tabsReady(bar)
		screenHelper.waitForFrame(bar)
		data.change(bar)
		wait(50)
		tabsReady(bar)
		screenHelper.waitForFrame(bar)
		let frames = 0
		const counted = () => ++frames
		bar.Window.window.frameSwapped.connect(counted)
		wait(250)
		bar.Window.window.frameSwapped.disconnect(counted)
		verify(frames <= 1, frames + " frames drawn with nothing changing")
	}

	function test_featureSwitches() {
		const bar = makeBar()
		const meetings = tab(bar, 3)
		setFlag("disableChatFeature", true)
		// The switch hides a tab; the others stay as they are (a press on one is not lost).
		tryCompare(tab(bar, 2), "shown", false, 2000)
		compare(bar.count, 4)
		compare(tab(bar, 2).height, 0)
		compare(badgeText(bar, 2), "")
		compare(bar.visibleCount, 3)
		verify(tab(bar, 3) === meetings, "the tabs are not made again")
		compare(tab(bar, 3).index, 3)
		compare(part(bar, 3, "buttonText").text, "Meetings")
		tryCompare(part(bar, 3, "buttonIcon"), "isImageReady", true, 10000)
		verify(tab(bar, 3).height > 0)

		setFlag("disableChatFeature", false)
		tryCompare(tab(bar, 2), "shown", true, 2000)
		compare(part(bar, 2, "buttonText").text, "Conversations")
		tryCompare(part(bar, 2, "buttonIcon"), "isImageReady", true, 10000)
		verify(tab(bar, 2).height > 0)
		bar.updateVisibleCount()
		compare(bar.visibleCount, 4)

		setFlag("disableMeetingsFeature", true)
		tryCompare(tab(bar, 3), "shown", false, 2000)
		bar.updateVisibleCount()
		compare(bar.visibleCount, 3)
	}

	function test_entriesApplyOnlyAtInitButtons() {
		const bar = makeBar()
		bar.model.push({icon: AppIcons.phone, selectedIcon: AppIcons.phone, label: "Late"})
		compare(bar.count, 4)
		bar.initButtons()
		compare(bar.count, 5)
		// An entry without a visible key is shown, one without an accessible label has an empty name.
		compare(tab(bar, 4).shown, true)
		compare(tab(bar, 4).text, "")
	}

	function test_shortcuts() {
		SettingsCpp.shortcuts = [{id: "0", name: "Docs", link: "https://docs.example.org", icon: AppIcons.logo},
		                         {id: "1", name: "A much longer shortcut name", link: "https://b.example.org",
		                          icon: "qrc:/data/image/logo.svg"}]
		SettingsCpp.shortcutCount = 2
		const bar = makeBar()
		compare(bar.count, 6)
		compare(bar.visibleCount, 6)
		for (const i of [4, 5]) {
			compare(part(bar, i, "buttonIcon").useColor, false, "shortcut icons keep their colours")
			verify(tab(bar, i).height > 0)
		}
		compare(part(bar, 4, "buttonText").text, "Docs")
		compare(tab(bar, 4).modelData.link, "https://docs.example.org")
		// A feature switched off (the default account's server has no meetings) hides its tab only: the shortcuts,
		// appended to the entries the switch replaced, stay.
		setFlag("disableMeetingsFeature", true)
		tryCompare(tab(bar, 3), "shown", false, 2000)
		compare(bar.count, 6)
		compare(bar.visibleCount, 5)
		for (const i of [4, 5])
			verify(tab(bar, i).shown && tab(bar, i).height > 0, "shortcut " + i)
		compare(tab(bar, 4).modelData.link, "https://docs.example.org")
		setFlag("disableMeetingsFeature", false)
		tryCompare(tab(bar, 3), "shown", true, 2000)
		compare(bar.visibleCount, 6)
		// The longest label widens the bar; a rebuild with shorter ones never narrows it.
		const wide = bar.implicitWidth
		verify(wide > s(60), String(wide))
		bar.model = bar.model.slice(0, 4)
		bar.initButtons()
		compare(bar.implicitWidth, wide)
	}

	// Icons of the configuration come from the resources or a local file, never from the network.
	// A picture on the local disk.
	readonly property string localIcon: Qt.resolvedUrl("../../../../src/data/image/arrow-right.svg")
	function test_shortcutIconSources_data() {
		return [
			{tag: "internal", source: "image://internal/logo.svg", loaded: "image://internal/logo.svg"},
			{tag: "resource url", source: "qrc:/data/image/logo.svg", loaded: "qrc:/data/image/logo.svg"},
			{tag: "resource path", source: ":/data/image/logo.svg", loaded: "qrc:/data/image/logo.svg"},
			{tag: "local file url", source: testCase.localIcon, loaded: testCase.localIcon},
			{tag: "local path", source: testCase.localIcon.slice("file://".length), loaded: testCase.localIcon},
			{tag: "drive path", source: "C:/icons/a.svg", loaded: "file:///C:/icons/a.svg"},
			{tag: "http", source: "http://127.0.0.1:%1/icon.svg", loaded: ""},
			{tag: "https", source: "https://127.0.0.1:%1/icon.svg", loaded: ""},
			{tag: "file on a host", source: "file://127.0.0.1:%1/icon.svg", loaded: ""},
			{tag: "share", source: "//127.0.0.1/icon.svg", loaded: ""},
			{tag: "other provider", source: "image://avatar/x", loaded: ""},
			{tag: "empty", source: "", loaded: ""}
		]
	}
	function test_shortcutIconSources(data) {
		const port = webHelper.startHttpListener()
		verify(port > 0)
		const source = data.source.replace("%1", port)
		SettingsCpp.shortcuts = [{id: "0", name: "Link", link: "https://example.org", icon: source}]
		SettingsCpp.shortcutCount = 1
		// No such file here: the icon warns at each of its loads, one per size the bar gives it (none before it has
		// both sides of one).
		if (data.tag === "drive path")
			for (let i = 0; i < 2; ++i)
				ignoreWarning(new RegExp("Cannot open: file:///C:/icons/a.svg"))
		const bar = createTemporaryObject(barComponent, testCase)
		compare(String(part(bar, 4, "buttonIcon").imageSource), data.loaded)
		wait(200)
		compare(webHelper.httpConnectionCount(), 0)
	}
}
