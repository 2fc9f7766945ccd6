import QtQuick
import QtQuick.Layouts
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// A menu entry: an icon, then a one-line left-aligned label. The label's room is measured in a heavier face than
// it is drawn in, so that a bold hovered label moves nothing; entries without icon keep the icon's room, so the
// labels of a menu line up.
Button {
	id: mainItem

	property bool inverseLayout: false

	icon.width: Utils.getSizeWithScreenRatio(24)
	icon.height: Utils.getSizeWithScreenRatio(24)
	textSize: Typography.p1.pixelSize
	textWeight: Typography.p1.weight
	radius: Utils.getSizeWithScreenRatio(5)
	shadowEnabled: mainItem.activeFocus || hovered
	style: ButtonStyle.hoveredBackground
	spacing: Utils.getSizeWithScreenRatio(5)

	contentItem: RowLayout {
		spacing: mainItem.spacing
		layoutDirection: mainItem.inverseLayout ? Qt.RightToLeft : Qt.LeftToRight
		EffectImage {
			objectName: "buttonIcon"
			imageSource: mainItem.icon.source
			imageWidth: mainItem.icon.width
			imageHeight: mainItem.icon.height
			Layout.preferredWidth: mainItem.icon.width
			Layout.preferredHeight: mainItem.icon.height
			colorizationColor: mainItem.pressed ? mainItem.pressedImageColor
			                                    : mainItem.hovered ? mainItem.hoveredImageColor
			                                                       : mainItem.contentImageColor
		}
		Text {
			id: textItem
			objectName: "buttonText"
			text: mainItem.text
			textFormat: mainItem.textFormat
			horizontalAlignment: Text.AlignLeft
			verticalAlignment: Text.AlignVCenter
			wrapMode: Text.WrapAnywhere
			maximumLineCount: 1
			Layout.preferredWidth: textMetrics.advanceWidth
			Layout.fillWidth: true
			color: mainItem.pressed ? mainItem.pressedTextColor
			                        : mainItem.hovered ? mainItem.hoveredTextColor : mainItem.textColor
			font.pixelSize: mainItem.textSize
			font.weight: mainItem.textWeight
			font.family: DefaultStyle.defaultFont
			font.capitalization: mainItem.capitalization
			font.underline: mainItem.underline
			font.bold: mainItem.boldLabel
			TextMetrics {
				id: textMetrics
				text: mainItem.text
				font.pixelSize: mainItem.textSize
				// Twice the drawn weight, at least bold and within the largest weight fonts know.
				font.weight: Math.min(Math.max(Math.round(mainItem.textWeight * 2), Font.Bold), 1000)
				font.family: DefaultStyle.defaultFont
				font.capitalization: mainItem.capitalization
				font.underline: mainItem.underline
			}
		}
		Item {
			Layout.fillWidth: true
		}
	}
}
