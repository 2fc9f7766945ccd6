// Synthetic pictures for the video tests: a gradient with a square that moves from frame to frame, in the packed
// I420 layout of VideoFrame; and how close a decoded picture is to its source.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "video/video_frame.hh"

namespace kvtest {

// With texture the picture costs the encoder all the bits it may spend.
inline kestrova::detail::video::VideoFrame picture(int width, int height, int index, bool texture = false) {
	using kestrova::detail::video::VideoFrame;
	auto planes = std::make_shared<std::vector<uint8_t>>(VideoFrame::sizeFor(width, height));
	uint8_t *y = planes->data();
	const int cw = (width + 1) / 2, ch = (height + 1) / 2;
	uint8_t *u = y + size_t(width) * size_t(height), *v = u + size_t(cw) * size_t(ch);
	const int side = std::max(8, width / 6), sx = (index * 7) % std::max(1, width - side),
	          sy = (index * 3) % std::max(1, height - side);
	for (int r = 0; r < height; ++r)
		for (int c = 0; c < width; ++c) {
			const bool square = c >= sx && c < sx + side && r >= sy && r < sy + side;
			uint8_t value = square ? 235 : uint8_t(16 + (c * 200 / std::max(1, width - 1) + r * 19 / std::max(1, height)) % 220);
			if (texture) {
				uint32_t h = uint32_t(c + index * 5) * 2654435761u ^ uint32_t(r) * 40503u;
				h ^= h >> 13;
				value = uint8_t(std::min(235u, value / 2u + (h * 0x5bd1e995u >> 26)));
			}
			y[r * width + c] = value;
		}
	for (int r = 0; r < ch; ++r)
		for (int c = 0; c < cw; ++c) {
			u[r * cw + c] = uint8_t(64 + c * 128 / std::max(1, cw));
			v[r * cw + c] = uint8_t(64 + r * 128 / std::max(1, ch));
		}
	VideoFrame frame;
	frame.width = width;
	frame.height = height;
	frame.planes = std::move(planes);
	return frame;
}

// Peak signal to noise ratio over all three planes, in dB.
inline double psnr(const kestrova::detail::video::VideoFrame &a, const kestrova::detail::video::VideoFrame &b) {
	if (!a.valid() || !b.valid() || a.width != b.width || a.height != b.height) return 0;
	double sum = 0;
	for (size_t i = 0; i < a.planes->size(); ++i) {
		const double d = double((*a.planes)[i]) - double((*b.planes)[i]);
		sum += d * d;
	}
	const double mse = sum / double(a.planes->size());
	return mse <= 0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 / mse);
}

} // namespace kvtest
