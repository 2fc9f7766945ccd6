import QtQuick
import QtQuick.Controls.Basic as Control
import Kestrova
import CustomControls 1.0
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The search field, reduced to what the forms holding it rely on until the full one of the view inputs comes:
// the settled text, the dial-pad button and the numeric pad it drives.
FocusScope {
	id: mainItem

	property color color: DefaultStyle.grey_100
	property color borderColor: "transparent"
	property string placeholderText: ""
	property bool delaySearch: true
	// The typed text, 300 ms after its last change.
	property string text: ""
	property NumericPadPopup numericPadPopup: null
	property alias numericPadButton: dialerButton
	property alias textField: textField
	readonly property bool keyboardFocus: FocusHelper.keyboardFocus || textField.FocusHelper.keyboardFocus

	signal openNumericPadRequested()

	implicitHeight: Utils.getSizeWithScreenRatio(50)

	function clearText() {
		textField.text = ""
	}

	Timer {
		id: delayTimer
		interval: 300
		onTriggered: mainItem.text = textField.text
	}

	Rectangle {
		anchors.fill: parent
		radius: Utils.getSizeWithScreenRatio(28)
		color: mainItem.color
		border.color: mainItem.keyboardFocus ? DefaultStyle.main2_900
		              : textField.activeFocus ? DefaultStyle.main2_500_main : mainItem.borderColor
		border.width: mainItem.keyboardFocus ? Utils.getSizeWithScreenRatio(3) : Utils.getSizeWithScreenRatio(1)
	}

	Control.TextField {
		id: textField
		objectName: "searchField"
		anchors.left: parent.left
		anchors.right: dialerButton.visible ? dialerButton.left : parent.right
		anchors.verticalCenter: parent.verticalCenter
		anchors.leftMargin: Utils.getSizeWithScreenRatio(20)
		focus: true
		placeholderText: mainItem.placeholderText
		background: Item {}
		onTextChanged: {
			if (mainItem.delaySearch)
				delayTimer.restart()
			else
				mainItem.text = textField.text
		}
		Keys.onPressed: event => {
			const pad = mainItem.numericPadPopup
			if (!pad || !pad.visible)
				return
			if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
				pad.launchCall()
				event.accepted = true
			}
		}
	}

	Button {
		id: dialerButton
		objectName: "numericPadButton"
		visible: mainItem.numericPadPopup !== null && textField.text.length === 0
		checkable: true
		checked: mainItem.numericPadPopup ? mainItem.numericPadPopup.visible : false
		anchors.right: parent.right
		anchors.rightMargin: Utils.getSizeWithScreenRatio(15)
		anchors.verticalCenter: parent.verticalCenter
		style: ButtonStyle.noBackground
		icon.source: AppIcons.dialer
		icon.width: Utils.getSizeWithScreenRatio(24)
		icon.height: Utils.getSizeWithScreenRatio(24)
		onClicked: {
			const pad = mainItem.numericPadPopup
			if (pad.visible) {
				pad.close()
			} else {
				mainItem.openNumericPadRequested()
				pad.open()
			}
		}
	}

	Connections {
		target: mainItem.numericPadPopup
		function onButtonPressed(text) {
			textField.text += text
		}
		function onWipe() {
			textField.text = textField.text.slice(0, -1)
		}
	}
}
