import QtQuick
import QtQuick.Window
import QtTest
import ViewTest
import Kestrova
import SettingsCpp
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The conversation list and the emoji picker drawn with OpenGL under Xvfb (ctest entry tst_view.ChatList.<size>),
// written to build/screenshots/ChatList/: rows unread, with a draft, writing, muted, ephemeral, unencrypted and
// with each delivery mark, a row's open menu, and the picker browsing, searching and with a skin tone. Then a new
// user on the demo service: conversations with echo and noanswer, read, muted, deleted, and an emoji typed.
ViewTestCase {
	id: testCase
	name: "ChatList"
	when: windowShown
	visible: true
	width: 1000
	height: 760

	property bool coreWasStarted
	property int accounts: 0

	Rectangle {
		id: stage
		anchors.fill: parent
		color: DefaultStyle.grey_0
	}
	Component {
		id: listComponent
		ChatListView {
			x: 20
			y: 20
			width: 440
			height: 720
		}
	}
	Component {
		id: pickerComponent
		Rectangle {
			property alias picker: picker
			x: 500
			y: 20
			width: 393
			height: 291
			color: DefaultStyle.grey_0
			EmojiPicker {
				id: picker
				anchors.fill: parent
			}
		}
	}
	Component {
		id: windowComponent
		MainWindow {}
	}
	Component {
		id: composeComponent
		ChatDroppableTextArea {
			width: 500
			height: 120
		}
	}

	function initTestCase() {
		testCase.coreWasStarted = AppCpp.coreStarted
		AppCpp.coreStarted = true
	}
	function cleanupTestCase() {
		AppCpp.coreStarted = testCase.coreWasStarted
	}

	function near(color, expected) {
		const e = Qt.color(expected)
		return Math.abs(color.r - e.r) < 0.04 && Math.abs(color.g - e.g) < 0.04 && Math.abs(color.b - e.b) < 0.04
	}
	// The window as drawn (popups included), saved under that name; it must show what it is taken for.
	function shootWindow(window, name, subjects) {
		screenHelper.waitForFrame(window.contentItem, 200)
		const path = screenHelper.screenshotPath("ChatList", name)
		const image = pictureShowing(() => screenHelper.grabWindow(window, path), window.contentItem, name, subjects)
		compare(screenHelper.imageSize(image).width, Math.round(window.width * Screen.devicePixelRatio))
		return image
	}
	function pixelOf(image, item, x, y) {
		const at = item.mapToItem(null, x, y)
		return screenHelper.pixel(image, Math.round(at.x * Screen.devicePixelRatio),
		                          Math.round(at.y * Screen.devicePixelRatio))
	}
	function rowOf(list, title) {
		for (let i = 0; i < list.count; ++i) {
			const item = list.itemAtIndex(i)
			if (item && item.core && item.core.title === title)
				return item
		}
		return null
	}

	function test_rows() {
		++testCase.accounts
		accountHelper.addAccount("sip:shots" + testCase.accounts + "@sip.example.org", "Shots", true)
		const states = KestrovaEnums.ChatMessageState
		chatHelper.listRoom({peer: "sip:unread@sip.example.org", unread: 3})
		chatHelper.listRoom({peer: "sip:draft@sip.example.org", last: {contents: [{text: "see you"}]}})
		const writing = chatHelper.listRoom({peer: "sip:writing@sip.example.org"})
		chatHelper.listRoom({peer: "sip:muted@sip.example.org", muted: true, last: {contents: [{text: "shh"}]}})
		chatHelper.listRoom({peer: "sip:ephemeral@sip.example.org", ephemeral: true,
		                     last: {outgoing: true, contents: [{text: "gone soon"}]}})
		chatHelper.listRoom({peer: "sip:unencrypted@sip.example.org", last: {contents: [{text: "in the clear"}]}})
		const marks = [["delivered", states.StateDelivered], ["touser", states.StateDeliveredToUser],
		               ["notdelivered", states.StateNotDelivered], ["displayed", states.StateDisplayed],
		               ["inprogress", states.StateInProgress]]
		for (const [name, state] of marks)
			chatHelper.listRoom({peer: "sip:" + name + "@sip.example.org",
			                     last: {outgoing: true, contents: [{text: "state " + name}], state: state}})
		const account = AppCpp.currentAccount.core
		const url = account.kepaServerUrl
		account.kepaServerUrl = "https://keys.example.org"
		const list = createTemporaryObject(listComponent, stage)
		tryVerify(() => !list.loading && list.count === 11, 10000)
		rowOf(list, "draft").core.sendingText = "see you tomorrow"
		chatHelper.startComposing(writing, "sip:writing@sip.example.org")
		tryVerify(() => rowOf(list, "writing").core.composingName.length > 0)
		const window = testCase.Window.window
		const image = shootWindow(window, "rows", () => rowOf(list, "unread"))
		// The badge's red.
		const badge = findChild(rowOf(list, "unread"), "unreadBadge")
		compare(badge.visible, true)
		verify(near(pixelOf(image, badge, badge.width * 0.2, badge.height / 2),
		            DefaultStyle.danger_500_main), "the badge's red")
		verify(findChild(rowOf(list, "unencrypted"), "unencryptedMark").visible)

		// A row's menu, open.
		const row = rowOf(list, "muted")
		mouseClick(findChild(row, "mouseArea"), 20, 20, Qt.RightButton)
		tryVerify(() => row.menu.popup.opened)
		const menu = shootWindow(window, "menu", row.menu.popup.contentItem)
		verify(near(pixelOf(menu, row.menu.popup.contentItem, 2, 2), DefaultStyle.grey_0), "the menu is drawn")
		row.menu.close()
		account.kepaServerUrl = url
	}

	function test_picker() {
		const holder = createTemporaryObject(pickerComponent, stage)
		const picker = holder.picker
		tryCompare(findChild(picker, "skinTone0"), "scale", 1)
		const window = testCase.Window.window
		shootWindow(window, "picker-browsing", [findChild(picker, "skinTone0"), findChild(picker, "searchIcon")])
		mouseClick(findChild(picker, "searchIcon"))
		tryVerify(() => picker.searchField.activeFocus)
		for (const c of "wave")
			keyClick(c)
		// Grown to its full width, the category icons pushed out.
		const full = () => findChild(picker, "categoriesRow").width - Utils.getSizeWithScreenRatio(25)
		tryVerify(() => Math.abs(picker.searchField.width - full()) < 1, 10000,
		          "search field " + picker.searchField.width + " of " + full() + ", widthSize " + picker.searchField.widthSize)
		shootWindow(window, "picker-searching", picker.searchField)
		const swatch = findChild(picker, "skinTone3")
		mouseClick(swatch)
		tryCompare(swatch, "scale", 1)
		const image = shootWindow(window, "picker-swatch3", swatch)
		verify(near(pixelOf(image, swatch, swatch.width / 2, swatch.height / 2), "#ac7139"), "swatch 3's centre")
	}

	// ---- A new user on the demo service, as the user meets it.
	function demo(user) {
		return "sip:" + user + "@" + SettingsCpp.defaultDomain
	}
	function signIn() {
		signInHelper.removeSdkAccounts(SettingsCpp.defaultDomain)
		SettingsCpp.setFirstLaunch(false)
		const window = createTemporaryObject(windowComponent, null)
		window.show()
		tryVerify(() => {
			const stack = findChild(window.contentItem, "pageStack")
			return stack && stack.currentItem && stack.currentItem.objectName === "loginPage" && !stack.busy
		}, 20000)
		const form = findChild(findChild(window.contentItem, "pageStack").currentItem, "loginForm")
		findChild(form, "usernameEdit").text = "newcomer" + Date.now()
		findChild(form, "passwordEdit").text = "pw-List-7Qx"
		mouseClick(findChild(form, "connectionButton"))
		tryVerify(() => findChild(window.contentItem, "pageStack").currentItem.objectName === "mainPage", 30000)
		return window
	}
	function chatWith(address) {
		const lookup = UtilsCpp.getChatForAddress(address)
		tryVerify(() => lookup.value !== undefined && lookup.value !== null && lookup.value !== "", 20000)
		return lookup.value
	}
	function openMenu(row) {
		mouseClick(findChild(row, "mouseArea"), 20, 20, Qt.RightButton)
		tryVerify(() => row.menu.popup.opened)
	}
	// The open confirmation of the window (its popups' layer): {dialog, confirm button}.
	function confirmation(window) {
		let dialogs = []
		tryVerify(() => {
			dialogs = screenHelper.objectsWithProperty(findChild(window.contentItem, "popups"), "secondButtonAccept")
			                      .filter(d => d.opened)
			return dialogs.length === 1
		}, 5000, "one confirmation")
		return dialogs[0]
	}

	function test_newUserOnTheDemoService() {
		const window = signIn()
		const noanswer = chatWith(demo("noanswer"))
		noanswer.core.lSendTextMessage("hello")
		const echo = chatWith(demo("echo"))
		echo.core.lSendTextMessage("hello")
		// The list as the Conversations tab holds it: the application's conversations, over the main page.
		const list = createTemporaryObject(listComponent, window.contentItem, {z: 100})
		list.chatProxy.model = AppCpp.chats
		const background = createTemporaryObject(stageComponent, window.contentItem, {z: 99})
		tryVerify(() => !list.loading && list.count >= 2, 20000)
		// Echo answers: first, bold, with a badge of 1.
		tryVerify(() => list.itemAtIndex(0) && list.itemAtIndex(0).core.title === "echo"
		          && list.itemAtIndex(0).core.unreadMessagesCount === 1, 20000, "echo's answer on top")
		// A row is made again when the list sorts again: each step finds echo's anew.
		const echoRow = () => rowOf(list, "echo")
		compare(findChild(echoRow(), "unreadBadge").unread, 1)
		compare(findChild(echoRow(), "friendAddress").font.weight, Typography.p2.weight)
		compare(findChild(echoRow(), "lastMessageText").text, "hello")
		shootWindow(window, "demo-echo-answered", () => [findChild(echoRow(), "unreadBadge"),
		                                                   findChild(echoRow(), "lastMessageText")])

		// Mark as read, in the active window.
		UtilsCpp.setLastActiveWindow(window)
		window.requestActivate()
		tryVerify(() => window.active)
		openMenu(echoRow())
		shootWindow(window, "demo-menu", () => echoRow().menu.popup.contentItem)
		mouseClick(findChild(echoRow().menu.popup.contentItem, "markAsReadButton"))
		tryVerify(() => echoRow() && !findChild(echoRow(), "unreadBadge").visible, 10000, "echo read")
		compare(findChild(echoRow(), "friendAddress").font.weight, Typography.p1.weight)
		shootWindow(window, "demo-read", () => findChild(echoRow(), "friendAddress"))

		// Mute.
		openMenu(echoRow())
		mouseClick(findChild(echoRow().menu.popup.contentItem, "muteButton"))
		tryVerify(() => echoRow() && findChild(echoRow(), "mutedMark").visible, 10000, "echo muted")
		shootWindow(window, "demo-muted", () => findChild(echoRow(), "mutedMark"))

		// Delete noanswer, confirmed in the window's dialog.
		const noanswerRow = rowOf(list, "noanswer")
		verify(noanswerRow)
		const before = list.count
		openMenu(noanswerRow)
		mouseClick(findChild(noanswerRow.menu.popup.contentItem, "deleteButton"))
		const dialog = confirmation(window)
		compare(dialog.title, "Delete the conversation ?")
		compare(dialog.secondButton.text, "Confirm")
		shootWindow(window, "demo-delete-confirmation", dialog.contentItem)
		mouseClick(dialog.secondButton)
		tryCompare(list, "count", before - 1, 10000)
		compare(rowOf(list, "noanswer"), null)
		shootWindow(window, "demo-deleted", () => echoRow())

		// The compose area's picker: "wave", swatch 3, the waving hand.
		const compose = createTemporaryObject(composeComponent, window.contentItem, {z: 101, x: 480, y: 600,
		                                                                            chat: echo})
		const button = findChild(compose, "emojiButton")
		mouseClick(button)
		tryVerify(() => button.popup.opened)
		const picker = button.popup.contentItem
		mouseClick(findChild(picker, "searchIcon"))
		tryVerify(() => picker.searchField.activeFocus)
		for (const c of "wave")
			keyClick(c)
		mouseClick(findChild(picker, "skinTone3"))
		// The toned results' first line, under their title.
		tryVerify(() => picker.list.itemAtIndex(1)
		          && String(picker.list.itemAtIndex(1).cells.itemAt(0).source).indexOf("1f44b-1f3fd") >= 0)
		const wave = picker.list.itemAtIndex(1).cells.itemAt(0)
		mouseClick(wave)
		compare(findChild(compose, "sendingTextArea").text, "\u{1F44B}\u{1F3FD}")
		shootWindow(window, "demo-picker", findChild(compose, "sendingTextArea"))
		background.destroy()
	}

	Component {
		id: stageComponent
		Rectangle {
			anchors.fill: parent
			color: DefaultStyle.grey_0
		}
	}
}
