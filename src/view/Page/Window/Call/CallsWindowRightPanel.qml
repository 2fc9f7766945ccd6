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
		rightPanel.firstContentFocusableItem = first && first !== pageEnd ? first : firstButton
		if (name === "callListPanel" && pages)
			rightPanel.customHeaderButtons = [pages.mergeMenu.createObject(null)]
		else if (page && typeof page.installHeader === "function")
			page.installHeader()
	}

	// Where Shift+Tab from the bar enters the panel: the page's last stop, else the close button.
	function lastTabStop() {
		const page = rightPanel.contentLoader.item
		const last = page ? Utils.getLastFocusableItemInItem(page) : undefined
		return last ? last : rightPanel.closeButton.visible ? rightPanel.closeButton : null
	}

	// The end of the page in the window's focus chain, where the panel's header comes only after its content: Tab
	// out of the page's last stop, whichever it is by then (rows, a button shown since), lands here and goes on
	// to the bar; Shift+Tab from the header's close button lands here and goes back into the page.
	property bool _focusWasInPage: false
	function _holds(page, item) {
		for (let up = item; up; up = up.parent)
			if (up === page)
				return true
		return false
	}
	Connections {
		target: rightPanel.window
		function onActiveFocusItemChanged() {
			// Gone already while the window closes.
			const window = rightPanel.window
			const item = window ? window.activeFocusItem : null
			if (item && item !== pageEnd)
				rightPanel._focusWasInPage = rightPanel._holds(rightPanel.contentLoader.item, item)
		}
	}
	Item {
		id: pageEnd
		objectName: "panelPageEnd"
		parent: rightPanel.contentLoader.parent
		activeFocusOnTab: true
		// Passed on once the focus has settled here: moved while the window is still giving it, it came back.
		function _passOn(backwards) {
			if (!pageEnd.activeFocus)
				return
			const page = rightPanel.contentLoader.item
			const back = backwards && page ? Utils.getLastFocusableItemInItem(page) : undefined
			const next = back && back !== pageEnd ? back
			           : rightPanel.window ? rightPanel.window.firstButtonInBottomTab : null
			if (next)
				next.forceActiveFocus(back ? Qt.BacktabFocusReason : Qt.TabFocusReason)
		}
		onActiveFocusChanged: {
			if (activeFocus) {
				const backwards = !rightPanel._focusWasInPage
				Qt.callLater(() => pageEnd._passOn(backwards))
			}
		}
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
