import QtQuick
import QtQuick.Controls.Basic as Control
import QtQuick.Layouts
import Kestrova
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// One meeting of a MeetingListView: its day (name and number, today's in a disc) where the day changes, its card
// (subject and hours, or that it is canceled) or "No meeting for today", and the menu that deletes it.
FocusScope {
	id: itemDelegate
	required property int index
	required property var model
	// The MeetingListView that shows this row.
	required property var listView

	readonly property var itemGui: itemDelegate.model["$modelData"]
	readonly property var _core: itemDelegate.itemGui ? itemDelegate.itemGui.core : null
	readonly property var previousConfInfoGui: itemDelegate.listView.model.getAt(itemDelegate.index - 1)
	readonly property var dateTime: itemDelegate._core ? itemDelegate._core.dateTime : UtilsCpp.getCurrentDateTime()
	readonly property string day: UtilsCpp.toDateDayNameString(itemDelegate.dateTime)
	readonly property string dateString: UtilsCpp.toDateString(itemDelegate.dateTime)
	readonly property string previousDateString: !itemDelegate.previousConfInfoGui ? ""
	        : UtilsCpp.toDateString(itemDelegate.previousConfInfoGui.core ? itemDelegate.previousConfInfoGui.core.dateTime
	                                                                      : UtilsCpp.getCurrentDateTime())
	readonly property bool isFirst: itemDelegate.ListView.previousSection !== itemDelegate.ListView.section
	readonly property real topOffset: dateDay.visible && !itemDelegate.isFirst ? Utils.getSizeWithScreenRatio(8) : 0
	readonly property var endDateTime: itemDelegate._core ? itemDelegate._core.endDateTime : UtilsCpp.getCurrentDateTime()
	readonly property bool haveModel: itemDelegate._core ? itemDelegate._core.haveModel : false
	readonly property bool isCanceled: !!itemDelegate._core
	                                   && itemDelegate._core.state === KestrovaEnums.ConferenceInfoState.Cancelled
	readonly property bool isSelected: itemDelegate._core == (itemDelegate.listView.selectedConference
	                                                          ? itemDelegate.listView.selectedConference.core : null)

	visible: !itemDelegate.listView.loading
	height: Utils.getSizeWithScreenRatio(63) + (!itemDelegate.isFirst && dateDay.visible ? itemDelegate.topOffset : 0)
	width: itemDelegate.listView.width
	enabled: itemDelegate.haveModel

	RowLayout {
		id: delegateIn
		objectName: "delegateIn"
		anchors.fill: parent
		anchors.topMargin: itemDelegate.topOffset
		spacing: 0

		Item {
			objectName: "daySpacer"
			Layout.preferredWidth: Utils.getSizeWithScreenRatio(32)
			visible: !dateDay.visible
		}
		ColumnLayout {
			id: dateDay
			objectName: "dateDay"
			Layout.fillWidth: false
			Layout.preferredWidth: Utils.getSizeWithScreenRatio(32)
			Layout.minimumWidth: Utils.getSizeWithScreenRatio(32)
			Layout.preferredHeight: Utils.getSizeWithScreenRatio(51)
			Layout.alignment: Qt.AlignTop
			spacing: 0
			visible: itemDelegate.previousDateString.length === 0
			         || itemDelegate.previousDateString !== itemDelegate.dateString

			Text {
				objectName: "dayName"
				Layout.preferredHeight: Utils.getSizeWithScreenRatio(19)
				Layout.alignment: Qt.AlignCenter
				text: itemDelegate.day.substring(0, 3) + "."
				color: DefaultStyle.main2_500_main
				wrapMode: Text.NoWrap
				elide: Text.ElideNone
				font.pixelSize: Typography.p1.pixelSize
				font.weight: Typography.p1.weight
				font.capitalization: Font.Capitalize
			}
			Rectangle {
				id: dayNum
				objectName: "dayNum"
				readonly property var isCurrentDay: UtilsCpp.isCurrentDay(itemDelegate.dateTime)
				Layout.preferredWidth: Utils.getSizeWithScreenRatio(32)
				Layout.preferredHeight: Utils.getSizeWithScreenRatio(32)
				Layout.alignment: Qt.AlignCenter
				radius: height / 2
				color: dayNum.isCurrentDay ? DefaultStyle.main1_500_main : "transparent"

				Text {
					objectName: "dayNumber"
					anchors.centerIn: parent
					text: UtilsCpp.toDateDayString(itemDelegate.dateTime)
					color: dayNum.isCurrentDay ? DefaultStyle.grey_0 : DefaultStyle.main2_500_main
					wrapMode: Text.NoWrap
					font.pixelSize: Utils.getSizeWithScreenRatio(20)
					font.weight: Font.ExtraBold
				}
			}
			Item {
				Layout.fillHeight: true
			}
		}
		Item {
			id: meetingArea
			objectName: "meetingArea"
			Layout.preferredWidth: Utils.getSizeWithScreenRatio(265)
			Layout.preferredHeight: Utils.getSizeWithScreenRatio(63)
			Layout.leftMargin: Utils.getSizeWithScreenRatio(23)
			Layout.alignment: Qt.AlignTop

			Rectangle {
				id: conferenceInfoDelegate
				objectName: "conferenceInfoDelegate"
				anchors.fill: parent
				anchors.rightMargin: 5
				radius: Utils.getSizeWithScreenRatio(10)
				color: itemDelegate.isSelected ? DefaultStyle.main2_200 : DefaultStyle.grey_0
				visible: itemDelegate.haveModel || itemDelegate.listView.currentIndex === itemDelegate.index

				ColumnLayout {
					anchors.fill: parent
					anchors.leftMargin: Utils.getSizeWithScreenRatio(16)
					anchors.rightMargin: Utils.getSizeWithScreenRatio(16)
					anchors.topMargin: Utils.getSizeWithScreenRatio(10)
					anchors.bottomMargin: Utils.getSizeWithScreenRatio(10)
					spacing: Utils.getSizeWithScreenRatio(2)
					visible: itemDelegate.haveModel

					RowLayout {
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
							// The room left beside the icon, however long the subject: the layout's width, not
							// the text's own.
							width: 0
							Layout.fillWidth: true
							Layout.preferredWidth: 0
							maximumLineCount: 1
							text: itemDelegate._core ? itemDelegate._core.subject : ""
							font.pixelSize: Typography.p2.pixelSize
							font.weight: Typography.p2.weight
						}
					}
					Text {
						objectName: "timeText"
						width: 0
						Layout.fillWidth: true
						Layout.preferredWidth: 0
						maximumLineCount: 1
						//: "Meeting canceled"
						text: itemDelegate.isCanceled ? qsTr("meeting_info_cancelled")
						      : UtilsCpp.toDateHourString(itemDelegate.dateTime) + " - "
						        + UtilsCpp.toDateHourString(itemDelegate.endDateTime)
						color: itemDelegate.isCanceled ? DefaultStyle.danger_500_main : DefaultStyle.main2_500_main
						font.pixelSize: Typography.p1.pixelSize
						font.weight: Typography.p1.weight
					}
				}
			}
			MultiEffect {
				objectName: "cardShadow"
				anchors.fill: conferenceInfoDelegate
				source: conferenceInfoDelegate
				visible: itemDelegate.haveModel
				shadowEnabled: true
				shadowBlur: 0.7
				shadowOpacity: 0.2
			}
			Text {
				objectName: "noMeetingText"
				anchors.fill: parent
				anchors.rightMargin: Utils.getSizeWithScreenRatio(5)
				anchors.leftMargin: Utils.getSizeWithScreenRatio(16)
				verticalAlignment: Text.AlignVCenter
				visible: !itemDelegate.haveModel
				//: "No meeting for today"
				text: qsTr("meetings_list_no_meeting_for_today")
				lineHeightMode: Text.FixedHeight
				lineHeight: Utils.getSizeWithScreenRatio(18)
				font.pixelSize: Typography.p2.pixelSize
				font.weight: Typography.p2.weight
			}
			MouseArea {
				id: mouseArea
				objectName: "mouseArea"
				anchors.fill: parent
				visible: itemDelegate.haveModel
				hoverEnabled: itemDelegate.listView.hoverEnabled
				cursorShape: itemDelegate.isCanceled ? Qt.ArrowCursor : Qt.PointingHandCursor
				acceptedButtons: Qt.LeftButton | Qt.RightButton
				onClicked: mouse => {
					if (mouse.button === Qt.RightButton) {
						deletePopup.x = mouse.x
						deletePopup.y = mouse.y
						deletePopup.open()
					} else if (!itemDelegate.isCanceled) {
						itemDelegate.listView.forceActiveFocus()
						itemDelegate.listView.selectIndex(itemDelegate.index)
					}
				}

				Popup {
					id: deletePopup
					objectName: "deletePopup"
					parent: mouseArea
					padding: Utils.getSizeWithScreenRatio(10)
					closePolicy: Control.Popup.CloseOnPressOutsideParent | Control.Popup.CloseOnPressOutside
					             | Control.Popup.CloseOnEscape
					contentItem: IconLabelButton {
						id: deleteButton
						objectName: "deleteButton"
						// Asked once per row, and again when the organizer changes.
						property var isMeObj: UtilsCpp.isMe(itemDelegate._core ? itemDelegate._core.organizerAddress : "")
						readonly property bool canCancel: !!deleteButton.isMeObj && deleteButton.isMeObj.value === true
						                                  && !!itemDelegate._core
						                                  && itemDelegate._core.state !== KestrovaEnums.ConferenceInfoState.Cancelled
						style: ButtonStyle.hoveredBackgroundRed
						icon.source: AppIcons.trashCan
						//: "Delete meeting"
						text: qsTr("meeting_info_delete")
						onClicked: {
							if (itemDelegate.itemGui)
								itemDelegate.listView.meetingDeletionRequested(itemDelegate.itemGui, deleteButton.canCancel)
							deletePopup.close()
						}
					}
				}
			}
		}
	}
}
