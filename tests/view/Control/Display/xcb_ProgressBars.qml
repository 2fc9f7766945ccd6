import QtQuick
import QtQuick.Layouts
import QtTest
import ViewTest
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// What the progress bars and the files grid draw, with OpenGL under Xvfb (ctest entries
// tst_view.ProgressBars.<size>): the voice bar idle, playing and recording, the plain bar with its label inside
// and centred, the ring at 25 % and grids of 1 to 7 files, written to build/screenshots/ProgressBars/<size>.png.
ViewTestCase {
	id: testCase
	name: "ProgressBars"
	when: windowShown
	visible: true
	width: 1000
	height: 760

	function s(size) {
		return Utils.getSizeWithScreenRatio(size)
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
	function grab(item) {
		let image = null
		verify(item.grabToImage(function (result) { image = result.image }))
		tryVerify(function () { return image !== null }, 60000)
		return image
	}

	Component {
		id: contentComponent
		ChatMessageContentGui {}
	}

	Component {
		id: pageComponent
		Rectangle {
			property alias idle: idle
			property alias playing: playing
			property alias recording: recording
			property alias full: full
			property alias inside: inside
			property alias centred: centred
			property alias grids: grids
			width: 1000
			height: 760
			color: DefaultStyle.grey_0

			ColumnLayout {
				x: 20
				y: 20
				spacing: 16
				MediaProgressBar {
					id: idle
					Layout.preferredWidth: testCase.s(269)
					Layout.preferredHeight: testCase.s(48)
					progressDuration: 65000
				}
				MediaProgressBar {
					id: playing
					Layout.preferredWidth: testCase.s(269)
					Layout.preferredHeight: testCase.s(48)
					progressDuration: 65000
					progressPosition: 21000
					refreshInterval: 1000
				}
				MediaProgressBar {
					id: recording
					Layout.preferredWidth: testCase.s(400)
					Layout.preferredHeight: testCase.s(48)
					progressDuration: 7000
					recording: true
					refreshInterval: 1000
				}
				MediaProgressBar {
					id: full
					Layout.preferredWidth: testCase.s(269)
					Layout.preferredHeight: testCase.s(48)
					progressDuration: 10000
					resetAtEnd: false
					stopAtEnd: true
				}
				ProgressBar {
					id: inside
					Layout.preferredWidth: 300
					Layout.preferredHeight: testCase.s(28)
					value: 2 / 3
				}
				ProgressBar {
					id: centred
					Layout.preferredWidth: 300
					Layout.preferredHeight: testCase.s(28)
					value: 0.02
				}
				RoundProgressBar {
					value: 25
				}
			}
			Flow {
				id: grids
				x: 460
				y: 20
				width: 520
				spacing: 20
			}
		}
	}
	Component {
		id: gridComponent
		Rectangle {
			property alias grid: grid
			color: DefaultStyle.main2_100
			width: grid.width + 10
			height: grid.height + 10
			ChatFilesGridLayout {
				id: grid
				x: 5
				y: 5
			}
		}
	}

	function test_page() {
		compare(Qt.platform.pluginName, "xcb")
		const page = createTemporaryObject(pageComponent, testCase)
		page.playing.resume()
		page.recording.start()
		page.full.value = 101
		compare(page.full.value, 100)
		for (let files = 1; files <= 7; ++files) {
			const list = []
			for (let i = 0; i < files; ++i)
				list.push(createTemporaryObject(contentComponent, testCase))
			createTemporaryObject(gridComponent, page.grids, {"grid.proxyModel": list})
		}
		wait(300)
		screenHelper.waitForFrame(page)
		const root = page.Window.contentItem
		const image = grab(root)
		const path = screenHelper.screenshotPath("ProgressBars", Screen.width + "x" + Screen.height)
		let saved = false
		verify(root.grabToImage(function (result) { saved = result.saveToFile(path) }))
		tryVerify(function () { return saved }, 20000)
		page.playing.stop()
		page.recording.stop()

		// At 100 the white overlay covers the bar but keeps to its round ends: the corners show the page.
		const bar = page.full
		const corner = bar.mapToItem(root, 1, 1)
		verify(near(screenHelper.pixel(image, Math.round(corner.x), Math.round(corner.y)), DefaultStyle.grey_0, 3))
		const farCorner = bar.mapToItem(root, bar.width - 2, bar.height - 2)
		verify(near(screenHelper.pixel(image, Math.round(farCorner.x), Math.round(farCorner.y)), DefaultStyle.grey_0, 3))
		// Inside, the gradient under half-white: lighter than the bare pill of the idle bar at the same place.
		const x = Math.round(bar.width * 0.6)
		const lit = bar.mapToItem(root, x, 4)
		const bare = page.idle.mapToItem(root, x, 4)
		const litPixel = screenHelper.pixel(image, Math.round(lit.x), Math.round(lit.y))
		const barePixel = screenHelper.pixel(image, Math.round(bare.x), Math.round(bare.y))
		verify(litPixel.g > barePixel.g + 0.15, String(litPixel) + " over " + String(barePixel))
		verify(litPixel.r >= 0.99, String(litPixel))
		// The label of 2/3 is white inside the bar; that of 2 % blue over the track.
		compare(page.inside.centeredText, false)
		compare(page.centred.centeredText, true)
	}
}
