#pragma once

#include <QObject>
#include <functional>

// A call run on another object's thread while the calling thread waits for it, blocked: no spinning, no event
// handled meanwhile (so nothing re-enters the caller), and never longer than the given time.
namespace WaitedCall {

enum class Outcome {
	Done,     // the work ran on the target's thread
	Refused,  // no target, or its thread does not run: the work is dropped
	TimedOut, // not run within the time: it runs later, with nobody waiting
	NotWaited // an earlier timed-out call of this kind has not run yet: the work is queued behind it, unwaited
};

// Runs at once when already on the target's thread. While a work that timed out still waits in the target's
// queue, the thread is known to be stuck, and later calls queue their work without waiting again: a stuck
// thread costs one wait, not one per call.
Outcome run(QObject *target, const std::function<void()> &work, int timeoutMs);

} // namespace WaitedCall
