import QtQuick
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The date field of the meeting form, a day chosen, its calendar closed.
CalendarComboBox {
	property int benchIndex: 0
	width: Utils.getSizeWithScreenRatio(300)
	height: Utils.getSizeWithScreenRatio(30)
	Component.onCompleted: selectedDate = new Date(2030, 5, 14, 12)
}
