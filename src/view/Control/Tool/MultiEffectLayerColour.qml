import QtQuick

// MultiEffect's colour and brightness of an item that is not a texture: drawn into a layer first.
Item {
	id: mainItem
	property MultiEffect effect: parent as MultiEffect
	anchors.fill: parent
	ShaderEffectSource {
		id: layer
		anchors.fill: parent
		sourceItem: mainItem.effect.source
		visible: false
	}
	MultiEffectColourShader {
		effect: mainItem.effect
		source: layer
	}
}
