// The string bridge to the SDK and the hop that waits for the SDK thread.
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSemaphore>
#include <QTest>
#include <QTimer>

#include "MessageCapture.hpp"
#include "RunOn.hpp"
#include "TestRegistry.hpp"
#include "app/App.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/Thread.hpp"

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

	void waitingHopKeepsTheUiAliveUntilTheWorkRan() {
		// The SDK thread is held a while, so that the UI thread must wait and keep handling its events.
		QSemaphore hold;
		QMetaObject::invokeMethod(sdkContext(), [&hold] { hold.acquire(); }, Qt::QueuedConnection);
		bool timerFired = false;
		QTimer::singleShot(0, this, [&timerFired, &hold] {
			timerFired = true;
			hold.release();
		});
		std::atomic<bool> ranOnSdkThread{false};
		QVERIFY(Utils::runOnSdkThreadAndWait([&ranOnSdkThread] { ranOnSdkThread = Thread::isSdkThread(); }, 5000));
		QVERIFY(timerFired);
		QVERIFY(ranOnSdkThread.load());
	}

	void waitingHopGivesUpWhenTheSdkThreadDoesNotAnswer() {
		kvtest::MessageCapture capture;
		QSemaphore hold, finished;
		QMetaObject::invokeMethod(sdkContext(), [&hold] { hold.acquire(); }, Qt::QueuedConnection);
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
