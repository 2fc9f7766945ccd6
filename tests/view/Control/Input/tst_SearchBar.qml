import QtQuick
import QtTest
import ViewTest
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// SearchBar: the search committed once per burst of typing, the clear and dial-pad buttons, a coupled pad's keys
// and erases, the keys handed to an open pad, the borders.
ViewTestCase {
	id: testCase
	name: "SearchBar"
	when: windowShown
	visible: true
	width: 800
	height: 800

	// A bar over a pad popup, the bar's users' keys recorded.
	Component {
		id: pageComponent
		Item {
			property alias bar: bar
			property alias pad: pad
			property var returns: []
			property var commits: []
			property int launches: 0
			width: 800
			height: 800
			SearchBar {
				id: bar
				x: 10
				y: 10
				width: 400
				focus: true
				numericPadPopup: pad
				onTextChanged: commits = commits.concat([text])
				Keys.onReturnPressed: returns = returns.concat(["return"])
				Keys.onEnterPressed: returns = returns.concat(["enter"])
			}
			NumericPadPopup {
				id: pad
				y: 100
				width: 400
				height: 500
				onLaunchCall: launches++
			}
		}
	}
	Component {
		id: plainComponent
		SearchBar {
			x: 10
			y: 10
			width: 400
			focus: true
			property var commits: []
			onTextChanged: commits = commits.concat([text])
		}
	}
	Component {
		id: otherComponent
		Rectangle {
			width: 50
			height: 50
			activeFocusOnTab: true
		}
	}

	function makePage(barProperties) {
		const page = createTemporaryObject(pageComponent, testCase)
		for (const name in barProperties)
			page.bar[name] = barProperties[name]
		page.bar.forceActiveFocus()
		verify(page.bar.textField.activeFocus)
		return page
	}
	function clearButton(bar) {
		return findChild(bar, "clearTextButton")
	}
	function padKey(pad, name) {
		return findChild(pad.contentItem, "key" + name)
	}
	function openPad(page) {
		page.pad.open()
		tryCompare(page.pad, "opened", true)
		// The field takes the keyboard back, as a user clicking in it would.
		page.bar.forceActiveFocus()
		verify(page.bar.textField.activeFocus)
	}

	function test_burstCommitsOnce() {
		const bar = createTemporaryObject(plainComponent, testCase)
		bar.forceActiveFocus()
		keyClick(Qt.Key_A)
		wait(100)
		keyClick(Qt.Key_B)
		wait(100)
		keyClick(Qt.Key_C)
		const last = Date.now()
		compare(bar.textField.text, "abc")
		compare(bar.text, "")
		tryCompare(bar, "text", "abc", 2000)
		verify(Date.now() - last >= 290, Date.now() - last)
		wait(400)
		compare(bar.commits, ["abc"])
	}

	function test_noDelayCommitsEachKey() {
		const bar = createTemporaryObject(plainComponent, testCase, {delaySearch: false})
		bar.forceActiveFocus()
		keyClick(Qt.Key_A)
		compare(bar.text, "a")
		keyClick(Qt.Key_B)
		keyClick(Qt.Key_C)
		compare(bar.commits, ["a", "ab", "abc"])
	}

	function test_editBackWithinTheWait() {
		const bar = createTemporaryObject(plainComponent, testCase)
		bar.forceActiveFocus()
		keyClick(Qt.Key_X)
		tryCompare(bar, "text", "x", 2000)
		keyClick(Qt.Key_Y)
		keyClick(Qt.Key_Backspace)
		wait(500)
		compare(bar.commits, ["x"])
		// clearText empties the field at once and the search after the wait, keeping the focus.
		bar.clearText()
		compare(bar.textField.text, "")
		compare(bar.text, "x")
		tryCompare(bar, "text", "", 2000)
		verify(bar.textField.activeFocus)
	}

	function test_clearButton() {
		const page = makePage({})
		const clear = clearButton(page.bar)
		verify(!clear.visible)
		verify(page.bar.numericPadButton.visible)
		compare(clear.Accessible.name, "Clear text input")
		compare(page.bar.numericPadButton.Accessible.name, "Open dialer")
		keyClick(Qt.Key_4)
		verify(clear.visible)
		verify(!page.bar.numericPadButton.visible)
		tryCompare(page.bar, "text", "4", 2000)
		mouseClick(clear)
		// The buttons follow the field at once, the search after the wait.
		compare(page.bar.textField.text, "")
		verify(!clear.visible)
		verify(page.bar.numericPadButton.visible)
		compare(page.bar.text, "4")
		tryCompare(page.bar, "text", "", 2000)
		// The keyboard stayed in the field.
		verify(page.bar.textField.activeFocus)
		// A disabled bar shows no clear button.
		keyClick(Qt.Key_4)
		page.bar.enabled = false
		verify(!clear.visible)
	}

	function test_padEditsTheField() {
		const page = makePage({})
		openPad(page)
		keyClick(Qt.Key_A)
		keyClick(Qt.Key_B)
		page.bar.textField.cursorPosition = 1
		mouseClick(padKey(page.pad, "7"))
		compare(page.bar.textField.text, "ab7")
		page.pad.wipe()
		page.pad.wipe()
		compare(page.bar.textField.text, "a")
		page.pad.wipe()
		page.pad.wipe()
		compare(page.bar.textField.text, "")
		tryCompare(page.bar, "text", "", 2000)
		// A disabled bar shows what the pad appends and takes no typing.
		page.bar.enabled = false
		page.pad.buttonPressed("3")
		compare(page.bar.textField.text, "3")
		keyClick(Qt.Key_9)
		compare(page.bar.textField.text, "3")
		tryCompare(page.bar, "text", "3", 2000)
	}

	// The pad's keys reach the field whatever the validator says.
	function test_padEditsAreNotValidated() {
		const page = makePage({})
		page.bar.validator = digitsOnly
		keyClick(Qt.Key_A)
		compare(page.bar.textField.text, "")
		page.pad.buttonPressed("+")
		page.pad.buttonPressed("#")
		compare(page.bar.textField.text, "+#")
	}
	RegularExpressionValidator {
		id: digitsOnly
		regularExpression: /[0-9]*/
	}

	function test_defaultValidatorAcceptsEverything_data() {
		return [{tag: "empty", text: ""}, {tag: "words", text: "Ann Lee"}, {tag: "symbols", text: "+33 (0)1 #*é"}]
	}
	function test_defaultValidatorAcceptsEverything(data) {
		const bar = createTemporaryObject(plainComponent, testCase)
		bar.textField.text = data.text
		verify(bar.textField.acceptableInput)
	}

	function test_padNotHandled() {
		const page = makePage({handleNumericPadPopupButtonsPressed: false})
		page.pad.buttonPressed("5")
		page.pad.wipe()
		compare(page.bar.textField.text, "")
		keyClick(Qt.Key_Q)
		page.pad.wipe()
		compare(page.bar.textField.text, "q")
		keyClick(Qt.Key_Backspace)
		// The dial-pad button still opens and closes the pad.
		mouseClick(page.bar.numericPadButton)
		tryCompare(page.pad, "opened", true)
		mouseClick(page.bar.numericPadButton)
		tryCompare(page.pad, "visible", false)
	}

	function test_keysWithThePadOpen() {
		const page = makePage({})
		openPad(page)
		keyClick(Qt.Key_A)
		keyClick(Qt.Key_B)
		page.bar.textField.cursorPosition = 1
		const played = callHelper.playedTones().length
		// The keypad 5 goes through the pad, which plays its tone, to the end of the field.
		keyClick(Qt.Key_5, Qt.KeypadModifier)
		compare(page.bar.textField.text, "ab5")
		compare(callHelper.playedTones().length, played + 1)
		// The main keyboard's 5 is typed at the cursor, without the pad.
		page.bar.textField.cursorPosition = 1
		keyClick(Qt.Key_5)
		compare(page.bar.textField.text, "a5b5")
		compare(callHelper.playedTones().length, played + 1)
		// A keypad key the pad does not map is swallowed.
		keyClick(Qt.Key_Slash, Qt.KeypadModifier)
		compare(page.bar.textField.text, "a5b5")
		// Return and keypad Enter launch the call; the bar's users see neither.
		keyClick(Qt.Key_Return)
		keyClick(Qt.Key_Enter, Qt.KeypadModifier)
		compare(page.launches, 2)
		compare(page.returns, [])
		verify(page.pad.opened)
	}

	function test_keysWithThePadClosed() {
		const page = makePage({})
		keyClick(Qt.Key_5, Qt.KeypadModifier)
		keyClick(Qt.Key_Asterisk, Qt.KeypadModifier)
		compare(page.bar.textField.text, "5*")
		keyClick(Qt.Key_Return)
		keyClick(Qt.Key_Enter, Qt.KeypadModifier)
		compare(page.returns, ["return", "enter"])
		compare(page.launches, 0)
	}

	function test_dialerButton() {
		const page = makePage({})
		const button = page.bar.numericPadButton
		let requests = 0
		page.bar.openNumericPadRequested.connect(() => {
			// The pad is not open yet when the request comes.
			verify(!page.pad.visible)
			++requests
		})
		verify(!button.checked)
		verify(Qt.colorEqual(button.colorizationColor, DefaultStyle.main2_600))
		mouseClick(button)
		compare(requests, 1)
		tryCompare(page.pad, "opened", true)
		verify(button.checked)
		mouseMove(page, 700, 700)
		tryVerify(() => Qt.colorEqual(button.colorizationColor, DefaultStyle.main1_500_main))
		mouseClick(button)
		tryCompare(page.pad, "visible", false)
		verify(!button.checked)
		compare(requests, 1)
		// Opened by something else: checked all the same.
		page.pad.open()
		tryCompare(button, "checked", true)
		page.pad.close()
		tryCompare(button, "checked", false)
	}

	// Who has the keyboard once the pad is open: after a click the field, where typing goes on (the pad taking
	// it, the main keyboard's keys would go nowhere); opened from the keyboard, the pad, whose arrows walk it.
	function test_keyboardOnceThePadOpens_data() {
		return [{tag: "click", byKey: false}, {tag: "Space on the button", byKey: true}]
	}
	function test_keyboardOnceThePadOpens(data) {
		const page = makePage({})
		const button = page.bar.numericPadButton
		if (data.byKey) {
			button.forceActiveFocus(Qt.TabFocusReason)
			keyClick(Qt.Key_Space)
		} else {
			mouseClick(button)
		}
		tryCompare(page.pad, "opened", true)
		if (data.byKey) {
			verify(page.pad.contentItem.activeFocus, String(testCase.Window.activeFocusItem))
			return
		}
		verify(page.bar.textField.activeFocus, String(testCase.Window.activeFocusItem))
		keyClick(Qt.Key_A)
		keyClick(Qt.Key_1)
		keyClick(Qt.Key_2, Qt.KeypadModifier)
		compare(page.bar.textField.text, "a12")
	}

	// The main layout's way: its bar has no pad until its request handler brings the page that attaches one.
	Component {
		id: lateComponent
		Item {
			property alias bar: bar
			property alias pad: pad
			width: 800
			height: 800
			SearchBar {
				id: bar
				width: 400
				numericPadButton.visible: true
				onOpenNumericPadRequested: numericPadPopup = pad
			}
			NumericPadPopup {
				id: pad
				y: 100
				width: 400
				height: 500
			}
		}
	}
	function test_padAttachedOnRequest() {
		const page = createTemporaryObject(lateComponent, testCase)
		verify(page.bar.numericPadButton.visible)
		verify(!page.bar.numericPadButton.checked)
		mouseClick(page.bar.numericPadButton)
		tryCompare(page.pad, "opened", true)
		verify(page.bar.numericPadButton.checked)
	}
	// A forced button with no pad ever attached: nothing opens, nothing breaks, the button stays unchecked.
	function test_forcedButtonWithoutPad() {
		const bar = createTemporaryObject(plainComponent, testCase)
		verify(!bar.numericPadButton.visible)
		bar.numericPadButton.visible = true
		logHelper.captureMessages()
		mouseClick(bar.numericPadButton)
		compare(logHelper.capturedCount(1, ""), 0)
		logHelper.stopCapture()
		verify(!bar.numericPadButton.checked)
		// Pad keys reach no field without a pad.
		compare(bar.textField.text, "")
	}

	function test_bareNumericPad() {
		const page = createTemporaryObject(bareComponent, testCase)
		page.bar.forceActiveFocus()
		mouseClick(findChild(page.pad, "key3"))
		compare(page.bar.textField.text, "3")
		// A bare pad has no `opened`: keypad keys are typed by the field.
		page.bar.forceActiveFocus()
		keyClick(Qt.Key_4, Qt.KeypadModifier)
		compare(page.bar.textField.text, "34")
		mouseClick(findChild(page.pad, "eraseButton"))
		compare(page.bar.textField.text, "3")
	}
	Component {
		id: bareComponent
		Item {
			property alias bar: bar
			property alias pad: pad
			width: 800
			height: 800
			SearchBar {
				id: bar
				width: 400
				numericPadPopup: pad
				numericPadButton.visible: false
			}
			NumericPad {
				id: pad
				y: 100
			}
		}
	}

	function test_borders() {
		const page = makePage({borderColor: "#123456"})
		const other = createTemporaryObject(otherComponent, testCase, {y: 700})
		const background = findChild(page.bar, "backgroundItem")
		other.forceActiveFocus()
		verify(Qt.colorEqual(background.border.color, "#123456"))
		compare(background.border.width, Utils.getSizeWithScreenRatio(1))
		mouseClick(page.bar.textField)
		verify(Qt.colorEqual(background.border.color, DefaultStyle.main2_500_main))
		compare(background.border.width, Utils.getSizeWithScreenRatio(1))
		other.forceActiveFocus()
		page.bar.textField.forceActiveFocus(Qt.TabFocusReason)
		verify(Qt.colorEqual(background.border.color, DefaultStyle.main2_900))
		compare(background.border.width, Utils.getSizeWithScreenRatio(3))
	}

	function test_layout() {
		const bar = createTemporaryObject(plainComponent, testCase)
		compare(bar.implicitWidth, Utils.getSizeWithScreenRatio(350))
		compare(bar.implicitHeight, Utils.getSizeWithScreenRatio(50))
		const magnifier = findChild(bar, "magnifier")
		compare(bar.textField.x, magnifier.x + magnifier.width)
		bar.magnifierVisible = false
		compare(bar.textField.x, Utils.getSizeWithScreenRatio(10))
		const clear = clearButton(bar)
		compare(bar.textField.x + bar.textField.width, clear.x)
		compare(clear.x + clear.width, bar.width - Utils.getSizeWithScreenRatio(20))
	}
}
