import QtQuick
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// What the calls window asks before a close would end live calls: one confirmation at a time, and on Confirm
// every live call ends, each marked as the user's.
QtObject {
	id: guard

	// The calls window (its popup layer, its shown call and its marks of calls the user ended) and its calls.
	property var window: null
	property CallProxy calls: null
	// The confirmation while it is open.
	property var dialog: null

	// The layer of the window's popups, where the confirmation is made.
	function _popupLayer() {
		const children = guard.window.contentItem.children
		for (let i = 0; i < children.length; ++i)
			if (children[i].objectName === "popups")
				return children[i]
		return guard.window.contentItem
	}
	function openDialog() {
		if (guard.dialog || !guard.window)
			return
		const component = guard.window.componentOnUse("../../Control/Popup/Dialog/Dialog.qml")
		const dialog = component ? component.createObject(guard._popupLayer(), {
			objectName: "terminateAllCallsDialog",
			title: qsTr("call_close_window_dialog_title"),
			text: qsTr("call_close_window_dialog_message"),
			firstButtonAccept: false,
			secondButtonAccept: true,
			width: Utils.getSizeWithScreenRatio(278)
		}) : null
		if (!dialog)
			return
		guard.dialog = dialog
		dialog.accepted.connect(() => guard.terminateAll())
		dialog.closed.connect(() => {
			if (!guard)
				return
			guard.dialog = null
			dialog.destroy()
		})
		dialog.open()
	}
	function terminateAll() {
		const window = guard.window
		if (!window)
			return
		for (let i = 0; guard.calls && i < guard.calls.count; ++i) {
			const listed = guard.calls.getAt(i)
			if (listed && listed.core)
				window._markEndedByUser(listed.core)
		}
		if (window._callCore) {
			window._markEndedByUser(window._callCore)
			window._terminateAll(window._callCore)
		}
	}
}
