import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic as Control
import Kestrova
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The side panel's participants page: the conference's participants, with the meeting link to share, and the step
// that adds people to it. The panel's header follows the step shown: title and menu for the list; back arrow,
// count of the chosen ones and "Add" for the add step.
Control.StackView {
	id: mainItem
	objectName: "participantListPanel"

	// The calls window.
	property var window: null
	readonly property CallGui call: mainItem.window ? mainItem.window.call : null
	readonly property var panel: mainItem.window ? mainItem.window.rightPanel : null
	// The addresses chosen in the add step.
	property var selectedParticipants: []
	// The list's own model.
	readonly property ParticipantProxy participants: participantList.model

	initialItem: listPage

	function installHeader() {
		mainItem._followCurrentItem()
		if (participantList.visible)
			mainItem._installShareMenu()
	}
	onCurrentItemChanged: mainItem._followCurrentItem()
	onDepthChanged: mainItem._followCurrentItem()

	function _followCurrentItem() {
		if (!mainItem.panel || !mainItem.window || mainItem.window.panelPageName !== mainItem.objectName)
			return
		mainItem.panel.headerStack.currentIndex = mainItem.depth > 1 ? 1 : 0
		if (mainItem.depth > 1) {
			mainItem.panel.headerTitleText = qsTr("meeting_schedule_add_participants_title")
			mainItem._showSelectionCount()
		} else {
			mainItem.panel.headerSubtitleText = ""
			mainItem._showListHeader()
		}
	}
	// Set while the list shows, with a new share menu each time it becomes visible.
	function _showListHeader() {
		if (!mainItem.panel || mainItem.depth !== 1 || !participantList.visible
		        || mainItem.window.panelPageName !== mainItem.objectName)
			return
		mainItem.panel.headerTitleText = qsTr("conference_participants_list_title").arg(participantList.count)
	}
	function _installShareMenu() {
		if (mainItem.panel && mainItem.window.panelPageName === mainItem.objectName)
			mainItem.panel.customHeaderButtons = [shareMenu.createObject(null)]
	}
	function _showSelectionCount() {
		const form = mainItem.currentItem
		// Read from the list itself: its count's binding may not have followed yet.
		const count = form && form.selectedParticipants ? form.selectedParticipants.length : 0
		mainItem.panel.headerSubtitleText = qsTr("group_call_participant_selected", "", count).arg(count)
	}
	// The link of the conference, else the call's own address.
	function shareLink() {
		const conference = mainItem.call && mainItem.call.core ? mainItem.call.core.conference : null
		const uri = conference && conference.core && conference.core.uri.length > 0
		            ? conference.core.uri
		            : mainItem.call && mainItem.call.core ? mainItem.call.core.remoteAddress : ""
		if (uri.length > 0 && UtilsCpp.copyToClipboard(uri))
			mainItem.window.showInformationPopup(qsTr("copied"),
			                                     qsTr("information_popup_meeting_address_copied_to_clipboard"), true)
		else
			mainItem.window.showInformationPopup(qsTr("information_popup_error_title"),
			                                     qsTr("information_popup_meeting_address_copy_failed"), false)
	}

	Connections {
		target: mainItem.panel
		function onReturnRequested() {
			if (mainItem.depth > 1)
				mainItem.pop()
		}
		function onValidateRequested() {
			if (mainItem.depth < 2)
				return
			const chosen = mainItem.selectedParticipants.slice()
			if (chosen.length > 0)
				mainItem.participants.addAddresses(chosen)
			mainItem.pop()
		}
	}

	// The list of the participants; hidden while it has none. Held in an item of its own: the stack decides
	// the visibility of its items. As high as its rows, and scrolled when they are more than the panel holds.
	Item {
		id: listPage
		objectName: "participantListPage"
		// Bound, not left to the stack: it resized the page to the stack's passing height of none while the panel
		// took the page in, and not back.
		height: mainItem.height
		ParticipantListView {
			id: participantList
			objectName: "participantList"
			anchors.left: parent.left
			anchors.right: parent.right
			anchors.top: parent.top
			height: Math.min(participantList.contentHeight, listPage.height)
			rightMargin: 0
			call: mainItem.call
			onCountChanged: mainItem._showListHeader()
			onVisibleChanged: if (visible) {
				mainItem._installShareMenu()
				mainItem._showListHeader()
			}
			onAddParticipantRequested: mainItem.push(addForm)
		}
	}

	Component {
		id: addForm
		AddParticipantsForm {
			id: form
			objectName: "addParticipantsForm"
			searchBar.color: DefaultStyle.grey_0
			searchBar.borderColor: DefaultStyle.grey_200
			onSelectedParticipantsChanged: {
				mainItem.selectedParticipants = form.selectedParticipants.slice()
				if (mainItem.currentItem === form)
					mainItem._showSelectionCount()
			}
		}
	}

	Component {
		id: shareMenu
		PopupButton {
			id: menu
			objectName: "shareLinkMenu"
			popup.contentItem: IconLabelButton {
				objectName: "shareLinkEntry"
				icon.source: AppIcons.shareNetwork
				icon.width: Utils.getSizeWithScreenRatio(32)
				icon.height: Utils.getSizeWithScreenRatio(32)
				textSize: Utils.getSizeWithScreenRatio(14)
				style: ButtonStyle.noBackground
				text: qsTr("conference_share_link_title")
				onClicked: {
					mainItem.shareLink()
					menu.close()
				}
			}
		}
	}
}
