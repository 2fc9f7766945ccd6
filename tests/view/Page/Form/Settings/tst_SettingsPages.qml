import QtQuick
import QtQuick.Controls.Basic as Control
import QtTest
import ViewTest
import Kestrova
import SettingsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The application settings as a user meets them: the menu of families, the frame of the layouts, leaving with
// unsaved edits, a configuration that cannot be written, a locked setting, and the call, forwarding, meeting,
// conversation and network families saved into the SDK configuration.
ViewTestCase {
	id: testCase
	name: "SettingsPages"
	when: windowShown
	visible: true
	width: 1500
	height: 900

	property var stored: ({})
	readonly property string alice: "sip:alice@example.org"

	Component {
		id: pageComponent
		SettingsPage {
			width: testCase.width
			height: testCase.height
		}
	}
	Component {
		id: mainLayoutComponent
		MainLayout {
			width: testCase.width
			height: testCase.height
		}
	}
	Component {
		id: stackComponent
		Control.StackView {
			height: 600
		}
	}
	SignalSpy {
		id: goBackSpy
		signalName: "goBack"
	}

	function initTestCase() {
		stored = {
			echo: SettingsCpp.echoCancellationEnabled,
			forward: SettingsCpp.callForwardToAddress,
			commandLine: SettingsCpp.commandLine,
			layout: SettingsCpp.conferenceLayout,
			content: SettingsCpp.displayNotificationContent,
			ipv6: SettingsCpp.ipv6Enabled,
			download: SettingsCpp.autoDownloadReceivedFiles,
			ringtone: SettingsCpp.ringtonePath,
			chat: SettingsCpp.disableChatFeature,
			meetings: SettingsCpp.disableMeetingsFeature
		}
	}
	// The store's work asked for so far is done, and its answers have reached the mirror.
	function settle() {
		settingsHelper.captureGraphUsers()
		wait(0)
	}
	function cleanup() {
		settle()
		settingsHelper.setFileMode(settingsHelper.readWriteMode())
		if (settingsHelper.hasConfig("ui", "automatically_record_calls/readonly"))
			settingsHelper.removeConfig("ui", "automatically_record_calls/readonly")
		settle()
		accountHelper.removeAccount(alice)
		// Applied by the store, not by a save: the save below would send the value it has yet.
		SettingsCpp.disableChatFeature = stored.chat
		SettingsCpp.disableMeetingsFeature = stored.meetings
		SettingsCpp.commandLine = stored.commandLine
		tryCompare(SettingsCpp, "disableChatFeature", stored.chat)
		tryCompare(SettingsCpp, "disableMeetingsFeature", stored.meetings)
		SettingsCpp.echoCancellationEnabled = stored.echo
		SettingsCpp.callForwardToAddress = stored.forward
		SettingsCpp.conferenceLayout = stored.layout
		SettingsCpp.displayNotificationContent = stored.content
		SettingsCpp.ipv6Enabled = stored.ipv6
		SettingsCpp.autoDownloadReceivedFiles = stored.download
		if (SettingsCpp.ringtonePath !== stored.ringtone && stored.ringtone.length > 0)
			SettingsCpp.ringtonePath = stored.ringtone
		SettingsCpp.save()
		tryCompare(SettingsCpp, "isSaved", true, 5000)
	}

	function openPage(defaultIndex) {
		const page = createTemporaryObject(pageComponent, testCase,
		                                   defaultIndex === undefined ? {} : {defaultIndex: defaultIndex})
		verify(page !== null)
		tryVerify(() => !!page.currentLayout)
		goBackSpy.clear()
		goBackSpy.target = page
		screenHelper.waitForFrame(page)
		return page
	}
	function control(page, name) {
		const item = findChild(page.currentLayout, name)
		verify(item !== null, name)
		return item
	}
	function toggle(page, name) {
		mouseClick(findChild(control(page, name), "switchButton"))
	}
	function visibleEntries(page) {
		let count = 0
		for (let i = 0; i < page.menu.count; ++i)
			if (page.menu.itemAtIndex(i) && page.menu.itemAtIndex(i).visible)
				++count
		return count
	}
	// The toasts of the application's main window, where the settings' messages go.
	function toastTexts() {
		tryVerify(() => !!screenHelper.appMainWindow(), 10000, "the application's main window")
		const column = findChild(screenHelper.appMainWindow().contentItem, "toasts")
		return screenHelper.objectsWithProperty(column, "isSuccess").filter(t => t.visible).map(t => String(t.description))
	}
	function typeInto(field, text) {
		const input = findChild(field, "decoratedTextField")
		input.forceActiveFocus()
		input.selectAll()
		keyClick(Qt.Key_Delete)
		for (const character of text)
			keyClick(character)
	}
	function leave(page) {
		mouseClick(findChild(page, "backButton"))
		tryVerify(() => !!page.leaveDialog, 5000, "the unsaved-changes question")
		return page.leaveDialog
	}

	function test_menu_data() {
		return [
			{tag: "opening", index: undefined, chatOff: false, selected: 0, title: "Calls", entries: 7},
			{tag: "forwarding banner", index: 1, chatOff: false, selected: 1, title: "Call forward", entries: 7},
			{tag: "chat switched off", index: 1, chatOff: true, selected: 1, title: "Call forward", entries: 6}
		]
	}
	function test_menu(data) {
		SettingsCpp.disableChatFeature = data.chatOff
		tryCompare(SettingsCpp, "disableChatFeature", data.chatOff)
		const page = openPage(data.index)
		compare(page.selectedIndex, data.selected)
		compare(page.currentLayout.titleText, data.title)
		compare(visibleEntries(page), data.entries)
		verify(page.menu.itemAtIndex(data.selected).isSelected)
		compare(page.menu.itemAtIndex(1).titleText, "Call forward")
		// The families follow the flag live; the selection stays.
		SettingsCpp.disableChatFeature = !data.chatOff
		tryVerify(() => visibleEntries(page) === (data.chatOff ? 7 : 6))
		compare(page.selectedIndex, data.selected)
		// Another family: its layout, in place of the one shown.
		mouseClick(page.menu.itemAtIndex(5))
		compare(page.currentLayout.titleText, "Network")
		compare(page.selectedIndex, 5)
	}

	// The threshold is the frame's own, in scaled pixels: exactly on it two columns, one pixel under it one.
	function test_frameColumns() {
		const stack = createTemporaryObject(stackComponent, testCase)
		const threshold = Math.ceil(Utils.getSizeWithScreenRatio(981))
		stack.width = threshold
		// Pushed by its address: the stack makes and keeps the component. A component of this file's making,
		// pushed, left Qt 6.4's script heap broken once the stack went with the layout in it.
		const layout = stack.push("qrc:/qt/qml/Kestrova/view/Page/Layout/Settings/CallSettingsLayout.qml",
		                          {titleText: "Calls", container: stack}, Control.StackView.Immediate)
		verify(layout !== null)
		const grid = findChild(findChild(layout, "section1"), "grid")
		compare(layout.useVerticalLayout, false)
		compare(grid.columns, 2)
		verify(!findChild(layout, "backButton").visible, "a layout shown alone has no back button")
		stack.width = threshold - 1
		compare(layout.useVerticalLayout, true)
		compare(grid.columns, 1)
		stack.width = threshold
		compare(grid.columns, 2)
		compare(stack.currentItem, layout, "not reloaded")
	}

	function test_leaving_data() {
		return [{tag: "save", answer: "save"}, {tag: "do not save", answer: "discard"}, {tag: "escape", answer: "escape"}]
	}
	function test_leaving(data) {
		const before = SettingsCpp.echoCancellationEnabled
		const page = openPage()
		toggle(page, "echoCancellerSwitch")
		compare(SettingsCpp.echoCancellationEnabled, !before)
		compare(SettingsCpp.isSaved, false)
		const dialog = leave(page)
		compare(dialog.firstButtonText, "Do not save")
		compare(dialog.secondButtonText, "Save")
		if (data.answer === "save") {
			mouseClick(dialog.secondButton)
			compare(goBackSpy.count, 1)
			tryVerify(() => settingsHelper.echoCancellation() === !before, 5000, "the SDK's echo cancellation")
			tryCompare(SettingsCpp, "isSaved", true)
			compare(settingsHelper.fileValue("sound", "echo_cancellation"), !before ? "1" : "0")
		} else if (data.answer === "discard") {
			mouseClick(dialog.firstButton)
			compare(goBackSpy.count, 1)
			tryCompare(SettingsCpp, "echoCancellationEnabled", before)
			compare(settingsHelper.echoCancellation(), before)
		} else {
			settingsHelper.keyClick(findChild(dialog, "contentScope") || dialog.contentItem, Qt.Key_Escape)
			tryVerify(() => !dialog.visible)
			compare(goBackSpy.count, 0)
			compare(page.leaveDialog, null)
			compare(SettingsCpp.isSaved, false, "the edit is still pending")
			compare(SettingsCpp.echoCancellationEnabled, !before)
			// Asked again, and answered.
			mouseClick(leave(page).firstButton)
			compare(goBackSpy.count, 1)
			tryCompare(SettingsCpp, "echoCancellationEnabled", before)
		}
	}

	// A navigation tab asks as the back arrow does: "Do not save" drops the edit, "Save" keeps it, Escape stays.
	function test_tabAsks_data() {
		return [{tag: "do not save", answer: "discard"}, {tag: "save", answer: "save"}, {tag: "escape", answer: "escape"}]
	}
	function test_tabAsks(data) {
		const before = SettingsCpp.echoCancellationEnabled
		accountHelper.addAccount(alice, "Alice", true)
		const layout = createTemporaryObject(mainLayoutComponent, testCase)
		tryVerify(() => !!layout.accountProxy.defaultAccount, 5000)
		screenHelper.waitForFrame(layout)
		const page = layout.openSettings()
		tryVerify(() => !!page.currentLayout)
		screenHelper.waitForFrame(page)
		toggle(page, "echoCancellerSwitch")
		mouseClick(layout.tabbar.itemAt(1))
		tryVerify(() => !!page.leaveDialog, 5000, "the unsaved-changes question")
		const dialog = page.leaveDialog
		compare(layout.contextualMenuOpenedComponent, page, "the page stays until answered")
		compare(layout.tabbar.currentIndex, -1)
		if (data.answer === "escape") {
			settingsHelper.keyClick(findChild(dialog, "contentScope") || dialog.contentItem, Qt.Key_Escape)
			tryVerify(() => !dialog.visible)
			compare(layout.contextualMenuOpenedComponent, page)
			compare(SettingsCpp.echoCancellationEnabled, !before)
			// Asked again by the next tab.
			mouseClick(layout.tabbar.itemAt(1))
			tryVerify(() => !!page.leaveDialog, 5000)
			mouseClick(page.leaveDialog.firstButton)
		} else {
			mouseClick(data.answer === "save" ? dialog.secondButton : dialog.firstButton)
		}
		tryCompare(layout, "contextualMenuOpenedComponent", null)
		compare(layout.tabbar.currentIndex, 1)
		compare(layout.shownTabIndex, 1)
		const kept = data.answer === "save" ? !before : before
		tryCompare(SettingsCpp, "echoCancellationEnabled", kept)
		tryCompare(SettingsCpp, "isSaved", true)
		tryVerify(() => settingsHelper.echoCancellation() === kept, 5000)
		compare(settingsHelper.fileValue("sound", "echo_cancellation"), kept ? "1" : "0")
		// Nothing left to ask: the next visit leaves at once.
		const again = layout.openSettings()
		tryVerify(() => !!again.currentLayout)
		mouseClick(layout.tabbar.itemAt(0))
		tryCompare(layout, "contextualMenuOpenedComponent", null)
		compare(layout.tabbar.currentIndex, 0)
	}

	// Saved is compared with what is stored: an edit made outside the page (the options menu's frame counter) is
	// asked about on leaving, and an edit taken back by hand leaves nothing to save. A save says so once.
	function test_savedIsWhatIsStored() {
		const fps = SettingsCpp.hideFps
		SettingsCpp.hideFps = !fps
		const page = openPage()
		compare(SettingsCpp.isSaved, false, "the menu's edit is not saved by opening the page")
		toggle(page, "echoCancellerSwitch")
		toggle(page, "echoCancellerSwitch")
		compare(SettingsCpp.isSaved, false)
		SettingsCpp.hideFps = fps
		compare(SettingsCpp.isSaved, true, "every value is the stored one again")
		SettingsCpp.hideFps = !fps
		// The toasts this save shows: one of an earlier case may still be there, and goes on its own time.
		tryVerify(() => !!screenHelper.appMainWindow(), 10000, "the application's main window")
		const column = findChild(screenHelper.appMainWindow().contentItem, "toasts")
		const earlier = column.shown.slice()
		const saves = () => column.shown.filter(t => earlier.indexOf(t) < 0 && String(t.description) === "Settings saved")
		                                .length
		mouseClick(findChild(page.currentLayout, "saveButton"))
		tryCompare(SettingsCpp, "isSaved", true)
		tryVerify(() => saves() === 1, 5000, "one confirmation")
		compare(settingsHelper.fileValue("ui", "hide_fps"), !fps ? "1" : "0")
		mouseClick(findChild(page, "backButton"))
		compare(goBackSpy.count, 1)
		compare(page.leaveDialog, null)
		SettingsCpp.hideFps = fps
		SettingsCpp.save()
		tryCompare(SettingsCpp, "isSaved", true)
	}

	function test_unwritableFile() {
		const page = openPage()
		toggle(page, "echoCancellerSwitch")
		verify(settingsHelper.writeFile(), "the file is written before it is locked")
		const text = settingsHelper.fileText()
		verify(settingsHelper.setFileMode(settingsHelper.readOnlyMode()))
		const path = settingsHelper.configFilePath()
		const notSaved = () => toastTexts().filter(t => t.indexOf(path) >= 0).length
		const shown = notSaved()
		mouseClick(findChild(page.currentLayout, "saveButton"))
		tryVerify(() => notSaved() === shown + 1, 5000, "the not-saved message")
		mouseClick(findChild(page.currentLayout, "saveButton"))
		wait(0)
		compare(SettingsCpp.isSaved, false)
		compare(settingsHelper.fileText(), text, "the file is left as it was")
		const dialog = leave(page)
		mouseClick(dialog.firstButton)
		compare(goBackSpy.count, 1)
		compare(notSaved(), shown + 1, "one message for one cause")
	}

	function test_lockedSetting() {
		settingsHelper.setConfig("ui", "automatically_record_calls", "0")
		settingsHelper.setConfig("ui", "automatically_record_calls/readonly", "1")
		verify(settingsHelper.writeFile())
		tryVerify(() => SettingsCpp.isReadOnly("automaticallyRecordCallsEnabled"))
		const page = openPage()
		const row = control(page, "autoRecordSwitch")
		const button = findChild(row, "switchButton")
		tryCompare(button, "checked", true)
		compare(row.locked, true)
		compare(button.enabled, false)
		verify(findChild(row, "lockMark").visible, "the lock shows")
		verify(!findChild(control(page, "echoCancellerSwitch"), "lockMark").visible)
		mouseClick(button)
		compare(button.checked, true, "a disabled switch does not move")
		toggle(page, "echoCancellerSwitch")
		mouseClick(findChild(page.currentLayout, "saveButton"))
		tryCompare(SettingsCpp, "isSaved", true)
		compare(settingsHelper.config("ui", "automatically_record_calls"), "0")
		compare(settingsHelper.fileValue("ui", "automatically_record_calls"), "0")
		compare(settingsHelper.fileValue("ui", "automatically_record_calls/readonly"), "1")
	}

	function test_callForward_data() {
		return [{tag: "save button", byPrompt: false}, {tag: "prompt", byPrompt: true}]
	}
	function test_callForward(data) {
		SettingsCpp.callForwardToAddress = ""
		SettingsCpp.save()
		tryCompare(SettingsCpp, "isSaved", true)
		const page = openPage(1)
		toggle(page, "forwardSwitch")
		compare(SettingsCpp.callForwardToAddress, "voicemail")
		const combo = control(page, "destinationCombo")
		verify(combo.visible)
		combo.forceActiveFocus()
		keyClick(Qt.Key_Down)
		compare(combo.currentIndex, 1)
		compare(SettingsCpp.callForwardToAddress, "")
		const field = control(page, "addressField")
		verify(field.visible)
		const mandatory = () => toastTexts().filter(t => t === "A number or SIP address is mandatory").length
		const shown = mandatory()
		if (data.byPrompt)
			mouseClick(leave(page).secondButton)
		else
			mouseClick(findChild(page.currentLayout, "saveButton"))
		tryVerify(() => mandatory() === shown + 1, 5000, "the mandatory-destination message")
		compare(goBackSpy.count, 0, "the page stays open")
		// Switched on without a destination: the page's own edit, still to save.
		verify(page.currentLayout.hasHeldEdits())
		compare(settingsHelper.fileValue("ui", "call_forward_to_address"), "")
		// Typed and saved at once: what was typed is written.
		typeInto(field, "sip:bob@h")
		mouseClick(findChild(page.currentLayout, "saveButton"))
		tryVerify(() => settingsHelper.fileValue("ui", "call_forward_to_address") === "sip:bob@h", 5000)
		tryCompare(SettingsCpp, "isSaved", true)
	}

	// A destination the calls cannot reach is refused with the reason, and the forwarding saved before stays; one
	// they reach is saved. The account has a voicemail address only where the row gives one.
	function test_callForwardUnreachable_data() {
		const invalid = "Not a valid number or SIP address: calls cannot be forwarded to it"
		const noVoicemail = "Your account has no voicemail address: calls cannot be forwarded to the voicemail"
		return [
			{tag: "words", address: "not an address", fieldError: invalid},
			{tag: "at signs", address: "@@", fieldError: invalid},
			{tag: "scheme only", address: "sip:", fieldError: invalid},
			{tag: "voicemail, none set", address: "", toast: noVoicemail},
			{tag: "voicemail, set", address: "", voicemail: "sip:vm@example.org", saved: "voicemail"},
			{tag: "user name of the account's domain", address: "bob", saved: "bob"}
		]
	}
	function test_callForwardUnreachable(data) {
		const before = "sip:carol@example.org"
		accountHelper.addAccount(alice, "Alice", true)
		accountHelper.setVoicemailAddress(alice, data.voicemail || "")
		settle()
		SettingsCpp.callForwardToAddress = before
		SettingsCpp.save()
		tryVerify(() => settingsHelper.fileValue("ui", "call_forward_to_address") === before, 5000)
		tryCompare(SettingsCpp, "isSaved", true)
		const page = openPage(1)
		const combo = control(page, "destinationCombo")
		const field = control(page, "addressField")
		compare(combo.currentIndex, 1)
		if (data.address.length > 0) {
			typeInto(field, data.address)
		} else {
			combo.forceActiveFocus()
			keyClick(Qt.Key_Up)
			compare(SettingsCpp.callForwardToAddress, "voicemail")
		}
		const count = text => toastTexts().filter(t => t === text).length
		const savedToasts = count("Settings saved")
		const refusals = data.toast ? count(data.toast) : 0
		mouseClick(findChild(page.currentLayout, "saveButton"))
		if (data.saved !== undefined) {
			tryVerify(() => settingsHelper.fileValue("ui", "call_forward_to_address") === data.saved, 5000)
			tryCompare(SettingsCpp, "isSaved", true)
			compare(field.errorMessage, "")
			return
		}
		if (data.toast)
			tryVerify(() => count(data.toast) === refusals + 1, 5000, "the refusal's message")
		if (data.fieldError) {
			compare(field.errorMessage, data.fieldError)
			tryVerify(() => field.errorTextVisible, 5000, "the error under the field")
		}
		// Nothing reached the file and nothing says so: the edit is still to save, and the page stays.
		wait(200)
		compare(settingsHelper.fileValue("ui", "call_forward_to_address"), before)
		compare(SettingsCpp.isSaved, false)
		compare(count("Settings saved"), savedToasts)
		compare(goBackSpy.count, 0)
		// The prompt's "Save" refuses it as well.
		mouseClick(leave(page).secondButton)
		compare(goBackSpy.count, 0)
		compare(settingsHelper.fileValue("ui", "call_forward_to_address"), before)
		if (data.fieldError) {
			// Typing again takes the error away; a reachable address is then saved.
			typeInto(field, "sip:dave@example.org")
			compare(field.errorMessage, "")
			mouseClick(findChild(page.currentLayout, "saveButton"))
			tryVerify(() => settingsHelper.fileValue("ui", "call_forward_to_address") === "sip:dave@example.org", 5000)
			tryCompare(SettingsCpp, "isSaved", true)
		}
	}

	// A forwarding edit kept while another family shows is checked by that family's Save and by the prompt's
	// "Save": refused, the stored forwarding stays, the reason is told, the Call forward page shows, and nothing
	// says it was saved. The other family's own edit is saved by its Save, not by a refused prompt.
	function test_callForwardSavedElsewhere_data() {
		const invalid = "Not a valid number or SIP address: calls cannot be forwarded to it"
		const noVoicemail = "Your account has no voicemail address: calls cannot be forwarded to the voicemail"
		return [
			{tag: "not an address, another family's save", address: "not an address", text: invalid},
			{tag: "not an address, prompt", address: "not an address", text: invalid, byPrompt: true},
			{tag: "no voicemail, another family's save", address: "", text: noVoicemail},
			{tag: "no voicemail, prompt", address: "", text: noVoicemail, byPrompt: true}
		]
	}
	function test_callForwardSavedElsewhere(data) {
		const before = "sip:carol@example.org"
		const echo = SettingsCpp.echoCancellationEnabled
		accountHelper.addAccount(alice, "Alice", true)
		accountHelper.setVoicemailAddress(alice, "")
		settle()
		SettingsCpp.callForwardToAddress = before
		SettingsCpp.save()
		tryVerify(() => settingsHelper.fileValue("ui", "call_forward_to_address") === before, 5000)
		tryCompare(SettingsCpp, "isSaved", true)
		const page = openPage(1)
		if (data.address.length > 0) {
			typeInto(control(page, "addressField"), data.address)
			keyClick(Qt.Key_Return)
			compare(SettingsCpp.callForwardToAddress, data.address)
		} else {
			const combo = control(page, "destinationCombo")
			combo.forceActiveFocus()
			keyClick(Qt.Key_Up)
			compare(SettingsCpp.callForwardToAddress, "voicemail")
		}
		mouseClick(page.menu.itemAtIndex(0))
		tryVerify(() => page.selectedIndex === 0 && !!findChild(page.currentLayout, "echoCancellerSwitch"))
		toggle(page, "echoCancellerSwitch")
		const count = text => toastTexts().filter(t => t === text).length
		const refusals = count(data.text)
		const saved = count("Settings saved")
		if (data.byPrompt)
			mouseClick(leave(page).secondButton)
		else
			mouseClick(findChild(page.currentLayout, "saveButton"))
		tryVerify(() => count(data.text) === refusals + 1, 5000, "the refusal's message")
		tryCompare(page, "selectedIndex", 1)
		settle()
		wait(200)
		compare(settingsHelper.fileValue("ui", "call_forward_to_address"), before)
		compare(SettingsCpp.isSaved, false, "the forwarding edit is still to save")
		compare(goBackSpy.count, 0)
		if (data.byPrompt) {
			compare(count("Settings saved"), saved)
			compare(settingsHelper.fileValue("sound", "echo_cancellation"), echo ? "1" : "0")
		} else {
			// The echo canceller's edit was saved, and only that is confirmed.
			tryVerify(() => count("Settings saved") === saved + 1, 5000)
			compare(settingsHelper.fileValue("sound", "echo_cancellation"), !echo ? "1" : "0")
		}
		compare(count(data.text), refusals + 1, "told once")
	}

	// The command reaches the store as it is typed: no save, and leaving asks nothing.
	function test_commandLine() {
		const page = openPage()
		const command = "recorder \"https://x.example/?u=$1&n=$2\" \"$2\""
		typeInto(control(page, "commandLineField"), command)
		tryVerify(() => settingsHelper.config("ui", "command_line") === command, 5000)
		compare(SettingsCpp.isSaved, true)
		mouseClick(findChild(page, "backButton"))
		compare(goBackSpy.count, 1)
		compare(page.leaveDialog, null)
	}

	function test_callsPage() {
		compare(settingsHelper.captureGraphUsers(), 0)
		const page = openPage()
		tryVerify(() => settingsHelper.captureGraphUsers() === 1, 5000, "the page's test graph")
		const meter = control(page, "micMeter")
		const fill = findChild(meter, "meterFill")
		// Drawn in decibels over the last 60: the simulated voice's -40 dB fills a third, -10 dB most of it.
		verify(settingsHelper.setCaptureLevel(-40))
		tryVerify(() => Math.abs(meter.value - 1 / 3) < 0.02, 5000, "-40 dB")
		const low = fill.width
		verify(low > 0)
		verify(settingsHelper.setCaptureLevel(-10))
		tryVerify(() => Math.abs(meter.value - 5 / 6) < 0.02, 5000, "-10 dB")
		verify(fill.width > low)
		verify(settingsHelper.setCaptureLevel(-90))
		tryCompare(meter, "value", 0, 5000)

		// A file from the chooser: its name shows, and Save hands it to the SDK.
		const ring = settingsHelper.makeFile("chosen ring.wav")
		page.currentLayout.ringtoneChosen("file://" + ring)
		compare(control(page, "ringtoneName").text, "chosen ring.wav")
		compare(SettingsCpp.isSaved, false)
		mouseClick(findChild(page.currentLayout, "saveButton"))
		tryVerify(() => settingsHelper.ringFile() === ring, 5000)

		// Another family: the test graph is given back.
		mouseClick(page.menu.itemAtIndex(1))
		tryVerify(() => settingsHelper.captureGraphUsers() === 0, 5000)
	}

	// Each family's value, saved from its layout, in the file and on the SDK side.
	function test_familiesSave_data() {
		return [
			{tag: "meetings: active speaker", index: 4, combo: "layoutCombo", section: "misc", key: "conference_layout",
			 expected: () => "1"},
			{tag: "conversations: display content off", index: 2, toggle: "notificationContentSwitch",
			 start: () => { SettingsCpp.displayNotificationContent = true },
			 section: "ui", key: "display_notification_content", expected: () => "0"},
			{tag: "network: IPv6", index: 5, toggle: "ipv6Switch", section: "net", key: "ipv6",
			 expected: () => SettingsCpp.ipv6Enabled ? "1" : "0"},
			{tag: "conversations: automatic download", index: 2, toggle: "autoDownloadSwitch",
			 start: () => { settingsHelper.setConfig("misc", "auto_download_incoming_files_max_size", "-1") },
			 section: "misc", key: "auto_download_incoming_files_max_size", expected: () => "0"}
		]
	}
	function test_familiesSave(data) {
		SettingsCpp.conferenceLayout = SettingsCpp.conferenceLayouts[0]
		SettingsCpp.save()
		tryCompare(SettingsCpp, "isSaved", true)
		if (data.start) {
			data.start()
			SettingsCpp.save()
			tryCompare(SettingsCpp, "isSaved", true)
		}
		const page = openPage(data.index)
		if (data.combo) {
			const combo = control(page, data.combo)
			combo.forceActiveFocus()
			keyClick(Qt.Key_Down)
			compare(SettingsCpp.conferenceLayout.id, KestrovaEnums.ConferenceLayout.ActiveSpeaker)
		} else {
			toggle(page, data.toggle)
		}
		compare(SettingsCpp.isSaved, false)
		mouseClick(findChild(page.currentLayout, "saveButton"))
		tryCompare(SettingsCpp, "isSaved", true)
		compare(settingsHelper.fileValue(data.section, data.key), data.expected())
		if (data.toggle === "autoDownloadSwitch")
			compare(settingsHelper.autoDownloadMaxSize(), 0)
	}
}
