import QtQuick
import QtTest
import ViewTest
import Kestrova
import SettingsCpp
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "../../../support/items.js" as Items

// The tile of one chat file, on files of the simulated service: its look and type icon, its size, its presses
// (download, cancel, open, a received program shown in its folder) and the buttons it leaves to the message.
ViewTestCase {
	id: testCase
	name: "FileView"
	when: windowShown
	visible: true
	width: 300
	height: 300

	property bool coreWasStarted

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
		id: toastsComponent
		// The main window's toasts, recorded.
		Window {
			property var toasts: []
			function showInformationPopup(title, description, isSuccess) {
				toasts = toasts.concat([[title, description, isSuccess]])
			}
		}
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
		// The 1000x500 animation decoded to fit the tile.
		if (data.look === "animation") {
			const animation = findChild(view, "animationLook")
			tryCompare(animation, "status", Image.Ready)
			tryCompare(animation, "sourceSize", Qt.size(95, 48))
			compare(animation.paintedWidth, 95)
		}
	}

	function test_tileSize_data() {
		return [
			{tag: "0", size: 0, card: "0B", row: "0B"},
			{tag: "1536", size: 1536, card: "1.5KB", row: "1.5KB"},
			{tag: "3 GiB", size: 3 * 1024 * 1024 * 1024, card: "3GB", row: "3GB"},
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
	// from the start of a transfer; only the left button acts.
	function test_tilePresses() {
		const view = tile({received: fixture("paper.pdf")}, false)
		const core = view.contentGui.core
		const downloads = createTemporaryObject(spyComponent, testCase, {target: core, signalName: "lDownloadFile"})
		const cancels = createTemporaryObject(spyComponent, testCase, {target: core, signalName: "lCancelDownloadFile"})
		const opens = createTemporaryObject(spyComponent, testCase, {target: core, signalName: "lOpenFile"})
		mouseClick(view, 5, 5, Qt.RightButton)
		compare(downloads.count + cancels.count + opens.count, 0)
		// A transfer shows its ring from 0 %: a small file may end before its first step is told.
		core.msgStateChanged(KestrovaEnums.ChatMessageState.StateFileTransferInProgress)
		verify(view.isTransferring)
		tryVerify(() => findChild(view, "progressRing").visible)
		compare(findChild(view, "fileName").visible, false)
		core.fileOffset = Math.ceil(core.fileSize / 100)
		compare(findChild(view, "progressRing").value, 1)
		mouseClick(view)
		compare(cancels.count, 1)
		core.msgStateChanged(KestrovaEnums.ChatMessageState.StateDelivered)
		verify(!view.isTransferring)
		// The end of the download it started is told.
		const previous = screenHelper.appMainWindow()
		const main = createTemporaryObject(toastsComponent, testCase)
		appHelper.setAppMainWindow(main)
		mouseClick(view)
		compare(downloads.count, 1)
		tryVerify(() => core.wasDownloaded, 10000)
		tryCompare(main, "toasts", [["Downloaded", "paper.pdf is in the download folder", true]])
		appHelper.setAppMainWindow(previous)
		const before = webHelper.openedUrls().length
		mouseClick(view)
		compare(opens.count, 1)
		tryVerify(() => webHelper.openedUrls().length > before)
		verify(webHelper.openedUrls()[before].endsWith("/paper.pdf"))
	}

	// A Tab stop with its frame while the keyboard is on it, Enter and Space acting as the press; none where its
	// holder says it is not one.
	function test_keyboard() {
		const window = testCase.Window.window
		window.requestActivate()
		tryCompare(window, "active", true)
		const view = tile({received: fixture("paper.pdf")}, false)
		const downloads = createTemporaryObject(spyComponent, testCase, {target: view.contentGui.core, signalName: "lDownloadFile"})
		const other = tile({file: "notes.txt"}, true, {keyboardReachable: false})
		verify(view.activeFocusOnTab)
		verify(!other.activeFocusOnTab)
		tryVerify(() => {
			view.forceActiveFocus(Qt.TabFocusReason)
			return view.activeFocus
		})
		verify(findChild(view, "focusFrame").visible)
		compare(view.Accessible.name, "paper.pdf")
		keyClick(Qt.Key_Return)
		compare(downloads.count, 1)
		view.focus = false
		verify(!findChild(view, "focusFrame").visible)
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
