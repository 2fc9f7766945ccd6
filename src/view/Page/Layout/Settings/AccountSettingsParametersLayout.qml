import QtQuick
import QtQuick.Layouts
import Kestrova
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// The SIP and media parameters of one account. Edits stay in the account core until Save; the core tells which
// values the account refused, and only a save that took everything is announced as saved.
AbstractSettingsLayout {
	id: mainItem

	property alias account: mainItem.model

	// A plain number of seconds, as the account stores it.
	function acceptsExpiry(text) {
		return /^[0-9]{1,9}$/.test(text)
	}
	// The SDK cannot handle an address ending with a dot.
	function acceptsMwiAddress(text) {
		return text.length === 0 || !text.endsWith(".")
	}

	width: parent ? parent.width : implicitWidth
	contentModel: [
		{title: qsTr("settings_title"), subTitle: "", contentComponent: generalParameters},
		{title: qsTr("settings_account_title"), subTitle: "", contentComponent: advancedParameters}
	]

	onSave: {
		if (mainItem.account && mainItem.account.core)
			mainItem.account.core.save()
	}
	onUndo: {
		if (mainItem.account && mainItem.account.core)
			mainItem.account.core.undo()
	}

	Connections {
		target: mainItem.account && mainItem.account.core ? mainItem.account.core : null
		function onSetValueFailed(error) {
			if (error.length > 0)
				UtilsCpp.showInformationPopup(qsTr("information_popup_error_title"), error, false)
		}
		function onSaved() {
			console.info("[AccountSettingsParametersLayout] saved")
			UtilsCpp.showInformationPopup(qsTr("information_popup_success_title"),
			                              qsTr("contact_editor_saved_changes_toast"), true)
		}
	}

	// A text parameter: checked when typing pauses, written into the core when accepted, and shown again from
	// the core whenever the core's value changes (an undo, the values read back after a save).
	component ParameterField: DecoratedTextField {
		id: field
		readonly property var coreValue: mainItem.account && mainItem.account.core ? mainItem.account.core[field.propertyName]
		                                                                         : undefined
		// A number field whose 0 means "none yet": shown empty, so that the field asks for a value.
		property bool zeroIsEmpty: false
		Layout.fillWidth: true
		propertyOwnerGui: mainItem.account
		toValidate: true
		onCoreValueChanged: {
			const shown = field.shownText(field.coreValue)
			if (field.text != shown)
				field.text = shown
		}
		function shownText(value) {
			return value === undefined || value === null || (field.zeroIsEmpty && value === 0) ? "" : String(value)
		}
		Component.onCompleted: {
			if (field.zeroIsEmpty)
				Qt.callLater(() => { if (field.coreValue === 0) field.text = "" })
		}
	}
	component ParameterSwitch: SwitchSetting {
		Layout.fillWidth: true
		propertyOwnerGui: mainItem.account
	}

	Component {
		id: generalParameters
		ColumnLayout {
			spacing: Utils.getSizeWithScreenRatio(20)
			ParameterField {
				objectName: "mwiServerAddressField"
				propertyName: "mwiServerAddress"
				title: qsTr("account_settings_mwi_uri_title")
				tooltip: qsTr("mwi_server_address_tooltip")
				isValid: function (text) { return mainItem.acceptsMwiAddress(text) }
			}
			ParameterField {
				objectName: "voicemailAddressField"
				propertyName: "voicemailAddress"
				title: qsTr("account_settings_voicemail_uri_title")
				tooltip: qsTr("voicemail_address_tooltip")
			}
		}
	}

	Component {
		id: advancedParameters
		ColumnLayout {
			spacing: Utils.getSizeWithScreenRatio(20)
			ParameterField {
				objectName: "registrarUriField"
				propertyName: "registrarUri"
				title: qsTr("account_settings_registrar_uri_title")
			}
			ParameterField {
				objectName: "outboundProxyUriField"
				propertyName: "outboundProxyUri"
				title: qsTr("account_settings_sip_proxy_url_title")
				tooltip: qsTr("login_proxy_server_url_tooltip")
			}
			ParameterField {
				objectName: "stunServerField"
				propertyName: "stunServer"
				title: qsTr("account_settings_stun_server_url_title")
			}
			ParameterSwitch {
				objectName: "iceSwitch"
				propertyName: "iceEnabled"
				titleText: qsTr("account_settings_enable_ice_title")
			}
			ParameterSwitch {
				objectName: "avpfSwitch"
				propertyName: "avpfEnabled"
				titleText: qsTr("account_settings_avpf_title")
			}
			ParameterSwitch {
				objectName: "bundleModeSwitch"
				propertyName: "bundleModeEnabled"
				titleText: qsTr("account_settings_bundle_mode_title")
			}
			ParameterField {
				objectName: "expireField"
				propertyName: "expire"
				title: qsTr("account_settings_expire_title")
				canBeEmpty: false
				isValid: function (text) { return mainItem.acceptsExpiry(text) }
				zeroIsEmpty: true
			}
			ParameterField {
				objectName: "conferenceFactoryAddressField"
				propertyName: "conferenceFactoryAddress"
				title: qsTr("account_settings_conference_factory_uri_title")
			}
			ParameterField {
				objectName: "audioVideoConferenceFactoryAddressField"
				propertyName: "audioVideoConferenceFactoryAddress"
				title: qsTr("account_settings_audio_video_conference_factory_uri_title")
			}
			ParameterField {
				objectName: "kepaServerUrlField"
				propertyName: "kepaServerUrl"
				title: qsTr("account_settings_kepa_server_url_title")
			}
		}
	}
}
