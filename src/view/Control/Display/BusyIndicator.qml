import QtQuick
import QtQuick.Controls.Basic as Control
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The busy icon turning clockwise once every 15 s, only while shown and once its picture has come: a running
// animation on a hidden item, or on one that draws nothing yet, would still draw a frame each time (while a
// page starts, the same picture over and over).
Item {
	id: mainItem

	property color indicatorColor: DefaultStyle.main1_500_main
	property alias indicatorWidth: busyIndicator.width
	property alias indicatorHeight: busyIndicator.height

	width: busyIndicator.width
	height: busyIndicator.height

	Control.BusyIndicator {
		id: busyIndicator
		width: Utils.getSizeWithScreenRatio(60)
		height: width
		running: mainItem.visible
		anchors.centerIn: mainItem
		// The icon covers the whole indicator, whatever the control's own padding.
		contentItem: EffectImage {
			id: busyImage
			objectName: "busyImage"
			imageWidth: mainItem.width
			imageHeight: mainItem.height
			imageSource: AppIcons.busyIndicator
			colorizationColor: mainItem.indicatorColor
			RotationAnimator {
				objectName: "rotation"
				target: busyImage
				from: 0
				to: 360
				duration: 15000
				loops: Animation.Infinite
				running: busyIndicator.running && busyImage.isImageReady
			}
		}
	}
}
