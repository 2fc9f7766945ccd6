import QtQuick as Quick
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The views' text: the style's font and colour, plain text unless a view asks for markup (names, addresses and
// messages from outside must never turn into markup), and as wide as its text unless laid out otherwise.
Quick.Text {
	id: mainItem

	// Stretches the letters vertically about the top-left corner, without changing the layout.
	property real scaleLettersFactor: 1.0

	width: textMetrics.advanceWidth
	textFormat: Quick.Text.PlainText
	font.family: DefaultStyle.defaultFont
	font.pixelSize: Utils.getSizeWithScreenRatio(10)
	font.weight: Typography.p1.weight
	color: DefaultStyle.main2_600
	wrapMode: Quick.Text.Wrap
	elide: Quick.Text.ElideRight
	transform: mainItem.scaleLettersFactor !== 1.0 ? [letterScale] : []

	Quick.TextMetrics {
		id: textMetrics
		text: mainItem.text
		font: mainItem.font
	}
	Quick.Scale {
		id: letterScale
		yScale: mainItem.scaleLettersFactor
	}
}
