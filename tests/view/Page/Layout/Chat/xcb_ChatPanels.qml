import QtQuick
import QtQuick.Window
import QtTest
import ViewTest
import Kestrova
import SettingsCpp
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "../../../support/items.js" as Items

// The side panels of a conversation, drawn with OpenGL under Xvfb (ctest entry tst_view.ChatPanels.<size>), written
// to build/screenshots/ChatPanels/: the four delivery-state tabs, the reactions with the user's own row, the shared
// media and documents, the ephemeral lifetime set elsewhere, and participant editing. Then a new user on the demo
// service: a group of echo, noanswer and busy, what its panels show of a text, a reaction and a picture, a
// lifetime chosen and a participant removed.
ViewTestCase {
	id: testCase
	name: "ChatPanels"
	when: windowShown
	visible: true
	width: 1000
	height: 760

	readonly property string thumbsUp: "\u{1F44D}"
	readonly property string heart: "\u2764\uFE0F"
	property bool coreWasStarted
	property var previousWindow: null

	Rectangle {
		id: stage
		anchors.fill: parent
		color: DefaultStyle.grey_0
	}
	Component {
		id: statusComponent
		MessageImdnStatusInfos {
			x: 20
			y: 20
			width: 400
			height: 700
		}
	}
	Component {
		id: reactionsComponent
		MessageReactionsInfos {
			x: 20
			y: 20
			width: 400
			height: 700
		}
	}
	Component {
		id: filesComponent
		MessageSharedFilesInfos {
			x: 20
			y: 20
			width: 400
			height: 700
		}
	}
	Component {
		id: ephemeralComponent
		EphemeralSettings {
			x: 20
			y: 20
			width: 400
			height: 700
		}
	}
	Component {
		id: participantsComponent
		ManageParticipants {
			x: 20
			y: 20
			width: 400
			height: 700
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
	Component {
		id: bubbleComponent
		ChatMessage {
			x: 460
			y: 20
			width: 520
			maxWidth: 400
			backgroundColor: DefaultStyle.main2_100
		}
	}

	function initTestCase() {
		testCase.coreWasStarted = AppCpp.coreStarted
		testCase.previousWindow = screenHelper.appMainWindow()
		AppCpp.coreStarted = true
		chatHelper.useNewDownloadFolder()
	}
	function cleanupTestCase() {
		appHelper.setAppMainWindow(testCase.previousWindow)
		AppCpp.coreStarted = testCase.coreWasStarted
	}

	// The item's picture, which must show what it is taken for.
	function shoot(item, name, subjects) {
		screenHelper.waitForFrame(item, 200)
		const take = () => {
			let saved = false
			let image = null
			verify(item.grabToImage(result => {
				image = result.image
				saved = result.saveToFile(screenHelper.screenshotPath("ChatPanels", name))
			}))
			tryVerify(() => saved, 60000)
			return image
		}
		// Taken again until it shows its subjects: a list's rows are drawn a frame or more after they are laid out.
		const image = pictureShowing(take, item, name, subjects)
		compare(screenHelper.imageSize(image).width, Math.ceil(item.width * Screen.devicePixelRatio))
		return image
	}
	function near(color, expected) {
		const e = Qt.color(expected)
		return Math.abs(color.r - e.r) < 0.04 && Math.abs(color.g - e.g) < 0.04 && Math.abs(color.b - e.b) < 0.04
	}
	function pixelOf(image, item, within, x, y) {
		const p = item.mapToItem(within, x, y)
		return screenHelper.pixel(image, Math.round(p.x * Screen.devicePixelRatio), Math.round(p.y * Screen.devicePixelRatio))
	}
	// The darkest pixel of the item's drawn glyphs, as a lightness from 0 (black) to 1, over white where the panel
	// has no background of its own.
	function darkest(image, item, within) {
		let least = 1
		for (let y = 1; y < item.height - 1; y += 1)
			for (let x = item.leftPadding; x < Math.min(item.width, item.leftPadding + item.contentWidth); x += 1) {
				const c = pixelOf(image, item, within, x, y)
				least = Math.min(least, ((c.r + c.g + c.b) / 3) * c.a + 1 - c.a)
			}
		return least
	}
	// The rows of the list, in order (a reused row waiting in the pool is none).
	function rowsOf(panel, name) {
		const list = findChild(panel, "panelList")
		list.forceLayout()
		const rows = []
		for (let i = 0; i < list.count; ++i) {
			const row = list.itemAtIndex(i)
			if (row && row.objectName === name)
				rows.push(row)
		}
		return rows
	}
	function selectTab(panel, index) {
		const bar = findChild(panel, "panelTabBar")
		// Tabs made again for new labels are placed at the next frame.
		screenHelper.waitForFrame(bar, 200)
		mouseClick(bar.itemAt(index))
		compare(bar.currentIndex, index)
	}
	function options(panel) {
		return Items.itemsWith(panel, "lifetime").filter(item => item.objectName === "lifetimeOption")
	}
	function party(user) {
		return "sip:" + user + "@sip.example.org"
	}

	function test_statusTabs() {
		accountHelper.addAccount("sip:me@sip.kestrova.example", "Me", true)
		const chat = panelsHelper.group([party("echo"), party("noanswer"), party("busy"), party("anna")])
		const yesterday = new Date(Date.now() - 86400000)
		const message = panelsHelper.sentMessage(chat, "hello", [
			{address: party("echo"), state: 7}, {address: party("anna"), state: 7, time: yesterday},
			{address: party("noanswer"), state: 6}])
		const panel = createTemporaryObject(statusComponent, stage, {chatMessageGui: message})
		tryCompare(findChild(panel, "panelTabBar"), "count", 4)
		const names = ["read", "received", "sent", "error"]
		const counts = [2, 1, 1, 0]
		for (let i = 0; i < 4; ++i) {
			selectTab(panel, i)
			tryVerify(() => rowsOf(panel, "imdnStatusRow").length === counts[i])
			compare(findChild(panel, "panelTabBar").itemAt(i).contentItem.text, names[i] + " " + counts[i])
			// The rows as they stand once the picture is taken: a late update of the message re-makes them.
			shoot(panel, "status-" + names[i], () => [findChild(panel, "panelTabBar").itemAt(i)]
			      .concat(rowsOf(panel, "imdnStatusRow")))
		}
	}

	function test_reactions() {
		accountHelper.addAccount("sip:me@sip.kestrova.example", "Me", true)
		const chat = panelsHelper.group([party("echo"), party("noanswer"), party("busy")])
		const message = panelsHelper.sentMessage(chat, "hello", [])
		message.core.lSendReaction(testCase.thumbsUp)
		chatHelper.react(message, party("echo"), testCase.thumbsUp)
		chatHelper.react(message, party("noanswer"), testCase.thumbsUp)
		chatHelper.react(message, party("busy"), testCase.heart)
		const panel = createTemporaryObject(reactionsComponent, stage, {chatMessageGui: message})
		tryVerify(() => rowsOf(panel, "reactionRow").filter(row => row.isOwn).length === 1, 10000)
		compare(findChild(panel, "panelTabBar").count, 3)
		const own = rowsOf(panel, "reactionRow").find(row => row.isOwn)
		verify(findChild(own, "clickToDelete").visible)
		const image = shoot(panel, "reactions", () => rowsOf(panel, "reactionRow"))
		// The hint is drawn in its grey.
		const hint = findChild(own, "clickToDelete")
		const name = findChild(own, "reactionSender")
		verify(darkest(image, hint, panel) > darkest(image, name, panel) + 0.1,
		       "hint " + darkest(image, hint, panel) + ", name " + darkest(image, name, panel))
	}

	function test_sharedFiles_data() {
		return [
			{tag: "medias", filter: ChatMessageFileProxy.FilterContentType.Medias, square: true},
			{tag: "documents", filter: ChatMessageFileProxy.FilterContentType.Documents, square: false},
		]
	}
	function test_sharedFiles(data) {
		const chat = panelsHelper.group([party("echo")], 9, 3)
		const panel = createTemporaryObject(filesComponent, stage, {chatGui: chat, filter: data.filter,
		                                                            showAsSquare: data.square,
		                                                            title: data.square ? "Media" : "Documents"})
		const grid = findChild(panel, "sharedFilesGrid")
		tryCompare(grid, "loading", false, 10000)
		compare(grid.count, data.square ? 9 : 3)
		const image = shoot(panel, "files-" + data.tag, () => [grid.itemAtIndex(0)])
		if (data.square) {
			compare(grid.cellWidth, Math.floor(grid.width / 4))
			compare(grid.itemAtIndex(4).y, grid.cellWidth)
		} else {
			compare(grid.cellHeight, Utils.getSizeWithScreenRatio(69))
			tryVerify(() => findChild(grid.itemAtIndex(0), "fileSize") !== null)
			verify(/^1(\.[0-9]+)?KB$/.test(findChild(grid.itemAtIndex(0), "fileSize").text))
		}
		verify(screenHelper.imageSize(image).height > 0)
	}

	function test_ephemeralCustom() {
		const chat = panelsHelper.group([party("echo")])
		chat.core.ephemeralLifetime = 259200
		tryCompare(chat.core, "ephemeralLifetime", 259200, 10000)
		const panel = createTemporaryObject(ephemeralComponent, stage, {chatGui: chat})
		const all = options(panel)
		compare(all.length, 6)
		const custom = all[5]
		compare(custom.text, "Custom: 3 days")
		verify(custom.checked)
		const image = shoot(panel, "ephemeral-custom", [findChild(custom, "optionTitle"), findChild(custom, "dot")])
		// The dimmed entry, its label and its dot, is drawn lighter than an enabled one.
		const oneDay = darkest(image, findChild(all[2], "optionTitle"), panel)
		const dimmed = darkest(image, findChild(custom, "optionTitle"), panel)
		verify(dimmed > oneDay + 0.1, "custom " + dimmed + ", 1 day " + oneDay)
		verify(findChild(custom, "dot").visible)
		// Picked, "1 day" shows its dot in the accent colour, whole.
		mouseClick(all[2])
		verify(all[2].checked && !custom.checked)
		const picked = shoot(panel, "ephemeral-one-day-picked", findChild(all[2], "dot"))
		const dot = findChild(all[2], "dot")
		verify(dot.visible)
		verify(near(pixelOf(picked, dot, panel, dot.width / 2, dot.height / 2), DefaultStyle.main1_500_main),
		       "dot " + pixelOf(picked, dot, panel, dot.width / 2, dot.height / 2))
	}

	function test_participantEditing() {
		const chat = panelsHelper.group([party("echo"), party("noanswer"), party("busy")])
		tryCompare(chat.core.participantsAddresses, "length", 4)
		const panel = createTemporaryObject(participantsComponent, stage, {chatGui: chat})
		const form = findChild(panel, "participantsForm")
		compare(form.selectedParticipants.length, 3)
		const image = shoot(panel, "participants", findChild(panel, "applyButton"))
		// The Apply button lies inside the panel.
		const apply = findChild(panel, "applyButton")
		const corner = apply.mapToItem(panel, apply.width, apply.height)
		verify(corner.x <= panel.width && corner.y <= panel.height)
		verify(screenHelper.imageSize(image).height > 0)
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
		appHelper.setAppMainWindow(window)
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
	// The message last sent from here once it reads that text.
	function lastSent(chat, check, what) {
		let message = null
		tryVerify(() => {
			message = chat.core.lastMessage
			return message && !message.core.isRemoteMessage && check(message)
		}, 20000, what)
		return message
	}

	function test_newUserOnTheDemoService() {
		signIn()
		const lookup = UtilsCpp.createGroupChat("Team", [demo("echo"), demo("noanswer"), demo("busy")])
		tryVerify(() => lookup.value !== undefined && lookup.value !== null && lookup.value !== "", 20000, "the group")
		const chat = lookup.value
		tryCompare(chat.core.participantsAddresses, "length", 4, 20000)

		// "hello": echo reads it, noanswer receives it, the service holds it for busy.
		chat.core.lSendTextMessage("hello")
		const hello = lastSent(chat, m => m.core.text === "hello", "hello sent")
		const status = createTemporaryObject(statusComponent, stage, {chatMessageGui: hello})
		tryCompare(status, "tabbarModel", ["read 1", "received 1", "sent 1", "error 0"], 20000)
		const words = ["Read 1", "Received 1", "Sent 1", "Error 0"]
		const who = [demo("echo"), demo("noanswer"), demo("busy")]
		for (let i = 0; i < 4; ++i) {
			selectTab(status, i)
			tryVerify(() => rowsOf(status, "imdnStatusRow").length === (i < 3 ? 1 : 0))
			if (i < 3)
				compare(rowsOf(status, "imdnStatusRow")[0].address, who[i])
			shoot(status, "demo-status-" + words[i].split(" ")[0].toLowerCase(),
			      [findChild(status, "panelTabBar").itemAt(i)].concat(rowsOf(status, "imdnStatusRow")))
		}
		status.destroy()

		// A thumbs-up: echo answers with its own; then the user's heart from the message's strip.
		chat.core.lSendTextMessage(testCase.thumbsUp)
		const liked = lastSent(chat, m => m.core.text === testCase.thumbsUp, "the thumbs-up sent")
		const reactions = createTemporaryObject(reactionsComponent, stage, {chatMessageGui: liked})
		tryCompare(reactions, "tabbarModel", ["Reactions 1", testCase.thumbsUp + " 1"], 20000)
		shoot(reactions, "demo-reactions-echo", () => rowsOf(reactions, "reactionRow"))
		const item = createTemporaryObject(bubbleComponent, stage, {chatMessage: liked, chat: chat})
		mouseMove(findChild(item, "chatBubble"), 5, 5)
		tryVerify(() => item.actions !== null)
		const strip = item.actions.emojiButton
		mouseClick(strip)
		tryCompare(strip.popup, "opened", true)
		const row = strip.popup.contentItem
		let heartButton = null
		for (let i = 0; i < row.children.length; ++i)
			if (row.children[i].objectName === "quickReaction" && row.children[i].modelData === testCase.heart)
				heartButton = row.children[i]
		verify(heartButton)
		mouseClick(heartButton)
		tryCompare(reactions, "tabbarModel", ["Reactions 2", testCase.thumbsUp + " 1", testCase.heart + " 1"], 20000)
		tryVerify(() => rowsOf(reactions, "reactionRow").length === 2 && rowsOf(reactions, "reactionRow").some(r => r.isOwn))
		item.destroy()
		shoot(reactions, "demo-reactions-both", () => rowsOf(reactions, "reactionRow"))
		mouseClick(rowsOf(reactions, "reactionRow").find(r => r.isOwn))
		tryCompare(reactions, "tabbarModel", ["Reactions 1", testCase.thumbsUp + " 1"], 20000)
		compare(rowsOf(reactions, "reactionRow").filter(r => r.isOwn).length, 0)
		shoot(reactions, "demo-reactions-own-removed", () => rowsOf(reactions, "reactionRow"))
		reactions.destroy()

		// A picture: under the shared media.
		const attachments = createTemporaryObject(attachmentsComponent, testCase, {filterType: 1})
		attachments.addFiles([String(Qt.resolvedUrl("../../../../data/chat/picture.png")).replace(/^file:\/\//, "")])
		tryCompare(attachments, "count", 1)
		chat.core.lSendMessage("", [attachments.getChatMessageContentAtIndex(0)])
		lastSent(chat, m => m.core.hasFileContent, "the picture sent")
		const media = createTemporaryObject(filesComponent, stage, {chatGui: chat, showAsSquare: true,
		                                                            filter: ChatMessageFileProxy.FilterContentType.Medias})
		const grid = findChild(media, "sharedFilesGrid")
		tryCompare(grid, "loading", false, 20000)
		compare(grid.count, 1)
		tryCompare(findChild(grid.itemAtIndex(0), "sharedFile"), "name", "picture.png")
		shoot(media, "demo-shared-media", () => [findChild(grid.itemAtIndex(0), "sharedFile")])
		media.destroy()

		// "1 minute", then Back: the conversation's messages live a minute.
		const ephemeral = createTemporaryObject(ephemeralComponent, stage, {chatGui: chat})
		mouseClick(options(ephemeral)[0])
		shoot(ephemeral, "demo-ephemeral-one-minute", () => [findChild(options(ephemeral)[0], "dot")])
		mouseClick(findChild(ephemeral, "backButton"))
		tryCompare(chat.core, "ephemeralLifetime", 60, 20000)
		tryCompare(chat.core, "ephemeralEnabled", true, 20000)
		ephemeral.destroy()

		// busy removed, then Apply.
		const participants = createTemporaryObject(participantsComponent, stage, {chatGui: chat})
		const form = findChild(participants, "participantsForm")
		compare(form.selectedParticipants, [demo("echo"), demo("noanswer"), demo("busy")])
		form.selectedParticipants = [demo("echo"), demo("noanswer")]
		shoot(participants, "demo-participants-busy-removed", findChild(participants, "applyButton"))
		let left = false
		participants.done.connect(() => left = true)
		mouseClick(findChild(participants, "applyButton"))
		tryVerify(() => left, 20000, "the panel is done")
		const toasts = findChild(window, "toasts")
		tryVerify(() => toasts.shown.some(t => t.description === "Participants updated"), 20000)
		tryCompare(chat.core.participantsAddresses, "length", 3, 20000)
		verify(chat.core.participantsAddresses.indexOf(demo("busy")) < 0)
		const updated = screenHelper.grabWindow(window, screenHelper.screenshotPath("ChatPanels", "demo-participants-updated"))
		verifyShows(updated, window.contentItem, "demo-participants-updated",
		            toasts.shown.filter(t => t.description === "Participants updated"))
	}

	// The shared media and documents of echo's conversation, open while files come: the picture and the PDF sent,
	// then echo's copies of them, each downloaded from the panel.
	function fixture(name) {
		return String(Qt.resolvedUrl("../../../../data/chat/" + name)).replace(/^file:\/\//, "")
	}
	function tileAt(grid, row) {
		grid.forceLayout()
		const cell = grid.itemAtIndex(row)
		return cell ? findChild(cell, "sharedFile") : null
	}
	function test_sharedFilesFromEcho() {
		signIn()
		const lookup = UtilsCpp.getChatForAddress(demo("echo"))
		tryVerify(() => lookup.value !== undefined && lookup.value !== null && lookup.value !== "", 20000)
		const echo = lookup.value
		const medias = createTemporaryObject(filesComponent, stage, {chatGui: echo, title: "Media", showAsSquare: true,
		                                     filter: ChatMessageFileProxy.FilterContentType.Medias})
		const documents = createTemporaryObject(filesComponent, stage, {x: 460, chatGui: echo, title: "Documents",
		                                        filter: ChatMessageFileProxy.FilterContentType.Documents})
		const mediaGrid = findChild(medias, "sharedFilesGrid")
		const documentList = findChild(documents, "sharedFilesGrid")
		tryCompare(mediaGrid, "loading", false, 10000)
		tryCompare(documentList, "loading", false, 10000)
		compare(mediaGrid.count + documentList.count, 0)
		for (const name of ["picture.png", "paper.pdf"]) {
			const attachments = createTemporaryObject(attachmentsComponent, testCase, {filterType: 1})
			attachments.addFiles([testCase.fixture(name)])
			tryCompare(attachments, "count", 1)
			echo.core.lSendMessage("", [attachments.getChatMessageContentAtIndex(0)])
		}
		// Each sent, then echo's copy to download: the picture among the media, the PDF among the documents.
		tryVerify(() => !mediaGrid.loading && mediaGrid.count === 2 && !documentList.loading && documentList.count === 2,
		          30000, "the files and echo's copies")
		const tiles = () => [tileAt(mediaGrid, 0), tileAt(mediaGrid, 1), tileAt(documentList, 0), tileAt(documentList, 1)]
		shoot(stage, "demo-files-received", tiles)
		const cases = [{grid: mediaGrid, name: "picture.png"}, {grid: documentList, name: "paper.pdf"}]
		for (const c of cases) {
			let tile = null
			tryVerify(() => (tile = tileAt(c.grid, 1)) !== null && tile.name === c.name, 10000, c.name + "'s tile")
			verify(!tile.wasDownloaded, "echo's copy is on the service")
			compare(tileAt(c.grid, 0).name, c.name)
			verify(tileAt(c.grid, 0).wasDownloaded, "the own file is here")
			mouseClick(tile)
			tryVerify(() => tileAt(c.grid, 1).wasDownloaded, 20000, c.name + " downloaded from the panel")
			verify(tileAt(c.grid, 1).filePath.endsWith("/" + c.name), tileAt(c.grid, 1).filePath)
		}
		// The picture's tile shows it once it is here.
		tryVerify(() => {
			const look = findChild(tileAt(mediaGrid, 1), "thumbnailProvider")
			return look && look.look === "thumbnail"
		}, 10000)
		shoot(stage, "demo-files-downloaded",
		      () => tiles().concat([findChild(tileAt(mediaGrid, 1), "thumbnailProvider")]))
		compare(mediaGrid.count, 2)
		compare(documentList.count, 2)
	}
}
