import QtQuick
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/multiEffect.js" as Stages

// Shadow, colourisation and brightness of an item, with the property names and defaults of the MultiEffect that
// newer Qt versions have in QtQuick.Effects, so that one import can replace it there.
//
// It draws its source with the effects that are on, like that MultiEffect (set the source's visible to false when
// the effect alone should show it). The items that draw them exist only while an effect is on and this item is
// shown; an idle effect is a bare Item, so long pages of controls with shadows stay quick to create.
// Colourisation and brightness are one shader of our own (Qt5Compat's ColorOverlay costs several times as much to
// create, and icons are colourised everywhere); the shadow too (MultiEffectDropShadow), but for a scaled one, which
// is Qt5Compat's GaussianBlur.
// Effects draw only on an OpenGL (or other hardware) scene graph; the software one shows the source unchanged.
Item {
	id: mainItem

	property Item source: null

	// -1 (black) to 1 (white), added to each colour channel.
	property real brightness: 0.0
	// 0 (none) to 1: every opaque pixel of the source in colorizationColor, keeping its alpha.
	property real colorization: 0.0
	property color colorizationColor: "#FF0000"

	property bool shadowEnabled: false
	property color shadowColor: "#000000"
	// 0 to 1, a share of blurMax pixels.
	property real shadowBlur: 1.0
	property real shadowOpacity: 1.0
	// The shadow's size against the source's, around its centre.
	property real shadowScale: 1.0
	property real shadowHorizontalOffset: 0
	property real shadowVerticalOffset: 0
	property int blurMax: 32

	// What draws now (read-only): one of the kinds of multiEffect.js, Stages.None while idle.
	readonly property int stage: Stages.stageOf(visible, source, colorization > 0 || brightness !== 0,
	                                            shadowEnabled && shadowOpacity > 0 && shadowColor.a > 0,
	                                            shadowScale !== 1.0)
	onStageChanged: Stages.update(mainItem, stage)

	implicitWidth: source ? source.width : 0
	implicitHeight: source ? source.height : 0
}
