import QtQuick
import QtQuick.Layouts
import Kestrova

// A month of days to pick from, today or later. The paged calendar of the date pickers replaces it; until then it
// offers what the date field needs: selectedDate, set by a click or by Space, Enter or Return on a day.
FocusScope {
	id: mainItem

	property var selectedDate
	// The month shown: the current one.
	readonly property date _today: new Date()
	readonly property date _first: new Date(_today.getFullYear(), _today.getMonth(), 1)
	readonly property int _days: new Date(_today.getFullYear(), _today.getMonth() + 1, 0).getDate()

	function _pick(day) {
		if (day < mainItem._today.getDate())
			return
		mainItem.selectedDate = new Date(mainItem._today.getFullYear(), mainItem._today.getMonth(), day)
	}

	onActiveFocusChanged: if (activeFocus && !grid.activeFocus) grid.forceActiveFocus()

	GridLayout {
		id: grid
		objectName: "dayGrid"
		anchors.fill: parent
		columns: 7
		focus: true
		// The focused day, 1-based.
		property int focusedDay: mainItem._today.getDate()

		Keys.onPressed: event => {
			if (event.key === Qt.Key_Left)
				grid.focusedDay = Math.max(1, grid.focusedDay - 1)
			else if (event.key === Qt.Key_Right)
				grid.focusedDay = Math.min(mainItem._days, grid.focusedDay + 1)
			else if (event.key === Qt.Key_Up)
				grid.focusedDay = Math.max(1, grid.focusedDay - 7)
			else if (event.key === Qt.Key_Down)
				grid.focusedDay = Math.min(mainItem._days, grid.focusedDay + 7)
			else if (event.key === Qt.Key_Space || event.key === Qt.Key_Enter || event.key === Qt.Key_Return)
				mainItem._pick(grid.focusedDay)
			else
				return
			event.accepted = true
		}

		Repeater {
			model: mainItem._days
			delegate: Rectangle {
				id: day
				required property int index
				readonly property int dayOfMonth: index + 1
				readonly property bool past: dayOfMonth < mainItem._today.getDate()
				objectName: "day" + dayOfMonth
				Layout.fillWidth: true
				Layout.fillHeight: true
				radius: height / 2
				color: grid.activeFocus && grid.focusedDay === day.dayOfMonth ? DefaultStyle.main2_200 : "transparent"
				Text {
					anchors.centerIn: parent
					textFormat: Text.PlainText
					text: day.dayOfMonth
					color: day.past ? DefaultStyle.grey_400 : DefaultStyle.main2_600
				}
				MouseArea {
					anchors.fill: parent
					onClicked: {
						grid.focusedDay = day.dayOfMonth
						mainItem._pick(day.dayOfMonth)
					}
				}
			}
		}
	}
}
