// The image providers: resource pictures with their fallback, avatars kept inside their folder, screen and
// window placeholders, and thumbnails (fit, cut, orientation, transparency, bounded decoding).
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPainter>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <atomic>
#include <thread>
#include <kestrova/sim.hh>

#include "MessageCapture.hpp"
#include "Pictures.hpp"
#include "TestRegistry.hpp"
#include "app/AppFixture.hpp"
#include "tool/paths/AppPaths.hpp"
#include "tool/provider/AvatarProvider.hpp"
#include "tool/provider/EmojiProvider.hpp"
#include "tool/provider/ImageProvider.hpp"
#include "tool/provider/ScreenProvider.hpp"
#include "tool/provider/ThumbnailProvider.hpp"
#include "model/setting/SettingsModel.hpp"
#include "tool/provider/WindowIconProvider.hpp"
#include "tool/provider/WindowProvider.hpp"

namespace {

// Loaded without a size. The missing-resource tests ask for 24 x 24 and still compare with this
// picture, so the fallback comes at its own size.
QImage fallback() {
	return QImage(QStringLiteral(":/data/image/warning-circle.svg"));
}

// A picture of four coloured quarters: red top-left, green top-right, blue bottom-left, yellow bottom-right.
QImage quarters(const QSize &size) {
	QImage image(size, QImage::Format_RGB32);
	QPainter painter(&image);
	// Integer halves: the right and bottom quarters take the odd pixel. A side of 1 gives a half
	// of 0, so a 1 x 100000 picture has no red at all and starts with green, and a 100000 x 1
	// picture starts with blue.
	const int w = size.width() / 2, h = size.height() / 2;
	painter.fillRect(0, 0, w, h, Qt::red);
	painter.fillRect(w, 0, size.width() - w, h, Qt::green);
	painter.fillRect(0, h, w, size.height() - h, Qt::blue);
	painter.fillRect(w, h, size.width() - w, size.height() - h, Qt::yellow);
	return image;
}

// JPEG bytes with an Exif block holding only the orientation (0: no Exif block).
QByteArray jpeg(const QImage &image, int orientation) {
	QByteArray bytes;
	QBuffer buffer(&bytes);
	buffer.open(QIODevice::WriteOnly);
	image.save(&buffer, "JPEG", 95);
	if (orientation == 0) return bytes;
	// The block is assembled by hand, so that it holds one entry and the tests decide its value.
	QByteArray tiff = QByteArray::fromHex("49492a0008000000" // little-endian TIFF, first directory at 8
	                                      "0100"             // one entry
	                                      "1201030001000000" // tag 274, SHORT, one value
	);
	// The value is a little-endian SHORT in a four-byte field: this is its low byte, and the three
	// zero bytes that follow are the high byte and the padding. One byte is enough for the
	// orientations 1 to 8.
	tiff += char(orientation);
	tiff += QByteArray::fromHex("000000" "00000000"); // value padding; no next directory
	// The two zero bytes are added apart because a plain C string would end at the first of them.
	const QByteArray payload = QByteArray("Exif", 4) + QByteArray(2, '\0') + tiff;
	QByteArray segment = QByteArray::fromHex("ffe1");
	// The segment length is big-endian and counts its own two bytes but not the marker. Here the
	// TIFF part has 26 bytes and the payload 4 + 2 + 26 = 32, so the length is 34, written as 00
	// 22.
	segment += char((payload.size() + 2) >> 8);
	segment += char((payload.size() + 2) & 0xff);
	// The first two bytes are the start-of-image marker, which must stay in front. The Exif
	// segment goes directly behind it, before everything the JPEG writer produced.
	return bytes.left(2) + segment + payload + bytes.mid(2);
}

// False when the file cannot be opened or is written only in part. Truncating matters because
// table rows reuse a file name, and a shorter content would otherwise keep the tail of the
// previous one.
bool write(const QString &path, const QByteArray &bytes) {
	QFile file(path);
	return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Runs one request and reads the picture at once, without waiting for a signal: the response
// already holds its result when it is returned. The 10 x 10 asked for does not shape the result,
// as callers expect sizes such as 285 x 150. The response is declared after the provider and so is
// destroyed before it.
QImage thumbnail(const QString &path) {
	ThumbnailProvider provider;
	std::unique_ptr<QQuickImageResponse> response(provider.requestImageResponse(path, QSize(10, 10)));
	return static_cast<ThumbnailAsyncImageResponse *>(response.get())->image();
}

// Colours compared loosely: JPEG and smooth scaling move them a little.
bool near(QRgb a, QColor b) {
	// Two different quarter colours differ by 255 in at least one channel, so a tolerance of 40
	// cannot mix them up: red against yellow already fails on green. Alpha is not compared.
	return qAbs(qRed(a) - b.red()) < 40 && qAbs(qGreen(a) - b.green()) < 40 && qAbs(qBlue(a) - b.blue()) < 40;
}

} // namespace

// Calls the providers directly, except in one test that goes through a QML engine. Files are made
// in mDir, which lives as long as the test object, so a file written for one row is still there
// for the next and is overwritten under the same name.
class ImageProvidersTest : public QObject {
	Q_OBJECT
	QTemporaryDir mDir;

