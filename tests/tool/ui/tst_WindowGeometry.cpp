// Where a kept window comes back: fitted to the screens of the new start.
#include <QTest>
#include <QWindow>

#include "TestRegistry.hpp"
#include "tool/ui/WindowGeometry.hpp"

// Checks the window placement functions with tables: a slot ending in _data lays out rows, and Qt
// Test runs the slot of the same name once per row, which fetches the columns by name. Two tables
// are plain arithmetic on rectangles, without a window: one fits a saved rectangle to a list of
// screens, the other fits a window and its frame into one available area. The third needs a real
// window, since it compares window states before and after a show.
Q_DECLARE_METATYPE(std::optional<QPoint>)

class WindowGeometryTest : public QObject {
	Q_OBJECT
private slots:
	// An empty position expects a size but no place to put it. A value must have exactly its
	// column's type, hence the points wrapped in std::optional.
	void fit_data() {
		QTest::addColumn<QRect>("saved");
		QTest::addColumn<QList<QRect>>("screens");
		QTest::addColumn<QSize>("size");
		QTest::addColumn<std::optional<QPoint>>("position");
		const QRect laptop(0, 0, 1920, 1050);
		const QRect right(1920, 0, 2560, 1410);
		QTest::newRow("as it was") << QRect(100, 80, 1200, 800) << QList{laptop} << QSize(1200, 800)
		                           << std::optional(QPoint(100, 80));
		QTest::newRow("on the second screen")
		    << QRect(2100, 50, 1600, 1000) << QList{laptop, right} << QSize(1600, 1000) << std::optional(QPoint(2100, 50));
		QTest::newRow("below the minimum") << QRect(10, 10, 400, 300) << QList{laptop} << QSize(1020, 700)
		                                   << std::optional(QPoint(10, 10));
		// The screen at x 1920 is still there but smaller, so the size shrinks to 1280x720 and the
		// corner stays.
		QTest::newRow("larger than the screen now")
		    << QRect(1920, 0, 2560, 1410) << QList{laptop, QRect(1920, 0, 1280, 720)} << QSize(1280, 720)
		    << std::optional(QPoint(1920, 0));
		// Moved back just far enough: 1920 - 1200 = 720 across and 1050 - 800 = 250 down.
		QTest::newRow("its right part off the screen")
		    << QRect(1500, 300, 1200, 800) << QList{laptop} << QSize(1200, 800) << std::optional(QPoint(720, 250));
		QTest::newRow("on a screen unplugged since")
		    << QRect(2100, 50, 1600, 1000) << QList{laptop} << QSize(1600, 1000) << std::optional<QPoint>();
		// The lower 400 pixels would still overlap the laptop screen, yet no position is expected:
		// overlap alone does not keep one.
		QTest::newRow("title bar above every screen")
		    << QRect(200, -400, 1200, 800) << QList{laptop} << QSize(1200, 800) << std::optional<QPoint>();
		QTest::newRow("unplugged, and larger than what is left")
		    << QRect(1920, 0, 2560, 1410) << QList{laptop} << QSize(1920, 1050) << std::optional<QPoint>();
		// A null rectangle gives an invalid size, not the 1020x700 minimum.
		QTest::newRow("nothing kept") << QRect() << QList{laptop} << QSize() << std::optional<QPoint>();
	}
	void fit() {
		QFETCH(QRect, saved);
		QFETCH(QList<QRect>, screens);
		QFETCH(QSize, size);
		QFETCH(std::optional<QPoint>, position);
		const auto fitted = WindowGeometry::fit(saved, QSize(1020, 700), screens);
		QCOMPARE(fitted.size, size);
		QCOMPARE(fitted.framePosition.has_value(), position.has_value());
		// Reached only when both sides agree on having a value, as QCOMPARE returns from the slot
		// on failure.
		if (position) QCOMPARE(*fitted.framePosition, *position);
	}

	// Once framed, the whole frame lies in the screen's available area: a window as large as that area loses the
	// frame's size, one that only reaches past it comes back in.
	void framed_data() {
		QTest::addColumn<QRect>("geometry");
		QTest::addColumn<QMargins>("frame");
		QTest::addColumn<QRect>("available");
		QTest::addColumn<QRect>("fitted");
		const QMargins titled(1, 22, 1, 1);
		const QRect screen(0, 0, 1280, 800);
		QTest::newRow("fits") << QRect(101, 42, 1100, 700) << titled << screen << QRect(101, 42, 1100, 700);
		// 1280 - 1 - 1 = 1278 wide and 800 - 22 - 1 = 777 high.
		QTest::newRow("as large as the area")
		    << QRect(1, 22, 1280, 800) << titled << screen << QRect(1, 22, 1278, 777);
		QTest::newRow("no frame, as large as the area")
		    << QRect(0, 0, 1280, 800) << QMargins() << screen << QRect(0, 0, 1280, 800);
		// The area ends at 32 + 736 = 768; less the bottom frame of 1 and the height of 700, the
		// top lands at 67.
		QTest::newRow("below a panel, its bottom past the area")
		    << QRect(1, 90, 1200, 700) << titled << QRect(0, 32, 1366, 736) << QRect(1, 67, 1200, 700);
		QTest::newRow("on the second screen")
		    << QRect(1921, 22, 2560, 1440) << titled << QRect(1920, 0, 2560, 1440) << QRect(1921, 22, 2558, 1417);
		// 600 - 23 = 577 is under the minimum, so the height stays 700 and runs off the bottom.
		QTest::newRow("smaller screen than the minimum: title bar on it")
		    << QRect(1, 22, 1024, 600) << titled << QRect(0, 0, 1024, 600) << QRect(1, 22, 1022, 700);
	}
	void framed() {
		QFETCH(QRect, geometry);
		QFETCH(QMargins, frame);
		QFETCH(QRect, available);
		QFETCH(QRect, fitted);
		QCOMPARE(WindowGeometry::framed(geometry, frame, QSize(1020, 700), available), fitted);
	}

	// Shown again (a notification clicked, the tray's "show"), a window keeps its state; a minimized one comes back.
	void showKeepsTheState_data() {
		QTest::addColumn<Qt::WindowStates>("before");
		QTest::addColumn<Qt::WindowStates>("after");
		QTest::newRow("normal") << Qt::WindowStates() << Qt::WindowStates();
		QTest::newRow("maximized") << Qt::WindowStates(Qt::WindowMaximized) << Qt::WindowStates(Qt::WindowMaximized);
		QTest::newRow("full screen") << Qt::WindowStates(Qt::WindowFullScreen) << Qt::WindowStates(Qt::WindowFullScreen);
		QTest::newRow("minimized") << Qt::WindowStates(Qt::WindowMinimized) << Qt::WindowStates();
		QTest::newRow("minimized from maximized")
		    << (Qt::WindowMinimized | Qt::WindowMaximized) << Qt::WindowStates(Qt::WindowMaximized);
	}
	void showKeepsTheState() {
		QFETCH(Qt::WindowStates, before);
		QFETCH(Qt::WindowStates, after);
		QWindow window;
		window.resize(300, 200);
		window.setWindowStates(before);
		// Not QWindow::show(), which picks the platform's default state and could replace the one
		// just set.
		window.setVisible(true);
		WindowGeometry::show(&window);
		QCOMPARE(window.windowStates(), after);
		QVERIFY(window.isVisible());
	}
};

KV_TEST(WindowGeometryTest)
#include "tst_WindowGeometry.moc"
