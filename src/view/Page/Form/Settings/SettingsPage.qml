import QtQuick
import Kestrova
import SettingsCpp

// The application settings. Edits live in SettingsCpp until a save; leaving by the back button with unsaved edits
// asks whether to save them, and leaving any other way (a tab, another page) drops them.
AbstractSettingsMenu {
	id: mainItem

	objectName: "settingsPage"
	layoutsPath: "qrc:/qt/qml/Kestrova/view/Page/Layout/Settings"
	titleText: qsTr("settings_title")
	families: [
		{title: qsTr("settings_calls_title"), layout: "CallSettingsLayout"},
		{title: qsTr("settings_call_forward"), layout: "CallForwardSettingsLayout"},
		{title: qsTr("settings_conversations_title"), layout: "ChatSettingsLayout",
		 visible: !SettingsCpp.disableChatFeature},
		{title: qsTr("settings_contacts_title"), layout: "ContactsSettingsLayout"},
		{title: qsTr("settings_meetings_title"), layout: "MeetingsSettingsLayout",
		 visible: !SettingsCpp.disableMeetingsFeature},
		{title: qsTr("settings_network_title"), layout: "NetworkSettingsLayout"},
		{title: qsTr("settings_advanced_title"), layout: "AdvancedSettingsLayout"}
	]

	// The shown layout's own check before the save: one that refuses keeps the page open. Every family edits
	// SettingsCpp, so saving and undoing are the mirror's, whichever layout shows (an empty frame too).
	function _saveShown() {
		const layout = mainItem.currentLayout
		if (layout && typeof layout.saveCheck === "function" && !layout.saveCheck())
			return false
		// What a layout holds outside the mirror (codec switches) is saved with it.
		if (layout && typeof layout.saveHeldEdits === "function")
			layout.saveHeldEdits()
		SettingsCpp.save()
		return true
	}

	Component.onCompleted: SettingsCpp.isSaved = true
	Component.onDestruction: {
		if (!mainItem.leaveAnswered && !SettingsCpp.isSaved)
			mainItem._undoShown()
	}

	// Held edits are dropped with the mirror's.
	function _undoShown() {
		const layout = mainItem.currentLayout
		if (layout && typeof layout.undoHeldEdits === "function")
			layout.undoHeldEdits()
		SettingsCpp.undo()
	}

	onGoBackRequested: leaveAsking(() => SettingsCpp.isSaved, () => mainItem._saveShown(), () => mainItem._undoShown())
}
