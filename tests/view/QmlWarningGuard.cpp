#include "QmlWarningGuard.hpp"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QThread>
#include <QtQuickTest/private/quicktestresult_p.h>
#include <QtTest/private/qtestlog_p.h>
#include <QtTest/private/qtestresult_p.h>
#include <cstdio>

#include "tool/thread/Thread.hpp"

namespace {

QtMessageHandler gTestLogHandler = nullptr;

// Qt-internal warnings that say nothing about our views, each with the reason it is harmless. Keep it short: a
// warning of our own is mended, or expected by its test with ignoreWarning.
struct Allowed {
	const char *pattern;
	const char *reason;
};
constexpr Allowed allowList[] = {
    // (none yet)
    {nullptr, nullptr},
};

bool isViewFile(const char *file) {
	if (!file) return false;
	const QLatin1String name(file);
	return name.endsWith(QLatin1String(".qml")) || name.endsWith(QLatin1String(".js")) ||
	       name.endsWith(QLatin1String(".mjs"));
}

// A warning of the views: one of the engine's errors, a message that names a place in a view or script, or one
// that a view wrote with console.warn or console.error.
bool isQmlWarning(QtMsgType type, const QMessageLogContext &context, const QString &message) {
	if (type != QtWarningMsg && type != QtCriticalMsg) return false;
	static const char *const markers[] = {
	    "Binding loop",         "TypeError",         "ReferenceError",      "Unable to assign",
	    "Cannot read property", "is not a function", "Unable to determine", "QQmlComponent"};
	for (const char *marker : markers)
		if (message.contains(QLatin1String(marker))) return true;
	static const QRegularExpression place(QStringLiteral(R"((?:qrc|file):/\S*\.m?(?:qml|js):\d+)"));
	if (place.match(message).hasMatch()) return true;
	const QLatin1String category(context.category ? context.category : "");
	return category == QLatin1String("qml") || category == QLatin1String("js") || isViewFile(context.file);
}

QString allowedReason(const QString &message) {
	for (const Allowed &allowed : allowList)
		if (allowed.pattern && message.contains(QLatin1String(allowed.pattern))) return QLatin1String(allowed.reason);
	return {};
}

void fail(const QString &message) {
	const QByteArray text = "QML warning: " + message.toUtf8();
	QTestResult::addFailure(text.constData(), __FILE__, __LINE__);
}

void guardOnMain(QtMsgType type, const QMessageLogContext &context, const QString &message) {
	// The test log swallows the warnings a test said it expects: those are no failure.
	const int expectedBefore = QTestLog::unhandledIgnoreMessages();
	if (gTestLogHandler) gTestLogHandler(type, context, message);
	if (!isQmlWarning(type, context, message) || !allowedReason(message).isEmpty()) return;
	if (QTestLog::unhandledIgnoreMessages() < expectedBefore) return;
	fail(message);
}

void guard(QtMsgType type, const QMessageLogContext &context, const QString &message) {
	const bool onMain =
	    QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
	if (onMain || type == QtFatalMsg) {
		guardOnMain(type, context, message);
		return;
	}
	// Qt Test's log reads the current case and row, which the main thread frees as each case ends: another
	// thread's message is logged, and judged, on the main thread.
	Thread::postToUi([type, file = QByteArray(context.file), function = QByteArray(context.function),
	                  category = QByteArray(context.category), line = context.line, message] {
		const QMessageLogContext copy(file.isNull() ? nullptr : file.constData(), line,
		                              function.isNull() ? nullptr : function.constData(),
		                              category.isNull() ? nullptr : category.constData());
		// After the cases the log is closed: the message is only printed.
		if (!QTestLog::hasLoggers()) {
			std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, copy, message)));
			return;
		}
		guardOnMain(type, copy, message);
	});
}

} // namespace

namespace kvtest {

void startQmlWarningGuard() {
	if (gTestLogHandler) return;
	// The test cases start the log with the first of them, replacing whatever handler was there; started here,
	// before them, it stays under the guard. Kept alive: the log's state outlives the cases.
	static QuickTestResult result;
	result.startLogging();
	gTestLogHandler = qInstallMessageHandler(&guard);
}

} // namespace kvtest
