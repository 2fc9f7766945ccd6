import QtQuick
import QtQuick.Layouts
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The white box with a contact's custom presence message; its user sizes it.
Rectangle {
	id: mainItem

	property FriendGui friendGui: null

	color: DefaultStyle.grey_0
	radius: Utils.getSizeWithScreenRatio(20)
	border.color: DefaultStyle.main2_200
	border.width: Utils.getSizeWithScreenRatio(2)

	ColumnLayout {
		anchors.left: parent.left
		anchors.right: parent.right
		anchors.leftMargin: Utils.getSizeWithScreenRatio(16)
		anchors.rightMargin: Utils.getSizeWithScreenRatio(16)
		anchors.verticalCenter: parent.verticalCenter
		spacing: Utils.getSizeWithScreenRatio(8)

		RowLayout {
			spacing: Utils.getSizeWithScreenRatio(6)
			EffectImage {
				Layout.preferredWidth: Utils.getSizeWithScreenRatio(17)
				Layout.preferredHeight: Utils.getSizeWithScreenRatio(17)
				imageSource: AppIcons.presenceNote
				fillMode: Image.PreserveAspectFit
				colorizationColor: DefaultStyle.main2_600
			}
			Text {
				font: Typography.p2
				color: DefaultStyle.main2_600
				text: qsTr("contact_presence_note_title")
			}
		}
		// The note comes from the contact: plain text.
		Text {
			objectName: "presenceNote"
			Layout.fillWidth: true
			font: Typography.p3
			color: DefaultStyle.main2_500_main
			wrapMode: Text.Wrap
			textFormat: Text.PlainText
			text: mainItem.friendGui && mainItem.friendGui.core ? mainItem.friendGui.core.presenceNote : ""
		}
	}
}
