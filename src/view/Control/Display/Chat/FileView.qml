import QtQuick
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The tile of one chat file attachment; no implicit size, its user sizes it. For now a plain tile with the
// file's name; the thumbnails, the transfer ring and the presses come with the chat message views.
Item {
	id: mainItem

	property ChatMessageContentGui contentGui: null

	Rectangle {
		anchors.fill: parent
		visible: mainItem.contentGui !== null
		color: DefaultStyle.grey_0
		border.color: DefaultStyle.main2_200
		border.width: Utils.getSizeWithScreenRatio(1)
		radius: Utils.getSizeWithScreenRatio(10)
		Text {
			anchors.fill: parent
			anchors.margins: Utils.getSizeWithScreenRatio(8)
			horizontalAlignment: Text.AlignHCenter
			verticalAlignment: Text.AlignVCenter
			maximumLineCount: 3
			text: mainItem.contentGui?.core?.name ?? ""
		}
	}
}
