import QtQuick
import QtQuick.Window
import QtTest
import ViewTest
import Kestrova
import SettingsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The setting rows: a switch or a combo box that shows an owner's property named by the row and writes the user's
// changes into it, with stub owners (every write recorded) and with the program's settings.
ViewTestCase {
	id: testCase
	name: "SettingRows"
	when: windowShown
	visible: true
	width: 600
	height: 500

	// An owner that records every value its properties receive.
	Component {
		id: ownerComponent
		QtObject {
			property bool foo: false
			property var value: null
			property var fooWrites: []
			property var valueWrites: []
			onFooChanged: fooWrites.push(foo)
			onValueChanged: valueWrites.push(value)
		}
	}
	Component {
		id: guiComponent
		QtObject {
			property QtObject core
		}
	}
	Component {
		id: switchComponent
		SwitchSetting {
			x: 10
			y: 10
			width: 400
			titleText: "Title"
		}
	}
	Component {
		id: comboComponent
		ComboSetting {
			x: 10
			y: 10
			width: 300
			height: 40
			textRole: "display_name"
		}
	}

	readonly property var mapEntries: [
		{id: "none", display_name: "None"},
		{id: "srtp", display_name: "SRTP", level: 1},
		{id: "zrtp", display_name: "ZRTP", level: 2}
	]

	function init() {
		mouseMove(testCase, testCase.width - 1, testCase.height - 1)
	}
	function owner(properties) {
		return createTemporaryObject(ownerComponent, testCase, properties || {})
	}
	function switchOf(row) {
		return findChild(row, "switchButton")
	}
	function pick(combo, index) {
		combo.forceActiveFocus()
		keyClick(Qt.Key_Space)
		tryCompare(combo.popup, "opened", true)
		const list = combo.listView
		tryVerify(function () { return list.itemAtIndex(index) !== null })
		mouseClick(list.itemAtIndex(index))
		tryCompare(combo.popup, "visible", false)
	}

	// ---------------------------------------------------------------------------------------------------------
	// SwitchSetting.

	function test_switchReadsAndWrites_data() {
		return [{tag: "owner", gui: false}, {tag: "Gui wrapper", gui: true}]
	}
	function test_switchReadsAndWrites(data) {
		const stub = owner({foo: true})
		stub.fooWrites = []
		const properties = {propertyName: "foo"}
		if (data.gui)
			properties.propertyOwnerGui = createTemporaryObject(guiComponent, testCase, {core: stub})
		else
			properties.propertyOwner = stub
		const row = createTemporaryObject(switchComponent, testCase, properties)
		// Creation reads and writes nothing.
		compare(row.checked, true)
		compare(stub.fooWrites, [])

		// Each click writes the new value, before the row's toggled() handler runs.
		const seen = []
		row.toggled.connect(function () { seen.push(stub.foo) })
		mouseClick(switchOf(row))
		compare(stub.fooWrites, [false])
		mouseClick(switchOf(row))
		compare(stub.fooWrites, [false, true])
		compare(seen, [false, true])

		// A change made elsewhere moves the switch; the armed row writes nothing more than that value.
		stub.foo = false
		compare(row.checked, false)
		compare(stub.fooWrites, [false, true, false])
		stub.foo = true
		compare(row.checked, true)
	}

	function test_switchWithoutOwner() {
		const row = createTemporaryObject(switchComponent, testCase)
		const toggled = createTemporaryObject(spyComponent, testCase, {target: row, signalName: "toggled"})
		compare(row.checked, false)
		mouseClick(switchOf(row))
		compare(row.checked, true)
		compare(toggled.count, 1)
		mouseClick(switchOf(row))
		compare(row.checked, false)
	}

	function test_switchOutsideChangeBeforeAnyToggle() {
		const stub = owner()
		const row = createTemporaryObject(switchComponent, testCase, {propertyOwner: stub, propertyName: "foo"})
		stub.foo = true
		compare(row.checked, true)
		stub.foo = false
		compare(row.checked, false)
		compare(stub.fooWrites, [true, false])
	}

	// Assigned from outside: the switch stops following the owner; an armed row writes the assigned state.
	function test_switchAssignedChecked() {
		const stub = owner()
		const row = createTemporaryObject(switchComponent, testCase, {propertyOwner: stub, propertyName: "foo"})
		row.checked = true
		compare(stub.foo, false)
		mouseClick(switchOf(row))
		compare(stub.foo, false)
		compare(row.checked, false)
		row.checked = true
		compare(stub.foo, true)
	}

	function test_switchTexts_data() {
		return [
			{tag: "title only", subTitle: "", name: "Title ", subTitleVisible: false},
			{tag: "with subtitle", subTitle: "Sub", name: "Title Sub", subTitleVisible: true}
		]
	}
	function test_switchTexts(data) {
		const row = createTemporaryObject(switchComponent, testCase, {subTitleText: data.subTitle})
		compare(findChild(row, "subTitle").visible, data.subTitleVisible)
		compare(switchOf(row).Accessible.name, data.name)
		compare(findChild(row, "title").font.weight, Typography.p2l.weight)
		compare(row.spacing, Utils.getSizeWithScreenRatio(20))
		// The switch sits at the right end of the row.
		const sw = switchOf(row)
		compare(sw.x + sw.width, row.width)
	}

	function test_switchDisabled() {
		const stub = owner()
		const row = createTemporaryObject(switchComponent, testCase,
		                                  {propertyOwner: stub, propertyName: "foo", subTitleText: "Sub"})
		row.enabled = false
		compare(switchOf(row).enabled, false)
		compare(findChild(row, "title").enabled, true)
		compare(findChild(row, "subTitle").enabled, true)
		verify(Qt.colorEqual(findChild(row, "title").color, DefaultStyle.main2_600))
		mouseClick(switchOf(row))
		compare(row.checked, false)
		compare(stub.fooWrites, [])
	}

	// ---------------------------------------------------------------------------------------------------------
	// ComboSetting.

	function test_comboSelection_data() {
		return [
			{tag: "same fields in another order", value: {level: 2, display_name: "ZRTP", id: "zrtp"}, index: 2},
			{tag: "loosely equal field", value: {id: "srtp", display_name: "SRTP", level: "1"}, index: 1},
			{tag: "one field more", value: {id: "zrtp", display_name: "ZRTP", level: 2, extra: 0}, index: -1},
			{tag: "unknown", value: {id: "dtls", display_name: "DTLS"}, index: -1},
			{tag: "empty map", value: {}, index: -1},
			{tag: "null", value: null, index: -1},
			{tag: "undefined", value: undefined, index: -1}
		]
	}
	function test_comboSelection(data) {
		const stub = owner({value: data.value})
		stub.valueWrites = []
		const combo = createTemporaryObject(comboComponent, testCase,
		                                    {propertyOwner: stub, propertyName: "value", entries: testCase.mapEntries})
		compare(combo.currentIndex, data.index)
		compare(stub.valueWrites.length, 0)
	}

	// Nothing to pick: the row says so and is disabled until an entry comes; the owner's value is left alone.
	function test_comboWithoutEntries() {
		const stub = owner({value: {id: "mic", display_name: "Mic"}})
		stub.valueWrites = []
		const combo = createTemporaryObject(comboComponent, testCase,
		                                    {propertyOwner: stub, propertyName: "value", entries: [], emptyText: "No device"})
		verify(!combo.enabled)
		compare(findChild(combo.contentItem, "selectedItemText").text, "No device")
		combo.entries = [{id: "mic", display_name: "Mic"}]
		verify(combo.enabled)
		compare(combo.currentIndex, 0)
		compare(findChild(combo.contentItem, "selectedItemText").text, "Mic")
		compare(stub.valueWrites.length, 0)
	}

	function test_comboFirstEqualEntry() {
		const stub = owner({value: {id: "a", display_name: "A"}})
		const combo = createTemporaryObject(comboComponent, testCase, {
			propertyOwner: stub, propertyName: "value",
			entries: [{id: "b", display_name: "B"}, {display_name: "A", id: "a"}, {id: "a", display_name: "A"}]
		})
		compare(combo.currentIndex, 1)
	}

	function test_comboPickWritesTheWholeEntry_data() {
		return [{tag: "owner", gui: false}, {tag: "Gui wrapper", gui: true}]
	}
	function test_comboPickWritesTheWholeEntry(data) {
		const stub = owner({value: {id: "none", display_name: "None"}})
		stub.valueWrites = []
		const properties = {propertyName: "value", entries: testCase.mapEntries}
		if (data.gui)
			properties.propertyOwnerGui = createTemporaryObject(guiComponent, testCase, {core: stub})
		else
			properties.propertyOwner = stub
		const combo = createTemporaryObject(comboComponent, testCase, properties)
		compare(combo.currentIndex, 0)
		pick(combo, 2)
		compare(stub.valueWrites.length, 1)
		compare(stub.value, testCase.mapEntries[2])
		pick(combo, 1)
		compare(stub.valueWrites.length, 2)
		compare(stub.value, testCase.mapEntries[1])
		// Picking the entry already held writes nothing.
		pick(combo, 1)
		compare(stub.valueWrites.length, 2)
	}

	// After a pick, a value set elsewhere stays: the row neither writes its pick again nor an older value.
	function test_comboKeepsAValueSetElsewhere() {
		const stub = owner({value: testCase.mapEntries[0]})
		const combo = createTemporaryObject(comboComponent, testCase,
		                                    {propertyOwner: stub, propertyName: "value", entries: testCase.mapEntries})
		pick(combo, 1)
		compare(stub.value, testCase.mapEntries[1])
		stub.valueWrites = []
		stub.value = testCase.mapEntries[2]
		wait(0)
		compare(stub.valueWrites.length, 1)
		compare(stub.value, testCase.mapEntries[2])
		compare(combo.currentIndex, 1)
	}

	// Before any pick, the selection follows the owner and nothing is written back, even a value armed before.
	function test_comboFollowsTheOwner() {
		const stub = owner({value: testCase.mapEntries[0]})
		const combo = createTemporaryObject(comboComponent, testCase,
		                                    {propertyOwner: stub, propertyName: "value", entries: testCase.mapEntries})
		stub.valueWrites = []
		stub.value = {id: "zrtp", level: 2, display_name: "ZRTP"}
		compare(combo.currentIndex, 2)
		stub.value = null
		compare(combo.currentIndex, -1)
		stub.value = testCase.mapEntries[1]
		compare(combo.currentIndex, 1)
		compare(stub.valueWrites.length, 3)
	}

	// An empty current value (the owner's value left the list, the list emptied) is never written.
	function test_comboNeverWritesEmpty() {
		const stub = owner({value: testCase.mapEntries[0]})
		const combo = createTemporaryObject(comboComponent, testCase,
		                                    {propertyOwner: stub, propertyName: "value", entries: testCase.mapEntries})
		stub.valueWrites = []
		// The box itself selects the first entry of a new list for a moment: that is no pick either.
		combo.entries = [testCase.mapEntries[1], testCase.mapEntries[2]]
		compare(combo.currentIndex, -1)
		compare(stub.valueWrites, [])
		pick(combo, 0)
		compare(stub.value, testCase.mapEntries[1])
		stub.valueWrites = []
		combo.entries = []
		combo.entries = [{}]
		combo.currentIndex = 0
		wait(0)
		compare(stub.valueWrites, [])
		compare(stub.value, testCase.mapEntries[1])
	}

	// The arrow keys on the closed box are a pick too; the selection keeps following the owner.
	function test_comboArrowKeys() {
		const stub = owner({value: testCase.mapEntries[0]})
		const combo = createTemporaryObject(comboComponent, testCase,
		                                    {propertyOwner: stub, propertyName: "value", entries: testCase.mapEntries})
		const window = testCase.Window.window
		window.requestActivate()
		tryVerify(function () { return window.active })
		combo.forceActiveFocus()
		stub.valueWrites = []
		keyClick(Qt.Key_Down)
		compare(stub.valueWrites.length, 1)
		compare(stub.value, testCase.mapEntries[1])
		stub.value = testCase.mapEntries[2]
		compare(combo.currentIndex, 2)
		compare(stub.valueWrites.length, 2)
	}

	function test_comboStrings() {
		const stub = owner({value: "cam2"})
		const combo = createTemporaryObject(comboComponent, testCase,
		                                    {propertyOwner: stub, propertyName: "value", textRole: "",
		                                     entries: ["cam1", "cam2", "cam3"]})
		compare(combo.currentIndex, 1)
		stub.valueWrites = []
		pick(combo, 0)
		compare(stub.value, "cam1")
		compare(stub.valueWrites, ["cam1"])
	}

	function test_comboLook() {
		const stub = owner({value: testCase.mapEntries[1]})
		const combo = createTemporaryObject(comboComponent, testCase,
		                                    {propertyOwner: stub, propertyName: "value", entries: testCase.mapEntries})
		compare(combo.oneLine, true)
		compare(findChild(combo.contentItem, "selectedItemText").text, "SRTP")
	}

	// ---------------------------------------------------------------------------------------------------------
	// The program's settings as the owner.

	function test_settingsSwitch() {
		const before = SettingsCpp.ipv6Enabled
		const row = createTemporaryObject(switchComponent, testCase, {propertyOwner: SettingsCpp, propertyName: "ipv6Enabled"})
		compare(row.checked, before)
		mouseClick(switchOf(row))
		compare(SettingsCpp.ipv6Enabled, !before)
		compare(SettingsCpp.isSaved, false)
		// Undo moves the switch back.
		SettingsCpp.undo()
		tryCompare(row, "checked", before)
		compare(SettingsCpp.ipv6Enabled, before)
	}

	function test_settingsCombo() {
		const entries = SettingsCpp.mediaEncryptions
		verify(entries.length > 1)
		const current = SettingsCpp.mediaEncryption
		const combo = createTemporaryObject(comboComponent, testCase,
		                                    {propertyOwner: SettingsCpp, propertyName: "mediaEncryption", entries: entries})
		const index = combo.currentIndex
		verify(index >= 0, JSON.stringify(current) + " in " + JSON.stringify(entries))
		const other = (index + 1) % entries.length
		pick(combo, other)
		compare(SettingsCpp.mediaEncryption.id, entries[other].id)
		compare(SettingsCpp.isSaved, false)
		SettingsCpp.undo()
		tryVerify(function () { return SettingsCpp.mediaEncryption.id === current.id })
	}

	Component {
		id: spyComponent
		SignalSpy {}
	}
}
