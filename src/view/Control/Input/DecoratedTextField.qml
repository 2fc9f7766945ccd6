import QtQuick
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// A labelled settings field: a text field that writes its text back, by name, into a settings object or a
// Gui's core, and shows why a value was refused under it.
FormItemLayout {
	id: mainItem

	property var title
	property var placeHolder
	property bool useTitleAsPlaceHolder: true
	property string propertyName: "value"
	// Without an owner of its own, the field keeps the validated text here (read it with value()).
	property var propertyOwner: new Array()
	property var propertyOwnerGui
	property bool canBeEmpty: true
	property bool toValidate: false
	property var isValid: function (text) { return true }
	property alias text: textField.text
	property alias hidden: textField.hidden
	property alias validator: textField.validator
	property alias textField: textField

	// The deployment locked the property: it shows, and cannot be changed.
	readonly property bool locked: {
		const owner = mainItem.propertyOwnerGui ? mainItem.propertyOwnerGui.core : mainItem.propertyOwner
		return !!owner && !!owner.readOnlyProperties && owner.readOnlyProperties.indexOf(mainItem.propertyName) >= 0
	}

	function value() {
		return mainItem.propertyOwnerGui ? mainItem.propertyOwnerGui.core[mainItem.propertyName]
		                                 : mainItem.propertyOwner[mainItem.propertyName]
	}
	function empty() {
		textField.text = ""
	}

	label: mainItem.title === undefined || mainItem.title === null ? "" : mainItem.title
	mandatory: false
	lockShown: mainItem.locked

	contentItem: TextField {
		id: textField
		objectName: "decoratedTextField"
		placeholderText: (mainItem.useTitleAsPlaceHolder ? mainItem.title : mainItem.placeHolder) ?? ""
		// A number 0 is a value too: only a missing or empty one gives an empty field.
		initialText: {
			const value = mainItem.value()
			return value === undefined || value === null ? "" : String(value)
		}
		customWidth: mainItem.parent ? mainItem.parent.width : 0
		propertyName: mainItem.propertyName
		propertyOwner: mainItem.propertyOwner
		propertyOwnerGui: mainItem.propertyOwnerGui
		canBeEmpty: mainItem.canBeEmpty
		isValid: mainItem.isValid
		toValidate: mainItem.toValidate
		enabled: !mainItem.locked
		Accessible.name: mainItem.title ?? ""
		onValidationChecked: valid => {
			if (valid)
				return
			if (!textField.canBeEmpty && textField.empty)
				mainItem.errorMessage = qsTr("textfield_error_message_cannot_be_empty")
			else
				mainItem.errorMessage = qsTr("textfield_error_message_unknown_format")
		}
		onTextChanged: mainItem.clearErrorText()
	}
}
