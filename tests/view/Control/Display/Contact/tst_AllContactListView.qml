import QtQuick
import QtTest
import ViewTest
import Kestrova
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The contact picker over contacts stored through the SDK layer and the default account's past calls: the
// search text it makes of the bar's, the favourites only on an empty bar, the paging that holds the suggestions
// back until the last contact, Up and Down across the sections, one highlight for them all, a contact selected
// by address or once created, and the multi-selection.
ViewTestCase {
	id: testCase
	name: "AllContactListView"
	when: windowShown
	visible: true
	width: 600
	height: 900

	Item {
		id: mainWindow
		property var callStarter: function(address, options) {}
	}
	Component {
		id: pickerComponent
		// 630 design pixels: a first page of 20 rows (twice the 63-pixel rows it shows) at any screen ratio.
		AllContactListView {
			width: 500
			height: Utils.getSizeWithScreenRatio(630)
		}
	}
	Component {
		id: contactComponent
		FriendGui {}
	}
	SignalSpy {
		id: spy
	}

	function initTestCase() {
		callHelper.useViewerAccount()
		callHelper.clearCallLogs()
	}
	function cleanup() {
		accountHelper.removeAppContacts()
		callHelper.clearCallLogs()
		spy.clear()
		spy.target = null
		appHelper.waitForSdkThread()
	}

	// A picker whose first search has come back.
	function picker(properties) {
		const item = createTemporaryObject(pickerComponent, testCase, properties || {})
		verify(item)
		testCase.settle(item)
		return item
	}
	function settle(item) {
		tryCompare(item, "loading", false, 10000)
	}
	// The picker searches again, as after a change of the sources.
	function searchAgain(item) {
		spy.target = item.mainModel
		spy.signalName = "resultsProcessed"
		spy.clear()
		item.mainModel.forceUpdate()
		spy.wait(10000)
		spy.target = null
		spy.clear()
	}
	function section(item, name) {
		return findChild(item, name)
	}

	function test_searchText_data() {
		return [
			{tag: "text", onEmpty: true, pause: false, bar: "ann", text: "ann"},
			{tag: "text, no search on empty", onEmpty: false, pause: false, bar: "ann", text: "ann"},
			{tag: "empty", onEmpty: true, pause: false, bar: "", text: "*"},
			{tag: "empty, no search on empty", onEmpty: false, pause: false, bar: "", text: "first"},
			{tag: "paused text", onEmpty: true, pause: true, bar: "ann", text: "first", resumed: "ann"},
			{tag: "paused text, no search on empty", onEmpty: false, pause: true, bar: "ann", text: "first",
			 resumed: "ann"},
			{tag: "paused empty", onEmpty: true, pause: true, bar: "", text: "first", resumed: "*"},
			{tag: "paused empty, no search on empty", onEmpty: false, pause: true, bar: "", text: "first",
			 resumed: "first"},
		]
	}
	function test_searchText(data) {
		const item = createTemporaryObject(pickerComponent, testCase, {searchOnEmpty: data.onEmpty})
		compare(item.searchText, data.onEmpty ? "*" : "")
		item.searchBarText = "first"
		compare(item.searchText, "first")
		compare(item.mainModel.searchText, "first")
		testCase.settle(item)
		item.pauseSearch = data.pause
		item.searchBarText = data.bar
		compare(item.searchText, data.text)
		// An unchanged search text starts nothing.
		compare(item.loading, data.text !== "first")
		if (data.pause) {
			item.pauseSearch = false
			compare(item.searchText, data.resumed)
		}
		compare(item.highlightText, item.searchText)
	}

	function test_favouritesOnlyOnAnEmptyBar() {
		accountHelper.addStoredContacts([
			{name: "Fave One", addresses: ["sip:fave1@example.org"], starred: true},
			{name: "Fave Two", addresses: ["sip:fave2@example.org"]},
		])
		const item = testCase.picker()
		testCase.searchAgain(item)
		const favorites = testCase.section(item, "favoritesList")
		const contacts = testCase.section(item, "contactsList")
		tryVerify(() => favorites.count >= 1)
		tryVerify(() => favorites.visible)
		verify(Array.from({length: favorites.count}, (_, i) => favorites.itemAtIndex(i).displayName).indexOf("Fave One") >= 0)
		item.searchBarText = "fave"
		compare(favorites.count, 0)
		verify(!favorites.visible)
		testCase.settle(item)
		compare(contacts.count, 2)
		compare(item.count, contacts.count + testCase.section(item, "suggestionsList").count)
		// The starred contact is in both sections on the empty bar, and counts twice.
		item.searchBarText = ""
		testCase.settle(item)
		testCase.searchAgain(item)
		tryVerify(() => favorites.count >= 1)
		compare(item.count, favorites.count + contacts.count + testCase.section(item, "suggestionsList").count)
	}

	function test_paging() {
		accountHelper.addNumberedContacts("Pick", 200)
		callHelper.addCallLogs("pastcall", 3)
		const item = testCase.picker({sourceFlags: KestrovaEnums.MagicSearchSource.Friends
		                                           | KestrovaEnums.MagicSearchSource.CallLogs,
		                              showFavorites: false})
		testCase.searchAgain(item)
		const contacts = testCase.section(item, "contactsList")
		const suggestions = testCase.section(item, "suggestionsList")
		tryCompare(contacts, "count", 20)
		compare(suggestions.count, 0)
		// Hidden once the view has taken the removal in.
		tryVerify(() => !suggestions.visible)
		tryVerify(() => contacts.itemAtIndex(0) !== null)
		const firstPageHeight = item.contentHeight
		item.contentY = item.contentHeight - item.height
		tryCompare(contacts, "count", 50)
		compare(suggestions.count, 0)
		// At the bottom the last rows are made and the first let go; a row's letter group still reads the row
		// above, made or not.
		tryVerify(() => item.contentHeight > firstPageHeight)
		item.contentY = item.contentHeight - item.height
		tryVerify(() => contacts.itemAtIndex(49) !== null)
		compare(contacts.itemAtIndex(0), null)
		const firstMade = Array.from({length: 50}, (_, i) => i).find(i => contacts.itemAtIndex(i) !== null)
		verify(contacts.itemAtIndex(firstMade - 1) === null)
		compare(contacts.itemAtIndex(firstMade).previousInitial, "p")
		// Down to the last contact, step by step; then the suggestions come.
		tryVerify(() => {
			if (suggestions.count > 0)
				return true
			item.contentY = 0
			item.contentY = item.contentHeight - item.height
			return false
		}, 20000)
		verify(contacts.count >= 200)
		// The past calls are among them (other cases' calls may be too).
		tryVerify(() => Array.from({length: suggestions.count}, (_, i) => suggestions.model.getAt(i))
		                     .filter(row => row && row.core.defaultAddress.indexOf("sip:pastcall") === 0).length === 3)
		// A new result set starts both again at one page.
		testCase.searchAgain(item)
		tryCompare(contacts, "count", 20)
		compare(suggestions.count, 0)
		// Folded contacts let the suggestions through at once.
		const other = testCase.picker({sourceFlags: KestrovaEnums.MagicSearchSource.Friends
		                                            | KestrovaEnums.MagicSearchSource.CallLogs,
		                               showFavorites: false})
		const otherContacts = testCase.section(other, "contactsList")
		const otherSuggestions = testCase.section(other, "suggestionsList")
		tryCompare(otherContacts, "count", 20)
		compare(otherSuggestions.count, 0)
		otherContacts.expanded = false
		tryVerify(() => otherSuggestions.count >= 3)
		otherContacts.expanded = true
		tryCompare(otherSuggestions, "count", 0)
	}

	// A new result set comes to a section hidden while it had no rows: its rows are made at their height, so it
	// makes those the picker shows and the one around, not every row of its page, nor any twice.
	function test_newResultsMakeTheRowsInView() {
		accountHelper.addNumberedContacts("Seen", 60)
		const item = testCase.picker({sourceFlags: KestrovaEnums.MagicSearchSource.Friends, showFavorites: false})
		const list = testCase.section(item, "contactsList")
		tryCompare(list, "count", 20)
		// The rows the section holds as it takes the reset in, and every row it makes till the results are in.
		let inReset = 0
		const atReset = () => {
			const rows = Array.from({length: list.count}, (_, i) => list.itemAtIndex(i)).filter(row => row !== null)
			inReset = Math.max(inReset, rows.length)
		}
		// Those of the first search may be handed the new contacts: not made again.
		const before = new Set()
		const made = new Set()
		const track = () => {
			const children = list.contentItem.children
			for (let i = 0; i < children.length; ++i)
				if (children[i].searchResultItem !== undefined && !before.has(children[i]))
					made.add(children[i])
		}
		const children = list.contentItem.children
		for (let i = 0; i < children.length; ++i)
			before.add(children[i])
		list.model.modelReset.connect(atReset)
		list.contentItem.childrenChanged.connect(track)
		testCase.searchAgain(item)
		tryCompare(list, "count", 20)
		verify(screenHelper.waitForFrame(item))
		list.model.modelReset.disconnect(atReset)
		list.contentItem.childrenChanged.disconnect(track)
		const pitch = Utils.getSizeWithScreenRatio(56) + list.spacing
		const inView = Math.ceil((item.height + 2 * item._madeAround) / pitch)
		verify(inReset > 0 && inReset <= inView, "rows made in the reset: " + inReset + ", in view: " + inView)
		verify(made.size <= inView, "rows made: " + made.size + ", in view: " + inView)
		for (let i = 0; i < list.count; ++i) {
			const row = list.itemAtIndex(i)
			if (row)
				compare(row.height, Utils.getSizeWithScreenRatio(56), "row " + i)
		}
	}

	// Paging down puts the rows it lets go of aside and hands them later contacts: each row made shows its own
	// contact (name, letter group, address, initials), and a menu open on a row put aside is closed.
	// Rows with initials only, and rows with pictures (every third contact has one) among them.
	function test_rowsHandedOn_data() {
		return [
			{tag: "initials", pictures: false},
			{tag: "pictures", pictures: true},
		]
	}
	function test_rowsHandedOn(data) {
		const contacts = []
		for (let i = 0; i < 90; ++i) {
			const letter = String.fromCharCode(97 + Math.floor(i / 7))
			const local = letter + "hand" + String(i).padStart(2, "0")
			const contact = {name: letter.toUpperCase() + "hand " + String(i).padStart(2, "0"),
			                 addresses: ["sip:" + local + "@example.org"]}
			if (data.pictures && i % 3 === 1)
				contact.photo = String(directoryHelper.makePicture(local + ".png"))
			contacts.push(contact)
		}
		accountHelper.addStoredContacts(contacts)
		const item = testCase.picker({sourceFlags: KestrovaEnums.MagicSearchSource.Friends, showFavorites: false})
		testCase.searchAgain(item)
		const list = testCase.section(item, "contactsList")
		tryCompare(list, "count", 20)
		tryVerify(() => list.itemAtIndex(0) !== null)
		const first = list.itemAtIndex(0)
		first.openContactMenu()
		tryVerify(() => first.friendPopup !== null && first.friendPopup.popup.opened)
		const menu = first.friendPopup.popup
		// Each row seen, with the index it showed.
		const seen = []
		const look = () => {
			for (let i = 0; i < list.count; ++i) {
				const row = list.itemAtIndex(i)
				if (row)
					seen.push([row, i])
			}
		}
		look()
		// Once the row with the menu has left the view (let go of, put aside or handed on), its menu is not left
		// open.
		let menuLeftOpen = false
		tryVerify(() => {
			if (list.count >= 90 && list.itemAtIndex(89) !== null)
				return true
			item.contentY = item.contentHeight - item.height
			look()
			if (list.itemAtIndex(0) !== first && menu.opened === true)
				menuLeftOpen = true
			return false
		}, 20000)
		verify(!menuLeftOpen)
		compare(list.itemAtIndex(0), null)
		let shown = 0
		let handedOn = 0
		for (let i = 0; i < list.count; ++i) {
			const row = list.itemAtIndex(i)
			if (!row)
				continue
			++shown
			if (seen.some(([earlier, index]) => earlier === row && index !== i))
				++handedOn
			const core = list.model.getAt(i).core
			compare(row.displayName, core.fullName)
			compare(findChild(row, "addressText").text, core.defaultAddress)
			// A row just handed on makes its avatar's page (its picture or its initials) with the next frames.
			if (core.pictureUri !== "") {
				tryVerify(() => findChild(row, "pictureImage") !== null, 5000, core.fullName)
				compare(String(findChild(row, "pictureImage").source), core.pictureUri)
				compare(findChild(row, "initialItem"), null, core.fullName)
			} else {
				tryVerify(() => findChild(row, "initialItem") !== null, 5000, core.fullName)
				compare(findChild(row, "initialItem").initials, UtilsCpp.getInitials(core.fullName))
				compare(findChild(row, "pictureImage"), null, core.fullName)
			}
			compare(row.previousInitial, row.initialOf(list.model.getAt(i - 1).core.fullName))
			compare(findChild(row, "initialText").opacity, i % 7 === 0 ? 1 : 0, core.fullName)
			compare(row.isSelected, false)
		}
		verify(shown > 5, shown)
		verify(handedOn > 0)
	}

	// Rows handed on as the column scrolls take no focus: the row the user is on keeps it, in the view or out of it.
	function test_focusWhileRowsHandedOn() {
		accountHelper.addNumberedContacts("Keep", 60)
		const item = testCase.picker({sourceFlags: KestrovaEnums.MagicSearchSource.Friends, showFavorites: false})
		testCase.searchAgain(item)
		const list = testCase.section(item, "contactsList")
		tryCompare(list, "count", 20)
		tryVerify(() => list.itemAtIndex(0) !== null)
		list.selectIndex(5)
		const focused = list.itemAtIndex(5)
		verify(focused.activeFocus)
		const pitch = list.itemAtIndex(1).y - list.itemAtIndex(0).y
		// Two rows a time: the rows let go of at the top are handed to those coming in at the bottom.
		for (let step = 1; step <= 2; ++step) {
			item.contentY = 2 * step * pitch
			list.forceLayout()
			wait(0)
			compare(list.itemAtIndex(5), focused)
			verify(focused.activeFocus, "step " + step)
			compare(focused.displayName, list.model.getAt(5).core.fullName)
		}
		// Out of the view it stays the list's current row, with the focus; no row of another contact takes it.
		item.contentY = 14 * pitch
		list.forceLayout()
		tryVerify(() => list.itemAtIndex(5) === null)
		for (let i = 0; i < list.count; ++i) {
			const row = list.itemAtIndex(i)
			verify(!row || !row.activeFocus, "row " + i)
		}
		compare(list.currentItem, focused)
		verify(focused.activeFocus)
		compare(focused.displayName, list.model.getAt(5).core.fullName)
	}

	function test_keysAcrossSections() {
		accountHelper.addStoredContacts([
			{name: "Wrap A", addresses: ["sip:wrapa@example.org"]},
			{name: "Wrap B", addresses: ["sip:wrapb@example.org"]},
		])
		const item = testCase.picker()
		item.searchBarText = "wrap"
		testCase.settle(item)
		const contacts = testCase.section(item, "contactsList")
		const suggestions = testCase.section(item, "suggestionsList")
		compare(contacts.count, 2)
		// The typed text is a suggestion of its own.
		compare(suggestions.count, 1)
		item.forceActiveFocus()
		keyClick(Qt.Key_Down)
		verify(contacts.headerItem.activeFocus)
		compare(contacts.currentIndex, -1)
		compare(item.highlightedContact, null)
		keyClick(Qt.Key_Down)
		verify(contacts.itemAtIndex(0).activeFocus)
		keyClick(Qt.Key_Down)
		verify(contacts.itemAtIndex(1).activeFocus)
		keyClick(Qt.Key_Down)
		verify(suggestions.headerItem.activeFocus)
		keyClick(Qt.Key_Down)
		verify(suggestions.itemAtIndex(0).activeFocus)
		compare(item.highlightedContact, suggestions.itemAtIndex(0).searchResultItem)
		// From the last row of the last section, round to the first header.
		keyClick(Qt.Key_Down)
		verify(contacts.headerItem.activeFocus)
		compare(item.highlightedContact, null)
		keyClick(Qt.Key_Up)
		verify(suggestions.itemAtIndex(0).activeFocus)
		// Nothing focused: Up goes to the last contact.
		item.forceActiveFocus()
		keyClick(Qt.Key_Up)
		verify(contacts.itemAtIndex(1).activeFocus)
		// Nothing anywhere: the keys stay unhandled.
		item.searchBarText = "nobody-has-this-text"
		item.sourceFlags = KestrovaEnums.MagicSearchSource.Friends
		testCase.searchAgain(item)
		compare(item.count, 0)
		compare(item.findNextList(contacts, 0, 1), null)
	}

	// Tab walks each section's header, then its rows as one stop; Shift+Tab walks back the same way. The focused
	// row shows the ring, and Enter selects it.
	function test_tabAcrossSections() {
		accountHelper.addStoredContacts([
			{name: "Tab A", addresses: ["sip:taba@example.org"]},
			{name: "Tab B", addresses: ["sip:tabb@example.org"]},
		])
		const item = testCase.picker()
		item.searchBarText = "tab"
		testCase.settle(item)
		const contacts = testCase.section(item, "contactsList")
		const suggestions = testCase.section(item, "suggestionsList")
		compare(contacts.count, 2)
		compare(suggestions.count, 1)
		const ring = (list, index) => findChild(list.itemAtIndex(index), "focusRing")
		const button = (list) => findChild(list.headerItem, "headerExpandButton")
		button(contacts).forceActiveFocus(Qt.TabFocusReason)
		keyClick(Qt.Key_Tab)
		verify(contacts.itemAtIndex(0).activeFocus)
		verify(ring(contacts, 0).visible)
		keyClick(Qt.Key_Down)
		verify(ring(contacts, 1).visible)
		keyClick(Qt.Key_Tab)
		verify(button(suggestions).activeFocus, "Tab from a row goes on to the next header")
		keyClick(Qt.Key_Tab)
		verify(suggestions.itemAtIndex(0).activeFocus)
		verify(ring(suggestions, 0).visible)
		spy.target = item
		spy.signalName = "contactSelected"
		keyClick(Qt.Key_Enter)
		compare(spy.count, 1)
		compare(spy.signalArguments[0][0], suggestions.itemAtIndex(0).searchResultItem)
		keyClick(Qt.Key_Backtab)
		verify(button(suggestions).activeFocus)
		keyClick(Qt.Key_Backtab)
		verify(contacts.itemAtIndex(1).activeFocus, "Shift+Tab from a header goes to the current row above")
		verify(ring(contacts, 1).visible)
		keyClick(Qt.Key_Backtab)
		verify(button(contacts).activeFocus)
		// A folded section has no rows to go to.
		keyClick(Qt.Key_Space)
		verify(!contacts.expanded)
		keyClick(Qt.Key_Tab)
		verify(button(suggestions).activeFocus)
	}

	function test_oneHighlightForAllSections() {
		accountHelper.addStoredContacts([{name: "Star Both", addresses: ["sip:starboth@example.org"],
		                                  starred: true}])
		const item = testCase.picker()
		testCase.searchAgain(item)
		const favorites = testCase.section(item, "favoritesList")
		const contacts = testCase.section(item, "contactsList")
		const rowOf = (list) => {
			for (let i = 0; i < list.count; ++i)
				if (list.itemAtIndex(i).displayName === "Star Both")
					return list.itemAtIndex(i)
			return null
		}
		tryVerify(() => rowOf(favorites) !== null && rowOf(contacts) !== null)
		spy.target = item
		spy.signalName = "contactSelected"
		mouseClick(rowOf(favorites))
		compare(spy.count, 1)
		verify(rowOf(favorites).isSelected)
		verify(rowOf(contacts).isSelected)
		compare(contacts.currentIndex, contacts.model.findFriendIndexByAddress("sip:starboth@example.org"))
		// A new result set clears it.
		testCase.searchAgain(item)
		compare(item.highlightedContact, null)
		compare(contacts.currentIndex, -1)
	}

	function test_selectContact() {
		accountHelper.addNumberedContacts("Pick", 200)
		const item = testCase.picker({showFavorites: false})
		testCase.searchAgain(item)
		const contacts = testCase.section(item, "contactsList")
		tryCompare(contacts, "count", 20)
		const row = item.selectContact("sip:pick0045@example.org")
		verify(row >= 45)
		tryVerify(() => item.highlightedContact !== null, 10000)
		compare(item.highlightedContact.core.defaultAddress, "sip:pick0045@example.org")
		compare(contacts.currentIndex, row)
		verify(contacts.count > row)
		verify(contacts.itemAtIndex(row).activeFocus)
		// Scrolled to it.
		const y = contacts.y + contacts.headerHeight + contacts.itemAtIndex(row).y
		tryVerify(() => item.contentY <= y && y + contacts.itemAtIndex(row).height <= item.contentY + item.height, 10000)
		// Down from it: the row below takes the focus, made in time.
		keyClick(Qt.Key_Down)
		compare(contacts.currentIndex, row + 1)
		verify(contacts.itemAtIndex(row + 1).activeFocus)
		compare(item.selectContact("sip:nobody@example.org"), -1)
		// Up with nothing focused: the last row, brought in and selected.
		item.contentY = 0
		const last = contacts.count - 1
		verify(contacts.itemAtIndex(last) === null)
		item.forceActiveFocus()
		keyClick(Qt.Key_Up)
		compare(contacts.currentIndex, last)
		verify(contacts.itemAtIndex(last).activeFocus)
	}

	function test_createdContactSelected() {
		const item = testCase.picker()
		const contact = createTemporaryObject(contactComponent, testCase)
		contact.core.givenName = "Newly"
		contact.core.familyName = "Made"
		contact.core.appendAddress("sip:newly.made@example.org")
		tryCompare(contact.core.addresses, "length", 1, 10000)
		contact.core.save()
		tryVerify(() => item.highlightedContact !== null, 10000)
		compare(item.highlightedContact.core.defaultAddress, "sip:newly.made@example.org")
		const contacts = testCase.section(item, "contactsList")
		compare(contacts.itemAtIndex(contacts.currentIndex).searchResultItem.core.defaultAddress,
		        "sip:newly.made@example.org")
		// Gone before the contact's object is: a removal still on its way when the object went was dropped, and the
		// contact stayed for the tests after.
		contact.core.remove()
		tryCompare(contacts, "count", 0, 10000)
	}

	function test_multiSelection() {
		const item = testCase.picker({multiSelectionEnabled: true})
		const added = []
		const removed = []
		item.contactAddedToSelection.connect(address => added.push(address))
		item.contactRemovedFromSelection.connect(address => removed.push(address))
		item.addContactToSelection("sip:a@example.org")
		item.addContactToSelection("sip:b@example.org")
		item.addContactToSelection("sip:a@example.org")
		compare(item.selectedContacts, ["sip:a@example.org", "sip:b@example.org"])
		compare(added, ["sip:a@example.org", "sip:b@example.org"])
		item.removeContactFromSelection(-1)
		item.removeSelectedContactByAddress("sip:c@example.org")
		compare(removed, [])
		item.removeSelectedContactByAddress("sip:a@example.org")
		compare(removed, ["sip:a@example.org"])
		item.removeContactFromSelection(0)
		compare(removed, ["sip:a@example.org", "sip:b@example.org"])
		compare(item.selectedContacts, [])
		// Single selection: nothing is kept.
		item.multiSelectionEnabled = false
		item.addContactToSelection("sip:a@example.org")
		compare(item.selectedContacts, [])
	}

	function test_firstContact() {
		accountHelper.addStoredContacts([{name: "First Of All", addresses: ["sip:firstofall@example.org"]}])
		const item = testCase.picker({showFavorites: false})
		item.searchBarText = "firstofall"
		testCase.settle(item)
		compare(item.getFirstContact().searchResultItem.core.defaultAddress, "sip:firstofall@example.org")
		item.sourceFlags = KestrovaEnums.MagicSearchSource.Friends
		item.searchBarText = "nobody-has-this-text"
		testCase.settle(item)
		compare(item.getFirstContact(), null)
		compare(item.haveContacts, false)
	}
}
