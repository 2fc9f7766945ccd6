import QtQuick
import Kestrova

// Baseline for the icons: the picture alone, in its own colours.
Item {
	width: 27
	height: 27
	Image {
		anchors.fill: parent
		source: AppIcons.phone
		sourceSize: Qt.size(width, height)
	}
}
