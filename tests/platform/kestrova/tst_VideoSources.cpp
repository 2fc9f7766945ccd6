// The pictures' way into the SDK layer: the test pattern, camera frames made I420, the video device list, and
// the native windows drawing pushed frames.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QQuickFramebufferObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <QtTest>
#include <atomic>
#include <kestrova/kestrova.hh>
#include <kestrova/sim.hh>
#include <mutex>

#include "SdkCoreFixture.hpp"
#include "SdkLog.hpp"
#include "TestRegistry.hpp"
#include "Xvfb.hpp"
#include "video/camera_source.hh"
#include "video/pattern_source.hh"
#include "video/screen_source.hh"
#include "video/video_sources.hh"
#include "private.hh"

using namespace kestrova;
using detail::video::VideoFrame;
namespace media = detail::video;

Q_DECLARE_METATYPE(QVideoFrameFormat::PixelFormat)

// The test support's (src/app/KeepLibraries.cpp): the OpenGL driver stays loaded past the application object, so
// the leak check at exit can still name what it keeps.
void keepLoadedLibraries();

namespace {

// A frame of one colour.
VideoFrame solid(int width, int height, uint8_t y, uint8_t u, uint8_t v) {
	VideoFrame frame;
	frame.width = width;
	frame.height = height;
	auto planes = std::make_shared<std::vector<uint8_t>>(VideoFrame::sizeFor(width, height), y);
	const size_t luma = size_t(width) * size_t(height), chroma = size_t(frame.chromaWidth() * frame.chromaHeight());
	std::fill(planes->begin() + luma, planes->begin() + luma + chroma, u);
	std::fill(planes->begin() + luma + chroma, planes->end(), v);
	frame.planes = planes;
	return frame;
}

uint8_t lumaAt(const VideoFrame &frame, int x, int y) {
	return frame.y()[size_t(y) * size_t(frame.width) + size_t(x)];
}

bool near(QRgb pixel, QColor expected, int tolerance = 12) {
	return std::abs(qRed(pixel) - expected.red()) <= tolerance &&
	       std::abs(qGreen(pixel) - expected.green()) <= tolerance &&
	       std::abs(qBlue(pixel) - expected.blue()) <= tolerance;
}

QString describe(QRgb pixel) {
	return QStringLiteral("(%1, %2, %3)").arg(qRed(pixel)).arg(qGreen(pixel)).arg(qBlue(pixel));
}

// Frames a source sends, kept as they come.
struct Collected {
	std::mutex mutex;
	std::vector<VideoFrame> frames;
	std::atomic<int> count{0};
	void add(const VideoFrame &frame) {
		std::lock_guard lock(mutex);
		frames.push_back(frame);
		++count;
	}
};

QString writeConfig(const QTemporaryDir &dir, const QString &testSource) {
	const QString path = dir.filePath(QStringLiteral("kestrovarc"));
	QFile file(path);
	if (!file.open(QIODevice::WriteOnly)) return {};
	if (!testSource.isNull()) file.write("[video]\ntest_source=" + testSource.toUtf8() + "\n");
	return path;
}

} // namespace

