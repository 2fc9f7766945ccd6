import QtQuick
import QtQuick.Window
import QtTest
import ViewTest
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The popups as drawn, with OpenGL under Xvfb (ctest entries tst_view.Popups.<size>): dialogs with and without a
// title, the password prompt in error and stacked toasts, written to build/screenshots/Popups/.
ViewTestCase {
	id: testCase
	name: "Popups"
	when: windowShown
	visible: true
	width: 1100
	height: 700

	Component {
		id: dialogComponent
		Dialog {}
	}
	Component {
		id: authenticationComponent
		AuthenticationDialog {
			modal: false
			identity: "alice"
		}
	}
	Component {
		id: toastsComponent
		ToastColumn {
			anchors.fill: parent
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

	function grabWindow() {
		let image = null
		verify(testCase.Window.contentItem.grabToImage(function (result) {
			result.saveToFile(screenHelper.screenshotPath("Popups", "popups-" + testCase.Window.width + "x"
			                                             + testCase.Window.height))
			image = result.image
		}))
		tryVerify(function () { return image !== null }, 60000)
		return image
	}

	function test_screenshot() {
		const plain = createTemporaryObject(dialogComponent, testCase, {
			modal: false, width: Utils.getSizeWithScreenRatio(278), text: "Delete this conversation?",
			details: "This cannot be undone."
		})
		plain.anchors.centerIn = undefined
		plain.x = 20
		plain.y = 20
		plain.open()
		const titled = createTemporaryObject(dialogComponent, testCase, {
			modal: false, width: Utils.getSizeWithScreenRatio(637), title: "End all calls?",
			text: "Closing the window ends the calls that are running.", firstButtonAccept: false,
			secondButtonAccept: true
		})
		titled.anchors.centerIn = undefined
		titled.x = 20
		titled.y = 300
		titled.open()
		const prompt = createTemporaryObject(authenticationComponent, testCase)
		prompt.anchors.centerIn = undefined
		prompt.x = 460
		prompt.y = 20
		prompt.open()
		tryCompare(prompt, "opened", true)
		// Connect with nothing typed: the prompt in its error state.
		mouseClick(findChild(prompt.contentItem, "connectButton"))
		compare(findChild(prompt.contentItem, "errorText").text, "Please enter a password")
		const toasts = createTemporaryObject(toastsComponent, testCase)
		const saved = toasts.show("Saved", "Your changes were saved.", true)
		const error = toasts.show("Error", "The call could not be placed: <b>busy</b>.", false)
		// Each closes itself 5 s after it shows: on a slow machine that comes before the picture.
		findChild(saved, "autoClose").stop()
		findChild(error, "autoClose").stop()
		tryCompare(plain, "opened", true)
		tryCompare(titled, "opened", true)
		tryCompare(error, "opened", true)
		// The error toast stands above the first one, both at the right.
		verify(error.y + error.height < toasts.shown[0].y)
		screenHelper.waitForFrame(testCase)
		wait(300)
		const image = grabWindow()
		const ratio = testCase.Window.contentItem.width > 0
		            ? screenHelper.imageSize(image).width / testCase.Window.contentItem.width : 1
		// The line along the error toast's bottom edge, in the danger colour, just under its white body.
		const lineX = Math.round((error.x + error.width / 2) * ratio)
		const lineY = Math.round((error.y + error.height + Utils.getSizeWithScreenRatio(1)) * ratio)
		verify(near(screenHelper.pixel(image, lineX, lineY), DefaultStyle.danger_500_main, 24),
		       "underline " + screenHelper.pixel(image, lineX, lineY))
		const bodyY = Math.round((error.y + error.height - Utils.getSizeWithScreenRatio(4)) * ratio)
		verify(near(screenHelper.pixel(image, lineX, bodyY), DefaultStyle.grey_0, 24),
		       "body " + screenHelper.pixel(image, lineX, bodyY))
		// The titled dialog has square corners: its top-left pixel is the white body.
		const corner = screenHelper.pixel(image, Math.round((titled.x + 1) * ratio), Math.round((titled.y + 1) * ratio))
		verify(near(corner, DefaultStyle.grey_0, 24), "corner " + corner)
	}
}
