import QtQuick
import QtTest
import ViewTest
import Kestrova
import SettingsCpp
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// A new user on the demo service, on a screen of the design size: signs in through the main window, calls the
// echo and joins a demo meeting with three parties. The calls window is still a bare frame, so the case lays the
// call's views into one as its middle area will hold them: the echo's large tile (its spinner while it rings,
// its name once connected), then the meeting's grid, living as the demo service makes it live. Pictures go to
// build/screenshots/CallStickers/first-use-*.png.
ViewTestCase {
	id: testCase
	name: "CallViewsFirstUse"
	when: windowShown
	visible: true
	width: 200
	height: 200

	// The pace of the demo parties' calls that the case found, put back at its end.
	property int callPace: 0
	function cleanup() {
		if (testCase.callPace > 0)
			callHelper.setCallPace(testCase.callPace)
		testCase.callPace = 0
	}

	Component {
		id: windowComponent
		MainWindow {}
	}
	Component {
		id: callsWindowComponent
		CallsWindow {
			width: 1512
			height: 982
		}
	}
	Component {
		id: spinnerComponent
		BusyIndicator {
			visible: false
			// The tile's colour too: the picture is cached per colour.
			indicatorColor: DefaultStyle.main2_100
			indicatorWidth: Utils.getSizeWithScreenRatio(42)
			indicatorHeight: Utils.getSizeWithScreenRatio(42)
		}
	}
	Component {
		id: callsComponent
		CallProxy {}
	}
	Component {
		id: speakerComponent
		ActiveSpeakerLayout {
			anchors.fill: parent
		}
	}
	Component {
		id: gridComponent
		CallGridLayout {
			anchors.fill: parent
		}
	}

	// The window's picture, which must show what it is taken for.
	function shoot(window, name, subjects) {
		screenHelper.waitForFrame(window.contentItem)
		const image = screenHelper.grabWindow(window, screenHelper.screenshotPath("CallStickers", "first-use-" + name))
		verifyShows(image, window.contentItem, name, subjects)
	}
	function pageName(stack) {
		return stack.currentItem ? stack.currentItem.objectName : ""
	}
	function demo(user) {
		return "sip:" + user + "@" + SettingsCpp.defaultDomain
	}
	function stickersOf(grid) {
		const view = findChild(grid, "grid")
		const found = []
		for (let i = 0; i < view.count; ++i)
			if (view.itemAtIndex(i))
				found.push(view.itemAtIndex(i).children[0])
		return found
	}

	function test_signInCallTheEchoJoinAMeeting() {
		SettingsCpp.setFirstLaunch(false)
		AppCpp.coreStarted = true
		const main = createTemporaryObject(windowComponent, null)
		main.show()
		const stack = findChild(main.contentItem, "pageStack")
		tryVerify(function() { return pageName(stack) === "loginPage" && !stack.busy }, 20000)
		const form = findChild(stack.currentItem, "loginForm")
		findChild(form, "usernameEdit").text = "rowan"
		findChild(form, "passwordEdit").text = "pw-Row-4Jx"
		mouseClick(findChild(form, "connectionButton"))
		tryVerify(function() { return pageName(stack) === "mainPage" && !stack.busy }, 20000)

		// The calls window, drawn once before the call so that the ringing can be seen in time.
		const callsWindow = createTemporaryObject(callsWindowComponent, null)
		callsWindow.show()
		// The window's own layout gives way to the views laid here.
		findChild(callsWindow.contentItem, "inCallItem").visible = false
		const speaker = createTemporaryObject(speakerComponent, callsWindow.contentItem)
		const large = findChild(speaker, "activeSpeakerSticker")
		// The spinner's icon, loaded once at its size: a tile made later finds it at once.
		const warm = createTemporaryObject(spinnerComponent, callsWindow.contentItem)
		tryVerify(function() { return findChild(warm, "busyImage").isImageReady })
		screenHelper.waitForFrame(callsWindow.contentItem)

		// The echo, called as the views call; it rings for a second before it answers (its own pace: at the test
		// main's short one a busy machine could see it answered before the ringing is checked).
		const calls = createTemporaryObject(callsComponent, testCase, {sourceModel: AppCpp.calls})
		testCase.callPace = callHelper.setCallPace(100)
		UtilsCpp.createCall(demo("echo"))
		tryCompare(calls, "count", 1, 10000)
		const echo = calls.getAt(0)
		compare(echo.core.remoteAddress, demo("echo"))
		callsWindow.call = echo
		speaker.call = echo
		// No event is handled from here to the picture: the state it shows is the one checked.
		verify(echo.core.state === KestrovaEnums.CallState.OutgoingInit
		       || echo.core.state === KestrovaEnums.CallState.OutgoingProgress
		       || echo.core.state === KestrovaEnums.CallState.OutgoingRinging, "state " + echo.core.state)
		verify(findChild(large, "spinner").visible)
		verify(findChild(findChild(large, "spinner"), "busyImage").isImageReady)
		const ringing = screenHelper.grabWindow(callsWindow, screenHelper.screenshotPath("CallStickers", "first-use-echo-ringing"))
		verifyShows(ringing, callsWindow.contentItem, "echo-ringing", findChild(large, "spinner"))
		callHelper.setCallPace(testCase.callPace)
		tryCompare(echo.core, "state", KestrovaEnums.CallState.StreamsRunning, 10000)
		verify(!findChild(large, "spinner"))
		compare(findChild(large, "nameLabel").text, "echo")
		compare(findChild(large, "nameColumnName").text, "echo")
		compare(findChild(large, "nameColumnAddress").text, demo("echo"))
		verify(!findChild(speaker, "sideStickers").visible)
		shoot(callsWindow, "echo-connected", [findChild(large, "nameLabel"), findChild(large, "nameColumnAddress")])
		echo.core.lTerminate()
		tryCompare(echo.core, "state", KestrovaEnums.CallState.Released, 10000)
		tryCompare(calls, "count", 0, 10000)

		// A meeting of the demo service with three of its parties, joined by a call to its address.
		const uri = callHelper.scheduleMeeting("Demo", [demo("echo"), demo("hold"), demo("recorder")])
		verify(uri.length > 0)
		UtilsCpp.createCall(uri)
		tryCompare(calls, "count", 1, 10000)
		const meeting = calls.getAt(0)
		compare(meeting.core.remoteAddress, uri)
		tryCompare(meeting.core, "isConference", true, 15000)
		speaker.destroy()
		callsWindow.call = meeting
		const grid = createTemporaryObject(gridComponent, callsWindow.contentItem, {call: meeting})
		const view = findChild(grid, "grid")
		// This side and the three parties: two rows of two.
		tryCompare(view, "count", 4, 15000)
		compare([view.rows, view.columns], [2, 2])
		tryVerify(function() { return stickersOf(grid).length === 4 })
		const names = stickersOf(grid).slice(1).map(s => s.displayName).sort()
		compare(names, ["echo", "hold", "recorder"])
		shoot(callsWindow, "meeting-grid", () => stickersOf(grid))
		// The parties speak in turn: a tile's border shows who.
		tryVerify(function() { return stickersOf(grid).some(s => s.displayBorder) }, 15000)
		shoot(callsWindow, "meeting-speaking", () => stickersOf(grid))
		meeting.core.lTerminate()
		tryCompare(meeting.core, "state", KestrovaEnums.CallState.Released, 10000)
	}
}
