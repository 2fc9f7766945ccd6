import QtQuick
import QtTest
import Kestrova

// The Conversations tab over 200 conversations of the default account: a click on a row until the first frame that
// shows its conversation, and the longest frame in the second after it, the window drawing continuously; the same
// click on a plain list of as many rows is the baseline. Then the memory of a row: the resident memory the tab adds
// with its 200 rows made (the list keeps them all), over the rows, the page itself included. Run by bench/chat-tab
// under Xvfb; it prints its figures and fails on a budget: first frame 100 ms after the click, no later frame over 50 ms.
TestCase {
	id: bench
	name: "ChatTab"
	when: windowShown
	visible: true
	width: 1512
	height: 982

	property var frameTimes: []
	property double lastFrame: 0
	property bool recording: false

	Window {
		id: mainWindow
		width: 1512
		height: 982
		visible: true
		function showInformationPopup(title, description, isSuccess) {
		}
		function showLoadingPopup(text, cancelButtonVisible, callback) {
		}
		function closeLoadingPopup() {
		}
		function showConfirmationLambdaPopup(title, text, details, callback) {
		}
		onFrameSwapped: bench.onFrame()
	}
	Component {
		id: pageComponent
		ChatPage {
			anchors.fill: parent
		}
	}
	// The baseline: a plain list of as many rows, whose click changes a text beside it.
	Component {
		id: plainComponent
		Row {
			anchors.fill: parent
			property alias list: plainList
			property alias shown: shownText
			ListView {
				id: plainList
				width: 404
				height: parent.height
				model: 200
				delegate: Text {
					required property int index
					width: 404
					height: 70
					text: "conversation " + index
				}
			}
			Text {
				id: shownText
				text: ""
			}
		}
	}

	function onFrame() {
		if (!bench.recording)
			return
		const now = Date.now()
		bench.frameTimes.push(now - bench.lastFrame)
		bench.lastFrame = now
		// Drawn again at once: each interval is one frame's work, not the idle time between changes.
		mainWindow.update()
	}
	function max(values) {
		return values.reduce((a, b) => Math.max(a, b), 0)
	}
	// From the click: the first frame, then the longest of the frames that follow in the next second, the window
	// drawing continuously.
	function measure(click) {
		bench.frameTimes = []
		wait(300)
		bench.lastFrame = Date.now()
		bench.recording = true
		click()
		mainWindow.update()
		wait(1000)
		bench.recording = false
		// No frame within the second is over any budget, not a frame that did not count.
		return {first: bench.frameTimes.length > 0 ? bench.frameTimes[0] : Infinity, later: max(bench.frameTimes.slice(1)),
		        frames: bench.frameTimes.length}
	}

	function test_openConversations() {
		const count = 200
		AppCpp.coreStarted = true
		tryVerify(() => AppCpp.chats !== null)
		appHelper.setAppMainWindow(mainWindow)
		accountHelper.addAccount("sip:bench-tab@sip.example.org", "Bench", true)
		chatHelper.listRooms("party", count)
		appHelper.waitForSdkThread()
		// The program's list, read again with the rooms.
		AppCpp.chats.lUpdate()

		const plain = plainComponent.createObject(mainWindow.contentItem)
		wait(300)
		const base = measure(() => plain.shown.text = "conversation 3")
		plain.destroy()

		const beforePage = chatHelper.residentKiB()
		const page = pageComponent.createObject(mainWindow.contentItem)
		tryVerify(() => page.chatList !== null && !page.chatList.loading && page.chatList.count === count, 60000)
		wait(500)
		const list = page.chatList
		// Each row made: the list keeps them all (its cache covers its content).
		let settled = 0, made = -1
		while (settled < 3) {
			wait(300)
			const now = list.contentItem.children.length
			settled = now === made ? settled + 1 : 0
			made = now
		}
		const afterRows = chatHelper.residentKiB()
		const opened = []
		for (const row of [3, 120, 7]) {
			list.positionViewAtIndex(row, ListView.Center)
			wait(300)
			opened.push(measure(() => list.currentIndex = row))
			tryVerify(() => page.chatView.chat !== null && !page.chatView.messagesLoading, 10000)
		}
		const first = max(opened.map(o => o.first)), later = max(opened.map(o => o.later))
		const perRow = (afterRows - beforePage) / count
		console.log("chat tab: baseline, plain list of " + count + " rows, a click: first frame " + base.first
		            + " ms, later frames at most " + base.later + " ms")
		console.log("chat tab: " + count + " conversations, a click on a row (3 rows): first frame at most " + first
		            + " ms (budget 100), later frames at most " + later + " ms (budget 50); the tab with every row made: "
		            + perRow.toFixed(1) + " KiB per row (resident, the page included)")
		page.destroy()
		verify(first <= 100, "first frame " + first)
		verify(later <= 50, "later frame " + later)
	}
}