class VideoSourcesTest : public QObject {
	Q_OBJECT
private slots:
	// Frames at the size asked, never faster than the rate asked, each unlike the one before; none after stop,
	// also when stopped from its own handler; a stopped source can start again.
	void thePatternSendsMovingFrames() {
		media::PatternSource source(160, 120, 25);
		auto collected = std::make_shared<Collected>();
		QElapsedTimer since;
		since.start();
		source.start([collected](const VideoFrame &frame) { collected->add(frame); });
		QTRY_VERIFY_WITH_TIMEOUT(collected->count >= 12, 10000);
		source.stop();
		const qint64 elapsed = since.elapsed();
		const int sent = collected->count;
		QTest::qWait(120);
		QCOMPARE(collected->count.load(), sent);
		// The first frame comes at once, the next a period apart at the soonest.
		QVERIFY2(sent <= 1 + int(elapsed * 25 / 1000) + 1,
		         qPrintable(QStringLiteral("%1 in %2 ms").arg(sent).arg(elapsed)));
		for (size_t i = 0; i < collected->frames.size(); ++i) {
			const auto &frame = collected->frames[i];
			QVERIFY(frame.valid());
			QCOMPARE(frame.width, 160);
			QCOMPARE(frame.height, 120);
			if (i == 0) continue;
			QVERIFY(frame.captureUs > collected->frames[i - 1].captureUs);
			QVERIFY2(*frame.planes != *collected->frames[i - 1].planes, qPrintable(QString::number(i)));
		}

		std::atomic<int> before{0};
		source.start([&before, &source](const VideoFrame &) {
			if (++before == 3) source.stop();
		});
		QTRY_COMPARE(before.load(), 3);
		QTest::qWait(120);
		QCOMPARE(before.load(), 3);
		source.start([collected](const VideoFrame &frame) { collected->add(frame); });
		QTRY_VERIFY(collected->count > sent);
	}

	// The pictures: colour bars (their luma falling from white to black), the block moving, the frame number in the
	// top left corner; every size a valid frame, odd ones too.
	void thePatternsPictures_data() {
		QTest::addColumn<int>("width");
		QTest::addColumn<int>("height");
		QTest::newRow("smallest") << 2 << 2;
		QTest::newRow("odd") << 33 << 17;
		QTest::newRow("qvga") << 320 << 240;
		QTest::newRow("hd") << 1280 << 720;
	}
	void thePatternsPictures() {
		QFETCH(int, width);
		QFETCH(int, height);
		const VideoFrame first = media::PatternSource::draw(width, height, 7);
		const VideoFrame next = media::PatternSource::draw(width, height, 8);
		QVERIFY(first.valid());
		QVERIFY(next.valid());
		if (width < 64) return;
		const int row = height - 2;
		int previous = 256;
		for (int bar = 0; bar < 8; ++bar) {
			const int luma = lumaAt(first, width * (2 * bar + 1) / 16, row);
			QVERIFY2(luma < previous, qPrintable(QStringLiteral("bar %1: %2").arg(bar).arg(luma)));
			previous = luma;
		}
		auto region = [](const VideoFrame &f, int x0, int y0, int x1, int y1) {
			std::vector<uint8_t> out;
			for (int y = y0; y < y1; ++y)
				for (int x = x0; x < x1; ++x)
					out.push_back(lumaAt(f, x, y));
			return out;
		};
		// The number changed in its corner; the block moved in the middle band.
		QVERIFY(region(first, 0, 0, width / 8, height / 12) != region(next, 0, 0, width / 8, height / 12));
		QVERIFY(region(first, 0, height / 2 - 2, width, height / 2 + 2) !=
		        region(next, 0, height / 2 - 2, width, height / 2 + 2));
		// Below the block the bars stay.
		QVERIFY(region(first, 0, row, width, row + 1) == region(next, 0, row, width, row + 1));
	}

