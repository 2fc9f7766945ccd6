import QtQuick

// Colour and brightness of a texture (an image or a layer), for MultiEffect.
ShaderEffect {
	property MultiEffect effect: parent as MultiEffect
	property Item source: effect.source
	readonly property vector4d colorizationColor: Qt.vector4d(effect.colorizationColor.r, effect.colorizationColor.g,
	                                                          effect.colorizationColor.b, effect.colorizationColor.a)
	readonly property real colorization: Math.max(0, Math.min(effect.colorization, 1))
	readonly property real brightness: Math.max(-1, Math.min(effect.brightness, 1))
	anchors.fill: parent
	fragmentShader: "qrc:/data/shaders/colorize.frag.qsb"
}