	QString path(const QString &name) const {
		return mDir.filePath(name);
	}

private slots:
	void resourcePictures_data() {
		QTest::addColumn<bool>("emoji");
		QTest::addColumn<QString>("id");
		QTest::addColumn<QSize>("requested");
		QTest::addColumn<QSize>("expected");
		QTest::newRow("svg at 24x24") << false << "warning-circle.svg" << QSize(24, 24) << QSize(24, 24);
		// Not square on purpose: the picture must have exactly the size asked for, not the largest
		// square that fits.
		QTest::newRow("svg at 100x40") << false << "warning-circle.svg" << QSize(100, 40) << QSize(100, 40);
		QTest::newRow("emoji svg at 32x32") << true << "icons/smiley.svg" << QSize(32, 32) << QSize(32, 32);
	}
	void resourcePictures() {
		QFETCH(bool, emoji);
		QFETCH(QString, id);
		QFETCH(QSize, requested);
		QFETCH(QSize, expected);
		// The emoji set may not hold this icon. Any svg of the set will do, so the first one takes
		// its place, and an empty set is a failure.
		if (emoji && !QFile::exists(":/data/emoji/" + id)) {
			const QStringList icons = QDir(":/data/emoji/icons").entryList({"*.svg"});
			QVERIFY(!icons.isEmpty());
			id = "icons/" + icons.first();
		}
		// The provider is a temporary that is gone after this statement, so the response has to
		// stand on its own from here on.
		std::unique_ptr<QQuickImageResponse> response(
		    emoji ? EmojiProvider().requestImageResponse(id, requested)
		          : ImageProvider().requestImageResponse(id, requested));
		const QImage image = emoji ? static_cast<EmojiAsyncImageResponse *>(response.get())->image()
		                           : static_cast<ImageAsyncImageResponse *>(response.get())->image();
		QCOMPARE(image.size(), expected);
		QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
		QCOMPARE(qAlpha(image.pixel(0, 0)), 0); // transparent background
		// textureFactory hands over a new object that the caller must delete.
		std::unique_ptr<QQuickTextureFactory> texture(response->textureFactory());
		QCOMPARE(texture->textureSize(), expected);
	}

	// Without a requested size an svg has its own size times the primary screen's ratio.
	void svgWithoutSizeFollowsTheScreenRatio() {
		// QSize() is invalid, -1 x -1, which stands for no size requested.
		std::unique_ptr<QQuickImageResponse> response(
		    ImageProvider().requestImageResponse(QStringLiteral("phone.svg"), QSize()));
		const QImage own(QStringLiteral(":/data/image/phone.svg"));
		QVERIFY(!own.isNull());
		const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
		// Rounded, not cut: at a ratio of 1.5, a picture 25 wide would be expected 38 wide (37.5
		// rounded up).
		QCOMPARE(static_cast<ImageAsyncImageResponse *>(response.get())->image().size(),
		         QSize(qRound(own.width() * ratio), qRound(own.height() * ratio)));
	}

