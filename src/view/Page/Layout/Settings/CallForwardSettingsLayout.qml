import QtQuick
import QtQuick.Layouts
import Kestrova
import SettingsCpp
import UtilsCpp
import "qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/utils.js" as Utils

// Forwarding of incoming calls: off (empty), to the voicemail ("voicemail") or to a number or SIP address (any
// other text), all in SettingsCpp.callForwardToAddress.
AbstractSettingsLayout {
	id: mainItem

	// From the stored value when the layout opens; after that only the switch changes it.
	property bool enableCallForward: SettingsCpp.callForwardToAddress.length > 0
	readonly property bool locked: SettingsCpp.readOnlyProperties.indexOf("callForwardToAddress") >= 0
	// The address field of the form, once made (the form is a section's component).
	property DecoratedTextField _addressField: null

	Component.onCompleted: enableCallForward = enableCallForward

	contentModel: [{title: "", subTitle: "", contentComponent: forwardForm}]

	// On with no destination is no choice, and a destination the calls cannot reach forwards nothing: the user
	// hears why and nothing is saved. One not checked in time goes on: the save checks it again.
	saveCheck: function () {
		if (!mainItem.enableCallForward)
			return true
		const target = SettingsCpp.callForwardToAddress
		if (target.length === 0) {
			UtilsCpp.getMainWindow().showInformationPopup("", qsTr("settings_call_forward_address_cannot_be_empty"),
			                                              false)
			return false
		}
		const check = SettingsCpp.checkCallForward(target)
		if (check === SettingsCpp.CallForwardNoVoicemail) {
			UtilsCpp.getMainWindow().showInformationPopup("",
			    //: "Your account has no voicemail address: calls cannot be forwarded to the voicemail"
			    qsTr("settings_call_forward_no_voicemail"), false)
			return false
		}
		if (check === SettingsCpp.CallForwardNotAnAddress) {
			if (mainItem._addressField)
				//: "Not a valid number or SIP address: calls cannot be forwarded to it"
				mainItem._addressField.errorMessage = qsTr("settings_call_forward_address_invalid")
			return false
		}
		return true
	}
	onSave: SettingsCpp.save()
	onUndo: SettingsCpp.undo()
	// Switched on and no destination yet: an edit the mirror cannot tell from "off", left to save or drop.
	function hasHeldEdits() {
		return mainItem.enableCallForward && SettingsCpp.callForwardToAddress.length === 0
	}

	Component {
		id: forwardForm
		ColumnLayout {
			spacing: Utils.getSizeWithScreenRatio(20)

			SwitchSetting {
				objectName: "forwardSwitch"
				Layout.fillWidth: true
				titleText: qsTr("settings_call_forward_activate_title")
				subTitleText: qsTr("settings_call_forward_activate_subtitle")
				checked: mainItem.enableCallForward
				enabled: !mainItem.locked
				onToggled: {
					mainItem.enableCallForward = checked
					// Switched on: the voicemail, whatever was chosen before.
					if (checked) {
						destination.currentIndex = 0
						SettingsCpp.callForwardToAddress = "voicemail"
					} else {
						SettingsCpp.callForwardToAddress = ""
					}
				}
			}
			Text {
				Layout.fillWidth: true
				visible: mainItem.enableCallForward
				text: qsTr("settings_call_forward_destination_choose")
				font.pixelSize: Typography.p2l.pixelSize
				font.weight: Typography.p2l.weight
				color: DefaultStyle.main2_600
			}
			ComboBox {
				id: destination
				objectName: "destinationCombo"
				property bool isInitialized: false
				Layout.fillWidth: true
				Layout.preferredHeight: Utils.getSizeWithScreenRatio(49)
				visible: mainItem.enableCallForward
				enabled: !mainItem.locked
				model: [qsTr("settings_call_forward_to_voicemail"), qsTr("settings_call_forward_to_sipaddress")]
				Component.onCompleted: {
					const stored = SettingsCpp.callForwardToAddress
					currentIndex = !mainItem.enableCallForward || stored === "voicemail" || stored.length === 0 ? 0 : 1
					isInitialized = true
				}
				onActivated: index => {
					if (index === 0) {
						SettingsCpp.callForwardToAddress = "voicemail"
					} else {
						SettingsCpp.callForwardToAddress = ""
						addressField.empty()
					}
				}
			}
			DecoratedTextField {
				id: addressField
				objectName: "addressField"
				Layout.fillWidth: true
				visible: mainItem.enableCallForward && destination.currentIndex === 1
				propertyName: "callForwardToAddress"
				propertyOwner: SettingsCpp
				title: qsTr("settings_call_forward_sipaddress_title")
				placeHolder: qsTr("settings_call_forward_sipaddress_placeholder")
				useTitleAsPlaceHolder: false
				toValidate: true
				Component.onCompleted: mainItem._addressField = addressField
			}
		}
	}
}
