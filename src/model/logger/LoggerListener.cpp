/*
 * Passes each log callback on unchanged as logReceived, emitted on the thread that logged;
 * receivers must handle the crossing.
 */
#include "LoggerListener.hpp"

void LoggerListener::onLogMessageWritten(const std::shared_ptr<kestrova::LoggingService> &logService,
                                         const std::string &domain,
                                         kestrova::LogLevel level,
                                         const std::string &message) {
	emit logReceived(logService, domain, level, message);
}
