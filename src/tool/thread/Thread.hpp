#pragma once

#include <QDeadlineTimer>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <utility>

#include "Tsan.hpp"

// The SDK thread: hosts the core owner, every model and every SDK callback.
class Thread : public QThread {
public:
	explicit Thread(QObject *parent);
	~Thread() override;

	// Receiver for work that must run on this thread; null until run() made it.
	QObject *getContextObject() const;
	// Waits until run() has made the context object; false when the deadline passed first.
	bool waitForContextObject(QDeadlineTimer deadline);

	static bool isSdkThread();
	// The UI thread (the application object's); null before there is one.
	static QThread *uiThread();
	// Hands an object made on the calling thread to the UI thread; nothing when it is there already.
	static void moveToUiThread(QObject *object);
	// A views' handle (a *Gui object) made on any thread: it lives on the UI thread, and the QML engine that is
	// given it owns it. Every *Gui constructor calls it.
	static void handToViews(QObject *gui);
	// A handle an owner held for the views (a child of the owner) given back to the script engine: it lives while
	// a script still holds it.
	static void giveBackToViews(QObject *gui);
	// Both log a critical line naming the caller when called from the wrong thread; callers go on regardless.
	static bool checkSdkThread(const QString &context);
	static bool checkMainThread(const QString &context);

	// The one way to hand work to the other thread outside the bridge: it runs later (queued, also when posted
	// from that thread), handed over in a Handover so that ThreadSanitizer sees the order. The work captures
	// values (shared or weak pointers, copies), never `this`: it may run after the poster is gone.
	// With a receiver (an object of that thread: the core owner, a model, a core, a view's handle), the work is
	// dropped when the receiver is destroyed first. False, and nothing runs, without a receiver or a thread.
	template <class F>
	static bool postToSdk(F &&work) {
		return postHandingOver(sdkContext(), std::forward<F>(work));
	}
	template <class F>
	static bool postToSdk(QObject *receiver, F &&work) {
		return postHandingOver(receiver, std::forward<F>(work));
	}
	template <class F>
	static bool postToUi(F &&work) {
		return postHandingOver(uiContext(), std::forward<F>(work));
	}
	template <class F>
	static bool postToUi(QObject *receiver, F &&work) {
		return postHandingOver(receiver, std::forward<F>(work));
	}

protected:
	void run() override;

private:
	// The SDK thread's context object, the application object: null before start-up and after shut-down.
	static QObject *sdkContext();
	static QObject *uiContext();

	std::atomic<QObject *> mContextObject{nullptr};
	std::mutex mReadyMutex;
	std::condition_variable mReady;
};
