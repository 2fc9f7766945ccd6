import QtQuick
import QtTest
import Kestrova

// The effect's inner effects exist only while one is on and the effect is shown; what they draw is checked
// under Xvfb (xcb_ThemePages.qml).
TestCase {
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

	// The stage items the effect holds now: the Loader of the stages and, inside, one Loader per stage.
	function innerEffects(effect) {
		const stages = effect.children[0].item
		if (!stages)
			return []
		const names = []
		for (let i = 0; i < stages.children.length; ++i) {
			const item = stages.children[i].item
			if (item)
				names.push(String(item).replace(/_QML.*|\(.*/, ""))
		}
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
		compare(effect.blurMax, 32)
		compare(effect.implicitWidth, 60)
	}

	function test_innerEffectsOnlyWhileOn() {
		const holder = createTemporaryObject(shapeComponent, testCase)
		const effect = holder.effect
		compare(innerEffects(effect), [])
		effect.shadowEnabled = true
		compare(innerEffects(effect), ["DropShadow"])
		// The controls keep the switch on and show their shadow by opacity and visibility.
		effect.shadowOpacity = 0
		compare(innerEffects(effect), [])
		effect.shadowOpacity = 0.5
		effect.visible = false
		compare(innerEffects(effect), [])
		effect.visible = true
		compare(innerEffects(effect), ["DropShadow"])
		// A hidden parent hides the effect too.
		holder.visible = false
		compare(innerEffects(effect), [])
		holder.visible = true
		effect.colorization = 1
		effect.brightness = 0.2
		compare(innerEffects(effect).sort(), ["BrightnessContrast", "ColorOverlay", "DropShadow"])
		effect.shadowEnabled = false
		effect.brightness = 0
		compare(innerEffects(effect), ["ColorOverlay"])
		effect.colorization = 0
		compare(innerEffects(effect), [])
	}

	function test_hiddenSourceShowsThroughWithNothingOn() {
		const holder = createTemporaryObject(shapeComponent, testCase)
		holder.shape.visible = false
		compare(innerEffects(holder.effect), ["QQuickShaderEffectSource"])
		holder.effect.colorization = 1
		compare(innerEffects(holder.effect), ["ColorOverlay"])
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
		let stages = 0
		for (let i = 0; i < column.children.length; ++i) {
			const rectangle = column.children[i]
			for (let j = 0; j < rectangle.children.length; ++j)
				if (rectangle.children[j].children.length > 0 && rectangle.children[j].children[0].item)
					++stages
		}
		compare(column.children.length, 201) // the Repeater is a child too
		compare(stages, 0)
	}
}
