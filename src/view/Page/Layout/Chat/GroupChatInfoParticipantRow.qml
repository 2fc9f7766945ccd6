import QtQuick
import QtQuick.Layouts
import Kestrova
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// One participant of a group's list: avatar, name, admin mark and the menu. The requests go through the list,
// by the participant's address; the user's own row offers neither admin rights nor removal.
RowLayout {
	id: mainItem

	property var participantGui: null
	// The GroupChatInfoParticipants that holds the row.
	property var list: null
	readonly property var _core: mainItem.participantGui ? mainItem.participantGui.core : null
	readonly property string sipAddress: mainItem._core ? mainItem._core.sipAddress : ""
	readonly property string displayName: mainItem._core ? mainItem._core.displayName : ""
	readonly property bool isAdmin: !!mainItem._core && mainItem._core.isAdmin
	// The list ends with the user's own participant: that row is the user's whatever the account reports.
	property bool last: false
	readonly property bool isMe: mainItem.last || (!!mainItem._core && mainItem._core.isMe)
	property var contactObj: mainItem.sipAddress.length > 0 ? UtilsCpp.findFriendByAddress(mainItem.sipAddress) : null
	readonly property var contact: mainItem.contactObj && mainItem.contactObj.value ? mainItem.contactObj.value : null
	readonly property bool isAppFriend: !!mainItem.contact && !!mainItem.contact.core && mainItem.contact.core.isAppFriend
	readonly property bool canManage: !!mainItem.list && mainItem.list.isGroupEditable && !mainItem.isMe
	readonly property alias menu: menu

	objectName: "participantRow"
	Layout.leftMargin: Utils.getSizeWithScreenRatio(17)
	Layout.rightMargin: Utils.getSizeWithScreenRatio(10)
	spacing: Utils.getSizeWithScreenRatio(10)

	Avatar {
		objectName: "participantAvatar"
		Layout.preferredWidth: Utils.getSizeWithScreenRatio(45)
		Layout.preferredHeight: Utils.getSizeWithScreenRatio(45)
		contact: mainItem.contact
		displayNameVal: mainItem.displayName
	}
	ColumnLayout {
		Layout.fillWidth: true
		Layout.preferredHeight: Utils.getSizeWithScreenRatio(56)
		spacing: 0
		Item {
			Layout.fillHeight: true
		}
		Text {
			objectName: "participantName"
			Layout.fillWidth: true
			text: mainItem.displayName
			font: Typography.p1
			color: DefaultStyle.main2_700
			maximumLineCount: 1
		}
		Text {
			objectName: "participantAdmin"
			visible: mainItem.isAdmin
			//: "Admin"
			text: qsTr("group_infos_participant_is_admin")
			font: Typography.p3
			color: DefaultStyle.main2_500_main
		}
		Item {
			Layout.fillHeight: true
		}
	}
	PopupButton {
		id: menu
		objectName: "participantMenu"
		popUpTitle: mainItem.displayName
		popup.contentItem: ColumnLayout {
			spacing: 0
			Keys.onPressed: event => {
				if (event.key === Qt.Key_Left || event.key === Qt.Key_Escape) {
					menu.close()
					event.accepted = true
				}
			}
			IconLabelButton {
				objectName: "contactEntry"
				Layout.fillWidth: true
				style: ButtonStyle.noBackground
				icon.source: mainItem.isAppFriend ? AppIcons.adressBook : AppIcons.plusCircle
				icon.width: Utils.getSizeWithScreenRatio(32)
				icon.height: Utils.getSizeWithScreenRatio(32)
				textSize: Utils.getSizeWithScreenRatio(14)
				//: "Show contact" / "Add to contacts"
				text: mainItem.isAppFriend ? qsTr("menu_see_existing_contact") : qsTr("menu_add_address_to_contacts")
				onClicked: {
					const address = mainItem.sipAddress
					const known = mainItem.isAppFriend
					menu.close()
					if (mainItem.list)
						mainItem.list.showContact(address, known)
				}
			}
			IconLabelButton {
				objectName: "adminEntry"
				visible: mainItem.canManage
				Layout.fillWidth: true
				style: ButtonStyle.noBackground
				icon.source: AppIcons.profile
				icon.width: Utils.getSizeWithScreenRatio(32)
				icon.height: Utils.getSizeWithScreenRatio(32)
				textSize: Utils.getSizeWithScreenRatio(14)
				//: "Remove admin rights" / "Give admin rights"
				text: mainItem.isAdmin ? qsTr("group_infos_remove_admin_rights") : qsTr("group_infos_give_admin_rights")
				onClicked: {
					const address = mainItem.sipAddress
					const list = mainItem.list
					menu.close()
					if (list)
						list.toggleAdmin(address)
				}
			}
			IconLabelButton {
				objectName: "copyEntry"
				Layout.fillWidth: true
				style: ButtonStyle.noBackground
				icon.source: AppIcons.copy
				icon.width: Utils.getSizeWithScreenRatio(32)
				icon.height: Utils.getSizeWithScreenRatio(32)
				textSize: Utils.getSizeWithScreenRatio(14)
				//: "Copy SIP Address"
				text: qsTr("group_infos_copy_sip_address")
				onClicked: {
					const address = mainItem.sipAddress
					menu.close()
					UtilsCpp.copyToClipboard(address)
				}
			}
			Rectangle {
				objectName: "removalSeparator"
				visible: removalEntry.visible
				Layout.fillWidth: true
				Layout.leftMargin: Utils.getSizeWithScreenRatio(17)
				Layout.preferredHeight: Utils.getSizeWithScreenRatio(1)
				color: DefaultStyle.main2_200
			}
			IconLabelButton {
				id: removalEntry
				objectName: "removalEntry"
				visible: mainItem.canManage
				Layout.fillWidth: true
				style: ButtonStyle.hoveredBackgroundRed
				icon.source: AppIcons.trashCan
				icon.width: Utils.getSizeWithScreenRatio(32)
				icon.height: Utils.getSizeWithScreenRatio(32)
				textSize: Utils.getSizeWithScreenRatio(14)
				//: "Remove participant"
				text: qsTr("group_infos_remove_participant")
				onClicked: {
					const address = mainItem.sipAddress
					const list = mainItem.list
					menu.close()
					if (list)
						list.confirmRemoval(address)
				}
			}
		}
	}
}
