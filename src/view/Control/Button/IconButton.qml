import QtQuick
import QtQuick.Layouts
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// An icon alone, on a rounded background shown while hovered, pressed or focused. It has no useful implicit
// size: views size it.
Button {
	id: mainItem

	style: ButtonStyle.hoveredBackground
	radius: Utils.getSizeWithScreenRatio(5)
	icon.width: Utils.getSizeWithScreenRatio(24)
	icon.height: Utils.getSizeWithScreenRatio(24)

	background: Rectangle {
		objectName: "iconButtonBackground"
		anchors.fill: parent
		radius: mainItem.radius
		color: mainItem.pressed ? mainItem.pressedColor
		                        : mainItem.hovered || mainItem.hasNavigationFocus ? mainItem.hoveredColor : mainItem.color
		border.color: mainItem.borderColor
	}
	contentItem: EffectImage {
		objectName: "buttonIcon"
		imageSource: mainItem.icon.source
		imageWidth: mainItem.icon.width
		imageHeight: mainItem.icon.height
		colorizationColor: mainItem.pressed ? mainItem.pressedImageColor
		                                    : mainItem.hovered ? mainItem.hoveredImageColor : mainItem.contentImageColor
	}
}
