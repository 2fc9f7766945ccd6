import QtQuick
import Kestrova

// An image drawn at a given size, centred, in its own colours or as a one-colour silhouette.
Item {
	id: mainItem

	property url imageSource
	property real imageWidth: width
	property real imageHeight: height
	property int fillMode: Image.PreserveAspectFit
	// While it holds a colour, every opaque pixel of the image takes it; unset, the image keeps its colours.
	property var colorizationColor
	property bool shadowEnabled: false

	readonly property bool colourised: colorizationColor !== undefined && colorizationColor !== null

	Image {
		id: image
		anchors.centerIn: parent
		width: mainItem.imageWidth
		height: mainItem.imageHeight
		sourceSize.width: mainItem.imageWidth
		sourceSize.height: mainItem.imageHeight
		source: mainItem.imageSource
		fillMode: mainItem.fillMode
		asynchronous: true
		// The effect alone draws a recoloured image (offscreen, where effects do not draw, it shows as it is).
		visible: !mainItem.colourised && !mainItem.shadowEnabled
	}
	MultiEffect {
		anchors.fill: image
		source: image
		colorization: mainItem.colourised ? 1.0 : 0.0
		colorizationColor: mainItem.colourised ? mainItem.colorizationColor : "#FF0000"
		shadowEnabled: mainItem.shadowEnabled
		shadowOpacity: 0.7
	}
}
