import QtQuick
import QtQuick.Controls.Basic as Control
import QtQuick.Layouts
import Kestrova
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The default account's meetings, oldest first, by month and day: one card per meeting, today's day in a disc and
// "No meeting for today" at today's place when nothing is today. The current row is the selected meeting; after
// each reload the list selects again the same meeting (by its address: a reload makes new records), else today's
// row, and the selection does not pass through nothing meanwhile. Up and Down wrap at both ends; the rows are
// paged as the user reaches the end.
ListView {
	id: mainItem

	property string searchBarText
	property bool hoverEnabled: true
	property ConferenceInfoGui selectedConference: null
	property ConferenceInfoGui confToBeSelected: null
	// A meeting to select once a reload lists it (one just created); the user's own choice replaces it.
	property ConferenceInfoGui pendingSelection: null
	property bool loading: false
	property real busyIndicatorSize: Utils.getSizeWithScreenRatio(60)
	property bool _moving: false

	signal meetingDeletionRequested(ConferenceInfoGui confInfo, bool canCancel)

	clip: true
	cacheBuffer: Math.max(0, Math.floor(mainItem.height / 2))
	spacing: Utils.getSizeWithScreenRatio(8)
	highlightFollowsCurrentItem: false
	footer: Item {
		width: mainItem.width
		height: Utils.getSizeWithScreenRatio(38)
	}

	function selectIndex(index) {
		mainItem.pendingSelection = null
		mainItem.currentIndex = index
	}
	// That meeting's row becomes current now, or once a reload lists it.
	function selectMeeting(confInfoGui) {
		const index = confInfoGui ? confInfoProxy.loadUntil(confInfoGui) : -1
		if (index >= 0) {
			mainItem.pendingSelection = null
			mainItem.currentIndex = index
		} else mainItem.pendingSelection = confInfoGui
	}
	function resetSelections() {
		mainItem.selectedConference = null
		mainItem.currentIndex = -1
	}
	function _selectCurrentItem() {
		mainItem.selectedConference = mainItem.currentItem ? mainItem.currentItem.itemGui : null
	}
	function scrollToCurrentDate() {
		mainItem.pendingSelection = null
		mainItem.currentIndex = -1
		confInfoProxy.selectData(confInfoProxy.getCurrentDateConfInfo())
		mainItem.moveToCurrentItem()
	}
	// As little as needed to show the whole current row, animated: only the moves the list makes itself are, so
	// that wheel and drag scroll as usual.
	function moveToCurrentItem() {
		if (mainItem.currentIndex < 0 || mainItem._moving)
			return
		const from = mainItem.contentY
		// Placing the view lays the rows out again, which moves the current row: no follow-up from inside.
		mainItem._moving = true
		mainItem.positionViewAtIndex(mainItem.currentIndex, ListView.Contain)
		mainItem._moving = false
		const to = mainItem.contentY
		if (to === from)
			return
		mainItem.contentY = from
		moveAnimation.from = from
		moveAnimation.to = to
		moveAnimation.restart()
	}

	NumberAnimation {
		id: moveAnimation
		target: mainItem
		property: "contentY"
		duration: 500
		easing.type: Easing.OutExpo
		alwaysRunToEnd: true
	}

	// Made over meetings already loaded (the tab opened again): today's row, as after a reload, rather than the
	// first row that a list view makes current by itself.
	Component.onCompleted: {
		if (!mainItem.loading && mainItem.count > 0)
			confInfoProxy.selectData(confInfoProxy.getCurrentDateConfInfo())
	}
	// While a reload replaces the rows, the selection waits for its end rather than passing through nothing.
	onCurrentIndexChanged: if (mainItem.currentIndex === -1 && !mainItem.loading) mainItem.resetSelections()
	onCurrentItemChanged: {
		if (mainItem.loading)
			return
		mainItem.moveToCurrentItem()
		if (mainItem.currentItem)
			mainItem.selectedConference = mainItem.currentItem.itemGui
	}
	// The current row moved while the view was going to it (rows above laid out meanwhile): go on to where it is.
	Connections {
		target: mainItem.currentItem
		function onYChanged() {
			if (moveAnimation.running && mainItem.currentItem && mainItem.currentItem.y !== 0)
				mainItem.moveToCurrentItem()
		}
	}
	onAtYEndChanged: if (mainItem.atYEnd) confInfoProxy.displayMore()

	Keys.onPressed: event => {
		// Nothing to move to: no current row either.
		if ((event.key === Qt.Key_Up || event.key === Qt.Key_Down) && mainItem.count === 0) {
			event.accepted = true
			return
		}
		if (event.key === Qt.Key_Up) {
			mainItem.selectIndex(mainItem.currentIndex > 0 ? mainItem.currentIndex - 1 : mainItem.count - 1)
			event.accepted = true
		} else if (event.key === Qt.Key_Down) {
			mainItem.selectIndex(mainItem.currentIndex < mainItem.count - 1 ? mainItem.currentIndex + 1 : 0)
			event.accepted = true
		}
	}

	model: ConferenceInfoProxy {
		id: confInfoProxy
		filterText: mainItem.searchBarText
		filterType: ConferenceInfoProxy.None
		initialDisplayItems: Math.max(20, Math.round(2 * mainItem.height / Utils.getSizeWithScreenRatio(63)))
		displayItemsStep: Math.floor(confInfoProxy.initialDisplayItems / 2)

		// The row of that meeting becomes current, the page widened to it; null or today's row: today's place.
		function selectData(confInfoGui) {
			mainItem.currentIndex = confInfoProxy.loadUntil(confInfoGui)
		}

		onModelAboutToBeReset: {
			mainItem.confToBeSelected = mainItem.selectedConference
			mainItem.loading = true
		}
		onModelReset: {
			mainItem.loading = false
			const pending = mainItem.pendingSelection
			const pendingIndex = pending ? confInfoProxy.loadUntil(pending) : -1
			if (pendingIndex >= 0) {
				mainItem.pendingSelection = null
				mainItem.currentIndex = pendingIndex
			} else if (mainItem.confToBeSelected)
				confInfoProxy.selectData(mainItem.confToBeSelected)
			else
				confInfoProxy.selectData(confInfoProxy.getCurrentDateConfInfo())
			mainItem.confToBeSelected = null
			if (mainItem.currentIndex === -1)
				mainItem.resetSelections()
			else
				mainItem._selectCurrentItem()
			mainItem.moveToCurrentItem()
		}
		onConferenceInfoCreated: confInfo => confInfoProxy.selectData(confInfo)
		onConferenceInfoUpdated: confInfo => confInfoProxy.selectData(confInfo)
	}

	header: Item {
		width: mainItem.width
		height: busyIndicator.visible ? mainItem.busyIndicatorSize : 0
		BusyIndicator {
			id: busyIndicator
			objectName: "busyIndicator"
			anchors.horizontalCenter: parent.horizontalCenter
			anchors.top: parent.top
			visible: mainItem.loading
			width: mainItem.busyIndicatorSize
			height: visible ? mainItem.busyIndicatorSize : 0
			indicatorWidth: mainItem.busyIndicatorSize
			indicatorHeight: mainItem.busyIndicatorSize
			indicatorColor: DefaultStyle.main1_500_main
		}
	}

	section.property: "$sectionMonth"
	section.criteria: ViewSection.FullString
	// The label comes from the view's context: a header item the view takes from its cache for another section is
	// given the new label there, never in a property of its own.
	section.delegate: Text {
		objectName: "monthHeader"
		text: section
		topPadding: Utils.getSizeWithScreenRatio(24)
		bottomPadding: Utils.getSizeWithScreenRatio(16)
		height: Utils.getSizeWithScreenRatio(29) + topPadding + bottomPadding
		wrapMode: Text.NoWrap
		font.pixelSize: Utils.getSizeWithScreenRatio(20)
		font.weight: Font.ExtraBold
		font.capitalization: Font.Capitalize
	}

	Control.ScrollBar.vertical: ScrollBar {
		id: scrollbar
		objectName: "scrollbar"
		rightPadding: Utils.getSizeWithScreenRatio(8)
		active: true
		interactive: true
		policy: mainItem.contentHeight > mainItem.height ? Control.ScrollBar.AlwaysOn : Control.ScrollBar.AlwaysOff
	}

	delegate: FocusScope {
		id: itemDelegate
		required property int index
		required property var model

		readonly property var itemGui: itemDelegate.model["$modelData"]
		readonly property var _core: itemDelegate.itemGui ? itemDelegate.itemGui.core : null
		readonly property var previousConfInfoGui: mainItem.model.getAt(itemDelegate.index - 1)
		readonly property var dateTime: itemDelegate._core ? itemDelegate._core.dateTime : UtilsCpp.getCurrentDateTime()
		readonly property string day: UtilsCpp.toDateDayNameString(itemDelegate.dateTime)
		readonly property string dateString: UtilsCpp.toDateString(itemDelegate.dateTime)
		readonly property string previousDateString: !itemDelegate.previousConfInfoGui ? ""
		        : UtilsCpp.toDateString(itemDelegate.previousConfInfoGui.core ? itemDelegate.previousConfInfoGui.core.dateTime
		                                                                      : UtilsCpp.getCurrentDateTime())
		readonly property bool isFirst: itemDelegate.ListView.previousSection !== itemDelegate.ListView.section
		readonly property real topOffset: dateDay.visible && !itemDelegate.isFirst ? Utils.getSizeWithScreenRatio(8) : 0
		readonly property var endDateTime: itemDelegate._core ? itemDelegate._core.endDateTime : UtilsCpp.getCurrentDateTime()
		readonly property bool haveModel: itemDelegate._core ? itemDelegate._core.haveModel : false
		readonly property bool isCanceled: !!itemDelegate._core
		                                   && itemDelegate._core.state === KestrovaEnums.ConferenceInfoState.Cancelled
		readonly property bool isSelected: itemDelegate._core == (mainItem.selectedConference ? mainItem.selectedConference.core : null)

		visible: !mainItem.loading
		height: Utils.getSizeWithScreenRatio(63) + (!itemDelegate.isFirst && dateDay.visible ? itemDelegate.topOffset : 0)
		width: mainItem.width
		enabled: itemDelegate.haveModel

		RowLayout {
			id: delegateIn
			objectName: "delegateIn"
			anchors.fill: parent
			anchors.topMargin: itemDelegate.topOffset
			spacing: 0

			Item {
				objectName: "daySpacer"
				Layout.preferredWidth: Utils.getSizeWithScreenRatio(32)
				visible: !dateDay.visible
			}
			ColumnLayout {
				id: dateDay
				objectName: "dateDay"
				Layout.fillWidth: false
				Layout.preferredWidth: Utils.getSizeWithScreenRatio(32)
				Layout.minimumWidth: Utils.getSizeWithScreenRatio(32)
				Layout.preferredHeight: Utils.getSizeWithScreenRatio(51)
				Layout.alignment: Qt.AlignTop
				spacing: 0
				visible: itemDelegate.previousDateString.length === 0
				         || itemDelegate.previousDateString !== itemDelegate.dateString

				Text {
					objectName: "dayName"
					Layout.preferredHeight: Utils.getSizeWithScreenRatio(19)
					Layout.alignment: Qt.AlignCenter
					text: itemDelegate.day.substring(0, 3) + "."
					color: DefaultStyle.main2_500_main
					wrapMode: Text.NoWrap
					elide: Text.ElideNone
					font.pixelSize: Typography.p1.pixelSize
					font.weight: Typography.p1.weight
					font.capitalization: Font.Capitalize
				}
				Rectangle {
					id: dayNum
					objectName: "dayNum"
					readonly property var isCurrentDay: UtilsCpp.isCurrentDay(itemDelegate.dateTime)
					Layout.preferredWidth: Utils.getSizeWithScreenRatio(32)
					Layout.preferredHeight: Utils.getSizeWithScreenRatio(32)
					Layout.alignment: Qt.AlignCenter
					radius: height / 2
					color: dayNum.isCurrentDay ? DefaultStyle.main1_500_main : "transparent"

					Text {
						objectName: "dayNumber"
						anchors.centerIn: parent
						text: UtilsCpp.toDateDayString(itemDelegate.dateTime)
						color: dayNum.isCurrentDay ? DefaultStyle.grey_0 : DefaultStyle.main2_500_main
						wrapMode: Text.NoWrap
						font.pixelSize: Utils.getSizeWithScreenRatio(20)
						font.weight: Font.ExtraBold
					}
				}
				Item {
					Layout.fillHeight: true
				}
			}
			Item {
				id: meetingArea
				objectName: "meetingArea"
				Layout.preferredWidth: Utils.getSizeWithScreenRatio(265)
				Layout.preferredHeight: Utils.getSizeWithScreenRatio(63)
				Layout.leftMargin: Utils.getSizeWithScreenRatio(23)
				Layout.alignment: Qt.AlignTop

				Rectangle {
					id: conferenceInfoDelegate
					objectName: "conferenceInfoDelegate"
					anchors.fill: parent
					anchors.rightMargin: 5
					radius: Utils.getSizeWithScreenRatio(10)
					color: itemDelegate.isSelected ? DefaultStyle.main2_200 : DefaultStyle.grey_0
					visible: itemDelegate.haveModel || mainItem.currentIndex === itemDelegate.index

					ColumnLayout {
						anchors.fill: parent
						anchors.leftMargin: Utils.getSizeWithScreenRatio(16)
						anchors.rightMargin: Utils.getSizeWithScreenRatio(16)
						anchors.topMargin: Utils.getSizeWithScreenRatio(10)
						anchors.bottomMargin: Utils.getSizeWithScreenRatio(10)
						spacing: Utils.getSizeWithScreenRatio(2)
						visible: itemDelegate.haveModel

						RowLayout {
							Layout.fillWidth: true
							spacing: Utils.getSizeWithScreenRatio(8)
							EffectImage {
								Layout.preferredWidth: Utils.getSizeWithScreenRatio(24)
								Layout.preferredHeight: Utils.getSizeWithScreenRatio(24)
								imageSource: AppIcons.usersThree
								colorizationColor: DefaultStyle.main2_600
							}
							Text {
								objectName: "subjectText"
								// The room left beside the icon, however long the subject: the layout's width, not
								// the text's own.
								width: 0
								Layout.fillWidth: true
								Layout.preferredWidth: 0
								maximumLineCount: 1
								text: itemDelegate._core ? itemDelegate._core.subject : ""
								font.pixelSize: Typography.p2.pixelSize
								font.weight: Typography.p2.weight
							}
						}
						Text {
							objectName: "timeText"
							width: 0
							Layout.fillWidth: true
							Layout.preferredWidth: 0
							maximumLineCount: 1
							//: "Meeting canceled"
							text: itemDelegate.isCanceled ? qsTr("meeting_info_cancelled")
							      : UtilsCpp.toDateHourString(itemDelegate.dateTime) + " - "
							        + UtilsCpp.toDateHourString(itemDelegate.endDateTime)
							color: itemDelegate.isCanceled ? DefaultStyle.danger_500_main : DefaultStyle.main2_500_main
							font.pixelSize: Typography.p1.pixelSize
							font.weight: Typography.p1.weight
						}
					}
				}
				MultiEffect {
					objectName: "cardShadow"
					anchors.fill: conferenceInfoDelegate
					source: conferenceInfoDelegate
					visible: itemDelegate.haveModel
					shadowEnabled: true
					shadowBlur: 0.7
					shadowOpacity: 0.2
				}
				Text {
					objectName: "noMeetingText"
					anchors.fill: parent
					anchors.rightMargin: Utils.getSizeWithScreenRatio(5)
					anchors.leftMargin: Utils.getSizeWithScreenRatio(16)
					verticalAlignment: Text.AlignVCenter
					visible: !itemDelegate.haveModel
					//: "No meeting for today"
					text: qsTr("meetings_list_no_meeting_for_today")
					lineHeightMode: Text.FixedHeight
					lineHeight: Utils.getSizeWithScreenRatio(18)
					font.pixelSize: Typography.p2.pixelSize
					font.weight: Typography.p2.weight
				}
				MouseArea {
					id: mouseArea
					objectName: "mouseArea"
					anchors.fill: parent
					visible: itemDelegate.haveModel
					hoverEnabled: mainItem.hoverEnabled
					cursorShape: itemDelegate.isCanceled ? Qt.ArrowCursor : Qt.PointingHandCursor
					acceptedButtons: Qt.LeftButton | Qt.RightButton
					onClicked: mouse => {
						if (mouse.button === Qt.RightButton) {
							deletePopup.x = mouse.x
							deletePopup.y = mouse.y
							deletePopup.open()
						} else if (!itemDelegate.isCanceled) {
							mainItem.forceActiveFocus()
							mainItem.selectIndex(itemDelegate.index)
						}
					}

					Popup {
						id: deletePopup
						objectName: "deletePopup"
						parent: mouseArea
						padding: Utils.getSizeWithScreenRatio(10)
						closePolicy: Control.Popup.CloseOnPressOutsideParent | Control.Popup.CloseOnPressOutside
						             | Control.Popup.CloseOnEscape
						contentItem: IconLabelButton {
							id: deleteButton
							objectName: "deleteButton"
							// Asked once per row, and again when the organizer changes.
							property var isMeObj: UtilsCpp.isMe(itemDelegate._core ? itemDelegate._core.organizerAddress : "")
							readonly property bool canCancel: !!deleteButton.isMeObj && deleteButton.isMeObj.value === true
							                                  && !!itemDelegate._core
							                                  && itemDelegate._core.state !== KestrovaEnums.ConferenceInfoState.Cancelled
							style: ButtonStyle.hoveredBackgroundRed
							icon.source: AppIcons.trashCan
							//: "Delete meeting"
							text: qsTr("meeting_info_delete")
							onClicked: {
								if (itemDelegate.itemGui)
									mainItem.meetingDeletionRequested(itemDelegate.itemGui, deleteButton.canCancel)
								deletePopup.close()
							}
						}
					}
				}
			}
		}
	}
}
