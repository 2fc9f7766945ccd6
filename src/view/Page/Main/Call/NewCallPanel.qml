import QtQuick
import QtQuick.Controls.Basic as Control
import QtQuick.Layouts
import Kestrova
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle
import "qrc:/qt/qml/Kestrova/view/Control/Container/groupCreation.js" as GroupCreation

// The Calls tab's new-call panel, on the tab's list stack: the back button, the title and the form of contacts to
// call, which leads to the group-call form.
FocusScope {
	id: newCallItem
	objectName: "newCallItem"

	// The CallPage whose list stack holds the panel.
	property var page
	readonly property var listStackView: newCallItem.page ? newCallItem.page.listStackView : null
	readonly property alias callContactsList: callContactsList

	width: newCallItem.listStackView ? newCallItem.listStackView.width : 0
	height: newCallItem.listStackView ? newCallItem.listStackView.height : 0
	Control.StackView.onActivated: callContactsList.forceActiveFocus()
	// Back to the history, the keyboard with it: ringed where the keys led there (Escape, or the back button
	// pressed from the keyboard).
	function goBack(byKeyboard) {
		console.debug("[CallPage]User: return to call history")
		const stack = newCallItem.listStackView
		stack.pop()
		newCallItem.page.focusListPanel(stack.currentItem, byKeyboard ? Qt.TabFocusReason : Qt.OtherFocusReason)
	}
	// Escape goes back to the history, as the back button does.
	Keys.onEscapePressed: event => {
		event.accepted = true
		newCallItem.goBack(true)
	}
	Connections {
		target: newCallItem.page
		function onCreateCallFromSearchBarRequested() {
			// What is typed, not the search committed a moment later.
			mainWindow.callStarter(callContactsList.searchBar.textField.text, {})
		}
	}
	ColumnLayout {
		anchors.fill: parent
		spacing: 0
		RowLayout {
			spacing: Utils.getSizeWithScreenRatio(10)
			Button {
				id: backButton
				objectName: "backButton"
				Layout.preferredWidth: Utils.getSizeWithScreenRatio(30)
				Layout.preferredHeight: Utils.getSizeWithScreenRatio(30)
				style: ButtonStyle.noBackground
				icon.source: AppIcons.leftArrow
				icon.width: Utils.getSizeWithScreenRatio(24)
				icon.height: Utils.getSizeWithScreenRatio(24)
				KeyNavigation.down: newCallItem.listStackView
				//: "Return to call history"
				Accessible.name: qsTr("return_to_call_history_accessible_name")
				onClicked: newCallItem.goBack(backButton.keyboardFocus)
			}
			Text {
				objectName: "newCallTitle"
				//: "New call"
				text: qsTr("call_action_start_new_call")
				color: DefaultStyle.main2_700
				font.pixelSize: Typography.h2.pixelSize
				font.weight: Typography.h2.weight
			}
			Item {
				Layout.fillWidth: true
			}
		}
		NewCallForm {
			id: callContactsList
			objectName: "newCallForm"
			Layout.topMargin: Utils.getSizeWithScreenRatio(18)
			Layout.fillWidth: true
			Layout.fillHeight: true
			focus: true
			numPadPopup: newCallItem.page ? newCallItem.page.numericPadPopup : null
			groupCallVisible: true
			searchBarColor: DefaultStyle.grey_100
			onContactClicked: contact => mainWindow.startCallWithContact(contact, false, callContactsList)
			onSearchValidated: text => mainWindow.callStarter(text, {})
			onGroupCreationRequested: {
				console.log("groupe call requetsed")
				newCallItem.listStackView.push(groupCallComponent)
			}
		}
	}

	Component {
		id: groupCallComponent
		GroupCreationFormLayout {
			id: groupCallItem
			objectName: "groupCallItem"
			//: "Group call"
			formTitle: qsTr("call_start_group_call_title")
			//: "Start"
			createGroupButtonText: qsTr("call_action_start_group_call")
			Control.StackView.onActivated: addParticipantsLayout.forceActiveFocus()
			onReturnRequested: {
				newCallItem.listStackView.pop()
				newCallItem.page.focusListPanel(newCallItem.listStackView.currentItem)
			}
			onGroupCreationRequested: GroupCreation.requestGroupCall(groupCallItem, UtilsCpp, newCallItem.page.account,
			                                                         newCallItem.page._showError)
		}
	}
}
