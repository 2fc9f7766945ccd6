import QtQuick
import QtQuick.Window
import QtTest
import ViewTest
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// Switches, sliders, radio buttons and security cards in each state, written to
// build/screenshots/Selectors/selectors-<screen>.png, and the switch's sizes at the screen's ratio. Effects draw
// only with OpenGL: run under Xvfb with xcb (ctest entries tst_view.Selectors.<size>; 1426x1000 gives s(20) = 19).
ViewTestCase {
	id: testCase
	name: "Selectors"
	when: windowShown
	visible: true
	width: 900
	height: 700

	// Per s(20): track width, knob side, margin, knob x off and on, track radius.
	readonly property var switchSizes: ({
		"18": [29, 11, 4, 4, 14, 9],
		"19": [30, 11, 4, 4, 15, 10],
		"20": [32, 12, 4, 4, 16, 10]
	})

	Component {
		id: switchComponent
		Switch {
			x: 10
			y: 10
		}
	}

	Component {
		id: pageComponent
		Rectangle {
			property alias onSwitch: onSwitch
			property alias cardImage: cardImage
			width: 880
			height: 680
			color: DefaultStyle.grey_0
			Column {
				x: 16
				y: 16
				spacing: 16
				Row {
					spacing: 24
					Switch {
						text: "Off"
					}
					Switch {
						id: onSwitch
						text: "On"
						checked: true
					}
					Switch {
						text: "Hovered"
						shadowEnabled: true
					}
					Switch {
						text: "Keyboard focus"
						checked: true
						keyboardFocus: true
					}
					Switch {
						text: "Disabled"
						enabled: false
					}
					Switch {
						text: "Disabled on"
						checked: true
						enabled: false
					}
				}
				Row {
					spacing: 24
					Slider {
						width: 180
						value: 0
					}
					Slider {
						width: 180
						value: 0.5
					}
					Slider {
						width: 180
						value: 1
						shadowEnabled: true
					}
					Slider {
						width: 180
						value: 0.3
						keyboardFocus: true
					}
				}
				Row {
					spacing: 24
					RadioButton {
						color: DefaultStyle.main1_500_main
						text: "Unchecked"
						leftPadding: indicatorSize + spacing
					}
					RadioButton {
						color: DefaultStyle.main1_500_main
						text: "Checked"
						checked: true
						leftPadding: indicatorSize + spacing
					}
					RadioButton {
						color: DefaultStyle.main1_500_main
						text: "Shadow"
						shadowEnabled: true
						leftPadding: indicatorSize + spacing
					}
					RadioButton {
						color: DefaultStyle.danger_500_main
						indicatorSize: Utils.getSizeWithScreenRatio(20)
						text: "Large, checked"
						checked: true
						leftPadding: indicatorSize + spacing
					}
				}
				Row {
					spacing: 16
					SecurityRadioButton {
						title: "End-to-end encrypted"
						contentText: "Your calls and messages are encrypted from end to end."
						imgUrl: AppIcons.info
						color: DefaultStyle.main1_500_main
						checked: true
					}
					SecurityRadioButton {
						title: "Interoperable"
						contentText: "Works with other services, encrypted on the way."
						imgUrl: AppIcons.info
						color: DefaultStyle.info_500_main
						Image {
							id: cardImage
							visible: false
							source: AppIcons.info
						}
					}
					SecurityRadioButton {
						contentText: "No title"
						color: DefaultStyle.main1_500_main
					}
				}
			}
		}
	}

	function test_platformIsX() {
		compare(Qt.platform.pluginName, "xcb")
	}

	function test_switchSizes() {
		const h = Utils.getSizeWithScreenRatio(20)
		const sizes = switchSizes[String(h)]
		verify(sizes !== undefined, "no sizes for s(20) = " + h)
		const control = createTemporaryObject(switchComponent, testCase)
		const track = findChild(control, "indicatorBackground")
		const knob = findChild(control, "knob")
		compare(control.indicator.height, h)
		compare(control.indicator.width, sizes[0])
		compare(knob.width, sizes[1])
		compare(knob.height, sizes[1])
		compare(knob.margin, sizes[2])
		compare(knob.x, sizes[3])
		compare(track.radius, sizes[5])
		control.checked = true
		tryCompare(knob, "x", sizes[4])
	}

	function test_screenshot() {
		const page = createTemporaryObject(pageComponent, testCase)
		tryCompare(page.cardImage, "status", Image.Ready, 20000)
		screenHelper.waitForFrame(page)
		wait(300)
		screenHelper.waitForFrame(page)
		const path = screenHelper.screenshotPath("Selectors", "selectors-" + Screen.width + "x" + Screen.height)
		let saved = false
		let image = null
		verify(page.grabToImage(function (result) {
			saved = result.saveToFile(path)
			image = result.image
		}))
		tryVerify(function () { return image !== null }, 60000)
		verify(saved, path)
		compare(screenHelper.imageSize(image), Qt.size(page.width, page.height))

		// The on switch: a white knob at its right end on the success track.
		const control = page.onSwitch
		const knob = findChild(control, "knob")
		const knobCentre = knob.mapToItem(page, knob.width / 2, knob.height / 2)
		verify(Qt.colorEqual(screenHelper.pixel(image, Math.floor(knobCentre.x), Math.floor(knobCentre.y)),
		                     DefaultStyle.grey_0), "knob " + screenHelper.pixel(image, knobCentre.x, knobCentre.y))
		const trackPoint = control.indicator.mapToItem(page, knob.x / 2, control.indicator.height / 2)
		verify(Qt.colorEqual(screenHelper.pixel(image, Math.floor(trackPoint.x), Math.floor(trackPoint.y)),
		                     DefaultStyle.success_500_main), "track " + screenHelper.pixel(image, trackPoint.x, trackPoint.y))
	}
}
