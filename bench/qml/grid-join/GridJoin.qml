import QtQuick
import QtTest
import Kestrova

// A tenth device joins a meeting shown as a grid of nine video tiles, in the calls window's layout: the time from
// the join to the first frame of the grid made anew, and the video renderers the new grid made. Run by
// bench/grid-join under Xvfb; it prints its figures and checks no budget.
TestCase {
	id: bench
	name: "GridJoin"
	when: windowShown
	visible: true
	width: 200
	height: 200

	Component {
		id: windowComponent
		CallsWindow {
			width: 1512
			height: 982
		}
	}

	property int frames: 0
	function median(values) {
		const sorted = values.slice().sort((a, b) => a - b)
		return sorted[Math.floor(sorted.length / 2)]
	}
	function grid(layout) {
		const item = findChild(layout, "callLayout").item
		return item && item.objectName === "gridView" ? findChild(item, "grid") : null
	}
	// The time of the next frame on screen after now.
	function nextFrame(window) {
		const before = bench.frames
		window.update()
		tryVerify(() => bench.frames > before, 5000)
		return Date.now()
	}

	function test_tenthDeviceJoinsANineTileGrid() {
		const runs = Number(appHelper.environment("KV_BENCH_RUNS") || "5")
		const window = createTemporaryObject(windowComponent, null)
		window.frameSwapped.connect(() => ++bench.frames)
		window.show()
		// The in-call item builds its layout asynchronously.
		let layout = null
		tryVerify(() => (layout = findChild(window.contentItem, "windowCallLayout")) !== null, 10000)
		const joins = [], renderers = [], plainFrames = []
		for (let run = 0; run < runs; ++run) {
			const parties = []
			for (let i = 1; i < 9; ++i)
				parties.push("sip:party" + i + "@example.org")
			const call = callHelper.meetingCall("Grid " + run, parties)
			verify(call)
			tryCompare(call.core, "isConference", true)
			call.core.lSetConferenceVideoLayout(KestrovaEnums.ConferenceLayout.Grid)
			tryCompare(call.core, "conferenceVideoLayout", KestrovaEnums.ConferenceLayout.Grid)
			for (const party of parties)
				verify(callHelper.setDeviceVideo(call, party, true))
			window.call = call
			tryCompare(layout, "participantDeviceCount", 9, 10000)
			tryVerify(() => grid(layout) && grid(layout).count === 9, 10000)
			waitForRendering(window.contentItem)
			// Settled: the frame of an unchanged window, the baseline of this run.
			let start = Date.now()
			plainFrames.push(nextFrame(window) - start)
			const made = videoHelper.cameraRegistrySize()
			const old = grid(layout)
			let counted = 0, built = 0
			const onCount = () => { if (!counted) counted = Date.now() }
			layout.participantDeviceCountChanged.connect(onCount)
			start = Date.now()
			verify(callHelper.joinParty(call, "sip:party9@example.org"))
			tryVerify(() => {
				if (!built && grid(layout) && grid(layout) !== old && grid(layout).count === 10)
					built = Date.now()
				return built > 0
			}, 10000)
			const framed = nextFrame(window)
			layout.participantDeviceCountChanged.disconnect(onCount)
			joins.push(framed - start)
			renderers.push(videoHelper.cameraRegistrySize())
			console.info("run " + run + ": join to first frame " + (framed - start) + " ms (device count on the UI thread "
			             + (counted - start) + " ms, the new grid's ten cells " + (built - start)
			             + " ms), renderers alive " + videoHelper.cameraRegistrySize() + " (before the join " + made + ")")
			window.call = null
			verify(callHelper.finishCalls([]))
		}
		console.info("grid join: " + runs + " runs, median join to the new grid's first frame " + median(joins)
		             + " ms (one frame: 16 ms; an unchanged window's frame here: " + median(plainFrames)
		             + " ms), video renderers of the new grid: " + median(renderers))
		verify(callHelper.finishCalls(["sip:viewer@example.org"]))
	}
}
