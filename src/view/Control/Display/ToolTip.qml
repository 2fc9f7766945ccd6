import QtQuick
import QtQuick.Controls.Basic as Control
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The tool tip's look for explicit instances; the attached ToolTip.text of other items stays Qt's own.
Control.ToolTip {
	id: mainItem

	delay: 1000
	clip: true

	// Only the background is translucent: the text over it is opaque.
	background: Rectangle {
		id: tooltipBackground
		color: DefaultStyle.main2_200
		opacity: 0.7
		radius: Utils.getSizeWithScreenRatio(15)
	}
	contentItem: Text {
		text: mainItem.text
		color: DefaultStyle.main2_600
		width: tooltipBackground.width
		wrapMode: Text.Wrap
		elide: Text.ElideRight
	}
}
