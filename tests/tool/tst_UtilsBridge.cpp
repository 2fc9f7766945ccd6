// The string bridge to the SDK and the hop that waits for the SDK thread.
#include <QElapsedTimer>
#include <mutex>
#include <QRandomGenerator>
#include <QSemaphore>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <thread>

#include "CpuTime.hpp"
#include "MessageCapture.hpp"
#include "RunOn.hpp"
#include "TestRegistry.hpp"
#include "app/App.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/Thread.hpp"
#include "tool/thread/WaitedCall.hpp"

class UtilsBridgeTest : public QObject {
	Q_OBJECT
	QObject *sdkContext() {
		return App::getSdkThread()->getContextObject();
	}

private slots:
	void textsCrossAsUtf8() {
		QCOMPARE(Utils::toSdkString(QStringLiteral("é")), std::string("\xC3\xA9"));
		QCOMPARE(Utils::fromSdkString("\xC3\xA9"), QStringLiteral("é"));
		QCOMPARE(Utils::toSdkString(QString()), std::string());
		QVERIFY(Utils::fromSdkString(std::string()).isEmpty());
		// Outside the basic plane: four bytes, one code point.
		QCOMPARE(Utils::toSdkString(QString::fromUcs4(U"\U0001F600")), std::string("\xF0\x9F\x98\x80"));
	}

	void malformedBytesBecomeReplacementCharacters_data() {
		QTest::addColumn<QByteArray>("bytes");
		QTest::addColumn<QString>("expected");
		const QChar bad(0xFFFD);
		QTest::newRow("lone continuation") << QByteArray("a\x80z") << QStringLiteral("a") + bad + QStringLiteral("z");
		QTest::newRow("cut sequence at end") << QByteArray("ab\xC3") << QStringLiteral("ab") + bad;
		QTest::newRow("latin-1 byte") << QByteArray("caf\xE9!") << QStringLiteral("caf") + bad + QStringLiteral("!");
		QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << QString(bad) + bad;
	}
	void malformedBytesBecomeReplacementCharacters() {
		QFETCH(QByteArray, bytes);
		QFETCH(QString, expected);
		const QString decoded = Utils::fromSdkString(bytes.toStdString());
		QCOMPARE(decoded, expected);
	}

	void randomTextRoundTripsExactly() {
		auto *random = QRandomGenerator::global();
		for (int round = 0; round < 200; ++round) {
			std::u32string points;
			const int length = random->bounded(64);
			for (int i = 0; i < length; ++i) {
				char32_t point = random->bounded(0x110000);
				if (point >= 0xD800 && point <= 0xDFFF) point -= 0x800; // no lone surrogates: not text
				points.push_back(point);
			}
			const QString text = QString::fromUcs4(points.data(), qsizetype(points.size()));
			const std::string bytes = Utils::toSdkString(text);
			QCOMPARE(QString::fromUtf8(bytes.data(), qsizetype(bytes.size())).toUcs4(), text.toUcs4());
			QCOMPARE(Utils::fromSdkString(bytes), text);
		}
	}

	void logTemplateLeavesOnePlaceholder() {
		QCOMPARE(Utils::logTemplate(), QStringLiteral("[Utils]: %1"));
		QCOMPARE(Utils::logTemplate().arg(QStringLiteral("done")), QStringLiteral("[Utils]: done"));
	}

	void waitingHopRunsAtOnceOnTheSdkThread() {
		const bool ranInline = kvtest::runOn(sdkContext(), [] {
			bool ran = false;
			const bool ok = Utils::runOnSdkThreadAndWait([&ran] { ran = Thread::isSdkThread(); });
			return ok && ran;
		});
		QVERIFY(ranInline);
	}

	// The caller blocks: no event of its thread is handled meanwhile (nothing re-enters it) and no CPU is spent.
	void waitingHopBlocksWithoutHandlingEvents() {
		QSemaphore hold;
		Thread::postToSdk([&hold] { hold.acquire(); });
		std::thread freer([&hold] {
			std::this_thread::sleep_for(std::chrono::milliseconds(300));
			hold.release();
		});
		bool timerFired = false;
		QTimer::singleShot(0, this, [&timerFired] { timerFired = true; });
		std::atomic<bool> ranOnSdkThread{false};
		const qint64 cpuBefore = kvtest::threadCpuMs();
		QVERIFY(Utils::runOnSdkThreadAndWait([&ranOnSdkThread] { ranOnSdkThread = Thread::isSdkThread(); }, 10000));
		const qint64 cpu = kvtest::threadCpuMs() - cpuBefore;
		freer.join();
		QVERIFY(ranOnSdkThread.load());
		QVERIFY(!timerFired);
		QVERIFY2(cpu < 100, qPrintable(QString::number(cpu))); // a spinning wait would burn about 300 ms
		QTRY_VERIFY(timerFired);
	}

