import QtQuick
import QtQuick.Layouts
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The devices present in a call's conference, the local user's last, each with the trust mark of that very device.
ListView {
	id: mainItem

	property CallGui call: null
	property bool displayNameCapitalization: true

	height: mainItem.contentHeight
	Layout.preferredHeight: mainItem.contentHeight
	visible: mainItem.contentHeight > 0
	clip: true
	reuseItems: true
	currentIndex: -1
	spacing: Utils.getSizeWithScreenRatio(5)
	rightMargin: Utils.getSizeWithScreenRatio(5)

	model: ParticipantDeviceProxy {
		objectName: "participantDeviceProxy"
		currentCall: mainItem.call
		localLast: true
	}

	delegate: Item {
		id: row
		required property ParticipantDeviceGui modelData
		readonly property ParticipantDeviceCore core: row.modelData ? row.modelData.core : null

		width: mainItem.width
		height: Utils.getSizeWithScreenRatio(56)

		RowLayout {
			anchors.left: parent.left
			anchors.right: parent.right
			anchors.leftMargin: Utils.getSizeWithScreenRatio(10)
			anchors.rightMargin: Utils.getSizeWithScreenRatio(10)
			anchors.verticalCenter: parent.verticalCenter
			spacing: Utils.getSizeWithScreenRatio(10)
			Avatar {
				id: avatar
				objectName: "deviceAvatar"
				Layout.preferredWidth: Utils.getSizeWithScreenRatio(45)
				Layout.preferredHeight: Utils.getSizeWithScreenRatio(45)
				_address: row.core ? row.core.address : ""
				shadowEnabled: false
				secured: avatar.securityLevel === KestrovaEnums.SecurityLevel.EndToEndEncryptedAndVerified
			}
			Text {
				objectName: "deviceName"
				Layout.fillWidth: true
				text: row.core ? row.core.displayName : ""
				maximumLineCount: 1
				elide: Text.ElideRight
				font.pixelSize: Utils.getSizeWithScreenRatio(14)
				font.capitalization: mainItem.displayNameCapitalization ? Font.Capitalize : Font.MixedCase
			}
		}
	}
}
