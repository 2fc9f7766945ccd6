// Helpers on mono or interleaved 16-bit PCM: rate conversion, gain, level.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

struct auresamp;

namespace kestrova::detail::net::media {

// Converts a stream from one rate and channel count to another: librem's filters for whole ratios (48 kHz to
// 8 kHz and back), straight-line interpolation otherwise. Keeps state from one block to the next.
class Resampler {
public:
	Resampler();
	~Resampler();
	Resampler(const Resampler &) = delete;
	Resampler &operator=(const Resampler &) = delete;

	// False when neither way can do it (a rate of 0, more than two channels).
	bool setup(uint32_t inRate, unsigned inChannels, uint32_t outRate, unsigned outChannels);
	// The converted block (interleaved); empty when not set up.
	void process(std::span<const int16_t> in, std::vector<int16_t> &out);
	// The most samples process writes for that many in.
	size_t outputFor(size_t inSamples) const;

private:
	struct auresamp *mFilter = nullptr;
	bool mFiltered = false, mReady = false;
	uint32_t mInRate = 0, mOutRate = 0;
	unsigned mInChannels = 1, mOutChannels = 1;
	double mPosition = 0;          // interpolation: where the next output falls, in input frames from the block's start
	std::vector<int16_t> mLast;    // interpolation: the last input frame of the previous block
	std::vector<int16_t> mMono;    // channel conversion
	std::vector<int16_t> mPending; // filter: input short of a whole step
};

// Scales in place, saturating.
void applyGain(std::span<int16_t> pcm, float gain);
// The level of a block in dB below full scale (root mean square), floored at FloorDb.
inline constexpr float FloorDb = -90.f;
float levelDb(std::span<const int16_t> pcm);

} // namespace kestrova::detail::net::media
