import QtQuick
import QtQuick.Controls.Basic as Control
import QtQuick.Layouts
import QtTest
import ViewTest
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// FormItemLayout: label row, error line that clears itself, scrolling into view.
ViewTestCase {
	id: testCase
	name: "FormItemLayout"
	when: windowShown
	visible: true
	width: 500
	height: 400

	Component {
		id: itemComponent
		FormItemLayout {
			width: 346
			contentItem: Control.TextField {
				objectName: "field"
				width: 300
				height: 40
			}
		}
	}

	function test_label_data() {
		return [
			{tag: "mandatory", label: "Name", mandatory: true, shown: "Name*", visible: true},
			{tag: "optional", label: "Name", mandatory: false, shown: "Name", visible: true},
			{tag: "markup stays characters", label: "<b>x</b>", mandatory: true, shown: "&lt;b&gt;x&lt;/b&gt;*",
			 visible: true},
			{tag: "mandatory without label", label: "", mandatory: true, shown: "*", visible: false},
		]
	}
	function test_label(data) {
		const item = createTemporaryObject(itemComponent, testCase, {label: data.label, mandatory: data.mandatory})
		const label = findChild(item, "label")
		compare(label.visible, data.visible)
		if (data.visible)
			compare(label.text, data.shown)
		compare(label.textFormat, Text.RichText)
		// What the rich text shows is the label's own characters: as wide as them set as plain text.
		if (data.visible) {
			metrics.font = label.font
			metrics.text = data.label + (data.mandatory ? "*" : "")
			fuzzyCompare(label.implicitWidth, metrics.advanceWidth, 2)
		}
	}
	TextMetrics {
		id: metrics
	}

	function test_labelRowAndFocusColour() {
		const item = createTemporaryObject(itemComponent, testCase, {label: "Name"})
		const row = findChild(item, "labelRow")
		const label = findChild(item, "label")
		verify(Qt.colorEqual(label.color, DefaultStyle.main2_600))
		findChild(item, "field").forceActiveFocus()
		verify(Qt.colorEqual(label.color, DefaultStyle.main1_500_main))
		testCase.forceActiveFocus()
		verify(Qt.colorEqual(label.color, DefaultStyle.main2_600))

		// Nothing to show: the row takes no height; the indication and the information button are opt-in.
		item.label = ""
		tryCompare(row, "height", 0)
		const indication = findChild(item, "labelIndication")
		const info = findChild(item, "infoButton")
		verify(!indication.visible && !info.visible)
		item.labelIndication = "Required"
		verify(indication.visible)
		compare(indication.font.pixelSize, Utils.getSizeWithScreenRatio(12))
		compare(indication.font.weight, 300)
		item.tooltip = "Explained"
		item.label = "Proxy"
		verify(info.visible)
		compare(info.popUpTitle, "Proxy")
		// The button sits at the right end, the indication after it.
		tryVerify(() => info.x > label.x + label.width && indication.x > info.x)
		compare(indication.x + indication.width, row.width)
	}

	function test_infoPopupShowsTooltip() {
		const item = createTemporaryObject(itemComponent, testCase, {label: "Proxy", tooltip: "Leave it empty"})
		const info = findChild(item, "infoButton")
		mouseClick(info)
		tryCompare(info.popup, "opened", true)
		compare(info.popup.contentItem.text, "Leave it empty")
		compare(info.popup.contentItem.lineCount, 1)
	}

	function test_errorClearsAfterItsDelayAndKeepsTheHeight() {
		const item = createTemporaryObject(itemComponent, testCase, {label: "Name"})
		const height = item.height
		verify(height > 0)
		const errorText = findChild(item, "errorText")
		verify(!item.errorTextVisible)
		// enableErrorText is the holder's business: the message shows either way.
		verify(!item.enableErrorText)
		// Its five seconds, shortened.
		compare(errorText.clearDelayMs, 5000)
		errorText.clearDelayMs = 1500
		item.errorMessage = "Please enter a username"
		verify(item.errorTextVisible)
		verify(Qt.colorEqual(errorText.color, DefaultStyle.danger_500_main))
		compare(item.height, height)
		// A long message stays on one line.
		item.errorMessage = "x".repeat(200)
		compare(errorText.lineCount, 1)
		verify(errorText.width > item.width)
		wait(1000)
		verify(item.errorTextVisible)
		tryCompare(item, "errorTextVisible", false, 1500)
		compare(item.errorMessage, "")
		compare(item.height, height)

		item.errorMessage = "again"
		item.clearErrorText()
		verify(!item.errorTextVisible)
	}

	Component {
		id: flickComponent
		Flickable {
			property alias item: formItem
			property real topSpace: 0
			width: 400
			height: 200
			Column {
				width: 400
				Item {
					width: 1
					height: topSpace
				}
				FormItemLayout {
					id: formItem
					width: 346
					label: "Name"
					contentItem: Control.TextField {
						width: 300
						height: 40
					}
				}
				Item {
					width: 1
					height: 1000
				}
			}
		}
	}
	function test_errorScrollsIntoView_data() {
		return [
			{tag: "below the view: bottom edge aligned", topSpace: 600, contentY: 0, expected: "bottom"},
			{tag: "above the view: top edge aligned", topSpace: 100, contentY: 400, expected: "top"},
			{tag: "fully visible: no scroll", topSpace: 50, contentY: 0, expected: "none"},
		]
	}
	function test_errorScrollsIntoView(data) {
		const flick = createTemporaryObject(flickComponent, testCase, {topSpace: data.topSpace})
		flick.contentY = data.contentY
		const item = flick.item
		item.errorMessage = "Wrong"
		const top = item.mapToItem(flick.contentItem, 0, 0).y
		if (data.expected === "bottom")
			compare(flick.contentY, top + item.height - flick.height)
		else if (data.expected === "top")
			compare(flick.contentY, top)
		else
			compare(flick.contentY, data.contentY)
		// The same message again moves nothing.
		flick.contentY = 0
		item.errorMessage = "Wrong"
		compare(flick.contentY, 0)
	}

	Component {
		id: dialogComponent
		Control.Dialog {
			property alias item: formItem
			width: 400
			height: 300
			FormItemLayout {
				id: formItem
				width: 346
				label: "Password"
				mandatory: true
				contentItem: Control.TextField {
					width: 300
					height: 40
				}
			}
		}
	}
	function test_errorInADialogScrollsNothing() {
		const dialog = createTemporaryObject(dialogComponent, testCase)
		dialog.open()
		tryCompare(dialog, "opened", true)
		logHelper.captureMessages()
		dialog.item.errorMessage = "Please enter a password"
		verify(dialog.item.errorTextVisible)
		compare(logHelper.capturedCount(1, ""), 0)
		logHelper.stopCapture()
	}
}
