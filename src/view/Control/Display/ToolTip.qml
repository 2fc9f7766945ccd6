import QtQuick
import QtQuick.Controls.Basic as Control
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The views' tool tip: a translucent rounded card.
Control.ToolTip {
	id: mainItem

	delay: 1000
	clip: true
	background: Rectangle {
		radius: Utils.getSizeWithScreenRatio(15)
		color: DefaultStyle.main2_200
		opacity: 0.7
	}
	contentItem: Text {
		text: mainItem.text
		color: DefaultStyle.main2_600
		wrapMode: Text.Wrap
		elide: Text.ElideRight
	}
}
