import QtQuick
import QtTest
import ViewTest
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The horizontal tab bar of the pages.
ViewTestCase {
	id: testCase
	name: "TabBar"
	when: windowShown
	visible: true
	width: 600
	height: 300

	function s(size) {
		return Utils.getSizeWithScreenRatio(size)
	}

	Component {
		id: barComponent
		TabBar {
			spacing: 10
		}
	}
	function makeBar(properties) {
		const bar = createTemporaryObject(barComponent, testCase, properties)
		verify(bar)
		screenHelper.waitForFrame(bar)
		return bar
	}
	function text(bar, i) {
		return bar.itemAt(i).contentItem
	}
	function toolTip(tab) {
		for (let i = 0; i < tab.data.length; ++i)
			if (tab.data[i].objectName === "titleToolTip")
				return tab.data[i]
		return null
	}
	function park() {
		mouseMove(testCase, testCase.width - 1, testCase.height - 1)
	}

	function test_emptyModel_data() {
		return [{tag: "undefined", model: undefined}, {tag: "empty", model: []}]
	}
	function test_emptyModel(data) {
		const bar = makeBar({model: data.model, width: 300})
		compare(bar.count, 0)
		compare(bar.background.children[0].height, s(4))
		compare(bar.background.children[0].width, 300)
		verify(Qt.colorEqual(bar.background.children[0].color, DefaultStyle.grey_200))
	}

	function test_capitalisation_data() {
		return [
			{tag: "default", set: {}, shown: "Full Screen"},
			{tag: "mixed case", set: {capitalization: Font.MixedCase}, shown: "Full screen"}
		]
	}
	function test_capitalisation(data) {
		const properties = {model: ["Full screen", "Window"]}
		for (const key in data.set)
			properties[key] = data.set[key]
		const bar = makeBar(properties)
		const label = text(bar, 0)
		compare(label.text, "Full screen")
		compare(label.font.capitalization, data.set.capitalization ?? Font.Capitalize)
		// The drawn width is that of the text as shown.
		const metrics = createTemporaryQmlObject("import QtQuick; TextMetrics {}", testCase)
		metrics.font = label.font
		metrics.font.capitalization = Font.MixedCase
		metrics.text = data.shown
		fuzzyCompare(label.implicitWidth, metrics.advanceWidth, 2)
		compare(label.font.pixelSize, Typography.h3.pixelSize)
		compare(label.font.weight, Typography.h3.weight)
	}

	function test_naturalWidthsAndFlick() {
		const titles = []
		for (let i = 0; i < 18; ++i)
			titles.push(i === 7 ? "A much longer title than the others" : "Tab " + i)
		const bar = makeBar({model: titles, contentWidth: 400})
		compare(bar.count, 18)
		compare(bar.width, 400 + bar.leftPadding + bar.rightPadding)
		let total = 0
		for (let i = 0; i < 18; ++i) {
			const tab = bar.itemAt(i)
			compare(tab.width, tab.implicitWidth, "tab " + i)
			compare(text(bar, i).truncated, false, "tab " + i)
			total += tab.width
		}
		verify(bar.itemAt(7).width > bar.itemAt(6).width * 2)
		const list = bar.contentItem
		verify(list.contentWidth > list.width)
		verify(total > 400)
		// The row flicks; the current tab keeps its underline.
		bar.currentIndex = 0
		const underline = bar.itemAt(0).background.children[0]
		compare(underline.visible, true)
		// The list view re-estimates its content width as it scrolls: only the scrolling itself is checked.
		list.contentX = 50
		verify(list.contentX > 0, String(list.contentX))
		compare(underline.visible, true)
		compare(bar.itemAt(0).width, bar.itemAt(0).implicitWidth)
	}

	function test_markings() {
		park()
		const bar = makeBar({model: ["One", "Two", "Three"]})
		const underline = i => bar.itemAt(i).background.children[0]
		const shadow = i => bar.itemAt(i).background.children[1]
		compare(bar.currentIndex, 0)
		compare(underline(0).visible, true)
		compare(underline(0).height, s(5))
		verify(Qt.colorEqual(underline(0).color, DefaultStyle.main1_500_main))
		verify(Qt.colorEqual(text(bar, 0).color, DefaultStyle.main2_600))
		compare(underline(1).visible, false)
		verify(Qt.colorEqual(text(bar, 1).color, DefaultStyle.main2_400))
		compare(shadow(0).visible, false, "a current tab without focus casts no shadow")
		compare(shadow(0).shadowEnabled, true)
		compare(shadow(0).shadowOpacity, 0)

		// Hover: grey underline with its shadow.
		mouseMove(bar.itemAt(1), 5, 5)
		tryCompare(bar.itemAt(1), "hovered", true, 2000)
		compare(underline(1).visible, true)
		verify(Qt.colorEqual(underline(1).color, DefaultStyle.main2_400))
		compare(shadow(1).visible, true)
		compare(shadow(1).shadowOpacity, 0.5)
		compare(shadow(1).shadowEnabled, true)
		park()
		tryCompare(bar.itemAt(1), "hovered", false, 2000)
		compare(underline(1).visible, false)
		compare(shadow(1).visible, false)
		compare(shadow(1).shadowEnabled, true, "the effect's own switch never turns off")

		// A click moves the marking at once.
		mouseClick(bar.itemAt(2))
		compare(bar.currentIndex, 2)
		park()
		compare(underline(0).visible, false)
		compare(underline(2).visible, true)
		verify(Qt.colorEqual(text(bar, 2).color, DefaultStyle.main2_600))
	}

	function test_focusFrame() {
		park()
		const bar = makeBar({model: ["One", "Two", "Three"]})
		const frame = i => bar.itemAt(i).background.children[2]
		bar.itemAt(0).forceActiveFocus(Qt.TabFocusReason)
		compare(frame(0).visible, true)
		keyClick(Qt.Key_Tab)
		tryCompare(bar.itemAt(1), "activeFocus", true, 2000)
		compare(frame(0).visible, false)
		compare(frame(1).visible, true)
		compare(frame(1).border.width, 3)
		verify(Qt.colorEqual(frame(1).border.color, "black"))
		compare(frame(1).width, bar.itemAt(1).width)
		compare(frame(1).height, bar.itemAt(1).height)
		keyClick(Qt.Key_Backtab)
		tryCompare(bar.itemAt(0), "activeFocus", true, 2000)
		compare(frame(0).visible, true)
		// Focus from a click: no frame.
		mouseClick(bar.itemAt(2))
		if (bar.itemAt(2).activeFocus)
			compare(frame(2).visible, false)
		compare(frame(0).visible, false)
	}

	function test_cutTitleToolTip() {
		park()
		const bar = makeBar({model: ["Short", "First line\nsecond line"]})
		compare(text(bar, 0).truncated, false)
		compare(text(bar, 1).truncated, true)
		const tip = toolTip(bar.itemAt(1))
		compare(tip.text, "First line\nsecond line")
		compare(tip.delay, 1000)
		mouseMove(bar.itemAt(1), 5, 5)
		tryCompare(bar.itemAt(1), "hovered", true, 2000)
		wait(700)
		compare(tip.opened, false, "not before a second")
		tryCompare(tip, "opened", true, 2000)
		// A whole title gets no tip.
		const uncut = toolTip(bar.itemAt(0))
		mouseMove(bar.itemAt(0), 5, 5)
		tryCompare(tip, "visible", false, 2000)
		wait(1300)
		compare(uncut.visible, false)
		park()
	}

	function test_modelChangeRemakesTabs() {
		const bar = makeBar({model: ["One", "Two"]})
		bar.currentIndex = 1
		bar.model = ["A", "B", "C"]
		compare(bar.count, 3)
		compare(text(bar, 2).text, "C")
		compare(bar.itemAt(0).Accessible.name, "A")
	}
}
