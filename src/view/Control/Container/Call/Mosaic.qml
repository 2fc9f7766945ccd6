import QtQuick
import QtQuick.Layouts
import QtQml.Models
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// Equal square cells in the arrangement of rows and columns that makes them largest in the space given, the block
// centred. The owner sets the delegate model's model and delegate; with a list model it may also edit it through
// the functions below, which keep the arrangement (add, tryToAdd) or not (appendItem).
ColumnLayout {
	id: mainItem

	property DelegateModel delegateModel: DelegateModel {}
	property alias cellWidth: grid.cellWidth
	property alias cellHeight: grid.cellHeight
	property real margins: Utils.getSizeWithScreenRatio(10)
	// What add did not place; only clear empties it.
	property ListModel bufferModels: ListModel {}

	spacing: 0

	function appendItem(item) {
		mainItem.delegateModel.model.append(item)
	}
	function add(item) {
		if (!grid.isLayoutWillChanged())
			appendItem(item)
		else
			bufferModels.append(item)
	}
	function tryToAdd(item) {
		if (grid.isLayoutWillChanged())
			return false
		appendItem(item)
		return true
	}
	function remove(index) {
		const model = mainItem.delegateModel.model
		if (model && model.count > index)
			model.remove(index)
	}
	function get(index) {
		return mainItem.delegateModel.model.get(index)
	}
	function clear() {
		const model = mainItem.delegateModel.model
		if (model && typeof model.clear === "function") {
			model.clear()
			bufferModels.clear()
		}
	}

	GridView {
		id: grid
		objectName: "grid"

		property real margin: mainItem.margins
		readonly property int itemCount: model && model.count ? model.count : model && model.length ? model.length : 0
		property int rows: 1
		property int columns: 1
		readonly property real computedWidth: (mainItem.width - margin) / columns
		readonly property real computedHeight: (mainItem.height - margin) / rows

		// [rows, columns]: the largest cell first, then the squarer arrangement, then the first found.
		function getBestLayout(itemCount) {
			const availableW = mainItem.width - margin
			const availableH = mainItem.height - margin
			let bestSize = 0
			let bestR = 1
			let bestC = 1
			for (let r = 1; r <= itemCount; ++r) {
				for (let c = itemCount; c >= 1; --c) {
					if (r * c < itemCount)
						continue
					const size = Math.min(availableW / c, availableH / r)
					if (size > bestSize || (size === bestSize && Math.abs(r - c) < Math.abs(bestR - bestC))) {
						bestSize = size
						bestC = c
						bestR = r
					}
				}
			}
			return [bestR, bestC]
		}
		function updateLayout() {
			const best = getBestLayout(itemCount)
			if (rows !== best[0])
				rows = best[0]
			if (columns !== best[1])
				columns = best[1]
		}
		function updateCells() {
			const side = Math.min(computedWidth, computedHeight)
			cellWidth = side
			cellHeight = side
		}
		function isLayoutWillChanged() {
			const best = getBestLayout(itemCount + 1)
			return best[0] !== rows || best[1] !== columns
		}

		Layout.preferredWidth: cellWidth * columns
		Layout.preferredHeight: cellHeight * rows
		Layout.alignment: Qt.AlignCenter
		interactive: false
		model: mainItem.delegateModel
		// The size is taken once; later changes come one turn of the event loop later, once per turn.
		Component.onCompleted: {
			updateCells()
			updateLayout()
		}
		onItemCountChanged: updateLayout()
		onCountChanged: updateLayout()
		onComputedWidthChanged: Qt.callLater(updateCells)
		onComputedHeightChanged: Qt.callLater(updateCells)
		Connections {
			target: mainItem
			function onWidthChanged() { grid.updateLayout() }
			function onHeightChanged() { grid.updateLayout() }
		}
	}
}
