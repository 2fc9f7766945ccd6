#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <atomic>
#include <clocale>
#include <cstdlib>
#include <locale.h>

#include "MessageCapture.hpp"
#include "RunOn.hpp"
#include "TestRegistry.hpp"
#include "app/App.hpp"
#include "tool/thread/Blocking.hpp"
#include "tool/thread/Thread.hpp"

// Before any application object exists the checks pass silently.
class ThreadWithoutAppTest : public QObject {
	Q_OBJECT
private slots:
	void checksPassWithoutApplication() {
		kvtest::MessageCapture capture;
		QVERIFY(!Thread::isSdkThread());
		QVERIFY(Thread::checkSdkThread("ctx"));
		QVERIFY(Thread::checkMainThread("ctx"));
		QCOMPARE(capture.messages().size(), 0);
	}

	void postToTheSdkThreadNeedsOne() {
		bool ran = false;
		QVERIFY(!Thread::postToSdk([&ran] { ran = true; }));
		QCoreApplication::processEvents();
		QVERIFY(!ran);
	}
};

class ThreadTest : public QObject {
	Q_OBJECT

	template <class F>
	static auto onSdkThread(F f) {
		return kvtest::runOn(App::getSdkThread()->getContextObject(), f);
	}

private slots:
	void contextObjectIsStableAndOnTheSdkThread() {
		Thread *thread = App::getSdkThread();
		QVERIFY(thread);
		QObject *context = thread->getContextObject();
		QVERIFY(context);
		QCOMPARE(context->thread(), thread);
		QCOMPARE(thread->getContextObject(), context);
		QVERIFY(onSdkThread([] { return Thread::isSdkThread(); }));
		QVERIFY(!Thread::isSdkThread());
	}

	// The caller's own work runs on its thread while the other thread works, and the call returns after both.
	void blockingCallOverlapsTheCallersWork() {
		QSemaphore callerWorking;
		bool sawCaller = false;
		bool callerOnUiThread = false;
		const bool onSdk = invokeBlockingWhile(
		    App::getSdkThread()->getContextObject(),
		    [&]() {
			    callerOnUiThread = !Thread::isSdkThread();
			    callerWorking.release();
		    },
		    [&]() {
			    // Waits for the caller's part: run one after the other, this would give up.
			    sawCaller = callerWorking.tryAcquire(1, 10000);
			    return Thread::isSdkThread();
		    });
		QVERIFY(onSdk);
		QVERIFY(callerOnUiThread);
		QVERIFY(sawCaller);
	}

	// Posted work runs on the thread its name says; posted from that thread itself, it runs later.
	void postedWorkRunsLaterOnItsThread_data() {
		QTest::addColumn<bool>("toSdk");
		QTest::addColumn<bool>("fromSdk");
		QTest::newRow("to the SDK thread, from the UI thread") << true << false;
		QTest::newRow("to the SDK thread, from there") << true << true;
		QTest::newRow("to the UI thread, from there") << false << false;
		QTest::newRow("to the UI thread, from the SDK thread") << false << true;
	}
	void postedWorkRunsLaterOnItsThread() {
		QFETCH(bool, toSdk);
		QFETCH(bool, fromSdk);
		std::atomic<bool> ran{false}, ranOnSdk{false};
		auto post = [&]() {
			auto work = [&ran, &ranOnSdk] {
				ranOnSdk = Thread::isSdkThread();
				ran = true;
			};
			const bool posted = toSdk ? Thread::postToSdk(work) : Thread::postToUi(work);
			// Posted from its own thread, it has not run yet; from the other, it may have.
			return posted && (toSdk != fromSdk || !ran.load());
		};
		QVERIFY(fromSdk ? onSdkThread(post) : post());
		QTRY_VERIFY(ran.load());
		QCOMPARE(ranOnSdk.load(), toSdk);
	}

