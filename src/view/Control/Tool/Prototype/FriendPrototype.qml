import QtQuick
import QtQuick.Layouts
import Kestrova

// A contact made and saved, and the contacts a search of every source finds, each editable in place.
// The address fields edit a contact's first address.
Window {
	id: mainItem

	// A new, empty contact.
	property FriendGui newContact: FriendGui {}

	width: 1000
	height: 800
	visible: true

	// The contact's first address, or "".
	function firstAddress(core) {
		return core && core.addresses.length > 0 ? core.addresses[0].address : ""
	}
	function setFirstAddress(core, address) {
		if (core.addresses.length > 0)
			core.setAddressAt(0, core.addresses[0].label, address)
		else
			core.appendAddress(address)
	}
	// The new contact's first address is made on the SDK thread and comes back later: what is typed is written
	// once typing pauses, so that typing makes one address, and a save asked for meanwhile waits for it.
	property string _typedAddress: ""
	property bool _appending: false
	property bool _saveRequested: false
	function _writeNewAddress() {
		const core = mainItem.newContact.core
		if (core.addresses.length > 0) {
			mainItem.setFirstAddress(core, mainItem._typedAddress)
		} else if (mainItem._typedAddress.length > 0) {
			mainItem._appending = true
			core.appendAddress(mainItem._typedAddress)
		}
	}
	function _create() {
		if (addressTimer.running) {
			addressTimer.stop()
			mainItem._writeNewAddress()
		}
		if (mainItem._appending)
			mainItem._saveRequested = true
		else
			mainItem.newContact.core.save()
	}
	Timer {
		id: addressTimer
		interval: 300
		onTriggered: mainItem._writeNewAddress()
	}
	Connections {
		target: mainItem.newContact.core
		function onAddressChanged() {
			const core = mainItem.newContact.core
			if (!mainItem._appending || core.addresses.length === 0)
				return
			mainItem._appending = false
			if (mainItem._typedAddress !== mainItem.firstAddress(core))
				mainItem.setFirstAddress(core, mainItem._typedAddress)
			// Once the contact has taken the address as an edit, after this signal.
			if (mainItem._saveRequested) {
				mainItem._saveRequested = false
				Qt.callLater(core.save)
			}
		}
	}

	ColumnLayout {
		anchors.fill: parent
		RowLayout {
			TextField {
				objectName: "nameField"
				placeholderText: "Name"
				initialText: mainItem.newContact.core.givenName
				onTextEdited: mainItem.newContact.core.givenName = text
			}
			TextField {
				objectName: "addressField"
				placeholderText: "Address"
				initialText: mainItem.firstAddress(mainItem.newContact.core)
				onTextEdited: {
					mainItem._typedAddress = text
					addressTimer.restart()
				}
			}
			Button {
				objectName: "createButton"
				text: "Create"
				onClicked: mainItem._create()
			}
			Text {
				objectName: "newContactSaved"
				text: "IsSaved:" + mainItem.newContact.core.isSaved
			}
		}
		ListView {
			id: list
			objectName: "contactList"
			Layout.fillWidth: true
			Layout.fillHeight: true
			model: MagicSearchProxy {
				id: search
				sourceFlags: KestrovaEnums.MagicSearchSource.All
				// A proxy without filter flags passes no row: every kind of contact passes here.
				filterType: MagicSearchProxy.FilteringTypes.App | MagicSearchProxy.FilteringTypes.Ldap
				            | MagicSearchProxy.FilteringTypes.CardDAV | MagicSearchProxy.FilteringTypes.Other
			}
			onCountChanged: console.log("count changed " + list.count)
			delegate: Item {
				id: row
				required property var model
				readonly property FriendGui contact: row.model["$modelData"]
				readonly property FriendCore core: row.contact ? row.contact.core : null
				width: ListView.view ? ListView.view.width : 0
				height: 50
				readonly property string address: row.core && row.core.addresses.length > 0
				                                  ? row.core.addresses[0].address : ""
				function setAddress(address) {
					if (row.core.addresses.length > 0)
						row.core.setAddressAt(0, row.core.addresses[0].label, address)
					else
						row.core.appendAddress(address)
				}
				RowLayout {
					anchors.fill: parent
					Text {
						text: row.core ? row.core.presenceStatus : ""
						color: row.core ? row.core.presenceColor : "black"
					}
					Button {
						text: "X"
						onClicked: row.core.remove()
					}
					Text {
						objectName: "rowAddress"
						text: row.address
					}
					TextField {
						id: rowField
						initialText: row.address
						onTextEdited: {
							if (row.core && rowField.text !== row.address) {
								row.setAddress(rowField.text)
								rowField.text = rowField.initialText
							}
						}
					}
					Text {
						text: "IsSaved:" + (row.core ? row.core.isSaved : "")
					}
					Button {
						text: "Revert"
						onClicked: row.core.undo()
					}
					Button {
						text: "Save"
						onClicked: row.core.save()
					}
				}
			}
		}
		Button {
			objectName: "getButton"
			Layout.rightMargin: 20
			text: "Get"
			onClicked: search.searchText = "*"
		}
	}
}
