import QtQuick
import QtQuick.Layouts
import Kestrova
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The reactions to one message: a tab for all of them, then one per emoji. The user's own row removes the
// user's reaction on a click.
MessageInfosLayout {
	id: mainItem

	readonly property var _core: mainItem.chatMessageGui ? mainItem.chatMessageGui.core : null
	readonly property var _singletons: mainItem._core ? mainItem._core.reactionsSingleton : []

	spacing: Utils.getSizeWithScreenRatio(25)
	title: qsTr("message_details_reactions_title")
	tabbarModel: mainItem._core ? mainItem._core.reactionsSingletonAsStrings : []
	listModel: EmojiProxy {
		reactions: mainItem._core ? mainItem._core.reactions : []
		// The first tab stands for all of them and has no entry of its own.
		filter: mainItem.tabbar.currentIndex >= 1 && mainItem.tabbar.currentIndex - 1 < mainItem._singletons.length
		        ? mainItem._singletons[mainItem.tabbar.currentIndex - 1].body
		        : ""
	}
	listView.delegate: Item {
		id: row

		required property var modelData
		readonly property string address: row.modelData.address
		readonly property var contactObj: row.address.length > 0 ? UtilsCpp.findFriendByAddress(row.address) : null
		readonly property var nameObj: row.address.length > 0 ? UtilsCpp.getDisplayName(row.address) : null
		readonly property var isMeObj: row.address.length > 0 ? UtilsCpp.isMe(row.address) : null
		readonly property bool isOwn: !!row.isMeObj && row.isMeObj.value === true

		function _remove() {
			if (row.isOwn && mainItem._core)
				mainItem._core.lRemoveReaction()
		}

		objectName: "reactionRow"
		width: ListView.view ? ListView.view.width : 0
		height: rowLayout.implicitHeight
		// The own row is a button: reached with Tab, pressed with Enter or Space.
		activeFocusOnTab: row.isOwn
		Accessible.role: row.isOwn ? Accessible.Button : Accessible.StaticText
		Accessible.name: row.isOwn ? nameText.text + " " + deleteHint.text : nameText.text
		Keys.onReturnPressed: row._remove()
		Keys.onEnterPressed: row._remove()
		Keys.onSpacePressed: row._remove()

		Rectangle {
			objectName: "focusFrame"
			anchors.fill: parent
			color: "transparent"
			border.color: DefaultStyle.grey_1000
			border.width: Utils.getSizeWithScreenRatio(2)
			visible: row.activeFocus
		}

		RowLayout {
			id: rowLayout
			anchors.left: parent.left
			anchors.right: parent.right
			spacing: Utils.getSizeWithScreenRatio(16)
			Avatar {
				Layout.preferredWidth: Utils.getSizeWithScreenRatio(45)
				Layout.preferredHeight: Utils.getSizeWithScreenRatio(45)
				contact: row.contactObj && row.contactObj.value ? row.contactObj.value : null
				_address: row.address
			}
			ColumnLayout {
				spacing: 0
				Text {
					id: nameText
					objectName: "reactionSender"
					text: row.nameObj && row.nameObj.value ? row.nameObj.value : ""
					font.pixelSize: Typography.p1.pixelSize
					font.weight: Typography.p1.weight
					font.capitalization: Font.Capitalize
				}
				Text {
					id: deleteHint
					objectName: "clickToDelete"
					visible: row.isOwn
					text: qsTr("click_to_delete_reaction_info")
					color: DefaultStyle.main2_400
					font.pixelSize: Typography.p3.pixelSize
					font.weight: Typography.p3.weight
				}
			}
			Item {
				Layout.fillWidth: true
			}
			Text {
				objectName: "reactionBody"
				// Another user's text: the encoder shows its markup as characters.
				text: UtilsCpp.encodeEmojiToQmlRichFormat(row.modelData.body)
				textFormat: Text.RichText
				font.pixelSize: Typography.h3.pixelSize
				font.weight: Typography.p3.weight
			}
		}
		MouseArea {
			objectName: "reactionArea"
			anchors.fill: parent
			enabled: row.isOwn
			hoverEnabled: true
			cursorShape: row.isOwn && containsMouse ? Qt.PointingHandCursor : Qt.ArrowCursor
			onClicked: row._remove()
		}
	}
}
