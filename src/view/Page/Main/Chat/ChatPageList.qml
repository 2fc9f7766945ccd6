import QtQuick
import QtQuick.Controls.Basic as Control
import QtQuick.Layouts
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The Conversations tab's list view: its title with the mark-all-as-read menu and the new-conversation button, the
// search and the conversations with their empty-state text. Its selection is the page's.
FocusScope {
	id: mainItem
	objectName: "chatListItem"

	// The ChatPage that holds the view.
	property var page
	readonly property alias listView: chatListView
	readonly property alias searchBar: searchBar

	// The keyboard given to the view as a whole: the search, or while it is hidden (no conversation) the button that
	// starts one. A ring shows when the keys brought it (Qt.TabFocusReason).
	function takeKeyboard(reason) {
		// The focus it already holds was maybe taken on the way, as a form closed.
		Utils.focusWithReason(searchBar.visible ? searchBar.textField : newChatButton,
		                      reason === undefined ? Qt.OtherFocusReason : reason)
	}
	// Left on the view itself, or on the hidden search: nowhere the user can see. Focus that Tab brought to one of
	// its controls stays there: taken again from here, it would lose its ring.
	onActiveFocusChanged: {
		const item = mainItem.Window.activeFocusItem
		if (mainItem.activeFocus && (item === mainItem || (item && !item.visible)))
			mainItem.takeKeyboard()
	}

	ColumnLayout {
		anchors.fill: parent
		spacing: 0

		RowLayout {
			Layout.fillWidth: true
			Layout.rightMargin: Utils.getSizeWithScreenRatio(39)
			spacing: Utils.getSizeWithScreenRatio(16)
			Text {
				objectName: "chatListTitle"
				Layout.fillWidth: true
				//: "Conversations"
				text: qsTr("chat_list_title")
				color: DefaultStyle.main2_700
				font.pixelSize: Typography.h2.pixelSize
				font.weight: Typography.h2.weight
			}
			PopupButton {
				id: chatListMenu
				objectName: "chatListMenu"
				Layout.preferredWidth: Utils.getSizeWithScreenRatio(24)
				Layout.preferredHeight: Utils.getSizeWithScreenRatio(24)
				icon.width: Utils.getSizeWithScreenRatio(24)
				icon.height: Utils.getSizeWithScreenRatio(24)
				//: "Conversation list options"
				popUpTitle: qsTr("chat_list_options_accessible_name")
				popup.x: 0
				KeyNavigation.right: newChatButton
				KeyNavigation.down: mainItem.page ? mainItem.page.listStackView : null
				popup.contentItem: ColumnLayout {
					IconLabelButton {
						objectName: "markAllAsReadButton"
						Layout.fillWidth: true
						focus: visible
						//: "Mark all as read"
						text: qsTr("menu_mark_all_as_read")
						icon.source: AppIcons.checks
						style: ButtonStyle.hoveredBackground
						onClicked: {
							chatListView.markAllAsRead()
							chatListMenu.close()
						}
					}
				}
			}
			Button {
				id: newChatButton
				objectName: "newChatButton"
				Layout.preferredWidth: Utils.getSizeWithScreenRatio(28)
				Layout.preferredHeight: Utils.getSizeWithScreenRatio(28)
				style: ButtonStyle.noBackground
				icon.source: AppIcons.plusCircle
				icon.width: Utils.getSizeWithScreenRatio(28)
				icon.height: Utils.getSizeWithScreenRatio(28)
				KeyNavigation.left: chatListMenu
				KeyNavigation.down: searchBar
				//: "New conversation"
				Accessible.name: qsTr("chat_start_title")
				onClicked: {
					console.debug("[ChatPage]User: create new chat")
					mainItem.page.goToNewChat()
				}
			}
		}
		SearchBar {
			id: searchBar
			objectName: "chatSearchBar"
			Layout.fillWidth: true
			Layout.topMargin: Utils.getSizeWithScreenRatio(18)
			Layout.rightMargin: Utils.getSizeWithScreenRatio(39)
			focus: true
			visible: chatListView.count > 0 || searchBar.text.length > 0
			//: "Search for a chat"
			placeholderText: qsTr("chat_search_in_history")
			KeyNavigation.up: newChatButton
			KeyNavigation.down: chatListView
		}
		Item {
			Layout.fillWidth: true
			Layout.fillHeight: true
			Layout.topMargin: Utils.getSizeWithScreenRatio(39)
			Layout.rightMargin: Utils.getSizeWithScreenRatio(39)
			Text {
				objectName: "emptyListText"
				anchors.horizontalCenter: parent.horizontalCenter
				anchors.top: parent.top
				anchors.topMargin: Utils.getSizeWithScreenRatio(137)
				visible: chatListView.count === 0 && !chatListView.loading
				text: searchBar.text.length > 0
				      //: "No result…"
				      ? qsTr("list_filter_no_result_found")
				      //: "No conversation in history"
				      : qsTr("chat_list_empty_history")
				font.pixelSize: Typography.h4.pixelSize
				font.weight: Typography.h4.weight
			}
			ChatListView {
				id: chatListView
				objectName: "chatListView"
				anchors.fill: parent
				chatProxy.model: AppCpp.chats
				searchBar: searchBar
				// A Tab stop: its current row shows the keyboard's ring and offers its menu button next. Its rows
				// hold no Tab stop of their own, so Tab from one ended back at the window's first item. None while it
				// has no row, which would hold the focus with nothing drawn.
				activeFocusOnTab: chatListView.count > 0
				Control.ScrollBar.vertical: scrollbar
				onCurrentChatGuiChanged: if (mainItem.page) mainItem.page.selectedChatGui = chatListView.currentChatGui
			}
			ScrollBar {
				id: scrollbar
				objectName: "scrollbar"
				anchors.top: chatListView.top
				anchors.bottom: chatListView.bottom
				anchors.right: parent.right
				anchors.rightMargin: Utils.getSizeWithScreenRatio(8)
				visible: chatListView.contentHeight > chatListView.height
				active: visible
				policy: Control.ScrollBar.AsNeeded
			}
		}
	}
}
