import QtQuick
import QtQuick.Window
import QtTest
import ViewTest
import Kestrova

// The desktop popup window under Xvfb (ctest entry tst_view.DesktopPopup.<size>): a real top-level window that
// shows by itself, stays on top and never takes the focus. A file of its own: closing top-level windows of the
// test run is best left to the end of a process.
ViewTestCase {
	id: testCase
	name: "DesktopPopup"
	when: windowShown
	visible: true
	width: 400
	height: 300

	Component {
		id: desktopComponent
		DesktopPopup {
			property alias clicks: card.clicks
			x: 40
			y: 40
			Rectangle {
				id: card
				property int clicks: 0
				width: 180
				height: 90
				color: "#4FAE80"
				MouseArea {
					anchors.fill: parent
					onClicked: card.clicks++
				}
			}
		}
	}
	Component {
		id: emptyDesktopComponent
		DesktopPopup {}
	}

	function test_desktopPopup() {
		const before = screenHelper.focusWindow()
		// Top-level windows of their own, as the notifier makes them.
		const popup = createTemporaryObject(desktopComponent, null)
		verify(popup !== null)
		// Shown without being asked, at its content's size.
		tryCompare(popup, "visible", true)
		compare(popup.width, 180)
		compare(popup.height, 90)
		verify(popup.flags & Qt.WindowStaysOnTopHint)
		verify(popup.flags & Qt.WindowDoesNotAcceptFocus)
		verify(popup.flags & Qt.FramelessWindowHint)
		verify(Qt.colorEqual(popup.color, "transparent"))
		tryVerify(() => popup.contentItem.width === 180, 5000)
		// A click reaches the content, and the focus stays where it was.
		mouseClick(popup.contentItem, 90, 45)
		tryCompare(popup, "clicks", 1)
		wait(200)
		verify(screenHelper.focusWindow() === before, "focus window changed")
		verify(screenHelper.focusWindow() !== popup)

		const empty = createTemporaryObject(emptyDesktopComponent, null)
		compare(empty.width, 0)
		compare(empty.height, 0)
		compare(empty.visible, true)
		verify(screenHelper.focusWindow() === before)
	}
}
