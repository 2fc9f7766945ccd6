#include "kestrova/sim.hh"

#include <atomic>

#include "../private.hh"

namespace kestrova::sim {
namespace {

std::atomic<bool> gManual{false};
std::atomic<int64_t> gManualNow{0};

int64_t steadyNowMs() {
	using namespace std::chrono;
	return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

int64_t Clock::nowMs() {
	return gManual.load() ? gManualNow.load() : steadyNowMs();
}

void Clock::setManual(bool manual) {
	if (manual && !gManual.load()) gManualNow.store(steadyNowMs());
	gManual.store(manual);
}

bool Clock::isManual() {
	return gManual.load();
}

void Clock::advance(std::chrono::milliseconds delta) {
	gManualNow.fetch_add(delta.count());
}

void post(const std::shared_ptr<Core> &core, std::function<void()> fn) {
	KESTROVA_CHECK_THREAD(core->priv()->affinity);
	core->priv()->post(std::move(fn));
}

void queueCoreCallback(const std::shared_ptr<Core> &core,
                       std::function<void(CoreListener &, const std::shared_ptr<Core> &)> callback) {
	KESTROVA_CHECK_THREAD(core->priv()->affinity);
	core->priv()->notify(std::move(callback));
}

void schedule(const std::shared_ptr<Core> &core, std::chrono::milliseconds delay, std::function<void()> fn) {
	auto *d = core->priv();
	KESTROVA_CHECK_THREAD(d->affinity);
	d->timers.push_back({Clock::nowMs() + delay.count(), d->timerOrder++, std::move(fn)});
}

size_t pendingCallbacks(const std::shared_ptr<Core> &core) {
	KESTROVA_CHECK_THREAD(core->priv()->affinity);
	return core->priv()->queue.size();
}

size_t listenerCount(const std::shared_ptr<Core> &core) {
	KESTROVA_CHECK_THREAD(core->priv()->affinity);
	return core->priv()->listeners.size();
}

} // namespace kestrova::sim
