import QtQuick
import QtQuick.Layouts
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The form that names a new group call or conversation and picks its participants. It checks nothing: the
// holding page does, and puts its message into groupNameItem.errorMessage.
FocusScope {
	id: mainItem

	property alias addParticipantsLayout: addParticipantsLayout
	property alias groupNameItem: groupNameItem
	property alias groupName: groupName
	property string formTitle: ""
	property string createGroupButtonText: ""
	property int selectedParticipantsCount: 0

	signal returnRequested()
	signal groupCreationRequested()

	// Escape goes back, as the back button does.
	Keys.onEscapePressed: event => {
		event.accepted = true
		mainItem.returnRequested()
	}

	ColumnLayout {
		anchors.fill: parent
		spacing: 0

		RowLayout {
			Layout.fillWidth: true
			spacing: Utils.getSizeWithScreenRatio(10)

			Button {
				id: backButton
				objectName: "backButton"
				style: ButtonStyle.noBackgroundOrange
				icon.source: AppIcons.leftArrow
				icon.width: Utils.getSizeWithScreenRatio(24)
				icon.height: Utils.getSizeWithScreenRatio(24)
				Layout.preferredWidth: Utils.getSizeWithScreenRatio(30)
				Layout.preferredHeight: Utils.getSizeWithScreenRatio(30)
				Accessible.name: qsTr("return_accessible_name")
				KeyNavigation.down: groupName
				KeyNavigation.left: createButton
				KeyNavigation.right: createButton
				onClicked: mainItem.returnRequested()
			}
			Text {
				objectName: "formTitle"
				Layout.fillWidth: true
				text: mainItem.formTitle
				color: DefaultStyle.main1_500_main
				maximumLineCount: 1
				font.pixelSize: Utils.getSizeWithScreenRatio(18)
				font.weight: Typography.h4.weight
			}
			SmallButton {
				id: createButton
				objectName: "createButton"
				text: mainItem.createGroupButtonText
				style: ButtonStyle.main
				Layout.rightMargin: Utils.getSizeWithScreenRatio(21)
				KeyNavigation.down: addParticipantsLayout
				KeyNavigation.left: backButton
				KeyNavigation.right: backButton
				onClicked: mainItem.groupCreationRequested()
			}
		}

		FormItemLayout {
			id: groupNameItem
			objectName: "groupNameItem"
			Layout.fillWidth: true
			Layout.topMargin: Utils.getSizeWithScreenRatio(18)
			Layout.rightMargin: Utils.getSizeWithScreenRatio(38)
			enableErrorText: true
			label: qsTr("group_start_dialog_subject_hint")
			labelIndication: qsTr("required")
			contentItem: TextField {
				id: groupName
				objectName: "groupName"
				// Its own width, but never past the item: the side panels are narrower than it at some sizes.
				width: Math.min(implicitWidth, groupNameItem.width)
				focus: true
				isError: groupNameItem.errorMessage.length > 0
				Accessible.name: qsTr("group_start_dialog_subject_hint")
				KeyNavigation.down: addParticipantsLayout
			}
		}

		AddParticipantsForm {
			id: addParticipantsLayout
			objectName: "addParticipantsLayout"
			Layout.fillWidth: true
			Layout.fillHeight: true
			Layout.topMargin: Utils.getSizeWithScreenRatio(15)
			focus: true
			onSelectedParticipantsCountChanged: mainItem.selectedParticipantsCount = selectedParticipantsCount
		}
	}
}
