import QtQuick
import QtQuick.Controls
import QtQuick.Window
import QtTest
import ViewTest
import CustomControls 1.0

// How a control got its focus: by Tab or Backtab, by a click, or from code.
ViewTestCase {
	id: testCase
	name: "FocusHelper"
	when: windowShown
	visible: true
	width: 400
	height: 200

	Component {
		id: controlsComponent
		Row {
			property alias first: first
			property alias second: second
			property alias helper: helper
			Button {
				id: first
				text: "first"
				focusPolicy: Qt.StrongFocus
				property bool ring: FocusHelper.keyboardFocus
				property bool fromCode: FocusHelper.otherFocus
			}
			Button {
				id: second
				text: "second"
				focusPolicy: Qt.StrongFocus
				property bool ring: FocusHelper.keyboardFocus
				property bool fromCode: FocusHelper.otherFocus
			}
			QtObject {
				id: helper
				property bool ring: FocusHelper.keyboardFocus
			}
		}
	}

	function makeControls() {
		var controls = createTemporaryObject(controlsComponent, testCase)
		verify(controls !== null)
		var window = testCase.Window.window
		window.requestActivate()
		tryVerify(function() { return window.active })
		return controls
	}

	function test_tabSetsKeyboardFocusOnly() {
		var controls = makeControls()
		controls.first.forceActiveFocus()
		compare(controls.first.fromCode, true)
		keyClick(Qt.Key_Tab)
		verify(controls.second.activeFocus)
		compare(controls.second.ring, true)
		compare(controls.second.fromCode, false)
		// Losing the focus clears both.
		compare(controls.first.ring, false)
		compare(controls.first.fromCode, false)
		keyClick(Qt.Key_Backtab)
		verify(controls.first.activeFocus)
		compare(controls.first.ring, true)
		compare(controls.second.ring, false)
	}

	function test_mouseClickSetsNeither() {
		var controls = makeControls()
		mouseClick(controls.second)
		verify(controls.second.activeFocus)
		compare(controls.second.ring, false)
		compare(controls.second.fromCode, false)
	}

	function test_focusFromCodeSetsOtherFocus() {
		var controls = makeControls()
		controls.second.forceActiveFocus()
		compare(controls.second.fromCode, true)
		compare(controls.second.ring, false)
		controls.second.focus = false
		controls.first.forceActiveFocus(Qt.ActiveWindowFocusReason)
		compare(controls.first.fromCode, false)
		compare(controls.first.ring, false)
	}

	function test_eachFocusInTellsAgain() {
		var controls = makeControls()
		var spy = createTemporaryObject(spyComponent, testCase, {target: controls.first.FocusHelper, signalName: "keyboardFocusChanged"})
		controls.first.forceActiveFocus()
		controls.second.forceActiveFocus()
		controls.first.forceActiveFocus()
		// In, out and in again: each one is told, even when the value stays.
		compare(spy.count, 3)
	}

	function test_notAnItemNeverGetsTheFlags() {
		var controls = makeControls()
		compare(controls.helper.ring, false)
	}

	Component {
		id: spyComponent
		SignalSpy {}
	}
}
