/*
 * Drives a bridge between a FakeCore on the UI thread and a FakeModel on the SDK thread through
 * posts, relays, releases and its own destruction. The tests check which thread the work ran on,
 * how the lock counts move and what gets logged. Each test builds its own ends and connection, and
 * mBlocker holds the SDK thread where a post must stay queued while an end is inspected or
 * released. The fakes count their living instances in statics shared by the tests, so init()
 * settles both threads and waits for zero first. Results written on the SDK thread are atomic or
 * guarded by a mutex.
 */
#include <mutex>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include "BridgeFixture.hpp"
#include "MessageCapture.hpp"
#include "TestRegistry.hpp"
#include "tool/thread/SafeConnection.hpp"

using Connection = SafeConnection<FakeCore, FakeModel>;

// The slots run on the UI thread, so a QTRY_ macro does more than wait: it spins the event loop
// that delivers posted functions and deferred deletes to the core. Many lambdas capture locals by
// reference, so a test must see its accepted posts finished before it returns.
class SafeConnectionTest : public QObject {
	Q_OBJECT
	SdkThreadBlocker mBlocker;

	// The order matters: the first drain runs queued SDK work, which may post to the UI thread;
	// those posts are then delivered here; the deferred deletes follow, asked for by type because
	// a plain sendPostedEvents() may leave them queued; the last drain runs what these steps sent
	// back to the SDK thread. This covers one round trip, so callers expecting a longer exchange
	// still use QTRY_.
	static void settle() {
		SdkThreadBlocker::drain();
		QCoreApplication::sendPostedEvents();
		QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
		SdkThreadBlocker::drain();
	}

private slots:
	void init() {
		settle();
		// A fake left over from the previous test would spoil the alive and destroyedOn checks of
		// the next, so it fails here instead.
		QTRY_COMPARE(FakeCore::alive.load(), 0);
		QTRY_COMPARE(FakeModel::alive.load(), 0);
	}

	void postsRunOnTheOtherEndsThread() {
		auto core = FakeCore::make();
		auto model = FakeModel::make();
		auto connection = Connection::create(core, model);
		std::atomic<QThread *> modelSide{nullptr}, coreSide{nullptr};
		connection->postToModel([&]() {
			modelSide = QThread::currentThread();
			connection->postToCore([&]() { coreSide = QThread::currentThread(); });
		});
		// The inner function runs last, so waiting for coreSide alone also guarantees that
		// modelSide is set.
		QTRY_VERIFY(coreSide.load());
		QCOMPARE(modelSide.load(), App::getSdkThread());
		QCOMPARE(coreSide.load(), QThread::currentThread());
		// The outer post holds its locks until its function has returned on the SDK thread, which
		// can be after the inner one has already run here; hence a wait and not a plain compare.
		QTRY_COMPARE(connection->coreLockCount(), 0);
		QCOMPARE(connection->modelLockCount(), 0);
	}

	// A posted function may take the end it runs on instead of capturing it.
	void postedFunctionsTakeTheReceivingEnd() {
		auto core = FakeCore::make();
		auto model = FakeModel::make();
		auto connection = Connection::create(core, model);
		std::atomic<FakeModel *> modelGiven{nullptr};
		std::atomic<QThread *> modelSide{nullptr};
		std::atomic<FakeCore *> coreGiven{nullptr};
		connection->postToModel([&](FakeModel *end) {
			modelGiven = end;
			modelSide = QThread::currentThread();
			connection->postToCore([&](FakeCore *end) { coreGiven = end; });
		});
		QTRY_VERIFY(coreGiven.load());
		// Comparing addresses shows that the function is given the very end the connection was
		// created with.
		QCOMPARE(modelGiven.load(), model.get());
		QCOMPARE(modelSide.load(), App::getSdkThread());
		QCOMPARE(coreGiven.load(), core.get());
	}

