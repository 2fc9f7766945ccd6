import QtQuick
import QtQuick.Layouts
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The participant picker, reduced to its search bar and the chosen addresses until the meeting views come.
FocusScope {
	id: mainItem

	// SIP addresses, in the order of choice.
	property var selectedParticipants: []
	property int selectedParticipantsCount: selectedParticipants.length
	property alias searchBar: searchBar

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
			objectName: "participantList"
			Layout.fillWidth: true
			Layout.fillHeight: true
			multiSelectionEnabled: true
			searchBarText: searchBar.text
			onContactSelected: contact => {
				const address = contact && contact.core ? contact.core.defaultAddress : ""
				if (address.length > 0 && mainItem.selectedParticipants.indexOf(address) < 0)
					mainItem.selectedParticipants = mainItem.selectedParticipants.concat([address])
			}
		}
	}
}
