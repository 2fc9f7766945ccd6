import QtQuick
import QtQuick.Layouts
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// One change of a conversation's ephemeral messages, framed, centred in its holder; no date.
Rectangle {
	id: mainItem

	property EventLogGui eventLogGui: null
	readonly property var _core: mainItem.eventLogGui ? mainItem.eventLogGui.core : null

	visible: !!mainItem._core && mainItem._core.handled
	anchors.centerIn: parent
	width: contentRow.implicitWidth + Utils.getSizeWithScreenRatio(15)
	height: contentRow.implicitHeight + Utils.getSizeWithScreenRatio(15)
	radius: Utils.getSizeWithScreenRatio(10)
	color: "transparent"
	border.width: Utils.getSizeWithScreenRatio(2)
	border.color: DefaultStyle.main2_200

	RowLayout {
		id: contentRow
		anchors.centerIn: parent
		EffectImage {
			Layout.preferredWidth: Utils.getSizeWithScreenRatio(20)
			Layout.preferredHeight: Utils.getSizeWithScreenRatio(20)
			imageSource: AppIcons.clockCountDown
			colorizationColor: DefaultStyle.main2_400
		}
		Text {
			objectName: "eventDetails"
			text: mainItem._core ? mainItem._core.eventDetails : ""
			color: DefaultStyle.main2_400
			font.pixelSize: Typography.p3.pixelSize
			font.weight: Typography.p3.weight
		}
	}
}