	void missingResourceGivesTheWarningPicture_data() {
		QTest::addColumn<bool>("emoji");
		QTest::newRow("internal") << false;
		QTest::newRow("emoji") << true;
	}
	void missingResourceGivesTheWarningPicture() {
		QFETCH(bool, emoji);
		// Has to exist before the request, or the message would be missed.
		kvtest::MessageCapture capture;
		std::unique_ptr<QQuickImageResponse> response(
		    emoji ? EmojiProvider().requestImageResponse(QStringLiteral("nothing-here.svg"), QSize(24, 24))
		          : ImageProvider().requestImageResponse(QStringLiteral("nothing-here.svg"), QSize(24, 24)));
		const QImage image = emoji ? static_cast<EmojiAsyncImageResponse *>(response.get())->image()
		                           : static_cast<ImageAsyncImageResponse *>(response.get())->image();
		QCOMPARE(image, fallback());
		const QString line = emoji ? "[EmojiProvider] File doesn't exist: `:/data/emoji/nothing-here.svg`."
		                           : "[ImageProvider] File doesn't exist: `:/data/image/nothing-here.svg`.";
		// The count comes first because first() must not be called on an empty list. It also shows
		// that a missing file is reported once, not several times.
		QCOMPARE(capture.messages().size(), 1);
		QCOMPARE(capture.messages().first(), qMakePair(QtDebugMsg, line));
	}

	// A colour in the query draws the icon as its silhouette in that colour: every pixel the colour, its alpha the
	// picture's times the colour's; an unreadable colour leaves the picture as it is.
	void tintedIcons_data() {
		QTest::addColumn<QString>("query");
		QTest::addColumn<QColor>("tint");
		// Eight digits are read as alpha, red, green, blue; six leave the alpha out and mean
		// opaque. So 80ff0000 is red with alpha 0x80 = 128. Upper and lower case may be mixed.
		QTest::newRow("opaque") << "?color=ff4e6074" << QColor(0x4e, 0x60, 0x74);
		QTest::newRow("rrggbb") << "?color=00afF0" << QColor(0x00, 0xaf, 0xf0);
		QTest::newRow("half transparent") << "?color=80ff0000" << QColor(255, 0, 0, 128);
		// An invalid QColor marks the rows in which the picture must come out untouched.
		QTest::newRow("unreadable") << "?color=nonsense" << QColor();
		QTest::newRow("other key") << "?size=3" << QColor();
	}
	void tintedIcons() {
		QFETCH(QString, query);
		QFETCH(QColor, tint);
		const QSize size(32, 32);
		// The same icon without a query gives the alpha values that the tinted one is measured
		// against.
		std::unique_ptr<QQuickImageResponse> plain(ImageProvider().requestImageResponse("check.svg", size));
		std::unique_ptr<QQuickImageResponse> tinted(ImageProvider().requestImageResponse("check.svg" + query, size));
		const QImage own = static_cast<ImageAsyncImageResponse *>(plain.get())->image();
		const QImage image = static_cast<ImageAsyncImageResponse *>(tinted.get())->image();
		QCOMPARE(image.size(), size);
		if (!tint.isValid()) {
			QCOMPARE(image, own);
			return;
		}
		int covered = 0, edges = 0;
		for (int y = 0; y < size.height(); ++y)
			for (int x = 0; x < size.width(); ++x) {
				const QColor pixel = image.pixelColor(x, y);
				const int alpha = qAlpha(own.pixel(x, y));
				// With the tint's alpha at 128, a pixel of alpha 200 should come out at 200 * 128
				// / 255 = 100. One step of difference is allowed for rounding.
				QVERIFY2(qAbs(pixel.alpha() - alpha * tint.alpha() / 255) <= 1, qPrintable(QString("alpha at %1,%2").arg(x).arg(y)));
				// Premultiplied pixels store little colour when nearly transparent: at alpha 16
				// one stored step stands for 255 / 16, about 16 levels, so rounding can shift a
				// channel by about 8, the tolerance used below. Under that the colour says too
				// little to be compared.
				if (pixel.alpha() < 16) continue;
				++covered;
				if (alpha < 255) ++edges;
				QVERIFY2(qAbs(pixel.red() - tint.red()) <= 8 && qAbs(pixel.green() - tint.green()) <= 8 &&
				             qAbs(pixel.blue() - tint.blue()) <= 8,
				         qPrintable(QString("colour at %1,%2").arg(x).arg(y)));
			}
		// Without this a fully transparent icon would pass, since the loop would have compared no
		// colour.
		QVERIFY(covered > 0);
		if (tint.alpha() == 255) QVERIFY(edges > 0); // anti-aliased edges kept
	}

