import QtQuick
import QtQuick.Controls.Basic as Control
import Kestrova
import CustomControls 1.0
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The on/off control: a pill-shaped track with a round knob, the label after it. The knob follows `checked` alone
// (not the drag position) and slides there in 100 ms; a disabled switch keeps its colours and fades its label.
Control.Switch {
	id: mainItem

	property bool keyboardFocus: FocusHelper.keyboardFocus
	property bool shadowEnabled: mainItem.hovered || (mainItem.activeFocus && !mainItem.keyboardFocus)
	property color borderColor: "transparent"
	property color keyboardFocusedBorderColor: DefaultStyle.main2_900
	property real borderWidth: 0
	property real keyboardFocusedBorderWidth: Utils.getSizeWithScreenRatio(3)

	hoverEnabled: true
	font.pixelSize: Typography.p1.pixelSize
	font.weight: Typography.p1.weight

	indicator: Item {
		id: indicatorItem
		objectName: "indicatorItem"
		x: mainItem.leftPadding
		y: (mainItem.height - height) / 2
		implicitHeight: Utils.getSizeWithScreenRatio(20)
		implicitWidth: Math.round(implicitHeight * 1.6)

		Rectangle {
			id: indicatorBackground
			objectName: "indicatorBackground"
			anchors.fill: parent
			radius: Math.round(height / 2)
			color: mainItem.checked ? DefaultStyle.success_500_main : DefaultStyle.main2_400
			border.color: mainItem.keyboardFocus ? mainItem.keyboardFocusedBorderColor : mainItem.borderColor
			border.width: mainItem.keyboardFocus ? mainItem.keyboardFocusedBorderWidth : mainItem.borderWidth

			Rectangle {
				objectName: "knob"
				property real margin: Math.round((indicatorBackground.height - height) / 2)
				height: Math.round(indicatorBackground.height * 0.6)
				width: height
				radius: Math.round(height / 2)
				color: DefaultStyle.grey_0
				anchors.verticalCenter: parent.verticalCenter
				x: mainItem.checked ? indicatorBackground.width - width - margin : margin
				Behavior on x {
					NumberAnimation {
						duration: 100
					}
				}
			}
		}
		// The effect's own switch stays on: it is shown and hidden by visible and the opacity.
		MultiEffect {
			objectName: "shadow"
			anchors.fill: indicatorBackground
			source: indicatorBackground
			enabled: mainItem.shadowEnabled
			visible: mainItem.shadowEnabled
			shadowEnabled: true
			shadowColor: DefaultStyle.grey_1000
			shadowBlur: 0.1
			shadowOpacity: mainItem.shadowEnabled ? 0.5 : 0.0
		}
	}

	contentItem: Text {
		objectName: "label"
		text: mainItem.text
		font: mainItem.font
		opacity: enabled ? 1.0 : 0.3
		verticalAlignment: Text.AlignVCenter
		leftPadding: mainItem.indicator.width + mainItem.spacing
	}
}
