/*
 * Filters log messages by level, stamps them, writes them to a rotating file and passes them on to
 * listeners. Every message goes through LoggingService::write, which checks the mask, hands the
 * finished line to the process-wide LogCollection and then calls the listeners. Service and
 * collection each have their own mutex, so messages may come from several threads. The Core
 * functions at the end set up the collection; nothing reaches a file until it is enabled and given
 * a path.
 */
#include "kestrova/logging.hh"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "kestrova/core.hh"
#include "private.hh"

namespace kestrova {

namespace detail {

// The log collection: one file written in the collection folder, rotated into two older ones by size.
class LogCollection {
public:
	// Made at the first call, which C++ guarantees to happen once even when threads race for it.
	static LogCollection &instance() {
		static LogCollection collection;
		return collection;
	}

	// Enabling opens nothing by itself; the next line written does.
	void setState(LogCollectionState state) {
		std::lock_guard<std::mutex> lock(mMutex);
		mState = state;
		if (state == LogCollectionState::Disabled) mFile.close();
	}
	LogCollectionState getState() {
		std::lock_guard<std::mutex> lock(mMutex);
		return mState;
	}
	void setPath(const std::string &path) {
		std::lock_guard<std::mutex> lock(mMutex);
		// The same path keeps the file open. A new one closes it, and the next write opens a file
		// in the new folder.
		if (path == mPath) return;
		mPath = path;
		mFile.close();
	}
	std::string getPath() {
		std::lock_guard<std::mutex> lock(mMutex);
		return mPath;
	}
	void setPrefix(const std::string &prefix) {
		std::lock_guard<std::mutex> lock(mMutex);
		if (prefix == mPrefix) return;
		mPrefix = prefix;
		mFile.close();
	}
	std::string getPrefix() {
		std::lock_guard<std::mutex> lock(mMutex);
		return mPrefix;
	}
	void setMaxFileSize(size_t size) {
		std::lock_guard<std::mutex> lock(mMutex);
		mMaxFileSize = size;
	}
	size_t getMaxFileSize() {
		std::lock_guard<std::mutex> lock(mMutex);
		return mMaxFileSize;
	}
	// Removes the files of the current folder and prefix; those written under earlier settings
	// stay. A missing file only sets ec, and collecting goes on in a new file at the next write.
	void reset() {
		std::lock_guard<std::mutex> lock(mMutex);
		mFile.close();
		std::error_code ec;
		for (int i = 0; i < FileCount; ++i)
			std::filesystem::remove(fileName(i), ec);
	}

	// The lock is held from the checks to the size update, so lines of two threads never mix and
	// mSize matches what was written.
	void write(const std::string &line) {
		std::lock_guard<std::mutex> lock(mMutex);
		if (mState == LogCollectionState::Disabled || mPath.empty()) return;
		// Opened on demand, and tried again at each line if the folder could not be written to
		// before.
		if (!mFile.is_open()) open();
		if (!mFile.is_open()) return;
		// With a limit of 100, a file of 80 takes a line of 20, while one of 90 is rotated first.
		// An empty file takes a line of any length, as rotating would not make it fit.
		if (mSize > 0 && mSize + line.size() > mMaxFileSize) {
			rotate();
			if (!mFile.is_open()) return;
		}
		mFile << line;
		// Handed to the system at once, so the last lines before a crash of the process are in the
		// file.
		mFile.flush();
		mSize += line.size();
	}

private:
	static constexpr int FileCount = 3;

