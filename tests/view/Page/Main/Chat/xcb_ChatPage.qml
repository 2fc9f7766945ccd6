import QtQuick
import QtTest
import ViewTest
import Kestrova
import SettingsCpp

// The Conversations tab in the main window at the size of the screen (ctest entries tst_view.ChatPage.<size>): the
// placeholder, the new-conversation and new-group forms (the latter with its errors), a one-to-one and a group
// conversation, the search row, the mention list and the reply banner over three file tiles. The pictures go to
// build/screenshots/ChatPage/.
ViewTestCase {
	id: testCase
	name: "ChatPageOnScreen"
	when: windowShown

	readonly property string identity: "sip:shots@sip.example.org"

	Component {
		id: windowComponent
		MainWindow {}
	}

	// The window's picture, which must show what it is taken for.
	function shoot(window, name, subjects) {
		screenHelper.waitForFrame(window.contentItem)
		wait(300)
		const size = Screen.width + "x" + Screen.height
		const image = screenHelper.grabWindow(window, screenHelper.screenshotPath("ChatPage", name + "-" + size))
		compare(screenHelper.imageSize(image), Qt.size(window.width, window.height))
		verifyShows(image, window.contentItem, name, subjects)
		return image
	}
	// Every visible button of the item lies inside the window.
	function buttonsInside(window, item) {
		const buttons = screenHelper.objectsWithProperty(item, "checkable")
		for (const button of buttons) {
			if (!button.visible || button.width === 0)
				continue
			const p = button.mapToItem(window.contentItem, 0, 0)
			verify(p.x >= 0 && p.y >= 0 && p.x + button.width <= window.width + 1 && p.y + button.height <= window.height + 1,
			       (button.objectName || "a button") + " outside the window at " + p.x + "," + p.y)
		}
	}
	function chatPageOf(window) {
		const stack = findChild(window.contentItem, "pageStack")
		tryVerify(() => stack.currentItem && stack.currentItem.objectName === "mainPage", 20000)
		const layout = stack.currentItem
		layout.setCurrentTab(2)
		tryVerify(() => layout.currentTabPage() !== null && layout.currentTabPage().objectName === "chatPage")
		const page = layout.currentTabPage()
		// The panels are pictured once shown.
		withoutSlides(page.listStackView)
		tryVerify(() => page.chatList !== null && !page.chatList.loading, 10000)
		return page
	}

	function initTestCase() {
		accountHelper.addAccount(testCase.identity, "Shots", true)
		accountHelper.setRegistrationState(testCase.identity, KestrovaEnums.RegistrationState.Ok)
		AppCpp.coreStarted = true
	}

	function test_conversationsTab() {
		compare(Qt.platform.pluginName, "xcb")
		const window = createTemporaryObject(windowComponent, null)
		verify(window !== null)
		window.show()
		window.width = Screen.width
		window.height = Screen.height
		tryCompare(window, "width", Screen.width)
		const page = chatPageOf(window)

		// No conversation: the picture and its button.
		tryVerify(() => page.showDefaultItem)
		tryCompare(findChild(page, "noItemImage"), "status", Image.Ready)
		shoot(window, "1-placeholder", [findChild(page, "noItemImage"), findChild(page, "noItemButton")])

		// The forms.
		page.account.core.conferenceFactoryAddress = "sip:conference-factory@sip.example.org"
		accountHelper.addAppContact("Echo", "sip:echo@sip.example.org")
		accountHelper.addAppContact("No Answer", "sip:noanswer@sip.example.org")
		mouseClick(findChild(page, "noItemButton"))
		tryCompare(page.listStackView.currentItem, "objectName", "newChatItem")
		tryCompare(page.listStackView, "busy", false)
		shoot(window, "2-new-conversation", findChild(page.listStackView.currentItem, "startGroupButton"))
		buttonsInside(window, page.listStackView.currentItem)
		mouseClick(findChild(page.listStackView.currentItem, "startGroupButton"))
		tryCompare(page.listStackView.currentItem, "objectName", "groupChatItem")
		tryCompare(page.listStackView, "busy", false)
		mouseClick(findChild(page.listStackView.currentItem, "createButton"))
		tryCompare(page.listStackView.currentItem.groupNameItem, "errorMessage", "A name must be set for the group")
		shoot(window, "3-new-group-errors", findChild(page.listStackView.currentItem.groupNameItem, "errorText"))
		buttonsInside(window, page.listStackView.currentItem)
		page.listStackView.pop(null)
		tryCompare(page.listStackView, "busy", false)

		// A one-to-one conversation with its history, then a group.
		chatHelper.listRoom({peer: "sip:echo@sip.example.org",
		                     last: {contents: [{text: "See you"}]}})
		chatHelper.listRoom({group: true, subject: "Team",
		                     participants: ["sip:echo@sip.example.org", "sip:noanswer@sip.example.org"],
		                     last: {contents: [{text: "Welcome to the team"}]}})
		page.chatList.chatProxy.model.lUpdate()
		tryVerify(() => page.chatList.count === 2 && !page.chatList.loading, 10000)
		let one = -1, group = -1
		for (let i = 0; i < 2; ++i) {
			if (page.chatList.chatProxy.getAt(i).core.isGroupChat)
				group = i
			else
				one = i
		}
		page.chatList.currentIndex = one
		tryVerify(() => page.chatView.chat !== null && !page.chatView.messagesLoading, 10000)
		const view = page.chatView
		let image = shoot(window, "4-one-to-one", [view.messageSender, view.callHeaderContent])
		buttonsInside(window, view)
		// The split handle in its grey.
		const handle = findChild(view, "splitHandle")
		verify(handle.visible)
		const h = handle.mapToItem(window.contentItem, handle.width / 2, handle.height / 2)
		compare(String(screenHelper.pixel(image, h.x, h.y)), String(Qt.color(DefaultStyle.grey_100)))

		page.chatList.currentIndex = group
		tryVerify(() => page.chatView.chat.core.isGroupChat && !page.chatView.messagesLoading, 10000)
		shoot(window, "5-group", () => [view.chatMessagesListView.itemAtIndex(0)])
		verify(!findChild(view, "videoCallButton").visible)

		// The search row, the mention list, the banner over three tiles.
		view.searchInHistoryButton.checked = true
		view.chatMessagesSearchBar.textField.text = "team"
		// As Enter in the field asks.
		view.chatMessagesListView.filterText = "team"
		shoot(window, "6-search", view.chatMessagesSearchBar)
		view.searchInHistoryButton.checked = false
		view.messageSender.text = "hi @"
		tryVerify(() => view.participantListPopup.visible && view.participantListPopup.height > 0)
		shoot(window, "7-mentions", view.participantListPopup)
		view.messageSender.text = ""
		const list = view.chatMessagesListView
		tryVerify(() => list.count > 0 && list.itemAtIndex(0) !== null, 10000)
		view.contents.addFiles(chatHelper.makeFiles(3, 2000))
		tryCompare(view.selectedFilesArea.selectedFiles, "count", 3)
		const newest = chatHelper.shapedMessage("group:sip:echo@sip.example.org", false, "Welcome to the team", {})
		list.replyToMessageRequested(newest)
		tryVerify(() => view.selectedFilesArea.replyLayout.visible)
		image = shoot(window, "8-reply-and-tiles", [view.selectedFilesArea.replyLayout, view.selectedFilesArea.selectedFiles])
		buttonsInside(window, view.selectedFilesArea)
		// The banner stands above the tiles, inside the area.
		const banner = view.selectedFilesArea.replyLayout
		const tiles = view.selectedFilesArea.selectedFiles
		verify(banner.mapToItem(window.contentItem, 0, banner.height).y <= tiles.mapToItem(window.contentItem, 0, 0).y + 1)
		view.contents.clear()
		view.replyingToMessage = false
	}
}
