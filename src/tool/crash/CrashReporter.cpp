#include "CrashReporter.hpp"

#include <QDebug>
#include <QDir>
#include <crashpad/database.h>
#include <kestrova/factory.hh>

#include "model/setting/SettingsModel.hpp"
#include "tool/Utils.hpp"
#include "tool/Version.hpp"
#include "tool/paths/AppPaths.hpp"

static CrashReporter *gInstance = nullptr;

static base::FilePath toFilePath(const QString &path) {
	return base::FilePath(path.toStdWString());
}

CrashReporter::CrashReporter(const std::shared_ptr<kestrova::Config> &config, QObject *parent) : QObject(parent) {
	mHandler = toFilePath(AppPaths::crashpadHandlerFile());
	mDatabase = toFilePath(AppPaths::crashpadFolder());
	mMetrics = toFilePath(AppPaths::metricsFolder());
	mUrl = SettingsModel::getCrashReportUrl(config);
	mAnnotations["format"] = "minidump";
	mAnnotations["database"] = "kestrova-desktop";
	mAnnotations["product"] = "Kestrova-varno";
	mAnnotations["version"] = Version::Full;
	mArguments.push_back("--no-rate-limit");
	// The files the log collection writes from this start on, wherever "ui"/"logs_folder" puts them.
	QString logsFolder = SettingsModel::getLogsFolder(config);
	if (logsFolder.isEmpty()) logsFolder = AppPaths::logsFolder();
	const QDir logs(logsFolder);
	for (const char *suffix : {".log", "1.log", "2.log"})
		mAttachments.push_back(
		    toFilePath(QDir::toNativeSeparators(logs.filePath(QStringLiteral("kestrova-varno") + suffix))));
}

void CrashReporter::run() {
	auto config = kestrova::Factory::get()->createConfig(Utils::toSdkString(AppPaths::configFile(QString(), true)));
	const bool enabled = SettingsModel::getCrashReporterEnabled(config);
	if (!gInstance) gInstance = new CrashReporter(config);
	enable(enabled);
}

void CrashReporter::enable(const bool &enabled) {
	if (!gInstance) gInstance = new CrashReporter();
	auto database = crashpad::CrashReportDatabase::Initialize(gInstance->mDatabase);
	if (!database) return;
	// Written only when the choice changes: the write is synced to disk, which a start would otherwise wait for.
	auto settings = database->GetSettings();
	bool current = false;
	if (!settings->GetUploadsEnabled(&current) || current != enabled) settings->SetUploadsEnabled(enabled);
	if (enabled) gInstance->start();
	else qInfo().noquote() << "[CrashReporter] Crashpad has been deactivated by user.";
}

void CrashReporter::start() {
	// A process has one handler: turning the choice on again must not try a second one.
	if (mHandlerStarted) {
		qInfo().noquote() << "[CrashReporter] Crashpad handler already running.";
		return;
	}
	mHandlerStarted = mClient.StartHandler(mHandler, mDatabase, mMetrics, mUrl.toStdString(),
	                                       std::map<std::string, std::string>(mAnnotations), mArguments, true, true,
	                                       mAttachments);
	if (mHandlerStarted) {
		qInfo().noquote() << "[CrashReporter] Started Crashpad handler. Database at " + AppPaths::crashpadFolder();
	} else {
		qWarning().noquote() << "[CrashReporter] Failed to start Crashpad handler. Crashes will not be logged.";
	}
}
