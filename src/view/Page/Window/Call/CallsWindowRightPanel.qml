import QtQuick
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The calls window's side panel: one page at a time, made afresh by replace() and dropped when the panel hides.
// Each change of page sets the title, the header, the bar's toggles and the way in and out by Tab.
CallSettingsPanel {
	id: rightPanel
	objectName: "rightPanel"

	// The calls window: its bar of controls and the first of its buttons.
	property var window: null
	property CallsWindowPanelPages pages: null
	readonly property alias numericPadContainer: numericPadContainer
	readonly property string _pageName: rightPanel.contentLoader.item ? rightPanel.contentLoader.item.objectName : ""

	visible: false
	// The conversation runs to the panel's edges.
	topPadding: rightPanel._pageName === "chatPanel" ? 0 : Utils.getSizeWithScreenRatio(20)
	leftPadding: rightPanel._pageName === "chatPanel" ? 0 : Utils.getSizeWithScreenRatio(17)
	rightPadding: rightPanel._pageName === "chatPanel" ? 0 : Utils.getSizeWithScreenRatio(5)
	Keys.onEscapePressed: event => {
		if (rightPanel.pages && !rightPanel.pages.keepsPanelOnEscape(rightPanel._pageName)) {
			rightPanel.visible = false
			event.accepted = true
		}
	}

	function replace(page) {
		rightPanel.customHeaderButtons = []
		rightPanel.contentLoader.sourceComponent = page
	}
	onVisibleChanged: {
		if (!visible)
			rightPanel.contentLoader.sourceComponent = undefined
	}
	contentLoader.onItemChanged: rightPanel._pageChanged()

	// What every change of the panel's page sets: title, header page, the bar's toggles, the way in and out.
	function _pageChanged() {
		const page = rightPanel.contentLoader.item
		const name = page ? page.objectName : ""
		const pages = rightPanel.pages
		const bar = rightPanel.window ? rightPanel.window.bottomButtonsLayout : null
		const firstButton = rightPanel.window ? rightPanel.window.firstButtonInBottomTab : null
		if (page && pages)
			rightPanel.headerTitleText = pages.titleOf(name)
		if (name !== "participantListPanel")
			rightPanel.headerStack.currentIndex = 0
		if (bar) {
			const toggles = {
				"callTransferPanel": bar.transferCallButton,
				"newCallPanel": bar.newCallButton,
				"callListPanel": bar.callListButton,
				"screencastPanel": bar.screencastPanelButton,
				"chatPanel": bar.chatPanelButton,
				"participantListPanel": bar.participantListButton
			}
			for (const key in toggles)
				if (key !== name)
					toggles[key].checked = false
		}
		const first = page ? Utils.getFirstFocusableItemInItem(page) : undefined
		rightPanel.firstContentFocusableItem = first ? first : firstButton
		const last = page ? Utils.getLastFocusableItemInItem(page) : undefined
		if (last)
			last.KeyNavigation.tab = firstButton
		if (name === "callListPanel" && pages)
			rightPanel.customHeaderButtons = [pages.mergeMenu.createObject(null)]
		else if (page && typeof page.installHeader === "function")
			page.installHeader()
	}

	// The transfer and new-call pages put their numeric pad here, over the page's lower part.
	Item {
		id: numericPadContainer
		objectName: "numericPadContainer"
		parent: rightPanel
		anchors.left: parent.left
		anchors.right: parent.right
		anchors.bottom: parent.bottom
		z: 1
	}
}