	// The request captures a raw pointer, so only the lock taken by the post keeps the core valid
	// once the test's own reference is gone.
	void releasedCoreLivesUntilQueuedRequestRan() {
		auto core = FakeCore::make();
		auto model = FakeModel::make();
		auto connection = Connection::create(core, model);
		QPointer<FakeCore> watch(core.get());
		std::atomic<int> seen{0};

		mBlocker.block();
		connection->postToModel([&, c = core.get()]() { seen = c->value; });
		// One pending post holds both ends, not just the one it runs on.
		QCOMPARE(connection->coreLockCount(), 1);
		QCOMPARE(connection->modelLockCount(), 1);
		core.reset();
		// FakeCore::make() deletes through deleteLater, so a core that nobody held would be
		// destroyed by this very call.
		QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
		QVERIFY(watch); // still held by the pending request
		mBlocker.unblock();

		// The destructor sets value to -1, so reading 7 shows the core was still alive when the
		// request ran.
		QTRY_COMPARE(seen.load(), 7);
		QTRY_VERIFY(watch.isNull()); // then deleted later, on its own thread
		QCOMPARE(FakeCore::destroyedOn.load(), QThread::currentThread());
		QCOMPARE(connection->coreLockCount(), 0);
		QCOMPARE(connection->modelLockCount(), 0);
	}

	void postToDeadEndRunsAndLogsNothing() {
		auto core = FakeCore::make();
		auto model = FakeModel::make();
		auto connection = Connection::create(core, model);
		// The connection alone doesn't keep its ends alive: dropping the test's reference is
		// enough to destroy the model.
		model.reset();
		QTRY_COMPARE(FakeModel::alive.load(), 0);
		QCOMPARE(FakeModel::destroyedOn.load(), App::getSdkThread());

		kvtest::MessageCapture capture;
		bool ran = false;
		// Either direction needs both ends: postToCore() is refused too, although the core it
		// would run on is alive.
		connection->postToModel([&]() { ran = true; });
		connection->postToCore([&]() { ran = true; });
		QVERIFY(!Connection::tryLock(nullptr));
		settle();
		QVERIFY(!ran);
		QCOMPARE(connection->coreLockCount(), 0); // the live end's lock was given back
		QCOMPARE(connection->modelLockCount(), 0);
		QCOMPARE(capture.messages().size(), 0);

		// The other way round: the UI end is gone, the SDK end's lock is given back.
		auto core2 = FakeCore::make();
		auto model2 = FakeModel::make();
		auto connection2 = Connection::create(core2, model2);
		QPointer<FakeCore> watch(core2.get());
		core2.reset();
		QTRY_VERIFY(watch.isNull());
		QVERIFY(!connection2->tryLock());
		connection2->postToModel([&]() { ran = true; });
		settle();
		QVERIFY(!ran);
		QCOMPARE(connection2->modelLockCount(), 0);
		QCOMPARE(capture.messages().size(), 0);
	}

	// No event loop runs between the post and the checks, so countInside leaves -1 only if the
	// function was called directly. The count of 1 inside shows that a direct call holds the lock
	// as well, and gives it back before returning.
	void postToOwnThreadRunsAtOnce() {
		auto core = FakeCore::make();
		auto model = FakeModel::make();
		auto connection = Connection::create(core, model);
		int countInside = -1;
		connection->postToCore([&]() { countInside = connection->coreLockCount(); });
		QCOMPARE(countInside, 1);
		QCOMPARE(connection->coreLockCount(), 0);
		QCOMPARE(connection->modelLockCount(), 0);
	}

	// Two posts are pending at once behind the blocker, so each end is locked twice; the counts
	// fall back to 0 as they run, in the order posted.
	void nestedLocksCountUpAndDown() {
		auto core = FakeCore::make();
		auto model = FakeModel::make();
		auto connection = Connection::create(core, model);
		QList<int> order;
		std::mutex orderMutex;
		mBlocker.block();
		connection->postToModel([&]() { std::lock_guard l(orderMutex); order << 1; });
		connection->postToModel([&]() { std::lock_guard l(orderMutex); order << 2; });
		QCOMPARE(connection->coreLockCount(), 2);
		QCOMPARE(connection->modelLockCount(), 2);
		mBlocker.unblock();
		QTRY_COMPARE(connection->modelLockCount(), 0);
		QCOMPARE(connection->coreLockCount(), 0);
		QCOMPARE(order, (QList<int>{1, 2}));
	}

