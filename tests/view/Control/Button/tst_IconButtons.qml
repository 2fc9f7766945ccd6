import QtQuick
import QtQuick.Window
import QtTest
import ViewTest
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The icon button (background only on hover or focus) and the checkable call-control toggle.
ViewTestCase {
	id: testCase
	name: "IconButtons"
	when: windowShown
	visible: true
	width: 600
	height: 300

	Component {
		id: iconButtonComponent
		IconButton {
			x: 20
			y: 20
			width: 45
			height: 45
			icon.source: AppIcons.phone
		}
	}
	Component {
		id: checkableComponent
		CheckableButton {
			x: 100
			y: 20
			width: 55
			height: 55
			iconUrl: AppIcons.microphone
		}
	}

	function init() {
		mouseMove(testCase, testCase.width - 1, testCase.height - 1)
	}
	function token(name) {
		return Qt.color(DefaultStyle[name])
	}
	function sameColour(actual, expected, what) {
		const a = Qt.color(actual)
		const b = Qt.color(expected)
		const channels = [[a.r, b.r], [a.g, b.g], [a.b, b.b], [a.a, b.a]]
		const same = channels.every(function (pair) { return Math.round(pair[0] * 255) === Math.round(pair[1] * 255) })
		verify(same, what + ": " + a + " instead of " + b)
	}
	function content(button) {
		const item = button.contentItem.item
		return item.objectName === "buttonIcon" ? item : findChild(item, "buttonIcon")
	}

	function test_iconButtonBackgroundOnHoverAndFocus() {
		const button = createTemporaryObject(iconButtonComponent, testCase)
		compare(button.radius, Utils.getSizeWithScreenRatio(5))
		compare(button.icon.width, Utils.getSizeWithScreenRatio(24))
		const background = button.background
		sameColour(background.color, "#00000000", "at rest")
		compare(background.radius, button.radius)
		sameColour(button.contentItem.colorizationColor, token("main2_500_main"), "icon")
		compare(String(button.contentItem.imageSource), AppIcons.phone)

		mouseMove(button, 20, 20)
		tryCompare(button, "hovered", true)
		sameColour(background.color, token("main2_100"), "hovered")
		mousePress(button, 20, 20)
		sameColour(background.color, token("main2_100"), "pressed")
		mouseRelease(button, 20, 20)
		// A click gave it focus: the highlight stays while it keeps it.
		mouseMove(testCase, testCase.width - 1, testCase.height - 1)
		tryCompare(button, "hovered", false)
		verify(button.activeFocus)
		sameColour(background.color, token("main2_100"), "focused")
		button.focus = false
		sameColour(background.color, "#00000000", "rest again")

		// Checked looks like unchecked; the keyboard focus does not thicken the border.
		button.checkable = true
		button.checked = true
		sameColour(background.color, "#00000000", "checked")
		compare(background.border.width, 1)
	}

	// A derived button that brings its own background and content never makes the base's.
	function test_baseDelegatesNotMade() {
		const button = createTemporaryObject(iconButtonComponent, testCase)
		compare(findChild(button, "buttonLayouts"), null)
		compare(findChild(button, "buttonBackground"), null)
		// Nor a shadow of the base's for a background of its own.
		button.shadowEnabled = true
		compare(findChild(button, "buttonShadow"), null)
		const toggle = createTemporaryObject(checkableComponent, testCase)
		verify(findChild(toggle, "buttonLayouts") !== null)
	}

	function test_iconButtonBorderIsOnePixel() {
		const button = createTemporaryObject(iconButtonComponent, testCase, {style: ButtonStyle.secondary})
		sameColour(button.background.border.color, token("main1_500_main"), "border")
		compare(button.background.border.width, 1)
		testCase.Window.window.requestActivate()
		button.forceActiveFocus(Qt.TabFocusReason)
		compare(button.keyboardFocus, true)
		compare(button.background.border.width, 1)
	}

	function test_disabledIconButton_data() {
		return [
			{tag: "transparent", record: "", veil: false},
			{tag: "grey", record: "grey", veil: true}
		]
	}
	function test_disabledIconButton(data) {
		const button = createTemporaryObject(iconButtonComponent, testCase, {enabled: false})
		if (data.record)
			button.style = ButtonStyle[data.record]
		const veil = findChild(button, "disableShadow")
		compare(veil.visible, data.veil)
		if (data.veil) {
			compare(veil.opacity, 0.5)
			compare(veil.radius, button.radius)
		}
		const colour = button.contentItem.colorizationColor
		mouseMove(button, 20, 20)
		wait(20)
		compare(button.hovered, false)
		sameColour(button.background.color, button.color, "no hover highlight")
		sameColour(button.contentItem.colorizationColor, colour, "unchanged icon")
	}

	function test_checkableIconSize_data() {
		return [
			{tag: "55", width: 55, height: 55, icon: 32},
			{tag: "40", width: 40, height: 40, icon: 23},
			{tag: "100x40", width: 100, height: 40, icon: 58}
		]
	}
	function test_checkableIconSize(data) {
		const button = createTemporaryObject(checkableComponent, testCase, {width: data.width, height: data.height})
		compare(button.icon.width, data.icon)
		compare(button.icon.height, data.icon)
		// Drawn at that size.
		compare(content(button).width, data.icon)
		compare(content(button).height, data.icon)
		compare(button.radius, Math.ceil(data.height / 2))
	}

	// [background at rest, hovered] for unchecked and checked, with and without a checked icon.
	function test_checkableColours_data() {
		return [
			{tag: "one icon", checkedIcon: "", unchecked: ["grey_500", "grey_600"],
				checked: [token("main2_400"), Qt.darker(DefaultStyle.main2_400, 1.05)], checkedShows: AppIcons.microphone},
			{tag: "checked icon", checkedIcon: AppIcons.microphoneSlash, unchecked: ["grey_500", "grey_600"],
				checked: [token("grey_500"), Qt.darker(DefaultStyle.grey_500, 1.05)], checkedShows: AppIcons.microphoneSlash}
		]
	}
	function test_checkableColours(data) {
		const button = createTemporaryObject(checkableComponent, testCase, {checkedIconUrl: data.checkedIcon})
		verify(button.checkable)
		compare(button.style, ButtonStyle.checkable)
		compare(button.Accessible.role, Accessible.Button)
		sameColour(button.backgroundColor, token(data.unchecked[0]), "unchecked")
		sameColour(button.colorizationColor, token("grey_0"), "icon")
		compare(String(button.icon.source), AppIcons.microphone)

		mouseMove(button, 27, 27)
		tryCompare(button, "hovered", true)
		sameColour(button.backgroundColor, token(data.unchecked[1]), "unchecked hovered")
		sameColour(button.colorizationColor, Qt.darker(DefaultStyle.grey_0, 1.05), "hovered icon")

		// Held down: nothing changes until the release toggles.
		mousePress(button, 27, 27)
		sameColour(button.backgroundColor, token(data.unchecked[1]), "held")
		compare(button.checked, false)
		mouseRelease(button, 27, 27)
		compare(button.checked, true)
		sameColour(button.backgroundColor, data.checked[1], "checked hovered")
		sameColour(button.colorizationColor, token("grey_0"), "checked icon")
		compare(String(button.icon.source), data.checkedShows)

		mouseMove(testCase, testCase.width - 1, testCase.height - 1)
		tryCompare(button, "hovered", false)
		sameColour(button.backgroundColor, data.checked[0], "checked")
	}

	function test_checkableIconChoice() {
		const button = createTemporaryObject(checkableComponent, testCase,
		                                     {checkedIconUrl: AppIcons.microphoneSlash, checked: true})
		compare(String(button.icon.source), AppIcons.microphoneSlash)
		sameColour(button.backgroundColor, token("grey_500"), "checked with its own icon")
		// Emptying the checked icon goes back to the one icon and the pressed colour.
		button.checkedIconUrl = ""
		compare(String(button.icon.source), AppIcons.microphone)
		sameColour(button.backgroundColor, token("main2_400"), "checked without it")
		// Only a checked icon: nothing while unchecked.
		button.iconUrl = ""
		button.checkedIconUrl = AppIcons.microphoneSlash
		button.checked = false
		compare(String(button.icon.source), "")
		compare(content(button), null)
	}

	function test_checkableByKeyboard() {
		const button = createTemporaryObject(checkableComponent, testCase)
		const toggled = signalSpy.createObject(testCase, {target: button, signalName: "toggled"})
		testCase.Window.window.requestActivate()
		tryVerify(function () { return testCase.Window.window.active })
		button.forceActiveFocus(Qt.TabFocusReason)
		keyClick(Qt.Key_Space)
		compare(button.checked, true)
		compare(toggled.count, 1)
		// The light focus border of the dark toggle.
		compare(button.background.objectName, "buttonBackground")
		const border = button.background.border
		compare(border.width, Utils.getSizeWithScreenRatio(3))
		sameColour(border.color, token("main2_0"), "focus border")
		toggled.destroy()
	}
	Component {
		id: signalSpy
		SignalSpy {}
	}
}
