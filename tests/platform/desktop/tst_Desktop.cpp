// The desktop layer against a real X server (Xvfb) with a client's windows, and the screen-saver hold
// against a fake freedesktop service on a private session bus.
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <kvdesktop/desktop.hh>
#include <xcb/xcb.h>

#include "TestRegistry.hpp"
#include "XServer.hpp"
#include "platform/desktop/FakeScreenSaver.hpp"

// Cases share one Xvfb, one client and one xcb connection, all set up in initTestCase. Qt Test
// runs the slots in the order they are declared, and the last case stops the client, so a case
// that needs the client's windows has to stand before it.
class DesktopX11Test : public QObject {
	Q_OBJECT
	kvtest::XServer mServer;
	// Declared after mServer and so destroyed before it: the client is stopped while its server
	// still runs.
	kvtest::WindowClient mClient;
	xcb_connection_t *mConnection = nullptr;

	// The result points into rows and is valid only as long as that list; on a temporary list it
	// can only be tested for null.
	const kvdesktop::WindowRow *find(const QList<kvdesktop::WindowRow> &rows, quint64 handle) {
		for (const auto &row : rows)
			if (row.handle == handle) return &row;
		return nullptr;
	}

private slots:
	void initTestCase() {
		if (!kvtest::XServer::available()) QSKIP("Xvfb is not installed");
		QVERIFY(mServer.start());
		QVERIFY(mClient.start(mServer.display()));
		mConnection = xcb_connect(mServer.display().toLatin1().constData(), nullptr);
		// xcb_connect reports failure through the connection's error state, not through a null
		// pointer.
		QVERIFY(!xcb_connection_has_error(mConnection));
	}
	void cleanupTestCase() {
		// Still null when initTestCase skipped or failed before connecting.
		if (mConnection) xcb_disconnect(mConnection);
	}

	// Mapped windows with a title are listed; unmapped ones and those without a title are not.
	void listsTheMappedWindowsThatHaveATitle() {
		const auto rows = kvdesktop::x11::listWindows(mConnection);
		QStringList titles;
		for (const auto &row : rows)
			titles << row.title.left(40);
		// Of the client's five windows three qualify: one, two and the long title.
		QCOMPARE(rows.size(), 3);
		QVERIFY(find(rows, mClient.first));
		QCOMPARE(find(rows, mClient.first)->title, QStringLiteral("Kestrova test window one"));
		QCOMPARE(find(rows, mClient.second)->title, QStringLiteral("Kestrova test window two"));
		QVERIFY(!titles.contains(QStringLiteral("Kestrova hidden window")));
		QVERIFY(!titles.contains(QString()));
		// The long title is cut as a 1024-unit buffer would cut it.
		bool longFound = false;
		for (const auto &row : rows)
			if (row.title.startsWith(QLatin1Char('x'))) {
				longFound = true;
				// 2000 characters come back as 1023, which leaves one unit of the 1024 for the
				// terminator.
				QCOMPARE(row.title, QString(1023, QLatin1Char('x')));
			}
		QVERIFY(longFound);
	}

	void capturesEachWindowAtItsSize() {
		const auto one = kvdesktop::x11::captureWindow(mConnection, mClient.first);
		QVERIFY2(one.failure.isEmpty(), qPrintable(one.failure));
		QCOMPARE(one.image.size(), QSize(120, 80));
		// The client draws nothing itself; this red is the background the server painted when it
		// mapped the window.
		QCOMPARE(one.image.pixel(60, 40), qRgb(255, 0, 0));
		const auto two = kvdesktop::x11::captureWindow(mConnection, mClient.second);
		QCOMPARE(two.image.size(), QSize(120, 80));
		QCOMPARE(two.image.pixel(5, 5), qRgb(0, 0, 255));
	}

	// The largest well-formed icon wins; a truncated entry after it is ignored, and a window without icons
	// has none.
	void readsTheLargestIcon() {
		const QImage icon = kvdesktop::x11::windowIcon(mConnection, mClient.first);
		QCOMPARE(icon.size(), QSize(3, 3));
		// The truncated entry claims 1000 x 1000 but carries one pixel, so a choice by claimed
		// size alone would take it. Alpha 0x80 has to survive too: an opaque copy would read
		// 0xffff0000.
		QCOMPARE(icon.pixel(1, 1), 0x80ff0000u);
		QVERIFY(kvdesktop::x11::windowIcon(mConnection, mClient.second).isNull());
	}

	void handlesThatNameNoWindowGiveNothing_data() {
		QTest::addColumn<quint64>("handle");
		QTest::newRow("zero") << quint64(0);
		// X ids have 32 bits; cut to that width, this handle would become 0.
		QTest::newRow("above 32 bits") << (quint64(1) << 40);
		QTest::newRow("unused id") << quint64(0x3fffff0);
	}
	void handlesThatNameNoWindowGiveNothing() {
		QFETCH(quint64, handle);
		const auto capture = kvdesktop::x11::captureWindow(mConnection, handle);
		QVERIFY(capture.image.isNull());
		QCOMPARE(capture.failure, QStringLiteral("Cannot get window size"));
		QVERIFY(kvdesktop::x11::windowIcon(mConnection, handle).isNull());
		QVERIFY(!kvdesktop::x11::setBackground(mConnection, handle, qRgb(250, 250, 250)));
		// A request on a bad window is a protocol error and leaves the connection usable; this
		// reports only a broken connection, which would spoil the cases that follow.
		QVERIFY(!xcb_connection_has_error(mConnection));
	}

