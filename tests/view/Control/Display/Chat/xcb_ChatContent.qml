import QtQuick
import QtQuick.Window
import QtTest
import ViewTest
import Kestrova
import SettingsCpp
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "../../../support/items.js" as Items

// What message contents draw, with OpenGL under Xvfb (ctest entry tst_view.ChatContent.<size>), written to
// build/screenshots/ChatContent/: a text with a link and a mention, an emoji-only text, a picture, an animated
// GIF, a video, five files, a file card during its download and hovered, a list row and the three states of an
// invitation. Then a new user on the demo service: echo's answers to a text, a picture and a PDF, and a party's
// invitation, as they arrive.
ViewTestCase {
	id: testCase
	name: "ChatContent"
	when: windowShown
	visible: true
	width: 1000
	height: 760

	property bool coreWasStarted

	Rectangle {
		id: stage
		anchors.fill: parent
		color: DefaultStyle.grey_0
	}
	Component {
		id: contentComponent
		ChatMessageContent {
			x: 20
			y: 20
			width: 460
			maxWidth: 460
		}
	}
	Component {
		id: tileComponent
		FileView {
			x: 20
			y: 20
		}
	}
	Component {
		id: windowComponent
		MainWindow {}
	}
	Component {
		id: attachmentsComponent
		ChatMessageContentProxy {}
	}

	function initTestCase() {
		testCase.coreWasStarted = AppCpp.coreStarted
		AppCpp.coreStarted = true
		SettingsCpp.disableMeetingsFeature = false
		tryCompare(SettingsCpp, "disableMeetingsFeature", false)
		webHelper.recordOpenedUrls()
		chatHelper.useNewDownloadFolder()
	}
	function cleanupTestCase() {
		AppCpp.coreStarted = testCase.coreWasStarted
	}

	function fixture(name) {
		return String(Qt.resolvedUrl("../../../../data/chat/" + name)).replace(/^file:\/\//, "")
	}
	function grab(item) {
		let image = null
		verify(item.grabToImage(result => image = result.image))
		tryVerify(() => image !== null, 60000)
		return image
	}
	// The item drawn on the stage, saved, and its picture, which must show what it is taken for.
	function shoot(item, name, subjects) {
		// What changed is drawn before the picture is taken (a scene already drawn makes no new frame).
		screenHelper.waitForFrame(item, 200)
		let saved = false
		let image = null
		verify(item.grabToImage(result => {
			image = result.image
			saved = result.saveToFile(screenHelper.screenshotPath("ChatContent", name))
		}))
		tryVerify(() => saved, 60000)
		compare(screenHelper.imageSize(image).width, Math.ceil(item.width * Screen.devicePixelRatio))
		verifyShows(image, item, name, subjects)
		return image
	}
	function content(parts, outgoing, properties, peer) {
		const message = chatHelper.message(peer || "sip:anna@sip.kestrova.example", outgoing, parts)
		return createTemporaryObject(contentComponent, stage, Object.assign({chatMessageGui: message}, properties || {}))
	}
	function texts(item) {
		return Items.itemsWith(item, "lastTextSelected")
	}
	function near(color, expected) {
		const e = Qt.color(expected)
		return Math.abs(color.r - e.r) < 0.04 && Math.abs(color.g - e.g) < 0.04 && Math.abs(color.b - e.b) < 0.04
	}

	function test_texts() {
		// In a group with Anna, "@anna" is a mention.
		const linked = content([{text: "Hi @anna, see www.example.org"}], false, {}, "group:sip:anna@sip.kestrova.example")
		tryVerify(() => texts(linked).length === 1 && texts(linked)[0].contentGui.core.richFormatText.indexOf("mention:") >= 0)
		verify(texts(linked)[0].contentGui.core.richFormatText.indexOf("href=\"http://www.example.org\"") >= 0)
		shoot(linked, "link-and-mention", texts(linked)[0])
		const emoji = content([{text: "😀 🎉"}], true)
		tryVerify(() => texts(emoji).length === 1)
		const image = shoot(emoji, "emoji-only", texts(emoji)[0])
		compare(texts(emoji)[0].font.pixelSize, Typography.h1.pixelSize)
		verify(screenHelper.imageSize(image).height >= Typography.h1.pixelSize)
	}

	function test_largeFiles_data() {
		return [
			{tag: "picture", file: "picture.png", view: "singleImageFile"},
			{tag: "gif", file: "three-frames.gif", view: "singleAnimatedImageFile"},
			{tag: "video", file: "clip.mp4", view: "singleVideoFile"},
		]
	}
	function test_largeFiles(data) {
		const item = content([{file: fixture(data.file)}], true)
		const view = findChild(item, data.view)
		tryVerify(() => view.visible && (view.status === undefined || view.status === Image.Ready), 10000)
		const image = shoot(item, data.tag, view)
		if (data.tag === "video") {
			// The tile's own corner, in the picture of the layout.
			const corner = view.mapToItem(item, 1, 1)
			verify(near(screenHelper.pixel(image, Math.round(corner.x * Screen.devicePixelRatio),
			                               Math.round(corner.y * Screen.devicePixelRatio)), DefaultStyle.grey_1000))
		} else {
			const centre = view.mapToItem(item, view.width / 2, view.paintedHeight / 2)
			verify(!near(screenHelper.pixel(image, Math.round(centre.x), Math.round(centre.y)), DefaultStyle.grey_0),
			       "the picture is drawn")
		}
	}

	function test_fiveFiles() {
		const item = content(["picture.png", "paper.pdf", "notes.txt", "clip.mp4", "cleanup.sh"].map(f => ({file: fixture(f)})), true)
		const grid = findChild(item, "messageFilesList")
		tryVerify(() => grid.visible && Items.itemsWith(grid, "showAsSquare").length === 5)
		compare(grid.columns, 3)
		shoot(item, "five-files", Items.itemsWith(grid, "showAsSquare"))
	}

	// A received file's card at 37 % of its download, hovered, and the same file as a list row.
	function test_cardAndRow() {
		const message = chatHelper.message("sip:anna@sip.kestrova.example", false, [{received: fixture("paper.pdf")}])
		const proxy = createTemporaryObject(attachmentsComponent, testCase, {chatMessageGui: message, filterType: 1})
		tryCompare(proxy, "count", 1)
		const card = createTemporaryObject(tileComponent, stage, {contentGui: proxy.getChatMessageContentAtIndex(0),
		                                                          width: Utils.getSizeWithScreenRatio(95),
		                                                          height: Utils.getSizeWithScreenRatio(95)})
		const core = card.contentGui.core
		// The look of a running transfer, as the message reports it.
		core.msgStateChanged(KestrovaEnums.ChatMessageState.StateFileTransferInProgress)
		core.fileOffset = Math.floor(core.fileSize * 0.375)
		tryVerify(() => findChild(card, "progressRing") && findChild(card, "progressRing").visible)
		compare(findChild(card, "progressRing").value, 37)
		mouseMove(card, card.width / 2, card.height / 2)
		tryVerify(() => findChild(card, "downloadHint").visible)
		shoot(card, "card-37-hovered", [findChild(card, "progressRing"), findChild(card, "downloadHint")])
		mouseMove(testCase, testCase.width - 2, testCase.height - 2)
		core.msgStateChanged(KestrovaEnums.ChatMessageState.StateDelivered)
		core.fileOffset = 0
		const row = createTemporaryObject(tileComponent, stage, {contentGui: proxy.getChatMessageContentAtIndex(0),
		                                                         showAsSquare: false, width: Utils.getSizeWithScreenRatio(300),
		                                                         height: Utils.getSizeWithScreenRatio(69)})
		tryVerify(() => findChild(row, "rowLook") !== null)
		compare(findChild(row, "fileSize").text, Utils.formatSize(core.fileSize))
		shoot(row, "list-row", [findChild(row, "rowLook"), findChild(row, "fileSize")])
	}

	function test_invitations_data() {
		return [{tag: "new", state: 0}, {tag: "updated", state: 1}, {tag: "cancelled", state: 2}]
	}
	function test_invitations(data) {
		const item = content([{calendar: {subject: "Quarterly review", description: "Figures, then the plan for www.example.org",
		                                  start: new Date(2027, 0, 12, 10, 0), minutes: 90, participants: 3,
		                                  state: data.state}}], false)
		let bubble = null
		tryVerify(() => (bubble = findChild(item, "invitationBubble")) !== null)
		tryVerify(() => findChild(bubble, "description").text !== "")
		const image = shoot(item, "invitation-" + data.tag, [bubble, findChild(bubble, "description")])
		const circle = findChild(bubble, "dayCircle")
		const centre = circle.mapToItem(item, circle.width / 2, circle.height - 3)
		verify(near(screenHelper.pixel(image, Math.round(centre.x * Screen.devicePixelRatio),
		                               Math.round(centre.y * Screen.devicePixelRatio)), DefaultStyle.main1_500_main))
	}

	// ---- A new user on the demo service, as the user meets it.
	property var window: null

	function demo(user) {
		return "sip:" + user + "@" + SettingsCpp.defaultDomain
	}
	function signIn() {
		signInHelper.removeSdkAccounts(SettingsCpp.defaultDomain)
		SettingsCpp.setFirstLaunch(false)
		window = createTemporaryObject(windowComponent, null)
		window.show()
		tryVerify(() => {
			const stack = findChild(window.contentItem, "pageStack")
			return stack && stack.currentItem && stack.currentItem.objectName === "loginPage" && !stack.busy
		}, 20000)
		const form = findChild(findChild(window.contentItem, "pageStack").currentItem, "loginForm")
		findChild(form, "usernameEdit").text = "newcomer" + Date.now()
		findChild(form, "passwordEdit").text = "pw-Chat-7Qx"
		mouseClick(findChild(form, "connectionButton"))
		tryVerify(() => findChild(window.contentItem, "pageStack").currentItem.objectName === "mainPage", 30000)
	}
	function chatWith(address) {
		const lookup = UtilsCpp.getChatForAddress(address)
		tryVerify(() => lookup.value !== undefined && lookup.value !== null && lookup.value !== "", 20000)
		return lookup.value
	}
	// Echo's answer: the last message of the conversation once it is a received one with that many files.
	function echoAnswer(chat, check, what) {
		let message = null
		tryVerify(() => {
			message = chat.core.lastMessage
			return message && message.core.isRemoteMessage && check(message)
		}, 20000, what)
		return message
	}

	function fileNameOf(message) {
		const files = createTemporaryObject(attachmentsComponent, testCase, {chatMessageGui: message, filterType: 1})
		const name = files.count === 1 ? files.getChatMessageContentAtIndex(0).core.name : ""
		files.destroy()
		return name
	}

	function test_newUserOnTheDemoService() {
		signIn()
		const echo = chatWith(demo("echo"))
		echo.core.lSendTextMessage("see www.example.org 😀")
		const answer = echoAnswer(echo, m => m.core.text.indexOf("www.example.org") >= 0, "echo's text")
		const text = createTemporaryObject(contentComponent, stage, {chatMessageGui: answer, chatGui: echo})
		tryVerify(() => texts(text).length === 1)
		shoot(text, "demo-echo-text", texts(text)[0])
		const edit = texts(text)[0]
		const before = webHelper.openedUrls().length
		const rect = edit.positionToRectangle(6)
		mouseClick(edit, rect.x + 1, rect.y + rect.height / 2)
		tryVerify(() => webHelper.openedUrls().length > before)
		compare(webHelper.openedUrls()[before], "http://www.example.org")
		text.destroy()

		// A picture and a PDF, sent as files; echo sends them back to download.
		for (const name of ["picture.png", "paper.pdf"]) {
			const attachments = createTemporaryObject(attachmentsComponent, testCase, {filterType: 1})
			attachments.addFiles([fixture(name)])
			tryCompare(attachments, "count", 1)
			echo.core.lSendMessage("", [attachments.getChatMessageContentAtIndex(0)])
			const file = echoAnswer(echo, m => m.core.hasFileContent && fileNameOf(m) === name, "echo's " + name)
			const item = createTemporaryObject(contentComponent, stage, {chatMessageGui: file, chatGui: echo})
			const grid = findChild(item, "messageFilesList")
			tryVerify(() => grid.visible && Items.itemsWith(grid, "showAsSquare").length === 1, 10000)
			const tile = Items.itemsWith(grid, "showAsSquare")[0]
			compare(tile.name, name)
			shoot(item, "demo-echo-" + name + "-received", tile)
			mouseClick(tile)
			if (name === "picture.png") {
				tryVerify(() => findChild(item, "singleImageFile").visible, 20000)
				tryCompare(findChild(item, "singleImageFile"), "status", Image.Ready)
				shoot(item, "demo-echo-picture-downloaded", findChild(item, "singleImageFile"))
			} else {
				// The grid may make its tile again once the file is here; the path comes after the flag.
				let downloaded = null
				tryVerify(() => {
					downloaded = Items.itemsWith(grid, "showAsSquare")[0]
					const icon = downloaded ? findChild(downloaded, "typeIcon") : null
					return downloaded && downloaded.wasDownloaded && icon && icon.imageSource == AppIcons.filePdf
				}, 20000, "the PDF downloaded")
				const opened = webHelper.openedUrls().length
				mouseClick(downloaded)
				tryVerify(() => webHelper.openedUrls().length > opened, 10000)
				const url = webHelper.openedUrls()[opened]
				verify(url.startsWith("file:///") && url.endsWith("/paper.pdf"), url)
				shoot(item, "demo-echo-pdf-downloaded", () => [findChild(Items.itemsWith(grid, "showAsSquare")[0], "typeIcon")])
			}
			item.destroy()
		}

		// A party of the service invites the user to a meeting.
		const start = new Date(Date.now() + 3600 * 1000)
		meetingHelper.receiveMeeting(demo("echo"), demo("meeting-77"), "Planning", start, 45)
		let invitation = null
		tryVerify(() => (invitation = chatHelper.lastInvitationFrom(demo("echo"))) !== null, 10000, "the invitation")
		const item = createTemporaryObject(contentComponent, stage, {chatMessageGui: invitation, chatGui: echo})
		let bubble = null
		tryVerify(() => (bubble = findChild(item, "invitationBubble")) !== null, 10000)
		compare(findChild(bubble, "subject").text, "Planning")
		shoot(item, "demo-invitation", [findChild(bubble, "subject"), findChild(bubble, "joinButton")])
		mouseClick(findChild(bubble, "joinButton"))
		const calls = screenHelper.appCallsWindow()
		tryVerify(() => calls !== null && calls.visible, 10000)
		tryVerify(() => findChild(calls.contentItem, "waitingRoom") !== null, 10000)
		UtilsCpp.closeCallsWindow()
	}
}
