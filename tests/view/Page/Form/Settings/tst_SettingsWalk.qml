import QtQuick
import QtTest
import ViewTest
import Kestrova
import SettingsCpp

// Every family of the settings page, each of its settings changed as a user changes it, then kept by Save, or by
// the answer to the question a navigation tab asks ("Save" keeps, "Do not save" drops): what a new start of the
// program reads back in another process is what was chosen.
ViewTestCase {
	id: testCase
	name: "SettingsWalk"
	when: windowShown
	visible: true
	width: 1500
	height: 900

	readonly property string alice: "sip:walker@example.org"
	// The values before each case, put back after it.
	property var before: ({})

	Component {
		id: mainLayoutComponent
		MainLayout {
			width: testCase.width
			height: testCase.height
		}
	}

	// Each family's settings: the control, how it is changed, the mirror's property it edits.
	readonly property var families: [
		{tag: "calls", index: 0, settings: [
			{control: "echoCancellerSwitch", kind: "switch", property: "echoCancellationEnabled"},
			{control: "autoRecordSwitch", kind: "switch", property: "automaticallyRecordCallsEnabled"},
			{control: "videoSwitch", kind: "switch", property: "videoEnabled"},
			{control: "speakerGain", kind: "slider", property: "playbackGain", at: 0.3},
			{control: "microphoneGain", kind: "slider", property: "captureGain", at: 0.6}]},
		{tag: "call forward", index: 1, settings: [
			{control: "forwardSwitch", kind: "switch", property: "callForwardToAddress"}]},
		{tag: "conversations", index: 2, settings: [
			{control: "autoDownloadSwitch", kind: "switch", property: "autoDownloadReceivedFiles"},
			{control: "notificationContentSwitch", kind: "switch", property: "displayNotificationContent"}]},
		{tag: "meetings", index: 4, settings: [
			{control: "layoutCombo", kind: "combo", property: "conferenceLayout"}]},
		{tag: "network", index: 5, settings: [
			{control: "ipv6Switch", kind: "switch", property: "ipv6Enabled"}]},
		{tag: "advanced", index: 6, settings: [
			{control: "autoStartSwitch", kind: "switch", property: "autoStart"},
			{control: "mediaEncryptionCombo", kind: "combo", property: "mediaEncryption"},
			{control: "mediaEncryptionMandatorySwitch", kind: "switch", property: "mediaEncryptionMandatory"},
			{control: "hideFpsSwitch", kind: "switch", property: "hideFps"}]}
	]

	function initTestCase() {
		accountHelper.addAccount(testCase.alice, "Walker", true)
	}
	function cleanupTestCase() {
		accountHelper.removeAccount(testCase.alice)
	}
	function init() {
		const values = {}
		for (const family of testCase.families)
			for (const setting of family.settings)
				values[setting.property] = SettingsCpp[setting.property]
		testCase.before = values
	}
	function cleanup() {
		settingsHelper.captureGraphUsers()
		wait(0)
		for (const property in testCase.before)
			SettingsCpp[property] = testCase.before[property]
		SettingsCpp.save()
		tryCompare(SettingsCpp, "isSaved", true, 5000)
	}

	// The comparable part of a value: a choice by its id, a gain to the hundredth.
	function plain(value) {
		if (value && typeof value === "object" && value.id !== undefined)
			return value.id
		if (typeof value === "number")
			return Math.round(value * 100) / 100
		return value
	}
	function openFamily(index) {
		const layout = createTemporaryObject(mainLayoutComponent, testCase)
		tryVerify(() => !!layout.accountProxy.defaultAccount, 5000)
		screenHelper.waitForFrame(layout)
		const page = layout.openSettings(index)
		tryVerify(() => !!page.currentLayout)
		screenHelper.waitForFrame(page)
		return {layout: layout, page: page}
	}
	function control(page, name) {
		const item = findChild(page.currentLayout, name)
		verify(item !== null, name)
		return item
	}
	// As a user does it: a click, an arrow in a box, a press on a slider's track.
	function change(page, setting) {
		const item = control(page, setting.control)
		if (setting.kind === "switch") {
			mouseClick(findChild(item, "switchButton"))
		} else if (setting.kind === "combo") {
			item.forceActiveFocus()
			keyClick(item.currentIndex + 1 < item.count ? Qt.Key_Down : Qt.Key_Up)
		} else {
			mouseClick(item, item.leftPadding + item.availableWidth * setting.at, item.height / 2)
		}
		verify(plain(SettingsCpp[setting.property]) !== plain(testCase.before[setting.property]),
		       setting.control + " changed " + setting.property)
	}
	// Every setting of the family changed; what each became.
	function changeAll(page, family) {
		const changed = {}
		for (const setting of family.settings) {
			change(page, setting)
			changed[setting.property] = plain(SettingsCpp[setting.property])
		}
		compare(SettingsCpp.isSaved, false)
		return changed
	}
	function readBack(family, expected) {
		const stored = settingsHelper.readInFreshProcess()
		verify(Object.keys(stored).length > 0, "the fresh process read the settings")
		for (const setting of family.settings)
			compare(plain(stored[setting.property]), expected[setting.property], setting.property)
		// The account too, as it was.
		compare(stored.defaultAccount, testCase.alice)
	}
	function expectedBefore(family) {
		const values = {}
		for (const setting of family.settings)
			values[setting.property] = plain(testCase.before[setting.property])
		return values
	}

	function test_save_data() {
		return testCase.families
	}
	function test_save(family) {
		const opened = testCase.openFamily(family.index)
		const changed = testCase.changeAll(opened.page, family)
		mouseClick(findChild(opened.page.currentLayout, "saveButton"))
		tryCompare(SettingsCpp, "isSaved", true, 5000)
		testCase.readBack(family, changed)
	}

	function test_tab_data() {
		const rows = []
		for (const family of testCase.families) {
			rows.push({tag: family.tag + ", saved", family: family, save: true})
			rows.push({tag: family.tag + ", dropped", family: family, save: false})
		}
		return rows
	}
	function test_tab(data) {
		const opened = testCase.openFamily(data.family.index)
		const changed = testCase.changeAll(opened.page, data.family)
		mouseClick(opened.layout.tabbar.itemAt(1))
		tryVerify(() => !!opened.page.leaveDialog, 5000, "the unsaved-changes question")
		mouseClick(data.save ? opened.page.leaveDialog.secondButton : opened.page.leaveDialog.firstButton)
		tryCompare(opened.layout, "contextualMenuOpenedComponent", null)
		compare(opened.layout.shownTabIndex, 1)
		const expected = data.save ? changed : testCase.expectedBefore(data.family)
		for (const setting of data.family.settings)
			tryVerify(() => plain(SettingsCpp[setting.property]) === expected[setting.property], 5000, setting.property)
		tryCompare(SettingsCpp, "isSaved", true, 5000)
		testCase.readBack(data.family, expected)
	}
	// The account's page left by a tab: asked once, and after either answer nothing is left to ask about on
	// the next visit.
	function test_accountPageByTab_data() {
		return [{tag: "saved", save: true}, {tag: "dropped", save: false}]
	}
	function test_accountPageByTab(data) {
		const layout = createTemporaryObject(mainLayoutComponent, testCase)
		tryVerify(() => !!layout.accountProxy.defaultAccount && !!layout.accountProxy.defaultAccount.core, 5000)
		const account = layout.accountProxy.defaultAccount
		const core = account.core
		const before = core.expire
		screenHelper.waitForFrame(layout)
		const open = () => {
			const page = layout.openContextualMenuComponent(layout.contextualPage("accountSettings"),
			                                                {account: account, defaultIndex: 1})
			tryVerify(() => !!page.currentLayout)
			screenHelper.waitForFrame(page)
			return page
		}
		const page = open()
		const field = findChild(page.currentLayout, "expireField")
		verify(field !== null)
		const input = findChild(field, "decoratedTextField") || field
		input.forceActiveFocus()
		input.selectAll()
		keyClick(Qt.Key_Delete)
		for (const character of String(before + 111))
			keyClick(character)
		keyClick(Qt.Key_Return)
		compare(core.isSaved, false)
		mouseClick(layout.tabbar.itemAt(1))
		tryVerify(() => !!page.leaveDialog, 5000, "the unsaved-changes question")
		mouseClick(data.save ? page.leaveDialog.secondButton : page.leaveDialog.firstButton)
		tryCompare(layout, "contextualMenuOpenedComponent", null)
		compare(layout.shownTabIndex, 1)
		tryCompare(core, "expire", data.save ? before + 111 : before, 5000)
		tryCompare(core, "isSaved", true, 5000)

		open()
		mouseClick(layout.tabbar.itemAt(2))
		tryCompare(layout, "contextualMenuOpenedComponent", null)
		compare(layout.shownTabIndex, 2)
		if (data.save) {
			core.expire = before
			core.save()
			tryCompare(core, "isSaved", true, 5000)
		}
	}
}
