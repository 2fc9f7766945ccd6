import QtQuick
import QtQuick.Layouts
import Kestrova
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// One notice of a conversation's history between two rules: its text, and its date below it.
RowLayout {
	id: mainItem

	property EventLogGui eventLogGui: null
	readonly property var _core: mainItem.eventLogGui ? mainItem.eventLogGui.core : null

	visible: !!mainItem._core && mainItem._core.handled
	height: Utils.getSizeWithScreenRatio(40)
	spacing: 0

	Rectangle {
		Layout.fillWidth: true
		Layout.preferredWidth: 1
		Layout.preferredHeight: 1
		color: DefaultStyle.main2_200
	}
	ColumnLayout {
		Layout.alignment: Qt.AlignVCenter
		Layout.leftMargin: Utils.getSizeWithScreenRatio(20)
		Layout.rightMargin: Utils.getSizeWithScreenRatio(20)
		spacing: 0
		Text {
			objectName: "eventDetails"
			Layout.alignment: Qt.AlignHCenter
			horizontalAlignment: Text.AlignHCenter
			// Names and subjects in it are the peers' own: plain text.
			text: mainItem._core ? mainItem._core.eventDetails : ""
			color: mainItem._core && mainItem._core.important ? DefaultStyle.danger_500_main : DefaultStyle.main2_500_main
			font.pixelSize: Typography.p3.pixelSize
			font.weight: Typography.p3.weight
		}
		Text {
			objectName: "eventDate"
			Layout.alignment: Qt.AlignHCenter
			horizontalAlignment: Text.AlignHCenter
			text: mainItem._core ? UtilsCpp.toDateTimeString(mainItem._core.timestamp) : ""
			color: DefaultStyle.main2_500_main
			font.pixelSize: Typography.p3.pixelSize
			font.weight: Typography.p3.weight
		}
	}
	Rectangle {
		Layout.fillWidth: true
		Layout.preferredWidth: 1
		Layout.preferredHeight: 1
		color: DefaultStyle.main2_200
	}
}
