// The dotted border and the frame counter: property changes, the border's geometry and width, the counter's
// arithmetic. The animated picture: the size its frames are decoded at, its frames advancing, broken files.
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "TestRegistry.hpp"
#include "app/App.hpp"
#include "tool/ui/AnimatedPicture.hpp"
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

namespace {

QString chatFixture(const QString &name) {
	return QStringLiteral(KV_SOURCE_DIR "/tests/data/chat/") + name;
}

QByteArray chatFixtureBytes(const QString &name) {
	QFile file(chatFixture(name));
	return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Where the image descriptor of a frame of the fixtures starts: after the frame's control extension.
qsizetype gifImage(const QByteArray &gif, int frame) {
	qsizetype at = -1;
	for (int i = 0; i <= frame; ++i) {
		at = gif.indexOf("\x21\xf9\x04", at + 1);
		if (at < 0) return -1;
	}
	return at + 8;
}

} // namespace

class AnimatedPictureTest : public QObject {
	Q_OBJECT

	QTemporaryDir mDir;

	QString write(const QString &name, const QByteArray &bytes) {
		const QString path = mDir.filePath(name);
		QFile file(path);
		if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) return {};
		return path;
	}

private slots:
	// The 1000x500 animation of three frames, decoded at the size asked for, in its ratio and never above its own.
	void decodesAtTheAskedSize_data() {
		QTest::addColumn<QSize>("asked");
		QTest::addColumn<QSize>("decoded");
		QTest::newRow("none") << QSize() << QSize(1000, 500);
		QTest::newRow("0x0") << QSize(0, 0) << QSize(1000, 500);
		QTest::newRow("400x200") << QSize(400, 200) << QSize(400, 200);
		QTest::newRow("width only") << QSize(400, 0) << QSize(400, 200);
		QTest::newRow("height only") << QSize(0, 100) << QSize(200, 100);
		QTest::newRow("a square box") << QSize(95, 95) << QSize(95, 48);
		QTest::newRow("above its own") << QSize(2000, 1000) << QSize(1000, 500);
	}
	void decodesAtTheAskedSize() {
		QFETCH(QSize, asked);
		QFETCH(QSize, decoded);
		AnimatedPicture picture;
		picture.setPlaying(false);
		if (asked.isValid()) picture.setSourceSize(asked);
		QSignalSpy status(&picture, &AnimatedPicture::statusChanged);
		picture.setSource(QUrl::fromLocalFile(chatFixture(QStringLiteral("three-frames.gif"))));
		QCOMPARE(picture.getStatus(), AnimatedPicture::Ready);
		QCOMPARE(picture.currentImage().size(), decoded);
		QCOMPARE(picture.getSourceSize(), decoded);
		QCOMPARE(picture.getFrameCount(), 3);
		QCOMPARE(QSizeF(picture.implicitWidth(), picture.implicitHeight()), QSizeF(decoded));
	}

	// Asked for while it shows (the message body asks once it knows the file's size): decoded again, the frame
	// it shows drawn at the item's width in the file's ratio.
	void decodesAgainWhenAskedWhileShown() {
		AnimatedPicture picture;
		picture.setFillMode(AnimatedPicture::PreserveAspectFit);
		picture.setSource(QUrl::fromLocalFile(chatFixture(QStringLiteral("three-frames.gif"))));
		QCOMPARE(picture.getSourceSize(), QSize(1000, 500));
		QSignalSpy sizeSpy(&picture, &AnimatedPicture::sourceSizeChanged);
		picture.setSourceSize(QSize(400, 200));
		QCOMPARE(picture.currentImage().size(), QSize(400, 200));
		QCOMPARE(sizeSpy.count(), 1);
		picture.setWidth(400);
		QCOMPARE(picture.getPaintedWidth(), 400.0);
		QCOMPARE(picture.getPaintedHeight(), 200.0);
		QCOMPARE(picture.implicitHeight(), 200.0);
		// Drawn where the item is, centred, at the decoded size.
		picture.setHeight(300);
		QImage canvas(400, 300, QImage::Format_ARGB32_Premultiplied);
		canvas.fill(Qt::transparent);
		QPainter painter(&canvas);
		picture.paint(&painter);
		painter.end();
		QCOMPARE(qAlpha(canvas.pixel(200, 20)), 0);
		QVERIFY(qAlpha(canvas.pixel(200, 150)) > 0);
		QCOMPARE(qAlpha(canvas.pixel(200, 280)), 0);
		// Back to the file's own size.
		picture.resetSourceSize();
		QCOMPARE(picture.currentImage().size(), QSize(1000, 500));
	}

