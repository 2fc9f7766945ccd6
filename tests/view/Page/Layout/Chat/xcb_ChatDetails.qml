import QtQuick
import QtTest
import ViewTest
import Kestrova
import SettingsCpp

// A conversation's details panel in the main window at the size of the screen (ctest entries
// tst_view.ChatDetails.<size>): a one-to-one conversation's information with its history deleted through the real
// confirmation dialog, a group's information as its administrator with a participant's menu open, the forward list
// and a message's delivery states. The pictures go to build/screenshots/ChatDetails/.
ViewTestCase {
	id: testCase
	name: "ChatDetailsOnScreen"
	when: windowShown

	readonly property string identity: "sip:details@sip.example.org"
	readonly property string echo: "sip:echo@sip.example.org"
	readonly property string noanswer: "sip:noanswer@sip.example.org"
	readonly property string busy: "sip:busy@sip.example.org"
	// ChatMessage::State of the service.
	readonly property int delivered: 2
	readonly property int displayed: 7
	property var view: null
	property bool placed: false

	Component {
		id: windowComponent
		MainWindow {}
	}
	// The information page as the details panel shows it, for a view whose panel has no pages of its own yet.
	Component {
		id: infosComponent
		ConversationInfos {
			chatGui: testCase.view ? testCase.view.chat : null
		}
	}
	Component {
		id: spyComponent
		SignalSpy {}
	}

	// The window's picture, which must show what it is taken for.
	function shoot(window, name, subjects) {
		screenHelper.waitForFrame(window.contentItem)
		wait(300)
		const size = Screen.width + "x" + Screen.height
		const image = screenHelper.grabWindow(window, screenHelper.screenshotPath("ChatDetails", name + "-" + size))
		compare(screenHelper.imageSize(image), Qt.size(window.width, window.height))
		verifyShows(image, window.contentItem, name, subjects)
		return image
	}
	function chatPageOf(window) {
		const stack = findChild(window.contentItem, "pageStack")
		tryVerify(() => stack.currentItem && stack.currentItem.objectName === "mainPage", 20000)
		const layout = stack.currentItem
		layout.setCurrentTab(2)
		tryVerify(() => layout.currentTabPage() !== null && layout.currentTabPage().objectName === "chatPage")
		const page = layout.currentTabPage()
		tryVerify(() => page.chatList !== null && !page.chatList.loading, 10000)
		return page
	}
	function select(page, group) {
		for (let i = 0; i < page.chatList.count; ++i) {
			if (page.chatList.chatProxy.getAt(i).core.isGroupChat === group) {
				page.chatList.currentIndex = i
				break
			}
		}
		tryVerify(() => page.chatView.chat !== null && page.chatView.chat.core.isGroupChat === group
		                && !page.chatView.messagesLoading, 10000)
		return page.chatView
	}
	// The details button pressed: the information page.
	function openInformation(view) {
		mouseClick(view.detailsPanelButton)
		tryVerify(() => view.detailsPanel.visible)
		compare(view.contentLoader.panelType, SelectedChatView.PanelType.None)
		if (!view.contentLoader.item) {
			testCase.placed = true
			view.contentLoader.sourceComponent = infosComponent
		}
		tryVerify(() => view.contentLoader.item !== null && view.contentLoader.item.objectName === "conversationInfos")
		return view.contentLoader.item
	}
	// Hidden; a page placed here goes with it (the view's own table is left as it is).
	function closePanel(view) {
		view.detailsPanel.visible = false
		if (testCase.placed)
			view.contentLoader.sourceComponent = undefined
		testCase.placed = false
	}
	function visibleIn(item, flickable) {
		const top = item.mapToItem(flickable, 0, 0).y
		return top >= 0 && top + item.height <= flickable.height
	}
	// Some pixel of the item's drawing is that colour, give or take the rounding of the blending (the glyphs'
	// cores are drawn in the full colour).
	function drawsColour(window, image, item, colour) {
		const origin = item.mapToItem(window.contentItem, 0, 0)
		const wanted = Qt.color(colour)
		const close = (a, b) => Math.abs(a - b) <= 3 / 255
		for (let y = Math.ceil(origin.y); y < origin.y + item.height; ++y)
			for (let x = Math.ceil(origin.x); x < origin.x + item.width; ++x) {
				const drawn = screenHelper.pixel(image, x, y)
				if (close(drawn.r, wanted.r) && close(drawn.g, wanted.g) && close(drawn.b, wanted.b))
					return true
			}
		return false
	}
	// The visual children of that name, in order (a repeater's rows are not object children).
	function all(root, name) {
		const found = []
		const walk = item => {
			for (let i = 0; i < item.children.length; ++i) {
				const child = item.children[i]
				if (child.objectName === name)
					found.push(child)
				walk(child)
			}
		}
		walk(root)
		return found
	}
	function entryLabel(list, text) {
		return all(list, "entryLabel").find(label => label.text === text) || null
	}
	function shownDialogs(window) {
		return screenHelper.objectsWithProperty(findChild(window.contentItem, "popups"), "details")
		                   .filter(dialog => dialog.opened)
	}

	function initTestCase() {
		accountHelper.addAccount(testCase.identity, "Details", true)
		accountHelper.setRegistrationState(testCase.identity, KestrovaEnums.RegistrationState.Ok)
		accountHelper.addAppContact("Echo", testCase.echo)
		AppCpp.coreStarted = true
	}

	function test_details() {
		compare(Qt.platform.pluginName, "xcb")
		const window = createTemporaryObject(windowComponent, null)
		verify(window !== null)
		window.show()
		window.width = Screen.width
		window.height = Screen.height
		tryCompare(window, "width", Screen.width)
		const page = chatPageOf(window)
		chatHelper.listRoom({peer: testCase.echo, last: {contents: [{text: "See you"}]}})
		chatHelper.listRoom({group: true, subject: "Team", participants: [testCase.echo, testCase.noanswer, testCase.busy],
		                     last: {contents: [{text: "Welcome to the team"}]}})
		page.chatList.chatProxy.model.lUpdate()
		tryVerify(() => page.chatList.count === 2 && !page.chatList.loading, 10000)

		// One-to-one: the contact's information, and its "Delete history" in the danger colour.
		let view = testCase.view = select(page, false)
		let infos = openInformation(view)
		tryCompare(findChild(infos, "contactButton"), "label", "Show contact")
		tryVerify(() => findChild(infos, "presenceLine").visible)
		const flickable = findChild(infos, "infosFlickable")
		flickable.contentY = Math.max(0, flickable.contentHeight - flickable.height)
		const label = entryLabel(infos.otherActions, "Delete history")
		verify(label)
		verify(visibleIn(label, flickable), "the entry is in sight")
		let image = shoot(window, "1-one-to-one", label)
		verify(drawsColour(window, image, label, DefaultStyle.danger_500_main), "Delete history in danger_500_main")
		verify(!drawsColour(window, image, findChild(infos.otherActions, "groupTitle"), DefaultStyle.danger_500_main))

		// The real dialog: Escape sends nothing, Confirm deletes.
		const chat = view.chat
		const deletions = createTemporaryObject(spyComponent, testCase, {target: chat.core, signalName: "lDeleteHistory"})
		const row = label.parent.parent
		mouseClick(row)
		tryVerify(() => shownDialogs(window).length === 1)
		shoot(window, "2-delete-history-asked", () => shownDialogs(window)[0])
		window.requestActivate()
		tryVerify(() => window.active)
		screenHelper.keyClick(window, Qt.Key_Escape)
		tryVerify(() => shownDialogs(window).length === 0)
		compare(deletions.count, 0)
		verify(chatHelper.historySize(chat) > 0)
		mouseClick(row)
		tryVerify(() => shownDialogs(window).length === 1)
		mouseClick(findChild(shownDialogs(window)[0], "secondButton"))
		compare(deletions.count, 1)
		tryVerify(() => chatHelper.historySize(chat) === 0, 5000)
		closePanel(view)

		// A group, the user its administrator, a participant's menu open.
		view = testCase.view = select(page, true)
		panelsHelper.setAdmin(view.chat, testCase.identity, true)
		tryCompare(view.chat.core, "meAdmin", true)
		infos = openInformation(view)
		tryVerify(() => infos.participantLoader.item !== null)
		const editor = findChild(infos, "titleMainItem")
		tryVerify(() => findChild(editor, "subjectEditButton").visible)
		// This run's settings turn meetings off (the main window's tabs follow them): no meeting button.
		compare(findChild(infos, "contactButton").visible, !SettingsCpp.disableMeetingsFeature)
		const rows = all(infos.participantLoader.item, "participantRow")
		compare(rows.length, 4)
		shoot(window, "3-group-admin", [findChild(editor, "subjectEditButton"), rows[0]])
		mouseClick(rows[0].menu)
		tryCompare(rows[0].menu.popup, "opened", true)
		verify(findChild(rows[0].menu.popup.contentItem, "removalEntry").visible)
		shoot(window, "4-participant-menu", findChild(rows[0].menu.popup.contentItem, "removalEntry"))
		rows[0].menu.close()
		closePanel(view)

		// A message's delivery states, then the forward list, both as the history asks for them.
		const message = panelsHelper.sentMessage(view.chat, "Shall we meet?",
		                                         [{address: testCase.echo, state: testCase.displayed},
		                                          {address: testCase.noanswer, state: testCase.delivered}])
		verify(message)
		// The group's newest message takes it to the top of the list, which selects it anew with another handle:
		// the view's panel closes at such a change. The panel is opened on the handle the list settles on.
		const group = view.chat.core.identifier
		tryVerify(() => page.chatList.chatProxy.getAt(0).core.identifier === group, 10000)
		view = testCase.view = select(page, true)
		view.chatMessagesListView.showImdnStatusForMessageRequested(message)
		tryVerify(() => view.detailsPanel.visible)
		compare(view.contentLoader.panelType, SelectedChatView.PanelType.ImdnStatus)
		compare(view.chatMessage, message)
		// The panel's page is loaded, and the panel slides to its width.
		tryVerify(() => view.contentLoader.item !== null && view.contentLoader.item.width > 0
		          && view.detailsPanel.width > 0, 5000)
		shoot(window, "5-message-status", () => view.contentLoader.item)
		view.chatMessagesListView.forwardMessageRequested(message)
		compare(view.contentLoader.panelType, SelectedChatView.PanelType.ForwardToList)
		verify(view.detailsPanel.visible)
		tryVerify(() => view.contentLoader.item !== null && view.contentLoader.item.width > 0, 5000)
		shoot(window, "6-forward-list", () => view.contentLoader.item)
		view.detailsPanel.visible = false
		compare(view.contentLoader.panelType, SelectedChatView.PanelType.None)
	}
}
