import QtQuick
import QtTest
import ViewTest
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The three pill sizes and the round button: fonts, paddings, icon sizes and shape.
ViewTestCase {
	id: testCase
	name: "SizedButtons"
	when: windowShown
	visible: true
	width: 600
	height: 300

	Component {
		id: bigComponent
		BigButton {}
	}
	Component {
		id: mediumComponent
		MediumButton {}
	}
	Component {
		id: smallComponent
		SmallButton {}
	}
	Component {
		id: roundComponent
		RoundButton {}
	}

	function s(n) {
		return Utils.getSizeWithScreenRatio(n)
	}

	function test_pills_data() {
		return [
			{tag: "big", component: bigComponent, font: "b1", horizontal: 20, vertical: 11, icon: 24},
			{tag: "medium", component: mediumComponent, font: "b2", horizontal: 16, vertical: 10, icon: 16},
			{tag: "small", component: smallComponent, font: "b3", horizontal: 12, vertical: 6, icon: 14}
		]
	}
	function test_pills(data) {
		const button = createTemporaryObject(data.component, testCase,
		                                     {text: "Label", "icon.source": AppIcons.phone, style: ButtonStyle.main})
		compare(button.textSize, Typography[data.font].pixelSize)
		compare(button.textWeight, Font.DemiBold)
		compare(button.leftPadding, s(data.horizontal))
		compare(button.rightPadding, s(data.horizontal))
		compare(button.topPadding, s(data.vertical))
		compare(button.bottomPadding, s(data.vertical))
		compare(button.icon.width, s(data.icon))
		compare(button.icon.height, s(data.icon))
		const image = findChild(button.contentItem.item, "buttonIcon")
		compare(image.width, s(data.icon))
		const label = findChild(button.contentItem.item, "buttonText")
		compare(label.font.pixelSize, Typography[data.font].pixelSize)
		// A pill: as high as its content and paddings, half of that as radius.
		compare(button.height, button.contentItem.implicitHeight + 2 * s(data.vertical))
		compare(button.radius, Math.ceil(button.height / 2))
	}

	// Without a width of its own, a label alone sizes the button: the whole text shows, nothing is cut.
	function test_labelAloneSizesThePill_data() {
		return test_pills_data()
	}
	function test_labelAloneSizesThePill(data) {
		const button = createTemporaryObject(data.component, testCase, {text: "Accept the call"})
		const label = findChild(button.contentItem.item, "buttonText")
		verify(label !== null)
		verify(button.width > label.implicitWidth + 2 * s(data.horizontal), button.width + " " + label.implicitWidth)
		screenHelper.waitForFrame(button)
		compare(label.truncated, false)
		compare(label.lineCount, 1)
	}

	function test_roundButtonIsSquareAndRound() {
		const button = createTemporaryObject(roundComponent, testCase,
		                                     {"icon.source": AppIcons.phone, style: ButtonStyle.grey})
		compare(button.padding, s(16))
		compare(button.leftPadding, s(16) + 2)
		// Content plus paddings, in both directions.
		compare(button.width, button.icon.width + button.leftPadding + button.rightPadding)
		compare(button.height, button.width)
		compare(button.radius, button.width * 2)
		button.width = 80
		compare(button.height, 80)
		button.width = 100
		compare(button.height, 100)
		compare(button.radius, 200)
		// The veil is a circle too: the rectangle clamps its radius to half its side.
		button.enabled = false
		const veil = findChild(button, "disableShadow")
		verify(veil.visible)
		compare(veil.width, 100)
		compare(veil.height, 100)
		verify(veil.radius >= 50)
	}
}
