import QtQuick
import QtQuick.Controls.Basic
import Kestrova

// The window of the running calls, made once and reused for every call.
AbstractWindow {
	id: mainWindow
	property CallGui call
	// The meeting whose waiting room or texts the window shows.
	property ConferenceInfoGui conferenceInfo

	function setupConference(conferenceInfo) {
		mainWindow.conferenceInfo = conferenceInfo
	}
	minimumWidth: 480
	minimumHeight: 360
	title: "Kestrova-varno"
	color: "#22334D"

	Text {
		objectName: "remoteAddress"
		anchors.centerIn: parent
		textFormat: Text.PlainText
		color: "#FFFFFF"
		font.pixelSize: 22
		text: mainWindow.call && mainWindow.call.core ? mainWindow.call.core.remoteAddress : ""
	}
}
