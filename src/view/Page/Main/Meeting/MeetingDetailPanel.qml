import QtQuick
import QtQuick.Controls.Basic as Control
import QtQuick.Layouts
import Kestrova
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// A stored meeting, read-only, with its actions: edit (its organizer), delete, call or copy its address, and join
// through the calls window's waiting room.
FocusScope {
	id: meetingDetail
	objectName: "meetingDetail"

	property Item page: null
	readonly property ConferenceInfoGui conferenceInfoGui: meetingDetail.page ? meetingDetail.page.selectedConference : null
	readonly property var _core: meetingDetail.conferenceInfoGui ? meetingDetail.conferenceInfoGui.core : null
	readonly property Item _leftPanel: meetingDetail.page ? meetingDetail.page.leftPanelStackView.currentItem : null
	property alias editButton: editButton
	property alias deletePopup: deletePopup
	property alias linkButton: linkButton
	property alias shareNetworkButton: shareNetworkButton
	property alias joinButton: joinButton
	property alias participantList: participantList

	// Keys towards the left panel go through handlers: a KeyNavigation target would be given the way back to
	// this panel, and keep it after the panel is gone.
	function _toLeftPanel(event) {
		if (meetingDetail._leftPanel) {
			meetingDetail._leftPanel.forceActiveFocus()
			event.accepted = true
		}
	}
	// Only a SIP address is called from here.
	function _callable(uri) {
		const text = String(uri)
		return text.startsWith("sip:") || text.startsWith("sips:")
	}
	function callAddress() {
		if (meetingDetail._core && meetingDetail._callable(meetingDetail._core.uri))
			UtilsCpp.createCall(meetingDetail._core.uri)
	}
	function shareAddress() {
		if (!meetingDetail._core)
			return
		if (UtilsCpp.copyToClipboard(meetingDetail._core.uri))
			//: "Saved"
			UtilsCpp.showInformationPopup(qsTr("saved"),
			                              //: "Meeting URI copied"
			                              qsTr("meeting_address_copied_to_clipboard_toast"))
	}
	function join() {
		if (!meetingDetail._core)
			return
		console.debug("[MeetingDetail] Joining " + meetingDetail._core.uri)
		const window = UtilsCpp.getOrCreateCallsWindow()
		if (!window)
			return
		window.setupConference(meetingDetail.conferenceInfoGui)
		UtilsCpp.smartShowWindow(window)
	}

	ColumnLayout {
		id: meetingDetailsLayout
		objectName: "meetingDetailsLayout"
		visible: meetingDetail.conferenceInfoGui !== null
		width: Utils.getSizeWithScreenRatio(393)
		anchors.horizontalCenter: parent.horizontalCenter
		anchors.top: parent.top
		anchors.bottom: parent.bottom
		anchors.bottomMargin: Utils.getSizeWithScreenRatio(30)
		spacing: Utils.getSizeWithScreenRatio(16)

		Section {
			objectName: "headerSection"
			Layout.fillWidth: true
			content: RowLayout {
				Layout.fillWidth: true
				spacing: Utils.getSizeWithScreenRatio(8)
				EffectImage {
					Layout.preferredWidth: Utils.getSizeWithScreenRatio(24)
					Layout.preferredHeight: Utils.getSizeWithScreenRatio(24)
					imageSource: AppIcons.usersThree
					colorizationColor: DefaultStyle.main2_600
				}
				Text {
					objectName: "subjectText"
					Layout.fillWidth: true
					maximumLineCount: 1
					text: meetingDetail._core ? meetingDetail._core.subject : ""
					font.pixelSize: Utils.getSizeWithScreenRatio(20)
					font.weight: Typography.h4.weight
				}
				Item {
					Layout.fillWidth: true
				}
				RoundButton {
					id: editButton
					objectName: "editButton"
					property var isMeObj: UtilsCpp.isMe(meetingDetail._core ? meetingDetail._core.organizerAddress : "")
					Layout.preferredWidth: Utils.getSizeWithScreenRatio(24)
					visible: meetingDetail.conferenceInfoGui !== null && !!editButton.isMeObj && editButton.isMeObj.value === true
					icon.source: AppIcons.pencil
					style: ButtonStyle.noBackgroundOrange
					Accessible.name: qsTr("meeting_info_edit_accessible_name")
					Keys.onLeftPressed: event => meetingDetail._toLeftPanel(event)
					Keys.onRightPressed: event => {
						deletePopup.forceActiveFocus()
						event.accepted = true
					}
					KeyNavigation.up: joinButton
					KeyNavigation.down: shareNetworkButton
					onClicked: meetingDetail.page.editConference(meetingDetail.page.selectedConference)
				}
				PopupButton {
					id: deletePopup
					objectName: "deletePopup"
					Layout.preferredWidth: Utils.getSizeWithScreenRatio(24)
					Layout.preferredHeight: Utils.getSizeWithScreenRatio(24)
					contentImageColor: DefaultStyle.main1_500_main
					Keys.onLeftPressed: event => {
						if (editButton.visible) {
							editButton.forceActiveFocus()
							event.accepted = true
						} else {
							meetingDetail._toLeftPanel(event)
						}
					}
					Keys.onRightPressed: event => meetingDetail._toLeftPanel(event)
					KeyNavigation.up: joinButton
					KeyNavigation.down: shareNetworkButton
					popup.contentItem: IconLabelButton {
						id: deleteButton
						objectName: "deleteButton"
						property var isMeObj: UtilsCpp.isMe(meetingDetail._core ? meetingDetail._core.organizerAddress : "")
						readonly property bool canCancel: !!deleteButton.isMeObj && deleteButton.isMeObj.value === true
						                                  && !!meetingDetail._core
						                                  && meetingDetail._core.state !== KestrovaEnums.ConferenceInfoState.Cancelled
						style: ButtonStyle.hoveredBackgroundRed
						icon.source: AppIcons.trashCan
						//: "Delete meeting"
						text: qsTr("meeting_info_delete")
						onClicked: {
							const page = meetingDetail.page
							if (page && page.selectedConference) {
								page.cancelAndDeleteConfDialog.confInfoToDelete = page.selectedConference
								page.cancelAndDeleteConfDialog.cancel = deleteButton.canCancel
								page.cancelAndDeleteConfDialog.open()
							}
							deletePopup.close()
						}
					}
				}
			}
		}

		Section {
			objectName: "addressSection"
			Layout.fillWidth: true
			content: ColumnLayout {
				Layout.fillWidth: true
				spacing: Utils.getSizeWithScreenRatio(15)
				RowLayout {
					Layout.fillWidth: true
					spacing: Utils.getSizeWithScreenRatio(8)
					EffectImage {
						Layout.preferredWidth: Utils.getSizeWithScreenRatio(24)
						Layout.preferredHeight: Utils.getSizeWithScreenRatio(24)
						imageSource: AppIcons.videoCamera
						colorizationColor: DefaultStyle.main2_600
					}
					SmallButton {
						id: linkButton
						objectName: "linkButton"
						Layout.fillWidth: true
						text: meetingDetail._core ? meetingDetail._core.uri : ""
						textSize: Typography.p1.pixelSize
						textWeight: Typography.p1.weight
						textHAlignment: Text.AlignLeft
						underline: true
						style: ButtonStyle.noBackground
						Accessible.name: linkButton.text
						KeyNavigation.left: shareNetworkButton
						KeyNavigation.right: shareNetworkButton
						KeyNavigation.up: deletePopup
						KeyNavigation.down: joinButton
						Keys.onPressed: event => {
							if (event.key === Qt.Key_Space || event.key === Qt.Key_Enter || event.key === Qt.Key_Return) {
								meetingDetail.callAddress()
								event.accepted = true
							}
						}
						onClicked: meetingDetail.callAddress()
					}
					RoundButton {
						id: shareNetworkButton
						objectName: "shareNetworkButton"
						icon.source: AppIcons.shareNetwork
						style: ButtonStyle.noBackground
						Accessible.name: qsTr("meeting_info_share_accessible_name")
						KeyNavigation.left: linkButton
						KeyNavigation.right: linkButton
						KeyNavigation.up: deletePopup
						KeyNavigation.down: joinButton
						onClicked: meetingDetail.shareAddress()
					}
				}
				RowLayout {
					Layout.fillWidth: true
					spacing: Utils.getSizeWithScreenRatio(8)
					EffectImage {
						Layout.preferredWidth: Utils.getSizeWithScreenRatio(24)
						Layout.preferredHeight: Utils.getSizeWithScreenRatio(24)
						imageSource: AppIcons.clock
						colorizationColor: DefaultStyle.main2_600
					}
					Text {
						objectName: "dateText"
						Layout.fillWidth: true
						font.pixelSize: Utils.getSizeWithScreenRatio(14)
						font.capitalization: Font.Capitalize
						text: meetingDetail._core
						      ? UtilsCpp.toDateString(meetingDetail._core.dateTime) + " | "
						        + UtilsCpp.toDateHourString(meetingDetail._core.dateTime) + " - "
						        + UtilsCpp.toDateHourString(meetingDetail._core.endDateTime)
						      : ""
					}
				}
				RowLayout {
					Layout.fillWidth: true
					spacing: Utils.getSizeWithScreenRatio(8)
					EffectImage {
						Layout.preferredWidth: Utils.getSizeWithScreenRatio(24)
						Layout.preferredHeight: Utils.getSizeWithScreenRatio(24)
						imageSource: AppIcons.globe
						colorizationColor: DefaultStyle.main2_600
					}
					Text {
						objectName: "timeZoneText"
						Layout.fillWidth: true
						font.pixelSize: Utils.getSizeWithScreenRatio(14)
						font.capitalization: Font.Capitalize
						//: "Timezone"
						text: "%1: %2".arg(qsTr("meeting_schedule_timezone_title"))
						              .arg(meetingDetail._core && meetingDetail._core.timeZoneModel
						                   ? meetingDetail._core.timeZoneModel.displayName + ", "
						                     + meetingDetail._core.timeZoneModel.countryName : "")
					}
				}
			}
		}

		Section {
			objectName: "descriptionSection"
			Layout.fillWidth: true
			visible: meetingDetail._core !== null && meetingDetail._core.description.length > 0
			content: RowLayout {
				Layout.fillWidth: true
				spacing: Utils.getSizeWithScreenRatio(8)
				EffectImage {
					Layout.preferredWidth: Utils.getSizeWithScreenRatio(24)
					Layout.preferredHeight: Utils.getSizeWithScreenRatio(24)
					Layout.alignment: Qt.AlignTop
					imageSource: AppIcons.note
					colorizationColor: DefaultStyle.main2_600
				}
				Text {
					objectName: "descriptionText"
					Layout.fillWidth: true
					font.pixelSize: Utils.getSizeWithScreenRatio(14)
					wrapMode: Text.Wrap
					elide: Text.ElideNone
					text: meetingDetail._core ? meetingDetail._core.description : ""
				}
			}
		}

		Section {
			objectName: "organizerSection"
			Layout.fillWidth: true
			content: RowLayout {
				Layout.fillWidth: true
				spacing: Utils.getSizeWithScreenRatio(8)
				EffectImage {
					Layout.preferredWidth: Utils.getSizeWithScreenRatio(24)
					Layout.preferredHeight: Utils.getSizeWithScreenRatio(24)
					imageSource: AppIcons.userRectangle
					colorizationColor: DefaultStyle.main2_600
				}
				Avatar {
					id: organizerAvatar
					Layout.preferredWidth: Utils.getSizeWithScreenRatio(45)
					Layout.preferredHeight: Utils.getSizeWithScreenRatio(45)
					_address: meetingDetail._core ? meetingDetail._core.organizerAddress : ""
					secured: organizerAvatar.friendSecurityLevel === KestrovaEnums.SecurityLevel.EndToEndEncryptedAndVerified
				}
				Text {
					objectName: "organizerText"
					Layout.fillWidth: true
					font.pixelSize: Utils.getSizeWithScreenRatio(14)
					font.capitalization: Font.Capitalize
					text: meetingDetail._core ? meetingDetail._core.organizerName : ""
				}
			}
		}

		Section {
			id: participantsSection
			objectName: "participantsSection"
			Layout.fillWidth: true
			Layout.fillHeight: true
			Layout.maximumHeight: participantList.contentHeight + Utils.getSizeWithScreenRatio(1 + 15)
			visible: participantList.count > 0
			content: RowLayout {
				Layout.preferredWidth: Utils.getSizeWithScreenRatio(393)
				Layout.fillHeight: true
				spacing: Utils.getSizeWithScreenRatio(8)
				EffectImage {
					Layout.preferredWidth: Utils.getSizeWithScreenRatio(24)
					Layout.preferredHeight: Utils.getSizeWithScreenRatio(24)
					Layout.alignment: Qt.AlignLeft | Qt.AlignTop
					Layout.topMargin: Utils.getSizeWithScreenRatio(20)
					imageSource: AppIcons.usersTwo
					colorizationColor: DefaultStyle.main2_600
				}
				ListView {
					id: participantList
					objectName: "participantList"
					Layout.fillWidth: true
					Layout.fillHeight: true
					Layout.preferredHeight: participantList.contentHeight
					clip: true
					model: meetingDetail._core ? meetingDetail._core.participants : []
					Control.ScrollBar.vertical: ScrollBar {
						id: participantScrollBar
						objectName: "participantScrollBar"
						anchors.right: participantList.right
						anchors.top: participantList.top
						anchors.bottom: participantList.bottom
						visible: participantList.height < participantList.contentHeight
					}
					delegate: Item {
						id: participantRow
						required property var modelData
						readonly property string address: participantRow.modelData ? String(participantRow.modelData.address) : ""
						objectName: "participantRow"
						width: participantList.width - participantScrollBar.width - Utils.getSizeWithScreenRatio(5)
						height: Utils.getSizeWithScreenRatio(56)
						RowLayout {
							anchors.fill: parent
							spacing: Utils.getSizeWithScreenRatio(8)
							Avatar {
								id: participantAvatar
								Layout.preferredWidth: Utils.getSizeWithScreenRatio(45)
								Layout.preferredHeight: Utils.getSizeWithScreenRatio(45)
								_address: participantRow.address
								shadowEnabled: false
								secured: participantAvatar.friendSecurityLevel === KestrovaEnums.SecurityLevel.EndToEndEncryptedAndVerified
							}
							Text {
								objectName: "participantName"
								property var displayNameObj: UtilsCpp.getDisplayName(participantRow.address)
								Layout.fillWidth: true
								maximumLineCount: 1
								font.pixelSize: Utils.getSizeWithScreenRatio(14)
								font.capitalization: Font.Capitalize
								text: displayNameObj && displayNameObj.value ? String(displayNameObj.value) : ""
							}
							Text {
								objectName: "organizerMark"
								visible: !!meetingDetail._core && meetingDetail._core.organizerAddress === participantRow.address
								color: DefaultStyle.main2_400
								font.pixelSize: Utils.getSizeWithScreenRatio(12)
								font.weight: 300
								//: "Organizer"
								text: qsTr("meeting_info_organizer_label")
							}
						}
					}
				}
			}
		}

		BigButton {
			id: joinButton
			objectName: "joinButton"
			Layout.fillWidth: true
			focus: true
			visible: !!meetingDetail._core && meetingDetail._core.state !== KestrovaEnums.ConferenceInfoState.Cancelled
			//: "Join meeting"
			text: qsTr("meeting_info_join_title")
			Keys.onLeftPressed: event => meetingDetail._toLeftPanel(event)
			Keys.onRightPressed: event => meetingDetail._toLeftPanel(event)
			KeyNavigation.up: shareNetworkButton
			KeyNavigation.down: deletePopup
			onClicked: meetingDetail.join()
		}
		Item {
			Layout.fillHeight: true
		}
	}
}
