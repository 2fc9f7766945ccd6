import QtQuick as Quick
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The text item of every view. Left alone it is as wide as its text on one line; a holder that gives it a width
// (explicit, anchors on both sides, a layout size) gets wrapping and, with a line or height limit, eliding.
// Plain text by default: names, addresses and messages come from outside, and markup from there must show as the
// characters it is. A view sets RichText only for text from the rich-text encoder or markup of its own.
Quick.Text {
	id: mainItem

	// Vertical stretch of the drawn letters only; the item's geometry stays that of the unstretched text.
	property double scaleLettersFactor: 1.0

	// The advance width of the text, or the laid-out line where that is wider: the layout sometimes needs a pixel
	// more than the advance, and with the advance alone the last word of a lone text would drop to a second line.
	width: Math.max(txtMeter.advanceWidth, implicitWidth)
	font.family: DefaultStyle.defaultFont
	font.pixelSize: Utils.getSizeWithScreenRatio(10)
	font.weight: Typography.p1.weight
	color: DefaultStyle.main2_600
	textFormat: Quick.Text.PlainText
	wrapMode: Quick.Text.Wrap
	elide: Quick.Text.ElideRight
	transformOrigin: Quick.Item.TopLeft
	transform: Quick.Scale {
		yScale: mainItem.scaleLettersFactor
	}

	Quick.TextMetrics {
		id: txtMeter
		text: mainItem.text
		font: mainItem.font
	}
}
