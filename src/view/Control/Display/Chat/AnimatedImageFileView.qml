import QtQuick
import Kestrova
import UtilsCpp

// The only animated picture of a message, playing: the file itself, decoded at the size its holder sets in
// sourceSize; a press opens it.
AnimatedPicture {
	id: mainItem

	property ChatMessageContentGui contentGui
	readonly property string _path: mainItem.contentGui && mainItem.contentGui.core ? mainItem.contentGui.core.filePath : ""

	source: mainItem._path !== "" && UtilsCpp.isAnimatedImage(mainItem._path) ? UtilsCpp.toFileUrl(mainItem._path) : ""
	fillMode: Image.PreserveAspectFit
	autoTransform: true
	mipmap: false

	FileOpenArea {
		contentGui: mainItem.contentGui
	}
}
