import QtQuick
import QtQuick.Controls.Basic as Control
import Kestrova
import CustomControls 1.0
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The rounded search field. `text` is the committed search: it follows the typing 300 ms after the last edit, so
// the searches and filters bound to it run once per burst of typing. A coupled numeric pad (a NumericPadPopup, or
// a bare NumericPad) appends its keys and erases; while the pad is open, keypad keys and Return typed here go to
// the pad instead of the field.
FocusScope {
	id: mainItem

	readonly property string text: textField.searchText
	property string placeholderText: ""
	property color placeholderTextColor: DefaultStyle.main2_400
	property bool delaySearch: true
	property bool magnifierVisible: true
	property alias color: backgroundItem.color
	property color borderColor: "transparent"
	property color focusedBorderColor: DefaultStyle.main2_500_main
	property color keyboardFocusedBorderColor: DefaultStyle.main2_900
	property real borderWidth: Utils.getSizeWithScreenRatio(1)
	property real keyboardFocusedBorderWidth: Utils.getSizeWithScreenRatio(3)
	property real textInputWidth: Utils.getSizeWithScreenRatio(350)
	property var validator: acceptAll
	// Unset or null: no pad coupled.
	property var numericPadPopup
	property bool handleNumericPadPopupButtonsPressed: true
	property alias numericPadButton: dialerButton
	property alias textField: textField

	signal openNumericPadRequested()

	implicitWidth: textInputWidth
	implicitHeight: Utils.getSizeWithScreenRatio(50)

	function clearText() {
		textField.text = ""
	}

	RegularExpressionValidator {
		id: acceptAll
	}

	Rectangle {
		id: backgroundItem
		objectName: "backgroundItem"
		anchors.fill: parent
		radius: Utils.getSizeWithScreenRatio(28)
		color: DefaultStyle.grey_100
		border.color: textField.keyboardFocus ? mainItem.keyboardFocusedBorderColor
		              : textField.activeFocus ? mainItem.focusedBorderColor : mainItem.borderColor
		border.width: textField.keyboardFocus ? mainItem.keyboardFocusedBorderWidth : mainItem.borderWidth
	}

	EffectImage {
		id: magnifier
		objectName: "magnifier"
		visible: mainItem.magnifierVisible
		anchors.left: parent.left
		anchors.leftMargin: Utils.getSizeWithScreenRatio(10)
		anchors.verticalCenter: parent.verticalCenter
		width: Utils.getSizeWithScreenRatio(20)
		height: Utils.getSizeWithScreenRatio(20)
		imageSource: AppIcons.magnifier
		colorizationColor: DefaultStyle.main2_500_main
	}

	Control.TextField {
		id: textField
		objectName: "searchField"

		readonly property bool keyboardFocus: FocusHelper.keyboardFocus
		property string searchText: ""

		anchors.left: mainItem.magnifierVisible ? magnifier.right : parent.left
		anchors.leftMargin: mainItem.magnifierVisible ? 0 : Utils.getSizeWithScreenRatio(10)
		anchors.right: clearTextButton.left
		anchors.verticalCenter: parent.verticalCenter
		focus: true
		font.family: DefaultStyle.defaultFont
		font.pixelSize: Typography.p1.pixelSize
		font.weight: Typography.p1.weight
		color: DefaultStyle.main2_600
		selectionColor: DefaultStyle.textSelectionColor
		selectedTextColor: DefaultStyle.selectedTextColor
		placeholderText: mainItem.placeholderText
		placeholderTextColor: mainItem.placeholderTextColor
		selectByMouse: true
		echoMode: TextInput.Normal
		validator: mainItem.validator
		background: Item {}
		cursorDelegate: Rectangle {
			width: Utils.getSizeWithScreenRatio(1)
			color: DefaultStyle.main2_500_main
			visible: textField.cursorVisible
		}

		function commit() {
			if (searchText !== text)
				searchText = text
		}

		onTextChanged: {
			if (mainItem.delaySearch)
				delayTimer.restart()
			else
				commit()
		}

		// Keypad keys and Return belong to an open pad; the field neither types them nor lets the bar's users see
		// them.
		Keys.onPressed: event => {
			event.accepted = false
			const pad = mainItem.numericPadPopup
			if (pad && pad.opened
			        && ((event.modifiers & Qt.KeypadModifier) || event.key === Qt.Key_Return)) {
				pad.keyPadKeyPressed(event)
				event.accepted = true
			}
		}

		Timer {
			id: delayTimer
			objectName: "delayTimer"
			interval: 300
			onTriggered: textField.commit()
		}
	}

	// Edits by the pad: at the end whatever the cursor, also while the bar is disabled, and not validated.
	Connections {
		objectName: "padConnections"
		target: mainItem.numericPadPopup ? mainItem.numericPadPopup : null
		enabled: mainItem.handleNumericPadPopupButtonsPressed
		ignoreUnknownSignals: true
		function onButtonPressed(text) {
			textField.text = textField.text + text
		}
		function onWipe() {
			const current = textField.text
			if (current.length === 0)
				return
			// A character outside the basic plane goes whole.
			const last = current.charCodeAt(current.length - 1)
			const cut = last >= 0xDC00 && last <= 0xDFFF && current.length > 1 ? 2 : 1
			textField.text = current.slice(0, current.length - cut)
		}
	}

	Button {
		id: dialerButton
		objectName: "numericPadButton"
		// A click keeps the keyboard in the field; Tab still reaches the button.
		focusPolicy: Qt.TabFocus
		visible: !!mainItem.numericPadPopup && textField.text.length === 0
		checkable: true
		checked: !!mainItem.numericPadPopup && mainItem.numericPadPopup.visible
		width: Utils.getSizeWithScreenRatio(30)
		height: Utils.getSizeWithScreenRatio(30)
		anchors.right: parent.right
		anchors.rightMargin: Utils.getSizeWithScreenRatio(20)
		anchors.verticalCenter: parent.verticalCenter
		style: ButtonStyle.noBackground
		icon.source: AppIcons.dialer
		icon.width: Utils.getSizeWithScreenRatio(24)
		icon.height: Utils.getSizeWithScreenRatio(24)
		contentImageColor: checked ? DefaultStyle.main1_500_main : DefaultStyle.main2_600
		hoveredImageColor: contentImageColor
		Accessible.name: qsTr("open_dialer_acccessibility_label")
		onClicked: {
			// The pad's visibility decides, not `checked`, which the click has already toggled.
			const pad = mainItem.numericPadPopup
			if (pad && pad.visible) {
				if (typeof pad.close === "function")
					pad.close()
			} else {
				// A pad opened from the keyboard takes it (its arrows walk the keys); a click leaves the typing
				// in the field, which hands the pad its keypad keys.
				const typing = !dialerButton.activeFocus
				mainItem.openNumericPadRequested()
				// Its handlers may just have attached the pad, or taken the focus elsewhere.
				const keepField = typing && textField.activeFocus
				const opened = mainItem.numericPadPopup
				if (opened && typeof opened.open === "function")
					opened.open()
				if (keepField)
					textField.forceActiveFocus()
			}
			checked = Qt.binding(() => !!mainItem.numericPadPopup && mainItem.numericPadPopup.visible)
		}
	}

	Button {
		id: clearTextButton
		objectName: "clearTextButton"
		focusPolicy: Qt.TabFocus
		visible: textField.text.length > 0 && mainItem.enabled
		width: Utils.getSizeWithScreenRatio(24)
		anchors.top: parent.top
		anchors.bottom: parent.bottom
		anchors.right: parent.right
		anchors.rightMargin: Utils.getSizeWithScreenRatio(20)
		style: ButtonStyle.noBackground
		icon.source: AppIcons.closeX
		Accessible.name: qsTr("clear_text_input_acccessibility_label")
		onClicked: textField.clear()
	}
}
