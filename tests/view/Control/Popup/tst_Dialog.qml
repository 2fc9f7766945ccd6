import QtQuick
import QtQuick.Controls.Basic as Control
import QtTest
import ViewTest
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The confirm/cancel dialog: its default buttons by role, buttons of the user's own, the layout a title gives,
// and the order of its answers (signal, then closed), Escape included.
ViewTestCase {
	id: testCase
	name: "Dialog"
	when: windowShown
	visible: true
	width: 800
	height: 600

	// What the dialog says, in order: "accepted", "rejected", "closed".
	property var events: []

	Component {
		id: dialogComponent
		Dialog {
			width: Utils.getSizeWithScreenRatio(278)
			text: "Delete this?"
			onAccepted: testCase.events.push("accepted")
			onRejected: testCase.events.push("rejected")
			onClosed: testCase.events.push("closed")
		}
	}
	Component {
		id: ownButtonComponent
		Dialog {
			property alias ownButton: ownButton
			text: "Own button"
			buttons: MediumButton {
				id: ownButton
				objectName: "ownButton"
				text: "Own"
			}
		}
	}
	Component {
		id: noButtonComponent
		Dialog {
			text: "No button"
			buttons: []
		}
	}

	function init() {
		events = []
	}
	function openDialog(component, properties) {
		const dialog = createTemporaryObject(component || dialogComponent, testCase, properties || {})
		verify(dialog !== null)
		dialog.open()
		tryCompare(dialog, "opened", true)
		return dialog
	}
	function shownButtons(dialog) {
		const row = findChild(dialog.contentItem, "buttonRow")
		const shown = []
		for (let i = 0; i < row.children.length; ++i)
			if (row.children[i].visible)
				shown.push(row.children[i].text)
		return shown
	}

	// [accept flags] -> texts, styles, focus and the signal each default button emits.
	function test_defaultButtons_data() {
		return [
			{tag: "defaults", set: {}, texts: ["Confirm", "Cancel"], styles: ["main", "secondary"],
			 focused: [false, true], signals: ["accepted", "rejected"]},
			{tag: "both accept", set: {secondButtonAccept: true}, texts: ["Confirm", "Confirm"],
			 styles: ["main", "secondary"], focused: [false, false], signals: ["accepted", "accepted"]},
			{tag: "both reject", set: {firstButtonAccept: false}, texts: ["Cancel", "Cancel"],
			 styles: ["secondary", "main"], focused: [true, false], signals: ["rejected", "rejected"]},
			{tag: "swapped roles", set: {firstButtonAccept: false, secondButtonAccept: true},
			 texts: ["Cancel", "Confirm"], styles: ["secondary", "main"], focused: [true, false],
			 signals: ["rejected", "accepted"]}
		]
	}
	function test_defaultButtons(data) {
		for (let i = 0; i < 2; ++i) {
			events = []
			const dialog = openDialog(dialogComponent, data.set)
			const buttons = [dialog.firstButton, dialog.secondButton]
			compare(shownButtons(dialog), data.texts)
			for (let b = 0; b < 2; ++b) {
				verify(buttons[b].style === ButtonStyle[data.styles[b]], "style of button " + b)
				compare(buttons[b].activeFocus, data.focused[b], "focus of button " + b)
				// Enter acts on the focused one: it shows its mark.
				compare(buttons[b].keyboardFocus, data.focused[b], "ring of button " + b)
			}
			// A click answers first, then the dialog closes.
			mouseClick(buttons[i])
			tryCompare(dialog, "visible", false)
			compare(events, [data.signals[i], "closed"])
			dialog.destroy()
		}
	}

	function test_arrowsMoveBetweenDefaultButtons() {
		const dialog = openDialog()
		verify(dialog.secondButton.activeFocus)
		keyClick(Qt.Key_Left)
		verify(dialog.firstButton.activeFocus)
		keyClick(Qt.Key_Right)
		verify(dialog.secondButton.activeFocus)
		// Reopened, the dialog gives the focus back to the refusing button.
		keyClick(Qt.Key_Left)
		dialog.close()
		dialog.open()
		tryCompare(dialog, "opened", true)
		verify(dialog.secondButton.activeFocus)
	}

	// Escape refuses once, then closes, whatever holds the focus; a press outside does nothing.
	function test_escape_data() {
		return [
			{tag: "default buttons", component: dialogComponent, set: {}},
			{tag: "both accept", component: dialogComponent, set: {secondButtonAccept: true}},
			{tag: "own button", component: ownButtonComponent, set: {}},
			{tag: "no button", component: noButtonComponent, set: {}}
		]
	}
	function test_escape(data) {
		const dialog = openDialog(data.component, data.set)
		let order = []
		dialog.rejected.connect(() => order.push("rejected"))
		dialog.accepted.connect(() => order.push("accepted"))
		dialog.closed.connect(() => order.push("closed"))
		mouseClick(testCase, 5, 5)
		compare(dialog.opened, true)
		keyClick(Qt.Key_Escape)
		tryCompare(dialog, "visible", false)
		compare(order, ["rejected", "closed"])
		// Closed, the dialog ignores the key.
		keyClick(Qt.Key_Escape)
		compare(order, ["rejected", "closed"])
	}

	function test_ownButtons() {
		const own = openDialog(ownButtonComponent)
		compare(shownButtons(own), ["Own"])
		verify(!own.firstButton.activeFocus && !own.secondButton.activeFocus)
		// A key right after opening never reaches a hidden default button.
		keyClick(Qt.Key_Space)
		compare(own.opened, true)
		own.close()
		const none = openDialog(noButtonComponent)
		compare(shownButtons(none), [])
		compare(findChild(none.contentItem, "buttonRow").children.length, 0)
	}

	function test_titleLayout_data() {
		return [
			{tag: "no title", title: "", side: 10, vertical: 10, radius: 16, messageAlign: Text.AlignHCenter,
			 spacing: 10, right: false},
			{tag: "title", title: "Really?", side: 33, vertical: 37, radius: 0, messageAlign: Text.AlignLeft,
			 spacing: 20, right: true}
		]
	}
	function test_titleLayout(data) {
		const dialog = openDialog(dialogComponent, {width: Utils.getSizeWithScreenRatio(637)})
		// Switched on the open dialog, everything follows at once.
		dialog.title = data.title
		compare(dialog.leftPadding, Utils.getSizeWithScreenRatio(data.side))
		compare(dialog.rightPadding, Utils.getSizeWithScreenRatio(data.side))
		compare(dialog.topPadding, Utils.getSizeWithScreenRatio(data.vertical))
		compare(dialog.bottomPadding, Utils.getSizeWithScreenRatio(data.vertical))
		compare(dialog.radius, data.radius === 0 ? 0 : Utils.getSizeWithScreenRatio(data.radius))
		compare(findChild(dialog.contentItem, "titleText").visible, data.title.length > 0)
		compare(findChild(dialog.contentItem, "separator").visible, data.title.length > 0)
		compare(findChild(dialog.contentItem, "messageText").horizontalAlignment, data.messageAlign)
		compare(findChild(dialog.contentItem, "detailsText").visible, false)
		const row = findChild(dialog.contentItem, "buttonRow")
		compare(row.spacing, Utils.getSizeWithScreenRatio(data.spacing))
		screenHelper.waitForFrame(dialog.contentItem)
		const scope = dialog.contentItem
		const rowRight = row.mapToItem(scope, row.width, 0).x
		if (data.right)
			fuzzyCompare(rowRight, scope.width, 1)
		else
			fuzzyCompare(row.mapToItem(scope, 0, 0).x, scope.width - rowRight, 1)
	}

	// The message and the details are plain text: markup from outside shows as typed.
	function test_plainTexts() {
		const dialog = openDialog(dialogComponent, {text: "<b>bold</b>", details: "<i>x</i>"})
		compare(findChild(dialog.contentItem, "messageText").textFormat, Text.PlainText)
		const details = findChild(dialog.contentItem, "detailsText")
		compare(details.visible, true)
		compare(details.font.italic, true)
		compare(details.textFormat, Text.PlainText)
	}
}
