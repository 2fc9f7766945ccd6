// What other threads log while the cases of a class come and go, as the shared test main passes it to Qt Test.
#include <QCoreApplication>
#include <QProcess>
#include <QTest>
#include <atomic>
#include <thread>

#include "TestRegistry.hpp"

// Many cases of many rows, each ending in the freeing of its rows, while a thread logs all along.
class ChildLogsAcrossCases : public QObject {
	Q_OBJECT
	std::atomic<bool> mStop{false};
	std::atomic<bool> mStarted{false};
	std::thread mWorker;
	static void rows() {
		QTest::addColumn<int>("value");
		for (int i = 0; i < 20; ++i)
			QTest::newRow(qPrintable(QStringLiteral("row %1 of a case with a long tag ").arg(i) + QString(40, u'x')))
			    << i;
	}
	static void check() {
		QFETCH(int, value);
		QVERIFY(value >= 0);
	}

private slots:
	void initTestCase() {
		mWorker = std::thread([this] {
			for (int i = 0; !mStop; ++i) {
				qDebug("worker line %d", i);
				mStarted = true;
				std::this_thread::yield();
			}
		});
		// On a loaded machine the thread may not run before the cases are over: its lines must overlap them.
		while (!mStarted)
			std::this_thread::yield();
	}
	void cleanupTestCase() {
		mStop = true;
		mWorker.join();
		qDebug("worker done");
	}
	// clang-format off
	void c00_data() { rows(); } void c00() { check(); } void c01_data() { rows(); } void c01() { check(); } void c02_data() { rows(); } void c02() { check(); } void c03_data() { rows(); } void c03() { check(); } void c04_data() { rows(); } void c04() { check(); }
	void c05_data() { rows(); } void c05() { check(); } void c06_data() { rows(); } void c06() { check(); } void c07_data() { rows(); } void c07() { check(); } void c08_data() { rows(); } void c08() { check(); } void c09_data() { rows(); } void c09() { check(); }
	void c10_data() { rows(); } void c10() { check(); } void c11_data() { rows(); } void c11() { check(); } void c12_data() { rows(); } void c12() { check(); } void c13_data() { rows(); } void c13() { check(); } void c14_data() { rows(); } void c14() { check(); }
	void c15_data() { rows(); } void c15() { check(); } void c16_data() { rows(); } void c16() { check(); } void c17_data() { rows(); } void c17() { check(); } void c18_data() { rows(); } void c18() { check(); } void c19_data() { rows(); } void c19() { check(); }
	void c20_data() { rows(); } void c20() { check(); } void c21_data() { rows(); } void c21() { check(); } void c22_data() { rows(); } void c22() { check(); } void c23_data() { rows(); } void c23() { check(); } void c24_data() { rows(); } void c24() { check(); }
	void c25_data() { rows(); } void c25() { check(); } void c26_data() { rows(); } void c26() { check(); } void c27_data() { rows(); } void c27() { check(); } void c28_data() { rows(); } void c28() { check(); } void c29_data() { rows(); } void c29() { check(); }
	void c30_data() { rows(); } void c30() { check(); } void c31_data() { rows(); } void c31() { check(); } void c32_data() { rows(); } void c32() { check(); } void c33_data() { rows(); } void c33() { check(); } void c34_data() { rows(); } void c34() { check(); }
	void c35_data() { rows(); } void c35() { check(); } void c36_data() { rows(); } void c36() { check(); } void c37_data() { rows(); } void c37() { check(); } void c38_data() { rows(); } void c38() { check(); } void c39_data() { rows(); } void c39() { check(); }
	// clang-format on
};

class MessageGateTest : public QObject {
	Q_OBJECT
private slots:
	// Qt Test's log reads the case and row being run, which its thread frees as each case ends: another thread's
	// message must never reach it then. The race is short, so the class runs several times.
	void anotherThreadLogsAsCasesEnd() {
		for (int run = 0; run < 8; ++run) {
			QProcess child;
			QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
			environment.insert(QStringLiteral("KV_TEST_CHILD"), QStringLiteral("1"));
			child.setProcessEnvironment(environment);
			// Every message is logged, as in a normal run (silent, Qt Test would not read the case's name).
			child.start(QCoreApplication::applicationFilePath(),
			            {QStringLiteral("ChildLogsAcrossCases"), QStringLiteral("-maxwarnings"), QStringLiteral("0")});
			QVERIFY(child.waitForFinished(60000));
			const QString out = QString::fromLocal8Bit(child.readAllStandardOutput());
			QVERIFY2(child.exitStatus() == QProcess::NormalExit,
			         qPrintable(QStringLiteral("run %1: %2").arg(run).arg(QString::fromLocal8Bit(child.readAllStandardError()).right(2000))));
			QCOMPARE(child.exitCode(), 0);
			// Every row ran (40 cases of 20 rows, and the class's start and end), and the worker's lines are in the log.
			QVERIFY2(out.contains(QStringLiteral("802 passed, 0 failed")), qPrintable(out.right(500)));
			QVERIFY(out.contains(QStringLiteral("worker line 0")));
			QVERIFY(out.contains(QStringLiteral("worker done")));
		}
	}
};

KV_TEST_WITHOUT_APP(ChildLogsAcrossCases)
KV_TEST(MessageGateTest)
#include "tst_MessageGate.moc"
