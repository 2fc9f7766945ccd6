import QtQuick
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The creation form of a new meeting with two participants, as the Meetings tab opens it.
Item {
	property int benchIndex: 0
	width: Utils.getSizeWithScreenRatio(420)
	height: form.height
	ConferenceInfoGui {
		id: meeting
		Component.onCompleted: meeting.core.resetParticipants(["sip:ann@example.org", "sip:bob@example.org"])
	}
	MeetingForm {
		id: form
		width: parent.width
		isCreation: true
		conferenceInfoGui: meeting
	}
}
