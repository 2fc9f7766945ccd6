import QtQuick
import QtQuick.Controls.Basic as Control
import QtTest
import ViewTest
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The password prompt of an account whose credentials were refused: what it shows, and that the password leaves
// through the callback once, only from Connect with a non-empty field.
ViewTestCase {
	id: testCase
	name: "AuthenticationDialog"
	when: windowShown
	visible: true
	width: 900
	height: 700

	// Stands in for the application's callback object; counts its own destruction.
	property int callbacksDestroyed: 0
	Component {
		id: callbackComponent
		QtObject {
			signal cb(var arg)
			Component.onDestruction: testCase.callbacksDestroyed++
		}
	}
	Component {
		id: dialogComponent
		AuthenticationDialog {
			identity: "alice"
			domain: "sip.example.org"
		}
	}
	Component {
		id: spyComponent
		SignalSpy {
			signalName: "cb"
		}
	}

	function openDialog() {
		const callback = callbackComponent.createObject(null)
		const spy = createTemporaryObject(spyComponent, testCase, {target: callback})
		const dialog = createTemporaryObject(dialogComponent, testCase, {callback: callback})
		verify(dialog !== null)
		dialog.open()
		tryCompare(dialog, "opened", true)
		return {dialog: dialog, spy: spy, field: findChild(dialog.contentItem, "passwordField"),
		        item: findChild(dialog.contentItem, "passwordItem"),
		        cancel: findChild(dialog.contentItem, "cancelButton"),
		        connect: findChild(dialog.contentItem, "connectButton")}
	}
	function shownButtons(dialog) {
		const row = findChild(dialog.contentItem, "buttonRow")
		const shown = []
		for (let i = 0; i < row.children.length; ++i)
			if (row.children[i].visible)
				shown.push(row.children[i].text)
		return shown
	}
	function typeText(text) {
		for (let i = 0; i < text.length; ++i)
			keyClick(text[i])
	}

	function init() {
		callbacksDestroyed = 0
	}

	function test_layout() {
		const o = openDialog()
		const dialog = o.dialog
		compare(dialog.width, Utils.getSizeWithScreenRatio(637))
		for (const side of ["topPadding", "bottomPadding", "leftPadding", "rightPadding"])
			compare(dialog[side], Utils.getSizeWithScreenRatio(20), side)
		compare(dialog.modal, true)
		compare(dialog.closePolicy, Control.Popup.NoAutoClose)
		compare(dialog.title, "")
		compare(findChild(dialog.contentItem, "titleText").visible, false)
		compare(findChild(dialog.contentItem, "messageText").visible, false)
		// Its own two buttons only, Cancel first.
		compare(shownButtons(dialog), ["Cancel", "Connection"])
		verify(o.cancel.style === ButtonStyle.secondary)
		verify(o.connect.style === ButtonStyle.main)
		compare(findChild(dialog.contentItem, "heading").text, "Authentication required")
		const message = findChild(dialog.contentItem, "message")
		compare(message.text, "Login failed for account alice. You can enter your password again or check your "
		                      + "account settings.")
		compare(message.textFormat, Text.PlainText)
		compare(message.horizontalAlignment, Text.AlignHCenter)
		compare(message.font.pixelSize, Typography.h4.pixelSize)
		// The domain is kept for the creator, never shown.
		verify(!message.text.includes("sip.example.org"))
		compare(findChild(o.item, "label").text, "Password*")
		compare(o.field.echoMode, TextInput.Password)
		verify(findChild(o.field, "eyeButton").visible)
		// The field spans the content and takes the keyboard at once.
		screenHelper.waitForFrame(dialog.contentItem)
		fuzzyCompare(o.field.width, dialog.availableWidth, 1)
		verify(o.field.activeFocus)
	}

	// The field's text on Connect -> what the callback receives, and whether the dialog stays.
	function test_connect_data() {
		return [
			{tag: "empty", typed: "", sent: [], error: "Please enter a password", open: true},
			{tag: "password", typed: "secret", sent: ["secret"], error: "", open: false},
			{tag: "spaces only", typed: "   ", sent: ["   "], error: "", open: false}
		]
	}
	function test_connect(data) {
		logHelper.captureLogs()
		const o = openDialog()
		typeText(data.typed)
		compare(o.dialog.password, data.typed)
		mouseClick(o.connect)
		compare(o.spy.count, data.sent.length)
		for (let i = 0; i < data.sent.length; ++i)
			compare(o.spy.signalArguments[i][0], data.sent[i])
		compare(findChild(o.item, "errorText").text, data.error)
		compare(o.field.isError, data.error.length > 0)
		if (data.open) {
			wait(100)
			compare(o.dialog.opened, true)
		} else {
			// A second press before the dialog has closed sends nothing more.
			o.connect.clicked()
			compare(o.spy.count, data.sent.length)
			tryCompare(o.dialog, "visible", false)
		}
		if (data.typed.trim().length > 0)
			verify(!logHelper.logsContain(data.typed))
	}

	// Cancel, Escape: closed, nothing sent.
	function test_refusals_data() {
		return [{tag: "cancel"}, {tag: "escape"}]
	}
	function test_refusals(data) {
		const o = openDialog()
		typeText("secret")
		let order = []
		o.dialog.rejected.connect(() => order.push("rejected"))
		o.dialog.closed.connect(() => order.push("closed"))
		if (data.tag === "cancel")
			mouseClick(o.cancel)
		else
			keyClick(Qt.Key_Escape)
		tryCompare(o.dialog, "visible", false)
		compare(order, ["rejected", "closed"])
		compare(o.spy.count, 0)
	}

	// Return in the field, a click outside: the dialog stays and sends nothing.
	function test_keepsOpen() {
		const o = openDialog()
		typeText("secret")
		keyClick(Qt.Key_Return)
		keyClick(Qt.Key_Enter)
		mouseClick(testCase, 5, 5)
		wait(100)
		compare(o.dialog.opened, true)
		compare(o.spy.count, 0)
	}

	// Typing does not hide a shown error; the next Connect does, and the error goes by itself after its delay
	// (five seconds, shortened here).
	function test_errorStaysUntilConnectOrTimeout() {
		const o = openDialog()
		const error = findChild(o.item, "errorText")
		compare(error.clearDelayMs, 5000)
		error.clearDelayMs = 1500
		mouseClick(o.connect)
		compare(error.text, "Please enter a password")
		o.field.forceActiveFocus()
		typeText("s")
		compare(error.text, "Please enter a password")
		compare(o.item.errorTextVisible, true)
		o.field.text = ""
		mouseClick(o.connect)
		compare(error.text, "Please enter a password")
		tryCompare(error, "text", "", 2500)
		compare(o.field.isError, false)
	}

	function test_keyNavigation() {
		const o = openDialog()
		verify(o.field.activeFocus)
		keyClick(Qt.Key_Down)
		verify(o.cancel.activeFocus)
		keyClick(Qt.Key_Right)
		verify(o.connect.activeFocus)
		keyClick(Qt.Key_Right)
		verify(o.cancel.activeFocus)
		keyClick(Qt.Key_Up)
		verify(o.field.activeFocus)
	}

	// The callback object goes with the dialog, whether it was used or not; without one, Connect only closes.
	function test_callbackGoesWithTheDialog() {
		const o = openDialog()
		typeText("secret")
		mouseClick(o.connect)
		tryCompare(o.dialog, "visible", false)
		compare(callbacksDestroyed, 0)
		o.dialog.destroy()
		tryCompare(testCase, "callbacksDestroyed", 1)

		const bare = createTemporaryObject(dialogComponent, testCase)
		bare.open()
		tryCompare(bare, "opened", true)
		findChild(bare.contentItem, "passwordField").text = "secret"
		mouseClick(findChild(bare.contentItem, "connectButton"))
		tryCompare(bare, "visible", false)
	}
}
