import QtQuick
import QtQuick.Controls.Basic as Control
import QtQuick.Layouts
import Kestrova
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// A date field: the chosen date as a short text, and a calendar under it instead of a list.
ComboBox {
	id: mainItem

	readonly property var selectedDate: calendar.selectedDate
	property alias calendar: calendar
	property alias contentText: contentText

	// Any new date, also one a view presets, closes the calendar.
	onSelectedDateChanged: popupItem.close()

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
		text: calendar.selectedDate ? UtilsCpp.formatDate(calendar.selectedDate, false, true, "ddd d, MMMM") : ""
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
		onOpened: calendar.forceActiveFocus()

		background: Item {
			Rectangle {
				id: calendarBg
				objectName: "calendarBg"
				anchors.fill: parent
				color: DefaultStyle.grey_0
				radius: Utils.getSizeWithScreenRatio(16)
				border.color: DefaultStyle.main1_500_main
				border.width: calendar.activeFocus ? 1 : 0
			}
			MultiEffect {
				anchors.fill: calendarBg
				source: calendarBg
				shadowEnabled: true
				shadowBlur: 0.1
				shadowOpacity: 0.1
			}
		}

		contentItem: Calendar {
			id: calendar
			objectName: "calendar"
		}
	}
}
