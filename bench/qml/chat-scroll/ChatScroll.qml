import QtQuick
import QtTest
import Kestrova

// A conversation of many messages of mixed contents (texts with links and emoji, files, calls between them)
// scrolled from the newest to the oldest at a steady speed, older pages loaded on the way: the time between the
// frames (p50, p95, p99), and the memory a row's delegate costs (the resident memory of many rows made at once,
// against the same list with only its visible rows), beside a list of plain text rows scrolled the same way in the
// same run. Run by bench/chat-scroll under Xvfb; it prints its figures and fails on a budget: p95 and p99 within
// 1.15x the plain list's, 256 KiB per row.
TestCase {
	id: bench
	name: "ChatScroll"
	when: windowShown
	visible: true
	width: 700
	height: 900

	property var frameTimes: []
	// The UI thread's part of each step: the list moved, its rows laid out, reused and bound.
	property var stepTimes: []
	property double lastFrame: 0
	property var list: null
	property int step: 0

	// The baseline: as many rows of one plain text, scrolled the same way.
	Component {
		id: plainComponent
		ListView {
			width: 640
			height: 860
			verticalLayoutDirection: ListView.BottomToTop
			reuseItems: true
			spacing: 4
			delegate: Text {
				required property int index
				width: 640
				height: 40
				text: "message " + index
			}
		}
	}
	Component {
		id: listComponent
		ChatMessagesListView {
			width: 640
			height: 860
			backgroundColor: DefaultStyle.grey_0
		}
	}

	function percentile(values, p) {
		const sorted = values.slice().sort((a, b) => a - b)
		return sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * p))]
	}
	function rows(list) {
		let made = 0
		const children = list.contentItem.children
		for (let i = 0; i < children.length; ++i)
			if (children[i].visible && children[i].height > 0 && children[i] !== list.headerItem && children[i] !== list.footerItem)
				++made
		return made
	}
	function onFrame() {
		const now = Date.now()
		if (bench.lastFrame > 0)
			bench.frameTimes.push(now - bench.lastFrame)
		bench.lastFrame = now
		// A steady speed: the same distance each frame, waiting at the top while a page comes.
		if (bench.list && !bench.list.atYBeginning) {
			const before = Date.now()
			bench.list.contentY = Math.max(bench.list.originY, bench.list.contentY - bench.step)
			bench.stepTimes.push(Date.now() - before)
		}
		bench.Window.window.update()
	}

	function test_scrollNewestToOldest() {
		// The program's own window waits on its start page beside the bench's, its busy icon turning a step every
		// ~230 ms: each step is a frame of that window drawn on the same cores, and it made a slow frame of whatever
		// list was measured (as the emoji bench found). Hidden while the frames are counted.
		const main = screenHelper.appMainWindow()
		if (main)
			main.visible = false
		const messages = Number(appHelper.environment("KV_BENCH_MESSAGES") || "10000")
		bench.step = Number(appHelper.environment("KV_BENCH_STEP") || "40")
		const texts = []
		for (let i = 0; i < messages; ++i)
			texts.push(i % 5 === 0 ? "see www.example.org/" + i + " \u{1F600}"
			                       : i % 3 === 0 ? "a longer message that wraps over a few lines of the bubble, number " + i
			                                     : "")
		const chat = chatHelper.history("sip:anna@sip.kestrova.example",
		                                {messages: messages, texts: texts, callEvery: 13})
		const list = createTemporaryObject(listComponent, bench, {chat: chat})
		tryVerify(() => list.count > 0 && !list.loading && list._positioned, 60000)
		list.positionViewAtBeginning()
		wait(200)
		// Memory per row: the rows of a long stretch made at once, against the visible ones alone; the stretch
		// loaded first (a page is 20 rows).
		const wanted = Math.min(messages, 200)
		while (list.count < wanted) {
			const before = list.count
			list.eventLogProxy.displayMore()
			tryVerify(() => list.count > before, 60000, "a page")
		}
		wait(200)
		const visibleRows = rows(list)
		const before = chatHelper.residentKiB()
		// Scrolled afterwards with the list's own margin of rows made ahead, as the program has it.
		const ownBuffer = list.cacheBuffer
		list.cacheBuffer = 20000
		// The rows of the buffer are made over several frames: until their number holds.
		let manyRows = rows(list)
		for (let settled = 0; settled < 3; ) {
			wait(300)
			const now = rows(list)
			settled = now === manyRows ? settled + 1 : 0
			manyRows = now
		}
		const after = chatHelper.residentKiB()
		list.cacheBuffer = ownBuffer
		wait(200)
		const perRow = (after - before) / Math.max(1, manyRows - visibleRows)

		bench.list = list
		const window = bench.Window.window
		window.frameSwapped.connect(bench.onFrame)
		window.update()
		const start = Date.now()
		tryVerify(() => list.count >= messages && list.atYBeginning, 3600000, "scrolled to the oldest")
		window.frameSwapped.disconnect(bench.onFrame)
		bench.list = null
		const seconds = (Date.now() - start) / 1000
		const p50 = percentile(bench.frameTimes, 0.5), p95 = percentile(bench.frameTimes, 0.95), p99 = percentile(bench.frameTimes, 0.99)
		const frames = bench.frameTimes.length
		const rowsLoaded = list.count
		const steps = bench.stepTimes
		bench.stepTimes = []
		list.destroy()

		const plain = createTemporaryObject(plainComponent, bench, {model: messages})
		plain.positionViewAtBeginning()
		bench.frameTimes = []
		bench.lastFrame = 0
		bench.list = plain
		window.frameSwapped.connect(bench.onFrame)
		window.update()
		tryVerify(() => plain.atYBeginning, 3600000, "baseline scrolled")
		window.frameSwapped.disconnect(bench.onFrame)
		bench.list = null
		const plain95 = percentile(bench.frameTimes, 0.95), plain99 = percentile(bench.frameTimes, 0.99)
		console.log("chat scroll: baseline, " + messages + " plain text rows, " + bench.frameTimes.length
		            + " frames; frame time p50 " + percentile(bench.frameTimes, 0.5) + " ms, p95 " + plain95 + " ms, p99 "
		            + plain99 + " ms; a step on the UI thread p50 " + percentile(bench.stepTimes, 0.5) + " ms, p99 "
		            + percentile(bench.stepTimes, 0.99) + " ms")
		console.log("chat scroll: " + messages + " messages, " + rowsLoaded + " rows, " + frames + " frames in "
		            + seconds.toFixed(1) + " s; frame time p50 " + p50 + " ms, p95 " + p95 + " ms, p99 " + p99
		            + " ms; a step on the UI thread p50 " + percentile(steps, 0.5) + " ms, p95 " + percentile(steps, 0.95)
		            + " ms, p99 " + percentile(steps, 0.99) + " ms; memory per row " + perRow.toFixed(1) + " KiB over "
		            + (manyRows - visibleRows)
		            + " rows (budget 256)")
		const ratio95 = p95 / plain95, ratio99 = p99 / plain99
		// Each budget judged on its own: one over says which.
		const verdict = within => within ? "within" : "OVER"
		console.log("chat scroll: budgets p95 and p99 within 1.15x the plain list's: p95 " + ratio95.toFixed(2) + "x "
		            + verdict(ratio95 <= 1.15) + ", p99 " + ratio99.toFixed(2) + "x " + verdict(ratio99 <= 1.15)
		            + "; memory per row within 256 KiB: " + perRow.toFixed(1) + " KiB " + verdict(perRow <= 256))
		verify(ratio95 <= 1.15, "p95 " + ratio95.toFixed(2) + "x the plain list's")
		verify(ratio99 <= 1.15, "p99 " + ratio99.toFixed(2) + "x the plain list's")
		verify(perRow <= 256, "per row " + perRow)
	}
}
