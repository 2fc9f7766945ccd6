// Native video windows: the renderers the SDK gives the program to draw video into. A source with real pictures
// (a camera, the test pattern, a call's decoded video) pushes them: each is made RGB on the pusher's thread and
// drawn scaled, aspect kept, with its window's listener told once per picture. The demo service's sources have
// none: their windows draw a test pattern of the source (a colour per source, a moving bar, the frame number)
// while it has video, black otherwise, their frames from one video thread, 30 a second to every such window while
// frames flow; it sleeps while none does.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QOpenGLFramebufferObject>
#include <QOpenGLPaintDevice>
#include <QPainter>
#include <QQuickFramebufferObject>
#include <QtQuick/qquickopenglutils.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "kestrova/address.hh"
#include "kestrova/call.hh"
#include "kestrova/core.hh"
#include "kestrova/participant_device.hh"
#include "video/video_frame.hh"
#include "private.hh"

namespace kestrova {
namespace {

class PatternWindow;
QColor colourOf(const std::string &label);

// Which window each source draws into, and the windows alive, by the id the program was given. Sources are keyed
// by their object's address; an entry goes with its window, so nothing here outgrows the windows alive.
struct Windows {
	std::mutex mutex;
	// An id is only ever looked up here, never cast: the render thread may have deleted its window.
	std::unordered_map<const void *, PatternWindow *> alive;
	std::unordered_map<const void *, PatternWindow *> drawnInto;
	// Sources that have video now: the core while its preview is on, a call while its video flows, a device while
	// it sends video. Windows of the others stay black: a pattern costs drawing, and shows nothing real.
	std::unordered_set<const void *> withVideo;
	// Conference devices that share their screen: their windows show the screen, whatever their camera does.
	std::unordered_set<const void *> screens;
	// Sources that push pictures, with the newest (null once they ended: black). The pattern thread leaves their
	// windows alone. An ended source's entry stays only while it is marked with video, so it does not outgrow them.
	std::unordered_map<const void *, std::shared_ptr<const QImage>> pictures;
	bool available = true;
	bool flowing = true;
	std::atomic<uint64_t> renders{0};
	std::atomic<uint64_t> patterns{0};
	// The video thread: started with the first window, woken when what flows may have changed.
	std::thread producer;
	std::condition_variable changed;
	bool stopping = false;

	~Windows() {
		{
			std::lock_guard<std::mutex> lock(mutex);
			stopping = true;
		}
		changed.notify_all();
		if (producer.joinable()) producer.join();
	}
	// Under the mutex: the windows a frame goes to now.
	std::vector<PatternWindow *> fed() const;
	void produce();
};

Windows &windows() {
	static Windows w;
	return w;
}

class PatternWindow : public QQuickFramebufferObject::Renderer {
public:
	PatternWindow(std::string label, QColor colour) : mLabel(QString::fromStdString(label)), mColour(colour) {
		auto &w = windows();
		std::lock_guard<std::mutex> lock(w.mutex);
		w.alive.emplace(id(), this);
		if (!w.producer.joinable()) w.producer = std::thread([&w] { w.produce(); });
	}
	~PatternWindow() override {
		auto &w = windows();
		std::lock_guard<std::mutex> lock(w.mutex);
		w.alive.erase(id());
		std::erase_if(w.drawnInto, [this](const auto &entry) { return entry.second == this; });
	}

	QOpenGLFramebufferObject *createFramebufferObject(const QSize &size) override {
		QOpenGLFramebufferObjectFormat format;
		format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
		return new QOpenGLFramebufferObject(size, format);
	}

