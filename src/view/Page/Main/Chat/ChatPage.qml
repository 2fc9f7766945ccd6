import QtQuick
import QtQuick.Controls.Basic as Control
import QtQuick.Layouts
import Kestrova
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle
import "qrc:/qt/qml/Kestrova/view/Control/Container/groupCreation.js" as GroupCreation

// The Conversations tab: the default account's conversations (or the new-conversation and new-group forms) on the
// left, the one conversation view on the right. The host opens a conversation by address (remoteAddress, written
// empty first) or by handle (openChatRequested).
AbstractMainPage {
	id: mainItem
	objectName: "chatPage"

	property AccountProxy accounts: AccountProxy {
		id: accountProxy
	}
	// Read once per change: each read of the proxy's property makes a new handle.
	property var account: accountProxy.defaultAccount
	property bool isRegistered: !!mainItem.account && !!mainItem.account.core
	                            && mainItem.account.core.registrationState === KestrovaEnums.RegistrationState.Ok
	property var selectedChatGui: null
	property string remoteAddress
	property var remoteChatObj: mainItem.remoteAddress.length > 0 ? UtilsCpp.getChatForAddress(mainItem.remoteAddress)
	                                                              : null
	property var remoteChat: mainItem.remoteChatObj && mainItem.remoteChatObj.value ? mainItem.remoteChatObj.value : null
	readonly property alias listStackView: listStackView
	// The list while its view is the stack's current item.
	readonly property var chatList: listStackView.currentItem && listStackView.currentItem.objectName === "chatListItem"
	                                ? listStackView.currentItem.listView : null
	readonly property var chatView: rightPanelStackView.currentItem ? rightPanelStackView.currentItem.chatView : null

	signal openChatRequested(ChatGui chat)

	// The growth benchmark reads this line: the frame that first shows rows of the list.
	property bool _firstRowsShown: false
	Connections {
		target: mainItem.Window.window
		enabled: !mainItem._firstRowsShown && !!mainItem.chatList && mainItem.chatList.count > 0
		function onFrameSwapped() {
			mainItem._firstRowsShown = true
			console.info("First rows of the conversations")
		}
	}
	signal newChatItemOpen()

	//: "New conversation"
	noItemButtonText: qsTr("chat_start_title")
	//: "No conversation"
	emptyListText: qsTr("chat_empty_title")
	newItemIconSource: AppIcons.plusCircle
	rightPanelStackView.initialItem: currentChatComp
	showDefaultItem: !!mainItem.chatList && mainItem.chatList.count === 0 && !mainItem.chatList.loading
	                 && mainItem.chatList.searchText.length === 0
	                 && !(mainItem.chatView && mainItem.chatView.messagesLoading)
	onNoItemButtonPressed: mainItem.goToNewChat()

	function goToNewChat() {
		if (listStackView.currentItem && listStackView.currentItem.objectName !== "newChatItem")
			listStackView.push(newChatItem)
		mainItem.newChatItemOpen()
	}
	function _publishCurrentChat() {
		AppCpp.currentChat = mainItem.visible ? mainItem.selectedChatGui : null
	}

	onNewChatItemOpen: {
		const list = mainItem._listView()
		if (list)
			list.currentIndex = -1
	}
	// The list view, wherever it stands in the stack.
	function _listView() {
		const first = listStackView.get(0, Control.StackView.DontLoad)
		return first && first.objectName === "chatListItem" ? first.listView : null
	}
	onOpenChatRequested: chat => {
		const list = mainItem._listView()
		if (list)
			list.chatToSelect = chat
	}
	onSelectedChatGuiChanged: {
		if (mainItem.selectedChatGui && (!listStackView.currentItem || listStackView.currentItem.objectName !== "chatListItem")) {
			listStackView.pop(listStackView.get(0, Control.StackView.DontLoad), Control.StackView.Immediate)
			if (!listStackView.currentItem || listStackView.currentItem.objectName !== "chatListItem")
				listStackView.push(chatListItem, {}, Control.StackView.Immediate)
		}
		mainItem._publishCurrentChat()
		// A forward may have replaced the binding: the selection reaches the view all the same.
		if (mainItem.chatView)
			mainItem.chatView.chat = mainItem.selectedChatGui
	}
	onVisibleChanged: mainItem._publishCurrentChat()
	Component.onDestruction: if (AppCpp.currentChat === mainItem.selectedChatGui) AppCpp.currentChat = null

	onRemoteAddressChanged: console.log("ChatPage : remote address changed :", mainItem.remoteAddress)
	onRemoteChatChanged: {
		const core = mainItem.remoteChat ? mainItem.remoteChat.core : null
		if (core && core.state === KestrovaEnums.ChatRoomState.Created)
			mainItem.openChatRequested(mainItem.remoteChat)
	}
	Connections {
		target: mainItem.remoteChat ? mainItem.remoteChat.core : null
		function onChatRoomStateChanged() {
			const core = mainItem.remoteChat.core
			if (core.state === KestrovaEnums.ChatRoomState.CreationPending) {
				//: "Chat room is being created..."
				mainWindow.showLoadingPopup(qsTr("loading_popup_chatroom_creation_pending_message"), false)
				return
			}
			mainWindow.closeLoadingPopup()
			// Made now: opened here too, since a list that was still loading took it in with its first rows and
			// never told it as added.
			if (core.state === KestrovaEnums.ChatRoomState.Created)
				mainItem.openChatRequested(mainItem.remoteChat)
			if (core.state === KestrovaEnums.ChatRoomState.CreationFailed)
				//: "Error" / "Chat room creation failed !"
				UtilsCpp.showInformationPopup(qsTr("info_popup_error_title"), qsTr("info_popup_chatroom_creation_failed"),
				                              false)
		}
	}
	Connections {
		target: AppCpp
		function onDefaultAccountChanged() {
			if (mainItem.chatView)
				mainItem.chatView.chat = null
		}
	}

	leftPanelContent: Control.StackView {
		id: listStackView
		objectName: "listStackView"
		anchors.fill: parent
		anchors.leftMargin: Utils.getSizeWithScreenRatio(45)
		clip: true
		initialItem: chatListItem
		focus: true
		// Given the focus itself, it hands it to its view; focus that went on into the view stays where it went.
		onActiveFocusChanged: if (activeFocus && currentItem && !currentItem.activeFocus) mainItem._focusListView(currentItem)
	}
	// The view shown on the left takes the keyboard; the list's own choice of where (search or new-conversation
	// button) and its ring when the keys brought it back.
	function _focusListView(view, reason) {
		if (typeof view.takeKeyboard === "function")
			view.takeKeyboard(reason)
		else
			view.forceActiveFocus(reason === undefined ? Qt.OtherFocusReason : reason)
	}

	Component {
		id: chatListItem
		ChatPageList {
			page: mainItem
		}
	}

	Component {
		id: newChatItem
		FocusScope {
			id: newChatView
			objectName: "newChatItem"
			width: parent ? parent.width : 0
			height: parent ? parent.height : 0
			readonly property alias form: newChatForm
			// Shown, it takes the keyboard in its search, where the user types whom to write to: the button that
			// opened it is hidden now, or in the other panel. The back button is before it in the Tab chain.
			Control.StackView.onStatusChanged: if (Control.StackView.status === Control.StackView.Active) newChatForm.searchBar.forceActiveFocus(Qt.TabFocusReason)
			// Back to the conversations, the keyboard with it: ringed where the keys led there (Escape, or the back
			// button pressed from the keyboard).
			function goBack(byKeyboard) {
				listStackView.pop()
				if (listStackView.currentItem)
					mainItem._focusListView(listStackView.currentItem, byKeyboard ? Qt.TabFocusReason : Qt.OtherFocusReason)
			}
			// Escape goes back to the conversations, as the back button does.
			Keys.onEscapePressed: event => {
				event.accepted = true
				goBack(true)
			}
			ColumnLayout {
				anchors.fill: parent
				spacing: Utils.getSizeWithScreenRatio(10)
				RowLayout {
					Layout.fillWidth: true
					Layout.rightMargin: Utils.getSizeWithScreenRatio(39)
					spacing: Utils.getSizeWithScreenRatio(10)
					Button {
						id: backButton
						objectName: "backButton"
						style: ButtonStyle.noBackgroundOrange
						icon.source: AppIcons.leftArrow
						icon.width: Utils.getSizeWithScreenRatio(24)
						icon.height: Utils.getSizeWithScreenRatio(24)
						Layout.preferredWidth: Utils.getSizeWithScreenRatio(30)
						Layout.preferredHeight: Utils.getSizeWithScreenRatio(30)
						Accessible.name: qsTr("return_accessible_name")
						KeyNavigation.down: listStackView
						onClicked: newChatView.goBack(backButton.keyboardFocus)
					}
					Text {
						objectName: "newChatTitle"
						Layout.fillWidth: true
						//: "New conversation"
						text: qsTr("chat_action_start_new_chat")
						color: DefaultStyle.main2_700
						font.pixelSize: Typography.h2.pixelSize
						font.weight: Typography.h2.weight
					}
				}
				NewChatForm {
					id: newChatForm
					Layout.fillWidth: true
					Layout.fillHeight: true
					Layout.topMargin: Utils.getSizeWithScreenRatio(18)
					startGroupButtonVisible: !!mainItem.account && !!mainItem.account.core
					                         && mainItem.account.core.conferenceFactoryAddress.length > 0
					onGroupCreationRequested: {
						console.log("groupe call requested")
						listStackView.push(groupChatItem)
					}
					onContactClicked: contact => {
						if (!contact)
							return
						mainItem.remoteAddress = ""
						mainItem.remoteAddress = contact.core.defaultAddress
					}
					// An address or user name typed and Enter: its conversation, as a call would go to it.
					onSearchValidated: text => {
						mainItem.remoteAddress = ""
						mainItem.remoteAddress = text
					}
				}
			}
		}
	}

	// The group conversation a creation form asked for, until its creation ends. Followed by the page, not the
	// form: the list shows a new conversation as soon as it comes, which takes the page back to the list and lets
	// the form go, at times before the conversation reports itself created.
	property ChatGui _creatingGroupChat: null
	function _groupChatFailed() {
		mainWindow.closeLoadingPopup()
		//: "Error" / "Creation failed"
		mainWindow.showInformationPopup(qsTr("information_popup_error_title"),
		                                qsTr("information_popup_chat_creation_failed_message"), false)
	}
	function _followGroupChatCreation() {
		const chat = mainItem._creatingGroupChat
		if (!chat || !chat.core)
			return
		if (chat.core.state === KestrovaEnums.ChatRoomState.Created) {
			mainItem._creatingGroupChat = null
			mainWindow.closeLoadingPopup()
			mainItem.selectedChatGui = chat
		} else if (chat.core.state === KestrovaEnums.ChatRoomState.CreationFailed) {
			mainItem._creatingGroupChat = null
			mainItem._groupChatFailed()
			chat.core.lDelete()
		}
	}
	on_CreatingGroupChatChanged: mainItem._followGroupChatCreation()
	Connections {
		target: mainItem._creatingGroupChat ? mainItem._creatingGroupChat.core : null
		function onChatRoomStateChanged() {
			mainItem._followGroupChatCreation()
		}
	}

	Component {
		id: groupChatItem
		GroupCreationFormLayout {
			id: chatCreationLayout
			objectName: "groupChatItem"
			property var groupChatObj: null
			property var groupChat: chatCreationLayout.groupChatObj && chatCreationLayout.groupChatObj.value
			                        ? chatCreationLayout.groupChatObj.value : null
			// The service answered, and with no conversation.
			readonly property bool refused: !!chatCreationLayout.groupChatObj && chatCreationLayout.groupChatObj.value === false
			//: "New group"
			formTitle: qsTr("chat_start_group_chat_title")
			//: "Create"
			createGroupButtonText: qsTr("chat_action_start_group_chat")
			Control.StackView.onStatusChanged: if (Control.StackView.status === Control.StackView.Active) addParticipantsLayout.forceActiveFocus()
			onReturnRequested: {
				listStackView.pop()
				if (listStackView.currentItem)
					mainItem._focusListView(listStackView.currentItem)
			}
			onGroupCreationRequested: {
				const lookup = GroupCreation.requestGroupChat(chatCreationLayout, {
					createGroupChat: (subject, addresses) => {
						console.log("Create group chat")
						//: "Chat creation pending…"
						mainWindow.showLoadingPopup(qsTr("chat_creation_in_progress"), true, function () {
							if (mainItem._creatingGroupChat)
								mainItem._creatingGroupChat.core.lDelete()
						})
						return UtilsCpp.createGroupChat(subject, addresses)
					}
				}, mainItem.account, (title, message) => UtilsCpp.showInformationPopup(title, message, false))
				if (lookup)
					chatCreationLayout.groupChatObj = lookup
			}
			onRefusedChanged: if (chatCreationLayout.refused) mainItem._groupChatFailed()
			// The page follows the creation from here: the form may be gone before it ends.
			onGroupChatChanged: if (chatCreationLayout.groupChat) mainItem._creatingGroupChat = chatCreationLayout.groupChat
		}
	}

	Component {
		id: currentChatComp
		FocusScope {
			objectName: "currentChatComp"
			readonly property alias chatView: selectedChatView
			SelectedChatView {
				id: selectedChatView
				objectName: "selectedChatView"
				anchors.fill: parent
				focus: true
				chat: mainItem.selectedChatGui
			}
		}
	}
}
