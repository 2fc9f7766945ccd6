/*
 * Brings frames from a Qt camera to a handler as I420 pictures, with the Qt camera objects made,
 * used and deleted on one dedicated thread. Opening, conversion and closing are queued there
 * through CameraThread::post. Qt's frame callback stores the newest frame in the shared State and
 * queues a single take, which converts, scales and calls the handler. Stopping clears the handler
 * first, then waits for a call in progress, then has the camera objects deleted.
 */
#include "camera_source.hh"

#include <QCamera>
#include <QCameraDevice>
#include <QCoreApplication>
#include <QImage>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QThread>
#include <QVideoFrame>
#include <QVideoSink>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <future>
#include <mutex>

#include "../private.hh"

namespace kestrova::detail::video {
namespace {

// Waits on the camera thread are bounded, so a media back end that hangs delays a caller rather
// than blocking it for good.
constexpr auto ListBound = std::chrono::milliseconds(2000);
constexpr auto CloseBound = std::chrono::milliseconds(2000);

// The source rows may be padded while the target rows are packed, so each row is copied alone.
// With width 640 and stride 704, row 2 is read from byte 1408 and written at byte 1280.
void copyPlane(uint8_t *to, int width, int height, const uchar *from, int stride) {
	for (int row = 0; row < height; ++row)
		std::memcpy(to + size_t(row) * size_t(width), from + size_t(row) * size_t(stride), size_t(width));
}

} // namespace

VideoFrame toI420(const QVideoFrame &input) {
	// Mapping changes the frame object, so it is done on a copy, which shares the pixels with the
	// input.
	QVideoFrame frame = input;
	const int w = frame.width(), h = frame.height();
	if (w <= 0 || h <= 0) return {};
	const auto format = frame.pixelFormat();
	const bool direct = format == QVideoFrameFormat::Format_NV12 || format == QVideoFrameFormat::Format_NV21 ||
	                    format == QVideoFrameFormat::Format_YUV420P || format == QVideoFrameFormat::Format_YV12 ||
	                    format == QVideoFrameFormat::Format_YUYV || format == QVideoFrameFormat::Format_UYVY;
	if (!direct) return imageToI420(frame.toImage());
	if (!frame.map(QVideoFrame::ReadOnly)) return {};
	VideoFrame out = blankI420(w, h);
	const int cw = out.chromaWidth(), ch = out.chromaHeight();
	uint8_t *y = writableY(out), *u = writableU(out), *v = writableV(out);
	const uchar *p0 = frame.bits(0);
	const int s0 = frame.bytesPerLine(0);
	switch (format) {
		case QVideoFrameFormat::Format_YUV420P:
		case QVideoFrameFormat::Format_YV12: {
			// Past a successful map each way out has to unmap; the comma expression does so before
			// giving the empty frame.
			if (frame.planeCount() < 3) return frame.unmap(), VideoFrame{};
			copyPlane(y, w, h, p0, s0);
			// YV12 stores V before U, so plane 1 goes to v and plane 2 to u.
			const bool swapped = format == QVideoFrameFormat::Format_YV12;
			copyPlane(swapped ? v : u, cw, ch, frame.bits(1), frame.bytesPerLine(1));
			copyPlane(swapped ? u : v, cw, ch, frame.bits(2), frame.bytesPerLine(2));
			break;
		}
		case QVideoFrameFormat::Format_NV12:
		case QVideoFrameFormat::Format_NV21: {
			if (frame.planeCount() < 2) return frame.unmap(), VideoFrame{};
			copyPlane(y, w, h, p0, s0);
			const bool swapped = format == QVideoFrameFormat::Format_NV21;
			const uchar *uv = frame.bits(1);
			const int s1 = frame.bytesPerLine(1);
			for (int row = 0; row < ch; ++row)
				for (int col = 0; col < cw; ++col) {
					// Chroma bytes are interleaved in pairs, U first in NV12 and V first in NV21.
					// With stride 640, row 1 and col 3 give the pair at byte 646.
					const uchar *pair = uv + size_t(row) * size_t(s1) + size_t(col) * 2;
					const size_t c = size_t(row) * size_t(cw) + size_t(col);
					u[c] = pair[swapped ? 1 : 0];
					v[c] = pair[swapped ? 0 : 1];
				}
			break;
		}
		default: { // YUYV, UYVY: two pixels in four bytes; chroma from the even rows
			const bool yFirst = format == QVideoFrameFormat::Format_YUYV;
			for (int row = 0; row < h; ++row) {
				const uchar *line = p0 + size_t(row) * size_t(s0);
				for (int col = 0; col < w; ++col) {
					// Columns 2k and 2k+1 share one group of four bytes. Column 5 uses the group
					// at byte 8, with its luma at byte 10 in YUYV and byte 11 in UYVY.
					const uchar *quad = line + size_t(col / 2) * 4;
					y[size_t(row) * size_t(w) + size_t(col)] = yFirst ? quad[(col & 1) * 2] : quad[1 + (col & 1) * 2];
					// One chroma sample serves a 2x2 block and is taken from its top left pixel;
					// the odd rows' chroma is dropped, not averaged.
					if ((row & 1) || (col & 1)) continue;
					const size_t c = size_t(row / 2) * size_t(cw) + size_t(col / 2);
					u[c] = yFirst ? quad[1] : quad[0];
					v[c] = yFirst ? quad[3] : quad[2];
				}
			}
		}
	}
	frame.unmap();
	return out;
}

namespace {

// The camera thread, made at first use.
class CameraThread {
public:
	static CameraThread &instance() {
		static CameraThread thread;
		return thread;
	}
	// Runs fn on the camera thread; false when it is not there (shut down, or no application object).
	bool post(std::function<void()> fn) {
		// Held until the call is queued, so shutDown cannot take mContext away between the check
		// and its use. The call is queued even from the camera thread itself, so fn never runs
		// under this lock.
		std::lock_guard lock(mMutex);
		if (!ensureStarted()) return false;
		QMetaObject::invokeMethod(mContext, std::move(fn), Qt::QueuedConnection);
		return true;
	}
	bool onIt() {
		std::lock_guard lock(mMutex);
		return mThread && QThread::currentThread() == mThread;
	}
	// The pointers are taken under the lock but the wait happens outside it, since work still
	// running on the camera thread may need the lock in post or onIt. mDown makes a second call
	// return at once and keeps ensureStarted from making a new thread.
	void shutDown() {
		QObject *context = nullptr;
		QThread *thread = nullptr;
		{
			std::lock_guard lock(mMutex);
			if (mDown) return;
			mDown = true;
			context = mContext;
			thread = mThread;
			mContext = nullptr;
			mThread = nullptr;
		}
		if (!thread) return;
		// Queued so that the object is deleted on the thread it lives on, behind the calls posted
		// to it earlier.
		QMetaObject::invokeMethod(
		    context, [context] { delete context; }, Qt::QueuedConnection);
		thread->quit();
		// A thread that did not end is left as it is: destroying it would abort the process.
		if (thread->wait(3000)) delete thread;
	}
	~CameraThread() {
		shutDown();
	}

private:
	// Under mMutex.
	bool ensureStarted() {
		if (mThread) return true;
		if (mDown || !QCoreApplication::instance()) return false;
		mThread = new QThread;
		mThread->setObjectName("camera");
		mThread->start();
		mContext = new QObject;
		// A QObject can only be pushed to another thread from the one it lives on, so this is done
		// here by its creator. Queued calls on it then run in the camera thread's event loop.
		mContext->moveToThread(mThread);
		// Before the application object goes: Qt's media back end does not outlive it.
		qAddPostRoutine([] { CameraThread::instance().shutDown(); });
		return true;
	}
	std::mutex mMutex;
	QThread *mThread = nullptr;
	QObject *mContext = nullptr;
	bool mDown = false;
};

} // namespace

std::vector<CameraDevice> listCameras() {
	auto &thread = CameraThread::instance();
	auto read = [] {
		std::vector<CameraDevice> out;
		for (const auto &camera : QMediaDevices::videoInputs()) {
			const std::string description = camera.description().toStdString();
			std::string name = description;
			// Three devices described as "Cam" become "Cam", "Cam (2)" and "Cam (3)".
			for (int n = 2; std::any_of(out.begin(), out.end(), [&name](const auto &c) { return c.name == name; }); ++n)
				name = description + " (" + std::to_string(n) + ")";
			out.push_back({camera.id().toStdString(), name});
		}
		return out;
	};
	// On the camera thread itself, waiting for a posted call would only run into the time limit,
	// so the list is read directly.
	if (thread.onIt()) return read();
	// Shared with the posted call, which may finish after the wait here has given up and still
	// needs a promise to fill.
	auto result = std::make_shared<std::promise<std::vector<CameraDevice>>>();
	auto future = result->get_future();
	if (!thread.post([result, read] { result->set_value(read()); })) return {};
	if (future.wait_for(ListBound) != std::future_status::ready) return {};
	return future.get();
}

// Shared between the source, the camera thread and whatever thread Qt's media back end hands frames over on.
struct CameraSource::State {
	std::mutex mutex;
	VideoFrameHandler handler; // under mutex; null once stopped
	QVideoFrame latest;        // under mutex: the newest frame not taken yet
	bool takePosted = false;   // under mutex
	std::mutex calling;        // held while the handler runs: stop waits for it
	// Set before the state is shared and not changed afterwards, so read without the lock.
	int width = 0, height = 0;
	// On the camera thread.
	QCamera *camera = nullptr;
	QMediaCaptureSession *session = nullptr;
	QVideoSink *sink = nullptr;

