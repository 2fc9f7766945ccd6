import QtQuick
import Qt5Compat.GraphicalEffects

// Shadow, colourisation and brightness of an item, with the property names and defaults of the MultiEffect that
// newer Qt versions have in QtQuick.Effects, so that one import can replace it there.
//
// It draws its source with the effects that are on, like that MultiEffect (set the source's visible to false when
// the effect alone should show it). Its inner effects exist only while one of them is on and the item is shown:
// an idle effect costs one Item and one Loader, which keeps long pages of controls with shadows quick to create.
// Effects draw only on an OpenGL (or other hardware) scene graph; the software one shows the source unchanged.
Item {
	id: mainItem

	property Item source: null

	// -1 (black) to 1 (white).
	property real brightness: 0.0
	// 0 (none) to 1: every opaque pixel of the source in colorizationColor, keeping its alpha.
	property real colorization: 0.0
	property color colorizationColor: "#FF0000"

	property bool shadowEnabled: false
	property color shadowColor: "#000000"
	// 0 to 1, a share of blurMax pixels.
	property real shadowBlur: 1.0
	property real shadowOpacity: 1.0
	property real shadowHorizontalOffset: 0
	property real shadowVerticalOffset: 0
	property int blurMax: 32

	readonly property bool colorizing: colorization > 0
	readonly property bool brightening: brightness !== 0
	readonly property bool shadowing: shadowEnabled && shadowOpacity > 0 && shadowColor.a > 0

	implicitWidth: source ? source.width : 0
	implicitHeight: source ? source.height : 0

	Loader {
		anchors.fill: parent
		active: mainItem.visible && mainItem.source !== null
		        && (mainItem.colorizing || mainItem.brightening || mainItem.shadowing || !mainItem.source.visible)
		sourceComponent: stagesComponent
	}

	// Each stage takes the one before it as its source; only the last one is shown.
	Component {
		id: stagesComponent
		Item {
			id: stages
			readonly property Item coloured: colourStage.item ? colourStage.item : mainItem.source
			readonly property Item lit: lightStage.item ? lightStage.item : coloured

			Loader {
				id: colourStage
				anchors.fill: parent
				active: mainItem.colorizing
				visible: !lightStage.active && !shadowStage.active
				sourceComponent: ColorOverlay {
					source: mainItem.source
					color: Qt.rgba(mainItem.colorizationColor.r, mainItem.colorizationColor.g, mainItem.colorizationColor.b,
					               mainItem.colorizationColor.a * Math.min(mainItem.colorization, 1))
				}
			}
			Loader {
				id: lightStage
				anchors.fill: parent
				active: mainItem.brightening
				visible: !shadowStage.active
				sourceComponent: BrightnessContrast {
					source: stages.coloured
					brightness: Math.max(-1, Math.min(mainItem.brightness, 1))
				}
			}
			Loader {
				id: shadowStage
				anchors.fill: parent
				active: mainItem.shadowing
				sourceComponent: DropShadow {
					readonly property real blurRadius: mainItem.blurMax * Math.max(0, Math.min(mainItem.shadowBlur, 1))
					source: stages.lit
					transparentBorder: true
					horizontalOffset: mainItem.shadowHorizontalOffset
					verticalOffset: mainItem.shadowVerticalOffset
					radius: blurRadius
					samples: Math.min(1 + 2 * Math.ceil(blurRadius), 65)
					color: Qt.rgba(mainItem.shadowColor.r, mainItem.shadowColor.g, mainItem.shadowColor.b,
					               mainItem.shadowColor.a * Math.min(mainItem.shadowOpacity, 1))
				}
			}
			// Nothing on, the source hidden: it shows as it is.
			Loader {
				anchors.fill: parent
				active: !colourStage.active && !lightStage.active && !shadowStage.active
				sourceComponent: ShaderEffectSource {
					sourceItem: mainItem.source
				}
			}
		}
	}
}
