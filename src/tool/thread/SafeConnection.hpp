#pragma once

#include <QDebug>
#include <QMetaObject>
#include <mutex>
#include <QObject>
#include <QSharedPointer>
#include <QTimer>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "DeleteLater.hpp"
#include "GuardedPointer.hpp"
#include "Tsan.hpp"

// Joins a UI-thread object A (a core) to an SDK-thread object B (its model). Work posted to either side runs on
// that side's thread, and only while both objects are alive: each end is held strongly from the post until the
// work ran. Links are written with the relays below; postTo* serve one-off requests and their answers.
template <class A, class B>
class SafeConnection : public QObject {
public:
	using Handle = QSharedPointer<SafeConnection<A, B>>;

	SafeConnection(const QSharedPointer<A> &a, const std::shared_ptr<B> &b)
	    : mCore(a), mModel(b), mCoreObject(a.get()), mModelObject(b.get()) {
	}
	SafeConnection(const QSharedPointer<A> &a, const QSharedPointer<B> &b)
	    : mCore(a), mModel(b), mCoreObject(a.get()), mModelObject(b.get()) {
	}

	~SafeConnection() override {
		{
			std::lock_guard locker(mMutex);
			if (mModel.getLockCount() != 0) warnIfStillAlive(mModel.get(), "Model");
			if (mCore.getLockCount() != 0) warnIfStillAlive(mCore.get(), "Core");
		}
		mSelf.clear();
	}

	template <class BPointer>
	static Handle create(const QSharedPointer<A> &a, const BPointer &b) {
		Handle connection(new SafeConnection<A, B>(a, b), &::deleteLater);
		connection->mSelf = connection.toWeakRef();
		return connection;
	}

	// Locks both ends or neither.
	bool tryLock() {
		std::lock_guard locker(mMutex);
		bool coreLocked = mCore.lock();
		bool modelLocked = mModel.lock();
		if (coreLocked != modelLocked) {
			if (coreLocked) mCore.unlock();
			else mModel.unlock();
		}
		return coreLocked && modelLocked;
	}
	static bool tryLock(const Handle &connection) {
		return connection && connection->tryLock();
	}

	void unlock() {
		std::lock_guard locker(mMutex);
		mCore.unlock();
		mModel.unlock();
	}

	// One-off work on the other end's thread. The callable takes that end (`[](CallModel *model) {...}`) or
	// nothing; either way it captures values, never `this` of the poster. False when an end was
	// gone: nothing was posted.
	template <class Func>
	bool postToModel(Func &&callable) {
		return post(mModel, std::forward<Func>(callable));
	}
	template <class Func>
	bool postToCore(Func &&callable) {
		return post(mCore, std::forward<Func>(callable));
	}

	// Direct links: the callable runs on the emitting thread and must copy what it needs and post. For work that stays
	// on the emitting thread (a model reacting to another model); hand-overs use the relays.
	template <class Signal, class Func>
	QMetaObject::Connection listenToModel(Signal signal, Func &&callable) {
		// Connected here, called on the thread the model emits on.
		return QObject::connect(mModelObject, signal, mCoreObject,
		                        PublishedSlot(std::decay_t<Func>(std::forward<Func>(callable))), Qt::DirectConnection);
	}
	template <class Signal, class Func>
	QMetaObject::Connection listenToCore(Signal signal, Func &&callable) {
		return QObject::connect(mCoreObject, signal, mModelObject,
		                        PublishedSlot(std::decay_t<Func>(std::forward<Func>(callable))), Qt::DirectConnection);
	}

	// The hand-over idiom. A signal of one end runs `apply` on the other end's thread, with copies of the signal's
	// arguments, while both ends live. `apply` is a member function of the receiving end or a callable that takes
	// it first:
	//   relayToCore(&AccountModel::displayNameChanged, &AccountCore::onDisplayNameChanged);
	//   relayToModel(&CallCore::lAccept, [](CallModel *model, bool video) { model->accept(video); });
	// With `read`, the value handed over is read on the emitting end's thread first (a model's state on the SDK
	// thread, a core's member on the UI thread): read(emitter, args...) there, then apply(receiver, value).
	// The part that runs on the emitting thread holds the bridge weakly: an end may go away meanwhile.
	template <class Signal, class Apply>
	QMetaObject::Connection relayToCore(Signal signal, Apply apply) {
		return relay<true>(signal, std::move(apply));
	}
	template <class Signal, class Read, class Apply>
	QMetaObject::Connection relayToCore(Signal signal, Read read, Apply apply) {
		return relayRead<true>(signal, std::move(read), std::move(apply));
	}
	template <class Signal, class Apply>
	QMetaObject::Connection relayToModel(Signal signal, Apply apply) {
		return relay<false>(signal, std::move(apply));
	}
	template <class Signal, class Read, class Apply>
	QMetaObject::Connection relayToModel(Signal signal, Read read, Apply apply) {
		return relayRead<false>(signal, std::move(read), std::move(apply));
	}

