import QtQuick
import QtTest
import ViewTest
import Kestrova
import SettingsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The advanced parameters and troubleshooting on a screen, written to build/screenshots/AdvancedSettings/: the
// page in two columns and in one, the codec installer's question and its loading popup, the troubleshooting
// layout and its share dialog.
ViewTestCase {
	id: testCase
	name: "AdvancedSettings"
	when: windowShown
	visible: true
	width: 1512
	height: 982

	Component {
		id: pageComponent
		SettingsPage {
			height: testCase.height
			defaultIndex: 6
		}
	}
	Component {
		id: helpComponent
		HelpPage {
			width: testCase.width
			height: testCase.height
		}
	}

	function cleanup() {
		appHelper.setCodecArchive("", "")
		const window = screenHelper.appMainWindow()
		if (window)
			window.closeLoadingPopup()
	}

	function shoot(item, name) {
		screenHelper.waitForFrame(item)
		let image = null
		let saved = false
		const path = screenHelper.screenshotPath("AdvancedSettings", name)
		verify(item.grabToImage(function (result) {
			saved = result.saveToFile(path)
			image = result.image
		}))
		tryVerify(() => image !== null, 60000)
		verify(saved, path)
		return image
	}
	function pixelAt(image, root, item, x, y) {
		const point = item.mapToItem(root, x, y)
		return screenHelper.pixel(image, Math.floor(point.x), Math.floor(point.y))
	}
	function near(actual, wanted, what) {
		// A colour of the style may be its name: made a colour first.
		const expected = Qt.lighter(wanted, 1.0)
		const close = Math.abs(actual.r - expected.r) < 0.02 && Math.abs(actual.g - expected.g) < 0.02
		              && Math.abs(actual.b - expected.b) < 0.02
		verify(close, what + ": " + actual + " instead of " + expected)
	}
	function codecRow(page, list, index) {
		let row = null
		tryVerify(() => {
			const view = findChild(page.currentLayout, list)
			row = view && view.count > index ? view.itemAtIndex(index) : null
			return row !== null
		}, 10000, list)
		return row
	}

	function test_page_data() {
		return [{tag: "wide", wide: true}, {tag: "narrow", wide: false}]
	}
	function test_page(data) {
		const threshold = Utils.getSizeWithScreenRatio(981)
		const leftPanel = Utils.getSizeWithScreenRatio(404) + 1
		const width = data.wide ? testCase.width : Math.ceil(leftPanel + threshold - 40)
		const page = createTemporaryObject(pageComponent, testCase, {width: width})
		tryVerify(() => !!page.currentLayout)
		compare(page.currentLayout.useVerticalLayout, !data.wide)
		const row = codecRow(page, "audioCodecList", 0)
		verify(row.checked, "opus is on")
		// The codec lists fill the page once: the screenshot shows them.
		codecRow(page, "videoCodecList", 0)
		const image = shoot(page, "advanced-" + data.tag)
		compare(screenHelper.imageSize(image), Qt.size(page.width, page.height))
		const knob = findChild(findChild(row, "switchButton"), "knob")
		near(pixelAt(image, page, knob, knob.width / 2, knob.height / 2), DefaultStyle.grey_0, "the knob")
		const track = findChild(findChild(row, "switchButton"), "indicatorBackground")
		near(pixelAt(image, page, track, track.height / 2, track.height / 2), DefaultStyle.success_500_main,
		     "the track of an on switch")
	}

	function test_installer() {
		const publisher = webHelper.startCodecPublisher()
		appHelper.setCodecArchive(publisher.url, publisher.digest)
		const page = createTemporaryObject(pageComponent, testCase, {width: testCase.width})
		tryVerify(() => !!page.currentLayout)
		const row = codecRow(page, "downloadableCodecList", 0)
		// Scrolled to, as the user does: the row is at the bottom of the page.
		const flick = findChild(page.currentLayout, "scrollView").contentItem
		const rowY = row.mapToItem(flick.contentItem, 0, 0).y
		flick.contentY = Math.max(0, Math.min(flick.contentHeight - flick.height, rowY - flick.height / 2))
		screenHelper.waitForFrame(page)
		mouseClick(findChild(row, "switchButton"))
		tryVerify(() => !!screenHelper.appMainWindow(), 10000, "the application's main window")
		const window = screenHelper.appMainWindow()
		let dialog = null
		tryVerify(() => {
			dialog = screenHelper.objectsWithProperty(window, "details").filter(d => d.visible && d.opened !== undefined)[0]
			         || null
			return dialog !== null
		}, 5000, "the installer's question")
		screenHelper.waitForFrame(window.contentItem)
		const asked = screenHelper.grabWindow(window, screenHelper.screenshotPath("AdvancedSettings", "installer-dialog"))
		verifyShows(asked, window.contentItem, "installer-dialog", [dialog, dialog.secondButton])
		mouseClick(dialog.secondButton)
		tryVerify(() => !row.checked)
		tryVerify(() => !dialog.visible)
		// The popup as a confirmed download shows it, kept open for the picture (the real one closes with the
		// download's end, whenever that comes).
		window.showLoadingPopup("Download in progress…")
		const loading = findChild(window.contentItem, "loadingPopup") || findChild(window, "loadingPopup")
		tryVerify(() => loading.opened)
		screenHelper.waitForFrame(window.contentItem)
		const downloading = screenHelper.grabWindow(window, screenHelper.screenshotPath("AdvancedSettings",
		                                                                             "installer-loading"))
		verifyShows(downloading, window.contentItem, "installer-loading", loading)
		window.closeLoadingPopup()
	}

	function test_troubleshooting() {
		SettingsCpp.logsEnabled = false
		SettingsCpp.fullLogsEnabled = false
		SettingsCpp.save()
		tryCompare(SettingsCpp, "isSaved", true, 5000)
		const help = createTemporaryObject(helpComponent, testCase)
		mouseClick(findChild(help, "troubleshootingEntry"))
		tryVerify(() => !!findChild(help, "shareLogsButton"))
		const layout = help.rightStackView.currentItem
		const button = findChild(layout, "shareLogsButton")
		verify(!button.enabled)
		const image = shoot(help, "troubleshooting")
		const veil = findChild(button, "disableShadow")
		verify(veil !== null && veil.visible, "the disabled veil")
		const expected = Qt.rgba((button.color.r + veil.color.r) / 2, (button.color.g + veil.color.g) / 2,
		                         (button.color.b + veil.color.b) / 2, 1)
		near(pixelAt(image, help, button, button.leftPadding / 2, button.height / 2), expected, "the disabled Share button")
		layout.logsUrl = "https://logs.example.org/logs/1"
		layout.shareDialog.open()
		tryVerify(() => layout.shareDialog.opened)
		const window = help.Window.window
		screenHelper.waitForFrame(help)
		const sharing = screenHelper.grabWindow(window, screenHelper.screenshotPath("AdvancedSettings", "share-dialog"))
		verifyShows(sharing, window.contentItem, "share-dialog", layout.shareDialog)
		layout.shareDialog.close()
	}
}
