import QtQuick
import QtQuick.Layouts
import QtTest
import ViewTest
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The menu entry: icon then a left-aligned one-line label, a shadow while hovered or focused.
ViewTestCase {
	id: testCase
	name: "IconLabelButton"
	when: windowShown
	visible: true
	width: 600
	height: 300

	Component {
		id: entryComponent
		IconLabelButton {
			x: 20
			y: 20
			width: 240
			text: "Settings"
			icon.source: AppIcons.settings
		}
	}

	function init() {
		mouseMove(testCase, testCase.width - 1, testCase.height - 1)
	}
	function s(n) {
		return Utils.getSizeWithScreenRatio(n)
	}
	function sameColour(actual, expected, what) {
		const a = Qt.color(actual)
		const b = Qt.color(expected)
		const channels = [[a.r, b.r], [a.g, b.g], [a.b, b.b], [a.a, b.a]]
		const same = channels.every(function (pair) { return Math.round(pair[0] * 255) === Math.round(pair[1] * 255) })
		verify(same, what + ": " + a + " instead of " + b)
	}
	function parts(entry) {
		return {icon: findChild(entry.contentItem, "buttonIcon"), label: findChild(entry.contentItem, "buttonText")}
	}

	function test_defaults() {
		const entry = createTemporaryObject(entryComponent, testCase)
		compare(entry.style, ButtonStyle.hoveredBackground)
		compare(entry.radius, s(5))
		compare(entry.spacing, s(5))
		compare(entry.textSize, Typography.p1.pixelSize)
		compare(entry.textWeight, Font.Normal)
		const p = parts(entry)
		compare(p.icon.width, s(24))
		compare(p.label.horizontalAlignment, Text.AlignLeft)
		compare(p.label.maximumLineCount, 1)
		sameColour(p.label.color, DefaultStyle.main2_500_main, "label")
		// Icon first, the label after the spacing, the spacer takes the rest.
		verify(p.label.x >= p.icon.x + p.icon.width + s(5) - 1)
		compare(entry.shadowEnabled, false)
	}

	function test_baseContentNotMade() {
		const entry = createTemporaryObject(entryComponent, testCase)
		compare(findChild(entry, "buttonLayouts"), null)
	}

	function test_hoverAndFocusShowTheShadow() {
		const entry = createTemporaryObject(entryComponent, testCase)
		// Made the first time it is wanted, then kept.
		compare(findChild(entry, "buttonShadow"), null)
		mouseMove(entry, 30, 10)
		tryCompare(entry, "hovered", true)
		const shadow = findChild(entry, "buttonShadow")
		compare(shadow.visible, true)
		compare(shadow.shadowOpacity, 0.5)
		sameColour(entry.backgroundColor, DefaultStyle.main2_100, "hovered")
		mouseMove(testCase, testCase.width - 1, testCase.height - 1)
		tryCompare(entry, "hovered", false)
		compare(shadow.visible, false)
		entry.forceActiveFocus()
		compare(shadow.visible, true)
	}

	function test_inverseLayout() {
		const entry = createTemporaryObject(entryComponent, testCase, {inverseLayout: true})
		const p = parts(entry)
		verify(p.icon.x > p.label.x, p.icon.x + " " + p.label.x)
		compare(p.icon.x + p.icon.width, entry.availableWidth)
		compare(p.label.horizontalAlignment, Text.AlignLeft)
	}

	function test_noIconKeepsItsRoom() {
		const entry = createTemporaryObject(entryComponent, testCase, {"icon.source": ""})
		const withIcon = createTemporaryObject(entryComponent, testCase, {y: 80})
		compare(parts(entry).label.x, parts(withIcon).label.x)
		// Bigger icons grow the icon box alone.
		const big = createTemporaryObject(entryComponent, testCase, {y: 140, "icon.width": s(32), "icon.height": s(32)})
		compare(parts(big).icon.width, s(32))
		compare(parts(big).icon.height, s(32))
		compare(parts(big).label.Layout.preferredWidth, parts(withIcon).label.Layout.preferredWidth)
	}

	function test_emptyAndLongLabels() {
		const empty = createTemporaryObject(entryComponent, testCase, {text: ""})
		compare(parts(empty).label.Layout.preferredWidth, 0)
		compare(parts(empty).icon.x, 0)
		const longEntry = createTemporaryObject(entryComponent, testCase,
		                                   {y: 80, text: "An entry whose label is much longer than the menu is wide"})
		const label = parts(longEntry).label
		compare(label.lineCount, 1)
		verify(label.truncated)
	}

	function test_boldOnHoverKeepsTheWidth() {
		const entry = createTemporaryObject(entryComponent, testCase)
		entry.style = ButtonStyle.noBackground
		entry.width = undefined
		const width = entry.implicitWidth
		const label = parts(entry).label
		compare(label.font.bold, false)
		mouseMove(entry, 10, 10)
		tryCompare(entry, "hovered", true)
		compare(label.font.bold, true)
		compare(entry.implicitWidth, width)
	}

	// The room reserved for the label is measured twice as heavy, within the weights fonts know.
	function test_measureWeight_data() {
		return [
			{tag: "normal", weight: Font.Normal},
			{tag: "demibold", weight: Font.DemiBold},
			{tag: "black", weight: Font.Black}
		]
	}
	function test_measureWeight(data) {
		const entry = createTemporaryObject(entryComponent, testCase, {textWeight: data.weight})
		const label = parts(entry).label
		verify(label.Layout.preferredWidth >= label.implicitWidth, label.Layout.preferredWidth + " " + label.implicitWidth)
	}
}
