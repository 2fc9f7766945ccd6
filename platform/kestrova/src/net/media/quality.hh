// A call's quality from what its statistics measure: the ITU-T G.107 E-model, simplified, as a mean opinion
// score (1 bad to 4.5 best).
#pragma once

#include <algorithm>

namespace kestrova::detail::net::media {

// lossPercent: of the packets meant for this side; delayMs: one way, network and buffers; concealing: the codec
// hides losses (its losses weigh less).
inline float opinionScore(double lossPercent, double delayMs, bool concealing) {
	const double d = std::max(0.0, delayMs);
	const double delayImpairment = 0.024 * d + (d > 177.3 ? 0.11 * (d - 177.3) : 0.0);
	const double robustness = concealing ? 25.1 : 4.3;
	const double loss = std::clamp(lossPercent, 0.0, 100.0);
	const double lossImpairment = 95.0 * loss / (loss + robustness);
	const double r = std::clamp(93.2 - delayImpairment - lossImpairment, 0.0, 100.0);
	return float(std::clamp(1.0 + 0.035 * r + 7e-6 * r * (r - 60.0) * (100.0 - r), 1.0, 4.5));
}

} // namespace kestrova::detail::net::media
