import QtQuick
import QtQuick.Layouts
import Kestrova
import SettingsCpp
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The default account's call history, paged as the user scrolls and filtered by a search bar or a text: one row
// per entry with its status arrow, date and a call-back button, a current row for the page's details, and a busy
// indicator while the log is rebuilt.
ListView {
	id: mainItem

	property var searchBar: null
	// The first page of a reload, or the one a filter waits for, is on its way: the list is not known empty.
	readonly property bool loading: historyProxy.loading
	property string searchText: mainItem.searchBar ? mainItem.searchBar.text : ""
	// ContainsText, or ExactAddress for one party's calls.
	property int filterType: CallHistoryProxy.ContainsText
	property real busyIndicatorSize: Utils.getSizeWithScreenRatio(60)
	property int lastMouseContainsIndex: -1
	property var _currentItemY: mainItem.currentItem ? mainItem.currentItem.y : 0
	// The top was in view before the rows changed.
	property bool _wasAtTop: true
	// The current row shows a ring while the keyboard works the list, not after a press of the pointer.
	property bool keyboardFocus: false
	property bool _pointerFocus: false

	signal resultsReceived()

	clip: true
	spacing: Utils.getSizeWithScreenRatio(10)
	flickDeceleration: 10000
	Component.onCompleted: cacheBuffer = Math.max(0, mainItem.height)

	model: CallHistoryProxy {
		id: historyProxy
		filterText: mainItem.searchText
		filterType: mainItem.filterType
		initialDisplayItems: Math.max(20, Math.round(2 * mainItem.height / Utils.getSizeWithScreenRatio(56)))
		displayItemsStep: Math.floor(3 * historyProxy.initialDisplayItems / 2)
		onFilterTextChanged: historyProxy.maxDisplayItems = historyProxy.initialDisplayItems
		onModelReset: mainItem.resultsReceived()
	}

	// The page's delete-all dialog empties every list of the page.
	Connections {
		target: typeof deleteHistoryPopup !== "undefined" ? deleteHistoryPopup : null
		ignoreUnknownSignals: true
		function onAccepted() {
			historyProxy.removeAllEntries()
		}
	}

	onContentYChanged: mainItem._wasAtTop = mainItem.atYBeginning
	onCountChanged: {
		if (mainItem.count > 0 && mainItem.currentIndex < 0)
			mainItem.currentIndex = 0
		if (mainItem._wasAtTop)
			mainItem.positionViewAtBeginning()
	}
	onActiveFocusChanged: {
		mainItem.keyboardFocus = mainItem.activeFocus && !mainItem._pointerFocus
		if (activeFocus && mainItem.currentIndex < 0 && mainItem.count > 0)
			mainItem.currentIndex = 0
	}
	onAtYEndChanged: if (mainItem.atYEnd && mainItem.count > 0) historyProxy.displayMore()
	onCurrentIndexChanged: mainItem.moveToCurrentItem()
	on_CurrentItemYChanged: if (scrollAnimation.running) mainItem.moveToCurrentItem()

	Keys.onPressed: event => {
		if (event.key === Qt.Key_Up || event.key === Qt.Key_Down) {
			// Left to the list's own navigation.
			mainItem.keyboardFocus = true
			return
		}
		if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
			// A details panel's own rows have no call button: the key goes on to the page there.
			const row = mainItem.currentItem
			if (row && row.callable === true) {
				mainItem._callBack(row.core)
				mainItem.keyboardFocus = true
				event.accepted = true
			}
			return
		}
		if (event.key !== Qt.Key_Escape)
			return
		console.log("Back")
		if (mainItem.searchBar)
			mainItem.searchBar.forceActiveFocus()
		event.accepted = true
	}

	function moveToCurrentItem() {
		if (mainItem.height <= 0 || mainItem.currentIndex < 0 || !mainItem.currentItem)
			return
		const top = mainItem.currentItem.y
		const bottom = top + mainItem.currentItem.height
		let target = mainItem.contentY
		if (top < mainItem.contentY)
			target = top
		else if (bottom > mainItem.contentY + mainItem.height)
			target = bottom - mainItem.height
		if (target === mainItem.contentY)
			return
		scrollAnimation.to = target
		scrollAnimation.restart()
	}
	NumberAnimation {
		id: scrollAnimation
		target: mainItem
		property: "contentY"
		duration: 500
		easing.type: Easing.OutExpo
		alwaysRunToEnd: true
	}

	header: Item {
		width: mainItem.width
		height: historyBusy.visible ? mainItem.busyIndicatorSize : 0
		BusyIndicator {
			id: historyBusy
			objectName: "busyIndicator"
			anchors.horizontalCenter: parent.horizontalCenter
			visible: mainItem.loading
			indicatorWidth: mainItem.busyIndicatorSize
			indicatorHeight: mainItem.busyIndicatorSize
			indicatorColor: DefaultStyle.main1_500_main
		}
	}

	delegate: FocusScope {
		id: historyRow
		required property var modelData
		required property int index
		readonly property CallHistoryCore core: historyRow.modelData ? historyRow.modelData.core : null
		readonly property int status: historyRow.core ? historyRow.core.status : KestrovaEnums.CallStatus.Success
		readonly property bool outgoing: historyRow.core !== null && historyRow.core.isOutgoing
		readonly property bool notConnected: historyRow.status === KestrovaEnums.CallStatus.Declined
		                                     || historyRow.status === KestrovaEnums.CallStatus.DeclinedElsewhere
		                                     || historyRow.status === KestrovaEnums.CallStatus.Aborted
		                                     || historyRow.status === KestrovaEnums.CallStatus.EarlyAborted
		// Held as a value, which keeps the lookup alive: the engine owns it.
		property var contactObj: historyRow.core ? UtilsCpp.findFriendByAddress(historyRow.core.remoteAddress) : null
		readonly property bool isCurrent: mainItem.currentIndex === historyRow.index
		// A meeting the entry can join again (a conference without one is called back as any other entry). Read
		// once: every read of the entry's meeting is a new handle.
		readonly property bool joinable: historyRow.core !== null && historyRow.core.isConference
		                                 && !!historyRow.core.conferenceInfo
		// What its call button offers, which Enter does too.
		readonly property bool callable: !(historyRow.joinable && SettingsCpp.disableMeetingsFeature)

		width: mainItem.width
		height: Utils.getSizeWithScreenRatio(56)

		MouseArea {
			id: rowArea
			objectName: "rowArea"
			anchors.fill: parent
			hoverEnabled: true
			onContainsMouseChanged: {
				if (containsMouse)
					mainItem.lastMouseContainsIndex = historyRow.index
				else if (mainItem.lastMouseContainsIndex === historyRow.index)
					mainItem.lastMouseContainsIndex = -1
			}
			onPressed: {
				mainItem.currentIndex = historyRow.index
				mainItem._pointerFocus = true
				mainItem.forceActiveFocus()
				mainItem._pointerFocus = false
				mainItem.keyboardFocus = false
			}
			Rectangle {
				objectName: "highlight"
				anchors.fill: parent
				radius: Utils.getSizeWithScreenRatio(8)
				opacity: 0.7
				color: historyRow.isCurrent ? DefaultStyle.main2_200 : DefaultStyle.main2_100
				visible: historyRow.isCurrent || mainItem.lastMouseContainsIndex === historyRow.index
			}
			FocusRing {
				objectName: "focusRing"
				visible: historyRow.isCurrent && mainItem.keyboardFocus && mainItem.activeFocus
			}
		}
		RowLayout {
			anchors.fill: parent
			anchors.leftMargin: Utils.getSizeWithScreenRatio(10)
			spacing: Utils.getSizeWithScreenRatio(10)
			Avatar {
				id: rowAvatar
				objectName: "rowAvatar"
				Layout.preferredWidth: Utils.getSizeWithScreenRatio(45)
				Layout.preferredHeight: Utils.getSizeWithScreenRatio(45)
				contact: historyRow.contactObj && historyRow.contactObj.value ? historyRow.contactObj.value : null
				_address: historyRow.core ? historyRow.core.remoteAddress : ""
				displayNameVal: historyRow.core ? historyRow.core.displayName : ""
				isConference: historyRow.core !== null && historyRow.core.isConference
				shadowEnabled: false
				secured: rowAvatar.securityLevel === KestrovaEnums.SecurityLevel.EndToEndEncryptedAndVerified
			}
			ColumnLayout {
				Layout.fillWidth: true
				spacing: Utils.getSizeWithScreenRatio(5)
				Text {
					objectName: "nameText"
					Layout.fillWidth: true
					maximumLineCount: 1
					text: historyRow.core ? historyRow.core.displayName : ""
					font.pixelSize: Typography.p1.pixelSize
					font.weight: Typography.p1.weight
				}
				RowLayout {
					spacing: Utils.getSizeWithScreenRatio(6)
					EffectImage {
						id: statusIcon
						objectName: "statusIcon"
						Layout.preferredWidth: Utils.getSizeWithScreenRatio(12)
						Layout.preferredHeight: Utils.getSizeWithScreenRatio(12)
						imageSource: historyRow.notConnected ? AppIcons.arrowElbow
						             : historyRow.status === KestrovaEnums.CallStatus.Forwarded ? AppIcons.callForward
						             : historyRow.outgoing ? AppIcons.arrowUpRight : AppIcons.arrowDownLeft
						colorizationColor: historyRow.notConnected || historyRow.status === KestrovaEnums.CallStatus.Missed
						                   ? DefaultStyle.danger_500_main
						                   : historyRow.status === KestrovaEnums.CallStatus.Forwarded ? DefaultStyle.warning_500_main
						                   : historyRow.outgoing ? DefaultStyle.info_500_main : DefaultStyle.success_500_main
						transform: Rotation {
							origin.x: statusIcon.width / 2
							origin.y: statusIcon.height / 2
							angle: historyRow.notConnected && historyRow.outgoing ? 180 : 0
						}
					}
					Text {
						objectName: "dateText"
						text: historyRow.core ? UtilsCpp.formatDate(historyRow.core.date) : ""
						font.pixelSize: Utils.getSizeWithScreenRatio(12)
						font.weight: Font.Light
					}
				}
			}
			BigButton {
				objectName: "callButton"
				Layout.rightMargin: Utils.getSizeWithScreenRatio(5)
				style: ButtonStyle.noBackground
				icon.source: AppIcons.phone
				activeFocusOnTab: false
				visible: historyRow.callable
				//: "Call %1"
				Accessible.name: qsTr("call_name_accessible_button").arg(rowAvatar.displayNameVal)
				onClicked: mainItem._callBack(historyRow.core)
			}
		}
	}

	// A meeting opens its waiting room; any other entry is called back. Untyped: left to the interpreter.
	function _callBack(core) {
		if (!core)
			return
		const meeting = core.isConference ? core.conferenceInfo : null
		if (meeting) {
			const window = UtilsCpp.getOrCreateCallsWindow()
			if (!window)
				return
			window.setupConference(meeting)
			UtilsCpp.smartShowWindow(window)
		} else {
			mainWindow.callStarter(core.remoteAddress, {})
		}
	}
}
