import QtQuick
import QtTest
import ViewTest
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The titled action group: rows and their separators by place in the list, hover, clicks and colours.
ViewTestCase {
	id: testCase
	name: "ChatInfoActionsGroup"
	when: windowShown
	visible: true
	width: 400
	height: 400

	Component {
		id: groupComponent
		ChatInfoActionsGroup {
			width: 360
			title: "Other actions"
		}
	}

	function entry(text, visible, action) {
		return {icon: AppIcons.trashCan, visible: visible, text: text, color: DefaultStyle.main2_600,
		        showRightArrow: false, action: action || (() => {})}
	}
	function make(entries) {
		const group = createTemporaryObject(groupComponent, testCase, {entries: entries})
		verify(group)
		screenHelper.waitForFrame(group, 200)
		return group
	}
	// The visual children of that name, in order (a repeater's rows are not object children of the group).
	function children(root, name) {
		const found = []
		const walk = item => {
			for (let i = 0; i < item.children.length; ++i) {
				const child = item.children[i]
				if (child.objectName === name)
					found.push(child)
				walk(child)
			}
		}
		walk(root)
		return found
	}

	function init() {
		mouseMove(testCase, testCase.width - 1, testCase.height - 1)
	}

	function test_rows_data() {
		return [
			{tag: "empty", shown: [], separators: []},
			{tag: "one entry", shown: [true], separators: [false]},
			{tag: "first two of three hidden", shown: [false, false, true], separators: [true, true, false]},
			{tag: "last hidden", shown: [true, true, false], separators: [true, true, false]}
		]
	}
	function test_rows(data) {
		const group = make(data.shown.map((shown, i) => testCase.entry("entry " + i, shown)))
		const rows = children(group, "entryRow")
		const separators = children(group, "entrySeparator")
		compare(rows.length, data.shown.length)
		compare(rows.map(row => row.visible), data.shown)
		compare(separators.map(line => line.visible), data.separators)
		const box = findChild(group, "groupBox")
		const shownRows = data.shown.filter(shown => shown).length
		const shownLines = data.separators.filter(shown => shown).length
		compare(box.height, shownRows * Utils.getSizeWithScreenRatio(56) + shownLines * Utils.getSizeWithScreenRatio(1))
		compare(findChild(group, "groupTitle").text, "Other actions")
		// The lines of hidden entries stand above the shown one.
		if (data.tag === "first two of three hidden") {
			const third = rows[2].mapToItem(box, 0, 0).y
			verify(separators[0].mapToItem(box, 0, 0).y < third)
			verify(separators[1].mapToItem(box, 0, 0).y < third)
			compare(separators[0].width, box.width - Utils.getSizeWithScreenRatio(30))
		}
	}

	function test_hoverAndClick() {
		const clicks = []
		const group = make([entry("first", true, () => clicks.push("first")), entry("second", true, () => clicks.push("second"))])
		const rows = children(group, "entryRow")
		const labels = children(group, "entryLabel")
		compare(labels[0].font.pixelSize, Typography.p1.pixelSize)
		mouseMove(rows[0], rows[0].width / 2, rows[0].height / 2)
		tryCompare(labels[0].font, "pixelSize", Typography.p1b.pixelSize)
		compare(labels[1].font.pixelSize, Typography.p1.pixelSize)
		mouseMove(rows[1], rows[1].width / 2, rows[1].height / 2)
		tryCompare(labels[0].font, "pixelSize", Typography.p1.pixelSize)
		compare(labels[1].font.pixelSize, Typography.p1b.pixelSize)
		mouseClick(rows[1])
		compare(clicks, ["second"])
		// A new list rebuilds the rows, none hovered.
		mouseMove(testCase, testCase.width - 1, testCase.height - 1)
		group.entries = [entry("third", true)]
		compare(children(group, "entryLabel")[0].font.pixelSize, Typography.p1.pixelSize)
	}

	function test_colours() {
		const group = make([{icon: AppIcons.trashCan, visible: true, text: "Delete history", color: DefaultStyle.danger_500_main,
		                     showRightArrow: true, action: () => {}}])
		verify(Qt.colorEqual(findChild(group, "entryLabel").color, DefaultStyle.danger_500_main))
		verify(Qt.colorEqual(findChild(group, "entryIcon").colorizationColor, DefaultStyle.danger_500_main))
		const arrow = findChild(group, "entryArrow")
		verify(arrow.visible)
		verify(Qt.colorEqual(arrow.colorizationColor, DefaultStyle.danger_500_main))
		verify(Qt.colorEqual(findChild(group, "groupTitle").color, DefaultStyle.main2_600))
		compare(findChild(group, "entryLabel").textFormat, Text.PlainText)
	}
}
