import QtQuick
import QtTest
import ViewTest
import Kestrova

// The control gallery and two developer items on a screen (ctest tst_view.DeveloperViews.1920x1080), pictures in
// build/screenshots/DeveloperViews/: the gallery with its long tooltip, the dashed ring turning and still, and
// the random-colour rectangle over white, which shows a fifth of its colour.
ViewTestCase {
	id: testCase
	name: "DeveloperViews"
	when: windowShown
	visible: true
	width: 600
	height: 400

	Component {
		id: galleryComponent
		ItemsTest {}
	}
	Component {
		id: circleComponent
		CanvasCircle {
			borderColor: "blue"
			innerColor: "yellow"
		}
	}
	Component {
		id: rectangleComponent
		RectangleTest {
			x: 20
			y: 20
			width: 100
			height: 100
		}
	}
	Rectangle {
		id: stage
		width: 200
		height: 200
		color: "white"
	}

	function grab(item, name) {
		verify(screenHelper.waitForFrame(item))
		let image = null
		let saved = false
		verify(item.grabToImage(function(result) {
			saved = result.saveToFile(screenHelper.screenshotPath("DeveloperViews", name))
			image = result.image
		}))
		tryVerify(() => image !== null, 10000)
		verify(saved, name)
		return image
	}
	// Pixels of the ring, a degree apart, that are mostly blue.
	function bluePixels(image, size) {
		let count = 0
		for (let degree = 0; degree < 360; ++degree) {
			const angle = degree * Math.PI / 180
			const x = Math.round(size / 2 + (size / 2 - 1) * Math.cos(angle))
			const y = Math.round(size / 2 + (size / 2 - 1) * Math.sin(angle))
			const p = screenHelper.pixel(image, Math.min(x, size - 1), Math.min(y, size - 1))
			if (p.b > 0.6 && p.r < 0.5 && p.g < 0.5)
				++count
		}
		return count
	}

	function test_gallery() {
		const gallery = createTemporaryObject(galleryComponent, null)
		verify(gallery.visible)
		const button = findChild(gallery.contentItem, "tooltipButton")
		let tip = null
		for (let i = 0; i < button.data.length; ++i)
			if (button.data[i].objectName === "longToolTip")
				tip = button.data[i]
		verify(tip)
		mouseMove(button)
		tryVerify(() => tip.opened, 5000)
		verify(screenHelper.waitForFrame(gallery.contentItem))
		const image = screenHelper.grabWindow(gallery, screenHelper.screenshotPath("DeveloperViews", "items-test"))
		compare(screenHelper.imageSize(image), Qt.size(960 * gallery.screen.devicePixelRatio,
		                                                600 * gallery.screen.devicePixelRatio))
		verifyShows(image, gallery.contentItem, "items-test", [button, tip])
		gallery.close()
	}

	function test_canvasCircle() {
		const circle = createTemporaryObject(circleComponent, stage)
		const canvas = findChild(circle, "canvas")
		tryCompare(canvas, "available", true)
		circle.requestPaint(false)
		const still = grab(circle, "canvas-circle-still")
		compare(bluePixels(still, 150), 0)
		const centre = screenHelper.pixel(still, 75, 75)
		verify(centre.r > 0.9 && centre.g > 0.9 && centre.b < 0.1, "yellow inside: " + centre)
		circle.requestPaint(true)
		tryVerify(() => canvas.offset > 0, 2000)
		const turning = grab(circle, "canvas-circle-animated")
		const blue = bluePixels(turning, 150)
		// Dashes of 3 on, 2 off: about three fifths of the ring is drawn.
		verify(blue > 120 && blue < 300, blue + " blue pixels")
		circle.requestPaint(false)
	}

	function test_rectangleOverWhite() {
		const r = createTemporaryObject(rectangleComponent, stage)
		const image = grab(stage, "rectangle-test")
		const seen = screenHelper.pixel(image, 70, 70)
		const own = r.color
		for (const channel of ["r", "g", "b"]) {
			const expected = 0.8 * 255 + 0.2 * Math.round(own[channel] * 255)
			const got = Math.round(seen[channel] * 255)
			verify(Math.abs(got - expected) <= 2, channel + ": " + got + " for " + expected + " (" + own + ")")
		}
	}
}