	// A camera's frame, in each pixel format a camera gives, made packed I420 with each plane where it belongs;
	// the formats read through an image give the colour's I420 values.
	void cameraFramesBecomeI420_data() {
		QTest::addColumn<QVideoFrameFormat::PixelFormat>("format");
		QTest::addColumn<int>("width");
		QTest::addColumn<int>("height");
		const QList<std::pair<const char *, QVideoFrameFormat::PixelFormat>> formats = {
		    {"NV12", QVideoFrameFormat::Format_NV12},         {"NV21", QVideoFrameFormat::Format_NV21},
		    {"YUV420P", QVideoFrameFormat::Format_YUV420P},   {"YV12", QVideoFrameFormat::Format_YV12},
		    {"YUYV", QVideoFrameFormat::Format_YUYV},         {"UYVY", QVideoFrameFormat::Format_UYVY},
		    {"XRGB8888", QVideoFrameFormat::Format_XRGB8888}, {"BGRA8888", QVideoFrameFormat::Format_BGRA8888},
		    {"RGBX8888", QVideoFrameFormat::Format_RGBX8888}};
		for (const auto &[name, format] : formats) {
			QTest::newRow(QByteArray(name) + " 8x4") << format << 8 << 4;
			QTest::newRow(QByteArray(name) + " 64x48") << format << 64 << 48;
		}
	}
	void cameraFramesBecomeI420() {
		QFETCH(QVideoFrameFormat::PixelFormat, format);
		QFETCH(int, width);
		QFETCH(int, height);
		QVideoFrame frame(QVideoFrameFormat(QSize(width, height), format));
		QVERIFY(frame.map(QVideoFrame::WriteOnly));
		// The values each pixel should come out with: luma by position, chroma by the chroma block's position.
		auto Y = [width](int x, int y) { return uint8_t(16 + (x + y * width) % 200); };
		auto U = [](int cx, int cy) { return uint8_t(40 + cx * 3 + cy); };
		auto V = [](int cx, int cy) { return uint8_t(220 - cx - cy * 2); };
		const int cw = (width + 1) / 2, ch = (height + 1) / 2;
		bool rgb = false;
		auto at = [&frame](int plane, int x, int y) { return frame.bits(plane) + y * frame.bytesPerLine(plane) + x; };
		switch (format) {
			case QVideoFrameFormat::Format_NV12:
			case QVideoFrameFormat::Format_NV21:
				for (int y = 0; y < height; ++y)
					for (int x = 0; x < width; ++x)
						*at(0, x, y) = Y(x, y);
				for (int y = 0; y < ch; ++y)
					for (int x = 0; x < cw; ++x) {
						const bool nv21 = format == QVideoFrameFormat::Format_NV21;
						*at(1, 2 * x, y) = nv21 ? V(x, y) : U(x, y);
						*at(1, 2 * x + 1, y) = nv21 ? U(x, y) : V(x, y);
					}
				break;
			case QVideoFrameFormat::Format_YUV420P:
			case QVideoFrameFormat::Format_YV12: {
				const bool yv12 = format == QVideoFrameFormat::Format_YV12;
				for (int y = 0; y < height; ++y)
					for (int x = 0; x < width; ++x)
						*at(0, x, y) = Y(x, y);
				for (int y = 0; y < ch; ++y)
					for (int x = 0; x < cw; ++x) {
						*at(yv12 ? 2 : 1, x, y) = U(x, y);
						*at(yv12 ? 1 : 2, x, y) = V(x, y);
					}
				break;
			}
			case QVideoFrameFormat::Format_YUYV:
			case QVideoFrameFormat::Format_UYVY: {
				const bool yuyv = format == QVideoFrameFormat::Format_YUYV;
				for (int y = 0; y < height; ++y)
					for (int x = 0; x < cw; ++x) {
						uchar *quad = at(0, x * 4, y);
						// Chroma of the even rows is what I420 keeps; the odd rows' differs to show it is not used.
						const uint8_t u = y % 2 ? 0 : U(x, y / 2), v = y % 2 ? 255 : V(x, y / 2);
						quad[yuyv ? 0 : 1] = Y(2 * x, y);
						quad[yuyv ? 2 : 3] = Y(2 * x + 1, y);
						quad[yuyv ? 1 : 0] = u;
						quad[yuyv ? 3 : 2] = v;
					}
				break;
			}
			default: { // pure red, however its bytes are laid out
				rgb = true;
				const int bytes = frame.bytesPerLine(0);
				for (int y = 0; y < height; ++y) {
					uchar *line = frame.bits(0) + y * bytes;
					for (int x = 0; x < width; ++x) {
						uchar *p = line + x * 4;
						if (format == QVideoFrameFormat::Format_BGRA8888) p[0] = 0, p[1] = 0, p[2] = 255, p[3] = 255;
						else if (format == QVideoFrameFormat::Format_RGBX8888)
							p[0] = 255, p[1] = 0, p[2] = 0, p[3] = 255;
						else p[0] = 255, p[1] = 255, p[2] = 0, p[3] = 0; // XRGB: X, R, G, B
					}
				}
			}
		}
		frame.unmap();
		const VideoFrame out = media::toI420(frame);
		QVERIFY(out.valid());
		QCOMPARE(out.width, width);
		QCOMPARE(out.height, height);
		if (rgb) {
			// BT.601 limited range red: 81, 90, 240.
			for (int i = 0; i < width * height; ++i)
				QVERIFY2(std::abs(out.y()[i] - 81) <= 2, qPrintable(QString::number(out.y()[i])));
			for (int i = 0; i < cw * ch; ++i) {
				QVERIFY2(std::abs(out.u()[i] - 90) <= 2, qPrintable(QString::number(out.u()[i])));
				QVERIFY2(std::abs(out.v()[i] - 240) <= 2, qPrintable(QString::number(out.v()[i])));
			}
			return;
		}
		for (int y = 0; y < height; ++y)
			for (int x = 0; x < width; ++x)
				QCOMPARE(out.y()[y * width + x], Y(x, y));
		for (int y = 0; y < ch; ++y)
			for (int x = 0; x < cw; ++x) {
				QCOMPARE(out.u()[y * cw + x], U(x, y));
				QCOMPARE(out.v()[y * cw + x], V(x, y));
			}
	}

