#pragma once

#include "tool/thread/Blocking.hpp"

namespace kvtest {

// Set by a test program whose other threads' messages wait for the thread that runs the cases (TestMain.cpp):
// hands them over on that thread, and does nothing on any other.
inline void (*&messagesHandOver())() {
	static void (*handOver)() = nullptr;
	return handOver;
}

// Runs f on the context object's thread and waits for its result.
template <class F>
auto runOn(QObject *context, F f) -> decltype(f()) {
	// What f logged there reaches the test's log before the caller goes on (QTest::ignoreMessage sees it).
	struct HandOverAfter {
		~HandOverAfter() {
			if (auto handOver = messagesHandOver()) handOver();
		}
	} after;
	return invokeBlocking(context, std::move(f));
}

} // namespace kvtest
