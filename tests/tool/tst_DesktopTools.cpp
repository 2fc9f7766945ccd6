// The desktop tools: nothing to list or capture offscreen, the windows of an X server under xcb, and the
// screen-saver switch that asks the system once and never outlives its object.
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include "MessageCapture.hpp"
#include "TestRegistry.hpp"
#include "platform/desktop/FakeScreenSaver.hpp"
#include "platform/desktop/XServer.hpp"
#include "tool/DesktopTools.hpp"
#include "tool/provider/WindowIconProvider.hpp"
#include "tool/provider/WindowProvider.hpp"

class DesktopToolsTest : public QObject {
	Q_OBJECT
	QProcess mBus;
	std::unique_ptr<kvtest::FakeScreenSaver> mService;

private slots:
	void initTestCase() {
		// Before any hold: the hold's connection follows the session bus address it finds then.
		if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty()) return;
		const QString address = kvtest::startSessionBus(mBus);
		QVERIFY(!address.isEmpty());
		mService = std::make_unique<kvtest::FakeScreenSaver>(address);
		QVERIFY(mService->registered());
	}
	void init() {
		if (mService) mService->reset();
	}

	void offscreenHasNothingToShare() {
		QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen"));
		kvtest::MessageCapture capture;
		QVERIFY(DesktopTools::getWindows().isEmpty());
		QVERIFY(DesktopTools::takeWindowSnapshot(12345).isNull());
		QVERIFY(DesktopTools::getWindowIcon(12345).isNull());
		QCOMPARE(capture.count(QtCriticalMsg), 0);
	}

	void displayIndexIsTheHandleValue() {
		QCOMPARE(DesktopTools::getDisplayIndex(reinterpret_cast<void *>(2)), 2);
		QCOMPARE(DesktopTools::getDisplayIndex(nullptr), 0);
	}

	void screenSaverSwitchAsksOnce() {
		if (!mService) QSKIP("dbus-daemon is not installed");
		auto tools = std::make_unique<DesktopTools>();
		QSignalSpy changed(tools.get(), &DesktopTools::screenSaverStatusChanged);
		tools->setScreenSaverStatus(true); // already true
		QCOMPARE(changed.count(), 0);
		tools->setScreenSaverStatus(false);
		tools->setScreenSaverStatus(false);
		QCOMPARE(changed.count(), 1);
		QCOMPARE(changed.first().first().toBool(), false);
		QVERIFY(!tools->getScreenSaverStatus());
		QTRY_COMPARE(mService->inhibits.size(), 1);
		QCOMPARE(mService->inhibits.first().first(), QStringLiteral("Kestrova-varno"));
		QTest::qWait(50);
		QCOMPARE(mService->inhibits.size(), 1);

		tools->setScreenSaverStatus(true);
		QCOMPARE(changed.count(), 2);
		QTRY_VERIFY(mService->active.isEmpty());
		QTest::qWait(50);
		QCOMPARE(mService->inhibits.size(), 1);
	}

	// Destroyed while it keeps the display on: the status goes back to true, with its signal, and the
	// system's hold is lifted.
	void destroyingLiftsTheHold() {
		if (!mService) QSKIP("dbus-daemon is not installed");
		auto tools = std::make_unique<DesktopTools>();
		tools->setScreenSaverStatus(false);
		QTRY_COMPARE(mService->active.size(), 1);
		QSignalSpy changed(tools.get(), &DesktopTools::screenSaverStatusChanged);
		QList<bool> statuses;
		connect(tools.get(), &DesktopTools::screenSaverStatusChanged, this,
		        [&statuses](bool status) { statuses << status; });
		tools.reset();
		QCOMPARE(statuses, QList<bool>{true});
		QTRY_VERIFY(mService->active.isEmpty());
		QCOMPARE(mService->uninhibits.size(), 1);
	}

	// Without the service the switch still works, and nothing breaks.
	void missingServiceIsHarmless() {
		if (!mService) QSKIP("dbus-daemon is not installed");
		mService.reset(); // the name leaves the bus
		kvtest::MessageCapture capture;
		DesktopTools tools;
		tools.setScreenSaverStatus(false);
		QTRY_COMPARE(capture.countContaining(QtInfoMsg, QStringLiteral("Screen saver service unavailable")), 1);
		tools.setScreenSaverStatus(true);
		QVERIFY(tools.getScreenSaverStatus());
	}

	// Under xcb, on a private X server with a client's windows (checked in a child process on that server).
	void listsAndCapturesTheWindowsOfAnXServer() {
		if (!kvtest::XServer::available()) QSKIP("Xvfb is not installed");
		kvtest::XServer server;
		QVERIFY(server.start());
		kvtest::WindowClient client;
		QVERIFY(client.start(server.display()));
		const auto child = kvtest::runChild(
		    QStringLiteral("ChildDesktopToolsX11"),
		    {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + server.display(), "KV_FIRST_WINDOW=" + QString::number(client.first),
		     "KV_SECOND_WINDOW=" + QString::number(client.second)});
		QVERIFY2(!child.crashed && child.exitCode == 0, qPrintable(child.out + child.err));
		QVERIFY2(child.out.contains("Totals: 3 passed, 0 failed, 0 skipped"), qPrintable(child.out));
	}
};

// Runs under xcb only, started by DesktopToolsTest.
class ChildDesktopToolsX11 : public QObject {
	Q_OBJECT
private slots:
	void windowsOfTheServer() {
		QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
		const qulonglong first = qEnvironmentVariable("KV_FIRST_WINDOW").toULongLong();
		const qulonglong second = qEnvironmentVariable("KV_SECOND_WINDOW").toULongLong();
		QMap<qulonglong, QString> titles;
		for (const QVariantMap &row : DesktopTools::getWindows()) {
			QCOMPARE(row.keys(), QStringList({"name", "windowId"}));
			QCOMPARE(row.value("windowId").metaType(), QMetaType::fromType<qulonglong>());
			titles.insert(row.value("windowId").toULongLong(), row.value("name").toString());
		}
		QCOMPARE(titles.value(first), QStringLiteral("Kestrova test window one"));
		QCOMPARE(titles.value(second), QStringLiteral("Kestrova test window two"));

		const QImage one = DesktopTools::takeWindowSnapshot(first);
		QCOMPARE(one.size(), QSize(120, 80));
		QCOMPARE(one.pixel(10, 10), qRgb(255, 0, 0));
		QCOMPARE(DesktopTools::takeWindowSnapshot(second).pixel(10, 10), qRgb(0, 0, 255));

		// Through the providers, as the sharing picker asks for them.
		QSize size;
		const QImage preview = WindowProvider().requestImage(QString::number(first), &size, QSize(60, 60));
		QCOMPARE(size, QSize(60, 40));
		QCOMPARE(preview.size(), size);
		const QImage icon = WindowIconProvider().requestImage(QString::number(first), &size, QSize(30, 30));
		QCOMPARE(icon.size(), QSize(30, 30));

		kvtest::MessageCapture capture;
		QVERIFY(DesktopTools::takeWindowSnapshot(0x3fffff0).isNull());
		QCOMPARE(capture.countContaining(QtCriticalMsg, QStringLiteral("[DesktopTools] Cannot get window size")), 1);
	}
};

KV_TEST(DesktopToolsTest)
KV_TEST(ChildDesktopToolsX11)
#include "tst_DesktopTools.moc"
