import QtQuick
import QtTest
import ViewTest
import Kestrova
import SettingsCpp
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The calls window's layout, media and screen-sharing pages on a real meeting of the simulated service, on an X
// server split into two monitors: their titles, Escape, the layout asked of the call, sharing the second screen
// (the panel closes; opened again it offers Stop) and a window of the desktop, the microphone meter at -10 dB.
// Pictures go to build/screenshots/CallPanels/.
ViewTestCase {
	id: testCase
	name: "CallPanelsMedia"
	when: windowShown

	property bool coreWasStarted: false
	property var meeting: null

	// A titled top-level window of this program, offered among the windows to share.
	Window {
		id: titled
		title: "Kestrova sharing probe"
		width: 160
		height: 90
		color: "#ff0000"
	}
	Component {
		id: formComponent
		MultimediaSettings {}
	}

	function initTestCase() {
		testCase.coreWasStarted = AppCpp.coreStarted
		AppCpp.coreStarted = true
		tryVerify(() => AppCpp.calls !== null)
	}
	function cleanupTestCase() {
		verify(callHelper.finishCalls(["sip:viewer@example.org"]))
		UtilsCpp.closeCallsWindow()
		AppCpp.coreStarted = testCase.coreWasStarted
	}

	function meetingWindow() {
		if (!meeting) {
			meeting = callHelper.meetingCall("Panels", ["sip:anna@example.org", "sip:bert@example.org"])
			verify(meeting)
			tryVerify(() => meeting.core.conference !== null, 10000)
		}
		const window = UtilsCpp.getOrCreateCallsWindow(meeting)
		verify(window)
		window.show()
		tryVerify(() => window.visible)
		tryVerify(() => findChild(window, "bottomButtonsLayout").visible, 10000)
		return window
	}
	function open(window, name) {
		window.rightPanel.visible = true
		window.replacePanel(name)
		tryCompare(window, "panelPageName", name)
		return window.rightPanel.contentLoader.item
	}
	// The window's picture, which must show what it is taken for.
	function shoot(window, name, subjects) {
		verify(screenHelper.waitForFrame(window.contentItem))
		const image = screenHelper.grabWindow(window, screenHelper.screenshotPath("CallPanels", name))
		verifyShows(image, window.contentItem, name, subjects)
		return image
	}
	function colourAt(window, image, item, x, y) {
		const point = item.mapToItem(window.contentItem, x, y)
		const ratio = screenHelper.imageSize(image).width / window.contentItem.width
		return screenHelper.pixel(image, Math.round(point.x * ratio), Math.round(point.y * ratio))
	}

	function test_titlesAndEscape_data() {
		return [
			{tag: "layout", page: "changeLayoutPanel", title: "Change layout"},
			{tag: "media", page: "settingsPanel", title: "Settings"},
			{tag: "sharing", page: "screencastPanel", title: "Share your screen"}
		]
	}
	function test_titlesAndEscape(data) {
		const window = meetingWindow()
		const page = open(window, data.page)
		compare(window.rightPanel.headerTitleText, data.title)
		shoot(window, data.tag, [findChild(window.rightPanel, "headerTitle"), page])
		const focus = Utils.getFirstFocusableItemInItem(page)
		window.requestActivate()
		tryVerify(() => window.active, 5000)
		const target = focus ? focus : page
		target.forceActiveFocus()
		tryVerify(() => target.activeFocus, 5000)
		screenHelper.keyClick(window, Qt.Key_Escape)
		tryVerify(() => !window.rightPanel.visible)
	}

	// The page asks the window, the window asks the call, the mark follows the call.
	function test_layoutThroughTheWindow() {
		const window = meetingWindow()
		const page = open(window, "changeLayoutPanel")
		mouseClick(findChild(page, "layoutOption2"))
		tryCompare(page, "conferenceLayout", KestrovaEnums.ConferenceLayout.AudioOnly, 5000)
		verify(findChild(page, "layoutOption2").checked)
		mouseClick(findChild(page, "layoutOption1"))
		tryCompare(meeting.core, "conferenceVideoLayout", KestrovaEnums.ConferenceLayout.ActiveSpeaker, 5000)
		verify(findChild(page, "layoutOption1").checked)
		shoot(window, "layout-active-speaker", findChild(page, "layoutOption1"))
		mouseClick(findChild(page, "layoutOption2"))
		tryCompare(meeting.core, "conferenceVideoLayout", KestrovaEnums.ConferenceLayout.AudioOnly, 5000)
		window.rightPanel.visible = false
	}

	function test_shareTheSecondScreenThenAWindow() {
		compare(Qt.application.screens.length, 2)
		titled.show()
		tryVerify(() => titled.visible)
		const window = meetingWindow()
		let page = open(window, "screencastPanel")
		const chooser = findChild(page, "screencastSettings")
		tryVerify(() => findChild(chooser, "screenTile1") !== null)
		compare(findChild(findChild(chooser, "screenTile1"), "tileLabel").text, "Screen 2")
		const share = findChild(chooser, "shareButton")
		verify(!share.enabled)
		mouseClick(findChild(chooser, "screenTile1"))
		tryVerify(() => findChild(chooser, "screenTile1").selected, 5000)
		verify(!findChild(chooser, "screenTile0").selected)
		shoot(window, "sharing-screens", [findChild(chooser, "screenTile0"), findChild(chooser, "screenTile1")])

		// The windows tab: the probe window is listed with its title.
		findChild(chooser, "screencastTabBar").currentIndex = 1
		verify(!share.enabled, "a new tab, no click yet")
		let probe = null
		tryVerify(() => {
			for (let i = 0; i < 20 && !probe; ++i) {
				const tile = findChild(chooser, "windowTile" + i)
				if (tile && findChild(tile, "tileLabel").text === "Kestrova sharing probe")
					probe = tile
			}
			return probe !== null
		}, 5000)
		shoot(window, "sharing-windows", probe)
		findChild(chooser, "screencastTabBar").currentIndex = 0
		mouseClick(findChild(chooser, "screenTile1"))

		mouseClick(share)
		tryVerify(() => !window.rightPanel.visible, 5000)
		verify(meeting.core.conference.core.isLocalScreenSharing)
		tryVerify(() => meeting.core.videoSourceDescriptor.core.screenSharingIndex === 1, 5000)

		// Opened again while sharing: it stays, offers Stop, and a window tile switches the source.
		page = open(window, "screencastPanel")
		const again = findChild(page, "screencastSettings")
		const stop = findChild(again, "shareButton")
		compare(stop.text, "Stop")
		verify(stop.enabled)
		tryVerify(() => findChild(again, "screenTile1") && findChild(again, "screenTile1").selected, 5000)
		shoot(window, "sharing-stop", [stop, findChild(again, "screenTile1")])
		findChild(again, "screencastTabBar").currentIndex = 1
		let tile = null
		tryVerify(() => {
			for (let i = 0; i < 20 && !tile; ++i) {
				const t = findChild(again, "windowTile" + i)
				if (t && findChild(t, "tileLabel").text === "Kestrova sharing probe")
					tile = t
			}
			return tile !== null
		}, 5000)
		mouseClick(tile)
		tryVerify(() => meeting.core.videoSourceDescriptor.core.windowId > 0, 5000)
		compare(meeting.core.videoSourceDescriptor.core.screenSharingIndex, -1)
		verify(meeting.core.conference.core.isLocalScreenSharing, "switched, not stopped")
		verify(window.rightPanel.visible)
		tryVerify(() => tile.selected, 5000)
		mouseClick(stop)
		tryCompare(meeting.core.conference.core, "isLocalScreenSharing", false, 5000)
		window.rightPanel.visible = false
		titled.hide()
	}

	// At -10 dB (drawn in decibels over the last 60) the fill covers five sixths of the track: its gradient at
	// 50 %, the bare track at 95 %. Without a call
	// (the microphone test runs only then), so after the cases that use the meeting.
	function test_withoutCallsTheMeterAtMinusTen() {
		verify(callHelper.finishCalls(["sip:viewer@example.org"]))
		meeting = null
		UtilsCpp.closeCallsWindow()
		const holder = Qt.createQmlObject('import QtQuick; Window { width: 420; height: 700; color: "white" }', testCase)
		holder.show()
		tryVerify(() => holder.visible)
		const form = formComponent.createObject(holder.contentItem, {width: 393})
		verify(settingsHelper.setCaptureLevel(-10))
		tryVerify(() => Math.abs(form.micLevel - 0.1) < 0.01, 5000)
		const track = findChild(form, "meterTrack")
		holder.update() // a frame after the level arrived, whether or not the view changed since
		verify(screenHelper.waitForFrame(form))
		const image = screenHelper.grabWindow(holder, screenHelper.screenshotPath("CallPanels", "media-meter"))
		const y = track.height / 2
		const filled = colourAt(holder, image, track, track.width * 0.5, y)
		const bare = colourAt(holder, image, track, track.width * 0.95, y)
		verify(Qt.colorEqual(bare, DefaultStyle.grey_850), "track at 95 %: " + bare)
		verify(!Qt.colorEqual(filled, DefaultStyle.grey_850), "fill at 50 %: " + filled)
		verify(filled.g > filled.r && filled.g > filled.b, "green at 50 %: " + filled)
		form.destroy()
		holder.destroy()
	}
}
