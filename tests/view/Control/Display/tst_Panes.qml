import QtQuick
import QtQuick.Layouts
import QtTest
import ViewTest
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// RoundedPane, GradientRectangle, HorizontalBar and the module's Flickable.
ViewTestCase {
	id: testCase
	name: "Panes"
	when: windowShown
	visible: true
	width: 300
	height: 300

	Component {
		id: paneComponent
		RoundedPane {
			contentItem: Rectangle {
				implicitWidth: 100
				implicitHeight: 50
			}
		}
	}
	function test_roundedPane() {
		const pane = createTemporaryObject(paneComponent, testCase)
		const padding = Utils.getSizeWithScreenRatio(10)
		compare(pane.padding, padding)
		compare(pane.implicitWidth, 100 + 2 * padding)
		compare(pane.implicitHeight, 50 + 2 * padding)
		compare(pane.contentItem.x, padding)
		compare(pane.background.radius, Utils.getSizeWithScreenRatio(15))
		verify(Qt.colorEqual(pane.background.color, DefaultStyle.grey_0))
		pane.backgroundColor = DefaultStyle.grey_100
		verify(Qt.colorEqual(pane.background.color, DefaultStyle.grey_100))
		// A hidden background keeps the paddings.
		pane.background.visible = false
		compare(pane.padding, padding)
		compare(pane.contentItem.y, padding)
	}

	Component {
		id: gradientComponent
		GradientRectangle {
			width: 100
			height: 40
		}
	}
	function test_gradientRectangle() {
		const item = createTemporaryObject(gradientComponent, testCase, {radius: 15})
		const border = item.children[0]
		const fill = border.children[0]
		compare(border.width, 100)
		compare(border.radius, 15)
		compare(fill.radius, 15)
		const inset = Utils.getSizeWithScreenRatio(1)
		compare(fill.x, inset)
		compare(fill.width, 100 - 2 * inset)
		compare(item.borderGradient.orientation, Gradient.Horizontal)
		verify(Qt.colorEqual(item.borderGradient.stops[0].color, DefaultStyle.grey_0))
		verify(Qt.colorEqual(item.borderGradient.stops[1].color, DefaultStyle.grey_100))
		// No fill colour or gradient given: white. No border width: the fill covers everything.
		verify(Qt.colorEqual(item.color, "white"))
		verify(!item.gradient)
		item.borderWidth = 0
		compare(fill.width, 100)
		compare(fill.height, 40)
	}

	Component {
		id: barsComponent
		ColumnLayout {
			property alias bar: bar
			property alias below: below
			width: 200
			spacing: 0
			Rectangle {
				Layout.fillWidth: true
				implicitHeight: 20
			}
			HorizontalBar {
				id: bar
			}
			Rectangle {
				id: below
				Layout.fillWidth: true
				implicitHeight: 20
			}
		}
	}
	function test_horizontalBarIsOnePixelAcrossTheLayout() {
		const column = createTemporaryObject(barsComponent, testCase)
		screenHelper.waitForFrame(column)
		compare(column.bar.height, 1)
		compare(column.bar.width, 200)
		compare(column.below.y, 21)
		verify(Qt.colorEqual(column.bar.color, DefaultStyle.main2_500_main))
	}

	Component {
		id: flickableComponent
		Item {
			property alias view: view
			width: 200
			height: 100
			Flickable {
				id: view
				height: 100
				Rectangle {
					id: child
					objectName: "child"
					width: 150
					height: 300
				}
			}
		}
	}
	function test_flickableContentFollowsItsChildren() {
		const holder = createTemporaryObject(flickableComponent, testCase)
		const view = holder.view
		compare(view.width, 200)
		compare(view.clip, true)
		compare(view.flickableDirection, Flickable.VerticalFlick)
		compare(view.contentWidth, 150)
		compare(view.contentHeight, 300)
		const child = findChild(view, "child")
		child.height = 500
		compare(view.contentHeight, 500)
		// Scrolls to the last pixel of the content.
		view.contentY = 400
		compare(view.atYEnd, true)
		child.destroy()
		tryCompare(view, "contentHeight", 0)
		compare(view.contentWidth, 0)
	}
	function test_flickableScrollsOnlyVertically() {
		const holder = createTemporaryObject(flickableComponent, testCase)
		const view = holder.view
		findChild(view, "child").width = 600
		screenHelper.waitForFrame(holder)
		mouseDrag(view, 150, 90, -100, -60)
		tryVerify(function () { return !view.moving }, 5000)
		compare(view.contentX, 0)
		verify(view.contentY > 0, "contentY " + view.contentY)
	}
}
