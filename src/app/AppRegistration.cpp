// Everything the views reach by name, registered in one pass when the engine is made.
#include <QQmlEngine>

#include "App.hpp"
#include "core/account/AccountCore.hpp"
#include "core/account/AccountList.hpp"
#include "core/call/CallList.hpp"
#include "core/chat/ChatGui.hpp"
#include "core/chat/ChatList.hpp"
#include "core/setting/SettingsCore.hpp"

void App::initCppInterfaces() {
	// Types stay registered across restarts; a second pass would only be refused.
	static bool registered = false;
	if (registered) return;
	registered = true;
	static const char *uri = "Kestrova";
	static const QString uncreatable = QStringLiteral("Uncreatable");
	qmlRegisterSingletonType<App>(uri, 1, 0, "AppCpp", [](QQmlEngine *, QJSEngine *) -> QObject * {
		return App::instance();
	});
	qmlRegisterSingletonType<SettingsCore>("SettingsCpp", 1, 0, "SettingsCpp",
	                                       [this](QQmlEngine *, QJSEngine *) -> QObject * {
		                                       return getSettings().get();
	                                       });
	qmlRegisterType<AccountGui>(uri, 1, 0, "AccountGui");
	qmlRegisterUncreatableType<AccountCore>(uri, 1, 0, "AccountCore", uncreatable);
	qmlRegisterType<ChatGui>(uri, 1, 0, "ChatGui");
}
