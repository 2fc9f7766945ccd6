import QtQuick
import QtTest
import ViewTest
import Kestrova
import SettingsCpp
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// A new user on the demo service, from the program's start, with the program's own windows only (its main window,
// its calls window, its notifications): signs in, calls the echo from the new-call search, then calls callback from
// the calls window; callback declines, calls back and is answered from its notification while the echo waits held;
// once callback is hung up the echo is taken back, named and encrypted as before. Pictures go to build/screenshots/CallsOneAtATime/.
ViewTestCase {
	id: testCase
	name: "CallViewsOneAtATime"
	when: windowShown

	function demo(user) {
		return "sip:" + user + "@" + SettingsCpp.defaultDomain
	}
	function pageName(stack) {
		return stack.currentItem ? stack.currentItem.objectName : ""
	}
	function shoot(window, name) {
		verify(screenHelper.waitForFrame(window.contentItem))
		const image = screenHelper.grabWindow(window, screenHelper.screenshotPath("CallsOneAtATime", name))
		verify(screenHelper.imageSize(image).width > 0, name)
		return image
	}
	// The pixels of an item's area, in the picture of its window, near the colour: text drawn there.
	function inked(window, image, item, colour) {
		const at = item.mapToItem(window.contentItem, 0, 0)
		const ratio = screenHelper.imageSize(image).width / window.contentItem.width
		return screenHelper.countColour(image, Math.round(at.x * ratio), Math.round(at.y * ratio),
		                                Math.round(item.width * ratio), Math.round(item.height * ratio), colour, 60)
	}
	// The program's live call with that party, if any.
	function callWith(calls, party) {
		for (let i = 0; i < calls.count; ++i) {
			const call = calls.getAt(i)
			if (call && call.core && call.core.remoteAddress === demo(party))
				return call
		}
		return null
	}
	// A stack view above the item still moving its pages: it takes no click until it is done.
	function inBusyStack(item) {
		for (let p = item.parent; p; p = p.parent)
			if (p.busy === true && p.depth !== undefined)
				return true
		return false
	}
	// The address typed into a new-call form's search, then the suggestion it gives clicked once the search is
	// done (the busy indicator above the rows goes then, and the rows move up) and its page is in place.
	function callFromTheSearch(window, form, address) {
		tryVerify(() => form.searchBar.visible && form.searchBar.width > 0, 10000)
		form.searchBar.textField.text = address
		const suggestions = findChild(form, "suggestionsList")
		const busy = findChild(form, "busyIndicator")
		verify(suggestions && busy)
		let row = null
		tryVerify(() => {
			if (busy.visible || inBusyStack(form))
				return false
			for (let i = 0; i < suggestions.count; ++i) {
				const item = suggestions.itemAtIndex(i)
				if (item && String(item.addressFromFilter) === address)
					row = item
			}
			return row !== null && row.width > 0
		}, 10000, "the suggestion of " + address)
		verify(screenHelper.waitForFrame(window.contentItem))
		mouseClick(row)
	}

	// The first item under this one, depth first, whose text is that one.
	function itemWithText(item, text) {
		if (!item)
			return null
		if (item.text !== undefined && String(item.text) === text)
			return item
		for (let i = 0; i < item.children.length; ++i) {
			const found = itemWithText(item.children[i], text)
			if (found)
				return found
		}
		return null
	}

	function cleanup() {
		verify(callHelper.finishCalls([]))
		UtilsCpp.closeCallsWindow()
	}

	function test_aSecondCallHoldsTheFirstFromTheStart() {
		SettingsCpp.setFirstLaunch(false)
		SettingsCpp.setLastActiveTabIndex(0)
		verify(appHelper.startProgram())
		const main = screenHelper.appMainWindow()
		tryVerify(() => main.visible, 10000)
		const stack = findChild(main.contentItem, "pageStack")
		tryVerify(() => pageName(stack) === "loginPage" && !stack.busy, 20000)
		const login = findChild(stack.currentItem, "loginForm")
		findChild(login, "usernameEdit").text = "tamsin"
		findChild(login, "passwordEdit").text = "pw-Tam-7Qe"
		mouseClick(findChild(login, "connectionButton"))
		tryVerify(() => pageName(stack) === "mainPage" && !stack.busy, 20000)

		// The echo, typed into the Calls tab's new-call search and called from its pad.
		let callPage = null
		tryVerify(() => (callPage = findChild(main.contentItem, "callPage")) !== null && callPage.visible, 10000,
		          "the Calls tab: " + callPage)
		callPage.goToNewCall()
		let form = null
		tryVerify(() => (form = findChild(main.contentItem, "newCallForm")) !== null, 10000)
		callFromTheSearch(main, form, demo("echo"))
		let window = null
		tryVerify(() => (window = screenHelper.appCallsWindow()) !== null && window.visible, 10000)
		const calls = window.callsModel
		let echo = null
		tryVerify(() => (echo = callWith(calls, "echo")) !== null, 10000)
		tryCompare(echo.core, "state", KestrovaEnums.CallState.StreamsRunning, 10000)
		tryCompare(window, "callState", KestrovaEnums.CallState.StreamsRunning, 10000)
		const title = findChild(window.headerItem, "callStatusText")
		const security = findChild(window.headerItem, "encryptionStatusText")
		tryCompare(title, "text", echo.core.remoteName, 10000)
		const echoName = title.text
		const echoSecurity = security.text
		let image = shoot(window, "1-echo")
		verify(inked(window, image, title, DefaultStyle.grey_0) > 20)

		// callback, from the calls window: placing it holds the echo.
		mouseClick(window.bottomButtonsLayout.newCallButton)
		tryCompare(window, "panelPageName", "newCallPanel", 5000)
		callFromTheSearch(window, window.rightPanel.contentLoader.item, demo("callback"))
		tryCompare(echo.core, "state", KestrovaEnums.CallState.Paused, 10000)
		// It declines, then calls back: its notification answers it, and the echo stays held.
		let notification = null
		tryVerify(() => {
			for (const shown of notifierHelper.windows())
				if (notifierHelper.itemOf(shown, "acceptButton"))
					notification = shown
			return notification !== null
		}, 20000, "callback's call")
		mouseClick(notifierHelper.itemOf(notification, "acceptButton"))
		let callback = null
		tryVerify(() => (callback = callWith(calls, "callback")) !== null
		          && callback.core.state === KestrovaEnums.CallState.StreamsRunning, 10000)
		tryVerify(() => window.call && window.call.core && window.call.core.remoteAddress === demo("callback"), 10000)
		compare(echo.core.state, KestrovaEnums.CallState.Paused)
		// The call list says so.
		mouseClick(window.bottomButtonsLayout.callListButton)
		tryCompare(window, "panelPageName", "callListPanel", 5000)
		let heldRow = null
		tryVerify(() => {
			heldRow = itemWithText(window.rightPanel, "Call paused")
			return heldRow !== null && heldRow.visible && heldRow.width > 0
		}, 5000, "the echo's row says it is held")
		image = shoot(window, "2-callback-answered-echo-held")
		// The row's text is drawn on the panel's white: not every pixel of it is white.
		const ratio = screenHelper.imageSize(image).width / window.contentItem.width
		const area = Math.round(heldRow.width * ratio) * Math.round(heldRow.height * ratio)
		verify(area > 0 && inked(window, image, heldRow, DefaultStyle.grey_0) < area * 0.95)

		// callback hung up: the echo is taken back, as it was.
		window.rightPanel.visible = false
		mouseClick(window.bottomButtonsLayout.endCallButton)
		tryCompare(echo.core, "state", KestrovaEnums.CallState.StreamsRunning, 10000)
		tryVerify(() => window.call && window.call.core && window.call.core.remoteAddress === demo("echo"), 10000)
		tryCompare(window, "callState", KestrovaEnums.CallState.StreamsRunning, 10000)
		tryCompare(title, "text", echoName, 10000)
		verify(findChild(window.headerItem, "securityStateLayout").visible)
		compare(security.text, echoSecurity)
		// The window lays the echo's call out again as it comes back: drawn within a few frames.
		tryVerify(() => {
			image = shoot(window, "3-echo-resumed")
			return inked(window, image, title, DefaultStyle.grey_0) > 20
			       && Qt.colorEqual(screenHelper.pixel(image, 0, 0), DefaultStyle.grey_900)
		}, 5000, "the echo's call drawn again")
		mouseClick(window.bottomButtonsLayout.endCallButton)
		tryVerify(() => !calls.haveCall, 10000)
	}
}
