import QtQuick
import QtTest
import ViewTest
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// TextArea: the placeholder, hover and pointer, the background slot and Tab.
ViewTestCase {
	id: testCase
	name: "TextArea"
	when: windowShown
	visible: true
	width: 600
	height: 400

	Component {
		id: areaComponent
		TextArea {
			x: 50
			y: 50
			width: 300
			height: 80
			placeholderText: "Describe it"
		}
	}
	Component {
		id: otherComponent
		TextEdit {
			objectName: "other"
			x: 400
			y: 300
			width: 100
			height: 30
		}
	}
	Component {
		id: backgroundComponent
		Rectangle {
			objectName: "bg"
			anchors.fill: parent
			color: "red"
		}
	}

	function placeholderOf(area) {
		return findChild(area, "placeholder")
	}

	function test_placeholder_data() {
		return [
			{tag: "empty, unfocused", text: "", focused: false, shown: true},
			{tag: "empty, focused", text: "", focused: true, shown: false},
			{tag: "text, unfocused", text: "x", focused: false, shown: false},
			{tag: "text, focused", text: "x", focused: true, shown: false}
		]
	}
	function test_placeholder(data) {
		const area = createTemporaryObject(areaComponent, testCase, {text: data.text})
		const other = createTemporaryObject(otherComponent, testCase)
		if (data.focused)
			area.forceActiveFocus()
		compare(placeholderOf(area).visible, data.shown)
		// Leaving an emptied area shows it again.
		area.text = ""
		other.forceActiveFocus()
		verify(placeholderOf(area).visible)
		compare(placeholderOf(area).x, area.leftPadding)
		compare(placeholderOf(area).text, "Describe it")
		fuzzyCompare(placeholderOf(area).y + placeholderOf(area).height / 2, area.height / 2, 1)
	}

	function test_placeholderColourFollowsUntilSet() {
		const area = createTemporaryObject(areaComponent, testCase)
		area.color = "#123456"
		compare(String(placeholderOf(area).color), "#123456")
		area.placeholderTextColor = "#abcdef"
		area.color = "#654321"
		compare(String(placeholderOf(area).color), "#abcdef")
	}

	function test_hover_data() {
		return [{tag: "tracking", enabled: true}, {tag: "off", enabled: false}]
	}
	function test_hover(data) {
		const area = createTemporaryObject(areaComponent, testCase, {hoverEnabled: data.enabled})
		const hoverArea = findChild(area, "hoverArea")
		mouseMove(testCase, 10, 10)
		verify(!area.hovered)
		mouseMove(area, 20, 20)
		tryCompare(area, "hovered", data.enabled)
		if (data.enabled)
			compare(hoverArea.cursorShape, Qt.IBeamCursor)
		mouseMove(testCase, 10, 10)
		tryCompare(area, "hovered", false)
		compare(hoverArea.cursorShape, Qt.ArrowCursor)
	}

	// The hover area lies over the text, yet a click places the caret and a drag selects.
	function test_mouseReachesTheEditor() {
		const area = createTemporaryObject(areaComponent, testCase, {text: "hello world", selectByMouse: true})
		area.cursorPosition = 0
		const x = area.width - 20
		const y = area.topPadding + 5
		const expected = area.positionAt(x, y)
		verify(expected > 0)
		mouseClick(area, x, y)
		verify(area.activeFocus)
		compare(area.cursorPosition, expected)
		mouseDrag(area, area.leftPadding + 1, y, area.width - 20, 0)
		verify(area.selectedText.length > 0)
	}

	function test_backgroundCoversTheAreaBehindTheText() {
		const area = createTemporaryObject(areaComponent, testCase)
		const bg = createTemporaryObject(backgroundComponent, testCase)
		area.background = [bg]
		const container = findChild(area, "backgroundContainer")
		compare(bg.parent, container)
		compare(bg.width, area.width)
		compare(bg.height, area.height)
		verify(container.z < 0)
	}

	function test_tab_data() {
		return [{tag: "with a target", target: true}, {tag: "without", target: false}]
	}
	function test_tab(data) {
		const area = createTemporaryObject(areaComponent, testCase, {text: "abc"})
		const other = createTemporaryObject(otherComponent, testCase)
		if (data.target)
			area.KeyNavigation.tab = other
		area.forceActiveFocus()
		area.cursorPosition = 3
		keyClick(Qt.Key_Tab)
		if (data.target) {
			verify(other.activeFocus)
			compare(area.text, "abc")
		} else {
			verify(area.activeFocus)
			compare(area.text, "abc\t")
		}
	}
}
