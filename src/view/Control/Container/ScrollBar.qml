import QtQuick
import QtQuick.Controls.Basic as Control
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// A thin rounded thumb and no track. The thumb never fades: it shows exactly while the bar is visible, so users
// that must hide it when the content fits bind visible or policy themselves.
Control.ScrollBar {
	id: mainItem

	property color color: DefaultStyle.grey_850

	padding: 0
	contentItem: Rectangle {
		implicitWidth: Utils.getSizeWithScreenRatio(6)
		// More than half the width at every ratio, so both ends stay round.
		radius: Utils.getSizeWithScreenRatio(32)
		color: mainItem.color
	}
}
