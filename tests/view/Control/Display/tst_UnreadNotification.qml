import QtQuick
import QtQuick.Layouts
import QtTest
import ViewTest
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

ViewTestCase {
	id: testCase
	name: "UnreadNotification"
	when: windowShown
	visible: true
	width: 200
	height: 200

	Component {
		id: badgeComponent
		UnreadNotification {}
	}

	function test_count_data() {
		return [
			{tag: "-5", unread: -5, visible: false},
			{tag: "-1", unread: -1, visible: false},
			{tag: "0", unread: 0, visible: false},
			{tag: "false", unread: false, visible: false},
			{tag: "1", unread: 1, visible: true, text: "1"},
			{tag: "99", unread: 99, visible: true, text: "99"},
			{tag: "100", unread: 100, visible: true, text: "99+"},
			{tag: "150", unread: 150, visible: true, text: "99+"},
			{tag: "12345", unread: 12345, visible: true, text: "99+"}
		]
	}
	function test_count(data) {
		const badge = createTemporaryObject(badgeComponent, testCase, {unread: data.unread})
		compare(badge.visible, data.visible)
		if (data.visible)
			compare(badge.contentItem.text, data.text)
	}

	function test_followsTheCount() {
		const badge = createTemporaryObject(badgeComponent, testCase, {unread: 5})
		compare(badge.visible, true)
		badge.unread = 0
		compare(badge.visible, false)
		badge.unread = 3
		compare(badge.visible, true)
		compare(badge.contentItem.text, "3")
	}

	function test_look() {
		const badge = createTemporaryObject(badgeComponent, testCase, {unread: 100})
		const size = Utils.getSizeWithScreenRatio(14)
		compare(badge.width, size)
		compare(badge.height, size)
		const label = badge.contentItem
		compare(label.width, size)
		compare(label.height, size)
		compare(label.fontSizeMode, Text.Fit)
		compare(label.horizontalAlignment, Text.AlignHCenter)
		compare(label.verticalAlignment, Text.AlignVCenter)
		verify(Qt.colorEqual(label.color, DefaultStyle.grey_0))
		// "99+" is made to fit inside the disc.
		screenHelper.waitForFrame(badge)
		verify(label.contentWidth <= size, "text " + label.contentWidth + " in " + size)
		compare(label.truncated, false)
		compare(label.lineCount, 1)
	}

	Component {
		id: rowComponent
		RowLayout {
			property alias badge: badge
			UnreadNotification {
				id: badge
				unread: 7
				Layout.preferredWidth: Utils.getSizeWithScreenRatio(14)
				Layout.preferredHeight: Utils.getSizeWithScreenRatio(14)
			}
		}
	}
	function test_sameSizeInALayout() {
		const row = createTemporaryObject(rowComponent, testCase)
		const alone = createTemporaryObject(badgeComponent, testCase, {unread: 7})
		screenHelper.waitForFrame(row)
		compare(row.badge.width, alone.width)
		compare(row.badge.height, alone.height)
	}
}
