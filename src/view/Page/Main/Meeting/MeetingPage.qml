import QtQuick
import QtQuick.Controls.Basic as Control
import QtQuick.Layouts
import Kestrova
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The Meetings tab: on the left a stack whose bottom is the meeting list panel, with the creation panel (and its
// participant picker) pushed over it; on the right the details of the selected meeting, with the editing panel
// over them. The page keeps the selection, opens the creation and editing panels, and asks before a meeting is
// cancelled and deleted.
AbstractMainPage {
	id: mainItem
	objectName: "meetingPage"

	property ConferenceInfoGui selectedConference: null
	property int meetingListCount: 0
	readonly property alias leftPanelStackView: leftPanelStackView
	readonly property alias cancelAndDeleteConfDialog: cancelAndDeleteConfDialog
	readonly property var _leftItem: leftPanelStackView.currentItem
	readonly property Component participantsPanel: addParticipants

	// The participants chosen in the picker, for the form that opened it.
	signal addParticipantsValidated(var selectedParticipants)

	//: "Create meeting"
	noItemButtonText: qsTr("meetings_add")
	//: "No meeting"
	emptyListText: qsTr("meetings_list_empty")
	newItemIconSource: AppIcons.plusCircle
	rightPanelColor: mainItem.selectedConference ? DefaultStyle.grey_0 : DefaultStyle.grey_100
	// The list panel holds the empty state back while its search text is entered or its list reloads.
	showDefaultItem: !!mainItem._leftItem && mainItem._leftItem.objectName === "listLayout"
	                 && mainItem.meetingListCount === 0 && !mainItem._leftItem.holdsBackEmptyState
	rightPanelStackTopMargin: Utils.getSizeWithScreenRatio(45)
	rightPanelStackBottomMargin: Utils.getSizeWithScreenRatio(30)
	onNoItemButtonPressed: mainItem.editConference()

	// The meeting the right panel shows, by its address: a reload hands out a new record of the same meeting.
	property string _shownUri: ""

	onSelectedConferenceChanged: mainItem._showSelection()
	// Hidden (a settings or help page over the tabs): a fresh list panel, creations given up unsaved.
	onVisibleChanged: {
		if (!mainItem.visible) {
			leftPanelStackView.clear()
			leftPanelStackView.push(listLayout)
		}
	}

	function _showSelection() {
		const left = leftPanelStackView.currentItem
		const creating = !!left && left.objectName === "createConf"
		const selected = mainItem.selectedConference
		const uri = selected && selected.core && selected.core.haveModel ? selected.core.uri : ""
		// The same meeting again: the details follow the new record, an edit in progress stays as typed.
		if (!creating && uri.length > 0 && uri === mainItem._shownUri && rightPanelStackView.depth > 0)
			return
		rightPanelStackView.clear()
		mainItem._shownUri = ""
		if (creating)
			return
		if (selected && selected.core && selected.core.haveModel) {
			rightPanelStackView.push(meetingDetail, {}, Control.StackView.Immediate)
			mainItem._shownUri = uri
		}
	}
	// A meeting just created: selected and shown once the list holds it.
	function showCreatedMeeting(confInfoGui) {
		const list = leftPanelStackView.get(0)
		if (list && list.objectName === "listLayout")
			list.conferenceList.selectMeeting(confInfoGui)
	}

	function _newMeeting() {
		return newMeetingComponent.createObject(mainItem)
	}
	function _openCreation(meeting) {
		const panel = leftPanelStackView.push(createConf, {conferenceInfoGui: meeting})
		if (panel)
			panel.takeFocus()
	}

	// The list panel, shown again, takes the keyboard on its plus button: ringed when the keys brought it back.
	function focusList(reason) {
		const list = leftPanelStackView.currentItem
		if (!list || list.objectName !== "listLayout")
			return
		Utils.focusWithReason(list.newConfButton, reason)
	}

	function createPreFilledMeeting(subject, addresses) {
		const meeting = mainItem._newMeeting()
		mainItem.selectedConference = meeting
		meeting.core.resetParticipants(addresses ? addresses : [])
		meeting.core.subject = subject
		mainItem._openCreation(meeting)
	}
	function editConference(confInfoGui) {
		if (!confInfoGui) {
			const meeting = mainItem._newMeeting()
			mainItem.selectedConference = meeting
			mainItem._openCreation(meeting)
			return
		}
		mainItem.selectedConference = confInfoGui
		const panel = rightPanelStackView.push(editConf, {conferenceInfoGui: confInfoGui})
		if (panel)
			panel.forceActiveFocus()
	}

	// The core's request signals, called where the interpreter runs them (untyped parameter): the cancellation is
	// asked before the deletion.
	function _requestCancel(meeting) {
		if (meeting && meeting.core)
			meeting.core.lCancelConferenceInfo()
	}
	function _requestDelete(meeting) {
		if (meeting && meeting.core)
			meeting.core.lDeleteConferenceInfo()
	}

	Component {
		id: newMeetingComponent
		ConferenceInfoGui {}
	}

	Dialog {
		id: cancelAndDeleteConfDialog
		objectName: "cancelAndDeleteConfDialog"

		property ConferenceInfoGui confInfoToDelete: null
		property bool cancel: false

		signal cancelRequested()

		text: cancelAndDeleteConfDialog.cancel
		      //: "Would you like to cancel and delete this meeting?"
		      ? qsTr("meeting_schedule_cancel_dialog_message")
		      //: "Would you like to delete this meeting?"
		      : qsTr("meeting_schedule_delete_dialog_message")
		onCancelRequested: mainItem._requestCancel(cancelAndDeleteConfDialog.confInfoToDelete)
		onAccepted: mainItem._requestDelete(cancelAndDeleteConfDialog.confInfoToDelete)

		buttons: [
			BigButton {
				objectName: "cancelAndDeleteButton"
				visible: cancelAndDeleteConfDialog.cancel
				style: ButtonStyle.main
				//: "Cancel and delete"
				text: qsTr("meeting_schedule_cancel_and_delete_action")
				onClicked: {
					cancelAndDeleteConfDialog.cancelRequested()
					cancelAndDeleteConfDialog.accepted()
					cancelAndDeleteConfDialog.close()
				}
			},
			BigButton {
				objectName: "deleteButton"
				style: ButtonStyle.main
				text: cancelAndDeleteConfDialog.cancel
				      //: "Delete only"
				      ? qsTr("meeting_schedule_delete_only_action")
				      //: "Delete"
				      : qsTr("meeting_schedule_delete_action")
				onClicked: {
					cancelAndDeleteConfDialog.accepted()
					cancelAndDeleteConfDialog.close()
				}
			},
			BigButton {
				objectName: "backButton"
				style: ButtonStyle.secondary
				//: "Back"
				text: qsTr("back_action")
				onClicked: {
					cancelAndDeleteConfDialog.rejected()
					cancelAndDeleteConfDialog.close()
				}
			}
		]
	}

	leftPanelContent: Control.StackView {
		id: leftPanelStackView
		objectName: "leftPanelStackView"
		anchors.fill: parent
		anchors.leftMargin: Utils.getSizeWithScreenRatio(45)
		clip: true
		initialItem: listLayout
		focus: true
		onActiveFocusChanged: if (activeFocus && currentItem) currentItem.forceActiveFocus()
	}

	Component {
		id: listLayout
		FocusScope {
			id: listPanel
			objectName: "listLayout"

			readonly property alias conferenceList: conferenceList
			readonly property alias searchBar: searchBar
			readonly property alias newConfButton: newConfButton
			readonly property alias scrollToCurrentDateButton: scrollToCurrentDateButton
			// The frame's empty state waits while a search text is entered or the list reloads.
			readonly property bool holdsBackEmptyState: searchBar.text.length > 0 || conferenceList.loading

			enabled: !(mainItem.rightPanelStackView.currentItem
			           && mainItem.rightPanelStackView.currentItem.objectName === "editConf")

			// Covered by a creation panel: nothing is selected; uncovered: the list's selection again.
			Control.StackView.onDeactivated: mainItem.selectedConference = null
			Control.StackView.onActivated: mainItem.selectedConference = conferenceList.selectedConference

			Connections {
				target: conferenceList
				function onSelectedConferenceChanged() {
					mainItem.selectedConference = conferenceList.selectedConference
				}
				function onCountChanged() {
					mainItem.meetingListCount = conferenceList.count
				}
				function onMeetingDeletionRequested(confInfo, canCancel) {
					cancelAndDeleteConfDialog.confInfoToDelete = confInfo
					cancelAndDeleteConfDialog.cancel = canCancel
					cancelAndDeleteConfDialog.open()
				}
			}
			Component.onCompleted: mainItem.meetingListCount = conferenceList.count

			ColumnLayout {
				anchors.fill: parent
				spacing: 0

				RowLayout {
					Layout.fillWidth: true
					Layout.fillHeight: false
					Layout.rightMargin: Utils.getSizeWithScreenRatio(39)
					spacing: Utils.getSizeWithScreenRatio(16)
					Text {
						objectName: "meetingsTitle"
						Layout.fillWidth: true
						//: "Meetings"
						text: qsTr("meetings_list_title")
						color: DefaultStyle.main2_700
						font.pixelSize: Typography.h2.pixelSize
						font.weight: Typography.h2.weight
					}
					Button {
						id: newConfButton
						objectName: "newConfButton"
						Layout.preferredWidth: Utils.getSizeWithScreenRatio(28)
						Layout.preferredHeight: Utils.getSizeWithScreenRatio(28)
						style: ButtonStyle.noBackground
						icon.source: AppIcons.plusCircle
						icon.width: Utils.getSizeWithScreenRatio(28)
						icon.height: Utils.getSizeWithScreenRatio(28)
						KeyNavigation.down: toolRow.visible ? scrollToCurrentDateButton : null
						onClicked: mainItem.editConference()
					}
				}
				RowLayout {
					id: toolRow
					objectName: "toolRow"
					Layout.fillWidth: true
					Layout.topMargin: Utils.getSizeWithScreenRatio(18)
					Layout.rightMargin: Utils.getSizeWithScreenRatio(38)
					spacing: Utils.getSizeWithScreenRatio(11)
					visible: conferenceList.count > 0 || searchBar.text.length > 0
					// Keys the scroll-to-today button leaves alone.
					KeyNavigation.up: newConfButton
					KeyNavigation.down: searchBar

					Button {
						id: scrollToCurrentDateButton
						objectName: "scrollToCurrentDateButton"
						Layout.preferredWidth: Utils.getSizeWithScreenRatio(32)
						Layout.preferredHeight: Utils.getSizeWithScreenRatio(32)
						style: ButtonStyle.noBackground
						icon.source: AppIcons.calendar
						KeyNavigation.up: newConfButton
						KeyNavigation.down: searchBar
						onClicked: conferenceList.scrollToCurrentDate()
					}
					SearchBar {
						id: searchBar
						objectName: "searchBar"
						Layout.fillWidth: true
						//: "Find meeting"
						placeholderText: qsTr("meetings_search_hint")
						KeyNavigation.up: scrollToCurrentDateButton
						KeyNavigation.down: conferenceList
					}
				}
				Text {
					objectName: "emptyListText"
					Layout.topMargin: Utils.getSizeWithScreenRatio(137)
					Layout.fillHeight: true
					Layout.alignment: Qt.AlignHCenter | Qt.AlignTop
					visible: conferenceList.count === 0 && !conferenceList.loading
					text: searchBar.text.length > 0
					      //: "No result…"
					      ? qsTr("list_filter_no_result_found")
					      //: "No meeting"
					      : qsTr("meetings_empty_list")
					font.pixelSize: Typography.h4.pixelSize
					font.weight: Typography.h4.weight
				}
				MeetingListView {
					id: conferenceList
					objectName: "conferenceList"
					Layout.topMargin: Utils.getSizeWithScreenRatio(14)
					Layout.fillWidth: true
					Layout.fillHeight: true
					focus: true
					searchBarText: searchBar.text

					Keys.onPressed: event => {
						if (event.key === Qt.Key_Escape) {
							searchBar.forceActiveFocus()
							event.accepted = true
						} else if (event.key === Qt.Key_Right) {
							const right = mainItem.rightPanelStackView.currentItem
							if (right) {
								right.forceActiveFocus()
								event.accepted = true
							}
						}
					}
				}
			}
		}
	}

	// The panels the stacks take: each gets the page, whose members it uses.
	Component {
		id: createConf
		MeetingCreationPanel {
			page: mainItem
		}
	}
	Component {
		id: editConf
		MeetingEditionPanel {
			page: mainItem
		}
	}
	Component {
		id: addParticipants
		MeetingParticipantsPanel {
			page: mainItem
		}
	}
	Component {
		id: meetingDetail
		MeetingDetailPanel {
			page: mainItem
		}
	}
}
