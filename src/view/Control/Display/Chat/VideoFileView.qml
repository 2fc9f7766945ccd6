import QtQuick
import Kestrova
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The only video of a message: a dark panel with a play icon; nothing decodes or plays here, a press opens it.
Rectangle {
	id: mainItem

	property ChatMessageContentGui contentGui

	color: DefaultStyle.grey_1000

	EffectImage {
		anchors.centerIn: parent
		width: Utils.getSizeWithScreenRatio(24)
		height: Utils.getSizeWithScreenRatio(24)
		imageSource: AppIcons.playFill
		colorizationColor: DefaultStyle.main2_0
	}
	FileOpenArea {
		contentGui: mainItem.contentGui
	}
}
