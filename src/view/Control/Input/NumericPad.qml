import QtQuick
import QtQuick.Layouts
import Kestrova
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The telephone keypad: twelve round keys and, below them, the call and erase buttons. A pressed key's tone goes
// to the current call, or is only played here while there is none. The numeric keypad of the keyboard presses
// the keys (with a short shadow flash), Enter or Return launches the call, Backspace erases.
FocusScope {
	id: mainItem

	// A CallGui: its remote party receives the keys. Unset or null: the tones are played locally only.
	property var currentCall
	property bool lastRowVisible: true

	signal buttonPressed(string text)
	signal launchCall()
	signal wipe()

	implicitWidth: numPadGrid.implicitWidth
	implicitHeight: numPadGrid.implicitHeight

	// The key's tone, also for the characters users emit on the pad themselves.
	onButtonPressed: text => {
		const call = mainItem.currentCall
		if (call && call.core)
			call.core.lSendDtmf(text)
		else
			UtilsCpp.playDtmf(text)
	}

	// Presses a key as the keyboard does: shadow flash, then the key's own click.
	function keypadKeyPressedAtIndex(index) {
		const item = numPadGrid.getButtonAt(index)
		if (!item)
			return
		item.shadowEnabled = true
		item.clicked()
		removeButtonsShadow.restart()
	}

	// One key event: digits, "*" and "#" press their key, "+" gives "+", Enter and Return launch the call.
	// The event is accepted only when mapped; its modifiers are the caller's business.
	function handleKeyPadEvent(event) {
		const key = event.key
		if (key === Qt.Key_0) {
			keypadKeyPressedAtIndex(10)
		} else if (key >= Qt.Key_1 && key <= Qt.Key_9) {
			keypadKeyPressedAtIndex(key - Qt.Key_1)
		} else if (key === Qt.Key_Asterisk) {
			keypadKeyPressedAtIndex(9)
		} else if (key === Qt.Key_NumberSign) {
			keypadKeyPressedAtIndex(11)
		} else if (key === Qt.Key_Plus) {
			mainItem.buttonPressed("+")
		} else if (key === Qt.Key_Enter || key === Qt.Key_Return) {
			mainItem.launchCall()
		} else {
			return
		}
		event.accepted = true
	}

	// Only keypad keys, Return and Backspace: the main keyboard's digits go on to the parent.
	Keys.onPressed: event => {
		event.accepted = false
		if ((event.modifiers & Qt.KeypadModifier) || event.key === Qt.Key_Return)
			mainItem.handleKeyPadEvent(event)
		if (event.key === Qt.Key_Backspace) {
			mainItem.wipe()
			event.accepted = true
		}
	}

	// Each key names its neighbours through the index scheme; a hidden neighbour passes the move on to its own.
	// Set once every key exists, each first cleared: KeyNavigation fills in the reverse direction of a neighbour
	// it is given, and treats a value equal to such a filled-in one as never set, so later keys would overwrite it.
	Component.onCompleted: {
		const neighbours = (index, offset) => ({
			left: index - 1 + offset, right: index + 1 + offset, up: index - 3 + offset, down: index + 3 + offset
		})
		const table = []
		for (let i = 0; i < 9; ++i)
			table.push(neighbours(i, 0))
		for (let j = 0; j < 3; ++j)
			table.push(neighbours(j, 9))
		table.push({left: 14, right: 14, up: 10, down: 1}) // call
		table.push(table[12]) // 13: the call button again
		table.push({left: 12, right: 12, up: 11, down: 1}) // erase
		for (const i of [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14]) {
			const navigation = numPadGrid.getButtonAt(i).KeyNavigation
			for (const direction of ["left", "right", "up", "down"]) {
				navigation[direction] = null
				navigation[direction] = numPadGrid.getButtonAt(table[i][direction])
			}
		}
	}

	Timer {
		id: removeButtonsShadow
		objectName: "removeButtonsShadow"
		interval: 250
		// Every flashed item loses its shadow together, 250 ms after the last press; the call and erase
		// buttons too, which a user may press by index.
		onTriggered: {
			for (let i = 0; i < 15; ++i) {
				const item = numPadGrid.getButtonAt(i)
				if (item)
					item.shadowEnabled = false
			}
		}
	}

	GridLayout {
		id: numPadGrid
		objectName: "numPadGrid"
		columns: 3
		columnSpacing: Utils.getSizeWithScreenRatio(40)
		rowSpacing: Utils.getSizeWithScreenRatio(10)

		// 0-8: "1" to "9", 9: "*", 10: "0", 11: "#", 12 and 13: call, 14: erase; any other index wraps.
		function getButtonAt(index) {
			if (digitRepeater.count < 9 || bottomRepeater.count < 3)
				return null
			const i = ((index % 15) + 15) % 15
			if (i < 9)
				return digitRepeater.itemAt(i)
			if (i < 12)
				return bottomRepeater.itemAt(i - 9)
			return i < 14 ? launchCallButton : eraseButton
		}

		Repeater {
			id: digitRepeater
			model: 9
			BigButton {
				required property int index
				objectName: "key" + text
				Layout.alignment: Qt.AlignHCenter | Qt.AlignVCenter
				implicitWidth: Utils.getSizeWithScreenRatio(60)
				implicitHeight: Utils.getSizeWithScreenRatio(60)
				radius: Utils.getSizeWithScreenRatio(71)
				style: ButtonStyle.numericPad
				text: String(index + 1)
				textSize: Utils.getSizeWithScreenRatio(32)
				textWeight: Font.Normal
				onClicked: mainItem.buttonPressed(text)
			}
		}
		Repeater {
			id: bottomRepeater
			model: [{pressText: "*"}, {pressText: "0", longPressText: "+"}, {pressText: "#"}]
			BigButton {
				id: bottomKey
				required property int index
				required property var modelData
				readonly property string longPressText: modelData.longPressText ?? ""
				objectName: "key" + modelData.pressText
				Layout.alignment: Qt.AlignHCenter | Qt.AlignVCenter
				implicitWidth: Utils.getSizeWithScreenRatio(60)
				implicitHeight: Utils.getSizeWithScreenRatio(60)
				leftPadding: 0
				rightPadding: 0
				topPadding: 0
				bottomPadding: 0
				radius: Utils.getSizeWithScreenRatio(71)
				style: ButtonStyle.numericPad
				Accessible.name: modelData.pressText
				contentItem: Item {
					Text {
						objectName: "pressText"
						width: parent.width
						anchors.top: bottomKey.longPressText.length > 0 ? parent.top : undefined
						anchors.verticalCenter: bottomKey.longPressText.length > 0 ? undefined : parent.verticalCenter
						horizontalAlignment: Text.AlignHCenter
						text: bottomKey.modelData.pressText
						font.pixelSize: Utils.getSizeWithScreenRatio(32)
						font.weight: Font.Normal
						color: bottomKey.pressed ? bottomKey.pressedTextColor : bottomKey.textColor
					}
					Text {
						objectName: "longPressText"
						visible: bottomKey.longPressText.length > 0
						width: parent.width
						y: parent.height / 2
						horizontalAlignment: Text.AlignHCenter
						text: bottomKey.longPressText
						font.pixelSize: Utils.getSizeWithScreenRatio(22)
						font.weight: Font.Normal
						color: bottomKey.pressed ? bottomKey.pressedTextColor : bottomKey.textColor
					}
				}
				onClicked: mainItem.buttonPressed(modelData.pressText)
				// Connected on every key, so that a long press is never also a click; only "0" says something.
				onPressAndHold: if (longPressText.length > 0) mainItem.buttonPressed(longPressText)
			}
		}
		Item {
			objectName: "lastRowSpacer"
			visible: mainItem.lastRowVisible
		}
		Button {
			id: launchCallButton
			objectName: "launchCallButton"
			visible: mainItem.lastRowVisible
			Layout.alignment: Qt.AlignHCenter | Qt.AlignVCenter
			implicitWidth: Utils.getSizeWithScreenRatio(75)
			implicitHeight: Utils.getSizeWithScreenRatio(55)
			radius: Utils.getSizeWithScreenRatio(71)
			style: ButtonStyle.phoneGreen
			icon.width: Utils.getSizeWithScreenRatio(32)
			icon.height: Utils.getSizeWithScreenRatio(32)
			onClicked: mainItem.launchCall()
		}
		Button {
			id: eraseButton
			objectName: "eraseButton"
			visible: mainItem.lastRowVisible
			Layout.alignment: Qt.AlignHCenter | Qt.AlignVCenter
			Layout.preferredWidth: Utils.getSizeWithScreenRatio(38)
			Layout.preferredHeight: Utils.getSizeWithScreenRatio(38)
			padding: Utils.getSizeWithScreenRatio(5)
			style: ButtonStyle.noBackground
			icon.source: AppIcons.backspaceFill
			icon.width: Utils.getSizeWithScreenRatio(38)
			icon.height: Utils.getSizeWithScreenRatio(38)
			background: Item {}
			onClicked: mainItem.wipe()
		}
	}
}
