import QtQuick
import QtQuick.Window
import QtTest
import ViewTest
import Kestrova
import SettingsCpp

// A user of a real SIP server (the tests' lab, Kamailio on loopback) with a real phone (baresip) in the main
// window: signs in with the SIP form, opens a conversation with the phone from the new-conversation form by
// typing its address (no group offered), sends a message that the phone prints and that shows Delivered, and
// reads the phone's answer; the compose area offers text only and says why. When the phone's user writes, the
// history and the conversation's row say so, as for the demo service's conversations, until they stop or their
// message comes. The pictures go to build/screenshots/NetworkChat/.
ViewTestCase {
	id: testCase
	name: "NetworkChat"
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
		sipLabHelper.stop()
		appHelper.setAppMainWindow(testCase.previousWindow)
	}

	function shoot(name) {
		screenHelper.waitForFrame(window.contentItem, 300)
		const image = screenHelper.grabWindow(window, screenHelper.screenshotPath("NetworkChat", name))
		compare(screenHelper.imageSize(image), Qt.size(window.width, window.height))
		return image
	}
	function pageStack() {
		return findChild(window.contentItem, "pageStack")
	}
	function pageName() {
		return pageStack() && pageStack().currentItem ? pageStack().currentItem.objectName : ""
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
	function signIn(lab) {
		SettingsCpp.setFirstLaunch(true)
		window = createTemporaryObject(windowComponent, null)
		appHelper.setAppMainWindow(window)
		window.show()
		window.width = Screen.width
		window.height = Screen.height
		window.requestActivate()
		tryVerify(() => window.active, 5000)
		tryVerify(() => pageName() === "welcomePage", 20000)
		mouseClick(findChild(pageStack().currentItem, "skipButton"))
		tryVerify(() => pageName() === "loginPage" && !pageStack().busy, 10000)
		mouseClick(findChild(pageStack().currentItem, "sipAccountButton"))
		tryVerify(() => pageName() === "sipLoginPage" && !pageStack().busy, 10000)
		const stages = findChild(pageStack().currentItem, "rootStackView")
		mouseClick(findChild(stages.currentItem, "continueButton"))
		tryVerify(() => stages.currentItem.objectName === "formStage" && !stages.busy, 5000)
		const form = stages.currentItem
		typeInto(findChild(form, "usernameEdit"), "alice")
		typeInto(findChild(form, "passwordEdit"), lab.alicePassword)
		typeInto(findChild(form, "domainEdit"), lab.domain)
		typeInto(findChild(form, "registrarUriEdit"), lab.registrar)
		mouseClick(findChild(form, "connectionButton"))
		tryVerify(() => pageName() === "mainPage" && !pageStack().busy, 30000)
		tryVerify(function() {
			const account = window.accountProxy.defaultAccount
			return account && account.core && account.core.identityAddress === "sip:alice@" + lab.domain
			       && account.core.registrationState === KestrovaEnums.RegistrationState.Ok
		}, 20000, "the lab's account connected")
	}
	function openConversations() {
		const layout = pageStack().currentItem
		let tab = null
		tryVerify(() => {
			tab = layout.tabbar.itemAt(2)
			return tab !== null && tab.visible && tab.height > 0
		}, 20000, "the tab drawn")
		screenHelper.waitForFrame(window.contentItem, 200)
		tab = layout.tabbar.itemAt(2)
		mouseClick(tab)
		tryVerify(() => layout.currentTabPage() !== null && layout.currentTabPage().objectName === "chatPage")
		const page = layout.currentTabPage()
		withoutSlides(page.listStackView)
		tryVerify(() => page.chatList !== null && !page.chatList.loading, 10000)
		return page
	}
	// The messages of the history, newest first: "me: text" or "phone: text", with their states.
	function rows(list) {
		const out = []
		for (let row = 0; row < list.count; ++row) {
			const event = list.eventLogProxy.getEventAtIndex(row)
			const message = event && event.core.chatMessageGui
			if (message)
				out.push({text: (message.core.isRemoteMessage ? "phone: " : "me: ") + message.core.text,
				          state: message.core.messageState})
		}
		return out
	}

	function test_writeToAPhone() {
		compare(Qt.platform.pluginName, "xcb")
		const lab = sipLabHelper.startWithPhone()
		verify(lab.ok, lab.why)
		signIn(lab)
		const page = openConversations()

		// The new conversation, by the phone's address typed into the search.
		mouseClick(findChild(page, "newChatButton"))
		tryCompare(page.listStackView.currentItem, "objectName", "newChatItem")
		const form = page.listStackView.currentItem.form
		// Groups need the demo service's chat server: the account has none to offer.
		compare(findChild(form, "startGroupButton").visible, false)
		tryVerify(() => form.searchBar.textField.activeFocus, 5000, "the search takes the typing")
		for (const c of lab.phone)
			keyClick(c)
		const contacts = findChild(form, "contactList")
		const suggestions = findChild(contacts, "suggestionsList")
		let row = null
		tryVerify(() => {
			row = null
			for (let i = 0; i < suggestions.count; ++i) {
				const item = suggestions.itemAtIndex(i)
				if (item && item.addressFromFilter === lab.phone)
					row = item
			}
			return row !== null && !contacts.loading && row.width > 0
		}, 10000, "the phone's address offered")
		shoot("1-new-conversation")
		mouseClick(row)
		tryVerify(() => page.chatView !== null && page.chatView.chat !== null && !page.chatView.messagesLoading
		          && page.chatView.chat.core.peerAddress === lab.phone, 20000, "the phone's conversation")
		const view = page.chatView
		const list = view.chatMessagesListView
		verify(view.chat.core.textOnly)
		// Text only: the attach and record buttons are there, disabled, and say why.
		const attach = findChild(view.messageSender, "attachButton")
		verify(attach.visible && !attach.enabled)
		verify(findChild(view.messageSender, "attachHint").visible)

		tryVerify(() => view.messageSender.textArea.activeFocus, 5000, "the compose area takes the typing")
		for (const c of "hello phone")
			keyClick(c)
		keyClick(Qt.Key_Return)
		tryVerify(() => rows(list).length === 1
		          && rows(list)[0].state === KestrovaEnums.ChatMessageState.StateDelivered, 30000, "Delivered")
		compare(rows(list)[0].text, "me: hello phone")
		tryVerify(() => sipLabHelper.phonePrinted("hello phone"), 10000, "the phone printed it")
		const delivered = shoot("2-delivered")

		verify(sipLabHelper.phoneSends("hello program"))
		tryVerify(() => rows(list).length === 2 && rows(list)[0].text === "phone: hello program", 20000, "the answer")
		const answered = shoot("3-answer")
		// The answer is drawn: the picture changed where the history is.
		const corner = list.mapToItem(window.contentItem, 0, 0)
		let changed = 0
		for (let i = 1; i < 40; ++i)
			for (let j = 1; j < 40; ++j) {
				const x = Math.floor(corner.x + list.width * i / 40), y = Math.floor(corner.y + list.height * j / 40)
				if (!Qt.colorEqual(screenHelper.pixel(delivered, x, y), screenHelper.pixel(answered, x, y)))
					++changed
			}
		verify(changed > 0, "the history shows the answer")

		// The phone's user writing (said over the lab by an agent of the tests' own as that user: baresip sends no
		// such state), over the history and in the conversation's row; gone when they stop, and when their message
		// comes.
		const bar = list.headerItem
		const writingText = findChild(bar, "writingText")
		// The list may make its rows anew (a message moves its conversation): the phone's row is looked up each time.
		const rowPart = name => {
			for (let i = 0; i < page.chatList.count; ++i) {
				const item = page.chatList.itemAtIndex(i)
				if (item && item.core && item.core.peerAddress === lab.phone)
					return findChild(item, name)
			}
			return null
		}
		const rowSays = (writing, last) => {
			const line = rowPart("remoteComposingInfo"), lastLine = rowPart("lastMessageText")
			return line !== null && lastLine !== null && line.visible === writing && lastLine.visible === !writing
			       && (writing ? line.text === "peer is writing…" : lastLine.text.indexOf(last) >= 0)
		}
		const ends = [
			{how: "stops", end: () => verify(sipLabHelper.phoneWriting(false)), last: "hello program"},
			{how: "sends", end: () => verify(sipLabHelper.phoneSends("typed at last")), last: "typed at last"}
		]
		for (const step of ends) {
			verify(sipLabHelper.phoneWriting(true), "the lab took the writing state")
			tryVerify(() => bar.visible && writingText.text === "peer is writing…", 20000,
			          "the history says the phone writes before it " + step.how)
			tryVerify(() => rowSays(true), 5000, "the row says the phone writes before it " + step.how)
			const writing = shoot("4-writing-then-" + step.how)
			const barLine = bar.mapToItem(window.contentItem, 0, bar.height / 2)
			step.end()
			tryVerify(() => !bar.visible && writingText.text === "", 20000, "no more writing once the phone " + step.how)
			tryVerify(() => rowSays(false, step.last), 5000, "the row's last line again once the phone " + step.how)
			compare(rows(list)[0].text, "phone: " + step.last)
			const after = shoot("5-" + step.how)
			// The bar was drawn over the history's edge, and is no more.
			let differs = 0
			for (let i = 1; i < 40; ++i) {
				const x = Math.floor(barLine.x + bar.width * i / 40), y = Math.floor(barLine.y)
				if (!Qt.colorEqual(screenHelper.pixel(writing, x, y), screenHelper.pixel(after, x, y)))
					++differs
			}
			verify(differs > 0, "the pictures differ where the bar was")
		}
		sipLabHelper.stop()
	}
}
