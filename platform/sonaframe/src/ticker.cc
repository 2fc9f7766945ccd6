// Tickers: a thread each, processing the graphs reachable from their attached filters every 10 ms.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "internal.hh"

namespace sonaframe {
namespace {

constexpr int TickMs = 10;
constexpr double ToneHz = 1000.0;

thread_local bool tInCallback = false;

float levelDb(const std::vector<float> &samples) {
	if (samples.empty()) return SF_VOLUME_MIN_DB;
	double sum = 0.0;
	for (float s : samples)
		sum += double(s) * s;
	const double power = sum / double(samples.size());
	return power > 1e-12 ? std::max(float(10.0 * std::log10(power)), SF_VOLUME_MIN_DB) : SF_VOLUME_MIN_DB;
}

// What the machine's device captured since the last tick, after the reader's gain; false when nothing came.
bool produceFromDevice(SfFilter *reader, Block &block) {
	const Format format = reader->format;
	// Up to four ticks' worth: a device that hands over larger chunks catches up.
	const size_t most = size_t(format.rate) * TickMs / 1000 * 4;
	block.format = format;
	block.samples.resize(most * format.channels);
	const size_t frames = std::min(most, reader->backend.read(reader->device, block.samples.data(), most));
	block.samples.resize(frames * format.channels);
	for (float &s : block.samples)
		s = std::clamp(s * reader->gain, -1.0f, 1.0f);
	return frames > 0;
}

// A square tone whose level before the gain is the card's: every sample has the same magnitude, so the level is
// exact in any block and full scale needs no clipping.
bool produce(SfFilter *reader, Block &block) {
	if (reader->device) return produceFromDevice(reader, block);
	const Format format = reader->format;
	const size_t frames = size_t(format.rate) * TickMs / 1000;
	const double magnitude = std::min(std::pow(10.0, reader->card->captureLevelDb / 20.0) * reader->gain, 1.0);
	const double step = 2.0 * std::numbers::pi * ToneHz / format.rate;
	block.format = format;
	block.samples.resize(frames * format.channels);
	for (size_t i = 0; i < frames; ++i) {
		const float sample = float(std::sin(reader->phase) >= 0.0 ? magnitude : -magnitude);
		for (int c = 0; c < format.channels; ++c)
			block.samples[i * format.channels + c] = sample;
		reader->phase += step;
	}
	reader->phase = std::fmod(reader->phase, 2.0 * std::numbers::pi);
	return true;
}

// Reads the block as its configured input format, whatever the block says: a stale configuration shows.
void resample(const SfFilter *resampler, Block &block) {
	const Format in = resampler->input, out = resampler->output;
	if (!validFormat(in.rate, in.channels) || !validFormat(out.rate, out.channels)) return; // not configured
	const size_t inFrames = block.samples.size() / in.channels;
	if (inFrames == 0) return;
	const size_t outFrames = size_t(std::llround(double(inFrames) * out.rate / in.rate));
	auto at = [&](size_t frame, int channel) { return block.samples[frame * in.channels + channel]; };
	auto mixed = [&](size_t frame, int channel) {
		if (out.channels == in.channels) return at(frame, channel);
		if (out.channels == 1) {
			float sum = 0.0f;
			for (int c = 0; c < in.channels; ++c)
				sum += at(frame, c);
			return sum / float(in.channels);
		}
		return at(frame, channel % in.channels);
	};
	std::vector<float> samples(outFrames * out.channels);
	for (size_t o = 0; o < outFrames; ++o) {
		const double position = double(o) * in.rate / out.rate;
		const size_t i0 = std::min(size_t(position), inFrames - 1);
		const size_t i1 = std::min(i0 + 1, inFrames - 1);
		const float fraction = float(position - double(i0));
		for (int c = 0; c < out.channels; ++c)
			samples[o * out.channels + c] = mixed(i0, c) * (1.0f - fraction) + mixed(i1, c) * fraction;
	}
	block.format = out;
	block.samples = std::move(samples);
}

// One filter's share of a tick. Returns false when nothing flows on.
bool process(SfFilter *f, Block &block, bool hasBlock) {
	switch (f->kind) {
		case Kind::Reader:
			if (!produce(f, block)) return false;
			break;
		case Kind::Volume:
			if (!hasBlock) return false;
			f->levelDb = levelDb(block.samples);
			for (float &s : block.samples)
				s *= f->gain;
			break;
		case Kind::Resampler:
			if (!hasBlock) return false;
			resample(f, block);
			break;
		case Kind::Writer:
			if (!hasBlock) return false;
			for (float &s : block.samples)
				s *= f->gain;
			f->levelDb = levelDb(block.samples);
			break;
	}
	++f->blocks;
	return true;
}

struct Delivery {
	Callback callback;
	SfFilter *filter;
	unsigned int event;
};

// Under the tick lock.
void tick(SfTicker *ticker) {
	std::vector<Delivery> deliveries;
	{
		std::lock_guard<std::mutex> lock(locks().graph);
		for (SfFilter *root : ticker->roots) {
			Block block;
			bool hasBlock = false;
			for (SfFilter *f = root; f; f = f->next) {
				hasBlock = process(f, block, hasBlock);
				for (unsigned int event : f->pendingEvents)
					for (const auto &callback : f->callbacks)
						if (!callback.synchronous) deliveries.push_back({callback, f, event});
				f->pendingEvents.clear();
			}
		}
	}
	// Without the graph lock, so that callbacks can use the filters; the tick lock keeps them alive.
	tInCallback = true;
	for (const auto &d : deliveries)
		d.callback.function(d.callback.userData, d.filter, d.event, nullptr);
	tInCallback = false;
}

void run(SfTicker *ticker) {
	using Clock = std::chrono::steady_clock;
	auto due = Clock::now();
	std::unique_lock<std::mutex> lock(ticker->mutex);
	while (true) {
		due += std::chrono::milliseconds(TickMs);
		if (ticker->wake.wait_until(lock, due, [ticker] { return ticker->stopping; })) return;
		lock.unlock();
		{
			std::lock_guard<std::mutex> tickLock(locks().tick);
			tick(ticker);
		}
		lock.lock();
		if (Clock::now() > due + std::chrono::milliseconds(10 * TickMs)) due = Clock::now(); // no burst after a stall
	}
}

void refuse(const char *what) {
	std::fprintf(stderr, "sonaframe: %s refused inside a notify callback\n", what);
}

} // namespace

bool inCallback() {
	return tInCallback;
}

} // namespace sonaframe