	void take() {
		QVideoFrame frame;
		{
			std::lock_guard lock(mutex);
			// Cleared before the slow conversion, so a frame arriving meanwhile can queue the next
			// take.
			takePosted = false;
			frame = std::move(latest);
			latest = QVideoFrame();
			if (!handler || !frame.isValid()) return;
		}
		VideoFrame picture = scaleI420(toI420(frame), width, height);
		if (!picture.valid()) return;
		// The handler is read again once calling is held, because stop may have cleared it during
		// the conversion. As stop clears it before locking calling, either this sees null or stop
		// waits for the call to end.
		std::lock_guard call(calling);
		VideoFrameHandler current;
		{
			std::lock_guard lock(mutex);
			current = handler;
		}
		if (current) current(picture);
	}
	// Runs on the camera thread. The session goes first because it refers to the other two;
	// pointers that are still null make this harmless when no camera was opened.
	void close() {
		delete session;
		delete camera;
		delete sink;
		session = nullptr;
		camera = nullptr;
		sink = nullptr;
	}
};

// Sizes are brought into 2 to 4096 and rounded down to even, so 641 becomes 640 and 0 becomes 2.
CameraSource::CameraSource(std::string id, int width, int height, int fps)
    : mId(std::move(id)), mWidth(std::clamp(width, 2, 4096) & ~1), mHeight(std::clamp(height, 2, 4096) & ~1),
      mFps(std::clamp(fps, 1, 120)) {
}

CameraSource::~CameraSource() {
	stop();
}

void CameraSource::start(VideoFrameHandler handler) {
	stop();
	if (!handler) return;
	auto state = std::make_shared<State>();
	state->handler = std::move(handler);
	state->width = mWidth;
	state->height = mHeight;
	{
		std::lock_guard control(mControl);
		mState = state;
	}
	const QByteArray id = QByteArray::fromStdString(mId);
	const QSize size(mWidth, mHeight);
	const int fps = mFps;
	// Opening is asynchronous: start returns before the camera is found. A stop from another
	// thread queues its close behind this call, so it finds whatever was opened here.
	CameraThread::instance().post([state, id, size, fps] {
		QCameraDevice device;
		for (const auto &camera : QMediaDevices::videoInputs())
			if (camera.id() == id) device = camera;
		if (device.isNull()) {
			sdkLog(LogLevel::Warning, "The camera " + id.toStdString() + " is not there any more");
			return;
		}
		state->camera = new QCamera(device);
		// The format nearest the size asked, then the rate.
		QCameraFormat best;
		int64_t bestScore = INT64_MAX;
		for (const auto &format : device.videoFormats()) {
			const int64_t area = int64_t(format.resolution().width()) * format.resolution().height();
			// One frame per second weighs as much as 250 pixels of area. Asked for 1280x720 at 30,
			// the same size at 15 scores 15000 and 640x480 at 30 scores 2457600, so the first
			// wins.
			const int64_t score = std::abs(area - int64_t(size.width()) * size.height()) * 4 +
			                      int64_t(std::abs(format.maxFrameRate() - float(fps)) * 1000);
			if (score < bestScore) bestScore = score, best = format;
		}
		if (!best.isNull()) state->camera->setCameraFormat(best);
		state->sink = new QVideoSink;
		state->session = new QMediaCaptureSession;
		state->session->setCamera(state->camera);
		state->session->setVideoSink(state->sink);
		std::weak_ptr<State> weak = state;
		// Frames come on the back end's thread: only the newest is kept, and taken on the camera thread (through
		// the thread's post, which knows when it is gone).
		QObject::connect(
		    state->sink, &QVideoSink::videoFrameChanged, state->sink,
		    [weak](const QVideoFrame &frame) {
			    auto state = weak.lock();
			    if (!state) return;
			    std::lock_guard lock(state->mutex);
			    if (!state->handler) return;
			    state->latest = frame;
			    // The take already queued will pick up the frame just stored. If post fails, the
			    // flag stays false and the next frame tries again.
			    if (state->takePosted) return;
			    state->takePosted = CameraThread::instance().post([weak] {
				    if (auto s = weak.lock()) s->take();
			    });
		    },
		    Qt::DirectConnection);
		QObject::connect(
		    state->camera, &QCamera::errorOccurred, state->camera,
		    [](QCamera::Error, const QString &text) { sdkLog(LogLevel::Warning, "Camera: " + text.toStdString()); });
		state->camera->start();
	});
}

void CameraSource::stop() {
	std::shared_ptr<State> state;
	{
		std::lock_guard control(mControl);
		// Moved out under the lock, so of two stops at once only one closes the camera.
		state = std::move(mState);
	}
	if (!state) return;
	{
		std::lock_guard lock(state->mutex);
		state->handler = nullptr;
		state->latest = QVideoFrame();
	}
	auto &thread = CameraThread::instance();
	// A stop from within the handler comes here: this thread already holds calling and would wait
	// for itself below.
	if (thread.onIt()) {
		state->close();
		return;
	}
	// A handler running now ends before stop returns.
	{ std::lock_guard call(state->calling); }
	// The posted call owns the state and the promise too, so a close that comes after the time
	// limit still has both.
	auto done = std::make_shared<std::promise<void>>();
	auto future = done->get_future();
	if (thread.post([state, done] {
		    state->close();
		    done->set_value();
	    }))
		future.wait_for(CloseBound);
}

namespace {

class QtCameraModule final : public CameraModule {
public:
	std::vector<CameraDevice> cameras() override {
		return listCameras();
	}
	std::shared_ptr<VideoSource> open(std::string id, int width, int height, int fps) override {
		return std::make_shared<CameraSource>(std::move(id), width, height, fps);
	}
};

} // namespace

} // namespace kestrova::detail::video

// The media module's entry for them (CameraModuleEntry).
extern "C" __attribute__((visibility("default"))) kestrova::detail::video::CameraModule *kestrova_cameras() {
	// One object for the whole process, made on the first call; the caller gets a plain pointer
	// and does not own it.
	static kestrova::detail::video::QtCameraModule module;
	return &module;
}
