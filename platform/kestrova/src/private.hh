// Internals shared by the SDK layer's sources.
#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "kestrova/config.hh"
#include "kestrova/core.hh"

namespace kestrova::detail {

// Remembers the owning thread of an object and reports calls from any other.
class ThreadAffinity {
public:
	void bindToCurrentThread() {
		mOwner.store(std::this_thread::get_id(), std::memory_order_release);
	}
	void check(const char *where) const;

private:
	std::atomic<std::thread::id> mOwner{std::this_thread::get_id()};
};

void reportWrongThread(const char *where);

#define KESTROVA_CHECK_THREAD(affinity) (affinity).check(__PRETTY_FUNCTION__)

// One layer of an INI file: ordered sections of ordered keys.
struct IniSection {
	std::string name;
	std::vector<std::pair<std::string, std::string>> entries;
	const std::string *find(const std::string &key) const;
};

struct IniDocument {
	std::vector<IniSection> sections;
	IniSection *section(const std::string &name);
	const IniSection *section(const std::string &name) const;
	IniSection &ensureSection(const std::string &name);
	void parse(const std::string &text);
	std::string serialize() const;
};

void sdkLog(LogLevel level, const std::string &message);

bool readFile(const std::string &path, std::string &out);
// Writes through a temporary file in the same folder renamed over the target.
bool writeFileAtomically(const std::string &path, const std::string &data);

} // namespace kestrova::detail

namespace kestrova {

class Config::Private {
public:
	std::string path;
	std::string factoryPath;
	detail::IniDocument user;
	detail::IniDocument factory;
	bool dirty = false;
	mutable std::recursive_mutex mutex;
	// Set for the configuration of a core: only the core's thread may use it.
	detail::ThreadAffinity *affinity = nullptr;

	const std::string *lookup(const std::string &section, const std::string &key) const;
	void set(const std::string &section, const std::string &key, std::string value);
	void check(const char *where) const {
		if (affinity) affinity->check(where);
	}
};

class Core::Private {
public:
	struct Timer {
		int64_t dueMs;
		uint64_t order;
		std::function<void()> fn;
	};

	std::weak_ptr<Core> self;
	detail::ThreadAffinity affinity;
	std::shared_ptr<Config> config;
	GlobalState state = GlobalState::Ready;
	std::vector<std::shared_ptr<CoreListener>> listeners;
	std::deque<std::function<void()>> queue;
	std::vector<Timer> timers;
	uint64_t timerOrder = 0;

	void post(std::function<void()> fn) {
		queue.push_back(std::move(fn));
	}
	void notify(std::function<void(CoreListener &, const std::shared_ptr<Core> &)> callback);
	void setState(GlobalState newState, const std::string &message);
	void runDueTimers();
};

} // namespace kestrova
