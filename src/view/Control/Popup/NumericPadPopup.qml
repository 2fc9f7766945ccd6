import QtQuick
import QtQuick.Controls.Basic as Control
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The popup of the numeric pad, reduced to its signals and its opening and closing until the dial pad of the
// view inputs comes.
Control.Popup {
	id: mainItem

	signal buttonPressed(string text)
	signal wipe()
	signal launchCall()
	signal keyPadKeyPressed(var event)

	closePolicy: Control.Popup.CloseOnEscape
	padding: Utils.getSizeWithScreenRatio(10)
	background: Rectangle {
		color: DefaultStyle.grey_100
		radius: Utils.getSizeWithScreenRatio(20)
	}
}
