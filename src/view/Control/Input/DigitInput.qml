import QtQuick
import QtQuick.Controls.Basic as Control
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// One cell of a verification code: a single digit, large and centred; its page moves the focus between cells.
Control.TextField {
	id: mainItem

	// Everything else is a fraction of it (already scaled, not scaled again).
	property real inputSize: Utils.getSizeWithScreenRatio(100)
	property bool isError: false

	width: mainItem.inputSize * 0.9
	height: mainItem.inputSize
	implicitWidth: width
	implicitHeight: height
	padding: 0
	validator: IntValidator {
		bottom: 0
		top: 9
	}
	overwriteMode: true
	horizontalAlignment: TextInput.AlignHCenter
	verticalAlignment: TextInput.AlignVCenter
	color: mainItem.activeFocus ? DefaultStyle.main1_500_main : DefaultStyle.main2_500_main
	selectionColor: DefaultStyle.textSelectionColor
	selectedTextColor: DefaultStyle.selectedTextColor
	font.family: DefaultStyle.defaultFont
	font.pixelSize: Math.floor(mainItem.inputSize / 2)
	font.weight: 300
	placeholderText: "0"
	placeholderTextColor: "transparent"
	cursorDelegate: Item {}

	background: Item {
		anchors.fill: parent
		Rectangle {
			objectName: "box"
			width: mainItem.inputSize * 0.9
			height: mainItem.inputSize
			radius: mainItem.inputSize * 0.15
			color: DefaultStyle.grey_0
			border.width: Utils.getSizeWithScreenRatio(1)
			border.color: mainItem.isError ? DefaultStyle.danger_500_main
			              : mainItem.activeFocus ? DefaultStyle.main1_500_main
			              : DefaultStyle.main2_500_main
		}
		Rectangle {
			objectName: "underline"
			visible: mainItem.activeFocus
			color: DefaultStyle.main1_500_main
			height: Utils.getSizeWithScreenRatio(1)
			width: mainItem.inputSize * 0.67
			anchors.horizontalCenter: parent.horizontalCenter
			anchors.bottom: parent.bottom
			anchors.bottomMargin: mainItem.inputSize / 8
		}
	}
}
