import QtQuick
import QtTest
import ViewTest
import Kestrova
import SettingsCpp
import UtilsCpp

// The security-code check of ZRTP calls to the demo service's echo, in the program's calls window: when it
// opens, what each answer sends and leads to (the right code and its toast, a wrong one and the alert that Escape
// closes while the call goes on, none, Skip, Escape), a meeting's later security report; and the encryption and statistics pages of the side panel.
ViewTestCase {
	id: testCase
	name: "CallsWindowSecurity"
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

	Component {
		id: spyComponent
		SignalSpy {}
	}
	function spy(target, name) {
		return spyComponent.createObject(testCase, {target: target, signalName: name})
	}
	function demo(user) {
		return "sip:" + user + "@" + SettingsCpp.defaultDomain
	}
	// A call to the party with this encryption offered, in the window from its ringing on, until its media flow.
	function placedCall(party, encryption) {
		callHelper.setMediaEncryption(encryption)
		const call = callHelper.outgoingCall(demo(party))
		const window = UtilsCpp.getOrCreateCallsWindow(call)
		verify(window)
		window.show()
		tryVerify(() => window.visible)
		tryCompare(window, "callState", KestrovaEnums.CallState.StreamsRunning, 10000)
		return {call: call, window: window}
	}
	// A call placed as the program places it, audio only, with the encryption of the settings (SRTP).
	function programCall(party) {
		// The program places a call from the default account; a case never counts on an earlier one's.
		callHelper.useViewerAccount()
		UtilsCpp.createCall(demo(party), {})
		tryVerify(() => testCase.calls.currentCall !== null, 10000)
		const window = UtilsCpp.getOrCreateCallsWindow(testCase.calls.currentCall)
		window.show()
		tryVerify(() => window.visible)
		tryCompare(window, "callState", KestrovaEnums.CallState.StreamsRunning, 10000)
		return {call: window.call, window: window}
	}
	// The dialog of a ZRTP echo call, open with its codes.
	function openDialog() {
		const placed = placedCall("echo", KestrovaEnums.MediaEncryption.Zrtp)
		const dialog = placed.window.zrtpValidation
		tryVerify(() => dialog.opened, 10000)
		tryVerify(() => codeButtons(dialog).length === 4, 10000)
		verify(screenHelper.waitForFrame(placed.window.contentItem))
		placed.dialog = dialog
		return placed
	}
	function codeButtons(dialog) {
		const grid = findChild(dialog.contentItem, "zrtpCodeGrid")
		const buttons = []
		for (let i = 0; i < grid.children.length; ++i)
			if (grid.children[i].objectName === "zrtpCodeButton")
				buttons.push(grid.children[i])
		return buttons
	}
	function codeButton(dialog, code) {
		return codeButtons(dialog).find(b => b.text === code)
	}
	function part(dialog, name) {
		const found = findChild(dialog.contentItem, name) || findChild(dialog.background, name)
		verify(found, name)
		return found
	}
	// The page the side panel holds once it has loaded it.
	function pageOf(window) {
		tryVerify(() => window.rightPanel.contentLoader.item !== null, 5000)
		verify(screenHelper.waitForFrame(window.contentItem))
		return window.rightPanel.contentLoader.item
	}
	function pressEscape(window) {
		window.requestActivate()
		tryVerify(() => window.active)
		screenHelper.keyClick(window, Qt.Key_Escape)
	}

	function test_theRightCode() {
		const placed = openDialog()
		const dialog = placed.dialog
		const core = placed.call.core
		compare(part(dialog, "zrtpLocalCode").text, core.localToken)
		verify(core.localToken.length > 0)
		compare(codeButtons(dialog).map(b => b.text), core.remoteTokens)
		compare(part(dialog, "zrtpExplanation").text,
		        "To ensure encryption, we need to authenticate your contact's device. Please exchange your codes:")
		const checks = spy(core, "lCheckAuthenticationTokenSelected")
		const right = codeButton(dialog, callHelper.remoteToken(placed.call))
		verify(right)
		mouseClick(right)
		mouseClick(right)
		tryCompare(checks, "count", 1)
		tryVerify(() => !dialog.visible, 10000)
		compare(checks.count, 1)
		verify(core.tokenVerified)
		verify(!dialog.securityError)
		// The toast comes down to half the header's height and goes up 4 s later.
		const toast = placed.window.zrtpValidationToast
		tryCompare(toast, "y", placed.window.headerItem.height / 2, 5000)
		verify(toast.visible)
		compare(findChild(toast, "zrtpToastText").text, "Device trusted")
		verify(placed.window.autoCloseZrtpToast.running)
		compare(placed.window.autoCloseZrtpToast.interval, 4000)
		// Its end without its 4 s.
		placed.window.autoCloseZrtpToast.interval = 1
		tryVerify(() => !toast.visible, 10000)
		placed.window.autoCloseZrtpToast.interval = 4000
	}

	function test_aWrongCodeAlerts() {
		// Every level of the program's own messages; Qt's internals (geometry, focus traces) hold none of its texts.
		logHelper.setLoggingRules("*=true\nqt.*=false")
		logHelper.captureLogs()
		const placed = openDialog()
		const dialog = placed.dialog
		// Codes of a shape the program's texts never take (real ones are two lower-case letters or digits, which
		// a time or a word of the log may hold).
		verify(callHelper.setTokens(placed.call, "K7", "Q4", ["X2", "Q4", "J9", "W3"]))
		tryVerify(() => codeButtons(dialog).map(b => b.text).join() === "X2,Q4,J9,W3", 10000)
		compare(placed.call.core.localToken, "K7")
		verify(screenHelper.waitForFrame(placed.window.contentItem))
		const right = callHelper.remoteToken(placed.call)
		compare(right, "Q4")
		const wrong = codeButtons(dialog).find(b => b.text !== right)
		const chosen = wrong.text
		mouseClick(wrong)
		tryVerify(() => dialog.securityError, 10000)
		verify(dialog.opened)
		verify(!part(dialog, "zrtpVerification").visible)
		verify(part(dialog, "zrtpAlert").visible)
		verify(!part(dialog, "zrtpNoMatchButton").visible)
		verify(!part(dialog, "zrtpSkipButton").visible)
		verify(part(dialog, "zrtpHangUpButton").visible)
		// A click beside it leaves the alert open; Escape closes it, and the call goes on.
		mouseClick(placed.window.contentItem, 5, placed.window.height - 5)
		verify(dialog.opened)
		pressEscape(placed.window)
		tryVerify(() => !dialog.visible, 5000)
		compare(placed.call.core.state, KestrovaEnums.CallState.StreamsRunning)
		compare(placed.window.callState, KestrovaEnums.CallState.StreamsRunning)
		verify(placed.window.bottomButtonsLayout.endCallButton.enabled)
		// The codes reached no log, whatever its level (a debug line of the views' own is found there).
		console.debug("security check probe Z5")
		logHelper.setLoggingRules("")
		verify(logHelper.logsContainWord("Z5"))
		verify(!logHelper.logsContainWord(chosen), chosen)
		verify(!logHelper.logsContainWord(placed.call.core.localToken), placed.call.core.localToken)
		// Opened again from the encryption page, it is still the alert, and Hang up ends the call.
		placed.window.openZrtpValidation()
		tryVerify(() => dialog.opened, 5000)
		verify(part(dialog, "zrtpAlert").visible)
		mouseClick(part(dialog, "zrtpHangUpButton"))
		tryVerify(() => !dialog.visible, 10000)
		tryVerify(() => placed.call.core.state === KestrovaEnums.CallState.End
		                || placed.call.core.state === KestrovaEnums.CallState.Released, 10000)
		// That hang-up is the user's own: the window closes as after its bar's.
		tryVerify(() => placed.window.autoCloseWindow.running, 10000)
		compare(placed.window.autoCloseWindow.interval, 1500)
		// The window's next call is checked afresh.
		placed.window.autoCloseWindow.interval = 3600000
		placed.window.call = callHelper.incomingCall("sip:nina@example.org")
		verify(!dialog.securityError)
	}

	function test_noMatchSendsOneSpace() {
		const placed = openDialog()
		const dialog = placed.dialog
		const checks = spy(placed.call.core, "lCheckAuthenticationTokenSelected")
		const noMatch = part(dialog, "zrtpNoMatchButton")
		compare(noMatch.text, "No match")
		mouseClick(noMatch)
		mouseClick(noMatch)
		compare(checks.count, 1)
		compare(checks.signalArguments[0][0], " ")
		tryVerify(() => dialog.securityError, 10000)
		compare(checks.count, 1)
	}

	function test_skipAndEscape() {
		const placed = openDialog()
		const dialog = placed.dialog
		const core = placed.call.core
		const checks = spy(core, "lCheckAuthenticationTokenSelected")
		const skips = spy(core, "lSkipZrtpAuthentication")
		pressEscape(placed.window)
		tryVerify(() => !dialog.visible)
		compare(checks.count, 0)
		compare(skips.count, 0)
		// Opened again from the encryption page; Skip sends the skip and closes.
		placed.window.togglePanel("encryptionPanel")
		const page = pageOf(placed.window)
		const validation = findChild(page, "encryptionValidationButton")
		verify(validation.visible)
		mouseClick(validation)
		tryVerify(() => dialog.opened)
		verify(screenHelper.waitForFrame(placed.window.contentItem))
		compare(placed.window.panelPageName, "encryptionPanel")
		mouseClick(part(dialog, "zrtpSkipButton"))
		tryVerify(() => !dialog.visible)
		compare(skips.count, 1)
		compare(checks.count, 0)
		compare(findChild(placed.window.headerItem, "encryptionStatusText").text, "Validation required")
	}

	// A meeting: nothing at its connection, the dialog at a later security report; a right code gives no toast.
	function test_aMeetingOpensItOnALaterReport() {
		callHelper.setMediaEncryption(KestrovaEnums.MediaEncryption.Zrtp)
		const call = callHelper.meetingCall("Security", ["sip:party1@example.org"])
		verify(call)
		tryCompare(call.core, "isConference", true, 10000)
		const window = UtilsCpp.getOrCreateCallsWindow(call)
		window.show()
		tryVerify(() => window.visible && window.isConference, 10000)
		compare(call.core.encryption, KestrovaEnums.MediaEncryption.Zrtp)
		const dialog = window.zrtpValidation
		wait(200)
		verify(!dialog.opened)
		verify(callHelper.setZrtpMismatch(call, true))
		tryVerify(() => dialog.opened, 10000)
		tryVerify(() => codeButtons(dialog).length === 4, 10000)
		// The click goes where the grid has laid its buttons out, which a frame of the open dialog ensures.
		verify(screenHelper.waitForFrame(window.contentItem))
		const right = codeButton(dialog, callHelper.remoteToken(call))
		verify(right)
		mouseClick(right)
		tryVerify(() => !dialog.visible, 10000)
		verify(call.core.tokenVerified)
		verify(!window.zrtpValidationToast.visible)
		verify(!window.autoCloseZrtpToast.running)
		// Its encryption page has no validation button.
		window.togglePanel("encryptionPanel")
		const page = pageOf(window)
		verify(findChild(page, "zrtpBlock").visible)
		verify(!findChild(page, "encryptionValidationButton").visible)
	}

	function zrtpLines(page) {
		const block = findChild(page, "zrtpBlock")
		const lines = []
		for (let i = 0; i < block.children.length; ++i)
			if (block.children[i].objectName === "zrtpLine")
				lines.push(block.children[i].text)
		return lines
	}
	function test_encryptionPage_data() {
		return [
			{tag: "SRTP", encryption: KestrovaEnums.MediaEncryption.Srtp, line: "Media encryption : SRTP", zrtp: false},
			{tag: "ZRTP", encryption: KestrovaEnums.MediaEncryption.Zrtp, line: "Media encryption : Post quantum ZRTP",
			 zrtp: true},
		]
	}
	function test_encryptionPage(data) {
		const placed = placedCall("echo", data.encryption)
		tryCompare(placed.call.core, "encryption", data.encryption, 10000)
		if (data.zrtp) {
			tryVerify(() => placed.window.zrtpValidation.opened, 10000)
			pressEscape(placed.window)
			tryVerify(() => !placed.window.zrtpValidation.visible)
		}
		placed.window.togglePanel("encryptionPanel")
		const page = pageOf(placed.window)
		compare(page.objectName, "encryptionPanel")
		compare(findChild(page, "mediaEncryptionText").text, data.line)
		compare(findChild(page, "zrtpBlock").visible, data.zrtp)
		compare(findChild(page, "encryptionValidationButton").visible, data.zrtp)
		if (!data.zrtp)
			return
		tryCompare(placed.call.core.zrtpStats, "cipherAlgo", "AES-256", 10000)
		compare(zrtpLines(page), ["Encryption algorithm : AES-256", "Key agreement algorithm: X25519+ML-KEM-512",
		                          "Hash algorithm : SHA-384", "Authentication algorithm : HMAC-SHA1-80",
		                          "SAS algorithm : Base32"])
		compare(findChild(page, "encryptionValidationButton").text, "Encryption validation")
		// Escape in the page leaves the panel open.
		findChild(page, "encryptionValidationButton").forceActiveFocus()
		pressEscape(placed.window)
		verify(placed.window.rightPanel.visible)
	}

	function statsLines(pane) {
		const lines = []
		function walk(item) {
			for (let i = 0; i < item.children.length; ++i) {
				const child = item.children[i]
				if (child.objectName === "statsLine")
					lines.push(child.text)
				else
					walk(child)
			}
		}
		walk(pane)
		return lines
	}
	function test_statisticsPage() {
		const placed = programCall("echo")
		verify(callHelper.setAudioStats(placed.call, 36.4, 35.5, 1.5, 0.25, 60))
		placed.window.togglePanel("statsPanel")
		const page = pageOf(placed.window)
		compare(page.objectName, "statsPanel")
		const audio = findChild(page, "audioStatsPane")
		tryCompare(findChild(audio, "statsTitle"), "text", "Audio")
		tryVerify(() => statsLines(audio)[1] === "Bandwidth : ↑ 36 kbits/s ↓ 36 kbits/s", 10000)
		compare(statsLines(audio), ["Codec: opus / 48 kHz", "Bandwidth : ↑ 36 kbits/s ↓ 36 kbits/s",
		                            "Loss rate: 1.5% 0.25%", "Jitter buffer : 60 ms"])
		verify(!findChild(page, "videoStatsPane").visible)
		verify(!placed.window.rightPanelVisible || placed.window.panelPageName === "statsPanel")
	}

	// The party that switches its video off and on: the pane follows, its texts kept while hidden.
	function test_statisticsVideoPane() {
		const placed = programCall("video")
		placed.window.togglePanel("statsPanel")
		const page = pageOf(placed.window)
		const video = findChild(page, "videoStatsPane")
		tryVerify(() => video.visible && statsLines(video)[0].length > 0, 10000)
		tryVerify(() => !placed.call.core.remoteVideoEnabled, 15000)
		verify(!placed.call.core.localVideoEnabled)
		verify(!video.visible)
		const kept = statsLines(video)
		compare(kept.length, 5)
		verify(kept.every(line => line.length > 0), kept)
	}
}
