import QtQuick
import QtTest
import ViewTest
import Kestrova
import SettingsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// One page of the style per palette (scale, fixed colours, fonts, one-colour icons, a shadow), written to
// build/screenshots/ThemePages/<palette>.png. Effects draw only with OpenGL: run under Xvfb with xcb
// (ctest entry tst_view.ThemePages.1920x1080).
ViewTestCase {
	id: testCase
	name: "ThemePages"
	when: windowShown
	visible: true
	width: 560
	height: 420

	property string savedTheme

	function initTestCase() {
		savedTheme = SettingsCpp.themeMainColor
	}
	function cleanupTestCase() {
		setTheme(savedTheme)
	}
	function setTheme(name) {
		SettingsCpp.themeMainColor = name
		tryCompare(SettingsCpp, "themeMainColor", name, 20000)
	}

	Component {
		id: pageComponent
		Rectangle {
			id: page
			property string palette
			property alias swatch500: swatch500
			property alias heart: heart
			property alias card: card
			width: 560
			height: 420
			color: DefaultStyle.main2_100

			Column {
				x: 16
				y: 12
				spacing: 10

				Text {
					text: page.palette
					font: Typography.h1
					color: DefaultStyle.main1_500_main
				}
				Row {
					spacing: 4
					Repeater {
						model: ["main1_100", "main1_200", "main1_300", "main1_500_main", "main1_600", "main1_700"]
						Rectangle {
							required property string modelData
							width: 48
							height: 32
							color: DefaultStyle[modelData]
						}
					}
				}
				Row {
					spacing: 2
					Repeater {
						model: ["main2_0", "main2_200", "main2_400", "main2_500_main", "main2_600", "main2_800", "main2_900",
							"grey_300", "grey_500", "warning_500_main", "danger_500_main", "success_500_main", "info_500_main"]
						Rectangle {
							required property string modelData
							width: 24
							height: 16
							color: DefaultStyle[modelData]
						}
					}
				}
				Text {
					text: "Block title h3"
					font: Typography.h3
					color: DefaultStyle.main2_700
				}
				Row {
					spacing: 12
					Repeater {
						model: ["p1", "p1s", "p2", "p3", "b3", "d1"]
						Text {
							required property string modelData
							text: "Text " + modelData
							font: Typography[modelData]
							color: DefaultStyle.main2_600
						}
					}
				}
				Row {
					spacing: 12
					Repeater {
						model: [AppIcons.phone, AppIcons.settings, AppIcons.microphone, AppIcons.chatTeardropText,
							AppIcons.bell, AppIcons.videoCamera]
						Item {
							required property string modelData
							required property int index
							width: 28
							height: 28
							Image {
								id: iconImage
								objectName: "icon" + parent.index
								anchors.fill: parent
								source: parent.modelData
								sourceSize: Qt.size(28, 28)
								visible: false
							}
							MultiEffect {
								anchors.fill: iconImage
								source: iconImage
								colorization: 1
								colorizationColor: DefaultStyle.main1_500_main
							}
						}
					}
				}
			}

			Rectangle {
				id: swatch500
				x: 380
				y: 24
				width: 64
				height: 40
				radius: Utils.getSizeWithScreenRatio(5)
				color: DefaultStyle.main1_500_main
			}

			Item {
				id: heartHolder
				x: 460
				y: 20
				width: 48
				height: 48
				Image {
					id: heart
					anchors.fill: parent
					source: AppIcons.heartFill
					sourceSize: Qt.size(48, 48)
					visible: false
				}
				MultiEffect {
					anchors.fill: heart
					source: heart
					colorization: 1
					colorizationColor: DefaultStyle.main1_500_main
				}
			}

			// Not an image: drawn into a layer first. Coloured, then its shadow.
			Rectangle {
				id: tinted
				x: 380
				y: 84
				width: 64
				height: 40
				radius: 8
				color: "#808080"
				visible: false
			}
			MultiEffect {
				anchors.fill: tinted
				source: tinted
				colorization: 1
				colorizationColor: DefaultStyle.main1_500_main
				shadowEnabled: true
				shadowBlur: 0.3
				shadowOpacity: 0.6
				shadowVerticalOffset: 6
			}
			Rectangle {
				id: lit
				x: 460
				y: 84
				width: 48
				height: 40
				color: "#808080"
				visible: false
			}
			MultiEffect {
				anchors.fill: lit
				source: lit
				brightness: 0.25
			}

			Rectangle {
				id: card
				x: 320
				y: 250
				width: 200
				height: 100
				radius: Utils.getSizeWithScreenRatio(15)
				color: DefaultStyle.grey_0
				Text {
					anchors.centerIn: parent
					text: "Card with a shadow"
					font: Typography.p2
					color: DefaultStyle.main2_600
				}
			}
			MultiEffect {
				anchors.fill: card
				source: card
				shadowEnabled: true
				shadowColor: DefaultStyle.grey_1000
				shadowBlur: 0.5
				shadowOpacity: 0.5
				shadowVerticalOffset: 6
			}

			Rectangle {
				x: 16
				y: 300
				width: 200
				height: 48
				radius: 24
				color: DefaultStyle.main1_500_main
				Text {
					anchors.centerIn: parent
					text: "Button label b2"
					font: Typography.b2
					color: DefaultStyle.grey_0
				}
			}

			// Same icon without a colour: its own colours.
			Image {
				x: 240
				y: 300
				width: 48
				height: 48
				source: AppIcons.presenceOnline
				sourceSize: Qt.size(48, 48)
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
	function luminance(color) {
		return 0.299 * color.r + 0.587 * color.g + 0.114 * color.b
	}

	function test_pages_data() {
		return [
			{tag: "orange", main500: "#FF5E00"}, {tag: "yellow", main500: "#F5BC00"},
			{tag: "green", main500: "#25D366"}, {tag: "blue", main500: "#00AFF0"}, {tag: "red", main500: "#E14318"},
			{tag: "pink", main500: "#FF00A9"}, {tag: "purple", main500: "#800080"}
		]
	}
	function test_pages(data) {
		compare(Qt.platform.pluginName, "xcb")
		setTheme(data.tag)
		const page = createTemporaryObject(pageComponent, testCase, {palette: data.tag})
		tryCompare(page.heart, "status", Image.Ready, 20000)
		for (let i = 0; i < 6; ++i) {
			const icon = findChild(page, "icon" + i)
			verify(icon !== null)
			tryCompare(icon, "status", Image.Ready, 20000)
		}
		screenHelper.waitForFrame(page)

		// The grab result lives only for its callback.
		const path = screenHelper.screenshotPath("ThemePages", data.tag)
		let image = null
		let saved = false
		verify(page.grabToImage(function (result) {
			saved = result.saveToFile(path)
			image = result.image
		}))
		tryVerify(function () { return image !== null }, 60000)
		verify(saved, path)
		compare(screenHelper.imageSize(image), Qt.size(page.width, page.height))

		// The scale follows the palette.
		const swatch = screenHelper.pixel(image, page.swatch500.x + 32, page.swatch500.y + 20)
		verify(near(swatch, data.main500, 0), String(swatch))
		// A one-colour icon is the palette's colour where it has ink.
		const ink = screenHelper.pixel(image, 460 + 24, 20 + 24)
		verify(near(ink, data.main500, 3), String(ink) + " for " + data.main500)
		// Any item can be coloured, and its shadow follows the coloured shape.
		const tinted = screenHelper.pixel(image, 380 + 32, 84 + 20)
		verify(near(tinted, data.main500, 3), String(tinted) + " for " + data.main500)
		const underTinted = screenHelper.pixel(image, 380 + 32, 84 + 40 + 4)
		verify(luminance(underTinted) < luminance(Qt.color(DefaultStyle.main2_100)) - 0.05, String(underTinted))
		// Brightness adds to every channel: #808080 and a quarter give #C0C0C0.
		const lit = screenHelper.pixel(image, 460 + 24, 84 + 20)
		verify(near(lit, "#C0C0C0", 3), String(lit))
		// The shadow darkens the page under the card, and only near it.
		const background = DefaultStyle.main2_100
		const underCard = screenHelper.pixel(image, page.card.x + 100, page.card.y + page.card.height + 3)
		verify(luminance(underCard) < luminance(Qt.color(background)) - 0.02, String(underCard))
		const farAway = screenHelper.pixel(image, page.width - 20, page.card.y - 50)
		verify(near(farAway, background, 0), String(farAway))
	}
}
