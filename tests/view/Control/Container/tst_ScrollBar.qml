import QtQuick
import QtQuick.Controls.Basic as Control
import QtQuick.Layouts
import QtTest
import ViewTest
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The module's ScrollBar and Section.
ViewTestCase {
	id: testCase
	name: "ScrollBar"
	when: windowShown
	visible: true
	width: 300
	height: 300

	Component {
		id: listComponent
		Item {
			property alias view: view
			property alias bar: bar
			width: 200
			height: 100
			Flickable {
				id: view
				height: 100
				Rectangle {
					width: 150
					height: 400
				}
				Control.ScrollBar.vertical: ScrollBar {
					id: bar
				}
			}
		}
	}
	function test_thumbIsThinAndNeverFades() {
		const holder = createTemporaryObject(listComponent, testCase)
		const bar = holder.bar
		const thumb = bar.contentItem
		screenHelper.waitForFrame(holder)
		compare(bar.padding, 0)
		compare(bar.background, null)
		compare(bar.width, Utils.getSizeWithScreenRatio(6))
		compare(thumb.width, Utils.getSizeWithScreenRatio(6))
		compare(thumb.radius, Utils.getSizeWithScreenRatio(32))
		verify(thumb.radius > thumb.width / 2)
		verify(Qt.colorEqual(thumb.color, DefaultStyle.grey_850))
		fuzzyCompare(thumb.height, bar.height / 4, 1)
		compare(thumb.opacity, 1)
		// Scrolled, then at rest: same thumb, same colour.
		mouseWheel(holder.view, 50, 50, 0, -120)
		tryVerify(function () { return holder.view.contentY > 0 }, 5000)
		compare(bar.active, true)
		tryCompare(bar, "active", false, 5000)
		wait(1000)
		compare(thumb.opacity, 1)
		compare(thumb.visible, true)
		verify(Qt.colorEqual(thumb.color, DefaultStyle.grey_850))
		// The bar can be hidden by its user; bar.color recolours the thumb.
		bar.color = DefaultStyle.main2_400
		verify(Qt.colorEqual(thumb.color, DefaultStyle.main2_400))
	}

	Component {
		id: horizontalComponent
		ScrollBar {
			orientation: Qt.Horizontal
			width: 100
		}
	}
	function test_horizontalBarHasNoImplicitHeight() {
		const bar = createTemporaryObject(horizontalComponent, testCase)
		compare(bar.implicitHeight, 0)
		compare(bar.height, 0)
	}

	Component {
		id: sectionsComponent
		ColumnLayout {
			property alias first: first
			property alias second: second
			property alias empty: empty
			width: 200
			spacing: 0
			Section {
				id: first
				Layout.fillWidth: true
				content: [
					Rectangle {
						implicitWidth: 50
						implicitHeight: 20
					},
					Rectangle {
						implicitWidth: 60
						implicitHeight: 30
					}
				]
			}
			Section {
				id: second
				Layout.fillWidth: true
				content: Rectangle {
					implicitWidth: 40
					implicitHeight: 10
				}
			}
			Section {
				id: empty
				Layout.fillWidth: true
			}
		}
	}
	function line(section) {
		return section.children[section.children.length - 1]
	}
	function test_sectionHeightAndLine() {
		const column = createTemporaryObject(sectionsComponent, testCase)
		screenHelper.waitForFrame(column)
		const one = Utils.getSizeWithScreenRatio(1)
		const spacing = Utils.getSizeWithScreenRatio(15)
		const first = column.first
		compare(first.spacing, spacing)
		compare(first.contentLayout.spacing, Utils.getSizeWithScreenRatio(8))
		// The items given keep their order inside the inner column.
		compare(first.contentLayout.children.length, 2)
		compare(first.contentLayout.children[1].implicitHeight, 30)
		const content = 20 + Utils.getSizeWithScreenRatio(8) + 30
		compare(first.contentLayout.implicitHeight, content)
		compare(first.implicitHeight, content + one + spacing)
		compare(first.height, first.implicitHeight)
		// Content, gap, line; the next section starts under the line.
		compare(line(first).y, content + spacing)
		compare(line(first).height, one)
		compare(line(first).width, 200)
		verify(Qt.colorEqual(line(first).color, DefaultStyle.main2_200))
		compare(column.second.y, first.height)
		compare(column.second.contentLayout.y, 0)
		// Empty: only the line, one spacing below the top.
		compare(column.empty.implicitHeight, one + spacing)
		compare(line(column.empty).y, spacing)
	}
}
