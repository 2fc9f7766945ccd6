import QtQuick
import QtQuick.Layouts
import QtTest
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// What the text fields draw, with OpenGL under Xvfb (ctest entry tst_view.TextFields.<size>): idle,
// click-focused, Tab-focused, in error, disabled, masked and revealed, written to
// build/screenshots/TextFields/<size>.png.
TestCase {
	id: testCase
	name: "TextFields"
	when: windowShown
	visible: true
	width: 900
	height: 700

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
			property alias idle: idle
			property alias clicked: clicked
			property alias tabbed: tabbed
			property alias error: error
			property alias masked: masked
			property alias revealed: revealed
			width: 900
			height: 700
			color: DefaultStyle.grey_0
			ColumnLayout {
				x: 20
				y: 20
				spacing: 12
				TextField { id: idle; placeholderText: "Idle" }
				TextField { id: clicked; text: "Click-focused" }
				TextField { id: tabbed; text: "Tab-focused" }
				TextField { id: error; text: "In error"; isError: true }
				TextField { text: "Disabled"; enabled: false }
				TextField { id: masked; text: "secret"; hidden: true; Accessible.name: "Password" }
				TextField { id: revealed; text: "secret"; hidden: true; Accessible.name: "Password" }
				RowLayout {
					spacing: 8
					DigitInput { text: "4" }
					DigitInput { isError: true }
				}
				PhoneNumberInput {
					Layout.preferredWidth: 400
					label: "Phone number"
					mandatory: true
					defaultCallingCode: "33"
				}
			}
		}
	}

	function test_page() {
		const page = createTemporaryObject(pageComponent, testCase)
		page.revealed.eyeButton.checked = true
		mouseClick(page.clicked)
		verify(page.clicked.activeFocus)
		page.tabbed.forceActiveFocus(Qt.TabFocusReason)
		verify(page.tabbed.keyboardFocus)
		compare(page.revealed.echoMode, TextInput.Normal)
		compare(page.masked.echoMode, TextInput.Password)
		wait(300)
		waitForRendering(page)
		let image = null
		let saved = false
		const path = testHelper.screenshotPath("TextFields", Screen.width + "x" + Screen.height)
		verify(page.grabToImage(function (result) {
			saved = result.saveToFile(path)
			image = result.image
		}))
		tryVerify(function () { return image !== null && saved }, 20000)
		// The error field's border, at the middle of its left edge.
		const at = page.error.mapToItem(page, 0, Math.round(page.error.height / 2))
		verify(near(testHelper.pixel(image, Math.round(at.x), Math.round(at.y)), DefaultStyle.danger_500_main, 16),
		       String(testHelper.pixel(image, Math.round(at.x), Math.round(at.y))))
		// The Tab-focused field's border is the focus ring colour.
		const ring = page.tabbed.mapToItem(page, 1, Math.round(page.tabbed.height / 2))
		verify(near(testHelper.pixel(image, Math.round(ring.x), Math.round(ring.y)), DefaultStyle.main2_900, 16))
	}
}