	// A request answered: `work(model)` runs on the model's thread, and what it returns goes to
	// `apply(core, value)` on the core's thread (`apply(core)` when it returns nothing), while both ends live.
	//   postToModelAndBack([](CoreModel *m) { return listCalls(m); }, &CallList::setCalls);
	// False when an end was gone: nothing was asked. Once asked, the answer comes while the core's end lives.
	template <class Work, class Apply>
	bool postToModelAndBack(Work work, Apply apply) {
		// The posted function holds the bridge: `this` lives while it runs.
		return postToModel([this, work = std::move(work), apply = std::move(apply)]() {
			if constexpr (std::is_void_v<std::invoke_result_t<Work &, B *>>) {
				std::invoke(work, mModelObject);
				postToCore([receiver = mCoreObject, apply]() { std::invoke(apply, receiver); });
			} else {
				postToCore([receiver = mCoreObject, apply, value = std::invoke(work, mModelObject)]() {
					std::invoke(apply, receiver, value);
				});
			}
		});
	}
	// The same, for each emission of a core's signal: work(model, args...), then apply(core, value).
	template <class Signal, class Work, class Apply>
	QMetaObject::Connection relayToModelAndBack(Signal signal, Work work, Apply apply) {
		return listenToCore(signal, [weak = mSelf, work, apply](const auto &...args) {
			if (auto c = weak.toStrongRef())
				c->postToModelAndBack([work, args...](B *model) { return std::invoke(work, model, args...); }, apply);
		});
	}

	int coreLockCount() {
		std::lock_guard locker(mMutex);
		return mCore.getLockCount();
	}
	int modelLockCount() {
		std::lock_guard locker(mMutex);
		return mModel.getLockCount();
	}

private:
	// The relays, in either direction: the emitting end's signal, the receiving end's thread.
	template <bool ToCore>
	auto ends() const {
		if constexpr (ToCore) return std::make_pair(mModelObject, mCoreObject);
		else return std::make_pair(mCoreObject, mModelObject);
	}
	template <bool ToCore, class Signal, class Func>
	QMetaObject::Connection listenFrom(Signal signal, Func &&callable) {
		if constexpr (ToCore) return listenToModel(signal, std::forward<Func>(callable));
		else return listenToCore(signal, std::forward<Func>(callable));
	}
	template <bool ToCore, class Func>
	void postTo(Func &&callable) {
		if constexpr (ToCore) postToCore(std::forward<Func>(callable));
		else postToModel(std::forward<Func>(callable));
	}
	template <bool ToCore, class Signal, class Apply>
	QMetaObject::Connection relay(Signal signal, Apply apply) {
		auto receiver = ends<ToCore>().second;
		return listenFrom<ToCore>(signal, [weak = mSelf, receiver, apply](const auto &...args) {
			if (auto c = weak.toStrongRef())
				c->template postTo<ToCore>([receiver, apply, args...]() { std::invoke(apply, receiver, args...); });
		});
	}
	template <bool ToCore, class Signal, class Read, class Apply>
	QMetaObject::Connection relayRead(Signal signal, Read read, Apply apply) {
		auto [emitter, receiver] = ends<ToCore>();
		return listenFrom<ToCore>(signal, [weak = mSelf, emitter, receiver, read, apply](const auto &...args) {
			auto c = weak.toStrongRef();
			if (!c) return;
			auto value = std::invoke(read, emitter, args...);
			c->template postTo<ToCore>(
			    [receiver, apply, value = std::move(value)]() { std::invoke(apply, receiver, value); });
		});
	}

	static void warnIfStillAlive(QObject *object, const char *kind) {
		// The timer dies with its context: the line is written only if the object outlives the connection by 1 s.
		QTimer::singleShot(1000, object, [kind]() {
			qCritical().noquote() << QStringLiteral("[SafeConnection] Destroyed 1s ago but a %1 is still in memory")
			                             .arg(QLatin1String(kind));
		});
	}

	template <class T, class Func>
	bool post(GuardedPointer<T> &target, Func &&callable) {
		if (!tryLock()) return false;
		Handle self = mSelf.toStrongRef();
		if (!self) { // Already being destroyed: nothing may be queued against it.
			unlock();
			return false;
		}
		T *end = target.get();
		auto wrapper = [connection = std::move(self), end, callable = std::forward<Func>(callable)]() mutable {
			if constexpr (std::is_invocable_v<std::decay_t<Func> &, T *>) callable(end);
			else callable();
			connection->unlock();
		};
		QObject *object = end;
		QMetaObject::invokeMethod(object, Handover(std::move(wrapper)), Qt::AutoConnection);
		return true;
	}

	GuardedPointer<A> mCore;
	GuardedPointer<B> mModel;
	std::mutex mMutex;
	QWeakPointer<SafeConnection<A, B>> mSelf;
	A *mCoreObject;
	B *mModelObject;
};
