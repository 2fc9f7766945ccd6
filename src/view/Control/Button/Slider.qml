import QtQuick
import QtQuick.Controls.Basic as Control
import Kestrova
import CustomControls 1.0
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The horizontal value slider: a thin grey groove whose covered part carries the theme's gradient, and a white
// round handle with a permanent shadow. The value model, padding and keys are the Qt slider's own.
Control.Slider {
	id: mainItem

	property bool keyboardFocus: FocusHelper.keyboardFocus
	property bool shadowEnabled: mainItem.hovered || (mainItem.activeFocus && !mainItem.keyboardFocus)
	property color borderColor: "transparent"
	property color keyboardFocusedBorderColor: DefaultStyle.main2_900
	property real borderWidth: 0
	property real keyboardFocusedBorderWidth: Utils.getSizeWithScreenRatio(3)

	hoverEnabled: true

	background: Item {
		x: mainItem.leftPadding
		y: mainItem.topPadding + mainItem.availableHeight / 2 - height / 2
		implicitWidth: Utils.getSizeWithScreenRatio(200)
		implicitHeight: Utils.getSizeWithScreenRatio(4)
		width: mainItem.availableWidth
		height: implicitHeight

		Rectangle {
			id: sliderBackground
			objectName: "sliderBackground"
			anchors.fill: parent
			radius: Math.round(height / 2)
			color: DefaultStyle.grey_850

			// The gradient spans the covered part alone, so its whole range shows at any value.
			Rectangle {
				objectName: "coveredPart"
				width: mainItem.visualPosition * sliderBackground.width
				height: sliderBackground.height
				radius: Math.round(height / 2)
				gradient: Gradient {
					orientation: Gradient.Horizontal
					GradientStop {
						position: 0.0
						color: DefaultStyle.main1_300
					}
					GradientStop {
						position: 1.0
						color: DefaultStyle.main1_500_main
					}
				}
			}
		}
		MultiEffect {
			objectName: "grooveShadow"
			anchors.fill: sliderBackground
			source: sliderBackground
			enabled: mainItem.shadowEnabled
			visible: mainItem.shadowEnabled
			shadowEnabled: true
			shadowColor: DefaultStyle.grey_1000
			shadowBlur: 0.1
			shadowOpacity: mainItem.shadowEnabled ? 0.5 : 0.0
		}
	}

	handle: Item {
		x: mainItem.leftPadding + mainItem.visualPosition * (mainItem.availableWidth - width)
		y: mainItem.topPadding + mainItem.availableHeight / 2 - height / 2
		implicitWidth: Utils.getSizeWithScreenRatio(16)
		implicitHeight: Utils.getSizeWithScreenRatio(16)

		Rectangle {
			id: handleRect
			objectName: "handleRect"
			anchors.fill: parent
			radius: Math.round(height / 2)
			color: DefaultStyle.grey_0
			border.color: mainItem.keyboardFocus ? mainItem.keyboardFocusedBorderColor : mainItem.borderColor
			border.width: mainItem.keyboardFocus ? mainItem.keyboardFocusedBorderWidth : mainItem.borderWidth
		}
		MultiEffect {
			objectName: "handleShadow"
			anchors.fill: handleRect
			source: handleRect
			shadowEnabled: true
			shadowColor: DefaultStyle.grey_1000
			shadowBlur: 0.1
			shadowOpacity: 0.5
		}
	}
}