	// unlock() gives back both ends, so without a matching lock it warns twice, once for each, and
	// the counts stay at 0 instead of going negative.
	void unlockingIdleEndsWarnsOncePerEnd() {
		auto core = FakeCore::make();
		auto model = FakeModel::make();
		auto connection = Connection::create(core, model);
		kvtest::MessageCapture capture;
		connection->unlock();
		QCOMPARE(capture.countContaining(QtWarningMsg, "[SafeConnection] too much unlocking"), 2);
		QCOMPARE(connection->coreLockCount(), 0);
		QCOMPARE(connection->modelLockCount(), 0);
	}

	void listenLinksRunOnTheEmittingThreadAndPost() {
		auto core = FakeCore::make();
		auto model = FakeModel::make();
		auto connection = Connection::create(core, model);
		std::atomic<int> modelGot{0};
		int coreGot = 0;
		// The handlers hold the bridge weakly: a strong pointer stored in the link would keep the
		// connection alive as long as the link itself.
		QWeakPointer<Connection> weak = connection.toWeakRef();
		connection->listenToCore(&FakeCore::lRequest, [weak, &modelGot](int v) {
			if (auto c = weak.toStrongRef()) c->postToModel([&modelGot, v]() { modelGot = v; });
		});
		connection->listenToModel(&FakeModel::changed, [weak, &coreGot](int v) {
			if (auto c = weak.toStrongRef()) c->postToCore([&coreGot, v]() { coreGot = v; });
		});
		emit core->lRequest(3);
		QTRY_COMPARE(modelGot.load(), 3);
		// The signal is emitted through invokeMethod on the model, so its handler starts on the
		// SDK thread and has to post to reach coreGot, a plain int touched on the UI thread only.
		QMetaObject::invokeMethod(model.get(), [m = model.get()]() { emit m->changed(5); });
		QTRY_COMPARE(coreGot, 5);
	}

	// The idiom: each relay runs its function on the receiving end's thread, with the signal's arguments and the
	// receiving end; a read runs on the emitting end's thread first.
	void relaysHandOverToTheOtherEndsThread() {
		auto core = FakeCore::make();
		auto model = FakeModel::make();
		auto connection = Connection::create(core, model);
		QThread *const ui = QThread::currentThread();
		QThread *const sdk = App::getSdkThread();
		std::atomic<int> modelGot{0};
		std::atomic<QThread *> appliedOn{nullptr}, readOn{nullptr};

		connection->relayToModel(&FakeCore::lRequest, [&](FakeModel *m, int v) {
			// Stored before modelGot, the value the test waits for, so the thread is known by the
			// time the wait ends.
			appliedOn = QThread::currentThread();
			modelGot = v + m->value;
		});
		emit core->lRequest(3);
		QTRY_COMPARE(modelGot.load(), 3 + 11);
		QCOMPARE(appliedOn.load(), sdk);

		// A member function of the receiving end serves as well as a lambda; take() records the
		// thread it was called on.
		connection->relayToCore(&FakeModel::changed, &FakeCore::take);
		model->emitChanged(5);
		QTRY_COMPARE(core->value, 5);
		QCOMPARE(core->tookOn, ui);

		// Read where the signal is emitted, applied where the receiver lives.
		auto connection2 = Connection::create(core, model);
		std::atomic<int> read{0};
		// The relay of the first connection is still linked, so changed(2) also calls take(2). The
		// wait is for the product instead: the reader returns 11 * 2 = 22 on the SDK thread and
		// the second function stores it on the UI thread.
		connection2->relayToCore(
		    &FakeModel::changed,
		    [&](FakeModel *m, int v) {
			    readOn = QThread::currentThread();
			    return m->value * v;
		    },
		    [&](FakeCore *c, int product) {
			    appliedOn = QThread::currentThread();
			    c->value = product;
		    });
		model->emitChanged(2);
		QTRY_COMPARE(core->value, 22);
		QCOMPARE(readOn.load(), sdk);
		QCOMPARE(appliedOn.load(), ui);
		connection2->relayToModel(
		    &FakeCore::lRequest,
		    [&](FakeCore *c, int v) {
			    readOn = QThread::currentThread();
			    return c->value + v;
		    },
		    [&](FakeModel *, int sum) {
			    appliedOn = QThread::currentThread();
			    read = sum;
		    });
		// The reader sees the 22 left by the step before, so the sum is 22 + 1 = 23. The first
		// connection's lRequest relay runs too, and also sets appliedOn on the SDK thread.
		emit core->lRequest(1);
		QTRY_COMPARE(read.load(), 23);
		QCOMPARE(readOn.load(), ui);
		QCOMPARE(appliedOn.load(), sdk);
	}

