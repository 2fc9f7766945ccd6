import QtQuick
import QtTest
import ViewTest
import Kestrova

// The shadow of a rounded rectangle drawn without layers, under Xvfb, beside MultiEffect's shadow of the same shape
// with the same properties: the panels' headers and the avatars changed from one to the other and must look the same.
// Each side is read along lines that leave the shape: down, right, and out of a corner.
ViewTestCase {
	id: testCase
	name: "RoundedRectShadow"
	when: windowShown
	visible: true
	width: 1000
	height: 400

	component Shape: Rectangle {
		x: 100
		y: 120
		color: "#4E6074"
	}
	Component {
		id: pageComponent
		Rectangle {
			id: page
			property alias effectShape: effectShape
			property alias ringsShape: ringsShape
			property alias effect: effect
			property alias shadow: shadow
			width: 1000
			height: 400
			color: "#FFFFFF"
			Shape {
				id: effectShape
			}
			MultiEffect {
				id: effect
				anchors.fill: effectShape
				source: effectShape
				shadowEnabled: true
				shadowColor: "#000000"
				shadowBlur: shadow.shadowBlur
				shadowOpacity: shadow.shadowOpacity
				shadowHorizontalOffset: shadow.shadowHorizontalOffset
				shadowVerticalOffset: shadow.shadowVerticalOffset
				shadowScale: shadow.shadowScale
			}
			RoundedRectShadow {
				id: shadow
				anchors.fill: ringsShape
				radius: ringsShape.radius
				shadowColor: "#000000"
			}
			Shape {
				id: ringsShape
				x: 550
				width: effectShape.width
				height: effectShape.height
				radius: effectShape.radius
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
	function makePage(data) {
		return createTemporaryObject(pageComponent, testCase, {
			"effectShape.width": data.width, "effectShape.height": data.height, "effectShape.radius": data.radius,
			"shadow.shadowBlur": data.blur, "shadow.shadowOpacity": data.opacity,
			"shadow.shadowHorizontalOffset": data.dx || 0, "shadow.shadowVerticalOffset": data.dy || 0,
			"shadow.shadowScale": data.scale || 1})
	}

	// The headers' band, the avatars' disc and the call tile as the views have them (the tile smaller: its shadow
	// grows with it), a popup's shadow, and a strong one that shows any difference: tolerance is the largest
	// luminance difference allowed on a line (a grey level is 0.0039). A blur wide against the corner's radius is
	// lighter right out of the corner than nested shapes draw it, even rounder there: the tile's and the strong one.
	function test_sameLook_data() {
		return [
			{tag: "panel header", width: 300, height: 60, radius: 0, blur: 1, opacity: 0.05, dy: 10, tolerance: 0.008},
			{tag: "avatar disc", width: 52, height: 52, radius: 26, blur: 0.1, opacity: 0.1, tolerance: 0.008},
			{tag: "popup", width: 300, height: 100, radius: 20, blur: 0.5, opacity: 0.3, tolerance: 0.016},
			{tag: "strong, offset sideways", width: 200, height: 80, radius: 10, blur: 0.6, opacity: 0.8, dx: 6,
			 tolerance: 0.016, cornerTolerance: 0.07},
			{tag: "call tile, scaled", width: 360, height: 200, radius: 15, blur: 1, opacity: 0.5, scale: 1.05,
			 tolerance: 0.016, cornerTolerance: 0.035}
		]
	}
	function test_sameLook(data) {
		compare(Qt.platform.pluginName, "xcb")
		const page = makePage(data)
		const image = grab(page)
		const reach = 40
		const lines = [
			{name: "down", from: [data.width / 2, data.height - 3], step: [0, 1]},
			{name: "right", from: [data.width - 3, data.height / 2], step: [1, 0]},
			{name: "corner", from: [data.width - data.radius * 0.29 - 3, data.height - data.radius * 0.29 - 3],
			 step: [1, 1]}
		]
		for (const line of lines) {
			let worst = 0, where = 0, darkest = 1
			let previous = -1
			for (let i = 0; i < reach; ++i) {
				const dx = Math.round(line.from[0] + i * line.step[0]), dy = Math.round(line.from[1] + i * line.step[1])
				const expected = luminance(screenHelper.pixel(image, page.effectShape.x + dx, page.effectShape.y + dy))
				const drawn = luminance(screenHelper.pixel(image, page.ringsShape.x + dx, page.ringsShape.y + dy))
				// The shape's own edge (3 in) is drawn directly here, through a copy there: not the shadow.
				if (i >= 2 && i <= 4) {
					previous = drawn
					continue
				}
				if (Math.abs(expected - drawn) > worst) {
					worst = Math.abs(expected - drawn)
					where = i
				}
				darkest = Math.min(darkest, drawn)
				// Out of the shape the shadow only fades: steps side by side would show as stripes.
				if (previous >= 0 && i > 4 + Math.abs(data.dx || 0) + Math.abs(data.dy || 0))
					verify(drawn >= previous - 0.0045, line.name + " darker again at " + i + ": " + drawn + " after " + previous)
				previous = drawn
			}
			const tolerance = line.name === "corner" && data.cornerTolerance ? data.cornerTolerance : data.tolerance
			verify(worst <= tolerance, line.name + ": " + worst.toFixed(4) + " apart at " + where)
		}
		// Far away nothing is drawn.
		const far = screenHelper.pixel(image, page.ringsShape.x + data.width + 60, page.ringsShape.y + data.height + 60)
		verify(luminance(far) > 0.996, "far: " + far)
	}

	// Off, or with nothing to draw: no shape at all.
	function test_nothingDrawn_data() {
		return [
			{tag: "switched off", set: {shadowEnabled: false}},
			{tag: "no opacity", set: {shadowOpacity: 0}},
			{tag: "transparent colour", set: {shadowColor: "transparent"}}
		]
	}
	function test_nothingDrawn(data) {
		const page = makePage({width: 100, height: 50, radius: 10, blur: 0.5, opacity: 0.5})
		for (const name in data.set)
			page.shadow[name] = data.set[name]
		let shapes = 0
		for (let i = 0; i < page.shadow.children.length; ++i)
			shapes += page.shadow.children[i] instanceof Rectangle ? 1 : 0
		compare(shapes, 0)
		const image = grab(page)
		const under = screenHelper.pixel(image, page.ringsShape.x + 50, page.ringsShape.y + 55)
		verify(luminance(under) > 0.996, "under: " + under)
	}
}
