import QtQuick
import Kestrova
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

	objectName: "grid" + grid.index

	Text {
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
		width: cellGrid.width
		height: cellGrid.height
		readonly property Item hoveredCell: cellArea.containsMouse ? cellGrid.childAt(cellArea.mouseX, cellArea.mouseY) : null
		Rectangle {
			objectName: "hoverDisc"
			visible: cellsArea.hoveredCell !== null
			x: cellsArea.hoveredCell ? cellsArea.hoveredCell.x : 0
			y: cellsArea.hoveredCell ? cellsArea.hoveredCell.y : 0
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
				model: !grid.picker ? 0 : grid.searching ? grid.picker.searchModel : grid.picker.model.count(grid.category)
				delegate: Item {
					id: cell
					required property int index
					// A result's row stays as appended: the search rebuilds the rows (a row being removed has none).
					readonly property var result: grid.searching ? grid.picker.searchModel.get(cell.index) : null
					readonly property string source: grid.searching ? (cell.result ? cell.result.path : "")
					                                 : grid.picker.model.path(grid.category, cell.index, grid.tone)
					width: grid.cellSide
					height: grid.cellSide
					// Drawn unscaled in the middle of the cell.
					Image {
						width: grid.cellSide
						height: grid.cellSide
						sourceSize.width: grid.pictureSide
						sourceSize.height: grid.pictureSide
						fillMode: Image.Pad
						asynchronous: true
						source: cell.source
					}
				}
			}
		}
		MouseArea {
			id: cellArea
			anchors.fill: parent
			hoverEnabled: true
			cursorShape: cellsArea.hoveredCell !== null ? Qt.PointingHandCursor : Qt.ArrowCursor
			onClicked: mouse => {
				const cell = cellGrid.childAt(mouse.x, mouse.y)
				if (cell && cell.source !== undefined)
					grid.picker.choose(cell.source)
			}
		}
	}
}
