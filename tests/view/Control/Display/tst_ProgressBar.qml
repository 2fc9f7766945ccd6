import QtQuick
import QtTest
import ViewTest
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The plain progress bar and the round one of file transfers.
ViewTestCase {
	id: testCase
	name: "ProgressBar"
	when: windowShown
	visible: true
	width: 400
	height: 300

	function s(size) {
		return Utils.getSizeWithScreenRatio(size)
	}

	Component {
		id: barComponent
		ProgressBar {
			width: 300
			height: testCase.s(28)
		}
	}
	Component {
		id: metricsComponent
		TextMetrics {
			font.pixelSize: testCase.s(10)
			font.weight: 700
			font.bold: true
		}
	}
	function label(bar) {
		return findChild(bar, "label")
	}

	function test_label_data() {
		return [
			{tag: "0", value: 0, text: "0%", centred: true},
			{tag: "2 of 3", value: 2 / 3, text: "67%", centred: false},
			{tag: "a half rounds up", value: 0.125, text: "13%", centred: false},
			{tag: "1", value: 1, text: "100%", centred: false}
		]
	}
	function test_label(data) {
		const bar = createTemporaryObject(barComponent, testCase, {value: data.value})
		screenHelper.waitForFrame(bar)
		const bodyBar = findChild(bar, "bar")
		compare(bar.padding, s(3))
		compare(bar.innerText, data.text)
		compare(label(bar).text, data.text)
		compare(bar.barWidth, data.value * bar.width)
		compare(bodyBar.width, bar.barWidth)
		compare(bar.centeredText, data.centred)
		// Centred over the track in the bar's colour, or inside the bar in white.
		compare(label(bar).parent, data.centred ? bodyBar.parent : bodyBar)
		verify(Qt.colorEqual(label(bar).color, data.centred ? DefaultStyle.info_500_main : DefaultStyle.grey_0))
		compare(label(bar).horizontalAlignment, Text.AlignHCenter)
		compare(label(bar).width, label(bar).parent.width)
		compare(label(bar).font.pixelSize, s(10))
		compare(label(bar).font.weight, 700)
		verify(Qt.colorEqual(bar.background.color, DefaultStyle.main2_100))
		verify(Qt.colorEqual(bodyBar.color, DefaultStyle.info_500_main))
		compare(bar.background.radius, s(50))
	}

	// A label exactly as wide as the bar is centred over the track.
	function test_tieCentres() {
		const metrics = createTemporaryObject(metricsComponent, testCase, {text: "50%"})
		const bar = createTemporaryObject(barComponent, testCase, {value: 0.5, width: metrics.width * 2})
		compare(bar.barWidth, metrics.width)
		compare(bar.centeredText, true)
		bar.width = metrics.width * 2 + 2
		compare(bar.centeredText, false)
	}

	function test_hiddenLabelStillFollows() {
		const bar = createTemporaryObject(barComponent, testCase, {value: 0, innerTextVisible: false})
		compare(label(bar).visible, false)
		compare(bar.centeredText, true)
		bar.value = 1
		compare(bar.centeredText, false)
		verify(Qt.colorEqual(bar.innerTextColor, DefaultStyle.grey_0))
		compare(label(bar).visible, false)
	}

	Component {
		id: roundComponent
		RoundProgressBar {}
	}
	function test_round_data() {
		return [
			{tag: "a quarter", to: 100, value: 25, sweep: 90, text: "25%"},
			{tag: "half of 50", to: 50, value: 25, sweep: 180, text: "25%"},
			{tag: "fraction", to: 100, value: 12.5, sweep: 45, text: "12.5%"},
			{tag: "full", to: 100, value: 100, sweep: 360, text: "100%"},
			{tag: "none", to: 100, value: 0, sweep: 0, text: "0%"}
		]
	}
	function test_round(data) {
		const ring = createTemporaryObject(roundComponent, testCase, {to: data.to, value: data.value})
		const shape = findChild(ring, "shape")
		compare(ring.text, data.text)
		compare(findChild(ring, "percentage").text, data.text)
		const arcs = []
		for (let i = 0; i < shape.data.length; ++i)
			if (shape.data[i].objectName === "pathProgress" || shape.data[i].objectName === "pathDial")
				arcs.push(shape.data[i])
		compare(arcs.length, 2)
		compare(arcs[0].pathElements[0].sweepAngle, 360)
		compare(arcs[0].pathElements[0].startAngle, -90)
		compare(arcs[1].pathElements[0].sweepAngle, data.sweep)
		compare(arcs[1].pathElements[0].startAngle, -90)
		compare(arcs[1].capStyle, Qt.RoundCap)
		compare(arcs[1].strokeWidth, s(3))
		verify(Qt.colorEqual(arcs[0].strokeColor, DefaultStyle.main1_100))
		verify(Qt.colorEqual(arcs[1].strokeColor, DefaultStyle.main1_500_main))
	}

	// 35 x 35 whatever the screen ratio; what is inside follows it.
	function test_roundGeometry() {
		const ring = createTemporaryObject(roundComponent, testCase, {value: 25})
		compare(ring.width, 35)
		compare(ring.height, 35)
		compare(ring.padding, s(3))
		const shape = findChild(ring, "shape")
		compare(shape.width, 35 - 2 * s(3) - 2 * s(2))
		compare(shape.progressionRadius, Math.round(Math.min(shape.width, shape.height) / 2 - s(3) / 2))
		compare(findChild(ring, "percentage").font.pixelSize, Typography.p4.pixelSize)
		compare(findChild(ring, "percentage").font.weight, Typography.p2.weight)
		// Nothing of the plain bar shows.
		compare(ring.background.children.length, 0)
		const baseBar = findChild(ring, "bar")
		verify(baseBar === null || !baseBar.visible)
	}
}
