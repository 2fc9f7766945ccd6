import QtQuick
import QtQuick.Controls.Basic as Control
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The red disc with a count of waiting items; hidden for 0 and below, "99+" above 99.
Control.Control {
	id: mainItem

	property int unread: 0

	visible: unread > 0
	width: Utils.getSizeWithScreenRatio(14)
	height: Utils.getSizeWithScreenRatio(14)

	background: Item {
		Rectangle {
			id: disc
			anchors.fill: parent
			radius: width / 2
			color: DefaultStyle.danger_500_main
		}
		MultiEffect {
			id: shadow
			anchors.fill: disc
			source: disc
			shadowEnabled: true
			shadowColor: DefaultStyle.grey_1000
			shadowBlur: 1
			shadowOpacity: 0.15
			z: mainItem.z - 1
		}
	}
	contentItem: Text {
		width: mainItem.availableWidth
		height: mainItem.availableHeight
		verticalAlignment: Text.AlignVCenter
		horizontalAlignment: Text.AlignHCenter
		color: DefaultStyle.grey_0
		font.pixelSize: Utils.getSizeWithScreenRatio(10)
		// Shrinks the font until "99+" fits in the disc; Qt's floor for that (12 px) is above the font itself. Not
		// while hidden: fitting lays the text out at every size it tries, each a font loaded for nothing.
		fontSizeMode: mainItem.visible ? Text.Fit : Text.FixedSize
		minimumPixelSize: 1
		text: !mainItem.visible ? "" : mainItem.unread > 99 ? "99+" : String(mainItem.unread)
	}
}
