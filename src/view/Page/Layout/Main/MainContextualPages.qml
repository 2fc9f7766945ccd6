import QtQuick
import Kestrova

// The main layout's settings, account and help pages, made with the first of them opened: a start loads none
// of their files.
QtObject {
	required property var layout

	readonly property Component settings: Component {
		SettingsPage {
			onGoBack: layout.closeContextualMenuComponent()
		}
	}
	readonly property Component accountSettings: Component {
		AccountSettingsPage {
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