	// A request answered: the work on the SDK thread, its answer on the UI thread; nothing once an end is gone.
	void roundTripsAnswerOnTheCoresThread() {
		auto core = FakeCore::make();
		auto model = FakeModel::make();
		auto connection = Connection::create(core, model);
		QThread *const ui = QThread::currentThread();
		QThread *const sdk = App::getSdkThread();
		std::atomic<QThread *> workedOn{nullptr};
		QThread *appliedOn = nullptr;

		connection->relayToModelAndBack(
		    &FakeCore::lRequest,
		    [&](FakeModel *m, int v) {
			    workedOn = QThread::currentThread();
			    return m->value + v;
		    },
		    [&](FakeCore *c, int sum) {
			    appliedOn = QThread::currentThread();
			    c->value = sum;
		    });
		emit core->lRequest(4);
		// The model's 11 plus the signal's 4.
		QTRY_COMPARE(core->value, 15);
		QCOMPARE(workedOn.load(), sdk);
		QCOMPARE(appliedOn, ui);

		// A work that returns nothing is answered all the same.
		std::atomic<int> worked{0};
		bool answered = false;
		connection->postToModelAndBack([&](FakeModel *) { ++worked; }, [&](FakeCore *) { answered = true; });
		QTRY_VERIFY(answered);
		QCOMPARE(worked.load(), 1);

		// The views let go of the core while the work waits: the pending request holds it until answered.
		mBlocker.block();
		int late = 0;
		connection->postToModelAndBack([](FakeModel *m) { return m->value; }, [&](FakeCore *, int v) { late = v; });
		QPointer<FakeCore> watched(core.get());
		core.reset();
		QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
		QVERIFY(watched);
		mBlocker.unblock();
		QTRY_COMPARE(late, 11);
		settle();
		QTRY_VERIFY(watched.isNull());

		// Nothing runs against a model that is gone.
		auto core2 = FakeCore::make();
		auto connection2 = Connection::create(core2, model);
		model.reset();
		QTRY_COMPARE(FakeModel::alive.load(), 0);
		std::atomic<int> ran{0};
		// Both functions count into ran, so 0 rules out the work as well as an answer without
		// work.
		connection2->postToModelAndBack([&](FakeModel *) { return ++ran; }, [&](FakeCore *, int) { ++ran; });
		settle();
		QCOMPARE(ran.load(), 0);
	}

	// A relay whose receiving end is gone runs nothing; one whose bridge is gone neither.
	void relaysToAGoneEndRunNothing() {
		auto core = FakeCore::make();
		auto model = FakeModel::make();
		auto connection = Connection::create(core, model);
		std::atomic<int> ran{0};
		connection->relayToModel(&FakeCore::lRequest, [&](FakeModel *, int) { ++ran; });
		model.reset();
		QTRY_COMPARE(FakeModel::alive.load(), 0);
		// The core is alive and its link still fires; it is the post to the missing model that
		// comes to nothing.
		emit core->lRequest(1);
		settle();
		QCOMPARE(ran.load(), 0);

		auto model2 = FakeModel::make();
		auto connection2 = Connection::create(core, model2);
		connection2->relayToCore(&FakeModel::changed, [&](FakeCore *, int) { ++ran; });
		connection2.reset(); // the bridge goes first: the link stays, but finds no bridge
		settle();
		model2->emitChanged(1);
		settle();
		QCOMPARE(ran.load(), 0);
	}

	void destroyedConnectionReportsAnEndStillAliveAfterOneSecond() {
		auto core = FakeCore::make();
		auto model = FakeModel::make();
		auto connection = Connection::create(core, model);
		bool ran = false;
		mBlocker.block();
		connection->postToModel([&]() { ran = true; });
		// This must happen while the SDK thread is blocked, or it could already have taken the
		// event. The post locked both ends, so both locks stay outstanding.
		QCoreApplication::removePostedEvents(model.get()); // the wrapper is discarded unrun: its unlock never comes
		mBlocker.unblock();
		QCOMPARE(connection->modelLockCount(), 1);

		kvtest::MessageCapture capture;
		QPointer<Connection> watch(connection.get());
		connection.reset();
		QTRY_VERIFY(watch.isNull());
		const QString text = "[SafeConnection] Destroyed 1s ago but a Model is still in memory";
		// Still short of the second, so nothing may be logged yet; the wait that follows leaves
		// ample room for the report.
		QTest::qWait(800);
		QCOMPARE(capture.countContaining(QtCriticalMsg, text), 0);
		QTRY_COMPARE_WITH_TIMEOUT(capture.countContaining(QtCriticalMsg, text), 1, 3000);
		QTRY_COMPARE(capture.countContaining(QtCriticalMsg, "a Core is still"), 1);
		QVERIFY(!ran);
	}

