import QtQuick
import QtTest
import Kestrova
import SettingsCpp
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// What a message shows, on messages of the simulated service: the order of its contents, its only file large or
// its files as tiles, its texts (alignment, emoji size, search, selection, links) and its invitations.
TestCase {
	id: testCase
	name: "ChatContent"
	when: windowShown
	visible: true
	width: 700
	height: 900

	property bool coreWasStarted

	Component {
		id: contentComponent
		ChatMessageContent {
			width: 450
		}
	}
	Component {
		id: bubbleComponent
		ChatMessageInvitationBubble {}
	}
	Component {
		id: tileComponent
		FileView {
			width: 95
			height: 95
		}
	}
	Component {
		id: proxyComponent
		ChatMessageContentProxy {
			filterType: ChatMessageContentProxy.FilterContentType.File
		}
	}
	Component {
		id: spyComponent
		SignalSpy {}
	}
	Component {
		id: pressHolderComponent
		// The bubble under a tile: what reaches it.
		MouseArea {
			property int rightPresses: 0
			width: 200
			height: 200
			acceptedButtons: Qt.RightButton
			onPressed: rightPresses++
		}
	}
	Component {
		id: mainWindowComponent
		// The main window's contact requests, recorded.
		Window {
			property var contacts: []
			function displayContactPage(address) {
				contacts = contacts.concat(["show " + address])
			}
			function displayCreateContactPage(name, address) {
				contacts = contacts.concat(["new " + address])
			}
		}
	}

	function initTestCase() {
		testCase.coreWasStarted = AppCpp.coreStarted
		AppCpp.coreStarted = true
	}
	// What other cases of the run may have left: the meetings switch, the desktop's handlers, the folder.
	function init() {
		SettingsCpp.disableMeetingsFeature = false
		tryCompare(SettingsCpp, "disableMeetingsFeature", false)
		webHelper.recordOpenedUrls()
		chatHelper.useNewDownloadFolder()
	}
	function cleanupTestCase() {
		AppCpp.coreStarted = testCase.coreWasStarted
	}
	function cleanup() {
		appHelper.setTimeZone("")
	}

	function fixture(name) {
		return String(Qt.resolvedUrl("../../../../data/chat/" + name)).replace(/^file:\/\//, "")
	}
	function peer() {
		return "sip:peer-" + testCase.currentTestCase + "@sip.kestrova.example"
	}
	function content(parts, outgoing, properties) {
		const message = chatHelper.message("sip:anna@sip.kestrova.example", outgoing === undefined ? true : outgoing, parts)
		const props = Object.assign({chatMessageGui: message, maxWidth: 450}, properties || {})
		return createTemporaryObject(contentComponent, testCase, props)
	}
	// The items under root (visual children, at any depth) that have this property.
	function itemsWith(root, property) {
		const found = []
		const walk = item => {
			for (let i = 0; i < item.children.length; ++i) {
				const child = item.children[i]
				if (child[property] !== undefined)
					found.push(child)
				walk(child)
			}
		}
		if (root)
			walk(root)
		return found
	}
	function texts(item) {
		return itemsWith(item, "lastTextSelected")
	}
	function tilesOf(item) {
		return itemsWith(findChild(item, "messageFilesList"), "showAsSquare")
	}
	function visibleOnly(items) {
		return items.filter(i => i.visible)
	}

	// Voice, invitation and text stack in that order, whatever the order of the contents.
	function test_order() {
		const item = content([{text: "see you there"},
		                      {calendar: {subject: "Review", start: new Date(2027, 0, 12, 10, 0), participants: 3}},
		                      {voice: fixture("notes.txt")}], false)
		const voice = findChild(item, "audioContent")
		const invitation = findChild(item, "invitationBubble")
		tryVerify(() => texts(item).length === 1 && voice !== null && invitation !== null)
		const text = texts(item)[0]
		waitForRendering(item)
		verify(voice.y < invitation.y, "voice above the invitation")
		verify(invitation.y + invitation.height <= text.y, "invitation above the text")
	}

	function test_singleFile_data() {
		return [
			{tag: "downloaded PNG", files: ["picture.png"], shown: "singleImageFile"},
			{tag: "one-frame GIF", files: ["one-frame.gif"], shown: "singleImageFile"},
			{tag: "three-frame GIF", files: ["three-frames.gif"], shown: "singleAnimatedImageFile", maxWidth: 400},
			{tag: "MP4", files: ["clip.mp4"], shown: "singleVideoFile", maxWidth: 450},
			{tag: "MP4, narrow", files: ["clip.mp4"], shown: "singleVideoFile", maxWidth: 200},
			{tag: "PDF", files: ["paper.pdf"], shown: "messageFilesList", tiles: 1, icon: AppIcons.filePdf},
			{tag: "five files", files: ["picture.png", "paper.pdf", "notes.txt", "clip.mp4", "three-frames.gif"],
			 shown: "messageFilesList", tiles: 5, columns: 3, rows: 2},
		]
	}
	function test_singleFile(data) {
		const item = content(data.files.map(f => ({file: fixture(f)})), true, {maxWidth: data.maxWidth || 450})
		const views = ["singleImageFile", "singleAnimatedImageFile", "singleVideoFile", "messageFilesList"]
		tryVerify(() => findChild(item, data.shown).visible, 5000, data.shown + " shown")
		for (const name of views)
			compare(findChild(item, name).visible, name === data.shown, name)
		if (data.shown === "singleAnimatedImageFile") {
			const animated = findChild(item, data.shown)
			tryCompare(animated, "status", Image.Ready)
			compare(animated.initialSourceWidth, 1000)
			compare(animated.initialSourceHeight, 500)
			// Drawn at most maxWidth wide, in the file's ratio.
			compare(animated.fittedWidth, 400)
			compare(animated.fittedHeight, 200)
			tryVerify(() => animated.width === 400 && Math.round(animated.paintedHeight) === 200, 5000,
			          "drawn " + animated.width + "x" + animated.paintedHeight)
			verify(animated.frameCount === 3)
		}
		if (data.shown === "singleVideoFile") {
			const video = findChild(item, data.shown)
			const side = Math.min(Utils.getSizeWithScreenRatio(285), data.maxWidth)
			compare(video.width, side)
			compare(video.height, side)
		}
		if (data.tiles) {
			const tiles = tilesOf(item)
			compare(tiles.length, data.tiles)
			if (data.icon)
				compare(tiles[0].imageSource, data.icon)
			if (data.columns) {
				const grid = findChild(item, "messageFilesList")
				compare(grid.columns, data.columns)
				waitForRendering(grid)
				const rows = new Set(tiles.map(t => t.y))
				compare(rows.size, data.rows)
			}
		}
	}

	// A received picture is a tile to download until it is here, then the picture itself.
	function test_receivedPictureDownloads() {
		const item = content([{received: fixture("picture.png")}], false)
		const grid = findChild(item, "messageFilesList")
		tryVerify(() => grid.visible && tilesOf(item).length === 1)
		const tile = tilesOf(item)[0]
		compare(tile.imageSource, AppIcons.file)
		compare(findChild(tile, "thumbnailProvider").look, "card")
		mouseClick(tile)
		tryVerify(() => findChild(item, "singleImageFile").visible, 10000)
		verify(!grid.visible)
		tryCompare(findChild(item, "singleImageFile"), "status", Image.Ready)
	}

	function test_textAlignment_data() {
		return [
			{tag: "own, short", text: "hi", outgoing: true, alignment: TextEdit.AlignRight},
			{tag: "received, short", text: "hi", outgoing: false, alignment: TextEdit.AlignLeft},
			{tag: "own, long", text: "a long line of words ".repeat(12), outgoing: true, alignment: TextEdit.AlignLeft},
		]
	}
	function test_textAlignment(data) {
		const item = content([{text: data.text}], data.outgoing)
		tryVerify(() => texts(item).length === 1)
		compare(texts(item)[0].horizontalAlignment, data.alignment)
	}

	function test_emojiSize_data() {
		return [
			{tag: "emoji only", text: "😀 😀\n😀", size: Typography.h1.pixelSize},
			{tag: "emoji and a letter", text: "😀 a", size: Typography.p1.pixelSize},
			{tag: "heart with a selector", text: "❤️", size: Typography.p1.pixelSize},
			{tag: "plain", text: "hello", size: Typography.p1.pixelSize},
		]
	}
	function test_emojiSize(data) {
		const item = content([{text: data.text}])
		tryVerify(() => texts(item).length === 1)
		const text = texts(item)[0]
		compare(text.font.pixelSize, data.size)
		compare(text.font.weight, Typography.p1.weight)
	}

	function test_searchAndSelection() {
		const item = content([{text: "Hello you, hello all; HELLO"}])
		tryVerify(() => texts(item).length === 1)
		const text = texts(item)[0]
		item.searchedTextPart = "HELLO"
		tryVerify(() => (text.contentGui.core.richFormatText.match(/<b>/g) || []).length === 3, 5000,
		          text.contentGui.core.richFormatText)
		item.searchedTextPart = ""
		tryVerify(() => text.contentGui.core.richFormatText.indexOf("<b>") < 0)

		// A selection made with the mouse reaches the layout.
		waitForRendering(text)
		const start = text.positionToRectangle(6)
		const end = text.positionToRectangle(9)
		mouseDrag(text, start.x + 1, start.y + start.height / 2, end.x - start.x - 1, 0)
		tryCompare(item, "selectedText", "you")
		compare(text.lastTextSelected, "you")
	}

	function test_links_data() {
		return [
			{tag: "sip", text: "call sip:bob@x now", call: "sip:bob@x"},
			{tag: "SIPS", text: "call SIPS:bob@x now", call: "sips:bob@x"},
			{tag: "www", text: "see www.example.org now", opened: "http://www.example.org"},
			{tag: "file", text: "see file:///etc/passwd now"},
			{tag: "javascript", text: "see javascript:x now"},
		]
	}
	function test_links(data) {
		if (data.call)
			callHelper.useViewerAccount()
		const item = content([{text: data.text}])
		tryVerify(() => texts(item).length === 1)
		const text = texts(item)[0]
		waitForRendering(text)
		const before = webHelper.openedUrls().length
		const calls = chatHelper.callAddresses().length
		const rect = text.positionToRectangle(data.text.indexOf(" ") + 3)
		mouseMove(text, rect.x + 1, rect.y + rect.height / 2)
		mouseClick(text, rect.x + 1, rect.y + rect.height / 2)
		if (data.call) {
			tryVerify(() => chatHelper.callAddresses().length > calls, 5000)
			verify(chatHelper.callAddresses().some(a => a.toLowerCase() === data.call.toLowerCase()))
			verify(callHelper.finishCalls(["sip:viewer@example.org"]))
		} else if (data.opened) {
			tryVerify(() => webHelper.openedUrls().length > before)
			compare(webHelper.openedUrls()[webHelper.openedUrls().length - 1], data.opened)
		} else {
			wait(200)
			compare(webHelper.openedUrls().length, before)
			compare(chatHelper.callAddresses().length, calls)
		}
		// The pointer leaves the text: no override cursor stays.
		mouseMove(testCase, testCase.width - 2, testCase.height - 2)
		tryVerify(() => !chatHelper.hasOverrideCursor())
	}

	function test_mentionOpensTheContact() {
		const previous = screenHelper.appMainWindow()
		const main = createTemporaryObject(mainWindowComponent, testCase)
		appHelper.setAppMainWindow(main)
		const item = content([{text: "x"}])
		tryVerify(() => texts(item).length === 1)
		texts(item)[0].activateLink("mention:sip:al@x")
		tryVerify(() => main.contacts.length === 1)
		compare(main.contacts[0], "new sip:al@x")
		appHelper.setAppMainWindow(previous)
	}

	function invitation(meeting) {
		const item = content([{calendar: Object.assign({subject: "Quarterly review", start: new Date(2027, 0, 12, 10, 0),
		                                               minutes: 90}, meeting)}], false)
		tryVerify(() => findChild(item, "invitationBubble") !== null)
		return findChild(item, "invitationBubble")
	}

	// The state line, its colour and the Join button over states, the meetings switch and participants.
	function test_invitationStates_data() {
		const rows = []
		for (const state of [0, 1, 2])
			for (const meetingsOff of [false, true])
				for (const participants of [0, 3])
					rows.push({tag: ["new", "updated", "cancelled"][state] + (meetingsOff ? ", meetings off" : "")
					                + ", " + participants + " participants",
					           state: state, meetingsOff: meetingsOff, participants: participants})
		return rows
	}
	function test_invitationStates(data) {
		SettingsCpp.disableMeetingsFeature = data.meetingsOff
		tryCompare(SettingsCpp, "disableMeetingsFeature", data.meetingsOff)
		const bubble = invitation({state: data.state, participants: data.participants, description: ""})
		tryCompare(bubble.conferenceInfo, "state", data.state)
		const stateText = findChild(bubble, "stateText")
		compare(stateText.visible, data.state !== 0)
		if (data.state === 1) {
			compare(stateText.text, "Meeting has been updated :")
			verify(Qt.colorEqual(stateText.color, DefaultStyle.warning_600))
		} else if (data.state === 2) {
			compare(stateText.text, "Meeting has been cancelled :")
			verify(Qt.colorEqual(stateText.color, DefaultStyle.danger_500_main))
		}
		compare(findChild(bubble, "subject").text, "Quarterly review")
		// No description and no participants: the header alone.
		compare(findChild(bubble, "detailsControl").visible, data.participants > 0)
		compare(findChild(bubble, "participantsRow").visible, data.participants > 0)
		compare(findChild(bubble, "joinButton").visible,
		        data.participants > 0 && !data.meetingsOff && data.state !== 2)
		if (data.participants > 0)
			compare(findChild(bubble, "participantCount").text, "3 participants")
		SettingsCpp.disableMeetingsFeature = false
	}

	function test_invitationDetails() {
		const bubble = invitation({participants: 1, description: "Agenda <img src=x> & notes at www.example.org"})
		compare(findChild(bubble, "participantCount").text, "1 participant")
		const description = findChild(bubble, "description")
		tryVerify(() => description.text !== "")
		// The markup typed stays characters: no picture, the text shown as written.
		compare(description.textFormat, Text.RichText)
		verify(description.text.indexOf("<img") < 0)
		verify(description.text.indexOf("&lt;img") >= 0 || description.text.indexOf("\u2063") >= 0)
		compare(findChild(bubble, "dateLine").text, new Date(2027, 0, 12, 10, 0).toLocaleString(Qt.locale(), "dddd d MMMM yyyy"))
		compare(findChild(bubble, "dayNumber").text, "12")
		verify(findChild(bubble, "timeLine").text.startsWith("from 10:00 to 11:30 (UTC"))
	}

	function test_invitationOffset_data() {
		return [
			{tag: "Kolkata", zone: "Asia/Kolkata", start: new Date(Date.UTC(2027, 0, 12, 4, 30)), offset: "(UTC+5.5)"},
			{tag: "UTC", zone: "UTC", start: new Date(Date.UTC(2027, 0, 12, 10, 0)), offset: "(UTC0)"},
			{tag: "five hours behind", zone: "Etc/GMT+5", start: new Date(Date.UTC(2027, 0, 12, 15, 0)), offset: "(UTC-5)"},
			// Seen in January, a meeting in July has summer's offset.
			{tag: "Paris, July meeting", zone: "Europe/Paris", now: new Date(Date.UTC(2027, 0, 5, 9, 0)),
			 start: new Date(Date.UTC(2027, 6, 12, 8, 0)), offset: "(UTC+2)"},
		]
	}
	function test_invitationOffset(data) {
		appHelper.setTimeZone(data.zone)
		if (data.now)
			appHelper.setNow(data.now)
		const bubble = invitation({start: data.start, participants: 3, minutes: 60})
		const line = findChild(bubble, "timeLine").text
		verify(line.endsWith(data.offset), line)
		if (data.now)
			appHelper.setNow(new Date(NaN))
	}

	// Join puts the calls window on the meeting's waiting room.
	function test_join() {
		const bubble = invitation({participants: 3})
		tryVerify(() => findChild(bubble, "joinButton").visible)
		mouseClick(findChild(bubble, "joinButton"))
		let window = null
		tryVerify(() => (window = screenHelper.appCallsWindow()) !== null && window.visible, 5000)
		tryVerify(() => findChild(window.contentItem, "waitingRoom") !== null, 5000)
		UtilsCpp.closeCallsWindow()
	}

	// A right press on the details block reaches the message.
	function test_rightPressReachesTheMessage() {
		const bubble = invitation({participants: 3, description: "notes"})
		const item = bubble.parent
		let events = []
		item.mouseEvent.connect(event => events.push(event.button))
		const details = findChild(bubble, "detailsControl")
		mouseClick(details, 4, 4, Qt.RightButton)
		compare(events, [Qt.RightButton])
	}

	// The content of a one-file message, its tile made as the grid makes it.
	function tile(part, outgoing, properties) {
		const message = chatHelper.message("sip:anna@sip.kestrova.example", outgoing, [part])
		const proxy = createTemporaryObject(proxyComponent, testCase, {chatMessageGui: message})
		tryCompare(proxy, "count", 1)
		return createTemporaryObject(tileComponent, testCase, Object.assign({contentGui: proxy.getChatMessageContentAtIndex(0)},
		                                                                   properties || {}))
	}

	function test_tileLook_data() {
		return [
			{tag: "PNG", part: {file: "picture.png"}, look: "thumbnail", icon: AppIcons.fileImage},
			{tag: "one-frame GIF", part: {file: "one-frame.gif"}, look: "thumbnail", icon: AppIcons.fileImage},
			{tag: "three-frame GIF", part: {file: "three-frames.gif"}, look: "animation", icon: AppIcons.file},
			{tag: "MP4", part: {file: "clip.mp4"}, look: "thumbnail", icon: AppIcons.file, video: true},
			{tag: "PDF", part: {file: "paper.pdf"}, look: "card", icon: AppIcons.filePdf},
			{tag: "text", part: {file: "notes.txt"}, look: "card", icon: AppIcons.fileText},
			{tag: "script", part: {file: "cleanup.sh"}, look: "card", icon: AppIcons.file},
			{tag: "desktop entry", part: {file: "launcher.desktop"}, look: "card", icon: AppIcons.file},
			{tag: "PDF as a row", part: {file: "paper.pdf"}, look: "row", icon: AppIcons.filePdf, row: true},
			{tag: "received PNG", part: {received: "picture.png"}, look: "card", icon: AppIcons.file},
			{tag: "missing file", part: {missing: "gone.png"}, look: "card", icon: AppIcons.fileImage},
		]
	}
	function test_tileLook(data) {
		const part = data.part.file ? {file: fixture(data.part.file)}
		           : data.part.received ? {received: fixture(data.part.received)}
		           : {file: chatHelper.useNewDownloadFolder() + "/" + data.part.missing, size: 10}
		const view = tile(part, !data.part.received, data.row ? {showAsSquare: false} : {})
		compare(findChild(view, "thumbnailProvider").look, data.look)
		compare(view.imageSource, data.icon)
		if (data.look === "card" || data.look === "row")
			tryVerify(() => findChild(view, "typeIcon") !== null && findChild(view, "typeIcon").imageSource == data.icon)
		if (data.video)
			tryVerify(() => findChild(view, "videoPanel") && findChild(view, "videoPanel").visible)
	}

	function test_tileSize_data() {
		return [
			{tag: "0", size: 0, card: "0B", row: "0"},
			{tag: "1536", size: 1536, card: "1.5KB", row: "1536"},
			{tag: "3 GiB", size: 3 * 1024 * 1024 * 1024, card: "3GB", row: "3221225472"},
		]
	}
	function test_tileSize(data) {
		// A file not on the disk: the size is the one the message tells.
		const path = chatHelper.useNewDownloadFolder() + "/report.pdf"
		const card = tile({file: path, size: data.size}, true)
		tryVerify(() => findChild(card, "fileSize") !== null)
		compare(findChild(card, "fileSize").text, data.card)
		const row = tile({file: path, size: data.size}, true, {showAsSquare: false})
		tryVerify(() => findChild(row, "fileSize") !== null)
		compare(findChild(row, "fileSize").text, data.row)
	}

	// A press downloads a file not here, cancels a running transfer and opens a downloaded one; the ring shows
	// from the first progress on; only the left button acts.
	function test_tilePresses() {
		const view = tile({received: fixture("paper.pdf")}, false)
		const core = view.contentGui.core
		const downloads = createTemporaryObject(spyComponent, testCase, {target: core, signalName: "lDownloadFile"})
		const cancels = createTemporaryObject(spyComponent, testCase, {target: core, signalName: "lCancelDownloadFile"})
		const opens = createTemporaryObject(spyComponent, testCase, {target: core, signalName: "lOpenFile"})
		mouseClick(view, 5, 5, Qt.RightButton)
		compare(downloads.count + cancels.count + opens.count, 0)
		// During a transfer at 0 % the card keeps its name; from the first per cent, the ring.
		core.msgStateChanged(KestrovaEnums.ChatMessageState.StateFileTransferInProgress)
		verify(view.isTransferring)
		compare(findChild(view, "progressRing").visible, false)
		compare(findChild(view, "fileName").visible, true)
		core.fileOffset = Math.ceil(core.fileSize / 100)
		tryVerify(() => findChild(view, "progressRing").visible)
		compare(findChild(view, "fileName").visible, false)
		mouseClick(view)
		compare(cancels.count, 1)
		core.msgStateChanged(KestrovaEnums.ChatMessageState.StateDelivered)
		verify(!view.isTransferring)
		mouseClick(view)
		compare(downloads.count, 1)
		tryVerify(() => core.wasDownloaded, 10000)
		const before = webHelper.openedUrls().length
		mouseClick(view)
		compare(opens.count, 1)
		tryVerify(() => webHelper.openedUrls().length > before)
		verify(webHelper.openedUrls()[before].endsWith("/paper.pdf"))
	}

	// Received programs and desktop entries are shown in their folder, never run.
	function test_receivedDesktopEntryShowsItsFolder_data() {
		return [{tag: "desktop entry", file: "launcher.desktop", folder: true},
		        {tag: "script", file: "cleanup.sh", folder: true},
		        {tag: "text", file: "notes.txt", folder: false}]
	}
	function test_receivedDesktopEntryShowsItsFolder(data) {
		const folder = chatHelper.useNewDownloadFolder()
		const view = tile({received: fixture(data.file)}, false)
		const core = view.contentGui.core
		mouseClick(view)
		tryVerify(() => core.wasDownloaded, 10000)
		const before = webHelper.openedUrls().length
		mouseClick(view)
		tryVerify(() => webHelper.openedUrls().length > before)
		const opened = webHelper.openedUrls()[before]
		if (data.folder)
			compare(opened.replace(/\/$/, ""), "file://" + folder)
		else
			compare(opened, "file://" + folder + "/" + data.file)
	}

	// A right press on a tile of a message is left to the bubble underneath.
	function test_rightPressOnATileReachesTheBubble() {
		const holder = createTemporaryObject(pressHolderComponent, testCase)
		const view = createTemporaryObject(tileComponent, holder)
		const message = chatHelper.message("sip:anna@sip.kestrova.example", true, [{file: fixture("paper.pdf")}])
		const proxy = createTemporaryObject(proxyComponent, testCase, {chatMessageGui: message})
		tryCompare(proxy, "count", 1)
		view.contentGui = proxy.getChatMessageContentAtIndex(0)
		const opens = createTemporaryObject(spyComponent, testCase, {target: view.contentGui.core, signalName: "lOpenFile"})
		mouseClick(view, 10, 10, Qt.RightButton)
		compare(holder.rightPresses, 1)
		compare(opens.count, 0)
	}
}
