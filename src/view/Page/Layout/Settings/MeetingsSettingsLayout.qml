import QtQuick
import QtQuick.Layouts
import Kestrova
import SettingsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// How participants are displayed in meetings by default: the SDK core's default conference layout.
AbstractSettingsLayout {
	id: mainItem

	contentModel: [{title: qsTr("settings_meetings_display_title"), subTitle: "", contentComponent: displayForm,
	                hideTopMargin: true}]

	onSave: SettingsCpp.save()
	onUndo: SettingsCpp.undo()

	Component {
		id: displayForm
		ColumnLayout {
			spacing: Utils.getSizeWithScreenRatio(5)
			Text {
				Layout.fillWidth: true
				text: qsTr("settings_meetings_default_layout_title")
				font.pixelSize: Typography.p2l.pixelSize
				font.weight: Typography.p2l.weight
				color: DefaultStyle.main2_600
			}
			Text {
				Layout.fillWidth: true
				text: qsTr("settings_meetings_default_layout_subtitle")
				font.pixelSize: Typography.p1.pixelSize
				font.weight: Typography.p1.weight
				color: DefaultStyle.main2_600
			}
			ComboSetting {
				objectName: "layoutCombo"
				Layout.fillWidth: true
				Layout.topMargin: Utils.getSizeWithScreenRatio(12)
				entries: SettingsCpp.conferenceLayouts
				textRole: "display_name"
				propertyName: "conferenceLayout"
				propertyOwner: SettingsCpp
			}
		}
	}
}
