import QtQuick
import QtTest
import ViewTest
import Kestrova

// The participant picker over contacts stored through the SDK layer: chips and count after one turn of the event
// loop, a chip's removal and the list's marks, a pick from the keyboard, an address held twice, the own address,
// a meeting's participants and the chips' height.
ViewTestCase {
	id: testCase
	name: "AddParticipantsForm"
	when: windowShown
	visible: true
	width: 500
	height: 700

	readonly property string identity: "sip:picker-me@example.org"
	property string previousDefault

	Component {
		id: pickerComponent
		AddParticipantsForm {
			width: 420
			height: 600
		}
	}
	Component {
		id: meetingComponent
		ConferenceInfoGui {}
	}

	function initTestCase() {
		testCase.previousDefault = accountHelper.defaultAccountIdentity()
		accountHelper.addAccount(testCase.identity, "Picker Me", true)
		accountHelper.addStoredContacts([
			{name: "Rita One", addresses: ["sip:rita1@x.example"]},
			{name: "Rita Two", addresses: ["sip:rita2@x.example"]},
			{name: "Bob Busybody-Barrington", addresses: ["sip:bob.bus@x.example"]},
		])
		accountHelper.addNumberedContacts("Row", 40)
		appHelper.waitForSdkThread()
	}
	function cleanupTestCase() {
		accountHelper.removeAppContacts()
		if (testCase.previousDefault !== "")
			accountHelper.addAccount(testCase.previousDefault, "", true)
		accountHelper.removeAccount(testCase.identity)
		appHelper.waitForSdkThread()
	}

	function makePicker(properties) {
		const picker = createTemporaryObject(pickerComponent, testCase, properties || {})
		verify(picker)
		return picker
	}
	function rows(picker, search) {
		const list = picker.contactList
		list.searchBarText = search
		tryCompare(list, "loading", false, 10000)
		return findChild(list, "contactsList")
	}
	function rowOf(contacts, name) {
		let row = null
		tryVerify(() => {
			for (let i = 0; i < contacts.count; ++i)
				if (contacts.itemAtIndex(i) && contacts.itemAtIndex(i).displayName === name)
					row = contacts.itemAtIndex(i)
			return row !== null
		}, 10000)
		// Laid out, and where it stays from one frame to the next: a row is made before its width, and rows
		// above it may still come; a click before then misses it.
		let at = null
		tryVerify(() => {
			const p = row.width > 0 && row.height > 0 ? row.mapToItem(null, 0, 0) : null
			const still = p !== null && at !== null && p.x === at.x && p.y === at.y
			at = p
			if (!still)
				screenHelper.waitForFrame(row, 200)
			return still
		}, 10000, name + " in place")
		return row
	}
	function marked(row) {
		const mark = findChild(row, "selectionMark")
		return mark !== null && mark.visible
	}
	function countText(picker) {
		const item = findChild(picker.participantList, "selectedCountText")
		return item && item.visible && item.opacity > 0 ? item.text : ""
	}
	function chip(picker, index) {
		return picker.participantList.itemAtIndex(index)
	}

	function test_pickTwoContacts() {
		const picker = testCase.makePicker()
		compare(testCase.countText(picker), "")
		compare(picker.participantList.count, 0)
		picker.forceActiveFocus()
		verify(picker.searchBar.textField.activeFocus)
		const contacts = testCase.rows(picker, "rita")
		const one = testCase.rowOf(contacts, "Rita One")
		mouseClick(one)
		// The chips follow one turn of the event loop after the list.
		compare(picker.selectedParticipantsCount, 0)
		tryCompare(picker, "selectedParticipantsCount", 1)
		compare(picker.selectedParticipants, ["sip:rita1@x.example"])
		tryCompare(picker.participantList, "count", 1)
		compare(testCase.countText(picker), "1 selected participant")
		mouseClick(testCase.rowOf(contacts, "Rita Two"))
		tryCompare(picker, "selectedParticipantsCount", 2)
		compare(picker.selectedParticipants, ["sip:rita1@x.example", "sip:rita2@x.example"])
		tryCompare(picker.participantList, "count", 2)
		compare(testCase.countText(picker), "2 selected participants")
		verify(testCase.marked(one))
		// A chip's remove button: the chip goes and the contact's mark with it.
		screenHelper.waitForFrame(picker.participantList)
		mouseClick(findChild(testCase.chip(picker, 0), "removeChipButton"))
		tryCompare(picker, "selectedParticipants", ["sip:rita2@x.example"])
		verify(!testCase.marked(one))
		verify(testCase.marked(testCase.rowOf(contacts, "Rita Two")))
		compare(findChild(testCase.chip(picker, 0), "removeChipButton").Accessible.name.indexOf("Remove participant"), 0)
	}

	// From the keyboard alone: the typing goes to the search bar, Down enters the list at the header of its first
	// section with rows and then its rows, and Space picks the current one.
	function test_keyboardPick() {
		const picker = testCase.makePicker()
		picker.forceActiveFocus()
		for (const key of [Qt.Key_R, Qt.Key_I, Qt.Key_T, Qt.Key_A])
			keyClick(key)
		compare(picker.searchBar.textField.text, "rita")
		const list = picker.contactList
		tryCompare(list, "searchBarText", "rita", 2000)
		tryCompare(list, "loading", false, 10000)
		const contacts = findChild(list, "contactsList")
		tryCompare(contacts, "count", 2, 10000)
		keyClick(Qt.Key_Down)
		verify(contacts.headerItem.activeFocus)
		verify(findChild(contacts.headerItem, "headerExpandButton").activeFocus)
		keyClick(Qt.Key_Down)
		verify(contacts.itemAtIndex(0).activeFocus)
		const address = contacts.itemAtIndex(0).searchResultItem.core.defaultAddress
		keyClick(Qt.Key_Space)
		tryCompare(picker, "selectedParticipants", [address])
	}

	// Filled from a meeting that holds one address twice: two chips, and one removal takes both.
	function test_duplicateAddress() {
		const meeting = createTemporaryObject(meetingComponent, testCase)
		meeting.core.resetParticipants(["sip:rita1@x.example", "sip:rita2@x.example", "sip:rita1@x.example"])
		const picker = testCase.makePicker({conferenceInfoGui: meeting})
		tryCompare(picker, "selectedParticipantsCount", 3)
		tryCompare(picker.participantList, "count", 3)
		const contacts = testCase.rows(picker, "")
		verify(testCase.marked(testCase.rowOf(contacts, "Rita One")))
		screenHelper.waitForFrame(picker.participantList)
		mouseClick(findChild(testCase.chip(picker, 2), "removeChipButton"))
		tryCompare(picker, "selectedParticipants", ["sip:rita2@x.example"])
		compare(picker.participantList.count, 1)
		// The meeting is the host's to change.
		compare(meeting.core.participantCount, 3)
	}

	// A host's assignment replaces the choice, marks included.
	function test_hostAssignment() {
		const picker = testCase.makePicker()
		const contacts = testCase.rows(picker, "rita")
		picker.selectedParticipants = ["sip:rita2@x.example"]
		verify(testCase.marked(testCase.rowOf(contacts, "Rita Two")))
		verify(!testCase.marked(testCase.rowOf(contacts, "Rita One")))
		mouseClick(testCase.rowOf(contacts, "Rita One"))
		tryCompare(picker, "selectedParticipants", ["sip:rita2@x.example", "sip:rita1@x.example"])
		picker.selectedParticipants = []
		verify(!testCase.marked(testCase.rowOf(contacts, "Rita One")))
		tryCompare(picker.participantList, "count", 0)
	}

	function test_ownAddressNeverOffered() {
		const picker = testCase.makePicker()
		const list = picker.contactList
		findChild(picker.searchBar, "searchField").text = "picker-me"
		tryCompare(picker.searchBar, "text", "picker-me")
		tryCompare(list, "loading", false, 10000)
		for (const name of ["favoritesList", "contactsList", "suggestionsList"]) {
			const section = findChild(list, name)
			for (let i = 0; i < section.count; ++i) {
				const row = section.itemAtIndex(i)
				verify(!row || String(row.addressFromFilter).indexOf("picker-me@") < 0, name)
			}
		}
		compare(list.count, 0)
		compare(findChild(picker, "emptyListText").text, "No result found…")
		compare(findChild(picker, "emptyListText").visible, true)
	}

	// Chips come above the list: the rows stay where they were on the screen, so that the next click lands on the
	// row under the pointer. The first row of chips has its room from the start; a second one moves the list down
	// and scrolls it as far, in a short list and in a long one scrolled down.
	function test_rowsStayUnderThePointer_data() {
		return [
			{tag: "short list", search: "rita", first: "Rita One", next: "Rita Two"},
			{tag: "long list, scrolled", search: "row", scroll: true, first: "Row 0012", next: "Row 0013"}
		]
	}
	function test_rowsStayUnderThePointer(data) {
		const picker = testCase.makePicker()
		const contacts = testCase.rows(picker, data.search)
		const list = picker.contactList
		if (data.scroll) {
			const row = testCase.rowOf(contacts, "Row 0010")
			list.contentY = row.mapToItem(list.contentItem, 0, 0).y
		}
		const next = testCase.rowOf(contacts, data.next)
		const at = next.mapToItem(null, 0, 0).y
		mouseClick(testCase.rowOf(contacts, data.first))
		tryCompare(picker.participantList, "count", 1)
		screenHelper.waitForFrame(picker.participantList, 200)
		compare(next.mapToItem(null, 0, 0).y, at, "the next row where it was")
		// Clicked where it was, the row under the pointer is chosen.
		mouseClick(testCase.rowOf(contacts, data.next))
		tryCompare(picker, "selectedParticipantsCount", 2)
		verify(testCase.marked(next))
		// A second row of chips: the list moves down, its rows stay.
		const band = picker.participantList.height
		const guests = picker.selectedParticipants.slice()
		for (let i = 0; i < 8; ++i)
			guests.push("sip:guest" + i + "@x.example")
		picker.selectedParticipants = guests
		tryVerify(() => picker.participantList.height > band)
		screenHelper.waitForFrame(picker, 200)
		compare(next.mapToItem(null, 0, 0).y, at, "the next row where it was, under two rows of chips")
		// The chips go: the rows stay again.
		picker.selectedParticipants = []
		tryCompare(picker.participantList, "height", band)
		screenHelper.waitForFrame(picker, 200)
		compare(next.mapToItem(null, 0, 0).y, at, "the next row where it was, the chips gone")
	}

	// A name longer than its chip ends with an ellipsis and shows whole in a tip under the pointer.
	function test_longChipName() {
		const picker = testCase.makePicker({selectedParticipants: ["sip:bob.bus@x.example", "sip:rita1@x.example"]})
		tryCompare(picker.participantList, "count", 2)
		tryVerify(() => testCase.chip(picker, 0) !== null && testCase.chip(picker, 1) !== null)
		const longName = findChild(testCase.chip(picker, 0), "chipName")
		const shortName = findChild(testCase.chip(picker, 1), "chipName")
		tryCompare(longName, "text", "Bob Busybody-Barrington")
		tryCompare(shortName, "text", "Rita One")
		// Laid out at the next polish after the text came: under load that is after the text's compare.
		tryVerify(() => longName.truncated)
		verify(!shortName.truncated)
		verify(longName.width <= picker.participantList.cellWidth)
		const tip = findChild(testCase.chip(picker, 0), "chipNameTip")
		compare(tip.visible, false)
		mouseMove(longName, longName.width / 2, longName.height / 2)
		tryCompare(tip, "visible", true)
		compare(tip.text, "Bob Busybody-Barrington")
		mouseMove(shortName, shortName.width / 2, shortName.height / 2)
		tryCompare(tip, "visible", false)
		verify(!findChild(testCase.chip(picker, 1), "chipNameTip").visible)
	}

	// Many chips: the grid stops at a third of the picker's height and scrolls.
	function test_chipsStopAtAThird() {
		const picker = testCase.makePicker()
		const many = []
		for (let i = 0; i < 40; ++i)
			many.push("sip:guest" + i + "@x.example")
		picker.selectedParticipants = many
		tryCompare(picker.participantList, "count", 40)
		tryCompare(picker.participantList, "height", picker.height / 3)
		verify(picker.participantList.contentHeight > picker.participantList.height)
		verify(findChild(picker.participantList, "participantsScrollBar").visible)
		picker.selectedParticipants = many.slice(0, 2)
		tryVerify(() => picker.participantList.height < picker.height / 3)
		compare(findChild(picker.participantList, "participantsScrollBar").visible, false)
	}
}