	// The response is finished before anyone can connect: the engine still gets the picture.
	void engineLoadsThroughTheProviders() {
		QQmlApplicationEngine engine;
		// The engine takes ownership of the provider, so nothing here deletes it.
		engine.addImageProvider(ImageProvider::ProviderId, new ImageProvider());
		engine.loadData("import QtQuick\nImage { source: 'image://internal/warning-circle.svg'; "
		                "sourceSize: Qt.size(24, 24) }");
		QCOMPARE(engine.rootObjects().size(), 1);
		QObject *image = engine.rootObjects().first();
		// The engine loads the picture in the background, so the status is polled while events are
		// handled. If the early finish were lost, it would stay at loading and the check would
		// time out.
		QTRY_COMPARE(image->property("status").toInt(), 1); // Image.Ready
		QCOMPARE(image->property("implicitWidth").toReal(), 24.0);
	}

	// The engine asks from several loader threads at once; each request works on its own objects.
	void requestsFromSeveralThreadsAtOnce() {
		const QString photo = path("concurrent.jpg");
		// Orientation 6 makes the threads do the turning as well: 570 x 300 is fitted to 285 x 150
		// and turned to 150 x 285.
		QVERIFY(write(photo, jpeg(quarters(QSize(570, 300)), 6)));
		// This one provider is shared by all threads, whereas the icon and thumbnail providers are
		// made anew for each request.
		AvatarProvider avatars;
		QVERIFY(quarters(QSize(4, 4)).save(AppPaths::avatarsFolder() + "concurrent.png"));
		std::atomic<int> good{0};
		std::vector<std::thread> threads;
		for (int t = 0; t < 8; ++t)
			threads.emplace_back([&]() {
				// The threads only count their successes. QVERIFY and QCOMPARE would merely return
				// from the lambda here, so the verdict is left to the main thread.
				for (int i = 0; i < 5; ++i) {
					std::unique_ptr<QQuickImageResponse> icon(
					    ImageProvider().requestImageResponse(QStringLiteral("phone.svg"), QSize(16, 16)));
					const bool iconOk = static_cast<ImageAsyncImageResponse *>(icon.get())->image().size() == QSize(16, 16);
					const bool thumbOk = thumbnail(photo).size() == QSize(150, 285);
					QSize size;
					const bool avatarOk = avatars.requestImage(QStringLiteral("concurrent.png"), &size, QSize()).size() ==
					                      QSize(4, 4);
					if (iconOk && thumbOk && avatarOk) ++good;
				}
			});
		// The lambdas use the locals by reference, so every thread must be done before the count
		// is read and before the function returns.
		for (auto &thread : threads)
			thread.join();
		// 8 threads with 5 rounds each; a round counts only if icon, thumbnail and avatar are all
		// right.
		QCOMPARE(good.load(), 40);
	}

	void avatarsAreReadFromTheirFolderOnly_data() {
		QTest::addColumn<QString>("id");
		QTest::addColumn<bool>("found");
		QTest::newRow("file of the folder") << "inside.png" << true;
		QTest::newRow("parent folder") << "../outside.png" << false;
		// A backslash separates folders on Windows and is an ordinary character of a file name on
		// Unix. The id must find nothing either way.
		QTest::newRow("parent, backslash") << "..\\outside.png" << false;
		QTest::newRow("absolute path") << "FULLPATH" << false;
		// The picture does exist there, so the refusal is about the sub-folder and not about a
		// missing file.
		QTest::newRow("sub-folder") << "sub/inside.png" << false;
		QTest::newRow("dot dot") << ".." << false;
		QTest::newRow("link to outside") << "link.png" << false;
		QTest::newRow("missing") << "missing.png" << false;
		QTest::newRow("empty") << "" << false;
	}
	void avatarsAreReadFromTheirFolderOnly() {
		QFETCH(QString, id);
		QFETCH(bool, found);
		const QString folder = AppPaths::avatarsFolder();
		QImage picture(4, 3, QImage::Format_RGB32);
		picture.fill(Qt::red);
		QVERIFY(picture.save(folder + "inside.png"));
		QDir(folder).mkpath("sub");
		QVERIFY(picture.save(folder + "sub/inside.png"));
		// A readable picture right beside the avatars folder: if an id did lead out of it, an
		// image would come back and the row would fail.
		const QString outside = QDir(folder + "..").absoluteFilePath("outside.png");
		QVERIFY(picture.save(outside));
		// The link survives from the previous row, and QFile::link fails when the name is taken.
		QFile::remove(folder + "link.png");
		QVERIFY(QFile::link(outside, folder + "link.png"));
		if (id == "FULLPATH") id = outside;

		AvatarProvider provider;
		// Starts at a value that no row expects, so the provider has to write the size itself,
		// also when it finds nothing.
		QSize size(-1, -1);
		const QImage image = provider.requestImage(id, &size, QSize(100, 100));
		QCOMPARE(!image.isNull(), found);
		// The size reported is the file's own 4 x 3, not the 100 x 100 requested; a refused id
		// reports 0 x 0.
		QCOMPARE(size, found ? QSize(4, 3) : QSize(0, 0));
	}

