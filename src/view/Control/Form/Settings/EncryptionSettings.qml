import QtQuick
import QtQuick.Layouts
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// How a call is encrypted, as the call reports it: the media encryption and, for ZRTP, the algorithms agreed on,
// with a button that asks for the security-code check of a one-to-one ZRTP call.
ColumnLayout {
	id: mainItem

	property var call: null
	readonly property CallCore _core: mainItem.call ? mainItem.call.core : null
	readonly property bool isZrtp: mainItem._core !== null
	                               && mainItem._core.encryption === KestrovaEnums.MediaEncryption.Zrtp
	readonly property var _zrtp: mainItem._core ? mainItem._core.zrtpStats : null
	readonly property var zrtpLines: [
		qsTr("call_stats_zrtp_cipher_algo").arg(mainItem._zrtp ? mainItem._zrtp.cipherAlgo : ""),
		qsTr("call_stats_zrtp_key_agreement_algo").arg(mainItem._zrtp ? mainItem._zrtp.keyAgreementAlgo : ""),
		qsTr("call_stats_zrtp_hash_algo").arg(mainItem._zrtp ? mainItem._zrtp.hashAlgo : ""),
		qsTr("call_stats_zrtp_auth_tag_algo").arg(mainItem._zrtp ? mainItem._zrtp.authenticationAlgo : ""),
		qsTr("call_stats_zrtp_sas_algo").arg(mainItem._zrtp ? mainItem._zrtp.sasAlgo : "")
	]

	signal encryptionValidationRequested()

	objectName: "encryptionPanel"
	spacing: 0

	RoundedPane {
		objectName: "encryptionPane"
		Layout.fillWidth: true
		leftPadding: Utils.getSizeWithScreenRatio(16)
		rightPadding: Utils.getSizeWithScreenRatio(16)
		topPadding: Utils.getSizeWithScreenRatio(13)
		bottomPadding: Utils.getSizeWithScreenRatio(13)
		contentItem: ColumnLayout {
			spacing: Utils.getSizeWithScreenRatio(12)
			Text {
				Layout.alignment: Qt.AlignHCenter
				text: qsTr("call_stats_media_encryption_title")
				font.pixelSize: Utils.getSizeWithScreenRatio(12)
				font.weight: Typography.p2.weight
			}
			ColumnLayout {
				Layout.alignment: Qt.AlignHCenter
				spacing: Utils.getSizeWithScreenRatio(7)
				Text {
					objectName: "mediaEncryptionText"
					Layout.alignment: Qt.AlignHCenter
					text: qsTr("call_stats_media_encryption").arg(mainItem._core ? mainItem._core.encryptionString : "")
					                                            .arg("")
					font.pixelSize: Utils.getSizeWithScreenRatio(12)
					font.weight: 500
				}
				ColumnLayout {
					objectName: "zrtpBlock"
					Layout.alignment: Qt.AlignHCenter
					visible: mainItem.isZrtp
					Repeater {
						model: mainItem.zrtpLines.length
						Text {
							required property int index
							objectName: "zrtpLine"
							Layout.alignment: Qt.AlignHCenter
							text: mainItem.zrtpLines[index]
							font.pixelSize: Utils.getSizeWithScreenRatio(12)
							font.weight: 500
						}
					}
				}
			}
		}
	}
	Item {
		Layout.fillHeight: true
	}
	Button {
		objectName: "encryptionValidationButton"
		Layout.fillWidth: true
		Layout.bottomMargin: Utils.getSizeWithScreenRatio(13)
		Layout.leftMargin: Utils.getSizeWithScreenRatio(16)
		Layout.rightMargin: Utils.getSizeWithScreenRatio(16)
		visible: mainItem.isZrtp && !mainItem._core.isConference
		style: ButtonStyle.main
		text: qsTr("call_zrtp_validation_button_label")
		Accessible.name: qsTr("call_zrtp_validation_button_label")
		onClicked: mainItem.encryptionValidationRequested()
	}
}
