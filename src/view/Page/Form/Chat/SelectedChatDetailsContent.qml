import QtQuick
import QtQuick.Layouts
import Kestrova
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// What the conversation view's details panel shows for each panel type, and what the pages' signals do there: the
// pages about the conversation come back to its information, the pages about one message close the panel. Also
// the forward list, which sends the view's message on to a conversation or to a contact's conversation.
QtObject {
	id: mainItem

	// The conversation view, and the loader of its details panel.
	property var view: null
	property var loader: null

	// One instance per component: Shared documents and Shared medias keep theirs when switched.
	function componentFor(type) {
		switch (type) {
		case SelectedChatView.PanelType.EphemeralSettings:
			return ephemeralComponent
		case SelectedChatView.PanelType.ManageParticipants:
			return participantsComponent
		case SelectedChatView.PanelType.SharedFiles:
		case SelectedChatView.PanelType.Medias:
			return sharedFilesComponent
		case SelectedChatView.PanelType.MessageReactions:
			return reactionsComponent
		case SelectedChatView.PanelType.ImdnStatus:
			return imdnComponent
		case SelectedChatView.PanelType.ForwardToList:
			return forwardComponent
		default:
			return infosComponent
		}
	}

	function _show(type) {
		mainItem.loader.panelType = type
	}
	function _showInfos() {
		mainItem._show(SelectedChatView.PanelType.None)
	}
	// Hidden first: the page goes before its message does.
	function _leaveMessagePanel() {
		mainItem.view.detailsPanel.visible = false
		mainItem.view.chatMessage = null
	}
	function _messagePanelShown() {
		const type = mainItem.loader.panelType
		return mainItem.view.detailsPanel.visible && (type === SelectedChatView.PanelType.MessageReactions
		                                             || type === SelectedChatView.PanelType.ImdnStatus
		                                             || type === SelectedChatView.PanelType.ForwardToList)
	}
	// Closed as leaving the page would (Escape): a message's page lets go of its message.
	function close() {
		if (mainItem._messagePanelShown())
			mainItem._leaveMessagePanel()
		else
			mainItem.view.detailsPanel.visible = false
	}
	// A message's page goes with its message: deleted here, elsewhere, or at the end of its ephemeral lifetime.
	readonly property Connections _messageGoes: Connections {
		target: mainItem.view && mainItem.view.chatMessage ? mainItem.view.chatMessage.core : null
		function onDeleted() {
			if (mainItem._messagePanelShown())
				mainItem._leaveMessagePanel()
		}
	}
	// The view then shows the target, and its change of conversation closes the panel anyway.
	function _forwardTo(chat) {
		UtilsCpp.forwardMessageTo(mainItem.view.chatMessage, chat)
		mainItem.view.chat = chat
		mainItem.view.detailsPanel.visible = false
	}

	readonly property Component infosComponent: Component {
		ConversationInfos {
			chatGui: mainItem.view.chat
			onEphemeralSettingsRequested: mainItem._show(SelectedChatView.PanelType.EphemeralSettings)
			onShowSharedFilesRequested: showMedias => mainItem._show(showMedias ? SelectedChatView.PanelType.Medias
			                                                                    : SelectedChatView.PanelType.SharedFiles)
			onManageParticipantsRequested: mainItem._show(SelectedChatView.PanelType.ManageParticipants)
			onOneOneCall: video => mainItem.view.oneOneCall(video)
			onGroupCall: mainItem.view.groupCall()
		}
	}
	readonly property Component ephemeralComponent: Component {
		EphemeralSettings {
			chatGui: mainItem.view.chat
			onDone: mainItem._showInfos()
		}
	}
	readonly property Component participantsComponent: Component {
		ManageParticipants {
			chatGui: mainItem.view.chat
			onDone: mainItem._showInfos()
		}
	}
	readonly property Component sharedFilesComponent: Component {
		MessageSharedFilesInfos {
			readonly property bool medias: mainItem.loader.panelType === SelectedChatView.PanelType.Medias
			chatGui: mainItem.view.chat
			showAsSquare: medias
			//: "Shared medias" / "Shared documents"
			title: medias ? qsTr("shared_medias_title") : qsTr("shared_documents_title")
			filter: medias ? ChatMessageFileProxy.FilterContentType.Medias : ChatMessageFileProxy.FilterContentType.Documents
			onGoBackRequested: mainItem._showInfos()
		}
	}
	readonly property Component reactionsComponent: Component {
		MessageReactionsInfos {
			chatMessageGui: mainItem.view.chatMessage
			onGoBackRequested: mainItem._leaveMessagePanel()
		}
	}
	readonly property Component imdnComponent: Component {
		MessageImdnStatusInfos {
			chatMessageGui: mainItem.view.chatMessage
			onGoBackRequested: mainItem._leaveMessagePanel()
		}
	}
	readonly property Component forwardComponent: Component {
		MessageInfosLayout {
			id: forwardList
			objectName: "forwardList"

			property FriendGui selectedFriend: null
			// By address: the same contact chosen again, through another handle, starts no new lookup.
			property string _selectedAddress: ""
			// Replaced by another contact's: the earlier answer, when it comes, goes nowhere.
			property var chatForSelectedAddressObj: forwardList._selectedAddress.length > 0
			                                        ? UtilsCpp.getChatForAddress(forwardList._selectedAddress) : null
			property ChatGui chatForAddress: forwardList.chatForSelectedAddressObj && forwardList.chatForSelectedAddressObj.value
			                                 ? forwardList.chatForSelectedAddressObj.value : null
			readonly property alias searchBar: searchBar
			readonly property alias chatList: chatList
			readonly property alias contactList: contactList
			readonly property alias expandButton: expandButton

			function _select(contact) {
				forwardList.selectedFriend = contact
				forwardList._selectedAddress = contact && contact.core ? contact.core.defaultAddress : ""
			}
			// Only while this list is the one shown: a panel closed meanwhile forwards nothing.
			onChatForAddressChanged: {
				if (forwardList.chatForAddress && mainItem.view.detailsPanel.visible && mainItem.loader.item === forwardList)
					mainItem._forwardTo(forwardList.chatForAddress)
			}

			//: "Forward to…"
			title: qsTr("forward_to_title")
			onGoBackRequested: mainItem._leaveMessagePanel()
			content: [
				ColumnLayout {
					Layout.fillWidth: true
					Layout.fillHeight: true
					spacing: Utils.getSizeWithScreenRatio(31)
					SearchBar {
						id: searchBar
						objectName: "forwardSearchBar"
						Layout.fillWidth: true
					}
					Flickable {
						id: scrollArea
						objectName: "forwardScrollArea"
						Layout.fillWidth: true
						Layout.fillHeight: true
						contentWidth: scrollArea.width
						contentHeight: forwardColumn.height
						// The contacts, at their full height, page as this area reaches its end.
						onAtYEndChanged: {
							if (scrollArea.atYEnd && scrollArea.contentHeight > scrollArea.height)
								contactList.displayMore()
						}
						ScrollBar.vertical: ScrollBar {
							policy: ScrollBar.AsNeeded
							visible: scrollArea.contentHeight > scrollArea.height
						}
						ColumnLayout {
							id: forwardColumn
							width: scrollArea.width
							spacing: Utils.getSizeWithScreenRatio(8)
							RowLayout {
								Layout.fillWidth: true
								Text {
									objectName: "conversationsTitle"
									Layout.fillWidth: true
									//: "Conversations"
									text: qsTr("conversations_title")
									font.pixelSize: Typography.h4.pixelSize
									font.weight: Typography.h4.weight
								}
								RoundButton {
									id: expandButton
									objectName: "conversationsExpandButton"
									style: ButtonStyle.noBackground
									checkable: true
									checked: true
									icon.source: expandButton.checked ? AppIcons.upArrow : AppIcons.downArrow
									//: "Shrink %1" / "Expand %1"
									Accessible.name: expandButton.checked ? qsTr("shrink_accessible_name").arg(qsTr("conversations_title"))
									                                      : qsTr("expand_accessible_name").arg(qsTr("conversations_title"))
								}
							}
							ChatListView {
								id: chatList
								objectName: "forwardChatList"
								Layout.fillWidth: true
								Layout.preferredHeight: chatList.contentHeight
								visible: expandButton.checked
								interactive: false
								searchBar: searchBar
								onChatClicked: chat => mainItem._forwardTo(chat)
							}
							AllContactListView {
								id: contactList
								objectName: "forwardContactList"
								Layout.fillWidth: true
								Layout.preferredHeight: contactList.contentHeight
								interactive: false
								pageHeight: scrollArea.height
								itemsRightMargin: 0
								showActions: false
								showContactMenu: false
								showFavorites: false
								searchBarText: searchBar.text
								onContactSelected: contact => forwardList._select(contact)
							}
						}
					}
				}
			]
		}
	}
}