	void screensAndWindowsGiveThePlaceholder_data() {
		QTest::addColumn<QString>("provider");
		QTest::addColumn<QString>("id");
		QTest::addColumn<QSize>("requested");
		QTest::newRow("screen, null size") << "screen" << "0" << QSize(0, 0);
		// Screens are numbered from 0, so their count is the first number past the end: with one
		// screen this is "1".
		QTest::newRow("screen past the last") << "screen" << QString::number(QGuiApplication::screens().size())
		                                      << QSize(100, 100);
		QTest::newRow("screen -1") << "screen" << "-1" << QSize(100, 100);
		QTest::newRow("window 0") << "window" << "0" << QSize(100, 100);
		QTest::newRow("window -5") << "window" << "-5" << QSize(100, 100);
		QTest::newRow("window text") << "window" << "text" << QSize(100, 100);
		// The null size decides here: the same id with a real size gives an empty picture instead,
		// as screenGrabAndFailedCapture shows.
		QTest::newRow("window, null size") << "window" << "12345" << QSize(0, 0);
		QTest::newRow("icon text") << "window_icon" << "text" << QSize(100, 100);
	}
	void screensAndWindowsGiveThePlaceholder() {
		QFETCH(QString, provider);
		QFETCH(QString, id);
		QFETCH(QSize, requested);
		std::unique_ptr<QQuickImageProvider> object;
		if (provider == "screen") object = std::make_unique<ScreenProvider>();
		else if (provider == "window") object = std::make_unique<WindowProvider>();
		else object = std::make_unique<WindowIconProvider>();
		// This flag makes the engine call requestImage on a separate thread, not on the one that
		// runs the interface.
		QCOMPARE(object->flags(), QQmlImageProviderBase::ForceAsynchronousImageLoading);
		QSize size;
		const QImage image = object->requestImage(id, &size, requested);
		// The placeholder is 10 x 10 whatever size was requested, and the reported size agrees
		// with it.
		QCOMPARE(size, QSize(10, 10));
		QCOMPARE(image.size(), QSize(10, 10));
		QCOMPARE(image.format(), QImage::Format_Indexed8);
	}

	// A text grabs screen 0; a window that cannot be captured (offscreen has no windows) is an empty picture.
	void screenGrabAndFailedCapture() {
		QSize size;
		const QImage grab = ScreenProvider().requestImage(QStringLiteral("text"), &size, QSize(64, 64));
		QVERIFY(!grab.isNull());
		// Only an upper bound, because the shape of the screen decides how much of the 64 x 64 box
		// is filled.
		QVERIFY(grab.width() <= 64 && grab.height() <= 64);
		QCOMPARE(size, grab.size());
		// Reuses size, which still holds the grab's dimensions, so the 0 x 0 below must have been
		// written by this call.
		const QImage window = WindowProvider().requestImage(QStringLiteral("12345"), &size, QSize(64, 64));
		QVERIFY(window.isNull());
		QCOMPARE(size, QSize(0, 0));
	}

