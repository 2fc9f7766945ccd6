import QtQuick
import QtQuick.Controls.Basic as Control
import QtTest
import ViewTest
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The frame of a main tab: the left panel, the separator, and the right panel's empty state or stack.
ViewTestCase {
	id: testCase
	name: "AbstractMainPage"
	when: windowShown
	visible: true
	width: 1000
	height: 700

	Component {
		id: pageComponent
		AbstractMainPage {
			width: testCase.width
			height: testCase.height
			emptyListText: "<b>Nothing</b> yet"
			noItemButtonText: "Add one"
			newItemIconSource: AppIcons.plusCircle
			leftPanelContent: Rectangle {
				objectName: "listPlaceholder"
				anchors.fill: parent
				color: "red"
			}
		}
	}
	Component {
		id: detailComponent
		Rectangle {
			objectName: "detail"
			color: "blue"
		}
	}
	SignalSpy {
		id: spy
		signalName: "noItemButtonPressed"
	}

	function test_frame() {
		const page = createTemporaryObject(pageComponent, testCase)
		screenHelper.waitForFrame(page)
		const left = findChild(page, "leftPanel")
		const separator = findChild(page, "separator")
		const right = findChild(page, "rightPanel")
		compare(left.width, Utils.getSizeWithScreenRatio(404))
		compare(left.height, page.height)
		compare(findChild(page, "listPlaceholder").width, left.width)
		compare(separator.width, 1)
		compare(String(separator.color), String(Qt.color(DefaultStyle.main2_200)))
		compare(right.x, left.width + 1)
		compare(right.width, page.width - left.width - 1)
		compare(String(right.color), String(Qt.color(DefaultStyle.grey_100)))
		page.rightPanelColor = "#123456"
		compare(String(right.color), "#123456")
		compare(page.rightPanel, right)
	}

	// The stack's pages are clipped to the right panel; the empty state only while the panel is too small for it.
	// Each row: shown first at one size, then resized, then switched to the other of the empty state and the stack.
	// Sizes: "roomy" (the empty state fits with room to spare), "short", "narrow" or "small" (both) for it.
	function test_clip_data() {
		return [
			{tag: "empty state that fits", stack: false, size: "roomy", clip: false, resized: "small",
			 clipResized: true, clipSwitched: true},
			{tag: "empty state too short", stack: false, size: "short", clip: true, resized: "roomy",
			 clipResized: false, clipSwitched: true},
			{tag: "empty state too narrow", stack: false, size: "narrow", clip: true, resized: "roomy",
			 clipResized: false, clipSwitched: true},
			{tag: "stack, then a small empty state", stack: true, size: "roomy", clip: true, resized: "small",
			 clipResized: true, clipSwitched: true},
			{tag: "stack, then an empty state that fits", stack: true, size: "small", clip: true, resized: "roomy",
			 clipResized: true, clipSwitched: false}
		]
	}
	function test_clip(data) {
		const page = createTemporaryObject(pageComponent, testCase, {showDefaultItem: !data.stack})
		const left = findChild(page, "leftPanel")
		const right = findChild(page, "rightPanel")
		const empty = findChild(page, "defaultItem")
		function resize(size) {
			const tooNarrow = size === "narrow" || size === "small"
			const tooShort = size === "short" || size === "small"
			page.width = left.width + 1 + empty.implicitWidth + (tooNarrow ? -10 : 40)
			page.height = empty.implicitHeight + (tooShort ? -10 : 40)
		}
		resize(data.size)
		screenHelper.waitForFrame(page)
		compare(empty.visible, !data.stack)
		compare(page.rightPanelStackView.visible, data.stack)
		compare(right.clip, data.clip)
		resize(data.resized)
		compare(right.clip, data.clipResized)
		page.showDefaultItem = data.stack
		compare(right.clip, data.clipSwitched)
		// What the clip stands for: the empty state is whole inside the panel whenever it is not clipped.
		if (page.showDefaultItem && !right.clip)
			verify(empty.width <= right.width && empty.height <= right.height)
	}

	function test_emptyStateAndStack() {
		const page = createTemporaryObject(pageComponent, testCase, {rightPanelStackTopMargin: 12, rightPanelStackBottomMargin: 30})
		screenHelper.waitForFrame(page)
		const empty = findChild(page, "defaultItem")
		const stack = page.rightPanelStackView
		verify(empty.visible)
		verify(!stack.visible)
		const text = findChild(page, "emptyListText")
		compare(text.text, "<b>Nothing</b> yet")
		compare(text.textFormat, Text.PlainText)
		compare(text.font.pixelSize, Typography.h3.pixelSize)
		const image = findChild(page, "noItemImage")
		compare(image.source, Qt.resolvedUrl(AppIcons.noItemImage))
		compare(image.width, Utils.getSizeWithScreenRatio(359))
		compare(image.height, Utils.getSizeWithScreenRatio(314))
		const button = findChild(page, "noItemButton")
		compare(button.text, "Add one")
		compare(String(button.icon.source), AppIcons.plusCircle)

		// The button answers at the press, before any release.
		spy.target = page
		spy.clear()
		mousePress(button)
		compare(spy.count, 1)
		mouseRelease(button)
		compare(spy.count, 1)

		// Without the empty state: the stack, within its margins.
		page.showDefaultItem = false
		verify(!empty.visible)
		verify(stack.visible)
		stack.push(detailComponent)
		compare(stack.currentItem.objectName, "detail")
		const right = findChild(page, "rightPanel")
		compare(stack.y, 12)
		compare(stack.height, right.height - 42)
		compare(stack.width, right.width)
	}
}
