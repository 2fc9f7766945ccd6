import QtQuick
import QtQuick.Layouts
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// A group's subject, which its administrators edit: the pencil starts editing, the check mark or Return sends the
// text as it stands (no trimming, no cancel). The subject the conversation reports replaces the text.
RowLayout {
	id: titleMainItem
	objectName: "titleMainItem"

	property ChatGui chatGui: null
	readonly property var _core: titleMainItem.chatGui ? titleMainItem.chatGui.core : null
	property bool isEditingSubject: false
	readonly property bool canEditSubject: !!titleMainItem._core && titleMainItem._core.meAdmin
	                                       && titleMainItem._core.isGroupChat
	readonly property alias title: title

	spacing: 0

	// Untyped: a core's signal called from compiled code is "not a function" on Qt 6.4.
	function _send(core, text) {
		if (core)
			core.lSetSubject(text)
	}
	function saveSubject() {
		titleMainItem._send(titleMainItem._core, title.text)
	}
	// The text takes the keyboard while it is edited, and gives it back to the pencil after.
	function toggle() {
		if (titleMainItem.isEditingSubject)
			titleMainItem.saveSubject()
		titleMainItem.isEditingSubject = !titleMainItem.isEditingSubject
		if (titleMainItem.isEditingSubject) {
			title.forceActiveFocus(Qt.MouseFocusReason)
			title.cursorPosition = title.length
		} else if (editButton.visible) {
			editButton.forceActiveFocus(Qt.TabFocusReason)
		}
	}

	// Balances the pencil, so that the box stays centred.
	Item {
		objectName: "subjectBalance"
		visible: titleMainItem.canEditSubject
		Layout.preferredWidth: Utils.getSizeWithScreenRatio(18)
	}
	Rectangle {
		objectName: "subjectBox"
		Layout.preferredWidth: Utils.getSizeWithScreenRatio(150)
		Layout.preferredHeight: title.contentHeight
		color: "transparent"
		radius: 4
		border.width: titleMainItem.isEditingSubject ? 1 : 0
		border.color: titleMainItem.isEditingSubject ? DefaultStyle.main1_500_main : "transparent"
		TextEdit {
			id: title
			objectName: "subjectEdit"
			anchors.fill: parent
			enabled: titleMainItem.isEditingSubject
			textFormat: TextEdit.PlainText
			wrapMode: TextEdit.Wrap
			horizontalAlignment: TextEdit.AlignHCenter
			verticalAlignment: TextEdit.AlignVCenter
			font: Typography.p1
			color: DefaultStyle.main2_700
			selectByMouse: true
			text: titleMainItem._core && titleMainItem._core.title ? titleMainItem._core.title : ""
			Accessible.role: Accessible.EditableText
			Accessible.name: title.text
			// Return, whatever the modifiers, sends; the keypad's Enter stays a line break.
			Keys.onPressed: event => {
				if (event.key === Qt.Key_Return) {
					event.accepted = true
					titleMainItem.toggle()
				}
			}
		}
	}
	EffectImage {
		id: editButton
		objectName: "subjectEditButton"
		visible: titleMainItem.canEditSubject
		Layout.preferredWidth: Utils.getSizeWithScreenRatio(18)
		Layout.preferredHeight: Utils.getSizeWithScreenRatio(18)
		imageSource: titleMainItem.isEditingSubject ? AppIcons.check : AppIcons.pencil
		colorizationColor: titleMainItem.isEditingSubject ? DefaultStyle.main1_500_main : DefaultStyle.main2_500_main
		activeFocusOnTab: visible
		Accessible.role: Accessible.Button
		Accessible.name: title.text
		Keys.onPressed: event => {
			if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
				event.accepted = true
				titleMainItem.toggle()
			}
		}
		Rectangle {
			anchors.fill: parent
			anchors.margins: -2
			visible: parent.activeFocus
			color: "transparent"
			radius: 4
			border.width: 2
			border.color: DefaultStyle.main2_900
		}
		MouseArea {
			objectName: "subjectEditArea"
			anchors.fill: parent
			cursorShape: Qt.PointingHandCursor
			onClicked: titleMainItem.toggle()
		}
	}
}
