import QtQuick
import QtTest
import ViewTest
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// NumericPadPopup: the pad focused on opening and again from the background, what closes it, the pad's signals
// passed on, the key events handed to it.
ViewTestCase {
	id: testCase
	name: "NumericPadPopup"
	when: windowShown
	visible: true
	width: 800
	height: 800

	Component {
		id: pageComponent
		Item {
			property alias bar: bar
			property alias popup: popup
			property alias forwarder: forwarder
			property var emitted: []
			property int launches: 0
			property int wipes: 0
			width: 800
			height: 800
			SearchBar {
				id: bar
				width: 400
				numericPadPopup: popup
			}
			// Hands its keys to the popup, as a search bar does, and records what the popup made of them.
			Item {
				id: forwarder
				property var accepted: []
				y: 60
				width: 10
				height: 10
				Keys.onPressed: event => {
					popup.keyPadKeyPressed(event)
					accepted = accepted.concat([event.accepted])
					event.accepted = true
				}
			}
			NumericPadPopup {
				id: popup
				y: 100
				width: 500
				height: 500
				onButtonPressed: text => emitted = emitted.concat([text])
				onLaunchCall: launches++
				onWipe: wipes++
			}
		}
	}

	function makePage(popupProperties) {
		const page = createTemporaryObject(pageComponent, testCase)
		for (const name in popupProperties)
			page.popup[name] = popupProperties[name]
		return page
	}
	function pad(page) {
		return page.popup.contentItem
	}
	function openPopup(page) {
		page.popup.open()
		tryCompare(page.popup, "opened", true)
	}

	function test_openingFocusesThePad() {
		const page = makePage({})
		page.bar.forceActiveFocus()
		openPopup(page)
		verify(pad(page).activeFocus)
		keyClick(Qt.Key_3, Qt.KeypadModifier)
		compare(page.emitted, ["3"])
		compare(page.bar.textField.text, "3")
	}

	function test_closing_data() {
		return [
			{tag: "press outside stays open", action: "outside", open: true},
			{tag: "click outside stays open", action: "clickOutside", open: true},
			{tag: "escape closes", action: "escape", open: false},
			{tag: "escape closes without close button", action: "escape", open: false, noCloseButton: true},
			{tag: "close button", action: "closeButton", open: false},
		]
	}
	function test_closing(data) {
		const page = makePage({closeButtonVisible: !data.noCloseButton})
		openPopup(page)
		const closeButton = findChild(page.popup.background, "closeButton")
		compare(closeButton.visible, !data.noCloseButton)
		if (data.action === "outside") {
			mousePress(page, 700, 700)
			mouseRelease(page, 700, 700)
		} else if (data.action === "clickOutside") {
			mouseClick(page.bar)
		} else if (data.action === "escape") {
			keyClick(Qt.Key_Escape)
		} else {
			mouseClick(closeButton)
		}
		wait(50)
		compare(page.popup.visible, data.open)
	}

	function test_backgroundGivesTheFocusBack() {
		const page = makePage({})
		openPopup(page)
		page.bar.forceActiveFocus()
		verify(!pad(page).activeFocus)
		// Between the left padding's edge and the first key: the grey background.
		mousePress(page.popup.background, Utils.getSizeWithScreenRatio(30), page.popup.height / 2)
		verify(pad(page).activeFocus)
		mouseRelease(page.popup.background, Utils.getSizeWithScreenRatio(30), page.popup.height / 2)
		compare(page.emitted, [])
		verify(page.popup.opened)
		// A click on a key presses it.
		mouseClick(findChild(pad(page), "key8"))
		compare(page.emitted, ["8"])
	}

	function test_signalsPassedOn() {
		const page = makePage({})
		openPopup(page)
		mouseClick(findChild(pad(page), "key#"))
		mouseClick(findChild(pad(page), "launchCallButton"))
		mouseClick(findChild(pad(page), "eraseButton"))
		compare(page.emitted, ["#"])
		compare(page.launches, 1)
		compare(page.wipes, 1)
		// The coupled bar took the key and the erase.
		compare(page.bar.textField.text, "")
	}

	function test_handedKeys_data() {
		return [
			{tag: "keypad 5", key: Qt.Key_5, modifiers: Qt.KeypadModifier, emitted: ["5"], accepted: true},
			{tag: "main 5", key: Qt.Key_5, modifiers: Qt.NoModifier, emitted: ["5"], accepted: true},
			{tag: "keypad +", key: Qt.Key_Plus, modifiers: Qt.KeypadModifier, emitted: ["+"], accepted: true},
			{tag: "keypad Enter", key: Qt.Key_Enter, modifiers: Qt.KeypadModifier, launches: 1, accepted: true},
			{tag: "Backspace", key: Qt.Key_Backspace, modifiers: Qt.NoModifier, accepted: false},
			{tag: "keypad /", key: Qt.Key_Slash, modifiers: Qt.KeypadModifier, accepted: false},
		]
	}
	// Whatever the popup's state and the key's modifiers: the emitter decides what to hand over.
	function test_handedKeys(data) {
		const page = makePage({lastRowVisible: false})
		verify(!page.popup.visible)
		page.forwarder.forceActiveFocus()
		keyClick(data.key, data.modifiers)
		compare(page.forwarder.accepted, [data.accepted])
		compare(page.emitted, data.emitted || [])
		compare(page.launches, data.launches || 0)
		compare(page.wipes, 0)
		if (data.key === Qt.Key_5)
			verify(findChild(pad(page), "key5").shadowEnabled)
	}

	function test_properties() {
		const page = makePage({lastRowVisible: false})
		const s = n => Utils.getSizeWithScreenRatio(n)
		compare(page.popup.leftPadding, s(72))
		compare(page.popup.rightPadding, s(72))
		compare(page.popup.topPadding, s(41))
		compare(page.popup.bottomPadding, s(18))
		verify(!page.popup.modal)
		verify(!pad(page).lastRowVisible)
		openPopup(page)
		verify(!findChild(pad(page), "launchCallButton").visible)
		verify(findChild(pad(page), "key#").visible)
		verify(findChild(page.popup.background, "squareBottom").visible)
		page.popup.roundedBottom = true
		verify(!findChild(page.popup.background, "squareBottom").visible)
		const call = {core: null}
		page.popup.currentCall = call
		compare(pad(page).currentCall, call)
		// The pad keeps its natural size at the top left of the area inside the paddings.
		const grid = findChild(pad(page), "numPadGrid")
		compare(grid.x, 0)
		compare(grid.y, 0)
		compare(grid.width, grid.implicitWidth)
	}
}
