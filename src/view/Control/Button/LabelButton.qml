import QtQuick
import QtQuick.Layouts
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// A round grey icon button with its caption centred below it; the caption is also the button's accessible name.
// Callers set the icon and the click handler through `button`.
ColumnLayout {
	id: labelButton

	property string label
	property alias button: button
	property alias text: caption

	spacing: Utils.getSizeWithScreenRatio(8)

	Button {
		id: button
		Layout.alignment: Qt.AlignHCenter
		Layout.preferredWidth: Utils.getSizeWithScreenRatio(56)
		Layout.preferredHeight: Utils.getSizeWithScreenRatio(56)
		topPadding: Utils.getSizeWithScreenRatio(16)
		bottomPadding: Utils.getSizeWithScreenRatio(16)
		leftPadding: Utils.getSizeWithScreenRatio(16)
		rightPadding: Utils.getSizeWithScreenRatio(16)
		// More than half the side: a circle.
		radius: Utils.getSizeWithScreenRatio(40)
		style: ButtonStyle.grey
		contentImageColor: DefaultStyle.main2_600
		Accessible.name: labelButton.label
	}
	Text {
		id: caption
		Layout.alignment: Qt.AlignHCenter
		// As wide as the button's column, wrapped and centred.
		Layout.fillWidth: true
		horizontalAlignment: Text.AlignHCenter
		text: labelButton.label
		font.pixelSize: Typography.p1.pixelSize
		font.weight: Typography.p1.weight
	}
}
