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
		if (isSuccess === undefined) isSuccess = true
		return toastComponent.createObject(toasts, {title: title, description: description, isSuccess: isSuccess})
	}

	Text {
		objectName: "remoteAddress"
		anchors.centerIn: parent
		textFormat: Text.PlainText
		color: "#FFFFFF"
		font.pixelSize: 22
		text: callsWindow.call && callsWindow.call.core ? callsWindow.call.core.remoteAddress : ""
	}

	Column {
		id: toasts
		objectName: "toasts"
		anchors.top: parent.top
		anchors.right: parent.right
		anchors.margins: 16
		spacing: 8
		z: 10
	}

	Component {
		id: toastComponent
		InformationToast {}
	}
}
