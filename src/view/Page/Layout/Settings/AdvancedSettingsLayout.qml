import QtQuick
import QtQuick.Layouts
import Kestrova
import SettingsCpp
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The settings a user rarely touches: start at log-in, a remote configuration, the media encryption, the codecs
// and the frame-rate counter. Settings go through SettingsCpp; codec switches are held by their codec until this
// page saves them, and are dropped with the page otherwise.
AbstractSettingsLayout {
	id: mainItem

	// Each list has a proxy of its own, built with the page.
	readonly property alias audioCodecs: audioCodecProxy
	readonly property alias videoCodecs: videoCodecProxy
	readonly property alias downloadableCodecs: downloadableCodecProxy

	width: parent ? parent.width : implicitWidth
	contentModel: [
		{title: qsTr("settings_system_title"), subTitle: "", contentComponent: systemComponent},
		{title: qsTr("settings_remote_provisioning_title"), subTitle: "", contentComponent: provisioningComponent,
		 hideTopSeparator: true},
		{title: qsTr("settings_security_title"), subTitle: "", contentComponent: securityComponent},
		{title: qsTr("settings_advanced_audio_codecs_title"), subTitle: "", contentComponent: audioCodecsComponent},
		{title: qsTr("settings_advanced_video_codecs_title"), subTitle: "", contentComponent: videoCodecsComponent},
		{title: "", subTitle: "", contentComponent: hideFpsComponent}
	]

	// The codecs changed on this page reach the SDK with the page's save, whichever way it is asked for (its
	// Save button, the leave prompt's "Save"): waiting for a later report of the settings could lose them with
	// the rows.
	function saveHeldEdits() {
		for (const proxy of [audioCodecProxy, videoCodecProxy]) {
			for (let i = 0; i < proxy.count; ++i) {
				const handle = proxy.getAt(i)
				if (handle && handle.core)
					handle.core.save()
			}
		}
		mainItem.codecsEdited = false
	}
	// Left without saving: the rows, and their held switches, go with the page.
	function undoHeldEdits() {
		mainItem.codecsEdited = false
	}
	function hasHeldEdits() {
		return mainItem.codecsEdited
	}
	// A codec's switch was toggled since the last save.
	property bool codecsEdited: false
	onSave: {
		const held = mainItem.hasHeldEdits()
		saveHeldEdits()
		SettingsCpp.save(held)
	}
	onUndo: SettingsCpp.undo()

	// The text shown in the field, committed first: a click right after typing takes the whole address.
	function downloadAndApply(field) {
		field.textField.commitPending()
		const address = String(field.value() ?? "")
		if (UtilsCpp.isValidURL(address))
			UtilsCpp.useFetchConfig(address)
		else
			UtilsCpp.showInformationPopup(qsTr("information_popup_error_title"),
			                              qsTr("settings_advanced_invalid_url_message"), false,
			                              UtilsCpp.getMainWindow())
	}

	// Installs a downloadable codec; a refusal or a failure turns its switch off again, a success moves it to
	// the installed codecs.
	function installCodec(row, core) {
		Utils.openCodecOnlineInstallerDialog(UtilsCpp.getMainWindow(), core,
		    function () { row.checked = false },
		    function () {
		        videoCodecProxy.reload()
		        downloadableCodecProxy.reload()
		    },
		    function () { row.checked = false })
	}

	PayloadTypeProxy {
		id: audioCodecProxy
		filterType: PayloadTypeProxy.Audio | PayloadTypeProxy.NotDownloadable
	}
	PayloadTypeProxy {
		id: videoCodecProxy
		filterType: PayloadTypeProxy.Video | PayloadTypeProxy.NotDownloadable
	}
	PayloadTypeProxy {
		id: downloadableCodecProxy
		filterType: PayloadTypeProxy.Video | PayloadTypeProxy.Downloadable
	}

	Component {
		id: systemComponent
		ColumnLayout {
			spacing: Utils.getSizeWithScreenRatio(40)
			SwitchSetting {
				objectName: "autoStartSwitch"
				Layout.fillWidth: true
				titleText: qsTr("settings_advanced_auto_start_title").arg(applicationName)
				propertyName: "autoStart"
				propertyOwner: SettingsCpp
			}
		}
	}

	Component {
		id: provisioningComponent
		ColumnLayout {
			spacing: Utils.getSizeWithScreenRatio(6)
			DecoratedTextField {
				id: provisioningField
				objectName: "provisioningField"
				Layout.fillWidth: true
				title: qsTr("settings_advanced_remote_provisioning_url")
				toValidate: true
			}
			SmallButton {
				objectName: "provisioningButton"
				Layout.alignment: Qt.AlignRight
				Layout.topMargin: Utils.getSizeWithScreenRatio(-20)
				style: ButtonStyle.tertiary
				text: qsTr("settings_advanced_download_apply_remote_provisioning")
				Accessible.name: qsTr("download_apply_remote_provisioning_accessible_name")
				onClicked: mainItem.downloadAndApply(provisioningField)
			}
		}
	}

	Component {
		id: securityComponent
		ColumnLayout {
			spacing: Utils.getSizeWithScreenRatio(20)
			ColumnLayout {
				Layout.fillWidth: true
				spacing: Utils.getSizeWithScreenRatio(5)
				Text {
					Layout.fillWidth: true
					text: qsTr("settings_advanced_media_encryption_title")
					font.pixelSize: Typography.p2l.pixelSize
					font.weight: Typography.p2l.weight
					color: DefaultStyle.main2_600
					wrapMode: Text.WordWrap
				}
				ComboSetting {
					objectName: "mediaEncryptionCombo"
					Layout.fillWidth: true
					entries: SettingsCpp.mediaEncryptions
					textRole: "display_name"
					propertyName: "mediaEncryption"
					propertyOwner: SettingsCpp
					Accessible.name: qsTr("settings_advanced_media_encryption_title")
				}
				// A network account's calls have no ZRTP (nor DTLS): the choice is not claimed for them.
				Text {
					objectName: "networkEncryptionNote"
					Layout.fillWidth: true
					visible: !encryptionAccounts.zrtpOnEveryAccount
					text: qsTr("settings_advanced_media_encryption_network_note")
					font: Typography.p1
					color: DefaultStyle.main2_500_main
					wrapMode: Text.WordWrap
					AccountProxy {
						id: encryptionAccounts
					}
				}
			}
			SwitchSetting {
				objectName: "mediaEncryptionMandatorySwitch"
				Layout.fillWidth: true
				titleText: qsTr("settings_advanced_media_encryption_mandatory_title")
				propertyName: "mediaEncryptionMandatory"
				propertyOwner: SettingsCpp
			}
		}
	}

	// One row per codec: its switch is held by the codec until the page saves.
	component CodecRow: SwitchSetting {
		required property var modelData
		required property int index
		width: ListView.view ? ListView.view.width : 0
		height: Utils.getSizeWithScreenRatio(32)
		titleText: Utils.capitalizeFirstLetter(String(modelData.core.mimeType))
		propertyName: "enabled"
		propertyOwnerGui: modelData
		onToggled: mainItem.codecsEdited = true
	}
	component CodecList: ListView {
		Layout.fillWidth: true
		Layout.preferredHeight: contentHeight
		implicitHeight: contentHeight
		spacing: Utils.getSizeWithScreenRatio(20)
		interactive: false
	}

	Component {
		id: audioCodecsComponent
		ColumnLayout {
			CodecList {
				objectName: "audioCodecList"
				model: audioCodecProxy
				delegate: CodecRow {
					objectName: "audioCodec" + index
					subTitleText: modelData.core.clockRate + " Hz"
				}
			}
		}
	}

	Component {
		id: videoCodecsComponent
		ColumnLayout {
			spacing: Utils.getSizeWithScreenRatio(20)
			CodecList {
				objectName: "videoCodecList"
				model: videoCodecProxy
				delegate: CodecRow {
					objectName: "videoCodec" + index
					subTitleText: String(modelData.core.encoderDescription)
				}
			}
			CodecList {
				objectName: "downloadableCodecList"
				// No codec to offer: no room taken.
				visible: count > 0
				model: downloadableCodecProxy
				delegate: SwitchSetting {
					id: downloadableRow
					required property var modelData
					required property int index
					objectName: "downloadableCodec" + index
					width: ListView.view ? ListView.view.width : 0
					height: Utils.getSizeWithScreenRatio(32)
					titleText: Utils.capitalizeFirstLetter(String(modelData.core.mimeType))
					// A codec whose archive the build cannot check can never be installed: the row says so.
					enabled: !!modelData.core.available
					subTitleText: modelData.core.available ? String(modelData.core.encoderDescription)
					              //: "Cannot be installed: this build cannot check the codec's download"
					              : qsTr("settings_advanced_codec_not_available")
					onToggled: mainItem.installCodec(downloadableRow, modelData.core)
				}
			}
		}
	}

	Component {
		id: hideFpsComponent
		ColumnLayout {
			spacing: Utils.getSizeWithScreenRatio(40)
			SwitchSetting {
				objectName: "hideFpsSwitch"
				Layout.fillWidth: true
				titleText: qsTr("settings_advanced_hide_fps_title")
				propertyName: "hideFps"
				propertyOwner: SettingsCpp
			}
		}
	}
}
