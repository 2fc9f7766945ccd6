import QtQuick
import QtQuick.Controls.Basic as Control
import QtQuick.Layouts
import Kestrova
import SettingsCpp
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The remote directories of the contact search: the LDAP servers and the CardDAV address book, each listed with
// its editor one push away. Save saves every listed entry (none while a listed book's address is not valid); only the on/off switches of the LDAP servers are
// edits of this page itself.
AbstractSettingsLayout {
	id: mainItem

	readonly property var ldapList: _ldapList
	readonly property var carddavList: _carddavList
	property var _ldapList: null
	property var _carddavList: null
	// The handles behind Add: a new, unsaved entry each, replaced at every rebuild of its list.
	property var ldapNewItem: null
	property var carddavNewItem: null
	// Known once the address books were listed: Add is for the first book only.
	property bool carddavAddShown: false
	// The LDAP servers' switches the user toggled and did not save, by server address: the lists are rebuilt
	// (back from an editor), their rows take them again.
	property var heldSwitches: ({})

	// Every listed entry is to save itself (the frame's Save, or the page's prompt).
	signal saveEntries()
	signal undoRequested()

	// The editors sit beside this layout, in the settings page's folder of layouts.
	function layoutUrl(name) {
		return Qt.resolvedUrl(name + ".qml")
	}
	function createGuiObject(name) {
		return Qt.createQmlObject("import Kestrova; " + name + "Gui{}", mainItem)
	}
	// Asked by the settings page when the user leaves without saving: the switches go back to what is stored.
	function undoHeldEdits() {
		mainItem.undoRequested()
		mainItem.heldSwitches = {}
	}
	// Asked by the settings page when the user saves on leaving.
	function saveHeldEdits() {
		mainItem.saveEntries()
		mainItem.heldSwitches = {}
	}
	function hasHeldEdits() {
		return Object.keys(mainItem.heldSwitches).length > 0
	}
	function holdSwitch(key, enabled, stored) {
		const held = Object.assign({}, mainItem.heldSwitches)
		if (enabled === stored)
			delete held[key]
		else
			held[key] = enabled
		mainItem.heldSwitches = held
	}
	function refreshLists() {
		ldapProxy.updateView()
		carddavProxy.updateView()
	}
	function sections() {
		return [
			{
				title: qsTr("settings_contacts_ldap_title"),
				subTitle: qsTr("settings_contacts_ldap_subtitle"),
				contentComponent: ldapParameters,
				hideTopMargin: true
			},
			{
				title: qsTr("settings_contacts_carddav_title"),
				subTitle: qsTr("settings_contacts_carddav_subtitle"),
				contentComponent: carddavParameters,
				hideTopMargin: true
			}
		]
	}

	width: parent ? parent.width : implicitWidth
	contentModel: mainItem.sections()

	Component.onCompleted: mainItem.refreshLists()
	// Back from an editor: what it added, changed or deleted shows.
	Control.StackView.onActivated: mainItem.refreshLists()

	// A listed book whose address is not valid would be saved with it: the page's Save refuses, as the book's
	// editor does, and saves nothing.
	saveCheck: function () {
		const books = carddavProxy.getAll()
		for (let i = 0; i < books.length; ++i) {
			if (books[i] && books[i].core && !books[i].core.isUriValid()) {
				UtilsCpp.showInformationPopup(qsTr("information_popup_error_title"),
				                              //: "The server URL is not valid: enter an address such as https://dav.example.org/contacts/. Nothing was saved."
				                              qsTr("settings_contacts_carddav_popup_invalid_url_error"), false)
				return false
			}
		}
		return true
	}
	onSave: {
		const held = mainItem.hasHeldEdits()
		mainItem.saveHeldEdits()
		SettingsCpp.save(held)
	}

	LdapProxy {
		id: ldapProxy
		onModelReset: {
			mainItem.ldapNewItem = mainItem.createGuiObject("Ldap")
		}
	}
	CarddavProxy {
		id: carddavProxy
		onModelReset: {
			mainItem.carddavNewItem = mainItem.createGuiObject("Carddav")
			mainItem.carddavAddShown = carddavProxy.count === 0
		}
	}

	Component {
		id: ldapParameters
		ContactsSettingsProviderLayout {
			id: ldapList
			objectName: "ldapList"
			addText: qsTr("settings_contacts_add_ldap_server_title")
			editText: qsTr("settings_contacts_edit_ldap_server_title")
			accessibleEditButtonText: qsTr("edit_ldap_server_accessible_name")
			accessibleUseButtonText: qsTr("use_ldap_server_accessible_name")
			proxyModel: ldapProxy
			newItemGui: mainItem.ldapNewItem
			settingsLayout: mainItem.layoutUrl("LdapSettingsLayout")
			owner: mainItem
			titleProperty: "serverUrl"
			supportsEnableDisable: true
			showAddButton: !!mainItem.ldapNewItem
			Component.onCompleted: mainItem._ldapList = ldapList
			Connections {
				target: mainItem
				function onSaveEntries() { ldapList.save() }
				function onUndoRequested() { ldapList.undo() }
			}
		}
	}

	Component {
		id: carddavParameters
		ContactsSettingsProviderLayout {
			id: carddavList
			objectName: "carddavList"
			addText: qsTr("settings_contacts_add_carddav_server_title")
			editText: qsTr("settings_contacts_edit_carddav_server_title")
			accessibleEditButtonText: qsTr("edit_cardav_server_accessible_name")
			accessibleUseButtonText: qsTr("use_cardav_server_accessible_name")
			proxyModel: carddavProxy
			newItemGui: mainItem.carddavNewItem
			settingsLayout: mainItem.layoutUrl("CarddavSettingsLayout")
			owner: mainItem
			titleProperty: "displayName"
			supportsEnableDisable: false
			showAddButton: mainItem.carddavAddShown
			Component.onCompleted: mainItem._carddavList = carddavList
			Connections {
				target: mainItem
				function onSaveEntries() { carddavList.save() }
			}
		}
	}
}