	// Frames of no size or of a format that cannot be read give no frame; a scaled frame keeps its corners' values.
	void badCameraFramesGiveNoFrame() {
		QVERIFY(!media::toI420(QVideoFrame()).valid());
		QVERIFY(!media::toI420(QVideoFrame(QVideoFrameFormat(QSize(0, 0), QVideoFrameFormat::Format_NV12))).valid());
		VideoFrame quad = solid(4, 4, 0, 100, 200);
		auto planes = std::make_shared<std::vector<uint8_t>>(*quad.planes);
		(*planes)[0] = 10;   // top left
		(*planes)[15] = 250; // bottom right
		quad.planes = planes;
		const VideoFrame half = media::scaleI420(quad, 2, 2);
		QVERIFY(half.valid());
		QCOMPARE(lumaAt(half, 0, 0), uint8_t(10));
		QCOMPARE(half.u()[0], uint8_t(100));
		QCOMPARE(half.v()[0], uint8_t(200));
		const VideoFrame same = media::scaleI420(quad, 4, 4);
		QCOMPARE(same.planes.get(), quad.planes.get());
		QVERIFY(!media::scaleI420(VideoFrame(), 2, 2).valid());
	}

	// The video devices: the demo service's always, the machine's cameras (none here), the test pattern only when
	// the configuration names it; a value that names no test source is logged, not listed. Only a listed device
	// is chosen; the pattern and the cameras have a source, the demo service's devices none.
	void theDeviceListHasThePatternWhenConfigured_data() {
		QTest::addColumn<QString>("testSource");
		QTest::addColumn<bool>("listed");
		QTest::addColumn<bool>("logged");
		QTest::newRow("not configured") << QString() << false << false;
		QTest::newRow("pattern") << QStringLiteral("pattern") << true << false;
		QTest::newRow("empty") << QString("") << false << false;
		QTest::newRow("unknown") << QStringLiteral("webcam") << false << true;
	}
	void theDeviceListHasThePatternWhenConfigured() {
		QFETCH(QString, testSource);
		QFETCH(bool, listed);
		QFETCH(bool, logged);
		const bool noVideoNodes =
		    QDir(QStringLiteral("/dev")).entryList({QStringLiteral("video*")}, QDir::System).isEmpty();
		if (noVideoNodes) QVERIFY(media::cameraDevices().empty());
		QTemporaryDir dir;
		kvtest::SdkLog log;
		auto core = kvtest::startSdkCore(writeConfig(dir, testSource));
		const auto list = core->getVideoDevicesList();
		const std::vector<std::string> devices(list.begin(), list.end());
		const auto has = [&devices](const std::string &name) {
			return std::find(devices.begin(), devices.end(), name) != devices.end();
		};
		QVERIFY(has("Simulated: camera"));
		QVERIFY(has("StaticImage: Static picture"));
		QCOMPARE(has(media::TestPatternDevice), listed);
		if (listed) QCOMPARE(devices.back(), std::string(media::TestPatternDevice));
		if (noVideoNodes) QCOMPARE(devices.size(), size_t(listed ? 3 : 2));
		QCOMPARE(log.count(QStringLiteral("test_source")) > 0, logged);
		QCOMPARE(core->getVideoDevice(), devices.front());
		QCOMPARE(core->setVideoDevice(media::TestPatternDevice), listed ? 0 : -1);
		QCOMPARE(core->getVideoDevice(), listed ? std::string(media::TestPatternDevice) : devices.front());
		QVERIFY(media::makeVideoSource(media::TestPatternDevice, 64, 48, 10));
		QVERIFY(!media::makeVideoSource("Simulated: camera", 64, 48, 10));
		QVERIFY(!media::makeVideoSource("", 64, 48, 10));
		// Named in the configuration later, listed from the next reload.
		core->getConfig()->setString("video", "test_source", "pattern");
		core->reloadVideoDevices();
		QCOMPARE(core->getVideoDevicesList().back(), std::string(media::TestPatternDevice));
		core->stop();
	}
};

