#include "QtLogger.hpp"

#include <QCoreApplication>
#include <QDateTime>
#include <QMessageBox>
#include <QMetaMethod>
#include <cstdio>
#include <exception>

#include "tool/KestrovaEnums.hpp"
#include "tool/thread/Thread.hpp"
#include "tool/thread/Tsan.hpp"


static QtLogger gQtLogger;

QtLogger::QtLogger(QObject *parent) : QObject(parent) {
	qInstallMessageHandler(&QtLogger::onQtLog);
}

QtLogger::~QtLogger() {
	qInstallMessageHandler(nullptr);
}

QtLogger *QtLogger::instance() {
	return &gQtLogger;
}

void QtLogger::enableVerbose(bool verbose) {
	gQtLogger.mVerbose.store(verbose);
	emit gQtLogger.requestVerboseEnabled(verbose);
}

void QtLogger::enableQtOnly(bool qtOnly) {
	emit gQtLogger.requestQtOnlyEnabled(qtOnly);
}

void QtLogger::onQtLog(QtMsgType type, const QMessageLogContext &, const QString &msg) {
	// Printed only when nothing takes the message to the SDK log yet, or in verbose mode.
	static const QMetaMethod received = QMetaMethod::fromSignal(&QtLogger::qtLogReceived);
	if (gQtLogger.mVerbose.load() || !gQtLogger.isSignalConnected(received)) {
		const kestrova::LogLevel level = KestrovaEnums::toSdk(type);
		if (gQtLogger.mHolding.load() && type != QtWarningMsg && type != QtCriticalMsg && type != QtFatalMsg) {
			std::lock_guard lock(gQtLogger.mHeldMutex);
			// Looked at again under the lock: release() may have printed the others meanwhile.
			if (gQtLogger.mHolding.load()) {
				gQtLogger.mHeld.push_back({QDateTime::currentDateTime(), level, msg.toStdString()});
				KV_TSAN_RELEASE(&gQtLogger);
				emit gQtLogger.qtLogReceived(type, msg);
				return;
			}
		}
		gQtLogger.printLog("app", level, msg.toStdString());
	}
	// The message crosses to the SDK thread in Qt's queue, which ThreadSanitizer cannot see (LoggerModel::onQtLog).
	KV_TSAN_RELEASE(&gQtLogger);
	emit gQtLogger.qtLogReceived(type, msg);
}

void QtLogger::hold() {
	gQtLogger.mHolding.store(true);
}

void QtLogger::release() {
	std::lock_guard lock(gQtLogger.mHeldMutex);
	gQtLogger.mHolding.store(false);
	for (const Held &line : gQtLogger.mHeld)
		gQtLogger.printLog("app", line.level, line.message, line.time);
	gQtLogger.mHeld.clear();
}

QString QtLogger::printLog(const std::string &domain,
                           kestrova::LogLevel level,
                           const std::string &message,
                           const QDateTime &time) {
	const QString text = QString::fromStdString(message);
	const char *name = "";
	FILE *stream = stdout;
	switch (level) {
		case kestrova::LogLevel::Debug: name = "DEBUG"; break;
		case kestrova::LogLevel::Trace: name = "TRACE"; break;
		case kestrova::LogLevel::Message: name = "MESSAGE"; break;
		case kestrova::LogLevel::Warning:
			name = "WARNING";
			stream = stderr;
			break;
		case kestrova::LogLevel::Error:
			name = "ERROR";
			stream = stderr;
			break;
		case kestrova::LogLevel::Fatal:
			name = "FATAL";
			stream = stderr;
			break;
	}
	// Assembled piece by piece: the message itself may hold "%1" or "%s" and must not be re-formatted.
	const QString line = QStringLiteral(" ") +
	                     time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss:zzz")) +
	                     QStringLiteral(" [") + QString::fromStdString(domain) + QStringLiteral("] ") +
	                     QLatin1String(name) + QStringLiteral(" ") + text + QStringLiteral("\n");
	std::fprintf(stream, "%s", line.toLocal8Bit().constData());
	std::fflush(stream);
	return text;
}

void QtLogger::onSdkLog(const std::string &domain, kestrova::LogLevel level, const std::string &message) {
	const QString text = printLog(domain, level, message);
	if (level != kestrova::LogLevel::Fatal) return;
	auto tellAndEnd = [text]() {
		QMessageBox::critical(nullptr, QStringLiteral("kestrova-varno will crash"), text, QMessageBox::Ok,
		                      QMessageBox::NoButton);
		std::terminate();
	};
	// The box belongs to the UI thread; there, nothing may run on before it.
	if (QThread::currentThread() == Thread::uiThread()) tellAndEnd();
	else Thread::postToUi(tellAndEnd);
}
