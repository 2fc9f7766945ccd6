import QtQuick
import QtTest
import ViewTest
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

ViewTestCase {
	id: testCase
	name: "LabelButton"
	when: windowShown
	visible: true
	width: 300
	height: 200

	Component {
		id: labelButtonComponent
		LabelButton {
			x: 20
			y: 20
			button.icon.source: AppIcons.phone
			button.icon.width: Utils.getSizeWithScreenRatio(24)
			button.icon.height: Utils.getSizeWithScreenRatio(24)
		}
	}

	function init() {
		mouseMove(testCase, testCase.width - 1, testCase.height - 1)
	}

	function test_look() {
		const item = createTemporaryObject(labelButtonComponent, testCase, {label: "Call"})
		screenHelper.waitForFrame(item)
		const button = item.button
		const side = Utils.getSizeWithScreenRatio(56)
		compare(button.width, side)
		compare(button.height, side)
		compare(button.radius, Utils.getSizeWithScreenRatio(40))
		compare(button.leftPadding, Utils.getSizeWithScreenRatio(16))
		compare(button.topPadding, Utils.getSizeWithScreenRatio(16))
		verify(Qt.colorEqual(button.backgroundColor, DefaultStyle.main2_200))
		compare(item.spacing, Utils.getSizeWithScreenRatio(8))
		// The caption is centred under the button, in the paragraph font.
		compare(item.text.y, button.height + item.spacing)
		fuzzyCompare(item.text.x + item.text.width / 2, button.x + button.width / 2, 1)
		compare(item.text.font.pixelSize, Typography.p1.pixelSize)
		compare(item.text.font.weight, Typography.p1.weight)
		verify(Qt.colorEqual(item.text.color, DefaultStyle.main2_600))
	}

	// The icon: main2_600 at rest, a shade darker under the pointer, the grey record's main2_700 pressed.
	function test_iconColours() {
		const item = createTemporaryObject(labelButtonComponent, testCase, {label: "Call"})
		const button = item.button
		screenHelper.waitForFrame(item)
		verify(Qt.colorEqual(button.colorizationColor, DefaultStyle.main2_600))
		mouseMove(button, button.width / 2, button.height / 2)
		tryVerify(function () { return button.hovered })
		verify(Qt.colorEqual(button.colorizationColor, Qt.darker(DefaultStyle.main2_600, 1.05)))
		verify(Qt.colorEqual(button.backgroundColor, DefaultStyle.main2_300))
		mousePress(button, button.width / 2, button.height / 2)
		verify(Qt.colorEqual(button.colorizationColor, DefaultStyle.main2_700))
		verify(Qt.colorEqual(button.backgroundColor, DefaultStyle.main2_400))
		mouseRelease(button, button.width / 2, button.height / 2)
	}

	function test_labelNamesCaptionAndButton() {
		const item = createTemporaryObject(labelButtonComponent, testCase)
		compare(item.text.text, "")
		compare(item.button.Accessible.name, "")
		item.label = "Video call"
		compare(item.text.text, "Video call")
		compare(item.button.Accessible.name, "Video call")
		// Outside text stays plain.
		item.label = "<b>Mute</b>"
		compare(item.text.textFormat, Text.PlainText)
		compare(item.button.Accessible.name, "<b>Mute</b>")
	}

	function test_clickReachesTheCaller() {
		const item = createTemporaryObject(labelButtonComponent, testCase, {label: "Message"})
		let clicks = 0
		item.button.clicked.connect(function () { ++clicks })
		screenHelper.waitForFrame(item)
		mouseClick(item.button)
		compare(clicks, 1)
		// The caption is not the button.
		mouseClick(item.text)
		compare(clicks, 1)
	}
}