	// The message body asks from its handlers; asked from a frame's signal, the movie is replaced inside it.
	void asksFromItsOwnSignals_data() {
		QTest::addColumn<QString>("signal");
		QTest::newRow("status") << "status";
		QTest::newRow("source size") << "size";
		QTest::newRow("the second frame") << "frame";
	}
	void asksFromItsOwnSignals() {
		QFETCH(QString, signal);
		AnimatedPicture picture;
		const auto ask = [&picture, signal] {
			if (signal == "frame" ? picture.getCurrentFrame() == 1
			                      : picture.getStatus() == AnimatedPicture::Ready || picture.getSourceSize().width() > 0)
				picture.setSourceSize(QSize(400, 0));
		};
		if (signal == "status") connect(&picture, &AnimatedPicture::statusChanged, this, ask);
		else if (signal == "size") connect(&picture, &AnimatedPicture::sourceSizeChanged, this, ask);
		else connect(&picture, &AnimatedPicture::currentFrameChanged, this, ask);
		QSignalSpy frames(&picture, &AnimatedPicture::currentFrameChanged);
		picture.setSource(QUrl::fromLocalFile(chatFixture(QStringLiteral("three-frames.gif"))));
		QCOMPARE(picture.getStatus(), AnimatedPicture::Ready);
		if (signal == "frame") QVERIFY(frames.wait(3000));
		QCOMPARE(picture.currentImage().size(), QSize(400, 200));
		QVERIFY(frames.wait(3000));
		QCOMPARE(picture.currentImage().size(), QSize(400, 200));
		QCOMPARE(picture.getStatus(), AnimatedPicture::Ready);
	}

	// Frames advance while playing and visible, and stop otherwise.
	void framesAdvance() {
		AnimatedPicture picture;
		picture.setSourceSize(QSize(400, 200));
		QSignalSpy frames(&picture, &AnimatedPicture::currentFrameChanged);
		picture.setSource(QUrl::fromLocalFile(chatFixture(QStringLiteral("three-frames.gif"))));
		QCOMPARE(picture.getCurrentFrame(), 0);
		QList<int> seen;
		for (int i = 0; i < 3; ++i) {
			QVERIFY(frames.wait(3000));
			seen << picture.getCurrentFrame();
			QCOMPARE(picture.currentImage().size(), QSize(400, 200));
		}
		QCOMPARE(seen, (QList<int>{1, 2, 0}));
		picture.setPlaying(false);
		frames.clear();
		QVERIFY(!frames.wait(800));
		picture.setPlaying(true);
		QVERIFY(frames.wait(3000));
		picture.setVisible(false);
		frames.clear();
		QVERIFY(!frames.wait(800));
		picture.setVisible(true);
		QVERIFY(frames.wait(3000));
	}

