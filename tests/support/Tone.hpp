#pragma once

// Tones for the media tests: a sine to feed, and how strongly a frequency stands in a signal (librem's Goertzel).
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>
extern "C" {
#include <rem_goertzel.h>
}

namespace kvtest {

inline std::vector<int16_t> sine(double hz, uint32_t rate, size_t samples, double amplitude = 8000, size_t from = 0) {
	std::vector<int16_t> out(samples);
	for (size_t i = 0; i < samples; ++i)
		out[i] = int16_t(std::lround(amplitude * std::sin(2 * M_PI * hz * double(from + i) / rate)));
	return out;
}

// The amplitude of the frequency's component, as a share of the signal's own (root mean square) level: near 1
// for a pure tone of that frequency, near 0 for silence or another tone.
inline double toneShare(std::span<const int16_t> pcm, double hz, uint32_t rate) {
	if (pcm.empty()) return 0;
	struct goertzel g;
	goertzel_init(&g, hz, rate);
	double energy = 0;
	for (auto s : pcm) {
		goertzel_update(&g, s);
		energy += double(s) * s;
	}
	const double power = goertzel_result(&g);
	if (energy <= 0) return 0;
	// A pure tone of amplitude A over N samples: power = (A N / 2)^2 and energy = A^2 N / 2.
	return std::sqrt(std::max(0.0, power) * 2.0 / (double(pcm.size()) * energy));
}

} // namespace kvtest