	void thumbnailsFitOrCut_data() {
		QTest::addColumn<QSize>("source");
		QTest::addColumn<QSize>("expected");
		// The box is 285 x 345. Here the width decides: 570 shrinks by half to 285, and 300
		// becomes 150.
		QTest::newRow("570x300 fitted") << QSize(570, 300) << QSize(285, 150);
		QTest::newRow("small, enlarged") << QSize(100, 100) << QSize(285, 285);
		// The height decides: 200 * 345 / 900 = 76.7, cut to 76. At 4.5 times as tall as wide, the
		// picture is still fitted.
		QTest::newRow("tall, fitted") << QSize(200, 900) << QSize(76, 345);
		QTest::newRow("1000x100 cut") << QSize(1000, 100) << QSize(285, 345);
		QTest::newRow("100x1000 cut") << QSize(100, 1000) << QSize(285, 345);
		QTest::newRow("1x100000 cut") << QSize(1, 100000) << QSize(285, 345);
		QTest::newRow("100000x1 cut") << QSize(100000, 1) << QSize(285, 345);
	}
	// A cut thumbnail is the top-left corner of the picture scaled to cover 285 x 345.
	void thumbnailsFitOrCut() {
		QFETCH(QSize, source);
		QFETCH(QSize, expected);
		const QImage picture = quarters(source);
		const QString file = path("picture.png");
		QVERIFY(picture.save(file));
		const QImage image = thumbnail(file);
		QCOMPARE(image.size(), expected);
		// A picture is cut when one side is more than five times the other: 1000 > 100 * 5 is cut,
		// while 200 * 5 = 1000 is not below 900, so 200 x 900 is fitted.
		const bool cut = source.width() * 5 < source.height() || source.width() > source.height() * 5;
		// The size of the whole scaled picture before cutting: 1000 x 100 becomes 3450 x 345, of
		// which the left 285 columns are kept.
		const QSize covered = source.scaled(285, 345, cut ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
		const QList<QPoint> corners{QPoint(2, 2), QPoint(expected.width() - 3, 2), QPoint(2, expected.height() - 3),
		                            QPoint(expected.width() - 3, expected.height() - 3)};
		// Scaling the 1 x 100000 picture whole would mean 285 x 28,500,000 pixels, far too many to
		// build as a reference. Their product also exceeds an int, hence the qint64. For 1000 x
		// 100 it is 1,190,250 and the full comparison runs.
		if (covered.width() * qint64(covered.height()) > 4'000'000) {
			// Only a sliver of the top-left quarter is kept.
			for (const QPoint at : corners)
				QVERIFY(near(image.pixel(at), picture.pixel(0, 0)));
			return;
		}
		// The cut starts at the top-left corner, so a pixel of the thumbnail and one of this uncut
		// reference correspond at the same coordinates. The ratio can be ignored because covered
		// already has the right one.
		const QImage reference = picture.scaled(covered, Qt::IgnoreAspectRatio, Qt::FastTransformation);
		for (const QPoint at : corners)
			QVERIFY2(near(image.pixel(at), reference.pixel(at)), qPrintable(QStringLiteral("%1,%2").arg(at.x()).arg(at.y())));
	}

	// Orientation applies after fitting: 6 turns a 285 x 150 thumbnail into 150 x 285.
	void thumbnailsFollowTheExifOrientation_data() {
		QTest::addColumn<int>("orientation");
		QTest::addColumn<QSize>("size");
		// Colours at top-left, top-right, bottom-left, bottom-right of the thumbnail.
		QTest::addColumn<QList<QColor>>("corners");
		const QColor r = Qt::red, g = Qt::green, b = Qt::blue, y = Qt::yellow;
		// 0 makes jpeg() leave out the Exif block, and the picture must then stay as stored.
		QTest::newRow("no Exif") << 0 << QSize(285, 150) << QList<QColor>{r, g, b, y};
		QTest::newRow("1") << 1 << QSize(285, 150) << QList<QColor>{r, g, b, y};
		QTest::newRow("2 mirrored") << 2 << QSize(285, 150) << QList<QColor>{g, r, y, b};
		QTest::newRow("3 upside down") << 3 << QSize(285, 150) << QList<QColor>{y, b, g, r};
		// A quarter turn to the right: the left column, read from the bottom up as blue and red,
		// becomes the top row.
		QTest::newRow("6 turned right") << 6 << QSize(150, 285) << QList<QColor>{b, r, y, g};
		QTest::newRow("8 turned left") << 8 << QSize(150, 285) << QList<QColor>{g, y, r, b};
		// Mirrored along the diagonal from top left to bottom right: red and yellow stay, green
		// and blue change places.
		QTest::newRow("5") << 5 << QSize(150, 285) << QList<QColor>{r, b, g, y};
	}
	void thumbnailsFollowTheExifOrientation() {
		QFETCH(int, orientation);
		QFETCH(QSize, size);
		QFETCH(QList<QColor>, corners);
		const QString file = path("photo.jpg");
		// 1140 x 600 fits as 285 x 150. The order shows in the result: turned first, 600 x 1140
		// would be fitted to 181 x 345 instead of 150 x 285.
		QVERIFY(write(file, jpeg(quarters(QSize(1140, 600)), orientation)));
		const QImage image = thumbnail(file);
		QCOMPARE(image.size(), size);
		// In the same order as the corners column, and a few pixels inside, away from blended
		// edges.
		const QList<QPoint> points{QPoint(5, 5), QPoint(size.width() - 6, 5), QPoint(5, size.height() - 6),
		                           QPoint(size.width() - 6, size.height() - 6)};
		for (int i = 0; i < 4; ++i)
			QVERIFY2(near(image.pixel(points[i]), corners[i]), qPrintable(QString::number(i)));
	}

	void transparencyBecomesWhite() {
		QImage picture(200, 100, QImage::Format_ARGB32);
		picture.fill(Qt::transparent);
		// The painter is a temporary and has finished by the end of the statement, so the picture
		// is complete when it is saved.
		QPainter(&picture).fillRect(0, 0, 100, 100, Qt::blue);
		const QString file = path("transparent.png");
		QVERIFY(picture.save(file));
		const QImage image = thumbnail(file);
		// 100 * 285 / 200 = 142.5, cut to 142.
		QCOMPARE(image.size(), QSize(285, 142));
		// Column 280 lies in the half that was transparent. It must be exactly white, as PNG adds
		// no losses of its own.
		QCOMPARE(image.pixel(280, 70), qRgb(255, 255, 255));
		QVERIFY(near(image.pixel(20, 70), Qt::blue));
	}

	void svgThumbnailKeepsItsTransparency() {
		const QString file = path("drawing.svg");
		QVERIFY(write(file, "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
		                    "<circle cx='5' cy='5' r='2' fill='red'/></svg>"));
		const QImage image = thumbnail(file);
		// An svg fills the whole box, although this one is square; a square photo would give 285 x
		// 285.
		QCOMPARE(image.size(), QSize(285, 345));
		QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
		// The middle of the box, where the circle is drawn.
		QVERIFY(qAlpha(image.pixel(142, 172)) > 0);
	}

	// A file named like something else is still recognised by its content.
	void contentDecidesTheFormat() {
		const QString file = path("picture.txt");
		// The format is named because save() could not tell it from the .txt ending.
		QVERIFY(quarters(QSize(570, 300)).save(file, "PNG"));
		QCOMPARE(thumbnail(file).size(), QSize(285, 150));
	}

	void unusableFilesGiveAnEmptyThumbnail_data() {
		QTest::addColumn<QString>("name");
		QTest::addColumn<QByteArray>("content");
		QTest::newRow("text") << "notes.txt" << QByteArray("just some words\n");
		QTest::newRow("missing") << "" << QByteArray();
		// path(".") is the temporary folder itself, which exists but is not a file.
		QTest::newRow("folder") << "." << QByteArray();
		// Only ten bytes: it begins like a PNG and ends before any picture data.
		QTest::newRow("broken png") << "broken.png" << QByteArray::fromHex("89504e470d0a1a0a0000");
		// Declares 100000 x 100000 pixels: refused before any decoding.
		QTest::newRow("huge declared size") << "huge.png" << kvtest::hugePng(100000, 100000);
	}
	void unusableFilesGiveAnEmptyThumbnail() {
		QFETCH(QString, name);
		QFETCH(QByteArray, content);
		QString file = path(name.isEmpty() ? QStringLiteral("does-not-exist.png") : name);
		// The missing and folder rows have no content, so nothing is written: the one must stay
		// absent, and the other cannot be opened as a file.
		if (!content.isEmpty()) QVERIFY(write(file, content));
		ThumbnailProvider provider;
		std::unique_ptr<QQuickImageResponse> response(provider.requestImageResponse(file, QSize()));
		QVERIFY(static_cast<ThumbnailAsyncImageResponse *>(response.get())->image().isNull());
		std::unique_ptr<QQuickTextureFactory> texture(response->textureFactory());
		QVERIFY(!texture || texture->image().isNull()); // Qt makes no factory for an empty picture
	}
};

// The started application gives its engine every provider and the views the desktop tools and painted items.
class ViewToolsRegistrationTest : public QObject {
	Q_OBJECT
	QSharedPointer<App> mSelf;

private slots:
	void initTestCase() {
		// mSelf keeps the application alive for all tests of the class. If a check fails here, Qt
		// Test skips the test functions, so they can rely on the engine.
		mSelf = kvtest::startApplication();
		QVERIFY(mSelf);
		QVERIFY(App::instance()->getEngine());
	}

