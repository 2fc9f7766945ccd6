import QtQuick
import QtQuick.Window
import QtTest
import ViewTest
import Kestrova

// The main window on a network account whose voicemail server (a notifier of the tests' own on loopback) sends
// its message summary: the top bar's voicemail button shows the server's count, and goes once none wait. The
// picture goes to build/screenshots/Voicemail/.
ViewTestCase {
	id: testCase
	name: "VoicemailOnScreen"
	when: windowShown

	readonly property string alice: "sip:alice@kv.test"

	Component {
		id: windowComponent
		MainWindow {}
	}

	function near(colour, expected) {
		const a = Qt.color(colour)
		const b = Qt.color(expected)
		return Math.abs(a.r - b.r) + Math.abs(a.g - b.g) + Math.abs(a.b - b.b) < 0.25
	}

	function cleanupTestCase() {
		accountHelper.removeAccount(alice)
		sipLabHelper.stop()
	}

	function test_serversCountInTheTopBar() {
		compare(Qt.platform.pluginName, "xcb")
		const server = sipLabHelper.useVoicemailServer()
		verify(server.ok, server.why)
		AppCpp.coreStarted = true
		const window = createTemporaryObject(windowComponent, null)
		verify(window !== null)
		window.show()
		const stack = findChild(window.contentItem, "pageStack")
		tryVerify(() => stack.currentItem && stack.currentItem.objectName === "mainPage", 20000)
		const layout = stack.currentItem
		tryVerify(() => !!layout.defaultAccount && !!layout.defaultAccount.core
		                && layout.defaultAccount.core.identityAddress === alice, 10000, "the network account")
		const core = layout.defaultAccount.core
		const vm = findChild(layout, "voicemailButton")
		// No voicemail address and nothing said yet.
		compare(vm.visible, false)

		verify(sipLabHelper.voicemailNotifies("Messages-Waiting: yes\r\nVoice-Message: 2/8\r\n"))
		tryCompare(core, "voicemailCount", 2, 10000)
		// The waiting flag comes in a hand-over of its own, after the count.
		tryCompare(core, "showMwi", true, 5000)
		tryCompare(vm, "visible", true)
		compare(vm.count, 2)
		const badge = findChild(vm, "voicemailBadge")
		compare(badge.visible, true)
		compare(badge.contentItem.text, "2")
		compare(vm.Accessible.name, "Voicemail: 2 new voicemail messages")

		screenHelper.waitForFrame(window.contentItem, 500)
		const shot = "top-bar-2-new-" + Screen.width + "x" + Screen.height
		const image = screenHelper.grabWindow(window, screenHelper.screenshotPath("Voicemail", shot))
		compare(screenHelper.imageSize(image).width, Math.round(window.width * Screen.devicePixelRatio))
		verifyShows(image, window.contentItem, shot, [vm, badge])
		// The badge's red disc at its centre, beside the button's icon.
		const ratio = screenHelper.imageSize(image).width / window.contentItem.width
		const centre = badge.mapToItem(window.contentItem, badge.width / 2, badge.height * 0.8)
		const colour = screenHelper.pixel(image, Math.round(centre.x * ratio), Math.round(centre.y * ratio))
		verify(near(colour, DefaultStyle.danger_500_main), "the badge's disc is " + colour)

		// Listened to: the server says none wait, and the button goes (there is no address to call).
		verify(sipLabHelper.voicemailNotifies("Messages-Waiting: no\r\nVoice-Message: 0/10\r\n"))
		tryCompare(core, "showMwi", false, 10000)
		compare(core.voicemailCount, 0)
		tryCompare(vm, "visible", false)
	}
}