	// Index 0 is the file being written, higher ones are older: kestrova.log, kestrova1.log,
	// kestrova2.log with the default prefix.
	std::string fileName(int index) const {
		std::filesystem::path folder(mPath);
		std::string name = mPrefix + (index == 0 ? std::string() : std::to_string(index)) + ".log";
		return (folder / name).string();
	}
	// The logs tell who was called and what was written: for the user's eyes only.
	void open() {
		std::error_code ec;
		makePrivateFolder(mPath);
		// Created before the stream opens it, as a stream creating the file itself would use the
		// process's default permissions.
		createPrivateFile(fileName(0));
		// Appending keeps the lines of an earlier run, whose size then counts towards the limit.
		// Binary mode writes newlines as they are, so line.size() is the number of bytes added.
		mFile.open(fileName(0), std::ios::app | std::ios::binary);
		mSize = mFile.is_open() ? size_t(std::filesystem::file_size(fileName(0), ec)) : 0;
		// On failure file_size returns the largest value, which would wrap around in the size
		// check.
		if (ec) mSize = 0;
	}
	void rotate() {
		mFile.close();
		std::error_code ec;
		// From the oldest down: 1 replaces 2, then 0 replaces 1. The other way round, the live
		// file would overwrite 1 before it had been moved to 2.
		for (int i = FileCount - 1; i > 0; --i)
			std::filesystem::rename(fileName(i - 1), fileName(i), ec);
		createPrivateFile(fileName(0));
		// Truncated, so that the size of 0 holds even if the rename failed and the old file is
		// still there.
		mFile.open(fileName(0), std::ios::trunc | std::ios::binary);
		mSize = 0;
	}

