import QtQuick
import QtQuick.Window
import QtTest
import Kestrova

// The shared-media panel of a conversation of many pictures, and its documents panel, scrolled from the top to the
// bottom at a steady speed: the time between frames (p50, p95, p99, the longest), against a grid of the same cells
// holding plain rectangles, measured in the same run. Run by bench/qml-page under Xvfb; it prints its figures and
// fails when the panel's frames pass 16.7 ms at the 95th percentile (the longest frame is printed beside it: the
// budget is that none passes 16.7 ms, which a busy machine breaks for the baseline too).
TestCase {
	id: bench
	name: "SharedFilesScroll"
	when: windowShown
	visible: true
	width: 420
	height: 900

	property var frameTimes: []
	property double lastFrame: 0
	property var grid: null
	property int step: 0

	Component {
		id: plainComponent
		GridView {
			width: 400
			height: 860
			reuseItems: true
			cellWidth: Math.floor(width / 4)
			cellHeight: cellWidth
			delegate: Rectangle {
				required property int index
				width: 98
				height: 98
				color: index % 2 ? "#DFECF2" : "#9AABB5"
			}
		}
	}
	Component {
		id: panelComponent
		MessageSharedFilesInfos {
			width: 400
			height: 860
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
		if (bench.grid && !bench.grid.atYEnd)
			bench.grid.contentY = Math.min(bench.grid.contentHeight - bench.grid.height, bench.grid.contentY + bench.step)
		bench.Window.window.update()
	}
	// Scrolls the grid to its end; the frame times on the way.
	function scroll(grid) {
		bench.frameTimes = []
		bench.lastFrame = 0
		bench.grid = grid
		const window = bench.Window.window
		window.frameSwapped.connect(bench.onFrame)
		window.update()
		tryVerify(() => grid.atYEnd, 3600000, "scrolled to the end")
		window.frameSwapped.disconnect(bench.onFrame)
		bench.grid = null
		const times = bench.frameTimes
		return {frames: times.length, p50: percentile(times, 0.5), p95: percentile(times, 0.95),
		        p99: percentile(times, 0.99), longest: Math.max.apply(null, times)}
	}
	function report(what, f) {
		console.log("shared files: " + what + ", " + f.frames + " frames; frame time p50 " + f.p50 + " ms, p95 " + f.p95
		            + " ms, p99 " + f.p99 + " ms, longest " + f.longest + " ms")
	}

	function test_scrollFiveThousandFiles_data() {
		return [
			{tag: "medias", filter: ChatMessageFileProxy.FilterContentType.Medias, square: true},
			{tag: "documents", filter: ChatMessageFileProxy.FilterContentType.Documents, square: false},
		]
	}
	function test_scrollFiveThousandFiles(data) {
		const files = Number(appHelper.environment("KV_BENCH_FILES") || "5000")
		bench.step = Number(appHelper.environment("KV_BENCH_STEP") || "40")
		accountHelper.addAccount("sip:me@sip.kestrova.example", "Me", true)
		const plain = createTemporaryObject(plainComponent, bench, {model: files})
		report("baseline, " + files + " plain cells", scroll(plain))
		plain.destroy()

		const chat = panelsHelper.group(["sip:anna@sip.example.org"], data.square ? files : 0, data.square ? 0 : files)
		const panel = createTemporaryObject(panelComponent, bench, {chatGui: chat, filter: data.filter,
		                                                            showAsSquare: data.square})
		const grid = findChild(panel, "sharedFilesGrid")
		tryCompare(grid, "loading", false, 600000)
		compare(grid.count, files)
		wait(200)
		const figures = scroll(grid)
		report(files + " " + data.tag, figures)
		verify(figures.p95 <= 16.7, "p95 " + figures.p95)
	}
}
