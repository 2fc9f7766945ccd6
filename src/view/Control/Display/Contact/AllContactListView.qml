import QtQuick
import QtQuick.Layouts
import Kestrova
import SettingsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The contact picker: one search over the sources, shown in three folding sections (favourites, contacts,
// suggestions) in one scrolling column. It searches the text of its holder's search bar, keeps one highlighted
// contact for the three, picks one contact or several addresses, pages the rows in as the column scrolls and
// carries Up and Down from one section to the next.
Flickable {
	id: mainItem

	property string searchBarText: ""
	property string searchText: ""
	property bool pauseSearch: false
	property bool searchOnEmpty: true
	property bool loading: false
	property int sourceFlags: KestrovaEnums.MagicSearchSource.All
	property bool showMe: true
	property bool showFavorites: true
	property bool hideSuggestions: false
	// A contact reached at this address's party alone is not listed.
	property string hiddenParty: ""
	property string highlightText: mainItem.searchText
	property bool showInitials: true
	property bool showActions: false
	property bool showContactMenu: true
	property bool selectionEnabled: true
	property bool multiSelectionEnabled: false
	property var selectedContacts: []
	property FriendGui highlightedContact: null
	property ConferenceInfoGui confInfoGui: null
	property real itemsRightMargin: Utils.getSizeWithScreenRatio(39)
	property real sectionsPixelSize: Typography.h4.pixelSize
	property real sectionsWeight: Typography.h4.weight
	property real sectionsSpacing: Utils.getSizeWithScreenRatio(18)
	property real busyIndicatorSize: Utils.getSizeWithScreenRatio(60)
	readonly property int count: favoritesList.count + contactsList.count + suggestionsList.count
	readonly property bool haveContacts: mainItem.count > 0
	readonly property alias mainModel: magicSearchProxy
	// The height the rows are seen through: the picker's own, or, for a picker laid out at its full height, the
	// area that scrolls it (its height would otherwise grow the page, and the page its height, to every row).
	property real pageHeight: mainItem.height
	// The first page: twice what the picker shows, at least 20 rows; then half as much again at each step.
	readonly property int _pageSize: Math.max(20, Math.round(2 * mainItem.pageHeight / Utils.getSizeWithScreenRatio(63)))
	readonly property bool _favoritesOffered: mainItem.showFavorites
	                                          && (mainItem.searchBarText === "" || mainItem.searchBarText === "*")

	signal contactSelected(FriendGui contact)
	signal contactDeletionRequested(FriendGui contact)
	signal contactAddedToSelection(string address)
	signal contactRemovedFromSelection(string address)

	flickableDirection: Flickable.VerticalFlick
	contentHeight: contentColumn.height
	rightMargin: mainItem.itemsRightMargin

	function _applySearchBarText() {
		if (!mainItem.pauseSearch && (mainItem.searchOnEmpty || mainItem.searchBarText.length > 0))
			mainItem.searchText = mainItem.searchBarText.length === 0 ? "*" : mainItem.searchBarText
	}
	onSearchBarTextChanged: mainItem._applySearchBarText()
	onPauseSearchChanged: mainItem._applySearchBarText()
	onSearchTextChanged: mainItem.loading = true

	function selectContact(address) {
		const row = contactsProxy.loadUntil(address)
		if (row !== -1)
			contactsList.selectIndex(row)
		return row
	}
	function addContactToSelection(address) {
		if (!mainItem.multiSelectionEnabled || mainItem.selectedContacts.indexOf(address) !== -1)
			return
		mainItem.selectedContacts = mainItem.selectedContacts.concat([address])
		mainItem.contactAddedToSelection(address)
	}
	function removeContactFromSelection(indexInSelection) {
		if (indexInSelection < 0 || indexInSelection >= mainItem.selectedContacts.length)
			return
		const address = mainItem.selectedContacts[indexInSelection]
		const selection = mainItem.selectedContacts.slice()
		selection.splice(indexInSelection, 1)
		mainItem.selectedContacts = selection
		mainItem.contactRemovedFromSelection(address)
	}
	function removeSelectedContactByAddress(address) {
		const index = mainItem.selectedContacts.indexOf(address)
		if (index !== -1)
			mainItem.removeContactFromSelection(index)
	}
	function getFirstContact() {
		const lists = []
		if (mainItem.showFavorites)
			lists.push(favoritesList)
		lists.push(contactsList)
		if (!mainItem.hideSuggestions)
			lists.push(suggestionsList)
		for (const list of lists) {
			const item = list.count > 0 ? list.itemAtIndex(0) : null
			if (item)
				return item
		}
		return null
	}
	// The contact Return in the holder's search bar stands for: the highlighted one while it is listed, else the
	// only contact listed; none among several. Rows of a folded section are not offered.
	function offeredContact() {
		const highlighted = mainItem.highlightedContact
		let only = null
		let several = false
		for (const list of mainItem._lists) {
			if (!list.expanded)
				continue
			for (let i = 0; i < list.count; ++i) {
				const contact = list.model.getAt(i)
				if (!contact || !contact.core)
					continue
				if (highlighted && highlighted.core === contact.core)
					return contact
				if (only === null)
					only = contact
				else if (only.core !== contact.core)
					several = true
			}
		}
		return several ? null : only
	}
	function resetSelections() {
		mainItem.highlightedContact = null
		favoritesList.currentIndex = -1
		contactsList.currentIndex = -1
		suggestionsList.currentIndex = -1
	}
	readonly property var _lists: [favoritesList, contactsList, suggestionsList]
	function findNextList(item, count, direction) {
		if (count === 3)
			return null
		const lists = mainItem._lists
		const next = lists[(lists.indexOf(item) + direction + lists.length) % lists.length]
		return next.count > 0 ? next : mainItem.findNextList(next, count + 1, direction)
	}
	// Down from the holder's item above the picker (its search bar, a button) goes on as Down from no section
	// would, to the header of the first section with rows; before any row, the picker itself takes the focus, and
	// its next Down does that once they come.
	function enterFromAbove(focusReason) {
		const first = mainItem.findNextList(suggestionsList, 0, 1)
		if (first)
			first.selectIndex(-1, focusReason)
		else
			mainItem.forceActiveFocus(focusReason)
	}
	// The view moved down on the screen by delta (up, negative): scrolled as far, its rows keep their place. Where
	// the content is too short to scroll so far, room is added below it until the next results.
	function keepRowsInPlace(delta) {
		if (delta === 0)
			return
		const wanted = Math.max(0, mainItem.contentY + delta)
		// The bound once the view is delta shorter: its height may follow only later in the layout pass.
		const room = mainItem.contentHeight - (mainItem.height - delta)
		scrollAnimation.stop()
		mainItem.bottomMargin = Math.max(0, wanted - room)
		mainItem.contentY = wanted
	}
	function updatePosition(list) {
		const from = mainItem.contentY
		Utils.updatePosition(mainItem, list)
		mainItem._scrollTo(mainItem.contentY, from)
	}
	// Scrolls, at once, to a row the section has not made, and has the section make it.
	function _bringRowIn(list, index) {
		if (!list.expanded || index < 0 || index >= list.count)
			return
		// The rows are all as high: their pitch follows from the section's height.
		const pitch = (list.contentHeight - list.headerHeight + list.spacing) / list.count
		const top = list.y + list.headerHeight + index * pitch
		const bottom = top + pitch - list.spacing
		scrollAnimation.stop()
		if (top < mainItem.contentY)
			mainItem.contentY = top
		else if (bottom > mainItem.contentY + mainItem.height)
			mainItem.contentY = Math.min(bottom, mainItem.contentHeight) - mainItem.height
		list.forceLayout()
	}
	function _scrollTo(target, from) {
		scrollAnimation.stop()
		mainItem.contentY = from
		if (target === from)
			return
		scrollAnimation.to = target
		scrollAnimation.start()
	}
	NumberAnimation {
		id: scrollAnimation
		target: mainItem
		property: "contentY"
		duration: 500
		easing.type: Easing.OutExpo
	}

	Keys.onPressed: event => {
		if (event.key !== Qt.Key_Up && event.key !== Qt.Key_Down)
			return
		const start = suggestionsList.activeFocus ? suggestionsList
		            : contactsList.activeFocus ? contactsList
		            : favoritesList.activeFocus ? favoritesList : suggestionsList
		const down = event.key === Qt.Key_Down
		const next = mainItem.findNextList(start, 0, down ? 1 : -1)
		if (!next)
			return
		if (down)
			next.selectIndex(-1, Qt.TabFocusReason)
		else
			next.selectIndex(next.count - 1, Qt.BacktabFocusReason)
		event.accepted = true
	}

	// Only a column taller than the picker reaches its bottom by scrolling: a shorter one (a new result set
	// being laid out) pages nothing.
	onAtYEndChanged: {
		if (mainItem.atYEnd && mainItem.contentHeight > mainItem.height)
			mainItem.displayMore()
	}
	// The next page of whichever section still has more; also for the area that scrolls a picker at full height.
	function displayMore() {
		if (favoritesProxy.haveMore && favoritesList.expanded && mainItem.showFavorites)
			favoritesProxy.displayMore()
		else if (contactsProxy.haveMore && contactsList.expanded)
			contactsProxy.displayMore()
		else
			suggestionsProxy.displayMore()
	}
	onHighlightedContactChanged: {
		for (const list of mainItem._lists)
			if (list.highlightedContact !== mainItem.highlightedContact)
				list.highlightedContact = mainItem.highlightedContact
	}

	Component.onCompleted: {
		if (mainItem.confInfoGui) {
			const core = mainItem.confInfoGui.core
			const selection = mainItem.selectedContacts.slice()
			for (let i = 0; i < core.participants.length; ++i)
				selection.push(core.getParticipantAddressAt(i))
			mainItem.selectedContacts = selection
		}
		mainItem._applySearchBarText()
	}

	MagicSearchProxy {
		id: magicSearchProxy
		searchText: mainItem.searchText
		aggregationFlag: KestrovaEnums.MagicSearchAggregation.Friend
		sourceFlags: mainItem.sourceFlags
		onResultsProcessed: {
			mainItem.loading = false
			mainItem.bottomMargin = 0
			mainItem._scrollTo(0, mainItem.contentY)
		}
		// A new result set is laid out from the column's top: left at the bottom of the previous one, the column
		// would reach its end as soon as the first page is laid out, and page on at once.
		onModelReset: {
			mainItem.resetSelections()
			scrollAnimation.stop()
			mainItem.contentY = 0
		}
	}
	MagicSearchProxy {
		id: favoritesProxy
		parentProxy: magicSearchProxy
		hiddenParty: mainItem.hiddenParty
		filterType: MagicSearchProxy.FilteringTypes.Favorites
		showMe: mainItem.showMe
	}
	MagicSearchProxy {
		id: contactsProxy
		parentProxy: magicSearchProxy
		hiddenParty: mainItem.hiddenParty
		filterType: MagicSearchProxy.FilteringTypes.App
		            | ((mainItem.searchText !== "*" && mainItem.searchText !== "") || SettingsCpp.syncLdapContacts
		               ? (MagicSearchProxy.FilteringTypes.Ldap | MagicSearchProxy.FilteringTypes.CardDAV) : 0)
		initialDisplayItems: mainItem._pageSize
		displayItemsStep: Math.ceil(contactsProxy.initialDisplayItems * 3 / 2)
		// A new result set starts again at one page, as the column starts again at its top: the rows paged in
		// for the previous text are not all made again.
		onModelReset: contactsProxy.maxDisplayItems = contactsProxy.initialDisplayItems
		onLocalFriendCreated: index => {
			if (index !== -1)
				contactsList.selectIndex(index)
		}
	}
	MagicSearchProxy {
		id: suggestionsProxy
		parentProxy: magicSearchProxy
		hiddenParty: mainItem.hiddenParty
		filterType: mainItem.hideSuggestions ? MagicSearchProxy.FilteringTypes.None
		                                     : MagicSearchProxy.FilteringTypes.Other
		initialDisplayItems: contactsProxy.haveMore && contactsList.expanded ? 0 : mainItem._pageSize
		displayItemsStep: Math.ceil(suggestionsProxy.initialDisplayItems * 3 / 2)
		onInitialDisplayItemsChanged: suggestionsProxy.maxDisplayItems = suggestionsProxy.initialDisplayItems
		onModelReset: suggestionsProxy.maxDisplayItems = suggestionsProxy.initialDisplayItems
	}

	ScrollBar.vertical: ScrollBar {
		objectName: "scrollBar"
		z: 1
		topPadding: Utils.getSizeWithScreenRatio(24)
		active: true
		interactive: true
		policy: ScrollBar.AsNeeded
		visible: mainItem.contentHeight > mainItem.height
	}

	ColumnLayout {
		id: contentColumn
		width: mainItem.width
		spacing: 0

		BusyIndicator {
			objectName: "busyIndicator"
			Layout.alignment: Qt.AlignHCenter
			Layout.preferredWidth: mainItem.busyIndicatorSize
			Layout.preferredHeight: mainItem.busyIndicatorSize
			visible: mainItem.loading
		}

		AllContactListSection {
			id: favoritesList
			objectName: "favoritesList"
			picker: mainItem
			//: "Favorites"
			title: qsTr("car_favorites_contacts_title")
			model: mainItem._favoritesOffered ? favoritesProxy : []
			showDefaultAddress: false
			showInitials: mainItem.showInitials
		}
		AllContactListSection {
			id: contactsList
			objectName: "contactsList"
			picker: mainItem
			Layout.topMargin: favoritesList.height > 0 ? Utils.getSizeWithScreenRatio(4) : 0
			//: "Contacts"
			title: qsTr("generic_address_picker_contacts_list_title")
			model: contactsProxy
			showDefaultAddress: false
			showInitials: mainItem.showInitials
		}
		AllContactListSection {
			id: suggestionsList
			objectName: "suggestionsList"
			picker: mainItem
			Layout.topMargin: favoritesList.height + contactsList.height > 0 ? Utils.getSizeWithScreenRatio(4) : 0
			//: "Suggestions"
			title: qsTr("generic_address_picker_suggestions_list_title")
			model: suggestionsProxy
			showDisplayName: false
			showInitials: false
		}
	}

	// What a section makes beyond the picker's view, on each side: a row, the one Up or Down goes to (a row and
	// its spacing are 60 design pixels).
	readonly property real _madeAround: Utils.getSizeWithScreenRatio(63)
}
