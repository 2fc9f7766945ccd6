import QtQuick
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The icon element of the views in a colour (compare with ColouredIcon, the same through a bare effect).
EffectImage {
	width: Utils.getSizeWithScreenRatio(40)
	height: Utils.getSizeWithScreenRatio(40)
	imageSource: AppIcons.phone
	colorizationColor: DefaultStyle.main1_500_main
}
