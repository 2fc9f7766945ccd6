import QtQuick
import QtQuick.Controls.Basic as Control
import Kestrova
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// A time of day typed as "hh:mm" or picked from the half hours of a day. Typing or picking keeps the value's
// date; a value outside the bounds takes the bound's whole date-time.
ComboBox {
	id: mainItem

	property var selectedDateTime
	readonly property string selectedTimeString: mainItem.selectedDateTime
	                                             ? Qt.formatDateTime(mainItem.selectedDateTime, "hh:mm") : ""
	property int selectedHour: Number(contentText.hour) || 0
	property int selectedMin: Number(contentText.min) || 0
	property alias contentText: contentText
	property var minTime
	property var maxTime

	// A date goes to a QDate parameter as local noon: a midnight could cross into the neighbouring day when the
	// conversion goes through UTC.
	function _dayOf(dateTime) {
		const d = dateTime ? new Date(dateTime) : UtilsCpp.getCurrentDateTime()
		return new Date(d.getFullYear(), d.getMonth(), d.getDate(), 12)
	}
	function _setTime(hour, min) {
		mainItem.selectedDateTime = UtilsCpp.createDateTime(mainItem._dayOf(mainItem.selectedDateTime), hour, min)
	}
	// Out-of-range numbers keep the time there was, and the field shows it again.
	function _applyField() {
		if (!mainItem.selectedDateTime && contentText.text === ":")
			return
		if (mainItem.selectedHour > 23 || mainItem.selectedMin > 59) {
			contentText.text = Qt.binding(() => mainItem.selectedTimeString)
			return
		}
		mainItem._setTime(mainItem.selectedHour, mainItem.selectedMin)
	}
	// One pass, the upper bound last: bounds that cross each other cannot send it round in circles.
	property bool _clamping: false
	function _clamp() {
		const value = mainItem.selectedDateTime
		if (!value || mainItem._clamping)
			return
		let clamped = value
		if (mainItem.minTime && UtilsCpp.timeOffset(mainItem.minTime, clamped) < 0)
			clamped = mainItem.minTime
		if (mainItem.maxTime && UtilsCpp.timeOffset(mainItem.maxTime, clamped) > 0)
			clamped = mainItem.maxTime
		if (clamped === value)
			return
		mainItem._clamping = true
		mainItem.selectedDateTime = clamped
		mainItem._clamping = false
	}

	// An entry of the list is offered only after the lower bound.
	function _isShown(time) {
		return !mainItem.minTime || UtilsCpp.timeOffset(mainItem.minTime, time) > 0
	}
	// The entry the list marks: the half hour that holds the value, else the first one offered after it; -1
	// without a value or an entry to offer.
	function _entryOfValue() {
		if (!mainItem.selectedDateTime)
			return -1
		const value = new Date(mainItem.selectedDateTime)
		const day = mainItem._dayOf(null)
		for (let i = value.getHours() * 2 + (value.getMinutes() >= 30 ? 1 : 0); i < 48; ++i)
			if (mainItem._isShown(UtilsCpp.createDateTime(day, Math.floor(i / 2), i % 2 === 0 ? 0 : 30)))
				return i
		return -1
	}

	onSelectedDateTimeChanged: _clamp()
	// A new bound applies to the value already there.
	onMinTimeChanged: _clamp()
	onMaxTimeChanged: _clamp()

	editable: true
	indicatorRightMargin: Utils.getSizeWithScreenRatio(10)

	// The number of entries offered, counted without the list: its entries exist only while it is shown. As in
	// _isShown, an entry is offered from a whole second after the bound (milliseconds do not count).
	function _shownCount() {
		if (!mainItem.minTime)
			return 48
		const min = new Date(mainItem.minTime)
		const secs = (min.getHours() * 60 + min.getMinutes()) * 60 + min.getSeconds()
		return Math.max(0, 47 - Math.floor(secs / 1800))
	}
	readonly property real _listHeight: Math.min(Utils.getSizeWithScreenRatio(204),
	                                             mainItem._shownCount() * Utils.getSizeWithScreenRatio(25))

	popup.width: Utils.getSizeWithScreenRatio(73)
	popup.height: mainItem._listHeight
	// A press on the box itself leaves the list to the box; Escape closes it as every list does.
	popup.closePolicy: Control.Popup.CloseOnPressOutside | Control.Popup.CloseOnPressOutsideParent
	                   | Control.Popup.CloseOnEscape
	// The entries exist only while the list is shown.
	listView.model: mainItem.popup.visible ? 48 : 0
	listView.height: mainItem._listHeight
	listView.delegate: Text {
		id: entry
		required property int index
		readonly property int hour: Math.floor(entry.index / 2)
		readonly property int min: entry.index % 2 === 0 ? 0 : 30
		readonly property date time: UtilsCpp.createDateTime(mainItem._dayOf(null), entry.hour, entry.min)
		readonly property bool shown: mainItem._isShown(entry.time)
		objectName: "timeEntry" + entry.index
		visible: entry.shown
		// The list's width, narrower than the box: the labels centred in what shows.
		width: ListView.view ? ListView.view.width : mainItem.popup.availableWidth
		height: entry.shown ? Utils.getSizeWithScreenRatio(25) : 0
		text: Qt.formatDateTime(entry.time, "hh:mm")
		horizontalAlignment: Text.AlignHCenter
		verticalAlignment: Text.AlignVCenter
		font.pixelSize: Typography.p1.pixelSize
		font.weight: Typography.p1.weight

		MouseArea {
			id: entryArea
			anchors.fill: parent
			hoverEnabled: true
			cursorShape: entryArea.containsMouse ? Qt.PointingHandCursor : Qt.ArrowCursor
			Rectangle {
				anchors.fill: parent
				visible: entryArea.containsMouse
				opacity: 0.1
				radius: Utils.getSizeWithScreenRatio(15)
				color: DefaultStyle.main2_500_main
			}
			onClicked: {
				mainItem.listView.currentIndex = entry.index
				mainItem._setTime(entry.hour, entry.min)
				mainItem.popup.close()
			}
		}
	}

	// Return in the list picks the highlighted entry.
	onActivated: index => {
		const entry = mainItem.listView.itemAtIndex(index)
		if (entry && entry.shown)
			mainItem._setTime(entry.hour, entry.min)
	}

	Connections {
		target: mainItem.popup
		// After the base has given the list the focus: the list marks the current time, and the field takes the
		// focus back with its text selected.
		function onOpened() {
			const marked = mainItem._entryOfValue()
			mainItem.listView.currentIndex = marked
			if (marked >= 0)
				mainItem.listView.positionViewAtIndex(marked, ListView.Center)
			Qt.callLater(() => contentText.forceActiveFocus())
		}
	}

	contentItem: TextInput {
		id: contentText
		objectName: "timeField"
		readonly property string hour: contentText.text.split(":")[0] ?? ""
		readonly property string min: contentText.text.split(":")[1] ?? ""
		inputMask: "00:00"
		text: mainItem.selectedTimeString
		horizontalAlignment: TextInput.AlignHCenter
		verticalAlignment: TextInput.AlignVCenter
		color: DefaultStyle.main2_600
		selectionColor: DefaultStyle.textSelectionColor
		selectedTextColor: DefaultStyle.selectedTextColor
		font.family: DefaultStyle.defaultFont
		font.pixelSize: Typography.p2l.pixelSize
		font.weight: Typography.p2l.weight
		selectByMouse: true

		onActiveFocusChanged: {
			if (contentText.activeFocus) {
				contentText.selectAll()
			} else {
				mainItem.listView.currentIndex = -1
				mainItem._applyField()
			}
		}
		onFocusChanged: if (!contentText.focus) mainItem._applyField()
		Keys.onPressed: event => {
			event.accepted = false
			if (event.key === Qt.Key_Enter || event.key === Qt.Key_Return) {
				contentText.focus = false
			} else if (event.key === Qt.Key_Escape && mainItem.popup.visible) {
				mainItem.popup.close()
				event.accepted = true
			}
		}
	}
}
