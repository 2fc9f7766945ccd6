import QtQuick
import QtQuick.Layouts
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// A 14 by 14 mark of a conversation row; without a picture its place stays empty. Its picture is made the first
// time the mark shows, then kept: a row shows few of its nine marks.
Item {
	id: mark

	property url imageSource
	property color colorizationColor: DefaultStyle.main2_500_main

	Layout.preferredWidth: Utils.getSizeWithScreenRatio(14)
	Layout.preferredHeight: Utils.getSizeWithScreenRatio(14)

	Loader {
		id: picture
		anchors.fill: parent
		active: mark.visible || picture.item !== null
		sourceComponent: EffectImage {
			fillMode: Image.PreserveAspectFit
			imageSource: mark.imageSource
			colorizationColor: mark.colorizationColor
		}
	}
}
