import QtQuick
import QtQuick.Controls.Basic as Control
import QtQuick.Layouts
import Kestrova
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// A date field: the chosen date as a short text, and a calendar under it instead of a list.
ComboBox {
	id: mainItem

	property var selectedDate
	// Null until the calendar first opens: most forms never open it, and its month pages are costly to make.
	readonly property Calendar calendar: calendarLoader.item
	property alias contentText: contentText

	function _sameDate(a, b) {
		return !a || !b ? !a === !b : new Date(a).getTime() === new Date(b).getTime()
	}
	// Any new date, also one a view presets, closes the calendar.
	onSelectedDateChanged: {
		if (calendarLoader.item && !mainItem._sameDate(calendarLoader.item.selectedDate, mainItem.selectedDate))
			calendarLoader.item.selectedDate = mainItem.selectedDate
		popupItem.close()
	}

	contentItem: Text {
		id: contentText
		objectName: "contentText"
		textFormat: Text.PlainText
		// The control places it inside its paddings (s(10) on the left): s(15) in all from the box's left side.
		leftPadding: Utils.getSizeWithScreenRatio(5)
		verticalAlignment: Text.AlignVCenter
		elide: Text.ElideRight
		color: DefaultStyle.main2_600
		font.family: DefaultStyle.defaultFont
		font.pixelSize: Utils.getSizeWithScreenRatio(14)
		font.weight: Font.Bold
		text: mainItem.selectedDate ? UtilsCpp.formatDate(mainItem.selectedDate, false, true, "ddd d, MMMM") : ""
	}

	popup: Control.Popup {
		id: popupItem
		y: mainItem.height
		width: Utils.getSizeWithScreenRatio(321)
		height: Utils.getSizeWithScreenRatio(270)
		// Escape cancels like in every other popup; a press outside leaves the calendar open.
		closePolicy: Control.Popup.CloseOnEscape
		topPadding: Utils.getSizeWithScreenRatio(25)
		bottomPadding: Utils.getSizeWithScreenRatio(24)
		leftPadding: Utils.getSizeWithScreenRatio(21)
		rightPadding: Utils.getSizeWithScreenRatio(19)
		onOpened: if (mainItem.calendar) mainItem.calendar.forceActiveFocus()

		// Both made the first time the popup shows, then kept.
		background: Loader {
			active: popupItem.visible || item !== null
			sourceComponent: Item {
				Rectangle {
					id: calendarBg
					objectName: "calendarBg"
					anchors.fill: parent
					color: DefaultStyle.grey_0
					radius: Utils.getSizeWithScreenRatio(16)
					border.color: DefaultStyle.main1_500_main
					border.width: mainItem.calendar && mainItem.calendar.activeFocus ? 1 : 0
				}
				MultiEffect {
					anchors.fill: calendarBg
					source: calendarBg
					shadowEnabled: true
					shadowBlur: 0.1
					shadowOpacity: 0.1
				}
			}
		}

		contentItem: Loader {
			id: calendarLoader
			active: popupItem.visible || item !== null
			sourceComponent: Calendar {
				id: calendar
				objectName: "calendar"
				// Its own picks go to the box; the box's later values come back through its handler.
				onSelectedDateChanged: {
					if (!mainItem._sameDate(mainItem.selectedDate, calendar.selectedDate))
						mainItem.selectedDate = calendar.selectedDate
				}
			}
			onLoaded: calendarLoader.item.selectedDate = mainItem.selectedDate
		}
	}
}
