#pragma once

#include <QDebug>
#include <QSharedPointer>
#include <QWeakPointer>
#include <memory>

// One end of a SafeConnection: a weak reference made strong only while posted work needs the object.
// Not thread-safe by itself: lock() and unlock() run under the owning connection's mutex.
template <class T>
class GuardedPointer {
public:
	explicit GuardedPointer(const QSharedPointer<T> &object) : mWeakQt(object) {
	}
	explicit GuardedPointer(const std::shared_ptr<T> &object) : mWeakStd(object) {
	}
	GuardedPointer(const GuardedPointer &) = delete;
	GuardedPointer &operator=(const GuardedPointer &) = delete;

	bool lock() {
		if (mLockCount > 0) {
			++mLockCount;
			return true;
		}
		if (!mWeakQt.isNull()) {
			mStrongQt = mWeakQt.toStrongRef(); // Fails atomically once the last owner let go.
			if (mStrongQt) ++mLockCount;
			return !mStrongQt.isNull();
		}
		if (mWeakStd.use_count() != 0) {
			mStrongStd = mWeakStd.lock();
			if (mStrongStd) ++mLockCount;
			return mStrongStd != nullptr;
		}
		return false;
	}

	void unlock() {
		if (mLockCount == 0) {
			qWarning().noquote() << "[SafeConnection] too much unlocking";
			return;
		}
		if (--mLockCount == 0) {
			mStrongQt.reset();
			mStrongStd.reset();
		}
	}

	// Meaningful only while locked.
	T *get() const {
		return mStrongQt ? mStrongQt.get() : mStrongStd.get();
	}

	int getLockCount() const {
		return mLockCount;
	}

private:
	QSharedPointer<T> mStrongQt;
	QWeakPointer<T> mWeakQt;
	std::shared_ptr<T> mStrongStd;
	std::weak_ptr<T> mWeakStd;
	int mLockCount = 0;
};
