import QtQuick
import QtQuick.Layouts
import Kestrova
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The delivery state of one message per participant: read, received, sent and error, one tab each, with the
// participants in that state and the time each reached it.
MessageInfosLayout {
	id: mainItem

	readonly property var _core: mainItem.chatMessageGui ? mainItem.chatMessageGui.core : null
	readonly property var _singletons: mainItem._core ? mainItem._core.imdnStatusAsSingletons : []

	spacing: Utils.getSizeWithScreenRatio(25)
	title: qsTr("message_details_status_title")
	tabbarModel: mainItem._core ? mainItem._core.imdnStatusListAsString : []
	listModel: ImdnStatusProxy {
		imdnStatusList: mainItem._core ? mainItem._core.imdnStatusList : []
		filter: mainItem.tabbar.currentIndex >= 0 && mainItem.tabbar.currentIndex < mainItem._singletons.length
		        ? mainItem._singletons[mainItem.tabbar.currentIndex].state
		        : KestrovaEnums.ChatMessageState.StateIdle
	}
	listView.delegate: Item {
		id: row

		required property var modelData
		readonly property string address: row.modelData.address
		readonly property var contactObj: row.address.length > 0 ? UtilsCpp.findFriendByAddress(row.address) : null
		readonly property var contact: row.contactObj && row.contactObj.value ? row.contactObj.value : null
		readonly property var nameObj: row.address.length > 0 ? UtilsCpp.getDisplayName(row.address) : null
		// The message's reason, on the rows of those it did not reach.
		readonly property string failure: row.modelData.state === KestrovaEnums.ChatMessageState.StateNotDelivered
		                                  && mainItem._core ? mainItem._core.deliveryFailure : ""

		objectName: "imdnStatusRow"
		width: ListView.view ? ListView.view.width : 0
		height: rowLayout.implicitHeight

		RowLayout {
			id: rowLayout
			anchors.left: parent.left
			anchors.right: parent.right
			spacing: Utils.getSizeWithScreenRatio(16)
			Avatar {
				Layout.preferredWidth: Utils.getSizeWithScreenRatio(45)
				Layout.preferredHeight: Utils.getSizeWithScreenRatio(45)
				contact: row.contact
				_address: row.address
			}
			ColumnLayout {
				spacing: 0
				// Room for a reason to wrap in.
				Layout.fillWidth: true
				Text {
					objectName: "participantName"
					text: row.nameObj && row.nameObj.value ? row.nameObj.value : ""
					font.pixelSize: Typography.p1.pixelSize
					font.weight: Typography.p1.weight
					font.capitalization: Font.Capitalize
				}
				Text {
					objectName: "participantPresence"
					visible: !!row.contact
					Layout.alignment: Qt.AlignLeft
					text: row.contact && row.contact.core ? row.contact.core.presenceStatus : ""
					color: row.contact && row.contact.core ? row.contact.core.presenceColor : DefaultStyle.main2_400
					font.pixelSize: Typography.p3.pixelSize
					font.weight: Typography.p3.weight
				}
				Text {
					objectName: "failureReason"
					visible: row.failure.length > 0
					Layout.alignment: Qt.AlignLeft
					Layout.fillWidth: true
					text: row.failure
					color: DefaultStyle.danger_500_main
					wrapMode: Text.Wrap
					font.pixelSize: Typography.p3.pixelSize
					font.weight: Typography.p3.weight
				}
			}
			Item {
				Layout.fillWidth: true
			}
			Text {
				objectName: "stateTime"
				text: UtilsCpp.isCurrentDay(row.modelData.lastUpdatedTime)
				      ? UtilsCpp.toTimeString(row.modelData.lastUpdatedTime, "hh:mm")
				      : UtilsCpp.formatDate(row.modelData.lastUpdatedTime, true)
				font.pixelSize: Typography.p3.pixelSize
				font.weight: Typography.p3.weight
			}
		}
	}
}