	// What cannot be shown: an error status, nothing drawn, a line in the log, no crash.
	void brokenFilesShowNothing_data() {
		QTest::addColumn<QString>("kind");
		QTest::newRow("missing") << "missing";
		QTest::newRow("not a picture") << "garbage";
		QTest::newRow("a header alone") << "header";
		QTest::newRow("a folder") << "folder";
		QTest::newRow("too large") << "large";
		QTest::newRow("not a local file") << "remote";
	}
	void brokenFilesShowNothing() {
		QFETCH(QString, kind);
		QVERIFY(mDir.isValid());
		QUrl source;
		const QByteArray gif = chatFixtureBytes(QStringLiteral("three-frames.gif"));
		QVERIFY(gif.size() > 100);
		if (kind == "missing") source = QUrl::fromLocalFile(mDir.filePath(QStringLiteral("gone.gif")));
		else if (kind == "garbage") source = QUrl::fromLocalFile(write("garbage.gif", QByteArray(300, 'x')));
		else if (kind == "header") source = QUrl::fromLocalFile(write("header.gif", gif.left(13)));
		else if (kind == "folder") {
			QVERIFY(QDir(mDir.path()).mkpath(QStringLiteral("folder.gif")));
			source = QUrl::fromLocalFile(mDir.filePath(QStringLiteral("folder.gif")));
		} else if (kind == "large") {
			// The screen and the first image declared 30000 x 30000.
			QByteArray large = gif;
			const qsizetype image = gifImage(large, 0);
			QVERIFY(image > 0 && large[image] == char(0x2c));
			for (const qsizetype at : {qsizetype(6), image + 5}) {
				large[at] = char(0x30);
				large[at + 1] = char(0x75);
				large[at + 2] = char(0x30);
				large[at + 3] = char(0x75);
			}
			source = QUrl::fromLocalFile(write("large.gif", large));
		} else source = QUrl(QStringLiteral("https://example.org/a.gif"));
		QVERIFY(!source.isEmpty());
		QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^\\[AnimatedPicture\\] Cannot ")));
		AnimatedPicture picture;
		picture.setFillMode(AnimatedPicture::PreserveAspectFit);
		picture.setSize(QSizeF(400, 300));
		picture.setSource(source);
		QCOMPARE(picture.getStatus(), AnimatedPicture::Error);
		QVERIFY(picture.currentImage().isNull());
		QCOMPARE(picture.getPaintedWidth(), 0.0);
		QCOMPARE(picture.getPaintedHeight(), 0.0);
		QImage canvas(400, 300, QImage::Format_ARGB32_Premultiplied);
		canvas.fill(Qt::transparent);
		QPainter painter(&canvas);
		picture.paint(&painter);
		painter.end();
		QCOMPARE(canvas.pixel(200, 150), 0u);
		// Another source after a broken one shows.
		picture.setSource(QUrl::fromLocalFile(chatFixture(QStringLiteral("three-frames.gif"))));
		QCOMPARE(picture.getStatus(), AnimatedPicture::Ready);
	}

	// Damaged after its first frame: what the reader gives shows, and the picture never goes blank.
	void aDamagedAnimationKeepsWhatItShowed_data() {
		QTest::addColumn<QString>("damage");
		QTest::newRow("cut in its second frame") << "cut";
		QTest::newRow("a bad code size in its second frame") << "code";
	}
	void aDamagedAnimationKeepsWhatItShowed() {
		QFETCH(QString, damage);
		QByteArray gif = chatFixtureBytes(QStringLiteral("three-frames.gif"));
		const qsizetype second = gifImage(gif, 1);
		QVERIFY(second > 0 && gif[second] == char(0x2c));
		if (damage == "cut") gif = gif.left(second + 20);
		else gif[second + 10] = char(0x0f);
		const QString path = write(damage + ".gif", gif);
		QVERIFY(!path.isEmpty());
		AnimatedPicture picture;
		picture.setSource(QUrl::fromLocalFile(path));
		QCOMPARE(picture.getStatus(), AnimatedPicture::Ready);
		QCOMPARE(picture.currentImage().size(), QSize(1000, 500));
		for (int i = 0; i < 8; ++i) {
			QTest::qWait(200);
			QCOMPARE(picture.getStatus(), AnimatedPicture::Ready);
			QCOMPARE(picture.currentImage().size(), QSize(1000, 500));
			QVERIFY(picture.getCurrentFrame() < std::max(1, picture.getFrameCount()));
		}
		// Started again after a pause, still on its frames.
		picture.setVisible(false);
		picture.setVisible(true);
		QTest::qWait(400);
		QVERIFY(!picture.currentImage().isNull());
	}
};

KV_TEST(AnimatedPictureTest)
#include "tst_PaintedItems.moc"