using namespace sonaframe;

extern "C" {

SfTicker *sf_ticker_new(void) {
	auto *ticker = new SfTicker;
	ticker->thread = std::thread(run, ticker);
	return ticker;
}

int sf_ticker_attach(SfTicker *ticker, SfFilter *filter) {
	if (!ticker || !filter) return -1;
	std::lock_guard<std::mutex> lock(locks().graph);
	if (filter->ticker) return -1;
	filter->ticker = ticker;
	ticker->roots.push_back(filter);
	return 0;
}

int sf_ticker_detach(SfTicker *ticker, SfFilter *filter) {
	if (!ticker || !filter) return -1;
	if (inCallback()) {
		refuse("sf_ticker_detach");
		return -1;
	}
	std::lock_guard<std::mutex> tickLock(locks().tick);
	std::lock_guard<std::mutex> lock(locks().graph);
	if (filter->ticker != ticker) return -1;
	std::erase(ticker->roots, filter);
	filter->ticker = nullptr;
	return 0;
}

void sf_ticker_destroy(SfTicker *ticker) {
	if (!ticker) return;
	if (inCallback()) return refuse("sf_ticker_destroy");
	{
		std::lock_guard<std::mutex> lock(ticker->mutex);
		ticker->stopping = true;
	}
	ticker->wake.notify_all();
	ticker->thread.join();
	{
		std::lock_guard<std::mutex> lock(locks().graph);
		for (SfFilter *root : ticker->roots)
			root->ticker = nullptr;
	}
	delete ticker;
}

void sf_filter_destroy(SfFilter *filter) {
	if (!filter) return;
	if (inCallback()) return refuse("sf_filter_destroy");
	void *device = nullptr;
	SfDeviceBackend backend{};
	{
		std::lock_guard<std::mutex> tickLock(locks().tick); // no tick runs, nor delivers to it
		std::lock_guard<std::mutex> lock(locks().graph);
		if (filter->ticker) std::erase(filter->ticker->roots, filter);
		if (filter->next) filter->next->previous = nullptr;
		if (filter->previous) filter->previous->next = nullptr;
		if (filter->card) std::erase(filter->card->filters, filter);
		device = filter->device;
		backend = filter->backend;
		delete filter;
	}
	// Outside the locks: letting a device go waits for its own thread.
	if (device && backend.close) backend.close(device);
}

} // extern "C"
