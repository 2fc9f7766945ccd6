import QtQuick
import QtTest
import ViewTest
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// DetailLayout: open at creation, folded by its arrow, the content kept.
ViewTestCase {
	id: testCase
	name: "DetailLayout"
	when: windowShown
	visible: true
	width: 500
	height: 500

	Component {
		id: detailComponent
		DetailLayout {
			width: 400
			label: "Details"
			content: Rectangle {
				objectName: "body"
				property int mark: 0
				implicitHeight: 60
			}
		}
	}

	function test_foldKeepsTheContent() {
		const detail = createTemporaryObject(detailComponent, testCase)
		const arrow = findChild(detail, "expandButton")
		const pane = findChild(detail, "contentPane")
		verify(arrow.checked)
		compare(String(arrow.icon.source), AppIcons.upArrow)
		verify(pane.visible)
		const body = detail.content
		body.mark = 7
		const openHeight = detail.implicitHeight
		mouseClick(arrow)
		verify(!pane.visible)
		compare(String(arrow.icon.source), AppIcons.downArrow)
		// Folded, the pane takes no room.
		tryVerify(() => detail.implicitHeight < openHeight - 60)
		mouseClick(arrow)
		verify(pane.visible)
		compare(detail.content, body)
		compare(body.mark, 7)
		tryCompare(detail, "implicitHeight", openHeight)
	}

	function test_actionButton_data() {
		return [
			{tag: "undefined", icon: undefined, shown: false},
			{tag: "null", icon: null, shown: false},
			{tag: "pencil", icon: "image://internal/pencil-simple.svg", shown: true},
		]
	}
	function test_actionButton(data) {
		const detail = createTemporaryObject(detailComponent, testCase)
		detail.icon = data.icon
		const action = findChild(detail, "actionButton")
		compare(action.visible, data.shown)
		if (data.shown) {
			compare(String(action.icon.source), data.icon)
			let clicks = 0
			detail.titleIconClicked.connect(() => ++clicks)
			mouseClick(action)
			compare(clicks, 1)
		}
	}

	function test_keys() {
		const detail = createTemporaryObject(detailComponent, testCase)
		const arrow = findChild(detail, "expandButton")
		arrow.forceActiveFocus(Qt.TabFocusReason)
		keyClick(Qt.Key_Space)
		verify(!arrow.checked)
		keyClick(Qt.Key_Space)
		verify(arrow.checked)
		keyClick(Qt.Key_Down)
		verify(findChild(detail, "contentPane").activeFocus)
	}

	Component {
		id: emptyComponent
		DetailLayout {
			width: 400
		}
	}
	function test_emptyPane() {
		const detail = createTemporaryObject(emptyComponent, testCase)
		const pane = findChild(detail, "contentPane")
		tryCompare(pane, "width", 400)
		tryCompare(pane, "height", 2 * Utils.getSizeWithScreenRatio(17))
	}
}
