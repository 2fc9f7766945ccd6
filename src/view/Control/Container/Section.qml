import QtQuick
import QtQuick.Layouts
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// A block of content closed by a thin line below it, one spacing under the content.
ColumnLayout {
	id: mainItem

	property alias content: contentLayout.data
	property alias contentLayout: contentLayout

	spacing: Utils.getSizeWithScreenRatio(15)
	implicitHeight: contentLayout.implicitHeight + Utils.getSizeWithScreenRatio(1) + spacing

	ColumnLayout {
		id: contentLayout
		Layout.fillWidth: true
		Layout.fillHeight: true
		spacing: Utils.getSizeWithScreenRatio(8)
	}
	Rectangle {
		Layout.fillWidth: true
		Layout.preferredHeight: Utils.getSizeWithScreenRatio(1)
		width: mainItem.width
		color: DefaultStyle.main2_200
	}
}
