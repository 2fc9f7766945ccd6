import QtQuick
import Kestrova
import UtilsCpp

// The only picture of a message, large: the thumbnail of its file; a press opens the file.
Image {
	id: mainItem

	property ChatMessageContentGui contentGui

	source: mainItem.contentGui && mainItem.contentGui.core ? mainItem.contentGui.core.thumbnail : ""
	fillMode: Image.PreserveAspectFit
	autoTransform: true
	mipmap: false

	FileOpenArea {
		contentGui: mainItem.contentGui
	}
}
