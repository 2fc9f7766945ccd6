/*
 * Ties classes defined elsewhere to QML names, with no QML macro needed in the classes themselves.
 * Each struct is a shell: its macros give the class it stands for, the name the views write, if
 * any, and whether a view may make one. The three singletons also carry a create function, which
 * an engine calls when a view first uses the name; all three hand out one object shared by the
 * whole process. The closing namespace does the same job for a set of enumerations. The order of
 * the structs carries no meaning.
 */
#pragma once

// The program's classes that the views of module "Kestrova" 1.0 reach by name, declared for the QML compiler and
// registered by the module when it is first imported. The names, kinds and reasons are those the views have
// always used: creatable when the class has a default constructor, "named" (a type the views can name but not
// make) when it has none, uncreatable with the reason "Uncreatable".
#include <QtQml/qqml.h>

#include "app/App.hpp"
#include "core/account/AccountCore.hpp"
#include "core/account/AccountDeviceCore.hpp"
#include "core/account/AccountDeviceGui.hpp"
#include "core/account/AccountDeviceProxy.hpp"
#include "core/carddav/CarddavCore.hpp"
#include "core/carddav/CarddavGui.hpp"
#include "core/carddav/CarddavProxy.hpp"
#include "core/account/AccountGui.hpp"
#include "core/account/AccountProxy.hpp"
#include "core/call-history/CallHistoryGui.hpp"
#include "core/call-history/CallHistoryProxy.hpp"
#include "core/call/CallCore.hpp"
#include "core/call/CallGui.hpp"
#include "core/call/CallList.hpp"
#include "core/call/CallProxy.hpp"
#include "core/camera/CameraGui.hpp"
#include "core/chat/ChatGui.hpp"
#include "core/chat/ChatProxy.hpp"
#include "core/chat/message/ChatMessageContentCore.hpp"
#include "core/chat/message/ChatMessageContentGui.hpp"
#include "core/chat/message/ChatMessageContentProxy.hpp"
#include "core/chat/message/ChatMessageCore.hpp"
#include "core/chat/message/ChatMessageFileProxy.hpp"
#include "core/chat/message/ChatMessageGui.hpp"
#include "core/chat/message/EmojiProxy.hpp"
#include "core/chat/message/EventLogGui.hpp"
#include "core/chat/message/EventLogList.hpp"
#include "core/chat/message/EventLogProxy.hpp"
#include "core/chat/message/ImdnStatusProxy.hpp"
#include "core/emoji/EmojiModel.hpp"
#include "core/conference/ConferenceCore.hpp"
#include "core/conference/ConferenceGui.hpp"
#include "core/conference/ConferenceInfoCore.hpp"
#include "core/conference/ConferenceInfoGui.hpp"
#include "core/conference/ConferenceInfoProxy.hpp"
#include "core/friend/FriendCore.hpp"
#include "core/friend/FriendGui.hpp"
#include "core/participant/ParticipantCore.hpp"
#include "core/participant/ParticipantDeviceCore.hpp"
#include "core/participant/ParticipantDeviceGui.hpp"
#include "core/participant/ParticipantDeviceProxy.hpp"
#include "core/participant/ParticipantGui.hpp"
#include "core/participant/ParticipantInfoProxy.hpp"
#include "core/participant/ParticipantProxy.hpp"
#include "core/payload-type/DownloadablePayloadTypeCore.hpp"
#include "core/payload-type/PayloadTypeCore.hpp"
#include "core/ldap/LdapGui.hpp"
#include "core/ldap/LdapProxy.hpp"
#include "core/payload-type/PayloadTypeGui.hpp"
#include "core/payload-type/PayloadTypeProxy.hpp"
#include "core/phone-number/PhoneNumber.hpp"
#include "core/phone-number/PhoneNumberProxy.hpp"
#include "core/proxy/VariantList.hpp"
#include "core/recorder/RecorderCore.hpp"
#include "core/recorder/RecorderGui.hpp"
#include "core/screen/ScreenList.hpp"
#include "core/screen/ScreenProxy.hpp"
#include "core/search/MagicSearchList.hpp"
#include "core/search/MagicSearchProxy.hpp"
#include "core/sound-player/SoundPlayerCore.hpp"
#include "core/sound-player/SoundPlayerGui.hpp"
#include "core/time-zone/TimeZoneModel.hpp"
#include "core/time-zone/TimeZoneProxy.hpp"
#include "core/video-source/VideoSourceDescriptorCore.hpp"
#include "core/video-source/VideoSourceDescriptorGui.hpp"
#include "tool/KestrovaEnums.hpp"
#include "tool/VariantObject.hpp"
#include "tool/request/RequestDialog.hpp"
#include "tool/ui/ButtonColours.hpp"
#include "tool/ui/AnimatedPicture.hpp"
#include "tool/ui/DashRectangle.hpp"
#include "tool/ui/FPSCounter.hpp"
#include "view/backend/LoginPage.hpp"
#include "view/backend/RegisterPage.hpp"

