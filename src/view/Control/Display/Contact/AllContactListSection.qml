import QtQuick
import QtQuick.Layouts
import Kestrova

// One of the three sections of an AllContactListView (favourites, contacts, suggestions), and what they share:
// each keeps its full height in the column, and only the picker scrolls. A section makes only the rows in the
// picker's view and a few around: its margins take the rest off the part it fills. Made at once rather than in a
// cache filled later, whose rows a new result set would find pending.
ContactListView {
	id: section

	// The AllContactListView that holds this section.
	required property var picker

	Layout.fillWidth: true
	Layout.preferredHeight: section.implicitHeight
	cacheBuffer: 0
	// Paging down lets go of as many rows as it makes: each row is handed the next contact, not made again.
	reuseItems: true
	displayMarginBeginning: Math.min(0, Math.floor(section.y - section.picker.contentY
	                                               + section.picker._madeAround))
	displayMarginEnd: Math.min(0, Math.ceil(section.picker.contentY + section.picker.height
	                                        + section.picker._madeAround - section.y - section.height))
	onRowWanted: index => section.picker._bringRowIn(section, index)
	// Shown while it has rows (its title too has no height without them).
	visible: section.count > 0
	interactive: false
	mainModel: section.picker.mainModel
	highlightText: section.picker.highlightText
	showActions: section.picker.showActions
	showContactMenu: section.picker.showContactMenu
	selectionEnabled: section.picker.selectionEnabled
	multiSelectionEnabled: section.picker.multiSelectionEnabled
	selectedContacts: section.picker.selectedContacts
	itemsRightMargin: section.picker.itemsRightMargin
	sectionsPixelSize: section.picker.sectionsPixelSize
	sectionsWeight: section.picker.sectionsWeight
	onHighlightedContactChanged: {
		if (section.picker.highlightedContact !== section.highlightedContact)
			section.picker.highlightedContact = section.highlightedContact
	}
	onContactSelected: contact => section.picker.contactSelected(contact)
	onContactDeletionRequested: contact => section.picker.contactDeletionRequested(contact)
	onAddContactToSelection: address => section.picker.addContactToSelection(address)
	onRemoveContactFromSelection: indexInSelection => section.picker.removeContactFromSelection(indexInSelection)
	onUpdatePosition: section.picker.updatePosition(section)
}
