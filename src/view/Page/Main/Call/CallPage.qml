import QtQuick
import QtQuick.Controls.Basic as Control
import QtQuick.Layouts
import Kestrova
import SettingsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The Calls tab: on the left a stack of the history, new-call and group-call panels over the dial pad, on the
// right the details of the history entry chosen, or the empty-history picture. The main layout drives it by
// goToNewCall() and goToCallHistory().
AbstractMainPage {
	id: mainItem
	objectName: "callPage"

	property var selectedRowHistoryGui
	property AccountProxy accounts: AccountProxy {}
	// Read once per change: each read of the proxy's property makes a new handle.
	property var account: mainItem.accounts.defaultAccount
	property bool isRegistered: !!mainItem.account && !!mainItem.account.core
	                            && mainItem.account.core.registrationState === KestrovaEnums.RegistrationState.Ok
	// Hidden until asked for, the pad and the dialogs are no part of the first frame: they are made once the window
	// has shown one (null until then).
	readonly property NumericPadPopup numericPadPopup: numericPadLoader.item as NumericPadPopup
	readonly property alias listStackView: listStackView
	readonly property Dialog deleteHistoryPopup: deleteHistoryLoader.item as Dialog
	readonly property Dialog deleteForUserPopup: deleteForUserLoader.item as Dialog
	property bool afterFirstFrame: false
	// The history panel's list while that panel is the current one.
	readonly property var historyList: listStackView.currentItem && listStackView.currentItem.objectName === "historyListItem"
	                                   ? listStackView.currentItem.listView : null

	signal listViewUpdated()
	signal goToCallForwardSettings()
	signal createCallFromSearchBarRequested()
	signal createContactRequested(string name, string address)
	signal openNumPadRequest()

	//: "New call"
	noItemButtonText: qsTr("history_call_start_title")
	//: "Empty call history"
	emptyListText: qsTr("call_history_empty_title")
	newItemIconSource: AppIcons.newCall
	showDefaultItem: !!mainItem.historyList && mainItem.historyList.count === 0
	                 && !mainItem.historyList.loading && mainItem.historyList.searchText.length === 0
	rightPanelStackView.initialItem: emptySelection
	onNoItemButtonPressed: mainItem.goToNewCall()
	onVisibleChanged: if (!visible) mainItem.goToCallHistory()

	// The new-call panel, with the group-call form it leads to, is compiled at its first use: none of it is on the
	// history the tab opens on.
	property Component newCallComponent: null
	// The panel shown on the left takes the keyboard: the history's own choice of where (search or new-call
	// button), ringed when the keys brought it back.
	function focusListPanel(panel, reason) {
		if (!panel)
			return
		if (typeof panel.takeKeyboard === "function")
			panel.takeKeyboard(reason)
		else
			panel.forceActiveFocus(reason === undefined ? Qt.OtherFocusReason : reason)
	}
	function goToNewCall() {
		if (!listStackView.currentItem || listStackView.currentItem.objectName === "newCallItem")
			return
		if (!mainItem.newCallComponent) {
			const component = Qt.createComponent("NewCallPanel.qml")
			if (component.status !== Component.Ready) {
				console.error("The new-call panel cannot be made:", component.errorString())
				return
			}
			mainItem.newCallComponent = component
		}
		listStackView.push(mainItem.newCallComponent, {page: mainItem})
	}
	// One history panel is left: the panels beneath the current one would each keep a list of their own. The one
	// at the bottom is shown again when there is one, with the entry the user had chosen; a new one would start on
	// its first row.
	function goToCallHistory() {
		if (!listStackView.currentItem || listStackView.currentItem.objectName === "historyListItem")
			return
		const bottom = listStackView.get(0, Control.StackView.DontLoad)
		if (bottom && bottom.objectName === "historyListItem")
			listStackView.pop(bottom, Control.StackView.Immediate)
		else
			listStackView.replace(null, historyComponent, {}, Control.StackView.Immediate)
	}
	function updateSelection() {
		const list = mainItem.historyList
		mainItem.selectedRowHistoryGui = list && list.currentIndex >= 0 ? list.model.getAt(list.currentIndex) : undefined
	}
	// The list's row and count, read through bindings: a list made with its rows already there changes them
	// before any connection to it exists.
	readonly property int _currentIndex: mainItem.historyList ? mainItem.historyList.currentIndex : -1
	readonly property int _count: mainItem.historyList ? mainItem.historyList.count : 0
	on_CurrentIndexChanged: mainItem.updateSelection()
	on_CountChanged: mainItem.updateSelection()
	onHistoryListChanged: mainItem.updateSelection()
	// Before the page is complete the right stack has not taken its initial item yet: the choice waits for it.
	property bool _complete: false
	Component.onCompleted: {
		mainItem._complete = true
		mainItem.showSelection()
	}
	onSelectedRowHistoryGuiChanged: mainItem.showSelection()
	function showSelection() {
		if (!mainItem._complete)
			return
		const details = mainItem.selectedRowHistoryGui ? mainItem._detailsComponent() : null
		if (details)
			rightPanelStackView.replace(details, {page: mainItem}, Control.StackView.Immediate)
		else
			rightPanelStackView.replace(emptySelection, {}, Control.StackView.Immediate)
	}
	// The details are compiled when a call is first selected: an empty history holds neither their file nor what
	// it uses.
	property Component _detailsComponentMade: null
	function _detailsComponent(): Component {
		if (!mainItem._detailsComponentMade) {
			const component = Qt.createComponent("CallDetailsPanel.qml")
			if (component.status !== Component.Ready) {
				console.error("The call details cannot be made:", component.errorString())
				return null
			}
			mainItem._detailsComponentMade = component
		}
		return mainItem._detailsComponentMade
	}

	Component {
		id: emptySelection
		Item {
			objectName: "emptySelection"
		}
	}

	Connections {
		target: mainItem.Window.window
		enabled: !mainItem.afterFirstFrame
		function onFrameSwapped() {
			mainItem.afterFirstFrame = true
		}
	}
	Loader {
		id: deleteHistoryLoader
		active: mainItem.afterFirstFrame
		sourceComponent: Dialog {
			objectName: "deleteHistoryPopup"
			parent: mainItem
			width: Utils.getSizeWithScreenRatio(637)
			//: "Delete call history ?"
			title: qsTr("history_dialog_delete_all_call_logs_title")
			//: "Call history will be permanently deleted."
			text: qsTr("history_dialog_delete_all_call_logs_message")
		}
	}
	Loader {
		id: deleteForUserLoader
		active: mainItem.afterFirstFrame
		sourceComponent: Dialog {
			objectName: "deleteForUserPopup"
			parent: mainItem
			width: Utils.getSizeWithScreenRatio(637)
			//: "Delete call history ?"
			title: qsTr("history_dialog_delete_call_logs_title")
			//: "Call history with this user will be permanently deleted."
			text: qsTr("history_dialog_delete_call_logs_message")
		}
	}

	leftPanelContent: Item {
		id: leftPanel
		anchors.fill: parent

		Control.StackView {
			id: listStackView
			objectName: "listStackView"
			anchors.fill: parent
			anchors.leftMargin: Utils.getSizeWithScreenRatio(45)
			clip: true
			initialItem: historyComponent
			focus: true
			// Given the focus itself, it hands it to its panel; focus that went on into the panel stays there.
			onActiveFocusChanged: if (activeFocus && currentItem && !currentItem.activeFocus) mainItem.focusListPanel(currentItem)
		}
		Item {
			id: numericPadArea
			objectName: "numericPadArea"
			anchors.left: parent.left
			anchors.right: parent.right
			anchors.bottom: parent.bottom
			height: Utils.getSizeWithScreenRatio(402)
			Loader {
				id: numericPadLoader
				active: mainItem.afterFirstFrame
				sourceComponent: NumericPadPopup {
					objectName: "numericPadPopup"
					parent: numericPadArea
					width: numericPadArea.width
					height: numericPadArea.height
					visible: false
					onLaunchCall: mainItem.createCallFromSearchBarRequested()
				}
			}
		}
	}

	Component {
		id: historyComponent
		CallHistoryPanel {
			page: mainItem
		}
	}

	function _showError(title, message) {
		mainWindow.showInformationPopup(title, message, false)
	}
}
