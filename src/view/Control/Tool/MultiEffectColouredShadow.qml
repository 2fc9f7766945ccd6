import QtQuick
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/multiEffect.js" as Stages

// MultiEffect's shadow of its coloured source.
Item {
	id: mainItem
	property MultiEffect effect: parent as MultiEffect
	anchors.fill: parent
	ShaderEffectSource {
		id: layer
		anchors.fill: parent
		sourceItem: Stages.isTexture(mainItem.effect.source) ? null : mainItem.effect.source
		visible: false
	}
	MultiEffectColourShader {
		id: coloured
		effect: mainItem.effect
		source: Stages.isTexture(mainItem.effect.source) ? mainItem.effect.source : layer
		visible: false
	}
	MultiEffectDropShadow {
		effect: mainItem.effect
		source: coloured
	}
}
