import QtQuick
import QtQuick.Layouts
import Kestrova
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// One LDAP server of the contact search, new or listed. The fields edit the server's core; nothing reaches the
// SDK core before Save, and Save is announced once the server is registered again.
AbstractSettingsLayout {
	id: mainItem

	property bool isNew: false
	property alias ldapGui: mainItem.model
	// Set by Save: the next report of the core's saved flag is this save's.
	property bool _awaitingSave: false

	width: parent ? parent.width : implicitWidth
	contentModel: [
		{
			title: qsTr("settings_contacts_ldap_title"),
			subTitle: qsTr("settings_contacts_ldap_subtitle"),
			contentComponent: ldapParameters
		}
	]
	topbarOptionalComponent: deleteButton

	onSave: {
		const core = mainItem.ldapGui.core
		if (!core.isValid()) {
			// An address typed but unusable is said as such; empty fields as before.
			const badAddress = core.serverUrl.trim().length > 0 && !core.isServerUrlValid()
			UtilsCpp.showInformationPopup(qsTr("information_popup_error_title"),
			                              badAddress
			                              //: "The server URL is not valid: enter an address such as ldap://ldap.example.org or ldaps://ldap.example.org. The LDAP configuration was not saved."
			                              ? qsTr("settings_contacts_ldap_invalid_url_toast")
			                              : qsTr("settings_contacts_ldap_error_toast"), false)
			return
		}
		// Saved again with nothing edited, the flag would not move: this save's report must come all the same.
		mainItem.ldapGui.core.saved = false
		mainItem._awaitingSave = true
		mainItem.ldapGui.core.save()
	}

	Connections {
		target: mainItem.ldapGui ? mainItem.ldapGui.core : null
		function onSavedChanged() {
			if (!mainItem._awaitingSave || !mainItem.ldapGui.core.saved)
				return
			mainItem._awaitingSave = false
			UtilsCpp.showInformationPopup(qsTr("information_popup_success_title"),
			                              qsTr("settings_contacts_ldap_success_toast"), true)
		}
		// In use until the program ends, but not in the file: said, not announced as saved.
		function onSaveFailed(reason) {
			mainItem._awaitingSave = false
			UtilsCpp.showInformationPopup(qsTr("information_popup_error_title"),
			                              qsTr("settings_contacts_ldap_not_written_toast").arg(reason), false)
		}
	}

	Component {
		id: deleteButton
		RowLayout {
			spacing: Utils.getSizeWithScreenRatio(20)
			Button {
				objectName: "deleteButton"
				visible: !mainItem.isNew
				Layout.preferredWidth: Utils.getSizeWithScreenRatio(38)
				Layout.preferredHeight: Utils.getSizeWithScreenRatio(38)
				style: ButtonStyle.noBackground
				icon.source: AppIcons.trashCan
				icon.width: Utils.getSizeWithScreenRatio(30)
				icon.height: Utils.getSizeWithScreenRatio(30)
				Accessible.name: qsTr("delete_ldap_server_accessible_name")
				onClicked: {
					const core = mainItem.ldapGui.core
					const container = mainItem.container
					UtilsCpp.getMainWindow().showConfirmationLambdaPopup(
						"", qsTr("settings_contacts_ldap_delete_confirmation_message"), "",
						function (confirmed) {
							if (!confirmed)
								return
							core.remove()
							container.pop()
						})
				}
			}
		}
	}

	component LdapField: DecoratedTextField {
		Layout.fillWidth: true
		propertyOwnerGui: mainItem.ldapGui
		toValidate: true
	}
	component LdapNumberField: LdapField {
		validator: RegularExpressionValidator { regularExpression: /[0-9]+/ }
	}

	Component {
		id: ldapParameters
		Item {
			implicitHeight: fields.implicitHeight + Utils.getSizeWithScreenRatio(20)
			ColumnLayout {
				id: fields
				anchors.top: parent.top
				anchors.left: parent.left
				anchors.right: parent.right
				anchors.topMargin: Utils.getSizeWithScreenRatio(20)
				anchors.leftMargin: Utils.getSizeWithScreenRatio(64)
				anchors.rightMargin: Utils.getSizeWithScreenRatio(44)
				spacing: Utils.getSizeWithScreenRatio(20)
				LdapField {
					objectName: "serverUrlField"
					propertyName: "serverUrl"
					title: qsTr("settings_contacts_ldap_server_url_title")
				}
				LdapField {
					objectName: "bindDnField"
					propertyName: "bindDn"
					title: qsTr("settings_contacts_ldap_bind_dn_title")
				}
				// The core never holds the stored password, so the field starts empty; an empty one keeps it.
				LdapField {
					objectName: "passwordField"
					propertyName: "password"
					title: qsTr("settings_contacts_ldap_password_title")
					hidden: true
				}
				SwitchSetting {
					objectName: "tlsSwitch"
					Layout.fillWidth: true
					titleText: qsTr("settings_contacts_ldap_use_tls_title")
					propertyName: "tls"
					propertyOwnerGui: mainItem.ldapGui
				}
				LdapField {
					objectName: "baseObjectField"
					propertyName: "baseObject"
					title: qsTr("settings_contacts_ldap_search_base_title")
				}
				LdapField {
					objectName: "filterField"
					propertyName: "filter"
					title: qsTr("settings_contacts_ldap_search_filter_title")
				}
				LdapNumberField {
					objectName: "limitField"
					propertyName: "limit"
					title: qsTr("settings_contacts_ldap_max_results_title")
				}
				LdapNumberField {
					objectName: "delayField"
					propertyName: "delay"
					title: qsTr("settings_contacts_ldap_request_delay_title")
				}
				LdapNumberField {
					objectName: "timeoutField"
					propertyName: "timeout"
					title: qsTr("settings_contacts_ldap_request_timeout_title")
				}
				LdapNumberField {
					objectName: "minCharactersField"
					propertyName: "minCharacters"
					title: qsTr("settings_contacts_ldap_min_characters_title")
				}
				LdapField {
					objectName: "nameAttributeField"
					propertyName: "nameAttribute"
					title: qsTr("settings_contacts_ldap_name_attributes_title")
				}
				LdapField {
					objectName: "sipAttributeField"
					propertyName: "sipAttribute"
					title: qsTr("settings_contacts_ldap_sip_attributes_title")
				}
				LdapField {
					objectName: "sipDomainField"
					propertyName: "sipDomain"
					title: qsTr("settings_contacts_ldap_sip_domain_title")
				}
				SwitchSetting {
					objectName: "debugSwitch"
					Layout.fillWidth: true
					titleText: qsTr("settings_contacts_ldap_debug_title")
					propertyName: "debug"
					propertyOwnerGui: mainItem.ldapGui
				}
			}
		}
	}
}
