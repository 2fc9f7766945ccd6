/*
 * Grabs a screen or window at a steady rate and hands it on as I420 pictures. Each started source
 * has a worker thread that keeps the time, asks the application's thread for a grab, then scales,
 * converts and calls the handler itself. The two threads meet in State: the grab is stored under
 * its mutex and announced through wake. Stopping sets a flag there and joins the worker.
 */
#include "screen_source.hh"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <pthread.h>
#include <thread>

#include "video_frame.hh"

namespace kestrova::detail::video {

using Clock = std::chrono::steady_clock;

struct ScreenSource::State {
	std::mutex mutex;
	std::condition_variable wake;
	bool stopping = false;
	bool pending = false; // a grab is asked for on the application's thread
	QImage grabbed;       // under mutex: the grab not handed on yet
	std::thread thread;
};

namespace {

// On the application's thread.
QImage grab(VideoSourceScreenSharingType type, intptr_t handle) {
	const auto screens = QGuiApplication::screens();
	if (screens.isEmpty()) return {};
	if (type == VideoSourceScreenSharingType::Window)
		return QGuiApplication::primaryScreen()->grabWindow(WId(handle)).toImage();
	// A handle that is no valid screen index falls back to the first screen.
	const qsizetype index = handle >= 0 && handle < screens.size() ? qsizetype(handle) : 0;
	return screens[index]->grabWindow(0).toImage();
}

} // namespace

ScreenSource::ScreenSource(const VideoSourceDescriptor &what, int width, int height, int fps)
    : mType(what.getScreenSharingType()), mHandle(what.getScreenSharing()), mWidth(std::clamp(width, 2, 4096)),
      mHeight(std::clamp(height, 2, 4096)), mFps(std::clamp(fps, 1, 30)) {
}

ScreenSource::~ScreenSource() {
	stop();
}

void ScreenSource::start(VideoFrameHandler handler) {
	stop();
	if (!handler) return;
	auto state = std::make_shared<State>();
	const auto type = mType;
	const intptr_t handle = mHandle;
	const QSize box(mWidth, mHeight);
	const auto period = std::chrono::microseconds(1000000 / mFps);
	state->thread = std::thread([state, handler = std::move(handler), type, handle, box, period] {
		pthread_setname_np(pthread_self(), "video screen");
		std::weak_ptr<State> weak = state;
		auto next = Clock::now();
		std::unique_lock lock(state->mutex);
		while (!state->stopping) {
			if (!state->pending && Clock::now() >= next) {
				auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
				if (app) {
					// At most one grab is outstanding, so a busy application thread does not
					// collect a backlog.
					state->pending = true;
					// Queued, not waited for, so a stop on the application's thread can join the
					// worker without the two blocking each other.
					QMetaObject::invokeMethod(
					    app,
					    [weak, type, handle] {
						    auto s = weak.lock();
						    if (!s) return;
						    QImage image = grab(type, handle);
						    std::lock_guard guard(s->mutex);
						    s->pending = false;
						    s->grabbed = std::move(image);
						    s->wake.notify_all();
					    },
					    Qt::QueuedConnection);
				}
				next += period;
				// After a stall the schedule restarts from now instead of making up the missed
				// grabs in a burst.
				if (next < Clock::now()) next = Clock::now() + period;
			}
			state->wake.wait_until(lock, next, [&state] { return state->stopping || !state->grabbed.isNull(); });
			if (state->stopping || state->grabbed.isNull()) continue;
			QImage image = std::move(state->grabbed);
			state->grabbed = QImage();
			// Scaling and the handler run unlocked, so the next grab can be stored and the handler
			// may call stop, which locks this mutex.
			lock.unlock();
			const QSize fitted = image.size().scaled(box, Qt::KeepAspectRatio);
			// A 1000x333 grab in a 640x480 box fits as 640x213 and becomes 640x212. Smaller grabs
			// are enlarged to the box as well.
			const QSize even(std::max(2, fitted.width() & ~1), std::max(2, fitted.height() & ~1));
			VideoFrame frame = imageToI420(image.scaled(even, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
			if (frame.valid()) handler(frame);
			lock.lock();
		}
	});
	{
		std::lock_guard control(mControl);
		mState = state;
	}
}

void ScreenSource::stop() {
	std::shared_ptr<State> state;
	{
		std::lock_guard control(mControl);
		state = std::move(mState);
	}
	if (!state) return;
	{
		// Set under the mutex so the worker cannot miss it between testing its condition and going
		// to sleep.
		std::lock_guard lock(state->mutex);
		state->stopping = true;
	}
	state->wake.notify_all();
	// A stop from the handler runs on the worker, which cannot join itself; detached, it leaves
	// its loop after the handler returns, and its own reference keeps the state alive until then.
	if (state->thread.get_id() == std::this_thread::get_id()) state->thread.detach();
	else state->thread.join();
}

std::shared_ptr<VideoSource> makeScreenSource(const VideoSourceDescriptor &what, int width, int height, int fps) {
	if (what.getType() != VideoSourceDescriptor::Type::ScreenSharing) return nullptr;
	return std::make_shared<ScreenSource>(what, width, height, fps);
}

} // namespace kestrova::detail::video
