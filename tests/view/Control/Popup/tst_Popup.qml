import QtQuick
import QtQuick.Controls.Basic as Control
import QtTest
import ViewTest
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The styled popup base: its underline under the body, its corners, and `hovered` following the pointer.
ViewTestCase {
	id: testCase
	name: "Popup"
	when: windowShown
	visible: true
	width: 500
	height: 400

	Component {
		id: popupComponent
		Popup {
			x: 50
			y: 50
			width: 200
			height: 120
			contentItem: Item {}
		}
	}
	Component {
		id: framelessComponent
		Popup {
			x: 50
			y: 50
			width: 200
			height: 120
			background: Rectangle { color: "#00000000" }
		}
	}

	function openPopup(component, properties) {
		const popup = createTemporaryObject(component, testCase, properties || {})
		verify(popup !== null)
		popup.open()
		tryCompare(popup, "opened", true)
		return popup
	}
	function part(popup, name) {
		const item = findChild(popup.background, name)
		verify(item !== null, name)
		return item
	}

	function test_underline_data() {
		return [
			{tag: "default radius", set: {}, radius: Utils.getSizeWithScreenRatio(16)},
			{tag: "straight strip", set: {radius: 0}, radius: 0},
			{tag: "own colour", set: {underlineColor: "#123456"}, radius: Utils.getSizeWithScreenRatio(16),
			 colour: "#123456"}
		]
	}
	function test_underline(data) {
		const popup = openPopup(popupComponent, data.set)
		const underline = part(popup, "underline")
		const body = part(popup, "body")
		compare(body.width, popup.width)
		compare(body.height, popup.height)
		// The line shows 2 under the body, outside the popup's own rectangle.
		compare(underline.y, body.y)
		compare(underline.width, popup.width)
		compare(underline.height, popup.height + Utils.getSizeWithScreenRatio(2))
		compare(underline.radius, data.radius)
		compare(body.radius, data.radius)
		verify(Qt.colorEqual(underline.color, data.colour || DefaultStyle.main1_500_main))
		verify(Qt.colorEqual(body.color, DefaultStyle.grey_0))
		compare(popup.padding, 0)
	}

	function test_hovered() {
		const popup = openPopup(popupComponent)
		compare(popup.hovered, false)
		mouseMove(testCase, 150, 100)
		tryCompare(popup, "hovered", true)
		mouseMove(testCase, 400, 300)
		tryCompare(popup, "hovered", false)
		mouseMove(testCase, 150, 100)
		tryCompare(popup, "hovered", true)
		popup.close()
		tryCompare(popup, "visible", false)
		compare(popup.hovered, false)
	}

	function test_replacedBackgroundIsNeverHovered() {
		const popup = openPopup(framelessComponent)
		mouseMove(testCase, 150, 100)
		wait(50)
		compare(popup.hovered, false)
	}

	// A press on the bare surface neither closes the popup, nor moves the focus, nor reaches what lies beneath.
	function test_pressOnSurface() {
		const field = createTemporaryObject(fieldComponent, testCase)
		field.forceActiveFocus()
		const popup = openPopup(popupComponent)
		mouseClick(testCase, 150, 100)
		compare(popup.opened, true)
		verify(field.activeFocus)
		compare(field.clicks, 0)
	}
	Component {
		id: fieldComponent
		TextInput {
			property int clicks: 0
			width: 500
			height: 400
			MouseArea {
				anchors.fill: parent
				onClicked: parent.clicks++
			}
		}
	}
}
