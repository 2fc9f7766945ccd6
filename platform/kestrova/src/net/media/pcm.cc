/*
 * Converts PCM between rates and between mono and stereo, and measures and scales levels. setup
 * picks one of two paths: librem's filter where it accepts the rates, else channel conversion
 * followed by linear interpolation. Both carry state from block to block, so a stream needs its
 * own Resampler and its blocks in order.
 */
#include "pcm.hh"

#include <algorithm>
#include <cmath>
extern "C" {
// The resampler's header needs the filter's before it.
#include <rem_fir.h>

#include <rem_auresamp.h>
}

namespace kestrova::detail::net::media {

Resampler::Resampler() : mFilter(new struct auresamp) {
	auresamp_init(mFilter);
}

Resampler::~Resampler() {
	delete mFilter;
}

// Starts afresh and drops whatever the last stream left. On a refused argument the object stays
// unready, and process then gives empty output.
bool Resampler::setup(uint32_t inRate, unsigned inChannels, uint32_t outRate, unsigned outChannels) {
	mReady = false;
	if (!inRate || !outRate || inChannels < 1 || inChannels > 2 || outChannels < 1 || outChannels > 2) return false;
	mInRate = inRate;
	mOutRate = outRate;
	mInChannels = inChannels;
	mOutChannels = outChannels;
	mPosition = 0;
	mPending.clear();
	mLast.assign(outChannels, 0);
	auresamp_init(mFilter);
	// A refusal by librem is not a failure here: mFiltered stays false and process interpolates
	// instead.
	mFiltered = inRate != outRate && auresamp_setup(mFilter, inRate, inChannels, outRate, outChannels) == 0;
	mReady = true;
	return true;
}

// An upper estimate: the 2 extra frames cover the truncation and a position carried over from the
// last block.
size_t Resampler::outputFor(size_t inSamples) const {
	if (!mReady) return 0;
	const size_t frames = inSamples / mInChannels;
	return (size_t(double(frames) * mOutRate / mInRate) + 2) * mOutChannels;
}

void Resampler::process(std::span<const int16_t> in, std::vector<int16_t> &out) {
	out.clear();
	if (!mReady || in.empty()) return;
	if (mFiltered) {
		// The filter takes whole steps of its ratio when it drops the rate: the rest waits for the next block.
		mPending.insert(mPending.end(), in.begin(), in.end());
		// From 48000 to 8000 mono the step is 6: of 100 pending samples 96 are used and 4 wait.
		const size_t step = mOutRate < mInRate ? size_t(mInRate / mOutRate) * mInChannels : mInChannels;
		const size_t usable = mPending.size() / step * step;
		// Too little for one step gives empty output, but the input is kept.
		if (!usable) return;
		// librem wants room for as many samples as go in, whichever way the rate goes.
		out.resize(std::max(outputFor(usable), usable) + 16);
		size_t count = out.size();
		if (auresamp(mFilter, out.data(), &count, mPending.data(), usable) != 0) count = 0;
		out.resize(count);
		mPending.erase(mPending.begin(), mPending.begin() + long(usable));
		return;
	}
	// Channels first (mix down or copy up), then the rate.
	const size_t frames = in.size() / mInChannels;
	mMono.resize(frames * mOutChannels);
	for (size_t f = 0; f < frames; ++f) {
		if (mInChannels == mOutChannels) {
			for (unsigned c = 0; c < mOutChannels; ++c)
				mMono[f * mOutChannels + c] = in[f * mInChannels + c];
		} else if (mInChannels == 2) {
			// Summed in 32 bits, as two loud channels would overflow 16.
			mMono[f] = int16_t((int32_t(in[f * 2]) + in[f * 2 + 1]) / 2);
		} else {
			mMono[f * 2] = mMono[f * 2 + 1] = in[f];
		}
	}
	if (mInRate == mOutRate) {
		out = mMono;
		return;
	}
	const double step = double(mInRate) / mOutRate;
	out.reserve(outputFor(in.size()));
	// Positions run from -1 (the previous block's last frame) to frames - 1.
	while (mPosition < double(frames) - 1.0) {
		const double p = mPosition;
		const auto i = long(std::floor(p));
		const double t = p - double(i);
		for (unsigned c = 0; c < mOutChannels; ++c) {
			const double a = i < 0 ? mLast[c] : mMono[size_t(i) * mOutChannels + c];
			const double b = mMono[size_t(i + 1) * mOutChannels + c];
			out.push_back(int16_t(std::lround(a + (b - a) * t)));
		}
		mPosition += step;
	}
	// Rebases the position onto the next block. For 441 frames from 44100 to 48000 the step is
	// 0.91875; 479 frames come out, the position ends at 440.08125 and becomes -0.91875, between
	// mLast and the next block's first frame.
	mPosition -= double(frames);
	for (unsigned c = 0; c < mOutChannels; ++c)
		mLast[c] = mMono[(frames - 1) * mOutChannels + c];
}

// Saturates instead of wrapping: 20000 at gain 2 gives 32767.
void applyGain(std::span<int16_t> pcm, float gain) {
	if (gain == 1.f) return;
	for (auto &s : pcm)
		s = int16_t(std::clamp(std::lround(double(s) * gain), -32768l, 32767l));
}

// RMS against 32768: a constant 16384 reads about -6 dB. Empty or silent input gives FloorDb,
// which avoids the logarithm of zero.
float levelDb(std::span<const int16_t> pcm) {
	if (pcm.empty()) return FloorDb;
	double sum = 0;
	for (auto s : pcm)
		sum += double(s) * s;
	const double rms = std::sqrt(sum / double(pcm.size()));
	if (rms <= 0) return FloorDb;
	return std::max(FloorDb, float(20.0 * std::log10(rms / 32768.0)));
}

} // namespace kestrova::detail::net::media
