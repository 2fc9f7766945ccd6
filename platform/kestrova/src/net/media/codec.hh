// Audio codecs of network calls behind one interface: G.711 (PCMU, PCMA) and Opus. Each works on mono 16-bit
// PCM at its own sample rate; one object per direction and stream (they keep state).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace kestrova::detail::net::media {

class AudioCodec {
public:
	virtual ~AudioCodec() = default;
	// The SDP encoding name, as offered ("PCMU", "PCMA", "opus").
	virtual const char *name() const = 0;
	// RTP timestamps count at this rate; the SDP says it.
	virtual uint32_t clockRate() const = 0;
	// The rate of the PCM it takes and gives.
	virtual uint32_t sampleRate() const = 0;
	// Channels the SDP names (Opus: 2, though this side sends and plays mono).
	virtual uint8_t sdpChannels() const {
		return 1;
	}
	// The format parameters offered for it.
	virtual std::string fmtp() const {
		return {};
	}
	// A frame of PCM into a payload; its size, 0 when it cannot (output too small, a frame it cannot take).
	virtual size_t encode(std::span<const int16_t> pcm, std::span<uint8_t> payload) = 0;
	// A payload into PCM; the samples written, 0 for a payload it cannot read (which never reaches the output
	// beyond its size).
	virtual size_t decode(std::span<const uint8_t> payload, std::span<int16_t> pcm) = 0;
	// A lost frame of that many samples: the codec's concealment where it has one, else silence. With the packet
	// that followed it, a codec that carries redundancy (Opus's in-band FEC) rebuilds the lost frame from it.
	virtual size_t conceal(std::span<int16_t> pcm, std::span<const uint8_t> next = {}) = 0;
	// Whether conceal does more than silence.
	virtual bool conceals() const {
		return false;
	}
	// The samples per channel a payload holds, 0 when unreadable: what the receiver expects to decode.
	virtual size_t samplesIn(std::span<const uint8_t> payload) const = 0;
};

// A codec by its SDP name (case-insensitive) and clock rate; null for one this side has not got.
std::unique_ptr<AudioCodec> makeAudioCodec(const std::string &name, uint32_t clockRate);
// Whether makeAudioCodec knows it.
bool haveAudioCodec(const std::string &name, uint32_t clockRate);

// The largest frame any codec here decodes (Opus's 120 ms at 48 kHz).
inline constexpr size_t MaxFrameSamples = 5760;

} // namespace kestrova::detail::net::media
