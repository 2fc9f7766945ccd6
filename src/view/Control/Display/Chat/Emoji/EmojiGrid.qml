import QtQuick
import Kestrova
import CustomControls 1.0
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// One titled grid of the emoji picker: a category of the catalogue, or the search results.
Column {
	id: grid

	required property var modelData
	required property int index
	property var picker: null
	property int columns: 1
	readonly property bool searching: grid.picker !== null && grid.picker.searchMode
	readonly property string category: grid.searching ? "Search Result" : String(grid.modelData)
	// Only "People & Body" has skin tones.
	readonly property int tone: !grid.searching && grid.category === "People & Body" ? grid.picker.skinColor : -1
	readonly property alias cells: cells
	// Read once per grid rather than in each of its cells.
	readonly property int cellSide: Utils.getSizeWithScreenRatio(40)
	readonly property int pictureSide: Utils.getSizeWithScreenRatio(30)
	readonly property int cellCount: !grid.picker ? 0 : grid.searching ? grid.picker.searchModel.count
	                                                : grid.picker.model.count(grid.category)

	// A category is hundreds of cells and its view shows a few rows: its first frame makes the rows the view can
	// show, the following frames make the others, a few rows at a time. Rows that scroll in before that are made at
	// once. The grid has its full height all along. Search results are made as they come.
	// As many rows as a view holds below a grid's title.
	readonly property int _rowsInView: grid.picker
	                                   ? Math.max(1, Math.ceil((grid.picker.list.height - gridTitle.height) / grid.cellSide))
	                                   : 0
	property int _made: 0
	function _makeUpTo(count) {
		const target = Math.min(count, grid.cellCount)
		if (grid.searching || target <= grid._made)
			return
		const added = []
		for (let i = grid._made; i < target; ++i)
			added.push({})
		madeCells.append(added)
		grid._made = target
	}
	// The rows down to the bottom of the view, once the list has placed the grid.
	function _makeReached() {
		const list = grid.picker ? grid.picker.list : null
		if (!list)
			return
		const reached = list.contentY + list.height - grid.y - gridTitle.height
		grid._makeUpTo(Math.ceil(reached / grid.cellSide) * cellGrid.columns)
	}
	readonly property int _shownAtOnce: grid._rowsInView * cellGrid.columns
	on_ShownAtOnceChanged: grid._makeUpTo(grid._shownAtOnce)
	Component.onCompleted: grid._makeUpTo(grid._shownAtOnce)
	onYChanged: grid._makeReached()
	Connections {
		target: grid.picker && !grid.searching && grid._made < grid.cellCount ? grid.picker.list : null
		function onContentYChanged() {
			grid._makeReached()
		}
	}
	FrameAnimation {
		id: growth
		// Its first tick ends the frame that shows the grid.
		property bool shown: false
		running: !grid.searching && grid._made < grid.cellCount && grid.visible
		onTriggered: {
			if (growth.shown)
				grid._makeUpTo(grid._made + 3 * cellGrid.columns)
			growth.shown = true
		}
	}
	ListModel {
		id: madeCells
	}
	function _resultPath(index) {
		const result = grid.picker.searchModel.get(index)
		return result ? result.path : ""
	}

	objectName: "grid" + grid.index

	Text {
		id: gridTitle
		objectName: "gridTitle"
		width: grid.width
		height: Utils.getSizeWithScreenRatio(20) + Utils.getSizeWithScreenRatio(8)
		text: grid.category
		color: Qt.rgba(0, 0, 0, 0.5)
		font.pixelSize: Utils.getSizeWithScreenRatio(15)
		horizontalAlignment: Text.AlignLeft
		leftPadding: Utils.getSizeWithScreenRatio(6)
		bottomPadding: Utils.getSizeWithScreenRatio(8)
	}
	// A cell is its picture alone: the hover disc and the pointer are one per grid, a category is hundreds of cells.
	Item {
		id: cellsArea
		objectName: "cellsArea"
		width: cellGrid.width
		height: Math.ceil(grid.cellCount / cellGrid.columns) * grid.cellSide
		readonly property int hoveredIndex: cellArea.containsMouse ? cellsArea.indexAt(cellArea.mouseX, cellArea.mouseY) : -1
		// The keyboard: one Tab stop per grid, the arrows go from cell to cell, Enter, Return or Space chooses.
		property int keyIndex: 0
		readonly property bool keyboardFocus: FocusHelper.keyboardFocus
		activeFocusOnTab: grid.cellCount > 0
		Accessible.role: Accessible.Table
		Accessible.name: grid.category
		function moveKey(step) {
			const target = cellsArea.keyIndex + step
			if (target < 0 || target >= grid.cellCount)
				return
			grid._makeUpTo(target + 1)
			cellsArea.keyIndex = target
			// Kept in view in the picker's list.
			const list = grid.picker ? grid.picker.list : null
			if (!list)
				return
			const top = grid.y + gridTitle.height + Math.floor(target / cellGrid.columns) * grid.cellSide
			if (top < list.contentY)
				list.contentY = top
			else if (top + grid.cellSide > list.contentY + list.height)
				list.contentY = top + grid.cellSide - list.height
		}
		Keys.onPressed: event => {
			const columns = cellGrid.columns
			if (event.key === Qt.Key_Right)
				cellsArea.moveKey(1)
			else if (event.key === Qt.Key_Left)
				cellsArea.moveKey(-1)
			else if (event.key === Qt.Key_Down)
				cellsArea.moveKey(columns)
			else if (event.key === Qt.Key_Up)
				cellsArea.moveKey(-columns)
			else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
				const cell = cells.itemAt(cellsArea.keyIndex)
				if (cell)
					grid.picker.choose(cell.source)
			} else {
				return
			}
			event.accepted = true
		}
		Rectangle {
			objectName: "keyDisc"
			visible: cellsArea.activeFocus && cellsArea.keyboardFocus
			x: (cellsArea.keyIndex % cellGrid.columns) * (grid.cellSide + cellGrid.columnSpacing)
			y: Math.floor(cellsArea.keyIndex / cellGrid.columns) * grid.cellSide
			width: grid.cellSide
			height: grid.cellSide
			radius: grid.cellSide
			color: "transparent"
			border.color: DefaultStyle.main2_900
			border.width: Utils.getSizeWithScreenRatio(3)
			z: 1
		}
		// The cell under a point, from the grid's arithmetic: cells just made are placed at the next frame, and
		// until then they lie on the first one.
		function indexAt(x, y) {
			const step = grid.cellSide + cellGrid.columnSpacing
			const column = Math.floor(x / step)
			const row = Math.floor(y / grid.cellSide)
			if (x < 0 || y < 0 || column >= cellGrid.columns || x - column * step >= grid.cellSide)
				return -1
			const index = row * cellGrid.columns + column
			return index < cells.count ? index : -1
		}
		Rectangle {
			objectName: "hoverDisc"
			visible: cellsArea.hoveredIndex >= 0
			x: (cellsArea.hoveredIndex % cellGrid.columns) * (grid.cellSide + cellGrid.columnSpacing)
			y: Math.floor(cellsArea.hoveredIndex / cellGrid.columns) * grid.cellSide
			width: grid.cellSide
			height: grid.cellSide
			radius: grid.cellSide
			color: "#e6e6e6"
		}
		Grid {
			id: cellGrid
			columns: Math.max(1, grid.columns)
			columnSpacing: Utils.getSizeWithScreenRatio(5)
			Repeater {
				id: cells
				model: !grid.picker ? 0 : grid.searching ? grid.picker.searchModel : madeCells
				// Drawn unscaled in the middle of the cell.
				delegate: Image {
					id: cell
					required property int index
					width: grid.cellSide
					height: grid.cellSide
					sourceSize.width: grid.pictureSide
					sourceSize.height: grid.pictureSide
					fillMode: Image.Pad
					asynchronous: true
					// A result's row stays as appended: the search rebuilds the rows (a row being removed has none).
					source: grid.searching ? grid._resultPath(cell.index)
					                       : grid.picker.model.path(grid.category, cell.index, grid.tone)
				}
			}
		}
		MouseArea {
			id: cellArea
			anchors.fill: parent
			hoverEnabled: true
			cursorShape: cellsArea.hoveredIndex >= 0 ? Qt.PointingHandCursor : Qt.ArrowCursor
			onClicked: mouse => {
				const cell = cells.itemAt(cellsArea.indexAt(mouse.x, mouse.y))
				if (cell)
					grid.picker.choose(cell.source)
			}
		}
	}
}
