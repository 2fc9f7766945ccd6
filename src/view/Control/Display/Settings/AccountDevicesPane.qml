import QtQuick
import QtQuick.Layouts
import Kestrova
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The devices registered on an account, one card each, with their last login and a Delete button. The list is
// asked for when the pane is made, and again after a device was removed.
RoundedPane {
	id: mainItem

	property AccountGui account: null
	readonly property alias devices: devices
	readonly property alias loading: deviceRepeater.loading

	topPadding: Utils.getSizeWithScreenRatio(21)
	bottomPadding: Utils.getSizeWithScreenRatio(21)
	leftPadding: Utils.getSizeWithScreenRatio(17)
	rightPadding: Utils.getSizeWithScreenRatio(17)
	backgroundColor: DefaultStyle.grey_100
	// A plain control has no size of its own: it is its content's and its paddings'.
	implicitHeight: mainItem.contentItem.implicitHeight + mainItem.topPadding + mainItem.bottomPadding

	AccountDeviceProxy {
		id: devices
		account: mainItem.account
		onDevicesSet: deviceRepeater.loading = false
		onRequestError: message => {
			deviceRepeater.loading = false
			UtilsCpp.showInformationPopup(qsTr("error"), message, false)
		}
	}

	contentItem: ColumnLayout {
		spacing: Utils.getSizeWithScreenRatio(15)

		BusyIndicator {
			objectName: "devicesBusy"
			Layout.preferredWidth: Utils.getSizeWithScreenRatio(60)
			Layout.preferredHeight: Utils.getSizeWithScreenRatio(60)
			Layout.alignment: Qt.AlignHCenter
			visible: deviceRepeater.loading
		}
		Repeater {
			id: deviceRepeater
			objectName: "deviceRepeater"
			property bool loading: false
			model: devices
			Component.onCompleted: deviceRepeater.loading = true

			delegate: RoundedPane {
				id: card
				objectName: "deviceCard"
				required property var modelData
				readonly property var device: card.modelData.core
				readonly property string lastDate: UtilsCpp.formatDate(card.device.lastUpdateTimestamp, false)
				readonly property bool mobile: {
					const agent = card.device.userAgent.toLowerCase()
					return agent.indexOf("ios") >= 0 || agent.indexOf("android") >= 0
				}
				Layout.fillWidth: true
				implicitHeight: card.contentItem.implicitHeight + card.topPadding + card.bottomPadding
				topPadding: Utils.getSizeWithScreenRatio(26)
				bottomPadding: Utils.getSizeWithScreenRatio(26)
				rightPadding: Utils.getSizeWithScreenRatio(36)
				leftPadding: Utils.getSizeWithScreenRatio(33)
				backgroundColor: DefaultStyle.grey_0
				background: Rectangle {
					radius: Utils.getSizeWithScreenRatio(10)
					color: DefaultStyle.grey_0
				}

				contentItem: ColumnLayout {
					spacing: Utils.getSizeWithScreenRatio(20)
					RowLayout {
						spacing: Utils.getSizeWithScreenRatio(5)
						EffectImage {
							objectName: "deviceIcon"
							Layout.preferredWidth: Utils.getSizeWithScreenRatio(24)
							Layout.preferredHeight: Utils.getSizeWithScreenRatio(24)
							imageSource: card.mobile ? AppIcons.mobile : AppIcons.desktop
							colorizationColor: DefaultStyle.main2_600
							fillMode: Image.PreserveAspectFit
						}
						Text {
							objectName: "deviceName"
							Layout.fillWidth: true
							text: card.device.deviceName
							color: DefaultStyle.main2_600
							font: Typography.p2
							elide: Text.ElideRight
						}
						MediumButton {
							objectName: "deleteDeviceButton"
							Layout.alignment: Qt.AlignRight
							text: qsTr("manage_account_device_remove")
							icon.source: AppIcons.trashCan
							icon.width: Utils.getSizeWithScreenRatio(16)
							icon.height: Utils.getSizeWithScreenRatio(16)
							style: ButtonStyle.tertiary
							Accessible.name: "%1 %2".arg(text).arg(card.device.deviceName)
							onClicked: {
								const device = card.modelData
								UtilsCpp.getMainWindow().showConfirmationLambdaPopup(
									"", qsTr("manage_account_device_remove_confirm_dialog").arg(card.device.deviceName),
									"", function (confirmed) {
										if (confirmed)
											devices.deleteDevice(device)
									})
							}
						}
					}
					RowLayout {
						spacing: Utils.getSizeWithScreenRatio(5)
						Text {
							text: qsTr("manage_account_device_last_connection")
							color: DefaultStyle.main2_600
							font: Typography.p2
						}
						EffectImage {
							visible: card.lastDate.length > 0
							Layout.preferredWidth: Utils.getSizeWithScreenRatio(20)
							Layout.preferredHeight: Utils.getSizeWithScreenRatio(20)
							imageSource: AppIcons.calendarBlank
							colorizationColor: DefaultStyle.main2_600
						}
						Text {
							objectName: "deviceDate"
							text: card.lastDate.length > 0 ? card.lastDate : qsTr("device_last_updated_time_no_info")
							color: DefaultStyle.main2_600
							font: Typography.p1
						}
						EffectImage {
							visible: card.lastDate.length > 0
							Layout.preferredWidth: Utils.getSizeWithScreenRatio(20)
							Layout.preferredHeight: Utils.getSizeWithScreenRatio(20)
							imageSource: AppIcons.clock
							colorizationColor: DefaultStyle.main2_600
						}
						Text {
							objectName: "deviceTime"
							visible: card.lastDate.length > 0
							text: UtilsCpp.formatTime(card.device.lastUpdateTimestamp)
							color: DefaultStyle.main2_600
							font: Typography.p1
						}
					}
				}
			}
		}
	}
}
