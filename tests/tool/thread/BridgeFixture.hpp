#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QSemaphore>
#include <QSharedPointer>
#include <QThread>
#include <atomic>
#include <memory>

#include "RunOn.hpp"
#include "app/App.hpp"
#include "tool/thread/DeleteLater.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/Thread.hpp"

// A UI-side and an SDK-side object that record where and whether they died.
class FakeCore : public QObject {
	Q_OBJECT
public:
	static inline std::atomic<int> alive{0};
	static inline std::atomic<QThread *> destroyedOn{nullptr};
	int value = 7;
	FakeCore() {
		++alive;
	}
	~FakeCore() override {
		value = -1;
		destroyedOn = QThread::currentThread();
		--alive;
	}
	static QSharedPointer<FakeCore> make() {
		return QSharedPointer<FakeCore>(new FakeCore(), &::deleteLater);
	}
	void take(int v) {
		value = v;
		tookOn = QThread::currentThread();
	}
	QThread *tookOn = nullptr;
signals:
	void lRequest(int value);
};

class FakeModel : public QObject {
	Q_OBJECT
public:
	static inline std::atomic<int> alive{0};
	static inline std::atomic<QThread *> destroyedOn{nullptr};
	int value = 11;
	FakeModel() {
		++alive;
	}
	~FakeModel() override {
		value = -1;
		destroyedOn = QThread::currentThread();
		--alive;
	}
	// Made on the UI thread and moved to the SDK thread, held like every model.
	static std::shared_ptr<FakeModel> make() {
		auto model = Utils::makeQObject_ptr<FakeModel>();
		model->moveToThread(App::getSdkThread());
		return model;
	}
	// Emits from the SDK thread, as a model does.
	void emitChanged(int v) {
		QMetaObject::invokeMethod(this, [this, v]() { emit changed(v); });
	}
signals:
	void changed(int value);
};

// Holds the SDK thread inside one event until released, so that posts queue up behind it.
class SdkThreadBlocker {
public:
	void block() {
		QMetaObject::invokeMethod(
		    App::getSdkThread()->getContextObject(),
		    Handover([this]() {
			    KV_TSAN_RELEASE(&mEntered);
			    mEntered.release();
			    mRelease.acquire();
			    KV_TSAN_ACQUIRE(&mRelease);
		    }),
		    Qt::QueuedConnection);
		mEntered.acquire();
		KV_TSAN_ACQUIRE(&mEntered);
	}
	void unblock() {
		KV_TSAN_RELEASE(&mRelease);
		mRelease.release();
	}
	// Waits until everything queued on the SDK thread so far has run.
	static void drain() {
		kvtest::runOn(App::getSdkThread()->getContextObject(), []() {});
	}

private:
	QSemaphore mEntered, mRelease;
};
