import QtQuick
import QtTest
import ViewTest
import Kestrova

// A first-frame stamp under each render loop (ctest entries tst_view.FirstFrameStamp.<loop>): its line is logged
// once, as the first frame that shows its item is swapped, and not while the item is hidden or out of a window.
ViewTestCase {
	id: testCase
	name: "FirstFrameStamp"
	when: windowShown
	visible: true
	width: 320
	height: 240

	readonly property int infoMessage: 4

	Component {
		id: stampComponent
		FirstFrameStamp {}
	}
	Component {
		id: itemComponent
		Rectangle {
			width: 40
			height: 40
			color: "red"
		}
	}
	Component {
		id: spyComponent
		SignalSpy {
			signalName: "swapped"
		}
	}

	function init() {
		logHelper.captureMessages()
	}
	function cleanup() {
		logHelper.stopCapture()
	}

	function stampOf(item, message) {
		const stamp = createTemporaryObject(stampComponent, testCase, {item: item, message: message})
		return {stamp: stamp, spy: createTemporaryObject(spyComponent, testCase, {target: stamp})}
	}
	// Frames swapped with nothing reported: each one drawn anew.
	function verifyWaits(watched, message, frames) {
		for (let i = 0; i < frames; ++i)
			verify(screenHelper.waitForFrame(testCase))
		compare(watched.spy.count, 0)
		compare(watched.stamp.swappedAt, 0)
		compare(logHelper.capturedCount(infoMessage, message), 0)
	}
	// One line and one report, at a swap between the two times, and no second one after more frames.
	function verifyStampedOnce(watched, message, after) {
		watched.spy.wait(5000)
		const reported = Date.now()
		verify(watched.stamp.swappedAt >= after, watched.stamp.swappedAt + " < " + after)
		verify(watched.stamp.swappedAt <= reported)
		compare(logHelper.capturedCount(infoMessage, message), 1)
		for (let i = 0; i < 3; ++i)
			verify(screenHelper.waitForFrame(testCase))
		compare(watched.spy.count, 1)
		compare(logHelper.capturedCount(infoMessage, message), 1)
	}

	function test_shownItem() {
		const item = createTemporaryObject(itemComponent, testCase)
		const before = Date.now()
		const watched = stampOf(item, "First frame of a shown item")
		verifyStampedOnce(watched, "First frame of a shown item", before)
	}

	// Hidden (itself or by its parent), out of a window, or without a message: it waits, and the frame that shows
	// it is stamped.
	function test_waitsUntilShown_data() {
		return [{tag: "hidden"}, {tag: "hidden parent"}, {tag: "out of a window"}, {tag: "message set later"}]
	}
	function test_waitsUntilShown(data) {
		const parent = createTemporaryObject(itemComponent, testCase, {visible: data.tag !== "hidden parent"})
		const item = createTemporaryObject(itemComponent, data.tag === "out of a window" ? null : parent,
		                                   {visible: data.tag !== "hidden"})
		const message = "First frame of an item " + data.tag
		const watched = stampOf(item, data.tag === "message set later" ? "" : message)
		verifyWaits(watched, message, 3)
		const before = Date.now()
		if (data.tag === "hidden")
			item.visible = true
		else if (data.tag === "hidden parent")
			parent.visible = true
		else if (data.tag === "out of a window")
			item.parent = parent
		else
			watched.stamp.message = message
		verifyStampedOnce(watched, message, before)
	}

	// An item gone before a frame showed it, or a stamp gone before its item showed: nothing is logged, and the
	// frames go on.
	function test_goneBeforeAFrame_data() {
		return [{tag: "item"}, {tag: "stamp"}]
	}
	function test_goneBeforeAFrame(data) {
		const item = itemComponent.createObject(testCase, {visible: false})
		const stamp = stampComponent.createObject(testCase, {item: item, message: "First frame of something gone"})
		verify(screenHelper.waitForFrame(testCase))
		if (data.tag === "item") {
			item.destroy()
			wait(0)
			compare(stamp.item, null)
		} else {
			stamp.destroy()
			wait(0)
			item.visible = true
		}
		for (let i = 0; i < 3; ++i)
			verify(screenHelper.waitForFrame(testCase))
		compare(logHelper.capturedCount(infoMessage, "First frame of something gone"), 0)
		if (data.tag === "item") {
			compare(stamp.swappedAt, 0)
			stamp.destroy()
		} else {
			item.destroy()
		}
	}
}
