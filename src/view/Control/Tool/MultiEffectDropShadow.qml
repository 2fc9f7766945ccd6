import QtQuick
import Qt5Compat.GraphicalEffects

// The shadow of MultiEffect, under its source (drawn too).
DropShadow {
	property MultiEffect effect: parent as MultiEffect
	readonly property real blurRadius: effect.blurMax * Math.max(0, Math.min(effect.shadowBlur, 1))
	anchors.fill: parent
	source: effect.source
	transparentBorder: true
	horizontalOffset: effect.shadowHorizontalOffset
	verticalOffset: effect.shadowVerticalOffset
	radius: blurRadius
	samples: Math.min(1 + 2 * Math.ceil(blurRadius), 65)
	color: Qt.rgba(effect.shadowColor.r, effect.shadowColor.g, effect.shadowColor.b,
	               effect.shadowColor.a * Math.max(0, Math.min(effect.shadowOpacity, 1)))
}
