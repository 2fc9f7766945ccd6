import QtQuick
import Kestrova

// An error text that empties itself 5 s after its last change (never, with a delay of 0: its holder clears it).
// It is never hidden: empty, it still takes one line of height in a layout (and no width).
Text {
	id: mainItem

	property bool isVisible: text.length > 0
	// How long a message stays; the tests shorten it.
	property int clearDelayMs: 5000

	color: DefaultStyle.danger_500_main
	font.pixelSize: Typography.b3.pixelSize
	font.weight: Typography.b3.weight

	function clear() {
		autoHideErrorMessage.stop()
		text = ""
	}
	function setText(message: string) {
		if (message.length === 0)
			clear()
		else
			text = message
	}

	// The same text again is no change, so it does not restart the count: a caller that wants a fresh 5 s
	// empties the text first.
	onTextChanged: {
		if (text.length > 0 && mainItem.clearDelayMs > 0)
			autoHideErrorMessage.restart()
	}

	Timer {
		id: autoHideErrorMessage
		interval: mainItem.clearDelayMs
		onTriggered: mainItem.clear()
	}
}
