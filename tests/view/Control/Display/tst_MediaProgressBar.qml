import QtQuick
import QtTest
import ViewTest
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The voice-message bar: its end rule, seeking, time and button.
ViewTestCase {
	id: testCase
	name: "MediaProgressBar"
	when: windowShown
	visible: true
	width: 400
	height: 200

	function s(size) {
		return Utils.getSizeWithScreenRatio(size)
	}

	Component {
		id: barComponent
		MediaProgressBar {
			width: testCase.s(269)
			height: testCase.s(48)
			progressDuration: 10000
		}
	}
	Component {
		id: spyComponent
		SignalSpy {}
	}
	function makeBar(properties) {
		const bar = createTemporaryObject(barComponent, testCase, properties ?? {})
		verify(bar)
		return bar
	}
	function spy(bar, signalName) {
		return createTemporaryObject(spyComponent, testCase, {target: bar, signalName: signalName})
	}
	function part(bar, name) {
		return findChild(bar, name)
	}

	function test_defaults() {
		const bar = makeBar()
		compare(bar.padding, 0)
		compare(bar.to, 101)
		compare(bar.clip, true)
		compare(bar.refreshInterval, 5)
		compare(bar.running, false)
		compare(bar.value, 0)
		bar.progressPosition = 5000
		compare(bar.value, 50.5)
		compare(bar.barWidth, bar.width / 2)
		compare(part(bar, "progressOverlay").width, bar.width / 2)
	}

	// [settings, value given, expected afterwards].
	function test_endRule_data() {
		return [
			{tag: "100 is no end", set: {}, value: 100, ends: 0, running: true, after: 100, position: 4000},
			{tag: "100.5", set: {}, value: 100.5, ends: 1, running: false, after: 0, position: 0},
			{tag: "101", set: {}, value: 101, ends: 1, running: false, after: 0, position: 0},
			{tag: "above the range", set: {}, value: 250, ends: 1, running: false, after: 0, position: 0},
			{tag: "no reset", set: {resetAtEnd: false}, value: 101, ends: 1, running: false, after: 100,
			 position: 10000},
			{tag: "no reset, no block", set: {resetAtEnd: false, blockValueAtEnd: false}, value: 101, ends: 1,
			 running: false, after: 101, position: 4000},
			{tag: "no stop", set: {stopAtEnd: false}, value: 101, ends: 1, running: true, after: 0, position: 0}
		]
	}
	function test_endRule(data) {
		const bar = makeBar(data.set)
		const ends = spy(bar, "endReached")
		const refreshes = spy(bar, "refreshPositionRequested")
		bar.progressPosition = 4000
		bar.start()
		compare(bar.running, true)
		bar.value = data.value
		compare(ends.count, data.ends)
		compare(bar.running, data.running)
		compare(bar.value, data.after)
		compare(bar.progressPosition, data.position)
		// The refresh requests go on exactly while running.
		refreshes.clear()
		wait(100)
		compare(refreshes.count > 0, data.running, "requests " + refreshes.count)
		if (data.ends && !data.set.resetAtEnd === false) {
			// After a reset, the time shows the whole duration again and the icon is play.
			compare(part(bar, "time").text, "00:10")
		}
	}

	function test_startAndResume() {
		const bar = makeBar()
		bar.value = 40
		bar.resume()
		compare(bar.value, 40)
		compare(bar.running, true)
		bar.stop()
		compare(bar.running, false)
		bar.start()
		compare(bar.value, 0)
		bar.stop()
		// Held at 100 by the end without reset, resume starts again from 0.
		const held = makeBar({resetAtEnd: false})
		held.value = 101
		compare(held.value, 100)
		held.resume()
		compare(held.value, 0)
	}

	function test_noDuration_data() {
		return [{tag: "0", duration: 0}, {tag: "negative", duration: -5}]
	}
	function test_noDuration(data) {
		const bar = makeBar({progressDuration: data.duration})
		bar.progressPosition = 300
		compare(bar.value, 0)
		verify(isFinite(bar.barWidth))
		compare(part(bar, "time").text, "00:00")
	}

	function test_seek_data() {
		return [
			{tag: "middle of 10 s", duration: 10000, at: 1 / 2, ms: 5000},
			{tag: "left edge", duration: 10000, at: 0, ms: 0},
			{tag: "a third of 1 s", duration: 1000, at: 1 / 3, ms: 333}
		]
	}
	function test_seek(data) {
		const bar = makeBar({progressDuration: data.duration})
		// A width where the clicked points fall on whole pixels.
		bar.width = 300
		const seeks = spy(bar, "seekRequested")
		const area = part(bar, "seekArea")
		compare(area.width, 300)
		mouseClick(area, 300 * data.at, area.height - 2)
		compare(seeks.count, 1)
		compare(seeks.signalArguments[0][0], data.ms)
		compare(bar.value, 0)
		compare(bar.progressPosition, 0)
	}

	function test_time_data() {
		return [
			{tag: "999 ms", position: 999, duration: 5000, text: "00:00"},
			{tag: "61 s", position: 61000, duration: 70000, text: "01:01"},
			{tag: "an hour", position: 3600000, duration: 4000000, text: "01:00:00"},
			{tag: "not started", position: 0, duration: 5000, text: "00:05"}
		]
	}
	function test_time(data) {
		const bar = makeBar({progressDuration: data.duration, progressPosition: data.position})
		compare(part(bar, "time").text, data.text)
		compare(part(bar, "time").font.pixelSize, Typography.p1.pixelSize)
	}

	function test_buttonAndRecording() {
		const bar = makeBar()
		const button = part(bar, "playButton")
		const toggles = spy(bar, "playStopButtonToggled")
		compare(button.icon.source, AppIcons.playFill)
		compare(part(bar, "recordDot").visible, false)
		compare(part(bar, "timeRow").spacing, 0)
		bar.resume()
		compare(button.icon.source, AppIcons.pauseFill)
		bar.recording = true
		compare(button.icon.source, AppIcons.stopFill)
		compare(part(bar, "recordDot").visible, true)
		compare(part(bar, "timeRow").spacing, s(5))
		bar.stop()
		compare(button.icon.source, AppIcons.playFill)
		bar.start()
		compare(button.icon.source, AppIcons.stopFill)
		mouseClick(button)
		compare(toggles.count, 1)
		bar.stop()
	}
}
