// libre's loop on a thread of its own: the network back end makes every libre call there.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

struct mqueue;

namespace kestrova::detail::net {

class Loop {
public:
	Loop() = default;
	Loop(const Loop &) = delete;
	Loop &operator=(const Loop &) = delete;
	~Loop();

	// Starts the thread and waits until its loop runs; false (logged) when it cannot run.
	bool start();
	bool running() const;
	// Runs fn on the loop thread, after what was posted before; dropped once the loop is stopping. Any thread.
	void post(std::function<void()> fn);
	// Ends the loop: drain runs on the loop thread and calls its argument once its work is over (on the loop
	// thread); the loop ends then, or after bound at the latest; atEnd runs there last, and the thread is joined.
	void stop(std::function<void(std::function<void()> done)> drain,
	          std::chrono::milliseconds bound,
	          std::function<void()> atEnd = {});

private:
	void run();
	void takePosted();

	std::function<void()> mAtEnd; // under mMutex: run by the loop thread once its loop ended
	std::thread mThread;
	mutable std::mutex mMutex;
	std::deque<std::function<void()>> mPosted; // under mMutex
	struct mqueue *mWake = nullptr;            // under mMutex: null before the loop runs and once it stops
	bool mStarted = false;                     // the SDK thread's own: start and stop run there
};

// libre's own log goes to the SDK layer's log at its level; set once per process.
void routeLibreLog();

} // namespace kestrova::detail::net
