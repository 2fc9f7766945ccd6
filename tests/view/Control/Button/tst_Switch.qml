import QtQuick
import QtQuick.Window
import QtTest
import ViewTest
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The switch: track colours, knob place and its 100 ms slide, focus border and shadow by the way focus came, the
// label's fade when disabled. (Sizes at given screen ratios: xcb_Selectors.qml.)
ViewTestCase {
	id: testCase
	name: "Switch"
	when: windowShown
	visible: true
	width: 400
	height: 200

	Component {
		id: switchComponent
		Item {
			property alias control: control
			property alias before: before
			width: 300
			height: 100
			Item {
				id: before
				width: 1
				height: 1
				activeFocusOnTab: true
			}
			Switch {
				id: control
				x: 20
				y: 20
				text: "Label"
			}
		}
	}
	Component {
		id: spyComponent
		SignalSpy {}
	}

	function init() {
		mouseMove(testCase, testCase.width - 1, testCase.height - 1)
	}
	function sameColour(actual, expected, what) {
		verify(Qt.colorEqual(actual, expected), what + ": " + actual + " instead of " + expected)
	}
	function make(properties) {
		const page = createTemporaryObject(switchComponent, testCase)
		for (const name in properties)
			page.control[name] = properties[name]
		const control = page.control
		return {
			page: page, control: control, track: findChild(control, "indicatorBackground"),
			knob: findChild(control, "knob"), shadow: findChild(control, "shadow"), label: findChild(control, "label")
		}
	}
	function activate() {
		const window = testCase.Window.window
		window.requestActivate()
		tryVerify(function () { return window.active })
	}

	function test_clickTogglesAndSlides() {
		const s = make({})
		const spy = createTemporaryObject(spyComponent, testCase, {target: s.control, signalName: "toggled"})
		sameColour(s.track.color, DefaultStyle.main2_400, "off track")
		sameColour(s.knob.color, DefaultStyle.grey_0, "knob")
		compare(s.knob.x, s.knob.margin)
		compare(s.track.border.width, 0)
		compare(s.shadow.visible, false)

		mouseClick(s.control)
		compare(s.control.checked, true)
		compare(spy.count, 1)
		sameColour(s.track.color, DefaultStyle.success_500_main, "on track")
		tryCompare(s.knob, "x", s.track.width - s.knob.width - s.knob.margin)

		// A click gives focus without the keyboard: no border, and the shadow stays while the focus lasts.
		verify(s.control.activeFocus)
		compare(s.control.keyboardFocus, false)
		compare(s.track.border.width, 0)
		mouseMove(testCase, testCase.width - 1, testCase.height - 1)
		tryCompare(s.control, "hovered", false)
		compare(s.control.shadowEnabled, true)
		compare(s.shadow.visible, true)
		compare(s.shadow.shadowOpacity, 0.5)
		s.page.before.forceActiveFocus()
		compare(s.control.shadowEnabled, false)
		compare(s.shadow.visible, false)
		compare(s.shadow.enabled, false)
		compare(s.shadow.shadowOpacity, 0)

		mouseClick(s.control)
		compare(s.control.checked, false)
		compare(spy.count, 2)
		tryCompare(s.knob, "x", s.knob.margin)
	}

	function test_keyboard() {
		const s = make({})
		activate()
		s.page.before.forceActiveFocus()
		keyClick(Qt.Key_Tab)
		verify(s.control.activeFocus)
		compare(s.control.keyboardFocus, true)
		sameColour(s.track.border.color, DefaultStyle.main2_900, "focus border")
		compare(s.track.border.width, Utils.getSizeWithScreenRatio(3))
		compare(s.shadow.visible, false)
		mouseMove(s.control, 5, s.control.height / 2)
		tryCompare(s.control, "hovered", true)
		compare(s.shadow.visible, true)
		compare(s.track.border.width, Utils.getSizeWithScreenRatio(3))

		const spy = createTemporaryObject(spyComponent, testCase, {target: s.control, signalName: "toggled"})
		keyClick(Qt.Key_Space)
		compare(s.control.checked, true)
		compare(spy.count, 1)
	}

	// From code the knob slides the same way, through intermediate places, and toggled stays silent.
	function test_checkedFromCode() {
		const s = make({})
		const spy = createTemporaryObject(spyComponent, testCase, {target: s.control, signalName: "toggled"})
		const places = []
		const record = function () { places.push(s.knob.x) }
		s.knob.xChanged.connect(record)
		const start = s.knob.x
		const end = s.track.width - s.knob.width - s.knob.margin
		s.control.checked = true
		compare(s.knob.x, start)
		sameColour(s.track.color, DefaultStyle.success_500_main, "track changes at once")
		tryCompare(s.knob, "x", end, 2000)
		s.knob.xChanged.disconnect(record)
		verify(places.some(function (x) { return x > start && x < end }), "no intermediate place: " + places)
		compare(spy.count, 0)
	}

	function test_disabled_data() {
		return [{tag: "off", checked: false, track: "main2_400"}, {tag: "on", checked: true, track: "success_500_main"}]
	}
	function test_disabled(data) {
		const s = make({checked: data.checked, enabled: false})
		sameColour(s.track.color, DefaultStyle[data.track], "track")
		sameColour(s.knob.color, DefaultStyle.grey_0, "knob")
		compare(s.label.opacity, 0.3)
		compare(s.control.opacity, 1)
		compare(s.track.opacity, 1)
		mouseClick(s.control)
		compare(s.control.checked, data.checked)
		s.control.enabled = true
		compare(s.label.opacity, 1)
	}

	function test_label_data() {
		return [{tag: "text", text: "Label"}, {tag: "no text", text: ""}]
	}
	function test_label(data) {
		const s = make({text: data.text})
		compare(s.label.text, data.text)
		compare(s.label.leftPadding, s.control.indicator.width + s.control.spacing)
		compare(s.label.font.pixelSize, Typography.p1.pixelSize)
		compare(s.label.font.weight, Typography.p1.weight)
		compare(s.label.verticalAlignment, Text.AlignVCenter)
		// The track is centred in the control whatever its height and paddings.
		s.control.height = 80
		s.control.topPadding = 30
		compare(s.control.indicator.y, (80 - s.control.indicator.height) / 2)
		compare(s.control.indicator.x, s.control.leftPadding)
	}
}
