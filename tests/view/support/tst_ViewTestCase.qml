import QtQuick
import QtQuick.Controls.Basic
import QtTest
import ViewTest

// The views' base case: its faster tryCompare and tryVerify still wait out their whole timeout before they fail,
// and report the line of the case that called them (the ctest entry fails on a line of the base itself). Clicks
// one after the other are never a double click, so cases need no pause between them.
ViewTestCase {
	id: testCase
	name: "ViewTestCase"
	when: windowShown
	visible: true
	width: 200
	height: 200

	property int value: 0

	Timer {
		id: later
		interval: 30
		onTriggered: testCase.value = 1
	}

	Component {
		id: targetsComponent
		Item {
			property int areaDoubles: 0
			property int buttonDoubles: 0
			property int buttonClicks: 0
			anchors.fill: parent
			MouseArea {
				width: parent.width
				height: parent.height / 2
				acceptedButtons: Qt.LeftButton | Qt.RightButton
				onDoubleClicked: parent.areaDoubles += 1
			}
			Button {
				y: parent.height / 2
				width: parent.width
				height: parent.height / 2
				onClicked: parent.buttonClicks += 1
				onDoubleClicked: parent.buttonDoubles += 1
			}
		}
	}
	Component {
		id: windowComponent
		Window {
			width: 200
			height: 200
			visible: true
		}
	}

	function init() {
		testCase.value = 0
	}

	function test_aLateValueIsSeen_data() {
		return [{tag: "tryCompare"}, {tag: "tryVerify"}]
	}
	function test_aLateValueIsSeen(data) {
		later.start()
		if (data.tag === "tryCompare")
			tryCompare(testCase, "value", 1)
		else
			tryVerify(() => testCase.value === 1)
		compare(later.running, false)
	}

	function test_aValueNeverSeenFailsAfterTheTimeout_data() {
		return [{tag: "tryCompare", timeout: 300}, {tag: "tryVerify", timeout: 300},
		        {tag: "tryCompare with a message", timeout: 120, message: "the value"}]
	}
	function test_aValueNeverSeenFailsAfterTheTimeout(data) {
		const start = Date.now()
		expectFailContinue("", "the value stays 0")
		if (data.tag.startsWith("tryCompare"))
			tryCompare(testCase, "value", 1, data.timeout, data.message)
		else
			tryVerify(() => testCase.value === 1, data.timeout)
		verify(Date.now() - start >= data.timeout, Date.now() - start)
	}

	function test_clicksOneAfterTheOtherAreNoDoubleClick_data() {
		return [{tag: "this window", window: false}, {tag: "a window of their own", window: true}]
	}
	function test_clicksOneAfterTheOtherAreNoDoubleClick(data) {
		const parent = data.window ? createTemporaryObject(windowComponent, testCase).contentItem : testCase
		if (data.window)
			verify(screenHelper.waitForFrame(parent))
		const targets = createTemporaryObject(targetsComponent, parent)
		const area = targets.children[0]
		const button = targets.children[1]
		for (let i = 0; i < 3; ++i) {
			mouseClick(area)
			mouseClick(area, 5, 5, Qt.RightButton)
			mousePress(area)
			mouseRelease(area)
			mouseClick(button)
		}
		compare(targets.areaDoubles, 0)
		compare(targets.buttonDoubles, 0)
		compare(targets.buttonClicks, 3)
		// A case's first click after the last click of another case, on a new item at the same place.
		const next = createTemporaryObject(targetsComponent, parent)
		mouseClick(next.children[0])
		mouseClick(next.children[1])
		compare(next.areaDoubles, 0)
		compare(next.buttonDoubles, 0)
		// The counters do count a double click.
		mouseDoubleClickSequence(next.children[0])
		mouseDoubleClickSequence(next.children[1])
		compare(next.areaDoubles, 1)
		compare(next.buttonDoubles, 1)
	}

	Component {
		id: stackComponent
		StackView {
			width: 100
			height: 100
			initialItem: Rectangle {}
		}
	}
	Component {
		id: pageComponent
		Rectangle {}
	}
	// A stack without slides shows each page at once, by push, replace and pop; with them it is busy a while.
	function test_aStackWithoutSlidesChangesAtOnce() {
		const sliding = createTemporaryObject(stackComponent, testCase)
		sliding.push(pageComponent)
		verify(sliding.busy)
		const stack = createTemporaryObject(stackComponent, testCase)
		withoutSlides(stack)
		const first = stack.currentItem
		const pushed = stack.push(pageComponent)
		verify(!stack.busy)
		compare(stack.currentItem, pushed)
		verify(pushed.visible)
		const replaced = stack.replace(pageComponent)
		verify(!stack.busy)
		compare(stack.currentItem, replaced)
		stack.pop()
		verify(!stack.busy)
		compare(stack.currentItem, first)
		verify(first.visible)
	}
}
