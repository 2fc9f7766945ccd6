#include "WaitedCall.hpp"

#include <QMetaObject>
#include <QThread>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "Tsan.hpp"

namespace {

// Works still queued whose caller stopped waiting (or never waited).
std::atomic<int> Overdue{0};

// Shared by the caller and the queued work. An abandoned call counts as overdue until its work ran, or Qt
// dropped it with its target.
struct State {
	~State() {
		if (abandoned) --Overdue;
	}
	std::mutex mutex;
	std::condition_variable ran;
	bool done = false;
	bool abandoned = false;
};

} // namespace

WaitedCall::Outcome WaitedCall::run(QObject *target, const std::function<void()> &work, int timeoutMs) {
	QThread *thread = target ? target->thread() : nullptr;
	if (!thread) return Outcome::Refused;
	if (thread == QThread::currentThread()) {
		work();
		return Outcome::Done;
	}
	if (!thread->isRunning()) return Outcome::Refused;

	auto state = std::make_shared<State>();
	const bool wait = Overdue.load() == 0;
	if (!wait) {
		state->abandoned = true;
		++Overdue;
	}
	const bool posted = QMetaObject::invokeMethod(
	    target,
	    Handover([work, state]() {
		    work();
		    std::lock_guard<std::mutex> lock(state->mutex);
		    state->done = true;
		    if (state->abandoned) {
			    state->abandoned = false;
			    --Overdue;
		    }
		    state->ran.notify_all();
	    }),
	    Qt::QueuedConnection);
	if (!posted) return Outcome::Refused;
	if (!wait) return Outcome::NotWaited;

	std::unique_lock<std::mutex> lock(state->mutex);
	if (state->ran.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&state] { return state->done; }))
		return Outcome::Done;
	state->abandoned = true;
	++Overdue;
	return Outcome::TimedOut;
}
