import QtQuick
import QtQuick.Controls.Basic as Control
import QtQuick.Layouts
import Kestrova
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The participant picker: the chosen addresses as removable chips, a search bar and the contact picker that
// marks them. It only builds the list; its host decides what the list is for.
FocusScope {
	id: mainItem

	//: "Find contacts"
	property string placeHolderText: qsTr("search_bar_search_contacts_placeholder")
	// SIP addresses, in the order of choice; compared as plain strings.
	property var selectedParticipants: []
	property int selectedParticipantsCount: mainItem.selectedParticipants.length
	property ConferenceInfoGui conferenceInfoGui: null
	property color searchBarColor: DefaultStyle.grey_100
	property color searchBarBorderColor: "transparent"
	property int participantscSrollBarRightMargin: Utils.getSizeWithScreenRatio(8)
	property alias searchBar: searchBar
	property alias participantList: participantList
	property alias contactList: contactList

	// Left open to the hosts; none asks for it.
	function clearSelectedParticipants() {
		mainItem.selectedParticipants = []
	}

	function _same(a, b) {
		if (!a || !b)
			return a === b
		if (a.length !== b.length)
			return false
		for (let i = 0; i < a.length; ++i)
			if (a[i] !== b[i])
				return false
		return true
	}
	// The list's choice becomes the picker's one event-loop turn after it changed.
	function _takeSelection() {
		const chosen = contactList.selectedContacts
		if (chosen && !mainItem._same(chosen, mainItem.selectedParticipants))
			mainItem.selectedParticipants = chosen.slice()
	}
	// The list's own edits replace its binding, so a host's assignment is handed on here as well.
	onSelectedParticipantsChanged: {
		if (mainItem.selectedParticipants && !mainItem._same(contactList.selectedContacts, mainItem.selectedParticipants))
			contactList.selectedContacts = mainItem.selectedParticipants.slice()
	}

	ColumnLayout {
		anchors.fill: parent
		spacing: Utils.getSizeWithScreenRatio(15)

		GridView {
			id: participantList
			objectName: "participantList"
			Layout.fillWidth: true
			// The count line and a row of chips have their room before the first pick: the first chips push
			// nothing, and the list's rows stay under the pointer.
			Layout.preferredHeight: Math.max(participantList.contentHeight,
			                                 participantList.headerItem ? participantList.headerItem.height + participantList.cellHeight : 0)
			Layout.maximumHeight: mainItem.height / 3
			clip: true
			cellWidth: Utils.getSizeWithScreenRatio(50 + 18)
			cellHeight: Utils.getSizeWithScreenRatio(80)
			reuseItems: true
			model: mainItem.selectedParticipants
			activeFocusOnTab: participantList.count > 0
			Keys.onUpPressed: event => {
				if (participantList.currentIndex <= 0) {
					participantList.nextItemInFocusChain(false).forceActiveFocus()
					event.accepted = true
				} else {
					event.accepted = false
				}
			}
			Control.ScrollBar.vertical: ScrollBar {
				objectName: "participantsScrollBar"
				anchors.top: participantList.top
				anchors.bottom: participantList.bottom
				anchors.right: participantList.right
				anchors.rightMargin: mainItem.participantscSrollBarRightMargin
				active: true
				interactive: true
				policy: Control.ScrollBar.AsNeeded
				visible: participantList.height < participantList.contentHeight
			}
			header: ColumnLayout {
				width: participantList.width
				spacing: 0
				Text {
					objectName: "selectedCountText"
					// Its room is kept while none is chosen.
					opacity: mainItem.selectedParticipantsCount > 0 ? 1 : 0
					Layout.fillWidth: true
					horizontalAlignment: Text.AlignLeft
					maximumLineCount: 1
					color: DefaultStyle.grey_1000
					font.pixelSize: Utils.getSizeWithScreenRatio(12)
					font.weight: 300
					//: "%1 selected participant"
					text: qsTr("add_participant_selected_count", "", mainItem.selectedParticipantsCount)
					      .arg(mainItem.selectedParticipantsCount)
				}
				Item {
					Layout.preferredHeight: Utils.getSizeWithScreenRatio(10)
				}
			}
			delegate: FocusScope {
				id: chip
				required property var modelData
				required property int index
				readonly property string address: String(chip.modelData)
				width: participantList.cellWidth
				height: participantList.cellHeight
				ColumnLayout {
					anchors.fill: parent
					spacing: Utils.getSizeWithScreenRatio(4)
					Item {
						id: participantItem
						objectName: "participantItem"
						readonly property var displayNameObj: UtilsCpp.getDisplayName(chip.address)
						readonly property string displayName: participantItem.displayNameObj
						                                      && participantItem.displayNameObj.value
						                                      ? String(participantItem.displayNameObj.value) : ""
						Layout.preferredWidth: Utils.getSizeWithScreenRatio(50)
						Layout.preferredHeight: Utils.getSizeWithScreenRatio(50)
						Layout.alignment: Qt.AlignHCenter
						Avatar {
							id: chipAvatar
							anchors.fill: parent
							_address: chip.address
							shadowEnabled: false
							secured: chipAvatar.friendSecurityLevel === KestrovaEnums.SecurityLevel.EndToEndEncryptedAndVerified
						}
						Button {
							objectName: "removeChipButton"
							anchors.top: parent.top
							anchors.right: parent.right
							width: Utils.getSizeWithScreenRatio(17)
							height: Utils.getSizeWithScreenRatio(17)
							icon.source: AppIcons.closeX
							icon.width: Utils.getSizeWithScreenRatio(12)
							icon.height: Utils.getSizeWithScreenRatio(12)
							style: ButtonStyle.whiteSelected
							shadowEnabled: true
							//: "Remove participant %1"
							Accessible.name: qsTr("remove_participant_accessible_name").arg(participantItem.displayName)
							onClicked: contactList.removeSelectedContactByAddress(chip.address)
						}
					}
					// The whole cell's width; a name longer than that ends with an ellipsis and shows whole in a tip.
					Text {
						id: chipName
						objectName: "chipName"
						Layout.preferredWidth: participantList.cellWidth - Utils.getSizeWithScreenRatio(4)
						Layout.alignment: Qt.AlignHCenter
						horizontalAlignment: Text.AlignHCenter
						maximumLineCount: 1
						wrapMode: Text.NoWrap
						elide: Text.ElideRight
						color: DefaultStyle.main2_700
						font.pixelSize: Typography.p3.pixelSize
						font.weight: Typography.p3.weight
						font.capitalization: Font.Capitalize
						text: participantItem.displayName
						HoverHandler {
							id: chipNameHover
						}
						ToolTip {
							objectName: "chipNameTip"
							visible: chipName.truncated && chipNameHover.hovered
							text: participantItem.displayName
						}
					}
				}
			}
		}

		SearchBar {
			id: searchBar
			objectName: "participantSearchBar"
			Layout.fillWidth: true
			Layout.topMargin: Utils.getSizeWithScreenRatio(6)
			Layout.rightMargin: Utils.getSizeWithScreenRatio(28)
			Layout.preferredHeight: Utils.getSizeWithScreenRatio(45)
			focus: participantList.count === 0
			placeholderText: mainItem.placeHolderText
			color: mainItem.searchBarColor
			borderColor: mainItem.searchBarBorderColor
			Keys.onDownPressed: event => {
				contactList.enterFromAbove(Qt.TabFocusReason)
				event.accepted = true
			}
			Keys.onUpPressed: event => {
				if (participantList.count > 0)
					participantList.forceActiveFocus()
				else
					searchBar.nextItemInFocusChain(false).forceActiveFocus()
				event.accepted = true
			}
		}

		ColumnLayout {
			id: content
			objectName: "content"
			Layout.fillWidth: true
			Layout.fillHeight: true
			spacing: Utils.getSizeWithScreenRatio(15)
			// Moved down or up as chips come or go above it: the rows stay under the pointer, the next click lands
			// on the row the user aims at.
			property real _shownY: -1
			onYChanged: {
				if (content._shownY >= 0)
					contactList.keepRowsInPlace(content.y - content._shownY)
				content._shownY = content.y
			}

			Text {
				objectName: "emptyListText"
				Layout.alignment: Qt.AlignHCenter
				Layout.topMargin: Utils.getSizeWithScreenRatio(137)
				visible: !contactList.loading && contactList.count === 0
				font.pixelSize: Typography.h4.pixelSize
				font.weight: Typography.h4.weight
				text: searchBar.text.length > 0
				      //: "No result found…"
				      ? qsTr("list_filter_no_result_found")
				      //: "No contact for the moment"
				      : qsTr("contact_list_empty")
			}
			AllContactListView {
				id: contactList
				objectName: "contactList"
				Layout.fillWidth: true
				Layout.fillHeight: true
				itemsRightMargin: Utils.getSizeWithScreenRatio(28)
				multiSelectionEnabled: true
				showContactMenu: false
				showMe: false
				confInfoGui: mainItem.conferenceInfoGui
				selectedContacts: mainItem.selectedParticipants
				searchBarText: searchBar.text
				onSelectedContactsChanged: Qt.callLater(mainItem._takeSelection)
				// Every occurrence of an address goes with one removal.
				onContactRemovedFromSelection: address => contactList.removeSelectedContactByAddress(address)
			}
		}
	}
}
