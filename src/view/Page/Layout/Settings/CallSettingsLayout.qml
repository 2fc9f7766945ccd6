import QtQuick
import QtQuick.Layouts
import QtQuick.Dialogs
import Kestrova
import SettingsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The call settings: echo cancellation, automatic recording, tones, video, the incoming-call command, the
// ringtone and the devices. Tones and the command reach the store at once; the rest waits for Save.
AbstractSettingsLayout {
	id: mainItem

	contentModel: [
		{title: "", subTitle: "", contentComponent: genericParameters},
		{title: qsTr("settings_call_devices_title"), subTitle: qsTr("settings_call_devices_subtitle"),
		 contentComponent: devices, customWidth: 540, customRightMargin: 36}
	]

	onSave: SettingsCpp.save()
	onUndo: SettingsCpp.undo()

	// The file the user picked; the dialog hands its URL here (tests too). A cancelled dialog calls nothing.
	function ringtoneChosen(url) {
		SettingsCpp.ringtonePath = Utils.getSystemPathFromUri(String(url))
	}
	function openRingtoneDialog() {
		const dialog = ringtoneDialog.createObject(mainItem)
		dialog.open()
	}

	Component {
		id: ringtoneDialog
		FileDialog {
			currentFolder: SettingsCpp.ringtoneFolder.length > 0 ? "file://" + SettingsCpp.ringtoneFolder : ""
			nameFilters: ["WAV files (*.wav)", "MKV files (*.mkv)"]
			options: FileDialog.ReadOnly
			onAccepted: {
				mainItem.ringtoneChosen(selectedFile)
				destroy()
			}
			onRejected: destroy()
		}
	}

	Component {
		id: genericParameters
		ColumnLayout {
			spacing: Utils.getSizeWithScreenRatio(20)
			SwitchSetting {
				objectName: "echoCancellerSwitch"
				Layout.fillWidth: true
				titleText: qsTr("settings_calls_echo_canceller_title")
				subTitleText: qsTr("settings_calls_echo_canceller_subtitle")
				propertyName: "echoCancellationEnabled"
				propertyOwner: SettingsCpp
			}
			SwitchSetting {
				objectName: "autoRecordSwitch"
				Layout.fillWidth: true
				visible: !SettingsCpp.disableCallRecordings
				titleText: qsTr("settings_calls_auto_record_title")
				propertyName: "automaticallyRecordCallsEnabled"
				propertyOwner: SettingsCpp
			}
			SwitchSetting {
				objectName: "tonesSwitch"
				Layout.fillWidth: true
				titleText: qsTr("settings_call_enable_tones_title")
				subTitleText: qsTr("settings_call_enable_tones_subtitle")
				propertyName: "callToneIndicationsEnabled"
				propertyOwner: SettingsCpp
			}
			SwitchSetting {
				objectName: "videoSwitch"
				Layout.fillWidth: true
				titleText: qsTr("settings_calls_enable_video_title")
				propertyName: "videoEnabled"
				propertyOwner: SettingsCpp
			}
			DecoratedTextField {
				objectName: "commandLineField"
				Layout.fillWidth: true
				visible: !SettingsCpp.disableCommandLine
				propertyName: "commandLine"
				propertyOwner: SettingsCpp
				title: qsTr("settings_calls_command_line_title")
				placeHolder: qsTr("settings_calls_command_line_title_place_holder")
				useTitleAsPlaceHolder: false
				toValidate: true
			}
			RowLayout {
				Layout.fillWidth: true
				spacing: Utils.getSizeWithScreenRatio(5)
				ColumnLayout {
					Layout.fillWidth: true
					spacing: Utils.getSizeWithScreenRatio(3)
					Text {
						Layout.fillWidth: true
						text: qsTr("settings_calls_change_ringtone_title")
						font: Typography.p2l
						color: DefaultStyle.main2_600
					}
					RowLayout {
						Layout.fillWidth: true
						spacing: Utils.getSizeWithScreenRatio(3)
						Text {
							text: qsTr("settings_calls_current_ringtone_filename")
							font: Typography.p1
							wrapMode: Text.WordWrap
							color: DefaultStyle.main2_600
						}
						Text {
							objectName: "ringtoneName"
							Layout.fillWidth: true
							text: SettingsCpp.ringtoneName || ""
							font.pixelSize: Typography.p1.pixelSize
							font.italic: true
							color: DefaultStyle.main2_600
						}
					}
				}
				Item {
					Layout.fillWidth: true
				}
				RoundButton {
					objectName: "ringtoneButton"
					style: ButtonStyle.noBackground
					icon.source: AppIcons.arrowSquareOut
					Accessible.name: qsTr("choose_ringtone_file_accessible_name")
					onClicked: mainItem.openRingtoneDialog()
				}
			}
		}
	}

	Component {
		id: devices
		MultimediaSettings {
			objectName: "multimediaSettings"
			ringerDevicesVisible: true
			backgroundVisible: false
			spacing: Utils.getSizeWithScreenRatio(20)
		}
	}
}
