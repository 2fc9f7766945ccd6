import QtQuick
import QtQuick.Layouts
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The side panel's dialer: the keys go to the current call as tones and show in the field above the pad. While
// it is loaded, the window hands it every key press left over, and the keyboard's digits, "*" and "#" press the keys.
ColumnLayout {
	id: mainItem
	objectName: "dialerPanel"

	// The calls window.
	property var window: null
	readonly property alias numericPad: numericPad
	readonly property alias dialerField: dialerField

	spacing: Utils.getSizeWithScreenRatio(41)

	Connections {
		target: mainItem.window
		// The keys the focused item left: the digits, "*" and "#" of the main keyboard and of the keypad press the
		// pad's keys; keypad Enter goes to the pad, whose call signal has no action here.
		function onKeyPressedOnDialer(event) {
			const key = event.key
			const toneKey = (key >= Qt.Key_0 && key <= Qt.Key_9) || key === Qt.Key_Asterisk || key === Qt.Key_NumberSign
			                || key === Qt.Key_Plus
			if (key === Qt.Key_Backspace) {
				numericPad.wipe()
				event.accepted = true
			} else if (toneKey && !(event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier))) {
				numericPad.handleKeyPadEvent(event)
			} else if (event.modifiers & Qt.KeypadModifier) {
				numericPad.handleKeyPadEvent(event)
			}
		}
	}

	Item {
		Layout.fillHeight: true
	}
	SearchBar {
		id: dialerField
		objectName: "dialerField"
		Layout.fillWidth: true
		Layout.preferredHeight: Utils.getSizeWithScreenRatio(45)
		magnifierVisible: false
		color: DefaultStyle.grey_0
		borderColor: DefaultStyle.grey_200
		placeholderText: ""
		enabled: false
		// Fed by the pad: its keys are appended, its erase removes the last one.
		numericPadPopup: numericPad
		numericPadButton.visible: false
	}
	NumericPad {
		id: numericPad
		objectName: "dialerNumericPad"
		Layout.alignment: Qt.AlignHCenter
		Layout.bottomMargin: Utils.getSizeWithScreenRatio(18)
		lastRowVisible: false
		currentCall: mainItem.window ? mainItem.window.callsModel.currentCall : null
	}
}
