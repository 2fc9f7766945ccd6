import QtQuick
import QtQuick.Layouts
import Kestrova
import SettingsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The main layout's options menu: the account and settings pages, help and the frame counter switch. Its entries
// are made when the menu first opens: the first frame shows none of them.
PopupButton {
	id: mainItem

	// The MainLayout whose pages the entries open.
	property var layout: null
	property bool entriesMade: false

	popUpTitle: qsTr("application_options_accessible_name")
	icon.source: AppIcons.verticalDots
	icon.width: Utils.getSizeWithScreenRatio(24)
	icon.height: Utils.getSizeWithScreenRatio(24)

	Connections {
		target: mainItem.popup
		function onAboutToShow() {
			mainItem.entriesMade = true
		}
	}

	popup.contentItem: Loader {
		active: mainItem.entriesMade
		sourceComponent: ColumnLayout {
			id: entries
			spacing: 0
			// Up and Down walk the entries round, as Tab does.
			Keys.onPressed: event => {
				if (event.key !== Qt.Key_Up && event.key !== Qt.Key_Down)
					return
				let index = -1
				for (let i = 0; i < entries.children.length; ++i)
					if (entries.children[i].activeFocus)
						index = i
				const down = event.key === Qt.Key_Down
				const item = down ? mainItem.getNextItem(index) : mainItem.getPreviousItem(index)
				if (item) {
					item.forceActiveFocus(down ? Qt.TabFocusReason : Qt.BacktabFocusReason)
					event.accepted = true
				}
			}
			IconLabelButton {
				objectName: "myAccountEntry"
				Layout.fillWidth: true
				visible: !SettingsCpp.hideAccountSettings
				icon.source: AppIcons.manageProfile
				text: qsTr("drawer_menu_manage_account")
				style: ButtonStyle.noBackground
				onClicked: {
					// The list hands out a handle without core while it has no default account.
					const defaultAccount = mainItem.layout.defaultAccount
					const account = defaultAccount && defaultAccount.core ? defaultAccount
					                                                      : mainItem.layout.accountProxy.firstAccount()
					if (account && account.core)
						mainItem.layout.openAccountSettings(account)
				}
			}
			IconLabelButton {
				objectName: "settingsEntry"
				Layout.fillWidth: true
				visible: !SettingsCpp.hideSettings
				icon.source: AppIcons.settings
				text: qsTr("settings_title")
				style: ButtonStyle.noBackground
				onClicked: mainItem.layout.openSettings(0)
			}
			IconLabelButton {
				objectName: "helpEntry"
				Layout.fillWidth: true
				icon.source: AppIcons.question
				text: qsTr("help_title")
				style: ButtonStyle.noBackground
				onClicked: mainItem.layout.openHelp()
			}
			IconLabelButton {
				objectName: "fpsEntry"
				Layout.fillWidth: true
				icon.source: AppIcons.debug
				text: SettingsCpp.hideFps ? qsTr("show_fps_counter") : qsTr("hide_fps_counter")
				style: ButtonStyle.noBackground
				onClicked: {
					SettingsCpp.hideFps = !SettingsCpp.hideFps
					mainItem.close()
				}
			}
		}
	}
}
