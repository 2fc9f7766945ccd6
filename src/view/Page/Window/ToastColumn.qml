import QtQuick
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// A window's information toasts: they stack upward from the bottom right, newest on top, and each leaves the
// list when it has closed. Fill the window with it.
Item {
	id: mainItem

	property var shown: []
	readonly property int count: shown.length
	property real spacing: Utils.getSizeWithScreenRatio(10)
	property real bottomMargin: Utils.getSizeWithScreenRatio(20)
	// How long a toast stays on screen.
	property int closeDelayMs: 5000

	function show(title, description, isSuccess) {
		const toast = toastComponent.createObject(mainItem, {
			title: title, description: description, isSuccess: isSuccess === undefined ? true : isSuccess,
			closeDelayMs: mainItem.closeDelayMs
		})
		if (!toast)
			return null
		const list = mainItem._living()
		list.push(toast)
		toast.index = list.length - 1
		mainItem.shown = list
		toast.closePopup.connect(mainItem.remove)
		toast.heightChanged.connect(mainItem.place)
		toast.open()
		mainItem.place()
		return toast
	}

	// The listed toasts that still exist, renumbered: one destroyed by other code leaves a hollow entry behind,
	// whose missing height would put every toast above it at no position at all.
	function _living() {
		const list = mainItem.shown.filter(toast => toast && typeof toast.height === "number")
		for (let i = 0; i < list.length; ++i)
			list[i].index = i
		return list
	}

	function remove(index) {
		if (index < 0 || index >= mainItem.shown.length)
			return
		const toast = mainItem.shown[index]
		const list = mainItem.shown.slice()
		list.splice(index, 1)
		mainItem.shown = list
		mainItem.shown = mainItem._living()
		if (toast && typeof toast.height === "number")
			toast.destroy()
		mainItem.place()
	}

	function place() {
		if (mainItem.shown.some(toast => !toast || typeof toast.height !== "number"))
			mainItem.shown = mainItem._living()
		let bottom = mainItem.height - mainItem.bottomMargin
		for (let i = 0; i < mainItem.shown.length; ++i) {
			const toast = mainItem.shown[i]
			bottom -= toast.height
			// More toasts than the window holds pile up at its top edge (or where the first one is, in a window
			// too low for one): popups placed beyond it are moved back by Qt at every polish and never settle.
			toast.y = Math.max(bottom, Math.min(0, mainItem.height - mainItem.bottomMargin - toast.height))
			bottom -= mainItem.spacing
		}
	}

	onHeightChanged: place()

	Component {
		id: toastComponent
		InformationPopup {}
	}
}
