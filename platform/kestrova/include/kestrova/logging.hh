// The SDK's logging service and its log collection (files written in a folder, rotated by size).
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "kestrova/types.hh"

namespace kestrova {

class LoggingServiceListener {
public:
	virtual ~LoggingServiceListener() = default;
	// Called on the thread that wrote the message, after it passed the level filter.
	virtual void onLogMessageWritten(const std::shared_ptr<LoggingService> & /*service*/,
	                                 const std::string & /*domain*/,
	                                 LogLevel /*level*/,
	                                 const std::string & /*message*/) {
	}
};

// Process-wide; every member may be called from any thread.
class LoggingService : public std::enable_shared_from_this<LoggingService> {
public:
	static std::shared_ptr<LoggingService> get();

	// Domain of the messages written through debug() ... fatal().
	void setDomain(const std::string &domain);
	std::string getDomain() const;
	// Lets through this level and every higher one.
	void setLogLevel(LogLevel level);
	void setLogLevelMask(unsigned int mask);
	unsigned int getLogLevelMask() const;
	void enableStackTraceDumps(bool enable);
	bool stackTraceDumpsEnabled() const;

	void addListener(const std::shared_ptr<LoggingServiceListener> &listener);
	void removeListener(const std::shared_ptr<LoggingServiceListener> &listener);

	void debug(const std::string &message);
	void trace(const std::string &message);
	void message(const std::string &message);
	void warning(const std::string &message);
	void error(const std::string &message);
	void fatal(const std::string &message);

	// Writes with an explicit domain: the SDK's own messages use "kestrova".
	void write(const std::string &domain, LogLevel level, const std::string &message);

private:
	LoggingService() = default;
	mutable std::mutex mMutex;
	std::string mDomain;
	unsigned int mMask = 0x3f & ~1u; // everything but debug
	bool mStackTraceDumps = false;
	std::vector<std::shared_ptr<LoggingServiceListener>> mListeners;
};

} // namespace kestrova
