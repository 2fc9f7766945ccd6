/*
 * Carries log messages both ways between Qt and the SDK. Qt messages arrive queued from QtLogger
 * and are written to the logging service by onQtLog; SDK messages come through the listener to
 * onSdkLog, which may send them back to QtLogger for the console. The constructor makes the Qt
 * links, but the SDK side works only after init has created the listener. Log collection is set up
 * in init from the stored settings and again by applyConfig.
 */
#include "LoggerModel.hpp"

#include <QLoggingCategory>
#include <kestrova/core.hh>
#include <kestrova/factory.hh>

#include "LoggerListener.hpp"
#include "QtLogger.hpp"
#include "model/setting/SettingsModel.hpp"
#include "tool/Utils.hpp"
#include "tool/paths/AppPaths.hpp"
#include "tool/thread/Tsan.hpp"

static const std::string AppDomain("app");

LoggerModel::LoggerModel(QObject *parent) : QObject(parent) {
	// Queued connections copy their arguments, which needs these types registered under the names
	// the signals use.
	qRegisterMetaType<std::string>("std::string");
	qRegisterMetaType<kestrova::LogLevel>("kestrova::LogLevel");
	qRegisterMetaType<std::shared_ptr<kestrova::LoggingService>>("std::shared_ptr<kestrova::LoggingService>");
	auto logger = QtLogger::instance();
	// A Qt message can come from any thread; queuing brings it to this object's thread before the
	// SDK service is called.
	connect(logger, &QtLogger::qtLogReceived, this, &LoggerModel::onQtLog, Qt::QueuedConnection);
	connect(logger, &QtLogger::requestVerboseEnabled, this, &LoggerModel::enableVerbose, Qt::QueuedConnection);
	connect(logger, &QtLogger::requestQtOnlyEnabled, this, &LoggerModel::enableQtOnly, Qt::QueuedConnection);
	connect(this, &LoggerModel::kestrovaLogReceived, logger, &QtLogger::onSdkLog, Qt::QueuedConnection);
}

LoggerModel::~LoggerModel() {
	if (auto service = kestrova::LoggingService::get()) service->removeListener(mListener);
	mLoggingService.reset();
	mListener.reset();
}

void LoggerModel::init() {
	QLoggingCategory::setFilterRules(QStringLiteral("qt.qml.connections.warning=false"));
	mListener = std::make_shared<LoggerListener>();
	// The default connection type decides per message: one logged on another thread is queued to
	// this one, one logged here is handled at once.
	connect(mListener.get(), &LoggerListener::logReceived, this, &LoggerModel::onSdkLog);
	mLoggingService = kestrova::LoggingService::get();
	mLoggingService->setDomain(AppDomain);
	mLoggingService->setLogLevel(kestrova::LogLevel::Debug);
	mLoggingService->addListener(mListener);
	mLoggingService->enableStackTraceDumps(true);
	kestrova::Core::setLogCollectionPrefix("kestrova-varno");
	kestrova::Core::setLogCollectionMaxFileSize(52428800);
	// Collect from the first line only when the user asked for it; the settings store applies it again.
	auto config = kestrova::Factory::get()->createConfig(Utils::toSdkString(AppPaths::configFile(QString(), true)));
	kestrova::Core::setLogCollectionPath(Utils::toSdkString(SettingsModel::getLogsFolder(config)));
	enable(SettingsModel::getLogsEnabled(config));
}

void LoggerModel::applyConfig(const std::shared_ptr<kestrova::Config> &config) {
	kestrova::Core::setLogCollectionPath(Utils::toSdkString(SettingsModel::getLogsFolder(config)));
	setVerbose(SettingsModel::getFullLogsEnabled(config));
	enable(SettingsModel::getLogsEnabled(config));
}

void LoggerModel::enable(bool enabled) {
	kestrova::Core::enableLogCollection(enabled ? kestrova::LogCollectionState::Enabled
	                                            : kestrova::LogCollectionState::Disabled);
}

void LoggerModel::setVerbose(bool verbose) {
	// Sets the level of the SDK service itself, whereas enableVerbose only changes what onSdkLog
	// passes on to the console.
	if (auto service = kestrova::LoggingService::get())
		service->setLogLevel(verbose ? kestrova::LogLevel::Debug : kestrova::LogLevel::Message);
}

void LoggerModel::enableVerbose(bool verbose) {
	if (verbose == mVerbose) return;
	mVerbose = verbose;
	emit verboseEnabledChanged();
}

void LoggerModel::enableQtOnly(bool qtOnly) {
	if (qtOnly == mQtOnly) return;
	mQtOnly = qtOnly;
	if (auto service = kestrova::LoggingService::get()) service->setDomain(qtOnly ? AppDomain : std::string());
	emit qtOnlyEnabledChanged();
}

void LoggerModel::onQtLog(QtMsgType type, const QString &msg) {
	KV_TSAN_ACQUIRE(QtLogger::instance());
	const std::string text = Utils::toSdkString(msg);
	auto service = kestrova::LoggingService::get();
	if (!service) return;
	switch (type) {
		case QtDebugMsg: service->debug(text); break;
		case QtWarningMsg: service->warning(text); break;
		case QtCriticalMsg: service->error(text); break;
		case QtFatalMsg: service->fatal(text); break;
		case QtInfoMsg: service->message(text); break;
	}
}

void LoggerModel::onSdkLog(std::shared_ptr<kestrova::LoggingService>,
                           std::string domain,
                           kestrova::LogLevel level,
                           std::string message) {
	// In verbose mode QtLogger prints Qt messages itself, so those that come back under "app" are
	// dropped or they would show twice. Other domains pass only with mVerbose true and mQtOnly
	// false.
	if (domain != AppDomain && mVerbose && !mQtOnly) emit kestrovaLogReceived(domain, level, message);
}