// The application object: the same object for every engine; the program owns it.
struct AppForeign {
	// Makes moc read the QML macros below on a struct that is no QObject. It also leaves the
	// member access at private, which is why the structs with a factory write public: again before
	// create.
	Q_GADGET
	QML_FOREIGN(App)
	QML_NAMED_ELEMENT(AppCpp)
	QML_SINGLETON
public:
	// The registration recognises a factory by its name, create, and by these two parameter types,
	// so neither can change. The engines go unnamed because the object does not depend on which
	// one asks.
	static App *create(QQmlEngine *, QJSEngine *) {
		// Nothing is made here: the application object has to exist before a view first names
		// AppCpp.
		return App::instance();
	}
};

// One object for the whole process, whichever engine asks first; the program keeps it.
struct LoginPageForeign {
	Q_GADGET
	QML_FOREIGN(LoginPage)
	QML_NAMED_ELEMENT(LoginPageCpp)
	QML_SINGLETON
public:
	static LoginPage *create(QQmlEngine *, QJSEngine *) {
		// A local static is initialised when control first gets here, once even if two threads
		// arrive together. So the page is not made at program start, and a program whose views
		// never name it never makes one.
		static LoginPage *const page = new LoginPage();
		// An engine deletes the singleton objects its factories gave it unless they are marked as
		// owned by C++. Without this line the first engine to go would take the page with it, and
		// the static pointer would hand the next engine a deleted object.
		QJSEngine::setObjectOwnership(page, QJSEngine::CppOwnership);
		return page;
	}
};

// Works as LoginPageForeign does, with a static of its own: the two pages are independent, and
// using one name does not make the other page.
struct RegisterPageForeign {
	Q_GADGET
	QML_FOREIGN(RegisterPage)
	QML_NAMED_ELEMENT(RegisterPageCpp)
	QML_SINGLETON
public:
	static RegisterPage *create(QQmlEngine *, QJSEngine *) {
		static RegisterPage *const page = new RegisterPage();
		// Runs again for each engine that asks; repeating the mark changes nothing. It comes
		// before the return, so that no engine holds the page unmarked.
		QJSEngine::setObjectOwnership(page, QJSEngine::CppOwnership);
		return page;
	}
};

