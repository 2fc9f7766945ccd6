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

	// Each family's settings: the control, how it is changed, the mirror's property it edits. A codec's switch
	// ("codec") edits its codec and an LDAP server's ("ldap", by address) its server, both kept by the core; one
	// that reaches the store at once ("atOnce") is kept whatever the answer to the question.
	readonly property string ldapServer: "ldap://walk.example.org"
	readonly property var families: [
		{tag: "calls", index: 0, settings: [
			{control: "echoCancellerSwitch", kind: "switch", property: "echoCancellationEnabled"},
			{control: "autoRecordSwitch", kind: "switch", property: "automaticallyRecordCallsEnabled"},
			{control: "tonesSwitch", kind: "switch", property: "callToneIndicationsEnabled", atOnce: true},
			{control: "videoSwitch", kind: "switch", property: "videoEnabled"},
			{control: "commandLineField", kind: "text", property: "commandLine", text: "/usr/bin/kv-walk-notify",
			 atOnce: true},
			{control: "ringtoneButton", kind: "ringtone", property: "ringtonePath"},
			{control: "ringerCombo", kind: "combo", property: "ringerDevice"},
			{control: "speakerCombo", kind: "combo", property: "playbackDevice"},
			{control: "microphoneCombo", kind: "combo", property: "captureDevice"},
			{control: "cameraCombo", kind: "combo", property: "videoDevice"},
			{control: "speakerGain", kind: "slider", property: "playbackGain", at: 0.3},
			{control: "microphoneGain", kind: "slider", property: "captureGain", at: 0.6}]},
		{tag: "call forward", index: 1, settings: [
			{control: "forwardSwitch", kind: "switch", property: "callForwardToAddress"}]},
		{tag: "call forward to an address", index: 1, settings: [
			{control: "forwardSwitch", kind: "switch", property: "callForwardToAddress"},
			{control: "destinationCombo", kind: "combo", property: "callForwardToAddress"},
			{control: "addressField", kind: "text", property: "callForwardToAddress", text: "sip:desk@example.org"}]},
		{tag: "conversations", index: 2, settings: [
			{control: "autoDownloadSwitch", kind: "switch", property: "autoDownloadReceivedFiles"},
			{control: "notificationContentSwitch", kind: "switch", property: "displayNotificationContent"}]},
		{tag: "contacts", index: 3, ldap: true, settings: [
			{control: "enabledSwitch", kind: "ldap", server: "ldap://walk.example.org"}]},
		{tag: "meetings", index: 4, settings: [
			{control: "layoutCombo", kind: "combo", property: "conferenceLayout"}]},
		{tag: "network", index: 5, settings: [
			{control: "ipv6Switch", kind: "switch", property: "ipv6Enabled"}]},
		{tag: "advanced", index: 6, settings: [
			{control: "autoStartSwitch", kind: "switch", property: "autoStart"},
			{control: "mediaEncryptionCombo", kind: "combo", property: "mediaEncryption"},
			{control: "mediaEncryptionMandatorySwitch", kind: "switch", property: "mediaEncryptionMandatory"},
			{control: "audioCodec0", kind: "codec"},
			{control: "videoCodec0", kind: "codec"},
			{control: "hideFpsSwitch", kind: "switch", property: "hideFps"}]}
	]
	property var codecsBefore: ({})

	function initTestCase() {
		accountHelper.addAccount(testCase.alice, "Walker", true)
		// Calls are forwarded to the voicemail only where the account has one.
		accountHelper.setVoicemailAddress(testCase.alice, "sip:walker-voicemail@example.org")
	}
	function cleanupTestCase() {
		accountHelper.removeAccount(testCase.alice)
	}
	function init() {
		const values = {}
		for (const family of testCase.families)
			for (const setting of family.settings)
				if (setting.property)
					values[setting.property] = SettingsCpp[setting.property]
		testCase.before = values
		testCase.codecsBefore = settingsHelper.codecSwitches()
	}
	function cleanup() {
		settingsHelper.captureGraphUsers()
		wait(0)
		for (const property in testCase.before)
			SettingsCpp[property] = testCase.before[property]
		SettingsCpp.save()
		tryCompare(SettingsCpp, "isSaved", true, 5000)
		settingsHelper.setCodecSwitches(testCase.codecsBefore)
		directoryHelper.removeDirectories()
		appHelper.waitForSdkThread()
		verify(settingsHelper.writeFile())
	}

	// The comparable part of a value: a choice by its id, a gain to the hundredth.
	function plain(value) {
		if (value && typeof value === "object" && value.id !== undefined)
			return value.id
		if (typeof value === "number")
			return Math.round(value * 100) / 100
		return value
	}
	function openFamily(family) {
		if (family.ldap)
			directoryHelper.addLdapDirectory(testCase.ldapServer, "walk.example.org", true)
		const layout = createTemporaryObject(mainLayoutComponent, testCase)
		tryVerify(() => !!layout.accountProxy.defaultAccount, 5000)
		screenHelper.waitForFrame(layout)
		const page = layout.openSettings(family.index)
		tryVerify(() => !!page.currentLayout)
		if (family.ldap)
			tryVerify(() => !!testCase.ldapRow(page, testCase.ldapServer), 5000, "the server's row")
		screenHelper.waitForFrame(page)
		return {layout: layout, page: page}
	}
	// A page's control, once the page has made it (the codec rows come with the core's lists).
	function control(page, name) {
		let item = null
		tryVerify(() => (item = findChild(page.currentLayout, name)) !== null, 10000, name)
		return item
	}
	function ldapRow(page, server) {
		const list = page.currentLayout.ldapList
		const repeater = list ? findChild(list, "providerRepeater") : null
		for (let i = 0; repeater && i < repeater.count; ++i) {
			const row = repeater.itemAt(i)
			if (row && row.title === server)
				return row
		}
		return null
	}
	// Where a setting's value lives: the mirror's property, a codec of the core, an LDAP server of the core.
	function keyOf(page, setting) {
		if (setting.kind === "codec") {
			const core = control(page, setting.control).modelData.core
			return String(core.mimeType).toLowerCase() + "/" + core.clockRate
		}
		return setting.kind === "ldap" ? setting.server : setting.property
	}
	// As the page shows it now.
	function shown(page, setting, key) {
		if (setting.kind === "codec")
			return control(page, setting.control).modelData.core.enabled
		if (setting.kind === "ldap")
			return testCase.ldapRow(page, key).modelData.core.enabled
		return plain(SettingsCpp[setting.property])
	}
	// As this process holds it, the page gone.
	function held(setting, key) {
		if (setting.kind === "codec")
			return settingsHelper.codecSwitches()[key]
		if (setting.kind === "ldap") {
			const found = directoryHelper.ldapDirectories().filter(d => d.server === key)
			return found.length === 1 ? found[0].enabled : undefined
		}
		return plain(SettingsCpp[setting.property])
	}
	function stored(values, setting, key) {
		if (setting.kind === "codec")
			return values.codecs[key]
		if (setting.kind === "ldap")
			return values.ldapServers[key]
		return plain(values[setting.property])
	}
	// As a user does it: a click, an arrow in a box, typing and Enter, a press on a slider's track; the ringtone
	// as its file dialog hands it over.
	function change(page, setting) {
		const key = testCase.keyOf(page, setting)
		const was = testCase.shown(page, setting, key)
		const item = setting.kind === "ldap" ? findChild(testCase.ldapRow(page, key), setting.control)
		                                     : control(page, setting.control)
		verify(item !== null, setting.control)
		if (setting.kind === "switch" || setting.kind === "codec") {
			mouseClick(findChild(item, "switchButton"))
		} else if (setting.kind === "ldap") {
			mouseClick(item)
		} else if (setting.kind === "combo") {
			item.forceActiveFocus()
			keyClick(item.currentIndex + 1 < item.count ? Qt.Key_Down : Qt.Key_Up)
		} else if (setting.kind === "text") {
			const input = findChild(item, "decoratedTextField") || item
			input.forceActiveFocus()
			input.selectAll()
			keyClick(Qt.Key_Delete)
			for (const character of setting.text)
				keyClick(character)
			keyClick(Qt.Key_Return)
		} else if (setting.kind === "ringtone") {
			const file = soundHelper.voiceFile(300)
			verify(file.length > 0)
			page.currentLayout.ringtoneChosen("file://" + file)
		} else {
			mouseClick(item, item.leftPadding + item.availableWidth * setting.at, item.height / 2)
		}
		// What reaches the store at once comes back to the mirror from the store.
		tryVerify(() => testCase.shown(page, setting, key) !== was, 5000, setting.control + " changed " + key)
		return {setting: setting, key: key, was: was, value: testCase.shown(page, setting, key)}
	}
	// Every setting of the family changed: each with where it lives, what it was before the case and what it
	// became.
	function changeAll(page, family) {
		const changes = []
		const first = {}
		for (const setting of family.settings) {
			const change = testCase.change(page, setting)
			// The same setting changed again: before the case, it was what it was at its first change.
			if (first[change.key] === undefined)
				first[change.key] = change.was
			change.was = first[change.key]
			changes.push(change)
		}
		compare(page._isSaved(), false, "unsaved")
		// What each place holds at the end: its last change.
		const last = {}
		for (const change of changes)
			last[change.key] = change
		return Object.keys(last).map(key => last[key])
	}
	// What a new start reads: each setting as expected (kept: what it became; else what it was).
	function readBack(changes, kept) {
		const values = settingsHelper.readInFreshProcess()
		verify(Object.keys(values).length > 0, "the fresh process read the settings")
		for (const change of changes)
			compare(testCase.stored(values, change.setting, change.key), kept(change) ? change.value : change.was,
			        change.key)
		// The account too, as it was.
		compare(values.defaultAccount, testCase.alice)
	}

	function test_save_data() {
		return testCase.families
	}
	function test_save(family) {
		const opened = testCase.openFamily(family)
		const changes = testCase.changeAll(opened.page, family)
		mouseClick(findChild(opened.page.currentLayout, "saveButton"))
		tryCompare(SettingsCpp, "isSaved", true, 5000)
		for (const change of changes)
			tryVerify(() => testCase.held(change.setting, change.key) === change.value, 5000, change.key)
		testCase.readBack(changes, change => true)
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
		const opened = testCase.openFamily(data.family)
		const changes = testCase.changeAll(opened.page, data.family)
		mouseClick(opened.layout.tabbar.itemAt(1))
		tryVerify(() => !!opened.page.leaveDialog, 5000, "the unsaved-changes question")
		mouseClick(data.save ? opened.page.leaveDialog.secondButton : opened.page.leaveDialog.firstButton)
		tryCompare(opened.layout, "contextualMenuOpenedComponent", null)
		compare(opened.layout.shownTabIndex, 1)
		const kept = change => data.save || !!change.setting.atOnce
		for (const change of changes)
			tryVerify(() => testCase.held(change.setting, change.key) === (kept(change) ? change.value : change.was),
			          5000, change.key)
		tryCompare(SettingsCpp, "isSaved", true, 5000)
		testCase.readBack(changes, kept)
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
