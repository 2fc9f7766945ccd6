import QtQuick
import QtTest
import ViewTest
import Kestrova
import SettingsCpp

// The advanced parameters as a user meets them: codec switches saved, dropped or saved from the leave prompt,
// the H.264 codec installed from a local publisher, the remote provisioning address, the media encryption, the
// frame-rate counter and the start at log-in.
ViewTestCase {
	id: testCase
	name: "AdvancedSettings"
	when: windowShown
	visible: true
	width: 1500
	height: 900

	readonly property int advancedIndex: 6
	readonly property string networkIdentity: "sip:note@127.0.0.1"
	property var stored: ({})

	Component {
		id: pageComponent
		SettingsPage {
			width: testCase.width
			height: testCase.height
		}
	}
	SignalSpy {
		id: goBackSpy
		signalName: "goBack"
	}
	Connections {
		id: messages
		property var received: []
		target: appHelper.app
		function onReceivedMessage(id, message) { messages.received.push(String(message)) }
	}

	function initTestCase() {
		stored = {
			encryption: SettingsCpp.mediaEncryption,
			mandatory: SettingsCpp.mediaEncryptionMandatory,
			hideFps: SettingsCpp.hideFps,
			autoStart: SettingsCpp.autoStart
		}
	}
	function settle() {
		settingsHelper.captureGraphUsers()
		wait(0)
	}
	function cleanup() {
		settle()
		accountHelper.removeAccount(networkIdentity)
		accountHelper.serveEveryDomain(true)
		settingsHelper.setCodecEnabled("audio", "opus", true)
		settingsHelper.setCodecEnabled("audio", "PCMU", true)
		appHelper.setCodecArchive("", "")
		settingsHelper.removeCodecFiles()
		SettingsCpp.mediaEncryption = stored.encryption
		SettingsCpp.mediaEncryptionMandatory = stored.mandatory
		SettingsCpp.hideFps = stored.hideFps
		SettingsCpp.autoStart = stored.autoStart
		SettingsCpp.save()
		tryCompare(SettingsCpp, "isSaved", true, 5000)
		messages.received = []
	}

	function openPage() {
		const page = createTemporaryObject(pageComponent, testCase, {defaultIndex: advancedIndex})
		verify(page !== null)
		tryVerify(() => !!page.currentLayout && !!page.currentLayout.audioCodecs)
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
	// The row of a codec, once its list is filled.
	function codecRow(page, list, mimeType) {
		let found = null
		tryVerify(() => {
			const view = findChild(page.currentLayout, list)
			if (!view)
				return false
			for (let i = 0; i < view.count; ++i) {
				const row = view.itemAtIndex(i)
				if (row && row.modelData.core.mimeType === mimeType)
					found = row
			}
			return found !== null
		}, 10000, mimeType + " in " + list)
		return found
	}
	function mainWindow() {
		tryVerify(() => !!screenHelper.appMainWindow(), 10000, "the application's main window")
		return screenHelper.appMainWindow()
	}
	function toastTexts() {
		const column = findChild(mainWindow().contentItem, "toasts")
		return screenHelper.objectsWithProperty(column, "isSuccess").filter(t => t.visible).map(t => String(t.description))
	}
	function toastTitles() {
		const column = findChild(mainWindow().contentItem, "toasts")
		return screenHelper.objectsWithProperty(column, "isSuccess").filter(t => t.visible).map(t => String(t.title))
	}
	function shownDialogs() {
		// The window's own dialogs and those of the overlay.
		return screenHelper.objectsWithProperty(mainWindow(), "details").filter(d => d.visible && d.opened !== undefined)
	}
	function typeInto(field, text) {
		const input = findChild(field, "decoratedTextField")
		input.forceActiveFocus()
		input.selectAll()
		keyClick(Qt.Key_Delete)
		for (const character of text)
			keyClick(character)
	}

	// A codec switched off reaches the SDK with the page's save (its button or the prompt's "Save"), and is
	// dropped when the user goes to another family instead.
	function test_codecSwitch_data() {
		return [
			{tag: "Save button", leave: "save", saved: true},
			{tag: "another family", leave: "family", saved: false},
			{tag: "prompt Save", leave: "prompt", saved: true}
		]
	}
	function test_codecSwitch(data) {
		const page = openPage()
		const row = codecRow(page, "audioCodecList", "opus")
		compare(row.titleText, "Opus")
		compare(row.subTitleText, "48000 Hz")
		verify(row.checked)
		mouseClick(findChild(row, "switchButton"))
		verify(page.currentLayout.hasHeldEdits(), "the page's own edit")
		compare(settingsHelper.codecs("audio").opus, true, "held until a save")
		if (data.leave === "save") {
			mouseClick(control(page, "saveButton"))
		} else if (data.leave === "family") {
			page.selectFamily(0)
			page.selectFamily(advancedIndex)
			const again = codecRow(page, "audioCodecList", "opus")
			verify(again.checked, "the SDK's state is shown again")
		} else {
			mouseClick(findChild(page, "backButton"))
			tryVerify(() => !!page.leaveDialog, 5000, "the unsaved-changes question")
			mouseClick(page.leaveDialog.secondButton)
			compare(goBackSpy.count, 1)
		}
		if (data.saved) {
			tryVerify(() => settingsHelper.codecs("audio").opus === false, 5000, "opus off in the SDK")
			tryCompare(SettingsCpp, "isSaved", true)
			// Kept in the configuration file, which the next start reads.
			tryVerify(() => settingsHelper.fileValue("audio_codec_opus_48000", "enabled") === "0", 5000)
		} else {
			settle()
			compare(settingsHelper.codecs("audio").opus, true)
		}
		compare(settingsHelper.codecs("audio").PCMU, true, "the others untouched")
	}

	// The installer from the downloadable row: a confirmed download from the publisher, a wrong digest, a refusal.
	function test_h264Install_data() {
		return [
			{tag: "installed", digest: "right", answer: "confirm", installed: true,
			 toast: "The codec has been successfully installed.", title: "Success"},
			{tag: "wrong digest", digest: "wrong", answer: "confirm", installed: false,
			 toast: "The codec could not be downloaded.", title: "Error"},
			{tag: "cancelled", digest: "right", answer: "cancel", installed: false, toast: "", title: ""}
		]
	}
	function test_h264Install(data) {
		const publisher = webHelper.startCodecPublisher()
		verify(!!publisher.url, "the codec publisher")
		appHelper.setCodecArchive(publisher.url, data.digest === "right" ? publisher.digest : "0".repeat(64))
		const before = settingsHelper.codecFiles()
		const page = openPage()
		const row = codecRow(page, "downloadableCodecList", "H264")
		compare(row.subTitleText, "Provided by CISCO SYSTEM,INC")
		verify(!row.checked)
		const window = mainWindow()
		const loadingTexts = []
		const loading = findChild(window.contentItem, "loadingPopup") || findChild(window, "loadingPopup")
		verify(loading !== null, "the loading popup")
		const opened = () => loadingTexts.push(String(loading.text))
		loading.aboutToShow.connect(opened)
		mouseClick(findChild(row, "switchButton"))
		tryVerify(() => shownDialogs().length === 1, 5000, "the installer's question")
		const dialog = shownDialogs()[0]
		compare(dialog.text, "Codec installation")
		compare(dialog.details, "Download codec H264 (Provided by CISCO SYSTEM,INC) ?")
		mouseClick(data.answer === "confirm" ? dialog.firstButton : dialog.secondButton)
		if (data.answer === "cancel") {
			tryVerify(() => !row.checked, 5000, "the switch off again")
			compare(loadingTexts.length, 0)
		} else {
			tryVerify(() => toastTexts().indexOf(data.toast) >= 0, 20000, "the outcome's toast")
			verify(toastTitles().indexOf(data.title) >= 0)
			compare(loadingTexts, ["Download in progress…"])
			verify(!loading.visible, "the loading popup closed")
		}
		loading.aboutToShow.disconnect(opened)
		const layout = page.currentLayout
		if (data.installed) {
			tryVerify(() => codecRow(page, "videoCodecList", "H264") !== null, 10000)
			tryCompare(layout.downloadableCodecs, "count", 0, 10000)
			verify(settingsHelper.codecs("video").H264 !== undefined, "the SDK offers H264")
		} else {
			verify(!row.checked)
			compare(layout.downloadableCodecs.count, 1)
			compare(settingsHelper.codecFiles(), before, "the codecs folder as before")
		}
	}

	// A build that cannot check the codec's archive offers no download, and its row says why.
	function test_h264NotAvailable() {
		appHelper.setCodecDigestKnown(false)
		const page = openPage()
		const row = codecRow(page, "downloadableCodecList", "H264")
		compare(row.subTitleText, "Cannot be installed: this build cannot check the codec’s download")
		compare(findChild(row, "switchButton").enabled, false)
		mouseClick(findChild(row, "switchButton"))
		compare(shownDialogs().length, 0)
		verify(!row.checked)
	}

	function test_provisioning_data() {
		return [
			{tag: "empty", text: "", enter: false, fetched: ""},
			{tag: "clicked at once", text: "https://provisioning.example.org/kv.xml", enter: false,
			 fetched: "https://provisioning.example.org/kv.xml"},
			{tag: "after Enter", text: "https://provisioning.example.org/b.xml", enter: true,
			 fetched: "https://provisioning.example.org/b.xml"}
		]
	}
	function test_provisioning(data) {
		const page = openPage()
		const field = control(page, "provisioningField")
		// The idle commit never comes during the case: only the click or Enter commits the text.
		findChild(field, "decoratedTextField").idleTimeOut = 3600000
		if (data.text.length > 0)
			typeInto(field, data.text)
		if (data.enter)
			keyClick(Qt.Key_Return)
		messages.received = []
		mouseClick(control(page, "provisioningButton"))
		if (data.fetched.length === 0) {
			tryVerify(() => toastTexts().indexOf("Invalid url format") >= 0, 5000, "the error toast")
			compare(messages.received, [])
			return
		}
		// The command as the remote-provisioning handler receives it (the test run hands it no further).
		compare(messages.received, ["fetch-config=" + data.fetched])
	}

	function test_mediaEncryption() {
		const page = openPage()
		const combo = control(page, "mediaEncryptionCombo")
		const names = SettingsCpp.mediaEncryptions.map(e => e.display_name)
		compare(names, ["None", "SRTP", "Post quantum ZRTP", "DTLS"])
		combo.currentIndex = 2
		combo.activated(2)
		compare(SettingsCpp.mediaEncryption.id, 2)
		if (!SettingsCpp.mediaEncryptionMandatory)
			toggle(page, "mediaEncryptionMandatorySwitch")
		compare(SettingsCpp.mediaEncryptionMandatory, true)
		mouseClick(control(page, "saveButton"))
		tryVerify(() => settingsHelper.mediaEncryption() === 2, 5000, "the SDK's encryption")
		tryVerify(() => settingsHelper.mediaEncryptionMandatory(), 5000, "mandatory in the SDK")
		tryVerify(() => settingsHelper.fileValue("rtp", "media_encryption") === "2", 5000)
		compare(settingsHelper.fileValue("rtp", "media_encryption_mandatory"), "1")
	}

	// ZRTP is not claimed for a network account's calls: the page says so while there is one.
	function test_networkEncryptionNote() {
		const identity = networkIdentity
		const page = openPage()
		const note = control(page, "networkEncryptionNote")
		verify(!note.visible, "no network account yet")
		accountHelper.addQuietAccount(identity, true)
		tryVerify(() => note.visible, 5000, "the note with a network account")
		verify(note.text.indexOf("ZRTP") >= 0, note.text)
		accountHelper.removeAccount(identity)
		tryVerify(() => !note.visible, 5000, "no note once it is gone")
		accountHelper.serveEveryDomain(true)
	}

	// The counter follows the switch at once, before any save.
	function test_hideFps() {
		SettingsCpp.hideFps = true
		SettingsCpp.save()
		tryCompare(SettingsCpp, "isSaved", true, 5000)
		const page = openPage()
		const window = mainWindow()
		compare(findChild(window.contentItem, "fpsCounter"), null)
		toggle(page, "hideFpsSwitch")
		compare(SettingsCpp.hideFps, false)
		compare(SettingsCpp.isSaved, false)
		tryVerify(() => {
			const counter = findChild(window.contentItem, "fpsCounter")
			return counter !== null && / FPS$/.test(counter.text)
		}, 5000, "the counter shown")
	}

	function test_autoStart() {
		const page = openPage()
		const row = control(page, "autoStartSwitch")
		compare(row.titleText, "Auto start " + applicationName)
		for (const wanted of [true, false]) {
			if (SettingsCpp.autoStart !== wanted)
				toggle(page, "autoStartSwitch")
			compare(settingsHelper.autoStartEntryExists(), !wanted, "applied only at the save")
			mouseClick(control(page, "saveButton"))
			tryVerify(() => settingsHelper.autoStartEntryExists() === wanted, 5000, "the autostart entry")
		}
	}

	// A deployment's lock shows: the switch cannot be moved.
	function test_locked() {
		settingsHelper.setConfig("ui", "hide_fps/readonly", "1")
		const page = openPage()
		const row = control(page, "hideFpsSwitch")
		tryVerify(() => row.locked)
		const before = SettingsCpp.hideFps
		mouseClick(findChild(row, "switchButton"))
		compare(SettingsCpp.hideFps, before)
		settingsHelper.removeConfig("ui", "hide_fps/readonly")
		tryVerify(() => !row.locked)
	}
}
