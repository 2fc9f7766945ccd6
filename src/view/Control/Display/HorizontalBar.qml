import QtQuick
import QtQuick.Layouts
import Kestrova

// A separator line across a column layout: one device-independent pixel at every screen ratio.
Rectangle {
	height: 1
	Layout.fillWidth: true
	color: DefaultStyle.main2_500_main
}
