import QtQuick
import QtQuick.Controls.Basic as Control
import QtTest
import ViewTest
import Kestrova
import SettingsCpp
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The Calls tab on the default account's real history: the history list's paging, status rows and selection;
// the page's empty states, banner, panels and dial pad; the group call; the details panel of an entry with its
// menu and one party's past calls and their deletion.
ViewTestCase {
	id: testCase
	name: "CallPage"
	when: windowShown
	visible: true
	width: 1100
	height: 800

	readonly property string viewer: "sip:viewer@example.org"

	// The window's part the page needs, recorded.
	Item {
		id: mainWindow
		property var asked: []
		property var toasts: []
		function record(what) {
			mainWindow.asked = mainWindow.asked.concat([what])
		}
		property var callStarter: function(address, options) {
			mainWindow.record(["call", address, JSON.stringify(options)])
		}
		function startCallWithContact(contact, video, parentItem) {
			mainWindow.record(["contactCall", contact.core.fullName, video, parentItem !== null])
		}
		function displayContactPage(address) {
			mainWindow.record(["showContact", address])
		}
		function displayChatPage(address) {
			mainWindow.record(["chat", address])
		}
		function showInformationPopup(title, description, isSuccess) {
			mainWindow.toasts = mainWindow.toasts.concat([[title, description, isSuccess]])
		}
	}
	Component {
		id: pageComponent
		CallPage {
			width: testCase.width
			height: testCase.height
		}
	}
	Component {
		id: listComponent
		CallHistoryListView {
			width: 400
			height: Utils.getSizeWithScreenRatio(560)
		}
	}
	Component {
		id: formComponent
		NewCallForm {
			width: 400
			height: 600
			displayCurrentCalls: true
		}
	}
	SignalSpy {
		id: spy
	}
	SignalSpy {
		id: savedSpy
		target: SettingsCpp
		signalName: "saveFinished"
	}
	SignalSpy {
		id: refusedSpy
		target: SettingsCpp
		signalName: "callForwardRefused"
	}

	property string savedForward
	property bool coreWasStarted
	function initTestCase() {
		testCase.savedForward = SettingsCpp.callForwardToAddress
		testCase.coreWasStarted = AppCpp.coreStarted
		AppCpp.coreStarted = true
		tryVerify(() => AppCpp.calls !== null)
		callHelper.useViewerAccount()
	}
	function init() {
		callHelper.clearCallLogs()
	}
	function cleanup() {
		// Saved back, so that the SDK core forwards as before.
		if (settingsHelper.config("ui", "call_forward_to_address") !== testCase.savedForward
		    || SettingsCpp.callForwardToAddress !== testCase.savedForward || !SettingsCpp.isSaved) {
			savedSpy.clear()
			SettingsCpp.callForwardToAddress = testCase.savedForward
			SettingsCpp.save()
			tryCompare(savedSpy, "count", 1, 5000)
		}
		mainWindow.asked = []
		mainWindow.toasts = []
		spy.clear()
		spy.target = null
		accountHelper.setRegistrationState(testCase.viewer, KestrovaEnums.RegistrationState.Ok)
		accountHelper.removeAppContacts()
		verify(callHelper.finishCalls([]))
		UtilsCpp.closeCallsWindow()
	}
	function cleanupTestCase() {
		callHelper.clearCallLogs()
		verify(callHelper.finishCalls([testCase.viewer]))
		AppCpp.coreStarted = testCase.coreWasStarted
	}

	// A forwarding the store holds (not applied to the SDK core), the mirror reloaded from it (an edit waiting is
	// dropped). Only when it changes something, so that the reload it waits for is seen to arrive.
	function storeForward(value) {
		if (settingsHelper.config("ui", "call_forward_to_address") === value
		    && SettingsCpp.callForwardToAddress === value && SettingsCpp.isSaved)
			return
		settingsHelper.setConfig("ui", "call_forward_to_address", value)
		tryVerify(() => SettingsCpp.callForwardToAddress === value && SettingsCpp.isSaved, 5000, "the reload")
	}
	function makePage() {
		const page = createTemporaryObject(pageComponent, testCase)
		verify(page)
		// The panels are checked once shown.
		withoutSlides(page.listStackView)
		tryVerify(() => page.historyList !== null && !page.historyList.loading)
		return page
	}
	function waitRows(list, count) {
		tryCompare(list, "count", count)
		tryVerify(() => {
			for (let i = 0; i < count; ++i)
				if (!list.itemAtIndex(i))
					return false
			return true
		})
	}
	function rowOf(list, remote) {
		for (let i = 0; i < list.count; ++i) {
			const row = list.itemAtIndex(i)
			if (row && row.core && row.core.remoteAddress === remote)
				return row
		}
		return null
	}
	function currentPanel(page) {
		return page.listStackView.currentItem ? page.listStackView.currentItem.objectName : ""
	}

	// Heights in rows of 56 design pixels: 10 rows is 560 at the design size.
	function test_paging_data() {
		return [
			{tag: "10 rows high", rows: 10, initial: 20, step: 30},
			{tag: "10.5 rows high: an odd start, the step rounded down", rows: 10.5, initial: 21, step: 31},
			{tag: "4 rows high: never below 20", rows: 4, initial: 20, step: 30},
		]
	}
	function test_paging(data) {
		callHelper.addCallLogs("paged", 100)
		const list = createTemporaryObject(listComponent, testCase)
		list.height = data.rows * Utils.getSizeWithScreenRatio(56)
		compare(list.model.initialDisplayItems, data.initial, "height " + list.height)
		compare(list.model.displayItemsStep, data.step)
		tryCompare(list, "count", data.initial)
		// Each arrival at the end adds one step, once.
		spy.target = list.model
		spy.signalName = "maxDisplayItemsChanged"
		list.positionViewAtEnd()
		tryCompare(list, "count", data.initial + data.step)
		compare(spy.count, 1)
		wait(0)
		compare(list.count, data.initial + data.step)
		list.positionViewAtEnd()
		tryCompare(list, "count", Math.min(100, data.initial + 2 * data.step))
		compare(spy.count, 2)
		// A new search starts again from the first page.
		list.searchText = "paged"
		tryCompare(list, "count", data.initial)
		compare(list.model.haveMore, true)
	}

	// While its first page is on its way the history says it is loading, never that it is empty; then it shows
	// its rows (one page of a longer history), or "No call in history" for an empty one.
	function test_loadingThenRowsOrEmpty_data() {
		return [
			{tag: "an empty history", logs: 0, more: false},
			{tag: "a few calls", logs: 3, more: false},
			{tag: "longer than a page", logs: 130, more: true},
		]
	}
	function test_loadingThenRowsOrEmpty(data) {
		if (data.logs > 0)
			callHelper.addCallLogs("loading", data.logs)
		const page = makePage()
		page.goToCallHistory()
		const history = page.listStackView.currentItem
		const empty = findChild(history, "emptyHistoryText")
		const busy = findChild(history, "busyIndicator")
		history.listView.model.reload()
		compare(history.listView.count, 0)
		verify(history.listView.loading)
		verify(busy.visible)
		verify(!empty.visible)
		verify(!page.showDefaultItem)
		tryVerify(() => !history.listView.loading)
		verify(!busy.visible)
		// The first page's rows at least (a page widens by a row for each report still arriving).
		tryVerify(() => history.listView.count >= Math.min(data.logs, history.listView.model.initialDisplayItems))
		verify(history.listView.count <= data.logs)
		compare(history.listView.model.haveMore, data.more)
		compare(empty.visible, data.logs === 0)
		if (data.logs === 0)
			compare(empty.text, "No call in history")
		else
			compare(history.listView.itemAtIndex(0).core.remoteAddress,
			        "sip:loading" + (data.logs - 1) + "@example.org")
	}

	// A call that ends while the list shows its top comes into view; while the user is further down, the rows in
	// view stay where they are.
	function test_newEntryAndTheScroll() {
		callHelper.addCallLogs("scroll", 60)
		const list = createTemporaryObject(listComponent, testCase)
		tryCompare(list, "count", 20)
		verify(list.atYBeginning)
		callHelper.addCallLog("sip:top@example.org", true, KestrovaEnums.CallStatus.Success, 0, 5)
		tryVerify(() => list.itemAtIndex(0) && list.itemAtIndex(0).core.remoteAddress === "sip:top@example.org")
		verify(list.atYBeginning)
		list.positionViewAtIndex(10, ListView.Beginning)
		tryVerify(() => !list.atYBeginning)
		const shown = list.itemAt(10, list.contentY + 5)
		verify(shown)
		const remote = shown.core.remoteAddress
		const y = shown.y - list.contentY
		callHelper.addCallLog("sip:later@example.org", true, KestrovaEnums.CallStatus.Success, 0, 5)
		tryVerify(() => list.itemAtIndex(0) && list.itemAtIndex(0).core
		                && list.itemAtIndex(0).core.remoteAddress === "sip:later@example.org" || list.count > 21)
		const still = list.itemAt(10, list.contentY + y + 5)
		verify(still)
		compare(still.core.remoteAddress, remote)
	}

	function test_statusRows_data() {
		const S = KestrovaEnums.CallStatus
		return [
			{tag: "declined outgoing", outgoing: true, status: S.Declined, icon: AppIcons.arrowElbow,
			 colour: DefaultStyle.danger_500_main, angle: 180},
			{tag: "declined incoming", outgoing: false, status: S.Declined, icon: AppIcons.arrowElbow,
			 colour: DefaultStyle.danger_500_main, angle: 0},
			{tag: "aborted outgoing", outgoing: true, status: S.Aborted, icon: AppIcons.arrowElbow,
			 colour: DefaultStyle.danger_500_main, angle: 180},
			{tag: "missed incoming", outgoing: false, status: S.Missed, icon: AppIcons.arrowDownLeft,
			 colour: DefaultStyle.danger_500_main, angle: 0},
			{tag: "missed outgoing", outgoing: true, status: S.Missed, icon: AppIcons.arrowUpRight,
			 colour: DefaultStyle.danger_500_main, angle: 0},
			{tag: "connected outgoing", outgoing: true, status: S.Success, icon: AppIcons.arrowUpRight,
			 colour: DefaultStyle.info_500_main, angle: 0},
			{tag: "connected incoming", outgoing: false, status: S.Success, icon: AppIcons.arrowDownLeft,
			 colour: DefaultStyle.success_500_main, angle: 0},
			{tag: "accepted elsewhere incoming", outgoing: false, status: S.AcceptedElsewhere,
			 icon: AppIcons.arrowDownLeft, colour: DefaultStyle.success_500_main, angle: 0},
		]
	}
	function test_statusRows(data) {
		callHelper.addCallLog("sip:status@example.org", data.outgoing, data.status, 60, 5)
		const list = createTemporaryObject(listComponent, testCase)
		waitRows(list, 1)
		const icon = findChild(list.itemAtIndex(0), "statusIcon")
		compare(String(icon.imageSource), data.icon)
		verify(Qt.colorEqual(icon.colorizationColor, data.colour), String(icon.colorizationColor))
		compare(icon.transform[0].angle, data.angle)
		compare(findChild(list.itemAtIndex(0), "dateText").text.split(" | ")[0], "Today")
	}

	function test_selectionAndCallBack() {
		callHelper.addCallLog("sip:older@example.org", true, KestrovaEnums.CallStatus.Success, 120, 5)
		callHelper.addCallLog("sip:newer@example.org", false, KestrovaEnums.CallStatus.Success, 60, 5)
		const page = makePage()
		const list = page.historyList
		waitRows(list, 2)
		// The first row is chosen on loading; its details show on the right.
		compare(list.currentIndex, 0)
		tryVerify(() => page.selectedRowHistoryGui && page.selectedRowHistoryGui.core.remoteAddress === "sip:newer@example.org")
		detailsOf(page)
		// The call button of another row calls it back without choosing it.
		mouseClick(findChild(rowOf(list, "sip:older@example.org"), "callButton"))
		compare(mainWindow.asked, [["call", "sip:older@example.org", "{}"]])
		compare(list.currentIndex, 0)
		// A press elsewhere on the row chooses it.
		mouseClick(rowOf(list, "sip:older@example.org"), 100, 10)
		compare(list.currentIndex, 1)
		tryCompare(page.selectedRowHistoryGui.core, "remoteAddress", "sip:older@example.org")
		// A log arriving at the top keeps the current entry chosen.
		callHelper.addCallLog("sip:newest@example.org", true, KestrovaEnums.CallStatus.Success, 1, 5)
		tryCompare(list, "count", 3)
		compare(page.selectedRowHistoryGui.core.remoteAddress, "sip:older@example.org")
	}

	// A call placed from the new-call panel brings the history back (as the main layout does once the call is
	// made) on the entry the user had chosen, which stays chosen as the call's own log arrives above it.
	function test_selectionKeptAcrossANewCall() {
		callHelper.addCallLog("sip:oldest@example.org", true, KestrovaEnums.CallStatus.Success, 180, 5)
		callHelper.addCallLog("sip:older@example.org", true, KestrovaEnums.CallStatus.Success, 120, 5)
		callHelper.addCallLog("sip:newer@example.org", false, KestrovaEnums.CallStatus.Success, 60, 5)
		const page = makePage()
		waitRows(page.historyList, 3)
		chooseRow(page, "sip:older@example.org")
		page.goToNewCall()
		tryCompare(page.listStackView, "busy", false)
		compare(currentPanel(page), "newCallItem")
		page.goToCallHistory()
		compare(currentPanel(page), "historyListItem")
		compare(page.listStackView.depth, 1)
		const list = page.historyList
		waitRows(list, 3)
		compare(list.currentIndex, 1)
		compare(page.selectedRowHistoryGui.core.remoteAddress, "sip:older@example.org")
		callHelper.addCallLog("sip:placed@example.org", true, KestrovaEnums.CallStatus.Success, 0, 5)
		waitRows(list, 4)
		compare(list.currentIndex, 2)
		compare(page.selectedRowHistoryGui.core.remoteAddress, "sip:older@example.org")
		compare(detailsOf(page).remoteAddress, "sip:older@example.org")
	}

	// Tab from the search reaches the list; Up and Down move the current row, Enter calls it back, and the current
	// row shows the ring while the keyboard is in the list, not after a press of the pointer.
	function test_historyByKeyboard() {
		callHelper.addCallLog("sip:oldest@example.org", true, KestrovaEnums.CallStatus.Success, 180, 5)
		callHelper.addCallLog("sip:older@example.org", true, KestrovaEnums.CallStatus.Success, 120, 5)
		callHelper.addCallLog("sip:newer@example.org", false, KestrovaEnums.CallStatus.Missed, 60, 5)
		const page = makePage()
		const history = page.listStackView.currentItem
		const list = history.listView
		waitRows(list, 3)
		const ring = (remote) => findChild(rowOf(list, remote), "focusRing")
		history.searchBar.textField.forceActiveFocus(Qt.TabFocusReason)
		keyClick(Qt.Key_Tab)
		verify(list.activeFocus, "Tab reaches the list")
		compare(list.currentIndex, 0)
		verify(ring("sip:newer@example.org").visible)
		keyClick(Qt.Key_Down)
		keyClick(Qt.Key_Down)
		compare(list.currentIndex, 2)
		tryCompare(page.selectedRowHistoryGui.core, "remoteAddress", "sip:oldest@example.org")
		verify(ring("sip:oldest@example.org").visible)
		verify(!ring("sip:newer@example.org").visible)
		keyClick(Qt.Key_Up)
		keyClick(Qt.Key_Return)
		compare(mainWindow.asked, [["call", "sip:older@example.org", "{}"]])
		keyClick(Qt.Key_Enter)
		compare(mainWindow.asked.length, 2)
		// The pointer: the row chosen, no ring.
		mouseClick(rowOf(list, "sip:newer@example.org"), 100, 10)
		compare(list.currentIndex, 0)
		verify(list.activeFocus)
		verify(!ring("sip:newer@example.org").visible)
		keyClick(Qt.Key_Down)
		verify(ring("sip:older@example.org").visible)
		// Shift+Tab leaves the list back to the search.
		keyClick(Qt.Key_Backtab)
		verify(!list.activeFocus)
		verify(!ring("sip:older@example.org").visible)
	}

	function test_emptyAndNoResult() {
		const page = makePage()
		const panel = page.listStackView.currentItem
		const emptyText = findChild(panel, "emptyHistoryText")
		// Empty history: the picture on the right, no search bar.
		verify(page.showDefaultItem)
		verify(!panel.searchBar.visible)
		verify(emptyText.visible)
		compare(emptyText.text, "No call in history")
		// An empty list is no Tab stop: the key goes on to a control that shows it.
		const newCall = findChild(panel, "newCallButton")
		newCall.forceActiveFocus(Qt.TabFocusReason)
		keyClick(Qt.Key_Tab)
		verify(!panel.listView.activeFocus)
		verify(!newCall.activeFocus)
		compare(findChild(page, "emptyListText").text, "Empty call history")
		mouseClick(findChild(page, "noItemButton"))
		compare(currentPanel(page), "newCallItem")
		page.goToCallHistory()
		// A search without a match: the search stays, the right stack shows.
		callHelper.addCallLog("sip:someone@example.org", true, KestrovaEnums.CallStatus.Success, 60, 5)
		const history = page.listStackView.currentItem
		waitRows(history.listView, 1)
		verify(history.searchBar.visible)
		verify(!page.showDefaultItem)
		history.searchBar.textField.text = "nobody-matches"
		tryCompare(history.listView, "count", 0)
		history.searchBar.textField.forceActiveFocus(Qt.TabFocusReason)
		keyClick(Qt.Key_Tab)
		verify(!history.listView.activeFocus)
		// Return in the history's search calls nothing: no new-call panel is there to take it.
		history.searchBar.textField.forceActiveFocus()
		keyClick(Qt.Key_Return)
		compare(mainWindow.asked, [])
		verify(history.searchBar.visible)
		compare(findChild(history, "emptyHistoryText").text, "No result found…")
		verify(!page.showDefaultItem)
		verify(page.rightPanelStackView.visible)
		tryVerify(() => page.rightPanelStackView.currentItem.objectName === "emptySelection")
		// Loading: neither the text nor the picture.
		history.searchBar.textField.text = ""
		tryCompare(history.listView, "count", 1)
		history.listView.model.reload()
		compare(history.listView.count, 0)
		verify(history.listView.loading)
		verify(findChild(history, "busyIndicator").visible)
		verify(!findChild(history, "emptyHistoryText").visible)
		verify(!page.showDefaultItem)
		tryVerify(() => !history.listView.loading)
		compare(history.listView.count, 1)
		verify(!findChild(history, "busyIndicator").visible)
		callHelper.clearCallLogs()
		verify(page.showDefaultItem)
	}

	function test_forwardBanner_data() {
		return [
			{tag: "voicemail", value: "voicemail", text: "Forward calls to: Voicemail"},
			{tag: "Voicemail as typed", value: "Voicemail", text: "Forward calls to: Voicemail"},
			{tag: "an address", value: "sip:desk&amp;co@example.org", text: "Forward calls to: sip:desk&amp;co@example.org"},
			{tag: "a long address", value: "sip:the-front-desk-of-the-second-floor@branch-office.example.org",
			 text: "Forward calls to: sip:the-front-desk-of-the-second-floor@branch-office.example.org"},
			{tag: "none", value: "", text: ""},
		]
	}
	// The banner's icon and text stay inside its frame, a long address cut short.
	function test_forwardBanner(data) {
		// Announced only while in force: the voicemail is the account's.
		accountHelper.setVoicemailAddress(testCase.viewer, "sip:vm@sip.kestrova.example")
		storeForward(data.value)
		const page = makePage()
		const banner = findChild(page, "callForwardBanner")
		compare(banner.visible, data.value.length > 0)
		if (!banner.visible)
			return
		const text = findChild(banner, "callForwardText")
		compare(text.text, data.text)
		compare(text.textFormat, Text.PlainText)
		waitForItemPolished(findChild(banner, "callForwardRow"))
		for (const part of [findChild(banner, "callForwardIcon"), text]) {
			const at = part.mapToItem(banner, 0, 0)
			verify(at.x >= banner.radius / 2 && at.x + part.width <= banner.width - banner.radius / 2,
			       part.objectName + " at " + at.x + ", " + part.width + " wide in " + banner.width)
		}
		if (data.tag === "a long address")
			verify(text.truncated)
		spy.target = page
		spy.signalName = "goToCallForwardSettings"
		mouseClick(banner)
		compare(spy.count, 1)
	}

	// The banner tells where calls go: a forwarding edit shows there once saved, neither while it waits nor when a
	// save refuses it (it then waits, unsaved, in the settings).
	function test_forwardBannerShowsTheStoredForwarding_data() {
		return [
			{tag: "forwarded, edited to no address", stored: "sip:carol@example.org", edit: "not an address",
			 text: "Forward calls to: sip:carol@example.org"},
			{tag: "not forwarded, edited to a missing voicemail", stored: "", edit: "voicemail", text: ""},
		]
	}
	function test_forwardBannerShowsTheStoredForwarding(data) {
		accountHelper.setVoicemailAddress(testCase.viewer, "")
		storeForward(data.stored)
		const page = makePage()
		const banner = findChild(page, "callForwardBanner")
		const shows = banner => banner.visible ? findChild(banner, "callForwardText").text : ""
		compare(shows(banner), data.text)
		SettingsCpp.callForwardToAddress = data.edit
		compare(shows(findChild(makePage(), "callForwardBanner")), data.text, "a page made while the edit waits")
		savedSpy.clear()
		refusedSpy.clear()
		SettingsCpp.save()
		tryCompare(savedSpy, "count", 1, 5000)
		compare(refusedSpy.count, 1)
		compare(settingsHelper.config("ui", "call_forward_to_address"), data.stored)
		compare(SettingsCpp.callForwardToAddress, data.edit)
		verify(!SettingsCpp.isSaved, "the refused edit waits")
		compare(shows(banner), data.text)
		compare(shows(findChild(makePage(), "callForwardBanner")), data.text, "a page made after the refusal")
		// A valid save shows at once.
		SettingsCpp.callForwardToAddress = "sip:dave@example.org"
		SettingsCpp.save()
		tryCompare(savedSpy, "count", 2, 5000)
		compare(refusedSpy.count, 1)
		compare(shows(banner), "Forward calls to: sip:dave@example.org")
		verify(SettingsCpp.isSaved)
	}

	// The banner announces only a forwarding in force: a stored forwarding to the voicemail of an account that no
	// longer has one forwards nothing, and the banner goes once the store has checked it again.
	function test_forwardBannerHidesAForwardingThatReachesNoOne() {
		accountHelper.setVoicemailAddress(testCase.viewer, "sip:vm@sip.kestrova.example")
		storeForward("voicemail")
		const banner = findChild(makePage(), "callForwardBanner")
		verify(banner.visible)
		compare(findChild(banner, "callForwardText").text, "Forward calls to: Voicemail")
		accountHelper.setVoicemailAddress(testCase.viewer, "")
		settingsHelper.setConfig("ui", "call_forward_to_address", "voicemail")
		tryVerify(() => !banner.visible, 5000, "the banner of a forwarding that reaches no one")
		verify(!findChild(makePage(), "callForwardBanner").visible, "a page made afterwards")
		// The stored choice stays, for a voicemail that comes back.
		compare(settingsHelper.config("ui", "call_forward_to_address"), "voicemail")
		compare(SettingsCpp.callForwardToAddress, "voicemail")
	}

	function test_groupCall_data() {
		return [
			{tag: "no name, not registered", name: "", registered: false, toasts: ["A name must be provided for the call"]},
			{tag: "a name, not registered", name: "Team", registered: false, toasts: ["You are not connected"]},
			{tag: "a name, registered", name: "Team", registered: true, toasts: []},
		]
	}
	function test_groupCall(data) {
		const page = makePage()
		page.goToNewCall()
		tryCompare(page.listStackView, "busy", false)
		mouseClick(findChild(page.listStackView.currentItem, "startGroupButton"))
		compare(currentPanel(page), "groupCallItem")
		tryCompare(page.listStackView, "busy", false)
		const group = page.listStackView.currentItem
		if (!data.registered) {
			accountHelper.setRegistrationState(testCase.viewer, KestrovaEnums.RegistrationState.Failed)
			tryCompare(page, "isRegistered", false)
		} else {
			tryCompare(page, "isRegistered", true)
		}
		group.groupName.text = data.name
		group.addParticipantsLayout.selectedParticipants = ["sip:echo@example.org"]
		mouseClick(findChild(group, "createButton"))
		compare(mainWindow.toasts.map(t => t[1]), data.toasts)
		if (!data.registered) {
			compare(callHelper.appCallCount(), 0)
			return
		}
		// The conference's own call (the application opens the calls window on it: tst_CoreEvents).
		tryCompare(AppCpp.calls, "count", 1)
		const call = AppCpp.calls.currentCall
		verify(call)
		tryVerify(() => call.core.isConference)
		compare(call.core.remoteAddress.indexOf("sip:conference-"), 0)
		// What the main layout does when told of the call: one history panel is left.
		page.goToCallHistory()
		compare(page.listStackView.depth, 1)
		compare(currentPanel(page), "historyListItem")
	}

	// The new-call panel closed by the keyboard (Escape, or the back button's Return) gives it back where it shows:
	// the history's search when there are calls, else its new-call button, ringed; closed by a click, no ring.
	function test_newCallClosedGivesTheKeyboardBack_data() {
		return [
			{tag: "Escape, empty", rows: 0, how: "escape", target: "newCallButton", ring: true},
			{tag: "Escape", rows: 1, how: "escape", target: "searchField", ring: true},
			{tag: "back by Return, empty", rows: 0, how: "return", target: "newCallButton", ring: true},
			{tag: "back by Return", rows: 1, how: "return", target: "searchField", ring: true},
			{tag: "back by click, empty", rows: 0, how: "click", target: "newCallButton", ring: false},
		]
	}
	function test_newCallClosedGivesTheKeyboardBack(data) {
		if (data.rows > 0)
			callHelper.addCallLog("sip:back@example.org", true, KestrovaEnums.CallStatus.Success, 60, 5)
		const page = makePage()
		waitRows(page.historyList, data.rows)
		page.goToNewCall()
		const stack = page.listStackView
		tryCompare(stack, "busy", false)
		compare(currentPanel(page), "newCallItem")
		const panel = stack.currentItem
		const back = findChild(panel, "backButton")
		if (data.how === "escape") {
			panel.callContactsList.searchBar.forceActiveFocus()
			keyClick(Qt.Key_Escape)
		} else if (data.how === "return") {
			back.forceActiveFocus(Qt.TabFocusReason)
			keyClick(Qt.Key_Return)
		} else {
			mouseClick(back)
		}
		tryCompare(stack, "busy", false)
		compare(currentPanel(page), "historyListItem")
		const history = stack.currentItem
		const target = data.target === "searchField" ? history.searchBar.textField : findChild(history, data.target)
		verify(target.visible)
		tryVerify(() => target.activeFocus, 2000, "on " + data.target + ", not " + testCase.Window.activeFocusItem)
		compare(target.keyboardFocus, data.ring)
	}

	function test_stack() {
		const page = makePage()
		const stack = page.listStackView
		page.goToCallHistory()
		compare(stack.depth, 1)
		page.goToNewCall()
		compare(currentPanel(page), "newCallItem")
		compare(stack.depth, 2)
		page.goToNewCall()
		compare(stack.depth, 2)
		tryCompare(stack, "busy", false)
		mouseClick(findChild(stack.currentItem, "startGroupButton"))
		compare(currentPanel(page), "groupCallItem")
		page.goToNewCall()
		compare(stack.depth, 4)
		compare(currentPanel(page), "newCallItem")
		page.goToCallHistory()
		compare(stack.depth, 1)
		compare(currentPanel(page), "historyListItem")
		// Back from a new call shows the history beneath.
		mouseClick(findChild(findChild(page, "historyListItem"), "newCallButton"))
		compare(currentPanel(page), "newCallItem")
		tryCompare(stack, "busy", false)
		mouseClick(findChild(stack.currentItem, "backButton"))
		tryCompare(stack, "busy", false)
		compare(currentPanel(page), "historyListItem")
		compare(stack.depth, 1)
		// So does Escape, from the panel's search.
		page.goToNewCall()
		tryCompare(stack, "busy", false)
		stack.currentItem.callContactsList.searchBar.forceActiveFocus()
		keyClick(Qt.Key_Escape)
		tryCompare(stack, "busy", false)
		compare(currentPanel(page), "historyListItem")
		compare(stack.depth, 1)
	}

	// The pad and the dialogs, hidden until asked for, are made once the window has shown a frame, hidden: a page
	// outside any window makes none.
	function test_hiddenPartsAfterTheFirstFrame() {
		const outside = createTemporaryObject(pageComponent, null)
		verify(outside)
		wait(100)
		compare(outside.numericPadPopup, null)
		compare(outside.deleteHistoryPopup, null)
		compare(outside.deleteForUserPopup, null)
		const page = createTemporaryObject(pageComponent, testCase)
		tryVerify(() => page.numericPadPopup !== null)
		verify(page.deleteHistoryPopup !== null && page.deleteForUserPopup !== null)
		verify(!page.numericPadPopup.visible)
		verify(!page.deleteHistoryPopup.visible && !page.deleteForUserPopup.visible)
	}

	// An empty history shows no details and has made none; its first entry, chosen on arrival, brings them, filling
	// the right panel, and another row chosen by the mouse keeps them.
	function test_detailsOnFirstEntry() {
		const page = makePage()
		screenHelper.waitForFrame(page)
		compare(page.rightPanelStackView.currentItem.objectName, "emptySelection")
		compare(findChild(page, "callDetailsPanel"), null)
		callHelper.addCallLog("sip:first@example.org", true, KestrovaEnums.CallStatus.Success, 60, 5)
		waitRows(page.historyList, 1)
		const details = detailsOf(page)
		compare(details.page, page)
		tryCompare(details, "width", page.rightPanelStackView.width)
		tryCompare(details, "height", page.rightPanelStackView.height)
		callHelper.addCallLog("sip:second@example.org", false, KestrovaEnums.CallStatus.Success, 30, 5)
		waitRows(page.historyList, 2)
		compare(page.selectedRowHistoryGui.core.remoteAddress, "sip:first@example.org")
		mouseClick(rowOf(page.historyList, "sip:second@example.org"), 100, 10)
		tryVerify(() => page.selectedRowHistoryGui
		                && page.selectedRowHistoryGui.core.remoteAddress === "sip:second@example.org")
		compare(detailsOf(page).objectName, "callDetailsPanel")
	}

	function test_dialPadCallsTheTypedText() {
		const page = makePage()
		page.goToNewCall()
		const panel = page.listStackView.currentItem
		const searchBar = panel.callContactsList.searchBar
		tryVerify(() => searchBar.textField.activeFocus)
		// The pad comes after the page's first frame, and its button with it.
		tryVerify(() => searchBar.numericPadButton.visible)
		mouseClick(searchBar.numericPadButton)
		tryCompare(page.numericPadPopup, "opened", true)
		page.numericPadPopup.buttonPressed("1")
		compare(searchBar.textField.text, "1")
		searchBar.textField.text = "busy"
		// The pad's call key, then Return in the field while the pad is open.
		page.numericPadPopup.launchCall()
		searchBar.textField.forceActiveFocus()
		keyClick(Qt.Key_Return)
		compare(mainWindow.asked, [["call", "busy", "{}"], ["call", "busy", "{}"]])
		// Leaving the panel closes the pad.
		page.goToCallHistory()
		tryCompare(page.numericPadPopup, "visible", false)
	}

	// The saved contacts are listed; a click calls the one clicked, through the window's address chooser.
	function test_newCallFormListsTheContacts() {
		accountHelper.addStoredContacts([{name: "Nora Newcall", addresses: ["sip:nora.newcall@example.org"]}])
		const page = makePage()
		page.goToNewCall()
		tryCompare(page.listStackView, "busy", false)
		const form = page.listStackView.currentItem.callContactsList
		const list = findChild(form, "contactList")
		tryCompare(list, "loading", false, 10000)
		list.mainModel.forceUpdate()
		const contacts = findChild(list, "contactsList")
		let row = null
		tryVerify(() => {
			for (let i = 0; i < contacts.count; ++i)
				if (contacts.itemAtIndex(i) && contacts.itemAtIndex(i).displayName === "Nora Newcall")
					row = contacts.itemAtIndex(i)
			return row !== null && row.height > 0
		}, 10000)
		// The row is clicked where it is laid out, not where a busy machine has not put it yet.
		waitForItemPolished(contacts)
		verify(!row.showContactMenu)
		mouseClick(row)
		compare(mainWindow.asked, [["contactCall", "Nora Newcall", false, true]])
	}

	function test_newCallFormShowsOtherCalls() {
		const form = createTemporaryObject(formComponent, testCase)
		const top = findChild(form, "topLayout")
		verify(!top.visible)
		const first = callHelper.establishedCall("sip:first@example.org")
		tryCompare(first.core, "state", KestrovaEnums.CallState.StreamsRunning)
		tryCompare(AppCpp.calls, "count", 1)
		// The current call alone is no other call (once the list has made it the current one).
		tryVerify(() => AppCpp.calls.currentCall && AppCpp.calls.currentCall.core
		                && AppCpp.calls.currentCall.core.remoteAddress === "sip:first@example.org")
		tryVerify(() => !top.visible)
		compare(findChild(form, "ongoingCallList").count, 0)
		const second = callHelper.establishedCall("sip:second@example.org")
		tryCompare(AppCpp.calls, "count", 2)
		tryVerify(() => top.visible)
		verify(findChild(form, "ongoingCallsTitle").visible)
		// Without displayCurrentCalls, never.
		form.displayCurrentCalls = false
		verify(!top.visible)
	}

	// The details panel of the page's chosen entry, once shown.
	function detailsOf(page) {
		tryVerify(() => page.rightPanelStackView.currentItem
		                && page.rightPanelStackView.currentItem.objectName === "callDetailsPanel")
		compare(page.rightPanelStackView.depth, 1)
		return page.rightPanelStackView.currentItem
	}
	function chooseRow(page, remote) {
		const list = page.historyList
		tryVerify(() => rowOf(list, remote) !== null)
		mouseClick(rowOf(list, remote), 100, 10)
		tryVerify(() => page.selectedRowHistoryGui && page.selectedRowHistoryGui.core.remoteAddress === remote)
		return detailsOf(page)
	}
	function openOptions(details) {
		const options = findChild(details, "detailOptions")
		mouseClick(options)
		tryVerify(() => options.popup.opened)
		return options
	}

	function test_detailsOfAMeeting() {
		callHelper.historyEntry("", "sip:meeting-retro@example.org", "Retro")
		const page = makePage()
		const details = chooseRow(page, "sip:meeting-retro@example.org")
		verify(findChild(details, "joinButton").visible)
		verify(!findChild(details, "actionRow").visible)
		compare(findChild(details, "contactNameText").text, "Retro")
		spy.target = page
		spy.signalName = "createContactRequested"
		const options = openOptions(details)
		const add = findChild(options.popup.contentItem, "addContactButton")
		compare(add.text, "Add to contacts")
		mouseClick(add)
		compare(spy.count, 1)
		compare(spy.signalArguments[0][0], "Retro")
		compare(spy.signalArguments[0][1], "sip:meeting-retro@example.org")
	}

	// A conference of merged calls had its address only while it lasted: its entry offers no meeting to join there
	// again, and is called back as any other, from its row and from its details.
	function test_mergedCallsEntryIsCalledBack() {
		callHelper.addMergedConferenceLog("sip:conference-9@example.org", "Ann, Bob")
		const page = makePage()
		const row = rowOf(page.historyList, "sip:conference-9@example.org")
		verify(row)
		compare(findChild(row, "nameText").text, "Ann, Bob")
		mouseClick(findChild(row, "callButton"))
		compare(mainWindow.asked, [["call", "sip:conference-9@example.org", "{}"]])
		const details = chooseRow(page, "sip:conference-9@example.org")
		verify(!findChild(details, "joinButton").visible)
		verify(findChild(details, "actionRow").visible)
		mouseClick(findChild(details, "callAction").button)
		compare(mainWindow.asked[1], ["call", "sip:conference-9@example.org", "{}"])
	}

	function test_detailsOfAnOwnContact() {
		accountHelper.addAppContact("Lena Park", "sip:lena@example.org")
		callHelper.addCallLog("sip:lena@example.org", true, KestrovaEnums.CallStatus.Success, 60, 5)
		const page = makePage()
		const details = chooseRow(page, "sip:lena@example.org")
		tryVerify(() => details.isLocalFriend)
		tryCompare(findChild(details, "contactNameText"), "text", "Lena Park")
		const options = openOptions(details)
		const show = findChild(options.popup.contentItem, "addContactButton")
		compare(show.text, "Show contact")
		mouseClick(show)
		compare(mainWindow.asked, [["showContact", "sip:lena@example.org"]])
	}

	function test_copyAddress_data() {
		return [
			{tag: "an address", meeting: "", remote: "sip:copy@example.org", title: "SIP address copied",
			 message: "The address has been copied to the clipboard", success: true},
			{tag: "no address", meeting: "not an address", remote: "", title: "Error",
			 message: "Error copying address", success: false},
		]
	}
	function test_copyAddress(data) {
		callHelper.historyEntry(data.remote, data.meeting, "Copied")
		const page = makePage()
		waitRows(page.historyList, 1)
		// The one row is this case's entry once the history has taken it in.
		tryVerify(() => rowOf(page.historyList, data.remote) !== null)
		const details = detailsOf(page)
		tryCompare(details, "remoteAddress", data.remote)
		const options = openOptions(details)
		mouseClick(findChild(options.popup.contentItem, "copySIPAddressButton"))
		compare(mainWindow.toasts, [[data.title, data.message, data.success]])
		if (data.success)
			compare(appHelper.clipboardText(), data.remote)
	}

	function test_pastCallsAndDeletionOfOneParty() {
		const bob = "sip:bob@example.org"
		const bobUk = "sip:bob@example.org.uk"
		callHelper.addCallLog(bob, true, KestrovaEnums.CallStatus.Declined, 300, 0)
		callHelper.addCallLog(bobUk, false, KestrovaEnums.CallStatus.Success, 200, 30)
		callHelper.addCallLog(bob, false, KestrovaEnums.CallStatus.Missed, 100, 0)
		const page = makePage()
		waitRows(page.historyList, 3)
		const details = chooseRow(page, bob)
		const past = details.detailListView
		waitRows(past, 2)
		verify(findChild(details, "pastCallsPane").visible)
		const texts = [0, 1].map(i => findChild(past.itemAtIndex(i), "statusText").text)
		compare(texts, ["Missed call", "Outgoing call"])
		compare(findChild(past.itemAtIndex(0), "durationText").text, "0s")
		// Delete history, then Confirm.
		const options = openOptions(details)
		mouseClick(findChild(options.popup.contentItem, "deleteHistoryButton"))
		const dialog = page.deleteForUserPopup
		tryVerify(() => dialog.opened)
		compare(dialog.title, "Delete call history ?")
		compare(dialog.text, "Call history with this user will be permanently deleted.")
		mouseClick(dialog.firstButton)
		tryCompare(page.historyList, "count", 1)
		tryVerify(() => rowOf(page.historyList, bobUk) !== null)
		tryVerify(() => callHelper.callLogCount(bob) === 0, 5000, "no log of bob left")
		compare(callHelper.callLogCount(bobUk), 1)
	}

	function test_deleteAll() {
		callHelper.addCallLog("sip:one@example.org", true, KestrovaEnums.CallStatus.Success, 100, 5)
		callHelper.addCallLog("sip:two@example.org", true, KestrovaEnums.CallStatus.Success, 50, 5)
		const page = makePage()
		waitRows(page.historyList, 2)
		const panel = page.listStackView.currentItem
		const options = findChild(panel, "historyOptionsButton")
		mouseClick(options)
		tryVerify(() => options.popup.opened)
		mouseClick(findChild(options.popup.contentItem, "deleteAllHistoryButton"))
		tryVerify(() => page.deleteHistoryPopup.opened)
		mouseClick(page.deleteHistoryPopup.firstButton)
		tryCompare(page.historyList, "count", 0)
		// The details' list of the chosen party is emptied too, and so is the store.
		tryVerify(() => page.rightPanelStackView.currentItem.objectName === "emptySelection")
		tryVerify(() => callHelper.callLogCount("sip:one@example.org") === 0
		                && callHelper.callLogCount("sip:two@example.org") === 0)
		verify(page.showDefaultItem)
	}
}
