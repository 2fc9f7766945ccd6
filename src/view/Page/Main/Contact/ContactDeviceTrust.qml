import QtQuick
import QtQuick.Layouts
import Kestrova
import SettingsCpp
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// How far the selected contact's devices are trusted: the share of verified ones and a row per device, verified
// or with a Verify button that calls that device with ZRTP (after the page's confirmation, unless switched off).
ColumnLayout {
	id: mainItem
	objectName: "deviceTrust"

	property FriendGui contact: null
	// The Contacts tab: it holds the verify popup.
	property var page: null
	readonly property var devices: mainItem.contact && mainItem.contact.core ? mainItem.contact.core.devices : []
	readonly property int verifiedCount: mainItem.contact && mainItem.contact.core
	                                     ? mainItem.contact.core.verifiedDeviceCount : 0
	readonly property alias deviceList: deviceList

	function verify(name, address) {
		if (SettingsCpp.getDisplayDeviceCheckConfirmation()) {
			const popup = mainItem.page.verifyDevicePopupNow()
			popup.deviceName = name
			popup.deviceAddress = address
			popup.open()
		} else {
			UtilsCpp.createCall(address, {}, KestrovaEnums.MediaEncryption.Zrtp)
		}
	}

	spacing: Utils.getSizeWithScreenRatio(13)
	Text {
		objectName: "trustHeading"
		Layout.fillWidth: true
		//: "Trust Level - Verified Devices"
		text: qsTr("contact_dialog_devices_trust_title")
		font.pixelSize: Typography.p2.pixelSize
		font.weight: Typography.p2.weight
	}
	Text {
		objectName: "noDeviceText"
		Layout.fillWidth: true
		visible: deviceList.count === 0
		//: "No device"
		text: qsTr("contact_details_no_device_found")
	}
	ProgressBar {
		id: trustBar
		objectName: "trustBar"
		Layout.fillWidth: true
		Layout.preferredHeight: Utils.getSizeWithScreenRatio(28)
		visible: deviceList.count > 0
		value: deviceList.count > 0 ? mainItem.verifiedCount / deviceList.count : 0
	}
	ListView {
		id: deviceList
		objectName: "deviceList"
		Layout.fillWidth: true
		Layout.preferredHeight: Math.min(Utils.getSizeWithScreenRatio(200), deviceList.contentHeight)
		clip: true
		spacing: Utils.getSizeWithScreenRatio(16)
		model: mainItem.devices
		delegate: RowLayout {
			id: deviceRow
			required property var modelData
			readonly property string shownName: String(deviceRow.modelData.name || "").length > 0
			                                    ? String(deviceRow.modelData.name)
			                                    //: "Unknown device"
			                                    : qsTr("contact_device_without_name")
			readonly property bool verified: deviceRow.modelData.securityLevel
			                                 === KestrovaEnums.SecurityLevel.EndToEndEncryptedAndVerified
			width: deviceList.width
			height: Utils.getSizeWithScreenRatio(30)
			Text {
				objectName: "deviceName"
				text: deviceRow.shownName
				maximumLineCount: 1
				font.pixelSize: Utils.getSizeWithScreenRatio(14)
			}
			Item {
				Layout.fillWidth: true
			}
			EffectImage {
				objectName: "verifiedMark"
				visible: deviceRow.verified
				imageSource: AppIcons.trusted
				colorizationColor: DefaultStyle.info_500_main
				Layout.preferredWidth: Utils.getSizeWithScreenRatio(22)
				Layout.preferredHeight: Utils.getSizeWithScreenRatio(22)
			}
			SmallButton {
				objectName: "verifyButton"
				visible: !deviceRow.verified
				icon.source: AppIcons.warningCircle
				style: ButtonStyle.tertiary
				//: "Verify"
				text: qsTr("contact_make_call_check_device_trust")
				//: "Verify %1 device"
				Accessible.name: qsTr("verify_device_accessible_name").arg(deviceRow.shownName)
				onClicked: mainItem.verify(deviceRow.shownName, String(deviceRow.modelData.address))
			}
		}
	}
}
