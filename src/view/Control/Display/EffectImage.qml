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
	// The software scene graph draws no effect: there an image the provider cannot colour shows in its own colours
	// rather than not at all.
	readonly property bool softwareSceneGraph: GraphicsInfo.api === GraphicsInfo.Software
	// The program's own icons are coloured by their provider as they are rasterised: a plain texture, no shader. Each
	// colour effect is one more GL program compiled cold before the first frame, and one more pass per icon.
	readonly property bool tintedByProvider: image.tintedByProvider

	TintedIcon {
		id: image
		objectName: "image"
		anchors.centerIn: parent
		width: mainItem.imageWidth
		height: mainItem.imageHeight
		imageSource: mainItem.imageSource
		tinted: mainItem.useColor
		colorizationColor: effect.drawnColor
		fillMode: mainItem.fillMode
		visible: !effect.effectEnabled || mainItem.softwareSceneGraph
		onStatusChanged: mainItem.isImageReady = status === Image.Ready
	}
	// Full brightness whitens every pixel, full colorization then paints it: one pass of the effect. The colour's
	// alpha becomes the silhouette's opacity ("transparent" draws nothing).
	MultiEffect {
		id: effect
		objectName: "colourEffect"
		property bool effectEnabled: mainItem.useColor && !mainItem.tintedByProvider
		readonly property color drawnColor: mainItem.useColor && mainItem.colorizationColor ? mainItem.colorizationColor
		                                                                                   : DefaultStyle.grey_1000
		anchors.fill: image
		// Until the picture has come (the icons' provider answers later) the shader would draw a blank stand-in
		// texture, whose sampling the software renderer builds a pipeline for, in the first frame of every new view.
		source: image.status === Image.Ready ? image : null
		visible: effectEnabled && !mainItem.softwareSceneGraph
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
