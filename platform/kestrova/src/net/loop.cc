/*
 * Runs libre's event loop on a thread of its own and carries work to it from other threads. The
 * starting thread blocks on a promise until the new thread has made its wake-up queue or failed.
 * From then on posted functions collect in a list under the mutex, and a queue message makes the
 * loop run them in order. Stopping is itself a posted function: it cancels the loop, after which
 * the thread runs the final callback, drops what is still posted and releases its libre state.
 */
#include "loop.hh"

#include <future>

#include "../private.hh"
#include "re.hh"
#include "sip_text.hh"

namespace kestrova::detail::net {
namespace {

std::once_flag gLibreInit;
bool gLibreReady = false;

void writeLibreLog(int level, const char *text, size_t length, void *) {
	LogLevel mapped = LogLevel::Debug;
	if (level <= DBG_ERR) mapped = LogLevel::Error;
	else if (level == DBG_WARNING) mapped = LogLevel::Warning;
	else if (level == DBG_NOTICE) mapped = LogLevel::Message;
	else if (level == DBG_INFO) mapped = LogLevel::Trace;
	std::string line(text, length);
	while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
		line.pop_back();
	// A line of libre's may quote a message it read: what it quotes is shown as the trace shows it.
	if (!line.empty()) sdkLog(mapped, "libre: " + hideCredentials(line));
}

// The loop thread's timer of the bounded stop.
thread_local struct tmr *tStopBound = nullptr;

} // namespace

void routeLibreLog() {
	dbg_init(DBG_INFO, DBG_NONE);
	dbg_handler_set(writeLibreLog, nullptr);
}

Loop::~Loop() {
	stop([](std::function<void()> done) { done(); }, std::chrono::milliseconds(0));
}

bool Loop::start() {
	if (mStarted) return running();
	std::promise<bool> ready;
	auto started = ready.get_future();
	mThread = std::thread([this, &ready] {
		// libre's process-wide state, made by the first loop thread.
		std::call_once(gLibreInit, [] {
			// call_once does not run this again after a failure, so later loops in the process
			// find the flag false and fail too.
			gLibreReady = libre_init() == 0;
			if (gLibreReady) routeLibreLog();
		});
		if (!gLibreReady || re_thread_init() != 0) {
			ready.set_value(false);
			return;
		}
		struct mqueue *wake = nullptr;
		if (mqueue_alloc(
		        &wake, [](int, void *, void *arg) { static_cast<Loop *>(arg)->takePosted(); }, this) != 0) {
			re_thread_close();
			ready.set_value(false);
			return;
		}
		struct tmr bound;
		tmr_init(&bound);
		tStopBound = &bound;
		{
			std::lock_guard lock(mMutex);
			mWake = wake;
		}
		ready.set_value(true);
		run();
		std::function<void()> atEnd;
		{
			std::lock_guard lock(mMutex);
			atEnd = std::move(mAtEnd);
		}
		if (atEnd) atEnd();
		std::deque<std::function<void()>> left;
		{
			std::lock_guard lock(mMutex);
			// Cleared under the mutex before the queue is released below, so post either reaches a
			// live queue or drops its function.
			mWake = nullptr;
			left.swap(mPosted);
		}
		left.clear(); // what they hold goes on this thread
		tmr_cancel(&bound);
		tStopBound = nullptr;
		mem_deref(wake);
		re_thread_close();
	});
	if (!started.get()) {
		mThread.join();
		sdkLog(LogLevel::Error, "The SIP stack cannot start: libre did not initialise");
		return false;
	}
	mStarted = true;
	sdkLog(LogLevel::Message, "SIP network thread started");
	return true;
}

bool Loop::running() const {
	std::lock_guard lock(mMutex);
	return mWake != nullptr;
}

void Loop::run() {
	const int err = re_main(nullptr);
	if (err) sdkLog(LogLevel::Error, "The SIP network loop ended: error " + std::to_string(err));
}

void Loop::post(std::function<void()> fn) {
	std::lock_guard lock(mMutex);
	if (!mWake) return;
	const bool wasEmpty = mPosted.empty();
	mPosted.push_back(std::move(fn));
	// One wake-up per batch: the loop takes every posted function at once.
	if (wasEmpty) mqueue_push(mWake, 0, nullptr);
}

void Loop::takePosted() {
	std::deque<std::function<void()>> batch;
	{
		std::lock_guard lock(mMutex);
		batch.swap(mPosted);
	}
	// Run without the mutex, because a function may call post, which takes the same one. What it
	// posts meets an emptied list and so brings its own wake-up.
	for (auto &fn : batch)
		fn();
}

void Loop::stop(std::function<void(std::function<void()> done)> drain,
                std::chrono::milliseconds bound,
                std::function<void()> atEnd) {
	if (!mStarted) return;
	mStarted = false;
	{
		std::lock_guard lock(mMutex);
		mAtEnd = std::move(atEnd);
	}
	post([drain = std::move(drain), bound] {
		// Armed before drain runs, so that a drain which never calls its argument still ends the
		// loop once bound has passed.
		if (tStopBound)
			tmr_start(
			    tStopBound, uint64_t(bound.count()), [](void *) { re_cancel(); }, nullptr);
		drain([] { re_cancel(); });
	});
	mThread.join();
	sdkLog(LogLevel::Message, "SIP network thread stopped");
}

} // namespace kestrova::detail::net
