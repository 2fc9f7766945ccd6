import QtQuick
import QtQuick.Controls.Basic as Control
import QtQuick.Layouts
import Kestrova
import UtilsCpp
import SettingsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The form of the contact editor: names, company and job, one row per SIP address and per phone number with
// a field for a new one of each, and the line that tells a missing address. Every edit goes into the mirror; a
// save that an entry's text refuses tells it under that entry.
ColumnLayout {
	id: mainItem

	required property Item editor
	required property Flickable formArea
	required property Item saveButton
	property Item upFromFirstName
	readonly property var _core: mainItem.editor && mainItem.editor.contact ? mainItem.editor.contact.core : null
	readonly property alias firstNameItem: firstNameItem
	readonly property alias firstNameField: firstNameField
	readonly property alias addressesErrorText: addressesErrorText
	readonly property alias newAddressField: newAddressField
	readonly property alias newPhoneField: newPhoneField
	readonly property alias addressRows: addressRows
	readonly property alias phoneRows: phoneRows

	spacing: Utils.getSizeWithScreenRatio(20)

	Connections {
		target: mainItem._core
		function onEntriesRefused(addressIndexes, phoneIndexes) {
			for (const index of addressIndexes) {
				const row = addressRows.itemAt(index)
				//: "Invalid address"
				if (row) row.errorMessage = qsTr("contact_editor_invalid_address")
			}
			for (const index of phoneIndexes) {
				const row = phoneRows.itemAt(index)
				//: "Invalid phone number"
				if (row) row.errorMessage = qsTr("contact_editor_invalid_phone_number")
			}
		}
	}

	function _entryAdded() {
		mainItem.formArea.connectOnce(mainItem.formArea.ensureVisibleRequested, mainItem.formArea.ensureVisible)
	}
	// The item of a row that a move into it reaches (its field, or its remove button if that held the focus last).
	function _rowField(repeater, index) {
		const row = index >= 0 && index < repeater.count ? repeater.itemAt(index) : null
		return row ? row.focusTarget : null
	}

	FormItemLayout {
		id: firstNameItem
		objectName: "firstNameItem"
		Layout.fillWidth: true
		//: "First name"
		label: qsTr("contact_editor_first_name")
		enableErrorText: true
		contentItem: TextField {
			id: firstNameField
			objectName: "firstNameField"
			width: parent ? parent.width : 0
			backgroundColor: DefaultStyle.grey_0
			backgroundBorderColor: firstNameItem.errorTextVisible ? DefaultStyle.danger_500_main : DefaultStyle.grey_200
			initialText: mainItem._core ? mainItem._core.givenName : ""
			Accessible.name: firstNameItem.label
			onTextEdited: if (mainItem._core) mainItem._core.givenName = firstNameField.text
			KeyNavigation.up: mainItem.upFromFirstName
			KeyNavigation.down: lastNameField
		}
	}
	FormItemLayout {
		id: lastNameItem
		Layout.fillWidth: true
		//: "Last name"
		label: qsTr("contact_editor_last_name")
		contentItem: TextField {
			id: lastNameField
			objectName: "lastNameField"
			width: parent ? parent.width : 0
			backgroundColor: DefaultStyle.grey_0
			initialText: mainItem._core ? mainItem._core.familyName : ""
			Accessible.name: lastNameItem.label
			onTextEdited: if (mainItem._core) mainItem._core.familyName = lastNameField.text
			KeyNavigation.up: firstNameField
			KeyNavigation.down: companyField
		}
	}
	FormItemLayout {
		id: companyItem
		Layout.fillWidth: true
		//: "Company"
		label: qsTr("contact_editor_company")
		contentItem: TextField {
			id: companyField
			objectName: "companyField"
			width: parent ? parent.width : 0
			backgroundColor: DefaultStyle.grey_0
			initialText: mainItem._core ? mainItem._core.organization : ""
			Accessible.name: companyItem.label
			onTextEdited: if (mainItem._core) mainItem._core.organization = companyField.text
			KeyNavigation.up: lastNameField
			KeyNavigation.down: jobField
		}
	}
	FormItemLayout {
		id: jobItem
		Layout.fillWidth: true
		//: "Job"
		label: qsTr("contact_editor_job_title")
		contentItem: TextField {
			id: jobField
			objectName: "jobField"
			width: parent ? parent.width : 0
			backgroundColor: DefaultStyle.grey_0
			initialText: mainItem._core ? mainItem._core.job : ""
			Accessible.name: jobItem.label
			onTextEdited: if (mainItem._core) mainItem._core.job = jobField.text
			KeyNavigation.up: companyField
			KeyNavigation.down: mainItem._rowField(addressRows, 0) || newAddressField
		}
	}
	Repeater {
		id: addressRows
		model: VariantList {
			model: mainItem._core ? mainItem._core.addresses : []
		}
		delegate: ContactEditionEntry {
			required property var modelData
			required property int index
			Layout.fillWidth: true
			label: modelData.label
			shownText: SettingsCpp.hideSipAddresses ? UtilsCpp.getUsername(modelData.address) : modelData.address
			//: "SIP address number %1"
			fieldName: qsTr("sip_address_number_accessible_name").arg(index + 1)
			//: "Remove SIP address %1"
			removeName: qsTr("remove_sip_address_accessible_name")
			// A shown user name is no edit: only the user's own change is written back.
			onCommitted: text => {
				//: "SIP address"
				if (mainItem._core) mainItem._core.setAddressAt(index, qsTr("sip_address"), text)
			}
			onRemoveClicked: if (mainItem._core) mainItem._core.removeAddress(index)
			upItem: mainItem._rowField(addressRows, index - 1) || jobField
			downItem: mainItem._rowField(addressRows, index + 1) || newAddressField
		}
	}
	FormItemLayout {
		id: newAddressItem
		objectName: "newAddressItem"
		Layout.fillWidth: true
		label: qsTr("sip_address")
		onYChanged: mainItem.formArea.ensureVisibleRequested(newAddressItem)
		contentItem: TextField {
			id: newAddressField
			objectName: "newAddressField"
			width: parent ? parent.width : 0
			backgroundColor: DefaultStyle.grey_0
			//: "New SIP address"
			Accessible.name: qsTr("new_sip_address_accessible_name")
			onEditingFinished: {
				if (newAddressField.text.length > 0 && mainItem._core)
					mainItem._core.appendAddress(newAddressField.text)
				newAddressField.clear()
				mainItem._entryAdded()
			}
			KeyNavigation.up: mainItem._rowField(addressRows, addressRows.count - 1) || jobField
			KeyNavigation.down: mainItem._rowField(phoneRows, 0) || newPhoneField
		}
	}
	Repeater {
		id: phoneRows
		model: VariantList {
			model: mainItem._core ? mainItem._core.phoneNumbers : []
		}
		delegate: ContactEditionEntry {
			required property var modelData
			required property int index
			Layout.fillWidth: true
			label: modelData.label
			shownText: modelData.address
			//: "Phone number number %1"
			fieldName: qsTr("phone_number_number_accessible_name").arg(index + 1)
			//: "Remove phone number %1"
			removeName: qsTr("remove_phone_number_accessible_name")
			onCommitted: text => {
				//: "Phone"
				if (mainItem._core) mainItem._core.setPhoneNumberAt(index, qsTr("phone"), text)
			}
			onRemoveClicked: if (mainItem._core) mainItem._core.removePhoneNumber(index)
			upItem: mainItem._rowField(phoneRows, index - 1) || newAddressField
			downItem: mainItem._rowField(phoneRows, index + 1) || newPhoneField
		}
	}
	FormItemLayout {
		id: newPhoneItem
		objectName: "newPhoneItem"
		Layout.fillWidth: true
		label: qsTr("phone")
		onYChanged: mainItem.formArea.ensureVisibleRequested(newPhoneItem)
		contentItem: TextField {
			id: newPhoneField
			objectName: "newPhoneField"
			width: parent ? parent.width : 0
			backgroundColor: DefaultStyle.grey_0
			//: "New phone number"
			Accessible.name: qsTr("new_phone_number_accessible_name")
			onEditingFinished: {
				if (newPhoneField.text.length > 0 && mainItem._core)
					mainItem._core.appendPhoneNumber(qsTr("phone"), newPhoneField.text)
				newPhoneField.clear()
				mainItem._entryAdded()
			}
			KeyNavigation.up: mainItem._rowField(phoneRows, phoneRows.count - 1) || newAddressField
			KeyNavigation.down: mainItem.saveButton
		}
	}
	TemporaryText {
		id: addressesErrorText
		objectName: "addressesErrorText"
		Layout.fillWidth: true
		wrapMode: Text.WordWrap
		elide: Text.ElideRight
		onTextChanged: if (addressesErrorText.text.length > 0) mainItem.formArea.ensureVisible(addressesErrorText)
	}
	Item {
		Layout.fillHeight: true
	}
}
