/*
 * Runs microphone and speaker streams on one audio thread and hands their samples to callers on
 * other threads. Captured bytes become 16-bit samples, are resampled to mono at the stream's rate,
 * scaled, and queued in the shared State, where takeCapture collects them. Playback runs the other
 * way: the sink pulls from Feeder, which calls playout, scales the block and converts it to the
 * device's format. Device objects are created by functions queued to the audio thread and are
 * normally deleted there too. The shared_ptr to State keeps such a function valid even when the
 * stream object has gone.
 */
#include "qt_sound_devices.hh"

#include <QAudioDevice>
#include <QAudioSink>
#include <QAudioSource>
#include <QCoreApplication>
#include <QIODevice>
#include <QMediaDevices>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <future>
#include <mutex>

#include "../../private.hh"
#include "pcm.hh"

namespace kestrova::detail::net::media {
namespace {

using Clock = std::chrono::steady_clock;

// What each device side buffers: enough for the sound server's scheduling, little enough for a conversation.
// Qt's PulseAudio sink stops asking for more with much less than 100 ms.
constexpr int CaptureBufferMs = 20;
constexpr int PlaybackBufferMs = 100;
// Capture kept for the taker at most; beyond that the oldest goes (a taker that fell behind, clock drift).
constexpr int CaptureKeptMs = 100;
// How much takeCapture leaves when it trims: not zero, so that the next frames still find samples
// waiting.
constexpr int CaptureResumeMs = 40;
// How long the first list and a closing stream are waited for.
constexpr auto FirstListBound = std::chrono::milliseconds(2000);
constexpr auto CloseBound = std::chrono::milliseconds(2000);

// Tries 48 kHz mono Int16 first, then the device's preferred rate and channels with Int16 samples,
// and last the preferred format untouched. Whatever comes out, toInt16 and fromInt16 bridge the
// sample type and the Resampler the rate and channels.
QAudioFormat formatFor(const QAudioDevice &device) {
	QAudioFormat format;
	format.setSampleRate(48000);
	format.setChannelCount(1);
	format.setSampleFormat(QAudioFormat::Int16);
	if (device.isFormatSupported(format)) return format;
	format = device.preferredFormat();
	QAudioFormat int16 = format;
	int16.setSampleFormat(QAudioFormat::Int16);
	return device.isFormatSupported(int16) ? int16 : format;
}

// Device bytes into interleaved 16-bit samples.
void toInt16(const QAudioFormat &format, const char *data, qsizetype bytes, std::vector<int16_t> &out) {
	const int size = format.bytesPerSample();
	const qsizetype count = size > 0 ? bytes / size : 0;
	out.resize(size_t(count));
	for (qsizetype i = 0; i < count; ++i) {
		const char *p = data + i * size;
		switch (format.sampleFormat()) {
			case QAudioFormat::UInt8:
				// Unsigned 8-bit is centred on 128: 128 gives 0, 255 gives 127 * 256 = 32512, and
				// 0 gives -32768.
				out[size_t(i)] = int16_t((int(uint8_t(*p)) - 128) << 8);
				break;
			case QAudioFormat::Int32: {
				int32_t v;
				std::memcpy(&v, p, 4);
				out[size_t(i)] = int16_t(v >> 16);
				break;
			}
			case QAudioFormat::Float: {
				float v;
				std::memcpy(&v, p, 4);
				// Clamped before scaling, as a float sample may exceed 1 and would not fit 16
				// bits: 1.5 becomes 32767, -1 becomes -32767.
				out[size_t(i)] = int16_t(std::lround(std::clamp(v, -1.f, 1.f) * 32767.f));
				break;
			}
			default: {
				int16_t v;
				std::memcpy(&v, p, 2);
				out[size_t(i)] = v;
			}
		}
	}
}

// The reverse of toInt16. The caller provides room for in.size() samples of the device's sample
// size at data.
void fromInt16(const QAudioFormat &format, std::span<const int16_t> in, char *data) {
	const int size = format.bytesPerSample();
	for (size_t i = 0; i < in.size(); ++i) {
		char *p = data + qsizetype(i) * size;
		switch (format.sampleFormat()) {
			case QAudioFormat::UInt8:
				*p = char(uint8_t((in[i] >> 8) + 128));
				break;
			case QAudioFormat::Int32: {
				const int32_t v = int32_t(in[i]) << 16;
				std::memcpy(p, &v, 4);
				break;
			}
			case QAudioFormat::Float: {
				// Divides by 32768 so that the lowest sample, -32768, lands exactly on -1 and
				// nothing goes outside -1 to 1.
				const float v = float(in[i]) / 32768.f;
				std::memcpy(p, &v, 4);
				break;
			}
			default:
				std::memcpy(p, &in[i], 2);
		}
	}
}

// An id that is no longer listed gives a null device, which startCapture and startPlayback log and
// leave closed.
QAudioDevice findDevice(const std::string &id, bool input) {
	if (id.empty()) return input ? QMediaDevices::defaultAudioInput() : QMediaDevices::defaultAudioOutput();
	for (const auto &device : input ? QMediaDevices::audioInputs() : QMediaDevices::audioOutputs())
		if (device.id().toStdString() == id) return device;
	return {};
}

class StreamWorker;

} // namespace

// Owned jointly by the stream, its worker, its feeder and the functions queued for them, so none
// of them depends on the others' lifetime. The atomics are settings and readings that cross
// threads one value at a time.
struct QtSoundStream::State {
	StreamSetup setup;
	std::mutex mutex; // the capture queue
	struct Chunk {
		std::vector<int16_t> samples;
		// Samples already taken from the front of this chunk; a chunk is removed once this reaches
		// its size.
		size_t offset = 0;
		Clock::time_point at;
	};
	std::deque<Chunk> capture;
	// The sum of size minus offset over all chunks. It has to change together with the queue,
	// under the same lock, since takeCapture relies on it before touching front().
	size_t captureSamples = 0;
	std::mutex playoutMutex; // held while playout runs; close takes it
	std::function<void(std::span<int16_t>)> playout;
	std::atomic<float> microphoneGain{1.f}, speakerGain{1.f};
	std::atomic<bool> microphoneMuted{false}, speakerMuted{false};
	std::atomic<float> captureLevel{FloorDb}, playbackLevel{FloorDb};
	// The first two turn true when samples really flow, not when a device is opened. closed is set
	// once and never reset.
	std::atomic<bool> capturing{false}, playing{false}, closed{false};
	// The audio thread's own.
	StreamWorker *worker = nullptr;
};

namespace {

// Feeds the playback device when it asks, from the stream's playout.
class Feeder final : public QIODevice {
public:
	Feeder(std::shared_ptr<QtSoundStream::State> state, QAudioFormat format, QObject *parent)
	    : QIODevice(parent), mState(std::move(state)), mFormat(format) {
		mResampler.setup(mState->setup.rate, 1, uint32_t(format.sampleRate()), unsigned(format.channelCount()));
	}
	bool isSequential() const override {
		return true;
	}
	// A constant rather than a count of mPending: readData produces samples on demand, so there is
	// always more to read.
	qint64 bytesAvailable() const override {
		return 1 << 20;
	}

protected:
	qint64 readData(char *data, qint64 maxlen) override {
		const int frameBytes = mFormat.bytesPerFrame();
		if (frameBytes <= 0) return 0;
		// Only whole frames are served. With 16-bit stereo a frame is 4 bytes, so a maxlen of 4098
		// gives 1024 frames, or 2048 samples, and 4096 bytes are returned.
		const size_t samples = size_t(maxlen / frameBytes) * size_t(mFormat.channelCount());
		const size_t block = std::max<size_t>(1, mState->setup.rate / 100); // 10 ms
		// Playout is asked for whole 10 ms blocks (80 samples at 8 kHz), whatever the sink wants;
		// the surplus stays in mPending for the next read.
		while (mPending.size() < samples) {
			mBlock.assign(block, 0);
			{
				// Held during the call so that close can wait for a running playout. The mutex is
				// not recursive: playout must not close its own stream.
				std::lock_guard lock(mState->playoutMutex);
				if (mState->playout) mState->playout(mBlock);
			}
			// Muting comes after playout, so the source keeps advancing while muted. The level is
			// measured afterwards and therefore reads the floor, unlike the microphone's.
			if (mState->speakerMuted.load()) std::fill(mBlock.begin(), mBlock.end(), int16_t(0));
			else applyGain(mBlock, mState->speakerGain.load());
			mState->playbackLevel.store(levelDb(mBlock));
			mResampler.process(mBlock, mConverted);
			mPending.insert(mPending.end(), mConverted.begin(), mConverted.end());
		}
		fromInt16(mFormat, std::span<const int16_t>(mPending.data(), samples), data);
		mPending.erase(mPending.begin(), mPending.begin() + long(samples));
		mState->playing.store(true);
		return qint64(samples / size_t(mFormat.channelCount())) * frameBytes;
	}
	qint64 writeData(const char *, qint64) override {
		return -1;
	}

private:
	std::shared_ptr<QtSoundStream::State> mState;
	QAudioFormat mFormat;
	Resampler mResampler;
	std::vector<int16_t> mBlock, mConverted, mPending;
};

// Owns one stream's device objects, as their QObject parent, and is made and used on the audio
// thread. Its own parent is the context object, so a stream still open at shut-down loses its
// worker along with the context.
class StreamWorker final : public QObject {
public:
	StreamWorker(std::shared_ptr<QtSoundStream::State> state, QObject *parent)
	    : QObject(parent), mState(std::move(state)) {
	}
	~StreamWorker() override {
		// Qt 6.4's PulseAudio sink handles its pending events as it is destroyed; one of them would read the
		// stream it already let go unless the sink is stopped first.
		for (QObject *device : {static_cast<QObject *>(mSink), static_cast<QObject *>(mSource)})
			if (device) device->disconnect(this);
		// The state handlers were disconnected just above, so stopping does not call back into a
		// worker that is being destroyed.
		if (mSink) mSink->stop();
		if (mSource) mSource->stop();
	}

