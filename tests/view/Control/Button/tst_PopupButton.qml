import QtQuick
import QtQuick.Controls.Basic as Control
import QtTest
import ViewTest
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The button that opens a menu panel: where the panel goes near the window's edges, the keys into its entries,
// the press that toggles it and its accessible name.
ViewTestCase {
	id: testCase
	name: "PopupButton"
	when: windowShown
	visible: true
	width: 600
	height: 500

	// Entries A, B (hidden), C, D, and a separator that takes no focus.
	Component {
		id: buttonComponent
		PopupButton {
			id: button
			popUpTitle: "Options"
			property alias entryA: entryA
			property alias entryD: entryD
			property alias entryC: entryC
			popup.contentItem: Column {
				Control.Button { id: entryA; text: "A"; activeFocusOnTab: true }
				Control.Button { text: "B"; activeFocusOnTab: true; visible: false }
				Rectangle { width: 100; height: 1 }
				Control.Button { id: entryC; text: "C"; activeFocusOnTab: true }
				Control.Button { id: entryD; text: "D"; activeFocusOnTab: true }
			}
			popup.width: 160
			popup.height: 200
		}
	}
	Component {
		id: scopedComponent
		PopupButton {
			property alias entryA: entryA
			popup.contentItem: FocusScope {
				Column {
					Control.Button { id: entryA; text: "A"; activeFocusOnTab: true }
					Control.Button { text: "B"; activeFocusOnTab: true }
				}
			}
		}
	}
	// The views' own entries, which take Enter and Return.
	Component {
		id: entriesComponent
		PopupButton {
			id: entriesButton
			property alias first: first
			property int chosen: 0
			popup.contentItem: Column {
				IconLabelButton { id: first; text: "First"; onClicked: entriesButton.chosen = 1 }
				IconLabelButton { text: "Second"; onClicked: entriesButton.chosen = 2 }
			}
		}
	}
	// A menu of its content's size, as the views' menus are.
	Component {
		id: menuComponent
		PopupButton {
			popup.padding: 0
			popup.contentItem: Column {
				Repeater {
					model: 6
					IconLabelButton { text: "Entry " + index; height: 45; width: 150 }
				}
			}
		}
	}
	Component {
		id: plainComponent
		PopupButton {
			popup.contentItem: Column {
				Rectangle { width: 10; height: 10 }
				Control.Button { text: "hidden"; activeFocusOnTab: true; visible: false }
			}
		}
	}

	function makeButton(properties, component) {
		const button = createTemporaryObject(component || buttonComponent, testCase, properties || {})
		verify(button !== null)
		return button
	}
	function panelInWindow(button) {
		return button.mapToItem(null, button.popup.x, button.popup.y)
	}

	function test_placement_data() {
		const s = Utils.getSizeWithScreenRatio(30)
		return [
			{tag: "top left", x: 10, y: 10},
			{tag: "right edge", x: 600 - s - 5, y: 10, left: true},
			{tag: "bottom edge", x: 10, y: 500 - s - 5, raised: true},
			{tag: "bottom right corner", x: 600 - s - 5, y: 500 - s - 5, raised: true, left: true}
		]
	}
	function test_placement(data) {
		const button = makeButton({x: data.x, y: data.y})
		button.open()
		tryCompare(button.popup, "opened", true)
		const popup = button.popup
		const w = popup.width + popup.padding
		const h = popup.height + popup.padding
		// Placed at the end of the event loop's pass: wait for it.
		if (data.left)
			tryVerify(function() { return popup.x === -w })
		if (data.raised)
			tryVerify(function() { return Math.abs(popup.y - (500 - data.y - h)) < 0.01 }, 5000, String(popup.y))
		if (!data.left && !data.raised) {
			wait(50)
			compare(popup.x, 0)
			compare(popup.y, button.height)
		}
		if (data.raised) {
			// Ends one padding above the bottom, beside the button rather than over it.
			if (!data.left)
				compare(popup.x, button.width)
		}
		const corner = panelInWindow(button)
		verify(corner.x >= 0 && corner.y >= 0, JSON.stringify(corner))
		verify(corner.x + popup.width <= testCase.width)
		verify(corner.y + popup.height <= testCase.height)
		button.close()
	}

	// Opened where the room under it is shorter than the menu, as the newest message's menu is: raised whole,
	// not cut at the window's edge.
	function test_menuTallerThanTheRoomBelow() {
		const button = makeButton({x: 10, y: 500 - 120}, menuComponent)
		button.open()
		tryCompare(button.popup, "opened", true)
		const popup = button.popup
		tryVerify(() => button.mapToItem(null, popup.x, popup.y).y + popup.height <= 500 && popup.height === 270)
		verify(button.mapToItem(null, popup.x, popup.y).y >= 0)
		button.close()
	}

	function test_followsTheWindowSize() {
		const button = makeButton({x: 300, y: 10})
		button.open()
		tryCompare(button.popup, "opened", true)
		tryCompare(button.popup, "x", 0)
		const window = testCase.Window.window
		const width = window.width
		window.width = 400
		tryCompare(button.popup, "x", -(button.popup.width + button.popup.padding))
		window.width = width
		tryCompare(button.popup, "x", 0)
		button.close()
	}

	function test_keysIntoTheEntries() {
		const button = makeButton({x: 10, y: 10})
		// Hidden panel: its entries are hidden too, none to focus.
		compare(button.getNextItem(-1), null)
		button.forceActiveFocus()
		keyClick(Qt.Key_Space)
		verify(button.popup.visible)
		compare(button.getNextItem(4), button.entryA)
		compare(button.getPreviousItem(0), button.entryD)
		keyClick(Qt.Key_Up)
		verify(button.entryD.activeFocus)
		button.forceActiveFocus()
		keyClick(Qt.Key_Down)
		verify(button.entryA.activeFocus)
		button.forceActiveFocus()
		keyClick(Qt.Key_Tab)
		verify(button.entryA.activeFocus)
		// Hidden at the end: the one before it.
		button.entryD.visible = false
		compare(button.getPreviousItem(0), button.entryC)
		// Left from the button closes and shows the keyboard border.
		button.forceActiveFocus()
		keyClick(Qt.Key_Left)
		verify(!button.popup.visible)
		verify(button.activeFocus)
		compare(button.keyboardFocus, true)
	}

	function test_noEntryToFocus() {
		const button = makeButton({}, plainComponent)
		button.forceActiveFocus()
		keyClick(Qt.Key_Space)
		verify(button.popup.visible)
		compare(button.getNextItem(-1), null)
		keyClick(Qt.Key_Down)
		verify(button.activeFocus)
		verify(button.popup.visible)
		keyClick(Qt.Key_Escape)
		verify(!button.popup.visible)
	}

	function test_focusScopeContent() {
		const button = makeButton({}, scopedComponent)
		button.open()
		compare(button.getNextItem(-1), button.entryA)
	}

	function test_pressToggles() {
		const button = makeButton({x: 10, y: 10})
		compare(button.Accessible.name, "Open Options popup")
		mousePress(button)
		mouseRelease(button)
		verify(button.popup.visible)
		compare(button.checked, true)
		compare(button.Accessible.name, "Close Options popup")
		// Pressed again: closed, and not opened again.
		mouseClick(button)
		wait(20)
		verify(!button.popup.visible)
		compare(button.Accessible.name, "Open Options popup")
		// A press on the panel's surface leaves it; one outside closes it.
		mouseClick(button)
		tryCompare(button.popup, "opened", true)
		mouseClick(button.popup.background, 150, 190)
		verify(button.popup.visible)
		mouseClick(testCase, 590, 490)
		tryCompare(button.popup, "visible", false)
	}
	// Escape from an entry closes the panel and gives the keyboard back to the button, with its ring; an entry that
	// sends the focus elsewhere as it closes the panel keeps it there.
	function test_escapeFromAnEntry() {
		const button = makeButton({x: 10, y: 10}, entriesComponent)
		button.forceActiveFocus(Qt.TabFocusReason)
		keyClick(Qt.Key_Return)
		verify(button.popup.visible)
		keyClick(Qt.Key_Down)
		verify(button.first.activeFocus)
		keyClick(Qt.Key_Escape)
		tryCompare(button.popup, "visible", false)
		verify(button.activeFocus, "back on the button, not " + testCase.Window.activeFocusItem)
		verify(button.keyboardFocus, "with its ring")
		verify(button.background.children[0].border.width > 0)

		const elsewhere = createTemporaryObject(focusTarget, testCase)
		keyClick(Qt.Key_Return)
		verify(button.popup.visible)
		keyClick(Qt.Key_Down)
		verify(button.first.activeFocus)
		elsewhere.forceActiveFocus()
		button.close()
		tryCompare(button.popup, "visible", false)
		verify(elsewhere.activeFocus)
	}
	Component {
		id: focusTarget
		Item {
			x: 300
			width: 10
			height: 10
			activeFocusOnTab: true
		}
	}

	// The keyboard alone: Return opens the panel, Down goes to the first entry, Enter chooses it.
	function test_returnOpensAndEnterChooses() {
		const button = makeButton({x: 10, y: 10}, entriesComponent)
		button.forceActiveFocus(Qt.TabFocusReason)
		keyClick(Qt.Key_Return)
		verify(button.popup.visible)
		keyClick(Qt.Key_Down)
		verify(button.first.activeFocus)
		keyClick(Qt.Key_Enter, Qt.KeypadModifier)
		compare(button.chosen, 1)
	}
}
