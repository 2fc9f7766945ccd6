import QtQuick
import Kestrova

// The emoji picker as its popup shows it (393 by 291), browsing: its category bar, the grids in view, the tones.
// Run it with --count 1: one picker is one page.
Rectangle {
	property int benchIndex: 0
	width: 393
	height: 291
	color: "white"
	EmojiPicker {
		anchors.fill: parent
	}
}