	// A window that has drawn nothing yet shows its background as it maps, and a new one once exposed again.
	void aWindowShowsItsBackgroundBeforeItDraws() {
		const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(mConnection)).data;
		const xcb_window_t window = xcb_generate_id(mConnection);
		// Without a background the server paints nothing on mapping, so the colour checked below
		// has to come from setBackground.
		const uint32_t none = XCB_BACK_PIXMAP_NONE;
		// Spans x 300 to 364 and y 200 to 248, below the client's windows, which end at y 90, so
		// nothing covers it.
		xcb_create_window(mConnection, XCB_COPY_FROM_PARENT, window, screen->root, 300, 200, 64, 48, 0,
		                  XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXMAP, &none);
		QVERIFY(kvdesktop::x11::setBackground(mConnection, window, qRgb(0xf4, 0x6b, 0x12)));
		xcb_map_window(mConnection, window);
		auto shown = kvdesktop::x11::captureWindow(mConnection, window);
		QVERIFY2(shown.failure.isEmpty(), qPrintable(shown.failure));
		QCOMPARE(shown.image.pixel(32, 24), qRgb(0xf4, 0x6b, 0x12));
		QVERIFY(kvdesktop::x11::setBackground(mConnection, window, qRgb(0x20, 0x40, 0x60)));
		// A new background attribute does not repaint what is on screen. Clearing does; width and
		// height 0 reach to the window's far edges, and the 1 asks for expose events.
		xcb_clear_area(mConnection, 1, window, 0, 0, 0, 0);
		shown = kvdesktop::x11::captureWindow(mConnection, window);
		QCOMPARE(shown.image.pixel(5, 5), qRgb(0x20, 0x40, 0x60));
		xcb_destroy_window(mConnection, window);
		QVERIFY(!xcb_connection_has_error(mConnection));
	}

	// Runs last: the client goes, and its windows with it.
	void windowsOfAClientThatLeftAreGone() {
		mClient.stop();
		// The server notices the closed connection in its own time, so the list is polled.
		// mClient.first keeps its value after stop().
		QTRY_VERIFY(!find(kvdesktop::x11::listWindows(mConnection), mClient.first));
		QCOMPARE(kvdesktop::x11::captureWindow(mConnection, mClient.first).failure,
		         QStringLiteral("Cannot get window size"));
		QVERIFY(!xcb_connection_has_error(mConnection));
	}
};

// Runs the inhibitor against a service living in this same thread. Its slots run only while events
// are processed, so results are awaited with QTRY macros or qWait; a plain check right after
// hold() would see nothing yet.
class ScreenSaverInhibitorTest : public QObject {
	Q_OBJECT
	QProcess mBus;
	// Destroyed before mBus, so the service leaves the bus while the daemon still runs.
	std::unique_ptr<kvtest::FakeScreenSaver> mService;

private slots:
	void initTestCase() {
		if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
			QSKIP("dbus-daemon is not installed");
		const QString address = kvtest::startSessionBus(mBus);
		QVERIFY(!address.isEmpty());
		mService = std::make_unique<kvtest::FakeScreenSaver>(address);
		QVERIFY(mService->registered());
	}
	void init() {
		// lastCookie is not reset: cookies keep rising across cases, so compare with lastCookie,
		// not with a fixed number.
		mService->reset();
	}

	void holdTwiceInhibitsOnceAndDestroyingReleases() {
		{
			kvdesktop::ScreenSaverInhibitor inhibitor(QStringLiteral("Kestrova-varno"), QStringLiteral("Full screen"));
			inhibitor.hold();
			inhibitor.hold();
			QVERIFY(inhibitor.isHeld());
			QTRY_COMPARE(mService->inhibits.size(), 1);
			QCOMPARE(mService->inhibits.first(), QStringList({"Kestrova-varno", "Full screen"}));
			// The wait above ends at the first request; this leaves time for a wrongly sent second
			// one to arrive.
			QTest::qWait(50);
			QCOMPARE(mService->inhibits.size(), 1);
			QVERIFY(mService->uninhibits.isEmpty());
		}
		QTRY_COMPARE(mService->uninhibits, QList<uint>({mService->lastCookie}));
		QVERIFY(mService->active.isEmpty());
	}

	// Released before the service answered: the cookie is given back as soon as it arrives.
	void releaseBeforeTheAnswerStillLiftsTheHold() {
		{
			kvdesktop::ScreenSaverInhibitor inhibitor(QStringLiteral("Kestrova-varno"), QStringLiteral("Full screen"));
			inhibitor.hold();
			// No events ran since hold(), so the service has not answered yet. The inhibitor is
			// also destroyed before the answer, and the cookie must be given back all the same.
			inhibitor.release();
			QVERIFY(!inhibitor.isHeld());
		}
		QTRY_COMPARE(mService->inhibits.size(), 1);
		QTRY_COMPARE(mService->uninhibits.size(), 1);
		// UnInhibit with a wrong cookie would also count above, but would leave the real one in
		// active.
		QVERIFY(mService->active.isEmpty());
	}

	void holdReleaseHoldKeepsOneActiveRequest() {
		kvdesktop::ScreenSaverInhibitor inhibitor(QStringLiteral("Kestrova-varno"), QStringLiteral("Full screen"));
		inhibitor.hold();
		QTRY_COMPARE(mService->active.size(), 1);
		inhibitor.release();
		QTRY_VERIFY(mService->active.isEmpty());
		inhibitor.hold();
		inhibitor.release();
		inhibitor.hold();
		// One request from the first hold and one for the hold, release, hold run make 2; a
		// request for each hold would make 3.
		QTRY_COMPARE(mService->inhibits.size(), 2);
		QTest::qWait(50);
		QCOMPARE(mService->active.size(), 1);
	}
};

KV_TEST(DesktopX11Test)
KV_TEST(ScreenSaverInhibitorTest)
#include "tst_Desktop.moc"
