import QtQuick
import QtQuick.Controls.Basic as Control
import QtQuick.Layouts
import Kestrova
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The creation of a meeting, in place of the meeting list: the form, its checks, and the scheduler's answer as
// the main window's loading popup, toasts and the panel's leave.
FocusScope {
	id: createConfLayout
	objectName: "createConf"

	property Item page: null
	property ConferenceInfoGui conferenceInfoGui: null
	readonly property var _core: createConfLayout.conferenceInfoGui ? createConfLayout.conferenceInfoGui.core : null
	readonly property Control.StackView _stack: createConfLayout.page ? createConfLayout.page.leftPanelStackView : null
	// A save asked and not yet answered by Ready, an error or a failure; the popup shown meanwhile is ours.
	property bool _waiting: false
	property bool _popupShown: false
	property bool _created: false
	property bool _cancelled: false
	property alias meetingSetup: meetingSetup
	property alias createButton: createButton
	property alias backButton: backButton

	// Opened, the keyboard is in the title: what is typed first is the meeting's name.
	function takeFocus() {
		const title = meetingSetup.confTitle
		if (title && title.visible)
			title.forceActiveFocus(Qt.TabFocusReason)
		else
			createConfLayout.forceActiveFocus()
	}
	function _mainWindow() {
		return UtilsCpp.getMainWindow()
	}
	function _showPopup(cancelAction) {
		const window = createConfLayout._mainWindow()
		if (!window)
			return
		//: "Creation in progress…"
		window.showLoadingPopup(qsTr("meeting_schedule_creation_in_progress"), true, cancelAction)
		createConfLayout._popupShown = true
	}
	function _closePopup() {
		const window = createConfLayout._mainWindow()
		if (window && createConfLayout._popupShown)
			window.closeLoadingPopup()
		createConfLayout._popupShown = false
	}
	function _pop() {
		const stack = createConfLayout._stack
		if (stack && stack.currentItem === createConfLayout)
			stack.pop()
	}
	// Cancel gives the creation up: the meeting goes, and so do the invitations not sent yet.
	function _cancelCreation() {
		createConfLayout._popupShown = false
		createConfLayout._waiting = false
		createConfLayout._cancelled = true
		if (createConfLayout._core)
			createConfLayout._core.lCancelCreation()
	}
	function _cancelAndLeave() {
		createConfLayout._cancelCreation()
		createConfLayout._pop()
	}
	function create() {
		const core = createConfLayout._core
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
		createConfLayout._waiting = true
		createConfLayout._cancelled = false
		core.save()
		if (createConfLayout._waiting)
			createConfLayout._showPopup(createConfLayout._cancelCreation)
	}

	Connections {
		target: createConfLayout._core
		function onConferenceSchedulerStateChanged() {
			const state = createConfLayout._core.schedulerState
			createConfLayout.enabled = state !== KestrovaEnums.ConferenceSchedulerState.AllocationPending
			// Given up: what the scheduler still reports is no news for the user.
			if (createConfLayout._cancelled)
				return
			if (state === KestrovaEnums.ConferenceSchedulerState.Ready) {
				createConfLayout._waiting = false
				createConfLayout._created = true
				const page = createConfLayout.page
				const meeting = createConfLayout.conferenceInfoGui
				createConfLayout._pop()
				if (page)
					page.showCreatedMeeting(meeting)
				//: "New meeting"
				UtilsCpp.showInformationPopup(qsTr("meeting_schedule_title"),
				                              //: "Meeting successfully created"
				                              qsTr("meeting_info_created_toast"), true)
				createConfLayout._closePopup()
			} else if (state === KestrovaEnums.ConferenceSchedulerState.AllocationPending
			           || state === KestrovaEnums.ConferenceSchedulerState.Updating) {
				if (createConfLayout._waiting)
					createConfLayout._showPopup(createConfLayout._cancelAndLeave)
			} else {
				if (state === KestrovaEnums.ConferenceSchedulerState.Error)
					UtilsCpp.showInformationPopup(qsTr("information_popup_error_title"),
					                              //: "Failed to create meeting!"
					                              qsTr("meeting_failed_to_schedule_toast"), false)
				createConfLayout._waiting = false
				createConfLayout._closePopup()
			}
		}
		function onSaveFailed() {
			createConfLayout._waiting = false
			createConfLayout._closePopup()
		}
	}
	Connections {
		target: createConfLayout.page
		function onVisibleChanged() {
			if (!createConfLayout.page.visible)
				createConfLayout._closePopup()
		}
	}
	// Taken away while the creation runs (a new page, the stack cleared): the creation is given up.
	Component.onDestruction: {
		createConfLayout._closePopup()
		if (createConfLayout._waiting && !createConfLayout._created && createConfLayout._core)
			createConfLayout._core.lCancelCreation()
	}

	ColumnLayout {
		anchors.fill: parent
		spacing: Utils.getSizeWithScreenRatio(33)

		RowLayout {
			Layout.fillWidth: true
			Layout.rightMargin: Utils.getSizeWithScreenRatio(35)
			spacing: Utils.getSizeWithScreenRatio(5)
			Button {
				id: backButton
				objectName: "backButton"
				style: ButtonStyle.noBackground
				icon.source: AppIcons.leftArrow
				icon.width: Utils.getSizeWithScreenRatio(24)
				icon.height: Utils.getSizeWithScreenRatio(24)
				//: "Back"
				Accessible.name: qsTr("back_action")
				KeyNavigation.right: createButton
				KeyNavigation.down: meetingSetup
				onClicked: {
					const byKeyboard = backButton.keyboardFocus
					if (createConfLayout._core)
						createConfLayout._core.undo()
					createConfLayout._pop()
					// The keyboard goes back with the user, not with the panel.
					const page = createConfLayout.page
					if (page && typeof page.focusList === "function")
						page.focusList(byKeyboard ? Qt.TabFocusReason : Qt.OtherFocusReason)
				}
			}
			Text {
				objectName: "titleText"
				text: qsTr("meeting_schedule_title")
				color: DefaultStyle.main2_700
				font.pixelSize: Typography.h3.pixelSize
				font.weight: Typography.h3.weight
			}
			Item {
				Layout.fillWidth: true
			}
			SmallButton {
				id: createButton
				objectName: "createButton"
				style: ButtonStyle.main
				//: "Create"
				text: qsTr("create")
				KeyNavigation.left: backButton
				KeyNavigation.down: meetingSetup
				onClicked: createConfLayout.create()
			}
		}

		Control.ScrollView {
			id: scrollView
			objectName: "meetingScrollView"
			Layout.fillWidth: true
			Layout.fillHeight: true
			contentHeight: meetingSetup.height
			clip: true
			Control.ScrollBar.vertical: ScrollBar {
				id: meetingScrollBar
				objectName: "meetingScrollBar"
				anchors.right: scrollView.right
				anchors.top: scrollView.top
				anchors.bottom: scrollView.bottom
				anchors.rightMargin: Utils.getSizeWithScreenRatio(8)
				visible: scrollView.height < meetingSetup.height
			}
			MeetingForm {
				id: meetingSetup
				objectName: "meetingSetup"
				anchors.left: parent.left
				anchors.right: parent.right
				anchors.rightMargin: Utils.getSizeWithScreenRatio(35)
				isCreation: true
				conferenceInfoGui: createConfLayout.conferenceInfoGui
				onAddParticipantsRequested: {
					const stack = createConfLayout._stack
					if (!stack || !createConfLayout.page)
						return
					const panel = stack.push(createConfLayout.page.participantsPanel, {
						conferenceInfoGui: createConfLayout.conferenceInfoGui,
						container: stack,
						overridenWidth: stack.width
					})
					if (panel)
						panel.forceActiveFocus()
				}
			}
		}
	}

	Connections {
		target: createConfLayout.page
		function onAddParticipantsValidated(selectedParticipants) {
			const stack = createConfLayout._stack
			// Only the panel right under the picker takes its choice.
			if (!stack || !createConfLayout._core || stack.depth < 2 || stack.get(stack.depth - 2) !== createConfLayout)
				return
			createConfLayout._core.resetParticipants(selectedParticipants)
			stack.pop()
		}
	}
}
