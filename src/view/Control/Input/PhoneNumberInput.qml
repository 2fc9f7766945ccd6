import QtQuick
import QtQuick.Controls.Basic as Control
import QtQuick.Layouts
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// A phone number: a country calling-code picker and a digits-only number in one rounded box, a label above
// and an error line under it that clears itself.
ColumnLayout {
	id: mainItem

	property string label: ""
	property bool mandatory: false
	property string placeholderText: ""
	property string initialPhoneNumber: ""
	property string defaultCallingCode: ""
	property alias errorMessage: errorText.text
	// Accepted from the user; the error line shows either way.
	property bool enableErrorText: true
	// The error stays until cleared (the holder clears it when the number changes) instead of going by itself.
	property bool keepErrorText: false
	readonly property string phoneNumber: textField.text
	readonly property string countryCode: combobox.text
	property color keyboardFocusedBorderColor: DefaultStyle.main2_900
	property real borderWidth: Utils.getSizeWithScreenRatio(1)
	property real keyboardFocusedBorderWidth: Utils.getSizeWithScreenRatio(3)
	readonly property bool _focused: textField.activeFocus || combobox.activeFocus

	spacing: Utils.getSizeWithScreenRatio(5)

	Text {
		objectName: "label"
		visible: mainItem.label.length > 0
		Layout.alignment: Qt.AlignVCenter
		text: mainItem.label + (mainItem.mandatory ? "*" : "")
		color: mainItem._focused ? DefaultStyle.main1_500_main : DefaultStyle.main2_600
		font.pixelSize: Typography.p2.pixelSize
		font.weight: Typography.p2.weight
	}

	Control.Control {
		id: box
		objectName: "box"
		Layout.fillWidth: true
		Layout.preferredHeight: Utils.getSizeWithScreenRatio(49)
		background: Rectangle {
			objectName: "boxBackground"
			anchors.fill: parent
			radius: Utils.getSizeWithScreenRatio(63)
			color: DefaultStyle.grey_100
			border.width: mainItem.borderWidth
			border.color: errorText.isVisible ? DefaultStyle.danger_500_main
			              : mainItem._focused ? DefaultStyle.main1_500_main
			              : DefaultStyle.grey_200
		}
		contentItem: RowLayout {
			spacing: 0
			CountryIndicatorCombobox {
				id: combobox
				objectName: "combobox"
				implicitWidth: Utils.getSizeWithScreenRatio(110)
				leftPadding: Utils.getSizeWithScreenRatio(16)
				Layout.fillHeight: true
				defaultCallingCode: mainItem.defaultCallingCode
				Accessible.name: qsTr("prefix_phone_number_accessible_name").arg(mainItem.Accessible.name)
			}
			Rectangle {
				Layout.preferredWidth: Utils.getSizeWithScreenRatio(1)
				Layout.fillHeight: true
				Layout.topMargin: Utils.getSizeWithScreenRatio(10)
				Layout.bottomMargin: Utils.getSizeWithScreenRatio(10)
				color: DefaultStyle.main2_600
			}
			TextField {
				id: textField
				objectName: "numberField"
				Layout.fillWidth: true
				Layout.fillHeight: true
				placeholderText: mainItem.placeholderText
				initialText: mainItem.initialPhoneNumber
				validator: RegularExpressionValidator {
					regularExpression: /[0-9]+/
				}
				Accessible.name: qsTr("number_phone_number_accessible_name").arg(mainItem.Accessible.name)
				background: Rectangle {
					objectName: "numberFocusRing"
					anchors.fill: parent
					radius: Utils.getSizeWithScreenRatio(63)
					color: "transparent"
					visible: textField.keyboardFocus
					border.color: mainItem.keyboardFocusedBorderColor
					border.width: mainItem.keyboardFocusedBorderWidth
				}
			}
		}
	}

	TemporaryText {
		id: errorText
		objectName: "errorText"
		clearDelayMs: mainItem.keepErrorText ? 0 : 5000
		Layout.fillWidth: true
		Layout.topMargin: Utils.getSizeWithScreenRatio(-3)
		verticalAlignment: Text.AlignVCenter
		elide: Text.ElideRight
		wrapMode: Text.Wrap
		font.family: DefaultStyle.defaultFont
		font.pixelSize: Utils.getSizeWithScreenRatio(13)
		font.bold: true
		color: DefaultStyle.danger_500_main
	}
}
