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
extern "C" void AnnotateIgnoreReadsBegin(const char *file, int line);
extern "C" void AnnotateIgnoreReadsEnd(const char *file, int line);
extern "C" void AnnotateIgnoreWritesBegin(const char *file, int line);
extern "C" void AnnotateIgnoreWritesEnd(const char *file, int line);
#define KV_TSAN_ACQUIRE(addr) __tsan_acquire((void *)(addr))
#define KV_TSAN_RELEASE(addr) __tsan_release((void *)(addr))
#else
#define KV_TSAN_ACQUIRE(addr) ((void)(addr))
#define KV_TSAN_RELEASE(addr) ((void)(addr))
#endif

#include <QMetaObject>
#include <QObject>
#include <type_traits>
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

// A slot connected on one thread to a sender that emits on another: made here, called there. Qt orders the two by
// locks and atomics inside itself, which ThreadSanitizer cannot see; every move publishes the wrapper, each call
// acquires it. The call takes the arguments the wrapped function takes, so that Qt counts them as for the function.
template <class F>
class PublishedSlot {
public:
	explicit PublishedSlot(F f) : mFunction(std::move(f)) {
		KV_TSAN_RELEASE(this);
	}
	PublishedSlot(PublishedSlot &&other) : mFunction(std::move(other.mFunction)) {
		KV_TSAN_RELEASE(this);
	}
	PublishedSlot(const PublishedSlot &other) : mFunction(other.mFunction) {
		KV_TSAN_RELEASE(this);
	}
	template <class... Args>
	auto operator()(Args &&...args) -> decltype(std::declval<F &>()(std::forward<Args>(args)...)) {
		KV_TSAN_ACQUIRE(this);
		return mFunction(std::forward<Args>(args)...);
	}

private:
	F mFunction;
};

// Connects a signal emitted on one thread to a function run on the receiver's thread. The arguments are copied
// where the signal is emitted and handed over in a Handover: a queued connection copies and hands them over inside
// Qt, where ThreadSanitizer cannot see it. The receiver must outlive the sender's emissions (a page that lives as
// long as the program, a test's recorder).
template <class Sender, class Signal, class Func>
QMetaObject::Connection connectHandingOver(Sender *sender, Signal signal, QObject *receiver, Func func) {
	return QObject::connect(
	    sender, signal, sender,
	    [receiver, func](auto... args) {
		    QMetaObject::invokeMethod(receiver, Handover([func, args...]() mutable { func(args...); }),
		                              Qt::QueuedConnection);
	    },
	    Qt::DirectConnection);
}

// Runs work later on the receiver's thread (queued, also from that thread), handed over in a Handover; dropped
// when the receiver is destroyed first. False without a receiver. The program posts through Thread::postToSdk and
// Thread::postToUi; this is for a thread of one's own (a test's worker).
template <class F>
bool postHandingOver(QObject *receiver, F &&work) {
	if (!receiver) return false;
	return QMetaObject::invokeMethod(receiver, Handover(std::decay_t<F>(std::forward<F>(work))), Qt::QueuedConnection);
}

// A value that Qt wrote on another thread and hands to this one under a lock of its own, where nothing of ours can
// tell ThreadSanitizer (the image reader thread's requested size, kept in Qt's job): copied without the tool
// looking. Elsewhere a plain copy.
template <class T>
T takeFromQt(const T &value) {
#ifdef KV_TSAN
	AnnotateIgnoreReadsBegin(__FILE__, __LINE__);
	T copy = value;
	AnnotateIgnoreReadsEnd(__FILE__, __LINE__);
	return copy;
#else
	return value;
#endif
}

// What a thread makes of data Qt shares between threads under a lock of its own (the font database's family names,
// whose reference counts the UI thread's text layout moves too): `make` runs where ThreadSanitizer does not look, and
// lets go of Qt's copies there. What it returns must own its data (deep copies).
template <class F>
decltype(auto) fromQtShared(F make) {
#ifdef KV_TSAN
	struct OutOfSight {
		OutOfSight() {
			AnnotateIgnoreReadsBegin(__FILE__, __LINE__);
			AnnotateIgnoreWritesBegin(__FILE__, __LINE__);
		}
		~OutOfSight() {
			AnnotateIgnoreWritesEnd(__FILE__, __LINE__);
			AnnotateIgnoreReadsEnd(__FILE__, __LINE__);
		}
	} outOfSight;
#endif
	return make();
}
