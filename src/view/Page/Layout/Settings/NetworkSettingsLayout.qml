import QtQuick
import QtQuick.Layouts
import Kestrova
import SettingsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The network: IPv6 of the SDK core.
AbstractSettingsLayout {
	id: mainItem

	contentModel: [{title: qsTr("settings_network_title"), subTitle: "", contentComponent: network}]

	onSave: SettingsCpp.save()
	onUndo: SettingsCpp.undo()

	Component {
		id: network
		ColumnLayout {
			spacing: Utils.getSizeWithScreenRatio(40)
			SwitchSetting {
				objectName: "ipv6Switch"
				Layout.fillWidth: true
				titleText: qsTr("settings_network_allow_ipv6")
				propertyName: "ipv6Enabled"
				propertyOwner: SettingsCpp
			}
		}
	}
}
