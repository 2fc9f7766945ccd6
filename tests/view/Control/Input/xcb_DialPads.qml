import QtQuick
import QtTest
import ViewTest
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// What the dial pads draw, with OpenGL under Xvfb (ctest entry tst_view.DialPads.<size>): the pad with and
// without its last row and with a flashing key, the search bar with its clear and its dial-pad button, the pad
// popup with rounded and square bottom, written to build/screenshots/DialPads/<size>.png.
ViewTestCase {
	id: testCase
	name: "DialPads"
	when: windowShown
	visible: true
	width: 1400
	height: 900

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

	Component {
		id: pageComponent
		Rectangle {
			property alias fullPad: fullPad
			property alias shortPad: shortPad
			property alias withText: withText
			property alias withDialer: withDialer
			property alias rounded: rounded
			property alias square: square
			width: 1400
			height: 900
			color: DefaultStyle.main2_200
			NumericPad {
				id: fullPad
				x: 20
				y: 20
			}
			NumericPad {
				id: shortPad
				x: 340
				y: 20
				lastRowVisible: false
			}
			SearchBar {
				id: withText
				x: 20
				y: 460
				placeholderText: "Search"
				numericPadPopup: rounded
			}
			SearchBar {
				id: withDialer
				x: 20
				y: 530
				placeholderText: "Search"
				numericPadPopup: rounded
			}
			Item {
				x: 640
				y: 20
				width: 360
				height: 480
				NumericPadPopup {
					id: rounded
					width: 360
					height: 480
					roundedBottom: true
					leftPadding: Utils.getSizeWithScreenRatio(40)
					rightPadding: Utils.getSizeWithScreenRatio(40)
				}
			}
			Item {
				x: 1020
				y: 20
				width: 360
				height: 480
				NumericPadPopup {
					id: square
					width: 360
					height: 480
					lastRowVisible: false
					closeButtonVisible: false
					leftPadding: Utils.getSizeWithScreenRatio(40)
					rightPadding: Utils.getSizeWithScreenRatio(40)
				}
			}
		}
	}

	function test_page() {
		const page = createTemporaryObject(pageComponent, testCase)
		page.withText.textField.text = "+33 6 12"
		page.rounded.open()
		page.square.open()
		tryCompare(page.rounded, "opened", true)
		tryCompare(page.square, "opened", true)
		verify(findChild(page.withText, "clearTextButton").visible)
		verify(page.withDialer.numericPadButton.visible)
		verify(page.withDialer.numericPadButton.checked)
		// A flashing key: the keypad 5 on the focused full pad. Its flash is held for the check and the picture:
		// 250 ms end it before a busy machine gets to either.
		const flashEnd = findChild(page.fullPad, "removeButtonsShadow")
		flashEnd.interval = 600000
		// Keys reach only the active window, which a busy X server makes so a while after it was shown.
		testCase.Window.window.requestActivate()
		tryVerify(function () { return testCase.Window.active }, 20000)
		page.fullPad.forceActiveFocus()
		keyClick(Qt.Key_5, Qt.KeypadModifier)
		verify(flashEnd.running)
		verify(findChild(page.fullPad, "key5").shadowEnabled)
		flashEnd.stop()
		wait(100)
		screenHelper.waitForFrame(page)
		// Popups draw in the window's overlay: the whole window is grabbed.
		const root = testCase.Window.contentItem
		let image = null
		let saved = false
		const path = screenHelper.screenshotPath("DialPads", Screen.width + "x" + Screen.height)
		verify(root.grabToImage(function (result) {
			saved = result.saveToFile(path)
			image = result.image
		}))
		tryVerify(function () { return image !== null && saved }, 60000)

		// The popups' bottom-left corners, one pixel in: the body's grey where square, the page where rounded.
		const squareCorner = page.square.background.mapToItem(root, 1, page.square.height - 2)
		verify(near(screenHelper.pixel(image, Math.round(squareCorner.x), Math.round(squareCorner.y)), DefaultStyle.grey_100, 6),
		       String(screenHelper.pixel(image, Math.round(squareCorner.x), Math.round(squareCorner.y))))
		const roundedCorner = page.rounded.background.mapToItem(root, 1, page.rounded.height - 2)
		verify(!near(screenHelper.pixel(image, Math.round(roundedCorner.x), Math.round(roundedCorner.y)), DefaultStyle.grey_100, 6),
		       String(screenHelper.pixel(image, Math.round(roundedCorner.x), Math.round(roundedCorner.y))))
		// A key is a white disc: white at its centre, the page's colour at its bounding box's corner.
		const key = findChild(page.shortPad, "key1")
		const centre = key.mapToItem(root, key.width / 2, key.height / 2 + Utils.getSizeWithScreenRatio(20))
		verify(near(screenHelper.pixel(image, Math.round(centre.x), Math.round(centre.y)), DefaultStyle.grey_0, 6))
		const corner = key.mapToItem(root, 1, 1)
		verify(near(screenHelper.pixel(image, Math.round(corner.x), Math.round(corner.y)), DefaultStyle.main2_200, 12))
		// The call button is green.
		const call = findChild(page.fullPad, "launchCallButton")
		const callAt = call.mapToItem(root, Utils.getSizeWithScreenRatio(8), call.height / 2)
		verify(near(screenHelper.pixel(image, Math.round(callAt.x), Math.round(callAt.y)), DefaultStyle.success_500_main, 12))
	}
}
