import QtQuick
import QtQuick.Window
import QtTest
import ViewTest
import Kestrova
import SettingsCpp

// The main and calls windows as the X server places them, with a window manager (ctest entry
// tst_view.WindowFrameOpenbox.<size>) and without (tst_view.WindowFrame.<size>): the frame, title bar and its
// buttons included, at the top left corner of the screen. The screen goes to build/screenshots/WindowFrame/.
ViewTestCase {
	id: testCase
	name: "WindowFrame"
	when: windowShown

	Component {
		id: mainComponent
		MainWindow {}
	}
	Component {
		id: callsComponent
		CallsWindow {}
	}

	function init() {
		SettingsCpp.setFirstLaunch(true)
		AppCpp.coreStarted = true
	}

	function test_frameOnScreen_data() {
		return [{tag: "main", component: mainComponent}, {tag: "calls", component: callsComponent}]
	}
	function test_frameOnScreen(data) {
		compare(Qt.platform.pluginName, "xcb")
		const manager = screenHelper.windowManager()
		const window = createTemporaryObject(data.component, null)
		window.show()
		window.requestActivate()
		tryCompare(window, "active", true, 20000)
		let at = null
		// A manager puts the window into a frame of its own.
		tryVerify(function () {
			at = screenHelper.windowOnScreen(window)
			return at.frame !== undefined && (manager === "" || at.frame.height > at.client.height)
		}, 20000, "the window in its frame")
		screenHelper.waitForFrame(window.contentItem)
		const name = data.tag + "-" + Screen.width + "x" + Screen.height + "-" + (manager || "no-manager")
		const screen = screenHelper.grabScreen(screenHelper.screenshotPath("WindowFrame", name))
		compare(screenHelper.imageSize(screen), Qt.size(Screen.width, Screen.height))

		const frame = at.frame
		const client = at.client
		compare(Qt.point(frame.x, frame.y), Qt.point(0, 0), "the frame's corner")
		verify(frame.x + frame.width <= Screen.width, "the frame's right edge (" + (frame.x + frame.width) + ")")
		compare(client.width, window.width)
		compare(client.height, window.height)
		// The screen shows the window's own drawing in its client area.
		const own = screenHelper.grabWindow(window, "")
		for (const [fx, fy] of [[0.1, 0.1], [0.5, 0.5], [0.9, 0.2], [0.2, 0.9], [0.8, 0.8]]) {
			const x = Math.floor(client.width * fx), y = Math.floor(client.height * fy)
			compare(String(screenHelper.pixel(screen, client.x + x, client.y + y)), String(screenHelper.pixel(own, x, y)),
			        "the window's pixel at " + x + "," + y)
		}
		if (manager === "") {
			compare(client, frame)
			return
		}
		// The title bar above the client area, drawn on the screen: somewhere along it the manager's own colours,
		// not the window's.
		verify(client.y > frame.y, "no title bar above the client area")
		const content = String(screenHelper.pixel(screen, client.x + 2, client.y + 2))
		let drawn = false
		for (let x = frame.x; x < frame.x + frame.width && !drawn; x += 4)
			drawn = String(screenHelper.pixel(screen, x, Math.floor((frame.y + client.y) / 2))) !== content
		verify(drawn, "nothing of a title bar drawn above the window")
	}
}
