import QtQuick
import QtTest
import ViewTest
import Kestrova
import UtilsCpp

// The conversation view's details panel on conversations of the simulated service: which page it shows for each
// way in, where each page's leaving goes, what closes it, and the forward list sending a message on to a
// conversation or to a contact's conversation, with its failures.
ViewTestCase {
	id: testCase
	name: "SelectedChatDetails"
	when: windowShown
	visible: true
	width: 1000
	height: 700

	readonly property string viewer: "sip:viewer@sip.example.org"

	// The window's part the view needs, recorded; it is the program's main window too (UtilsCpp's toasts).
	Window {
		id: mainWindow
		visible: false
		property var toasts: []
		function showInformationPopup(title, description, isSuccess) {
			mainWindow.toasts = mainWindow.toasts.concat([[title, description, isSuccess]])
		}
		function showConfirmationLambdaPopup(title, text, details, callback) {
		}
	}
	// The view in a holder, so that a case can hide it as an embedding view does.
	Item {
		id: holder
		anchors.fill: parent
		SelectedChatView {
			id: chatView
			anchors.fill: parent
		}
	}

	property var previousWindow: null
	function initTestCase() {
		testCase.previousWindow = screenHelper.appMainWindow()
		appHelper.setAppMainWindow(mainWindow)
		accountHelper.addAccount(testCase.viewer, "Viewer", true)
		accountHelper.setRegistrationState(testCase.viewer, KestrovaEnums.RegistrationState.Ok)
		accountHelper.addAppContact("Cara Fwd", "sip:cara.fwd@sip.example.org")
		accountHelper.addAppContact("Dino Fwd", "sip:dino.fwd@sip.example.org")
		accountHelper.addAppContact("Eve Fwd", "sip:eve.fwd@sip.example.org")
		accountHelper.addAppContact("Finn Fwd", "sip:finn.fwd@sip.example.org")
		accountHelper.addAppContact("Gus Fwd", "sip:gus.fwd@sip.example.org")
		accountHelper.addAppContact("Hal Fwd", "sip:hal.fwd@sip.example.org")
	}
	function cleanupTestCase() {
		appHelper.setAppMainWindow(testCase.previousWindow)
	}
	function cleanup() {
		appHelper.releaseSdkThread()
		holder.visible = true
		chatView.anchors.fill = holder
		chatView.chat = null
		chatView.replyingToMessage = false
		chatView.replyMessage = null
		chatView.chatMessage = null
		mainWindow.toasts = []
		chatHelper.setChatRoomCreation(0)
		appHelper.waitForSdkThread()
	}

	function show(chat) {
		chat.core.isReadOnly = false
		chatView.chat = chat
		tryVerify(() => !chatView.messagesLoading)
		return chat
	}
	function panel() {
		return chatView.contentLoader.item
	}
	// Nothing more on its way: the answers of what was asked, then the answers of what the view asked on reading
	// them (a lookup's conversation forwarded to).
	function settle() {
		verify(appHelper.waitForSdkAnswers())
		verify(appHelper.waitForSdkAnswers())
	}
	// The page's component, by its type's name.
	function kind(item) {
		return item ? String(item).split(/_QML|\(/)[0] : ""
	}
	// A page the loader let go of is deleted later; reading it then throws.
	function deleted(item) {
		try {
			String(item)
			return false
		} catch (error) {
			return true
		}
	}
	function message(text) {
		return chatHelper.shapedMessage("sip:echo@sip.example.org", false, text, {})
	}
	function typeText(text) {
		for (const character of text)
			keyClick(character)
	}
	function expectHidden() {
		verify(!chatView.detailsPanel.visible)
		compare(chatView.contentLoader.panelType, SelectedChatView.PanelType.None)
		compare(panel(), null)
		verify(!chatView.detailsPanelButton.checked)
	}

	// Each way in, the page it shows with what it is given, and where leaving it goes.
	function test_pages_data() {
		return [
			{tag: "ephemeral", open: page => page.ephemeralSettingsRequested(), kind: "EphemeralSettings", back: "infos"},
			{tag: "participants", open: page => page.manageParticipantsRequested(), kind: "ManageParticipants",
			 back: "infos"},
			{tag: "shared medias", open: page => page.showSharedFilesRequested(true), kind: "MessageSharedFilesInfos",
			 title: "Shared medias", medias: true, back: "infos"},
			{tag: "shared documents", open: page => page.showSharedFilesRequested(false), kind: "MessageSharedFilesInfos",
			 title: "Shared documents", medias: false, back: "infos"},
			{tag: "reactions", request: "showReactionsForMessageRequested", kind: "MessageReactionsInfos", back: "hidden"},
			{tag: "delivery states", request: "showImdnStatusForMessageRequested", kind: "MessageImdnStatusInfos",
			 back: "hidden"},
			{tag: "forward", request: "forwardMessageRequested", kind: "MessageInfosLayout", title: "Forward to…",
			 back: "hidden"}
		]
	}
	function test_pages(data) {
		const chat = show(chatHelper.groupChat(testCase.viewer, ["sip:ann@sip.example.org"]))
		const replied = message("question?")
		const about = message("about this")
		// A pending reply, which a message page may neither end nor redirect.
		chatView.chatMessagesListView.replyToMessageRequested(replied)
		verify(chatView.selectedFilesArea.replyLayout.visible)
		let infos = null
		if (data.request) {
			chatView.chatMessagesListView[data.request](about)
			compare(chatView.chatMessage, about)
		} else {
			mouseClick(chatView.detailsPanelButton)
			verify(chatView.detailsPanel.visible)
			verify(chatView.detailsPanelButton.checked)
			infos = panel()
			compare(kind(infos), "ConversationInfos")
			compare(infos.chatGui, chat)
			data.open(infos)
		}
		verify(chatView.detailsPanel.visible)
		const page = panel()
		compare(kind(page), data.kind)
		if (data.title)
			compare(findChild(page, "panelTitle").text, data.title)
		if (data.medias !== undefined) {
			compare(page.showAsSquare, data.medias)
			compare(page.filter, data.medias ? ChatMessageFileProxy.FilterContentType.Medias
			                                 : ChatMessageFileProxy.FilterContentType.Documents)
		}
		if (!data.request)
			compare(page.chatGui, chat)
		else if (page.objectName !== "forwardList")
			compare(page.chatMessageGui, about)
		if (infos)
			verify(deleted(infos) || infos.parent === null, "the information page is replaced")

		mouseClick(findChild(page, "backButton"))
		if (data.back === "infos") {
			verify(chatView.detailsPanel.visible)
			compare(kind(panel()), "ConversationInfos")
			verify(panel() !== infos, "a new information page")
		} else {
			expectHidden()
			compare(chatView.chatMessage, null)
		}
		tryVerify(() => deleted(page))
		// The reply as it was: its message, its banner.
		verify(chatView.replyingToMessage)
		compare(chatView.replyMessage, replied)
		verify(chatView.selectedFilesArea.replyLayout.visible)
		compare(findChild(chatView.selectedFilesArea.replyLayout, "replyText").text, "question?")
		// Opened again, the panel shows the information, never the last message page.
		if (data.back === "hidden") {
			mouseClick(chatView.detailsPanelButton)
			compare(kind(panel()), "ConversationInfos")
		}
	}

	// What closes the panel: the button, Escape, another conversation, the whole view hidden; closed, no page lives
	// and the type is None again.
	function test_closing_data() {
		return [
			{tag: "details button", close: () => mouseClick(chatView.detailsPanelButton)},
			{tag: "Escape", close: () => {
				findChild(panel(), "backButton").forceActiveFocus(Qt.TabFocusReason)
				keyClick(Qt.Key_Escape)
			}},
			{tag: "another conversation", close: () => show(chatHelper.unlistedChat("sip:other@sip.example.org"))},
			{tag: "view hidden", close: () => holder.visible = false, reshow: true}
		]
	}
	function test_closing(data) {
		show(chatHelper.unlistedChat("sip:ann@sip.example.org"))
		mouseClick(chatView.detailsPanelButton)
		panel().ephemeralSettingsRequested()
		const page = panel()
		compare(kind(page), "EphemeralSettings")
		data.close()
		expectHidden()
		tryVerify(() => deleted(page))
		if (data.reshow) {
			holder.visible = true
			verify(!chatView.detailsPanel.visible, "closed when the view shows again")
			compare(panel(), null)
		}
	}

	// A message's page closes when its message goes: Escape leaves it too, and neither touches a pending reply.
	function test_messagePageGoesWithItsMessage_data() {
		return [
			{tag: "delivery states", request: "showImdnStatusForMessageRequested"},
			{tag: "reactions", request: "showReactionsForMessageRequested"},
			{tag: "forward", request: "forwardMessageRequested"}
		]
	}
	function test_messagePageGoesWithItsMessage(data) {
		show(chatHelper.unlistedChat("sip:ann@sip.example.org"))
		const other = message("still here")
		chatView.chatMessagesListView[data.request](other)
		verify(chatView.detailsPanel.visible)
		chatView.forceActiveFocus()
		keyClick(Qt.Key_Escape)
		expectHidden()
		compare(chatView.chatMessage, null)
		// Lives one second once read: read marks wait for the main window to be active.
		const about = chatHelper.shapedMessage("sip:echo@sip.example.org", false, "goes soon", {ephemeral: 1})
		chatView.chatMessagesListView[data.request](about)
		verify(chatView.detailsPanel.visible)
		mainWindow.visible = true
		mainWindow.requestActivate()
		tryCompare(mainWindow, "active", true)
		about.core.lMarkAsRead()
		tryVerify(() => !chatView.detailsPanel.visible, 10000, "closed when the message went")
		expectHidden()
		compare(chatView.chatMessage, null)
		mainWindow.visible = false
		// The keys go to the case's window again.
		testCase.Window.window.requestActivate()
		tryCompare(testCase.Window.window, "active", true)
	}

	// Beside the messages while they keep room; over them, under the header and its buttons, in a narrow view.
	function test_besideOrOverTheMessages_data() {
		return [{tag: "wide", over: false}, {tag: "narrow", over: true}]
	}
	function test_besideOrOverTheMessages(data) {
		const width = data.over ? Math.round(chatView.detailsPanel.width * 1.5) : 1000
		chatView.anchors.fill = undefined
		chatView.width = width
		chatView.height = testCase.height
		show(chatHelper.unlistedChat("sip:ann@sip.example.org"))
		mouseClick(chatView.detailsPanelButton)
		const details = chatView.detailsPanel
		verify(details.visible)
		compare(details.x + details.width, width)
		compare(details.height + details.y, chatView.height)
		const header = chatView.splitPanel.header
		if (data.over) {
			compare(chatView.splitPanel.width, width)
			compare(details.y, header.height)
			const button = chatView.detailsPanelButton.mapToItem(chatView, 0, 0)
			verify(button.y + chatView.detailsPanelButton.height <= details.y, "the header's buttons stay in reach")
		} else {
			compare(details.y, 0)
			verify(chatView.splitPanel.width + details.width < width, "the messages end where the panel starts")
			verify(chatView.splitPanel.width >= width - details.width - 2)
		}
		mouseClick(chatView.detailsPanelButton)
		verify(!details.visible)
		compare(chatView.splitPanel.width, width)
	}

	// The information page's calls are the view's own.
	SignalSpy {
		id: oneOneCalls
		target: chatView
		signalName: "oneOneCall"
	}
	SignalSpy {
		id: groupCalls
		target: chatView
		signalName: "groupCall"
	}
	function test_callsReachTheView() {
		show(chatHelper.unlistedChat("sip:nobody.fwd@sip.example.org"))
		mouseClick(chatView.detailsPanelButton)
		oneOneCalls.clear()
		groupCalls.clear()
		panel().oneOneCall(true)
		panel().groupCall()
		compare(oneOneCalls.count, 1)
		compare(oneOneCalls.signalArguments[0][0], true)
		compare(groupCalls.count, 1)
		verify(callHelper.finishCalls([]))
	}

	function test_unknownTypeShowsTheInformation() {
		show(chatHelper.unlistedChat("sip:ann@sip.example.org"))
		chatView.contentLoader.panelType = 99
		mouseClick(chatView.detailsPanelButton)
		compare(kind(panel()), "ConversationInfos")
	}

	// A type that maps to the page shown keeps that instance, whose bindings follow.
	function test_samePageKept() {
		show(chatHelper.unlistedChat("sip:ann@sip.example.org"))
		mouseClick(chatView.detailsPanelButton)
		panel().showSharedFilesRequested(false)
		const files = panel()
		compare(findChild(files, "panelTitle").text, "Shared documents")
		chatView.contentLoader.panelType = SelectedChatView.PanelType.Medias
		compare(panel(), files)
		compare(findChild(files, "panelTitle").text, "Shared medias")
		verify(files.showAsSquare)
		compare(files.filter, ChatMessageFileProxy.FilterContentType.Medias)

		// A message page asked for again shows the new message; the forward list keeps its search.
		const first = message("first")
		const second = message("second")
		chatView.chatMessagesListView.showReactionsForMessageRequested(first)
		const reactions = panel()
		compare(kind(reactions), "MessageReactionsInfos")
		chatView.chatMessagesListView.showReactionsForMessageRequested(second)
		compare(panel(), reactions)
		compare(reactions.chatMessageGui, second)
		chatView.chatMessagesListView.forwardMessageRequested(first)
		const forward = panel()
		compare(forward.objectName, "forwardList")
		forward.searchBar.forceActiveFocus()
		typeText("zed")
		tryCompare(forward.searchBar, "text", "zed")
		chatView.chatMessagesListView.forwardMessageRequested(second)
		compare(panel(), forward)
		compare(forward.searchBar.text, "zed")
		compare(chatView.chatMessage, second)
	}

	// The forward list's rows: the conversations, then the contacts, both filtered by the search.
	function chatRow(forward, peer) {
		const list = forward.chatList
		for (let i = 0; i < list.count; ++i) {
			const row = list.itemAtIndex(i)
			if (row && row.modelData && row.modelData.core && row.modelData.core.peerAddress.indexOf(peer) >= 0)
				return row
		}
		return null
	}
	function contactRow(forward, address) {
		const list = findChild(forward.contactList, "contactsList")
		for (let i = 0; list && i < list.count; ++i) {
			const row = list.itemAtIndex(i)
			if (row && row.modelData && row.modelData.core && row.modelData.core.defaultAddress === address)
				return row
		}
		return null
	}
	function openForward(about, search) {
		chatView.chatMessagesListView.forwardMessageRequested(about)
		const forward = panel()
		compare(forward.objectName, "forwardList")
		if (search) {
			forward.searchBar.forceActiveFocus()
			typeText(search)
			tryCompare(forward.searchBar, "text", search)
		}
		// The results of that search, not of an earlier one that a later answer replaces.
		tryCompare(forward.contactList, "searchText", search.length > 0 ? search : "*")
		tryVerify(() => !forward.contactList.loading, 10000)
		return forward
	}
	// The contact's row once it stays in place: a conversation the service adds to the list above moves the rows
	// down, and new results make new rows.
	function settledRow(forward, address) {
		let row = null
		let last = -1
		tryVerify(() => {
			const found = contactRow(forward, address)
			const y = found && found.height > 0 ? found.mapToItem(testCase, 0, 0).y : -1
			const still = found === row && y === last && y >= 0
			row = found
			last = y
			wait(100)
			return still
		}, 10000, "the contact listed, in place")
		return row
	}
	function click(forward, row) {
		const address = row.modelData.core.defaultAddress
		mouseClick(findChild(row, "contactArea"))
		compare(forward._selectedAddress, address)
	}
	function pick(forward, address) {
		click(forward, settledRow(forward, address))
	}
	// The conversation of the default account with that address, as a view gets it; the lookup, which owns the
	// handle, is kept.
	property var lookups: []
	function chatOf(address) {
		const lookup = UtilsCpp.getChatForAddress(address)
		testCase.lookups.push(lookup)
		tryVerify(() => !!lookup.value, 10000)
		return lookup.value
	}
	function texts(chat) {
		return chatHelper.sentMessages(chat).map(m => m.text)
	}
	// The view shows the conversation with the forwarded message among its rows, marked as a forward.
	function expectForwarded(peer, text) {
		tryVerify(() => !!chatView.chat && chatView.chat.core.peerAddress.indexOf(peer) >= 0, 10000)
		expectHidden()
		tryVerify(() => texts(chatView.chat).indexOf(text) >= 0, 10000)
		const list = chatView.chatMessagesListView
		const forwarded = () => {
			for (let i = 0; i < list.count; ++i) {
				const row = list.itemAtIndex(i)
				if (row && row.isForward && findChild(row, "forwardLayout").visible)
					return true
			}
			return false
		}
		tryVerify(forwarded, 10000, "shown as forwarded")
	}

	function test_forwardToAConversation_data() {
		return [{tag: "another one", peer: "conv-a.fwd"}, {tag: "the one open", peer: "conv-b.fwd", open: true}]
	}
	function test_forwardToAConversation(data) {
		chatHelper.listRoom({peer: "sip:" + data.peer + "@sip.example.org"})
		const open = data.open ? chatOf("sip:" + data.peer + "@sip.example.org")
		                       : chatHelper.unlistedChat("sip:ann@sip.example.org")
		show(open)
		const about = message("pass it on " + data.tag)
		const forward = openForward(about, "")
		verify(forward.expandButton.checked)
		// The conversation's row once the list holds it for good: a reload of the list (the account's or the new
		// conversation's change heard late) hands the row a new handle.
		let row = null
		let held = null
		tryVerify(() => {
			const found = forward.chatList.loading ? null : chatRow(forward, data.peer)
			const still = found !== null && found === row && found.modelData === held
			row = found
			held = found ? found.modelData : null
			wait(100)
			return still
		}, 10000, "the conversation listed, in place")
		const target = row.modelData
		const before = texts(target).length
		mouseClick(findChild(row, "mouseArea"))
		compare(chatView.chat, target, "the list's own handle")
		expectForwarded(data.peer, "pass it on " + data.tag)
		compare(texts(target).length, before + 1, "one forward")
		compare(chatView.chatMessage, about, "the message kept")
		compare(mainWindow.toasts, [])
	}

	// The expand button hides the conversations; the contacts come up under the heading.
	function test_conversationsFold() {
		chatHelper.listRoom({peer: "sip:conv-c.fwd@sip.example.org"})
		show(chatHelper.unlistedChat("sip:ann@sip.example.org"))
		const forward = openForward(message("fold"), "fwd")
		tryVerify(() => chatRow(forward, "conv-c.fwd") !== null, 10000)
		const contacts = forward.contactList
		tryVerify(() => contacts.y > forward.chatList.y + forward.chatList.height - 1)
		const below = contacts.y
		mouseClick(forward.expandButton)
		verify(!forward.expandButton.checked)
		verify(!forward.chatList.visible)
		tryVerify(() => contacts.y < below)
		mouseClick(forward.expandButton)
		verify(forward.chatList.visible)
	}

	// Laid out at their full height, the contacts come a page at a time, the next as the list reaches its end.
	function test_contactsPageWithTheList() {
		accountHelper.addNumberedContacts("paged", 300)
		show(chatHelper.unlistedChat("sip:ann@sip.example.org"))
		const forward = openForward(message("paged"), "paged")
		const contacts = findChild(forward.contactList, "contactsList")
		tryVerify(() => contacts.count > 0, 10000)
		wait(500)
		const first = contacts.count
		verify(first < 300, first + " rows made at once")
		// Its height follows its rows once they are laid out, which a loaded machine does later.
		tryVerify(() => forward.contactList.height === forward.contactList.contentHeight, 10000,
		          "laid out at the rows' full height")
		const area = findChild(forward, "forwardScrollArea")
		area.contentY = area.contentHeight - area.height
		tryVerify(() => contacts.count > first, 10000)
		verify(contacts.count < 300)
	}

	function test_forwardToAContact() {
		show(chatHelper.unlistedChat("sip:ann@sip.example.org"))
		const forward = openForward(message("for cara"), "cara")
		pick(forward, "sip:cara.fwd@sip.example.org")
		compare(forward.selectedFriend.core.defaultAddress, "sip:cara.fwd@sip.example.org")
		expectForwarded("cara.fwd", "for cara")
		compare(texts(chatView.chat), ["for cara"])
		compare(mainWindow.toasts, [])
	}

	// Lookups still on their way (the SDK thread busy): only the latest contact's conversation gets the message,
	// the same contact again starts no new lookup, and a closed list forwards nothing.
	function test_contactLookupRaces_data() {
		return [
			{tag: "another contact", first: "dino", then: "eve", target: "eve", untouched: ["dino"]},
			{tag: "the same contact", first: "finn", then: "finn", target: "finn", sameLookup: true},
			{tag: "closed meanwhile", first: "gus", close: true, untouched: ["gus"]}
		]
	}
	function test_contactLookupRaces(data) {
		const open = show(chatHelper.unlistedChat("sip:ann@sip.example.org"))
		const forward = openForward(message("race " + data.tag), "fwd")
		const address = name => "sip:" + name + ".fwd@sip.example.org"
		const first = settledRow(forward, address(data.first))
		const then = data.then ? settledRow(forward, address(data.then)) : null
		appHelper.holdSdkThreadUntilReleased()
		click(forward, first)
		const lookup = forward.chatForSelectedAddressObj
		verify(lookup !== null)
		if (then) {
			click(forward, then)
			compare(forward.chatForSelectedAddressObj === lookup, data.sameLookup === true)
		}
		if (data.close)
			mouseClick(findChild(forward, "backButton"))
		verify(appHelper.releaseSdkThread(), "the lookups still on their way")
		if (data.target) {
			expectForwarded(data.target + ".fwd", "race " + data.tag)
			settle()
			compare(texts(chatView.chat), ["race " + data.tag], "forwarded once")
		} else {
			settle()
			compare(chatView.chat, open)
			expectHidden()
		}
		for (const name of data.untouched || [])
			compare(texts(chatOf(address(name))), [], name + " got nothing")
	}

	// No conversation for the contact: nothing forwarded, the view keeps its conversation, the list stays.
	function test_contactWithoutConversation() {
		const open = show(chatHelper.unlistedChat("sip:ann@sip.example.org"))
		const forward = openForward(message("nowhere"), "hal")
		chatHelper.setChatRoomCreation(3)
		pick(forward, "sip:hal.fwd@sip.example.org")
		settle()
		compare(forward.chatForAddress, null)
		compare(chatView.chat, open)
		verify(chatView.detailsPanel.visible)
		compare(panel(), forward)
		compare(texts(open), [])
	}

	// A forward that fails says so; the view goes to the target and the panel closes all the same.
	function test_forwardFailures_data() {
		return [
			{tag: "message gone", peer: "conv-d.fwd", gone: true,
			 toast: "Could not forward message : Cannot forward an invalid message"},
			{tag: "message without contents", peer: "conv-e.fwd", empty: true, toast: "Failed to create forward message"}
		]
	}
	function test_forwardFailures(data) {
		chatHelper.listRoom({peer: "sip:" + data.peer + "@sip.example.org"})
		show(chatHelper.unlistedChat("sip:ann@sip.example.org"))
		const about = data.empty ? chatHelper.message("sip:echo@sip.example.org", true, []) : message("soon gone")
		const forward = openForward(about, "")
		if (data.gone)
			chatView.chatMessage = null
		// The conversation's row once the list holds it for good: a reload of the list (the account's or the new
		// conversation's change heard late) hands the row a new handle.
		let row = null
		let held = null
		tryVerify(() => {
			const found = forward.chatList.loading ? null : chatRow(forward, data.peer)
			const still = found !== null && found === row && found.modelData === held
			row = found
			held = found ? found.modelData : null
			wait(100)
			return still
		}, 10000, "the conversation listed, in place")
		const target = row.modelData
		mouseClick(findChild(row, "mouseArea"))
		tryCompare(mainWindow, "toasts", [["Error", data.toast, false]], 10000)
		compare(chatView.chat, target)
		expectHidden()
		compare(texts(target), [])
	}
}
