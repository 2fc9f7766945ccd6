#pragma once

// Qt's event queue and mutex slow paths are not instrumented: tell ThreadSanitizer where the bridge
// hands data over between threads, so that it sees the order the queue already guarantees.
#if defined(__SANITIZE_THREAD__)
#define KV_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define KV_TSAN 1
#endif
#endif

#ifdef KV_TSAN
extern "C" void __tsan_acquire(void *addr);
extern "C" void __tsan_release(void *addr);
#define KV_TSAN_ACQUIRE(addr) __tsan_acquire((void *)(addr))
#define KV_TSAN_RELEASE(addr) __tsan_release((void *)(addr))
#else
#define KV_TSAN_ACQUIRE(addr) ((void)(addr))
#define KV_TSAN_RELEASE(addr) ((void)(addr))
#endif

#include <utility>

// Wraps work handed to another thread through Qt's event queue so that ThreadSanitizer sees the hand-over:
// every move publishes the wrapper (the last one happens inside Qt, into the queued event), running it acquires.
template <class F>
class Handover {
public:
	explicit Handover(F f) : mFunction(std::move(f)) {
		KV_TSAN_RELEASE(this);
	}
	Handover(Handover &&other) : mFunction(std::move(other.mFunction)) {
		KV_TSAN_RELEASE(this);
	}
	Handover(const Handover &other) : mFunction(other.mFunction) {
		KV_TSAN_RELEASE(this);
	}
	decltype(auto) operator()() {
		KV_TSAN_ACQUIRE(this);
		return mFunction();
	}

private:
	F mFunction;
};
