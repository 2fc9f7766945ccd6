import QtQuick
import QtQuick.Layouts
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// A 14 by 14 mark of a conversation row; without a picture its place stays empty. Its picture is made the first
// time the mark shows, then kept: a row shows few of its nine marks. The loader is the mark itself (a row has nine).
Loader {
	id: mark

	property url imageSource
	property color colorizationColor: DefaultStyle.main2_500_main

	Layout.preferredWidth: Utils.getSizeWithScreenRatio(14)
	Layout.preferredHeight: Utils.getSizeWithScreenRatio(14)
	active: mark.visible || mark.item !== null
	sourceComponent: EffectImage {
		fillMode: Image.PreserveAspectFit
		imageSource: mark.imageSource
		colorizationColor: mark.colorizationColor
	}
}