	// Same outstanding locks as in the test before, but both ends are released in time. That they
	// die at all shows the destroyed connection no longer holds them.
	void noReportWhenTheEndDiesWithinTheSecond() {
		auto core = FakeCore::make();
		auto model = FakeModel::make();
		auto connection = Connection::create(core, model);
		mBlocker.block();
		connection->postToModel([]() {});
		QCoreApplication::removePostedEvents(model.get());
		mBlocker.unblock();

		kvtest::MessageCapture capture;
		QPointer<Connection> watch(connection.get());
		connection.reset();
		QTRY_VERIFY(watch.isNull());
		core.reset();
		model.reset();
		QTRY_COMPARE(FakeModel::alive.load(), 0);
		QTRY_COMPARE(FakeCore::alive.load(), 0);
		QTest::qWait(1300);
		QCOMPARE(capture.messages().size(), 0);
	}

	// Both ends outlive the connection by more than a second here, yet nothing is logged: a living
	// end is reported only when a lock on it was never given back.
	void idleConnectionDiesSilently() {
		auto core = FakeCore::make();
		auto model = FakeModel::make();
		kvtest::MessageCapture capture;
		{
			auto connection = Connection::create(core, model);
		}
		QTest::qWait(1200);
		QCOMPARE(capture.messages().size(), 0);
	}

	// Posts fly both ways while both ends are released: no work ever runs against a dead object.
	void concurrentPostsAndReleases() {
		// Where the releases fall among the posts differs from run to run, so the race is repeated
		// with fresh objects.
		for (int round = 0; round < 20; ++round) {
			auto core = FakeCore::make();
			auto model = FakeModel::make();
			auto connection = Connection::create(core, model);
			std::atomic<int> ranOnModel{0}, ranOnCore{0}, badValues{0};
			std::atomic<bool> stop{false};

			// A third thread feeds the SDK thread, so posts to the core are made there while the
			// UI thread posts to the model and lets go of both ends.
			auto fromSdk = QtConcurrent::run([&]() {
				for (int i = 0; i < 200 && !stop; ++i)
					QMetaObject::invokeMethod(
					    App::getSdkThread()->getContextObject(),
					    [&, weak = connection.toWeakRef()]() {
						    if (auto c = weak.toStrongRef())
							    c->postToCore([&]() { ++ranOnCore; });
					    },
					    Qt::QueuedConnection);
			});
			FakeModel *m = model.get(); // used only by accepted posts, which keep it alive
			for (int i = 0; i < 200; ++i) {
				connection->postToModel([&, m]() {
					// A destroyed model has value -1, so anything but 11 means work ran against a
					// dead one.
					if (m->value != 11) ++badValues;
					++ranOnModel;
				});
				// Posts accepted while a pending one still holds the object may run; none may run on a dead one.
				if (i == 100) model.reset();
				if (i == 150) core.reset();
				if (i % 50 == 0) QCoreApplication::processEvents();
			}
			// The feeder must be done before settle(), or it could still queue work that refers to
			// this round's locals.
			fromSdk.waitForFinished();
			stop = true;
			settle();
			QTRY_COMPARE(FakeModel::alive.load(), 0);
			QTRY_COMPARE(FakeCore::alive.load(), 0);
			QCOMPARE(badValues.load(), 0);
			// The model is released after the post of i == 100, so posts 0 to 100, 101 in all, are
			// certain to be accepted. Later ones run only if a pending post still holds the model.
			QVERIFY(ranOnModel.load() >= 101);
			QCOMPARE(connection->coreLockCount(), 0);
			QCOMPARE(connection->modelLockCount(), 0);
		}
	}
};

KV_TEST(SafeConnectionTest)
#include "tst_SafeConnection.moc"
