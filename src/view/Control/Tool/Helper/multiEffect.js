.pragma library
.import QtQuick 2.15 as QtQuick

// The items that draw the effects of MultiEffect.qml, made when an effect turns on and dropped when it turns off.
// One kind of stage per combination of what is on; their components are made once per engine.

var None = 0
var Source = 1 // nothing on, the source hidden: it shows as it is
var Colour = 2 // colour and brightness of an image or a layer (already a texture)
var LayerColour = 3 // of any other item, drawn into a layer first
var Shadow = 4
var ColouredShadow = 5
var ScaledShadow = 6 // a shadow larger or smaller than its source (not coloured: no view asks for both)

const files = ["", "MultiEffectSource.qml", "MultiEffectColourShader.qml", "MultiEffectLayerColour.qml",
	"MultiEffectDropShadow.qml", "MultiEffectColouredShadow.qml", "MultiEffectScaledShadow.qml"]
const components = []

function isTexture(item) {
	return item instanceof QtQuick.Image || item instanceof QtQuick.ShaderEffectSource
}

function stageOf(visible, source, colouring, shadowing, scaledShadow) {
	if (!visible || !source)
		return None
	if (shadowing)
		return colouring ? ColouredShadow : scaledShadow ? ScaledShadow : Shadow
	if (colouring)
		return isTexture(source) ? Colour : LayerColour
	return source.visible ? None : Source
}

function component(stage) {
	if (!components[stage]) {
		const made = Qt.createComponent("qrc:/qt/qml/Kestrova/view/Control/Tool/" + files[stage])
		if (made.status !== QtQuick.Component.Ready) {
			console.warn("MultiEffect: " + made.errorString())
			return null
		}
		components[stage] = made
	}
	return components[stage]
}

// The effect's stage item is its child named after its kind. One that goes stays the effect's child until it is
// deleted, which comes later, so that its bindings keep their effect till then.
function update(effect, stage) {
	const name = "multiEffectStage" + stage
	let current = null
	for (let i = 0; i < effect.children.length && !current; ++i) {
		if (effect.children[i].objectName.startsWith("multiEffectStage"))
			current = effect.children[i]
	}
	if (current && current.objectName === name)
		return
	if (current) {
		current.objectName = ""
		current.visible = false
		current.destroy()
	}
	if (stage === None)
		return
	const made = component(stage)
	if (!made)
		return
	const item = made.createObject(effect)
	item.objectName = name
}
