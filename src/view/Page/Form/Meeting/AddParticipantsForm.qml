import QtQuick
import QtQuick.Layouts
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The participant picker: its search bar over the contact picker, which marks the chosen addresses; the chips of
// the chosen ones come with the meeting views.
FocusScope {
	id: mainItem

	// SIP addresses, in the order of choice.
	property var selectedParticipants: []
	property int selectedParticipantsCount: selectedParticipants.length
	property alias searchBar: searchBar
	property alias participantList: participantList

	function _takeSelection() {
		const chosen = participantList.selectedContacts
		if (JSON.stringify(chosen) !== JSON.stringify(mainItem.selectedParticipants))
			mainItem.selectedParticipants = chosen.slice()
	}
	// Chosen elsewhere (the holder's own chips, a meeting being edited): the picker marks them.
	onSelectedParticipantsChanged: {
		if (JSON.stringify(participantList.selectedContacts) !== JSON.stringify(mainItem.selectedParticipants))
			participantList.selectedContacts = mainItem.selectedParticipants.slice()
	}

	ColumnLayout {
		anchors.fill: parent
		SearchBar {
			id: searchBar
			objectName: "participantSearchBar"
			Layout.fillWidth: true
			focus: mainItem.selectedParticipantsCount === 0
			placeholderText: qsTr("search_bar_search_contacts_placeholder")
		}
		AllContactListView {
			id: participantList
			objectName: "participantList"
			Layout.fillWidth: true
			Layout.fillHeight: true
			multiSelectionEnabled: true
			showContactMenu: false
			showMe: false
			itemsRightMargin: Utils.getSizeWithScreenRatio(28)
			searchBarText: searchBar.text
			// The picker's choice becomes the form's once the picker has settled.
			onSelectedContactsChanged: Qt.callLater(mainItem._takeSelection)
			onContactAddedToSelection: address => participantList.addContactToSelection(address)
			onContactRemovedFromSelection: address => participantList.removeSelectedContactByAddress(address)
		}
	}
}