	// The two sides are independent: when one device is missing or fails to open, the other still
	// starts.
	void start() {
		const StreamSetup &setup = mState->setup;
		if (setup.capture) startCapture(findDevice(setup.inputId, true));
		if (setup.playback) startPlayback(findDevice(setup.outputId, false));
	}

private:
	void startCapture(const QAudioDevice &device) {
		if (device.isNull()) {
			sdkLog(LogLevel::Warning, "No capture device \"" + mState->setup.inputId + "\": the call sends silence");
			return;
		}
		mCaptureFormat = formatFor(device);
		mCaptureResampler.setup(uint32_t(mCaptureFormat.sampleRate()), unsigned(mCaptureFormat.channelCount()),
		                        mState->setup.rate, 1);
		mSource = new QAudioSource(device, mCaptureFormat, this);
		// bytesForDuration takes microseconds: 20 ms of 48 kHz mono Int16 is 960 samples, or 1920
		// bytes. The size must be set before start to count.
		mSource->setBufferSize(mCaptureFormat.bytesForDuration(CaptureBufferMs * 1000));
		mCaptureDevice = mSource->start();
		if (!mCaptureDevice) {
			sdkLog(LogLevel::Warning, "The capture device " + device.description().toStdString() + " did not open");
			return;
		}
		QObject::connect(mCaptureDevice, &QIODevice::readyRead, this, [this] { captured(); });
		QObject::connect(mSource, &QAudioSource::stateChanged, this, [this](QAudio::State state) {
			// An ordinary stop reports NoError and is ignored. After an error the flag falls,
			// which also makes captureLevelDb return the floor; the device is not started again
			// here.
			if (state == QAudio::StoppedState && mSource->error() != QAudio::NoError) {
				mState->capturing.store(false);
				sdkLog(LogLevel::Warning, "The capture device stopped: error " + std::to_string(int(mSource->error())));
			}
		});
	}

