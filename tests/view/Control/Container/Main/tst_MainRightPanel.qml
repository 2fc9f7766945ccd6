import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic as Control
import QtTest
import ViewTest
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The frame of the large detail panels.
ViewTestCase {
	id: testCase
	name: "MainRightPanel"
	when: windowShown
	visible: true
	width: 500
	height: 500

	function s(size) {
		return Utils.getSizeWithScreenRatio(size)
	}

	Component {
		id: panelComponent
		MainRightPanel {
			property alias field: field
			width: 400
			height: 400
			headerContentItem: Text {
				text: "Edit contact"
			}
			content: Item {
				anchors.fill: parent
				Control.TextField {
					id: field
					x: 20
					y: 20
				}
			}
		}
	}
	function makePanel() {
		const panel = createTemporaryObject(panelComponent, testCase)
		verify(panel)
		screenHelper.waitForFrame(panel)
		return panel
	}
	function area(panel) {
		return findChild(panel, "rightPanelContent")
	}

	function test_layout() {
		const panel = makePanel()
		const header = panel.header
		const content = area(panel)
		compare(panel.spacing, 0)
		compare(header.topPadding, s(30))
		compare(header.bottomPadding, s(24))
		compare(header.leftPadding, s(32))
		compare(header.rightPadding, s(32))
		compare(header.height, header.contentItem.implicitHeight + s(30) + s(24))
		compare(header.width, 400)
		compare(content.y, header.height)
		compare(content.height, 400 - header.height)
		compare(header.z, content.z + 1)
		verify(Qt.colorEqual(content.color, DefaultStyle.grey_100))
		// The click catcher comes first, what the user gives after it.
		compare(content.children.length, 2)
		verify(content.children[0] instanceof MouseArea)
		const shadow = findChild(panel, "headerShadow")
		compare(shadow.shadowEnabled, true)
		compare(shadow.shadowOpacity, 0.05)
		compare(shadow.shadowBlur, 1)
		compare(shadow.shadowVerticalOffset, s(10))
		verify(Qt.colorEqual(shadow.shadowColor, DefaultStyle.grey_1000))

		panel.panelColor = DefaultStyle.grey_0
		verify(Qt.colorEqual(content.color, DefaultStyle.grey_0))
		content.z = 5
		compare(header.z, 6)

		// Without its header the content fills the panel.
		header.visible = false
		screenHelper.waitForFrame(panel)
		compare(content.y, 0)
		compare(content.height, 400)
	}

	function test_clicksAndFocus() {
		const panel = makePanel()
		const field = panel.field
		const content = area(panel)
		mouseClick(field)
		compare(field.activeFocus, true, "a click on the field focuses it")
		// A right click on the empty area changes nothing; a left click ends the editing.
		mouseClick(content, content.width - 10, content.height - 10, Qt.RightButton)
		compare(field.activeFocus, true)
		mouseClick(content, content.width - 10, content.height - 10, Qt.MiddleButton)
		compare(field.activeFocus, true)
		mouseClick(content, content.width - 10, content.height - 10)
		compare(field.activeFocus, false)
		compare(content.activeFocus, true)
		// A click on the header does not reach the content area.
		mouseClick(field)
		compare(field.activeFocus, true)
		mouseClick(panel.header, panel.header.width - 5, 5)
		compare(field.activeFocus, true)
	}

	function test_headerHeightFollowsItsContent() {
		const panel = makePanel()
		const content = area(panel)
		const before = content.height
		panel.headerContentItem = createTemporaryQmlObject("import QtQuick; Item { implicitHeight: 80 }", testCase)
		screenHelper.waitForFrame(panel)
		compare(panel.header.height, 80 + s(30) + s(24))
		compare(content.height + panel.header.height, 400)
		verify(content.height < before)
	}
}