	void everyProviderIsRegistered() {
		for (const char *id : {"internal", "emoji", "avatar", "screen", "window", "window_icon", "thumbnail"})
			QVERIFY2(App::instance()->getEngine()->imageProvider(QString::fromLatin1(id)), id);
		// An id that nobody registered must give null, which shows that the lookups above can
		// fail.
		QVERIFY(!App::instance()->getEngine()->imageProvider(QStringLiteral("external")));
	}

	void viewsReachTheDesktopToolsAndPaintedItems() {
		QQmlComponent component(App::instance()->getEngine());
		component.setData("import QtQuick\nimport Kestrova 1.0\nimport DesktopToolsCpp 1.0\n"
		                  "Item { property bool status: DesktopToolsCpp.screenSaverStatus\n"
		                  "DashRectangle { objectName: 'dash'; radius: 20 }\nFPSCounter { objectName: 'fps' } }",
		                  QUrl());
		// create() gives null when an import or a type is unknown, so the error text is checked
		// before any property is read. The caller owns the item, and its children go with it.
		std::unique_ptr<QObject> item(component.create());
		QVERIFY2(item, qPrintable(component.errorString()));
		QCOMPARE(item->property("status").toBool(), true);
		QCOMPARE(item->findChild<QObject *>("dash")->property("radius").toFloat(), 20.0f);
		// The item is in no window, so no frame has been drawn and the count is still 0.
		QCOMPARE(item->findChild<QObject *>("fps")->property("fps").toInt(), 0);
	}
};

// With the SDK's encrypted file store, a thumbnail is made from a plain copy that the SDK exports and that is
// deleted once the thumbnail is made.
class EncryptedThumbnailTest : public QObject {
	Q_OBJECT
	QSharedPointer<App> mSelf;
	QTemporaryDir mDir;