	void startPlayback(const QAudioDevice &device) {
		if (device.isNull()) {
			sdkLog(LogLevel::Warning, "No playback device \"" + mState->setup.outputId + "\": nothing is heard");
			return;
		}
		const QAudioFormat format = formatFor(device);
		mSink = new QAudioSink(device, format, this);
		mSink->setBufferSize(format.bytesForDuration(PlaybackBufferMs * 1000));
		mFeeder = new Feeder(mState, format, this);
		// The sink pulls from this device, so it has to be open for reading before start is given
		// it.
		mFeeder->open(QIODevice::ReadOnly);
		mSink->start(mFeeder);
		QObject::connect(mSink, &QAudioSink::stateChanged, this, [this](QAudio::State state) {
			if (state == QAudio::StoppedState && mSink->error() != QAudio::NoError) {
				mState->playing.store(false);
				sdkLog(LogLevel::Warning, "The playback device stopped: error " + std::to_string(int(mSink->error())));
			}
		});
	}

	void captured() {
		const QByteArray bytes = mCaptureDevice->readAll();
		if (bytes.isEmpty()) return;
		// Taken before the conversion, so that processing time does not shift the capture time.
		const auto at = Clock::now();
		toInt16(mCaptureFormat, bytes.constData(), bytes.size(), mDeviceSamples);
		mCaptureResampler.process(mDeviceSamples, mSamples);
		// The resampler may hold back input short of a whole step, so a small read can yield
		// nothing. Leaving here also keeps empty chunks out of the queue.
		if (mSamples.empty()) return;
		applyGain(mSamples, mState->microphoneGain.load());
		// Measured after the gain but before muting, so the level still shows the microphone while
		// silence is queued.
		mState->captureLevel.store(levelDb(mSamples));
		if (mState->microphoneMuted.load()) std::fill(mSamples.begin(), mSamples.end(), int16_t(0));
		mState->capturing.store(true);
		const size_t kept = size_t(mState->setup.rate) * CaptureKeptMs / 1000;
		std::lock_guard lock(mState->mutex);
		mState->captureSamples += mSamples.size();
		mState->capture.push_back({mSamples, 0, at});
		// Whole chunks go, oldest first. At 8 kHz 800 samples are kept: with five chunks of 160
		// waiting, a sixth makes 960 and the front one is dropped. Only its untaken part is
		// subtracted, since takeCapture already counted the rest.
		while (mState->captureSamples > kept && !mState->capture.empty()) {
			auto &front = mState->capture.front();
			mState->captureSamples -= front.samples.size() - front.offset;
			mState->capture.pop_front();
		}
	}