// Under a private X server with OpenGL: native windows drawn by a Qt Quick window, read back from the screen.
class VideoWindowsTest : public QObject {
	Q_OBJECT

	// Draws the SDK's renderer of the given window id, as the program's camera item does.
	class Surface : public QQuickFramebufferObject {
	public:
		void *windowId = nullptr;
		Renderer *createRenderer() const override {
			return static_cast<Renderer *>(windowId);
		}
	};

	int mArgc = 1;
	char mArg0[16] = "tst_platform";
	char *mArgv[2] = {mArg0, nullptr};
	std::unique_ptr<QGuiApplication> mApp;
	QTemporaryDir mDir;
	std::shared_ptr<Core> mCore;

	// A window showing the core's preview window, of that size.
	struct Shown {
		std::unique_ptr<QQuickWindow> window;
		Surface *surface = nullptr;
		void *windowId = nullptr;
	};
	Shown show(QSize size) {
		Shown shown;
		shown.window = std::make_unique<QQuickWindow>();
		shown.window->resize(size);
		shown.windowId = mCore->createNativePreviewWindowId(nullptr);
		shown.surface = new Surface;
		shown.surface->windowId = shown.windowId;
		shown.surface->setParentItem(shown.window->contentItem());
		shown.surface->setSize(QSizeF(size));
		shown.window->show();
		if (!QTest::qWaitForWindowExposed(shown.window.get())) return {};
		mCore->setNativePreviewWindowId(shown.windowId);
		return shown;
	}
	static QImage grab(const Shown &shown) {
		shown.surface->update();
		return shown.window->grabWindow().convertToFormat(QImage::Format_RGB32);
	}
	// Black all over, sampled every third pixel.
	static bool allBlack(const QImage &image) {
		for (int y = 0; y < image.height(); y += 3)
			for (int x = 0; x < image.width(); x += 3)
				if (!near(image.pixel(x, y), Qt::black, 6)) return false;
		return true;
	}

private slots:
	void initTestCase() {
		QString error;
		QVERIFY2(kvtest::startXvfb("640x480", &error), qPrintable(error));
		QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
		mApp = std::make_unique<QGuiApplication>(mArgc, mArgv);
		QVERIFY(mDir.isValid());
		mCore = kvtest::startSdkCore(writeConfig(mDir, QStringLiteral("pattern")));
		QVERIFY(mCore);
	}
	void cleanupTestCase() {
		if (mCore) mCore->stop();
		mCore.reset();
		keepLoadedLibraries();
		mApp.reset();
	}
	void cleanup() {
		mCore->enableVideoPreview(false);
		mCore->setNativePreviewWindowId(nullptr);
		detail::endVideoFrames(mCore.get());
	}

