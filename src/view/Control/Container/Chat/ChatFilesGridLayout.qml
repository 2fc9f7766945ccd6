import QtQuick
import QtQuick.Layouts
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The file attachments of one message as a grid of square tiles: the fewest rows that maxWidth allows, and
// among those the fewest columns, so the tiles fill their rows as evenly as possible.
GridLayout {
	id: mainItem

	// The message's file contents, one tile per row (a list model or an array); null while the grid is hidden,
	// so that no tile is made.
	property var proxyModel: null
	property int itemCount: delModel.count
	property int itemWidth: Utils.getSizeWithScreenRatio(95)
	property real maxWidth: Utils.getSizeWithScreenRatio(315)
	property bool keyboardReachable: true
	property int optimalColumns: {
		const maxCols = itemWidth > 0 ? Math.floor(maxWidth / itemWidth) : 0
		// An empty grid keeps the widest choice; with files, counts above the number of files only add empty
		// cells, so the search starts at most there.
		if (itemCount <= 0)
			return Math.max(maxCols, 1)
		let best = 1
		let fewestRows = Number.MAX_VALUE
		let fewestEmpty = Number.MAX_VALUE
		for (let cols = Math.min(maxCols, itemCount); cols >= 1; --cols) {
			const rows = Math.ceil(itemCount / cols)
			const empty = cols * rows - itemCount
			if (rows < fewestRows || (rows === fewestRows && empty < fewestEmpty)) {
				best = cols
				fewestRows = rows
				fewestEmpty = empty
			}
		}
		return best
	}

	columns: optimalColumns

	Repeater {
		id: delModel
		model: mainItem.proxyModel
		delegate: FileView {
			id: avatarCell
			required property var modelData
			contentGui: modelData
			keyboardReachable: mainItem.keyboardReachable
			// A row without a content takes no cell.
			visible: !!modelData
			width: mainItem.itemWidth
			height: mainItem.itemWidth
			Layout.preferredWidth: mainItem.itemWidth
			Layout.preferredHeight: mainItem.itemWidth
		}
	}
}
