#pragma once

#include <QObject>
#include <kestrova/logging.hh>
#include <memory>

// Turns the SDK logging service's callback, made on whichever thread logged, into a Qt signal.
class LoggerListener : public QObject, public kestrova::LoggingServiceListener {
	Q_OBJECT
public:
	void onLogMessageWritten(const std::shared_ptr<kestrova::LoggingService> &logService,
	                         const std::string &domain,
	                         kestrova::LogLevel level,
	                         const std::string &message) override;

signals:
	void logReceived(std::shared_ptr<kestrova::LoggingService> logService,
	                 std::string domain,
	                 kestrova::LogLevel level,
	                 std::string message);
};
