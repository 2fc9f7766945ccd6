#include "pattern_source.hh"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <pthread.h>
#include <string>

namespace kestrova::detail::net::media {
namespace {

using Clock = std::chrono::steady_clock;

// White, yellow, cyan, green, magenta, red, blue, black (BT.601, limited range).
constexpr uint8_t BarY[8] = {235, 210, 170, 145, 106, 81, 41, 16};
constexpr uint8_t BarU[8] = {128, 16, 166, 54, 202, 90, 240, 128};
constexpr uint8_t BarV[8] = {128, 146, 16, 34, 222, 240, 110, 128};

// A light grey that no bar has: the block shows over every bar.
constexpr uint8_t BlockY = 190;

// Digits 0-9 in a 3x5 grid, a row a byte (three low bits, the leftmost the highest).
constexpr uint8_t Digits[10][5] = {{7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
                                   {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}};

void fill(uint8_t *plane, int stride, int x0, int y0, int x1, int y1, uint8_t value) {
	for (int y = y0; y < y1; ++y)
		std::memset(plane + size_t(y) * size_t(stride) + size_t(x0), value, size_t(std::max(0, x1 - x0)));
}

} // namespace

VideoFrame PatternSource::draw(int width, int height, uint64_t n) {
	VideoFrame frame;
	frame.width = width;
	frame.height = height;
	auto planes = std::make_shared<std::vector<uint8_t>>(VideoFrame::sizeFor(width, height));
	frame.planes = planes;
	uint8_t *y = planes->data();
	const int cw = frame.chromaWidth(), ch = frame.chromaHeight();
	uint8_t *u = y + size_t(width) * size_t(height);
	uint8_t *v = u + size_t(cw) * size_t(ch);
	for (int bar = 0; bar < 8; ++bar) {
		const int x0 = width * bar / 8, x1 = width * (bar + 1) / 8;
		fill(y, width, x0, 0, x1, height, BarY[bar]);
		const int c0 = cw * bar / 8, c1 = cw * (bar + 1) / 8;
		fill(u, cw, c0, 0, c1, ch, BarU[bar]);
		fill(v, cw, c0, 0, c1, ch, BarV[bar]);
	}
	// The block: a sixth of the height, grey, moving four pixels a frame, in the middle band.
	const int side = std::max(2, height / 6) & ~1;
	const int span = std::max(1, width - side);
	const int bx = int((n * 4) % uint64_t(span)) & ~1;
	const int by = (height / 2 - side / 2) & ~1;
	fill(y, width, bx, by, std::min(width, bx + side), std::min(height, by + side), BlockY);
	fill(u, cw, bx / 2, by / 2, std::min(cw, (bx + side) / 2), std::min(ch, (by + side) / 2), 128);
	fill(v, cw, bx / 2, by / 2, std::min(cw, (bx + side) / 2), std::min(ch, (by + side) / 2), 128);
	// The frame number, black on white digits a sixteenth of the height tall.
	const std::string digits = std::to_string(n);
	const int cell = std::max(1, height / 80);
	const int pad = cell;
	const int boxW = std::min(width, int(digits.size()) * 4 * cell + pad * 2 - cell);
	const int boxH = std::min(height, 5 * cell + pad * 2);
	fill(y, width, 0, 0, boxW, boxH, 235);
	for (size_t i = 0; i < digits.size(); ++i) {
		const auto &glyph = Digits[digits[i] - '0'];
		for (int row = 0; row < 5; ++row)
			for (int col = 0; col < 3; ++col) {
				if (!(glyph[row] & (4 >> col))) continue;
				const int x0 = pad + (int(i) * 4 + col) * cell, y0 = pad + row * cell;
				if (x0 + cell > width || y0 + cell > height) continue;
				fill(y, width, x0, y0, x0 + cell, y0 + cell, 16);
			}
	}
	frame.captureUs = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch()).count();
	return frame;
}

PatternSource::PatternSource(int width, int height, int fps)
    : mWidth(std::clamp(width, 2, 4096)), mHeight(std::clamp(height, 2, 4096)), mFps(std::clamp(fps, 1, 120)) {
}

PatternSource::~PatternSource() {
	stop();
}

void PatternSource::start(VideoFrameHandler handler) {
	stop();
	if (!handler) return;
	std::lock_guard control(mControl);
	mRun = std::make_shared<Run>();
	mThread = std::thread(run, mRun, std::move(handler), mWidth, mHeight, mFps);
}

void PatternSource::stop() {
	std::shared_ptr<Run> run;
	std::thread thread;
	{
		std::lock_guard control(mControl);
		run = std::move(mRun);
		thread = std::move(mThread);
	}
	if (!thread.joinable()) return;
	{
		std::lock_guard lock(run->mutex);
		run->stopping = true;
	}
	run->wake.notify_all();
	// Stopped from its own handler: the loop ends when the handler returns.
	if (thread.get_id() == std::this_thread::get_id()) thread.detach();
	else thread.join();
}

void PatternSource::run(std::shared_ptr<Run> run, VideoFrameHandler handler, int width, int height, int fps) {
	pthread_setname_np(pthread_self(), "video pattern");
	const auto period = std::chrono::microseconds(1000000 / fps);
	auto next = Clock::now();
	for (uint64_t n = 0;; ++n) {
		{
			std::unique_lock lock(run->mutex);
			run->wake.wait_until(lock, next, [&run] { return run->stopping; });
			if (run->stopping) return;
		}
		handler(draw(width, height, n));
		next += period;
		// Behind (a busy machine, a slow taker): the next frame a period from now, not a burst to catch up.
		if (next < Clock::now()) next = Clock::now() + period;
	}
}

} // namespace kestrova::detail::net::media
