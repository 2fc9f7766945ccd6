import QtQuick
import QtQuick.Layouts
import Kestrova
import SettingsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// Whom to call, or to whom to transfer the current call: the contact search, a group-call entry and, when asked,
// the other calls in progress above them. It only reports the choice; the page holding it acts on it.
CreationFormLayout {
	id: mainItem

	property bool groupCallVisible: false
	property bool displayCurrentCalls: false
	// The call to transfer, left out of the calls above the search: by default the application's current call.
	property alias transferredCall: callList.transferredCall

	signal transferCallToAnotherRequested(CallGui dest)

	//: "Group call"
	startGroupButtonText: qsTr("call_start_group_call_title")
	startGroupButtonVisible: mainItem.groupCallVisible && !SettingsCpp.disableMeetingsFeature
	topLayoutVisible: mainItem.displayCurrentCalls && callList.count > 0

	topContent: [
		Text {
			objectName: "ongoingCallsTitle"
			visible: callList.count > 0
			//: "Ongoing call"
			text: qsTr("call_transfer_active_calls_label")
			font.pixelSize: Typography.h4.pixelSize
			font.weight: Typography.h4.weight
		},
		Flickable {
			id: callsArea
			objectName: "callsArea"
			Layout.fillWidth: true
			// Never above half the form: beyond, the pane scrolls.
			Layout.preferredHeight: Math.min(callsPane.height, mainItem.height / 2)
			RoundedPane {
				id: callsPane
				width: callsArea.width
				height: implicitHeight
				contentItem: CallListView {
					id: callList
					objectName: "ongoingCallList"
					isTransferList: true
					onTransferCallToAnotherRequested: dest => mainItem.transferCallToAnotherRequested(dest)
				}
			}
		}
	]
}