	std::shared_ptr<QtSoundStream::State> mState;
	QAudioSource *mSource = nullptr;
	QIODevice *mCaptureDevice = nullptr;
	QAudioFormat mCaptureFormat;
	Resampler mCaptureResampler;
	std::vector<int16_t> mDeviceSamples, mSamples;
	QAudioSink *mSink = nullptr;
	Feeder *mFeeder = nullptr;
};

} // namespace

QtSoundStream::QtSoundStream(std::shared_ptr<State> state) : mState(std::move(state)) {
}

QtSoundStream::~QtSoundStream() {
	close();
}

bool QtSoundStream::takeCapture(std::span<int16_t> frame, std::chrono::steady_clock::time_point *capturedAt) {
	std::lock_guard lock(mState->mutex);
	auto &queue = mState->capture;
	// Behind by more than a few frames: the oldest go, so that what is sent stays close to what is said.
	const size_t resume = std::max(frame.size() * 2, size_t(mState->setup.rate) * CaptureResumeMs / 1000);
	// The trigger sits three frames above the target, so that trimming is occasional rather than
	// done at every call. At 8 kHz with frames of 80, resume is 320 and the trigger 560: 600
	// waiting samples lose the oldest 280.
	if (mState->captureSamples > resume + frame.size() * 3) {
		while (mState->captureSamples > resume && !queue.empty()) {
			auto &front = queue.front();
			const size_t drop = std::min(front.samples.size() - front.offset, mState->captureSamples - resume);
			front.offset += drop;
			mState->captureSamples -= drop;
			if (front.offset == front.samples.size()) queue.pop_front();
		}
	}
	// All or nothing: a short queue is left untouched for the next call, and the loop below can
	// count on finding enough samples.
	if (mState->captureSamples < frame.size()) return false;
	if (capturedAt) *capturedAt = queue.front().at;
	size_t done = 0;
	while (done < frame.size()) {
		auto &front = queue.front();
		// A frame may span chunks: with 100 samples left in the front one, a frame of 160 takes
		// those and then 60 from the next.
		const size_t n = std::min(frame.size() - done, front.samples.size() - front.offset);
		std::copy_n(front.samples.begin() + long(front.offset), n, frame.begin() + long(done));
		front.offset += n;
		done += n;
		if (front.offset == front.samples.size()) queue.pop_front();
	}
	mState->captureSamples -= frame.size();
	return true;
}

void QtSoundStream::setMicrophoneGain(float gain) {
	// Negative factors become 0, and so does NaN, because std::max returns its first argument when
	// the comparison is false.
	mState->microphoneGain.store(std::max(0.f, gain));
}
void QtSoundStream::setSpeakerGain(float gain) {
	mState->speakerGain.store(std::max(0.f, gain));
}
void QtSoundStream::setMicrophoneMuted(bool muted) {
	mState->microphoneMuted.store(muted);
}
void QtSoundStream::setSpeakerMuted(bool muted) {
	mState->speakerMuted.store(muted);
}
float QtSoundStream::captureLevelDb() const {
	// The stored level outlives the flow of samples, so the flag decides whether it still means
	// anything.
	return mState->capturing.load() ? mState->captureLevel.load() : FloorDb;
}
float QtSoundStream::playbackLevelDb() const {
	return mState->playing.load() ? mState->playbackLevel.load() : FloorDb;
}
bool QtSoundStream::capturing() const {
	return mState->capturing.load();
}
bool QtSoundStream::playing() const {
	return mState->playing.load();
}

struct QtSoundDevices::Impl {
	QThread *thread = nullptr;
	QObject *context = nullptr; // lives on the thread: what is posted there runs through it
	QMediaDevices *devices = nullptr;
	mutable std::mutex mutex;
	std::condition_variable listed;
	std::vector<SoundDevice> list; // under mutex
	bool haveList = false;         // under mutex
	// Atomic so that generation() can be polled without waiting for the mutex.
	std::atomic<uint64_t> generation{0};
	bool down = false;    // under mutex
	bool started = false; // under mutex

