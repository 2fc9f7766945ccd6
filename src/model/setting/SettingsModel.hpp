#pragma once

#include <QObject>
#include <QString>
#include <kestrova/config.hh>
#include <memory>

#include "tool/AbstractObject.hpp"

// The settings store on the SDK thread. The static readers take a configuration handle, for code that runs
// before the store exists or outside it.
class SettingsModel : public QObject, public AbstractObject {
	Q_OBJECT
public:
	static bool getCrashReporterEnabled(const std::shared_ptr<kestrova::Config> &config);
	static bool getFullLogsEnabled(const std::shared_ptr<kestrova::Config> &config);
	static bool getLogsEnabled(const std::shared_ptr<kestrova::Config> &config);
	static QString getLogsFolder(const std::shared_ptr<kestrova::Config> &config);
	static QString getDeviceName(const std::shared_ptr<kestrova::Config> &config);
	static bool clearLocalLdapFriendsUponStartup(const std::shared_ptr<kestrova::Config> &config);
	static bool dndEnabled(const std::shared_ptr<kestrova::Config> &config);
	static bool getDisableChatFeature(const std::shared_ptr<kestrova::Config> &config);
	static bool isCheckForUpdateEnabled(const std::shared_ptr<kestrova::Config> &config);
	static QString getCommandLine(const std::shared_ptr<kestrova::Config> &config);
	static bool getDisableCommandLine(const std::shared_ptr<kestrova::Config> &config);
	static QString getDownloadFolder(const std::shared_ptr<kestrova::Config> &config);
	static QString getCrashReportUrl(const std::shared_ptr<kestrova::Config> &config);

	static const std::string UiSection;
	static const std::string AppSection;

	DECLARE_ABSTRACT_OBJECT
};
