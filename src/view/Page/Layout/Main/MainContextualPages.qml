import QtQuick
import Kestrova

// The main layout's settings, account and help pages, made with the first of them opened: a start loads none
// of their files.
QtObject {
	required property var layout

	readonly property Component settings: Component {
		ContextualPage {
			objectName: "settingsPage"
			property int defaultIndex: 0
			titleText: qsTr("settings_title")
			onGoBack: layout.closeContextualMenuComponent()
		}
	}
	readonly property Component accountSettings: Component {
		ContextualPage {
			id: accountSettingsPage
			objectName: "accountSettingsPage"
			property AccountGui account: null
			signal accountRemoved()
			titleText: qsTr("drawer_menu_manage_account")
			onGoBack: layout.closeContextualMenuComponent()
			onAccountRemoved: {
				layout.closeContextualMenuComponent()
				layout.accountRemoved()
			}
		}
	}
	readonly property Component help: Component {
		HelpPage {
			objectName: "helpPage"
			onGoBack: layout.closeContextualMenuComponent()
		}
	}
}
