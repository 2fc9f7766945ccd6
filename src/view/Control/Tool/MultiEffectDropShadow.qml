import QtQuick

// The shadow of MultiEffect, under its source (drawn too). Blurred as the newer effect does, on a scaled-down copy
// of the source with one prebuilt shader: nine taps whatever the radius. Qt5Compat's blur builds a shader per
// radius at its first showing (near a second for a header's) and draws every tap at every frame; these passes
// are layers, drawn again only when the source changes.
Item {
	id: mainItem

	property MultiEffect effect: parent as MultiEffect
	// What casts the shadow; the effect's source unless a stage before this one changed it.
	property Item source: mainItem.effect ? mainItem.effect.source : null
	readonly property real blurRadius: mainItem.effect
	                                   ? mainItem.effect.blurMax * Math.max(0, Math.min(mainItem.effect.shadowBlur, 1)) : 0
	// The deviation Qt5Compat's blur gives a radius, in pixels, and the scale that brings it to about 1.5 texels.
	readonly property real _deviation: (mainItem.blurRadius + 1) / 3.3333
	readonly property real _scaleDown: Math.max(1, mainItem._deviation / 1.5)
	readonly property int _padding: Math.ceil(mainItem.blurRadius)
	readonly property real _sourceWidth: mainItem.source ? mainItem.source.width : 0
	readonly property real _sourceHeight: mainItem.source ? mainItem.source.height : 0
	readonly property int _lowWidth: Math.max(1, Math.ceil((mainItem._sourceWidth + 2 * mainItem._padding) / mainItem._scaleDown))
	readonly property int _lowHeight: Math.max(1, Math.ceil((mainItem._sourceHeight + 2 * mainItem._padding) / mainItem._scaleDown))
	readonly property color _colour: mainItem.effect ? mainItem.effect.shadowColor : "transparent"
	readonly property real _alpha: mainItem.effect ? mainItem._colour.a * Math.max(0, Math.min(mainItem.effect.shadowOpacity, 1)) : 0

	anchors.fill: parent

	ShaderEffectSource {
		id: small
		sourceItem: mainItem.source
		// A transparent border for the blur to spread into.
		sourceRect: Qt.rect(-mainItem._padding, -mainItem._padding, mainItem._sourceWidth + 2 * mainItem._padding,
		                    mainItem._sourceHeight + 2 * mainItem._padding)
		textureSize: Qt.size(mainItem._lowWidth, mainItem._lowHeight)
		width: mainItem._lowWidth
		height: mainItem._lowHeight
		smooth: true
		visible: false
	}
	ShaderEffect {
		id: horizontal
		width: mainItem._lowWidth
		height: mainItem._lowHeight
		visible: false
		layer.enabled: true
		layer.smooth: true
		property Item source: small
		property vector2d dirstep: Qt.vector2d(1 / mainItem._lowWidth, 0)
		property real deviation: mainItem._deviation / mainItem._scaleDown
		property vector4d shadowColor: Qt.vector4d(0, 0, 0, 0)
		fragmentShader: "qrc:/data/shaders/shadowBlur.frag.qsb"
	}
	ShaderEffect {
		id: vertical
		width: mainItem._lowWidth
		height: mainItem._lowHeight
		visible: false
		layer.enabled: true
		layer.smooth: true
		property Item source: horizontal
		property vector2d dirstep: Qt.vector2d(0, 1 / mainItem._lowHeight)
		property real deviation: horizontal.deviation
		property vector4d shadowColor: Qt.vector4d(mainItem._colour.r * mainItem._alpha, mainItem._colour.g * mainItem._alpha,
		                                           mainItem._colour.b * mainItem._alpha, mainItem._alpha)
		fragmentShader: "qrc:/data/shaders/shadowBlur.frag.qsb"
	}
	// The blurred copy at full size, where the offsets put it.
	ShaderEffect {
		objectName: "shadow"
		x: -mainItem._padding + (mainItem.effect ? mainItem.effect.shadowHorizontalOffset : 0)
		y: -mainItem._padding + (mainItem.effect ? mainItem.effect.shadowVerticalOffset : 0)
		width: mainItem.width + 2 * mainItem._padding
		height: mainItem.height + 2 * mainItem._padding
		property Item source: vertical
	}
	ShaderEffectSource {
		anchors.fill: parent
		sourceItem: mainItem.source
	}
}
