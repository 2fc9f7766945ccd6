#pragma once

#include "tool/thread/Blocking.hpp"

namespace kvtest {

// Runs f on the context object's thread and waits for its result.
template <class F>
auto runOn(QObject *context, F f) -> decltype(f()) {
	return invokeBlocking(context, std::move(f));
}

} // namespace kvtest
