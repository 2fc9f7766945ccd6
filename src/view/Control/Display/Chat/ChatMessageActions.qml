import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic as Control
import Kestrova
import UtilsCpp
import ConstantsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The actions beside a message's bubble: its options menu, then the quick reactions with the emoji picker.
RowLayout {
	id: mainItem

	property var message: null
	readonly property var _core: mainItem.message ? mainItem.message._core : null
	readonly property string _ownReaction: mainItem.message ? mainItem.message.ownReaction : ""
	// Reactions need the demo service's chat server: in a conversation that carries text only the button says so.
	readonly property bool _textOnly: !!mainItem.message && !!mainItem.message.chat && mainItem.message.chat.core.textOnly
	readonly property string _selectedText: mainItem.message ? mainItem.message.chatBubbleContent.selectedText : ""
	property alias optionsMenu: optionsMenu
	property alias emojiButton: emojiButton
	readonly property bool popupOpen: optionsMenu.popup.opened || emojiButton.popup.opened
	// The keyboard is on one of the buttons: the row stays while it is.
	readonly property bool focusInside: optionsMenu.activeFocus || emojiButton.activeFocus

	function openOptionsByKeyboard() {
		if (!optionsMenu.popup.visible)
			optionsMenu.open()
		const first = optionsMenu.getNextItem(-1)
		if (first)
			first.forceActiveFocus(Qt.TabFocusReason)
	}
	// Up and Down (and Left and Right in the strip) walk a panel's entries, round, from the one with the keyboard.
	function _step(button, entries, forward) {
		let index = -1
		for (let i = 0; i < entries.children.length && index < 0; ++i)
			if (entries.children[i].activeFocus)
				index = i
		const next = forward ? button.getNextItem(index) : button.getPreviousItem(index)
		if (next)
			next.forceActiveFocus(Qt.TabFocusReason)
	}
	// A panel closed with the keyboard in it (Escape, or an entry that leaves the focus where it was): the keyboard
	// goes back to its button, in the history.
	function _focusBack(button) {
		if (mainItem.message && mainItem.message.keyboardScope)
			mainItem.message.keyboardScope.forceActiveFocus(Qt.TabFocusReason)
		button.focusByKeyboard()
	}

	// The same emoji again takes the reaction back; another replaces it.
	function react(emoji) {
		if (!mainItem._core || emoji.length === 0 || mainItem._textOnly)
			return
		if (mainItem._ownReaction === emoji)
			mainItem._core.lRemoveReaction()
		else
			mainItem._core.lSendReaction(emoji)
	}
	function copy() {
		const text = mainItem._selectedText.length > 0 ? mainItem._selectedText : (mainItem._core ? mainItem._core.text : "")
		if (UtilsCpp.copyToClipboard(text))
			//: "Copied"
			UtilsCpp.showInformationPopup(qsTr("chat_message_copied_to_clipboard_title"),
			                              //: "in clipboard"
			                              qsTr("chat_message_copied_to_clipboard_toast"))
		optionsMenu.close()
	}

	spacing: Utils.getSizeWithScreenRatio(7)
	layoutDirection: mainItem.message && mainItem.message.isRemoteMessage ? Qt.LeftToRight : Qt.RightToLeft

	PopupButton {
		id: optionsMenu
		objectName: "optionsMenu"
		property bool _keyboardInside: false
		popup.padding: 0
		popup.onAboutToHide: optionsMenu._keyboardInside = optionsMenu.popup.activeFocus
		popup.onClosed: if (optionsMenu._keyboardInside) mainItem._focusBack(optionsMenu)
		popup.contentItem: ColumnLayout {
			id: optionsEntries
			spacing: 0
			Keys.onPressed: event => {
				if (event.key !== Qt.Key_Up && event.key !== Qt.Key_Down)
					return
				mainItem._step(optionsMenu, optionsEntries, event.key === Qt.Key_Down)
				event.accepted = true
			}
			IconLabelButton {
				objectName: "resendEntry"
				visible: mainItem.message && mainItem.message.msgState === KestrovaEnums.ChatMessageState.StateNotDelivered
				inverseLayout: true
				Layout.fillWidth: true
				Layout.preferredHeight: Utils.getSizeWithScreenRatio(45)
				icon.source: AppIcons.chatTeardropText
				//: "Re-send"
				text: qsTr("chat_message_send_again")
				// Stays open: the entry goes by itself once the state moves on.
				onClicked: mainItem._core.lSend()
			}
			IconLabelButton {
				objectName: "receptionInfoEntry"
				inverseLayout: true
				Layout.fillWidth: true
				Layout.preferredHeight: Utils.getSizeWithScreenRatio(45)
				icon.source: AppIcons.chatTeardropText
				//: "Reception info"
				text: qsTr("chat_message_reception_info")
				onClicked: {
					mainItem.message.showImdnStatusForMessageRequested()
					optionsMenu.close()
				}
			}
			IconLabelButton {
				objectName: "replyEntry"
				inverseLayout: true
				Layout.fillWidth: true
				Layout.preferredHeight: Utils.getSizeWithScreenRatio(45)
				icon.source: AppIcons.reply
				//: "Reply"
				text: qsTr("chat_message_reply")
				onClicked: {
					mainItem.message.replyToMessageRequested()
					optionsMenu.close()
				}
			}
			IconLabelButton {
				objectName: "copyEntry"
				inverseLayout: true
				Layout.fillWidth: true
				Layout.preferredHeight: Utils.getSizeWithScreenRatio(45)
				icon.source: AppIcons.copy
				//: "Copy selection" / "Copy"
				text: mainItem._selectedText.length > 0 ? qsTr("chat_message_copy_selection") : qsTr("chat_message_copy")
				onClicked: mainItem.copy()
			}
			IconLabelButton {
				objectName: "forwardEntry"
				inverseLayout: true
				Layout.fillWidth: true
				Layout.preferredHeight: Utils.getSizeWithScreenRatio(45)
				icon.source: AppIcons.forward
				//: "Forward"
				text: qsTr("chat_message_forward")
				onClicked: {
					mainItem.message.forwardMessageRequested()
					optionsMenu.close()
				}
			}
			Rectangle {
				Layout.fillWidth: true
				Layout.preferredHeight: 1
				color: DefaultStyle.main2_400
			}
			IconLabelButton {
				objectName: "deleteEntry"
				inverseLayout: true
				Layout.fillWidth: true
				Layout.preferredHeight: Utils.getSizeWithScreenRatio(45)
				icon.source: AppIcons.trashCan
				style: ButtonStyle.hoveredBackgroundRed
				//: "Delete"
				text: qsTr("chat_message_delete")
				onClicked: {
					mainItem.message.messageDeletionRequested()
					optionsMenu.close()
				}
			}
		}
	}
	PopupButton {
		id: emojiButton
		objectName: "emojiButton"
		property bool _keyboardInside: false
		style: ButtonStyle.noBackground
		icon.source: AppIcons.smiley
		enabled: !mainItem._textOnly
		hoverEnabled: true
		MouseArea {
			id: reactionHint
			objectName: "reactionHint"
			anchors.fill: parent
			visible: mainItem._textOnly
			hoverEnabled: true
			acceptedButtons: Qt.NoButton
			Control.ToolTip.visible: mainItem._textOnly && reactionHint.containsMouse
			Control.ToolTip.text: qsTr("chat_text_only_reactions_tooltip")
		}
		popup.onAboutToHide: emojiButton._keyboardInside = emojiButton.popup.activeFocus
		popup.onClosed: if (emojiButton._keyboardInside) mainItem._focusBack(emojiButton)
		popup.contentItem: RowLayout {
			id: strip
			// A row: Left and Right walk it, as Up and Down do.
			Keys.onPressed: event => {
				const forward = event.key === Qt.Key_Right || event.key === Qt.Key_Down
				if (!forward && event.key !== Qt.Key_Left && event.key !== Qt.Key_Up)
					return
				mainItem._step(emojiButton, strip, forward)
				event.accepted = true
			}
			Repeater {
				model: ConstantsCpp.reactionsList
				delegate: Button {
					id: reactionButton
					required property string modelData
					objectName: "quickReaction"
					// A square of its own: the label's measure would count the markup of the emoji font.
					implicitWidth: Utils.getSizeWithScreenRatio(40)
					implicitHeight: Utils.getSizeWithScreenRatio(40)
					leftPadding: 0
					rightPadding: 0
					text: UtilsCpp.encodeEmojiToQmlRichFormat(reactionButton.modelData)
					textFormat: Text.RichText
					background: Rectangle {
						anchors.fill: parent
						objectName: "quickReactionBackground"
						visible: mainItem._ownReaction === reactionButton.modelData
						color: DefaultStyle.grey_200
						radius: reactionButton.width * 4
					}
					onClicked: {
						mainItem.react(reactionButton.modelData)
						emojiButton.close()
					}
				}
			}
			PopupButton {
				id: emojiPickerButton
				objectName: "emojiPickerButton"
				icon.source: AppIcons.plusCircle
				popup.width: Utils.getSizeWithScreenRatio(393)
				popup.height: Utils.getSizeWithScreenRatio(291)
				// Made when it first opens: a picker per message would weigh on every row.
				popup.contentItem: Loader {
					objectName: "emojiPickerLoader"
					active: emojiPickerButton.popup.visible
					sourceComponent: EmojiPicker {
						objectName: "emojiPicker"
						onEmojiClicked: emoji => {
							if (mainItem.message && mainItem.message.chatMessage)
								mainItem.react(emoji)
							emojiPickerButton.close()
							emojiButton.close()
						}
					}
				}
			}
		}
	}
}
