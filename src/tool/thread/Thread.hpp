#pragma once

#include <QDeadlineTimer>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <mutex>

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
	// Both log a critical line naming the caller when called from the wrong thread; callers go on regardless.
	static bool checkSdkThread(const QString &context);
	static bool checkMainThread(const QString &context);

protected:
	void run() override;

private:
	std::atomic<QObject *> mContextObject{nullptr};
	std::mutex mReadyMutex;
	std::condition_variable mReady;
};
