import QtQuick
import QtQuick.Window

// The frameless window under the desktop notifications: no background of its own, above the other windows,
// never active. It shows from its creation (its creator calls no show) and takes the size of its first item.
Window {
	id: mainItem

	default property alias content: contentHolder.data

	color: "transparent"
	flags: Qt.WindowStaysOnTopHint | Qt.WindowDoesNotAcceptFocus | Qt.FramelessWindowHint
	opacity: 1.0
	visible: true
	width: contentHolder.children.length > 0 ? contentHolder.children[0].width : 0
	height: contentHolder.children.length > 0 ? contentHolder.children[0].height : 0

	Item {
		id: contentHolder
		objectName: "content"
		anchors.fill: parent
		focus: false
	}
}
