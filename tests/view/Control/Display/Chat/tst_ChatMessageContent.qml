import QtQuick
import QtTest
import ViewTest
import Kestrova
import SettingsCpp
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "../../../support/items.js" as Items

// What a message shows, on messages of the simulated service: the order of its contents, its only file large or
// its files as tiles, and its texts (alignment, emoji size, search, selection, links, mentions).
ViewTestCase {
	id: testCase
	name: "ChatMessageContent"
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
	function content(parts, outgoing, properties) {
		const message = chatHelper.message("sip:anna@sip.kestrova.example", outgoing === undefined ? true : outgoing, parts)
		const props = Object.assign({chatMessageGui: message, maxWidth: 450}, properties || {})
		return createTemporaryObject(contentComponent, testCase, props)
	}
	function texts(item) {
		return Items.itemsWith(item, "lastTextSelected")
	}
	function tilesOf(item) {
		return Items.itemsWith(findChild(item, "messageFilesList"), "showAsSquare")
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
		screenHelper.waitForFrame(item)
		// Each kind has a list of its own inside the content: compared in the content's coordinates.
		const voiceTop = voice.mapToItem(item, 0, 0).y
		const invitationTop = invitation.mapToItem(item, 0, 0).y
		verify(voiceTop < invitationTop, "voice above the invitation")
		verify(invitationTop + invitation.height <= text.mapToItem(item, 0, 0).y, "invitation above the text")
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
			// Decoded at that size, not at the file's, and playing.
			tryCompare(animated, "sourceSize", Qt.size(400, 200))
			const frame = animated.currentFrame
			tryVerify(() => animated.currentFrame !== frame, 5000, "the frames advance")
			compare(animated.sourceSize, Qt.size(400, 200))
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
				screenHelper.waitForFrame(grid)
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
		screenHelper.waitForFrame(text)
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
		screenHelper.waitForFrame(text)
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
}
