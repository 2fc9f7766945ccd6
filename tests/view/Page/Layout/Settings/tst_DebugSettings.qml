import QtQuick
import QtQuick.Controls.Basic as Control
import QtTest
import ViewTest
import Kestrova
import SettingsCpp

// Troubleshooting as a user meets it from the help page: the versions, the log switches, deleting the traces,
// uploading them (delivered, refused, never answered) and sharing the link.
ViewTestCase {
	id: testCase
	name: "DebugSettings"
	when: windowShown
	visible: true
	width: 1500
	height: 900

	property var stored: ({})
	property bool signedIn: false

	Component {
		id: helpComponent
		HelpPage {
			width: testCase.width
			height: testCase.height
		}
	}
	Component {
		id: stackComponent
		Control.StackView {
			width: testCase.width
			height: testCase.height
		}
	}

	function initTestCase() {
		stored = {logs: SettingsCpp.logsEnabled, full: SettingsCpp.fullLogsEnabled}
	}
	function cleanup() {
		logHelper.stopCapture()
		if (signedIn)
			signInHelper.removeSdkAccounts(SettingsCpp.defaultDomain)
		signedIn = false
		appHelper.leaveLogUploadsUnanswered(false)
		appHelper.refuseLogUploads(false)
		webHelper.recordOpenedUrls()
		const window = screenHelper.appMainWindow()
		if (window)
			window.closeLoadingPopup()
		SettingsCpp.logsEnabled = stored.logs
		SettingsCpp.fullLogsEnabled = stored.full
		SettingsCpp.save()
		tryCompare(SettingsCpp, "isSaved", true, 5000)
	}

	// The layout as the help page's troubleshooting entry opens it.
	function openLayout() {
		const help = createTemporaryObject(helpComponent, testCase)
		verify(help !== null)
		mouseClick(findChild(help, "troubleshootingEntry"))
		let layout = null
		tryVerify(() => {
			layout = findChild(help, "shareLogsButton") ? help.rightStackView.currentItem : null
			return layout !== null
		}, 5000, "the troubleshooting layout")
		compare(layout.titleText, "Troubleshooting")
		// Clicks land on the layout once it has slid into place.
		tryVerify(() => !help.rightStackView.busy, 5000, "the push's transition over")
		screenHelper.waitForFrame(help)
		return layout
	}
	function control(layout, name) {
		const item = findChild(layout, name)
		verify(item !== null, name)
		return item
	}
	function mainWindow() {
		tryVerify(() => !!screenHelper.appMainWindow(), 10000, "the application's main window")
		return screenHelper.appMainWindow()
	}
	function toastTexts() {
		const column = findChild(mainWindow().contentItem, "toasts")
		return screenHelper.objectsWithProperty(column, "isSuccess").filter(t => t.visible).map(t => String(t.description))
	}
	function loadingPopup() {
		const window = mainWindow()
		return findChild(window.contentItem, "loadingPopup") || findChild(window, "loadingPopup")
	}
	function setLogs(logs, full) {
		SettingsCpp.logsEnabled = logs
		SettingsCpp.fullLogsEnabled = full
	}

	function test_versions() {
		const layout = openLayout()
		compare(control(layout, "backButton").visible, false, "alone on its stack")
		compare(control(layout, "appVersion").subTitle, AppCpp.applicationVersion + " (" + AppCpp.gitBranchName + ")")
		verify(AppCpp.applicationVersion.length > 0)
		compare(control(layout, "sdkVersion").subTitle, AppCpp.sdkVersion)
		compare(control(layout, "qtVersion").subTitle, appHelper.qtRunTimeVersion())
		compare(control(layout, "appVersion").enabled, false)
	}

	// Enabled while either switch is on as stored: a switch turned on and not saved has collected nothing yet.
	function test_shareEnabled_data() {
		return [
			{tag: "both off", logs: false, full: false, enabled: false},
			{tag: "traces on", logs: true, full: false, enabled: true},
			{tag: "full logs on", logs: false, full: true, enabled: true}
		]
	}
	function test_shareEnabled(data) {
		setLogs(false, false)
		SettingsCpp.save()
		tryCompare(SettingsCpp, "isSaved", true, 5000)
		const layout = openLayout()
		const button = control(layout, "shareLogsButton")
		compare(button.enabled, false)
		if (data.logs)
			mouseClick(findChild(control(layout, "logsSwitch"), "switchButton"))
		if (data.full)
			mouseClick(findChild(control(layout, "fullLogsSwitch"), "switchButton"))
		compare(SettingsCpp.isSaved, !data.enabled)
		compare(button.enabled, false, "not before the save")
		mouseClick(control(layout, "saveButton"))
		tryCompare(SettingsCpp, "isSaved", true, 5000)
		tryCompare(button, "enabled", data.enabled)
	}

	// The switches are settings of the page: leaving asks (the back arrow, or the window's Escape) and keeps or
	// drops them as answered; opened again, the page shows the stored state.
	function test_leaving_data() {
		return [{tag: "save", save: true}, {tag: "do not save", save: false}]
	}
	function test_leaving(data) {
		setLogs(false, false)
		SettingsCpp.save()
		tryCompare(SettingsCpp, "isSaved", true, 5000)
		const help = createTemporaryObject(helpComponent, testCase)
		mouseClick(findChild(help, "troubleshootingEntry"))
		tryVerify(() => !!findChild(help, "logsSwitch") && !help.rightStackView.busy, 5000)
		screenHelper.waitForFrame(help)
		let left = 0
		help.goBack.connect(() => ++left)
		mouseClick(findChild(findChild(help, "logsSwitch"), "switchButton"))
		compare(SettingsCpp.logsEnabled, true)
		mouseClick(findChild(help, "backButton"))
		tryVerify(() => !!help.leaveDialog, 5000, "the unsaved-changes question")
		compare(left, 0)
		mouseClick(data.save ? help.leaveDialog.secondButton : help.leaveDialog.firstButton)
		compare(left, 1)
		tryCompare(SettingsCpp, "isSaved", true, 5000)
		tryCompare(SettingsCpp, "logsEnabled", data.save)
		compare(settingsHelper.readInFreshProcess().logsEnabled, data.save)
	}

	// Licence and copyright, after sign-in as before it.
	function test_aboutTheApplication() {
		const help = createTemporaryObject(helpComponent, testCase)
		compare(findChild(help, "licenceText").text, applicationLicence)
		compare(findChild(help, "copyrightText").text, applicationVendor)
		verify(applicationLicence.length > 0 && applicationVendor.length > 0)
		verify(findChild(help, "licenceText").visible && findChild(help, "copyrightText").visible)
	}

	// The upload's three ends: the share dialog, the refusal's toast, and a server that never answers.
	function test_upload_data() {
		return [
			{tag: "delivered", mode: "deliver"},
			{tag: "refused", mode: "refuse"},
			{tag: "unanswered", mode: "silent"}
		]
	}
	function test_upload(data) {
		setLogs(true, false)
		SettingsCpp.save()
		tryCompare(SettingsCpp, "isSaved", true, 5000)
		settingsHelper.makeLogFile()
		appHelper.refuseLogUploads(data.mode === "refuse")
		appHelper.leaveLogUploadsUnanswered(data.mode === "silent")
		const layout = openLayout()
		if (data.mode === "silent")
			layout.uploadTimeoutMs = 500
		const popup = loadingPopup()
		mouseClick(control(layout, "shareLogsButton"))
		compare(popup.text, "Uploading traces…")
		verify(popup.opened || popup.visible, "the loading popup")
		compare(popup.cancelButtonVisible, false)
		if (data.mode === "deliver") {
			tryVerify(() => layout.shareDialog.opened, 10000, "the share dialog")
			verify(/^https:\/\//.test(layout.logsUrl), layout.logsUrl)
			verify(!popup.visible)
			compare(layout.shareDialog.text,
			        "Debug traces have been uploaded. How would you like to share the link?")
			const first = layout.logsUrl
			// A second upload replaces the link.
			mouseClick(control(layout.shareDialog.contentItem, "clipboardButton"))
			tryVerify(() => !layout.shareDialog.visible)
			compare(appHelper.clipboardText(), first)
			mouseClick(control(layout, "shareLogsButton"))
			tryVerify(() => layout.shareDialog.opened && layout.logsUrl !== first, 10000, "a second link")
			layout.shareDialog.close()
			return
		}
		const expected = "Uploading traces failed. You can share trace files directly from the following directory: "
		                 + SettingsCpp.logsFolder
		tryVerify(() => toastTexts().indexOf(expected) >= 0, 10000, "the failure's toast")
		tryVerify(() => !popup.visible, 5000, "the loading popup closed")
		verify(!layout.shareDialog.visible)
	}

	// The link reaches the mail program whole, each part encoded.
	function test_email() {
		const layout = openLayout()
		webHelper.recordOpenedUrls()
		layout.logsUrl = "https://logs.example.org/view?id=7&key=a b"
		layout.shareDialog.open()
		tryVerify(() => layout.shareDialog.opened)
		mouseClick(control(layout.shareDialog.contentItem, "emailButton"))
		tryVerify(() => !layout.shareDialog.visible)
		tryCompare(webHelper.openedUrls(), "length", 1)
		const expected = "mailto:" + encodeURIComponent(SettingsCpp.logsEmail) + "?subject="
		                 + encodeURIComponent(applicationName + " traces") + "&body="
		                 + encodeURIComponent("https://logs.example.org/view?id=7&key=a b")
		compare(webHelper.openedUrlEncoded(0), expected)
		compare(webHelper.openedUrlParts(0).body, "https://logs.example.org/view?id=7&key=a b")
		compare(webHelper.openedUrlParts(0).subject, applicationName + " traces")
	}

	// No mail program: the toast gives the link and the address.
	function test_emailRefused() {
		const layout = openLayout()
		webHelper.refuseOpenedUrls()
		ignoreWarning(new RegExp("No such method"))
		layout.logsUrl = "https://logs.example.org/view?id=8"
		layout.shareDialog.open()
		tryVerify(() => layout.shareDialog.opened)
		mouseClick(control(layout.shareDialog.contentItem, "emailButton"))
		const expected = "Email sharing failed. Please send the https://logs.example.org/view?id=8 link directly to "
		                 + SettingsCpp.logsEmail + "."
		tryVerify(() => toastTexts().indexOf(expected) >= 0, 5000, "the toast")
	}

	function test_deleteLogs_data() {
		return [{tag: "confirmed", confirm: true}, {tag: "cancelled", confirm: false}]
	}
	function test_deleteLogs(data) {
		logHelper.captureLogs()
		const marker = "kv-trace-marker-" + data.tag
		settingsHelper.logLine(marker)
		tryVerify(() => settingsHelper.logFilesContain(marker), 10000, "the line collected")
		const layout = openLayout()
		mouseClick(control(layout, "deleteLogsButton"))
		const dialog = layout.deleteDialog
		tryVerify(() => dialog.opened)
		compare(dialog.text, "Debug traces will be deleted. Do you wish to continue?")
		mouseClick(data.confirm ? dialog.firstButton : dialog.secondButton)
		tryVerify(() => !dialog.visible)
		if (data.confirm)
			tryVerify(() => !settingsHelper.logFilesContain(marker), 5000, "the traces gone")
		else
			verify(settingsHelper.logFilesContain(marker))
	}

	// After a run signed in with logs on, what the upload sends holds no password.
	function test_uploadedLogsHoldNoPassword() {
		logHelper.captureLogs()
		setLogs(true, true)
		SettingsCpp.save()
		tryCompare(SettingsCpp, "isSaved", true, 5000)
		const password = "pw-trace-4Kd"
		signedIn = true
		LoginPageCpp.login("tracy", password)
		tryVerify(() => accountHelper.defaultAccountIdentity().indexOf("sip:tracy@") === 0, 10000, "signed in")
		const layout = openLayout()
		mouseClick(control(layout, "shareLogsButton"))
		tryVerify(() => layout.shareDialog.opened, 10000, "delivered")
		layout.shareDialog.close()
		verify(logHelper.logFileCount() > 0)
		verify(!logHelper.logsContain(password))
	}
}
