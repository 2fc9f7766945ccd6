import QtQuick
import QtTest
import ViewTest
import Kestrova

// The screen-sharing chooser over a real meeting call of the simulated service: a tile enables Share, the choice
// goes through the call's descriptor, Share starts the local share and the call takes the chosen screen, a
// remote share hides the button. Windows to share are in xcb_CallPanelsMedia.qml (they need X11).
ViewTestCase {
	id: testCase
	name: "ScreencastSettings"
	when: windowShown
	visible: true
	width: 420
	height: 900

	Component {
		id: formComponent
		ScreencastSettings {
			width: 393
		}
	}
	Component {
		id: proxyComponent
		ScreenProxy {}
	}

	property var meeting: null
	readonly property string anna: "sip:anna@example.org"
	function meetingCall() {
		if (!meeting) {
			meeting = callHelper.meetingCall("Sharing", [anna, "sip:bert@example.org"])
			verify(meeting)
			verify(meeting.core.isConference)
			tryVerify(() => meeting.core.conference !== null, 5000)
		}
		return meeting
	}
	function cleanup() {
		if (meeting && meeting.core.conference && meeting.core.conference.core.isLocalScreenSharing) {
			meeting.core.conference.core.lToggleScreenSharing()
			tryCompare(meeting.core.conference.core, "isLocalScreenSharing", false, 5000)
		}
	}
	function cleanupTestCase() {
		verify(callHelper.finishCalls(["sip:viewer@example.org"]))
	}

	function test_proxy() {
		const windows = createTemporaryObject(proxyComponent, testCase)
		compare(windows.mode, ScreenList.WINDOWS)
		compare(windows.count, 0)
		const screens = createTemporaryObject(proxyComponent, testCase, {mode: ScreenList.SCREENS})
		compare(screens.count, Qt.application.screens.length)
		for (let i = 0; i < screens.count; ++i)
			compare(screens.getAt(i).screenIndex, i)
	}

	function test_chooseShareAndStop() {
		const call = meetingCall()
		const form = createTemporaryObject(formComponent, testCase, {call: call})
		const share = findChild(form, "shareButton")
		verify(share.visible)
		verify(!share.enabled, "nothing clicked yet")
		compare(share.text, "Share")
		const tile = findChild(form, "screenTile0")
		verify(tile)
		compare(findChild(tile, "tileLabel").text, "Screen 1")
		mouseClick(tile)
		verify(share.enabled)
		tryCompare(form.desc.core, "screenSharingIndex", 0, 5000)
		tryVerify(() => tile.selected)
		mouseClick(share)
		tryCompare(form, "isLocalScreenSharing", true, 5000)
		compare(share.text, "Stop")
		verify(share.enabled)
		// The call took the chosen screen as its source.
		tryVerify(() => call.core.videoSourceDescriptor.core.screenSharingIndex === 0, 5000)
		mouseClick(share)
		tryCompare(form, "isLocalScreenSharing", false, 5000)
		compare(share.text, "Share")
	}

	// A new page starts with no current tile, and leaving a tab forgets its click.
	// A tile from the keyboard: a Tab stop with its frame, Space chooses it.
	function test_tileByKeyboard() {
		const window = testCase.Window.window
		window.requestActivate()
		tryCompare(window, "active", true)
		const form = createTemporaryObject(formComponent, testCase, {call: meetingCall()})
		const tile = findChild(form, "screenTile0")
		verify(tile.activeFocusOnTab)
		tryVerify(() => {
			tile.forceActiveFocus(Qt.TabFocusReason)
			return tile.activeFocus
		})
		verify(Qt.colorEqual(tile.background.border.color, DefaultStyle.main2_900), "the keyboard frame")
		keyClick(Qt.Key_Space)
		compare(form.screenCurrentIndex, 0)
		verify(findChild(form, "shareButton").enabled)
	}

	function test_tabsForgetTheClick() {
		const form = createTemporaryObject(formComponent, testCase, {call: meetingCall()})
		const share = findChild(form, "shareButton")
		mouseClick(findChild(form, "screenTile0"))
		verify(share.enabled)
		const bar = findChild(form, "screencastTabBar")
		bar.currentIndex = 1
		compare(form.screenCurrentIndex, -1)
		verify(!share.enabled)
		bar.currentIndex = 0
		verify(!share.enabled)
		const again = createTemporaryObject(formComponent, testCase, {call: meetingCall()})
		verify(!findChild(again, "shareButton").enabled)
	}

	function test_remoteShareHidesTheButton() {
		const call = meetingCall()
		const form = createTemporaryObject(formComponent, testCase, {call: call})
		const share = findChild(form, "shareButton")
		verify(share.visible)
		verify(callHelper.setDeviceScreenSharing(call, anna, true))
		tryVerify(() => !share.visible, 5000)
		mouseClick(findChild(form, "screenTile0")) // the choice still changes
		tryCompare(form.desc.core, "screenSharingIndex", 0, 5000)
		verify(callHelper.setDeviceScreenSharing(call, anna, false))
		tryVerify(() => share.visible, 5000)
	}
}
