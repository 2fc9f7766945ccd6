import QtQuick
import QtQuick.Layouts
import Kestrova
import SettingsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// Conversations: automatic download of received files, and whether notifications show the message.
AbstractSettingsLayout {
	id: mainItem

	contentModel: [
		{title: qsTr("settings_chat_attached_files_title"), subTitle: "", contentComponent: attachedFiles},
		{title: qsTr("settings_chat_notifications_title"), subTitle: "", contentComponent: notifications}
	]

	onSave: SettingsCpp.save()
	// Undone like the other families: edits left with "Do not save" must not wait for a later save.
	onUndo: SettingsCpp.undo()

	Component {
		id: attachedFiles
		SwitchSetting {
			objectName: "autoDownloadSwitch"
			titleText: qsTr("settings_chat_attached_files_auto_download_title")
			subTitleText: qsTr("settings_chat_attached_files_auto_download_subtitle")
			propertyName: "autoDownloadReceivedFiles"
			propertyOwner: SettingsCpp
		}
	}
	Component {
		id: notifications
		SwitchSetting {
			objectName: "notificationContentSwitch"
			titleText: qsTr("settings_chat_display_notification_content_title")
			subTitleText: qsTr("settings_chat_display_notification_content_subtitle")
			propertyName: "displayNotificationContent"
			propertyOwner: SettingsCpp
		}
	}
}
