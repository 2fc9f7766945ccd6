#pragma once

#include <QMetaObject>
#include <QObject>
#include <QSemaphore>
#include <optional>
#include <type_traits>

#include "tool/thread/Tsan.hpp"

namespace kvtest {

// Runs f on the context object's thread and waits for it. Unlike a blocking queued call, the hand-over is
// visible to ThreadSanitizer, which cannot see inside Qt's semaphore.
template <class F>
auto runOn(QObject *context, F f) -> decltype(f()) {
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
	done.acquire();
	KV_TSAN_ACQUIRE(&done);
	if constexpr (!std::is_void_v<R>) return *result;
}

} // namespace kvtest
