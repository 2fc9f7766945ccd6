#pragma once

// Module "SettingsCpp" 1.0: the settings mirror that the application object holds when a view first asks; the
// engine neither makes nor owns it.
#include <QtQml/qqml.h>

#include "app/App.hpp"
#include "core/setting/SettingsCore.hpp"

struct SettingsCoreForeign {
	Q_GADGET
	QML_FOREIGN(SettingsCore)
	QML_NAMED_ELEMENT(SettingsCpp)
	QML_SINGLETON
public:
	static SettingsCore *create(QQmlEngine *, QJSEngine *) {
		App *app = App::instance();
		return app ? app->getSettings().get() : nullptr;
	}
};
