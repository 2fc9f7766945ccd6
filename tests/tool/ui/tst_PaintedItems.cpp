// The dotted border and the frame counter: property changes, the border's geometry and width, the counter's
// arithmetic.
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include "TestRegistry.hpp"
#include "app/App.hpp"
#include "tool/ui/DashRectangle.hpp"
#include "tool/ui/FPSCounter.hpp"

namespace {

// The border painted into a transparent picture larger than the item.
QImage paint(DashRectangle &item) {
	QImage image(200, 120, QImage::Format_ARGB32_Premultiplied);
	image.fill(Qt::transparent);
	QPainter painter(&image);
	item.paint(&painter);
	return image;
}

int rightmostPaintedColumn(const QImage &image) {
	for (int x = image.width() - 1; x >= 0; --x)
		for (int y = 0; y < image.height(); ++y)
			if (qAlpha(image.pixel(x, y))) return x;
	return -1;
}

// The thickest run of painted rows across the bottom edge.
int bottomEdgeThickness(const QImage &image, int edge) {
	int thickest = 0;
	for (int x = 20; x < 80; ++x) {
		int run = 0;
		for (int y = edge - 6; y <= edge + 6; ++y)
			if (qAlpha(image.pixel(x, y))) ++run;
		thickest = std::max(thickest, run);
	}
	return thickest;
}

} // namespace

class FPSCounterTest : public QObject {
	Q_OBJECT

	static void paintAt(FPSCounter &counter, qint64 now) {
		counter.recalculateFPS(now);
	}

private slots:
	void radiusAndColourChangesRepaint_data() {
		QTest::addColumn<float>("radius");
		QTest::addColumn<bool>("changed");
		QTest::newRow("same") << 0.0f << false;
		QTest::newRow("other") << 20.0f << true;
		QTest::newRow("NaN") << std::numeric_limits<float>::quiet_NaN() << true;
	}
	void radiusAndColourChangesRepaint() {
		QFETCH(float, radius);
		QFETCH(bool, changed);
		DashRectangle item;
		QSignalSpy radiusSpy(&item, &DashRectangle::radiusChanged);
		item.setRadius(radius);
		QCOMPARE(radiusSpy.count(), changed ? 1 : 0);
		if (std::isnan(radius)) {
			item.setRadius(radius); // NaN never equals itself
			QCOMPARE(radiusSpy.count(), 2);
		}
		QSignalSpy colorSpy(&item, &DashRectangle::colorChanged);
		item.setColor(Qt::red);
		item.setColor(Qt::red);
		QCOMPARE(colorSpy.count(), 1);
	}

	// Width 100.9 draws as 100; the pen is 4 pixels times the screen ratio.
	void borderGeometry_data() {
		QTest::addColumn<qreal>("width");
		QTest::addColumn<float>("ratio");
		QTest::addColumn<int>("right");
		QTest::addColumn<int>("thickness");
		QTest::newRow("100") << qreal(100) << 1.0f << 101 << 4;
		QTest::newRow("100.9") << qreal(100.9) << 1.0f << 101 << 4;
		QTest::newRow("ratio 1.5") << qreal(100) << 1.5f << 102 << 6;
	}
	void borderGeometry() {
		QFETCH(qreal, width);
		QFETCH(float, ratio);
		QFETCH(int, right);
		QFETCH(int, thickness);
		const float saved = App::instance()->getScreenRatio();
		App::instance()->setScreenRatio(ratio);
		DashRectangle item;
		item.setSize(QSizeF(width, 50));
		item.setColor(Qt::black);
		const QImage image = paint(item);
		App::instance()->setScreenRatio(saved);
		QCOMPARE(rightmostPaintedColumn(image), right);
		QCOMPARE(bottomEdgeThickness(image, 50), thickness);
		// Dotted: the edge has gaps.
		int gaps = 0;
		for (int x = 20; x < 80; ++x)
			if (!qAlpha(image.pixel(x, 50))) ++gaps;
		QVERIFY(gaps > 10);
	}

	void firstPaintCountsOne() {
		FPSCounter counter;
		QSignalSpy spy(&counter, &FPSCounter::fpsChanged);
		paintAt(counter, 1'000'000);
		QCOMPARE(counter.fps(), 0);
		QCOMPARE(spy.count(), 1);
		QCOMPARE(spy.first().first().toInt(), 0);
	}

	// 60 paints within a second, then 61 and 61: fps 60 (notified), then 61 without a signal.
	void signalFollowsTheCountNotTheAverage() {
		FPSCounter counter;
		for (int i = 0; i < 60; ++i)
			paintAt(counter, 10'000 + i);
		QSignalSpy spy(&counter, &FPSCounter::fpsChanged);
		paintAt(counter, 10'060); // 61 stamps
		QCOMPARE(counter.fps(), 60);
		QCOMPARE(spy.count(), 1);
		QCOMPARE(spy.last().first().toInt(), 60);
		paintAt(counter, 11'001); // the first stamp drops: 61 again
		QCOMPARE(counter.fps(), 61);
		QCOMPARE(counter.property("fps").toInt(), 61);
		QCOMPARE(spy.count(), 1);
	}

	// A stamp exactly one second old still counts; an older one does not.
	void windowIsOneSecondInclusive_data() {
		QTest::addColumn<qint64>("second");
		QTest::addColumn<int>("count");
		QTest::newRow("999 ms") << qint64(999) << 2;
		QTest::newRow("1000 ms") << qint64(1000) << 2;
		QTest::newRow("1001 ms") << qint64(1001) << 1;
		QTest::newRow("a pause") << qint64(60'000) << 1;
	}
	void windowIsOneSecondInclusive() {
		QFETCH(qint64, second);
		QFETCH(int, count);
		FPSCounter counter;
		paintAt(counter, 0);
		paintAt(counter, second);
		QCOMPARE(counter.fps(), (count + 1) / 2);
	}

	void hiddenCounterRecordsNothing() {
		FPSCounter counter;
		counter.setVisible(false);
		QSignalSpy spy(&counter, &FPSCounter::fpsChanged);
		QImage image(10, 10, QImage::Format_ARGB32);
		QPainter painter(&image);
		counter.paint(&painter);
		counter.paint(&painter);
		QCOMPARE(spy.count(), 0);
		QCOMPARE(counter.fps(), 0);
		counter.setVisible(true);
		counter.paint(&painter);
		QCOMPARE(spy.count(), 1);
	}
};

KV_TEST(FPSCounterTest)
#include "tst_PaintedItems.moc"
