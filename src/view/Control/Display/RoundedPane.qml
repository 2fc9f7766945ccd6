import QtQuick
import QtQuick.Controls.Basic as Control
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The white rounded card; the user gives the content item, laid out inside the paddings.
Control.Control {
	id: mainItem

	property color backgroundColor: DefaultStyle.grey_0

	padding: Utils.getSizeWithScreenRatio(10)
	background: Rectangle {
		anchors.fill: parent
		radius: Utils.getSizeWithScreenRatio(15)
		color: mainItem.backgroundColor
	}
}
