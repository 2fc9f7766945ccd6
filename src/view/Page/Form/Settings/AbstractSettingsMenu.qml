import QtQuick
import QtQuick.Controls.Basic as Control
import QtQuick.Layouts
import Kestrova
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// A settings page: a back button, the title and the menu of families on the left, the selected family's layout on
// the right. The concrete page decides what leaving means (goBackRequested); the host closes it on goBack.
AbstractMainPage {
	id: mainItem

	property var layoutsPath
	property var titleText
	property var families: []
	property var defaultIndex: -1
	property int selectedIndex: defaultIndex !== -1 && defaultIndex !== undefined ? defaultIndex : 0
	readonly property var currentLayout: rightPanelStackView.currentItem
	readonly property alias menu: familiesList
	// True once the user answered how to leave: the page then neither saves nor undoes on its way out.
	property bool leaveAnswered: false
	// The question asked on leaving, while it is open.
	property var leaveDialog: null

	signal goBackRequested()
	signal goBack()
	// The host would leave the page another way (a navigation tab): the page asks as for its back button, then
	// calls leave, or stays.
	signal leaveRequested(var leave)

	// Leaving by the back button or a tab: text still waiting in a field is committed; with unsaved edits the user
	// is asked. "Save" runs save() (false: refused, the page stays), "Do not save" undo(); Escape answers neither.
	// Answered, the page leaves through leave (the back button's goBack when none is given).
	function leaveAsking(isSaved, save, undo, leave) {
		const proceed = leave || (() => mainItem.goBack())
		const layout = mainItem.currentLayout
		if (layout && typeof layout.commitEdits === "function")
			layout.commitEdits()
		if (isSaved()) {
			mainItem.leaveAnswered = true
			proceed()
			return
		}
		// The answer is taken from the dialog's own signals: the main window may live in another engine, where a
		// function of this one is no function.
		const dialog = UtilsCpp.getMainWindow().showConfirmationLambdaPopup(
		    qsTr("contact_editor_popup_abort_confirmation_title"),
		    qsTr("contact_editor_popup_abort_confirmation_message"), "", null,
		    qsTr("contact_editor_dialog_abort_confirmation_do_not_save"),
		    qsTr("contact_editor_dialog_abort_confirmation_save"), null)
		if (!dialog)
			return
		mainItem.leaveDialog = dialog
		let answered = false
		const answer = function (accepted) {
			if (answered)
				return
			answered = true
			mainItem.leaveDialog = null
			// Escape answers neither: the page stays with its edits pending.
			if (dialog.escaped)
				return
			if (accepted) {
				if (!save())
					return
			} else {
				undo()
			}
			mainItem.leaveAnswered = true
			proceed()
		}
		dialog.accepted.connect(() => answer(true))
		dialog.rejected.connect(() => answer(false))
	}

	function layoutUrl(name) {
		return mainItem.layoutsPath + "/" + name + ".qml"
	}
	// Shows the family's layout anew, dropping any editor pushed over it. Neither saves nor undoes.
	function selectFamily(index) {
		const family = mainItem.families[index]
		if (!family)
			return
		mainItem.selectedIndex = index
		rightPanelStackView.clear(Control.StackView.Immediate)
		const component = Qt.createComponent(mainItem.layoutUrl(family.layout))
		if (component.status !== Component.Ready) {
			// A family whose layout is not part of the program yet opens an empty frame.
			rightPanelStackView.push(emptyLayout, {titleText: family.title, model: family.model,
			                                       container: rightPanelStackView}, Control.StackView.Immediate)
			return
		}
		rightPanelStackView.push(component, {titleText: family.title, model: family.model,
		                                     container: rightPanelStackView}, Control.StackView.Immediate)
	}

	showDefaultItem: false
	rightPanelColor: DefaultStyle.grey_0

	// Once the menu is complete: the selected family's layout, the list on it, the focus on the back button.
	Component.onCompleted: {
		selectFamily(selectedIndex)
		familiesList.currentIndex = selectedIndex
		backButton.forceActiveFocus()
	}

	Component {
		id: emptyLayout
		AbstractSettingsLayout {
			saveButtonVisible: false
		}
	}

	leftPanelContent: ColumnLayout {
		id: leftColumn
		anchors.fill: parent
		spacing: Utils.getSizeWithScreenRatio(5)

		RowLayout {
			Layout.fillWidth: true
			Layout.topMargin: Utils.getSizeWithScreenRatio(20)
			Layout.leftMargin: Utils.getSizeWithScreenRatio(45)
			Layout.rightMargin: Utils.getSizeWithScreenRatio(45)
			spacing: Utils.getSizeWithScreenRatio(5)
			Button {
				id: backButton
				objectName: "backButton"
				Layout.preferredWidth: Utils.getSizeWithScreenRatio(30)
				Layout.preferredHeight: Utils.getSizeWithScreenRatio(30)
				focus: true
				style: ButtonStyle.noBackground
				icon.source: AppIcons.leftArrow
				icon.width: Utils.getSizeWithScreenRatio(24)
				icon.height: Utils.getSizeWithScreenRatio(24)
				Accessible.name: qsTr("back")
				onClicked: mainItem.goBackRequested()
			}
			Text {
				objectName: "titleText"
				Layout.fillWidth: true
				text: mainItem.titleText || ""
				wrapMode: Text.NoWrap
				color: DefaultStyle.main2_700
				font: Typography.h3
			}
		}
		ListView {
			id: familiesList
			objectName: "familiesList"
			Layout.fillWidth: true
			Layout.fillHeight: true
			Layout.topMargin: Utils.getSizeWithScreenRatio(41)
			Layout.leftMargin: Utils.getSizeWithScreenRatio(45)
			spacing: Utils.getSizeWithScreenRatio(5)
			activeFocusOnTab: true
			keyNavigationEnabled: true
			clip: true
			model: mainItem.families
			delegate: SettingsMenuItem {
				required property var modelData
				required property int index
				objectName: "menuItem" + index
				width: familiesList.width
				focus: index === 0
				titleText: modelData.title
				visible: modelData.visible === undefined || !!modelData.visible
				isSelected: index === mainItem.selectedIndex
				onSelected: mainItem.selectFamily(index)
			}
		}
	}
}
