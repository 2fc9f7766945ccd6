import QtQuick
import QtTest
import ViewTest
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The screen ratio and every size built on it, on real screens: run under Xvfb at each size of the table
// (ctest entries tst_view.ScreenRatio.<size>).
ViewTestCase {
	id: testCase
	name: "ScreenRatio"

	// dp, fonts and sizes per screen; sizes are [design size, pixels].
	readonly property var screens: ({
		"1920x1080": {
			dp: 0.98, h1: 35,
			sizes: [[100, 98], [0, 0], [0.2, 1], [-0.2, -1], [36, 35], [16, 16], [5, 5], [0.4, 1], [-5, -5],
			        [125, 123], [-125, -122]],
			fonts: {h1: 35, h2: 28, h3: 22, h2m: 20, b1: 18, h4: 16, b2: 15, p1: 14, p2: 13, p3: 12, f1: 11, p4: 10, d1: 8},
			fileView: {namePointSize: 7, downloadPointSize: 8, radius: 5, textPointSize: 9}
		},
		"1024x768": {
			dp: 0.888, h1: 32,
			sizes: [[100, 89], [16, 14], [-5, -4], [0, 0], [0.2, 1], [-0.2, -1]],
			fonts: {h1: 32, h2: 26, h3: 20, h2m: 18, b1: 16, h4: 14, b2: 13, p1: 12, p2: 12, p3: 11, f1: 10, p4: 9, d1: 7},
			fileView: {namePointSize: 6, downloadPointSize: 7, radius: 4, textPointSize: 8}
		},
		"1000x1000": {
			dp: 0.666, h1: 24,
			sizes: [[100, 67], [1, 1], [0.2, 1], [-0.2, -1]],
			fonts: {h1: 24, p4: 7, d1: 5},
			fileView: {namePointSize: 5, downloadPointSize: 5, radius: 3, textPointSize: 6}
		}
	})

	function row() {
		const key = Screen.width + "x" + Screen.height
		const found = screens[key]
		verify(found !== undefined, "no row for a screen of " + key + " (" + Qt.platform.pluginName + ")")
		return found
	}

	function test_platformIsX() {
		compare(Qt.platform.pluginName, "xcb")
	}

	function test_ratio() {
		fuzzyCompare(DefaultStyle.dp, row().dp, 0.0005)
		fuzzyCompare(screenHelper.screenRatio(), DefaultStyle.dp, 1e-6)
	}

	// The first value is logged and handed to the application once, as the style object is made; the program's
	// own style object does the same.
	function test_firstValueIsToldOnce() {
		appHelper.app.setScreenRatio(1)
		logHelper.captureMessages()
		const style = Qt.createComponent("qrc:/qt/qml/Kestrova/view/Style/DefaultStyle.qml").createObject(null)
		verify(style !== null)
		const text = "Screen ratio changed " + style.dp
		compare(logHelper.capturedCount(0, text), 1)
		compare(logHelper.capturedCount(0, "Screen ratio changed"), 1)
		logHelper.stopCapture()
		fuzzyCompare(screenHelper.screenRatio(), row().dp, 0.0005)
		if (Screen.width === 1920)
			compare(text, "Screen ratio changed 0.98")
		style.destroy()
	}

	function test_sizes() {
		for (const [size, pixels] of row().sizes)
			compare(Utils.getSizeWithScreenRatio(size), pixels, "size " + size)
	}

	function test_fonts() {
		compare(Typography.h1.pixelSize, row().h1)
		compare(Typography.h1.weight, Font.ExtraBold)
		const fonts = row().fonts
		for (const name in fonts)
			compare(Typography[name].pixelSize, fonts[name], name)
	}

	function test_fileView() {
		const expected = row().fileView
		compare(FileViewStyle.name.pointSize, expected.namePointSize)
		compare(FileViewStyle.download.pointSize, expected.downloadPointSize)
		compare(FileViewStyle.extension.radius, expected.radius)
		compare(FileViewStyle.extension.text.pointSize, expected.textPointSize)
	}

	Component {
		id: boundComponent
		Rectangle {
			width: Utils.getSizeWithScreenRatio(100)
			height: Utils.getSizeWithScreenRatio(36)
		}
	}

	function test_bindingsUseTheRatio() {
		const rectangle = createTemporaryObject(boundComponent, testCase)
		compare(rectangle.width, row().sizes[0][1])
	}
}
