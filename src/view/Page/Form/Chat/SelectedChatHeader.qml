import QtQuick
import QtQuick.Controls.Basic as Control
import QtQuick.Layouts
import Kestrova
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The conversation view's header: who the conversation is with, its marks and actions, and the row that searches
// its history. The calls window shows it in its side panel's header.
ColumnLayout {
	id: mainItem
	objectName: "chatHeader"

	// The SelectedChatView it belongs to.
	property var view
	readonly property var chatCore: mainItem.view && mainItem.view.chat ? mainItem.view.chat.core : null
	readonly property bool inCall: !!mainItem.view && !!mainItem.view.call
	readonly property alias searchBarLayout: searchBarLayout
	readonly property alias chatMessagesSearchBar: chatMessagesSearchBar
	readonly property alias searchInHistoryButton: searchInHistoryButton
	readonly property alias detailsPanelButton: detailsPanelButton

	signal searchRequested(bool forward)
	signal searchClosed()

	spacing: searchBarLayout.visible ? Utils.getSizeWithScreenRatio(9) : 0

	RowLayout {
		objectName: "identityRow"
		Layout.fillWidth: true
		spacing: Utils.getSizeWithScreenRatio(12)
		Avatar {
			objectName: "chatAvatar"
			Layout.preferredWidth: Utils.getSizeWithScreenRatio(45)
			Layout.preferredHeight: Utils.getSizeWithScreenRatio(45)
			_address: mainItem.chatCore ? mainItem.chatCore.peerAddress : ""
			contact: mainItem.view ? mainItem.view.contact : null
			displayNameVal: mainItem.chatCore ? mainItem.chatCore.avatarUri : ""
			secured: !!mainItem.chatCore && mainItem.chatCore.isSecured
		}
		ColumnLayout {
			// Whatever room the buttons leave: a long title is cut, never pushes them out.
			Layout.fillWidth: true
			Layout.minimumWidth: 0
			Layout.preferredWidth: 0
			spacing: Utils.getSizeWithScreenRatio(2)
			RowLayout {
				Layout.fillWidth: true
				spacing: Utils.getSizeWithScreenRatio(8)
				Text {
					objectName: "chatHeaderTitle"
					Layout.fillWidth: true
					text: mainItem.chatCore ? mainItem.chatCore.title : ""
					maximumLineCount: 1
					elide: Text.ElideRight
					color: DefaultStyle.main2_600
					font.pixelSize: Typography.h4.pixelSize
					font.weight: 400
				}
				EffectImage {
					objectName: "unencryptedMark"
					visible: !!mainItem.view && mainItem.view.showEncryptedInfo && !!mainItem.chatCore
					         && !mainItem.chatCore.isEncrypted
					Layout.preferredWidth: Utils.getSizeWithScreenRatio(14)
					Layout.preferredHeight: Utils.getSizeWithScreenRatio(14)
					imageSource: AppIcons.lockSimpleOpen
					colorizationColor: DefaultStyle.warning_700
				}
				EffectImage {
					objectName: "mutedMark"
					visible: !!mainItem.chatCore && mainItem.chatCore.muted
					Layout.alignment: Qt.AlignVCenter
					Layout.preferredWidth: Utils.getSizeWithScreenRatio(20)
					Layout.preferredHeight: Utils.getSizeWithScreenRatio(20)
					imageSource: AppIcons.bellSlash
					colorizationColor: DefaultStyle.main1_500_main
				}
			}
			RowLayout {
				objectName: "ephemeralLine"
				visible: !!mainItem.chatCore && mainItem.chatCore.ephemeralEnabled
				spacing: Utils.getSizeWithScreenRatio(5)
				EffectImage {
					Layout.preferredWidth: Utils.getSizeWithScreenRatio(14)
					Layout.preferredHeight: Utils.getSizeWithScreenRatio(14)
					imageSource: AppIcons.clockCountDown
					colorizationColor: DefaultStyle.main1_500_main
				}
				Text {
					objectName: "ephemeralText"
					text: mainItem.chatCore && mainItem.chatCore.ephemeralEnabled
					      ? UtilsCpp.getEphemeralFormatedTime(mainItem.chatCore.ephemeralLifetime) : ""
					color: DefaultStyle.main1_500_main
					font.pixelSize: Typography.p3.pixelSize
					font.weight: Typography.p3.weight
				}
			}
		}
		RowLayout {
			objectName: "actionButtons"
			spacing: Utils.getSizeWithScreenRatio(16)
			RoundButton {
				id: callButton
				objectName: "callButton"
				visible: !mainItem.inCall && !!mainItem.chatCore && !mainItem.chatCore.isReadOnly
				style: ButtonStyle.noBackground
				icon.source: AppIcons.phone
				//: "Call"
				Accessible.name: qsTr("chat_view_call_accessible_name")
				onPressed: {
					if (mainItem.chatCore.isGroupChat)
						mainItem.view.groupCall()
					else
						mainItem.view.oneOneCall(false)
				}
			}
			RoundButton {
				id: searchInHistoryButton
				objectName: "searchInHistoryButton"
				style: ButtonStyle.noBackground
				icon.source: AppIcons.search
				checkable: true
				checkedImageColor: DefaultStyle.main1_500_main
				//: "Search in the history"
				Accessible.name: qsTr("chat_view_search_accessible_name")
				// However the row goes (close, Escape, this toggle, another conversation), the search goes with it:
				// its matches stayed bold with no row left to end them.
				onCheckedChanged: if (!searchInHistoryButton.checked) mainItem.searchClosed()
			}
			RoundButton {
				id: videoCallButton
				objectName: "videoCallButton"
				visible: !mainItem.inCall && !!mainItem.chatCore && !mainItem.chatCore.isGroupChat
				style: ButtonStyle.noBackground
				icon.source: AppIcons.videoCamera
				//: "Video call"
				Accessible.name: qsTr("chat_view_video_call_accessible_name")
				onPressed: mainItem.view.oneOneCall(true)
			}
			RoundButton {
				id: detailsPanelButton
				objectName: "detailsPanelButton"
				visible: !mainItem.inCall
				style: ButtonStyle.noBackground
				icon.source: AppIcons.info
				checkable: true
				checkedImageColor: DefaultStyle.main1_500_main
				//: "Conversation details"
				Accessible.name: qsTr("chat_view_details_accessible_name")
			}
		}
	}

	RowLayout {
		id: searchBarLayout
		objectName: "searchBarLayout"
		Layout.fillWidth: true
		Layout.preferredHeight: Utils.getSizeWithScreenRatio(65)
		visible: searchInHistoryButton.checked
		spacing: Utils.getSizeWithScreenRatio(50)
		onVisibleChanged: {
			if (searchBarLayout.visible)
				chatMessagesSearchBar.forceActiveFocus()
			else
				chatMessagesSearchBar.clearText()
		}
		SearchBar {
			id: chatMessagesSearchBar
			objectName: "chatMessagesSearchBar"
			Layout.fillWidth: true
			Layout.rightMargin: Utils.getSizeWithScreenRatio(10)
			delaySearch: false
			Keys.onPressed: event => {
				if (event.key === Qt.Key_Escape) {
					searchInHistoryButton.checked = false
					event.accepted = true
				} else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
					mainItem.searchRequested(!(event.modifiers & Qt.ShiftModifier))
					event.accepted = true
				}
			}
		}
		RowLayout {
			spacing: Utils.getSizeWithScreenRatio(10)
			RoundButton {
				objectName: "searchUpButton"
				style: ButtonStyle.noBackground
				icon.source: AppIcons.upArrow
				//: "Previous result"
				Accessible.name: qsTr("chat_view_search_previous_accessible_name")
				onClicked: mainItem.searchRequested(false)
			}
			RoundButton {
				objectName: "searchDownButton"
				style: ButtonStyle.noBackground
				icon.source: AppIcons.downArrow
				//: "Next result"
				Accessible.name: qsTr("chat_view_search_next_accessible_name")
				onClicked: mainItem.searchRequested(true)
			}
		}
		RoundButton {
			objectName: "searchCloseButton"
			Layout.rightMargin: Utils.getSizeWithScreenRatio(20)
			style: ButtonStyle.noBackground
			icon.source: AppIcons.closeX
			//: "Close the search"
			Accessible.name: qsTr("chat_view_search_close_accessible_name")
			onClicked: searchInHistoryButton.checked = false
		}
	}
}
