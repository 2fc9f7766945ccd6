import QtQuick
import QtQuick.Window
import QtTest
import ViewTest
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// Every colour record in five states (rest, hovered, pressed, checked, Tab focus), each state reached as a user
// reaches it, written to build/screenshots/Buttons/buttons.png; the other buttons of the family to family.png.
// Effects draw only with OpenGL: run under Xvfb with xcb (ctest entry tst_view.Buttons.1920x1080).
ViewTestCase {
	id: testCase
	name: "Buttons"
	when: windowShown
	visible: true
	width: 1000
	height: 700

	readonly property var records: ["", "main", "mainLightBorder", "secondary", "player", "tertiary", "grey",
		"phoneRed", "phoneRedLightBorder", "phoneGreen", "checkable", "noBackgroundLight", "noBackground",
		"noBackgroundLightBorder", "noBackgroundRed", "noBackgroundOrange", "popupButton", "hoveredBackground",
		"hoveredBackgroundRed", "numericPad", "toast", "securityToast", "securityToastError", "whiteSelected",
		"hoveredBackgroundBis"]
	readonly property var states: ["rest", "hovered", "pressed", "checked", "focus"]
	readonly property int cellWidth: 150
	readonly property int cellHeight: 48

	// One cell: a button in a state, on the light surface most views have (a dark one for the light records).
	Component {
		id: cellComponent
		Rectangle {
			property alias button: button
			property alias before: before
			width: testCase.cellWidth
			height: testCase.cellHeight
			color: DefaultStyle.grey_100
			Item {
				id: before
				width: 1
				height: 1
				activeFocusOnTab: true
			}
			Button {
				id: button
				x: 5
				y: 4
				width: 140
				height: 40
				text: "Label"
				icon.source: AppIcons.phone
				icon.width: 20
				icon.height: 20
				textSize: Typography.b3.pixelSize
			}
		}
	}

	Component {
		id: sheetComponent
		Rectangle {
			property var cells: []
			property alias grid: grid
			width: 130 + testCase.states.length * testCase.cellWidth
			height: 24 + testCase.records.length * testCase.cellHeight
			color: DefaultStyle.grey_0
			Row {
				x: 130
				Repeater {
					model: testCase.states
					Text {
						required property string modelData
						width: testCase.cellWidth
						height: 24
						text: modelData
						font: Typography.p2
						horizontalAlignment: Text.AlignHCenter
					}
				}
			}
			Column {
				y: 24
				Repeater {
					model: testCase.records
					Text {
						required property string modelData
						width: 130
						height: testCase.cellHeight
						text: modelData.length > 0 ? modelData : "(none)"
						font: Typography.p1s
						verticalAlignment: Text.AlignVCenter
						leftPadding: 4
					}
				}
			}
			Grid {
				id: grid
				x: 130
				y: 24
				columns: testCase.states.length
				Repeater {
					model: parent.parent.cells
					Image {
						required property string modelData
						width: testCase.cellWidth
						height: testCase.cellHeight
						source: modelData
					}
				}
			}
		}
	}

	Component {
		id: familyComponent
		Rectangle {
			width: 720
			height: 400
			color: DefaultStyle.grey_100
			Column {
				x: 16
				y: 16
				spacing: 12
				Row {
					spacing: 12
					BigButton {
						text: "Big button"
						icon.source: AppIcons.phone
						style: ButtonStyle.main
					}
					MediumButton {
						text: "Medium"
						icon.source: AppIcons.phone
						style: ButtonStyle.secondary
					}
					SmallButton {
						text: "Small"
						style: ButtonStyle.tertiary
					}
					RoundButton {
						icon.source: AppIcons.phone
						style: ButtonStyle.phoneGreen
					}
					RoundButton {
						style: ButtonStyle.phoneRed
						enabled: false
					}
				}
				Rectangle {
					width: 400
					height: 72
					color: DefaultStyle.grey_900
					Row {
						x: 8
						y: 8
						spacing: 12
						CheckableButton {
							width: 55
							height: 55
							iconUrl: AppIcons.microphone
						}
						CheckableButton {
							width: 55
							height: 55
							iconUrl: AppIcons.microphone
							checkedIconUrl: AppIcons.microphoneSlash
							checked: true
						}
						CheckableButton {
							width: 55
							height: 55
							iconUrl: AppIcons.videoCamera
							checked: true
						}
						IconButton {
							width: 45
							height: 45
							icon.source: AppIcons.phone
							style: ButtonStyle.grey
							radius: 40
						}
						IconButton {
							width: 45
							height: 45
							icon.source: AppIcons.chatTeardropText
						}
					}
				}
				Rectangle {
					width: 260
					height: 110
					color: DefaultStyle.grey_0
					Column {
						anchors.fill: parent
						anchors.margins: 4
						IconLabelButton {
							width: parent.width
							text: "Settings"
							icon.source: AppIcons.settings
						}
						IconLabelButton {
							width: parent.width
							text: "Delete"
							icon.source: AppIcons.trashCan
							style: ButtonStyle.hoveredBackgroundRed
						}
						IconLabelButton {
							width: parent.width
							text: "Inverse"
							icon.source: AppIcons.phone
							inverseLayout: true
						}
					}
				}
				Row {
					spacing: 16
					HelpIconLabelButton {
						width: 320
						iconSource: AppIcons.info
						title: "Version"
						subTitle: "A subtitle long enough to wrap onto a second line and be cut at its end there"
						arrowImageVisible: true
					}
					CheckBox {}
					CheckBox {
						checked: true
					}
					CheckBox {
						checked: true
						enabled: false
					}
				}
			}
		}
	}

	function channels(color) {
		return [Math.round(color.r * 255), Math.round(color.g * 255), Math.round(color.b * 255)]
	}
	function near(color, expected, tolerance) {
		const a = channels(color)
		const b = channels(Qt.color(expected))
		for (let i = 0; i < 3; ++i)
			if (Math.abs(a[i] - b[i]) > tolerance)
				return false
		return true
	}

	// The colour a cell shows for its state: the record's own, else the button's fallback for it; a transparent
	// one lets the cell's surface through.
	function expectedColour(record, state, button, surface) {
		const style = ButtonStyle[record] || {}
		const key = {rest: "normal", hovered: "hovered", pressed: "pressed", checked: "checked"}[state]
		let colour
		if (state === "focus") {
			const border = style.borderColor || {}
			colour = border.keybaordFocused !== undefined ? border.keybaordFocused : button.keyboardFocusedBorderColor
		} else {
			const fill = style.color || {}
			const fallback = {normal: button.color, hovered: button.hoveredColor, pressed: button.pressedColor,
			                  checked: button.checkedColor}[key]
			colour = fill[key] !== undefined ? fill[key] : fallback
		}
		colour = Qt.color(colour)
		return colour.a === 0 ? Qt.color(surface) : colour
	}

	// The grab lives only for its callback: its picture is kept, and saved where the sheet can show it.
	function grab(item, name) {
		const path = screenHelper.screenshotPath("Buttons/cells", name)
		let result = null
		verify(item.grabToImage(function (grabbed) {
			result = {url: grabbed.saveToFile(path) ? "file://" + path : "", image: grabbed.image}
		}))
		tryVerify(function () { return result !== null }, 20000)
		verify(result.url.length > 0, path)
		return result
	}

	function waitForIcons(item) {
		const picture = findChild(item, "buttonIconImage")
		if (!picture)
			return
		tryCompare(picture, "status", Image.Ready, 20000)
	}

	// The program's own icons come coloured from their provider: no shader at all, not even before the picture has
	// come. A picture from another source is coloured by the shader, drawn once the picture is ready. Sizes of their
	// own: not cached.
	function test_iconColourWay() {
		const own = createTemporaryObject(cellComponent, testCase, {"button.icon.width": 23, "button.icon.height": 23})
		tryCompare(findChild(own.button, "buttonIconImage"), "status", Image.Ready, 5000)
		compare(findChild(own.button, "buttonIconColour"), null)
		const cell = createTemporaryObject(cellComponent, testCase, {"button.icon.width": 21, "button.icon.height": 21,
			                                "button.icon.source": "qrc:/data/image/phone.svg"})
		const picture = findChild(cell.button, "buttonIconImage")
		const shader = findChild(cell.button, "buttonIconColour")
		compare(shader.source, picture)
		tryCompare(picture, "status", Image.Ready, 5000)
		compare(shader.visible, true)
		compare(picture.visible, false)
	}

	function test_buttons() {
		compare(Qt.platform.pluginName, "xcb")
		const window = testCase.Window.window
		window.requestActivate()
		tryVerify(function () { return window.active })

		const results = []
		const mismatches = []
		let hoveredMain = null
		for (const record of records) {
			for (const state of states) {
				mouseMove(testCase, testCase.width - 1, testCase.height - 1)
				const cell = createTemporaryObject(cellComponent, testCase)
				const button = cell.button
				button.style = ButtonStyle[record]
				if (record.indexOf("Light") >= 0 || record === "checkable")
					cell.color = DefaultStyle.grey_900
				waitForIcons(button)
				if (state === "hovered" || state === "pressed") {
					mouseMove(button, 20, 20)
					tryCompare(button, "hovered", true)
				}
				if (state === "pressed") {
					mousePress(button, 20, 20)
					tryCompare(button, "pressed", true)
				}
				if (state === "checked") {
					button.checkable = true
					button.checked = true
				}
				if (state === "focus") {
					cell.before.forceActiveFocus()
					keyClick(Qt.Key_Tab)
					verify(button.activeFocus)
					compare(button.keyboardFocus, true)
				}
				screenHelper.waitForFrame(cell)
				const result = grab(cell, (record.length > 0 ? record : "none") + "-" + state)
				results.push(result)
				const expected = expectedColour(record, state, button, cell.color)
				const at = state === "focus" ? {x: 5 + 1, y: 4 + 20} : {x: 5 + 14, y: 4 + 20}
				const drawn = screenHelper.pixel(result.image, at.x, at.y)
				if (!near(drawn, expected, 2))
					mismatches.push((record || "none") + "/" + state + ": " + drawn + " instead of " + expected)
				if (record === "main" && state === "hovered")
					hoveredMain = result
				if (state === "pressed")
					mouseRelease(button, 20, 20)
				cell.destroy()
			}
		}

		// Every cell shows its state's colour: the background left of the content, the border with the focus.
		compare(mismatches, [])
		// The hovered main button is the theme's hover shade where it has no label or icon.
		const pixel = screenHelper.pixel(hoveredMain.image, 5 + 14, 4 + 20)
		verify(near(pixel, DefaultStyle.main1_600, 2), String(pixel) + " for " + DefaultStyle.main1_600)

		const sheet = createTemporaryObject(sheetComponent, testCase,
		                                    {cells: results.map(function (result) { return result.url })})
		tryVerify(function () {
			for (let i = 0; i < sheet.grid.children.length; ++i) {
				const child = sheet.grid.children[i]
				if (child instanceof Image && child.status !== Image.Ready)
					return false
			}
			return true
		}, 20000)
		screenHelper.waitForFrame(sheet)
		const path = screenHelper.screenshotPath("Buttons", "buttons")
		let saved = false
		let image = null
		verify(sheet.grabToImage(function (result) {
			saved = result.saveToFile(path)
			image = result.image
		}))
		tryVerify(function () { return image !== null }, 60000)
		verify(saved, path)
		compare(screenHelper.imageSize(image), Qt.size(sheet.width, sheet.height))
		// The same pixel in the sheet: the hovered main button is row 2, column 2.
		const inSheet = screenHelper.pixel(image, 130 + testCase.cellWidth + 5 + 14, 24 + testCase.cellHeight + 4 + 20)
		verify(near(inSheet, DefaultStyle.main1_600, 2), String(inSheet))
	}

	function test_family() {
		const page = createTemporaryObject(familyComponent, testCase)
		screenHelper.waitForFrame(page)
		wait(300)
		screenHelper.waitForFrame(page)
		const path = screenHelper.screenshotPath("Buttons", "family")
		let saved = false
		let image = null
		verify(page.grabToImage(function (result) {
			saved = result.saveToFile(path)
			image = result.image
		}))
		tryVerify(function () { return image !== null }, 60000)
		verify(saved, path)
		compare(screenHelper.imageSize(image), Qt.size(page.width, page.height))
		// Each button of the first row drawn at its place.
		const row = page.children[0].children[0]
		const buttons = []
		for (let i = 0; i < row.children.length; ++i)
			buttons.push(row.children[i])
		compare(buttons.length, 5)
		verifyShows(image, page, "family", buttons)
	}
}
