import QtQuick
import QtQuick.Controls.Basic as Control
import QtQuick.Layouts
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The participant picker of a meeting being created or edited; Apply hands the choice to the panel under it,
// which replaces the meeting's participants and takes this one away.
FocusScope {
	id: addParticipantInItem
	objectName: "addParticipants"

	property Item page: null
	property ConferenceInfoGui conferenceInfoGui: null
	property Control.StackView container: null
	property int overridenWidth: 0
	property alias addParticipantsForm: addParticipantsForm
	property alias addButton: addButton
	property alias backButton: addParticipantsBackButton

	ColumnLayout {
		id: addParticipantsLayout
		objectName: "addParticipantsLayout"
		width: addParticipantInItem.overridenWidth > 0 ? addParticipantInItem.overridenWidth : addParticipantInItem.width
		anchors.horizontalCenter: parent.horizontalCenter
		anchors.top: parent.top
		anchors.bottom: parent.bottom
		spacing: Utils.getSizeWithScreenRatio(18)

		ColumnLayout {
			Layout.fillWidth: true
			Layout.alignment: Qt.AlignHCenter
			spacing: Utils.getSizeWithScreenRatio(4)
			RowLayout {
				id: addParticipantsButtons
				objectName: "addParticipantsButtons"
				Layout.fillWidth: true
				spacing: Utils.getSizeWithScreenRatio(10)
				Button {
					id: addParticipantsBackButton
					objectName: "addParticipantsBackButton"
					style: ButtonStyle.noBackgroundOrange
					icon.source: AppIcons.leftArrow
					icon.width: Utils.getSizeWithScreenRatio(24)
					icon.height: Utils.getSizeWithScreenRatio(24)
					//: "Back"
					Accessible.name: qsTr("back_action")
					KeyNavigation.right: addButton
					KeyNavigation.down: addParticipantsForm
					onClicked: if (addParticipantInItem.container) addParticipantInItem.container.pop()
				}
				Text {
					objectName: "titleText"
					Layout.fillWidth: true
					maximumLineCount: 1
					color: DefaultStyle.main1_500_main
					font.pixelSize: Utils.getSizeWithScreenRatio(18)
					font.weight: Typography.h4.weight
					//: "Add participants"
					text: qsTr("meeting_schedule_add_participants_title")
				}
				SmallButton {
					id: addButton
					objectName: "addButton"
					style: ButtonStyle.main
					enabled: addParticipantsForm.selectedParticipantsCount > 0
					focus: addButton.enabled
					//: "Apply"
					text: qsTr("meeting_schedule_add_participants_apply")
					KeyNavigation.left: addParticipantsBackButton
					KeyNavigation.down: addParticipantsForm
					onClicked: if (addParticipantInItem.page)
						addParticipantInItem.page.addParticipantsValidated(addParticipantsForm.selectedParticipants)
				}
			}
			Text {
				objectName: "selectedCountText"
				Layout.fillWidth: true
				Layout.leftMargin: addParticipantsBackButton.width + Utils.getSizeWithScreenRatio(10)
				maximumLineCount: 1
				color: DefaultStyle.main2_500_main
				font.pixelSize: Utils.getSizeWithScreenRatio(12)
				font.weight: 300
				//: "%1 selected participant"
				text: qsTr("group_call_participant_selected", "", addParticipantsForm.selectedParticipantsCount)
				      .arg(addParticipantsForm.selectedParticipantsCount)
			}
		}
		AddParticipantsForm {
			id: addParticipantsForm
			objectName: "addParticipantsForm"
			Layout.fillWidth: true
			Layout.fillHeight: true
			conferenceInfoGui: addParticipantInItem.conferenceInfoGui
			participantscSrollBarRightMargin: 0
			// While Apply cannot be pressed, the search takes the keys.
			focus: !addButton.enabled
		}
	}
}
