import QtQuick
import QtTest
import ViewTest
import Kestrova
import ConstantsCpp
import EnumsToStringCpp
import SettingsCpp
import SettingsCpp 1.0 as VersionedSettings
import UtilsCpp 1.0
import AccessibilityHelperCpp 1.0

ViewTestCase {
	name: "Registration"

	function create(source) {
		return Qt.createQmlObject("import Kestrova\n" + source, this, "created")
	}

	function test_singletonsAreTheProgramsObjects() {
		compare(AppCpp, appHelper.app)
		verify(SettingsCpp !== null)
		compare(SettingsCpp, appHelper.settings)
		compare(VersionedSettings.SettingsCpp, SettingsCpp)
		verify(ConstantsCpp !== null)
		verify(UtilsCpp !== null)
		verify(EnumsToStringCpp !== null)
		verify(AccessibilityHelperCpp !== null)
		verify(LoginPageCpp !== null)
		verify(RegisterPageCpp !== null)
		verify(LoginPageCpp !== RegisterPageCpp)
	}

	function test_creatableTypesCreate_data() {
		return [
			{tag: "VariantList", source: "VariantList {}"},
			{tag: "AccountProxy", source: "AccountProxy {}"},
			{tag: "AccountDeviceProxy", source: "AccountDeviceProxy {}"},
			{tag: "PhoneNumberProxy", source: "PhoneNumberProxy {}"},
			{tag: "CameraGui", source: "CameraGui { qmlName: \"tile\" }"},
			{tag: "ParticipantDeviceProxy", source: "ParticipantDeviceProxy { qmlName: \"G\" }"},
			{tag: "ParticipantProxy", source: "ParticipantProxy {}"},
			{tag: "ParticipantInfoProxy", source: "ParticipantInfoProxy {}"},
			{tag: "FriendGui", source: "FriendGui {}"},
			{tag: "PayloadTypeCore", source: "PayloadTypeCore {}"}
		]
	}
	function test_creatableTypesCreate(data) {
		var object = create(data.source)
		verify(object !== null)
		object.destroy()
	}

	function test_refusedTypes_data() {
		return [
			{tag: "AccountCore", source: "AccountCore {}", reason: "Uncreatable"},
			{tag: "RequestDialog", source: "RequestDialog {}", reason: "Uncreatable"},
			{tag: "FriendCore", source: "FriendCore {}", reason: "Uncreatable"},
			{tag: "DownloadablePayloadTypeCore", source: "DownloadablePayloadTypeCore {}", reason: ""},
			{tag: "KestrovaEnums", source: "KestrovaEnums {}", reason: "Only enums"},
			{tag: "AccountGui", source: "AccountGui {}", reason: ""},
			{tag: "AccountDeviceGui", source: "AccountDeviceGui {}", reason: ""},
			{tag: "PhoneNumber", source: "PhoneNumber {}", reason: "Uncreatable"},
			{tag: "VideoSourceDescriptorCore", source: "VideoSourceDescriptorCore {}", reason: "Uncreatable"},
			{tag: "VideoSourceDescriptorGui", source: "VideoSourceDescriptorGui {}", reason: "Uncreatable"},
			{tag: "VariantObject", source: "VariantObject {}", reason: ""}
		]
	}
	function test_refusedTypes(data) {
		var failed = false
		try {
			create(data.source)
		} catch (error) {
			failed = true
			if (data.reason.length > 0)
				verify(error.qmlErrors[0].message.indexOf(data.reason) >= 0, error.qmlErrors[0].message)
		}
		verify(failed)
	}

	function test_enumerationsResolve() {
		compare(KestrovaEnums.RegistrationState.Ok, 2)
	}

	// A contact a view starts is new and empty; an empty codec has no fields.
	function test_createdObjectsStartEmpty() {
		var contact = create("FriendGui {}")
		verify(contact.core !== null)
		compare(contact.core.fullName, "")
		compare(contact.core.defaultAddress, "")
		compare(contact.core.isSaved, false)
		compare(contact.core.isStored, false)
		compare(contact.isStored, false)
		// Kept for the views that call it: it makes nothing.
		var core = contact.core
		contact.createContact("x")
		verify(contact.core === core)
		compare(contact.core.addresses.length, 0)
		compare(contact.isStored, false)
		contact.destroy()
		var codec = create("PayloadTypeCore {}")
		compare(codec.mimeType, "")
		compare(codec.downloadable, false)
		codec.destroy()
	}
}
