import QtQuick
import QtQuick.Controls.Basic as Control
import QtQuick.Layouts
import Kestrova
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The organizer's changes to a stored meeting, over its details: the subject in the header, the rest in the
// form. The meeting keeps what a successful save stored; any other leave puts the stored values back.
FocusScope {
	id: editFocusScope
	objectName: "editConf"

	property Item page: null
	property ConferenceInfoGui conferenceInfoGui: null
	readonly property var _core: editFocusScope.conferenceInfoGui ? editFocusScope.conferenceInfoGui.core : null
	readonly property Control.StackView _stack: editFocusScope.page ? editFocusScope.page.rightPanelStackView : null
	property bool _popupShown: false
	property bool _saved: false
	property alias conferenceEdit: conferenceEdit
	property alias titleText: titleText
	property alias saveButton: saveButton
	property alias backButton: backButton

	function _closePopup() {
		const window = UtilsCpp.getMainWindow()
		if (window && editFocusScope._popupShown)
			window.closeLoadingPopup()
		editFocusScope._popupShown = false
	}
	function _pop() {
		const stack = editFocusScope._stack
		if (stack && stack.currentItem === editFocusScope)
			stack.pop()
	}
	// Its own record throughout: a reload may select a new record of the same meeting meanwhile.
	function save() {
		const core = editFocusScope._core
		if (!core)
			return
		if (core.subject.length === 0 || core.participantCount === 0) {
			UtilsCpp.showInformationPopup(qsTr("information_popup_error_title"),
			                              //: "Please fill the title and select at least one participant"
			                              qsTr("meeting_schedule_mandatory_field_not_filled_toast"), false)
			return
		}
		if (core.duration <= 0) {
			UtilsCpp.showInformationPopup(qsTr("information_popup_error_title"),
			                              //: "The end of the conference must be more recent than its beginning"
			                              qsTr("meeting_schedule_duration_error_toast"), false)
			return
		}
		core.save()
	}

	Connections {
		target: editFocusScope._core
		function onConferenceSchedulerStateChanged() {
			const state = editFocusScope._core.schedulerState
			editFocusScope.enabled = state !== KestrovaEnums.ConferenceSchedulerState.AllocationPending
			if (state === KestrovaEnums.ConferenceSchedulerState.Ready) {
				editFocusScope._saved = true
				editFocusScope._pop()
				editFocusScope._closePopup()
				//: "Saved"
				UtilsCpp.showInformationPopup(qsTr("saved"),
				                              //: "Meeting updated"
				                              qsTr("meeting_info_updated_toast"), true)
			} else if (state === KestrovaEnums.ConferenceSchedulerState.AllocationPending
			           || state === KestrovaEnums.ConferenceSchedulerState.Updating) {
				const window = UtilsCpp.getMainWindow()
				if (window) {
					//: "Meeting update in progress…"
					window.showLoadingPopup(qsTr("meeting_schedule_edit_in_progress"), false, undefined)
					editFocusScope._popupShown = true
				}
			} else if (state === KestrovaEnums.ConferenceSchedulerState.Error) {
				UtilsCpp.showInformationPopup(qsTr("information_popup_error_title"),
				                              //: "Failed to update meeting !"
				                              qsTr("meeting_failed_to_edit_toast"), false)
				editFocusScope._closePopup()
			}
		}
		function onSaveFailed() {
			editFocusScope._closePopup()
		}
	}
	Connections {
		target: editFocusScope.page
		function onVisibleChanged() {
			if (!editFocusScope.page.visible)
				editFocusScope._closePopup()
		}
	}
	// Removed by a new selection or with its page: no popup left behind, no unsaved change kept.
	Component.onDestruction: {
		editFocusScope._closePopup()
		if (!editFocusScope._saved && editFocusScope._core)
			editFocusScope._core.undo()
	}

	ColumnLayout {
		anchors.top: parent.top
		anchors.horizontalCenter: parent.horizontalCenter
		width: Utils.getSizeWithScreenRatio(393)
		spacing: 0

		Section {
			Layout.fillWidth: true
			Layout.alignment: Qt.AlignHCenter
			content: RowLayout {
				Layout.fillWidth: true
				spacing: Utils.getSizeWithScreenRatio(16)
				Button {
					id: backButton
					objectName: "backButton"
					style: ButtonStyle.noBackground
					icon.source: AppIcons.leftArrow
					icon.width: Utils.getSizeWithScreenRatio(24)
					icon.height: Utils.getSizeWithScreenRatio(24)
					//: "Back"
					Accessible.name: qsTr("back_action")
					KeyNavigation.left: saveButton
					KeyNavigation.right: titleText
					KeyNavigation.up: conferenceEdit
					KeyNavigation.down: conferenceEdit
					onClicked: {
						if (editFocusScope._core)
							editFocusScope._core.undo()
						editFocusScope._pop()
					}
				}
				RowLayout {
					Layout.fillWidth: true
					spacing: Utils.getSizeWithScreenRatio(8)
					EffectImage {
						Layout.preferredWidth: Utils.getSizeWithScreenRatio(24)
						Layout.preferredHeight: Utils.getSizeWithScreenRatio(24)
						imageSource: AppIcons.usersThree
						colorizationColor: DefaultStyle.main2_600
					}
					TextInput {
						id: titleText
						objectName: "titleText"
						Layout.fillWidth: true
						color: DefaultStyle.main2_600
						selectionColor: DefaultStyle.textSelectionColor
						selectedTextColor: DefaultStyle.selectedTextColor
						clip: true
						font.family: DefaultStyle.defaultFont
						font.pixelSize: Utils.getSizeWithScreenRatio(20)
						font.weight: Typography.h4.weight
						selectByMouse: true
						activeFocusOnTab: true
						Accessible.role: Accessible.EditableText
						Accessible.name: qsTr("meeting_schedule_subject_accessible_name")
						KeyNavigation.left: backButton
						KeyNavigation.right: saveButton
						KeyNavigation.up: conferenceEdit
						KeyNavigation.down: conferenceEdit
						Component.onCompleted: titleText.text = editFocusScope._core ? editFocusScope._core.subject : ""
						onActiveFocusChanged: if (titleText.activeFocus) titleText.selectAll()
						onTextEdited: {
							if (editFocusScope._core)
								editFocusScope._core.subject = titleText.text
						}
					}
					SmallButton {
						id: saveButton
						objectName: "saveButton"
						style: ButtonStyle.main
						focus: true
						//: "Save"
						text: qsTr("save")
						KeyNavigation.left: titleText
						KeyNavigation.right: backButton
						KeyNavigation.up: conferenceEdit
						KeyNavigation.down: conferenceEdit
						onClicked: editFocusScope.save()
					}
				}
			}
		}

		MeetingForm {
			id: conferenceEdit
			objectName: "conferenceEdit"
			Layout.fillWidth: true
			Layout.fillHeight: true
			isCreation: false
			conferenceInfoGui: editFocusScope.conferenceInfoGui
			onAddParticipantsRequested: {
				const stack = editFocusScope._stack
				if (!stack || !editFocusScope.page)
					return
				const panel = stack.push(editFocusScope.page.participantsPanel, {
					conferenceInfoGui: editFocusScope.conferenceInfoGui,
					container: stack,
					overridenWidth: Utils.getSizeWithScreenRatio(393)
				})
				if (panel)
					panel.forceActiveFocus()
			}
		}
	}

	Connections {
		target: editFocusScope.page
		function onAddParticipantsValidated(selectedParticipants) {
			const stack = editFocusScope._stack
			if (!stack || !editFocusScope._core || stack.depth < 2 || stack.get(stack.depth - 2) !== editFocusScope)
				return
			editFocusScope._core.resetParticipants(selectedParticipants)
			stack.pop()
		}
	}
}
