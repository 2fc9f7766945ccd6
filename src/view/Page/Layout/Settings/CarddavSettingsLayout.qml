import QtQuick
import QtQuick.Layouts
import Kestrova
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils
import "qrc:/qt/qml/Kestrova/view/Style/buttonStyle.js" as ButtonStyle

// The CardDAV address book synchronised with the contacts, new or listed. The fields edit the book's core only;
// Save hands them to the SDK and starts a synchronisation, whose outcome the page tells, and whose failure stays
// shown. A password that would go to its server over plain http is sent only once the user agreed to it.
AbstractSettingsLayout {
	id: mainItem

	property bool isNew: false
	property alias carddavGui: mainItem.model

	width: parent ? parent.width : implicitWidth
	contentModel: [
		{
			title: qsTr("settings_contacts_carddav_title"),
			subTitle: qsTr("settings_contacts_carddav_subtitle"),
			contentComponent: carddavParameters
		}
	]
	topbarOptionalComponent: deleteButton

	onSave: {
		const core = mainItem.carddavGui.core
		if (!core.isValid()) {
			// An address typed but unusable is said as such; empty fields as before.
			const badAddress = core.uri.trim().length > 0 && !core.isUriValid()
			UtilsCpp.showInformationPopup(qsTr("information_popup_error_title"),
			                              badAddress
			                              //: "The server URL is not valid: enter an address such as https://dav.example.org/contacts/. Nothing was saved."
			                              ? qsTr("settings_contacts_carddav_popup_invalid_url_error")
			                              : qsTr("settings_contacts_carddav_popup_invalid_error"), false)
			return
		}
		if (core.needsCleartextAgreement()) {
			//: "The password would travel unencrypted to %1. Send it anyway?"
			UtilsCpp.getMainWindow().showConfirmationLambdaPopup(
				"", qsTr("settings_contacts_carddav_cleartext_message").arg(core.uri),
				//: "Anyone on the way could read it. An https address keeps it private."
				qsTr("settings_contacts_carddav_cleartext_details"),
				function (confirmed) {
					if (!confirmed)
						return
					core.agreeToCleartext()
					core.save()
				})
			return
		}
		core.save()
	}

	Connections {
		target: mainItem.carddavGui ? mainItem.carddavGui.core : null
		function onSaved(success, message) {
			if (success)
				UtilsCpp.showInformationPopup(qsTr("information_popup_synchronization_success_title"),
				                              qsTr("settings_contacts_carddav_synchronization_success_message"), true)
			else
				UtilsCpp.showInformationPopup(qsTr("settings_contacts_carddav_popup_synchronization_error_title"),
				                              qsTr("settings_contacts_carddav_popup_synchronization_error_message")
				                              .arg(message), false)
		}
	}

	Component {
		id: deleteButton
		RowLayout {
			spacing: Utils.getSizeWithScreenRatio(20)
			BigButton {
				objectName: "deleteButton"
				visible: !mainItem.isNew
				style: ButtonStyle.noBackground
				icon.source: AppIcons.trashCan
				icon.width: Utils.getSizeWithScreenRatio(32)
				icon.height: Utils.getSizeWithScreenRatio(32)
				Accessible.name: qsTr("settings_contacts_delete_carddav_server_title")
				onClicked: {
					const core = mainItem.carddavGui.core
					const container = mainItem.container
					UtilsCpp.getMainWindow().showConfirmationLambdaPopup(
						"", qsTr("settings_contacts_delete_carddav_server_title"), "",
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

	component CarddavField: DecoratedTextField {
		Layout.fillWidth: true
		propertyOwnerGui: mainItem.carddavGui
		toValidate: true
	}

	Component {
		id: carddavParameters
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
				CarddavField {
					objectName: "displayNameField"
					propertyName: "displayName"
					title: qsTr("sip_address_display_name")
					canBeEmpty: false
				}
				CarddavField {
					objectName: "uriField"
					propertyName: "uri"
					title: qsTr("settings_contacts_carddav_server_url_title")
					canBeEmpty: false
				}
				CarddavField {
					objectName: "usernameField"
					propertyName: "username"
					title: qsTr("username")
				}
				CarddavField {
					objectName: "passwordField"
					propertyName: "password"
					title: qsTr("password")
					hidden: true
				}
				CarddavField {
					objectName: "realmField"
					propertyName: "realm"
					title: qsTr("settings_contacts_carddav_realm_title")
				}
				SwitchSetting {
					objectName: "storeNewFriendsSwitch"
					Layout.fillWidth: true
					titleText: qsTr("settings_contacts_carddav_use_as_default_title")
					propertyName: "storeNewFriendsInIt"
					propertyOwnerGui: mainItem.carddavGui
				}
				Text {
					objectName: "syncErrorText"
					Layout.fillWidth: true
					visible: text.length > 0
					text: mainItem.carddavGui && mainItem.carddavGui.core.syncError.length > 0
					      ? qsTr("settings_contacts_carddav_popup_synchronization_error_message")
					        .arg(mainItem.carddavGui.core.syncError)
					      : ""
					textFormat: Text.PlainText
					wrapMode: Text.Wrap
					color: DefaultStyle.danger_500_main
					font: Typography.p1
				}
			}
		}
	}
}
