import QtQuick
import QtQuick.Controls.Basic as Control

// A stack view whose item is replaced every second (stepInterval), by component1 and component2 in turn.
Rectangle {
	id: mainItem

	property Component component1: Rectangle {
		width: 100
		height: 100
		color: "red"
	}
	property Component component2: Rectangle {
		width: 100
		height: 100
		color: "green"
	}
	property bool step: false
	property int stepInterval: 1000

	color: "black"
	onStepChanged: stack.replace(mainItem.step ? mainItem.component1 : mainItem.component2)

	Control.StackView {
		id: stack
		objectName: "stack"
		anchors.fill: parent
		initialItem: Rectangle {
			width: 100
			height: 100
			color: "orange"
		}
	}
	Timer {
		interval: mainItem.stepInterval
		repeat: true
		running: true
		onTriggered: mainItem.step = !mainItem.step
	}
}
