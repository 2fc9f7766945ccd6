import QtQuick
import Qt5Compat.GraphicalEffects

// MultiEffect's shadow scaled around the source's centre, under its source (drawn too). The blur draws the source's
// alpha alone, in the shadow's colour, so that the scaled shadow leaves no copy of the source around it.
Item {
	id: mainItem
	property MultiEffect effect: parent as MultiEffect
	readonly property real blurRadius: effect.blurMax * Math.max(0, Math.min(effect.shadowBlur, 1))
	anchors.fill: parent
	GaussianBlur {
		x: mainItem.effect.shadowHorizontalOffset
		y: mainItem.effect.shadowVerticalOffset
		width: parent.width
		height: parent.height
		transform: Scale {
			origin.x: mainItem.width / 2
			origin.y: mainItem.height / 2
			xScale: mainItem.effect.shadowScale
			yScale: mainItem.effect.shadowScale
		}
		source: mainItem.effect.source
		transparentBorder: true
		radius: mainItem.blurRadius
		samples: Math.min(1 + 2 * Math.ceil(mainItem.blurRadius), 65)
		_alphaOnly: true
		_color: Qt.rgba(mainItem.effect.shadowColor.r, mainItem.effect.shadowColor.g, mainItem.effect.shadowColor.b,
		                mainItem.effect.shadowColor.a * Math.max(0, Math.min(mainItem.effect.shadowOpacity, 1)))
	}
	ShaderEffectSource {
		anchors.fill: parent
		sourceItem: mainItem.effect.source
	}
}