	// A pushed frame fills the window scaled with its aspect kept, black bars beside or above and below; its
	// listener hears once of each frame; once the frames end the window is black.
	void aWindowDrawsPushedFrames_data() {
		QTest::addColumn<QSize>("window");
		QTest::addColumn<QSize>("frame");
		QTest::addColumn<QColor>("colour");
		QTest::addColumn<int>("y");
		QTest::addColumn<int>("u");
		QTest::addColumn<int>("v");
		QTest::newRow("wider window: bars beside")
		    << QSize(320, 120) << QSize(160, 120) << QColor(255, 0, 0) << 81 << 90 << 240;
		QTest::newRow("taller window: bars above and below")
		    << QSize(160, 240) << QSize(160, 90) << QColor(0, 255, 0) << 145 << 54 << 34;
		QTest::newRow("same shape, scaled up")
		    << QSize(320, 240) << QSize(64, 48) << QColor(0, 0, 255) << 41 << 240 << 110;
		QTest::newRow("odd frame") << QSize(300, 200) << QSize(33, 17) << QColor(255, 255, 255) << 235 << 128 << 128;
	}
	void aWindowDrawsPushedFrames() {
		QFETCH(QSize, window);
		QFETCH(QSize, frame);
		QFETCH(QColor, colour);
		QFETCH(int, y);
		QFETCH(int, u);
		QFETCH(int, v);
		Shown shown = show(window);
		QVERIFY(shown.windowId);
		std::atomic<int> told{0};
		Core::setNativeWindowFrameListener(shown.windowId, [&told] { ++told; });
		QVERIFY(allBlack(grab(shown)));
		const uint64_t before = sim::nativeWindowFrame(shown.windowId);
		for (int i = 0; i < 4; ++i)
			detail::showVideoFrame(mCore.get(),
			                       solid(frame.width(), frame.height(), uint8_t(y), uint8_t(u), uint8_t(v)));
		QCOMPARE(told.load(), 4);
		QCOMPARE(sim::nativeWindowFrame(shown.windowId), before + 4);
		const QImage image = grab(shown);
		const QSize fitted = frame.scaled(window, Qt::KeepAspectRatio);
		const QRect picture(QPoint((window.width() - fitted.width()) / 2, (window.height() - fitted.height()) / 2),
		                    fitted);
		for (const QPoint &p :
		     {picture.center(), picture.topLeft() + QPoint(3, 3), picture.bottomRight() - QPoint(3, 3)})
			QVERIFY2(near(image.pixel(p), colour), qPrintable(describe(image.pixel(p))));
		// The bars: the middle of what is left on each side.
		if (picture.left() > 4) {
			QVERIFY2(near(image.pixel(picture.left() / 2, window.height() / 2), Qt::black, 6), "left bar");
			QVERIFY2(near(image.pixel(window.width() - 1 - picture.left() / 2, window.height() / 2), Qt::black, 6),
			         "right bar");
		}
		if (picture.top() > 4) {
			QVERIFY2(near(image.pixel(window.width() / 2, picture.top() / 2), Qt::black, 6), "top bar");
			QVERIFY2(near(image.pixel(window.width() / 2, window.height() - 1 - picture.top() / 2), Qt::black, 6),
			         "bottom bar");
		}

		detail::endVideoFrames(mCore.get());
		QCOMPARE(told.load(), 5);
		QVERIFY(allBlack(grab(shown)));
		// Nothing comes once they ended: no pattern, no frames.
		QTest::qWait(150);
		QCOMPARE(told.load(), 5);
		Core::setNativeWindowFrameListener(shown.windowId, nullptr);
	}

