import QtQuick
import QtQuick.Window
import QtTest
import ViewTest
import Kestrova
import SettingsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "../../support/layoutChecks.js" as Layout

// The pages a new user meets, in the real main window at the size of the screen and at the window's minimum
// size: welcome, sign-in (with the remote provisioning dialog), third-party SIP sign-in (both stages),
// registration, security mode, the main page after a sign-in to the demo service and the help page. Each is
// written to build/screenshots/NewUser/ and checked on that picture and on its items: no field
// overlaps a picture or another field, no button lies under a picture or over a text, every control lies inside
// the window, no label is cut, the fields show their own background and select in the theme's colours, and
// every Tab stop draws its focus mark.
// <page>-<size>-<language>.png. ctest entries tst_view.NewUser.<size>.<function> (English) and
// tst_view.NewUserFrench.<size>.<function>.
ViewTestCase {
	id: testCase
	name: "NewUser"
	when: windowShown

	Component {
		id: windowComponent
		MainWindow {}
	}

	property var window: null
	property string size: ""

	function pageName() {
		const stack = findChild(window.contentItem, "pageStack")
		return stack && stack.currentItem ? stack.currentItem.objectName : ""
	}
	function stack() {
		return findChild(window.contentItem, "pageStack")
	}
	function waitForPage(name) {
		tryVerify(function () { return pageName() === name && !stack().busy }, 20000, "page " + name)
		waitForImages(stack().currentItem)
		screenHelper.waitForFrame(window.contentItem)
	}
	// Every picture of the page loaded (or failed): what is measured is what is drawn.
	function waitForImages(root) {
		const images = []
		const walk = function (item) {
			if (item.status !== undefined && item.sourceSize !== undefined && item.visible)
				images.push(item)
			for (let i = 0; i < item.children.length; ++i)
				walk(item.children[i])
		}
		walk(root)
		tryVerify(function () {
			return images.every(function (image) { return image.status !== Image.Loading })
		}, 20000)
	}

	// A picture of the window as shown, kept in build/screenshots/NewUser/, and the checks made on it.
	// The faults found so far by the case: all of them are reported at its end.
	property var faults: []
	function shootAndCheck(name, root, clearance) {
		screenHelper.waitForFrame(window.contentItem)
		const image = screenHelper.grabWindow(window, screenHelper.screenshotPath("NewUser", name + "-" + size + "-"
		                                                                                 + Qt.locale().name.slice(0, 2)))
		compare(screenHelper.imageSize(image), Qt.size(window.width, window.height), name)
		const found = Layout.layoutFaults(root, window, clearance).concat(
			Layout.fieldColourFaults(root, image, screenHelper.pixel),
			Layout.selectionColourFaults(root, Qt.color(DefaultStyle.textSelectionColor),
			                             Qt.color(DefaultStyle.selectedTextColor)))
		faults = faults.concat(found.map(function (fault) { return name + ": " + fault }))
		return image
	}

	// Tab from the first stop of the window round to it again: each stop says it has the keyboard's focus and
	// draws a mark that goes when the focus moves on.
	function focusWalk(name) {
		const faults = []
		const stops = []
		window.contentItem.forceActiveFocus()
		let previous = null
		let previousImage = null
		for (let n = 0; n < 80; ++n) {
			keyClick(Qt.Key_Tab)
			const item = window.activeFocusItem
			screenHelper.waitForFrame(window.contentItem)
			const image = screenHelper.grabWindow(window, "")
			if (previous && !Layout.drawingDiffers(previousImage, image, previous.rect, screenHelper.pixel))
				faults.push(Layout.describe(previous.item) + " draws no focus mark")
			if (!item || stops.indexOf(item) >= 0)
				break
			stops.push(item)
			let owner = item
			while (owner && owner.keyboardFocus === undefined && owner !== window.contentItem)
				owner = owner.parent
			if (!owner || owner.keyboardFocus !== true)
				faults.push(Layout.describe(item) + " does not know it has the keyboard's focus")
			previous = {item: item, rect: item.mapToItem(null, 0, 0, item.width, item.height)}
			previousImage = image
		}
		verify(stops.length > 0, name + ": no Tab stop")
		testCase.faults = testCase.faults.concat(faults.map(function (fault) { return name + ": " + fault }))
	}

	function cleanup() {
		const found = faults
		faults = []
		compare(found, [], "at " + size)
	}

	function init() {
		signInHelper.removeSdkAccounts(SettingsCpp.defaultDomain)
		SettingsCpp.setFirstLaunch(true)
		AppCpp.coreStarted = true
	}

	function openWindow(minimum) {
		window = createTemporaryObject(windowComponent, null)
		// The pages are checked once shown.
		withoutSlides(stack())
		window.show()
		window.requestActivate()
		tryCompare(window, "active", true)
		window.width = minimum ? window.minimumWidth : Screen.width
		window.height = minimum ? window.minimumHeight : Screen.height
		tryVerify(function () {
			return window.contentItem.width === window.width && window.contentItem.height === window.height
		}, 10000)
		size = minimum ? "minimum" : Screen.width + "x" + Screen.height
	}

	function test_signInPages_data() {
		return [{tag: "screen", minimum: false}, {tag: "minimum", minimum: true}]
	}
	function test_signInPages(data) {
		openWindow(data.minimum)
		waitForPage("welcomePage")
		shootAndCheck("welcome", stack().currentItem, 1)
		focusWalk("welcome")

		mouseClick(findChild(stack().currentItem, "skipButton"))
		waitForPage("loginPage")
		shootAndCheck("sign-in", stack().currentItem, 1)
		focusWalk("sign-in")

		// The remote provisioning dialog takes what is typed at once.
		const login = stack().currentItem
		mouseClick(findChild(login, "remoteProvisioningButton"))
		const dialog = findChild(login, "fetchConfigDialog")
		tryCompare(dialog, "opened", true)
		screenHelper.waitForFrame(window.contentItem)
		keyClick(Qt.Key_H)
		if (findChild(login, "configUrl").text !== "h")
			faults = faults.concat(["remote-provisioning: what is typed at once goes nowhere"])
		shootAndCheck("remote-provisioning", dialog.contentItem)
		keyClick(Qt.Key_Escape)
		tryCompare(dialog, "visible", false)

		mouseClick(findChild(login, "sipAccountButton"))
		waitForPage("sipLoginPage")
		const sip = stack().currentItem
		withoutSlides(findChild(sip, "rootStackView"))
		shootAndCheck("sip-sign-in-warning", sip, 1)
		mouseClick(findChild(sip, "continueButton"))
		tryVerify(function () { return findChild(sip, "formStage") && findChild(sip, "formStage").visible
		                            && !findChild(sip, "rootStackView").busy }, 10000)
		screenHelper.waitForFrame(window.contentItem)
		shootAndCheck("sip-sign-in", sip, 1)
		// Two columns 50 apart, their fields side by side.
		const at = function (name) { const item = findChild(sip, name); return item.mapToItem(null, 0, 0, item.width, item.height) }
		compare(at("connectionIdEdit").x - (at("usernameEdit").x + at("usernameEdit").width),
		        Utils.getSizeWithScreenRatio(50))
		for (const pair of [["usernameEdit", "connectionIdEdit"], ["passwordEdit", "registrarUriEdit"],
		                    ["domainEdit", "outboundProxyUriEdit"]])
			compare(at(pair[1]).y, at(pair[0]).y, pair[1])
		focusWalk("sip-sign-in")

		mouseClick(findChild(sip, "registerButton"))
		waitForPage("registerPage")
		shootAndCheck("register", stack().currentItem, 1)
		focusWalk("register")

		stack().push(window.onboarding().securityMode, {}, 1 /* StackView.Immediate */)
		waitForPage("securityModePage")
		shootAndCheck("security-mode", stack().currentItem, 1)
		focusWalk("security-mode")
	}

	function test_mainAndHelpPages_data() {
		return test_signInPages_data()
	}
	function test_mainAndHelpPages(data) {
		SettingsCpp.setFirstLaunch(false)
		openWindow(data.minimum)
		waitForPage("loginPage")
		const form = findChild(stack().currentItem, "loginForm")
		findChild(form, "usernameEdit").text = "quinn"
		findChild(form, "passwordEdit").text = "pw-New-4Lm"
		// The toast of the sign-in goes first: it covers what it covers. It stays a moment, not its 5 s.
		const toasts = findChild(window.contentItem, "toasts")
		compare(toasts.closeDelayMs, 5000)
		toasts.closeDelayMs = 100
		mouseClick(findChild(form, "connectionButton"))
		waitForPage("mainPage")
		const main = stack().currentItem
		tryVerify(function () {
			return toasts.shown.every(function (toast) { return !toast || !toast.visible })
		}, 20000)
		// A build that knows no digest of the H.264 codec's archive offers no download after the sign-in.
		compare(screenHelper.objectsWithProperty(findChild(window.contentItem, "popups"), "details").length, 0,
		        "a dialog over the main page")
		shootAndCheck("main", main)
		focusWalk("main")

		const layout = findChild(main, "mainLayout") || main
		verify(layout.openHelp !== undefined, "the main layout opens the help page")
		layout.openHelp()
		let help = null
		tryVerify(function () { help = findChild(main, "helpPage"); return help !== null && help.visible }, 10000)
		screenHelper.waitForFrame(window.contentItem)
		shootAndCheck("help", help)
		focusWalk("help")
		// Named and versioned as the About popup names it; the troubleshooting entry opens its page on the right.
		const about = findChild(help, "aboutTitle").text
		verify(about.indexOf(applicationName) >= 0, about)
		compare(findChild(help, "versionText").text, Qt.application.version)
		mouseClick(findChild(help, "troubleshootingEntry"))
		compare(help.rightStackView.depth, 1)
		compare(help.rightStackView.currentItem.titleText, findChild(help, "troubleshootingEntry").text)
		verify(help.rightStackView.width > help.width / 3, "the stack beside the entries: " + help.rightStackView.width)
	}
}
