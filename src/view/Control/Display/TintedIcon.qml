import QtQuick
import Kestrova

// An icon as a silhouette in one colour (the image's alpha and anti-aliased edges kept, the colour's alpha as
// its opacity), coloured by the image provider when it is rasterised. A plain image: no effect item, shader and
// offscreen copy of the picture per icon, which a list's rows would each pay for. For icons of "image://internal/"
// at a size set on the item. No implicit size: users size it.
Image {
	id: mainItem

	property url imageSource
	property color colorizationColor: DefaultStyle.grey_1000

	// "#aarrggbb" without its "#": the provider's colour.
	readonly property string _tint: {
		const c = mainItem.colorizationColor
		const hex = v => ("0" + Math.round(v * 255).toString(16)).slice(-2)
		return hex(c.a) + hex(c.r) + hex(c.g) + hex(c.b)
	}

	// Asked for at its size only: a request without one side is rasterised at the picture's own size.
	source: mainItem.imageSource != "" && mainItem.width >= 1 && mainItem.height >= 1
	        ? mainItem.imageSource + "?color=" + mainItem._tint : ""
	fillMode: Image.PreserveAspectFit
	sourceSize.width: Math.trunc(width)
	sourceSize.height: Math.trunc(height)
}
