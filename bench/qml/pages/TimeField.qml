import QtQuick
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// A time field of the meeting form, a time and a lower bound set, its list closed.
TimeComboBox {
	property int benchIndex: 0
	width: Utils.getSizeWithScreenRatio(94)
	height: Utils.getSizeWithScreenRatio(30)
	minTime: new Date(2030, 5, 14, 10, 0)
	selectedDateTime: new Date(2030, 5, 14, 11, 0)
}