	// The screen shared: frames of the whole 640x480 display fitted in the size asked (aspect kept), at no more than
	// the rate asked, none after stop; a descriptor of anything else than a screen or window has no source.
	void theScreenIsASource_data() {
		QTest::addColumn<QSize>("box");
		QTest::addColumn<QSize>("expected");
		QTest::newRow("same shape") << QSize(320, 240) << QSize(320, 240);
		QTest::newRow("wide box") << QSize(640, 240) << QSize(320, 240);
		QTest::newRow("tall box") << QSize(200, 400) << QSize(200, 150);
	}
	void theScreenIsASource() {
		QFETCH(QSize, box);
		QFETCH(QSize, expected);
		VideoSourceDescriptor screen;
		screen.setScreenSharing(VideoSourceScreenSharingType::Display, 0);
		auto source = media::makeScreenSource(screen, box.width(), box.height(), 10);
		QVERIFY(source);
		auto collected = std::make_shared<Collected>();
		QElapsedTimer since;
		since.start();
		source->start([collected](const VideoFrame &frame) { collected->add(frame); });
		QTRY_VERIFY(collected->count >= 3);
		source->stop();
		const int sent = collected->count;
		QVERIFY(sent <= 2 + int(since.elapsed() * 10 / 1000));
		QTest::qWait(250);
		QCOMPARE(collected->count.load(), sent);
		for (const auto &frame : collected->frames) {
			QVERIFY(frame.valid());
			QCOMPARE(QSize(frame.width, frame.height), expected);
		}
		VideoSourceDescriptor camera;
		camera.setCameraId("Simulated: camera");
		QVERIFY(!media::makeScreenSource(camera, 320, 240, 10));
		QVERIFY(!media::makeScreenSource(VideoSourceDescriptor(), 320, 240, 10));
	}

	// The preview of the chosen device: the test pattern's frames while it is on (bars, moving), black and still
	// after; a demo service's device keeps its generated pattern.
	void thePreviewShowsTheChosenDevice_data() {
		QTest::addColumn<QString>("device");
		QTest::newRow("test pattern") << QString::fromUtf8(media::TestPatternDevice);
		QTest::newRow("demo camera") << QStringLiteral("Simulated: camera");
	}
	void thePreviewShowsTheChosenDevice() {
		QFETCH(QString, device);
		const bool pattern = device == QLatin1String(media::TestPatternDevice);
		QCOMPARE(mCore->setVideoDevice(device.toStdString()), 0);
		Shown shown = show(QSize(320, 240));
		QVERIFY(shown.windowId);
		QVERIFY(allBlack(grab(shown)));
		mCore->enableVideoPreview(true);
		const uint64_t start = sim::nativeWindowFrame(shown.windowId);
		QTRY_VERIFY(sim::nativeWindowFrame(shown.windowId) >= start + 5);
		const QImage first = grab(shown);
		QTRY_VERIFY(sim::nativeWindowFrame(shown.windowId) >= start + 10);
		const QImage later = grab(shown);
		QVERIFY(first != later);
		const int row = 235; // below the block, where only bars are
		if (pattern) {
			// 640x480 frames in a 320x240 window: eight bars of 40 pixels, white, yellow, cyan, green, magenta,
			// red, blue, black.
			const QList<QColor> bars = {QColor(255, 255, 255), QColor(255, 255, 0), QColor(0, 255, 255),
			                            QColor(0, 255, 0),     QColor(255, 0, 255), QColor(255, 0, 0),
			                            QColor(0, 0, 255),     QColor(0, 0, 0)};
			for (int bar = 0; bar < 8; ++bar) {
				const QRgb pixel = first.pixel(bar * 40 + 20, row);
				QVERIFY2(near(pixel, bars[bar], 24),
				         qPrintable(QStringLiteral("bar %1: %2").arg(bar).arg(describe(pixel))));
			}
		} else {
			// The source's colour, but where its moving bar is (one of two places far apart).
			const QColor demo = QColor::fromRgb(QRgb(sim::nativeWindowColour("Preview")));
			QVERIFY2(near(first.pixel(300, row), demo, 24) || near(first.pixel(10, row), demo, 24),
			         qPrintable(describe(first.pixel(300, row)) + describe(first.pixel(10, row))));
		}
		mCore->enableVideoPreview(false);
		QVERIFY(allBlack(grab(shown)));
		const uint64_t stopped = sim::nativeWindowFrame(shown.windowId);
		QTest::qWait(150);
		QCOMPARE(sim::nativeWindowFrame(shown.windowId), stopped);
	}
};

KV_TEST(VideoSourcesTest)
KV_TEST_WITHOUT_APP(VideoWindowsTest)
#include "tst_VideoSources.moc"
