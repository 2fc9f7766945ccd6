import QtQuick
import QtTest
import ViewTest
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// TextField: the by-name write-back, the password mode, the borders.
ViewTestCase {
	id: testCase
	name: "TextField"
	when: windowShown
	visible: true
	width: 600
	height: 400

	// One key press per character, as a user types.
	function typeText(text) {
		for (const character of text)
			keyClick(character)
	}

	Component {
		id: ownerComponent
		QtObject {
			property string val: "old"
		}
	}
	Component {
		id: guiComponent
		QtObject {
			property QtObject core: QtObject {
				property string val: "gui"
			}
		}
	}
	Component {
		id: fieldComponent
		TextField {
			property var acceptances: []
			property var checks: []
			propertyName: "val"
			onValidationChecked: valid => checks = checks.concat([valid])
			onAccepted: acceptances = acceptances.concat([Date.now()])
		}
	}
	Component {
		id: otherComponent
		TextField {
			objectName: "other"
		}
	}

	// A field bound to the owner's val, past its creation's own acceptance.
	function makeField(properties) {
		const field = createTemporaryObject(fieldComponent, testCase, properties)
		if (field.toValidate)
			tryVerify(() => field.checks.length === 1, 1000)
		field.checks = []
		field.acceptances = []
		return field
	}

	function test_creationRunsTextHandlersTwice() {
		const owner = createTemporaryObject(ownerComponent, testCase)
		const texts = []
		const field = createTemporaryObject(fieldComponent, testCase, {
			propertyOwner: owner, initialText: "old", toValidate: true})
		compare(field.text, "old")
		// The masked echo is set up at creation: one acceptance follows 200 ms later, typing or not.
		tryVerify(() => field.checks.length === 1, 1000)
		compare(field.checks[0], true)
		compare(owner.val, "old")
		// initialText changed after creation: only resetText() brings it.
		field.initialText = "new"
		compare(field.text, "old")
		field.resetText()
		compare(field.text, "new")
	}

	function test_idleWriteBack() {
		const owner = createTemporaryObject(ownerComponent, testCase)
		const field = makeField({propertyOwner: owner, initialText: "", toValidate: true})
		owner.val = "old"
		field.forceActiveFocus()
		let last = 0
		for (const key of [Qt.Key_A, Qt.Key_B, Qt.Key_C]) {
			keyClick(key)
			last = Date.now()
			wait(100)
		}
		compare(field.acceptances.length, 0)
		tryVerify(() => field.acceptances.length === 1, 1000)
		const delay = field.acceptances[0] - last
		verify(delay >= 180 && delay < 400, "accepted after " + delay + " ms")
		compare(owner.val, "abc")
		compare(field.checks, [true])
		wait(400)
		compare(field.acceptances.length, 1)
	}

	function test_enterCancelsThePendingDelay() {
		const owner = createTemporaryObject(ownerComponent, testCase)
		const field = makeField({propertyOwner: owner, initialText: "old", toValidate: true})
		let entered = 0
		field.enterPressed.connect(() => ++entered)
		field.forceActiveFocus()
		keyClick(Qt.Key_X)
		keyClick(Qt.Key_Return)
		compare(entered, 1)
		compare(field.acceptances.length, 1)
		compare(owner.val, "oldx")
		wait(400)
		compare(field.acceptances.length, 1)
		compare(field.checks, [true])
	}

	function test_refusals_data() {
		return [
			{tag: "empty refused", text: "", canBeEmpty: false, isValid: null, name: "val", checks: [false],
			 val: "old", empty: true},
			{tag: "empty allowed", text: "", canBeEmpty: true, isValid: null, name: "val", checks: [true],
			 val: "", empty: true},
			{tag: "format refused", text: "abc", canBeEmpty: true, isValid: text => text.length > 5, name: "val",
			 checks: [false], val: "old", empty: false},
			{tag: "no property name", text: "abc", canBeEmpty: true, isValid: null, name: "", checks: [false],
			 val: "old", empty: false},
			{tag: "same value loosely", text: "old", canBeEmpty: true, isValid: null, name: "val", checks: [true],
			 val: "old", empty: false},
		]
	}
	function test_refusals(data) {
		const owner = createTemporaryObject(ownerComponent, testCase)
		const properties = {propertyOwner: owner, initialText: "old", canBeEmpty: data.canBeEmpty,
		                    propertyName: data.name}
		if (data.isValid)
			properties.isValid = data.isValid
		const field = makeField(properties)
		let writes = 0
		owner.valChanged.connect(() => ++writes)
		field.text = data.text
		field.accepted()
		compare(field.checks, data.checks)
		compare(owner.val, data.val)
		compare(writes, data.val === "old" ? 0 : 1)
		compare(field.empty, data.empty)
	}

	function test_guiOwnerWins() {
		const owner = createTemporaryObject(ownerComponent, testCase)
		const gui = createTemporaryObject(guiComponent, testCase)
		const field = makeField({propertyOwner: owner, propertyOwnerGui: gui, initialText: "gui"})
		// Before any acceptance `empty` follows the Gui's core.
		verify(!field.empty)
		gui.core.val = ""
		verify(field.empty)
		field.text = "written"
		field.accepted()
		compare(gui.core.val, "written")
		compare(owner.val, "old")
	}

	function test_focusLossWritesNothing() {
		const owner = createTemporaryObject(ownerComponent, testCase)
		const field = makeField({propertyOwner: owner, initialText: "old"})
		const other = createTemporaryObject(otherComponent, testCase, {y: 100})
		field.forceActiveFocus()
		keyClick(Qt.Key_Z)
		keyClick(Qt.Key_Tab)
		mouseClick(other)
		verify(other.activeFocus)
		wait(300)
		compare(owner.val, "old")
		compare(field.checks, [])
	}

	function test_passwordMode() {
		const field = createTemporaryObject(fieldComponent, testCase, {hidden: true})
		field.Accessible.name = "Password"
		const eye = field.eyeButton
		verify(eye.visible)
		compare(field.echoMode, TextInput.Password)
		compare(String(eye.icon.source), AppIcons.eyeHide)
		compare(eye.Accessible.name, "Show Password")
		compare(field.rightPadding, Utils.getSizeWithScreenRatio(5) + eye.width + Utils.getSizeWithScreenRatio(15))
		mouseClick(eye)
		compare(field.echoMode, TextInput.Normal)
		compare(String(eye.icon.source), AppIcons.eyeShow)
		compare(eye.Accessible.name, "Hide Password")
		mouseClick(eye)
		compare(field.echoMode, TextInput.Password)

		const plain = createTemporaryObject(fieldComponent, testCase)
		verify(!plain.eyeButton.visible)
		compare(plain.echoMode, TextInput.Normal)
		compare(plain.rightPadding, Utils.getSizeWithScreenRatio(15))

		// Right at the end of the text reaches the eye; Left goes back.
		field.text = "ab"
		field.forceActiveFocus()
		field.cursorPosition = 1
		keyClick(Qt.Key_Right)
		verify(field.activeFocus)
		keyClick(Qt.Key_Right)
		verify(eye.activeFocus)
		verify(eye.keyboardFocus)
		keyClick(Qt.Key_Left)
		verify(field.activeFocus)
		// Tab reaches it as well; what is typed there goes nowhere (not into the password behind it), Space shows.
		keyClick(Qt.Key_Tab)
		verify(eye.activeFocus)
		keyClick("x")
		keyClick(Qt.Key_5)
		compare(field.text, "ab")
		keyClick(Qt.Key_Space)
		verify(eye.checked)
		compare(field.echoMode, TextInput.Normal)
		compare(field.text, "ab")
	}

	function test_passwordNeverLogged() {
		const owner = createTemporaryObject(ownerComponent, testCase)
		const field = makeField({hidden: true, propertyOwner: owner, initialText: "", toValidate: true})
		logHelper.captureLogs()
		logHelper.setLoggingRules("*=true")
		field.forceActiveFocus()
		typeText("Zq7Secret")
		keyClick(Qt.Key_Return)
		tryCompare(owner, "val", "Zq7Secret")
		wait(300)
		// The capture does see what is logged meanwhile, files included.
		console.info("password field probe")
		logHelper.setLoggingRules("")
		verify(logHelper.logsContain("password field probe"))
		verify(logHelper.logFileCount() > 0)
		verify(!logHelper.logsContain("Zq7Secret"))
	}

	function test_borders_data() {
		return [
			{tag: "error and Tab focus", error: true, focus: "tab", color: "danger_500_main", width: 3},
			{tag: "error, idle", error: true, focus: "", color: "danger_500_main", width: 1},
			{tag: "Tab focus", error: false, focus: "tab", color: "main2_900", width: 3},
			{tag: "click focus", error: false, focus: "click", color: "main1_500_main", width: 1},
			{tag: "idle", error: false, focus: "", color: "grey_200", width: 1},
		]
	}
	function test_borders(data) {
		const field = createTemporaryObject(fieldComponent, testCase, {isError: data.error})
		if (data.focus === "tab")
			field.forceActiveFocus(Qt.TabFocusReason)
		else if (data.focus === "click")
			mouseClick(field)
		const background = field.background
		verify(Qt.colorEqual(background.border.color, DefaultStyle[data.color]), String(background.border.color))
		compare(background.border.width, Utils.getSizeWithScreenRatio(data.width))
		verify(Qt.colorEqual(field.color, data.error ? DefaultStyle.danger_500_main : DefaultStyle.main2_600))
	}

	function test_sizes() {
		const field = createTemporaryObject(fieldComponent, testCase)
		compare(field.width, Utils.getSizeWithScreenRatio(360))
		compare(field.height, Utils.getSizeWithScreenRatio(49))
		field.customWidth = 400
		compare(field.width, 399)
		field.customWidth = 0
		compare(field.width, Utils.getSizeWithScreenRatio(360))
		field.enabled = false
		verify(Qt.colorEqual(field.background.color, DefaultStyle.grey_200))
		field.backgroundVisible = false
		verify(!field.background.visible)
	}
}
