import QtQuick
import QtQuick.Layouts
import QtTest
import ViewTest
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// EffectImage's modes and readiness, and the busy indicator's turn. What they draw is checked under Xvfb
// (xcb_DisplayItems.qml).
ViewTestCase {
	id: testCase
	name: "EffectImage"
	when: windowShown
	visible: true
	width: 300
	height: 300

	Component {
		id: iconComponent
		EffectImage {
			width: 24
			height: 24
			imageSource: AppIcons.phone
		}
	}

	function inner(item, name) {
		const found = findChild(item, name)
		verify(found !== null, name)
		return found
	}

	// "<picture>?color=aarrggbb": the internal provider's picture in that colour.
	function tinted(source, colour) {
		const c = Qt.color(colour)
		const hex = v => ("0" + Math.round(v * 255).toString(16)).slice(-2)
		return source + "?color=" + hex(c.a) + hex(c.r) + hex(c.g) + hex(c.b)
	}

	// Which way it draws: [colour to give (absent: none), useColor forced or not, picture, expected useColor,
	// colour]. The program's own icons come coloured from their provider, a plain image everywhere; another
	// picture is coloured by the effect, which the software scene graph does not draw.
	function test_colourChoice_data() {
		return [
			{tag: "no colour", expected: false},
			{tag: "null", colour: null, expected: false},
			{tag: "a colour", colour: "#DD5F5F", expected: true, drawn: "#DD5F5F"},
			{tag: "a style colour", colour: DefaultStyle.main1_500_main, expected: true,
			 drawn: DefaultStyle.main1_500_main},
			{tag: "empty string", colour: "", expected: true, drawn: "black"},
			{tag: "half transparent", colour: "#80DD5F5F", expected: true, drawn: "#80DD5F5F"},
			{tag: "colour turned off", colour: "#DD5F5F", useColor: false, expected: false},
			{tag: "forced without a colour", useColor: true, expected: true, drawn: "black"},
			{tag: "another source", source: "qrc:/data/image/phone.svg", colour: "#DD5F5F", expected: true,
			 drawn: "#DD5F5F", effect: true}
		]
	}
	function test_colourChoice(data) {
		const properties = {}
		if (data.colour !== undefined)
			properties.colorizationColor = data.colour
		if (data.useColor !== undefined)
			properties.useColor = data.useColor
		if (data.source !== undefined)
			properties.imageSource = data.source
		const item = createTemporaryObject(iconComponent, testCase, properties)
		compare(item.useColor, data.expected)
		const image = inner(item, "image")
		const effect = inner(item, "colourEffect")
		const picture = String(item.imageSource)
		const byEffect = data.effect === true
		compare(item.tintedByProvider, data.expected && !byEffect)
		// The software scene graph draws no effect: a picture it would colour shows there in its own colours.
		const software = GraphicsInfo.api === GraphicsInfo.Software
		compare(item.softwareSceneGraph, software)
		compare(image.visible, !byEffect || software)
		compare(effect.visible, byEffect && !software)
		compare(effect.enabled, byEffect)
		compare(effect.colorization, byEffect ? 1 : 0)
		compare(effect.brightness, byEffect ? 1 : 0)
		if (byEffect)
			verify(Qt.colorEqual(effect.colorizationColor, Qt.rgba(Qt.color(data.drawn).r, Qt.color(data.drawn).g,
			                                                       Qt.color(data.drawn).b, 1)),
			       String(effect.colorizationColor))
		tryCompare(item, "isImageReady", true, 5000)
		compare(String(image.source), data.expected && !byEffect ? tinted(picture, data.drawn) : picture)
		// Changing the colour keeps the picture shown until the new one has come: no blank frame between.
		item.colorizationColor = data.expected ? undefined : "#4E6074"
		compare(item.isImageReady, true)
		compare(image.status, Image.Ready)
		const next = !item.tintedByProvider ? picture : tinted(picture, item.colorizationColor ? "#4E6074" : "black")
		tryCompare(image, "source", next, 5000)
		compare(item.isImageReady, true)
	}

	// A colour changed on a picture shown: the old one stays until the new one is ready, never a blank or
	// loading image between; nothing half-changed is asked of the provider.
	Component {
		id: watchedComponent
		EffectImage {
			id: watched
			property var statuses: []
			property var sources: []
			width: 37
			height: 37
			imageSource: AppIcons.phone
			colorizationColor: "#112233"
			Connections {
				target: watched.children[0]
				function onStatusChanged() { watched.statuses.push(watched.children[0].status) }
				function onSourceChanged() { watched.sources.push(String(watched.children[0].source)) }
			}
		}
	}
	function test_colourChangeKeepsThePicture_data() {
		return [
			{tag: "another colour", set: {colorizationColor: "#445566"}, shown: "#445566"},
			{tag: "colour and switch", set: {colorizationColor: undefined, useColor: true}, shown: "black"},
			{tag: "back to own colours", set: {useColor: false}, shown: null},
			{tag: "another picture", set: {imageSource: AppIcons.lock, colorizationColor: "#445566"}, shown: "#445566",
			 blanks: true},
			{tag: "a picture of another source", set: {imageSource: "qrc:/data/image/phone.svg",
			                                           colorizationColor: "#445566"}, shown: null}
		]
	}
	function test_colourChangeKeepsThePicture(data) {
		const item = createTemporaryObject(watchedComponent, testCase, {width: nextSize(), height: freshSize})
		const image = inner(item, "image")
		tryCompare(image, "status", Image.Ready, 5000)
		compare(String(image.source), tinted(AppIcons.phone, "#112233"))
		item.statuses = []
		item.sources = []
		for (const key in data.set)
			item[key] = data.set[key]
		const picture = String(item.imageSource)
		const last = data.shown === null ? picture : tinted(picture, data.shown)
		tryCompare(image, "source", last, 5000)
		tryCompare(image, "status", Image.Ready, 5000)
		// A new picture from the provider loads as any image's; a new colour never blanks.
		if (data.blanks)
			verify(item.statuses.indexOf(Image.Ready) > 0, String(item.statuses))
		else
			compare(item.statuses.filter(s => s !== Image.Ready), [], String(item.statuses))
		compare(item.sources.filter(s => s !== "" && s !== last), [], String(item.sources))
		compare(findChild(item, "nextImage"), null)
	}

	// Each case its own size, so that no picture comes from the cache of an earlier one (a cached one is ready
	// at once).
	property int freshSize: 50
	function nextSize() {
		return ++freshSize
	}

	// [source, ready in the end]; a status that is not Ready leaves it false.
	function test_readiness_data() {
		return [
			{tag: "icon", source: AppIcons.phone, ready: true},
			{tag: "missing icon file", source: "image://internal/no-such-icon.svg", ready: true},
			{tag: "unknown provider", source: "image://no-such-provider/phone.svg", ready: false, status: Image.Error,
			 warns: true},
			{tag: "missing file", source: "file:///no/such/picture.png", ready: false, status: Image.Error, warns: true},
			{tag: "empty", source: "", ready: false, status: Image.Null}
		]
	}
	function test_readiness(data) {
		if (data.warns)
			ignoreWarning(new RegExp("Image.*" + data.source.split("/").pop()))
		const size = nextSize()
		const item = createTemporaryObject(iconComponent, testCase, {imageSource: data.source, width: size,
			                                  height: size, colorizationColor: DefaultStyle.main2_600})
		const image = inner(item, "image")
		// The colour shader gets the picture once it has come, never a blank stand-in before.
		const effect = inner(item, "colourEffect")
		if (data.ready) {
			// The provider is asynchronous: loading first.
			compare(item.isImageReady, false)
			compare(effect.source, null)
			tryCompare(item, "isImageReady", true, 5000)
			compare(effect.source, image)
		} else {
			tryCompare(image, "status", data.status, 5000)
			wait(50)
			compare(item.isImageReady, false)
			compare(effect.source, null)
		}
		// A new source goes through loading again, once the bindings have settled.
		const readiness = []
		item.isImageReadyChanged.connect(() => readiness.push(item.isImageReady))
		item.imageSource = AppIcons.lock
		tryVerify(() => String(image.source).startsWith(AppIcons.lock) && item.isImageReady, 5000)
		compare(readiness, data.ready ? [false, true] : [true])
	}

	function test_missingIconIsTheWarningCircle() {
		const missing = createTemporaryObject(iconComponent, testCase, {imageSource: "image://internal/no-such-icon.svg",
			                                     width: 40, height: 40})
		const warning = createTemporaryObject(iconComponent, testCase, {imageSource: "image://internal/warning-circle.svg",
			                                     width: 40, height: 40})
		tryCompare(missing, "isImageReady", true, 5000)
		tryCompare(warning, "isImageReady", true, 5000)
		// The same picture: as much ink, in the same places.
		let a = null
		let b = null
		inner(missing, "image").grabToImage(function (result) { a = result.image })
		inner(warning, "image").grabToImage(function (result) { b = result.image })
		tryVerify(function () { return a !== null && b !== null }, 5000)
		compare(screenHelper.imageSize(a), screenHelper.imageSize(b))
		let inkA = 0
		let inkB = 0
		let apart = 0
		for (let y = 0; y < 40; ++y)
			for (let x = 0; x < 40; ++x) {
				const alphaA = screenHelper.pixel(a, x, y).a
				const alphaB = screenHelper.pixel(b, x, y).a
				inkA += alphaA
				inkB += alphaB
				if (Math.abs(alphaA - alphaB) > 0.5)
					++apart
			}
		verify(inkA > 100, "ink " + inkA)
		verify(Math.abs(inkA - inkB) < inkB * 0.1, inkA + " / " + inkB)
		verify(apart < 40, apart + " pixels apart")
	}

	// Rasterised at the drawn size, the fraction dropped; larger or smaller than the item, centred on it.
	function test_imageSize_data() {
		return [
			{tag: "item size", width: 24, height: 24, imageWidth: undefined, x: 0, sourceWidth: 24},
			{tag: "fraction", width: 30, height: 30, imageWidth: 23.6, x: 3.2, sourceWidth: 23},
			{tag: "smaller", width: 30, height: 30, imageWidth: 20, x: 5, sourceWidth: 20},
			{tag: "larger", width: 20, height: 20, imageWidth: 40, x: -10, sourceWidth: 40},
			{tag: "no size", width: 0, height: 0, imageWidth: undefined, x: 0, sourceWidth: 0}
		]
	}
	function test_imageSize(data) {
		const properties = {width: data.width, height: data.height}
		if (data.imageWidth !== undefined) {
			properties.imageWidth = data.imageWidth
			properties.imageHeight = data.imageWidth
		}
		const item = createTemporaryObject(iconComponent, testCase, properties)
		const image = inner(item, "image")
		compare(image.sourceSize.width, data.sourceWidth)
		compare(image.sourceSize.height, data.sourceWidth)
		// Centred, to the pixel.
		fuzzyCompare(image.x, data.x, 0.5)
		fuzzyCompare(image.y, data.x, 0.5)
		compare(item.implicitWidth, 0)
		if (data.sourceWidth > 0) {
			tryCompare(item, "isImageReady", true, 5000)
			compare(image.implicitWidth, data.sourceWidth)
		}
	}

	function test_shadowOnlyWhenAsked() {
		const item = createTemporaryObject(iconComponent, testCase)
		// No effect is made for an image that never casts a shadow.
		compare(findChild(item, "shadowEffect"), null)
		item.shadowEnabled = true
		const shadow = inner(item, "shadowEffect")
		compare(shadow.visible, true)
		compare(shadow.enabled, true)
		compare(shadow.shadowOpacity, 0.7)
		compare(shadow.shadowBlur, 0)
		// The effect's own switch never moves; the shadow lies below the image.
		compare(shadow.shadowEnabled, true)
		compare(shadow.parent.z, -1)
		item.z = 2
		compare(shadow.parent.z, 1)
		// Switched off again, it is kept and hidden.
		item.shadowEnabled = false
		compare(findChild(item, "shadowEffect"), shadow)
		compare(shadow.visible, false)
		compare(shadow.enabled, false)
		compare(shadow.shadowOpacity, 0)
		compare(shadow.shadowEnabled, true)
	}

	Component {
		id: busyComponent
		Item {
			property alias indicator: indicator
			width: 200
			height: 200
			BusyIndicator {
				id: indicator
			}
		}
	}

	function test_busyIndicatorTurnsOnlyWhileShown() {
		const holder = createTemporaryObject(busyComponent, testCase)
		const indicator = holder.indicator
		const animator = inner(indicator, "rotation")
		const image = inner(indicator, "busyImage")
		compare(animator.duration, 15000)
		tryCompare(animator, "running", true)
		wait(1000)
		// Hidden by an ancestor, it stops where it was: about 24 degrees a second.
		holder.visible = false
		compare(animator.running, false)
		verify(image.rotation > 5 && image.rotation < 60, "rotation " + image.rotation)
		// Shown again, it turns from upright.
		holder.visible = true
		compare(animator.running, true)
		wait(100)
		indicator.visible = false
		compare(animator.running, false)
		verify(image.rotation < 10, "rotation " + image.rotation)
	}

	// Until its picture has come it draws nothing, and nothing turns: no frame is drawn for it. A picture that
	// cannot be read never turns.
	function test_busyIndicatorTurnsOnceItsPictureHasCome_data() {
		return [
			{tag: "picture", source: AppIcons.busyIndicator, turns: true},
			{tag: "unreadable picture", source: "file:///no/such/busy.png", turns: false}
		]
	}
	function test_busyIndicatorTurnsOnceItsPictureHasCome(data) {
		if (!data.turns)
			ignoreWarning(new RegExp("Image.*busy.png"))
		const holder = createTemporaryObject(busyComponent, testCase)
		const animator = inner(holder.indicator, "rotation")
		const image = inner(holder.indicator, "busyImage")
		image.imageSource = data.source
		const picture = inner(image, "image")
		// The first case's picture is not yet in the cache: nothing turns before it has come.
		if (data.turns)
			compare(animator.running, false)
		tryVerify(() => String(picture.source).startsWith(data.source)
		          && (picture.status === Image.Ready || picture.status === Image.Error), 5000)
		compare(animator.running, data.turns)
		compare(image.isImageReady, data.turns)
	}

	function test_busyIndicatorSizes() {
		const holder = createTemporaryObject(busyComponent, testCase)
		const indicator = holder.indicator
		const image = inner(indicator, "busyImage")
		compare(indicator.width, Utils.getSizeWithScreenRatio(60))
		compare(indicator.height, indicator.width)
		verify(Qt.colorEqual(indicator.indicatorColor, DefaultStyle.main1_500_main))
		verify(Qt.colorEqual(image.colorizationColor, DefaultStyle.main1_500_main))
		compare(image.imageSource, AppIcons.busyIndicator)
		// Only an indicator width: a square of it.
		indicator.indicatorWidth = 25
		compare(indicator.width, 25)
		compare(indicator.height, 25)
		compare(image.imageWidth, 25)
		// Only an outer size: the icon has it, though the inner control keeps its own.
		indicator.width = 33
		indicator.height = 33
		compare(image.imageWidth, 33)
		compare(image.imageHeight, 33)
		compare(indicator.indicatorWidth, 25)
		tryCompare(image, "isImageReady", true, 5000)
		compare(inner(image, "image").sourceSize.width, 33)
	}
}
