import QtQuick
import QtQuick.Controls.Basic as Control
import Kestrova
import CustomControls 1.0
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The styled single-line input: pill look with focus and error borders, a password mode with an eye button, and
// an optional write-back of the text, by name, into a property of an owner (a settings object, or a Gui's core)
// on Enter or once typing has paused. It never logs: a password leaves it only through `text`.
Control.TextField {
	id: mainItem

	// On-screen pixels, already scaled: the field is one pixel narrower.
	property var customWidth
	property bool hidden: false
	property bool isError: false
	property bool keyboardFocus: FocusHelper.keyboardFocus
	property bool backgroundVisible: true
	property color backgroundColor: DefaultStyle.grey_100
	property color disabledBackgroundColor: DefaultStyle.grey_200
	property color backgroundBorderColor: DefaultStyle.grey_200
	property color activeBorderColor: DefaultStyle.main1_500_main
	property color keyboardFocusedBorderColor: DefaultStyle.main2_900
	property color errorBorderColor: DefaultStyle.danger_500_main
	property real borderWidth: Utils.getSizeWithScreenRatio(1)
	property real keyboardFocusedBorderWidth: Utils.getSizeWithScreenRatio(3)
	property string initialText: ""
	property string propertyName: ""
	property var propertyOwner
	property var propertyOwnerGui
	property var isValid: function (text) { return true }
	property bool toValidate: false
	property int idleTimeOut: 200
	// Whether the text was empty at the last acceptance; until then, whether the bound value is.
	property bool empty: {
		const owner = mainItem.propertyOwnerGui ? mainItem.propertyOwnerGui.core : mainItem.propertyOwner
		if (!owner)
			return false
		const value = owner[mainItem.propertyName]
		return value !== undefined && value !== null && value.length === 0
	}
	property bool canBeEmpty: true
	property alias eyeButton: eyeButton
	readonly property real _eyeRightMargin: Utils.getSizeWithScreenRatio(15)

	signal validationChecked(bool valid)
	signal enterPressed()

	// A save commits the text at once rather than after the idle delay.
	function commitPending() {
		if (idleTimer.running) {
			idleTimer.stop()
			mainItem.accepted()
		}
	}
	function resetText() {
		mainItem.text = mainItem.initialText
	}
	function _owner() {
		return mainItem.propertyOwnerGui ? mainItem.propertyOwnerGui.core : mainItem.propertyOwner
	}
	function updateText() {
		mainItem.empty = mainItem.text.length === 0
		if (mainItem.empty && !mainItem.canBeEmpty) {
			mainItem.validationChecked(false)
			return
		}
		// A hidden field writes nothing back: what it holds is nobody's choice (its neighbour may have set the
		// value meanwhile, as the forwarding's destination does).
		if (mainItem.propertyName.length > 0 && !mainItem.visible) {
			mainItem.validationChecked(true)
			return
		}
		if (mainItem.propertyName.length > 0 && mainItem.isValid(mainItem.text)) {
			const owner = mainItem._owner()
			// Loose on purpose: a number 30 and the text 30 are the same setting.
			if (owner[mainItem.propertyName] != mainItem.text)
				owner[mainItem.propertyName] = mainItem.text
			mainItem.validationChecked(true)
		} else {
			mainItem.validationChecked(false)
		}
	}

	implicitWidth: mainItem.customWidth ? mainItem.customWidth - 1 : Utils.getSizeWithScreenRatio(360)
	implicitHeight: Utils.getSizeWithScreenRatio(49)
	leftPadding: Utils.getSizeWithScreenRatio(15)
	rightPadding: eyeButton.visible ? Utils.getSizeWithScreenRatio(5) + eyeButton.width + mainItem._eyeRightMargin
	                                : Utils.getSizeWithScreenRatio(15)
	verticalAlignment: TextInput.AlignVCenter
	color: mainItem.isError ? DefaultStyle.danger_500_main : DefaultStyle.main2_600
	placeholderTextColor: DefaultStyle.placeholders
	selectionColor: DefaultStyle.textSelectionColor
	selectedTextColor: DefaultStyle.selectedTextColor
	font.family: DefaultStyle.defaultFont
	font.pixelSize: Typography.p1.pixelSize
	font.weight: Typography.p1.weight
	selectByMouse: true
	activeFocusOnTab: true
	echoMode: mainItem.hidden && !eyeButton.checked ? TextInput.Password : TextInput.Normal
	text: mainItem.initialText

	// Sets the masked echo up while the form opens: Qt does it on the first typed character otherwise, which on
	// some systems stalls that character. Handlers of text changes run twice here.
	Component.onCompleted: {
		mainItem.text = "workaround"
		mainItem.resetText()
	}

	onTextChanged: {
		if (mainItem.toValidate)
			idleTimer.restart()
	}
	onAccepted: {
		idleTimer.stop()
		mainItem.updateText()
	}

	Keys.onPressed: event => {
		event.accepted = false
		if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
			mainItem.enterPressed()
		} else if (event.key === Qt.Key_Right && eyeButton.visible && mainItem.selectedText.length === 0
		           && mainItem.cursorPosition === mainItem.length) {
			eyeButton.forceActiveFocus(Qt.TabFocusReason)
			event.accepted = true
		}
	}
	KeyNavigation.tab: eyeButton.visible ? eyeButton : null

	Timer {
		id: idleTimer
		interval: mainItem.idleTimeOut
		onTriggered: mainItem.accepted()
	}

	background: Rectangle {
		objectName: "fieldBackground"
		visible: mainItem.backgroundVisible
		radius: Utils.getSizeWithScreenRatio(79)
		color: mainItem.enabled ? mainItem.backgroundColor : mainItem.disabledBackgroundColor
		border.color: mainItem.isError ? mainItem.errorBorderColor
		              : mainItem.keyboardFocus ? mainItem.keyboardFocusedBorderColor
		              : mainItem.activeFocus ? mainItem.activeBorderColor
		              : mainItem.backgroundBorderColor
		border.width: mainItem.keyboardFocus ? mainItem.keyboardFocusedBorderWidth : mainItem.borderWidth
	}

	cursorDelegate: Rectangle {
		id: cursor
		objectName: "cursor"
		width: Utils.getSizeWithScreenRatio(1)
		color: DefaultStyle.main1_500_main
		visible: false
		SequentialAnimation {
			loops: Animation.Infinite
			running: mainItem.cursorVisible
			onRunningChanged: if (!running) cursor.visible = false
			PropertyAction { target: cursor; property: "visible"; value: true }
			PauseAnimation { duration: 600 }
			PropertyAction { target: cursor; property: "visible"; value: false }
			PauseAnimation { duration: 600 }
		}
	}

	Button {
		id: eyeButton
		objectName: "eyeButton"
		z: 1
		visible: mainItem.hidden
		checkable: true
		width: Utils.getSizeWithScreenRatio(20)
		height: Utils.getSizeWithScreenRatio(20)
		padding: 0
		anchors.right: parent.right
		anchors.rightMargin: mainItem._eyeRightMargin
		anchors.verticalCenter: parent.verticalCenter
		style: ButtonStyle.noBackground
		icon.source: checked ? AppIcons.eyeShow : AppIcons.eyeHide
		icon.width: Utils.getSizeWithScreenRatio(20)
		icon.height: Utils.getSizeWithScreenRatio(20)
		Accessible.name: (checked ? qsTr("hide_accessible_name") : qsTr("show_accessible_name"))
		                 .arg(mainItem.Accessible.name)
		Keys.onPressed: event => {
			if (event.key === Qt.Key_Left) {
				mainItem.forceActiveFocus(Qt.BacktabFocusReason)
				event.accepted = true
			} else if (event.key !== Qt.Key_Space && event.text.length > 0 && event.text.charCodeAt(0) >= 32) {
				// A letter typed here would go up to the field this button lies in, unseen while it is hidden.
				event.accepted = true
			}
		}
	}
}
