import QtQuick
import QtQuick.Layouts
import Kestrova
import SettingsCpp
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// Troubleshooting: the versions of the application, the SDK and Qt, the debug traces switched on and off,
// deleted, or uploaded and their link shared. Opened from the help page, alone on its stack.
AbstractSettingsLayout {
	id: mainItem
	objectName: "debugSettings"

	// The link of the last upload that was delivered.
	property string logsUrl
	// True from "Share debug traces" until the upload's end (or its time-out).
	property bool uploading: false
	// An upload the server never answers ends as a failure after this long: the loading popup cannot be
	// dismissed, and the user must not be left before it.
	property int uploadTimeoutMs: 120000
	readonly property alias deleteDialog: deleteLogsDialog
	readonly property alias shareDialog: shareLogsDialog

	contentModel: [
		{title: "", subTitle: "", contentComponent: versionsComponent},
		{title: "", subTitle: "", contentComponent: logsComponent}
	]

	onSave: SettingsCpp.save()

	function shareLogs() {
		mainItem.uploading = true
		uploadTimer.restart()
		// Every argument given: the main window may be another engine's, called through its meta-object.
		UtilsCpp.getMainWindow().showLoadingPopup(qsTr("settings_debug_share_logs_loading_message"), false, null)
		SettingsCpp.sendLogs()
	}
	function uploadEnded(status, url) {
		if (!mainItem.uploading)
			return
		mainItem.uploading = false
		uploadTimer.stop()
		const window = UtilsCpp.getMainWindow()
		window.closeLoadingPopup()
		if (status) {
			mainItem.logsUrl = url
			shareLogsDialog.open()
		} else {
			UtilsCpp.showInformationPopup(qsTr("information_popup_error_title"),
			                              qsTr("settings_debug_share_logs_error").arg(SettingsCpp.logsFolder), false,
			                              window)
		}
	}
	// Every part of the link is encoded on its own: a link holding "&" or "?" reaches the mail program whole.
	function mailLink() {
		const subject = qsTr("debug_settings_trace").arg(applicationName)
		return "mailto:" + encodeURIComponent(SettingsCpp.logsEmail) + "?subject=" + encodeURIComponent(subject)
		       + "&body=" + encodeURIComponent(mainItem.logsUrl)
	}
	function shareByClipboard() {
		shareLogsDialog.close()
		UtilsCpp.copyToClipboard(mainItem.logsUrl)
	}
	function shareByEmail() {
		shareLogsDialog.close()
		if (!Qt.openUrlExternally(mailLink()))
			UtilsCpp.showInformationPopup(qsTr("information_popup_error_title"),
			                              qsTr("information_popup_email_sharing_failed").arg(mainItem.logsUrl)
			                                                                            .arg(SettingsCpp.logsEmail),
			                              false, UtilsCpp.getMainWindow())
	}

	Connections {
		target: SettingsCpp
		function onLogsUploadTerminated(status, url) { mainItem.uploadEnded(status, url) }
	}
	Timer {
		id: uploadTimer
		interval: mainItem.uploadTimeoutMs
		onTriggered: mainItem.uploadEnded(false, "")
	}
	// Left while uploading (the window closed): the popup goes with the layout.
	Component.onDestruction: {
		if (mainItem.uploading) {
			const window = UtilsCpp.getMainWindow()
			if (window)
				window.closeLoadingPopup()
		}
	}

	Dialog {
		id: deleteLogsDialog
		objectName: "deleteLogsDialog"
		text: qsTr("settings_debug_clean_logs_message")
		onAccepted: SettingsCpp.cleanLogs()
	}
	Dialog {
		id: shareLogsDialog
		objectName: "shareLogsDialog"
		text: qsTr("settings_debug_share_logs_message")
		buttons: [
			BigButton {
				objectName: "clipboardButton"
				style: ButtonStyle.main
				text: qsTr("settings_debug_clipboard")
				onClicked: mainItem.shareByClipboard()
			},
			BigButton {
				objectName: "emailButton"
				style: ButtonStyle.main
				text: qsTr("settings_debug_email")
				onClicked: mainItem.shareByEmail()
			}
		]
	}

	Component {
		id: versionsComponent
		ColumnLayout {
			spacing: Utils.getSizeWithScreenRatio(20)
			HelpIconLabelButton {
				objectName: "appVersion"
				Layout.fillWidth: true
				enabled: false
				iconSize: Utils.getSizeWithScreenRatio(24)
				iconSource: AppIcons.appWindow
				title: qsTr("settings_debug_app_version_title")
				subTitle: AppCpp.applicationVersion + " (" + AppCpp.gitBranchName + ")"
			}
			HelpIconLabelButton {
				objectName: "sdkVersion"
				Layout.fillWidth: true
				enabled: false
				iconSize: Utils.getSizeWithScreenRatio(24)
				iconSource: AppIcons.resourcePackage
				title: qsTr("settings_debug_sdk_version_title")
				subTitle: AppCpp.sdkVersion
			}
			HelpIconLabelButton {
				objectName: "qtVersion"
				Layout.fillWidth: true
				enabled: false
				iconSize: Utils.getSizeWithScreenRatio(24)
				iconSource: AppIcons.qtLogo
				title: qsTr("settings_debug_qt_version_title")
				subTitle: AppCpp.qtVersion
			}
		}
	}

	Component {
		id: logsComponent
		ColumnLayout {
			spacing: Utils.getSizeWithScreenRatio(20)
			SwitchSetting {
				objectName: "logsSwitch"
				Layout.fillWidth: true
				titleText: qsTr("settings_debug_enable_logs_title")
				propertyName: "logsEnabled"
				propertyOwner: SettingsCpp
			}
			SwitchSetting {
				objectName: "fullLogsSwitch"
				Layout.fillWidth: true
				titleText: qsTr("settings_debug_enable_full_logs_title")
				propertyName: "fullLogsEnabled"
				propertyOwner: SettingsCpp
			}
			RowLayout {
				Layout.alignment: Qt.AlignRight
				spacing: Utils.getSizeWithScreenRatio(20)
				MediumButton {
					objectName: "deleteLogsButton"
					style: ButtonStyle.tertiary
					text: qsTr("settings_debug_delete_logs_title")
					onClicked: deleteLogsDialog.open()
				}
				MediumButton {
					objectName: "shareLogsButton"
					style: ButtonStyle.tertiary
					// Traces exist only once their switch is saved: the unsaved switch has collected nothing.
					enabled: SettingsCpp.storedLogsEnabled
					text: qsTr("settings_debug_share_logs_title")
					onClicked: mainItem.shareLogs()
				}
			}
		}
	}
}
