import QtQuick
import QtQuick.Controls.Basic as Control
import QtQuick.Layouts
import QtQuick.Templates as T
import Kestrova
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// One conversation: its header and history, the search through it, and the writing of messages (mentions,
// replies, files, drafts), with a details panel at its right. The Conversations tab keeps one and changes its
// chat; the calls window makes one, with call set, each time its chat panel opens.
FocusScope {
	id: mainItem
	objectName: "selectedChatView"

	enum PanelType {
		MessageReactions,
		SharedFiles,
		Medias,
		ImdnStatus,
		ForwardToList,
		ManageParticipants,
		EphemeralSettings,
		None
	}

	property ChatGui chat: null
	property ChatMessageGui chatMessage: null
	readonly property var _chatCore: mainItem.chat ? mainItem.chat.core : null
	property var contactObj: mainItem._chatCore ? UtilsCpp.findFriendByAddress(mainItem._chatCore.peerAddress) : null
	property var contact: mainItem.contactObj && mainItem.contactObj.value ? mainItem.contactObj.value : null
	property alias messagesLoading: chatMessagesListView.loading
	property CallGui call: null
	property alias callHeaderContent: chatHeader
	property bool replyingToMessage: false
	// The message a pending reply answers: its own, whatever the details panel shows meanwhile.
	property ChatMessageGui replyMessage: null
	property string lastChar: ""
	property AccountGui currentAccount: AppCpp.currentAccount
	property bool showEncryptedInfo: !!mainItem.currentAccount && !!mainItem.currentAccount.core
	                                 && mainItem.currentAccount.core.kepaServerUrl.length > 0
	                                 && mainItem.currentAccount.core.conferenceFactoryAddress.length > 0
	readonly property alias splitPanel: splitPanel
	readonly property alias chatMessagesListView: chatMessagesListView
	readonly property alias searchBarLayout: chatHeader.searchBarLayout
	readonly property alias chatMessagesSearchBar: chatHeader.chatMessagesSearchBar
	readonly property alias searchInHistoryButton: chatHeader.searchInHistoryButton
	readonly property alias detailsPanelButton: chatHeader.detailsPanelButton
	readonly property alias scrollbar: scrollbar
	readonly property alias detailsPanel: detailsPanel
	readonly property alias contentLoader: detailsPanel.contentLoader
	readonly property alias messageSender: messageSender
	readonly property alias contents: contents
	readonly property alias participantListPopup: participantListPopup
	readonly property alias selectedFilesArea: selectedFilesArea
	readonly property bool readOnly: !!mainItem._chatCore && mainItem._chatCore.isReadOnly
	// Side by side only while the messages keep room for a readable line.
	readonly property bool _panelOverMessages: mainItem.width < detailsPanel.width + Utils.getSizeWithScreenRatio(420)

	signal oneOneCall(bool video)
	signal groupCall()

	visible: mainItem.chat !== null

	// Untyped: a core's signal called from compiled code is "not a function" on Qt 6.4.
	function _request(core, name, argument, more) {
		if (!core)
			return
		if (argument === undefined)
			core[name]()
		else if (more === undefined)
			core[name](argument)
		else
			core[name](argument, more)
	}
	function _peerAddress() {
		return mainItem._chatCore ? mainItem._chatCore.peerAddress : ""
	}
	onOneOneCall: video => {
		if (mainItem.contact)
			mainWindow.startCallWithContact(mainItem.contact, video, mainItem)
		else
			UtilsCpp.createCall(mainItem._peerAddress(), {localVideoEnabled: video})
	}
	onGroupCall: {
		const core = mainItem._chatCore
		if (!core)
			return
		//: "Start a group call ?"
		mainWindow.showConfirmationLambdaPopup("", qsTr("chat_view_group_call_toast_message"), "", function (confirmed) {
			if (confirmed !== 1 && confirmed !== true)
				return
			// The others: the list ends with the user's own participant, who is no guest of the call.
			const addresses = []
			for (const participant of core.participants)
				if (participant && participant.core && !participant.core.isMe)
					addresses.push(participant.core.sipAddress)
			UtilsCpp.createGroupCall(core.title, addresses)
		})
	}

	// Seen by the user: shown, in a window that is shown.
	readonly property bool _shown: mainItem.visible && mainItem.Window.visibility !== Window.Hidden
	                               && mainItem.Window.visibility !== Window.Minimized
	function _markIfSeen() {
		if (mainItem.activeFocus && mainItem._shown && mainItem._chatCore && chatMessagesListView.lastItemVisible
		        && !chatMessagesListView.loading)
			mainItem._request(mainItem._chatCore, "lMarkAsRead")
	}
	onActiveFocusChanged: mainItem._markIfSeen()

	// Whatever belongs to the conversation left goes with it: the search, the panel, a pending reply, the files.
	property bool _complete: false
	Component.onCompleted: mainItem._complete = true
	// The conversation shown, by identifier: a new handle on it (the list reloaded) is no change of conversation.
	property string _shownIdentifier: ""
	onChatChanged: {
		chatHeader.searchInHistoryButton.checked = false
		detailsPanel.visible = false
		const identifier = mainItem._chatCore ? mainItem._chatCore.identifier : ""
		if (identifier !== mainItem._shownIdentifier || identifier.length === 0) {
			mainItem.replyingToMessage = false
			mainItem.replyMessage = null
			contents.clear()
		}
		mainItem._shownIdentifier = identifier
		if (mainItem._chatCore && messageSender.text !== mainItem._chatCore.sendingText)
			messageSender.text = mainItem._chatCore.sendingText
		if (mainItem._complete)
			messageSender.focusTextArea()
	}
	onReplyingToMessageChanged: if (mainItem.replyingToMessage) messageSender.focusTextArea()

	function _textChanged(text) {
		const core = mainItem._chatCore
		if (text.length > 0)
			mainItem._request(core, "lCompose")
		mainItem.lastChar = text.length > 0 ? text.charAt(text.length - 1) : ""
		if (core)
			core.sendingText = text
	}
	function _send(text) {
		const files = contents.getAll()
		if (mainItem.replyingToMessage) {
			const replied = mainItem.replyMessage
			mainItem.replyingToMessage = false
			mainItem.replyMessage = null
			UtilsCpp.sendReplyMessage(replied, mainItem.chat, text, files)
		} else if (files.length === 0) {
			// A blank text alone is nothing to send.
			if (text.trim().length > 0)
				mainItem._request(mainItem._chatCore, "lSendTextMessage", text)
		} else {
			mainItem._request(mainItem._chatCore, "lSendMessage", text, files)
		}
		contents.clear()
	}
	function _mention(username) {
		messageSender.text = messageSender.text + username + " "
		if (messageSender.textArea)
			messageSender.textArea.cursorPosition = messageSender.text.length
	}
	function _showPanel(type, message) {
		mainItem.chatMessage = message
		detailsPanel.contentLoader.panelType = type
		detailsPanel.visible = true
	}

	// A press that no child takes: the view takes the keys, and the text fields let go of them.
	MouseArea {
		objectName: "focusArea"
		anchors.fill: parent
		z: -1
		onPressed: mainItem.forceActiveFocus()
	}
	Keys.onPressed: event => {
		if (event.key === Qt.Key_F && (event.modifiers & Qt.ControlModifier)) {
			chatHeader.searchInHistoryButton.checked = true
			event.accepted = true
		} else if (event.key === Qt.Key_Escape && detailsPanel.visible) {
			detailsContent.close()
			event.accepted = true
		}
	}
	// Also from a text field of the view, which would take the key itself; whatever else is held with Control.
	Shortcut {
		sequences: ["Ctrl+F", "Ctrl+Shift+F", "Ctrl+Alt+F", "Ctrl+Shift+Alt+F"]
		context: Qt.WindowShortcut
		enabled: mainItem.activeFocus && mainItem.visible
		onActivated: chatHeader.searchInHistoryButton.checked = true
	}

	ChatMessageContentProxy {
		id: contents
		objectName: "contents"
		filterType: ChatMessageContentProxy.FilterContentType.File
	}

	// The messages give way to the panel beside them at once, not at the next layout pass: a click right after the
	// panel opens must find the header's buttons where they are drawn.
	MainRightPanel {
		id: splitPanel
		objectName: "splitPanel"
		anchors.left: parent.left
		anchors.top: parent.top
		anchors.bottom: parent.bottom
		width: parent.width - (detailsPanel.visible && !mainItem._panelOverMessages
		                       ? detailsPanel.width + Utils.getSizeWithScreenRatio(1) : 0)
		clip: true
		panelColor: DefaultStyle.grey_0
		header.visible: !mainItem.call
		header.leftPadding: Utils.getSizeWithScreenRatio(32)
		header.rightPadding: Utils.getSizeWithScreenRatio(32)
		header.topPadding: Utils.getSizeWithScreenRatio(6)
		header.bottomPadding: chatHeader.searchBarLayout.visible ? Utils.getSizeWithScreenRatio(3) : Utils.getSizeWithScreenRatio(6)
		headerContentItem: mainItem.call ? null : chatHeader
		content: Control.SplitView {
			id: split
			objectName: "split"
			anchors.fill: parent
			orientation: Qt.Vertical
			handle: Rectangle {
				objectName: "splitHandle"
				implicitHeight: Utils.getSizeWithScreenRatio(8)
				visible: !mainItem.readOnly
				enabled: !mainItem.readOnly
				color: T.SplitHandle.hovered ? DefaultStyle.grey_200 : DefaultStyle.grey_100
			}
			ColumnLayout {
				objectName: "messageColumn"
				Control.SplitView.fillHeight: true
				spacing: 0
				Item {
					Layout.fillWidth: true
					Layout.fillHeight: true
					ChatMessagesListView {
						id: chatMessagesListView
						objectName: "chatMessagesListView"
						anchors.fill: parent
						anchors.leftMargin: Utils.getSizeWithScreenRatio(18)
						anchors.rightMargin: Utils.getSizeWithScreenRatio(18)
						clip: true
						backgroundColor: splitPanel.panelColor
						chat: mainItem.chat
						Control.ScrollBar.vertical: scrollbar
						onShowReactionsForMessageRequested: message => mainItem._showPanel(SelectedChatView.PanelType.MessageReactions, message)
						onShowImdnStatusForMessageRequested: message => mainItem._showPanel(SelectedChatView.PanelType.ImdnStatus, message)
						onForwardMessageRequested: message => mainItem._showPanel(SelectedChatView.PanelType.ForwardToList, message)
						onReplyToMessageRequested: message => {
							mainItem.chatMessage = message
							mainItem.replyMessage = message
							mainItem.replyingToMessage = true
						}
						onLastItemVisibleChanged: mainItem._markIfSeen()
					}
					ScrollBar {
						id: scrollbar
						objectName: "scrollbar"
						anchors.top: chatMessagesListView.top
						anchors.bottom: chatMessagesListView.bottom
						anchors.right: parent.right
						anchors.rightMargin: Utils.getSizeWithScreenRatio(5)
						visible: chatMessagesListView.contentHeight > chatMessagesListView.height
						active: visible
						policy: Control.ScrollBar.AsNeeded
					}
					Control.Control {
						id: participantListPopup
						objectName: "participantListPopup"
						anchors.left: chatMessagesListView.left
						anchors.right: chatMessagesListView.right
						anchors.bottom: chatMessagesListView.bottom
						height: participantInfoList.height
						visible: mainItem.lastChar === "@"
						padding: 0
						onVisibleChanged: console.debug("participant list visible changed", participantListPopup.visible,
						                                participantListPopup.height)
						background: Item {
							Rectangle {
								id: popupBackground
								anchors.fill: parent
								color: DefaultStyle.grey_0
								radius: Utils.getSizeWithScreenRatio(20)
							}
							Rectangle {
								anchors.left: parent.left
								anchors.right: parent.right
								anchors.bottom: parent.bottom
								height: parent.height / 2
								color: DefaultStyle.grey_0
							}
							MultiEffect {
								anchors.fill: popupBackground
								source: popupBackground
								shadowEnabled: true
								shadowColor: DefaultStyle.grey_1000
								shadowBlur: 0.5
								shadowOpacity: 0.3
								z: -1
							}
						}
						contentItem: Item {
							clip: true
							ParticipantInfoListView {
								id: participantInfoList
								objectName: "participantInfoList"
								width: participantListPopup.width
								maximumHeight: Utils.getSizeWithScreenRatio(200)
								chatGui: participantListPopup.visible ? mainItem.chat : null
								delegateHoverRectangleRadius: Utils.getSizeWithScreenRatio(20)
								onParticipantClicked: username => mainItem._mention(username)
							}
						}
					}
				}
				SelectedChatFilesArea {
					id: selectedFilesArea
					Layout.fillWidth: true
					view: mainItem
					contents: contents
					onCloseRequested: {
						contents.clear()
						mainItem.replyingToMessage = false
						mainItem.replyMessage = null
					}
				}
			}
			ChatDroppableTextArea {
				id: messageSender
				objectName: "messageSender"
				Control.SplitView.preferredHeight: mainItem.readOnly ? 0 : messageSender.implicitHeight
				Control.SplitView.minimumHeight: mainItem.readOnly ? 0 : Utils.getSizeWithScreenRatio(79)
				// Collapsed, it draws nothing over the history.
				clip: mainItem.readOnly
				chat: mainItem.chat
				selectedFilesCount: contents.count
				callOngoing: !!mainItem.call
				onTextChanged: mainItem._textChanged(messageSender.text)
				onSendMessage: mainItem._send(messageSender.text)
				onDropped: files => contents.addFiles(files)
			}
		}
	}
	SelectedChatDetailsPanel {
		id: detailsPanel
		objectName: "detailsPanel"
		anchors.right: parent.right
		anchors.top: parent.top
		anchors.bottom: parent.bottom
		anchors.topMargin: mainItem._panelOverMessages && splitPanel.header.visible ? splitPanel.header.height : 0
		pages: detailsContent
		overMessages: mainItem._panelOverMessages
		onVisibleChanged: chatHeader.detailsPanelButton.checked = detailsPanel.visible
	}
	SelectedChatDetailsContent {
		id: detailsContent
		view: mainItem
		loader: detailsPanel.contentLoader
	}

	// Placed by whichever header shows it: the panel's, or in a call the calls window's.
	property Item _header: SelectedChatHeader {
		id: chatHeader
		view: mainItem
		// The panel's header lets go of its content hidden: wherever the header goes next, it shows.
		visible: chatHeader.parent !== null
		Layout.fillWidth: true
		Layout.rightMargin: mainItem.call ? Utils.getSizeWithScreenRatio(41) : 0
		onSearchRequested: forward => {
			const text = chatHeader.chatMessagesSearchBar.text
			if (text !== chatMessagesListView.filterText)
				chatMessagesListView.filterText = text
			else
				chatMessagesListView.findIndexWithFilter(forward)
		}
		onSearchClosed: chatMessagesListView.filterText = ""
	}
	Connections {
		target: chatHeader.detailsPanelButton
		function onToggled() {
			detailsPanel.visible = chatHeader.detailsPanelButton.checked
		}
	}
}