	void render() override {
		auto &w = windows();
		bool drawn = false, screen = false, pushed = false;
		std::shared_ptr<const QImage> picture;
		uint64_t frame = 0;
		{
			std::lock_guard<std::mutex> lock(w.mutex);
			++w.renders;
			for (const auto &entry : w.drawnInto) {
				if (entry.second != this) continue;
				if (auto it = w.pictures.find(entry.first); it != w.pictures.end()) {
					pushed = true;
					if (it->second) picture = it->second;
				} else if (w.screens.count(entry.first)) {
					drawn = screen = true;
				} else if (w.withVideo.count(entry.first)) {
					drawn = true;
				}
			}
			if (pushed) drawn = screen = false;
			if (drawn) ++w.patterns;
			frame = mFrame;
		}
		auto *fbo = framebufferObject();
		if (!fbo) return;
		const QSize size = fbo->size();
		QOpenGLPaintDevice device(size);
		QPainter painter(&device);
		const QRect all(QPoint(0, 0), size);
		if (pushed) {
			painter.fillRect(all, Qt::black);
			if (picture && !picture->isNull()) {
				// Aspect kept: black bars on the sides or above and below.
				const QSize fitted = picture->size().scaled(size, Qt::KeepAspectRatio);
				const QRect target(QPoint((size.width() - fitted.width()) / 2, (size.height() - fitted.height()) / 2),
				                   fitted);
				painter.setRenderHint(QPainter::SmoothPixmapTransform);
				painter.drawImage(target, *picture);
			}
		} else if (!drawn) {
			painter.fillRect(all, Qt::black);
		} else if (screen) {
			// A desktop: its colour, a window on it and a task bar along the bottom, and whose screen it is.
			painter.fillRect(all, mScreenColour);
			painter.fillRect(QRect(0, size.height() * 15 / 16, size.width(), size.height() / 16 + 1),
			                 mScreenColour.darker(150));
			painter.fillRect(QRect(size.width() / 16, size.height() / 16, size.width() / 3, size.height() / 4),
			                 mScreenColour.lighter(140));
			QFont font = painter.font();
			font.setPixelSize(std::max(10, size.height() / 10));
			painter.setFont(font);
			painter.setPen(Qt::white);
			painter.drawText(all, Qt::AlignCenter,
			                 QStringLiteral("%1\n#%2").arg(mLabel + QStringLiteral(" screen")).arg(frame));
		} else {
			painter.fillRect(all, mColour);
			const int bar = std::max(4, size.width() / 10);
			const int x = int((frame * 6) % uint64_t(std::max(1, size.width() + bar))) - bar;
			painter.fillRect(QRect(x, 0, bar, size.height()), mColour.lighter(160));
			QFont font = painter.font();
			font.setPixelSize(std::max(10, size.height() / 8));
			painter.setFont(font);
			painter.setPen(Qt::white);
			painter.drawText(all, Qt::AlignCenter, QStringLiteral("%1\n#%2").arg(mLabel).arg(frame));
		}
		painter.end();
		QQuickOpenGLUtils::resetOpenGLState();
	}

	// Under the registry's mutex: the last frame its source sent, and who hears of the next.
	uint64_t mFrame = 0;
	std::function<void()> mListener;

