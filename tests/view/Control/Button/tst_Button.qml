import QtQuick
import QtQuick.Window
import QtTest
import ViewTest
import Kestrova
import SettingsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The base button: colours per record and state, the content layouts, focus border, veil, tool tip, shadow.
ViewTestCase {
	id: testCase
	name: "Button"
	when: windowShown
	visible: true
	width: 600
	height: 300

	Component {
		id: buttonComponent
		Button {
			x: 20
			y: 20
			width: 160
			height: 48
		}
	}
	Component {
		id: iconLabelComponent
		IconLabelButton {
			x: 20
			y: 20
			width: 60
			height: 40
			text: "A label far too long for this entry"
			icon.source: AppIcons.phone
		}
	}
	Component {
		id: pairComponent
		Row {
			property alias first: first
			property alias second: second
			x: 20
			y: 100
			spacing: 10
			Button {
				id: first
				width: 120
				height: 40
				text: "first"
			}
			Button {
				id: second
				width: 120
				height: 40
				text: "second"
			}
		}
	}

	function init() {
		// Nothing under the pointer at the start of a case.
		mouseMove(testCase, testCase.width - 1, testCase.height - 1)
	}

	// Records go by name: the rows of a data table, like the properties handed to createObject, are copies, and
	// only the library's own objects are recognised by identity.
	function makeButton(properties, record) {
		const button = createTemporaryObject(buttonComponent, testCase, properties)
		verify(button !== null)
		if (record)
			button.style = ButtonStyle[record]
		return button
	}
	function content(button) {
		return button.contentItem.item
	}
	// The content item itself or one of its children.
	function part(button, name) {
		const item = content(button)
		return item.objectName === name ? item : findChild(item, name)
	}
	function label(button) {
		return part(button, "buttonText")
	}
	function icon(button) {
		return part(button, "buttonIcon")
	}
	function backgroundRect(button) {
		compare(button.background.objectName, "buttonBackground")
		return button.background
	}
	function token(name) {
		return Qt.color(DefaultStyle[name])
	}
	function dark(name, factor) {
		return Qt.darker(DefaultStyle[name], factor)
	}
	// Equal to the 8 bits a colour is drawn with.
	function sameColour(actual, expected, what) {
		const a = Qt.color(actual)
		const b = Qt.color(expected)
		const channels = [[a.r, b.r], [a.g, b.g], [a.b, b.b], [a.a, b.a]]
		const same = channels.every(function (pair) { return Math.round(pair[0] * 255) === Math.round(pair[1] * 255) })
		verify(same, what + ": " + a + " instead of " + b)
	}

	// Background, label and icon colour per record and state: [rest, hovered, pressed, checked].
	function test_colours_data() {
		const clear = Qt.color("#00000000")
		return [
			{tag: "none", record: "", states: [
				[token("main1_500_main"), token("grey_0"), token("main2_600")],
				[dark("main1_500_main", 1.05), dark("grey_0", 1.05), dark("main2_600", 1.05)],
				[dark("main1_500_main", 1.1), dark("grey_0", 1.1), dark("main2_600", 1.1)],
				[dark("main1_500_main", 1.1), dark("grey_0", 1.1), dark("main2_600", 1.1)]]},
			{tag: "main", record: "main", states: [
				[token("main1_500_main"), token("grey_0"), token("grey_0")],
				[token("main1_600"), dark("grey_0", 1.05), dark("grey_0", 1.05)],
				[token("main1_700"), token("grey_0"), token("grey_0")],
				[token("main1_700"), token("grey_0"), dark("grey_0", 1.1)]]},
			{tag: "secondary", record: "secondary", states: [
				[token("grey_0"), token("main1_500_main"), token("main1_500_main")],
				[token("main1_100"), dark("main1_500_main", 1.05), dark("main1_500_main", 1.05)],
				[token("main1_500_main"), token("grey_0"), token("grey_0")],
				[token("main1_500_main"), token("grey_0"), dark("main1_500_main", 1.1)]]},
			{tag: "noBackground", record: "noBackground", states: [
				[clear, token("main2_600"), token("main2_600")],
				[clear, token("main2_700"), token("main2_700")],
				[clear, token("main2_800"), token("main2_800")],
				[clear, token("main2_800"), token("main1_500_main")]]},
			{tag: "checkable", record: "checkable", states: [
				[token("grey_500"), token("grey_0"), token("grey_0")],
				[token("grey_600"), dark("grey_0", 1.05), dark("grey_0", 1.05)],
				[token("main2_400"), token("grey_0"), token("grey_0")],
				[token("main2_400"), token("grey_0"), token("grey_0")]]},
			{tag: "phoneRed", record: "phoneRed", states: [
				[token("danger_500_main"), token("grey_0"), token("grey_0")],
				[token("danger_700"), dark("grey_0", 1.05), dark("grey_0", 1.05)],
				[token("danger_900"), token("grey_0"), token("grey_0")],
				[token("danger_900"), token("grey_0"), dark("grey_0", 1.1)]]}
		]
	}
	function test_colours(data) {
		const button = makeButton({text: "Label", "icon.source": AppIcons.phone}, data.record)
		const checks = function (state, expected) {
			sameColour(button.backgroundColor, expected[0], state + " background")
			sameColour(backgroundRect(button).color, expected[0], state + " drawn background")
			sameColour(label(button).color, expected[1], state + " label")
			sameColour(button.colorizationColor, expected[2], state + " icon")
			sameColour(icon(button).colorizationColor, expected[2], state + " drawn icon")
		}
		checks("rest", data.states[0])
		mouseMove(button, 80, 24)
		tryCompare(button, "hovered", true)
		checks("hovered", data.states[1])
		mousePress(button, 80, 24)
		tryCompare(button, "pressed", true)
		checks("pressed", data.states[2])
		mouseRelease(button, 80, 24)
		mouseMove(testCase, testCase.width - 1, testCase.height - 1)
		tryCompare(button, "hovered", false)
		checks("rest again", data.states[0])
		button.checkable = true
		button.checked = true
		checks("checked", data.states[3])
		// Checked wins over the pointer.
		mouseMove(button, 80, 24)
		tryCompare(button, "hovered", true)
		sameColour(button.backgroundColor, data.states[3][0], "checked and hovered background")
	}

	// The icon is drawn in the state's colour, its alpha the colour's: the program's own icons come in it from their
	// provider (a plain image, no shader), another picture through the colour shader, which the software scene graph
	// does not draw (it shows the picture itself).
	function test_iconColour_data() {
		return [
			{tag: "rest", state: "rest", colour: "#336699"},
			{tag: "hovered", state: "hovered", colour: Qt.darker("#336699", 1.05)},
			{tag: "pressed", state: "pressed", colour: Qt.darker("#336699", 1.1)},
			{tag: "checked", state: "checked", colour: Qt.darker("#336699", 1.1)},
			{tag: "half transparent", state: "rest", colour: "#80336699", own: "#80336699"},
			{tag: "transparent", state: "rest", colour: "transparent", own: "transparent"},
			{tag: "another source", state: "hovered", colour: Qt.darker("#336699", 1.05),
			 source: "qrc:/data/image/phone.svg"}
		]
	}
	function test_iconColour(data) {
		const source = data.source !== undefined ? data.source : AppIcons.phone
		const byShader = data.source !== undefined
		const software = GraphicsInfo.api === GraphicsInfo.Software
		for (const text of ["", "Label"]) {
			const button = makeButton({text: text, "icon.source": source,
			                           contentImageColor: data.own !== undefined ? data.own : "#336699"})
			if (data.state === "hovered" || data.state === "pressed") {
				mouseMove(button, 80, 24)
				tryCompare(button, "hovered", true)
			}
			if (data.state === "pressed") {
				mousePress(button, 80, 24)
				tryCompare(button, "pressed", true)
			}
			if (data.state === "checked") {
				button.checkable = true
				button.checked = true
			}
			const shader = findChild(icon(button), "buttonIconColour")
			const picture = findChild(icon(button), "buttonIconImage")
			const expected = Qt.color(data.colour)
			compare(picture.width, button.icon.width)
			compare(picture.height, button.icon.height)
			if (byShader) {
				compare(String(picture.source), source)
				compare(picture.visible, software)
				compare(shader !== null, !software, text + " shader made")
				if (shader) {
					const drawn = shader.colorizationColor
					sameColour(Qt.rgba(drawn.x, drawn.y, drawn.z, drawn.w),
					           Qt.rgba(expected.r, expected.g, expected.b, 1), text + " shader colour")
					fuzzyCompare(shader.opacity, expected.a, 0.002, text + " opacity")
					compare(shader.source, picture)
				}
			} else {
				const hex = v => ("0" + Math.round(v * 255).toString(16)).slice(-2)
				const tint = hex(expected.a) + hex(expected.r) + hex(expected.g) + hex(expected.b)
				tryCompare(picture, "source", source + "?color=" + tint, 5000, text + " tinted picture")
				compare(picture.visible, true)
				compare(shader, null)
			}
			if (data.state === "pressed")
				mouseRelease(button, 80, 24)
		}
	}

	// Buttons with the same label font share it; one label's font changed in place stays its own.
	function test_labelFontStaysPerLabel() {
		const first = makeButton({text: "First", textSize: 17})
		const second = makeButton({text: "Second", textSize: 17})
		label(first).font.pixelSize = 31
		compare(label(second).font.pixelSize, 17)
		const third = makeButton({text: "Third", textSize: 17})
		compare(label(third).font.pixelSize, 17)
		third.underline = true
		compare(label(third).font.underline, true)
		compare(label(second).font.underline, false)
	}

	// A view's own colour moves the shades the record leaves out.
	function test_ownColourMovesTheFallbacks() {
		const button = makeButton({text: "Label", color: "#336699"})
		sameColour(button.hoveredColor, Qt.darker("#336699", 1.05), "hovered")
		sameColour(button.pressedColor, Qt.darker("#336699", 1.1), "pressed")
		sameColour(button.checkedColor, Qt.darker("#336699", 1.1), "checked")
	}

	// A colour set on the button wins over the record until it is reset; the record may change under it.
	function test_ownColourReset() {
		const button = makeButton({text: "Label"}, "secondary")
		button.color = "#336699"
		button.style = ButtonStyle.tertiary
		sameColour(button.color, "#336699", "own colour")
		sameColour(button.backgroundColor, "#336699", "background")
		button.color = undefined
		sameColour(button.color, ButtonStyle.tertiary.color.normal, "record again")
		sameColour(button.hoveredColor, ButtonStyle.tertiary.color.hovered, "record's hovered")
		button.style = undefined
		sameColour(button.color, token("main1_500_main"), "no record")
	}

	// A view's own record, not frozen, is read each time it is given.
	function test_ownRecord() {
		const button = makeButton({text: "Label"})
		const record = {color: {normal: "#123456"}, text: {hovered: "#654321"}}
		button.style = record
		sameColour(button.color, "#123456", "normal")
		sameColour(button.hoveredColor, Qt.darker("#123456", 1.05), "hovered")
		sameColour(button.textColor, token("grey_0"), "text")
		sameColour(button.hoveredTextColor, "#654321", "hovered text")
		record.color.normal = "#abcdef"
		button.style = undefined
		button.style = record
		sameColour(button.color, "#abcdef", "changed record")
	}

	// The fallbacks follow the theme live, and so do the resolved shades.
	function test_themeMovesTheFallbacks() {
		const saved = SettingsCpp.themeMainColor
		const button = makeButton({text: "Label"})
		const other = saved === "blue" ? "orange" : "blue"
		SettingsCpp.themeMainColor = other
		tryCompare(SettingsCpp, "themeMainColor", other, 20000)
		sameColour(button.color, token("main1_500_main"), other)
		sameColour(button.hoveredColor, dark("main1_500_main", 1.05), other + " hovered")
		sameColour(button.background.color, token("main1_500_main"), other + " background")
		SettingsCpp.themeMainColor = saved
		tryCompare(SettingsCpp, "themeMainColor", saved, 20000)
		sameColour(button.color, token("main1_500_main"), saved)
	}

	function test_recordIcons_data() {
		return [
			{tag: "phoneRed", record: "phoneRed", icon: AppIcons.endCall},
			{tag: "phoneGreen", record: "phoneGreen", icon: AppIcons.phone},
			{tag: "phoneRedLightBorder", record: "phoneRedLightBorder", icon: AppIcons.endCall}
		]
	}
	function test_recordIcons(data) {
		const button = makeButton({}, data.record)
		compare(String(button.icon.source), data.icon)
		compare(String(icon(button).imageSource), data.icon)
		// A view's icon wins.
		button.icon.source = AppIcons.microphone
		compare(String(icon(button).imageSource), AppIcons.microphone)
	}

	function test_boldOnlyForTheTextOnlyRecords_data() {
		return [
			{tag: "noBackground", record: "noBackground", bold: true},
			{tag: "noBackgroundRed", record: "noBackgroundRed", bold: true},
			{tag: "copy of noBackground", style: Object.assign({}, ButtonStyle.noBackground), bold: false},
			{tag: "noBackgroundOrange", record: "noBackgroundOrange", bold: false},
			{tag: "noBackgroundLightBorder", record: "noBackgroundLightBorder", bold: false},
			{tag: "main", record: "main", bold: false}
		]
	}
	function test_boldOnlyForTheTextOnlyRecords(data) {
		const button = makeButton({text: "Label"}, data.record)
		if (data.copy)
			button.style = Object.assign({}, ButtonStyle.noBackground)
		const hoveredWeight = data.bold ? Font.Bold : button.textWeight
		compare(label(button).font.weight, button.textWeight)
		const width = button.implicitWidth
		mouseMove(button, 80, 24)
		tryCompare(button, "hovered", true)
		compare(label(button).font.weight, hoveredWeight)
		mousePress(button, 80, 24)
		compare(label(button).font.weight, hoveredWeight)
		mouseRelease(button, 80, 24)
		mouseMove(testCase, testCase.width - 1, testCase.height - 1)
		tryCompare(button, "hovered", false)
		compare(label(button).font.weight, button.textWeight)
		compare(button.implicitWidth, width)

		// The same in the icon-and-text layout, whose label keeps the bold text's width.
		button.icon.source = AppIcons.phone
		const iconTextWidth = button.implicitWidth
		mouseMove(button, 80, 24)
		tryCompare(button, "hovered", true)
		compare(label(button).font.weight, hoveredWeight)
		compare(button.implicitWidth, iconTextWidth)
	}

	// The label's font follows the button's text properties, in both layouts with a label, and the room asked for
	// is that of the bold face.
	function test_labelFont_data() {
		return [
			{tag: "text", icon: ""},
			{tag: "icon and text", icon: AppIcons.phone}
		]
	}
	function test_labelFont(data) {
		const button = makeButton({text: "Label", "icon.source": data.icon, textSize: 21, textWeight: Font.Light})
		let font = label(button).font
		compare(font.family, DefaultStyle.defaultFont)
		compare(font.pixelSize, 21)
		compare(font.weight, Font.Light)
		compare(font.capitalization, Font.MixedCase)
		compare(font.underline, false)
		const width = button.implicitWidth
		button.capitalization = Font.AllUppercase
		button.underline = true
		button.textSize = 25
		font = label(button).font
		compare(font.capitalization, Font.AllUppercase)
		compare(font.underline, true)
		compare(font.pixelSize, 25)
		compare(font.weight, Font.Light)
		tryVerify(function () { return button.implicitWidth > width })
	}

	function test_layouts() {
		const button = makeButton({"icon.source": AppIcons.phone})
		verify(icon(button) !== null)
		compare(label(button), null)
		compare(button.contentItem.implicitWidth, button.icon.width)

		button.text = "Call"
		verify(icon(button) !== null)
		compare(label(button).text, "Call")
		const iconAndText = content(button)

		button.text = ""
		verify(icon(button) !== null)
		compare(label(button), null)
		verify(content(button) !== iconAndText)

		button.icon.source = ""
		button.text = "Only text"
		compare(icon(button), null)
		const textLabel = label(button)
		compare(textLabel.text, "Only text")
		button.text = "Another text"
		compare(label(button), textLabel)
		compare(textLabel.text, "Another text")
		// The label fills the content area.
		compare(textLabel.width, button.availableWidth)

		button.text = ""
		compare(label(button), null)
		compare(icon(button), null)
		compare(button.contentItem.implicitWidth, 0)
		compare(button.contentItem.implicitHeight, 0)
		compare(button.implicitWidth, button.leftPadding + button.rightPadding)
	}

	function test_implicitSizeFollowsTheLayout() {
		const button = createTemporaryObject(buttonComponent, testCase, {text: "A label"})
		button.width = undefined
		const textOnly = button.implicitWidth
		verify(textOnly > button.leftPadding + button.rightPadding)
		button.icon.source = AppIcons.phone
		verify(button.implicitWidth >= textOnly + button.icon.width, button.implicitWidth + " vs " + textOnly)
	}

	function test_focusBorder_data() {
		return [
			{tag: "none", record: "", colour: token("main2_900")},
			{tag: "noBackground", record: "noBackground", colour: token("main2_900")},
			{tag: "noBackgroundLightBorder", record: "noBackgroundLightBorder", colour: token("main2_0")},
			{tag: "checkable", record: "checkable", colour: token("main2_0")},
			{tag: "secondary", record: "secondary", colour: token("main2_900")}
		]
	}
	function test_focusBorder(data) {
		const pair = createTemporaryObject(pairComponent, testCase)
		pair.first.style = ButtonStyle[data.record]
		pair.second.style = ButtonStyle[data.record]
		testCase.Window.window.requestActivate()
		tryVerify(function () { return testCase.Window.window.active })
		const resting = pair.second.borderColor

		// A click gives focus without the focus border.
		mouseClick(pair.second)
		verify(pair.second.activeFocus)
		compare(pair.second.keyboardFocus, false)
		const border = backgroundRect(pair.second).border
		compare(border.width, Utils.getSizeWithScreenRatio(1))
		sameColour(border.color, resting, "border after a click")

		mouseClick(pair.first)
		verify(pair.first.activeFocus)
		keyClick(Qt.Key_Tab)
		verify(pair.second.activeFocus)
		compare(pair.second.keyboardFocus, true)
		compare(border.width, Utils.getSizeWithScreenRatio(3))
		sameColour(border.color, data.colour, "border after Tab")

		keyClick(Qt.Key_Backtab)
		compare(pair.second.keyboardFocus, false)
		compare(border.width, Utils.getSizeWithScreenRatio(1))
		compare(pair.first.keyboardFocus, true)
	}

	function test_keyboardActivation() {
		const pair = createTemporaryObject(pairComponent, testCase)
		testCase.Window.window.requestActivate()
		tryVerify(function () { return testCase.Window.window.active })
		const clicked = createTemporaryObject(signalSpyComponent, testCase, {target: pair.second, signalName: "clicked"})
		pair.first.forceActiveFocus()
		keyClick(Qt.Key_Tab)
		keyClick(Qt.Key_Space)
		compare(clicked.count, 1)
	}
	Component {
		id: signalSpyComponent
		SignalSpy {}
	}

	function test_disabledVeil_data() {
		return [
			{tag: "noBackground", record: "noBackground", veil: false},
			{tag: "hoveredBackground", record: "hoveredBackground", veil: false},
			{tag: "grey (light)", record: "grey", veil: true, colour: token("grey_0")},
			{tag: "phoneRed (light)", record: "phoneRed", veil: true, colour: token("grey_0")},
			{tag: "checkable (dark)", record: "checkable", veil: true, colour: token("grey_400")}
		]
	}
	function test_disabledVeil(data) {
		const button = makeButton({text: "Label", enabled: false}, data.record)
		const veil = findChild(button, "disableShadow")
		compare(veil.visible, data.veil)
		if (data.veil) {
			sameColour(veil.color, data.colour, "veil")
			compare(veil.opacity, 0.5)
			compare(veil.radius, button.radius)
		}
		// No hover while disabled.
		mouseMove(button, 80, 24)
		wait(20)
		compare(button.hovered, false)
		sameColour(button.backgroundColor, button.color, "background")
		button.enabled = true
		compare(veil.visible, false)
	}

	// The veil is made the first time the button is disabled, then kept.
	function test_veilMadeWhenFirstDisabled() {
		const button = makeButton({text: "Label"}, "grey")
		compare(findChild(button, "disableShadow"), null)
		button.enabled = false
		const veil = findChild(button, "disableShadow")
		verify(veil !== null)
		compare(veil.visible, true)
		compare(veil.width, button.width)
		compare(veil.height, button.height)
		button.enabled = true
		compare(findChild(button, "disableShadow"), veil)
		compare(veil.visible, false)
	}

	// A pointing hand while an enabled button is under the pointer; presses still reach the button.
	function test_pointingHand() {
		const button = makeButton({text: "Label"})
		const cursor = findChild(button, "buttonCursor")
		verify(cursor !== null)
		compare(cursor.cursorShape, Qt.PointingHandCursor)
		compare(cursor.hovered, false)
		mouseMove(button, 80, 24)
		tryCompare(cursor, "hovered", true)
		const spy = createTemporaryObject(signalSpyComponent, testCase, {target: button, signalName: "clicked"})
		mouseClick(button, 80, 24)
		compare(spy.count, 1)
		mouseMove(testCase, testCase.width - 1, testCase.height - 1)
		tryCompare(cursor, "hovered", false)
		button.enabled = false
		mouseMove(button, 80, 24)
		wait(20)
		compare(cursor.hovered, false)
	}

	function test_disabledIconOnlyIsVeiled() {
		const button = makeButton({"icon.source": AppIcons.phone}, "noBackground")
		compare(findChild(content(button), "disabledIconVeil"), null)
		button.enabled = false
		const veil = findChild(content(button), "disabledIconVeil")
		verify(veil !== null)
		sameColour(veil.colorizationColor, token("grey_0"), "icon veil")
		compare(veil.opacity, 0.5)
	}

	function test_toolTipOfACutLabel_data() {
		const longText = "A label far too long for a button of this width"
		return [
			{tag: "fits", text: "OK", later: "", shown: false},
			{tag: "cut", text: longText, later: "", shown: true},
			{tag: "cut while hovered", text: "OK", later: longText, shown: true},
			{tag: "icon alone, then a cut label alone", text: "", later: longText, shown: true}
		]
	}
	function test_toolTipOfACutLabel(data) {
		const button = makeButton({text: data.text, width: 120})
		if (data.text === "")
			button.icon.source = AppIcons.phone
		// Nothing is made for the tool tip before the pointer comes.
		compare(button.labelToolTip, null)
		mouseMove(button, 60, 24)
		tryCompare(button, "hovered", true)
		if (data.later !== "") {
			button.text = data.later
			button.icon.source = ""
		}
		const text = label(button)
		compare(text.lineCount, 1)
		const tip = button.labelToolTip
		verify(tip !== null)
		if (!data.shown) {
			wait(50)
			compare(tip.visible, false)
			return
		}
		compare(tip.text, data.later !== "" ? data.later : data.text)
		compare(tip.delay, 500)
		tryCompare(tip, "opened", true, 2000)
		compare(text.truncated, true)
		mouseMove(testCase, testCase.width - 1, testCase.height - 1)
		tryCompare(tip, "visible", false)
	}

	// Buttons that replace the content (icon buttons, icon-and-label entries) never make the label tool tip.
	function test_noLabelToolTipForOwnContent() {
		const entry = createTemporaryObject(iconLabelComponent, testCase)
		verify(entry !== null)
		mouseMove(entry, 10, 10)
		tryCompare(entry, "hovered", true)
		compare(entry.labelToolTip, null)
	}

	function test_attachedToolTip() {
		const button = makeButton({text: "Label"})
		compare(button.ToolTip.visible, false)
		button.ToolTip.text = "More about it"
		mouseMove(button, 80, 24)
		tryCompare(button, "hovered", true)
		// Bound at the first hover, with its delay.
		compare(button.ToolTip.delay, 500)
		tryCompare(button.ToolTip, "visible", true, 2000)
		button.ToolTip.text = ""
		compare(button.ToolTip.visible, false)
	}

	function test_shadowAndRadius() {
		const button = makeButton({text: "Label", height: 41})
		compare(button.radius, 21)
		// No effect is made for a button that never casts a shadow.
		compare(findChild(button, "buttonShadow"), null)
		button.shadowEnabled = true
		const shadow = findChild(button, "buttonShadow")
		// Over the background, of its size, under the content.
		compare(shadow.source, button.background)
		compare(shadow.width, button.background.width)
		compare(shadow.height, button.background.height)
		verify(shadow.z > button.background.z, shadow.z + " vs " + button.background.z)
		verify(shadow.z < button.contentItem.z)
		compare(shadow.shadowEnabled, true)
		compare(shadow.visible, true)
		compare(shadow.enabled, true)
		compare(shadow.shadowOpacity, 0.5)
		compare(shadow.shadowBlur, 0.1)
		sameColour(shadow.shadowColor, token("grey_1000"), "shadow")
		// Switched off again, it is kept and hidden.
		button.shadowEnabled = false
		compare(findChild(button, "buttonShadow"), shadow)
		compare(shadow.visible, false)
		compare(shadow.shadowOpacity, 0)
	}

	// The background is there with the button, whether or not a view asks for it to be made asynchronously.
	function test_backgroundMadeWithTheButton_data() {
		return [{tag: "synchronous", asynchronous: false}, {tag: "asynchronous", asynchronous: true}]
	}
	function test_backgroundMadeWithTheButton(data) {
		const button = makeButton({text: "Label", asynchronous: data.asynchronous})
		sameColour(backgroundRect(button).color, button.color, "background")
	}

	// Names, addresses and service texts may reach a label: no markup unless a view asks for it.
	function test_labelIsPlainText() {
		const button = makeButton({text: "<b>bold</b>"})
		compare(label(button).textFormat, Text.PlainText)
		button.textFormat = Text.RichText
		compare(label(button).textFormat, Text.RichText)
	}
	// Enter and Return act on a focused button as Space does; a button's own handler of the key keeps it, and a
	// disabled or unfocused button does nothing.
	Component {
		id: ownReturnComponent
		Button {
			property int own: 0
			text: "own"
			Keys.onReturnPressed: own++
		}
	}
	Component {
		id: spyComponent
		SignalSpy {
			signalName: "clicked"
		}
	}
	function test_enterAndReturnActAsSpace_data() {
		return [{tag: "Return", key: Qt.Key_Return, modifiers: Qt.NoModifier},
		        {tag: "Enter", key: Qt.Key_Enter, modifiers: Qt.KeypadModifier}]
	}
	function test_enterAndReturnActAsSpace(data) {
		const button = makeButton({text: "Go"})
		const spy = createTemporaryObject(spyComponent, testCase, {target: button})
		button.forceActiveFocus(Qt.TabFocusReason)
		keyClick(data.key, data.modifiers)
		compare(spy.count, 1)
		compare(button.pressed, false)
		// A checkable button toggles as with Space.
		button.checkable = true
		keyClick(data.key, data.modifiers)
		compare(button.checked, true)
		compare(spy.count, 2)
		// With a modifier it is another shortcut, not an activation.
		keyClick(data.key, data.modifiers | Qt.ControlModifier)
		compare(spy.count, 2)
		button.enabled = false
		keyClick(data.key, data.modifiers)
		compare(spy.count, 2)
	}
	function test_ownReturnHandlerKeepsTheKey() {
		const button = createTemporaryObject(ownReturnComponent, testCase)
		const spy = createTemporaryObject(spyComponent, testCase, {target: button})
		button.forceActiveFocus(Qt.TabFocusReason)
		keyClick(Qt.Key_Return)
		compare(button.own, 1)
		compare(spy.count, 0)
		// Keys it does not handle itself still activate.
		keyClick(Qt.Key_Enter, Qt.KeypadModifier)
		compare(spy.count, 1)
	}
}
