import QtQuick
import Kestrova

// An icon at the size its user gives, in its own colours or, given a colour, as a silhouette in exactly that
// colour (the image's alpha and anti-aliased edges kept). No implicit size: users size it.
Item {
	id: mainItem

	property url imageSource
	property var fillMode: Image.PreserveAspectFit
	// Unset or null: the image's own colours. Any other value, "" included, colours it ("" gives black).
	property var colorizationColor
	property real imageWidth: width
	property real imageHeight: height
	property bool useColor: colorizationColor != undefined
	property bool shadowEnabled: false
	// True exactly while the image is Image.Ready; false while empty, loading or failed.
	property bool isImageReady: false
	// The software scene graph draws no effect: there the image shows in its own colours rather than not at all.
	readonly property bool softwareSceneGraph: GraphicsInfo.api === GraphicsInfo.Software

	Image {
		id: image
		objectName: "image"
		anchors.centerIn: parent
		width: mainItem.imageWidth
		height: mainItem.imageHeight
		// Asked for once both sides of its size are known. A request without one side (an icon in a layout not yet
		// laid out, or one side set before the other) is rasterised at the picture's full size, only to be asked for
		// again at the drawn one: a list's rows of icons made that request per row. Set after the size, which the
		// handler sees complete (a binding could run before that of the other side).
		property bool sized: false
		onSourceSizeChanged: image.sized = image.sourceSize.width > 0 && image.sourceSize.height > 0
		source: image.sized ? mainItem.imageSource : ""
		fillMode: mainItem.fillMode
		// Rasterised at the drawn size, never larger.
		sourceSize.width: Math.trunc(width)
		sourceSize.height: Math.trunc(height)
		visible: !effect.effectEnabled || mainItem.softwareSceneGraph
		onStatusChanged: mainItem.isImageReady = status === Image.Ready
	}
	// Full brightness whitens every pixel, full colorization then paints it: one pass of the effect. The colour's
	// alpha becomes the silhouette's opacity ("transparent" draws nothing).
	MultiEffect {
		id: effect
		objectName: "colourEffect"
		property bool effectEnabled: mainItem.useColor
		readonly property color drawnColor: effectEnabled && mainItem.colorizationColor ? mainItem.colorizationColor
		                                                                               : DefaultStyle.grey_1000
		anchors.fill: image
		// Until the picture has come (the icons' provider answers later) the shader would draw a blank stand-in
		// texture, whose sampling the software renderer builds a pipeline for, in the first frame of every new view.
		source: image.status === Image.Ready ? image : null
		visible: mainItem.useColor && !mainItem.softwareSceneGraph
		enabled: effectEnabled
		opacity: drawnColor.a
		brightness: effectEnabled ? 1.0 : 0.0
		colorization: effectEnabled ? 1.0 : 0.0
		colorizationColor: Qt.rgba(drawnColor.r, drawnColor.g, drawnColor.b, 1)
	}
	// Made the first time a shadow is asked for, then kept: most images never cast one. The effect's own shadow
	// switch stays on: the shadow comes and goes by visibility and opacity. It lies one below the image's z.
	Loader {
		anchors.fill: image
		z: mainItem.z - 1
		active: mainItem.shadowEnabled || item !== null
		sourceComponent: MultiEffect {
			objectName: "shadowEffect"
			source: image
			visible: mainItem.shadowEnabled
			enabled: mainItem.shadowEnabled
			shadowEnabled: true
			shadowColor: DefaultStyle.grey_1000
			shadowBlur: 0
			shadowOpacity: mainItem.shadowEnabled ? 0.7 : 0.0
		}
	}
}
