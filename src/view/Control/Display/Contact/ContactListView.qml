import QtQuick
import QtQuick.Layouts
import Kestrova
import SettingsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// One titled section of contact rows that folds under its header. It keeps a current row and the highlighted
// contact, turns a row's activation into a highlight and a selection request for its holder, and moves with Up
// and Down; a key it cannot take at its edges goes on to the holder.
ListView {
	id: mainItem

	property string title: ""
	property bool showInitials: true
	property bool showDefaultAddress: true
	property bool showDisplayName: true
	property bool showActions: false
	property bool showContactMenu: true
	property string highlightText: ""
	property bool displayNameCapitalization: true
	property bool selectionEnabled: true
	property bool multiSelectionEnabled: false
	property var selectedContacts: []
	property FriendGui highlightedContact: null
	property real sectionsPixelSize: Typography.h4.pixelSize
	property real sectionsWeight: Typography.h4.weight
	property real itemsRightMargin: Utils.getSizeWithScreenRatio(39)
	property bool expanded: true
	readonly property real headerHeight: headerItem ? headerItem.height : 0
	property int lastMouseContainsIndex: -1
	// The search model of the picker holding the section, searched again when a directory changes.
	property var mainModel: null
	// A selection waits for its row: the timer runs only while one waits.
	property bool _moveToIndex: false
	// And the focus reason it was asked with, which decides the ring.
	property int _pendingReason: Qt.OtherFocusReason
	// The focused row shows a ring while the keyboard works the section, not after a press of the pointer.
	property bool keyboardFocus: false
	readonly property alias _pendingTimer: delaySelection

	signal contactSelected(FriendGui contact)
	signal contactDeletionRequested(FriendGui contact)
	signal addContactToSelection(var address)
	signal removeContactFromSelection(var indexInSelection)
	signal updatePosition()
	// A row to select that is not made: a holder scrolling the section brings it in (see selectIndex).
	signal rowWanted(int index)

	clip: true
	highlightFollowsCurrentItem: false
	keyNavigationEnabled: false
	cacheBuffer: 400
	// The content height, followed rather than bound: the view measures its content again as its height
	// (which a holder may take from this one) changes, and a binding would loop.
	implicitHeight: 0
	onContentHeightChanged: mainItem.implicitHeight = mainItem.contentHeight
	spacing: mainItem.expanded ? Utils.getSizeWithScreenRatio(4) : 0
	currentIndex: -1

	function _setPending(pending) {
		mainItem._moveToIndex = pending
		if (pending)
			delaySelection.restart()
		else
			delaySelection.stop()
	}

	function selectIndex(index, focusReason) {
		const reason = focusReason === undefined ? Qt.OtherFocusReason : focusReason
		if (mainItem.expanded && index >= 0) {
			mainItem.currentIndex = index
			let item = mainItem.itemAtIndex(index)
			if (!item && index < mainItem.count) {
				mainItem.rowWanted(index)
				item = mainItem.itemAtIndex(index)
			}
			if (item) {
				mainItem._setPending(false)
				mainItem.highlightedContact = item.searchResultItem
				item.forceActiveFocus(reason)
				mainItem.keyboardFocus = reason === Qt.TabFocusReason || reason === Qt.BacktabFocusReason
				mainItem.updatePosition()
			} else {
				mainItem._pendingReason = reason
				mainItem._setPending(mainItem.visible)
			}
		} else {
			mainItem._setPending(false)
			mainItem.currentIndex = -1
			mainItem.highlightedContact = null
			if (mainItem.headerItem)
				mainItem.headerItem.forceActiveFocus(reason)
		}
	}

	Timer {
		id: delaySelection
		interval: 100
		repeat: false
		onTriggered: {
			mainItem._moveToIndex = false
			if (mainItem.count > mainItem.currentIndex)
				mainItem.selectIndex(mainItem.currentIndex, mainItem._pendingReason)
			else
				mainItem._setPending(true)
		}
	}

	// A hidden section, or new rows, end a selection that waits.
	onVisibleChanged: {
		if (!visible)
			mainItem._setPending(false)
		else if (!mainItem.expanded)
			mainItem.expanded = true
	}
	Connections {
		target: mainItem.model && mainItem.model.modelReset !== undefined ? mainItem.model : null
		function onModelReset() {
			mainItem._setPending(false)
		}
	}
	onYChanged: mainItem.updatePosition()
	onExpandedChanged: if (!mainItem.expanded) mainItem.updatePosition()
	onContactSelected: mainItem.updatePosition()

	// The rows are one Tab stop after the header, walked with Up and Down: Tab from the header goes to the current
	// row (the first without one), Shift+Tab from a row back to the header, Tab from a row out of the section.
	// Shift+Tab from the header goes to the rows of a section just above, as Tab came.
	function _tabIntoRows(focusReason) {
		if (!mainItem.expanded || !mainItem.selectionEnabled || mainItem.count === 0)
			return false
		mainItem.selectIndex(Math.max(0, mainItem.currentIndex), focusReason)
		return true
	}
	function _backtabFromHeader(button) {
		const previous = button.nextItemInFocusChain(false)
		let above = previous && previous.objectName === "headerExpandButton" ? previous.parent : null
		while (above && above._tabIntoRows === undefined)
			above = above.parent
		return !!above && above !== mainItem && above._tabIntoRows(Qt.BacktabFocusReason)
	}
	function _tabOutOfRows() {
		let next = mainItem.nextItemInFocusChain(true)
		for (let hops = 0; next && mainItem._holds(next) && hops < 50; ++hops)
			next = next.nextItemInFocusChain(true)
		if (!next || mainItem._holds(next))
			return false
		next.forceActiveFocus(Qt.TabFocusReason)
		return true
	}
	function _holds(item) {
		for (let up = item; up; up = up.parent)
			if (up === mainItem)
				return true
		return false
	}

	Keys.onPressed: event => {
		const headerFocused = !!mainItem.headerItem && mainItem.headerItem.activeFocus
		// A row is no Tab stop of its own: the keys come here (the header's button takes its own Tab).
		if (event.key === Qt.Key_Tab && !headerFocused) {
			event.accepted = mainItem._tabOutOfRows()
		} else if (event.key === Qt.Key_Backtab && !headerFocused && mainItem.headerItem) {
			mainItem.headerItem.forceActiveFocus(Qt.BacktabFocusReason)
			event.accepted = true
		} else if (event.key === Qt.Key_Up) {
			if (!(mainItem.headerItem && mainItem.headerItem.activeFocus) && mainItem.currentIndex >= 0) {
				mainItem.selectIndex(mainItem.currentIndex - 1, Qt.BacktabFocusReason)
				event.accepted = true
			}
		} else if (event.key === Qt.Key_Down) {
			if (mainItem.expanded && mainItem.currentIndex < mainItem.count - 1) {
				mainItem.selectIndex(mainItem.currentIndex + 1, Qt.TabFocusReason)
				event.accepted = true
			}
		}
	}

	Connections {
		target: SettingsCpp
		function onLdapConfigChanged() {
			if (SettingsCpp.syncLdapContacts && mainItem.mainModel)
				mainItem.mainModel.forceUpdate()
		}
		function onCardDAVAddressBookSynchronized() {
			console.debug("card dav synchro update")
			if (mainItem.mainModel)
				mainItem.mainModel.forceUpdate()
		}
	}

	header: FocusScope {
		id: headerItem
		objectName: "sectionHeader"
		width: mainItem.width
		height: headerColumn.implicitHeight
		ColumnLayout {
			id: headerColumn
			width: parent.width
			spacing: 0
			// Made while the list has rows: a picker's empty sections (most of them, most of the time) hold no
			// title, button or focus circle.
			Loader {
				id: titleRowLoader
				Layout.fillWidth: true
				Layout.preferredHeight: mainItem.count > 0 ? titleRowLoader.implicitHeight : 0
				Layout.bottomMargin: Utils.getSizeWithScreenRatio(4)
				visible: mainItem.count > 0
				active: mainItem.count > 0
				focus: true
				sourceComponent: RowLayout {
					id: titleRow
					objectName: "titleRow"
					spacing: 0
					Text {
						objectName: "sectionTitle"
						text: mainItem.title
						font.pixelSize: mainItem.sectionsPixelSize
						font.weight: mainItem.sectionsWeight
					}
					Item {
						Layout.fillWidth: true
					}
					RoundButton {
						id: headerExpandButton
						objectName: "headerExpandButton"
						Layout.rightMargin: mainItem.itemsRightMargin
						focus: true
						style: ButtonStyle.noBackground
						icon.source: mainItem.expanded ? AppIcons.upArrow : AppIcons.downArrow
						//: "Shrink %1" / "Expand %1"
						Accessible.name: mainItem.expanded ? qsTr("shrink_accessible_name").arg(mainItem.title)
						                                   : qsTr("expand_accessible_name").arg(mainItem.title)
						onClicked: mainItem.expanded = !mainItem.expanded
						Keys.onTabPressed: event => event.accepted = mainItem._tabIntoRows(Qt.TabFocusReason)
						Keys.onBacktabPressed: event => event.accepted = mainItem._backtabFromHeader(headerExpandButton)
						Rectangle {
							objectName: "focusCircle"
							anchors.fill: parent
							radius: width / 2
							visible: headerExpandButton.activeFocus
							color: DefaultStyle.main2_200
							opacity: 0.5
						}
					}
				}
			}
		}
	}

	delegate: ContactListItem {
		id: row
		required property int index
		// Two roles: the contact ("$modelData") and whether it is stored.
		required property var model
		readonly property var modelData: row.model["$modelData"]
		width: mainItem.width
		focus: true
		visible: mainItem.expanded
		searchResultItem: row.modelData
		// A row put aside for reuse keeps its bindings while its model row is gone (the roles read undefined).
		showInitials: mainItem.showInitials && row.model.isStored === true
		showContactMenu: mainItem.showContactMenu && !!row.modelData && row.modelData.core.isStored
		showDefaultAddress: mainItem.showDefaultAddress
		showDisplayName: mainItem.showDisplayName
		showActions: mainItem.showActions
		highlightText: mainItem.highlightText
		displayNameCapitalization: mainItem.displayNameCapitalization
		selectionEnabled: mainItem.selectionEnabled
		multiSelectionEnabled: mainItem.multiSelectionEnabled
		selectedContacts: mainItem.selectedContacts
		itemsRightMargin: mainItem.itemsRightMargin
		isSelected: mainItem.highlightedContact !== null && !!row.modelData
		            && mainItem.highlightedContact.core === row.modelData.core
		isLastHovered: mainItem.lastMouseContainsIndex === row.index
		// The letter of the row above, read from the model: that row need not be made (a holder may make only
		// the rows it shows).
		previousInitial: {
			const above = row.index > 0 && mainItem.model && mainItem.model.getAt !== undefined
			              ? mainItem.model.getAt(row.index - 1) : null
			const name = above && above.core ? above.core.fullName : null
			return name === null ? undefined : row.initialOf(name)
		}
		onIsSelectedChanged: if (row.isSelected) mainItem.currentIndex = row.index
		// A section that reuses its rows hands a row put aside another contact later: what the row held for the
		// contact it leaves (its open menu, the focus) goes as it would with a row let go of. A row handed on
		// takes no focus: the row the user is on keeps it.
		ListView.onPooled: {
			if (row.friendPopup)
				row.friendPopup.close()
			row._menuWanted = false
			row.focus = false
		}
		onContainsMouseChanged: containsMouse => {
			if (containsMouse)
				mainItem.lastMouseContainsIndex = row.index
			else if (mainItem.lastMouseContainsIndex === row.index)
				mainItem.lastMouseContainsIndex = -1
		}
		onContactDeletionRequested: contact => mainItem.contactDeletionRequested(contact)
		// The pointer has taken over from the keyboard as it goes down: a press that ends in a drag or is still
		// held would otherwise leave the ring on.
		onPressed: mainItem.keyboardFocus = false
		onClicked: mouse => {
			// Space, Enter or Return come without a mouse event.
			mainItem.keyboardFocus = !mouse
			if (mouse && mouse.button === Qt.RightButton)
				return
			row.forceActiveFocus()
			mainItem.highlightedContact = row.modelData
			if (mainItem.multiSelectionEnabled) {
				// The address the row shows and marks: the search text may have picked another than the default.
				const address = row.addressFromFilter
				const indexInSelection = mainItem.selectedContacts.indexOf(address)
				if (indexInSelection === -1)
					mainItem.addContactToSelection(address)
				else
					mainItem.removeContactFromSelection(indexInSelection)
			}
			mainItem.contactSelected(row.modelData)
		}
		FocusRing {
			objectName: "focusRing"
			visible: mainItem.keyboardFocus && row.activeFocus
		}
	}
}
