// Everything the views reach by name, registered in one pass when the first engine is made. One table:
// each class joins it here, in this order, when it exists.
#include <QQmlEngine>

#include "App.hpp"
#include "core/account/AccountCore.hpp"
#include "core/account/AccountDeviceCore.hpp"
#include "core/account/AccountDeviceProxy.hpp"
#include "core/account/AccountList.hpp"
#include "core/account/AccountProxy.hpp"
#include "core/call/CallCore.hpp"
#include "core/call/CallGui.hpp"
#include "core/call/CallList.hpp"
#include "core/chat/ChatGui.hpp"
#include "core/chat/message/ChatMessageContentCore.hpp"
#include "core/chat/message/ChatMessageCore.hpp"
#include "core/conference/ConferenceGui.hpp"
#include "core/conference/ConferenceInfoCore.hpp"
#include "core/participant/ParticipantCore.hpp"
#include "core/participant/ParticipantDeviceCore.hpp"
#include "core/friend/FriendCore.hpp"
#include "core/login/LoginPage.hpp"
#include "core/payload-type/DownloadablePayloadTypeCore.hpp"
#include "core/phone-number/PhoneNumber.hpp"
#include "core/phone-number/PhoneNumberProxy.hpp"
#include "core/register/RegisterPage.hpp"
#include "core/recorder/RecorderCore.hpp"
#include "core/chat/ChatList.hpp"
#include "core/proxy/VariantList.hpp"
#include "core/setting/SettingsCore.hpp"
#include "tool/Constants.hpp"
#include "tool/DesktopTools.hpp"
#include "tool/EnumsToString.hpp"
#include "tool/KestrovaEnums.hpp"
#include "tool/Utils.hpp"
#include "tool/VariantObject.hpp"
#include "tool/request/RequestDialog.hpp"
#include "tool/ui/AccessibilityHelper.hpp"
#include "tool/ui/FocusHelper.hpp"
#include "tool/ui/DashRectangle.hpp"
#include "tool/ui/FPSCounter.hpp"

namespace {
// The module shared by registerProgramSingleton, registerUncreatable and most direct registrations
// below. registerEngineSingleton takes its module as an argument instead, because its singletons
// are each registered in a module of their own.
constexpr const char *Uri = "Kestrova";

// A singleton made anew for each engine, which owns it.
template <class T>
void registerEngineSingleton(const char *uri, const char *name) {
	// The callback runs when an engine first needs the singleton, not at registration, so T's
	// constructor must accept the engine as its parent. A restart deletes the engine and these
	// objects with it, so state kept in them does not carry over.
	qmlRegisterSingletonType<T>(uri, 1, 0, name, [](QQmlEngine *engine, QJSEngine *) -> QObject * {
		return new T(engine);
	});
}

// One object for the whole process, whichever engine asks first; the program keeps it.
template <class T>
void registerProgramSingleton(const char *name) {
	qmlRegisterSingletonType<T>(Uri, 1, 0, name, [](QQmlEngine *, QJSEngine *) -> QObject * {
		// The static belongs to this instantiation, so there is one object per T: LoginPage and
		// RegisterPage each get their own, and registering the same T under a second name would
		// hand out the same object.
		static T *const object = new T();
		// An engine deletes the singleton objects it was given unless they are marked as
		// C++-owned. Without this, the engine made after a restart would receive a pointer to an
		// object deleted with the previous one.
		QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
		return object;
	});
}

template <class T>
void registerUncreatable(const char *name) {
	// Views can still use T as a property type and reach its enums; writing it as an element fails
	// with this message.
	qmlRegisterUncreatableType<T>(Uri, 1, 0, name, QStringLiteral("Uncreatable"));
}
} // namespace

