/*
 * Wraps G.711 and Opus behind one codec interface and makes them by SDP name and clock rate. Both
 * work on mono 16-bit samples and report failure as a count of zero, so callers need not know a
 * library's error codes. G.711 keeps no state, while each Opus object owns an encoder and a
 * decoder whose state follows one stream.
 */
#include "codec.hh"

#include <algorithm>
#include <cctype>
#include <opus.h>
#include <rem_g711.h>

namespace kestrova::detail::net::media {
namespace {

// SDP encoding names ignore case. The sizes are compared first because std::equal is given no end
// for the second string, and the casts are needed since tolower is undefined for negative values.
bool sameName(const std::string &a, const char *b) {
	const std::string other(b);
	return a.size() == other.size() && std::equal(a.begin(), a.end(), other.begin(), [](char x, char y) {
		       return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
	       });
}

// One byte per sample in both variants, so 20 ms are 160 samples and 160 bytes.
template <bool ALaw>
class G711 final : public AudioCodec {
public:
	const char *name() const override {
		return ALaw ? "PCMA" : "PCMU";
	}
	uint32_t clockRate() const override {
		return 8000;
	}
	uint32_t sampleRate() const override {
		return 8000;
	}
	size_t encode(std::span<const int16_t> pcm, std::span<uint8_t> payload) override {
		// All or nothing: a cut frame would no longer match the timestamp step.
		if (payload.size() < pcm.size()) return 0;
		for (size_t i = 0; i < pcm.size(); ++i)
			payload[i] = ALaw ? g711_pcm2alaw(pcm[i]) : g711_pcm2ulaw(pcm[i]);
		return pcm.size();
	}
	size_t decode(std::span<const uint8_t> payload, std::span<int16_t> pcm) override {
		const size_t n = std::min(payload.size(), pcm.size());
		for (size_t i = 0; i < n; ++i)
			pcm[i] = ALaw ? g711_alaw2pcm(payload[i]) : g711_ulaw2pcm(payload[i]);
		return n;
	}
	// G.711 has nothing to rebuild a frame from, so the gap becomes silence and the next packet is
	// ignored.
	size_t conceal(std::span<int16_t> pcm, std::span<const uint8_t>) override {
		std::fill(pcm.begin(), pcm.end(), int16_t(0));
		return pcm.size();
	}
	size_t samplesIn(std::span<const uint8_t> payload) const override {
		return payload.size();
	}
};

class Opus final : public AudioCodec {
public:
	Opus() {
		int err = 0;
		mEncoder = opus_encoder_create(48000, 1, OPUS_APPLICATION_VOIP, &err);
		// Either pointer stays null on failure; valid reports it and the destructor copes with a
		// half-made object.
		if (err != OPUS_OK) mEncoder = nullptr;
		mDecoder = opus_decoder_create(48000, 1, &err);
		if (err != OPUS_OK) mDecoder = nullptr;
		if (mEncoder) {
			// Redundancy the receiver rebuilds a lost frame from, sized for a few percent of loss.
			opus_encoder_ctl(mEncoder, OPUS_SET_INBAND_FEC(1));
			opus_encoder_ctl(mEncoder, OPUS_SET_PACKET_LOSS_PERC(5));
			opus_encoder_ctl(mEncoder, OPUS_SET_SIGNAL(OPUS_SIGNAL_VOICE));
			// Left to itself the encoder picks ~51 kbit/s for 48 kHz mono, more than a voice call needs and,
			// with headers, near twice what it should cost on a thin uplink.
			opus_encoder_ctl(mEncoder, OPUS_SET_BITRATE(32000));
		}
	}
	~Opus() override {
		if (mEncoder) opus_encoder_destroy(mEncoder);
		if (mDecoder) opus_decoder_destroy(mDecoder);
	}
	bool valid() const {
		return mEncoder && mDecoder;
	}
	const char *name() const override {
		return "opus";
	}
	uint32_t clockRate() const override {
		return 48000;
	}
	uint32_t sampleRate() const override {
		return 48000;
	}
	// The RTP mapping of Opus is registered with two channels even when the sound is mono, which
	// the fmtp line states.
	uint8_t sdpChannels() const override {
		return 2;
	}
	std::string fmtp() const override {
		return "useinbandfec=1;stereo=0;sprop-stereo=0";
	}
	size_t encode(std::span<const int16_t> pcm, std::span<uint8_t> payload) override {
		if (pcm.empty() || payload.empty()) return 0;
		const int n = opus_encode(mEncoder, pcm.data(), int(pcm.size()), payload.data(),
		                          opus_int32(std::min<size_t>(payload.size(), 4000)));
		return n > 0 ? size_t(n) : 0;
	}
	size_t decode(std::span<const uint8_t> payload, std::span<int16_t> pcm) override {
		// libopus takes an empty payload as a lost packet and would make up sound for it.
		if (payload.empty() || pcm.empty()) return 0;
		const int n = opus_decode(mDecoder, payload.data(), opus_int32(payload.size()), pcm.data(),
		                          int(std::min(pcm.size(), MaxFrameSamples)), 0);
		return n > 0 ? size_t(n) : 0;
	}
	// Tries the redundancy in the next packet first, then libopus's own concealment, and fills the
	// rest with silence, so the whole span is always written. With 500 samples asked for, 480 go
	// to the decoder and the last 20 are zero.
	size_t conceal(std::span<int16_t> pcm, std::span<const uint8_t> next) override {
		// Opus conceals in steps of 2.5 ms; anything else is filled with silence.
		const size_t samples = std::min(pcm.size(), MaxFrameSamples) / 120 * 120;
		int n = 0;
		if (samples > 0) {
			// The final 1 asks for the redundant copy of the previous frame and not for the
			// packet's own sound, which is decoded later in its turn.
			if (!next.empty())
				n = opus_decode(mDecoder, next.data(), opus_int32(next.size()), pcm.data(), int(samples), 1);
			if (n <= 0) n = opus_decode(mDecoder, nullptr, 0, pcm.data(), int(samples), 0);
		}
		const size_t done = n > 0 ? size_t(n) : 0;
		std::fill(pcm.begin() + long(done), pcm.end(), int16_t(0));
		return pcm.size();
	}
	bool conceals() const override {
		return true;
	}
	size_t samplesIn(std::span<const uint8_t> payload) const override {
		if (payload.empty()) return 0;
		// Read from the packet's header without decoding, so the decoder's state is untouched.
		const int n = opus_packet_get_nb_samples(payload.data(), opus_int32(payload.size()), 48000);
		return n > 0 ? size_t(n) : 0;
	}

private:
	OpusEncoder *mEncoder = nullptr;
	OpusDecoder *mDecoder = nullptr;
};

} // namespace

// Name and rate have to match together: PCMU at 16000 is refused.
bool haveAudioCodec(const std::string &name, uint32_t clockRate) {
	return ((sameName(name, "PCMU") || sameName(name, "PCMA")) && clockRate == 8000) ||
	       (sameName(name, "opus") && clockRate == 48000);
}

std::unique_ptr<AudioCodec> makeAudioCodec(const std::string &name, uint32_t clockRate) {
	if (!haveAudioCodec(name, clockRate)) return nullptr;
	if (sameName(name, "PCMU")) return std::make_unique<G711<false>>();
	if (sameName(name, "PCMA")) return std::make_unique<G711<true>>();
	// Only Opus is left here, as the check above lets no other name through.
	auto opus = std::make_unique<Opus>();
	if (!opus->valid()) return nullptr;
	return opus;
}

} // namespace kestrova::detail::net::media
