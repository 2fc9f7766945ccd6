import QtQuick
import QtQuick.Controls.Basic as Control
import QtQuick.Layouts
import Kestrova
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The meeting form's participants, each with a button that removes it from the meeting's core; at most 250 high,
// scrolled beyond.
ListView {
	id: participantList
	objectName: "participantList"

	property var core: null
	// "Remove %1", the participant's address for %1.
	property string removeAccessibleName: ""

	clip: true
	model: participantList.core ? participantList.core.participants : []
	Control.ScrollBar.vertical: ScrollBar {
		id: participantScrollBar
		objectName: "participantScrollBar"
		anchors.right: participantList.right
		anchors.top: participantList.top
		anchors.bottom: participantList.bottom
		visible: participantList.height < participantList.contentHeight
	}
	delegate: Item {
		id: participantRow
		required property var modelData
		required property int index
		readonly property string address: participantRow.modelData ? participantRow.modelData.address : ""
		objectName: "participantRow"
		width: participantList.width - participantScrollBar.width
		height: Utils.getSizeWithScreenRatio(56)
		RowLayout {
			anchors.fill: parent
			spacing: Utils.getSizeWithScreenRatio(16)
			Avatar {
				id: participantAvatar
				Layout.preferredWidth: Utils.getSizeWithScreenRatio(45)
				Layout.preferredHeight: Utils.getSizeWithScreenRatio(45)
				_address: participantRow.address
				shadowEnabled: false
				secured: participantAvatar.friendSecurityLevel === KestrovaEnums.SecurityLevel.EndToEndEncryptedAndVerified
			}
			Text {
				objectName: "participantName"
				property var displayNameObj: UtilsCpp.getDisplayName(participantRow.address)
				Layout.fillWidth: true
				maximumLineCount: 1
				text: displayNameObj && displayNameObj.value ? String(displayNameObj.value) : ""
				font.pixelSize: Utils.getSizeWithScreenRatio(14)
				font.capitalization: Font.Capitalize
			}
			Button {
				objectName: "removeParticipantButton"
				Layout.preferredWidth: Utils.getSizeWithScreenRatio(24)
				Layout.preferredHeight: Utils.getSizeWithScreenRatio(24)
				Layout.rightMargin: Utils.getSizeWithScreenRatio(10)
				icon.source: AppIcons.closeX
				icon.width: Utils.getSizeWithScreenRatio(24)
				icon.height: Utils.getSizeWithScreenRatio(24)
				style: ButtonStyle.noBackgroundOrange
				Accessible.name: participantList.removeAccessibleName.arg(participantRow.address)
				onClicked: if (participantList.core) participantList.core.removeParticipant(participantRow.index)
			}
		}
	}
}
