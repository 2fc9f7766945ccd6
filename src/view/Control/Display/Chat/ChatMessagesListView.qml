import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic as Control
import Qt.labs.qmlmodels
import Kestrova
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The history of one conversation, newest at the bottom: bubbles and notices, older pages loaded at the top,
// who is writing at the bottom edge, the jump to the first unread message, and the search through the history.
ListView {
	id: mainItem

	property ChatGui chat: null
	property color backgroundColor
	property bool lastItemVisible: false
	property int lastIndexFoundWithFilter: -1
	property real busyIndicatorSize: Utils.getSizeWithScreenRatio(60)
	property bool loading: false
	readonly property var _chatCore: mainItem.chat ? mainItem.chat.core : null
	property bool isEncrypted: !!mainItem._chatCore && mainItem._chatCore.isEncrypted
	readonly property var _accountCore: AppCpp.currentAccount ? AppCpp.currentAccount.core : null
	property bool showEncryptedInfo: !!mainItem._accountCore && mainItem._accountCore.kepaServerUrl.length > 0
	                                 && mainItem._accountCore.conferenceFactoryAddress.length > 0
	property string filterText: ""
	property bool searchForward: true
	property alias eventLogProxy: eventLogProxy
	// Seen by the user: shown, in a window that is shown.
	readonly property bool _shown: mainItem.visible && mainItem.Window.visibility !== Window.Hidden
	                               && mainItem.Window.visibility !== Window.Minimized
	// False from a reset until the view stands where the load put it: nothing is marked read meanwhile.
	property bool _positioned: false
	// The row the opening showed, marked read once the list is seen.
	property int _openedRow: -1
	// The number of rows when older ones were last asked for: asked once until rows come.
	property int _pageAskedAt: -1

	signal showReactionsForMessageRequested(ChatMessageGui chatMessage)
	signal showImdnStatusForMessageRequested(ChatMessageGui chatMessage)
	signal replyToMessageRequested(ChatMessageGui chatMessage)
	signal forwardMessageRequested(ChatMessageGui chatMessage)
	signal requestHighlight(int indexToHighlight)
	signal requestAutoPlayVoiceRecording(int indexToPlay)
	signal findIndexWithFilter(bool forward)

	function _markOpenedRow() {
		if (mainItem._openedRow < 0 || !mainItem._shown)
			return
		eventLogProxy.markIndexAsRead(mainItem._openedRow)
		mainItem._openedRow = -1
	}
	function _markIfAtEnd() {
		if (!mainItem._positioned || mainItem.loading || !mainItem._shown || !mainItem._chatCore || mainItem.count === 0
		    || !mainItem.atYEnd)
			return
		mainItem._chatCore.lMarkAsRead()
	}
	// Older rows are asked for while a screen of them is still above the view: a page that comes as the user
	// scrolls lands out of sight, row by row into view, instead of filling the view at once at the top.
	function _loadAhead() {
		if (mainItem.count === 0 || !mainItem._positioned || mainItem.loading || mainItem._pageAskedAt === mainItem.count
		    || mainItem.contentY - mainItem.originY > mainItem.height)
			return
		mainItem._pageAskedAt = mainItem.count
		eventLogProxy.displayMore()
	}
	function _row0Visibility() {
		const item = mainItem.itemAtIndex(0)
		if (item)
			mainItem.lastItemVisible = item.isFullyVisible
	}
	function jumpToFirstUnread() {
		const row = eventLogProxy.findFirstUnreadIndex()
		mainItem.positionViewAtIndex(row, ListView.Contain)
		eventLogProxy.markIndexAsRead(row)
	}
	// The message asks first, in the window that shows the list (the calls window's chat asks there); only a
	// confirmation deletes it.
	function confirmDeletion(chatMessage) {
		const core = chatMessage ? chatMessage.core : null
		const held = mainItem.Window.window
		const window = held && typeof held.showConfirmationLambdaPopup === "function" ? held : UtilsCpp.getMainWindow()
		if (!core || !window)
			return
		//: "Delete this message?"
		window.showConfirmationLambdaPopup(qsTr("chat_message_delete_dialog_title"),
		                                   //: "It will be removed from this conversation."
		                                   qsTr("chat_message_delete_dialog_message"), "", function (confirmed) {
			if (confirmed)
				core.lDelete()
		})
	}
	function _showFound(row) {
		mainItem.positionViewAtIndex(row, ListView.Center)
		mainItem.requestHighlight(row)
	}

	// The keyboard: Tab stops at the history, Up and Down go from message to message (the current one framed,
	// its file tiles and actions then Tab stops), the Menu key or Shift+F10 opens the current one's menu. No stop
	// while it holds no row: the focus would rest there with nothing drawn.
	activeFocusOnTab: mainItem.count > 0
	keyNavigationEnabled: true
	Accessible.role: Accessible.List
	// The newest message in view takes the keyboard, not a row out of sight.
	function _rowInView() {
		for (let y = mainItem.contentY + mainItem.height - 1; y > mainItem.contentY; y -= Utils.getSizeWithScreenRatio(20)) {
			const row = mainItem.indexAt(mainItem.width / 2, y)
			if (row >= 0)
				return row
		}
		return 0
	}
	onActiveFocusChanged: if (mainItem.activeFocus && mainItem.currentIndex < 0 && mainItem.count > 0) mainItem.currentIndex = mainItem._rowInView()
	// Another message made current from its actions' buttons: the keyboard goes back to the history.
	onCurrentIndexChanged: if (mainItem.activeFocus && mainItem.Window.activeFocusItem !== mainItem) mainItem.forceActiveFocus(Qt.TabFocusReason)
	// A control of another message taking the focus (its menu button clicked) makes that message the current one:
	// the frame goes with it, not left on the message current before.
	function _followFocus() {
		let item = mainItem.Window.activeFocusItem
		while (item && item.parent !== mainItem.contentItem)
			item = item.parent
		if (item && item.index !== undefined && item.index !== mainItem.currentIndex)
			mainItem.currentIndex = item.index
	}
	Connections {
		target: mainItem.Window.window
		enabled: mainItem.activeFocus
		function onActiveFocusItemChanged() {
			mainItem._followFocus()
		}
	}
	Keys.onPressed: event => {
		const menuKey = event.key === Qt.Key_Menu || (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier))
		const row = mainItem.currentItem
		if (menuKey && row && row.openActionsByKeyboard !== undefined) {
			row.openActionsByKeyboard()
			event.accepted = true
		}
	}

	spacing: Utils.getSizeWithScreenRatio(4)
	verticalLayoutDirection: ListView.BottomToTop
	currentIndex: -1
	highlightFollowsCurrentItem: true
	headerPositioning: ListView.OverlayHeader
	footerPositioning: mainItem.contentHeight > mainItem.height ? ListView.InlineFooter : ListView.PullBackFooter
	reuseItems: true

	model: EventLogProxy {
		id: eventLogProxy
		chatGui: mainItem.chat
		initialDisplayItems: 20
		displayItemsStep: 20
		onModelAboutToBeReset: {
			mainItem._positioned = false
			mainItem.loading = true
			mainItem._pageAskedAt = -1
		}
		onModelReset: mainItem.loading = false
		onModelUpdated: {
			mainItem.loading = false
			const row = eventLogProxy.findFirstUnreadIndex()
			mainItem.positionViewAtIndex(row, ListView.Beginning)
			mainItem._row0Visibility()
			mainItem._positioned = true
			mainItem._openedRow = row
			mainItem._markOpenedRow()
			mainItem._markIfAtEnd()
			Qt.callLater(mainItem._loadAhead)
		}
		onEventInsertedByUser: row => mainItem.positionViewAtIndex(row, ListView.Beginning)
		// The row just above rows that came or went has a new older neighbour; rows that moved read theirs anew.
		onRowsInserted: (parent, first, last) => mainItem._neighbourChanged(first - 1)
		onRowsRemoved: (parent, first, last) => mainItem._neighbourChanged(first - 1)
		onRowsMoved: mainItem._neighbourChanged(-1)
		onLayoutChanged: mainItem._neighbourChanged(-1)
		onIndexWithFilterFound: row => {
			if (row !== -1) {
				mainItem.currentIndex = row
				mainItem._showFound(row)
				mainItem.lastIndexFoundWithFilter = row
				return
			}
			//: "Find message"
			const title = qsTr("popup_info_find_message_title")
			if (mainItem.lastIndexFoundWithFilter !== -1) {
				UtilsCpp.showInformationPopup(title, mainItem.searchForward
				                              //: "Last result reached"
				                              ? qsTr("info_popup_last_result_message")
				                              //: "First result reached"
				                              : qsTr("info_popup_first_result_message"), false)
				mainItem._showFound(mainItem.lastIndexFoundWithFilter)
			} else {
				//: "No result found"
				UtilsCpp.showInformationPopup(title, qsTr("info_popup_no_result_message"), false)
			}
		}
	}

	onFilterTextChanged: {
		mainItem.lastIndexFoundWithFilter = -1
		eventLogProxy.filterText = mainItem.filterText
		if (mainItem.filterText.length === 0)
			return
		const start = mainItem.indexAt(mainItem.contentX, mainItem.contentY)
		eventLogProxy.findIndexCorrespondingToFilter(start, true, true)
	}
	onFindIndexWithFilter: forward => {
		mainItem.searchForward = forward
		eventLogProxy.findIndexCorrespondingToFilter(mainItem.currentIndex, forward, false)
	}
	onContentYChanged: mainItem._loadAhead()
	// A message row's older neighbour read again: of the row given, or of every row made (-1).
	function _neighbourChanged(row) {
		if (row >= 0) {
			const item = mainItem.itemAtIndex(row)
			if (item && item.readOlderNeighbour)
				item.readOlderNeighbour()
			return
		}
		const items = mainItem.contentItem.children
		for (let i = 0; i < items.length; ++i)
			if (items[i].readOlderNeighbour)
				items[i].readOlderNeighbour()
	}
	onAtYEndChanged: mainItem._markIfAtEnd()
	// A message that comes while the newest rows show is read there, once the list has placed it.
	onCountChanged: {
		Qt.callLater(mainItem._markIfAtEnd)
		Qt.callLater(mainItem._loadAhead)
	}
	on_ShownChanged: {
		mainItem._markOpenedRow()
		mainItem._markIfAtEnd()
	}
	Component.onCompleted: eventLogProxy.filterText = mainItem.filterText

	// A message's row is reused for messages of its side only: taking the other side lays its bubble, texts and
	// state out anew.
	delegate: DelegateChooser {
		role: "rowKind"
		DelegateChoice {
			roleValue: "ownMessage"
			ChatMessagesListRow {
				list: mainItem
			}
		}
		DelegateChoice {
			roleValue: "receivedMessage"
			ChatMessagesListRow {
				list: mainItem
			}
		}
		DelegateChoice {
			roleValue: "event"
			Item {
				id: eventRow
				required property var modelData
				required property int index
				// As a message's row: only the newest row follows the view's position.
				readonly property int yoff: eventRow.index === 0 ? Math.round(eventRow.y - mainItem.contentY) : 0
				readonly property bool isFullyVisible: eventRow.index === 0 && eventRow.yoff > 0
				                                       && eventRow.yoff + eventRow.height < mainItem.height
				onIsFullyVisibleChanged: if (eventRow.index === 0) mainItem.lastItemVisible = eventRow.isFullyVisible
				width: mainItem.width
				visible: !mainItem.loading
				height: event.implicitHeight + (eventRow.index === 0 ? Utils.getSizeWithScreenRatio(30) : 0)
				Event {
					id: event
					width: parent.width
					anchors.top: parent.top
					anchors.topMargin: eventRow.index === 0 ? Utils.getSizeWithScreenRatio(30) : 0
					// A row the model is letting go of has no event left.
					eventLogGui: eventRow.modelData ? eventRow.modelData : null
				}
			}
		}
		DelegateChoice {
			roleValue: "ephemeralEvent"
			Item {
				id: ephemeralRow
				required property var modelData
				required property int index
				// As a message's row: only the newest row follows the view's position.
				readonly property int yoff: ephemeralRow.index === 0 ? Math.round(ephemeralRow.y - mainItem.contentY) : 0
				readonly property bool isFullyVisible: ephemeralRow.index === 0 && ephemeralRow.yoff > 0
				                                       && ephemeralRow.yoff + ephemeralRow.height < mainItem.height
				onIsFullyVisibleChanged: if (ephemeralRow.index === 0) mainItem.lastItemVisible = ephemeralRow.isFullyVisible
				width: mainItem.width
				visible: !mainItem.loading
				height: ephemeralEvent.height + (ephemeralRow.index === 0 ? Utils.getSizeWithScreenRatio(30) : 0)
				EphemeralEvent {
					id: ephemeralEvent
					eventLogGui: ephemeralRow.modelData ? ephemeralRow.modelData : null
				}
			}
		}
		// Call logs have no line in the history: their rows take no room.
		DelegateChoice {
			Item {
				width: mainItem.width
				height: 0
			}
		}
	}

	header: Control.Control {
		id: writingBar
		objectName: "writingBar"
		readonly property string composingName: mainItem._chatCore && mainItem._chatCore.composingName
		                                        ? mainItem._chatCore.composingName : ""
		width: mainItem.width
		z: mainItem.z + 2
		visible: writingBar.composingName.length > 0
		topPadding: Utils.getSizeWithScreenRatio(5)
		bottomPadding: Utils.getSizeWithScreenRatio(5)
		background: Rectangle {
			color: mainItem.backgroundColor
		}
		contentItem: RowLayout {
			Avatar {
				Layout.preferredWidth: Utils.getSizeWithScreenRatio(20)
				Layout.preferredHeight: Utils.getSizeWithScreenRatio(20)
				_address: writingBar.visible && mainItem._chatCore ? mainItem._chatCore.composingAddress : ""
			}
			Text {
				objectName: "writingText"
				Layout.fillWidth: true
				//: "%1 is writing…"
				text: writingBar.visible ? qsTr("chat_message_is_writing_info").arg(writingBar.composingName) : ""
				font.pixelSize: Typography.p3.pixelSize
				font.weight: Typography.p3.weight
			}
		}
	}

	footer: ChatMessagesListNotice {
		list: mainItem
	}

	BusyIndicator {
		objectName: "historyBusyIndicator"
		parent: mainItem
		anchors.centerIn: parent
		visible: mainItem.loading
		width: mainItem.busyIndicatorSize
		height: mainItem.loading ? mainItem.busyIndicatorSize : 0
		indicatorWidth: mainItem.busyIndicatorSize
		indicatorHeight: mainItem.busyIndicatorSize
		indicatorColor: DefaultStyle.main1_500_main
	}

	Button {
		id: jumpButton
		objectName: "jumpButton"
		parent: mainItem
		anchors.right: parent.right
		anchors.bottom: parent.bottom
		anchors.rightMargin: Utils.getSizeWithScreenRatio(18)
		anchors.bottomMargin: Utils.getSizeWithScreenRatio(18)
		// An empty history has no newest row to bring into view.
		visible: mainItem.count > 0 && !mainItem.lastItemVisible
		style: ButtonStyle.main
		icon.source: AppIcons.downArrow
		leftPadding: Utils.getSizeWithScreenRatio(20)
		rightPadding: Utils.getSizeWithScreenRatio(20)
		topPadding: Utils.getSizeWithScreenRatio(20)
		bottomPadding: Utils.getSizeWithScreenRatio(20)
		onClicked: mainItem.jumpToFirstUnread()
		UnreadNotification {
			objectName: "jumpBadge"
			anchors.top: parent.top
			anchors.right: parent.right
			anchors.topMargin: Utils.getSizeWithScreenRatio(-5)
			anchors.rightMargin: Utils.getSizeWithScreenRatio(-5)
			unread: mainItem._chatCore ? mainItem._chatCore.unreadMessagesCount : 0
		}
	}
}
