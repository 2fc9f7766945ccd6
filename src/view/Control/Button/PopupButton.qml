import QtQuick
import QtQuick.Controls.Basic as Control
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// A round icon button that opens a floating panel beside itself; views give the panel its content. The panel
// stays inside the window, and Up, Down and Tab move the keyboard into its entries.
Button {
	id: mainItem

	property alias popup: popup
	property bool shadowEnabled: (mainItem.activeFocus && !mainItem.keyboardFocus) || mainItem.hovered
	property alias popupBackgroundColor: popupBackground.color
	property color backgroundColor: mainItem.checked ? mainItem.pressedColor
	                                : (mainItem.hovered || mainItem.activeFocus) ? mainItem.hoveredColor
	                                : mainItem.color
	property string popUpTitle: ""

	Accessible.name: popup.visible ? qsTr("close_popup_panel_accessible_name").arg(mainItem.popUpTitle)
	                               : qsTr("open_popup_panel_accessible_name").arg(mainItem.popUpTitle)
	style: ButtonStyle.popupButton
	checked: popup.visible
	leftPadding: 0
	rightPadding: 0
	topPadding: 0
	bottomPadding: 0
	icon.source: AppIcons.verticalDots
	icon.width: Utils.getSizeWithScreenRatio(24)
	icon.height: Utils.getSizeWithScreenRatio(24)
	implicitWidth: Utils.getSizeWithScreenRatio(30)
	implicitHeight: Utils.getSizeWithScreenRatio(30)

	function open() {
		popup.open()
	}
	function close() {
		popup.close()
	}

	function isFocusable(item) {
		return item.activeFocusOnTab
	}
	// Index loops: a list property cannot be walked with for...of.
	function hasFocusableChild(content) {
		const children = content.children
		for (let i = 0; i < children.length; ++i) {
			if (mainItem.isFocusable(children[i]))
				return true
		}
		return false
	}
	// The item whose children are the entries: a FocusScope content is searched through its first child, a Loader
	// (entries made when the panel first opens) through its item.
	function _entries() {
		const content = popup.contentItem
		if (content instanceof Loader)
			return content.item
		if (content instanceof FocusScope)
			return content.children.length > 0 ? content.children[0] : null
		return content
	}
	function _search(content, positions) {
		if (!content)
			return null
		const children = content.children
		let anyVisible = false
		for (let i = 0; i < children.length; ++i)
			anyVisible = anyVisible || children[i].visible
		if (!anyVisible || !mainItem.hasFocusableChild(content))
			return null
		for (const position of positions) {
			const child = children[position]
			if (mainItem.isFocusable(child) && child.visible)
				return child
		}
		return null
	}
	function _getNextItem(content, index) {
		const count = content ? content.children.length : 0
		const positions = []
		for (let i = index + 1; i < count; ++i)
			positions.push(i)
		for (let i = 0; i < count; ++i)
			positions.push(i)
		return _search(content, positions)
	}
	function _getPreviousItem(content, index) {
		const count = content ? content.children.length : 0
		const positions = []
		for (let i = Math.min(index - 1, count - 1); i >= 0; --i)
			positions.push(i)
		for (let i = count - 1; i >= 0; --i)
			positions.push(i)
		return _search(content, positions)
	}
	function getNextItem(index) {
		return _getNextItem(_entries(), index)
	}
	function getPreviousItem(index) {
		return _getPreviousItem(_entries(), index)
	}

	// Its focus by the keyboard's reason, not that of the click that opened the panel.
	function focusByKeyboard() {
		Utils.focusWithReason(mainItem)
	}

	// A press toggles; the close policy leaves presses on the button (the panel's parent) to this.
	onPressed: popup.visible ? popup.close() : popup.open()

	Keys.onPressed: event => {
		if (mainItem.checked) {
			if (event.key === Qt.Key_Escape || event.key === Qt.Key_Left || event.key === Qt.Key_Space) {
				popup.close()
				mainItem.focusByKeyboard()
				event.accepted = true
			} else if (event.key === Qt.Key_Up) {
				const item = mainItem.getPreviousItem(0)
				if (item) {
					item.forceActiveFocus(Qt.TabFocusReason)
					event.accepted = true
				}
			} else if (event.key === Qt.Key_Tab || event.key === Qt.Key_Down) {
				const item = mainItem.getNextItem(-1)
				if (item) {
					item.forceActiveFocus(Qt.BacktabFocusReason)
					event.accepted = true
				}
			}
		} else if (event.key === Qt.Key_Space) {
			popup.open()
			event.accepted = true
		}
	}

	background: Item {
		anchors.fill: parent
		Rectangle {
			id: buttonBackground
			objectName: "buttonBackground"
			anchors.fill: parent
			color: mainItem.backgroundColor
			radius: Utils.getSizeWithScreenRatio(40)
			border.color: mainItem.keyboardFocus ? mainItem.keyboardFocusedBorderColor : mainItem.borderColor
			border.width: mainItem.keyboardFocus ? mainItem.keyboardFocusedBorderWidth : mainItem.borderWidth
		}
		MultiEffect {
			anchors.fill: buttonBackground
			source: buttonBackground
			visible: mainItem.shadowEnabled
			enabled: mainItem.shadowEnabled
			shadowEnabled: true
			shadowColor: DefaultStyle.grey_1000
			shadowBlur: 0.1
			shadowOpacity: mainItem.shadowEnabled ? 0.5 : 0.0
		}
	}

	contentItem: EffectImage {
		imageSource: mainItem.icon.source
		imageWidth: mainItem.icon.width
		imageHeight: mainItem.icon.height
		colorizationColor: mainItem.contentImageColor
	}

	Control.Popup {
		id: popup
		objectName: "popup"
		parent: mainItem
		x: 0
		y: mainItem.height
		visible: false
		modal: false
		focus: false
		closePolicy: Control.Popup.CloseOnPressOutside | Control.Popup.CloseOnPressOutsideParent
		             | Control.Popup.CloseOnEscape
		padding: Utils.getSizeWithScreenRatio(10)

		// Inside the window and beside the button, in the button's coordinates.
		function updatePosition() {
			if (popup.visible)
				popup._place()
		}
		function _place() {
			// A panel that ran past the window's edge was cut to it by the positioner: its own size is the one to place.
			const h = Math.max(popup.height, popup.implicitHeight) + popup.padding
			const w = Math.max(popup.width, popup.implicitWidth) + popup.padding
			const window = mainItem.Window.window
			const content = window ? window.contentItem : null
			const origin = content ? content.mapToItem(mainItem, 0, 0) : Qt.point(0, 0)
			const windowWidth = mainItem.Window.width
			const windowHeight = mainItem.Window.height
			let y = Math.max(Math.min(origin.y + windowHeight - h, mainItem.height), origin.y)
			let x = Math.max(Math.min(origin.x + windowWidth - w, 0), origin.x)
			if (y < mainItem.height && y + h > 0)
				x += mainItem.width
			const inWindow = content ? mainItem.mapToItem(content, x, y) : Qt.point(x, y)
			if (inWindow.x + w >= windowWidth)
				x = -w
			popup.x = x
			popup.y = y
		}
		// A timer of the panel's own: a call queued for later would still run once the button is gone (a row
		// deleted from its own menu).
		function schedulePosition() {
			placement.restart()
		}
		// Placed before it shows too: the positioner would first cut a panel that runs past the window's edge.
		onAboutToShow: _place()
		// Closed with the keyboard in it (Escape from an entry): the focus, given back to the button by the panel's
		// own reason or left on the window, goes to the button by the keyboard's, so its ring shows where the keys
		// are. Focus that an entry sent elsewhere (a dialog, a page) stays there.
		property bool _keyboardInside: false
		onAboutToHide: popup._keyboardInside = popup.activeFocus
		onClosed: {
			const inside = popup._keyboardInside
			popup._keyboardInside = false
			const focused = mainItem.Window.activeFocusItem
			const lost = !focused || focused === mainItem.Window.contentItem || !focused.visible
			if (inside && (lost || (focused === mainItem && !mainItem.keyboardFocus)))
				mainItem.focusByKeyboard()
		}
		onVisibleChanged: schedulePosition()
		onWidthChanged: schedulePosition()
		onHeightChanged: schedulePosition()

		Timer {
			id: placement
			interval: 0
			// Its tick is queued: the panel may be going away with the page by the time it runs.
			onTriggered: if (popup.updatePosition) popup.updatePosition()
		}

		background: Item {
			Rectangle {
				id: popupBackground
				objectName: "popupBackground"
				anchors.fill: parent
				color: DefaultStyle.grey_0
				radius: Utils.getSizeWithScreenRatio(16)
			}
			MultiEffect {
				anchors.fill: popupBackground
				source: popupBackground
				shadowEnabled: true
				shadowBlur: 0.1
				shadowColor: DefaultStyle.grey_1000
				shadowOpacity: 0.4
			}
			// Presses on the panel's own surface stay there.
			MouseArea {
				anchors.fill: parent
			}
		}
	}

	Connections {
		target: mainItem.Window.window
		function onWidthChanged() { popup.schedulePosition() }
		function onHeightChanged() { popup.schedulePosition() }
	}
}
