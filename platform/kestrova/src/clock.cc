// The layer's clock: steady time, or a manual one that tests advance.
#include <atomic>
#include <chrono>

#include "private.hh"

namespace kestrova::detail {
namespace {

std::atomic<bool> gManual{false};
std::atomic<int64_t> gManualNow{0};

int64_t steadyNowMs() {
	using namespace std::chrono;
	return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

int64_t clockMs() {
	return gManual.load() ? gManualNow.load() : steadyNowMs();
}

void setClockManual(bool manual) {
	if (manual && !gManual.load()) gManualNow.store(steadyNowMs());
	gManual.store(manual);
}

bool clockIsManual() {
	return gManual.load();
}

void advanceClock(std::chrono::milliseconds delta) {
	gManualNow.fetch_add(delta.count());
}

} // namespace kestrova::detail