	void tell() {
		if (mListener) mListener();
	}
	// The id the program holds: the renderer's address.
	const void *id() const {
		return static_cast<const QQuickFramebufferObject::Renderer *>(this);
	}

private:
	QString mLabel;
	QColor mColour;
	QColor mScreenColour = colourOf(mLabel.toStdString() + " screen");
};

std::vector<PatternWindow *> Windows::fed() const {
	std::vector<PatternWindow *> out;
	if (!flowing) return out;
	for (const auto &entry : drawnInto)
		if ((withVideo.count(entry.first) || screens.count(entry.first)) && !pictures.count(entry.first) &&
		    std::find(out.begin(), out.end(), entry.second) == out.end())
			out.push_back(entry.second);
	return out;
}

// Listeners are called under the mutex, so that a listener removed or a window deleted is never called after.
void Windows::produce() {
	using Clock = std::chrono::steady_clock;
	constexpr auto period = std::chrono::microseconds(1000000 / 30);
	std::unique_lock<std::mutex> lock(mutex);
	auto next = Clock::now();
	while (!stopping) {
		auto targets = fed();
		if (targets.empty()) {
			changed.wait(lock, [this] { return stopping || !fed().empty(); });
			next = Clock::now();
			continue;
		}
		for (auto *window : targets) {
			++window->mFrame;
			window->tell();
		}
		next += period;
		// Behind (a busy machine): the next frame comes a period from now, not in a burst.
		if (next < Clock::now()) next = Clock::now() + period;
		changed.wait_until(lock, next, [this] { return stopping; });
	}
}

QColor colourOf(const std::string &label) {
	return QColor::fromHsv(int(std::hash<std::string>{}(label) % 360), 170, 190);
}

void *makeWindow(const std::string &label) {
	{
		std::lock_guard<std::mutex> lock(windows().mutex);
		if (!windows().available) return nullptr;
	}
	return static_cast<QQuickFramebufferObject::Renderer *>(new PatternWindow(label, colourOf(label)));
}

// Under the registry's mutex: the live window of that id, or null.
PatternWindow *asWindow(const void *windowId) {
	auto &alive = windows().alive;
	auto it = windowId ? alive.find(windowId) : alive.end();
	return it == alive.end() ? nullptr : it->second;
}

// A window the registry does not know (deleted, or not ours) is not drawn into.
void drawInto(const void *source, void *windowId) {
	auto &w = windows();
	std::lock_guard<std::mutex> lock(w.mutex);
	auto *window = asWindow(windowId);
	auto it = w.drawnInto.find(source);
	PatternWindow *before = it == w.drawnInto.end() ? nullptr : it->second;
	if (window) w.drawnInto[source] = window;
	else if (it != w.drawnInto.end()) w.drawnInto.erase(it);
	// The window left goes black, the one taken shows the source: each has something new to draw.
	if (before != window) {
		if (before) before->tell();
		if (window) window->tell();
	}
	w.changed.notify_all();
}

void *drawnInto(const void *source) {
	auto &w = windows();
	std::lock_guard<std::mutex> lock(w.mutex);
	auto it = w.drawnInto.find(source);
	return it == w.drawnInto.end() ? nullptr : static_cast<QQuickFramebufferObject::Renderer *>(it->second);
}

std::string labelOf(const std::shared_ptr<const Address> &address) {
	return address ? address->asStringUriOnly() : std::string("video");
}

} // namespace

void detail::markVideo(const void *source, bool on, bool pushed) {
	auto &w = windows();
	std::lock_guard<std::mutex> lock(w.mutex);
	bool changed = on ? w.withVideo.insert(source).second : w.withVideo.erase(source) > 0;
	if (!on) {
		auto picture = w.pictures.find(source);
		if (picture != w.pictures.end() && !picture->second) w.pictures.erase(picture);
	} else if (pushed && w.pictures.try_emplace(source, nullptr).second) {
		changed = true;
	}
	if (!changed) return;
	auto it = w.drawnInto.find(source);
	if (it != w.drawnInto.end()) it->second->tell();
	w.changed.notify_all();
}

void detail::markScreen(const void *source, bool on) {
	auto &w = windows();
	std::lock_guard<std::mutex> lock(w.mutex);
	const bool changed = on ? w.screens.insert(source).second : w.screens.erase(source) > 0;
	if (!changed) return;
	auto it = w.drawnInto.find(source);
	if (it != w.drawnInto.end()) it->second->tell();
	w.changed.notify_all();
}

namespace {

uint8_t clamped(int value) {
	return uint8_t(value < 0 ? 0 : value > 255 ? 255 : value);
}

// BT.601 limited range, as the codec and the cameras give it.
std::shared_ptr<const QImage> toImage(const detail::video::VideoFrame &frame) {
	auto image = std::make_shared<QImage>(frame.width, frame.height, QImage::Format_RGB32);
	if (image->isNull()) return nullptr;
	const int cw = frame.chromaWidth();
	for (int row = 0; row < frame.height; ++row) {
		auto *out = reinterpret_cast<QRgb *>(image->scanLine(row));
		const uint8_t *y = frame.y() + size_t(row) * size_t(frame.width);
		const uint8_t *u = frame.u() + size_t(row / 2) * size_t(cw);
		const uint8_t *v = frame.v() + size_t(row / 2) * size_t(cw);
		for (int col = 0; col < frame.width; ++col) {
			const int c = 298 * (int(y[col]) - 16), d = int(u[col / 2]) - 128, e = int(v[col / 2]) - 128;
			out[col] = qRgb(clamped((c + 409 * e + 128) >> 8), clamped((c - 100 * d - 208 * e + 128) >> 8),
			                clamped((c + 516 * d + 128) >> 8));
		}
	}
	return image;
}

} // namespace

void detail::showVideoFrame(const void *source, const video::VideoFrame &frame) {
	if (!frame.valid()) return;
	auto &w = windows();
	{
		// No window: no conversion. The source still keeps the pattern away from the next window it gets.
		std::lock_guard<std::mutex> lock(w.mutex);
		if (!w.drawnInto.count(source)) {
			w.pictures.try_emplace(source, nullptr);
			return;
		}
	}
	auto image = toImage(frame);
	std::lock_guard<std::mutex> lock(w.mutex);
	w.pictures[source] = std::move(image);
	auto it = w.drawnInto.find(source);
	if (it == w.drawnInto.end()) return;
	++it->second->mFrame;
	it->second->tell();
}

void detail::endVideoFrames(const void *source) {
	auto &w = windows();
	std::lock_guard<std::mutex> lock(w.mutex);
	auto picture = w.pictures.find(source);
	if (picture == w.pictures.end()) return;
	// Still marked with video (a call whose stream stopped): black, not the pattern, until it is not.
	if (w.withVideo.count(source) || w.screens.count(source)) picture->second = nullptr;
	else w.pictures.erase(picture);
	if (auto it = w.drawnInto.find(source); it != w.drawnInto.end()) it->second->tell();
	w.changed.notify_all();
}

void Core::setNativeWindowFrameListener(void *windowId, std::function<void()> listener) {
	auto &w = windows();
	std::lock_guard<std::mutex> lock(w.mutex);
	if (auto *window = asWindow(windowId)) window->mListener = std::move(listener);
}

void *Core::createNativePreviewWindowId(void *) {
	KESTROVA_CHECK_THREAD(d->affinity);
	return makeWindow("Preview");
}
void Core::setNativePreviewWindowId(void *windowId) {
	KESTROVA_CHECK_THREAD(d->affinity);
	detail::markVideo(this, d->videoPreview && !d->previewSource);
	drawInto(this, windowId);
}
void *Core::getNativePreviewWindowId() const {
	KESTROVA_CHECK_THREAD(d->affinity);
	return drawnInto(this);
}

void *Call::createNativeVideoWindowId() {
	d->checkThread(__PRETTY_FUNCTION__);
	return makeWindow(labelOf(getRemoteAddress()));
}
void Call::setNativeVideoWindowId(void *windowId) {
	d->checkThread(__PRETTY_FUNCTION__);
	auto current = d->currentParams;
	detail::markVideo(this, current && current->videoEnabled() && d->established(), d->control != nullptr);
	drawInto(this, windowId);
}
void *Call::getNativeVideoWindowId() const {
	d->checkThread(__PRETTY_FUNCTION__);
	return drawnInto(this);
}

void *ParticipantDevice::createNativeVideoWindowId() {
	d->checkThread(__PRETTY_FUNCTION__);
	auto participant = getParticipant();
	return makeWindow(labelOf(participant ? participant->getAddress() : getAddress()));
}
void ParticipantDevice::setNativeVideoWindowId(void *windowId) {
	d->checkThread(__PRETTY_FUNCTION__);
	detail::markVideo(this, d->available[1] && (d->capability[1] == MediaDirection::SendRecv ||
	                                             d->capability[1] == MediaDirection::SendOnly));
	detail::markScreen(this, d->screenSharing && isInConference());
	drawInto(this, windowId);
}
void *ParticipantDevice::getNativeVideoWindowId() const {
	d->checkThread(__PRETTY_FUNCTION__);
	return drawnInto(this);
}

// The hooks of the simulated service's scripting (kestrova/sim.hh forwards to them).
namespace detail {

void setNativeWindowsAvailable(bool available) {
	std::lock_guard<std::mutex> lock(windows().mutex);
	windows().available = available;
}
void setVideoFramesFlowing(bool flowing) {
	std::lock_guard<std::mutex> lock(windows().mutex);
	windows().flowing = flowing;
	windows().changed.notify_all();
}
uint64_t nativeWindowRenderCount() {
	return windows().renders.load();
}
uint64_t nativeWindowPatternCount() {
	return windows().patterns.load();
}
size_t nativeWindowCount() {
	std::lock_guard<std::mutex> lock(windows().mutex);
	return windows().alive.size();
}
uint32_t nativeWindowColour(const std::string &label) {
	return colourOf(label).rgb() & 0xFFFFFFu;
}
void deleteNativeWindow(void *windowId) {
	PatternWindow *window = nullptr;
	{
		std::lock_guard<std::mutex> lock(windows().mutex);
		window = asWindow(windowId);
	}
	delete window;
}
uint64_t nativeWindowFrame(void *windowId) {
	auto &w = windows();
	std::lock_guard<std::mutex> lock(w.mutex);
	auto *window = asWindow(windowId);
	return window ? window->mFrame : 0;
}

} // namespace detail
} // namespace kestrova
