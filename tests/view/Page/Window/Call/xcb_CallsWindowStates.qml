import QtQuick
import QtTest
import ViewTest
import Kestrova
import SettingsCpp
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The program's calls window on real calls of the simulated service: when it closes itself after the last call and
// after which delay, what it shows when one of two calls ends, the close it refuses over live calls, the meeting's
// waiting room, the control bar by call state, the transfer's messages and the side panel's rules.
ViewTestCase {
	id: testCase
	name: "CallsWindowStates"
	when: windowShown

	property bool coreWasStarted: false
	// The program's live calls.
	property CallProxy calls: null

	Component {
		id: callsComponent
		CallProxy {
			sourceModel: AppCpp.calls
		}
	}

	function initTestCase() {
		testCase.coreWasStarted = AppCpp.coreStarted
		AppCpp.coreStarted = true
		tryVerify(() => AppCpp.calls !== null)
		testCase.calls = callsComponent.createObject(testCase)
	}
	// The window is the program engine's, the cases this file's: once it has gone, both engines collect, the
	// program's first, so that neither keeps a wrapper of the other's objects into the next case.
	function forgetTheWindow() {
		appHelper.collectAppGarbage()
		gc()
	}
	function cleanup() {
		callHelper.setDefaultAccountRegistered(true)
		verify(callHelper.finishCalls([]))
		UtilsCpp.closeCallsWindow()
		tryVerify(() => screenHelper.appCallsWindow() === null)
		testCase.forgetTheWindow()
	}
	function cleanupTestCase() {
		verify(callHelper.finishCalls(["sip:viewer@example.org"]))
		AppCpp.coreStarted = testCase.coreWasStarted
		testCase.forgetTheWindow()
	}

	function demo(user) {
		return "sip:" + user + "@" + SettingsCpp.defaultDomain
	}
	// The program's window, shown on the call.
	function windowOn(call) {
		const window = UtilsCpp.getOrCreateCallsWindow(call)
		verify(window)
		window.show()
		tryVerify(() => window.visible)
		return window
	}
	// A toggle of the bar as the user's click leaves it: flipped, then told.
	function toggle(button) {
		button.toggle()
		button.toggled()
	}
	function bar(window) {
		return window.bottomButtonsLayout
	}
	function layoutOf(window) {
		let layout = null
		tryVerify(() => (layout = findChild(window.contentItem, "windowCallLayout")) !== null, 5000)
		return layout
	}
	function live(call) {
		tryCompare(call.core, "state", KestrovaEnums.CallState.StreamsRunning, 10000)
		tryCompare(call.core, "isStarted", true, 10000)
		tryVerify(() => testCase.calls.haveCall)
		return call
	}
	function isInside(item, ancestor) {
		for (let i = item; i; i = i.parent)
			if (i === ancestor)
				return true
		return false
	}
	// What the window lists is the program engine's own: read through its objects, never kept from its scripts
	// (a value of one engine held by another is not seen by the first one's collector).
	// The window's toasts, oldest first: {title, description, isSuccess}.
	function toastsOf(window) {
		const column = findChild(window.contentItem, "toasts")
		const found = screenHelper.objectsWithProperty(column, "isSuccess").filter(t => t.parent === column)
		found.sort((l, r) => l.index - r.index)
		return found.map(t => ({title: String(t.title), description: String(t.description), isSuccess: !!t.isSuccess}))
	}
	function lastToast(window) {
		const toasts = toastsOf(window)
		return toasts.length > 0 ? toasts[toasts.length - 1] : null
	}
	// The open question before ending all calls; null once answered (a closed one may linger until deleted).
	function dialogOf(window) {
		const found = screenHelper.objectsWithProperty(window, "firstButtonAccept")
		                          .filter(d => d.objectName === "terminateAllCallsDialog" && d.opened)
		return found.length > 0 ? found[0] : null
	}

	// The close, once its delay is read, waits for the case: a loaded machine may take longer than the delay
	// over the checks of what the window shows meanwhile.
	function holdTheClose(window) {
		window.autoCloseWindow.interval = 3600000
	}

	function test_closeAfterTheLastCall_data() {
		return [
			{tag: "the user hangs up", end: (window, call) => { bar(window).endCallButton.clicked() }, delay: 1500,
			 text: "You have ended the call"},
			{tag: "the other side hangs up", end: (window, call) => verify(callHelper.remoteEndsCall(call)),
			 delay: 2500, text: "Your caller has ended the call"},
		]
	}
	function test_closeAfterTheLastCall(data) {
		const call = live(callHelper.establishedCall("sip:ana@example.org"))
		const window = windowOn(call)
		const layout = layoutOf(window)
		tryVerify(() => bar(window).visible && bar(window).endCallButton.enabled)
		data.end(window, call)
		tryVerify(() => window.autoCloseWindow.running, 10000)
		compare(window.autoCloseWindow.interval, data.delay)
		holdTheClose(window)
		const b = bar(window)
		for (const button of [b.endCallButton, b.audioMicrophoneButton, b.videoCameraButton, b.chatPanelButton,
		                      b.moreOptionsButton, b.pauseButton, b.transferCallButton, b.newCallButton,
		                      b.callListButton])
			verify(!button.enabled, button.objectName)
		const text = findChild(layout, "callTerminatedText")
		verify(text)
		tryCompare(text, "text", data.text)
		window.autoCloseWindow.interval = 1
		tryVerify(() => screenHelper.appCallsWindow() === null, 10000)
	}

	function test_aCallArrivingMeanwhileKeepsTheWindow() {
		const first = live(callHelper.establishedCall("sip:bea@example.org"))
		const window = windowOn(first)
		tryVerify(() => bar(window).visible)
		bar(window).endCallButton.clicked()
		tryVerify(() => window.autoCloseWindow.running, 10000)
		compare(window.autoCloseWindow.interval, 1500)
		verify(!bar(window).endCallButton.enabled)
		holdTheClose(window)
		live(callHelper.establishedCall("sip:cid@example.org"))
		tryVerify(() => bar(window).endCallButton.enabled, 10000)
		// The time-out comes and closes nothing: a call is live.
		window.autoCloseWindow.interval = 1
		tryVerify(() => !window.autoCloseWindow.running, 10000)
		compare(screenHelper.appCallsWindow(), window)
		verify(window.visible)
	}

	function test_theRemainingCallIsShown() {
		const a = live(callHelper.establishedCall("sip:dan@example.org"))
		const b = live(callHelper.establishedCall("sip:eve@example.org"))
		const window = windowOn(callHelper.handleOf(a))
		compare(window.call.core.callId, a.core.callId)
		verify(a.core.callId.length > 0 && a.core.callId !== b.core.callId)
		verify(callHelper.remoteEndsCall(a))
		tryVerify(() => window.call && window.call.core.callId === b.core.callId, 10000)
		verify(!window.autoCloseWindow.running)
		compare(screenHelper.appCallsWindow(), window)
	}

	function test_theEndTextAndChatFollowTheShownCall() {
		// A conversation is made for a call of the default account.
		callHelper.useViewerAccount()
		const a = live(callHelper.establishedCall("sip:fay@example.org"))
		const b = live(callHelper.establishedCall("sip:gus@example.org"))
		// The window is given handles of its own: the one it lets go is deleted by the program's engine, and this
		// case goes on using its own (held here, so that this file's engine keeps the window's alive meanwhile).
		const shownB = callHelper.handleOf(b)
		const shownA = callHelper.handleOf(a)
		const window = windowOn(shownB)
		tryVerify(() => window.chat !== null, 10000)
		compare(window.chat.core.peerAddress, "sip:gus@example.org")
		window.call = shownA
		tryVerify(() => window.chat !== null && window.chat.core.peerAddress === "sip:fay@example.org", 10000)
		// B ended from the call list, A by the other side: A's end is not the user's.
		window.endCall(b)
		tryVerify(() => testCase.calls.count === 1, 10000)
		verify(!window.callTerminatedByUser)
		verify(callHelper.remoteEndsCall(a))
		tryVerify(() => window.autoCloseWindow.running, 10000)
		compare(window.autoCloseWindow.interval, 2500)
		holdTheClose(window)
		tryCompare(findChild(layoutOf(window), "callTerminatedText"), "text", "Your caller has ended the call")
	}

	function test_aMeetingEndingAfterTheListClosesAtOnce() {
		const call = callHelper.meetingCall("Standup", [])
		verify(call)
		tryCompare(call.core, "isConference", true, 10000)
		tryVerify(() => testCase.calls.haveCall)
		const window = windowOn(call)
		verify(callHelper.finishCalls([]))
		tryVerify(() => !window.callsModel.haveCall)
		verify(call.core.isConference)
		window.callEnded(call)
		compare(screenHelper.appCallsWindow(), null)
	}

	function test_closeOverLiveCallsAsks() {
		const a = live(callHelper.establishedCall("sip:hal@example.org"))
		const b = live(callHelper.establishedCall("sip:ida@example.org"))
		// The window is given a handle of its own: it lets go of its handle when it shows the other call.
		const window = windowOn(callHelper.handleOf(a))
		tryVerify(() => bar(window).visible)
		// Escape goes to the window the user is in, whichever window an earlier case left active.
		window.requestActivate()
		tryVerify(() => window.active)
		let asked = signalSpy.createObject(testCase, {target: window._callCore, signalName: "lTerminateAllCalls"})
		for (const answer of ["cancel", "escape"]) {
			window.close()
			verify(window.visible)
			tryVerify(() => dialogOf(window) !== null && dialogOf(window).opened)
			compare(dialogOf(window).title, "End all current calls ?")
			compare(dialogOf(window).text, "The window is about to be closed. This will end all current calls.")
			if (answer === "cancel")
				mouseClick(dialogOf(window).firstButton)
			else
				screenHelper.keyClick(window, Qt.Key_Escape)
			tryVerify(() => dialogOf(window) === null)
			verify(window.visible)
			compare(a.core.state, KestrovaEnums.CallState.StreamsRunning)
			compare(b.core.state, KestrovaEnums.CallState.StreamsRunning)
		}
		compare(asked.count, 0)
		window.close()
		tryVerify(() => dialogOf(window) !== null && dialogOf(window).opened)
		compare(dialogOf(window).secondButton.text, "Confirm")
		asked = signalSpy.createObject(testCase, {target: window._callCore, signalName: "lTerminateAllCalls"})
		mouseClick(dialogOf(window).secondButton)
		compare(asked.count, 1)
		tryVerify(() => window.autoCloseWindow.running, 10000)
		compare(window.autoCloseWindow.interval, 1500)
		window.autoCloseWindow.interval = 1
		tryVerify(() => screenHelper.appCallsWindow() === null, 10000)
		compare(asked.count, 1)
	}
	Component {
		id: signalSpy
		SignalSpy {}
	}

	function test_waitingRoomJoinsWithTheChosenMedia() {
		callHelper.useViewerAccount()
		const uri = callHelper.scheduleMeeting("Retro", [demo("echo")])
		verify(uri.length > 0)
		const entry = callHelper.historyEntry("", uri, "Retro")
		// Read once and held: each read is a new handle.
		let info = null
		tryVerify(() => (info = entry.core.conferenceInfo) !== null, 10000)
		const window = UtilsCpp.getOrCreateCallsWindow()
		window.setupConference(info)
		window.show()
		tryVerify(() => window.visible)
		const room = findChild(window.contentItem, "waitingRoom")
		verify(room)
		compare(room.conferenceInfo.core.uri, uri)
		compare(findChild(room, "waitingRoomSubject").text, "Retro")
		verify(!bar(window).visible)
		// The keyboard's rings stand out of the room's black.
		for (const name of ["waitingRoomJoinButton", "waitingRoomCancelButton", "waitingRoomCancelJoiningButton"])
			verify(findChild(room, name).keyboardFocusedBorderColor.hslLightness >= 0.5, name)
		const micro = findChild(room, "waitingRoomMicroButton")
		mouseClick(micro)
		verify(!room.microEnabled)
		mouseClick(micro)
		verify(room.microEnabled)
		verify(!room.localVideoEnabled)
		// The microphone, the speaker and the camera as the call is to start with.
		mouseClick(micro)
		mouseClick(findChild(room, "waitingRoomSpeakerButton"))
		verify(!room.speakerEnabled)
		if (SettingsCpp.videoEnabled)
			mouseClick(findChild(room, "waitingRoomVideoButton"))
		// The real call to the meeting, as the SDK is asked for it.
		mouseClick(findChild(room, "waitingRoomJoinButton"))
		compare(room.page, 1)
		tryCompare(testCase.calls, "count", 1, 10000)
		let joined = null
		tryVerify(() => (joined = testCase.calls.currentCall) !== null, 10000)
		compare(joined.core.remoteAddress, uri)
		const params = callHelper.callParams(joined)
		compare(params["mic"], false)
		compare(params["video"], SettingsCpp.videoEnabled)
		// The room's controls reach the call it joined: muted, speaker off, camera on.
		tryVerify(() => window.middleItemStackView.currentItem.objectName === "inCallItem", 10000)
		tryVerify(() => bar(window).visible, 10000)
		// Read from the call itself: the list may have made other cores of it meanwhile.
		tryVerify(() => callHelper.callParams(joined)["muted"] === true, 10000, "microphone muted")
		tryVerify(() => callHelper.callParams(joined)["speakerMuted"] === true, 10000, "speaker muted")
		if (SettingsCpp.videoEnabled)
			tryVerify(() => callHelper.callParams(joined)["camera"] === true, 10000, "camera on")
	}

	// A join the program refuses (no address, an account that is not signed in) or that the server refuses (a
	// meeting cancelled since the invitation): the waiting room shows its join page again, the error is told in
	// the calls window, not the main one, and the window stays for another try.
	function test_waitingRoomRefusedJoins_data() {
		return [
			{tag: "no address", refusal: "address", text: "Meeting could not start due to an address error."},
			{tag: "unregistered", refusal: "account", text: "Your account is not connected"},
			{tag: "cancelled", refusal: "cancelled", text: "This meeting was cancelled: it cannot be joined"}
		]
	}
	function test_waitingRoomRefusedJoins(data) {
		callHelper.useViewerAccount()
		let info = null
		if (data.refusal !== "address") {
			const uri = callHelper.scheduleMeeting("Refused " + data.tag, [demo("echo")])
			verify(uri.length > 0)
			// The invitation's copy: it does not know of a cancellation that came later.
			const entry = callHelper.historyEntry("", uri, "Refused " + data.tag)
			tryVerify(() => (info = entry.core.conferenceInfo) !== null, 10000)
			if (data.refusal === "cancelled")
				verify(callHelper.cancelMeeting(uri))
			else
				callHelper.setDefaultAccountRegistered(false)
		}
		// Not sent to the main window (here there is none: the text would be logged as without a window).
		logHelper.captureMessages()
		const window = UtilsCpp.getOrCreateCallsWindow()
		window.setupConference(info)
		window.show()
		tryVerify(() => window.visible)
		const room = findChild(window.contentItem, "waitingRoom")
		verify(room)
		verify(findChild(room, "waitingRoomJoinButton").enabled)
		// The server's answer at its own pace: the joining call is seen before it ends.
		const pace = callHelper.setCallPace(100)
		mouseClick(findChild(room, "waitingRoomJoinButton"))
		tryVerify(() => toastsOf(window).length === 1, 10000)
		callHelper.setCallPace(pace)
		const toast = toastsOf(window)[0]
		compare(toast.title, "Error")
		verify(toast.description.indexOf(data.text) === 0, toast.description)
		verify(!toast.isSuccess)
		compare(room.page, 0)
		compare(window.middleItemStackView.currentItem, room)
		tryVerify(() => !testCase.calls.haveCall, 10000)
		verify(!window.autoCloseWindow.running)
		verify(window.visible)
		compare(logHelper.capturedCount(1, "No window for the popup"), 0)
		logHelper.stopCapture()
		callHelper.setDefaultAccountRegistered(true)
		if (data.refusal === "cancelled") {
			// The meeting as the core now keeps it: cancelled, it says so and cannot be joined.
			window.setupConference(callHelper.meetingInfo(info.core.uri))
			const shown = findChild(window.contentItem, "waitingRoom")
			tryVerify(() => findChild(shown, "waitingRoomCancelled").visible)
			compare(findChild(shown, "waitingRoomCancelled").text, data.text)
			verify(!findChild(shown, "waitingRoomJoinButton").enabled)
		}
	}

	function test_waitingRoomWithoutAddressOrCall() {
		const window = UtilsCpp.getOrCreateCallsWindow()
		window.setupConference(null)
		window.show()
		const room = findChild(window.contentItem, "waitingRoom")
		verify(room)
		mouseClick(findChild(room, "waitingRoomJoinButton"))
		tryVerify(() => toastsOf(window).length === 1)
		verify(!testCase.calls.haveCall)

		// A close over the waiting room hides the window, which opens next time on the in-call item.
		window.setupConference(null)
		compare(window.middleItemStackView.currentItem.objectName, "waitingRoom")
		window.close()
		verify(!window.visible)
		compare(screenHelper.appCallsWindow(), window)
		compare(window.middleItemStackView.currentItem.objectName, "inCallItem")

		// Cancel without a call: the window goes.
		window.setupConference(null)
		window.show()
		mouseClick(findChild(findChild(window.contentItem, "waitingRoom"), "waitingRoomCancelButton"))
		compare(screenHelper.appCallsWindow(), null)
	}

	// The call a demo party places back to this side once it declined the one placed to it, ringing here.
	function callBackFrom(party) {
		callHelper.outgoingCall(demo(party))
		let found = null
		tryVerify(() => {
			for (let i = 0; i < testCase.calls.count; ++i) {
				const call = testCase.calls.getAt(i)
				if (call && call.core && call.core.dir === KestrovaEnums.CallDir.Incoming
				        && call.core.state === KestrovaEnums.CallState.IncomingReceived)
					found = call
			}
			return found !== null
		}, 15000)
		return found
	}
	function shoot(window, name) {
		verify(screenHelper.waitForFrame(window.contentItem))
		return screenHelper.grabWindow(window, screenHelper.screenshotPath("CallsWindowStates", name))
	}
	// The colour at a point of an item of the window (its centre by default), in the picture of the window.
	function centreColour(window, image, item, x, y) {
		const point = item.mapToItem(window.contentItem, x === undefined ? item.width / 2 : x,
		                             y === undefined ? item.height / 2 : y)
		const ratio = screenHelper.imageSize(image).width / window.contentItem.width
		return screenHelper.pixel(image, Math.round(point.x * ratio), Math.round(point.y * ratio))
	}
	// The colour of a round button's face, beside its icon.
	function faceColour(window, image, button) {
		return centreColour(window, image, button, Utils.getSizeWithScreenRatio(12), button.height / 2)
	}

	// A call that rings here: Accept and Decline in place of hang-up, and Accept with video when the caller
	// offers video; each does what it says.
	function test_incomingCallBar_data() {
		return [{tag: "audio", party: "callme", video: false}, {tag: "video", party: "videocall", video: true}]
	}
	function test_incomingCallBar(data) {
		const incoming = callBackFrom(data.party)
		const window = windowOn(incoming)
		const b = bar(window)
		tryVerify(() => b.visible && b.incomingCallButtons.visible)
		verify(b.acceptCallButton.visible)
		verify(b.declineCallButton.visible)
		compare(b.acceptVideoCallButton.visible, data.video && SettingsCpp.videoEnabled)
		verify(!b.endCallButton.visible)
		compare(window.firstButtonInBottomTab, b.acceptCallButton)
		for (const button of [b.acceptCallButton, b.acceptVideoCallButton, b.declineCallButton])
			verify(button.keyboardFocusedBorderColor.hslLightness >= 0.5, button.objectName)
		const image = shoot(window, "incoming-" + data.tag)
		verify(Qt.colorEqual(faceColour(window, image, b.acceptCallButton), DefaultStyle.success_500_main))
		verify(Qt.colorEqual(faceColour(window, image, b.declineCallButton), DefaultStyle.danger_500_main))
		if (data.video) {
			mouseClick(b.declineCallButton)
			const text = findChild(layoutOf(window), "callTerminatedText")
			tryVerify(() => text.visible, 10000)
			compare(text.text, "You declined the call")
			return
		}
		mouseClick(b.acceptCallButton)
		tryCompare(incoming.core, "state", KestrovaEnums.CallState.StreamsRunning, 10000)
		tryVerify(() => !b.incomingCallButtons.visible && b.endCallButton.visible, 10000)
	}

	// Answered from the bar, the call keeps the keys on controls that show: the bar's first one takes them, with
	// its ring when the keys answered, and the first Tab goes on to the next control with a ring.
	function test_answeredCallKeepsTheKeysOnTheBar_data() {
		return [{tag: "by click", keys: false}, {tag: "by keys", keys: true}]
	}
	function test_answeredCallKeepsTheKeysOnTheBar(data) {
		const incoming = callBackFrom("callme")
		const window = windowOn(incoming)
		const b = bar(window)
		tryVerify(() => b.visible && b.acceptCallButton.visible)
		window.requestActivate()
		tryVerify(() => window.active)
		if (data.keys) {
			b.acceptCallButton.forceActiveFocus(Qt.TabFocusReason)
			verify(b.acceptCallButton.keyboardFocus)
			screenHelper.keyClick(window, Qt.Key_Space)
		} else {
			mouseClick(b.acceptCallButton)
		}
		tryCompare(incoming.core, "state", KestrovaEnums.CallState.StreamsRunning, 10000)
		tryVerify(() => b.connectedCallButtons.visible)
		tryVerify(() => window.activeFocusItem === window.firstButtonInBottomTab, 5000)
		compare(window.activeFocusItem.keyboardFocus, data.keys)
		const first = window.activeFocusItem
		screenHelper.keyClick(window, Qt.Key_Tab)
		const next = window.activeFocusItem
		verify(next && next !== first && next.visible, next ? next.objectName : "no focus")
		verify(next.keyboardFocus === true, next.objectName)
		incoming.core.lTerminate()
	}

	// An audio call shows the other party's avatar, never a video tile: a call accepted without video (its caller
	// offered none), and one whose other side answers with ZRTP and a code that matches none.
	function test_audioCallsShowTheAvatar_data() {
		return [{tag: "callback accepted", party: "callback"}, {tag: "mismatch placed", party: "mismatch"}]
	}
	function test_audioCallsShowTheAvatar(data) {
		let call = null
		if (data.party === "callback") {
			const pace = callHelper.setCallPace(10) // its decline and its call back
			call = callBackFrom("callback")
			callHelper.setCallPace(pace)
			windowOn(call)
			bar(screenHelper.appCallsWindow()).acceptCallButton.clicked()
		} else {
			call = callHelper.outgoingCall(demo(data.party))
			windowOn(call)
		}
		const window = screenHelper.appCallsWindow()
		tryCompare(window, "callState", KestrovaEnums.CallState.StreamsRunning, 10000)
		window.zrtpValidation.close()
		verify(!call.core.remoteVideoEnabled)
		// The layout may still be loading its active speaker's tile, and laying out its avatar.
		const layout = layoutOf(window)
		let large = null
		let avatar = null
		tryVerify(() => (large = findChild(layout, "activeSpeakerSticker")) !== null
		          && findChild(large, "noCameraLayout").visible
		          && (avatar = findChild(large, "avatar")) !== null && avatar.visible && avatar.width > 0,
		          5000, "the large tile with its avatar, without a camera")
		verify(!findChild(large, "cameraLoader").active)
		const image = shoot(window, "audio-" + data.party)
		// The avatar is drawn over the tile, which is not black.
		verify(!Qt.colorEqual(centreColour(window, image, avatar), "black"))
		verify(!Qt.colorEqual(centreColour(window, image, large), "black"))
	}

	// The toasts stand above the bar: End call is never under one.
	function test_toastsClearTheBar() {
		const call = live(callHelper.establishedCall("sip:tess@example.org"))
		const window = windowOn(call)
		tryVerify(() => bar(window).visible && bar(window).connectedCallButtons.visible)
		verify(screenHelper.waitForFrame(window.contentItem))
		window.showInformationPopup("Recording ended", "The recording was saved in a file with a rather long name", true)
		const column = findChild(window.contentItem, "toasts")
		let toast = null
		tryVerify(() => {
			const found = screenHelper.objectsWithProperty(column, "isSuccess").filter(t => t.parent === column)
			toast = found.length > 0 ? found[0] : null
			return toast !== null && toast.height > 0 && toast.opened
		}, 5000)
		const end = bar(window).endCallButton
		const endTop = end.mapToItem(window.contentItem, 0, 0).y
		const barTop = bar(window).mapToItem(window.contentItem, 0, 0).y
		verify(toast.y + toast.height <= barTop, (toast.y + toast.height) + " over " + barTop)
		verify(toast.y + toast.height <= endTop)
		const image = shoot(window, "toast-over-bar")
		verify(Qt.colorEqual(faceColour(window, image, end), DefaultStyle.danger_500_main))
	}

	// Left to right on screen: the bar's shown children by their place.
	function order(window) {
		const b = bar(window)
		const items = [b.endCallButton, b.connectedCallButtons, b.controlCallButtons].filter(i => i.visible)
		items.sort((l, r) => l.mapToItem(b, 0, 0).x - r.mapToItem(b, 0, 0).x)
		return items.map(i => i.objectName)
	}

	function test_barOfAnOutgoingCallThenConnected() {
		const call = callHelper.outgoingCall(demo("noanswer"))
		tryVerify(() => call.core.state !== KestrovaEnums.CallState.Idle)
		const window = windowOn(call)
		tryVerify(() => bar(window).visible)
		compare(bar(window).moreOptionsButtonVisibility, false)
		verify(!bar(window).moreOptionsButton.visible)
		verify(screenHelper.waitForFrame(window.contentItem))
		compare(order(window), ["endCallButton", "controlCallButtons"])
		call.core.lTerminate()
	}

	// Connected: the controls, then the call's own buttons, then hang-up, left to right; Tab goes the same way.
	function test_barOfAConnectedCall() {
		const call = live(callHelper.establishedCall("sip:joe@example.org"))
		const window = windowOn(call)
		tryVerify(() => bar(window).visible && bar(window).connectedCallButtons.visible)
		verify(bar(window).moreOptionsButton.visible)
		verify(screenHelper.waitForFrame(window.contentItem))
		compare(order(window), ["controlCallButtons", "connectedCallButtons", "endCallButton"])
		window.requestActivate()
		tryVerify(() => window.active)
		const b = bar(window)
		const first = b.videoButtonReachable ? b.videoCameraButton : b.audioMicrophoneButton
		first.forceActiveFocus(Qt.TabFocusReason)
		const seen = [window.activeFocusItem.objectName]
		for (let i = 0; i < 8; ++i) {
			screenHelper.keyClick(window, Qt.Key_Tab)
			seen.push(window.activeFocusItem ? window.activeFocusItem.objectName : "")
		}
		const expected = ["audioMicrophoneButton", "chatPanelButton", "moreOptionsButton", "pauseButton",
		                  "transferCallButton", "newCallButton", "callListButton", "endCallButton"]
		if (b.videoButtonReachable)
			expected.unshift("videoCameraButton")
		compare(seen.slice(0, expected.length), expected)
	}

	// A call that rang first (the bar then had fewer buttons): once connected, Tab and Shift+Tab still go round
	// every control, the header's encryption text and button included, and back to the start.
	function test_tabRoundACallThatRang() {
		const call = callHelper.outgoingCall(demo("echo"))
		const window = windowOn(call)
		tryVerify(() => bar(window).visible && window.startingCall)
		verify(screenHelper.waitForFrame(window.contentItem))
		live(call)
		tryVerify(() => bar(window).connectedCallButtons.visible)
		verify(screenHelper.waitForFrame(window.contentItem))
		window.requestActivate()
		tryVerify(() => window.active)
		const round = ["openStatisticPanelButton", "audioMicrophoneButton", "chatPanelButton", "moreOptionsButton",
		               "pauseButton", "transferCallButton", "newCallButton", "callListButton", "endCallButton",
		               "encryptionStatusText", "openStatisticPanelButton"]
		if (bar(window).videoButtonReachable)
			round.splice(1, 0, "videoCameraButton")
		for (const key of [Qt.Key_Tab, Qt.Key_Backtab]) {
			window.openStatisticPanelButton.forceActiveFocus(Qt.TabFocusReason)
			const seen = [window.activeFocusItem.objectName]
			for (let i = 1; i < round.length; ++i) {
				screenHelper.keyClick(window, key)
				seen.push(window.activeFocusItem ? window.activeFocusItem.objectName : "")
			}
			compare(seen, key === Qt.Key_Tab ? round : round.slice().reverse(), key === Qt.Key_Tab ? "Tab" : "Shift+Tab")
		}
		call.core.lTerminate()
	}

	function test_pauseByTheOtherSide() {
		const call = live(callHelper.establishedCall("sip:kim@example.org"))
		const window = windowOn(call)
		tryVerify(() => bar(window).visible)
		const pause = bar(window).pauseButton
		verify(pause.enabled)
		verify(!pause.checked)
		verify(callHelper.pauseByRemote(call, true))
		tryCompare(window, "callState", KestrovaEnums.CallState.PausedByRemote, 10000)
		verify(!pause.enabled)
		verify(pause.checked)
		compare(pause.icon.source, AppIcons.phonePause)
		compare(pause.Accessible.name, "Resume call")
		verify(callHelper.pauseByRemote(call, false))
		tryCompare(window, "callState", KestrovaEnums.CallState.StreamsRunning, 10000)
		verify(pause.enabled)
		verify(!pause.checked)
	}

	// Video turned on during an audio call shows at once. The other side's camera: the large tile holds its
	// camera item, drawn, instead of the avatar, until that camera goes off again. This side's camera, from the
	// bar's button: the preview holds its camera item, and the other side takes the video.
	function test_videoTurnedOnDuringAnAudioCall() {
		const call = live(callHelper.establishedCall("sip:vera@example.org"))
		const window = windowOn(call)
		const layout = layoutOf(window)
		const large = () => findChild(layout, "activeSpeakerSticker")
		const camera = sticker => {
			const loader = sticker ? findChild(sticker, "cameraLoader") : null
			return loader !== null && loader.active && loader.item !== null && loader.item.isReady
		}
		tryVerify(() => large() !== null && findChild(large(), "noCameraLayout").visible, 5000, "the avatar first")
		verify(!call.core.remoteVideoEnabled)
		verify(!camera(large()))

		verify(callHelper.remoteCamera(call, true))
		tryCompare(call.core, "remoteVideoEnabled", true, 10000)
		tryCompare(call.core, "state", KestrovaEnums.CallState.StreamsRunning, 10000)
		tryVerify(() => camera(large()), 10000, "the other side's camera in the large tile")
		tryVerify(() => !findChild(large(), "noCameraLayout").visible, 5000, "the picture instead of the avatar")
		const rendered = videoHelper.nativeWindowRenderCount()
		tryVerify(() => videoHelper.nativeWindowRenderCount() > rendered + 5, 5000, "its pictures drawn")
		shoot(window, "video-turned-on-by-the-other-side")
		verify(!call.core.cameraEnabled, "this side's camera stays off")

		verify(callHelper.remoteCamera(call, false))
		tryCompare(call.core, "remoteVideoEnabled", false, 10000)
		tryVerify(() => !camera(large()) && findChild(large(), "noCameraLayout").visible, 10000, "the avatar again")

		const preview = findChild(layout, "preview")
		verify(preview)
		verify(!camera(preview))
		const button = bar(window).videoCameraButton
		tryVerify(() => button.visible && button.enabled, 5000)
		button.clicked()
		tryCompare(call.core, "cameraEnabled", true, 10000)
		tryVerify(() => camera(preview), 10000, "this side's camera in the preview")
		compare(callHelper.remoteVideoDirection(call), 2, "the other side receives it") // RecvOnly
		verify(!call.core.remoteVideoEnabled)
	}

	function test_barOfAMeeting() {
		const call = callHelper.meetingCall("Board", ["sip:party1@example.org"])
		verify(call)
		tryCompare(call.core, "isConference", true, 10000)
		const window = windowOn(call)
		tryVerify(() => window.conference !== null, 10000)
		tryVerify(() => bar(window).visible && bar(window).connectedCallButtons.visible, 10000)
		const b = bar(window)
		verify(!b.transferCallButton.visible)
		verify(b.screencastPanelButton.visible)
		verify(b.participantListButton.visible)
		// Its menu changes the layout and records nothing.
		const menu = b.moreOptionsButton
		menu.open()
		tryVerify(() => menu.popup.opened)
		verify(findChild(menu.popup.contentItem, "changeLayoutEntry").visible)
		verify(!findChild(menu.popup.contentItem, "recordEntry").visible)
		menu.close()
		// Paused by the other side, a meeting can still be paused from here.
		verify(callHelper.pauseByRemote(call, true))
		tryCompare(window, "callState", KestrovaEnums.CallState.PausedByRemote, 10000)
		verify(b.pauseButton.enabled)
		verify(!b.pauseButton.checked)
		verify(callHelper.pauseByRemote(call, false))
		tryCompare(window, "callState", KestrovaEnums.CallState.StreamsRunning, 10000)
	}

	function test_menuOfAPlainCall() {
		// Accepted here, the call is given the file it records into.
		const call = callHelper.incomingCall("sip:lea@example.org")
		tryCompare(call.core, "state", KestrovaEnums.CallState.IncomingReceived, 10000)
		call.core.lAccept(false)
		live(call)
		const window = windowOn(call)
		tryVerify(() => bar(window).visible)
		const menu = bar(window).moreOptionsButton
		menu.open()
		tryVerify(() => menu.popup.opened)
		const entries = menu.popup.contentItem
		verify(!findChild(entries, "changeLayoutEntry").visible)
		const record = findChild(entries, "recordEntry")
		verify(record.visible)
		tryVerify(() => record.enabled)
		compare(record.text, "Record call")
		toggle(record)
		tryCompare(call.core, "recording", true, 10000)
		verify(record.checked)
		compare(record.text, "End recording")
		verify(menu.popup.opened)
		toggle(record)
		tryCompare(call.core, "recording", false, 10000)
		tryVerify(() => lastToast(window) !== null && lastToast(window).title === "Recording ended", 10000)

		// Two activations of the speaker entry: two requests, each from the call's own state.
		const speaker = findChild(entries, "speakerEntry")
		speaker.toggle()
		tryCompare(call.core, "speakerMuted", true, 10000)
		speaker.toggle()
		tryCompare(call.core, "speakerMuted", false, 10000)

		// The microphone follows the call's report.
		const micro = bar(window).audioMicrophoneButton
		menu.close()
		micro.clicked()
		tryCompare(call.core, "microphoneMuted", true, 10000)
		verify(micro.checked)
		compare(micro.icon.source, AppIcons.microphoneSlash)
	}

	// Stands for the main window, which the window asks to tell a transfer that went through.
	Component {
		id: mainStandIn
		Window {
			property int transferred: 0
			function transferCallSucceed() {
				transferred += 1
			}
		}
	}
	function test_transferMessages_data() {
		return [{tag: "to busy", to: "busy"}, {tag: "to echo", to: "echo"}]
	}
	function test_transferMessages(data) {
		const main = createTemporaryObject(mainStandIn, testCase)
		appHelper.setAppMainWindow(main)
		const call = live(callHelper.establishedCall("sip:max@example.org"))
		const window = windowOn(call)
		const loading = window.loadingPopup
		call.core.lTransferCall(demo(data.to))
		tryVerify(() => loading.text === "Transfer in progress, please wait", 10000)
		verify(!loading.cancelButtonVisible)
		if (data.to === "busy") {
			tryVerify(() => lastToast(window) !== null && lastToast(window).description === "Transfer failed", 20000)
			compare(lastToast(window).title, "Error")
			compare(main.transferred, 0)
		} else {
			tryCompare(main, "transferred", 1, 20000)
		}
		tryVerify(() => !loading.visible)
		appHelper.setAppMainWindow(null)
	}

	function test_sidePanel() {
		const a = live(callHelper.establishedCall("sip:ned@example.org"))
		const b = live(callHelper.establishedCall("sip:ola@example.org"))
		const window = windowOn(callHelper.handleOf(a))
		tryVerify(() => bar(window).visible && bar(window).connectedCallButtons.visible)
		const panel = window.rightPanel
		const list = bar(window).callListButton
		const newCall = bar(window).newCallButton
		toggle(list)
		verify(panel.visible)
		compare(window.panelPageName, "callListPanel")
		compare(panel.headerTitleText, "Call list")
		// One toggle checked at most.
		toggle(newCall)
		compare(window.panelPageName, "newCallPanel")
		verify(newCall.checked)
		verify(!list.checked)
		toggle(newCall)
		verify(!panel.visible)
		verify(!newCall.checked && !list.checked)

		// Tab from the close button goes to the page's first item.
		toggle(list)
		const rows = findChild(panel.contentLoader.item, "panelCallList")
		tryCompare(rows, "count", 2)
		window.requestActivate()
		tryVerify(() => window.active)
		panel.closeButton.forceActiveFocus(Qt.TabFocusReason)
		screenHelper.keyClick(window, Qt.Key_Tab)
		verify(panel.firstContentFocusableItem !== null)
		compare(window.activeFocusItem, panel.firstContentFocusableItem)
		verify(isInside(window.activeFocusItem, panel.contentLoader.item))
		// The merge menu shows from two calls on.
		tryVerify(() => findChild(panel, "mergeCallsMenu") !== null && findChild(panel, "mergeCallsMenu").visible)

		// The scroll bar only for content taller than the area.
		const scrollBar = findChild(panel, "panelScrollBar")
		verify(!scrollBar.visible)
		panel.contentLoader.item.implicitHeight = findChild(panel, "panelScrollView").height * 2
		tryVerify(() => scrollBar.visible)
		panel.closeButton.clicked()
		verify(!panel.visible)
		verify(!list.checked)
	}
}
