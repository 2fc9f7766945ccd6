import QtQuick
import QtQuick.Layouts
import Kestrova
import SettingsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The encrypt-all-files choice. Nothing in the program encrypts files, so no view opens this layout: a user who
// turned it on would believe their files protected.
AbstractSettingsLayout {
	id: mainItem

	contentModel: [{title: "", subTitle: "", contentComponent: security}]

	onSave: SettingsCpp.save()
	onUndo: SettingsCpp.undo()

	Component {
		id: security
		ColumnLayout {
			spacing: Utils.getSizeWithScreenRatio(40)
			SwitchSetting {
				objectName: "vfsSwitch"
				Layout.fillWidth: true
				titleText: qsTr("settings_security_enable_vfs_title")
				subTitleText: qsTr("settings_security_enable_vfs_subtitle")
				propertyName: "vfsEnabled"
				propertyOwner: SettingsCpp
			}
		}
	}
}
