import QtQuick
import QtQuick as Quick
import QtQuick.Layouts
import QtTest
import ViewTest
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The module's Text, TemporaryText and ToolTip.
ViewTestCase {
	id: testCase
	name: "Text"
	when: windowShown
	visible: true
	width: 400
	height: 300

	readonly property string longText: "A long line of text that is far wider than the narrow layouts of these cases"

	Component {
		id: loneText
		Text {}
	}
	Component {
		id: metrics
		TextMetrics {}
	}
	Component {
		id: narrowLayout
		ColumnLayout {
			property alias label: label
			width: 120
			Text {
				id: label
				Layout.fillWidth: true
			}
		}
	}
	Component {
		id: stacked
		Column {
			property alias label: label
			property alias next: next
			Text {
				id: label
				text: "Stretched title"
			}
			Rectangle {
				id: next
				width: 10
				height: 10
			}
		}
	}

	Component {
		id: scrolledTexts
		Flickable {
			property alias empty: empty
			property alias hidden: hidden
			property alias label: label
			property alias longLabel: longLabel
			width: 300
			height: 200
			contentHeight: 4000
			Column {
				Text {
					id: empty
				}
				Text {
					id: hidden
					visible: false
					text: hidden.visible ? "Anna" : ""
				}
				Text {
					id: label
					text: "Anna"
				}
				Text {
					id: longLabel
					width: 300
					text: "word ".repeat(2001)
				}
			}
		}
	}

	// A view moving under its texts draws again only those too long to be drawn whole (Qt draws their visible
	// lines): an empty text, a hidden one and a label are left as they are, and one made long later follows.
	function test_scrollRedrawsOnlyLongTexts() {
		const flick = createTemporaryObject(scrolledTexts, testCase)
		verify(screenHelper.waitForFrame(flick))
		const redrawn = () => [flick.empty, flick.hidden, flick.label, flick.longLabel].map(t => screenHelper.contentToRedraw(t))
		compare(redrawn(), [false, false, false, false])
		flick.contentY += 40
		compare(redrawn(), [false, false, false, true])
		flick.empty.text = "word ".repeat(2001)
		flick.label.text = ""
		verify(screenHelper.waitForFrame(flick))
		flick.contentY += 40
		compare(redrawn(), [true, false, false, true])
	}

	function test_defaults() {
		const item = createTemporaryObject(loneText, testCase)
		compare(item.font.family, DefaultStyle.defaultFont)
		compare(item.font.pixelSize, Utils.getSizeWithScreenRatio(10))
		compare(item.font.weight, Typography.p1.weight)
		verify(Qt.colorEqual(item.color, DefaultStyle.main2_600))
		compare(item.textFormat, Text.PlainText)
		compare(item.wrapMode, Text.Wrap)
		compare(item.elide, Text.ElideRight)
		compare(item.scaleLettersFactor, 1.0)
	}

	// Left alone, as wide as the text on one line, whatever the font: never wrapped, even past its parent. The
	// advance width, or the one pixel more that the layout needs for some lines (those rows wrapped at the advance).
	function test_loneTextIsItsMeasuredWidth_data() {
		return [
			{tag: "short", text: "Hi", font: {}},
			{tag: "long", text: testCase.longText, font: {}},
			{tag: "long 7 px", text: testCase.longText, font: {pixelSize: 7}},
			{tag: "spaced 8 px", text: "x y z w", font: {pixelSize: 8}},
			{tag: "spaced 22 px", text: "x y z w", font: {pixelSize: 22}},
			{tag: "big bold", text: testCase.longText, font: {pixelSize: 30, weight: Font.Bold}},
			{tag: "bold 9 px", text: testCase.longText, font: {pixelSize: 9, weight: Font.Bold}},
			{tag: "markup", text: "<b>bold</b> and <i>more</i>", font: {}}
		]
	}
	function test_loneTextIsItsMeasuredWidth(data) {
		const item = createTemporaryObject(loneText, testCase, {text: data.text})
		for (const key in data.font)
			item.font[key] = data.font[key]
		const meter = createTemporaryObject(metrics, testCase, {text: data.text, font: item.font})
		verify(item.width === meter.advanceWidth || item.width === meter.advanceWidth + 1,
		       item.width + " for " + meter.advanceWidth)
		compare(item.lineCount, 1)
		compare(item.truncated, false)
		// A font change is measured again.
		const before = item.width
		item.font.pixelSize = item.font.pixelSize * 2
		verify(item.width > before * 1.5, item.width + " after " + before)
		compare(item.lineCount, 1)
	}

	function test_emptyTextIsZeroWideAndOneLineHigh() {
		const empty = createTemporaryObject(loneText, testCase)
		const one = createTemporaryObject(loneText, testCase, {text: "X"})
		compare(empty.width, 0)
		verify(empty.height > 0)
		compare(empty.height, one.height)
	}

	function test_layoutWidthWrapsAndLineLimitElides() {
		const layout = createTemporaryObject(narrowLayout, testCase)
		const label = layout.label
		label.text = testCase.longText
		screenHelper.waitForFrame(layout)
		compare(label.width, 120)
		verify(label.lineCount > 1, "lines " + label.lineCount)
		compare(label.truncated, false)
		const oneLine = label.height
		label.maximumLineCount = 1
		screenHelper.waitForFrame(layout)
		compare(label.lineCount, 1)
		compare(label.truncated, true)
		verify(label.height < oneLine)
		// Anchors on both sides give a width too.
		const anchored = createTemporaryObject(loneText, testCase, {text: testCase.longText})
		anchored.anchors.left = testCase.left
		anchored.anchors.right = testCase.left
		anchored.anchors.rightMargin = -100
		compare(anchored.width, 100)
		verify(anchored.lineCount > 1)
	}

	Component {
		id: stackedStretched
		Column {
			property alias label: label
			property alias next: next
			Text {
				id: label
				text: "Stretched title"
				scaleLettersFactor: 1.1
			}
			Rectangle {
				id: next
				width: 10
				height: 10
			}
		}
	}

	// The stretch is drawing only: the item and the next one in a column keep their places. Whether the page
	// declares it or sets it later.
	function test_scaleLettersLeavesGeometry_data() {
		return [{tag: "set later", declared: false}, {tag: "declared", declared: true}]
	}
	function test_scaleLettersLeavesGeometry(data) {
		const plain = createTemporaryObject(stacked, testCase)
		const stretched = createTemporaryObject(data.declared ? stackedStretched : stacked, testCase)
		if (!data.declared)
			stretched.label.scaleLettersFactor = 1.1
		screenHelper.waitForFrame(stretched)
		compare(stretched.label.height, plain.label.height)
		compare(stretched.label.width, plain.label.width)
		compare(stretched.next.y, plain.next.y)
		// The letters grow downwards from the top edge.
		const bottom = stretched.label.mapToItem(stretched, 0, stretched.label.height)
		fuzzyCompare(bottom.y, plain.label.height * 1.1, 0.01)
		const top = stretched.label.mapToItem(stretched, 0, 0)
		compare(top.y, 0)
	}

	// Markup from outside shows as the characters it is, and nothing it names is fetched.
	Component {
		id: temporaryComponent
		TemporaryText {}
	}
	Component {
		id: richReference
		Quick.Text {
			textFormat: Quick.Text.RichText
		}
	}
	function test_markupIsShownLiterally_data() {
		return [{tag: "Text", component: loneText}, {tag: "TemporaryText", component: temporaryComponent}]
	}
	function test_markupIsShownLiterally(data) {
		const markup = "<b>x</b>"
		const item = createTemporaryObject(data.component, testCase, {text: markup})
		const rich = createTemporaryObject(richReference, testCase, {text: markup, font: item.font})
		const meter = createTemporaryObject(metrics, testCase, {text: markup, font: item.font})
		compare(item.textFormat, Text.PlainText)
		fuzzyCompare(item.implicitWidth, meter.advanceWidth, 1)
		verify(rich.implicitWidth < item.implicitWidth / 2, rich.implicitWidth + " / " + item.implicitWidth)

		const port = webHelper.startHttpListener()
		verify(port > 0)
		// One address per row and per item: the engine keeps what it fetched.
		const path = "/picture-" + data.tag + ".png"
		const picture = "http://127.0.0.1:" + port + path
		item.text = '<img src="' + picture + '" width="40" height="40">'
		screenHelper.waitForFrame(item)
		// Literal: as wide as the markup string, not a 40-pixel picture.
		compare(item.lineCount, 1)
		verify(item.implicitHeight < 40, "height " + item.implicitHeight)
		// The same markup as rich text, given after, is fetched: the listener sees its request, and answers it
		// with 404. A fetch of the literal item's picture would have come before it.
		const richPicture = picture + "?rich"
		ignoreWarning(new RegExp("QQuickText: Error transferring " + richPicture.replace(/[.?]/g, "\\$&")
		                         + " - server replied: Not Found$"))
		logHelper.captureMessages()
		rich.text = '<img src="' + richPicture + '" width="40" height="40">'
		tryVerify(function () { return webHelper.httpConnectionCount() > 0 }, 5000)
		tryVerify(function () { return logHelper.capturedCount(1, richPicture) > 0 }, 5000)
		logHelper.stopCapture()
		wait(100)
		compare(webHelper.httpPaths(), [path + "?rich"])
		compare(webHelper.httpConnectionCount(), 1)
	}

	// Every case on one clock: [time after the first message, what is done], in fifths of the delay as the five
	// seconds had them; the item must be empty at about emptyAt and not before. A delay of 2500 ms keeps the
	// message given twice apart from the later one by more than the margins (-100 ms, +1000 ms) of the load.
	function test_temporaryTextClearsItself() {
		compare(createTemporaryObject(temporaryComponent, testCase).clearDelayMs, 5000)
		const delay = 2500
		const at = function (ms) { return ms * delay / 5000 }
		const cases = [
			{tag: "another message", steps: [[0, "set", "first"], [at(3000), "set", "second"]], emptyAt: at(8000)},
			{tag: "the same message", steps: [[0, "set", "first"], [at(3000), "set", "first"]], emptyAt: at(5000)},
			{tag: "written empty, then a message", steps: [[0, "set", "first"], [at(2000), "write", ""],
			                                              [at(3000), "set", "second"]], emptyAt: at(8000)},
			{tag: "setText empty", steps: [[0, "set", "first"], [at(1000), "setText", ""]], emptyAt: at(1000)}
		]
		const items = cases.map(function () {
			return createTemporaryObject(temporaryComponent, testCase, {clearDelayMs: delay})
		})
		const start = Date.now()
		const emptied = cases.map(function () { return -1 })
		const done = cases.map(function () { return 0 })
		// Until every item was emptied after its last step, or past the latest time allowed.
		const settled = function () {
			return cases.every(function (c, i) { return done[i] === c.steps.length && emptied[i] >= 0 })
		}
		while (Date.now() - start < at(8000) + 1500 && !settled()) {
			const now = Date.now() - start
			for (let i = 0; i < cases.length; ++i) {
				const steps = cases[i].steps
				while (done[i] < steps.length && steps[done[i]][0] <= now) {
					const step = steps[done[i]++]
					if (step[1] === "set" || step[1] === "setText")
						items[i].setText(step[2])
					else
						items[i].text = step[2]
					if (step[1] === "setText") {
						compare(items[i].text, "", cases[i].tag)
						compare(items[i].isVisible, false, cases[i].tag)
						emptied[i] = now
					}
				}
				if (done[i] === steps.length && emptied[i] < 0 && items[i].text === "")
					emptied[i] = now
				if (done[i] > 0 && emptied[i] < 0 && steps[done[i] - 1][2] !== "")
					compare(items[i].isVisible, true, cases[i].tag)
			}
			wait(20)
		}
		for (let i = 0; i < cases.length; ++i) {
			verify(emptied[i] >= cases[i].emptyAt - 100, cases[i].tag + ": empty at " + emptied[i])
			verify(emptied[i] <= cases[i].emptyAt + 1000, cases[i].tag + ": empty at " + emptied[i])
		}
	}

	Component {
		id: errorColumn
		ColumnLayout {
			property alias error: error
			property alias below: below
			spacing: 0
			TemporaryText {
				id: error
			}
			Rectangle {
				id: below
				width: 10
				height: 10
			}
		}
	}
	function test_temporaryTextEmptyKeepsOneLine() {
		const column = createTemporaryObject(errorColumn, testCase)
		screenHelper.waitForFrame(column)
		compare(column.error.visible, true)
		compare(column.error.width, 0)
		verify(column.below.y > 0)
		compare(column.below.y, column.error.height)
		verify(Qt.colorEqual(column.error.color, DefaultStyle.danger_500_main))
		compare(column.error.font.pixelSize, Typography.b3.pixelSize)
		compare(column.error.font.weight, Typography.b3.weight)
		compare(column.error.font.family, DefaultStyle.defaultFont)
	}

	Component {
		id: toolTipComponent
		Item {
			property alias tip: tip
			property int openedCount: 0
			anchors.fill: parent
			ToolTip {
				id: tip
				onOpened: parent.openedCount++
			}
		}
	}
	function test_toolTipWrapsInsideItsBackground() {
		const holder = createTemporaryObject(toolTipComponent, testCase)
		const tip = holder.tip
		compare(tip.delay, 1000)
		compare(tip.clip, true)
		compare(tip.background.opacity, 0.7)
		compare(tip.contentItem.opacity, 1)
		verify(Qt.colorEqual(tip.background.color, DefaultStyle.main2_200))
		tip.text = testCase.longText + " " + testCase.longText + " " + testCase.longText
		// Its delay is not this case's.
		tip.delay = 0
		tip.visible = true
		tryCompare(tip, "opened", true, 5000)
		verify(tip.width <= testCase.width, "width " + tip.width)
		verify(tip.contentItem.width <= tip.background.width)
		verify(tip.contentItem.lineCount > 1, "lines " + tip.contentItem.lineCount)
	}
	function test_toolTipShorterThanItsDelayNeverShows() {
		const holder = createTemporaryObject(toolTipComponent, testCase)
		holder.tip.text = "Short"
		holder.tip.visible = true
		wait(500)
		holder.tip.visible = false
		wait(1000)
		compare(holder.openedCount, 0)
	}
}
