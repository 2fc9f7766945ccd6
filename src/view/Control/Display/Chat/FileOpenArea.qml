import QtQuick
import Kestrova
import UtilsCpp

// The pointer over a large file view: a pointing hand, and a left press opens the file. Other buttons are left
// to the message underneath (its menu).
MouseArea {
	id: mainItem

	property ChatMessageContentGui contentGui

	anchors.fill: parent
	hoverEnabled: true
	acceptedButtons: Qt.LeftButton
	cursorShape: Qt.PointingHandCursor
	onContainsMouseChanged: {
		if (mainItem.containsMouse)
			UtilsCpp.setGlobalCursor(Qt.PointingHandCursor)
		else
			UtilsCpp.restoreGlobalCursor()
	}
	// A file whose content is not what its name says is only shown in its folder.
	onPressed: if (mainItem.contentGui && mainItem.contentGui.core)
		mainItem.contentGui.core.lOpenFile(!UtilsCpp.opensInDefaultApplication(mainItem.contentGui.core.filePath))
}
