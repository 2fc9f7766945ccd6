import QtQuick
import Kestrova
import SettingsCpp

// The main layout's navigation column: its four tabs, what choosing one does (a shortcut opens its address, a page
// over the tabs with unsaved edits asks first) and the keys that walk the tabs.
VerticalTabBar {
	id: mainItem

	// The MainLayout whose tabs these are.
	required property var layout

	currentIndex: 0
	model: [{
			icon: AppIcons.phone,
			selectedIcon: AppIcons.phoneSelected,
			label: qsTr("bottom_navigation_calls_label"),
			accessibilityLabel: qsTr("open_calls_page_accessible_name")
		}, {
			icon: AppIcons.adressBook,
			selectedIcon: AppIcons.adressBookSelected,
			label: qsTr("bottom_navigation_contacts_label"),
			accessibilityLabel: qsTr("open_contacts_page_accessible_name")
		}, {
			icon: AppIcons.chatTeardropText,
			selectedIcon: AppIcons.chatTeardropTextSelected,
			label: qsTr("bottom_navigation_conversations_label"),
			accessibilityLabel: qsTr("open_conversations_page_accessible_name"),
			visible: !SettingsCpp.disableChatFeature
		}, {
			icon: AppIcons.videoconference,
			selectedIcon: AppIcons.videoconferenceSelected,
			label: qsTr("bottom_navigation_meetings_label"),
			accessibilityLabel: qsTr("open_contact_page_accessible_name"),
			visible: !SettingsCpp.disableMeetingsFeature
		}]

	onCurrentIndexChanged: {
		if (currentIndex < 0)
			return
		// The tab's own entry: the model may be a newer array without the shortcuts appended to the first.
		const button = itemAt(currentIndex)
		const entry = button ? button.modelData : model && model[currentIndex]
		if (entry && entry.link !== undefined) {
			// A shortcut opens its web address and leaves the page as it was.
			if (/^https?:\/\//i.test(String(entry.link)))
				Qt.openUrlExternally(entry.link)
			currentIndex = mainItem.layout.shownTabIndex
			return
		}
		// A page over the tabs with unsaved edits asks first, as its back button does; until answered the
		// page stays and no tab is chosen.
		const page = mainItem.layout.contextualMenuOpenedComponent
		const asks = !!page && (page.leaveRequested !== undefined || typeof page.leaveCheck === "function")
		if (asks && !mainItem.layout._leaving) {
			const wanted = currentIndex
			currentIndex = -1
			// Answered: the tab chosen, the page closed on the way without asking again.
			const leave = () => {
				mainItem.layout._leaving = true
				mainItem.currentIndex = wanted
				mainItem.layout._leaving = false
			}
			if (page.leaveRequested !== undefined)
				page.leaveRequested(leave)
			else
				page.leaveCheck(leave)
			return
		}
		mainItem.layout.closeContextualMenuComponent()
		mainItem.layout.shownTabIndex = currentIndex
		if (mainItem.layout.started)
			SettingsCpp.setLastActiveTabIndex(currentIndex)
		mainItem.layout.resetMissedCallsOnCallsTab(mainItem.layout.accountProxy.defaultAccount)
	}
	onCountChanged: if (currentIndex >= count) currentIndex = 0

	Keys.onPressed: event => {
		const focused = mainItem.layout.focusedTabIndex()
		if (focused < 0)
			return
		if (event.key === Qt.Key_Down) {
			event.accepted = mainItem.layout.focusTab(focused, 1)
		} else if (event.key === Qt.Key_Up) {
			event.accepted = mainItem.layout.focusTab(focused, -1)
		} else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
			mainItem.setCurrentIndex(focused)
			event.accepted = true
		} else if (event.key === Qt.Key_Right) {
			const page = mainItem.layout.currentTabPage()
			if (page && !mainItem.layout.contextualMenuOpenedComponent)
				page.forceActiveFocus(Qt.TabFocusReason)
			else if (mainItem.layout.mainStackView.currentItem)
				mainItem.layout.mainStackView.currentItem.forceActiveFocus(Qt.TabFocusReason)
			event.accepted = true
		}
	}
}