	// Taken by the public methods; fileName, open and rotate expect it held and must not lock it
	// again, as it is not recursive.
	std::mutex mMutex;
	LogCollectionState mState = LogCollectionState::Disabled;
	std::string mPath;
	std::string mPrefix = "kestrova";
	size_t mMaxFileSize = 10 * 1024 * 1024;
	std::ofstream mFile;
	// Bytes in the open file, counted here to spare a file system query per line; set anew at each
	// open or rotation.
	size_t mSize = 0;
};

const char *levelName(LogLevel level) {
	switch (level) {
		case LogLevel::Debug: return "DEBUG";
		case LogLevel::Trace: return "TRACE";
		case LogLevel::Message: return "MESSAGE";
		case LogLevel::Warning: return "WARNING";
		case LogLevel::Error: return "ERROR";
		case LogLevel::Fatal: return "FATAL";
	}
	// Reached by a value that is none of the six, such as several levels combined.
	return "";
}

// The domain is fixed here, so setDomain does not change it for the SDK's own lines.
void sdkLog(LogLevel level, const std::string &message) {
	LoggingService::get()->write("kestrova", level, message);
}

} // namespace detail

// Owned by a shared pointer from the start, which shared_from_this in write depends on.
std::shared_ptr<LoggingService> LoggingService::get() {
	static std::shared_ptr<LoggingService> service(new LoggingService());
	return service;
}

void LoggingService::setDomain(const std::string &domain) {
	std::lock_guard<std::mutex> lock(mMutex);
	mDomain = domain;
}

std::string LoggingService::getDomain() const {
	std::lock_guard<std::mutex> lock(mMutex);
	return mDomain;
}

// Works because each level is a single bit. For a level of value 4: 4 - 1 is 3, and 0x3f without
// the bits of 3 is 0x3c, that is 4, 8, 16 and 32.
void LoggingService::setLogLevel(LogLevel level) {
	// This level and every higher bit.
	setLogLevelMask(0x3fu & ~(unsigned(level) - 1u));
}

void LoggingService::setLogLevelMask(unsigned int mask) {
	std::lock_guard<std::mutex> lock(mMutex);
	mMask = mask;
}

unsigned int LoggingService::getLogLevelMask() const {
	std::lock_guard<std::mutex> lock(mMutex);
	return mMask;
}

void LoggingService::enableStackTraceDumps(bool enable) {
	std::lock_guard<std::mutex> lock(mMutex);
	mStackTraceDumps = enable;
}

bool LoggingService::stackTraceDumpsEnabled() const {
	std::lock_guard<std::mutex> lock(mMutex);
	return mStackTraceDumps;
}

void LoggingService::addListener(const std::shared_ptr<LoggingServiceListener> &listener) {
	std::lock_guard<std::mutex> lock(mMutex);
	// A listener added twice would get each message twice.
	if (listener && std::find(mListeners.begin(), mListeners.end(), listener) == mListeners.end())
		mListeners.push_back(listener);
}

// A write under way in another thread has its own copy of the list, so a listener may still get
// one message after its removal.
void LoggingService::removeListener(const std::shared_ptr<LoggingServiceListener> &listener) {
	std::lock_guard<std::mutex> lock(mMutex);
	mListeners.erase(std::remove(mListeners.begin(), mListeners.end(), listener), mListeners.end());
}

void LoggingService::write(const std::string &domain, LogLevel level, const std::string &text) {
	std::vector<std::shared_ptr<LoggingServiceListener>> listeners;
	{
		std::lock_guard<std::mutex> lock(mMutex);
		// The mask applies to the file and the listeners alike; a filtered message costs no time
		// stamp.
		if (!(mMask & unsigned(level))) return;
		// Copied so that listeners run without the lock: they may log, or add and remove
		// listeners, without a deadlock.
		listeners = mListeners;
	}
	using namespace std::chrono;
	const auto now = system_clock::now();
	const std::time_t seconds = system_clock::to_time_t(now);
	const int millis = int(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
	std::tm local{};
	// The variant that fills a caller's struct, since localtime shares one between threads.
	localtime_r(&seconds, &local);
	char stamp[80]; // room for any int the fields may hold, so nothing is cut (and -O2 can prove it)
	std::snprintf(stamp, sizeof(stamp), "%04d-%02d-%02d %02d:%02d:%02d:%03d", local.tm_year + 1900, local.tm_mon + 1,
	              local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, millis);
	detail::LogCollection::instance().write(std::string(stamp) + " [" + domain + "] " + detail::levelName(level) + " " +
	                                        text + "\n");
	auto self = shared_from_this();
	for (const auto &listener : listeners)
		listener->onLogMessageWritten(self, domain, level, text);
}

// getDomain releases the mutex before write takes it; this holds for the five below as well.
void LoggingService::debug(const std::string &m) {
	write(getDomain(), LogLevel::Debug, m);
}
void LoggingService::trace(const std::string &m) {
	write(getDomain(), LogLevel::Trace, m);
}
void LoggingService::message(const std::string &m) {
	write(getDomain(), LogLevel::Message, m);
}
void LoggingService::warning(const std::string &m) {
	write(getDomain(), LogLevel::Warning, m);
}
void LoggingService::error(const std::string &m) {
	write(getDomain(), LogLevel::Error, m);
}
// Only records the message at the highest level; the program goes on.
void LoggingService::fatal(const std::string &m) {
	write(getDomain(), LogLevel::Fatal, m);
}

// Core-less: the log collection is process-wide.
void Core::enableLogCollection(LogCollectionState state) {
	detail::LogCollection::instance().setState(state);
}
LogCollectionState Core::logCollectionEnabled() {
	return detail::LogCollection::instance().getState();
}
// The path starts empty, and lines are dropped while it is, even with the collection enabled.
void Core::setLogCollectionPath(const std::string &path) {
	detail::LogCollection::instance().setPath(path);
}
std::string Core::getLogCollectionPath() {
	return detail::LogCollection::instance().getPath();
}
void Core::setLogCollectionPrefix(const std::string &prefix) {
	detail::LogCollection::instance().setPrefix(prefix);
}
std::string Core::getLogCollectionPrefix() {
	return detail::LogCollection::instance().getPrefix();
}
// Takes effect at the next line: a file already over the new limit is rotated then, not here.
void Core::setLogCollectionMaxFileSize(size_t size) {
	detail::LogCollection::instance().setMaxFileSize(size);
}
size_t Core::getLogCollectionMaxFileSize() {
	return detail::LogCollection::instance().getMaxFileSize();
}
void Core::resetLogCollection() {
	detail::LogCollection::instance().reset();
}

} // namespace kestrova
