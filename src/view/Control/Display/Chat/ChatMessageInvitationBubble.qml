import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic as Control
import Kestrova
import UtilsCpp
import SettingsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// A meeting invitation carried by a message: a grey header (state, day, subject, date, times) and, when there is
// anything to tell, a white details block (description, participants, Join). Subject and description come from
// outside: the subject is plain text, the description only as the encoder made it.
ColumnLayout {
	id: mainItem

	property ConferenceInfoGui conferenceInfoGui
	property var conferenceInfo: mainItem.conferenceInfoGui ? mainItem.conferenceInfoGui.core : undefined
	property bool linkHovered: false

	readonly property int _state: mainItem.conferenceInfo ? mainItem.conferenceInfo.state : 0
	readonly property string _description: mainItem.conferenceInfo ? mainItem.conferenceInfo.description : ""
	readonly property int _participantCount: mainItem.conferenceInfo ? mainItem.conferenceInfo.participantCount : 0
	readonly property bool _hasDetails: mainItem._description !== "" || mainItem._participantCount > 0

	// The click as the mouse area received it (a MouseEvent: Qt 6.4 takes no such signal parameter type).
	signal mouseEvent(var event)

	// Whole hours without a fraction, "+" only before a positive offset: (UTC+5.5), (UTC0), (UTC-5).
	function offsetText(seconds) {
		const hours = seconds / 3600
		return seconds > 0 ? "+" + hours : "" + hours
	}
	function openLink(link) {
		const action = UtilsCpp.linkAction(link)
		if (action === "call")
			UtilsCpp.createCall(link)
		else if (action === "open")
			Qt.openUrlExternally(link)
	}

	spacing: 0
	width: Utils.getSizeWithScreenRatio(490)

	Control.Control {
		id: infoControl
		objectName: "infoControl"
		Layout.fillWidth: true
		padding: Utils.getSizeWithScreenRatio(16)
		background: Rectangle {
			anchors.fill: parent
			color: DefaultStyle.grey_100
			radius: Utils.getSizeWithScreenRatio(10)
		}
		contentItem: ColumnLayout {
			Text {
				id: stateText
				objectName: "stateText"
				visible: mainItem._state === KestrovaEnums.ConferenceInfoState.Updated
				         || mainItem._state === KestrovaEnums.ConferenceInfoState.Cancelled
				text: mainItem._state === KestrovaEnums.ConferenceInfoState.Cancelled
				      ? qsTr("ics_bubble_meeting_cancelled") + " :"
				      : mainItem._state === KestrovaEnums.ConferenceInfoState.Updated
				        ? qsTr("ics_bubble_meeting_modified") + " :" : ""
				color: mainItem._state === KestrovaEnums.ConferenceInfoState.Cancelled ? DefaultStyle.danger_500_main
				                                                                      : DefaultStyle.warning_600
				font: Typography.p2
			}
			RowLayout {
				Layout.fillWidth: true
				spacing: Utils.getSizeWithScreenRatio(10)
				Control.Control {
					id: dayRect
					objectName: "dayRect"
					Layout.alignment: Qt.AlignTop
					topPadding: Utils.getSizeWithScreenRatio(4)
					bottomPadding: Utils.getSizeWithScreenRatio(6)
					leftPadding: Utils.getSizeWithScreenRatio(13)
					rightPadding: Utils.getSizeWithScreenRatio(13)
					background: Item {
						Rectangle {
							id: dayRectBg
							anchors.fill: parent
							color: DefaultStyle.grey_0
							radius: Utils.getSizeWithScreenRatio(10)
						}
						MultiEffect {
							anchors.fill: dayRectBg
							source: dayRectBg
							shadowEnabled: true
							shadowColor: DefaultStyle.grey_1000
							shadowOpacity: 0.1
						}
					}
					contentItem: ColumnLayout {
						spacing: Utils.getSizeWithScreenRatio(2)
						Text {
							objectName: "weekday"
							Layout.fillWidth: true
							horizontalAlignment: Text.AlignHCenter
							color: DefaultStyle.main2_500_main
							font.pixelSize: Typography.p4.pixelSize
							font.weight: Typography.p4.weight
							font.capitalization: Font.Capitalize
							text: mainItem.conferenceInfo ? mainItem.conferenceInfo.dateTime.toLocaleString(Qt.locale(), "ddd") : ""
						}
						Rectangle {
							id: dayNum
							objectName: "dayCircle"
							Layout.preferredWidth: Utils.getSizeWithScreenRatio(23)
							Layout.preferredHeight: Utils.getSizeWithScreenRatio(23)
							Layout.alignment: Qt.AlignLeft
							radius: width / 2
							color: DefaultStyle.main1_500_main
							Text {
								objectName: "dayNumber"
								anchors.centerIn: parent
								color: DefaultStyle.grey_0
								font: Typography.h4
								text: mainItem.conferenceInfo ? mainItem.conferenceInfo.dateTime.getDate() : ""
							}
						}
					}
				}
				ColumnLayout {
					Layout.fillWidth: true
					spacing: Utils.getSizeWithScreenRatio(-2)
					RowLayout {
						Layout.fillWidth: true
						spacing: Utils.getSizeWithScreenRatio(8)
						EffectImage {
							Layout.preferredWidth: Utils.getSizeWithScreenRatio(24)
							Layout.preferredHeight: Utils.getSizeWithScreenRatio(24)
							imageSource: AppIcons.videoconference
							colorizationColor: DefaultStyle.main2_600
						}
						Text {
							objectName: "subject"
							Layout.fillWidth: true
							font: Typography.p2
							color: DefaultStyle.main2_600
							wrapMode: Text.WordWrap
							maximumLineCount: 2
							elide: Text.ElideRight
							text: mainItem.conferenceInfo ? mainItem.conferenceInfo.subject : ""
						}
					}
					Text {
						objectName: "dateLine"
						font: Typography.p4
						color: DefaultStyle.main2_500_main
						text: mainItem.conferenceInfo ? mainItem.conferenceInfo.dateTime.toLocaleString(Qt.locale(), "dddd d MMMM yyyy") : ""
					}
					Text {
						objectName: "timeLine"
						font: Typography.p4
						color: DefaultStyle.main2_500_main
						// The offset at the meeting's own start, not today's.
						text: mainItem.conferenceInfo
						      ? qsTr("ics_bubble_meeting_time_range")
						        .arg(mainItem.conferenceInfo.dateTime.toLocaleString(Qt.locale(), "hh:mm"))
						        .arg(mainItem.conferenceInfo.endDateTime.toLocaleString(Qt.locale(), "hh:mm"))
						        .arg(mainItem.offsetText(mainItem.conferenceInfo.timeZoneModel
						                                 ? mainItem.conferenceInfo.timeZoneModel.offsetFromUtcAt(mainItem.conferenceInfo.dateTime)
						                                 : 0))
						      : ""
					}
				}
			}
		}
	}
	Rectangle {
		visible: mainItem._hasDetails
		Layout.fillWidth: true
		Layout.preferredHeight: Utils.getSizeWithScreenRatio(10)
		Layout.topMargin: Utils.getSizeWithScreenRatio(-10)
		z: infoControl.z + 1
		color: DefaultStyle.grey_100
	}
	Rectangle {
		visible: mainItem._hasDetails
		Layout.fillWidth: true
		Layout.preferredHeight: Utils.getSizeWithScreenRatio(10)
		Layout.bottomMargin: Utils.getSizeWithScreenRatio(-10)
		z: infoControl.z + 1
		color: DefaultStyle.grey_0
	}
	Control.Control {
		id: detailsControl
		objectName: "detailsControl"
		visible: mainItem._hasDetails
		Layout.fillWidth: true
		padding: Utils.getSizeWithScreenRatio(16)
		background: Item {
			anchors.fill: parent
			Rectangle {
				anchors.fill: parent
				color: DefaultStyle.grey_0
				radius: Utils.getSizeWithScreenRatio(10)
			}
			MouseArea {
				objectName: "detailsMouseArea"
				anchors.fill: parent
				acceptedButtons: Qt.AllButtons
				cursorShape: mainItem.linkHovered ? Qt.PointingHandCursor : Qt.ArrowCursor
				onClicked: mouse => mainItem.mouseEvent(mouse)
			}
		}
		contentItem: ColumnLayout {
			spacing: Utils.getSizeWithScreenRatio(10)
			ColumnLayout {
				spacing: 0
				visible: mainItem._description !== ""
				Text {
					font: Typography.p4
					color: DefaultStyle.main2_800
					text: qsTr("ics_bubble_description_title")
				}
				Text {
					id: descriptionText
					objectName: "description"
					property var encoded: UtilsCpp.encodeTextToQmlRichFormat(mainItem._description)
					Layout.fillWidth: true
					textFormat: Text.RichText
					wrapMode: Text.WordWrap
					maximumLineCount: 3
					elide: Text.ElideRight
					font: Typography.p4
					color: DefaultStyle.main2_500_main
					text: descriptionText.encoded && descriptionText.encoded.value ? descriptionText.encoded.value : ""
					onLinkActivated: link => mainItem.openLink(link)
					onHoveredLinkChanged: mainItem.linkHovered = descriptionText.hoveredLink !== ""
					// A press outside a link is not taken: it reaches the block's area underneath.
				}
			}
			RowLayout {
				objectName: "participantsRow"
				visible: mainItem._participantCount > 0
				spacing: Utils.getSizeWithScreenRatio(10)
				Layout.preferredHeight: Utils.getSizeWithScreenRatio(30)
				Layout.fillHeight: true
				EffectImage {
					Layout.preferredWidth: Utils.getSizeWithScreenRatio(14)
					Layout.preferredHeight: Utils.getSizeWithScreenRatio(14)
					imageSource: AppIcons.usersTwo
					colorizationColor: DefaultStyle.main2_600
				}
				Text {
					objectName: "participantCount"
					font: Typography.p4
					color: DefaultStyle.main2_800
					text: qsTr("ics_bubble_participants", "", mainItem._participantCount).arg(mainItem._participantCount)
				}
				Item {
					Layout.fillWidth: true
				}
				MediumButton {
					objectName: "joinButton"
					visible: !SettingsCpp.disableMeetingsFeature
					         && mainItem._state !== KestrovaEnums.ConferenceInfoState.Cancelled
					text: qsTr("ics_bubble_join")
					onClicked: {
						const callsWindow = UtilsCpp.getOrCreateCallsWindow()
						if (!callsWindow)
							return
						callsWindow.setupConference(mainItem.conferenceInfoGui)
						UtilsCpp.smartShowWindow(callsWindow)
					}
				}
			}
			Item {
				Layout.fillHeight: true
			}
		}
	}
}
