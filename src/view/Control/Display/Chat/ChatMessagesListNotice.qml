import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic as Control
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// Above the oldest entry of a history: whether the conversation is end-to-end encrypted.
Item {
	id: mainItem

	property var list: null
	// Read after the list's layout: the notice's own height is part of the content's.
	property bool _long: false
	function _updateLong() {
		mainItem._long = !!mainItem.list && mainItem.list.contentHeight > mainItem.list.height
	}
	Connections {
		target: mainItem.list
		function onContentHeightChanged() {
			Qt.callLater(mainItem._updateLong)
		}
		function onHeightChanged() {
			Qt.callLater(mainItem._updateLong)
		}
	}
	readonly property real _topMargin: Utils.getSizeWithScreenRatio(mainItem._long ? 30 : 50)
	readonly property bool _encrypted: !!mainItem.list && mainItem.list.isEncrypted

	visible: !!mainItem.list && !!mainItem.list.chat && !mainItem.list.loading
	anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
	width: notice.width
	height: mainItem.visible ? notice.height + mainItem._topMargin + Utils.getSizeWithScreenRatio(30)
	                         : Utils.getSizeWithScreenRatio(30)

	Control.Control {
		id: notice
		objectName: "encryptionNotice"
		visible: !!mainItem.list && mainItem.list.showEncryptedInfo
		anchors.top: parent.top
		anchors.topMargin: mainItem._topMargin
		width: mainItem.list ? Math.min(notice.implicitWidth, mainItem.list.width) : notice.implicitWidth
		padding: Utils.getSizeWithScreenRatio(10)
		background: Rectangle {
			color: "transparent"
			border.width: Utils.getSizeWithScreenRatio(2)
			border.color: DefaultStyle.main2_200
			radius: Utils.getSizeWithScreenRatio(10)
		}
		contentItem: RowLayout {
			EffectImage {
				Layout.preferredWidth: Utils.getSizeWithScreenRatio(23)
				Layout.preferredHeight: Utils.getSizeWithScreenRatio(23)
				imageSource: mainItem._encrypted ? AppIcons.lockSimple : AppIcons.lockSimpleOpen
				colorizationColor: mainItem._encrypted ? DefaultStyle.info_500_main : DefaultStyle.warning_700
			}
			ColumnLayout {
				spacing: Utils.getSizeWithScreenRatio(2)
				Text {
					objectName: "noticeTitle"
					Layout.fillWidth: true
					//: "End to end encrypted chat" / "This conversation is not encrypted !"
					text: mainItem._encrypted ? qsTr("chat_message_list_encrypted_header_title")
					                          : qsTr("unencrypted_conversation_warning")
					color: mainItem._encrypted ? DefaultStyle.info_500_main : DefaultStyle.warning_700
					font.pixelSize: Typography.p2.pixelSize
					font.weight: Typography.p2.weight
				}
				Text {
					Layout.fillWidth: true
					text: mainItem._encrypted ? qsTr("chat_message_list_encrypted_header_message")
					                          : qsTr("chat_message_list_not_encrypted_header_message")
					color: DefaultStyle.grey_400
					font.pixelSize: Typography.p3.pixelSize
					font.weight: Typography.p3.weight
				}
			}
		}
	}
}
