import QtQuick
import QtTest
import ViewTest
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// One contact section over a real search of contacts stored through the SDK layer: the letter groups, the keys
// between the header and the rows, a selection that waits for its row (and stops waiting), the clicks and the
// multi-selection requests.
ViewTestCase {
	id: testCase
	name: "ContactListView"
	when: windowShown
	visible: true
	width: 600
	height: 900

	Item {
		id: mainWindow
		property var callStarter: function(address, options) {}
	}
	MagicSearchProxy {
		id: search
		sourceFlags: KestrovaEnums.MagicSearchSource.Friends
		aggregationFlag: KestrovaEnums.MagicSearchAggregation.Friend
	}
	Component {
		id: sectionComponent
		Item {
			id: holder
			property alias section: section
			property var passed: []
			width: 500
			height: 800
			Keys.onPressed: event => holder.passed = holder.passed.concat([event.key])
			ContactListView {
				id: section
				width: parent.width
				height: implicitHeight
				title: "Contacts"
				model: rows
				MagicSearchProxy {
					id: rows
					parentProxy: search
					filterType: MagicSearchProxy.FilteringTypes.App
				}
			}
		}
	}
	SignalSpy {
		id: spy
	}
	SignalSpy {
		id: ready
		target: search
		signalName: "initialized"
	}
	SignalSpy {
		id: processed
		target: search
		signalName: "resultsProcessed"
	}

	// A row's check mark, made only while it shows.
	function marked(row) {
		const mark = findChild(row, "selectionMark")
		return mark !== null && mark.visible
	}
	function initTestCase() {
		accountHelper.addStoredContacts([
			{name: "alice", addresses: ["sip:alice@sect.example", "sip:alice.work@sect.example"]},
			{name: "Adam", addresses: ["sip:adam@sect.example"]},
			{name: "bob", addresses: ["sip:bob@sect.example"]},
			{name: "Eve", addresses: ["sip:eve@sect.example"]},
			{name: "Émile", addresses: ["sip:emile@sect.example"]},
			{name: "Zoe", addresses: ["sip:zoe@sect.example"]},
		])
		tryCompare(ready, "count", 1, 10000)
		processed.clear()
		search.searchText = "sect.example"
		processed.wait(10000)
	}
	function cleanupTestCase() {
		accountHelper.removeAppContacts()
		appHelper.waitForSdkThread()
	}
	function cleanup() {
		spy.clear()
		spy.target = null
	}

	function makeSection(properties) {
		const holder = createTemporaryObject(sectionComponent, testCase)
		verify(holder)
		for (const key in properties || {})
			holder.section[key] = properties[key]
		tryCompare(holder.section, "count", 6)
		tryVerify(() => holder.section.itemAtIndex(5) !== null)
		return holder
	}

	function test_letterGroups() {
		const section = testCase.makeSection().section
		const names = []
		const letters = []
		for (let i = 0; i < section.count; ++i) {
			const row = section.itemAtIndex(i)
			names.push(row.displayName)
			letters.push(findChild(row, "initialText").opacity)
		}
		// By name, letter case and accents apart, as the proxy orders them: Adam and alice share their letter, an
		// accented E is among the e's.
		compare(names, ["Adam", "alice", "bob", "Émile", "Eve", "Zoe"])
		compare(letters, [1, 0, 1, 1, 0, 1])
		compare(section.itemAtIndex(1).initial, "a")
		compare(section.itemAtIndex(3).initial, "e")
		// A name that starts beyond U+FFFF: its letter is the whole first character, not half of it.
		compare(section.itemAtIndex(0).initialOf("\uD83D\uDE00 Smiley"), "\uD83D\uDE00")
		compare(section.itemAtIndex(0).initialOf(""), "")
		// Every row keeps the column, shown or not.
		compare(findChild(section.itemAtIndex(1), "contents").x, findChild(section.itemAtIndex(0), "contents").x)
	}

	function test_keys() {
		const holder = testCase.makeSection()
		const section = holder.section
		section.selectIndex(0)
		const first = section.itemAtIndex(0)
		verify(first.activeFocus)
		compare(section.highlightedContact, first.searchResultItem)
		verify(first.isSelected)
		keyClick(Qt.Key_Up)
		verify(section.headerItem.activeFocus)
		verify(findChild(section.headerItem, "headerExpandButton").activeFocus)
		compare(section.currentIndex, -1)
		compare(section.highlightedContact, null)
		verify(!first.isSelected)
		compare(holder.passed, [])
		// Up on the header goes on to the holder.
		keyClick(Qt.Key_Up)
		compare(holder.passed, [Qt.Key_Up])
		keyClick(Qt.Key_Down)
		verify(section.itemAtIndex(0).activeFocus)
		compare(section.currentIndex, 0)
		for (let i = 1; i < 6; ++i)
			keyClick(Qt.Key_Down)
		compare(section.currentIndex, 5)
		verify(section.itemAtIndex(5).activeFocus)
		keyClick(Qt.Key_Down)
		compare(holder.passed, [Qt.Key_Up, Qt.Key_Down])
		// Folded: the header holds the focus and Down goes on.
		section.expanded = false
		section.selectIndex(2)
		compare(section.currentIndex, -1)
		verify(section.headerItem.activeFocus)
		keyClick(Qt.Key_Down)
		compare(holder.passed, [Qt.Key_Up, Qt.Key_Down, Qt.Key_Down])
	}

	function test_highlightFromElsewhere() {
		const section = testCase.makeSection().section
		section.highlightedContact = section.itemAtIndex(3).searchResultItem
		compare(section.currentIndex, 3)
		verify(section.itemAtIndex(3).isSelected)
		verify(!section.itemAtIndex(2).isSelected)
	}

	// A selection made before its row exists waits for it, and only while it can still come.
	function test_pendingSelection_data() {
		return [
			{tag: "rows come", end: "rows", selected: true},
			{tag: "section hidden", end: "hide", selected: false},
			{tag: "model reset", end: "reset", selected: false},
		]
	}
	function test_pendingSelection(data) {
		const holder = createTemporaryObject(sectionComponent, testCase)
		const section = holder.section
		section.model.maxDisplayItems = 0
		compare(section.count, 0)
		verify(!section._pendingTimer.running)
		section.selectIndex(5)
		verify(section._moveToIndex)
		verify(section._pendingTimer.running)
		compare(section.highlightedContact, null)
		if (data.end === "hide") {
			section.visible = false
		} else if (data.end === "reset") {
			// A new result set.
			processed.clear()
			search.forceUpdate()
			processed.wait(10000)
		} else {
			section.model.maxDisplayItems = 6
		}
		if (data.selected) {
			tryVerify(() => section.highlightedContact !== null, 10000)
			compare(section.highlightedContact.core, section.itemAtIndex(5).searchResultItem.core)
			compare(section.currentIndex, 5)
			verify(section.itemAtIndex(5).activeFocus)
		} else {
			verify(!section._moveToIndex)
			verify(!section._pendingTimer.running)
			// Nothing comes later either.
			section.visible = true
			section.model.maxDisplayItems = 6
			tryCompare(section, "count", 6)
			wait(300)
			compare(section.highlightedContact, null)
		}
		verify(!section._pendingTimer.running)
	}

	function test_clicks_data() {
		return [
			{tag: "left", button: Qt.LeftButton, selected: 1},
			{tag: "right", button: Qt.RightButton, selected: 0},
		]
	}
	function test_clicks(data) {
		const section = testCase.makeSection({showContactMenu: false}).section
		spy.target = section
		spy.signalName = "contactSelected"
		const row = section.itemAtIndex(2)
		mouseClick(row, row.width / 2, row.height / 2, data.button)
		compare(spy.count, data.selected)
		compare(section.highlightedContact, data.selected ? row.searchResultItem : null)
		compare(section.currentIndex, data.selected ? 2 : -1)
	}

	// The ring of the row the keyboard is on goes as the pointer goes down on a row, or on one of its buttons,
	// whether a click follows or not: no row shows it after the pointer. The focus stays until a click, and the
	// keys bring the ring back.
	function test_pressEndsTheRing_data() {
		return [
			{tag: "row, released on it", button: "", away: false, selected: 1},
			{tag: "row, released off it", button: "", away: true, selected: 0},
			{tag: "call button of a row", button: "callButton", away: false, selected: 0},
			{tag: "call button, released off it", button: "callButton", away: true, selected: 0},
		]
	}
	function test_pressEndsTheRing(data) {
		const section = testCase.makeSection({showContactMenu: false, showActions: data.button.length > 0}).section
		spy.target = section
		spy.signalName = "contactSelected"
		const ring = index => findChild(section.itemAtIndex(index), "focusRing")
		const rings = () => [0, 1, 2, 3, 4, 5].filter(index => ring(index).visible)
		section.selectIndex(0, Qt.TabFocusReason)
		compare(rings(), [0])
		const row = section.itemAtIndex(2)
		const target = data.button.length > 0 ? findChild(row, data.button) : row
		verify(target)
		mousePress(target, target.width / 2, target.height / 2)
		compare(rings(), [], "held")
		const y = data.away ? -3 * row.height : target.height / 2
		mouseMove(target, target.width / 2, y)
		compare(rings(), [], "moved")
		mouseRelease(target, target.width / 2, y)
		compare(rings(), [], "released")
		compare(spy.count, data.selected)
		compare(section.currentIndex, data.selected ? 2 : 0)
		keyClick(Qt.Key_Down)
		compare(rings(), [section.currentIndex])
	}

	// The row marks and the section toggles the same address: the one the row shows.
	function test_multiSelection_data() {
		return [
			{tag: "default address", highlight: "", address: "sip:alice@sect.example"},
			{tag: "address the text picked", highlight: "alice.work", address: "sip:alice.work@sect.example"},
		]
	}
	function test_multiSelection(data) {
		const section = testCase.makeSection({multiSelectionEnabled: true, highlightText: data.highlight}).section
		const added = []
		const removed = []
		section.addContactToSelection.connect(address => added.push(address))
		section.removeContactFromSelection.connect(index => removed.push(index))
		const row = section.itemAtIndex(0).displayName === "alice" ? section.itemAtIndex(0) : section.itemAtIndex(1)
		compare(row.displayName, "alice")
		mouseClick(row)
		compare(added, [data.address])
		compare(removed, [])
		section.selectedContacts = ["sip:zoe@sect.example", data.address]
		verify(testCase.marked(row))
		mouseClick(row)
		compare(removed, [1])
		compare(added, [data.address])
	}

	function test_oneRowHovered() {
		const section = testCase.makeSection().section
		const first = section.itemAtIndex(0)
		const second = section.itemAtIndex(1)
		mouseMove(first, first.width / 2, first.height / 2)
		tryCompare(section, "lastMouseContainsIndex", 0)
		// A row that missed the pointer leaving: the one entered last is the only one drawn hovered.
		second.containsMouseChanged(true)
		compare(section.lastMouseContainsIndex, 1)
		first.containsMouseChanged(false)
		compare(section.lastMouseContainsIndex, 1)
		verify(!first.isLastHovered)
		verify(second.isLastHovered)
	}

	function test_headerAndFolding() {
		const section = testCase.makeSection().section
		const button = findChild(section.headerItem, "headerExpandButton")
		compare(button.Accessible.name, "Shrink Contacts")
		const titledHeight = section.headerHeight
		verify(titledHeight > 0)
		const full = section.height
		mouseClick(button)
		verify(!section.expanded)
		compare(button.Accessible.name, "Expand Contacts")
		tryCompare(section, "height", section.headerHeight)
		verify(section.height < full)
		// Hidden and shown again: unfolded.
		section.visible = false
		section.visible = true
		verify(section.expanded)
		// No rows: no title, and none of its parts is made.
		section.model.maxDisplayItems = 0
		tryCompare(section, "count", 0)
		tryCompare(section, "headerHeight", 0)
		compare(findChild(section.headerItem, "titleRow"), null)
		compare(findChild(section.headerItem, "headerExpandButton"), null)
		// Rows again: the title comes back, as high as before, its button taking the header's focus.
		section.model.maxDisplayItems = 20
		tryCompare(section, "count", 6)
		tryCompare(section, "headerHeight", titledHeight)
		const again = findChild(section.headerItem, "headerExpandButton")
		verify(again)
		compare(again.Accessible.name, "Shrink Contacts")
		section.headerItem.forceActiveFocus()
		verify(again.activeFocus)
	}
}
