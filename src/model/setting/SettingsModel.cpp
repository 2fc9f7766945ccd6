#include "SettingsModel.hpp"

#include <QSysInfo>

#include "tool/Utils.hpp"
#include "tool/paths/AppPaths.hpp"

DEFINE_ABSTRACT_OBJECT(SettingsModel)

const std::string SettingsModel::UiSection("ui");
const std::string SettingsModel::AppSection("app");

bool SettingsModel::getCrashReporterEnabled(const std::shared_ptr<kestrova::Config> &config) {
	return config ? config->getInt(AppSection, "send_logs_to_crashlytics", 1) != 0 : true;
}

bool SettingsModel::getFullLogsEnabled(const std::shared_ptr<kestrova::Config> &config) {
	return config ? config->getInt(UiSection, "full_logs_enabled", 0) != 0 : false;
}

bool SettingsModel::getLogsEnabled(const std::shared_ptr<kestrova::Config> &config) {
	return config ? config->getInt(UiSection, "logs_enabled", 0) != 0 : false;
}

QString SettingsModel::getLogsFolder(const std::shared_ptr<kestrova::Config> &config) {
	if (!config) return AppPaths::logsFolder();
	return Utils::fromSdkString(
	    config->getString(UiSection, "logs_folder", Utils::toSdkString(AppPaths::logsFolder())));
}

QString SettingsModel::getDeviceName(const std::shared_ptr<kestrova::Config> &config) {
	const std::string host = Utils::toSdkString(QSysInfo::machineHostName());
	return Utils::fromSdkString(config ? config->getString(UiSection, "device_name", host) : host);
}

bool SettingsModel::clearLocalLdapFriendsUponStartup(const std::shared_ptr<kestrova::Config> &config) {
	return config ? config->getBool(UiSection, "clear_local_ldap_friends_upon_startup", false) : false;
}

bool SettingsModel::dndEnabled(const std::shared_ptr<kestrova::Config> &config) {
	return config ? config->getInt(UiSection, "do_not_disturb", 0) != 0 : false;
}

bool SettingsModel::getDisableChatFeature(const std::shared_ptr<kestrova::Config> &config) {
	return config ? config->getBool(UiSection, "disable_chat_feature", false) : false;
}

bool SettingsModel::isCheckForUpdateEnabled(const std::shared_ptr<kestrova::Config> &config) {
	return config ? config->getInt(UiSection, "check_for_update_enabled", 1) != 0 : true;
}

QString SettingsModel::getCommandLine(const std::shared_ptr<kestrova::Config> &config) {
	return config ? Utils::fromSdkString(config->getString(UiSection, "command_line", "")) : QString();
}

bool SettingsModel::getDisableCommandLine(const std::shared_ptr<kestrova::Config> &config) {
	return config ? config->getBool(UiSection, "disable_command_line", false) : false;
}

QString SettingsModel::getDownloadFolder(const std::shared_ptr<kestrova::Config> &config) {
	return config ? Utils::fromSdkString(config->getString(UiSection, "download_folder", "")) : QString();
}

// Where crash reports would be sent; deployments with their own collection service set "app"/"crash_report_url".
QString SettingsModel::getCrashReportUrl(const std::shared_ptr<kestrova::Config> &config) {
	static const std::string defaultUrl = "https://crash-reports.kestrova.example/post/bp/crash/crashpad.php";
	const std::string url = config ? config->getString(AppSection, "crash_report_url", defaultUrl) : defaultUrl;
	return Utils::fromSdkString(url.empty() ? defaultUrl : url);
}
