import QtQuick
import Kestrova

// The settings of one account. Its edits live in the account core until a save; leaving by the back button or a
// navigation tab with unsaved edits asks whether to save them, and leaving any other way drops them.
AbstractSettingsMenu {
	id: mainItem

	property AccountGui account: null

	signal accountRemoved()

	objectName: "accountSettingsPage"
	layoutsPath: "qrc:/qt/qml/Kestrova/view/Page/Layout/Settings"
	titleText: qsTr("drawer_menu_manage_account")
	families: [
		{title: qsTr("settings_general_title"), layout: "AccountSettingsGeneralLayout", model: mainItem.account},
		{title: qsTr("settings_account_title"), layout: "AccountSettingsParametersLayout", model: mainItem.account}
	]

	function _saveShown() {
		const layout = mainItem.currentLayout
		if (layout && typeof layout.saveCheck === "function" && !layout.saveCheck())
			return false
		if (mainItem.account)
			mainItem.account.core.save()
		return true
	}

	Component.onDestruction: {
		// A removed account has no core left to undo.
		if (!mainItem.leaveAnswered && mainItem.account && mainItem.account.core && !mainItem.account.core.isSaved)
			mainItem.account.core.undo()
	}

	Connections {
		target: mainItem.account ? mainItem.account.core : null
		function onRemoved() { mainItem.accountRemoved() }
	}

	function _undoShown() {
		if (mainItem.account)
			mainItem.account.core.undo()
	}
	function _isSaved() {
		return !mainItem.account || !mainItem.account.core || mainItem.account.core.isSaved
	}
	onGoBackRequested: leaveAsking(() => mainItem._isSaved(), () => mainItem._saveShown(), () => mainItem._undoShown())
	onLeaveRequested: leave => leaveAsking(() => mainItem._isSaved(), () => mainItem._saveShown(),
	                                       () => mainItem._undoShown(), leave)
}
