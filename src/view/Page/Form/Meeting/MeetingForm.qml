import QtQuick
import QtQuick.Layouts
import Kestrova
import UtilsCpp
import SettingsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The body of the meeting creation and editing panels: every change goes straight into the meeting's core; the
// panel checks, saves or undoes. A meeting is kept within its start's day, the end between the start and 23:59.
FocusScope {
	id: mainItem

	property bool isCreation: false
	property ConferenceInfoGui conferenceInfoGui: null
	readonly property var _core: mainItem.conferenceInfoGui ? mainItem.conferenceInfoGui.core : null
	// While the pickers take the meeting's values at completion, an existing meeting is only shown: it changes
	// when the user changes a date or a time.
	property bool _priming: false
	readonly property bool _writes: mainItem._core !== null && (mainItem.isCreation || !mainItem._priming)

	property alias formLayout: formLayout
	property alias confTitle: confTitle
	property alias startDate: startDate
	property alias startHour: startHour
	property alias endHour: endHour
	property alias durationText: durationText
	property alias timeZoneCbox: timeZoneCbox
	property alias descriptionEdit: descriptionEdit
	property alias addParticipantsButton: addParticipantsButton
	property alias participantList: participantList
	property alias inviteSwitch: inviteSwitch

	signal addParticipantsRequested()

	// A date goes to a QDate parameter as local noon, so that no conversion moves it to the neighbouring day.
	function _dayOf(value) {
		const d = new Date(value)
		return new Date(d.getFullYear(), d.getMonth(), d.getDate(), 12)
	}
	function _applyDate(date) {
		if (!date || isNaN(new Date(date).getTime()))
			return
		const day = mainItem._dayOf(date)
		const start = UtilsCpp.createDateTime(day, startHour.selectedHour, startHour.selectedMin)
		if (mainItem._writes) {
			mainItem._core.dateTime = start
			mainItem._core.endDateTime = UtilsCpp.createDateTime(day, endHour.selectedHour, endHour.selectedMin)
		}
		startHour.selectedDateTime = start
		endHour.selectedDateTime = UtilsCpp.createDateTime(day, endHour.selectedHour, endHour.selectedMin)
	}
	function _applyStart() {
		const start = startHour.selectedDateTime
		if (!start)
			return
		if (mainItem._writes)
			mainItem._core.dateTime = start
		// New bounds hold the next end chosen; in the editing form the end already there stays, even past them.
		endHour._clamping = !mainItem.isCreation
		endHour.minTime = start
		endHour.maxTime = UtilsCpp.createDateTime(mainItem._dayOf(start), 23, 59)
		endHour._clamping = false
		if (mainItem.isCreation) {
			// An hour on, or 23:59 when that is the next day: the end picker would take the next morning for a
			// time before the start and make the end the start, a meeting the panel refuses to save.
			const end = UtilsCpp.addSecs(start, 3600)
			const sameDay = mainItem._dayOf(end).getTime() === mainItem._dayOf(start).getTime()
			endHour.selectedDateTime = sameDay ? end : endHour.maxTime
		}
	}
	function _applyEnd() {
		if (endHour.selectedDateTime && mainItem._writes)
			mainItem._core.endDateTime = endHour.selectedDateTime
	}

	height: childrenRect.height

	ColumnLayout {
		id: formLayout
		objectName: "formLayout"
		anchors.left: parent.left
		anchors.right: parent.right
		anchors.top: parent.top
		spacing: Utils.getSizeWithScreenRatio(16)

		Component.onCompleted: {
			const core = mainItem._core
			if (!core)
				return
			mainItem._priming = true
			endHour.selectedDateTime = core.endDateTime
			startHour.selectedDateTime = core.dateTime
			startDate.selectedDate = core.dateTime
			mainItem._priming = false
		}

		RowLayout {
			objectName: "kindRow"
			visible: mainItem.isCreation && !SettingsCpp.disableBroadcastFeature
			Layout.topMargin: Utils.getSizeWithScreenRatio(20)
			Layout.bottomMargin: Utils.getSizeWithScreenRatio(20)
			spacing: Utils.getSizeWithScreenRatio(18)
			Repeater {
				model: [
					//: "Meeting"
					{name: "meetingKindButton", icon: AppIcons.usersThree, text: qsTr("meeting_schedule_meeting_label"), checked: true},
					//: "Webinar"
					{name: "webinarKindButton", icon: AppIcons.slide, text: qsTr("meeting_schedule_broadcast_label"), checked: false}
				]
				CheckableButton {
					required property var modelData
					objectName: modelData.name
					Layout.preferredWidth: Utils.getSizeWithScreenRatio(151)
					style: ButtonStyle.secondary
					iconUrl: modelData.icon
					icon.width: Utils.getSizeWithScreenRatio(24)
					icon.height: Utils.getSizeWithScreenRatio(24)
					text: modelData.text
					checked: modelData.checked
					autoExclusive: true
					enabled: false
					Accessible.name: modelData.text
				}
			}
		}

		Section {
			objectName: "subjectSection"
			visible: mainItem.isCreation
			Layout.fillWidth: true
			spacing: formLayout.spacing
			content: RowLayout {
				Layout.fillWidth: true
				spacing: Utils.getSizeWithScreenRatio(8)
				EffectImage {
					Layout.preferredWidth: Utils.getSizeWithScreenRatio(24)
					Layout.preferredHeight: Utils.getSizeWithScreenRatio(24)
					imageSource: AppIcons.usersThree
					colorizationColor: DefaultStyle.main2_600
				}
				TextInput {
					id: confTitle
					objectName: "confTitle"
					//: "Add a title"
					readonly property string defaultText: qsTr("meeting_schedule_subject_hint")
					Layout.fillWidth: true
					focus: mainItem.isCreation
					color: DefaultStyle.main2_600
					selectionColor: DefaultStyle.textSelectionColor
					selectedTextColor: DefaultStyle.selectedTextColor
					font.family: DefaultStyle.defaultFont
					font.pixelSize: Utils.getSizeWithScreenRatio(20)
					font.weight: Typography.h3.weight
					clip: true
					maximumLength: Math.max(0, Math.floor(confTitle.width))
					selectByMouse: true
					activeFocusOnTab: true
					Accessible.role: Accessible.EditableText
					Accessible.name: confTitle.defaultText
					KeyNavigation.down: startDate
					Component.onCompleted: {
						const subject = mainItem._core ? mainItem._core.subject : ""
						confTitle.text = subject.length > 0 ? subject : confTitle.defaultText
					}
					onActiveFocusChanged: {
						if (confTitle.activeFocus) {
							if (confTitle.text === confTitle.defaultText)
								confTitle.clear()
							else
								confTitle.selectAll()
						} else if (confTitle.text.length === 0) {
							confTitle.text = confTitle.defaultText
						}
					}
					onTextEdited: if (mainItem._core) mainItem._core.subject = confTitle.text
				}
			}
		}

		Section {
			objectName: "dateSection"
			Layout.fillWidth: true
			spacing: formLayout.spacing
			content: [
				RowLayout {
					Layout.fillWidth: true
					EffectImage {
						Layout.preferredWidth: Utils.getSizeWithScreenRatio(24)
						Layout.preferredHeight: Utils.getSizeWithScreenRatio(24)
						imageSource: AppIcons.clock
						colorizationColor: DefaultStyle.main2_600
					}
					CalendarComboBox {
						id: startDate
						objectName: "startDate"
						Layout.fillWidth: true
						Layout.preferredHeight: Utils.getSizeWithScreenRatio(30)
						background.visible: mainItem.isCreation
						indicator.visible: mainItem.isCreation
						contentText.font.weight: mainItem.isCreation ? Font.Bold : Font.Normal
						Accessible.name: qsTr("meeting_schedule_date_accessible_name")
						// Before the box's own keys, which would step through its entries.
						KeyNavigation.priority: KeyNavigation.BeforeItem
						KeyNavigation.up: confTitle
						KeyNavigation.down: startHour
						onSelectedDateChanged: mainItem._applyDate(startDate.selectedDate)
					}
				},
				RowLayout {
					Layout.fillWidth: true
					Item {
						Layout.preferredWidth: Utils.getSizeWithScreenRatio(24)
						Layout.preferredHeight: Utils.getSizeWithScreenRatio(24)
					}
					TimeComboBox {
						id: startHour
						objectName: "startHour"
						Layout.preferredWidth: Utils.getSizeWithScreenRatio(94)
						Layout.preferredHeight: Utils.getSizeWithScreenRatio(30)
						background.visible: mainItem.isCreation
						contentText.font.weight: mainItem.isCreation ? Font.Bold : Font.Normal
						Accessible.name: qsTr("meeting_schedule_start_accessible_name")
						KeyNavigation.priority: KeyNavigation.BeforeItem
						KeyNavigation.up: startDate
						KeyNavigation.down: timeZoneCbox
						KeyNavigation.left: endHour
						KeyNavigation.right: endHour
						onSelectedDateTimeChanged: mainItem._applyStart()
					}
					TimeComboBox {
						id: endHour
						objectName: "endHour"
						Layout.preferredWidth: Utils.getSizeWithScreenRatio(94)
						Layout.preferredHeight: Utils.getSizeWithScreenRatio(30)
						background.visible: mainItem.isCreation
						contentText.font.weight: mainItem.isCreation ? Font.Bold : Font.Normal
						Accessible.name: qsTr("meeting_schedule_end_accessible_name")
						KeyNavigation.priority: KeyNavigation.BeforeItem
						KeyNavigation.up: startDate
						KeyNavigation.down: timeZoneCbox
						KeyNavigation.left: startHour
						KeyNavigation.right: startHour
						onSelectedDateTimeChanged: mainItem._applyEnd()
					}
					Item {
						Layout.fillWidth: true
					}
					Text {
						id: durationText
						objectName: "durationText"
						readonly property int durationSec: UtilsCpp.secsTo(startHour.selectedTimeString,
						                                                    endHour.selectedTimeString)
						readonly property int hour: Math.trunc(durationText.durationSec / 3600)
						readonly property int min: Math.trunc((durationText.durationSec - durationText.hour * 3600) / 60)
						font.pixelSize: Typography.p2l.pixelSize
						font.weight: Typography.p2l.weight
						text: (durationText.hour > 0 ? durationText.hour + "h" : "")
						      + (durationText.min > 0 ? durationText.min + "mn" : "")
					}
				},
				MeetingFormTimeZoneBox {
					id: timeZoneCbox
					Layout.fillWidth: true
					Layout.preferredHeight: Utils.getSizeWithScreenRatio(30)
					core: mainItem._core
					Accessible.name: qsTr("meeting_schedule_timezone_accessible_name")
				}
			]
		}

		Section {
			objectName: "descriptionSection"
			Layout.fillWidth: true
			spacing: formLayout.spacing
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
				TextArea {
					id: descriptionEdit
					objectName: "descriptionEdit"
					Layout.fillWidth: true
					Layout.preferredWidth: Utils.getSizeWithScreenRatio(275)
					Layout.preferredHeight: descriptionEdit.contentHeight + descriptionEdit.topPadding
					                        + descriptionEdit.bottomPadding
					leftPadding: Utils.getSizeWithScreenRatio(8)
					rightPadding: Utils.getSizeWithScreenRatio(8)
					//: "Add a description"
					placeholderText: qsTr("meeting_schedule_description_hint")
					placeholderTextColor: DefaultStyle.main2_600
					placeholderWeight: Typography.p2l.weight
					color: DefaultStyle.main2_600
					font.family: DefaultStyle.defaultFont
					font.pixelSize: Typography.p1.pixelSize
					font.weight: Typography.p1.weight
					textFormat: TextEdit.PlainText
					wrapMode: TextEdit.Wrap
					Accessible.role: Accessible.EditableText
					Accessible.name: qsTr("meeting_schedule_description_hint")
					KeyNavigation.tab: addParticipantsButton
					Component.onCompleted: descriptionEdit.text = mainItem._core ? mainItem._core.description : ""
					onEditingFinished: if (mainItem._core) mainItem._core.description = descriptionEdit.text
					Keys.onPressed: event => {
						if (event.key === Qt.Key_Escape) {
							descriptionEdit.text = mainItem._core ? mainItem._core.description : ""
							descriptionEdit.nextItemInFocusChain(true).forceActiveFocus()
							event.accepted = true
						}
					}
					background: Rectangle {
						anchors.fill: parent
						radius: Utils.getSizeWithScreenRatio(4)
						color: descriptionEdit.hovered || descriptionEdit.activeFocus ? DefaultStyle.grey_100 : "transparent"
					}
				}
			}
		}

		Section {
			objectName: "participantSection"
			Layout.fillWidth: true
			spacing: formLayout.spacing
			content: [
				Button {
					id: addParticipantsButton
					objectName: "addParticipantsButton"
					Layout.fillWidth: true
					Layout.preferredHeight: Utils.getSizeWithScreenRatio(30)
					leftPadding: 0
					style: ButtonStyle.noBackground
					radius: Utils.getSizeWithScreenRatio(4)
					backgroundColor: addParticipantsButton.hovered || addParticipantsButton.activeFocus
					                 ? DefaultStyle.grey_100 : "transparent"
					//: "Add participants"
					text: qsTr("meeting_schedule_add_participants_title")
					Accessible.name: addParticipantsButton.text
					onClicked: mainItem.addParticipantsRequested()
					contentItem: RowLayout {
						spacing: Utils.getSizeWithScreenRatio(8)
						EffectImage {
							Layout.preferredWidth: Utils.getSizeWithScreenRatio(24)
							Layout.preferredHeight: Utils.getSizeWithScreenRatio(24)
							imageSource: AppIcons.usersThree
							colorizationColor: DefaultStyle.main2_600
						}
						Text {
							Layout.fillWidth: true
							text: addParticipantsButton.text
							font.pixelSize: Typography.p2l.pixelSize
							font.weight: Typography.p2l.weight
						}
					}
				},
				MeetingFormParticipantList {
					id: participantList
					Layout.fillWidth: true
					Layout.preferredHeight: Math.min(participantList.contentHeight, Utils.getSizeWithScreenRatio(250))
					core: mainItem._core
					removeAccessibleName: qsTr("meeting_schedule_remove_participant_accessible_name")
				}
			]
		}

		Switch {
			id: inviteSwitch
			objectName: "inviteSwitch"
			//: "Send an invitation to participants"
			text: qsTr("meeting_schedule_send_invitations_title")
			leftPadding: 0
			checked: mainItem._core ? mainItem._core.inviteEnabled : false
			onToggled: if (mainItem._core) mainItem._core.inviteEnabled = inviteSwitch.checked
		}

		Item {
			Layout.fillWidth: true
			Layout.fillHeight: true
			Layout.minimumHeight: 1
		}
	}
}
