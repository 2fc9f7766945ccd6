import QtQuick
import QtQuick.Layouts
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// A 14 by 14 mark of a conversation row; without a picture its place stays empty.
EffectImage {
	Layout.preferredWidth: Utils.getSizeWithScreenRatio(14)
	Layout.preferredHeight: Utils.getSizeWithScreenRatio(14)
	fillMode: Image.PreserveAspectFit
	colorizationColor: DefaultStyle.main2_500_main
}
