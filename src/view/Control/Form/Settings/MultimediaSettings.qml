import QtQuick
import QtQuick.Controls.Basic as Control
import QtQuick.Layouts
import Kestrova
import SettingsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The audio and video devices, the speaker and microphone gains and a live microphone meter. Without a call it
// only edits the settings (saved with its page); with one, device and gain changes also reach the call at once.
// While it exists the microphone test runs (one reference of the settings' test graph).
ColumnLayout {
	id: mainItem

	property var call: null
	property bool ringerDevicesVisible: false
	property bool backgroundVisible: true
	property real micLevel: 0
	// The level as a share of the meter: decibels from -60 (empty) to 0 (full). A power ratio drawn as it is
	// would leave a speaking voice (-40 dB is 0.0001) below the first pixel.
	readonly property real micMeterPosition: mainItem.micLevel > 0
	                                         ? Math.max(0, Math.min(1, (10 * Math.log10(mainItem.micLevel) + 60) / 60)) : 0

	spacing: Utils.getSizeWithScreenRatio(40)

	Component.onCompleted: {
		SettingsCpp.accessCallSettings()
		micTimer.start()
	}
	Component.onDestruction: {
		micTimer.stop()
		SettingsCpp.closeCallSettings()
	}

	Timer {
		id: micTimer
		objectName: "micTimer"
		interval: 50
		repeat: true
		onTriggered: SettingsCpp.updateMicVolume()
	}
	Connections {
		target: SettingsCpp
		function onMicVolumeChanged(volume) { mainItem.micLevel = volume }
	}

	RoundedPane {
		id: pane
		objectName: "multimediaPane"
		Layout.fillWidth: true
		Layout.alignment: Qt.AlignHCenter
		background.visible: mainItem.backgroundVisible
		padding: mainItem.backgroundVisible ? Utils.getSizeWithScreenRatio(25) : 0

		contentItem: ColumnLayout {
			spacing: mainItem.spacing

			// Group 1: the ringer, on the settings page only. No request: the ringer plays only when a call comes.
			ColumnLayout {
				objectName: "ringerGroup"
				Layout.fillWidth: true
				visible: mainItem.ringerDevicesVisible
				spacing: Utils.getSizeWithScreenRatio(12)
				GroupHeader {
					iconSource: AppIcons.bellRinger
					title: qsTr("multimedia_settings_ringer_title")
				}
				ComboSetting {
					objectName: "ringerCombo"
					Layout.fillWidth: true
					Layout.topMargin: Utils.getSizeWithScreenRatio(12)
					entries: SettingsCpp.ringerDevices
					textRole: "display_name"
					propertyName: "ringerDevice"
					//: "No device"
					emptyText: qsTr("multimedia_settings_no_device")
					propertyOwner: SettingsCpp
					Accessible.name: qsTr("choose_something_accessible_name").arg(qsTr("multimedia_settings_ringer_title"))
				}
			}
			// Group 2: the speakers.
			ColumnLayout {
				objectName: "speakerGroup"
				Layout.fillWidth: true
				spacing: Utils.getSizeWithScreenRatio(12)
				GroupHeader {
					iconSource: AppIcons.speaker
					title: qsTr("multimedia_settings_speaker_title")
				}
				ComboSetting {
					objectName: "speakerCombo"
					Layout.fillWidth: true
					Layout.preferredHeight: Utils.getSizeWithScreenRatio(49)
					entries: SettingsCpp.playbackDevices
					textRole: "display_name"
					propertyName: "playbackDevice"
					//: "No device"
					emptyText: qsTr("multimedia_settings_no_device")
					propertyOwner: SettingsCpp
					Accessible.name: qsTr("choose_something_accessible_name").arg(qsTr("multimedia_settings_speaker_title"))
					onCurrentValueChanged: if (mainItem.call && currentValue) SettingsCpp.lSetPlaybackDevice(currentValue)
				}
				Slider {
					objectName: "speakerGain"
					Layout.fillWidth: true
					from: 0.0
					to: 1.0
					value: SettingsCpp.playbackGain
					Accessible.name: qsTr("device_volume_accessible_name").arg(qsTr("multimedia_settings_speaker_title"))
					onMoved: {
						if (mainItem.call)
							SettingsCpp.lSetPlaybackGain(value)
						else
							SettingsCpp.playbackGain = value
					}
				}
			}
			// Group 3: the microphone, with the live level.
			ColumnLayout {
				objectName: "microphoneGroup"
				Layout.fillWidth: true
				spacing: Utils.getSizeWithScreenRatio(12)
				GroupHeader {
					iconSource: AppIcons.microphone
					title: qsTr("multimedia_settings_microphone_title")
				}
				ComboSetting {
					objectName: "microphoneCombo"
					Layout.fillWidth: true
					Layout.preferredHeight: Utils.getSizeWithScreenRatio(49)
					entries: SettingsCpp.captureDevices
					textRole: "display_name"
					propertyName: "captureDevice"
					//: "No device"
					emptyText: qsTr("multimedia_settings_no_device")
					propertyOwner: SettingsCpp
					Accessible.name: qsTr("choose_something_accessible_name").arg(qsTr("multimedia_settings_microphone_title"))
					onCurrentValueChanged: if (mainItem.call && currentValue) SettingsCpp.lSetCaptureDevice(currentValue)
				}
				Slider {
					objectName: "microphoneGain"
					Layout.fillWidth: true
					from: 0.0
					to: 1.0
					value: SettingsCpp.captureGain
					Accessible.name: qsTr("device_volume_accessible_name").arg(qsTr("multimedia_settings_microphone_title"))
					onMoved: {
						if (mainItem.call)
							SettingsCpp.lSetCaptureGain(value)
						else
							SettingsCpp.captureGain = value
					}
				}
				Control.Slider {
					id: meter
					objectName: "micMeter"
					Layout.fillWidth: true
					Layout.preferredHeight: Utils.getSizeWithScreenRatio(10)
					enabled: false
					from: 0
					to: 1
					value: mainItem.micMeterPosition
					handle: Item {}
					background: Rectangle {
						objectName: "meterTrack"
						x: meter.leftPadding
						y: meter.topPadding + meter.availableHeight / 2 - height / 2
						implicitWidth: Utils.getSizeWithScreenRatio(200)
						implicitHeight: Utils.getSizeWithScreenRatio(10)
						width: meter.availableWidth
						height: Utils.getSizeWithScreenRatio(10)
						radius: Utils.getSizeWithScreenRatio(2)
						color: DefaultStyle.grey_850
						Rectangle {
							objectName: "meterFill"
							width: meter.visualPosition * parent.width
							height: parent.height
							radius: Utils.getSizeWithScreenRatio(2)
							gradient: Gradient {
								orientation: Gradient.Horizontal
								GradientStop { position: 0.0; color: DefaultStyle.vue_meter_light_green }
								GradientStop { position: 1.0; color: DefaultStyle.vue_meter_dark_green }
							}
						}
					}
				}
			}
			// Group 4: the camera, while video is on.
			ColumnLayout {
				objectName: "cameraGroup"
				Layout.fillWidth: true
				visible: SettingsCpp.videoEnabled
				spacing: Utils.getSizeWithScreenRatio(12)
				GroupHeader {
					iconSource: AppIcons.videoCamera
					title: qsTr("multimedia_settings_camera_title")
				}
				ComboSetting {
					objectName: "cameraCombo"
					Layout.fillWidth: true
					Layout.preferredHeight: Utils.getSizeWithScreenRatio(49)
					entries: SettingsCpp.videoDevices
					propertyName: "videoDevice"
					//: "No device"
					emptyText: qsTr("multimedia_settings_no_device")
					propertyOwner: SettingsCpp
					Accessible.name: qsTr("choose_something_accessible_name").arg(qsTr("multimedia_settings_camera_title"))
					onCurrentValueChanged: if (mainItem.call && currentValue) SettingsCpp.lSetVideoDevice(currentValue)
				}
			}
		}
	}
	Item {
		Layout.fillHeight: true
	}

	component GroupHeader: RowLayout {
		property alias iconSource: icon.imageSource
		property alias title: label.text
		Layout.fillWidth: true
		spacing: Utils.getSizeWithScreenRatio(8)
		EffectImage {
			id: icon
			Layout.preferredWidth: Utils.getSizeWithScreenRatio(24)
			Layout.preferredHeight: Utils.getSizeWithScreenRatio(24)
			colorizationColor: DefaultStyle.main1_500_main
		}
		Text {
			id: label
			Layout.fillWidth: true
			font: Typography.p2l
			color: DefaultStyle.main2_600
		}
	}
}
