import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Shapes
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// A pale ring with an arc growing clockwise from the top, and the value with "%" in the middle (the value
// itself, not its share of `to`). 35 x 35 unscaled unless its user sizes it.
ProgressBar {
	id: mainItem

	property string text: value + '%'

	implicitWidth: 35
	implicitHeight: 35
	to: 100
	value: 0

	background: Item {}
	contentItem: Item {
		Shape {
			id: shape
			objectName: "shape"
			property real progressionRadius: Math.round(Math.min(shape.width / 2, shape.height / 2)
			                                            - Utils.getSizeWithScreenRatio(3) / 2)
			anchors.fill: parent
			anchors.margins: Utils.getSizeWithScreenRatio(2)
			layer.enabled: true
			layer.samples: 8
			layer.smooth: true
			vendorExtensionsEnabled: false

			ShapePath {
				id: pathDial
				objectName: "pathDial"
				strokeColor: DefaultStyle.main1_100
				fillColor: "transparent"
				strokeWidth: Utils.getSizeWithScreenRatio(3)
				capStyle: Qt.RoundCap
				PathAngleArc {
					radiusX: shape.progressionRadius
					radiusY: shape.progressionRadius
					centerX: Math.round(shape.width / 2)
					centerY: Math.round(shape.height / 2)
					startAngle: -90
					sweepAngle: 360
				}
			}
			ShapePath {
				id: pathProgress
				objectName: "pathProgress"
				strokeColor: DefaultStyle.main1_500_main
				fillColor: "transparent"
				strokeWidth: Utils.getSizeWithScreenRatio(3)
				capStyle: Qt.RoundCap
				PathAngleArc {
					radiusX: shape.progressionRadius
					radiusY: shape.progressionRadius
					centerX: Math.round(shape.width / 2)
					centerY: Math.round(shape.height / 2)
					startAngle: -90
					sweepAngle: 360 / mainItem.to * mainItem.value
				}
			}
		}
		Text {
			objectName: "percentage"
			anchors.centerIn: parent
			text: mainItem.text
			color: DefaultStyle.main1_500_main
			font.pixelSize: Typography.p4.pixelSize
			font.weight: Typography.p2.weight
			horizontalAlignment: Text.AlignHCenter
			verticalAlignment: Text.AlignVCenter
		}
	}
}
