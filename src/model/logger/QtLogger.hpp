#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <kestrova/types.hh>
#include <string>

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

	QString printLog(const std::string &domain, kestrova::LogLevel level, const std::string &message);
	void onSdkLog(const std::string &domain, kestrova::LogLevel level, const std::string &message);

signals:
	void qtLogReceived(QtMsgType type, QString msg);
	void requestVerboseEnabled(bool verbose);
	void requestQtOnlyEnabled(bool qtOnly);

private:
	std::atomic<bool> mVerbose{false};
};
