import QtQuick as Quick
import Kestrova
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The text item of every view. Left alone it is as wide as its text on one line; a holder that gives it a width
// (explicit, anchors on both sides, a layout size) gets wrapping and, with a line or height limit, eliding.
// Plain text by default: names, addresses and messages come from outside, and markup from there must show as the
// characters it is. A view sets RichText only for text from the rich-text encoder or markup of its own.
Quick.Text {
	id: mainItem

	// Vertical stretch of the drawn letters only; the item's geometry stays that of the unstretched text.
	property double scaleLettersFactor: 1.0
	// Every view is made of these texts: a text that keeps its letters as they are has no transform at all.
	onScaleLettersFactorChanged: {
		if (mainItem.transform.length === 0 && mainItem.scaleLettersFactor !== 1.0) {
			const stretch = Qt.createQmlObject("import QtQuick; Scale {}", mainItem, "letterScale")
			stretch.yScale = Qt.binding(() => mainItem.scaleLettersFactor)
			mainItem.transform = [stretch]
		}
	}

	// The advance width of the text, or the laid-out line where that is wider: the layout sometimes needs a pixel
	// more than the advance, and with the advance alone the last word of a lone text would drop to a second line.
	// Measured directly, not by a text measure per text: that would double the cost of each one.
	width: Math.max(UtilsCpp.textAdvance(mainItem.text, mainItem.font), mainItem.implicitWidth)
	font.family: DefaultStyle.defaultFont
	font.pixelSize: Utils.getSizeWithScreenRatio(10)
	font.weight: Typography.p1.weight
	color: DefaultStyle.main2_600
	textFormat: Quick.Text.PlainText
	wrapMode: Quick.Text.Wrap
	elide: Quick.Text.ElideRight
	transformOrigin: Quick.Item.TopLeft
	Quick.Component.onCompleted: if (mainItem.text.length === 0) UtilsCpp.settleEmptyText(mainItem)
}
