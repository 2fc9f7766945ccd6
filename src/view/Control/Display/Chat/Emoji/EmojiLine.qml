import QtQuick
import Kestrova
import CustomControls 1.0
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// One row of the emoji picker's list: a category's title, or a line of its cells. The list reuses its rows, so
// everything a row shows follows its index; its cells are made once, as many as a line holds.
Item {
	id: line

	required property int index
	property var picker: null
	// The picker's description of this row (see EmojiPicker.rows).
	readonly property var entry: line.picker && line.index < line.picker.rows.length ? line.picker.rows[line.index]
	                                                                                  : null
	readonly property bool isTitle: line.entry !== null && line.entry.title
	readonly property int cellCount: line.entry !== null && !line.entry.title ? line.entry.count : 0
	readonly property int cellSide: line.picker ? line.picker.cellSide : 0
	readonly property int step: line.picker ? line.picker.cellSide + line.picker.columnSpacing : 1
	readonly property alias cells: cells
	// Held by typed properties, which let go of an object destroyed: the rows' bindings still run while the picker
	// is destroyed, its catalogue first.
	readonly property ListModel results: line.picker && line.picker.searchMode ? line.picker.searchModel : null
	readonly property EmojiModel catalogue: line.picker && !line.picker.searchMode ? line.picker.model : null
	// Only "People & Body" has skin tones.
	readonly property int tone: line.picker && line.entry !== null && line.entry.category === "People & Body"
	                            ? line.picker.skinColor : -1
	readonly property int hoveredColumn: cellArea.containsMouse ? line.columnAt(cellArea.mouseX, cellArea.mouseY) : -1

	objectName: "emojiRow"
	height: !line.entry ? 0 : (line.entry.title ? line.picker.titleHeight : line.cellSide) + line.entry.gap

	// The cell under a point of the row, -1 for none.
	function columnAt(x, y) {
		const column = Math.floor(x / line.step)
		if (x < 0 || y < 0 || y >= line.cellSide || column >= line.cellCount || x - column * line.step >= line.cellSide)
			return -1
		return column
	}

	function pictureAt(column) {
		if (column < 0 || column >= line.cellCount)
			return ""
		const index = line.entry.first + column
		if (line.results) {
			const result = line.results.get(index)
			return result ? result.path : ""
		}
		return line.catalogue ? line.catalogue.path(line.entry.category, index, line.tone) : ""
	}

	Text {
		objectName: "title"
		visible: line.isTitle
		width: line.width
		height: line.picker ? line.picker.titleHeight : 0
		text: line.isTitle ? line.entry.category : ""
		color: Qt.rgba(0, 0, 0, 0.5)
		font.pixelSize: Utils.getSizeWithScreenRatio(15)
		horizontalAlignment: Text.AlignLeft
		leftPadding: Utils.getSizeWithScreenRatio(6)
		bottomPadding: Utils.getSizeWithScreenRatio(8)
	}
	Rectangle {
		objectName: "hoverDisc"
		visible: line.hoveredColumn >= 0
		x: Math.max(0, line.hoveredColumn) * line.step
		width: line.cellSide
		height: line.cellSide
		radius: line.cellSide
		color: "#e6e6e6"
	}
	Repeater {
		id: cells
		model: line.picker ? line.picker.columns : 0
		// Drawn unscaled in the middle of the cell.
		delegate: Image {
			id: cell
			required property int index
			x: cell.index * line.step
			width: line.cellSide
			height: line.cellSide
			visible: cell.index < line.cellCount
			sourceSize.width: line.picker ? line.picker.pictureSide : 0
			sourceSize.height: line.picker ? line.picker.pictureSide : 0
			fillMode: Image.Pad
			asynchronous: true
			source: cell.visible ? line.pictureAt(cell.index) : ""
		}
	}
	Rectangle {
		objectName: "keyDisc"
		visible: line.picker !== null && line.picker.keyboardShown && line.picker.keyRow === line.index
		x: line.picker ? line.picker.keyColumn * line.step : 0
		width: line.cellSide
		height: line.cellSide
		radius: line.cellSide
		color: "transparent"
		border.color: DefaultStyle.main2_900
		border.width: Utils.getSizeWithScreenRatio(3)
		z: 1
	}
	MouseArea {
		id: cellArea
		width: line.width
		height: line.cellSide
		enabled: line.cellCount > 0
		hoverEnabled: true
		cursorShape: line.hoveredColumn >= 0 ? Qt.PointingHandCursor : Qt.ArrowCursor
		onClicked: mouse => {
			const column = line.columnAt(mouse.x, mouse.y)
			if (column >= 0)
				line.picker.choose(line.pictureAt(column))
		}
	}
}
