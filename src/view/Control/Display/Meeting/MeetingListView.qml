import QtQuick
import QtQuick.Controls.Basic as Control
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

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

	delegate: MeetingListRow {
		listView: mainItem
	}
}
