import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic as Control
import Kestrova
import UtilsCpp
import SettingsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The information page of a conversation's details panel: who or what it is, the quick actions, a group's
// participants, the shared files and the other actions. Other pages are asked for through the signals.
ColumnLayout {
	id: mainItem
	objectName: "conversationInfos"

	property ChatGui chatGui: null
	property var contactObj: mainItem.chatGui ? UtilsCpp.findFriendByAddress(mainItem.chatGui.core.peerAddress) : null
	property FriendGui contact: mainItem.contactObj && mainItem.contactObj.value ? mainItem.contactObj.value : null
	property bool isAppFriend: !!mainItem.contact && !!mainItem.contact.core && mainItem.contact.core.isAppFriend
	property bool isGroup: !!mainItem.chatGui && mainItem.chatGui.core.isGroupChat

	signal ephemeralSettingsRequested()
	signal showSharedFilesRequested(bool showMedias)
	signal manageParticipantsRequested()
	signal oneOneCall(bool video)
	signal groupCall()

	readonly property var _core: mainItem.chatGui ? mainItem.chatGui.core : null
	readonly property bool _readOnly: !!mainItem._core && mainItem._core.isReadOnly
	// Ephemeral messages need the demo service's chat server: a conversation that carries text only says so.
	readonly property bool _textOnly: !!mainItem._core && mainItem._core.textOnly
	readonly property alias participantLoader: participantLoader
	readonly property alias debugButton: debugButton
	readonly property alias otherActions: otherActions
	//: "Call"
	readonly property string _callText: qsTr("one_one_infos_call")
	//: "Mute"
	readonly property string _muteText: qsTr("one_one_infos_mute")
	//: "Unmute"
	readonly property string _unmuteText: qsTr("one_one_infos_unmute")
	//: "Schedule a meeting"
	readonly property string _meetingText: qsTr("group_infos_meeting")
	//: "Show contact"
	readonly property string _showContactText: qsTr("one_one_infos_open_contact")
	//: "Create contact"
	readonly property string _createContactText: qsTr("one_one_infos_create_contact")

	spacing: 0

	// The window that shows the page, when it offers the function, else the main window.
	function _window(name) {
		const held = mainItem.Window.window
		return held && typeof held[name] === "function" ? held : UtilsCpp.getMainWindow()
	}
	// Only Confirm sends; Cancel, Escape or a dialog closed otherwise send nothing. The answer may come once the
	// page is gone (the panel closed meanwhile): it reads nothing of the page.
	function _confirm(title, text, request) {
		const core = mainItem._core
		const window = mainItem._window("showConfirmationLambdaPopup")
		if (!core || !window)
			return
		window.showConfirmationLambdaPopup(title, text, "", function (answer) {
			if (answer === 1 || answer === true)
				core[request]()
		})
	}
	function _contactAction() {
		const core = mainItem._core
		if (!core)
			return
		if (mainItem.isGroup) {
			const main = UtilsCpp.getMainWindow()
			if (main)
				main.scheduleMeeting(core.title, core.participantsAddresses)
		} else if (mainItem.isAppFriend) {
			const window = mainItem._window("displayContactPage")
			if (window)
				window.displayContactPage(mainItem.contact.core.defaultAddress)
		} else {
			const window = mainItem._window("displayCreateContactPage")
			if (window)
				window.displayCreateContactPage("", core.peerAddress)
		}
	}
	function _ephemeralText(onText, offText) {
		const core = mainItem._core
		return core && core.ephemeralEnabled ? onText + UtilsCpp.getEphemeralFormatedTime(core.ephemeralLifetime) : offText
	}

	// A new list makes the section anew: the count, the rows and the section's height follow, expanded again.
	Connections {
		target: mainItem._core
		enabled: !!mainItem._core
		function onParticipantsChanged() {
			participantLoader.active = false
			participantLoader.active = Qt.binding(() => mainItem.isGroup)
		}
	}

	Item {
		objectName: "avatarBox"
		Layout.alignment: Qt.AlignHCenter
		Layout.preferredWidth: Utils.getSizeWithScreenRatio(100)
		Layout.preferredHeight: Utils.getSizeWithScreenRatio(100)
		Avatar {
			objectName: "conversationAvatar"
			anchors.fill: parent
			contact: mainItem.contact
			displayNameVal: mainItem._core ? mainItem._core.avatarUri : ""
			secured: !!mainItem._core && mainItem._core.isSecured
		}
		// The room's own address, for those who hold the right button down on the corner.
		PopupButton {
			id: debugButton
			objectName: "debugButton"
			anchors.top: parent.top
			anchors.right: parent.right
			icon.source: ""
			shadowEnabled: false
			backgroundColor: "transparent"
			activeFocusOnTab: false
			popup.contentItem: RowLayout {
				spacing: Utils.getSizeWithScreenRatio(5)
				Text {
					id: chatroomaddress
					objectName: "chatroomaddress"
					text: mainItem._core && mainItem._core.chatRoomAddress ? mainItem._core.chatRoomAddress : ""
					font: Typography.p3
					color: DefaultStyle.main2_700
				}
				SmallButton {
					objectName: "copyRoomAddressButton"
					style: ButtonStyle.noBackground
					icon.source: AppIcons.copy
					Accessible.name: qsTr("group_infos_copy_sip_address")
					onClicked: {
						UtilsCpp.copyToClipboard(chatroomaddress.text)
						debugButton.close()
					}
				}
			}
		}
		MouseArea {
			objectName: "debugArea"
			anchors.fill: debugButton
			acceptedButtons: Qt.LeftButton | Qt.RightButton
			onPressAndHold: mouse => {
				if (mouse.button === Qt.RightButton)
					debugButton.open()
			}
		}
	}

	Loader {
		objectName: "titleLoader"
		Layout.alignment: Qt.AlignHCenter
		Layout.topMargin: Utils.getSizeWithScreenRatio(11)
		Layout.maximumWidth: mainItem.width
		sourceComponent: mainItem.isGroup ? subjectComponent : titleComponent
	}
	Component {
		id: titleComponent
		Text {
			objectName: "conversationTitle"
			width: Math.min(implicitWidth, mainItem.width)
			horizontalAlignment: Text.AlignHCenter
			maximumLineCount: 2
			text: mainItem._core ? mainItem._core.title : ""
			font: Typography.p1
			color: DefaultStyle.main2_700
		}
	}
	Component {
		id: subjectComponent
		ChatInfoSubjectEditor {
			chatGui: mainItem.chatGui
		}
	}

	Text {
		objectName: "addressLine"
		Layout.alignment: Qt.AlignHCenter
		Layout.topMargin: Utils.getSizeWithScreenRatio(5)
		Layout.maximumWidth: mainItem.width
		horizontalAlignment: Text.AlignHCenter
		maximumLineCount: 1
		readonly property string peer: mainItem._core && !mainItem.isGroup ? mainItem._core.peerAddress : ""
		text: SettingsCpp.hideSipAddresses ? UtilsCpp.getUsername(peer) : peer
		font: Typography.p3
		color: DefaultStyle.main2_700
	}
	Text {
		objectName: "presenceLine"
		visible: !!mainItem.contact
		Layout.alignment: Qt.AlignHCenter
		Layout.topMargin: Utils.getSizeWithScreenRatio(5)
		text: mainItem.contact && mainItem.contact.core ? mainItem.contact.core.presenceStatus : ""
		color: mainItem.contact && mainItem.contact.core ? mainItem.contact.core.presenceColor : DefaultStyle.main2_700
		font: Typography.p3
	}

	ConversationInfosActions {
		objectName: "actionRow"
		visible: !mainItem._readOnly
		Layout.alignment: Qt.AlignHCenter
		Layout.topMargin: Utils.getSizeWithScreenRatio(30)
		Layout.preferredHeight: Utils.getSizeWithScreenRatio(110)
		Layout.minimumHeight: Utils.getSizeWithScreenRatio(110)
		infos: mainItem
	}

	Flickable {
		id: flickable
		objectName: "infosFlickable"
		Layout.fillWidth: true
		Layout.fillHeight: true
		Layout.preferredHeight: flickable.contentHeight
		Layout.topMargin: Utils.getSizeWithScreenRatio(30)
		Layout.leftMargin: Utils.getSizeWithScreenRatio(15)
		clip: true
		contentWidth: flickable.width
		contentHeight: sections.implicitHeight
		boundsBehavior: Flickable.StopAtBounds
		Control.ScrollBar.vertical: ScrollBar {
			id: scrollbar
			objectName: "infosScrollBar"
			policy: flickable.contentHeight > flickable.height ? Control.ScrollBar.AlwaysOn : Control.ScrollBar.AlwaysOff
			visible: flickable.contentHeight > flickable.height
		}
		ColumnLayout {
			id: sections
			width: flickable.width - scrollbar.width - Utils.getSizeWithScreenRatio(5)
			spacing: 0
			Loader {
				id: participantLoader
				objectName: "participantLoader"
				Layout.fillWidth: true
				active: mainItem.isGroup
				visible: participantLoader.active
				sourceComponent: GroupChatInfoParticipants {
					//: "Participants (%1)"
					title: qsTr("group_infos_participants").arg(participants.length)
					participants: mainItem._core ? mainItem._core.participants : []
					chatGui: mainItem.chatGui
					onManageParticipantsRequested: mainItem.manageParticipantsRequested()
				}
			}
			ChatInfoActionsGroup {
				objectName: "mediaActions"
				Layout.fillWidth: true
				Layout.topMargin: Utils.getSizeWithScreenRatio(30)
				//: "Medias & documents"
				title: qsTr("group_infos_media_docs")
				entries: [{
					icon: AppIcons.photo,
					visible: true,
					//: "Shared medias"
					text: qsTr("group_infos_shared_medias"),
					color: DefaultStyle.main2_600,
					showRightArrow: true,
					action: () => mainItem.showSharedFilesRequested(true)
				}, {
					icon: AppIcons.pdf,
					visible: true,
					//: "Shared documents"
					text: qsTr("group_infos_shared_docs"),
					color: DefaultStyle.main2_600,
					showRightArrow: true,
					action: () => mainItem.showSharedFilesRequested(false)
				}]
			}
			ChatInfoActionsGroup {
				id: otherActions
				objectName: "otherActions"
				Layout.fillWidth: true
				Layout.topMargin: Utils.getSizeWithScreenRatio(17)
				//: "Other actions"
				title: qsTr("group_infos_other_actions")
				entries: mainItem.isGroup ? mainItem._groupEntries() : mainItem._oneOneEntries()
			}
		}
	}
	Item {
		Layout.fillHeight: true
		Layout.preferredHeight: Utils.getSizeWithScreenRatio(50)
	}

	// Read inside the bindings above, so a change of the read-only state or of the ephemeral state or
	// lifetime gives a new list.
	function _ephemeralEntry(onText, offText) {
		return {
			icon: AppIcons.clockCountDown,
			visible: !mainItem._readOnly,
			text: mainItem._ephemeralText(onText, offText),
			color: DefaultStyle.main2_600,
			showRightArrow: false,
			disabledReason: mainItem._textOnly ? qsTr("chat_text_only_ephemeral_tooltip") : "",
			action: () => mainItem.ephemeralSettingsRequested()
		}
	}
	function _groupEntries() {
		return [
			//: "Ephemeral messages : " / "Enable ephemeral messages"
			mainItem._ephemeralEntry(qsTr("group_infos_ephemerals"), qsTr("group_infos_enable_ephemerals")), {
				icon: AppIcons.signOut,
				visible: !mainItem._readOnly,
				//: "Leave Chat Room"
				text: qsTr("group_infos_leave_room"),
				color: DefaultStyle.main2_600,
				showRightArrow: false,
				//: "Leave Chat Room ?"
				action: () => mainItem._confirm(qsTr("group_infos_leave_room_toast_title"),
				                                //: "All the messages will be removed from the chat room. Do you want to continue ?"
				                                qsTr("group_infos_leave_room_toast_message"), "lLeave")
			}, {
				icon: AppIcons.trashCan,
				visible: true,
				//: "Delete history"
				text: qsTr("group_infos_delete_history"),
				color: DefaultStyle.danger_500_main,
				showRightArrow: false,
				//: "Delete history ?"
				action: () => mainItem._confirm(qsTr("group_infos_delete_history_toast_title"),
				                                //: "All the messages will be removed from the chat room. Do you want to continue ?"
				                                qsTr("group_infos_delete_history_toast_message"), "lDeleteHistory")
			}]
	}
	function _oneOneEntries() {
		return [
			//: "Ephemeral messages : " / "Enable ephemeral messages"
			mainItem._ephemeralEntry(qsTr("one_one_infos_ephemerals"), qsTr("one_one_infos_enable_ephemerals")), {
				icon: AppIcons.trashCan,
				visible: true,
				//: "Delete history"
				text: qsTr("one_one_infos_delete_history"),
				color: DefaultStyle.danger_500_main,
				showRightArrow: false,
				//: "Delete history ?"
				action: () => mainItem._confirm(qsTr("one_one_infos_delete_history_toast_title"),
				                                //: "All the messages will be removed from the chat room. Do you want to continue ?"
				                                qsTr("one_one_infos_delete_history_toast_message"), "lDeleteHistory")
			}]
	}
}
