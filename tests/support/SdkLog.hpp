#pragma once

#include <QStringList>
#include <kestrova/logging.hh>
#include <memory>
#include <mutex>
#include <utility>

namespace kvtest {

// Records what the SDK's logging service writes (its own lines and, in the program, the program's) while it
// lives: what the collected log files would hold.
class SdkLog {
public:
	SdkLog() {
		kestrova::LoggingService::get()->addListener(mRecorder);
	}
	~SdkLog() {
		kestrova::LoggingService::get()->removeListener(mRecorder);
	}
	SdkLog(const SdkLog &) = delete;
	SdkLog &operator=(const SdkLog &) = delete;

	int count(const QString &part) const {
		return int(lines().filter(part).size());
	}
	// A list of its own, made under the lock: a copy sharing the recorder's list would detach from it outside the
	// lock while the SDK's threads append.
	QStringList lines() const {
		std::lock_guard<std::mutex> lock(mRecorder->mutex);
		QStringList copy;
		copy.reserve(mRecorder->lines.size());
		for (const QString &line : std::as_const(mRecorder->lines))
			copy.append(line);
		return copy;
	}
	void clear() {
		std::lock_guard<std::mutex> lock(mRecorder->mutex);
		mRecorder->lines.clear();
	}

private:
	struct Recorder : kestrova::LoggingServiceListener {
		std::mutex mutex;
		QStringList lines;
		void onLogMessageWritten(const std::shared_ptr<kestrova::LoggingService> &,
		                         const std::string &,
		                         kestrova::LogLevel,
		                         const std::string &message) override {
			std::lock_guard<std::mutex> lock(mutex);
			lines << QString::fromStdString(message);
		}
	};
	std::shared_ptr<Recorder> mRecorder = std::make_shared<Recorder>();
};

} // namespace kvtest
