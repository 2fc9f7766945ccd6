import QtQuick
import QtQuick.Layouts
import Kestrova
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// One conversation of a ChatListView: picture, title, preview, date and marks, and its menu.
FocusScope {
	id: row

	required property var modelData
	required property int index
	property var listView: null

	readonly property var core: row.modelData ? row.modelData.core : null
	readonly property ChatMessageGui lastMessage: row.core ? row.core.lastMessage : null
	readonly property var lastMessageCore: row.lastMessage ? row.lastMessage.core : null
	readonly property int unread: row.core ? row.core.unreadMessagesCount : 0
	readonly property string composingName: row.core ? row.core.composingName : ""
	readonly property string sendingText: row.core ? row.core.sendingText : ""
	readonly property bool composingShown: row.composingName.length > 0 || row.sendingText.length > 0
	readonly property int messageState: row.core ? row.core.lastMessageState : KestrovaEnums.ChatMessageState.StateIdle
	readonly property bool isCurrent: row.listView !== null && row.listView.currentIndex === row.index
	readonly property bool hoverShown: row.listView !== null && row.listView.lastMouseContainsIndex === row.index
	// The current row of a list that has the keyboard: its menu is made and is a Tab stop.
	readonly property bool keyboardCurrent: row.isCurrent && row.listView.activeFocus
	readonly property AccountCore accountCore: AppCpp.currentAccount ? AppCpp.currentAccount.core : null
	// Held as a value, which keeps the lookup alive: the engine owns it.
	property var contactObj: row.core ? UtilsCpp.findFriendByAddress(row.core.peerAddress) : null
	readonly property var menu: menuLoader.item
	property bool _menuOpen: false
	// The pointer on the menu button: the row's own area no longer sees it there.
	property bool _menuHovered: false

	width: row.listView ? row.listView.width : 0
	height: Utils.getSizeWithScreenRatio(63)
	visible: !(row.listView && row.listView.loading)

	Connections {
		target: row.listView
		function onMarkAllAsRead() {
			row._markAsRead(row.core)
		}
	}
	// Untyped: a core's signal called from compiled code is "not a function" on Qt 6.4.
	function _markAsRead(core) {
		if (core)
			core.lMarkAsRead()
	}

	MouseArea {
		id: mouseArea
		objectName: "mouseArea"
		anchors.fill: parent
		hoverEnabled: true
		acceptedButtons: Qt.LeftButton | Qt.RightButton
		onContainsMouseChanged: {
			if (mouseArea.containsMouse)
				row.listView.lastMouseContainsIndex = row.index
			else if (row.listView.lastMouseContainsIndex === row.index)
				row.listView.lastMouseContainsIndex = -1
		}
		onPressed: mouse => {
			if (mouse.button === Qt.RightButton) {
				// Made now if the pointer's arrival was not seen; kept while open.
				row._menuOpen = true
				if (menuLoader.item)
					menuLoader.item.open()
			}
			else
				row.listView.chatClicked(row.modelData)
		}
		Rectangle {
			objectName: "highlight"
			anchors.fill: parent
			opacity: 0.7
			radius: Utils.getSizeWithScreenRatio(8)
			color: row.isCurrent ? DefaultStyle.main2_200 : DefaultStyle.main2_100
			visible: row.isCurrent || row.hoverShown
		}
		// Where the keyboard is: the row's shade alone also marks the current row of a list that has it not.
		FocusRing {
			objectName: "focusRing"
			visible: row.keyboardCurrent && !(row.menu && row.menu.activeFocus)
		}
	}

	RowLayout {
		anchors.fill: parent
		anchors.leftMargin: Utils.getSizeWithScreenRatio(11)
		anchors.rightMargin: Utils.getSizeWithScreenRatio(11)
		anchors.topMargin: Utils.getSizeWithScreenRatio(9)
		anchors.bottomMargin: Utils.getSizeWithScreenRatio(9)
		spacing: Utils.getSizeWithScreenRatio(10)

		Avatar {
			objectName: "avatar"
			Layout.preferredWidth: Utils.getSizeWithScreenRatio(45)
			Layout.preferredHeight: Utils.getSizeWithScreenRatio(45)
			shadowEnabled: false
			contact: row.contactObj && row.contactObj.value ? row.contactObj.value : null
			displayNameVal: row.core && row.core.avatarUri ? row.core.avatarUri : ""
			secured: row.core !== null && row.core.isSecured
		}

		ColumnLayout {
			Layout.fillWidth: true
			spacing: Utils.getSizeWithScreenRatio(5)
			Text {
				id: friendAddress
				objectName: "friendAddress"
				Layout.fillWidth: true
				maximumLineCount: 1
				text: row.core ? row.core.title : ""
				color: DefaultStyle.main2_800
				font.pixelSize: Typography.p1.pixelSize
				font.weight: row.unread > 0 ? Typography.p2.weight : Typography.p1.weight
			}
			RowLayout {
				Layout.fillWidth: true
				spacing: Utils.getSizeWithScreenRatio(5)
				ChatListKindIcon {
					objectName: "replyIcon"
					imageSource: AppIcons.reply
					visible: !row.composingShown && row.lastMessageCore !== null && row.lastMessageCore.isReply
				}
				ChatListKindIcon {
					objectName: "forwardIcon"
					imageSource: AppIcons.forward
					visible: !row.composingShown && row.lastMessageCore !== null && row.lastMessageCore.isForward
				}
				ChatListKindIcon {
					objectName: "fileIcon"
					imageSource: AppIcons.paperclip
					visible: !row.composingShown && row.lastMessageCore !== null && row.lastMessageCore.hasFileContent
				}
				ChatListKindIcon {
					objectName: "voiceIcon"
					imageSource: AppIcons.waveform
					visible: !row.composingShown && row.lastMessageCore !== null
					         && row.lastMessageCore.isVoiceRecording
				}
				ChatListKindIcon {
					objectName: "calendarIcon"
					imageSource: AppIcons.calendarBlank
					visible: !row.composingShown && row.lastMessageCore !== null
					         && row.lastMessageCore.isCalendarInvite
				}
				Text {
					id: lastMessageText
					objectName: "lastMessageText"
					Layout.fillWidth: true
					visible: !row.composingShown
					maximumLineCount: 1
					text: row.core && !row.composingShown ? row.core.lastMessageText : ""
					color: DefaultStyle.main2_400
					font.pixelSize: Typography.p1.pixelSize
					font.weight: row.unread > 0 ? Typography.p2.weight : Typography.p1.weight
				}
				Text {
					id: remoteComposingInfo
					objectName: "remoteComposingInfo"
					Layout.fillWidth: true
					visible: row.composingShown
					maximumLineCount: 1
					text: !row.composingShown ? ""
					      : row.composingName.length > 0 ? row.listView._writingText.arg(row.composingName)
					      : row.listView._draftText.arg(row.sendingText)
					font.pixelSize: Typography.p3.pixelSize
					font.weight: Typography.p3.weight
					font.italic: row.sendingText.length > 0
				}
			}
		}

		ColumnLayout {
			Layout.alignment: Qt.AlignRight
			spacing: Utils.getSizeWithScreenRatio(5)
			// Right-aligned; the margin is the room the row's spacing gave it.
			Text {
				objectName: "dateText"
				Layout.alignment: Qt.AlignRight
				Layout.leftMargin: 5
				color: DefaultStyle.main2_500_main
				font.pixelSize: Typography.p3.pixelSize
				font.weight: Typography.p3.weight
				font.capitalization: Font.Capitalize
				text: row.core ? row._dateText(row.core.lastUpdatedTime) : ""
			}
			RowLayout {
				spacing: Utils.getSizeWithScreenRatio(10)
				Layout.fillWidth: false
				Layout.alignment: Qt.AlignRight
				Layout.leftMargin: Utils.getSizeWithScreenRatio(10)
				ChatListKindIcon {
					objectName: "ephemeralMark"
					imageSource: AppIcons.clockCountDown
					colorizationColor: DefaultStyle.main2_400
					visible: row.core !== null && row.core.ephemeralEnabled
				}
				ChatListKindIcon {
					objectName: "unencryptedMark"
					imageSource: AppIcons.lockSimpleOpen
					colorizationColor: DefaultStyle.warning_700
					visible: row.core !== null && !row.core.isEncrypted && row.accountCore !== null
					         && row.accountCore.kepaServerUrl.length > 0
					         && row.accountCore.conferenceFactoryAddress.length > 0
				}
				ChatListKindIcon {
					objectName: "mutedMark"
					imageSource: AppIcons.bellSlash
					colorizationColor: DefaultStyle.main2_400
					visible: row.core !== null && row.core.muted
				}
				// Made only for a row with unread messages: most rows are read, and the badge is a control.
				Loader {
					objectName: "unreadBadge"
					readonly property int unread: row.unread
					Layout.preferredWidth: Utils.getSizeWithScreenRatio(14)
					Layout.preferredHeight: Utils.getSizeWithScreenRatio(14)
					visible: row.unread > 0
					active: row.unread > 0
					sourceComponent: UnreadNotification {
						unread: row.unread
					}
				}
				ChatListKindIcon {
					objectName: "deliveryMark"
					colorizationColor: DefaultStyle.main1_500_main
					visible: row.lastMessageCore !== null && !row.lastMessageCore.isRemoteMessage
					         && row.messageState !== KestrovaEnums.ChatMessageState.StateIdle
					imageSource: row.messageState === KestrovaEnums.ChatMessageState.StateDelivered ? AppIcons.envelope
					             : row.messageState === KestrovaEnums.ChatMessageState.StateDeliveredToUser ? AppIcons.check
					             : row.messageState === KestrovaEnums.ChatMessageState.StateNotDelivered ? AppIcons.warningCircle
					             : row.messageState === KestrovaEnums.ChatMessageState.StateDisplayed ? AppIcons.checks
					             : ""
				}
			}
		}

		// Made while the pointer is over the row or its menu is open: a menu per row would double a row's cost.
		Loader {
			id: menuLoader
			Layout.preferredWidth: Utils.getSizeWithScreenRatio(30)
			Layout.preferredHeight: Utils.getSizeWithScreenRatio(30)
			// Kept while the button itself is under the pointer: the first press on it found it gone.
			active: mouseArea.containsMouse || row._menuHovered || row._menuOpen || row.keyboardCurrent
			visible: menuLoader.active
			// The focus the button had when it went stays with the loader, which shows none and takes no key: the
			// row takes it back (Backtab into the list from the conversation).
			onActiveFocusChanged: if (menuLoader.activeFocus && row.Window.activeFocusItem === menuLoader) menuLoader.focus = false
			sourceComponent: PopupButton {
				id: chatroomPopup
				objectName: "chatroomPopup"
				readonly property bool shown: mouseArea.containsMouse || chatroomPopup.hovered
				                              || chatroomPopup.popup.visible || row.keyboardCurrent
				property bool _keyboardInside: false
				visible: chatroomPopup.shown
				enabled: chatroomPopup.shown
				popup.x: 0
				popup.padding: Utils.getSizeWithScreenRatio(10)
				popup.onOpened: row._menuOpen = true
				popup.onAboutToHide: chatroomPopup._keyboardInside = chatroomPopup.popup.activeFocus
				// Closed with the keyboard in it: back on the button, in the list.
				popup.onClosed: {
					if (chatroomPopup._keyboardInside) {
						row.listView.forceActiveFocus(Qt.TabFocusReason)
						chatroomPopup.focusByKeyboard()
					}
					row._menuOpen = false
				}
				onHoveredChanged: row._menuHovered = chatroomPopup.hovered
				// Back to its row: the focus chain, walked back out of a list's row, goes past the list itself.
				Keys.onBacktabPressed: event => {
					chatroomPopup.focus = false
					row.forceActiveFocus(Qt.BacktabFocusReason)
					event.accepted = true
				}
				Component.onDestruction: {
					row._menuOpen = false
					row._menuHovered = false
				}
				popup.contentItem: ChatListMenu {
					chatRow: row
				}
				function openByKeyboard() {
					chatroomPopup.open()
					chatroomPopup.popup.contentItem.focusEntry(1)
				}
			}
		}
	}

	function _dateText(date) {
		const format = UtilsCpp.isCurrentYear(date) ? "dd/MM" : "dd/MM/yy"
		return UtilsCpp.formatDate(date, true, false, format)
	}
}
