import QtQuick
import QtQuick.Layouts
import Kestrova
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The desktop notification of received messages: the conversation, who wrote, what. A click opens the
// conversation, which closes every window of it.
DesktopPopup {
	id: mainItem

	// {message, remoteAddress, chatRoomName, chatRoomAddress, avatarUri, isGroupChat, chat}, set by the notifier.
	property var notificationData: ({})
	signal deleteNotification(var notification)

	readonly property ChatGui chat: mainItem.notificationData && mainItem.notificationData.chat
	                                ? mainItem.notificationData.chat : null
	function field(name) {
		return mainItem.notificationData && mainItem.notificationData[name] ? String(mainItem.notificationData[name]) : ""
	}
	readonly property string message: field("message")
	readonly property string chatRoomName: field("chatRoomName")
	readonly property string remoteAddress: field("remoteAddress")
	readonly property string avatarUri: field("avatarUri")
	readonly property bool isGroupChat: mainItem.notificationData ? mainItem.notificationData.isGroupChat === true : false

	Connections {
		target: mainItem.chat ? mainItem.chat.core : null
		function onMessageOpen() {
			mainItem.deleteNotification(mainItem)
		}
	}

	Rectangle {
		id: card
		objectName: "messageCard"
		width: Utils.getSizeWithScreenRatio(380)
		height: content.implicitHeight + 2 * Utils.getSizeWithScreenRatio(16)
		radius: Utils.getSizeWithScreenRatio(16)
		color: DefaultStyle.grey_0
		border.width: Utils.getSizeWithScreenRatio(1)
		border.color: DefaultStyle.main2_200
		Accessible.role: Accessible.AlertMessage
		Accessible.name: "%1, %2".arg(mainItem.chatRoomName).arg(mainItem.message)

		MouseArea {
			objectName: "openArea"
			anchors.fill: parent
			cursorShape: Qt.PointingHandCursor
			onClicked: if (mainItem.chat) UtilsCpp.openChat(mainItem.chat)
		}

		RowLayout {
			id: content
			anchors.fill: parent
			anchors.margins: Utils.getSizeWithScreenRatio(16)
			spacing: Utils.getSizeWithScreenRatio(14)
			Avatar {
				Layout.preferredWidth: Utils.getSizeWithScreenRatio(56)
				Layout.preferredHeight: Utils.getSizeWithScreenRatio(56)
				Layout.alignment: Qt.AlignTop
				displayNameVal: mainItem.avatarUri
			}
			ColumnLayout {
				Layout.fillWidth: true
				spacing: Utils.getSizeWithScreenRatio(4)
				RowLayout {
					Layout.fillWidth: true
					spacing: Utils.getSizeWithScreenRatio(8)
					Text {
						objectName: "chatRoomName"
						Layout.fillWidth: true
						maximumLineCount: 1
						text: mainItem.chatRoomName
						color: DefaultStyle.main2_700
						font: Typography.h4
					}
					Button {
						objectName: "closeButton"
						Layout.preferredWidth: Utils.getSizeWithScreenRatio(20)
						Layout.preferredHeight: Utils.getSizeWithScreenRatio(20)
						Layout.alignment: Qt.AlignTop
						padding: 0
						focusPolicy: Qt.NoFocus
						activeFocusOnTab: false
						style: ButtonStyle.noBackground
						icon.source: AppIcons.closeX
						icon.width: Utils.getSizeWithScreenRatio(16)
						icon.height: Utils.getSizeWithScreenRatio(16)
						Accessible.name: qsTr("message_notification_close")
						onClicked: mainItem.deleteNotification(mainItem)
					}
				}
				// A group names who wrote; a one-to-one conversation is named after them already.
				Text {
					objectName: "sender"
					Layout.fillWidth: true
					visible: mainItem.isGroupChat && mainItem.remoteAddress.length > 0
					maximumLineCount: 1
					text: mainItem.isGroupChat ? mainItem.remoteAddress : ""
					color: DefaultStyle.main2_500_main
					font: Typography.p3
				}
				Text {
					objectName: "messageText"
					Layout.fillWidth: true
					maximumLineCount: 2
					text: mainItem.message
					color: DefaultStyle.main2_600
					font: Typography.p1
				}
			}
		}
	}
}
