import QtQuick
import QtTest
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The emoji picker's catalogue scrolled from its first category to its last and back, twice, at a steady speed,
// beside a list of plain text rows as high as the picker's (a title row per category, a row per line of cells)
// scrolled the same way in the same window: the time between the frames (p50, p95, p99). Run by bench/emoji-scroll
// under Xvfb; it prints its figures and fails when the picker's p95 or p99 is over 1.15x the plain list's.
// The program's own main window, which the views' test program shows as its core starts, is hidden while the lists
// scroll: each restart of Qt Quick's animation driver (a programmatic scroll starts the list's velocity timeline)
// asks every window for a frame, and that window's full-size frame, swapped beside the bench's, made the frames
// that came with it miss their turn, on one list more than on the other.
TestCase {
	id: bench
	name: "EmojiScroll"
	when: windowShown
	visible: true
	width: 420
	height: 320

	property var frameTimes: []
	property double lastFrame: 0
	property var list: null
	property int step: 0
	property int passes: 0
	property bool down: true

	Component {
		id: pickerComponent
		EmojiPicker {
			width: 393
			height: 291
		}
	}
	// The baseline: one plain text per row, the rows as high as the catalogue's.
	Component {
		id: plainComponent
		ListView {
			required property var heights
			reuseItems: true
			clip: true
			boundsBehavior: Flickable.StopAtBounds
			model: heights
			delegate: Text {
				required property int index
				required property var modelData
				height: modelData
				text: "row " + index
			}
		}
	}

	function percentile(values, p) {
		const sorted = values.slice().sort((a, b) => a - b)
		return sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * p))]
	}
	function onFrame() {
		const now = Date.now()
		if (bench.lastFrame > 0)
			bench.frameTimes.push(now - bench.lastFrame)
		bench.lastFrame = now
		const list = bench.list
		if (list && bench.passes > 0) {
			const top = list.originY - list.topMargin
			const end = list.originY + list.contentHeight + list.bottomMargin - list.height
			if (bench.down) {
				list.contentY = Math.min(end, list.contentY + bench.step)
				if (list.contentY >= end)
					bench.down = false
			} else {
				list.contentY = Math.max(top, list.contentY - bench.step)
				if (list.contentY <= top) {
					bench.down = true
					--bench.passes
				}
			}
		}
		bench.Window.window.update()
	}
	// The list scrolled down and up twice from its top: the frame times.
	function scroll(list) {
		list.contentY = list.originY - list.topMargin
		wait(300)
		bench.frameTimes = []
		bench.lastFrame = 0
		bench.down = true
		bench.passes = 2
		bench.list = list
		const window = bench.Window.window
		window.frameSwapped.connect(bench.onFrame)
		window.update()
		tryVerify(() => bench.passes === 0, 600000, "scrolled")
		window.frameSwapped.disconnect(bench.onFrame)
		bench.list = null
		return bench.frameTimes
	}
	function figures(name, frames) {
		return name + ": " + frames.length + " frames; frame time p50 " + percentile(frames, 0.5) + " ms, p95 "
		       + percentile(frames, 0.95) + " ms, p99 " + percentile(frames, 0.99) + " ms"
	}

	function cleanup() {
		const main = screenHelper.appMainWindow()
		if (main)
			main.visible = true
	}

	function test_scrollTheCatalogue() {
		bench.step = Number(appHelper.environment("KV_BENCH_STEP") || "40")
		const main = screenHelper.appMainWindow()
		if (main)
			main.visible = false
		const picker = createTemporaryObject(pickerComponent, bench)
		const list = picker.list
		tryVerify(() => picker.titleRows.length === picker.categories.length && list.itemAtIndex(0) !== null, 10000)
		// The first pass makes the types and decodes the pictures once.
		const heights = picker.rows.map(row => (row.title ? picker.titleHeight : picker.cellSide) + row.gap)
		scroll(list)
		const mine = scroll(list)
		const plain = createTemporaryObject(plainComponent, bench, {
			heights: heights, x: list.x + list.leftMargin, y: list.y, width: list.width - list.leftMargin,
			height: list.height, topMargin: list.topMargin, bottomMargin: list.bottomMargin
		})
		picker.visible = false
		scroll(plain)
		const theirs = scroll(plain)
		const p95 = percentile(mine, 0.95) / percentile(theirs, 0.95)
		const p99 = percentile(mine, 0.99) / percentile(theirs, 0.99)
		console.log("emoji scroll: " + picker.categories.length + " categories, " + (heights.length - picker.categories.length)
		            + " lines of " + picker.columns + " cells, " + bench.step + " px a frame, down and up twice")
		console.log("emoji scroll: " + figures("picker", mine))
		console.log("emoji scroll: " + figures("plain list", theirs) + " (baseline)")
		const within = p95 <= 1.15 && p99 <= 1.15
		console.log("emoji scroll: budget p95 and p99 within 1.15x the plain list's: p95 " + p95.toFixed(2) + "x, p99 "
		            + p99.toFixed(2) + "x: " + (within ? "within" : "OVER"))
		verify(within, "p95 " + p95.toFixed(2) + "x, p99 " + p99.toFixed(2) + "x")
	}
}
