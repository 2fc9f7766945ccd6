#pragma once

#include <QObject>
#include <kestrova/config.hh>
#include <kestrova/logging.hh>
#include <memory>

class LoggerListener;

// The bridge into the SDK's logging service and log collection. Lives on the SDK thread.
class LoggerModel : public QObject {
	Q_OBJECT
public:
	explicit LoggerModel(QObject *parent = nullptr);
	~LoggerModel() override;

	void init();
	void applyConfig(const std::shared_ptr<kestrova::Config> &config);
	void enable(bool enabled);
	void setVerbose(bool verbose);
	void enableVerbose(bool verbose);
	void enableQtOnly(bool qtOnly);
	// By reference: the message is read only after the hand-over from the logging thread is made known.
	void onQtLog(QtMsgType type, const QString &msg);
	void onSdkLog(std::shared_ptr<kestrova::LoggingService> logService,
	              std::string domain,
	              kestrova::LogLevel level,
	              std::string message);

	bool isVerbose() const {
		return mVerbose;
	}
	bool isQtOnly() const {
		return mQtOnly;
	}

signals:
	void kestrovaLogReceived(std::string domain, kestrova::LogLevel level, std::string message);
	void verboseEnabledChanged();
	void qtOnlyEnabledChanged();

private:
	bool mVerbose = false;
	bool mQtOnly = false;
	std::shared_ptr<LoggerListener> mListener;
	std::shared_ptr<kestrova::LoggingService> mLoggingService;
};
