import QtQuick
import QtQuick.Layouts
import QtTest
import ViewTest
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// CreationFormLayout: the search reaching the list, Down and Tab from the search bar into the list, the numeric
// pad it closes, the signals.
ViewTestCase {
	id: testCase
	name: "CreationFormLayout"
	when: windowShown
	visible: true
	width: 600
	height: 700

	Component {
		id: padComponent
		NumericPadPopup {
			property int closedCount: 0
			width: 200
			height: 200
			onClosed: closedCount++
		}
	}
	Component {
		id: formComponent
		CreationFormLayout {
			width: 500
			height: 600
			startGroupButtonText: "Group call"
		}
	}
	Component {
		id: holderComponent
		Item {
			property alias form: form
			width: 500
			height: 600
			CreationFormLayout {
				id: form
				anchors.fill: parent
			}
		}
	}

	function test_searchSettlesBeforeReachingTheList() {
		const form = createTemporaryObject(formComponent, testCase)
		const list = findChild(form, "contactList")
		let changes = 0
		list.searchBarTextChanged.connect(() => ++changes)
		form.forceActiveFocus()
		verify(form.searchBar.textField.activeFocus)
		keyClick(Qt.Key_A)
		keyClick(Qt.Key_L)
		keyClick(Qt.Key_I)
		wait(200)
		compare(list.searchBarText, "")
		tryCompare(list, "searchBarText", "ali", 500)
		wait(400)
		compare(changes, 1)
		compare(form.searchBar.text, "ali")
		verify(!list.showContactMenu)
	}

	function cleanup() {
		accountHelper.removeAppContacts()
		appHelper.waitForSdkThread()
	}

	// A form whose list shows the two stored contacts the typed text finds (and the text as a suggestion).
	function formWithRows(properties) {
		accountHelper.addStoredContacts([
			{name: "Keyrow One", addresses: ["sip:keyrow1@example.org"]},
			{name: "Keyrow Two", addresses: ["sip:keyrow2@example.org"]},
		])
		const form = createTemporaryObject(formComponent, testCase, properties)
		const list = findChild(form, "contactList")
		form.forceActiveFocus()
		keyClick(Qt.Key_K)
		keyClick(Qt.Key_E)
		keyClick(Qt.Key_Y)
		// Typing goes to the search bar, and reaches the list once settled.
		compare(form.searchBar.textField.text, "key")
		tryCompare(list, "searchBarText", "key", 2000)
		tryCompare(list, "loading", false, 10000)
		tryCompare(findChild(list, "contactsList"), "count", 2, 10000)
		return form
	}

	// Down from the search bar (over the start-group button when shown) enters the list at the header of its
	// first section with rows, as Down does in a list that has no section focused, and goes on to its first row.
	// Before any row, the list itself takes the focus.
	function test_downKeys_data() {
		return [
			{tag: "button shown", buttonVisible: true, rows: true},
			{tag: "button hidden", buttonVisible: false, rows: true},
			{tag: "button shown, no rows", buttonVisible: true, rows: false},
			{tag: "button hidden, no rows", buttonVisible: false, rows: false},
		]
	}
	function test_downKeys(data) {
		const properties = {startGroupButtonVisible: data.buttonVisible}
		const form = data.rows ? testCase.formWithRows(properties)
		                       : createTemporaryObject(formComponent, testCase, properties)
		const button = findChild(form, "startGroupButton")
		const list = findChild(form, "contactList")
		const contacts = findChild(list, "contactsList")
		if (!data.rows) {
			tryCompare(list, "loading", false, 10000)
			compare(list.count, 0)
		}
		form.forceActiveFocus()
		keyClick(Qt.Key_Down)
		if (data.buttonVisible) {
			verify(button.activeFocus)
			keyClick(Qt.Key_Up)
			verify(form.searchBar.textField.activeFocus)
			keyClick(Qt.Key_Down)
			verify(button.activeFocus)
			keyClick(Qt.Key_Down)
		}
		if (!data.rows) {
			verify(list.activeFocus)
			return
		}
		verify(contacts.headerItem.activeFocus)
		verify(findChild(contacts.headerItem, "headerExpandButton").activeFocus)
		compare(list.highlightedContact, null)
		keyClick(Qt.Key_Down)
		verify(contacts.itemAtIndex(0).activeFocus)
		compare(list.highlightedContact, contacts.itemAtIndex(0).searchResultItem)
	}

	// Tab from the search bar passes its clear button and the start-group button and reaches the list's first
	// header; Shift+Tab goes back the same way.
	function test_tabKeys() {
		const form = testCase.formWithRows({})
		const clear = findChild(form.searchBar, "clearTextButton")
		const button = findChild(form, "startGroupButton")
		const header = findChild(findChild(form, "contactsList").headerItem, "headerExpandButton")
		const stops = [form.searchBar.textField, clear, button, header]
		for (let i = 1; i < stops.length; ++i) {
			keyClick(Qt.Key_Tab)
			verify(stops[i].activeFocus, "Tab " + i)
		}
		for (let i = stops.length - 2; i >= 0; --i) {
			keyClick(Qt.Key_Backtab, Qt.ShiftModifier)
			verify(stops[i].activeFocus, "Shift+Tab to " + i)
		}
	}

	function test_hidingClosesThePadOnce() {
		const pad = createTemporaryObject(padComponent, testCase)
		const holder = createTemporaryObject(holderComponent, testCase)
		holder.form.numPadPopup = pad
		verify(form_padButton(holder.form).visible)
		pad.open()
		tryCompare(pad, "opened", true)
		holder.visible = false
		tryCompare(pad, "visible", false)
		compare(pad.closedCount, 1)
		// Shown again: the pad stays closed.
		holder.visible = true
		wait(50)
		verify(!pad.visible)
		compare(pad.closedCount, 1)
	}
	function form_padButton(form) {
		return form.searchBar.numericPadButton
	}

	function test_noPad() {
		const holder = createTemporaryObject(holderComponent, testCase)
		verify(!holder.form.searchBar.numericPadButton.visible)
		logHelper.captureMessages()
		holder.visible = false
		compare(logHelper.capturedCount(1, ""), 0)
		logHelper.stopCapture()
	}

	function test_signals() {
		const form = createTemporaryObject(formComponent, testCase)
		const list = findChild(form, "contactList")
		const clicked = []
		form.contactClicked.connect(contact => clicked.push(contact))
		const contact = accountHelper.contact("Alice Liddell", "sip:alice@sip.kestrova.example")
		list.contactSelected(contact)
		list.contactSelected(contact)
		compare(clicked.length, 2)
		compare(clicked[0], contact)
		compare(clicked[1].core.defaultAddress, "sip:alice@sip.kestrova.example")

		let groups = 0
		form.groupCreationRequested.connect(() => ++groups)
		const button = findChild(form, "startGroupButton")
		compare(button.Accessible.name, "Group call")
		compare(findChild(form, "startGroupLabel").text, "Group call")
		mouseClick(button)
		compare(groups, 1)
	}

	function test_layout() {
		const form = createTemporaryObject(formComponent, testCase)
		const top = findChild(form, "topLayout")
		// Nothing on top: the search bar is first, without the top column's room or spacing.
		verify(!top.visible)
		tryCompare(form.searchBar, "width", form.width - Utils.getSizeWithScreenRatio(39))
		compare(form.searchBar.mapToItem(form, 0, 0).y, 0)
		compare(form.searchBar.placeholderText, "Find contact")
		const button = findChild(form, "startGroupButton")
		tryCompare(button, "width", Utils.getSizeWithScreenRatio(320))
		tryCompare(button, "height", Utils.getSizeWithScreenRatio(44))
		const list = findChild(form, "contactList")
		const searchBottom = form.searchBar.mapToItem(form, 0, form.searchBar.height).y
		tryVerify(() => button.mapToItem(form, 0, 0).y === searchBottom + Utils.getSizeWithScreenRatio(38))
		form.startGroupButtonVisible = false
		const listY = searchBottom + Utils.getSizeWithScreenRatio(38)
		tryVerify(() => list.mapToItem(form, 0, 0).y === listY, 5000, "list at " + list.mapToItem(form, 0, 0).y)
	}

	Component {
		id: topComponent
		CreationFormLayout {
			width: 500
			height: 600
			topContent: [
				Text {
					text: "Ongoing call"
				}
			]
		}
	}
	function test_topContent() {
		const form = createTemporaryObject(topComponent, testCase)
		const top = findChild(form, "topLayout")
		verify(form.topLayoutVisible)
		verify(top.visible)
		tryVerify(() => form.searchBar.mapToItem(form, 0, 0).y >= Utils.getSizeWithScreenRatio(22))
		form.topLayoutVisible = false
		tryVerify(() => form.searchBar.mapToItem(form, 0, 0).y === 0)
	}
}