// With neither a factory nor a QML_UNCREATABLE line, the class's constructors decide alone whether
// the views can declare one. Taking the default constructor away from such a class turns its name
// into one that can only be mentioned, with no change in this header.
struct PhoneNumberProxyForeign {
	Q_GADGET
	QML_FOREIGN(PhoneNumberProxy)
	QML_NAMED_ELEMENT(PhoneNumberProxy)
};
struct VariantObjectForeign {
	Q_GADGET
	QML_FOREIGN(VariantObject)
	QML_NAMED_ELEMENT(VariantObject)
};
struct VariantListForeign {
	Q_GADGET
	QML_FOREIGN(VariantList)
	QML_NAMED_ELEMENT(VariantList)
};
// QML_UNCREATABLE leaves the name usable as a property type or in a cast; only declaring a
// PhoneNumber object in a view is refused, with the text given here as the error.
struct PhoneNumberForeign {
	Q_GADGET
	QML_FOREIGN(PhoneNumber)
	QML_NAMED_ELEMENT(PhoneNumber)
	QML_UNCREATABLE("Uncreatable")
};
struct AccountGuiForeign {
	Q_GADGET
	QML_FOREIGN(AccountGui)
	QML_NAMED_ELEMENT(AccountGui)
};
struct AccountProxyForeign {
	Q_GADGET
	QML_FOREIGN(AccountProxy)
	QML_NAMED_ELEMENT(AccountProxy)
};
struct AccountDeviceProxyForeign {
	Q_GADGET
	QML_FOREIGN(AccountDeviceProxy)
	QML_NAMED_ELEMENT(AccountDeviceProxy)
};
struct CarddavProxyForeign {
	Q_GADGET
	QML_FOREIGN(CarddavProxy)
	QML_NAMED_ELEMENT(CarddavProxy)
};
struct CarddavGuiForeign {
	Q_GADGET
	QML_FOREIGN(CarddavGui)
	QML_NAMED_ELEMENT(CarddavGui)
};
struct CarddavCoreForeign {
	Q_GADGET
	QML_FOREIGN(CarddavCore)
	QML_NAMED_ELEMENT(CarddavCore)
	QML_UNCREATABLE("Uncreatable")
};
struct AccountDeviceGuiForeign {
	Q_GADGET
	QML_FOREIGN(AccountDeviceGui)
	QML_NAMED_ELEMENT(AccountDeviceGui)
};
struct AccountCoreForeign {
	Q_GADGET
	QML_FOREIGN(AccountCore)
	QML_NAMED_ELEMENT(AccountCore)
	QML_UNCREATABLE("Uncreatable")
};
struct CallCoreForeign {
	Q_GADGET
	QML_FOREIGN(CallCore)
	QML_NAMED_ELEMENT(CallCore)
	QML_UNCREATABLE("Uncreatable")
};
// The handle by which a view holds a call: the calls window keeps one in its call property, and
// the call's data, such as its remote address, is read from the core object behind it.
struct CallGuiForeign {
	Q_GADGET
	QML_FOREIGN(CallGui)
	QML_NAMED_ELEMENT(CallGui)
};
// The application's calls (AppCpp.calls), a source the views give their proxies.
struct CallListForeign {
	Q_GADGET
	QML_FOREIGN(CallList)
	QML_NAMED_ELEMENT(CallList)
	QML_UNCREATABLE("Uncreatable")
};
struct CallProxyForeign {
	Q_GADGET
	QML_FOREIGN(CallProxy)
	QML_NAMED_ELEMENT(CallProxy)
};
// A handle the views are given (a history entry's details), never one they make.
struct CallHistoryGuiForeign {
	Q_GADGET
	QML_FOREIGN(CallHistoryGui)
	QML_NAMED_ELEMENT(CallHistoryGui)
	QML_UNCREATABLE("Uncreatable")
};
// None of the includes above is named after this class, so its definition comes in through another
// header. Removing the CallHistoryGui or CallHistoryProxy include as unneeded can therefore break
// this struct.
struct CallHistoryCoreForeign {
	Q_GADGET
	QML_FOREIGN(CallHistoryCore)
	QML_NAMED_ELEMENT(CallHistoryCore)
	QML_UNCREATABLE("Uncreatable")
};
// Can be made with no arguments and needs no source set by the view: the tests declare one as a
// local variable and it fills with the call history.
struct CallHistoryProxyForeign {
	Q_GADGET
	QML_FOREIGN(CallHistoryProxy)
	QML_NAMED_ELEMENT(CallHistoryProxy)
};
struct ChatGuiForeign {
	Q_GADGET
	QML_FOREIGN(ChatGui)
	QML_NAMED_ELEMENT(ChatGui)
};
struct ChatProxyForeign {
	Q_GADGET
	QML_FOREIGN(ChatProxy)
	QML_NAMED_ELEMENT(ChatProxy)
};
struct ChatMessageGuiForeign {
	Q_GADGET
	QML_FOREIGN(ChatMessageGui)
	QML_NAMED_ELEMENT(ChatMessageGui)
	QML_UNCREATABLE("Uncreatable")
};
// Known to the compiler, with no name in QML: the views reach it only through its handle's `core`.
struct ChatMessageCoreForeign {
	Q_GADGET
	QML_FOREIGN(ChatMessageCore)
	QML_ANONYMOUS
};
// Known to the compiler, with no name in QML: the views reach it only through its handle's `core`.
struct ChatMessageContentCoreForeign {
	Q_GADGET
	QML_FOREIGN(ChatMessageContentCore)
	QML_ANONYMOUS
};
// Unlike ChatMessageGui, this handle has no QML_UNCREATABLE line, so a view may declare one if the
// class has a default constructor. Copying the line over from its neighbour would break any view
// that does.
struct ChatMessageContentGuiForeign {
	Q_GADGET
	QML_FOREIGN(ChatMessageContentGui)
	QML_NAMED_ELEMENT(ChatMessageContentGui)
};
struct ChatMessageFileProxyForeign {
	Q_GADGET
	QML_FOREIGN(ChatMessageFileProxy)
	QML_NAMED_ELEMENT(ChatMessageFileProxy)
};
struct ChatMessageContentProxyForeign {
	Q_GADGET
	QML_FOREIGN(ChatMessageContentProxy)
	QML_NAMED_ELEMENT(ChatMessageContentProxy)
};
struct EventLogProxyForeign {
	Q_GADGET
	QML_FOREIGN(EventLogProxy)
	QML_NAMED_ELEMENT(EventLogProxy)
};
struct EventLogListForeign {
	Q_GADGET
	QML_FOREIGN(EventLogList)
	QML_NAMED_ELEMENT(EventLogList)
};
struct EventLogGuiForeign {
	Q_GADGET
	QML_FOREIGN(EventLogGui)
	QML_NAMED_ELEMENT(EventLogGui)
	QML_UNCREATABLE("Uncreatable")
};
// Known to the compiler, with no name in QML: the views reach it only through its handle's `core`.
struct EventLogCoreForeign {
	Q_GADGET
	QML_FOREIGN(EventLogCore)
	QML_ANONYMOUS
};
struct ImdnStatusProxyForeign {
	Q_GADGET
	QML_FOREIGN(ImdnStatusProxy)
	QML_NAMED_ELEMENT(ImdnStatusProxy)
};
struct EmojiProxyForeign {
	Q_GADGET
	QML_FOREIGN(EmojiProxy)
	QML_NAMED_ELEMENT(EmojiProxy)
};
struct EmojiModelForeign {
	Q_GADGET
	QML_FOREIGN(EmojiModel)
	QML_NAMED_ELEMENT(EmojiModel)
};
struct ConferenceGuiForeign {
	Q_GADGET
	QML_FOREIGN(ConferenceGui)
	QML_NAMED_ELEMENT(ConferenceGui)
};
// Named where ChatMessageCore is anonymous, so a view can declare a property of type
// ConferenceCore and have its bindings checked against the class. Making it anonymous would
// invalidate each view that writes the name.
struct ConferenceCoreForeign {
	Q_GADGET
	QML_FOREIGN(ConferenceCore)
	QML_NAMED_ELEMENT(ConferenceCore)
	QML_UNCREATABLE("Uncreatable")
};
struct ParticipantGuiForeign {
	Q_GADGET
	QML_FOREIGN(ParticipantGui)
	QML_NAMED_ELEMENT(ParticipantGui)
};
// Named for the views' typed bindings (a participant row reads its participant through the handle's `core`).
struct ParticipantCoreForeign {
	Q_GADGET
	QML_FOREIGN(ParticipantCore)
	QML_NAMED_ELEMENT(ParticipantCore)
	QML_UNCREATABLE("Uncreatable")
};
struct ParticipantDeviceGuiForeign {
	Q_GADGET
	QML_FOREIGN(ParticipantDeviceGui)
	QML_NAMED_ELEMENT(ParticipantDeviceGui)
	QML_UNCREATABLE("Uncreatable")
};
// Named for the views' typed bindings (a tile reads its device through the handle's `core`).
struct ParticipantDeviceCoreForeign {
	Q_GADGET
	QML_FOREIGN(ParticipantDeviceCore)
	QML_NAMED_ELEMENT(ParticipantDeviceCore)
	QML_UNCREATABLE("Uncreatable")
};
struct CameraGuiForeign {
	Q_GADGET
	QML_FOREIGN(CameraGui)
	QML_NAMED_ELEMENT(CameraGui)
};
struct ParticipantDeviceProxyForeign {
	Q_GADGET
	QML_FOREIGN(ParticipantDeviceProxy)
	QML_NAMED_ELEMENT(ParticipantDeviceProxy)
};
struct ParticipantProxyForeign {
	Q_GADGET
	QML_FOREIGN(ParticipantProxy)
	QML_NAMED_ELEMENT(ParticipantProxy)
};
struct ParticipantInfoProxyForeign {
	Q_GADGET
	QML_FOREIGN(ParticipantInfoProxy)
	QML_NAMED_ELEMENT(ParticipantInfoProxy)
};
struct ConferenceInfoGuiForeign {
	Q_GADGET
	QML_FOREIGN(ConferenceInfoGui)
	QML_NAMED_ELEMENT(ConferenceInfoGui)
};
struct ConferenceInfoProxyForeign {
	Q_GADGET
	QML_FOREIGN(ConferenceInfoProxy)
	QML_NAMED_ELEMENT(ConferenceInfoProxy)
};
struct ConferenceInfoCoreForeign {
	Q_GADGET
	QML_FOREIGN(ConferenceInfoCore)
	QML_NAMED_ELEMENT(ConferenceInfoCore)
	QML_UNCREATABLE("Uncreatable")
};
struct TimeZoneProxyForeign {
	Q_GADGET
	QML_FOREIGN(TimeZoneProxy)
	QML_NAMED_ELEMENT(TimeZoneProxy)
};
struct TimeZoneModelForeign {
	Q_GADGET
	QML_FOREIGN(TimeZoneModel)
	QML_NAMED_ELEMENT(TimeZoneModel)
	QML_UNCREATABLE("Uncreatable")
};
struct RecorderGuiForeign {
	Q_GADGET
	QML_FOREIGN(RecorderGui)
	QML_NAMED_ELEMENT(RecorderGui)
};
// Known to the compiler, with no name in QML: the views reach it only through its handle's `core`.
struct RecorderCoreForeign {
	Q_GADGET
	QML_FOREIGN(RecorderCore)
	QML_ANONYMOUS
};
struct SoundPlayerGuiForeign {
	Q_GADGET
	QML_FOREIGN(SoundPlayerGui)
	QML_NAMED_ELEMENT(SoundPlayerGui)
};
// Reached only through its handle's `core`.
struct SoundPlayerCoreForeign {
	Q_GADGET
	QML_FOREIGN(SoundPlayerCore)
	QML_ANONYMOUS
};
struct ScreenListForeign {
	Q_GADGET
	QML_FOREIGN(ScreenList)
	QML_NAMED_ELEMENT(ScreenList)
	QML_UNCREATABLE("Uncreatable")
};
struct ScreenProxyForeign {
	Q_GADGET
	QML_FOREIGN(ScreenProxy)
	QML_NAMED_ELEMENT(ScreenProxy)
};
struct VideoSourceDescriptorGuiForeign {
	Q_GADGET
	QML_FOREIGN(VideoSourceDescriptorGui)
	QML_NAMED_ELEMENT(VideoSourceDescriptorGui)
	QML_UNCREATABLE("Uncreatable")
};
// The views reach it only through its handle's `core`.
struct VideoSourceDescriptorCoreForeign {
	Q_GADGET
	QML_FOREIGN(VideoSourceDescriptorCore)
	QML_NAMED_ELEMENT(VideoSourceDescriptorCore)
	QML_UNCREATABLE("Uncreatable")
};
struct RequestDialogForeign {
	Q_GADGET
	QML_FOREIGN(RequestDialog)
	QML_NAMED_ELEMENT(RequestDialog)
	QML_UNCREATABLE("Uncreatable")
};
struct ButtonColoursForeign {
	Q_GADGET
	QML_FOREIGN(ButtonColours)
	QML_NAMED_ELEMENT(ButtonColours)
};
struct AnimatedPictureForeign {
	Q_GADGET
	QML_FOREIGN(AnimatedPicture)
	QML_NAMED_ELEMENT(AnimatedPicture)
};
struct DashRectangleForeign {
	Q_GADGET
	QML_FOREIGN(DashRectangle)
	QML_NAMED_ELEMENT(DashRectangle)
};
struct FPSCounterForeign {
	Q_GADGET
	QML_FOREIGN(FPSCounter)
	QML_NAMED_ELEMENT(FPSCounter)
};
struct FriendGuiForeign {
	Q_GADGET
	QML_FOREIGN(FriendGui)
	QML_NAMED_ELEMENT(FriendGui)
};
struct FriendCoreForeign {
	Q_GADGET
	QML_FOREIGN(FriendCore)
	QML_NAMED_ELEMENT(FriendCore)
	QML_UNCREATABLE("Uncreatable")
};
struct MagicSearchListForeign {
	Q_GADGET
	QML_FOREIGN(MagicSearchList)
	QML_NAMED_ELEMENT(MagicSearchList)
};
struct MagicSearchProxyForeign {
	Q_GADGET
	QML_FOREIGN(MagicSearchProxy)
	QML_NAMED_ELEMENT(MagicSearchProxy)
};
// This class and DownloadablePayloadTypeCore are the two core classes here that are neither
// anonymous nor marked uncreatable, while the PayloadTypeGui handle is marked. The pattern of
// AccountGui and AccountCore, a core the views may not make under a handle without that mark, is
// reversed for payload types.
struct PayloadTypeCoreForeign {
	Q_GADGET
	QML_FOREIGN(PayloadTypeCore)
	QML_NAMED_ELEMENT(PayloadTypeCore)
};
struct DownloadablePayloadTypeCoreForeign {
	Q_GADGET
	QML_FOREIGN(DownloadablePayloadTypeCore)
	QML_NAMED_ELEMENT(DownloadablePayloadTypeCore)
};
struct PayloadTypeProxyForeign {
	Q_GADGET
	QML_FOREIGN(PayloadTypeProxy)
	QML_NAMED_ELEMENT(PayloadTypeProxy)
};
struct LdapGuiForeign {
	Q_GADGET
	QML_FOREIGN(LdapGui)
	QML_NAMED_ELEMENT(LdapGui)
};
struct LdapProxyForeign {
	Q_GADGET
	QML_FOREIGN(LdapProxy)
	QML_NAMED_ELEMENT(LdapProxy)
};
struct LdapCoreForeign {
	Q_GADGET
	QML_FOREIGN(LdapCore)
	QML_NAMED_ELEMENT(LdapCore)
	QML_UNCREATABLE("Uncreatable")
};
struct PayloadTypeGuiForeign {
	Q_GADGET
	QML_FOREIGN(PayloadTypeGui)
	QML_NAMED_ELEMENT(PayloadTypeGui)
	QML_UNCREATABLE("Uncreatable")
};

// The enumerations alone.
namespace KestrovaEnumsForeign {
// KestrovaEnums is a namespace, which a struct with Q_GADGET and QML_FOREIGN cannot stand for;
// hence a namespace shell with the matching macros. The views write its values after the name, and
// the reason below is the error for trying to make an object of it.
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(KestrovaEnums)
QML_NAMED_ELEMENT(KestrovaEnums)
QML_UNCREATABLE("Only enums")
} // namespace KestrovaEnumsForeign
