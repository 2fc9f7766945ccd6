import QtQuick
import QtTest
import ViewTest
import Kestrova

// The desktop notification windows on an X desktop (ctest tst_view.Notifications.<screens>): where they sit on
// each screen, how long they stay, how many there may be, how they are removed, and a picture of a call under a
// message. Run on one screen of 1920×1080 and on three screens side by side.
ViewTestCase {
	id: testCase
	name: "Notifications"
	when: windowShown

	readonly property int screens: notifierHelper.screenCount()

	// A message request with plain data; false when refused.
	function message(text) {
		return notifierHelper.show(0, {"message": text, "chatRoomName": "Room", "avatarUri": "Room",
		                               "remoteAddress": "sip:someone@example.org"})
	}
	function windows() {
		return notifierHelper.windows()
	}
	function messageOf(w) {
		return notifierHelper.dataOf(w)["message"]
	}
	function windowsWith(text) {
		return windows().filter(w => messageOf(w) === text)
	}
	function bottomOf(area) {
		return area.y + area.height
	}
	// Every window inside its screen's available area; on each screen they rest on its bottom edge, one on
	// the other, at its right edge.
	function checkStacks() {
		const byScreen = {}
		for (const w of windows()) {
			const area = notifierHelper.areaOf(w)
			verify(w.x >= area.x && w.y >= area.y && w.x + w.width <= area.x + area.width
			       && w.y + w.height <= bottomOf(area),
			       "window %1,%2 %3×%4 outside %5".arg(w.x).arg(w.y).arg(w.width).arg(w.height).arg(area))
			compare(w.x + w.width, area.x + area.width)
			const key = area.x + "," + area.y;
			(byScreen[key] = byScreen[key] || {area: area, stack: []}).stack.push(w)
		}
		for (const key in byScreen) {
			const stack = byScreen[key].stack.sort((a, b) => b.y - a.y)
			compare(stack[0].y + stack[0].height, bottomOf(byScreen[key].area))
			for (let i = 1; i < stack.length; ++i)
				compare(stack[i].y + stack[i].height, stack[i - 1].y)
		}
	}

	function cleanup() {
		notifierHelper.hangUpAll()
		for (const w of windows())
			notifierHelper.requestDeletion(w)
		tryVerify(() => notifierHelper.count() === 0 && windows().length === 0, 10000)
		logHelper.stopCapture()
		// What the windows held of their calls goes now, not amid a later case's call from the same party.
		appHelper.collectAppGarbage()
		gc()
	}

	// A message window touches the right and bottom edges of the available area; the next one sits on its top
	// edge. One window per screen.
	function test_placement() {
		verify(message("first"))
		compare(windowsWith("first").length, screens)
		checkStacks()
		verify(message("second"))
		compare(windowsWith("second").length, screens)
		for (const second of windowsWith("second")) {
			const area = notifierHelper.areaOf(second)
			const first = windowsWith("first").find(w => notifierHelper.areaOf(w).x === area.x
			                                         && notifierHelper.areaOf(w).y === area.y)
			compare(second.y + second.height, first.y)
			compare(second.x + second.width, first.x + first.width)
		}
		checkStacks()
	}

	// A message stays 10 s, a call 30 s; a fired timer removes its window, once.
	function test_timers() {
		verify(message("timed"))
		const timed = windowsWith("timed")[0]
		compare(notifierHelper.timerInterval(timed), 10000)
		notifierHelper.ring("\"Alice\" <sip:alice@example.org>")
		tryVerify(() => windows().length === 2 * screens, 10000)
		notifierHelper.holdTimers()
		const call = windows().find(w => notifierHelper.dataOf(w)["displayName"] === "Alice")
		compare(notifierHelper.timerInterval(call), 30000)

		const before = notifierHelper.count()
		notifierHelper.fireTimer(timed)
		tryVerify(() => windowsWith("timed").length === screens - 1, 5000)
		compare(notifierHelper.count(), before - 1)
		checkStacks()
	}

	// Its closing, its own request and its time-out at once: the window goes once.
	function test_removedOnce() {
		verify(message("together"))
		const together = windowsWith("together")[0]
		const count = notifierHelper.count()
		together.close()
		notifierHelper.requestDeletion(together)
		notifierHelper.timeOut(together)
		compare(notifierHelper.count(), count - 1)
		tryVerify(() => windowsWith("together").length === screens - 1)
		compare(notifierHelper.count(), count - 1)
		checkStacks()
	}

	// From five windows on, a request is refused with a warning, and nothing is made.
	function test_limit() {
		while (notifierHelper.count() < 5)
			verify(message("filling"))
		const open = notifierHelper.count()
		logHelper.captureMessages()
		verify(!message("refused"))
		compare(logHelper.capturedCount(1, "Unable to create another notification."), 1)
		compare(notifierHelper.count(), open)
		compare(windowsWith("refused").length, 0)
	}

	// Every screen counts: with four windows open, a request on three screens makes three, and the next is refused.
	function test_threeScreensCountEach() {
		if (screens !== 3)
			skip("three screens only")
		verify(message("a"))
		verify(message("b"))
		compare(notifierHelper.count(), 6)
		notifierHelper.requestDeletion(windowsWith("a")[0])
		notifierHelper.requestDeletion(windowsWith("b")[1])
		compare(notifierHelper.count(), 4)
		verify(message("c"))
		compare(notifierHelper.count(), 7)
		compare(windowsWith("c").length, 3)
		verify(!message("d"))
		checkStacks()
	}

	// Windows come and go without end: each screen's stack is made of its live windows, the new one on top of
	// them, and none ever leaves the screen.
	function test_fiftyMessagesStayOnScreen() {
		for (let i = 0; i < 50; ++i) {
			// At most three alive: one goes, from the bottom, the middle or the top in turn.
			while (notifierHelper.count() + screens > 3) {
				const live = windows()
				notifierHelper.requestDeletion(live[i % live.length])
			}
			// Those above a window that went have moved down.
			checkStacks()
			verify(message("m" + i))
			compare(windowsWith("m" + i).length, screens)
			checkStacks()
			for (const w of windowsWith("m" + i)) {
				const others = windows().filter(o => o !== w && notifierHelper.areaOf(o).x === notifierHelper.areaOf(w).x)
				for (const o of others)
					verify(w.y + w.height <= o.y, "the newest window sits on top")
			}
		}
	}

	// The picture: a ringing call at the bottom right of the screen, a message on it; Accept and Decline in their
	// colours.
	function test_screenshotCallUnderMessage() {
		if (screens !== 1)
			skip("one screen")
		notifierHelper.ring("\"Alice Liddell\" <sip:alice@sip.kestrova.example>")
		tryVerify(() => windows().length === 1, 10000)
		notifierHelper.holdTimers()
		const callWindow = windows()[0]
		notifierHelper.receiveMessage("\"Bob\" <sip:bob@sip.kestrova.example>", "Are you coming to the review? <b>now</b>")
		tryVerify(() => windows().length === 2, 10000)
		notifierHelper.holdTimers()
		const messageWindow = windows().find(w => w !== callWindow)
		compare(notifierHelper.dataOf(messageWindow)["chatRoomName"], "Bob")
		compare(notifierHelper.itemOf(messageWindow, "messageText").text, "Are you coming to the review? <b>now</b>")
		compare(notifierHelper.itemOf(callWindow, "callerName").text, "Alice Liddell")
		// The message's text takes two lines once laid out: the stack follows its new height.
		const area = notifierHelper.areaOf(callWindow)
		tryCompare(messageWindow, "height", notifierHelper.itemOf(messageWindow, "messageCard").height)
		tryVerify(() => messageWindow.y + messageWindow.height === callWindow.y)
		compare(callWindow.x + callWindow.width, 1920)
		compare(callWindow.y + callWindow.height, bottomOf(area))
		compare(messageWindow.x + messageWindow.width, 1920)

		const centreOf = (picture, name) => {
			const button = notifierHelper.itemOf(callWindow, name)
			const p = button.mapToItem(null, button.width / 2, button.height / 2)
			return notifierHelper.pixel(picture, Math.round(callWindow.x + p.x), Math.round(callWindow.y + p.y))
		}
		// What the screen shows once both windows have drawn.
		let picture = null
		const drawn = () => {
			picture = notifierHelper.grabDesktop("")
			return [callWindow, messageWindow].every(w => Qt.colorEqual(
			    notifierHelper.pixel(picture, w.x + w.width / 2, w.y + 6), DefaultStyle.grey_0))
		}
		tryVerify(drawn, 10000, "the windows were not drawn")
		picture = notifierHelper.grabDesktop(screenHelper.screenshotPath("Notifications", "callUnderMessage"))
		verify(Qt.colorEqual(centreOf(picture, "acceptButton"), DefaultStyle.success_500_main),
		       "Accept: " + centreOf(picture, "acceptButton"))
		verify(Qt.colorEqual(centreOf(picture, "declineButton"), DefaultStyle.danger_500_main),
		       "Decline: " + centreOf(picture, "declineButton"))
		// Above them, the desktop as it was.
		verify(Qt.colorEqual(notifierHelper.pixel(picture, 1800, messageWindow.y - 20), "black"))
	}
}
