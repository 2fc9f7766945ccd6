import QtQuick
import QtQuick.Window
import QtTest
import ViewTest
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The check box: its outlined box, fill and mark, the same look for every kind of focus, no dimming when
// disabled, and clicks that toggle through the cursor area.
ViewTestCase {
	id: testCase
	name: "CheckBox"
	when: windowShown
	visible: true
	width: 400
	height: 200

	Component {
		id: boxComponent
		CheckBox {
			x: 20
			y: 20
		}
	}

	function init() {
		mouseMove(testCase, testCase.width - 1, testCase.height - 1)
	}
	function sameColour(actual, expected, what) {
		verify(Qt.colorEqual(actual, expected), what + ": " + actual + " instead of " + expected)
	}
	function parts(box) {
		return {area: findChild(box, "backgroundArea"), mark: findChild(box, "checkMark")}
	}

	function test_box() {
		const box = createTemporaryObject(boxComponent, testCase)
		const p = parts(box)
		compare(box.indicator.width, Utils.getSizeWithScreenRatio(20))
		compare(box.indicator.height, Utils.getSizeWithScreenRatio(20))
		compare(p.area.radius, Utils.getSizeWithScreenRatio(3))
		compare(p.area.border.width, Utils.getSizeWithScreenRatio(2))
		sameColour(p.area.border.color, DefaultStyle.main1_500_main, "border")
		sameColour(p.area.color, "transparent", "fill")
		compare(p.mark.visible, false)

		mouseClick(box)
		compare(box.checked, true)
		sameColour(p.area.color, DefaultStyle.main1_500_main, "checked fill")
		compare(p.mark.visible, true)
		sameColour(p.mark.colorizationColor, DefaultStyle.grey_0, "mark")
		compare(p.mark.width, p.area.width)
		// Clicked: it has the focus, and hovered; both show the same darker border.
		sameColour(p.area.border.color, DefaultStyle.main1_600, "hovered or focused")
		mouseMove(testCase, testCase.width - 1, testCase.height - 1)
		tryCompare(box, "hovered", false)
		verify(box.activeFocus)
		sameColour(p.area.border.color, DefaultStyle.main1_600, "focused")
		box.focus = false
		sameColour(p.area.border.color, DefaultStyle.main1_500_main, "rest")
		sameColour(p.area.color, DefaultStyle.main1_500_main, "still checked")
	}

	function test_keyboard() {
		const box = createTemporaryObject(boxComponent, testCase)
		testCase.Window.window.requestActivate()
		tryVerify(function () { return testCase.Window.window.active })
		box.forceActiveFocus(Qt.TabFocusReason)
		sameColour(parts(box).area.border.color, DefaultStyle.main1_600, "keyboard focus")
		keyClick(Qt.Key_Space)
		compare(box.checked, true)
	}

	function test_centredInALargerBox() {
		const box = createTemporaryObject(boxComponent, testCase, {width: 100, height: 60})
		compare(box.indicator.x, (100 - box.indicator.width) / 2)
		compare(box.indicator.y, (60 - box.indicator.height) / 2)
	}

	function test_disabled_data() {
		return [{tag: "unchecked", checked: false}, {tag: "checked", checked: true}]
	}
	function test_disabled(data) {
		const box = createTemporaryObject(boxComponent, testCase, {checked: data.checked, enabled: false})
		const p = parts(box)
		mouseMove(box, box.width / 2, box.height / 2)
		wait(20)
		compare(box.hovered, false)
		sameColour(p.area.border.color, DefaultStyle.main1_500_main, "border")
		sameColour(p.area.color, data.checked ? DefaultStyle.main1_500_main : "transparent", "fill")
		compare(box.opacity, 1)
		mouseClick(box)
		compare(box.checked, data.checked)
	}
}
