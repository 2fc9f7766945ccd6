import QtQuick
import Kestrova
import SettingsCpp
import UtilsCpp

// The application settings. Edits live in SettingsCpp until a save; leaving by the back button or a navigation tab
// with unsaved edits (compared with what is stored, wherever they were made) asks whether to save them, and
// leaving any other way (another page) drops them. Each save that reaches the file is confirmed once.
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
		if (!mainItem._forwardAccepted())
			return false
		// What a layout holds outside the mirror (codec and directory switches) is saved with it.
		const held = !!layout && typeof layout.hasHeldEdits === "function" && layout.hasHeldEdits()
		if (layout && typeof layout.saveHeldEdits === "function")
			layout.saveHeldEdits()
		SettingsCpp.save(held)
		return true
	}

	// The forwarding edit kept while another family shows is checked too: refused, its page shows why and the
	// page stays. One that cannot be checked in time goes to the save, which checks it again.
	function _forwardAccepted() {
		if (mainItem._forwardShown())
			return true
		const check = SettingsCpp.checkCallForwardEdit()
		if (check !== SettingsCpp.CallForwardNotAnAddress && check !== SettingsCpp.CallForwardNoVoicemail)
			return true
		mainItem._showForward()
		SettingsCpp.showCallForwardRefusal(check)
		return false
	}
	function _forwardIndex() {
		return mainItem.families.findIndex(f => f.layout === "CallForwardSettingsLayout")
	}
	function _forwardShown() {
		return mainItem.selectedIndex === mainItem._forwardIndex() && !!mainItem.currentLayout
	}
	function _showForward() {
		if (mainItem._forwardShown())
			return
		mainItem.selectFamily(mainItem._forwardIndex())
		mainItem.menu.currentIndex = mainItem.selectedIndex
	}

	// What the shown layout holds outside the mirror (codec and directory switches) counts as unsaved too.
	function _isSaved() {
		const layout = mainItem.currentLayout
		return SettingsCpp.isSaved && !(layout && typeof layout.hasHeldEdits === "function" && layout.hasHeldEdits())
	}

	Component.onDestruction: {
		if (!mainItem.leaveAnswered && !mainItem._isSaved())
			mainItem._undoShown()
	}
	Connections {
		target: SettingsCpp
		function onSaveFinished(written, changed) {
			if (written && changed)
				UtilsCpp.showInformationPopup(qsTr("information_popup_success_title"),
				                              //: "Settings saved"
				                              qsTr("settings_saved_toast"), true)
		}
		// Saved from another family: the forwarding kept its stored value; its page shows the edit (the save
		// told why).
		function onCallForwardRefused() {
			mainItem._showForward()
		}
	}

	// Held edits are dropped with the mirror's.
	function _undoShown() {
		const layout = mainItem.currentLayout
		if (layout && typeof layout.undoHeldEdits === "function")
			layout.undoHeldEdits()
		SettingsCpp.undo()
	}

	onGoBackRequested: leaveAsking(() => mainItem._isSaved(), () => mainItem._saveShown(), () => mainItem._undoShown())
	onLeaveRequested: leave => leaveAsking(() => mainItem._isSaved(), () => mainItem._saveShown(),
	                                       () => mainItem._undoShown(), leave)
}
