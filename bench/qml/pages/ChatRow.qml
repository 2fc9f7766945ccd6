import QtQuick
import Kestrova

// One row of the conversation list, on a list of its own that holds no conversation (the benchmark has none):
// its items, marks, menu button and lookups, with empty texts.
Item {
	id: page
	property int benchIndex: 0
	width: 440
	height: 63
	QtObject {
		id: texts
		property bool loading: false
		property int currentIndex: -1
		property int lastMouseContainsIndex: -1
		property real width: page.width
		property string _writingText: "%1 is writing…"
		property string _draftText: "Draft : %1"
		signal markAllAsRead()
	}
	ChatListRow {
		modelData: null
		index: page.benchIndex
		listView: texts
	}
}
