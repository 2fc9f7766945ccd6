// Scripting of the simulated service, for tests and the demo service. The application never includes this.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include "kestrova/core.hh"

namespace kestrova::sim {

// The time the SDK layer sees. Real (steady) time by default; tests switch it to manual and advance it.
class Clock {
public:
	static int64_t nowMs();
	static void setManual(bool manual);
	static bool isManual();
	static void advance(std::chrono::milliseconds delta);
};

// Wrong-thread calls abort when fatal, else they are reported on standard error.
// Default: fatal in debug builds; KESTROVA_THREAD_CHECK=abort|warn overrides.
void setThreadChecksFatal(bool fatal);
bool threadChecksFatal();

// Queues fn for delivery from the next Core::iterate, after what is already queued.
void post(const std::shared_ptr<Core> &core, std::function<void()> fn);
// Queues one core callback for every listener registered when it is delivered.
void queueCoreCallback(const std::shared_ptr<Core> &core,
                       std::function<void(CoreListener &, const std::shared_ptr<Core> &)> callback);
// Runs fn from iterate once the clock has advanced by delay.
void schedule(const std::shared_ptr<Core> &core, std::chrono::milliseconds delay, std::function<void()> fn);
// Number of callbacks waiting for iterate.
size_t pendingCallbacks(const std::shared_ptr<Core> &core);
size_t listenerCount(const std::shared_ptr<Core> &core);

} // namespace kestrova::sim
