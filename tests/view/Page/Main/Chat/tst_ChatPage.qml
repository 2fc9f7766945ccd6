import QtQuick
import QtQuick.Controls.Basic as Control
import QtTest
import ViewTest
import Kestrova
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The Conversations tab over the default account's conversations of the simulated service: the placeholder and
// the list's search, a conversation opened by address through its creation states, the new-group form's checks
// and its creation's outcomes, drafts kept across a search of the list, and the conversation published as the
// current one only while the page shows.
ViewTestCase {
	id: testCase
	name: "ChatPage"
	when: windowShown
	visible: true
	width: 200
	height: 200

	property int accounts: 0
	property string identity: ""

	// The window's part the page needs, recorded; it is the program's main window too (UtilsCpp's toasts).
	Window {
		id: mainWindow
		width: 1200
		height: 800
		visible: true
		property var toasts: []
		property var loading: []
		property bool loadingShown: false
		property var loadingCallback: null
		property alias page: pageLoader.item
		function showInformationPopup(title, description, isSuccess) {
			mainWindow.toasts = mainWindow.toasts.concat([[title, description, isSuccess]])
		}
		function showLoadingPopup(text, cancelButtonVisible, callback) {
			mainWindow.loading = mainWindow.loading.concat([[text, cancelButtonVisible === true]])
			mainWindow.loadingShown = true
			mainWindow.loadingCallback = callback === undefined ? null : callback
		}
		function closeLoadingPopup() {
			mainWindow.loadingShown = false
		}
		function showConfirmationLambdaPopup(title, text, details, callback) {
		}
		Loader {
			id: pageLoader
			anchors.fill: parent
			active: false
			sourceComponent: ChatPage {}
		}
	}

	property var previousWindow: null
	property bool coreWasStarted
	function initTestCase() {
		testCase.previousWindow = screenHelper.appMainWindow()
		appHelper.setAppMainWindow(mainWindow)
		testCase.coreWasStarted = AppCpp.coreStarted
		AppCpp.coreStarted = true
		tryVerify(() => AppCpp.chats !== null)
	}
	function cleanupTestCase() {
		appHelper.setAppMainWindow(testCase.previousWindow)
		AppCpp.coreStarted = testCase.coreWasStarted
	}
	function init() {
		// A default account of its own per case: the tab shows its conversations alone. The application has
		// heard of the change before a page is made: heard later, it would reload the list once more.
		++testCase.accounts
		testCase.identity = "sip:tab" + testCase.accounts + "@sip.example.org"
		accountHelper.addAccount(testCase.identity, "Tab", true)
		accountHelper.setRegistrationState(testCase.identity, KestrovaEnums.RegistrationState.Ok)
		tryVerify(() => AppCpp.currentAccount !== null && AppCpp.currentAccount.core.identityAddress === testCase.identity,
		          10000)
	}
	function cleanup() {
		pageLoader.active = false
		chatHelper.setChatRoomCreation(0)
		mainWindow.toasts = []
		mainWindow.loading = []
		mainWindow.loadingShown = false
		accountHelper.removeAppContacts()
		appHelper.waitForSdkThread()
	}

	// The page, its list loaded with that many rows.
	function makePage(count) {
		// The program's list, read again: the rooms of a case are made after the account's own reload.
		AppCpp.chats.lUpdate()
		pageLoader.active = true
		const page = pageLoader.item
		verify(page)
		tryVerify(() => page.chatList !== null)
		const list = page.chatList
		// Loaded: the reload asked above ended (the account's change came before it, see init).
		let resets = 0
		list.chatProxy.modelReset.connect(() => ++resets)
		tryVerify(() => resets > 0 && !list.loading && list.count === count, 10000, "rows: " + list.count)
		return page
	}
	function placeholderShown(page) {
		return findChild(page, "defaultItem").visible
	}
	function toastTexts() {
		return mainWindow.toasts.map(toast => toast[1])
	}

	function test_placeholderAndSearch() {
		const page = makePage(0)
		verify(placeholderShown(page))
		const empty = findChild(page.listStackView.currentItem, "emptyListText")
		compare(empty.text, "No conversation in history")
		const bar = findChild(page.listStackView.currentItem, "chatSearchBar")
		verify(!bar.visible)
		// A search that finds nothing keeps the bar and the right side, and says so.
		bar.textField.text = "zzz"
		tryCompare(bar, "text", "zzz")
		tryCompare(empty, "text", "No result…")
		tryVerify(() => empty.visible)
		verify(bar.visible)
		verify(!placeholderShown(page))
		bar.clearText()
		tryVerify(() => placeholderShown(page))
		compare(empty.text, "No conversation in history")
		// Its button opens the form, as the plus button does.
		mouseClick(findChild(page, "noItemButton"))
		tryCompare(page.listStackView.currentItem, "objectName", "newChatItem")
	}

	// Tab into the list's title row of an empty list: its menu button shows the keyboard's ring.
	function test_tabIntoAnEmptyList() {
		const page = makePage(0)
		const menu = findChild(page, "chatListMenu")
		const before = menu.nextItemInFocusChain(false)
		verify(before && before !== menu)
		before.forceActiveFocus(Qt.TabFocusReason)
		keyClick(Qt.Key_Tab)
		verify(menu.activeFocus, String(testCase.Window.activeFocusItem))
		verify(menu.keyboardFocus)
		// The empty list is no Tab stop: past the plus button, the placeholder's button.
		keyClick(Qt.Key_Tab)
		verify(findChild(page, "newChatButton").keyboardFocus)
		keyClick(Qt.Key_Tab)
		verify(!page.chatList.activeFocus, "not on the empty list")
		verify(findChild(page, "noItemButton").keyboardFocus)
	}

	// Tab from the conversation onto the title row's menu button: the button keeps the focus and its ring, the
	// search does not take them over.
	function test_tabIntoTheListTitleRow() {
		chatHelper.listRoom({peer: "sip:ida@sip.example.org"})
		const page = makePage(1)
		mainWindow.requestActivate()
		tryVerify(() => mainWindow.active)
		page.chatList.currentIndex = 0
		tryVerify(() => page.chatView.chat !== null)
		const view = page.listStackView.currentItem
		const menu = findChild(view, "chatListMenu")
		const before = menu.nextItemInFocusChain(false)
		verify(before && !Utils.isDescendant(before, view), "the item before is outside the list: " + before)
		before.forceActiveFocus(Qt.TabFocusReason)
		tryVerify(() => before.activeFocus)
		keyClick(Qt.Key_Tab)
		verify(menu.activeFocus, String(mainWindow.activeFocusItem))
		verify(menu.keyboardFocus, "with its ring")
		keyClick(Qt.Key_Tab)
		verify(findChild(view, "newChatButton").keyboardFocus)
		keyClick(Qt.Key_Tab)
		verify(view.searchBar.textField.keyboardFocus)
	}

	// Tab from the search reaches the list, whose current row shows the ring; Tab goes on to that row's menu
	// button, then into the conversation, and Backtab walks back. (Up and Down open another conversation, whose
	// compose area then takes the keyboard.)
	function test_listByKeyboard() {
		chatHelper.listRoom({peer: "sip:kim@sip.example.org"})
		chatHelper.listRoom({peer: "sip:lou@sip.example.org"})
		const page = makePage(2)
		mainWindow.requestActivate()
		tryVerify(() => mainWindow.active)
		const list = page.chatList
		list.currentIndex = 1
		tryVerify(() => page.chatView.chat !== null)
		const view = page.listStackView.currentItem
		const ring = index => findChild(list.itemAtIndex(index), "focusRing")
		view.searchBar.textField.forceActiveFocus(Qt.TabFocusReason)
		tryVerify(() => view.searchBar.textField.activeFocus)
		verify(!ring(1).visible)
		keyClick(Qt.Key_Tab)
		verify(list.activeFocus, "Tab reaches the list, not " + mainWindow.activeFocusItem)
		compare(list.currentIndex, 1)
		tryVerify(() => ring(1).visible)
		verify(!ring(0).visible)
		const menu = list.itemAtIndex(1).menu
		verify(menu && menu.visible)
		keyClick(Qt.Key_Tab)
		verify(menu.activeFocus, "Tab reaches the row's menu button, not " + mainWindow.activeFocusItem)
		verify(menu.keyboardFocus)
		verify(!ring(1).visible, "the button shows the keyboard now")
		keyClick(Qt.Key_Tab)
		const next = mainWindow.activeFocusItem
		verify(next && Utils.isDescendant(next, page.chatView), "on into the conversation: " + next)
		// Back from there: the row, ringed (its button went with the list's keyboard), and Tab reaches the button again.
		keyClick(Qt.Key_Backtab, Qt.ShiftModifier)
		compare(mainWindow.activeFocusItem, list.itemAtIndex(1))
		tryVerify(() => ring(1).visible)
		keyClick(Qt.Key_Tab)
		verify(list.itemAtIndex(1).menu.activeFocus)
		keyClick(Qt.Key_Backtab, Qt.ShiftModifier)
		verify(list.activeFocus, "back on the list, not " + mainWindow.activeFocusItem + " " + (mainWindow.activeFocusItem ? mainWindow.activeFocusItem.objectName : ""))
		verify(ring(1).visible, "ringed: " + mainWindow.activeFocusItem)
		keyClick(Qt.Key_Backtab, Qt.ShiftModifier)
		verify(view.searchBar.textField.activeFocus)
	}

	// The form closed by the keyboard (Escape, or the back button's Return) gives it back where it shows: the
	// search of a list with conversations, else the plus button, ringed; closed by a click, no ring.
	function test_formClosedGivesTheKeyboardBack_data() {
		return [
			{tag: "Escape, empty", rows: 0, how: "escape", target: "newChatButton", ring: true},
			{tag: "Escape", rows: 1, how: "escape", target: "searchField", ring: true},
			{tag: "back by Return, empty", rows: 0, how: "return", target: "newChatButton", ring: true},
			{tag: "back by Return", rows: 1, how: "return", target: "searchField", ring: true},
			{tag: "back by click, empty", rows: 0, how: "click", target: "newChatButton", ring: false},
			{tag: "back by click", rows: 1, how: "click", target: "searchField", ring: false},
		]
	}
	function test_formClosedGivesTheKeyboardBack(data) {
		if (data.rows > 0)
			chatHelper.listRoom({peer: "sip:jo@sip.example.org"})
		const page = makePage(data.rows)
		mainWindow.requestActivate()
		tryVerify(() => mainWindow.active)
		page.goToNewChat()
		tryCompare(page.listStackView.currentItem, "objectName", "newChatItem")
		const form = page.listStackView.currentItem
		tryVerify(() => form.form.searchBar.textField.activeFocus)
		const back = findChild(form, "backButton")
		if (data.how === "escape") {
			keyClick(Qt.Key_Escape)
		} else if (data.how === "return") {
			keyClick(Qt.Key_Backtab, Qt.ShiftModifier)
			verify(back.keyboardFocus)
			keyClick(Qt.Key_Return)
		} else {
			mouseClick(back)
		}
		tryCompare(page.listStackView.currentItem, "objectName", "chatListItem")
		const view = page.listStackView.currentItem
		const target = data.target === "searchField" ? view.searchBar.textField : findChild(view, data.target)
		verify(target.visible)
		tryVerify(() => target.activeFocus, 2000, "on " + data.target + ", not " + mainWindow.activeFocusItem)
		compare(target.keyboardFocus, data.ring)
		// The keys go on from there.
		keyClick(Qt.Key_Backtab, Qt.ShiftModifier)
		verify(mainWindow.activeFocusItem && mainWindow.activeFocusItem.visible)
	}

	// Opened by the placeholder's button or the list's plus button, the form takes the keyboard: its back button
	// first, then Tab reaches its search bar, which gets the typing.
	function test_formTakesTheKeyboard_data() {
		return [
			{tag: "placeholder button", button: "noItemButton"},
			{tag: "plus button", button: "newChatButton"},
		]
	}
	function test_formTakesTheKeyboard(data) {
		const page = makePage(0)
		mainWindow.requestActivate()
		tryVerify(() => mainWindow.active)
		mouseClick(findChild(page, data.button))
		tryCompare(page.listStackView.currentItem, "objectName", "newChatItem")
		const view = page.listStackView.currentItem
		// The typing goes into the search at once; the back button is one Backtab away.
		const field = view.form.searchBar.textField
		tryVerify(() => field.activeFocus)
		keyClick(Qt.Key_A)
		keyClick(Qt.Key_B)
		compare(field.text, "ab")
		keyClick(Qt.Key_Backtab, Qt.ShiftModifier)
		verify(findChild(view, "backButton").activeFocus)
		// Escape, from the search as from the back button, goes back to the conversations.
		view.form.searchBar.forceActiveFocus()
		keyClick(Qt.Key_Escape)
		tryCompare(page.listStackView.currentItem, "objectName", "chatListItem")
		compare(page.listStackView.depth, 1)
	}

	// Enter in the search opens the conversation with what was typed; Enter with nothing typed does nothing.
	function test_enterOpensWhatIsTyped() {
		const page = makePage(0)
		mainWindow.requestActivate()
		tryVerify(() => mainWindow.active)
		page.goToNewChat()
		tryCompare(page.listStackView.currentItem, "objectName", "newChatItem")
		const field = page.listStackView.currentItem.form.searchBar.textField
		tryVerify(() => field.activeFocus)
		keyClick(Qt.Key_Space)
		keyClick(Qt.Key_Return)
		compare(page.remoteAddress, "")
		compare(page.listStackView.currentItem.objectName, "newChatItem")
		for (const c of "frank")
			keyClick(c)
		keyClick(Qt.Key_Return)
		compare(page.remoteAddress, "frank")
		tryVerify(() => page.selectedChatGui !== null && page.selectedChatGui.core.peerAddress === "sip:frank@sip.example.org",
		          10000)
		tryCompare(page.listStackView.currentItem, "objectName", "chatListItem")
		verify(page.chatView.visible)
	}

	function test_openByAddress() {
		const page = makePage(0)
		const obj = []
		page.remoteChatObjChanged.connect(() => { if (page.remoteChatObj) obj.push(page.remoteChatObj) })
		for (let i = 0; i < 2; ++i) {
			page.remoteAddress = ""
			page.remoteAddress = "sip:bob@sip.example.org"
		}
		compare(obj.length, 2, "each request looks up again")
		// Created: the list adds the conversation and selects it.
		tryVerify(() => page.selectedChatGui !== null && page.selectedChatGui.core.peerAddress === "sip:bob@sip.example.org",
		          10000)
		compare(AppCpp.currentChat.core.identifier, page.selectedChatGui.core.identifier)
		verify(page.chatView.visible)
		compare(page.chatView.chat.core.identifier, page.selectedChatGui.core.identifier)
	}

	function test_creationStates() {
		const page = makePage(0)
		chatHelper.setChatRoomCreation(2) // left pending
		page.remoteAddress = "sip:pending@sip.example.org"
		tryVerify(() => page.remoteChat !== null, 10000)
		tryCompare(page.remoteChat.core, "state", KestrovaEnums.ChatRoomState.CreationPending)
		// A pending state reported after the handle came: the loading popup, without a cancel button.
		chatHelper.setChatState(page.remoteChat, KestrovaEnums.ChatRoomState.Instantiated)
		chatHelper.setChatState(page.remoteChat, KestrovaEnums.ChatRoomState.CreationPending)
		tryVerify(() => mainWindow.loadingShown)
		compare(mainWindow.loading[mainWindow.loading.length - 1], ["Chat room is being created...", false])
		chatHelper.setChatState(page.remoteChat, KestrovaEnums.ChatRoomState.CreationFailed)
		tryVerify(() => !mainWindow.loadingShown)
		tryVerify(() => toastTexts().indexOf("Chat room creation failed !") >= 0)
		compare(page.selectedChatGui, null)
	}

	function test_groupButtonNeedsAFactory() {
		const page = makePage(0)
		page.goToNewChat()
		tryCompare(page.listStackView.currentItem, "objectName", "newChatItem")
		const button = findChild(page.listStackView.currentItem, "startGroupButton")
		page.account.core.conferenceFactoryAddress = ""
		tryCompare(button, "visible", false)
		page.account.core.conferenceFactoryAddress = "sip:conference-factory@sip.example.org"
		tryCompare(button, "visible", true)
	}

	function openGroupForm(page) {
		page.account.core.conferenceFactoryAddress = "sip:conference-factory@sip.example.org"
		page.goToNewChat()
		tryCompare(page.listStackView.currentItem, "objectName", "newChatItem")
		const button = findChild(page.listStackView.currentItem, "startGroupButton")
		tryCompare(button, "visible", true)
		tryCompare(page.listStackView, "busy", false)
		mouseClick(button)
		tryCompare(page.listStackView.currentItem, "objectName", "groupChatItem")
		return page.listStackView.currentItem
	}

	function test_groupChecks() {
		const page = makePage(0)
		accountHelper.setRegistrationState(testCase.identity, KestrovaEnums.RegistrationState.Failed)
		const form = openGroupForm(page)
		tryCompare(page, "isRegistered", false)
		const before = chatHelper.roomsWithSubject("").length
		form.groupCreationRequested()
		compare(form.groupNameItem.errorMessage, "A name must be set for the group")
		compare(toastTexts(), ["Please select at least one participant", "You are not connected"])
		compare(mainWindow.loading.length, 0)
		compare(form.groupChatObj, null)
		compare(chatHelper.roomsWithSubject("").length, before)
	}

	// The list shows a new conversation as it comes, which takes the page back to the list and lets the form go
	// before the conversation reports itself created: the waiting popup still closes then, on the conversation.
	function test_groupCreationEndsAfterTheFormGoes() {
		const page = makePage(0)
		chatHelper.setChatRoomCreation(2)
		const form = openGroupForm(page)
		form.groupName.text = "Team D"
		form.addParticipantsLayout.selectedParticipants = ["sip:ann@sip.example.org", "sip:ben@sip.example.org"]
		form.groupCreationRequested()
		tryVerify(() => form.groupChat !== null, 10000)
		const chat = form.groupChat
		verify(chat.core.state !== KestrovaEnums.ChatRoomState.Created)
		page.selectedChatGui = chat
		tryCompare(page.listStackView.currentItem, "objectName", "chatListItem")
		verify(mainWindow.loadingShown)
		// What the form held goes with it.
		gc()
		chatHelper.setChatState(chat, KestrovaEnums.ChatRoomState.Created)
		tryVerify(() => !mainWindow.loadingShown, 10000)
		// This one or the list's own record of it.
		compare(page.selectedChatGui.core.identifier, chat.core.identifier)
		compare(toastTexts().indexOf("Creation failed"), -1)
	}

	// The new group's conversation stays on the page once the form and what it asked with are gone, also when
	// it was created after the list had already shown it: the pane never goes empty.
	function test_newGroupOutlivesItsForm() {
		const page = makePage(0)
		const form = openGroupForm(page)
		form.groupName.text = "Team E"
		form.addParticipantsLayout.selectedParticipants = ["sip:ann@sip.example.org", "sip:ben@sip.example.org"]
		form.groupCreationRequested()
		tryVerify(() => page.selectedChatGui !== null && page.chatView !== null && page.chatView.chat !== null, 10000)
		const identifier = page.selectedChatGui.core.identifier
		tryVerify(() => !mainWindow.loadingShown, 10000)
		tryCompare(page.listStackView.currentItem, "objectName", "chatListItem")
		// Whatever the form held is collected.
		for (let i = 0; i < 3; ++i) {
			gc()
			wait(0)
		}
		wait(50)
		verify(page.selectedChatGui !== null, "the page's conversation")
		compare(page.selectedChatGui.core.identifier, identifier)
		verify(page.chatView.chat !== null, "the pane's conversation")
		compare(page.chatView.chat.core.identifier, identifier)
		page.chatView.chat.core.lSendTextMessage("first")
		tryVerify(() => page.chatView.chatMessagesListView.count === 1, 10000)
		gc()
		wait(50)
		verify(page.chatView.chat !== null, "still there after the first message")
		verify(page.chatView.visible)
	}

	function test_groupCreation_data() {
		return [
			{tag: "created", creation: 0, name: " Team A ", selected: true},
			{tag: "failed", creation: 1, name: "Team B", toast: "Creation failed", deleted: true},
			{tag: "no conversation", creation: 3, name: "Team C", toast: "Creation failed", rooms: 0}
		]
	}
	function test_groupCreation(data) {
		const page = makePage(0)
		chatHelper.setChatRoomCreation(data.creation)
		const form = openGroupForm(page)
		form.groupName.text = data.name
		form.addParticipantsLayout.selectedParticipants = ["sip:ann@sip.example.org", "sip:ben@sip.example.org"]
		form.groupCreationRequested()
		compare(mainWindow.loading.length, 1)
		compare(mainWindow.loading[0], ["Chat creation pending…", true])
		verify(form.groupChatObj !== null)
		if (data.selected) {
			tryVerify(() => page.selectedChatGui !== null, 10000)
			compare(page.selectedChatGui.core.title, data.name, "the name as typed")
			// The list may show the new conversation before it reports itself created to the form's request.
			tryVerify(() => !mainWindow.loadingShown, 10000, "the waiting popup closes once it is created")
			tryCompare(page.listStackView.currentItem, "objectName", "chatListItem")
		} else {
			tryVerify(() => toastTexts().indexOf(data.toast) >= 0, 10000)
			verify(!mainWindow.loadingShown)
			compare(page.selectedChatGui, null)
			compare(page.listStackView.currentItem, form, "the form stays with its input")
		}
		const rooms = chatHelper.roomsWithSubject(data.name)
		if (data.rooms === 0) {
			compare(rooms.length, 0)
		} else if (data.deleted) {
			tryVerify(() => chatHelper.roomsWithSubject(data.name).length === 0, 10000, "the failed one is deleted")
		} else {
			compare(rooms.length, 1, "one creation")
			compare(rooms[0], ["sip:ann@sip.example.org", "sip:ben@sip.example.org"])
		}
	}

	// The list keeps each conversation's draft by identifier: a search makes new cores, the draft stays.
	function test_draftSurvivesASearch() {
		chatHelper.listRoom({peer: "sip:amy@sip.example.org"})
		chatHelper.listRoom({peer: "sip:bea@sip.example.org"})
		const page = makePage(2)
		const list = page.chatList
		list.currentIndex = 0
		tryVerify(() => page.chatView.chat !== null)
		const first = page.chatView.chat.core.identifier
		page.chatView.messageSender.text = "kept"
		list.currentIndex = 1
		tryVerify(() => page.chatView.chat.core.identifier !== first)
		compare(page.chatView.messageSender.text, "")
		const bar = findChild(page.listStackView.currentItem, "chatSearchBar")
		bar.textField.text = "sip"
		tryCompare(bar, "text", "sip")
		tryVerify(() => !list.loading && list.count === 2, 10000)
		for (let i = 0; i < list.count; ++i)
			if (list.chatProxy.getAt(i).core.identifier === first)
				list.currentIndex = i
		tryCompare(page.chatView.chat.core, "identifier", first)
		compare(page.chatView.messageSender.text, "kept")
		page.chatView.messageSender.text = ""
	}

	function test_currentChatFollowsVisibility() {
		chatHelper.listRoom({peer: "sip:cid@sip.example.org"})
		const page = makePage(1)
		page.chatList.currentIndex = 0
		tryVerify(() => AppCpp.currentChat !== null)
		page.visible = false
		compare(AppCpp.currentChat, null)
		page.visible = true
		verify(AppCpp.currentChat !== null)
		// The form clears the selection.
		page.goToNewChat()
		compare(page.selectedChatGui, null)
		compare(AppCpp.currentChat, null)
	}
}
