import QtQuick
import QtQuick.Layouts
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// A ContactListItem's menu: star or unstar the contact, share it, delete it (starring and deleting only for a
// contact the user may change).
PopupButton {
	id: friendPopup

	// The ContactListItem whose contact the entries act on.
	required property var row

	objectName: "friendPopup"
	popup.padding: Utils.getSizeWithScreenRatio(10)
	Component.onCompleted: if (friendPopup.row._menuWanted) friendPopup.open()
	ContactListItemPressWatcher { row: friendPopup.row }
	Connections {
		target: friendPopup.popup
		function onOpened() {
			friendPopup.row._menuWanted = true
		}
		function onClosed() {
			friendPopup.row._menuWanted = false
		}
	}
	popup.contentItem: ColumnLayout {
		IconLabelButton {
			objectName: "favoriteButton"
			visible: friendPopup.row._writable
			Layout.fillWidth: true
			focus: visible
			spacing: Utils.getSizeWithScreenRatio(10)
			readonly property bool starred: friendPopup.row._core ? friendPopup.row._core.starred : false
			//: "Remove from favorites" / "Add to favorites"
			text: starred ? qsTr("contact_details_remove_from_favourites")
			              : qsTr("contact_details_add_to_favourites")
			icon.source: starred ? AppIcons.heartFill : AppIcons.heart
			style: ButtonStyle.noBackground
			textColor: DefaultStyle.main2_500_main
			hoveredTextColor: DefaultStyle.main2_500_main
			pressedTextColor: DefaultStyle.main2_500_main
			contentImageColor: starred ? DefaultStyle.danger_500_main : DefaultStyle.main2_600
			hoveredImageColor: starred ? DefaultStyle.main1_700 : DefaultStyle.danger_700
			pressedImageColor: starred ? DefaultStyle.main1_700 : DefaultStyle.danger_700
			onClicked: {
				friendPopup.row._core.lSetStarred(!starred)
				friendPopup.close()
			}
		}
		IconLabelButton {
			objectName: "shareButton"
			Layout.fillWidth: true
			focus: !friendPopup.row._writable
			spacing: Utils.getSizeWithScreenRatio(10)
			//: "Share"
			text: qsTr("Partager")
			icon.source: AppIcons.shareNetwork
			style: ButtonStyle.noBackground
			textColor: DefaultStyle.main2_500_main
			hoveredTextColor: DefaultStyle.main2_500_main
			pressedTextColor: DefaultStyle.main2_500_main
			onClicked: friendPopup.row._shareVCard()
		}
		IconLabelButton {
			objectName: "deleteButton"
			visible: friendPopup.row._writable
			Layout.fillWidth: true
			spacing: Utils.getSizeWithScreenRatio(10)
			//: "Delete"
			text: qsTr("contact_details_delete")
			icon.source: AppIcons.trashCan
			style: ButtonStyle.noBackgroundRed
			onClicked: {
				friendPopup.row.contactDeletionRequested(friendPopup.row.searchResultItem)
				friendPopup.close()
			}
		}
	}
}
