import QtQuick
import Kestrova

// An icon as a silhouette in one colour (the image's alpha and anti-aliased edges kept, the colour's alpha as
// its opacity), coloured by the image provider when it is rasterised. A plain image: no effect item, shader and
// offscreen copy of the picture per icon, which a list's rows would each pay for, and no GL program to compile
// before a window's first frame. For icons of "image://internal/" at a size set on the item; with `tinted` false
// it shows any picture in its own colours. No implicit size: users size it.
Image {
	id: mainItem

	property url imageSource
	property color colorizationColor: DefaultStyle.grey_1000
	// False: the picture in its own colours. Only the internal provider's pictures are coloured here.
	property bool tinted: true
	readonly property bool tintedByProvider: mainItem.tinted && mainItem._picture.startsWith("image://internal/")
	                                         && mainItem._picture.indexOf("?") < 0

	// "#aarrggbb" without its "#": the provider's colour.
	readonly property string _tint: {
		const c = mainItem.colorizationColor
		const hex = v => ("0" + Math.round(v * 255).toString(16)).slice(-2)
		return hex(c.a) + hex(c.r) + hex(c.g) + hex(c.b)
	}
	readonly property string _picture: String(mainItem.imageSource)
	readonly property string _wanted: mainItem.tintedByProvider ? mainItem._picture + "?color=" + mainItem._tint
	                                                            : mainItem._picture
	// What it shows. Another colour of the picture shown is loaded aside and taken once it has come: a source
	// changed in place would leave the icon blank until the provider answers (a flicker on hover). Changes are
	// applied once the bindings have settled: a picture, its colour and its switch often change one after the
	// other, and each half-changed value would be a picture loaded for nothing. Bound while the icon is made, as
	// any image's source; set from then on.
	property string _shown: mainItem._wanted
	property string _shownPicture: ""
	property string _next: ""
	property bool _completed: false
	// Read by the calls put off: one made for an icon since destroyed does nothing.
	property var _life: ({alive: true, pending: false})
	Component.onCompleted: {
		mainItem._completed = true
		mainItem._show(mainItem._shown)
	}
	Component.onDestruction: if (mainItem._life) mainItem._life.alive = false
	on_WantedChanged: if (mainItem._completed) mainItem._settleLater()
	function _settleLater() {
		const life = mainItem._life
		if (life.pending)
			return
		life.pending = true
		Qt.callLater(() => {
			life.pending = false
			// Its properties may be gone before its destruction is told.
			if (life.alive && mainItem?._life === life) {
				mainItem._adopt()
				mainItem._update()
			}
		})
	}
	function _update() {
		if (mainItem._wanted === mainItem._shown)
			mainItem._next = ""
		else if (mainItem.status === Image.Ready && mainItem._shownPicture === mainItem._picture)
			mainItem._next = mainItem._wanted
		else
			mainItem._show(mainItem._wanted)
	}
	function _show(wanted) {
		mainItem._shownPicture = wanted === "" ? "" : mainItem._picture
		mainItem._shown = wanted
		mainItem._next = ""
	}
	function _adopt() {
		const next = mainItem._nextImage
		if (next && String(next.source) === mainItem._next && mainItem._next === mainItem._wanted
		    && (next.status === Image.Ready || next.status === Image.Error))
			mainItem._show(mainItem._next)
	}

	// Asked for once both sides of its size are known. A request without one side (an icon in a layout not yet laid
	// out, or one side set before the other) is rasterised at the picture's full size, only to be asked for again at
	// the drawn one. Set after the size, which the handler sees complete (a binding could run before that of the
	// other side).
	property bool _sized: false
	onSourceSizeChanged: mainItem._sized = mainItem.sourceSize.width > 0 && mainItem.sourceSize.height > 0
	source: mainItem._sized ? mainItem._shown : ""
	fillMode: Image.PreserveAspectFit
	// Rasterised at the drawn size, never larger.
	sourceSize.width: Math.trunc(width)
	sourceSize.height: Math.trunc(height)

	// The picture in its next colour, loaded while the current one still shows; once it has come (or failed) the
	// icon takes it from the cache at once. Made only while a colour is on its way (a loader per icon would cost
	// every icon of a view at its creation).
	property Image _nextImage: null
	on_NextChanged: {
		if (mainItem._next === "") {
			if (mainItem._nextImage)
				mainItem._nextImage.destroy()
			mainItem._nextImage = null
		} else if (!mainItem._nextImage) {
			mainItem._nextImage = nextComponent.createObject(mainItem)
		}
	}
	Component {
		id: nextComponent
		Image {
			objectName: "nextImage"
			visible: false
			source: mainItem._next
			fillMode: mainItem.fillMode
			sourceSize: mainItem.sourceSize
			// Later, not in the handler: a picture from the cache is ready while it is still being made.
			onStatusChanged: if (status === Image.Ready || status === Image.Error) mainItem._settleLater()
		}
	}
}
