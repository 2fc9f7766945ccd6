import QtQuick
import QtQuick.Layouts
import QtQuick.Window
import QtTest
import ViewTest
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// A help row: keys that click, the shadow on hover and focus, nothing when disabled.
ViewTestCase {
	id: testCase
	name: "HelpIconLabelButton"
	when: windowShown
	visible: true
	width: 600
	height: 300

	Component {
		id: rowComponent
		Item {
			property alias entry: entry
			property int parentKeys: 0
			x: 20
			y: 20
			width: 400
			height: 80
			Keys.onPressed: function (event) { parentKeys++ }
			HelpIconLabelButton {
				id: entry
				iconSource: AppIcons.info
				title: "Version"
				subTitle: "1.0"
			}
		}
	}
	Component {
		id: spyComponent
		SignalSpy {}
	}

	function init() {
		mouseMove(testCase, testCase.width - 1, testCase.height - 1)
	}
	function makeRow(properties) {
		const row = createTemporaryObject(rowComponent, testCase)
		for (const key in properties)
			row.entry[key] = properties[key]
		testCase.Window.window.requestActivate()
		tryVerify(function () { return testCase.Window.window.active })
		return row
	}

	function test_keys_data() {
		return [
			{tag: "space", key: Qt.Key_Space, clicks: true},
			{tag: "enter", key: Qt.Key_Enter, clicks: true},
			{tag: "return", key: Qt.Key_Return, clicks: true},
			{tag: "escape", key: Qt.Key_Escape, clicks: false},
			{tag: "a", key: Qt.Key_A, clicks: false}
		]
	}
	function test_keys(data) {
		const row = makeRow({})
		const clicked = createTemporaryObject(spyComponent, testCase, {target: row.entry, signalName: "clicked"})
		row.entry.forceActiveFocus(Qt.TabFocusReason)
		keyClick(data.key)
		compare(clicked.count, data.clicks ? 1 : 0)
		compare(row.parentKeys, data.clicks ? 0 : 1)
		if (!data.clicks)
			return
		// Held down, it clicks again with every repeat.
		keyPress(data.key)
		keyPress(data.key, Qt.NoModifier, -1)
		keyRelease(data.key)
		verify(clicked.count >= 2, String(clicked.count))
	}

	function test_autoRepeat() {
		const row = makeRow({})
		let clicks = 0
		row.entry.clicked.connect(function () { clicks++ })
		row.entry.forceActiveFocus(Qt.TabFocusReason)
		// A repeated press is a press of its own.
		for (let i = 0; i < 3; ++i)
			keyPress(Qt.Key_Space)
		keyRelease(Qt.Key_Space)
		compare(clicks, 3)
	}

	function test_shadow() {
		const row = makeRow({})
		const shadow = findChild(row.entry, "rowShadow")
		compare(shadow.visible, false)
		compare(shadow.shadowEnabled, true)
		mouseMove(row.entry, 10, 10)
		tryCompare(row.entry, "containsMouse", true)
		compare(row.entry.cursorShape, Qt.PointingHandCursor)
		compare(shadow.visible, true)
		compare(shadow.shadowOpacity, 0.5)
		mouseMove(testCase, testCase.width - 1, testCase.height - 1)
		tryCompare(row.entry, "containsMouse", false)
		compare(shadow.visible, false)
		compare(row.entry.cursorShape, Qt.ArrowCursor)
		row.entry.forceActiveFocus(Qt.TabFocusReason)
		compare(shadow.visible, true)
	}

	function test_disabled() {
		const row = makeRow({enabled: false})
		const clicked = createTemporaryObject(spyComponent, testCase, {target: row.entry, signalName: "clicked"})
		const shadow = findChild(row.entry, "rowShadow")
		mouseMove(row.entry, 10, 10)
		mouseClick(row.entry, 10, 10)
		compare(row.entry.containsMouse, false)
		compare(shadow.visible, false)
		row.entry.forceActiveFocus(Qt.TabFocusReason)
		keyClick(Qt.Key_Space)
		compare(clicked.count, 0)
		compare(shadow.visible, false)
	}

	function test_texts() {
		const row = makeRow({})
		const title = findChild(row.entry, "title")
		const subTitle = findChild(row.entry, "subTitle")
		verify(subTitle.visible)
		compare(subTitle.maximumLineCount, 2)
		compare(title.maximumLineCount, 1)
		const withSubtitle = row.entry.height
		row.entry.subTitle = ""
		compare(subTitle.visible, false)
		tryVerify(function () { return row.entry.height < withSubtitle })
	}

	function test_stretchedWithArrow() {
		const row = makeRow({arrowImageVisible: true})
		row.entry.width = 400
		const arrow = findChild(row.entry, "arrowImage")
		verify(arrow.visible)
		compare(String(arrow.imageSource), AppIcons.rightArrow)
		tryCompare(arrow, "width", Utils.getSizeWithScreenRatio(24))
		tryCompare(arrow, "x", 400 - arrow.width)
		compare(row.entry.image.x, 0)
	}

	function test_iconSize() {
		const row = makeRow({subTitle: ""})
		compare(row.entry.image.width, Utils.getSizeWithScreenRatio(32))
		const high = row.entry.height
		row.entry.iconSize = Utils.getSizeWithScreenRatio(24)
		compare(row.entry.image.width, Utils.getSizeWithScreenRatio(24))
		tryVerify(function () { return row.entry.height < high })
		// The alias reaches the leading icon only.
		row.entry.image.colorizationColor = "#FF0000"
		verify(Qt.colorEqual(row.entry.image.colorizationColor, "#FF0000"))
		verify(Qt.colorEqual(findChild(row.entry, "arrowImage").colorizationColor, DefaultStyle.main2_600))
	}
}
