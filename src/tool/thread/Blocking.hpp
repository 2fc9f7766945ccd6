#pragma once

#include <QMetaObject>
#include <QObject>
#include <QSemaphore>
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
	QSemaphore done;
	std::conditional_t<std::is_void_v<R>, int, std::optional<R>> result{};
	QMetaObject::invokeMethod(
	    context,
	    Handover([&]() {
		    if constexpr (std::is_void_v<R>) f();
		    else result = f();
		    KV_TSAN_RELEASE(&done);
		    done.release();
	    }),
	    Qt::QueuedConnection);
	meanwhile();
	done.acquire();
	KV_TSAN_ACQUIRE(&done);
	if constexpr (!std::is_void_v<R>) return std::move(*result);
}

// Runs f on the context object's (other) thread, waits for it and returns its result.
template <class F>
auto invokeBlocking(QObject *context, F f) -> decltype(f()) {
	return invokeBlockingWhile(context, []() {}, std::move(f));
}
