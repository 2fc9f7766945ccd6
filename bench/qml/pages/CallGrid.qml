import QtQuick
import QtQml.Models
import Kestrova

// A call's grid of nine tiles without video, as a meeting of nine shows them: names, one speaking, every third
// muted. Per tile: the figure per item divided by 9.
Mosaic {
	id: mosaic
	property int benchIndex: 0
	width: 240
	height: 240
	margins: 0
	delegateModel: DelegateModel {
		model: 9
		delegate: Item {
			id: cell
			required property int index
			width: mosaic.cellWidth - 4
			height: mosaic.cellHeight - 4
			Sticker {
				anchors.fill: parent
				qmlName: "G_" + cell.index
				displayName: "Party " + (mosaic.benchIndex * 9 + cell.index)
				displayAll: false
				displayPresence: false
				displayBorder: cell.index === 4
				mutedStatus: cell.index % 3 === 0
			}
		}
	}
}
