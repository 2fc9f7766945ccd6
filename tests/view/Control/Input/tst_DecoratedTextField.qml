import QtQuick
import QtQuick.Layouts
import QtTest
import ViewTest
import Kestrova
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// DecoratedTextField: the error texts of a refused write-back, the default owner, bound values.
ViewTestCase {
	id: testCase
	name: "DecoratedTextField"
	when: windowShown
	visible: true
	width: 600
	height: 400

	Component {
		id: ownerComponent
		QtObject {
			property string val: "sip.example.org"
			property int expires: 0
		}
	}
	Component {
		id: holderComponent
		Item {
			width: 400
			height: 150
		}
	}
	Component {
		id: decoratedComponent
		DecoratedTextField {
			width: 400
			title: "Registrar"
		}
	}
	function make(properties) {
		const holder = createTemporaryObject(holderComponent, testCase)
		return decoratedComponent.createObject(holder, properties)
	}

	function test_emptiedShowsCannotBeEmpty() {
		const owner = createTemporaryObject(ownerComponent, testCase)
		const field = make({propertyOwner: owner, propertyName: "val", canBeEmpty: false, toValidate: true})
		compare(field.text, "sip.example.org")
		wait(300)
		compare(field.errorMessage, "")
		field.empty()
		compare(field.errorMessage, "")
		tryCompare(field, "errorMessage", "can not be empty", 1000)
		compare(owner.val, "sip.example.org")
		// The next key clears it at once.
		field.textField.forceActiveFocus()
		keyClick(Qt.Key_S)
		compare(field.errorMessage, "")
	}

	function test_refusedFormat() {
		const owner = createTemporaryObject(ownerComponent, testCase)
		const field = make({propertyOwner: owner, propertyName: "val", isValid: text => text.indexOf(" ") < 0})
		field.text = "not valid"
		field.textField.accepted()
		compare(field.errorMessage, "Unknown format")
		compare(owner.val, "sip.example.org")
		field.text = "valid"
		compare(field.errorMessage, "")
		field.textField.accepted()
		compare(owner.val, "valid")
		compare(field.errorMessage, "")
	}

	function test_defaultOwner() {
		const field = make({})
		compare(field.value(), undefined)
		compare(field.text, "")
		field.text = "https://provisioning.example.org"
		compare(field.value(), undefined)
		field.textField.accepted()
		compare(field.value(), "https://provisioning.example.org")
		// Two fields keep their own store.
		const other = make({})
		compare(other.value(), undefined)
	}

	function test_boundValues_data() {
		return [
			{tag: "number 0", name: "expires", value: 0, shown: "0"},
			{tag: "number", name: "expires", value: 3600, shown: "3600"},
			{tag: "text", name: "val", value: "sip.example.org", shown: "sip.example.org"},
			{tag: "empty text", name: "val", value: "", shown: ""},
		]
	}
	function test_boundValues(data) {
		const owner = createTemporaryObject(ownerComponent, testCase)
		owner[data.name] = data.value
		const field = make({propertyOwner: owner, propertyName: data.name})
		compare(field.text, data.shown)
	}

	function test_labelAndPlaceholder() {
		const field = make({})
		compare(field.label, "Registrar")
		verify(!field.mandatory)
		compare(field.textField.placeholderText, "Registrar")
		compare(field.textField.Accessible.name, "Registrar")
		field.useTitleAsPlaceHolder = false
		field.placeHolder = "sip:..."
		compare(field.textField.placeholderText, "sip:...")
		compare(field.label, "Registrar")
		// One pixel narrower than its holder.
		compare(field.textField.width, 399)
	}
}
