#pragma once

#include <QMetaObject>
#include <QObject>
#include <QSemaphore>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "Tsan.hpp"

// Runs f on the context object's (other) thread, runs meanwhile on this one, waits for f and returns its
// result. A queued call and a semaphore rather than a blocking queued connection: the hand-back stays visible to
// ThreadSanitizer.
template <class M, class F>
auto invokeBlockingWhile(QObject *context, M meanwhile, F f) -> decltype(f()) {
	using R = decltype(f());
	// What the other thread writes lives on the heap, not on this thread's stack: a stack slot written there last by
	// code long returned looks to ThreadSanitizer like a race with the other thread's write.
	struct State {
		QSemaphore done;
		std::conditional_t<std::is_void_v<R>, int, std::optional<R>> result{};
	};
	auto state = std::make_shared<State>();
	QMetaObject::invokeMethod(
	    context,
	    Handover([state, &f]() {
		    if constexpr (std::is_void_v<R>) f();
		    else state->result = f();
		    KV_TSAN_RELEASE(&state->done);
		    state->done.release();
	    }),
	    Qt::QueuedConnection);
	meanwhile();
	state->done.acquire();
	KV_TSAN_ACQUIRE(&state->done);
	if constexpr (!std::is_void_v<R>) return std::move(*state->result);
}

// Runs f on the context object's (other) thread, waits for it and returns its result.
template <class F>
auto invokeBlocking(QObject *context, F f) -> decltype(f()) {
	return invokeBlockingWhile(context, []() {}, std::move(f));
}