	// A target whose thread does not run, or no target at all: the work is dropped at once.
	void waitedCallRefusal() {
		QThread stopped;
		QObject target;
		target.moveToThread(&stopped);
		bool ran = false;
		QElapsedTimer clock;
		clock.start();
		QCOMPARE(WaitedCall::run(&target, [&ran] { ran = true; }, 5000), WaitedCall::Outcome::Refused);
		QCOMPARE(WaitedCall::run(nullptr, [&ran] { ran = true; }, 5000), WaitedCall::Outcome::Refused);
		QVERIFY(clock.elapsed() < 2000);
		QVERIFY(!ran);
		target.moveToThread(thread());
	}

	// A stuck thread costs one wait: later calls queue their work behind the late one without waiting, in order,
	// until it ran; then calls wait again. A work dropped with its target counts no longer.
	void waitedCallWaitsOncePerStall() {
		QThread worker;
		worker.start();
		auto *target = new QObject;
		target->moveToThread(&worker);
		QSemaphore hold;
		postHandingOver(target, [&hold] { hold.acquire(); });
		QList<int> order;
		std::mutex orderMutex;
		auto step = [&](int n) {
			return [&, n] {
				std::lock_guard lock(orderMutex);
				order << n;
			};
		};
		QCOMPARE(WaitedCall::run(target, step(1), 100), WaitedCall::Outcome::TimedOut);
		QElapsedTimer clock;
		clock.start();
		QCOMPARE(WaitedCall::run(target, step(2), 5000), WaitedCall::Outcome::NotWaited);
		QCOMPARE(WaitedCall::run(target, step(3), 5000), WaitedCall::Outcome::NotWaited);
		// Neither waited its five seconds: the stalled target is not waited for again.
		QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
		hold.release();
		QTRY_VERIFY([&] {
			std::lock_guard lock(orderMutex);
			return order.size() == 3;
		}());
		QCOMPARE(order, (QList<int>{1, 2, 3}));
		QCOMPARE(WaitedCall::run(target, step(4), 5000), WaitedCall::Outcome::Done);

		// Stuck again, and the target is deleted before the late work ran: the work goes with it, and the next
		// call waits again.
		postHandingOver(target, [&hold] { hold.acquire(); });
		std::atomic<bool> deleted{false};
		postHandingOver(target, [target, &deleted] {
			delete target;
			deleted = true;
		});
		QCOMPARE(WaitedCall::run(target, step(5), 100), WaitedCall::Outcome::TimedOut);
		hold.release();
		QTRY_VERIFY(deleted.load());
		worker.quit();
		QVERIFY(worker.wait(5000));
		QThread other;
		other.start();
		QObject otherTarget;
		otherTarget.moveToThread(&other);
		QCOMPARE(WaitedCall::run(&otherTarget, step(6), 5000), WaitedCall::Outcome::Done);
		QCOMPARE(order, (QList<int>{1, 2, 3, 4, 6}));
		otherTarget.moveToThread(nullptr);
		other.quit();
		QVERIFY(other.wait(5000));
	}

	void waitingHopGivesUpWhenTheSdkThreadDoesNotAnswer() {
		kvtest::MessageCapture capture;
		QSemaphore hold, finished;
		Thread::postToSdk([&hold] { hold.acquire(); });
		std::atomic<int> runs{0};
		QElapsedTimer clock;
		clock.start();
		const bool answered = Utils::runOnSdkThreadAndWait(
		    [&runs, &finished] {
			    ++runs;
			    finished.release();
		    },
		    200);
		QVERIFY(!answered);
		QVERIFY(clock.elapsed() < 3000);
		QCOMPARE(capture.countContaining(QtWarningMsg, "did not answer within 200 ms"), 1);
		// The work still runs once the SDK thread is free again, with nobody waiting for it.
		hold.release();
		QVERIFY(finished.tryAcquire(1, 5000));
		QCOMPARE(runs.load(), 1);
	}
};

KV_TEST(UtilsBridgeTest)
#include "tst_UtilsBridge.moc"
