import QtQuick
import QtQuick.Layouts
import Kestrova
import SettingsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// Before a meeting: the user's own preview, camera and microphone chosen before joining, the meeting's subject,
// Join and Cancel; after Join, a joining page whose Cancel gives the joining call up. It places nothing itself:
// its window reads the choices and acts on the signals.
Item {
	id: mainItem

	property ConferenceInfoGui conferenceInfo
	readonly property ConferenceInfoCore _info: mainItem.conferenceInfo ? mainItem.conferenceInfo.core : null
	property alias localVideoEnabled: preview.videoEnabled
	property bool microEnabled: true
	readonly property bool speakerEnabled: !speakerButton.checked
	property alias settingsButtonChecked: settingsButton.checked
	readonly property int page: stackLayout.currentIndex
	// A meeting its organizer cancelled: nothing to join.
	readonly property bool cancelled: mainItem._info !== null
	                                  && mainItem._info.state === KestrovaEnums.ConferenceInfoState.Cancelled

	signal joinConfRequested(string uri)
	signal cancelJoiningRequested()
	signal cancelAfterJoinRequested()
	// The camera, the microphone or the speaker changed: the window hands them to the call being joined.
	signal choicesChanged()

	// The join was refused or failed: back to the join page, the choices kept.
	function showJoinPage() {
		stackLayout.currentIndex = 0
	}
	onMicroEnabledChanged: mainItem.choicesChanged()
	onLocalVideoEnabledChanged: mainItem.choicesChanged()
	onSpeakerEnabledChanged: mainItem.choicesChanged()

	AccountProxy {
		id: accounts
	}

	RowLayout {
		anchors.centerIn: parent
		spacing: Utils.getSizeWithScreenRatio(100)

		ColumnLayout {
			spacing: Utils.getSizeWithScreenRatio(31)
			Sticker {
				id: preview
				objectName: "waitingRoomPreview"
				Layout.preferredWidth: Utils.getSizeWithScreenRatio(558)
				Layout.preferredHeight: Utils.getSizeWithScreenRatio(330)
				previewEnabled: true
				qmlName: "WP"
				displayAll: false
				displayPresence: false
				account: accounts.defaultAccount
				mutedStatus: microButton.checked
			}
			RowLayout {
				Layout.alignment: Qt.AlignHCenter
				spacing: Utils.getSizeWithScreenRatio(16)
				CheckableButton {
					id: videoButton
					objectName: "waitingRoomVideoButton"
					visible: SettingsCpp.videoEnabled
					Layout.preferredWidth: Utils.getSizeWithScreenRatio(55)
					Layout.preferredHeight: Utils.getSizeWithScreenRatio(55)
					iconUrl: AppIcons.videoCamera
					checkedIconUrl: AppIcons.videoCameraSlash
					icon.width: Utils.getSizeWithScreenRatio(32)
					icon.height: Utils.getSizeWithScreenRatio(32)
					checkable: false
					checked: !mainItem.localVideoEnabled
					onClicked: mainItem.localVideoEnabled = !mainItem.localVideoEnabled
				}
				CheckableButton {
					id: microButton
					objectName: "waitingRoomMicroButton"
					Layout.preferredWidth: Utils.getSizeWithScreenRatio(55)
					Layout.preferredHeight: Utils.getSizeWithScreenRatio(55)
					iconUrl: AppIcons.microphone
					checkedIconUrl: AppIcons.microphoneSlash
					icon.width: Utils.getSizeWithScreenRatio(32)
					icon.height: Utils.getSizeWithScreenRatio(32)
					onCheckedChanged: mainItem.microEnabled = !microButton.checked
				}
				CheckableButton {
					id: settingsButton
					objectName: "waitingRoomSettingsButton"
					visible: stackLayout.currentIndex === 0
					Layout.preferredWidth: Utils.getSizeWithScreenRatio(55)
					Layout.preferredHeight: Utils.getSizeWithScreenRatio(55)
					iconUrl: AppIcons.verticalDots
					icon.width: Utils.getSizeWithScreenRatio(24)
					icon.height: Utils.getSizeWithScreenRatio(24)
				}
				CheckableButton {
					id: speakerButton
					objectName: "waitingRoomSpeakerButton"
					Layout.preferredWidth: Utils.getSizeWithScreenRatio(55)
					Layout.preferredHeight: Utils.getSizeWithScreenRatio(55)
					iconUrl: AppIcons.speaker
					checkedIconUrl: AppIcons.speakerSlash
					icon.width: Utils.getSizeWithScreenRatio(32)
					icon.height: Utils.getSizeWithScreenRatio(32)
				}
			}
		}

		StackLayout {
			id: stackLayout
			objectName: "waitingRoomStack"
			currentIndex: 0
			Layout.alignment: Qt.AlignVCenter
			Layout.preferredWidth: Utils.getSizeWithScreenRatio(292)

			ColumnLayout {
				spacing: Utils.getSizeWithScreenRatio(93)
				ColumnLayout {
					Layout.topMargin: Utils.getSizeWithScreenRatio(54)
					spacing: 0
					Text {
						Layout.fillWidth: true
						text: qsTr("meeting_waiting_room_title")
						color: DefaultStyle.grey_0
						font.pixelSize: Utils.getSizeWithScreenRatio(30)
						font.weight: 300
					}
					Text {
						objectName: "waitingRoomSubject"
						Layout.fillWidth: true
						text: mainItem._info ? mainItem._info.subject : ""
						wrapMode: Text.Wrap
						color: DefaultStyle.grey_0
						font.pixelSize: Utils.getSizeWithScreenRatio(30)
						font.weight: 300
					}
					Text {
						objectName: "waitingRoomCancelled"
						Layout.fillWidth: true
						Layout.topMargin: Utils.getSizeWithScreenRatio(10)
						visible: mainItem.cancelled
						//: "This meeting was cancelled: it cannot be joined"
						text: qsTr("meeting_waiting_room_cancelled")
						wrapMode: Text.Wrap
						color: DefaultStyle.danger_500_main
						font.pixelSize: Typography.p1.pixelSize
						font.weight: Typography.p1.weight
					}
				}
				ColumnLayout {
					spacing: Utils.getSizeWithScreenRatio(5)
					BigButton {
						objectName: "waitingRoomJoinButton"
						Layout.preferredWidth: Utils.getSizeWithScreenRatio(292)
						enabled: !mainItem.cancelled
						text: qsTr("meeting_waiting_room_join")
						style: ButtonStyle.mainLightBorder
						onClicked: {
							settingsButton.checked = false
							stackLayout.currentIndex = 1
							mainItem.joinConfRequested(mainItem._info ? mainItem._info.uri : "")
						}
					}
					BigButton {
						objectName: "waitingRoomCancelButton"
						Layout.preferredWidth: Utils.getSizeWithScreenRatio(292)
						text: qsTr("cancel")
						style: ButtonStyle.secondaryOnDark
						onClicked: mainItem.cancelJoiningRequested()
					}
				}
			}

			ColumnLayout {
				spacing: Utils.getSizeWithScreenRatio(37)
				ColumnLayout {
					spacing: Utils.getSizeWithScreenRatio(13)
					Text {
						Layout.fillWidth: true
						text: qsTr("meeting_waiting_room_joining_title")
						wrapMode: Text.Wrap
						color: DefaultStyle.grey_0
						font.pixelSize: Utils.getSizeWithScreenRatio(30)
						font.weight: 300
					}
					Text {
						Layout.fillWidth: true
						text: qsTr("meeting_waiting_room_joining_subtitle")
						wrapMode: Text.Wrap
						color: DefaultStyle.grey_0
						font.pixelSize: Typography.p1.pixelSize
						font.weight: Typography.p1.weight
					}
				}
				BusyIndicator {
					Layout.alignment: Qt.AlignHCenter
					indicatorWidth: Utils.getSizeWithScreenRatio(48)
					indicatorHeight: Utils.getSizeWithScreenRatio(48)
					indicatorColor: DefaultStyle.main1_500_main
					visible: stackLayout.currentIndex === 1
				}
				BigButton {
					objectName: "waitingRoomCancelJoiningButton"
					Layout.alignment: Qt.AlignHCenter
					Layout.preferredWidth: Utils.getSizeWithScreenRatio(292)
					text: qsTr("cancel")
					style: ButtonStyle.mainLightBorder
					onClicked: {
						settingsButton.checked = false
						mainItem.cancelAfterJoinRequested()
					}
				}
			}
		}
	}
}
