import QtQuick
import QtQuick.Controls
import Kestrova

// The window of the running calls, made once and reused for every call.
ApplicationWindow {
	id: callsWindow
	property CallGui call
	// The meeting whose waiting room or texts the window shows.
	property ConferenceInfoGui conferenceInfo

	function setupConference(conferenceInfo) {
		callsWindow.conferenceInfo = conferenceInfo
	}
	width: 960
	height: 640
	minimumWidth: 480
	minimumHeight: 360
	title: "Kestrova-varno"
	color: "#22334D"

	function showInformationPopup(title, description, isSuccess) {
		return toasts.show(title, description, isSuccess)
	}

	Text {
		objectName: "remoteAddress"
		anchors.centerIn: parent
		textFormat: Text.PlainText
		color: "#FFFFFF"
		font.pixelSize: 22
		text: callsWindow.call && callsWindow.call.core ? callsWindow.call.core.remoteAddress : ""
	}

	ToastColumn {
		id: toasts
		objectName: "toasts"
		anchors.fill: parent
		z: 10
	}
}
