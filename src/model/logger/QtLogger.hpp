#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <atomic>
#include <kestrova/types.hh>
#include <mutex>
#include <string>
#include <vector>

// The process-wide Qt message handler: prints on the console when printing applies and hands every
// message on to the SDK's log. One global instance, built before main.
class QtLogger : public QObject {
	Q_OBJECT
public:
	explicit QtLogger(QObject *parent = nullptr);
	~QtLogger() override;

	static QtLogger *instance();
	static void enableVerbose(bool verbose);
	static void enableQtOnly(bool qtOnly);
	static void onQtLog(QtMsgType type, const QMessageLogContext &context, const QString &msg);
	// From hold() to release(), console lines below warnings wait instead of printing: the program's start-up
	// talk does not come before the text of --help or --version, which end the process before release().
	static void hold();
	static void release();

	QString printLog(const std::string &domain,
	                 kestrova::LogLevel level,
	                 const std::string &message,
	                 const QDateTime &time = QDateTime::currentDateTime());
	void onSdkLog(const std::string &domain, kestrova::LogLevel level, const std::string &message);

signals:
	void qtLogReceived(QtMsgType type, QString msg);
	void requestVerboseEnabled(bool verbose);
	void requestQtOnlyEnabled(bool qtOnly);

private:
	struct Held {
		QDateTime time;
		kestrova::LogLevel level;
		std::string message;
	};
	std::atomic<bool> mVerbose{false};
	std::atomic<bool> mHolding{false};
	std::mutex mHeldMutex;
	std::vector<Held> mHeld;
};
