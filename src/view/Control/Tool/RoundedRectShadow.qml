import QtQuick

// The soft shadow of an opaque rectangle with rounded corners (a disc when the radius is half its size), with
// MultiEffect's shadow properties and look; place it under the shape. MultiEffect blurs a layer of its source: at
// its first showing the software renderer builds pipelines for everything drawn into that layer and for the blur
// passes, a good part of a second on one core. This one is nested shapes of the shadow colour, each a little
// smaller and together as opaque as the blur's fall-off at each depth: plain rectangles, which every page draws
// already, and no layer. They overlap rather than abut: antialiased edges side by side would show as stripes.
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
	// The shadow's size against the shape's, around its centre; its blur scales with it.
	property real shadowScale: 1.0
	property int blurMax: 32

	// The deviation MultiEffect's blur gives this radius, in pixels.
	readonly property real _deviation: (mainItem.blurMax * Math.max(0, Math.min(mainItem.shadowBlur, 1)) + 1) / 3.3333
	                                   * mainItem.shadowScale
	// How far the scaled shape reaches past this item's sides (negative inside).
	readonly property real _grownX: (mainItem.shadowScale - 1) * mainItem.width / 2
	readonly property real _grownY: (mainItem.shadowScale - 1) * mainItem.height / 2
	readonly property real _alpha: mainItem.shadowColor.a * Math.max(0, Math.min(mainItem.shadowOpacity, 1))
	// One shape per grey level the shadow spans (colours are drawn with 8 bits: thinner steps would round away),
	// at most one per pixel of its fall-off (antialiased edges blend over a pixel).
	readonly property int _steps: Math.min(24, Math.ceil(6 * mainItem._deviation),
	                                       Math.max(2, Math.ceil(mainItem._alpha * 255)))
	readonly property bool _drawn: mainItem.shadowEnabled && mainItem._alpha > 0

	// The distance from the shape's edge (positive outside) where the blurred shape is as opaque as the share p
	// of its inside: the normal distribution's upper quantile (Abramowitz and Stegun 26.2.23, within 4.5e-4).
	function _depth(p: real): real {
		const q = Math.min(p, 1 - p)
		const t = Math.sqrt(-2 * Math.log(q))
		const z = t - (2.515517 + t * (0.802853 + t * 0.010328)) / (1 + t * (1.432788 + t * (0.189269 + t * 0.001308)))
		return mainItem._deviation * (p <= 0.5 ? z : -z)
	}
	// The corner radius of the shape that reaches depth edge, where the fall-off passes the share p: out of a
	// corner the blur fades faster than along a side (two sides' fall-offs multiply there), so the shape rounds
	// more than the shape's own corner grown by edge when the blur is wide against that corner.
	function _cornerRadius(p: real, edge: real): real {
		const diagonal = Math.SQRT2 * mainItem._depth(Math.sqrt(p))
		return Math.max(0, mainItem.radius * mainItem.shadowScale + edge,
		                (Math.SQRT2 * edge - diagonal) / (Math.SQRT2 - 1))
	}
	// What the shapes from the outermost to this one together cover of the colour.
	function _covered(index: int): real {
		return mainItem._alpha * (index + 1) / mainItem._steps
	}

	// How far inside the shadow's shape (moved by the offsets, and grown) the shapes' holes begin, so that the shape
	// hides their edges.
	readonly property real _hidden: Math.ceil(Math.hypot(mainItem.shadowHorizontalOffset, mainItem.shadowVerticalOffset)
	                                          + Math.max(0, mainItem._grownX, mainItem._grownY)) + 1

	// Shape i reaches where the fall-off passes (i + 0.5) steps; over a point, the shapes that reach it are
	// together as opaque as the fall-off there. The shape over the shadow is opaque: each is a frame whose hole
	// lies under it (the inside would cost every frame, drawn and hidden again), and those wholly under it are
	// not drawn.
	Repeater {
		model: mainItem._drawn ? mainItem._steps : 0
		Rectangle {
			required property int index
			readonly property real share: (index + 0.5) / mainItem._steps
			readonly property real edge: mainItem._depth(share)
			x: mainItem.shadowHorizontalOffset - mainItem._grownX - edge
			y: mainItem.shadowVerticalOffset - mainItem._grownY - edge
			width: mainItem.width + 2 * (mainItem._grownX + edge)
			height: mainItem.height + 2 * (mainItem._grownY + edge)
			visible: width > 0 && height > 0 && border.width > 0
			radius: mainItem._cornerRadius(share, edge)
			antialiasing: true
			color: "transparent"
			border.width: edge + mainItem._hidden
			border.color: Qt.rgba(mainItem.shadowColor.r, mainItem.shadowColor.g, mainItem.shadowColor.b,
			                      1 - (1 - mainItem._covered(index)) / (1 - (index > 0 ? mainItem._covered(index - 1) : 0)))
		}
	}
}