	// Work posted to a receiver goes with it; none is posted without one.
	void postedWorkGoesWithItsReceiver_data() {
		QTest::addColumn<bool>("toSdk");
		QTest::newRow("SDK thread") << true;
		QTest::newRow("UI thread") << false;
	}
	void postedWorkGoesWithItsReceiver() {
		QFETCH(bool, toSdk);
		std::atomic<bool> ran{false}, later{false};
		auto postThenDestroy = [&]() {
			auto *receiver = new QObject();
			auto work = [&ran] { ran = true; };
			const bool posted = toSdk ? Thread::postToSdk(receiver, work) : Thread::postToUi(receiver, work);
			delete receiver;
			auto after = [&later] { later = true; };
			return posted && (toSdk ? Thread::postToSdk(after) : Thread::postToUi(after));
		};
		QVERIFY(toSdk ? onSdkThread(postThenDestroy) : postThenDestroy());
		QTRY_VERIFY(later.load());
		QVERIFY(!ran.load());
		QVERIFY(!Thread::postToSdk(nullptr, [&ran] { ran = true; }));
		QVERIFY(!Thread::postToUi(nullptr, [&ran] { ran = true; }));
		QCoreApplication::processEvents();
		QVERIFY(!ran.load());
	}

	void wrongThreadLogsOneCriticalLineAndGoesOn() {
		kvtest::MessageCapture capture;
		QVERIFY(!Thread::checkSdkThread("[Caller]: void Caller::work()"));
		QVERIFY(onSdkThread([] { return Thread::checkSdkThread("ctx"); }));
		QVERIFY(!onSdkThread([] { return Thread::checkMainThread("[Other]: int Other::run()"); }));
		QVERIFY(Thread::checkMainThread("ctx"));
		const auto messages = capture.messages();
		QCOMPARE(messages.size(), 2);
		QCOMPARE(messages[0].first, QtCriticalMsg);
		QVERIFY(messages[0].second.startsWith("[Thread] Not processing in Kestrova thread from"));
		QVERIFY(messages[0].second.endsWith("[Caller]: void Caller::work()"));
		QCOMPARE(messages[1].first, QtCriticalMsg);
		QVERIFY(messages[1].second.startsWith("[Thread] Not processing in Main thread from"));
		QVERIFY(messages[1].second.endsWith("[Other]: int Other::run()"));
	}

#ifndef Q_OS_WIN
	// The SDK thread reads UTF-8 through a locale of its own: setting the process's locale from it would race with
	// the other threads' use of it.
	void utf8CharacterTypesOnTheSdkThreadOnly() {
		const bool own = onSdkThread([] { return uselocale(locale_t(nullptr)) != LC_GLOBAL_LOCALE; });
		QVERIFY(own);
		QCOMPARE(onSdkThread([] { return int(MB_CUR_MAX); }), 6);
		QCOMPARE(uselocale(locale_t(nullptr)), LC_GLOBAL_LOCALE);
	}
#endif

	void positiveExitCodeRestartsTheLoopZeroEndsIt() {
		Thread thread(nullptr);
		QVERIFY(!thread.getContextObject());
		QVERIFY(!thread.waitForContextObject(QDeadlineTimer(50))); // not started: the wait gives up
		QSignalSpy finished(&thread, &QThread::finished);
		thread.start();
		QVERIFY(thread.waitForContextObject(QDeadlineTimer(5000)));
		QObject *context = thread.getContextObject();
		QVERIFY(context);
		QVERIFY(kvtest::runOn(context, [] { return true; })); // the loop runs: an exit now reaches it

		thread.exit(1);
		QTest::qWait(50);
		QVERIFY(thread.isRunning());
		QCOMPARE(finished.count(), 0);
		QCOMPARE(thread.getContextObject(), context);
		QVERIFY(kvtest::runOn(context, [] { return true; })); // the loop runs again with the same context object

		thread.exit(0);
		QVERIFY(thread.wait(5000));
		QCOMPARE(finished.count(), 1);
		QCOMPARE(thread.getContextObject(), context);
	}
};

KV_TEST_WITHOUT_APP(ThreadWithoutAppTest)
KV_TEST(ThreadTest)
#include "tst_Thread.moc"
