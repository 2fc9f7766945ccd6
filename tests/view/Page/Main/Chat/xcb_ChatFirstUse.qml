import QtQuick
import QtQuick.Window
import QtTest
import ViewTest
import Kestrova
import SettingsCpp
import UtilsCpp

// A new user on the demo service, in the main window at the size of the screen (ctest entries
// tst_view.ChatFirstUse.<size>): signs in, opens echo's conversation from the new-conversation form by typing its
// name, sends three messages from the compose area, opens the newest message's menu (wholly inside the window),
// deletes it with a click, then deletes the next one from the keyboard alone. The pictures go to
// build/screenshots/ChatFirstUse/.
ViewTestCase {
	id: testCase
	name: "ChatFirstUse"
	when: windowShown

	property var window: null
	property var previousWindow: null

	Component {
		id: windowComponent
		MainWindow {}
	}

	function initTestCase() {
		testCase.previousWindow = screenHelper.appMainWindow()
		AppCpp.coreStarted = true
	}
	function cleanupTestCase() {
		appHelper.setAppMainWindow(testCase.previousWindow)
	}

	function size() {
		return Screen.width + "x" + Screen.height
	}
	// The window's picture, which must show what it is taken for.
	function shoot(name, subjects) {
		screenHelper.waitForFrame(window.contentItem, 200)
		const image = screenHelper.grabWindow(window, screenHelper.screenshotPath("ChatFirstUse", name + "-" + size()))
		compare(screenHelper.imageSize(image), Qt.size(window.width, window.height))
		verifyShows(image, window.contentItem, name, subjects)
		return image
	}
	function demo(user) {
		return "sip:" + user + "@" + SettingsCpp.defaultDomain
	}
	function pageStack() {
		return findChild(window.contentItem, "pageStack")
	}
	function signIn() {
		signInHelper.removeSdkAccounts(SettingsCpp.defaultDomain)
		SettingsCpp.setFirstLaunch(false)
		window = createTemporaryObject(windowComponent, null)
		appHelper.setAppMainWindow(window)
		window.show()
		window.width = Screen.width
		window.height = Screen.height
		window.requestActivate()
		tryVerify(() => window.active)
		tryVerify(() => pageStack() && pageStack().currentItem && pageStack().currentItem.objectName === "loginPage"
		          && !pageStack().busy, 20000)
		const form = findChild(pageStack().currentItem, "loginForm")
		findChild(form, "usernameEdit").text = "firstuse" + Date.now()
		findChild(form, "passwordEdit").text = "pw-First-9Kq"
		mouseClick(findChild(form, "connectionButton"))
		tryVerify(() => pageStack().currentItem.objectName === "mainPage" && !pageStack().busy, 30000)
	}
	// The Conversations tab, as its button in the side bar opens it.
	function openConversations() {
		const layout = pageStack().currentItem
		// The bar makes its tabs again while the account settles: the one drawn now.
		let tab = null
		tryVerify(() => {
			tab = layout.tabbar.itemAt(2)
			return tab !== null && tab.visible && tab.height > 0
		}, 20000, "the tab drawn")
		screenHelper.waitForFrame(window.contentItem, 200)
		tab = layout.tabbar.itemAt(2)
		compare(findChild(tab, "buttonText").text, "Conversations")
		// A click on a tab the bar makes again meanwhile is lost, as a user's would be: clicked again until the
		// page comes (a click on the current tab changes nothing).
		tryVerify(() => {
			if (layout.currentTabPage() !== null && layout.currentTabPage().objectName === "chatPage") return true
			tab = layout.tabbar.itemAt(2)
			if (tab !== null && tab.visible && tab.height > 0) mouseClick(tab)
			return false
		}, 20000, "the Conversations tab opened")
		const page = layout.currentTabPage()
		withoutSlides(page.listStackView)
		tryVerify(() => page.chatList !== null && !page.chatList.loading, 10000)
		return page
	}
	// The message rows of the history, newest first, as their texts.
	function texts(list) {
		const out = []
		for (let row = 0; row < list.count; ++row) {
			const event = list.eventLogProxy.getEventAtIndex(row)
			const message = event && event.core.chatMessageGui
			if (message)
				out.push((message.core.isRemoteMessage ? "echo: " : "me: ") + message.core.text)
		}
		return out
	}
	// The rectangle of a popup's panel in the window, wholly inside it.
	function panelInside(button, what) {
		const popup = button.popup
		const corner = button.mapToItem(window.contentItem, popup.x, popup.y)
		verify(popup.height >= popup.implicitHeight, what + ": its whole height, " + popup.height)
		verify(corner.x >= 0 && corner.y >= 0, what + " at " + corner.x + "," + corner.y)
		verify(corner.x + popup.width <= window.width && corner.y + popup.height <= window.height,
		       what + " ends at " + (corner.x + popup.width) + "," + (corner.y + popup.height))
	}
	function openDialog() {
		const dialogs = screenHelper.objectsWithProperty(window, "secondButtonAccept")
		for (let i = 0; i < dialogs.length; ++i)
			if (dialogs[i].opened === true)
				return dialogs[i]
		return null
	}

	function test_echoConversationFromTheKeyboard() {
		compare(Qt.platform.pluginName, "xcb")
		signIn()
		const page = openConversations()
		tryVerify(() => page.showDefaultItem)

		// The new conversation: the typing goes to its search at once.
		mouseClick(findChild(page, "newChatButton"))
		tryCompare(page.listStackView.currentItem, "objectName", "newChatItem")
		const form = page.listStackView.currentItem.form
		tryVerify(() => form.searchBar.textField.activeFocus, 5000, "the search takes the typing")
		for (const c of "echo")
			keyClick(c)
		compare(form.searchBar.textField.text, "echo")
		const contacts = findChild(form, "contactList")
		const suggestions = findChild(contacts, "suggestionsList")
		let row = null
		tryVerify(() => {
			row = null
			for (let i = 0; i < suggestions.count; ++i) {
				const item = suggestions.itemAtIndex(i)
				if (item && item.addressFromFilter === demo("echo"))
					row = item
			}
			return row !== null && !contacts.loading && row.width > 0
		}, 10000, "echo offered")
		shoot("1-new-conversation", [row])
		mouseClick(row)
		tryVerify(() => page.chatView !== null && page.chatView.chat !== null && !page.chatView.messagesLoading
		          && page.chatView.chat.core.peerAddress === demo("echo"), 20000, "echo's conversation")
		const view = page.chatView
		const list = view.chatMessagesListView

		// Three messages, typed and sent with Enter; echo sends each back.
		tryVerify(() => view.messageSender.textArea.activeFocus, 5000, "the compose area takes the typing")
		for (const text of ["one", "two", "three"]) {
			for (const c of text)
				keyClick(c)
			keyClick(Qt.Key_Return)
		}
		tryVerify(() => texts(list).length === 6 && texts(list)[0] === "echo: three", 30000, "echo's answers")
		compare(texts(list).slice().sort(), ["echo: one", "echo: three", "echo: two", "me: one", "me: three", "me: two"])
		shoot("2-three-messages", () => [findChild(list.itemAtIndex(0), "chatBubble"), view.messageSender])

		// The newest message's menu, opened by a right click at the bottom of the window: inside the window.
		let newest = list.itemAtIndex(0)
		mouseClick(findChild(newest, "chatBubble"), 10, 10, Qt.RightButton)
		tryCompare(newest.optionsMenu.popup, "opened", true)
		screenHelper.waitForFrame(window.contentItem, 200)
		panelInside(newest.optionsMenu, "the newest message's menu")
		const deleteEntry = findChild(newest.optionsMenu.popup.contentItem, "deleteEntry")
		const entryCorner = deleteEntry.mapToItem(window.contentItem, 0, 0)
		verify(entryCorner.y + deleteEntry.height <= window.height, "Delete within reach")
		shoot("3-newest-menu", [newest.optionsMenu.popup, deleteEntry])
		mouseClick(deleteEntry)
		let dialog = null
		tryVerify(() => (dialog = openDialog()) !== null, 5000, "the confirmation")
		compare(dialog.title, "Delete this message?")
		mouseClick(dialog.secondButton)
		tryVerify(() => texts(list).length === 5 && texts(list).indexOf("echo: three") < 0, 10000, "echo's last answer deleted")
		const next = texts(list)[0]

		// The keyboard alone: the history from the compose area, the newest message current and framed, its menu
		// with the Menu key, Delete by Up and Enter, Confirm by Tab and Enter.
		view.messageSender.textArea.forceActiveFocus(Qt.TabFocusReason)
		tryVerify(() => {
			if (!list.activeFocus)
				keyClick(Qt.Key_Backtab, Qt.ShiftModifier)
			return list.activeFocus
		}, 5000, "Backtab reaches the history")
		tryCompare(list, "currentIndex", 0)
		newest = list.itemAtIndex(0)
		verify(newest.keyboardCurrent)
		shoot("4-history-by-keyboard", [findChild(newest, "chatBubble")])
		keyClick(Qt.Key_Menu)
		tryCompare(newest.optionsMenu.popup, "opened", true)
		panelInside(newest.optionsMenu, "the menu opened by the keyboard")
		keyClick(Qt.Key_Up)
		verify(findChild(newest.optionsMenu.popup.contentItem, "deleteEntry").activeFocus, "Delete, by Up from the first")
		shoot("5-delete-by-keyboard", [findChild(newest.optionsMenu.popup.contentItem, "deleteEntry")])
		keyClick(Qt.Key_Return)
		tryVerify(() => (dialog = openDialog()) !== null, 5000, "the confirmation")
		// Cancel has the keyboard; Tab goes to Confirm.
		keyClick(Qt.Key_Tab)
		verify(dialog.secondButton.activeFocus, "Confirm")
		shoot("6-confirm-by-keyboard", [dialog, dialog.secondButton])
		keyClick(Qt.Key_Return)
		tryVerify(() => texts(list).length === 4 && texts(list).indexOf(next) < 0, 10000, "deleted from the keyboard")
		shoot("7-deleted", () => [findChild(list.itemAtIndex(0), "chatBubble")])
	}
}
