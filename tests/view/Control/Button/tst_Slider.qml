import QtQuick
import QtQuick.Window
import QtTest
import ViewTest
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The slider: covered part and handle at the ends and in between, focus border and groove shadow by the way focus
// came, the same look when disabled.
ViewTestCase {
	id: testCase
	name: "Slider"
	when: windowShown
	visible: true
	width: 400
	height: 200

	Component {
		id: sliderComponent
		Item {
			property alias control: control
			property alias before: before
			width: 360
			height: 100
			Item {
				id: before
				width: 1
				height: 1
				activeFocusOnTab: true
			}
			Slider {
				id: control
				x: 20
				y: 20
				width: 300
			}
		}
	}

	function init() {
		mouseMove(testCase, testCase.width - 1, testCase.height - 1)
	}
	function sameColour(actual, expected, what) {
		verify(Qt.colorEqual(actual, expected), what + ": " + actual + " instead of " + expected)
	}
	function make(properties) {
		const page = createTemporaryObject(sliderComponent, testCase)
		for (const name in properties)
			page.control[name] = properties[name]
		const control = page.control
		return {
			page: page, control: control, groove: findChild(control, "sliderBackground"),
			covered: findChild(control, "coveredPart"), knob: findChild(control, "handleRect"),
			grooveShadow: findChild(control, "grooveShadow"), handleShadow: findChild(control, "handleShadow")
		}
	}

	function test_positions_data() {
		return [
			{tag: "from", from: 0, to: 1, value: 0, position: 0},
			{tag: "to", from: 0, to: 1, value: 1, position: 1},
			{tag: "middle", from: 0, to: 1, value: 0.5, position: 0.5},
			{tag: "other range", from: -20, to: 20, value: -10, position: 0.25},
			{tag: "past the end", from: 0, to: 1, value: 3, position: 1}
		]
	}
	function test_positions(data) {
		const s = make({from: data.from, to: data.to, value: data.value})
		const c = s.control
		const handle = c.handle
		compare(s.groove.width, c.availableWidth)
		compare(c.background.x, c.leftPadding)
		fuzzyCompare(s.covered.width, data.position * s.groove.width, 1e-9)
		fuzzyCompare(handle.x, c.leftPadding + data.position * (c.availableWidth - handle.width), 1e-9)
		if (data.position === 0)
			compare(handle.x, c.leftPadding)
		if (data.position === 1) {
			compare(s.covered.width, s.groove.width)
			fuzzyCompare(handle.x + handle.width, c.leftPadding + c.availableWidth, 1e-9)
		}
		// The end of the covered part lies under the handle.
		const coveredEnd = c.background.x + s.covered.width
		verify(Math.abs(coveredEnd - (handle.x + handle.width / 2)) <= handle.width / 2 + 1e-9)
		// Both are centred on the content area's middle.
		fuzzyCompare(c.background.y + c.background.height / 2, c.topPadding + c.availableHeight / 2, 1e-9)
		fuzzyCompare(handle.y + handle.height / 2, c.topPadding + c.availableHeight / 2, 1e-9)
	}

	function test_look() {
		const s = make({value: 0.3})
		compare(s.control.background.implicitHeight, Utils.getSizeWithScreenRatio(4))
		compare(s.control.handle.width, Utils.getSizeWithScreenRatio(16))
		compare(s.groove.radius, Math.round(s.groove.height / 2))
		compare(s.knob.radius, Math.round(s.knob.height / 2))
		sameColour(s.groove.color, DefaultStyle.grey_850, "groove")
		sameColour(s.knob.color, DefaultStyle.grey_0, "knob")
		const stops = s.covered.gradient.stops
		compare(stops.length, 2)
		compare(s.covered.gradient.orientation, Gradient.Horizontal)
		sameColour(stops[0].color, DefaultStyle.main1_300, "gradient start")
		sameColour(stops[1].color, DefaultStyle.main1_500_main, "gradient end")
		compare(s.handleShadow.shadowEnabled, true)
		compare(s.handleShadow.shadowOpacity, 0.5)
		compare(s.knob.border.width, 0)
		compare(s.grooveShadow.visible, false)
		compare(s.grooveShadow.enabled, false)
	}

	function test_focus() {
		const s = make({value: 0.5})
		const window = testCase.Window.window
		window.requestActivate()
		tryVerify(function () { return window.active })
		s.page.before.forceActiveFocus()
		keyClick(Qt.Key_Tab)
		verify(s.control.activeFocus)
		compare(s.control.keyboardFocus, true)
		sameColour(s.knob.border.color, DefaultStyle.main2_900, "focus border")
		compare(s.knob.border.width, Utils.getSizeWithScreenRatio(3))
		compare(s.grooveShadow.visible, false)
		mouseMove(s.control, 5, s.control.height / 2)
		tryCompare(s.control, "hovered", true)
		compare(s.grooveShadow.visible, true)
		compare(s.grooveShadow.shadowOpacity, 0.5)
		keyClick(Qt.Key_Right)
		verify(s.control.value > 0.5)

		// Focus from a click: no border, the groove shadow while the focus lasts.
		mouseMove(testCase, testCase.width - 1, testCase.height - 1)
		s.page.before.forceActiveFocus()
		// The pointer comes in first, as a user's does: then it is known to have left.
		mouseMove(s.control, s.control.width * 0.8, s.control.height / 2)
		mouseClick(s.control, s.control.width * 0.8, s.control.height / 2)
		verify(s.control.activeFocus)
		compare(s.control.keyboardFocus, false)
		compare(s.knob.border.width, 0)
		mouseMove(testCase, testCase.width - 2, testCase.height - 2)
		tryCompare(s.control, "hovered", false)
		compare(s.grooveShadow.visible, true)
		s.page.before.forceActiveFocus()
		compare(s.grooveShadow.visible, false)
	}

	function test_disabledLooksTheSame() {
		const s = make({value: 0.4, enabled: false})
		sameColour(s.groove.color, DefaultStyle.grey_850, "groove")
		sameColour(s.knob.color, DefaultStyle.grey_0, "knob")
		compare(s.control.opacity, 1)
		compare(s.covered.opacity, 1)
		mouseClick(s.control, s.control.width * 0.9, s.control.height / 2)
		compare(s.control.value, 0.4)
	}
}
