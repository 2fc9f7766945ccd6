import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic as Control
import Kestrova
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// One message of a conversation's history on its sender's side: the sender in groups, the forwarded and reply
// headers, the bubble with the contents, the time, state and countdown, the reactions under it and the actions
// beside it (ChatMessageActions).
Control.Control {
	id: mainItem

	property color backgroundColor
	property bool isFirstMessage: false
	property ChatMessageGui chatMessage: null
	property ChatGui chat: null
	property string searchedTextPart: ""
	readonly property var _core: mainItem.chatMessage ? mainItem.chatMessage.core : null
	property string ownReaction: mainItem._core ? mainItem._core.ownReaction : ""
	property bool isRemoteMessage: mainItem._core ? mainItem._core.isRemoteMessage : false
	property bool isFromChatGroup: mainItem._core ? mainItem._core.isFromChatGroup : false
	property bool isReply: mainItem._core ? mainItem._core.isReply : false
	property bool isForward: mainItem._core ? mainItem._core.isForward : false
	property string replyText: mainItem._core ? mainItem._core.replyText : ""
	property var msgState: mainItem._core ? mainItem._core.messageState : KestrovaEnums.ChatMessageState.StateIdle
	property real maxWidth: mainItem.parent ? mainItem.parent.width : Utils.getSizeWithScreenRatio(300)
	readonly property bool _groupReceived: mainItem.isFromChatGroup && mainItem.isRemoteMessage
	readonly property real _avatarWidth: mainItem._groupReceived ? 26 : 0
	readonly property real _headerMargin: mainItem.isFromChatGroup ? Utils.getSizeWithScreenRatio(9) + mainItem._avatarWidth : 0
	readonly property bool _ephemeral: mainItem._core ? mainItem._core.isEphemeral : false
	property alias chatBubbleContent: chatBubbleContent
	// The actions row is made at the first hover or right click: most rows are never pointed at.
	property bool _actionsWanted: false
	// The current message of a history that has the keyboard: framed, its actions shown. Set by the row.
	property bool keyboardCurrent: false
	// Its controls (file tiles, reactions, actions) are Tab stops: always for a bubble alone, only while it is the
	// current one in a history, so that Tab goes through one message, not all of them.
	property bool keyboardReachable: true
	// Where the keyboard goes back to when a menu opened from the keyboard closes: the history.
	property Item keyboardScope: null
	readonly property var actions: actionsLayout.item
	readonly property var optionsMenu: actionsLayout.item ? actionsLayout.item.optionsMenu : null

	signal messageDeletionRequested()
	signal showReactionsForMessageRequested()
	signal showImdnStatusForMessageRequested()
	signal replyToMessageRequested()
	signal forwardMessageRequested()
	signal endOfVoiceRecordingReached()
	signal requestAutoPlayVoiceRecording()

	function requestHighlight() {
		bubble.highlightWanted = true
		bubble.highlight.opacity = 0.8
		if (!highlightTimer.running)
			highlightTimer.start()
	}
	// A history that reuses its rows hands this one another message: what the user left on the one it showed (its
	// highlight, its open menus, a selection) goes first.
	function resetForReuse() {
		highlightTimer.stop()
		bubble.highlightWanted = false
		const actions = actionsLayout.item
		if (actions) {
			actions.optionsMenu.close()
			actions.emojiButton.close()
		}
		chatBubbleContent.clearSelection()
	}
	function handleDefaultMouseEvent(event) {
		if (event.button !== Qt.RightButton)
			return
		mainItem._actionsWanted = true
		actionsLayout.item.optionsMenu.open()
	}
	// The Menu key or Shift+F10: the options menu, its first entry focused.
	function openActionsByKeyboard() {
		mainItem._actionsWanted = true
		actionsLayout.item.openOptionsByKeyboard()
	}
	function replyLabelText() {
		const core = mainItem._core
		if (!core)
			return ""
		const to = core.repliedToName
		if (mainItem.isRemoteMessage)
			//: "%1 replied to %2"
			return to.length > 0 ? qsTr("chat_message_remote_replied_to").arg(core.fromName).arg(to)
			                     //: "%1 replied to"
			                     : qsTr("chat_message_remote_replied").arg(core.fromName)
		//: "You replied to %1"
		return to.length > 0 ? qsTr("chat_message_user_replied_to").arg(to)
		                     //: "You replied"
		                     : qsTr("chat_message_user_replied")
	}
	// Under a day the time left itself; "Tomorrow" or a day count from a day on.
	function countdownText(seconds) {
		return seconds < 86400 ? UtilsCpp.formatElapsedTime(seconds) : UtilsCpp.formatDuration(seconds * 1000)
	}

	hoverEnabled: true
	leftPadding: mainItem.isRemoteMessage ? Utils.getSizeWithScreenRatio(5) : 0
	rightPadding: 0
	topPadding: 0
	bottomPadding: 0

	Timer {
		id: highlightTimer
		interval: 1000
		onTriggered: if (bubble.highlight) bubble.highlight.opacity = 0
	}

	contentItem: ColumnLayout {
		spacing: Utils.getSizeWithScreenRatio(5)
		Text {
			id: fromNameText
			objectName: "fromNameText"
			visible: mainItem._groupReceived && mainItem.isFirstMessage && !replyLayout.visible
			Layout.alignment: Qt.AlignTop
			Layout.leftMargin: mainItem._headerMargin
			maximumLineCount: 1
			text: fromNameText.visible && mainItem._core ? mainItem._core.fromName : ""
			color: DefaultStyle.main2_500_main
			font.pixelSize: Typography.p4.pixelSize
			font.weight: Typography.p4.weight
		}
		// The headers are made only for a message that has them.
		Loader {
			id: forwardLayout
			objectName: "forwardLayout"
			active: mainItem.isForward
			visible: mainItem.isForward
			Layout.leftMargin: mainItem._headerMargin
			Layout.alignment: mainItem.isRemoteMessage ? Qt.AlignLeft : Qt.AlignRight
			sourceComponent: RowLayout {
				spacing: Utils.getSizeWithScreenRatio(8)
				EffectImage {
					Layout.preferredWidth: Utils.getSizeWithScreenRatio(12)
					Layout.preferredHeight: Utils.getSizeWithScreenRatio(12)
					imageSource: AppIcons.forward
					colorizationColor: DefaultStyle.main2_500_main
				}
				Text {
					//: "Forwarded"
					text: qsTr("chat_message_forwarded")
					color: DefaultStyle.main2_600
					font.pixelSize: Typography.p4.pixelSize
					font.weight: Typography.p4.weight
				}
			}
		}
		Loader {
			id: replyLayout
			objectName: "replyLayout"
			active: mainItem.isReply
			visible: mainItem.isReply
			Layout.leftMargin: mainItem._headerMargin
			Layout.fillWidth: true
			sourceComponent: RowLayout {
				// The quote under the label, which the bubble overlaps.
				readonly property bool quoteShown: replyMessage.visible
				layoutDirection: mainItem.isRemoteMessage ? Qt.LeftToRight : Qt.RightToLeft
				ColumnLayout {
					spacing: Utils.getSizeWithScreenRatio(5)
					// Capped here too: from the quote's cap alone, the column kept the first capped width when
					// the view narrowed.
					Layout.maximumWidth: mainItem.maxWidth - mainItem._avatarWidth
					RowLayout {
						id: replyLabel
						spacing: Utils.getSizeWithScreenRatio(8)
						Layout.fillWidth: false
						Layout.alignment: mainItem.isRemoteMessage ? Qt.AlignLeft : Qt.AlignRight
						EffectImage {
							Layout.preferredWidth: Utils.getSizeWithScreenRatio(12)
							Layout.preferredHeight: Utils.getSizeWithScreenRatio(12)
							imageSource: AppIcons.reply
							colorizationColor: DefaultStyle.main2_500_main
						}
						Text {
							objectName: "replyLabelText"
							text: mainItem.replyLabelText()
							horizontalAlignment: mainItem.isRemoteMessage ? Text.AlignLeft : Text.AlignRight
							color: DefaultStyle.main2_600
							font.pixelSize: Typography.p4.pixelSize
							font.weight: Typography.p4.weight
						}
					}
					Control.Control {
						id: replyMessage
						objectName: "replyMessage"
						visible: mainItem.replyText.length > 0
						topPadding: Utils.getSizeWithScreenRatio(12)
						bottomPadding: Utils.getSizeWithScreenRatio(19)
						leftPadding: Utils.getSizeWithScreenRatio(18)
						rightPadding: Utils.getSizeWithScreenRatio(18)
						Layout.alignment: mainItem.isRemoteMessage ? Qt.AlignLeft : Qt.AlignRight
						Layout.preferredWidth: Math.min(replyMessage.implicitWidth, mainItem.maxWidth - mainItem._avatarWidth)
						background: Rectangle {
							color: DefaultStyle.grey_200
							radius: Utils.getSizeWithScreenRatio(16)
						}
						contentItem: Text {
							text: mainItem.replyText
							wrapMode: Text.Wrap
							color: DefaultStyle.main2_800
							font.pixelSize: Typography.p1.pixelSize
							font.weight: Typography.p1.weight
						}
					}
				}
				Item {
					Layout.fillWidth: true
				}
			}
		}
		// The bubble on its sender's side, the actions beside it on the inner side, placed by bindings rather than
		// by a row layout: a row reused from a message of the other side was not always arranged again (its new
		// direction and sizes kept the old places) when it came into view.
		Item {
			id: bubbleLayout
			objectName: "bubbleLayout"
			readonly property real _bubbleMargin: mainItem.isFromChatGroup ? Utils.getSizeWithScreenRatio(9) : 0
			readonly property real _actionsMargin: Utils.getSizeWithScreenRatio(8)
			z: replyLayout.z + 1
			Layout.fillWidth: true
			Layout.topMargin: replyLayout.item && replyLayout.item.quoteShown ? Utils.getSizeWithScreenRatio(-20) : 0
			implicitWidth: mainItem._avatarWidth + bubbleLayout._bubbleMargin + bubbleContainer.width
			implicitHeight: Math.max(avatar.height, bubbleContainer.height, actionsLayout.visible ? actionsLayout.height : 0)
			Loader {
				id: avatar
				objectName: "avatar"
				active: mainItem._groupReceived
				visible: avatar.active
				width: mainItem._avatarWidth
				height: avatar.active ? 26 : 0
				sourceComponent: Avatar {
					width: 26
					height: 26
					_address: mainItem._core ? mainItem._core.fromAddress : ""
				}
			}
			Item {
				id: bubbleContainer
				objectName: "bubbleContainer"
				x: Math.round(mainItem.isRemoteMessage ? mainItem._avatarWidth + bubbleLayout._bubbleMargin
				                                       : bubbleLayout.width - bubbleContainer.width)
				y: Math.round((bubbleLayout.height - bubbleContainer.height) / 2)
				// The bubble, and the reactions hanging under it when there are some.
				width: reactionsButton.visible ? Math.max(chatBubble.width, reactionsButton.width) : chatBubble.width
				height: reactionsButton.visible ? reactionsButton.y + reactionsButton.height : chatBubble.height
				Control.Control {
					id: chatBubble
					objectName: "chatBubble"
					topPadding: Utils.getSizeWithScreenRatio(12)
					bottomPadding: Utils.getSizeWithScreenRatio(6)
					leftPadding: Utils.getSizeWithScreenRatio(18)
					rightPadding: Utils.getSizeWithScreenRatio(18)
					width: Math.min(chatBubble.implicitWidth, mainItem.maxWidth - mainItem._avatarWidth)
					MouseArea {
						id: defaultMouseArea
						anchors.fill: parent
						acceptedButtons: Qt.RightButton
						onClicked: mouse => mainItem.handleDefaultMouseEvent(mouse)
					}
					background: ChatMessageBubble {
						id: bubble
						color: mainItem.backgroundColor
						squareTopLeft: mainItem.isFirstMessage && mainItem.isRemoteMessage
						squareBottomRight: mainItem.isFirstMessage && !mainItem.isRemoteMessage
						keyboardFrame: mainItem.keyboardCurrent
					}
					contentItem: ColumnLayout {
						spacing: Utils.getSizeWithScreenRatio(5)
						ChatMessageContent {
							id: chatBubbleContent
							objectName: "chatBubbleContent"
							Layout.fillWidth: true
							Layout.fillHeight: true
							chatGui: mainItem.chat
							searchedTextPart: mainItem.searchedTextPart
							chatMessageGui: mainItem.chatMessage
							keyboardReachable: mainItem.keyboardReachable
							maxWidth: Math.trunc(mainItem.maxWidth)
							onMouseEvent: event => mainItem.handleDefaultMouseEvent(event)
							onEndOfVoiceRecordingReached: mainItem.endOfVoiceRecordingReached()
						}
						ChatMessageStatusRow {
							message: mainItem
						}
					}
				}
				ChatMessageReactions {
					id: reactionsButton
					message: mainItem
					anchors.top: chatBubble.bottom
					anchors.topMargin: Utils.getSizeWithScreenRatio(-6)
					anchors.left: mainItem.isRemoteMessage ? undefined : chatBubble.left
					anchors.right: mainItem.isRemoteMessage ? chatBubble.right : undefined
				}
			}
			Loader {
				id: actionsLayout
				objectName: "actionsLayout"
				active: mainItem._actionsWanted
				visible: actionsLayout.item !== null
				         && (mainItem.hovered || actionsLayout.item.popupOpen || actionsLayout.item.optionsMenu.hovered
				             || actionsLayout.item.emojiButton.hovered || mainItem.keyboardCurrent
				             || actionsLayout.item.focusInside)
				anchors.left: mainItem.isRemoteMessage ? bubbleContainer.right : undefined
				anchors.leftMargin: bubbleLayout._actionsMargin
				anchors.right: mainItem.isRemoteMessage ? undefined : bubbleContainer.left
				anchors.rightMargin: bubbleLayout._bubbleMargin + bubbleLayout._actionsMargin
				anchors.verticalCenter: bubbleLayout.verticalCenter
				sourceComponent: ChatMessageActions {
					message: mainItem
				}
			}
		}
	}
	onHoveredChanged: if (mainItem.hovered) mainItem._actionsWanted = true
	onKeyboardCurrentChanged: if (mainItem.keyboardCurrent) mainItem._actionsWanted = true
	onRequestAutoPlayVoiceRecording: chatBubbleContent.requestAutoPlayVoiceRecording()
}