	// Queues fn for the audio thread; false means it was dropped, before the start or after the
	// shut-down. The lock is held across the queuing so that shutDown cannot queue the context's
	// deletion in between.
	bool post(std::function<void()> fn) {
		std::lock_guard lock(mutex);
		if (down || !context) return false;
		QMetaObject::invokeMethod(context, std::move(fn), Qt::QueuedConnection);
		return true;
	}

	// On the audio thread.
	void refresh() {
		std::vector<SoundDevice> fresh;
		const QByteArray defaultIn = QMediaDevices::defaultAudioInput().id();
		const QByteArray defaultOut = QMediaDevices::defaultAudioOutput().id();
		auto add = [&fresh](const QAudioDevice &device, int capability, bool isDefault) {
			const std::string id = device.id().toStdString();
			auto same = std::find_if(fresh.begin(), fresh.end(), [&id](const SoundDevice &d) { return d.id == id; });
			if (same != fresh.end()) {
				// A device listed on both sides under one id becomes a single entry, with
				// capabilities 1 | 2 = 3.
				same->capabilities |= capability;
				return;
			}
			SoundDevice entry{id, device.description().toStdString(), capability, isDefault};
			// The system's default first: the core's default is the first device that can.
			if (isDefault) fresh.insert(fresh.begin(), entry);
			else fresh.push_back(entry);
		};
		for (const auto &device : QMediaDevices::audioInputs())
			add(device, 1, device.id() == defaultIn);
		for (const auto &device : QMediaDevices::audioOutputs())
			add(device, 2, device.id() == defaultOut);
		// Locked only now, so that querying the system does not hold up list() or post().
		std::lock_guard lock(mutex);
		// The first list counts as a change even when empty. Entries are compared by position, so
		// a new default that moves to the front changes the generation too.
		const bool changed = !haveList || fresh.size() != list.size() ||
		                     !std::equal(fresh.begin(), fresh.end(), list.begin(), [](const auto &a, const auto &b) {
			                     return a.id == b.id && a.name == b.name && a.capabilities == b.capabilities;
		                     });
		list = std::move(fresh);
		haveList = true;
		if (changed) generation.fetch_add(1);
		listed.notify_all();
	}
};

QtSoundDevices &QtSoundDevices::instance() {
	static QtSoundDevices devices;
	return devices;
}

QtSoundDevices::QtSoundDevices() : d(std::make_unique<Impl>()) {
}

// The layer asks only once a sound server answers.
bool QtSoundDevices::ensureStarted() {
	std::lock_guard lock(d->mutex);
	// After a shut-down nothing is started again. If the thread had run, the answer is still true:
	// list() then returns the last list, while post() refuses work.
	if (d->started || d->down) return d->started;
	d->started = true;
	d->thread = new QThread;
	d->thread->setObjectName("audio");
	d->thread->start();
	d->context = new QObject;
	// Functions queued to the context run on the thread it belongs to, so this move is what brings
	// them to the audio thread.
	d->context->moveToThread(d->thread);
	auto *impl = d.get();
	// The context goes with the call: its member is written again under the lock at the shut-down.
	QObject *context = d->context;
	QMetaObject::invokeMethod(
	    context,
	    [impl, context] {
		    impl->devices = new QMediaDevices(context);
		    QObject::connect(impl->devices, &QMediaDevices::audioInputsChanged, context, [impl] { impl->refresh(); });
		    QObject::connect(impl->devices, &QMediaDevices::audioOutputsChanged, context, [impl] { impl->refresh(); });
		    // Qt 6.4 does not tell of a PulseAudio device that came or went: the list is read again every second.
		    auto *poll = new QTimer(context);
		    QObject::connect(poll, &QTimer::timeout, context, [impl] { impl->refresh(); });
		    poll->start(1000);
		    // Fills the first list at once, which releases callers waiting in list().
		    impl->refresh();
	    },
	    Qt::QueuedConnection);
	// Before the application object goes: Qt's media back end does not outlive it.
	if (QCoreApplication::instance()) qAddPostRoutine([] { QtSoundDevices::instance().shutDown(); });
	return true;
}

QtSoundDevices::~QtSoundDevices() {
	shutDown();
}

// Takes effect once; later calls, such as the destructor's after the post routine, return at the
// down check.
void QtSoundDevices::shutDown() {
	QObject *context = nullptr;
	{
		std::lock_guard lock(d->mutex);
		if (d->down) return;
		d->down = true;
		if (!d->started) return;
		context = d->context;
		// Cleared under the lock, so post() can queue nothing for the context once its deletion
		// has been requested.
		d->context = nullptr;
		// Releases callers waiting in list() for a first list that may no longer come.
		d->haveList = true;
		d->listed.notify_all();
	}
	if (!context) return;
	// Deleted on its own thread, because its children include a running timer and the device
	// objects.
	QMetaObject::invokeMethod(
	    context, [context] { delete context; }, Qt::QueuedConnection);
	d->thread->quit();
	// A thread that did not end is left as it is: destroying it would abort the process.
	if (d->thread->wait(3000)) delete d->thread;
	d->thread = nullptr;
}

std::vector<SoundDevice> QtSoundDevices::list() {
	if (!ensureStarted()) return {};
	std::unique_lock lock(d->mutex);
	// If the bound runs out first, the result is an empty list; a later refresh then moves the
	// generation.
	d->listed.wait_for(lock, FirstListBound, [this] { return d->haveList; });
	return d->list;
}

uint64_t QtSoundDevices::generation() const {
	return d->generation.load();
}

// Returns before the devices are open; until samples flow, takeCapture returns false. After a
// shut-down the queued work is refused and the stream simply stays idle.
std::unique_ptr<SoundStream> QtSoundDevices::open(StreamSetup setup) {
	auto state = std::make_shared<QtSoundStream::State>();
	state->playout = setup.playout;
	state->setup = std::move(setup);
	// Leaves state->playout as the only copy held here, so that clearing it in close also releases
	// what the callback captured.
	state->setup.playout = nullptr;
	auto stream = std::make_unique<QtSoundStream>(state);
	ensureStarted();
	QObject *context = nullptr;
	{
		std::lock_guard lock(d->mutex);
		context = d->context;
	}
	d->post([state, context] {
		// close may have come before this ran; opening the devices then would leave a worker that
		// nobody closes.
		if (state->closed.load()) return;
		state->worker = new StreamWorker(state, context);
		state->worker->start();
	});
	return stream;
}

void QtSoundStream::close() {
	// Only the first call does the work, so the destructor may follow an explicit close.
	if (mState->closed.exchange(true)) return;
	{
		// Waits for a playout in progress. Afterwards Feeder finds no callback and plays the zeros
		// it filled the block with.
		std::lock_guard lock(mState->playoutMutex);
		mState->playout = nullptr;
	}
	// Shared because the queued function may still run after the wait below has given up, and
	// because std::function needs a copyable capture, which a promise is not.
	auto done = std::make_shared<std::promise<void>>();
	auto future = done->get_future();
	auto state = mState;
	auto &devices = *QtSoundDevices::instance().d;
	// On the audio thread itself, waiting would block the very queue that has to do the work, so
	// the worker is deleted directly.
	if (QThread::currentThread() == devices.thread) {
		delete state->worker;
		state->worker = nullptr;
		return;
	}
	const bool posted = devices.post([state, done] {
		delete state->worker;
		state->worker = nullptr;
		state->capturing.store(false);
		state->playing.store(false);
		done->set_value();
	});
	// When nothing was queued, nobody would fulfil the promise, so there is no wait.
	if (posted) future.wait_for(CloseBound);
}

namespace {

class QtSoundModule final : public SoundModule {
public:
	std::vector<SoundDevice> list() override {
		return QtSoundDevices::instance().list();
	}
	uint64_t generation() const override {
		return QtSoundDevices::instance().generation();
	}
	std::unique_ptr<SoundStream> open(StreamSetup setup) override {
		return QtSoundDevices::instance().open(std::move(setup));
	}
	void shutDown() override {
		QtSoundDevices::instance().shutDown();
	}
};

} // namespace

} // namespace kestrova::detail::net::media

// The media module's entry for them (SoundModuleEntry).
extern "C" __attribute__((visibility("default"))) kestrova::detail::net::media::SoundModule *kestrova_sound_devices() {
	// Built at the first call and kept until exit. The caller only borrows the pointer:
	// SoundModule's protected destructor prevents deleting through it.
	static kestrova::detail::net::media::QtSoundModule module;
	return &module;
}
