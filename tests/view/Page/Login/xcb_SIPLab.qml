import QtQuick
import QtQuick.Window
import QtTest
import ViewTest
import Kestrova
import SettingsCpp
import UtilsCpp

// A first launch signed in to a real SIP server: the local lab (scripts/dev/sip-lab) started as a user starts
// it, its account typed into the third-party SIP form, and the account switcher showing the account connected,
// which the lab's registrar confirms; then the lab's phone (baresip, answering every call) called from the Calls
// tab: the call connected with its statistics, hung up, and its entry in the history. The machine's sound
// devices are none here: this side sends silence. Pictures go to build/screenshots/SIPLab/.
ViewTestCase {
	id: testCase
	name: "SIPLabOnScreen"
	when: windowShown

	Component {
		id: windowComponent
		MainWindow {}
	}
	// The window's picture, which must show what it is taken for.
	function shoot(window, name, subjects) {
		screenHelper.waitForFrame(window.contentItem, 500)
		const image = screenHelper.grabWindow(window, screenHelper.screenshotPath("SIPLab", name))
		compare(screenHelper.imageSize(image).width, Math.round(window.width * Screen.devicePixelRatio), name)
		verifyShows(image, window.contentItem, name, subjects)
	}
	function grab(window, name) {
		screenHelper.waitForFrame(window.contentItem, 500)
		const image = screenHelper.grabWindow(window, screenHelper.screenshotPath("SIPLab", name))
		verify(screenHelper.imageSize(image).width > 0, name)
		return image
	}
	function colourAt(window, image, item, x, y) {
		const point = item.mapToItem(window.contentItem, x, y)
		const ratio = screenHelper.imageSize(image).width / window.contentItem.width
		return screenHelper.pixel(image, Math.round(point.x * ratio), Math.round(point.y * ratio))
	}
	function near(colour, expected) {
		const a = Qt.color(colour)
		const b = Qt.color(expected)
		return Math.abs(a.r - b.r) + Math.abs(a.g - b.g) + Math.abs(a.b - b.b) < 0.25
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
	// The download and upload figures of the audio pane's bandwidth line ("Bandwidth : ↑ 64 kbits/s ↓ 64 kbits/s").
	function bandwidths(pane) {
		const line = statsLines(pane).find(l => l.indexOf("Bandwidth") === 0) || ""
		const figures = line.match(/[0-9.]+/g) || []
		return figures.map(Number)
	}
	function pageName(stack) {
		return stack.currentItem ? stack.currentItem.objectName : ""
	}
	function typeInto(field, text) {
		mouseClick(field)
		tryVerify(() => field.activeFocus, 2000)
		field.selectAll()
		keyClick(Qt.Key_Delete)
		for (const c of text)
			keyClick(c)
		compare(field.text, text)
	}
	function rowOf(switcher, identity) {
		const list = switcher.accountList
		for (let i = 0; i < list.count; ++i) {
			const row = list.itemAtIndex(i)
			if (row && row.rowCore && row.rowCore.identityAddress === identity)
				return row
		}
		return null
	}

	function test_signInToTheLab() {
		logHelper.captureLogs()
		const lab = sipLabHelper.start(true)
		verify(lab.ok, lab.why)
		SettingsCpp.setFirstLaunch(true)
		AppCpp.coreStarted = true
		const window = createTemporaryObject(windowComponent, null)
		window.show()
		window.requestActivate()
		tryVerify(() => window.active, 5000)
		const stack = findChild(window.contentItem, "pageStack")
		tryVerify(() => pageName(stack) === "welcomePage", 20000)
		mouseClick(findChild(stack.currentItem, "skipButton"))
		tryVerify(() => pageName(stack) === "loginPage" && !stack.busy, 10000)
		mouseClick(findChild(stack.currentItem, "sipAccountButton"))
		tryVerify(() => pageName(stack) === "sipLoginPage" && !stack.busy, 10000)
		const stages = findChild(stack.currentItem, "rootStackView")
		mouseClick(findChild(stages.currentItem, "continueButton"))
		tryVerify(() => stages.currentItem.objectName === "formStage" && !stages.busy, 5000)
		const form = stages.currentItem

		// What the lab printed: the user, its password, the domain, and the registrar on the lab's port.
		typeInto(findChild(form, "usernameEdit"), "alice")
		typeInto(findChild(form, "passwordEdit"), lab.alicePassword)
		typeInto(findChild(form, "domainEdit"), lab.domain)
		typeInto(findChild(form, "displayName"), "Alice Lab")
		typeInto(findChild(form, "registrarUriEdit"), lab.registrar)
		shoot(window, "1-form", [findChild(form, "usernameEdit"), findChild(form, "registrarUriEdit"), findChild(form, "connectionButton")])
		mouseClick(findChild(form, "connectionButton"))
		tryVerify(() => pageName(stack) === "mainPage" && !stack.busy, 30000)
		tryVerify(function() {
			const account = window.accountProxy.defaultAccount
			return account && account.core && account.core.identityAddress === "sip:alice@127.0.0.1"
		}, 10000, "the lab's account is the default one")

		const switcher = findChild(window.contentItem, "accountSwitcher")
		mouseClick(switcher)
		tryCompare(switcher.popup, "opened", true)
		tryVerify(() => rowOf(switcher, "sip:alice@127.0.0.1") !== null, 10000)
		const row = rowOf(switcher, "sip:alice@127.0.0.1")
		const state = findChild(row, "registrationState")
		tryCompare(state, "text", "Connected", 10000)
		compare(String(state.color), String(Qt.color(DefaultStyle.success_500_main)))
		verify(!findChild(row, "registrationFailure").visible)
		shoot(window, "2-switcher-connected", [switcher.popup, state])
		// The registrar holds the device the switcher shows connected.
		compare(sipLabHelper.contacts("alice").length, 1)
		switcher.popup.close()

		// The lab's phone, called from the Calls tab with the address typed and the pad's call button.
		verify(lab.peer, "the lab printed no peer")
		tryVerify(() => sipLabHelper.contacts("peer").length === 1, 20000, "the lab's phone registered")
		const layout = stack.currentItem
		layout.setCurrentTab(0)
		tryVerify(() => layout.callPage() !== null)
		const page = layout.callPage()
		tryVerify(() => page.historyList !== null && !page.historyList.loading)
		const historyBefore = page.historyList.count
		mouseClick(findChild(findChild(page, "historyListItem"), "newCallButton"))
		tryCompare(page.listStackView, "busy", false)
		const newCall = page.listStackView.currentItem
		compare(newCall.objectName, "newCallItem")
		// The pad first (its button shows while the field is empty; it takes the keyboard as it opens), then the
		// address typed into the field, clicked again.
		const field = newCall.callContactsList.searchBar.textField
		mouseClick(newCall.callContactsList.searchBar.numericPadButton)
		tryCompare(page.numericPadPopup, "opened", true)
		typeInto(field, lab.peer)
		verify(page.numericPadPopup.opened)
		mouseClick(findChild(page.numericPadPopup, "launchCallButton"))

		tryVerify(() => AppCpp.calls.currentCall !== null, 10000)
		const call = AppCpp.calls.currentCall
		const callWindow = UtilsCpp.getOrCreateCallsWindow(call)
		verify(callWindow)
		// Shown as the other cases of the calls window show it (the views' harness is not the program's shell).
		callWindow.show()
		tryVerify(() => callWindow.visible, 10000)
		tryCompare(callWindow, "callState", KestrovaEnums.CallState.StreamsRunning, 30000)
		compare(call.core.remoteAddress, lab.peer)
		// The settings' encryption is not what a network call's plain RTP has: the header says unencrypted.
		tryCompare(findChild(callWindow.headerItem, "encryptionStatusText"), "text", "Unencrypted call", 10000)
		tryVerify(() => callWindow.openStatisticPanelButton.visible)
		mouseClick(callWindow.openStatisticPanelButton)
		tryCompare(callWindow, "panelPageName", "statsPanel")
		const audio = findChild(callWindow.rightPanel.contentLoader.item, "audioStatsPane")
		tryVerify(() => statsLines(audio).length > 0 && statsLines(audio)[0].indexOf("Codec: PCM") === 0, 10000,
		          "the codec line")
		// The phone's tone comes in at G.711's rate; this side's silence goes out in packets as well.
		tryVerify(() => bandwidths(audio).length === 2 && bandwidths(audio)[0] > 10 && bandwidths(audio)[1] > 10,
		          15000, "the bandwidth line: " + statsLines(audio))
		const endButton = findChild(callWindow, "endCallButton")
		const connected = grab(callWindow, "3-call-connected-statistics")
		verify(near(colourAt(callWindow, connected, endButton, endButton.width * 0.15, endButton.height / 2),
		            DefaultStyle.danger_500_main), "the end-call button is not drawn in the danger colour")

		mouseClick(endButton)
		tryVerify(() => !callWindow.visible || callWindow.callState === KestrovaEnums.CallState.Released, 20000)
		// Back from the new call to the history, which holds the call.
		compare(page.listStackView.currentItem.objectName, "newCallItem")
		mouseClick(findChild(page.listStackView.currentItem, "backButton"))
		tryCompare(page.listStackView, "busy", false)
		tryVerify(() => page.historyList !== null, 10000)
		const historyList = page.historyList
		tryCompare(historyList, "count", historyBefore + 1, 20000)
		const entry = historyList.itemAtIndex(0)
		verify(entry)
		compare(entry.core.remoteAddress, lab.peer)
		compare(entry.core.status, KestrovaEnums.CallStatus.Success)
		// The entry's arrow: an outgoing call that was answered, in the information colour.
		const history = grab(window, "4-history")
		const arrow = findChild(entry, "statusIcon")
		let inked = false
		for (let x = 1; x < arrow.width - 1 && !inked; ++x)
			for (let y = 1; y < arrow.height - 1 && !inked; ++y)
				inked = near(colourAt(window, history, arrow, x, y), DefaultStyle.info_500_main)
		verify(inked, "no answered outgoing arrow in the history's entry")

		// Two calls to the phone (the second holds the first): through the server, the bar offers the transfer,
		// and the call list's merge entry merges them into a conference mixed here.
		const first = callHelper.outgoingCall(lab.peer)
		tryCompare(first.core, "state", KestrovaEnums.CallState.StreamsRunning, 30000)
		const second = callHelper.outgoingCall(lab.peer)
		tryCompare(second.core, "state", KestrovaEnums.CallState.StreamsRunning, 30000)
		verify(second.core.transferAvailable && second.core.mergeAvailable)
		const twoWindow = UtilsCpp.getOrCreateCallsWindow(second)
		twoWindow.show()
		tryVerify(() => twoWindow.visible, 10000)
		tryCompare(twoWindow, "callState", KestrovaEnums.CallState.StreamsRunning, 10000)
		const transfer = findChild(twoWindow, "transferCallButton")
		tryVerify(() => transfer.visible, 10000)
		verify(transfer.available)
		screenHelper.waitForFrame(twoWindow.contentItem, 500)
		twoWindow.togglePanel("callListPanel")
		tryCompare(twoWindow, "panelPageName", "callListPanel")
		let menu = null
		tryVerify(() => (menu = findChild(twoWindow.rightPanel, "mergeCallsMenu")) !== null && menu.visible, 10000)
		screenHelper.waitForFrame(twoWindow.contentItem, 500)
		mouseClick(menu)
		tryVerify(() => menu.popup.opened)
		const mergeEntry = menu.popup.contentItem
		compare(mergeEntry.objectName, "mergeCallsEntry")
		verify(mergeEntry.enabled)
		shoot(twoWindow, "5-merge", [mergeEntry])
		mouseClick(mergeEntry)
		tryVerify(() => first.core.isConference && second.core.isConference, 20000, "both calls in the conference")
		compare(callHelper.appCallCount(), 2)
		verify(callHelper.finishCalls([]))

		verify(!logHelper.logsContain(lab.alicePassword))
		sipLabHelper.stop()
	}
}
