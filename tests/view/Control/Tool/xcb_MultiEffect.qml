import QtQuick
import QtTest
import ViewTest
import Kestrova

// What the effect's shadow draws under Xvfb: where its offset puts it, how far its blur spreads, and the source
// drawn over it unchanged. The wide case is the blur of a panel's header, made on a scaled-down copy.
ViewTestCase {
	id: testCase
	name: "MultiEffectShadow"
	when: windowShown
	visible: true
	width: 600
	height: 400

	Component {
		id: pageComponent
		Rectangle {
			property alias card: card
			property alias effect: effect
			width: 600
			height: 400
			color: "#FFFFFF"
			Rectangle {
				id: card
				x: 150
				y: 150
				width: 300
				height: 60
				color: "#4E6074"
			}
			MultiEffect {
				id: effect
				anchors.fill: card
				source: card
				shadowEnabled: true
				shadowColor: "#000000"
				shadowOpacity: 0.5
			}
		}
	}

	function luminance(color) {
		return 0.299 * color.r + 0.587 * color.g + 0.114 * color.b
	}
	function grab(page) {
		screenHelper.waitForFrame(page)
		let image = null
		verify(page.grabToImage(function (result) { image = result.image }))
		tryVerify(function () { return image !== null }, 60000)
		return image
	}

	// below/above: rows under and over the card that the shadow darkens, then one it no longer reaches.
	function test_shadow_data() {
		return [
			{tag: "wide blur, offset down", blur: 1, offset: 10, below: [4, 20], above: 4, clear: 70},
			{tag: "narrow blur", blur: 0.1, offset: 0, below: [1], above: 1, clear: 12},
		]
	}
	function test_shadow(data) {
		compare(Qt.platform.pluginName, "xcb")
		const page = createTemporaryObject(pageComponent, testCase, {"effect.shadowBlur": data.blur,
		                                                               "effect.shadowVerticalOffset": data.offset})
		const image = grab(page)
		const card = page.card
		const x = card.x + card.width / 2
		const white = luminance(Qt.color("#FFFFFF"))
		// The source over its shadow, as it is.
		const inside = screenHelper.pixel(image, x, card.y + card.height / 2)
		verify(Math.abs(luminance(inside) - luminance(Qt.color("#4E6074"))) < 0.02, String(inside))
		for (const row of data.below) {
			const shaded = screenHelper.pixel(image, x, card.y + card.height - 1 + row)
			verify(luminance(shaded) < white - 0.02, row + " under: " + shaded)
		}
		const over = screenHelper.pixel(image, x, card.y - data.above)
		verify(luminance(over) < white - 0.005, "over: " + over)
		if (data.offset > 0) {
			// Moved down: lighter over the card than as close under it.
			const under = screenHelper.pixel(image, x, card.y + card.height - 1 + data.above)
			verify(luminance(over) > luminance(under) + 0.02, over + " over, " + under + " under")
		}
		const clear = screenHelper.pixel(image, x, card.y + card.height - 1 + data.clear)
		verify(luminance(clear) > white - 0.005, "clear: " + clear)
		// Beside the card, past the blur: untouched.
		const beside = screenHelper.pixel(image, card.x - data.clear, card.y + card.height / 2)
		verify(luminance(beside) > white - 0.005, "beside: " + beside)
	}
}
