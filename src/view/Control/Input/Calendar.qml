import QtQuick
import QtQuick.Controls.Basic as Control
import QtQuick.Layouts
import Kestrova
import UtilsCpp
import ConstantsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// Month pages from the current month to five years ahead; a day today or later can be selected.
ListView {
	id: mainItem

	property var selectedDate
	// Read through count: the model's months exist once its range is set.
	readonly property int currentMonth: calendarModel.count > 0 ? calendarModel.monthAt(currentIndex) + 1 : 0
	readonly property int currentYear: calendarModel.count > 0 ? calendarModel.yearAt(currentIndex) : 0

	// The range is fixed at creation.
	readonly property date _now: UtilsCpp.getCurrentDateTime()
	readonly property date _today: _noonOf(_now.getFullYear(), _now.getMonth(), _now.getDate())

	// Days travel as local noon: a midnight would move to the neighbouring day wherever a conversion goes
	// through UTC.
	function _noonOf(year, month, day) {
		return new Date(year, month, day, 12)
	}
	// A date of the grid's own click handling, which may come as midnight UTC.
	function _dayOf(date) {
		const d = new Date(date)
		if (d.getUTCHours() === 0 && d.getUTCMinutes() === 0 && d.getHours() !== 0)
			return _noonOf(d.getUTCFullYear(), d.getUTCMonth(), d.getUTCDate())
		return _noonOf(d.getFullYear(), d.getMonth(), d.getDate())
	}
	function _asNoon(date) {
		const d = new Date(date)
		return _noonOf(d.getFullYear(), d.getMonth(), d.getDate())
	}
	function _isSelectable(date) {
		return UtilsCpp.daysOffset(UtilsCpp.getCurrentDateTime(), date) >= 0
	}
	function _select(date) {
		if (_isSelectable(date))
			mainItem.selectedDate = date
	}
	// The focus inside a page: today's cell when the page shows today, else its first cell.
	function _focusPage(page) {
		const cells = page ? page.cells() : []
		let target = null
		for (const cell of cells) {
			if (cell.isToday)
				target = cell
			else if (!target && cell.index === 0)
				target = cell
		}
		if (target)
			target.forceActiveFocus()
	}
	onActiveFocusChanged: {
		const focused = mainItem.Window.activeFocusItem
		const onControl = !!focused && ["focusDay", "previousButton", "nextButton"].indexOf(focused.objectName) >= 0
		if (mainItem.activeFocus && !onControl)
			_focusPage(mainItem.currentItem)
	}
	function previousMonth() {
		if (mainItem.currentIndex > 0)
			--mainItem.currentIndex
	}
	function nextMonth() {
		if (mainItem.currentIndex < mainItem.count - 1)
			++mainItem.currentIndex
	}

	orientation: ListView.Horizontal
	snapMode: ListView.SnapOneItem
	clip: true
	keyNavigationEnabled: false
	highlightMoveDuration: 100
	highlightRangeMode: ListView.StrictlyEnforceRange
	currentIndex: 0

	model: Control.CalendarModel {
		id: calendarModel
		from: mainItem._today
		to: UtilsCpp.addYears(mainItem._today, 5)
	}

	delegate: FocusScope {
		id: page
		required property int index
		required property int month
		required property int year
		readonly property bool isCurrent: page.index === mainItem.currentIndex
		objectName: "page" + page.index
		width: mainItem.width
		height: mainItem.height
		focus: page.isCurrent

		// The focus follows a new page only while it is in the calendar: paging from outside takes none.
		onIsCurrentChanged: if (page.isCurrent && mainItem.activeFocus) mainItem._focusPage(page)
		function cells() {
			const found = []
			const children = monthGrid.contentItem ? monthGrid.contentItem.children : []
			for (let i = 0; i < children.length; ++i)
				if (children[i].objectName === "focusDay")
					found.push(children[i])
			return found
		}

		ColumnLayout {
			anchors.fill: parent
			spacing: Utils.getSizeWithScreenRatio(18)

			RowLayout {
				Layout.fillWidth: true
				spacing: Utils.getSizeWithScreenRatio(38)
				Text {
					objectName: "monthTitle"
					text: UtilsCpp.toDateMonthAndYearString(new Date(page.year, page.month, 15))
					font.pixelSize: Typography.p2l.pixelSize
					font.weight: Typography.p2l.weight
					font.capitalization: Font.Capitalize
				}
				Item {
					Layout.fillWidth: true
				}
				Button {
					id: previousButton
					objectName: "previousButton"
					Layout.preferredWidth: Utils.getSizeWithScreenRatio(20)
					Layout.preferredHeight: Utils.getSizeWithScreenRatio(20)
					padding: 0
					style: ButtonStyle.noBackground
					icon.source: AppIcons.leftArrow
					// Not the button's own size: that comes from the icon's (a binding loop).
					icon.width: Utils.getSizeWithScreenRatio(20)
					icon.height: Utils.getSizeWithScreenRatio(20)
					onClicked: mainItem.previousMonth()
				}
				Button {
					id: nextButton
					objectName: "nextButton"
					Layout.preferredWidth: Utils.getSizeWithScreenRatio(20)
					Layout.preferredHeight: Utils.getSizeWithScreenRatio(20)
					padding: 0
					style: ButtonStyle.noBackground
					icon.source: AppIcons.rightArrow
					// Not the button's own size: that comes from the icon's (a binding loop).
					icon.width: Utils.getSizeWithScreenRatio(20)
					icon.height: Utils.getSizeWithScreenRatio(20)
					onClicked: mainItem.nextMonth()
				}
			}

			ColumnLayout {
				Layout.fillWidth: true
				Layout.fillHeight: true
				spacing: Utils.getSizeWithScreenRatio(12)

				Control.DayOfWeekRow {
					Layout.fillWidth: true
					locale: monthGrid.locale
					delegate: Text {
						required property string shortName
						text: shortName
						color: DefaultStyle.main2_400
						horizontalAlignment: Text.AlignHCenter
						verticalAlignment: Text.AlignVCenter
						font.pixelSize: Utils.getSizeWithScreenRatio(12)
						font.weight: 300
					}
				}

				// The cells declare their focus in this scope: the grid itself is no focus scope.
				FocusScope {
					id: gridScope
					Layout.fillWidth: true
					Layout.fillHeight: true
					focus: true

					Control.MonthGrid {
						id: monthGrid
						objectName: "monthGrid"
						anchors.fill: parent
						year: page.year
						month: page.month
						locale: Qt.locale(ConstantsCpp.DefaultLocale)
						onClicked: date => mainItem._select(mainItem._dayOf(date))

						delegate: FocusScope {
							id: cell
							required property var model
							required property int index
							readonly property date date: mainItem._noonOf(cell.model.year, cell.model.month, cell.model.day)
							readonly property bool isSelected: !!mainItem.selectedDate
							                                   && UtilsCpp.datesAreEqual(mainItem._asNoon(mainItem.selectedDate), cell.date)
							readonly property bool isToday: UtilsCpp.isCurrentDay(cell.date)
							objectName: "focusDay"
							activeFocusOnTab: true
							// Of the two cells declaring focus, today's comes later and holds it.
							focus: cell.isToday || cell.index === 0

							Keys.onPressed: event => {
								event.accepted = false
								if (event.key === Qt.Key_Space || event.key === Qt.Key_Enter || event.key === Qt.Key_Return) {
									monthGrid.clicked(cell.date)
									event.accepted = true
								} else if (event.key === Qt.Key_Left) {
									const previous = cell.nextItemInFocusChain(false)
									if (!previous || previous.objectName !== "focusDay")
										previousButton.clicked()
									else if (mainItem._isSelectable(cell.date))
										previous.forceActiveFocus(Qt.BacktabFocusReason)
								} else if (event.key === Qt.Key_Right) {
									const next = cell.nextItemInFocusChain(true)
									if (!next || next.objectName !== "focusDay")
										nextButton.clicked()
									else
										next.forceActiveFocus(Qt.TabFocusReason)
								}
							}

							MouseArea {
								id: hoverArea
								anchors.fill: parent
								hoverEnabled: true
								acceptedButtons: Qt.LeftButton
								cursorShape: containsMouse ? Qt.PointingHandCursor : Qt.ArrowCursor
								// The grid completes the click and reports the date.
								onPressed: mouse => {
									cell.forceActiveFocus()
									mouse.accepted = false
								}
							}
							Rectangle {
								objectName: "dayCircle"
								anchors.centerIn: parent
								width: Utils.getSizeWithScreenRatio(30)
								height: width
								radius: width / 2
								color: cell.isSelected ? DefaultStyle.main1_500_main : "transparent"
								border.width: cell.activeFocus || hoverArea.containsMouse ? 1 : 0
							}
							Text {
								objectName: "dayText"
								anchors.centerIn: parent
								text: UtilsCpp.toDateDayString(cell.date)
								font.pixelSize: Utils.getSizeWithScreenRatio(12)
								font.weight: 300
								color: cell.isSelected ? DefaultStyle.grey_0
								       : cell.isToday ? DefaultStyle.main1_500_main
								       : UtilsCpp.dateisInMonth(cell.date, mainItem.currentMonth, mainItem.currentYear)
								         ? DefaultStyle.main2_700
								       : DefaultStyle.main2_400
							}
						}
					}
				}
			}
		}
	}
}