	// Names of the plain copies now in the system's temporary folder. Other processes may use that
	// folder too, so the test compares the list before and after instead of expecting it to be
	// empty.
	static QStringList plainCopies() {
		return QDir(QDir::tempPath()).entryList({QStringLiteral("kestrova-plain-*")}, QDir::Files);
	}

private slots:
	void initTestCase() {
		mSelf = kvtest::startApplication();
		QVERIFY(SettingsModel::instance());
	}
	// Runs after each test function, even one that a failed check ended early, so the key set
	// there does not carry over.
	void cleanup() {
		kestrova::sim::setFileStoreKey(std::string());
	}

	void thumbnailFromAPlainCopyThatIsThenGone() {
		QImage picture(570, 300, QImage::Format_RGB32);
		picture.fill(Qt::red);
		const QString plain = mDir.filePath("plain.png");
		QVERIFY(picture.save(plain));
		// The key comes before storeFile: setting it is what makes getVfsEncrypted true, and only
		// then does the store hold the file encrypted.
		kestrova::sim::setFileStoreKey(std::string(32, 'k'));
		QVERIFY(SettingsModel::instance()->getVfsEncrypted());
		const QString stored = mDir.filePath("received.png");
		QVERIFY(kestrova::sim::storeFile(plain.toStdString(), stored.toStdString()));
		QVERIFY(QImage(stored).isNull()); // kept encrypted: no reader makes anything of it

		// Taken before the request, so that a copy left behind would show as an extra name
		// afterwards.
		const QStringList before = plainCopies();
		const QImage image = thumbnail(stored);
		QCOMPARE(image.size(), QSize(285, 150));
		QVERIFY(near(image.pixel(140, 75), Qt::red));
		QCOMPARE(plainCopies(), before);

		// A file the store does not hold encrypted is read as it is.
		QCOMPARE(thumbnail(plain).size(), QSize(285, 150));
		QCOMPARE(plainCopies(), before);

		// Without the store's key nothing is shown of the encrypted file.
		kestrova::sim::setFileStoreKey(std::string());
		QVERIFY(!SettingsModel::instance()->getVfsEncrypted());
		QVERIFY(thumbnail(stored).isNull());
	}
};

KV_TEST(ImageProvidersTest)
KV_TEST(ViewToolsRegistrationTest)
KV_TEST(EncryptedThumbnailTest)
#include "tst_ImageProviders.moc"
