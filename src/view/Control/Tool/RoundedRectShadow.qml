import QtQuick

// The soft shadow of a rectangle with rounded corners (a disc when the radius is half its size), with MultiEffect's
// shadow properties and look; place it under the shape. MultiEffect blurs a layer of its source: at its first
// showing the software renderer builds pipelines for everything drawn into that layer and for the blur passes,
// a good part of a second on one core. This one is nested rings of the shadow colour whose opacity follows the
// blur's fall-off across the edge: plain rectangles, which every page draws already, and no layer.
Item {
	id: mainItem

	// The shape's corner radius, for the rectangle this item covers.
	property real radius: 0
	property bool shadowEnabled: true
	property color shadowColor: "#000000"
	// 0 to 1, a share of blurMax pixels, as for MultiEffect.
	property real shadowBlur: 1.0
	property real shadowOpacity: 1.0
	property real shadowHorizontalOffset: 0
	property real shadowVerticalOffset: 0
	property int blurMax: 32

	// The deviation MultiEffect's blur gives this radius, in pixels; the fall-off is drawn three of them deep on
	// each side of the edge, in rings thin enough that a step stays under a grey level at these opacities.
	readonly property real _deviation: (mainItem.blurMax * Math.max(0, Math.min(mainItem.shadowBlur, 1)) + 1) / 3.3333
	readonly property real _reach: 3 * mainItem._deviation
	readonly property int _rings: Math.min(24, Math.max(2, Math.ceil(2 * mainItem._reach)))
	readonly property real _ringWidth: 2 * mainItem._reach / mainItem._rings
	readonly property real _alpha: mainItem.shadowColor.a * Math.max(0, Math.min(mainItem.shadowOpacity, 1))
	readonly property bool _drawn: mainItem.shadowEnabled && mainItem._alpha > 0

	// The blurred shape's opacity at a distance from its edge (positive outside): the normal distribution's tail.
	function _coverage(distance: real): real {
		const x = distance / (mainItem._deviation * Math.SQRT2)
		// erfc by Abramowitz and Stegun 7.1.26, within 1.5e-7.
		const t = 1 / (1 + 0.3275911 * Math.abs(x))
		const tail = t * (0.254829592 + t * (-0.284496736 + t * (1.421413741 + t * (-1.453152027 + t * 1.061405429))))
		             * Math.exp(-x * x)
		return 0.5 * (x >= 0 ? tail : 2 - tail)
	}
	function _colour(distance: real): color {
		return Qt.rgba(mainItem.shadowColor.r, mainItem.shadowColor.g, mainItem.shadowColor.b,
		               mainItem._alpha * mainItem._coverage(distance))
	}

	// What lies deeper than the fall-off.
	Rectangle {
		x: mainItem.shadowHorizontalOffset + mainItem._reach
		y: mainItem.shadowVerticalOffset + mainItem._reach
		width: mainItem.width - 2 * mainItem._reach
		height: mainItem.height - 2 * mainItem._reach
		visible: mainItem._drawn && width > 0 && height > 0
		radius: Math.max(0, mainItem.radius - mainItem._reach)
		antialiasing: true
		color: mainItem._colour(-mainItem._reach)
	}
	Repeater {
		model: mainItem._drawn ? mainItem._rings : 0
		Rectangle {
			required property int index
			// The ring's outer edge, from the shape's edge (negative inside); it is _ringWidth thick inwards.
			readonly property real edge: -mainItem._reach + (index + 1) * mainItem._ringWidth
			x: mainItem.shadowHorizontalOffset - edge
			y: mainItem.shadowVerticalOffset - edge
			width: mainItem.width + 2 * edge
			height: mainItem.height + 2 * edge
			visible: width > 0 && height > 0
			radius: Math.max(0, mainItem.radius + edge)
			antialiasing: true
			color: "transparent"
			border.width: mainItem._ringWidth
			border.color: mainItem._colour(edge - mainItem._ringWidth / 2)
		}
	}
}