// startUi calls this for each engine it sets up, on the UI thread, which is why a plain flag is
// enough. What belongs to one engine, such as its image providers, is added in startUi instead,
// since everything after the guard is skipped from the second call on.
void App::initCppInterfaces() {
	// Types stay registered across restarts; a second pass would only be refused.
	static bool registered = false;
	if (registered) return;
	registered = true;

	// Singletons.
	qmlRegisterSingletonType<App>(Uri, 1, 0, "AppCpp", [](QQmlEngine *, QJSEngine *) -> QObject * {
		// Ownership is not set here: startUi marks the application object as C++-owned before it
		// loads the main window, so deleting the engine does not delete it.
		return App::instance();
	});
	registerProgramSingleton<LoginPage>("LoginPageCpp");
	registerProgramSingleton<RegisterPage>("RegisterPageCpp");
	// The first name is the module, the second the type: views import ConstantsCpp 1.0 to reach
	// ConstantsCpp, and importing Kestrova alone does not bring it in.
	registerEngineSingleton<Constants>("ConstantsCpp", "ConstantsCpp");
	registerEngineSingleton<Utils>("UtilsCpp", "UtilsCpp");
	registerEngineSingleton<EnumsToString>("EnumsToStringCpp", "EnumsToStringCpp");
	registerEngineSingleton<AccessibilityHelper>("AccessibilityHelperCpp", "AccessibilityHelperCpp");
	registerEngineSingleton<DesktopTools>("DesktopToolsCpp", "DesktopToolsCpp");
	qmlRegisterSingletonType<SettingsCore>("SettingsCpp", 1, 0, "SettingsCpp",
	                                       [this](QQmlEngine *, QJSEngine *) -> QObject * {
		                                       // Looked up when an engine first uses SettingsCpp,
		                                       // because startUi registers the types before it
		                                       // stores that start's settings. The raw pointer
		                                       // stays under its shared pointer's control: startUi
		                                       // marks the object as C++-owned.
		                                       return getSettings().get();
	                                       });

	// Types of module "Kestrova": creatable, named (views can name but not create them), uncreatable.
	qmlRegisterType<PhoneNumberProxy>(Uri, 1, 0, "PhoneNumberProxy");
	qmlRegisterType<VariantObject>(Uri, 1, 0, "VariantObject");
	qmlRegisterType<VariantList>(Uri, 1, 0, "VariantList");
	registerUncreatable<PhoneNumber>("PhoneNumber");
	qmlRegisterType<AccountGui>(Uri, 1, 0, "AccountGui");
	qmlRegisterType<AccountProxy>(Uri, 1, 0, "AccountProxy");
	qmlRegisterType<AccountDeviceProxy>(Uri, 1, 0, "AccountDeviceProxy");
	qmlRegisterType<AccountDeviceGui>(Uri, 1, 0, "AccountDeviceGui");
	registerUncreatable<AccountCore>("AccountCore");
	registerUncreatable<CallCore>("CallCore");
	qmlRegisterType<CallGui>(Uri, 1, 0, "CallGui");
	registerUncreatable<ConferenceCore>("ConferenceCore");
	qmlRegisterType<ConferenceGui>(Uri, 1, 0, "ConferenceGui");
	qmlRegisterType<ParticipantGui>(Uri, 1, 0, "ParticipantGui");
	// Unlike the other Gui types in this table, this one cannot be written as an element in a
	// view; its instances have to come from C++.
	registerUncreatable<ParticipantDeviceGui>("ParticipantDeviceGui");
	qmlRegisterType<ChatGui>(Uri, 1, 0, "ChatGui");
	qmlRegisterType<ChatMessageGui>(Uri, 1, 0, "ChatMessageGui");
	qmlRegisterType<ChatMessageContentGui>(Uri, 1, 0, "ChatMessageContentGui");
	qmlRegisterType<ConferenceInfoGui>(Uri, 1, 0, "ConferenceInfoGui");
	qmlRegisterType<RecorderGui>(Uri, 1, 0, "RecorderGui");
	registerUncreatable<RequestDialog>("RequestDialog");
	qmlRegisterType<DashRectangle>(Uri, 1, 0, "DashRectangle");
	qmlRegisterType<FPSCounter>(Uri, 1, 0, "FPSCounter");
	qmlRegisterType<FriendGui>(Uri, 1, 0, "FriendGui");
	registerUncreatable<FriendCore>("FriendCore");
	// This core type and the next are creatable, unlike AccountCore, CallCore, ConferenceCore and
	// FriendCore, so both must keep a constructor that needs no arguments.
	qmlRegisterType<PayloadTypeCore>(Uri, 1, 0, "PayloadTypeCore");
	qmlRegisterType<DownloadablePayloadTypeCore>(Uri, 1, 0, "DownloadablePayloadTypeCore");

	// Focus tracking for the controls: only its attached properties are used.
	qmlRegisterType<FocusHelper>("CustomControls", 1, 0, "FocusHelper");

	// Kept behind the same guard as the table, so it too runs once per process.
	KestrovaEnums::registerMetaTypes();
}
