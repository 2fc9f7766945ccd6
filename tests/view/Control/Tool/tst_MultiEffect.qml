import QtQuick
import QtTest
import ViewTest
import Kestrova

// The effect's inner effects exist only while one is on and the effect is shown; what they draw is checked
// under Xvfb (xcb_ThemePages.qml).
ViewTestCase {
	id: testCase
	name: "MultiEffect"
	when: windowShown
	visible: true
	width: 200
	height: 200

	Component {
		id: shapeComponent
		Item {
			property alias shape: shape
			property alias effect: effect
			width: 60
			height: 40
			Rectangle {
				id: shape
				anchors.fill: parent
				color: "#4E6074"
			}
			MultiEffect {
				id: effect
				anchors.fill: shape
				source: shape
			}
		}
	}

	// The effect items the effect holds now, by type: none, one, or the stages of a chain.
	function typeName(item) {
		return String(item).replace(/_QML.*|\(.*/, "")
	}
	function innerEffects(effect) {
		// A stage that went is nameless until it is deleted with the next turn of the event loop.
		const stages = []
		for (let i = 0; i < effect.children.length; ++i) {
			if (effect.children[i].objectName.startsWith("multiEffectStage"))
				stages.push(effect.children[i])
		}
		if (stages.length === 0)
			return []
		compare(stages.length, 1)
		const chain = stages[0]
		if (typeName(chain) !== "MultiEffectLayerColour" && typeName(chain) !== "MultiEffectColouredShadow")
			return [typeName(chain)]
		const names = []
		for (let i = 0; i < chain.children.length; ++i)
			names.push(typeName(chain.children[i]))
		return names
	}

	function test_defaultsAreThoseOfTheNewerEffect() {
		const holder = createTemporaryObject(shapeComponent, testCase)
		const effect = holder.effect
		compare(effect.brightness, 0)
		compare(effect.colorization, 0)
		verify(Qt.colorEqual(effect.colorizationColor, "#FF0000"))
		compare(effect.shadowEnabled, false)
		verify(Qt.colorEqual(effect.shadowColor, "#000000"))
		compare(effect.shadowBlur, 1)
		compare(effect.shadowOpacity, 1)
		compare(effect.shadowHorizontalOffset, 0)
		compare(effect.shadowVerticalOffset, 0)
		compare(effect.shadowScale, 1)
		compare(effect.blurMax, 32)
		compare(effect.implicitWidth, 60)
	}

	function test_innerEffectsOnlyWhileOn() {
		const holder = createTemporaryObject(shapeComponent, testCase)
		const effect = holder.effect
		compare(innerEffects(effect), [])
		effect.shadowEnabled = true
		compare(innerEffects(effect), ["MultiEffectDropShadow"])
		// The controls keep the switch on and show their shadow by opacity and visibility.
		effect.shadowOpacity = 0
		compare(innerEffects(effect), [])
		effect.shadowOpacity = 0.5
		effect.visible = false
		compare(innerEffects(effect), [])
		effect.visible = true
		compare(innerEffects(effect), ["MultiEffectDropShadow"])
		// A hidden parent hides the effect too.
		holder.visible = false
		compare(innerEffects(effect), [])
		holder.visible = true
		// Colour and brightness are one shader, over a layer of the rectangle.
		effect.colorization = 1
		effect.brightness = 0.2
		compare(innerEffects(effect), ["QQuickShaderEffectSource", "MultiEffectColourShader", "MultiEffectDropShadow"])
		effect.shadowEnabled = false
		effect.colorization = 0
		compare(innerEffects(effect), ["QQuickShaderEffectSource", "MultiEffectColourShader"])
		effect.brightness = 0
		compare(innerEffects(effect), [])
		// A scaled shadow has a stage of its own, the plain one again at scale 1.
		effect.shadowEnabled = true
		effect.shadowScale = 1.05
		compare(innerEffects(effect), ["MultiEffectScaledShadow"])
		effect.shadowScale = 1
		compare(innerEffects(effect), ["MultiEffectDropShadow"])
	}

	Component {
		id: iconComponent
		Item {
			property alias effect: effect
			width: 24
			height: 24
			Image {
				id: icon
				anchors.fill: parent
				source: "image://internal/phone.svg"
				visible: false
			}
			MultiEffect {
				id: effect
				anchors.fill: icon
				source: icon
				colorization: 1
			}
		}
	}

	// An image is a texture already: no layer is made for it.
	function test_imagesNeedNoLayer() {
		const holder = createTemporaryObject(iconComponent, testCase)
		compare(innerEffects(holder.effect), ["MultiEffectColourShader"])
	}

	function test_hiddenSourceShowsThroughWithNothingOn() {
		const holder = createTemporaryObject(shapeComponent, testCase)
		holder.shape.visible = false
		compare(innerEffects(holder.effect), ["MultiEffectSource"])
		holder.effect.colorization = 1
		compare(innerEffects(holder.effect), ["QQuickShaderEffectSource", "MultiEffectColourShader"])
	}

	Component {
		id: manyComponent
		Column {
			Repeater {
				model: 200
				Rectangle {
					width: 40
					height: 10
					MultiEffect {
						anchors.fill: parent
						source: parent
						shadowEnabled: true
						shadowOpacity: 0
					}
				}
			}
		}
	}

	// Two hundred controls with their shadow off create no effect at all.
	function test_idleEffectsCreateNothing() {
		const column = createTemporaryObject(manyComponent, testCase)
		let effects = 0
		let stages = 0
		for (let i = 0; i < column.children.length; ++i) {
			const rectangle = column.children[i]
			for (let j = 0; j < rectangle.children.length; ++j) {
				++effects
				stages += rectangle.children[j].children.length
			}
		}
		compare(effects, 200)
		compare(stages, 0)
	}
}
