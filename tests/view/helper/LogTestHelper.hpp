// What the program logs, as the views' tests search it (context property `logHelper`): every message since
// captureLogs (also written to the program's log files), or a capture counted by type.
#pragma once

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QObject>
#include <QRegularExpression>
#include <QStringList>
#include <kestrova/core.hh>
#include <memory>
#include <mutex>

#include "MessageCapture.hpp"
#include "app/App.hpp"
#include "model/core/CoreModel.hpp"
#include "model/logger/LoggerModel.hpp"
#include "model/logger/QtLogger.hpp"
#include "tool/thread/Blocking.hpp"
#include "tool/thread/Thread.hpp"

class LogTestHelper : public QObject {
	Q_OBJECT
public:
	// From now on the program writes its log files as it does when the user turned them on, and every message
	// is kept for logsContain.
	Q_INVOKABLE void captureLogs() {
		invokeBlocking(App::getSdkThread()->getContextObject(),
		               [] { CoreModel::instance()->getLogger()->enable(true); });
		Lines &log = captured();
		std::lock_guard locker(log.mutex);
		log.lines.clear();
		// Another capture of the run may have put its own handler back in the meantime.
		const QtMessageHandler previous = qInstallMessageHandler(&captureMessage);
		if (previous != &captureMessage) log.runnerHandler = previous;
	}

	// Whether a message since captureLogs, or any log file of the program, contains the text.
	Q_INVOKABLE bool logsContain(const QString &text) const {
		{
			Lines &log = captured();
			std::lock_guard locker(log.mutex);
			for (const auto &line : log.lines)
				if (line.contains(text)) return true;
		}
		const QString folder = invokeBlocking(App::getSdkThread()->getContextObject(), [] {
			return QString::fromStdString(kestrova::Core::getLogCollectionPath());
		});
		const QByteArray needle = text.toUtf8();
		for (const auto &info : QDir(folder).entryInfoList(QDir::Files)) {
			QFile file(info.filePath());
			if (file.open(QIODevice::ReadOnly) && file.readAll().contains(needle)) return true;
		}
		return false;
	}

	// Whether a message since captureLogs, or a line of any log file of the program, has the text as a word of
	// its own (no letter or digit beside it, and not a piece of a number such as "12:53:07" or "53.2"): for
	// short texts that a longer word or a time stamp may hold by chance.
	Q_INVOKABLE bool logsContainWord(const QString &text) const {
		const QRegularExpression word(QStringLiteral("(?<![A-Za-z0-9])(?<![0-9][.:,])") +
		                              QRegularExpression::escape(text) +
		                              QStringLiteral("(?![A-Za-z0-9])(?![.:,][0-9])"));
		{
			Lines &log = captured();
			std::lock_guard locker(log.mutex);
			for (const auto &line : log.lines)
				if (word.match(line).hasMatch()) return true;
		}
		const QString folder = invokeBlocking(App::getSdkThread()->getContextObject(), [] {
			return QString::fromStdString(kestrova::Core::getLogCollectionPath());
		});
		for (const auto &info : QDir(folder).entryInfoList(QDir::Files)) {
			QFile file(info.filePath());
			if (!file.open(QIODevice::ReadOnly)) continue;
			for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n'))
				if (word.match(line).hasMatch()) return true;
		}
		return false;
	}

	// Logging rules as QT_LOGGING_RULES gives them ("*=true": every category at every level); "" drops them.
	Q_INVOKABLE void setLoggingRules(const QString &rules) const {
		QLoggingCategory::setFilterRules(rules);
	}

	// The number of log files the program wrote.
	Q_INVOKABLE int logFileCount() const {
		const QString folder = invokeBlocking(App::getSdkThread()->getContextObject(), [] {
			return QString::fromStdString(kestrova::Core::getLogCollectionPath());
		});
		return int(QDir(folder).entryInfoList(QDir::Files).size());
	}

	// The messages logged from now on, and how many of a type contain a text (0: debug, 1: warning, ...).
	Q_INVOKABLE void captureMessages() {
		mCapture.reset();
		mCapture = std::make_unique<kvtest::MessageCapture>();
	}

	Q_INVOKABLE int capturedCount(int type, const QString &text) const {
		return mCapture ? mCapture->countContaining(QtMsgType(type), text) : 0;
	}

	Q_INVOKABLE void stopCapture() {
		mCapture.reset();
	}

private:
	// Every message of the process from the first capture on: kept, handed to the program's logger (the test
	// runner took its place) and still shown by the runner.
	struct Lines {
		std::mutex mutex;
		QStringList lines;
		QtMessageHandler runnerHandler = nullptr;
	};
	static Lines &captured() {
		static Lines lines;
		return lines;
	}
	static void captureMessage(QtMsgType type, const QMessageLogContext &context, const QString &message) {
		Lines &log = captured();
		{
			std::lock_guard locker(log.mutex);
			log.lines << message;
		}
		QtLogger::onQtLog(type, context, message);
		if (log.runnerHandler) log.runnerHandler(type, context, message);
	}

	std::unique_ptr<kvtest::MessageCapture> mCapture;
};
