import QtQuick
import QtTest
import ViewTest
import Kestrova
import SettingsCpp
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The calls window's header on real calls of the simulated service: its title through a call's states, its
// security line by encryption, the quality button, the recording and sharing banner, and the side-panel pages it
// opens. Pictures of the header's states, of the security-code dialog's three states (its band's colour read back)
// and of the encryption and statistics pages go to build/screenshots/CallsWindowHeader/.
ViewTestCase {
	id: testCase
	name: "CallsWindowHeader"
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
	function cleanup() {
		callHelper.setMediaEncryption(KestrovaEnums.MediaEncryption.Srtp)
		verify(callHelper.finishCalls([]))
		UtilsCpp.closeCallsWindow()
		tryVerify(() => screenHelper.appCallsWindow() === null)
		appHelper.collectAppGarbage()
		gc()
	}
	function cleanupTestCase() {
		verify(callHelper.finishCalls(["sip:viewer@example.org"]))
		AppCpp.coreStarted = testCase.coreWasStarted
		appHelper.collectAppGarbage()
		gc()
	}

	function demo(user) {
		return "sip:" + user + "@" + SettingsCpp.defaultDomain
	}
	function windowOn(call) {
		const window = UtilsCpp.getOrCreateCallsWindow(call)
		verify(window)
		window.show()
		tryVerify(() => window.visible)
		return window
	}
	// A call placed to a demo party with this encryption offered, shown from its ringing on: the window sees it
	// connect.
	function placedCall(party, encryption) {
		callHelper.setMediaEncryption(encryption)
		const call = callHelper.outgoingCall(demo(party))
		const window = windowOn(call)
		return {call: call, window: window}
	}
	function connected(placed) {
		tryCompare(placed.window, "callState", KestrovaEnums.CallState.StreamsRunning, 10000)
		return placed
	}
	function header(window) {
		return window.headerItem
	}
	function part(window, name) {
		const found = findChild(header(window), name)
		verify(found, name)
		return found
	}
	// The window's picture, which must show what it is taken for: each of the subjects drawn at its place.
	function shoot(window, name, subjects) {
		verify(screenHelper.waitForFrame(window.contentItem))
		const image = screenHelper.grabWindow(window, screenHelper.screenshotPath("CallsWindowHeader", name))
		verifyShows(image, window.contentItem, name, subjects)
		return image
	}
	function colourAt(window, image, item, x, y) {
		const point = item.mapToItem(window.contentItem, x, y)
		const ratio = screenHelper.imageSize(image).width / window.contentItem.width
		return screenHelper.pixel(image, Math.round(point.x * ratio), Math.round(point.y * ratio))
	}

	// The pixels of an item's area, in the picture of the window, near the colour: text drawn there.
	function inked(window, image, item, colour) {
		const at = item.mapToItem(window.contentItem, 0, 0)
		const ratio = screenHelper.imageSize(image).width / window.contentItem.width
		return screenHelper.countColour(image, Math.round(at.x * ratio), Math.round(at.y * ratio),
		                                Math.round(item.width * ratio), Math.round(item.height * ratio), colour, 60)
	}
	// The colour of the dialog's band, beside its title, in the picture of the window.
	function bandColour(window, image, dialog) {
		return colourAt(window, image, dialog.background, Utils.getSizeWithScreenRatio(20), dialog.background.height > 0
		                ? Utils.getSizeWithScreenRatio(40) : 0)
	}

	function test_titleThroughACall() {
		const ringing = placedCall("noanswer", KestrovaEnums.MediaEncryption.Srtp)
		const window = ringing.window
		tryCompare(window, "callState", KestrovaEnums.CallState.OutgoingRinging, 10000)
		compare(window.title, "Kestrova-varno")
		compare(part(window, "callStatusText").text, "Outgoing call")
		compare(header(window).callStatusIcon.imageSource, AppIcons.arrowUpRight)
		verify(Qt.colorEqual(header(window).callStatusIcon.colorizationColor, DefaultStyle.info_500_main))
		verify(!part(window, "callDurationText").visible)
		verify(!part(window, "callStatusSeparator").visible)
		verify(!part(window, "securityStateLayout").visible)
		// No quality measured yet: the signal is not shown as a bad one.
		verify(Qt.colorEqual(part(window, "openStatisticPanelButton").contentImageColor, DefaultStyle.grey_0))
		shoot(window, "header-ringing", [part(window, "callStatusText"), header(window).callStatusIcon])
		ringing.call.core.lTerminate()
		tryCompare(part(window, "callStatusText"), "text", "Call ended", 10000)
		compare(header(window).callStatusIcon.imageSource, AppIcons.endCall)
		verify(Qt.colorEqual(header(window).callStatusIcon.colorizationColor, DefaultStyle.danger_500_main))
		window.autoCloseWindow.interval = 3600000

		// The duration the header shows at the moment the call connects.
		const echo = callHelper.outgoingCall(demo("echo"))
		let atConnected = null
		const watch = watcher.createObject(testCase, {target: window, probe: () => part(window, "callDurationText").text})
		window.call = echo
		tryCompare(window, "callState", KestrovaEnums.CallState.StreamsRunning, 10000)
		compare(watch.seen, "00:00")
		compare(part(window, "callStatusText").text, echo.core.remoteName)
		verify(echo.core.remoteName.length > 0)
		verify(part(window, "callStatusSeparator").visible)
		verify(part(window, "callDurationText").visible)
		verify(part(window, "securityStateLayout").visible)
		tryVerify(() => part(window, "callDurationText").text === "00:01", 5000)
		shoot(window, "header-connected", [part(window, "callStatusText"), part(window, "callDurationText"),
		                                   part(window, "securityStateLayout")])

		echo.core.lSetPaused(true)
		tryCompare(part(window, "callStatusText"), "text", "Call paused", 10000)
		compare(header(window).callStatusIcon.imageSource, AppIcons.pause)
		verify(!part(window, "callDurationText").visible)
		echo.core.lSetPaused(false)
		tryCompare(window, "callState", KestrovaEnums.CallState.StreamsRunning, 10000)
		verify(callHelper.pauseByRemote(echo, true))
		tryCompare(part(window, "callStatusText"), "text", "Call paused by remote", 10000)
		verify(Qt.colorEqual(header(window).callStatusIcon.colorizationColor, DefaultStyle.danger_500_main))
		verify(callHelper.pauseByRemote(echo, false))
		tryCompare(window, "callState", KestrovaEnums.CallState.StreamsRunning, 10000)

		// A second call, ringing here: its direction until it connects, then its name.
		const incoming = callHelper.incomingCall("sip:rita@example.org")
		tryCompare(incoming.core, "state", KestrovaEnums.CallState.IncomingReceived, 10000)
		window.call = incoming
		compare(part(window, "callStatusText").text, "Incoming call")
		compare(header(window).callStatusIcon.imageSource, AppIcons.arrowDownLeft)
		// Back to the first, running call: its name at once.
		window.call = echo
		tryCompare(part(window, "callStatusText"), "text", echo.core.remoteName, 10000)
		// With the others gone, the ringing call the window moves to connects: its name then.
		verify(callHelper.finishCalls([]))
		const next = callHelper.incomingCall("sip:sam@example.org")
		tryCompare(next.core, "state", KestrovaEnums.CallState.IncomingReceived, 10000)
		window.call = next
		compare(part(window, "callStatusText").text, "Incoming call")
		next.core.lAccept(false)
		tryVerify(() => window.callState === KestrovaEnums.CallState.StreamsRunning, 10000)
		compare(part(window, "callStatusText").text, next.core.remoteName)
		verify(next.core.remoteName.length > 0 && next.core.remoteName !== "Incoming call")
		// Its end: the end text and icon, no security row.
		verify(part(window, "securityStateLayout").visible)
		next.core.lTerminate()
		tryCompare(part(window, "callStatusText"), "text", "Call ended", 10000)
		compare(header(window).callStatusIcon.imageSource, AppIcons.endCall)
		verify(!part(window, "securityStateLayout").visible)
	}
	Component {
		id: watcher
		Connections {
			property var probe
			property var seen: null
			function onCallStateChanged() {
				if (seen === null && target.callState === KestrovaEnums.CallState.Connected)
					seen = probe()
			}
		}
	}

	// One call is heard at a time: a second call, placed or accepted, holds the first; when the second ends the
	// first is taken back, and the header names it again, with its security line.
	function test_aSecondCallHoldsTheFirst_data() {
		return [{tag: "placed", accepted: false}, {tag: "accepted", accepted: true}]
	}
	function test_aSecondCallHoldsTheFirst(data) {
		const first = connected(placedCall("echo", KestrovaEnums.MediaEncryption.Srtp))
		const window = first.window
		// A handle of the case's own: the window lets go of its own when it shows the second call.
		const echo = callHelper.handleOf(first.call)
		const name = echo.core.remoteName
		compare(part(window, "encryptionStatusText").text, "Point-to-point encrypted call")
		let second = null
		if (data.accepted) {
			second = callHelper.incomingCall("sip:rosa@example.org")
			tryCompare(second.core, "state", KestrovaEnums.CallState.IncomingReceived, 10000)
			// Ringing is not heard: the first goes on until the second is answered.
			compare(echo.core.state, KestrovaEnums.CallState.StreamsRunning)
			window.call = callHelper.handleOf(second)
			tryVerify(() => window.bottomButtonsLayout.acceptCallButton.visible)
			mouseClick(window.bottomButtonsLayout.acceptCallButton)
		} else {
			second = callHelper.outgoingCall(demo("echo"))
			window.call = callHelper.handleOf(second)
		}
		tryCompare(echo.core, "state", KestrovaEnums.CallState.Paused, 10000)
		verify(echo.core.paused)
		tryCompare(window, "callState", KestrovaEnums.CallState.StreamsRunning, 10000)
		verify(testCase.calls.currentCall.core.callId === second.core.callId)
		const end = window.bottomButtonsLayout.endCallButton
		let image = shoot(window, "second-call-" + data.tag, [end, part(window, "callStatusText")])
		verify(Qt.colorEqual(colourAt(window, image, end, end.width / 2, end.height / 2), DefaultStyle.danger_500_main))
		mouseClick(window.bottomButtonsLayout.endCallButton)
		// The held call is taken back and shown again as it was: its name, its encryption.
		tryCompare(echo.core, "state", KestrovaEnums.CallState.StreamsRunning, 10000)
		tryVerify(() => window.call && window.call.core.callId === echo.core.callId, 10000)
		tryCompare(window, "callState", KestrovaEnums.CallState.StreamsRunning, 10000)
		tryCompare(part(window, "callStatusText"), "text", name, 10000)
		verify(part(window, "securityStateLayout").visible)
		compare(part(window, "encryptionStatusText").text, "Point-to-point encrypted call")
		verify(part(window, "callDurationText").visible)
		image = shoot(window, "first-call-resumed-" + data.tag,
		              [part(window, "callStatusText"), part(window, "encryptionStatusText")])
		// The title and the security line are drawn where they stand.
		verify(inked(window, image, part(window, "callStatusText"), DefaultStyle.grey_0) > 20)
		verify(inked(window, image, part(window, "encryptionStatusText"), DefaultStyle.info_500_main) > 5)
	}

	// A meeting in the clear is not said to be encrypted; an encrypted one has the icon of what its text says (its
	// calls' codes are not the user's to compare).
	function test_aPausedMeeting_data() {
		return [{tag: "SRTP", encryption: KestrovaEnums.MediaEncryption.Srtp, text: "Point-to-point encrypted call",
		         colour: DefaultStyle.info_500_main, icon: AppIcons.lockSimple},
		        {tag: "ZRTP", encryption: KestrovaEnums.MediaEncryption.Zrtp, text: "Point-to-point encrypted call",
		         colour: DefaultStyle.info_500_main, icon: AppIcons.lockSimple},
		        {tag: "none", encryption: KestrovaEnums.MediaEncryption.None, text: "Unencrypted call",
		         colour: DefaultStyle.grey_0, icon: AppIcons.lockSimpleOpen}]
	}
	function test_aPausedMeeting(data) {
		callHelper.setMediaEncryption(data.encryption)
		const call = callHelper.meetingCall("Weekly", ["sip:party1@example.org"])
		verify(call)
		tryCompare(call.core, "isConference", true, 10000)
		const window = windowOn(call)
		tryVerify(() => window.conference !== null, 10000)
		tryCompare(part(window, "callStatusText"), "text", "Weekly", 10000)
		compare(header(window).callStatusIcon.imageSource, AppIcons.usersThree)
		tryCompare(part(window, "encryptionStatusText"), "text", data.text, 10000)
		verify(Qt.colorEqual(part(window, "encryptionStatusText").color, data.colour))
		const icon = part(window, "encryptionIcon")
		compare(icon.imageSource, data.icon)
		verify(Qt.colorEqual(icon.colorizationColor, data.colour), String(icon.colorizationColor))
		call.core.lSetPaused(true)
		tryCompare(part(window, "callStatusText"), "text", "Meeting paused", 10000)
	}

	function test_securityLine_data() {
		const E = KestrovaEnums.MediaEncryption
		return [
			{tag: "SRTP", encryption: E.Srtp, text: "Point-to-point encrypted call", colour: DefaultStyle.info_500_main,
			 icon: AppIcons.lockSimple, busy: false},
			{tag: "ZRTP unverified", encryption: E.Zrtp, text: "Validation required", colour: DefaultStyle.warning_600,
			 icon: AppIcons.warningCircle, busy: false},
			{tag: "ZRTP verified", encryption: E.Zrtp, verify: true, text: "End-to-end encrypted call",
			 colour: DefaultStyle.info_500_main, icon: AppIcons.lockKey, busy: false},
			{tag: "none", encryption: E.None, text: "Unencrypted call", colour: DefaultStyle.grey_0,
			 icon: AppIcons.lockSimpleOpen, busy: false},
			{tag: "DTLS", encryption: E.Dtls, text: "Waiting for encryption", colour: DefaultStyle.grey_0,
			 icon: AppIcons.lockSimpleOpen, busy: true},
		]
	}
	function test_securityLine(data) {
		const placed = connected(placedCall("echo", data.encryption))
		const window = placed.window
		tryCompare(placed.call.core, "encryption", data.encryption, 10000)
		if (data.verify) {
			tryVerify(() => window.zrtpValidation.opened, 10000)
			tryVerify(() => placed.call.core.remoteTokens.length === 4, 10000)
			placed.call.core.lCheckAuthenticationTokenSelected(callHelper.remoteToken(placed.call))
			tryCompare(placed.call.core, "tokenVerified", true, 10000)
		}
		const text = part(window, "encryptionStatusText")
		verify(part(window, "securityStateLayout").visible)
		tryCompare(text, "text", data.text, 10000)
		verify(Qt.colorEqual(text.color, data.colour), String(text.color))
		const icon = part(window, "encryptionIcon")
		compare(icon.imageSource, data.icon)
		compare(part(window, "encryptionBusyIndicator").visible, data.busy)
	}

	function test_quality() {
		const placed = connected(placedCall("echo", KestrovaEnums.MediaEncryption.Srtp))
		const button = part(placed.window, "openStatisticPanelButton")
		compare(button.Accessible.name, "Open statistic panel")
		verify(callHelper.setQuality(placed.call, 1))
		tryCompare(button.icon, "source", AppIcons.cellSignalNone, 10000)
		verify(Qt.colorEqual(button.contentImageColor, DefaultStyle.danger_500_main))
		verify(callHelper.setQuality(placed.call, 2))
		tryCompare(button.icon, "source", AppIcons.cellSignalLow, 10000)
		verify(Qt.colorEqual(button.contentImageColor, DefaultStyle.grey_0))
	}

	function test_bannerOfACall() {
		// Placed as the program places it, from the default account: with the file a recording goes into.
		callHelper.useViewerAccount()
		UtilsCpp.createCall(demo("echo"), {})
		tryVerify(() => testCase.calls.currentCall !== null, 10000)
		const window = windowOn(testCase.calls.currentCall)
		const placed = connected({call: window.call, window: window})
		const banner = part(window, "screenSharingOrRecordBanner")
		const text = findChild(banner, "bannerText")
		const stop = findChild(banner, "bannerStopButton")
		verify(!banner.visible)
		verify(callHelper.setRemoteRecording(placed.call, true))
		tryVerify(() => banner.visible, 10000)
		compare(text.text, placed.call.core.remoteName + " records the call")
		verify(!stop.visible)
		shoot(window, "banner-remote-recording", text)
		verify(callHelper.setRemoteRecording(placed.call, false))
		tryVerify(() => !banner.visible, 10000)

		placed.call.core.lStartRecording()
		tryVerify(() => banner.visible, 10000)
		compare(text.text, "You are recording the call")
		verify(stop.visible)
		compare(stop.text, "Stop recording")
		compare(stop.Accessible.name, "Stop recording")
		mousePress(stop)
		tryCompare(placed.call.core, "recording", false, 10000)
		mouseRelease(stop)
		tryVerify(() => !banner.visible)
	}

	function test_bannerOfAMeeting() {
		const call = callHelper.meetingCall("Demo day", ["sip:party1@example.org"])
		verify(call)
		tryCompare(call.core, "isConference", true, 10000)
		const window = windowOn(call)
		tryVerify(() => window.conference !== null, 10000)
		const banner = part(window, "screenSharingOrRecordBanner")
		const text = findChild(banner, "bannerText")
		const stop = findChild(banner, "bannerStopButton")
		verify(callHelper.setRemoteRecording(call, true))
		tryVerify(() => banner.visible, 10000)
		compare(text.text, "Someone is recording the meeting")
		verify(!stop.visible)
		// Sharing while the meeting is recorded: the sharing speaks, and its button ends it.
		window.conference.core.lToggleScreenSharing()
		tryCompare(window.conference.core, "isLocalScreenSharing", true, 10000)
		compare(text.text, "You are sharing your screen")
		verify(stop.visible)
		compare(stop.text, "Stop")
		compare(stop.Accessible.name, "Stop screen sharing")
		shoot(window, "banner-sharing", [text, stop])
		mousePress(stop)
		tryCompare(window.conference.core, "isLocalScreenSharing", false, 10000)
		mouseRelease(stop)
		compare(text.text, "Someone is recording the meeting")
	}

	function test_panelToggles() {
		const placed = connected(placedCall("echo", KestrovaEnums.MediaEncryption.Srtp))
		const window = placed.window
		const panel = window.rightPanel
		const text = part(window, "encryptionStatusText")
		const stats = part(window, "openStatisticPanelButton")
		mouseClick(text)
		verify(panel.visible)
		compare(window.panelPageName, "encryptionPanel")
		compare(panel.headerTitleText, "Encryption")
		mouseClick(text)
		verify(!panel.visible)
		mouseClick(stats)
		verify(panel.visible)
		compare(window.panelPageName, "statsPanel")
		compare(panel.headerTitleText, "Statistics")
		mouseClick(text)
		verify(panel.visible)
		compare(window.panelPageName, "encryptionPanel")
		mouseClick(stats)
		compare(window.panelPageName, "statsPanel")
		mouseClick(stats)
		verify(!panel.visible)
	}

	// From the keyboard alone: Tab from the bar's end reaches the encryption text, ringed, before the statistics
	// button; Return and Space open and close the encryption page; Shift+Tab goes back the same way.
	function test_encryptionFromTheKeyboard() {
		const placed = connected(placedCall("echo", KestrovaEnums.MediaEncryption.Srtp))
		const window = placed.window
		window.requestActivate()
		tryVerify(() => window.active)
		const text = part(window, "encryptionStatusText")
		const stats = part(window, "openStatisticPanelButton")
		const end = window.bottomButtonsLayout.endCallButton
		tryVerify(() => text.visible && text.text.length > 0)
		end.forceActiveFocus(Qt.TabFocusReason)
		screenHelper.keyClick(window, Qt.Key_Tab)
		verify(text.activeFocus)
		const ring = part(window, "encryptionFocusRing")
		verify(ring.visible)
		compare(text.Accessible.name, text.text)
		shoot(window, "encryption-keyboard-focus", ring)
		screenHelper.keyClick(window, Qt.Key_Return)
		tryCompare(window, "panelPageName", "encryptionPanel")
		verify(window.rightPanel.visible)
		text.forceActiveFocus(Qt.TabFocusReason)
		screenHelper.keyClick(window, Qt.Key_Space)
		tryVerify(() => !window.rightPanel.visible)
		text.forceActiveFocus(Qt.TabFocusReason)
		screenHelper.keyClick(window, Qt.Key_Tab)
		verify(stats.activeFocus)
		screenHelper.keyClick(window, Qt.Key_Backtab)
		verify(text.activeFocus)
		screenHelper.keyClick(window, Qt.Key_Backtab)
		verify(end.activeFocus)
	}

	// The dialog's three states, each with its band's colour, and both pages of a ZRTP call.
	function test_screenshots() {
		const placed = connected(placedCall("echo", KestrovaEnums.MediaEncryption.Zrtp))
		let window = placed.window
		let dialog = window.zrtpValidation
		tryVerify(() => dialog.opened, 10000)
		tryVerify(() => findChild(dialog.contentItem, "zrtpLocalCode").text.length > 0, 10000)
		let image = shoot(window, "dialog-first", dialog.contentItem)
		verify(Qt.colorEqual(bandColour(window, image, dialog), DefaultStyle.info_500_main),
		       String(bandColour(window, image, dialog)))
		mouseClick(findChild(dialog.contentItem, "zrtpSkipButton"))
		tryVerify(() => !dialog.visible)
		verify(screenHelper.waitForFrame(window.contentItem))
		mouseClick(part(window, "encryptionStatusText"))
		tryCompare(window, "panelPageName", "encryptionPanel")
		shoot(window, "page-encryption", window.rightPanel.contentLoader.item)
		mouseClick(part(window, "openStatisticPanelButton"))
		tryCompare(window, "panelPageName", "statsPanel")
		tryVerify(() => window.rightPanel.contentLoader.item
		                 && findChild(window.rightPanel.contentLoader.item, "statsLine").text.length > 0, 10000)
		shoot(window, "page-statistics", findChild(window.rightPanel.contentLoader.item, "statsLine"))
		verify(callHelper.finishCalls([]))
		UtilsCpp.closeCallsWindow()
		tryVerify(() => screenHelper.appCallsWindow() === null)

		// The party whose code matches none: re-authentication, then the alert.
		const mismatch = connected(placedCall("mismatch", KestrovaEnums.MediaEncryption.Srtp))
		window = mismatch.window
		dialog = window.zrtpValidation
		tryVerify(() => dialog.opened && dialog.isCaseMismatch, 10000)
		tryVerify(() => findChild(dialog.contentItem, "zrtpLocalCode").text.length > 0, 10000)
		image = shoot(window, "dialog-reauthentication", dialog.contentItem)
		verify(Qt.colorEqual(bandColour(window, image, dialog), DefaultStyle.warning_600),
		       String(bandColour(window, image, dialog)))
		mouseClick(findChild(dialog.contentItem, "zrtpNoMatchButton"))
		tryVerify(() => dialog.securityError, 10000)
		image = shoot(window, "dialog-alert", dialog.contentItem)
		verify(Qt.colorEqual(bandColour(window, image, dialog), DefaultStyle.danger_500_main),
		       String(bandColour(window, image, dialog)))
	}
}
