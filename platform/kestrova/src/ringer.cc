/*
 * Reads a WAV file into mono samples, decides from the states of a core's calls whether it should
 * ring, and loops the samples on a playback stream while it should. Control enters at
 * followRinging, which creates the Ringer on first need and then lets follow compare what the
 * calls want with what already plays. The Ringer holds the open stream and the `now` record; stop
 * clears both, and follow starts a ring only while `now` is empty. The stream's callback owns the
 * samples, so they outlive the follow call that read them.
 */
#include "ringer.hh"

#include <algorithm>
#include <cstring>
#include <fstream>

#include "kestrova/audio_device.hh"
#include "private.hh"

namespace kestrova::detail {
namespace {

uint16_t le16(const unsigned char *p) {
	return uint16_t(p[0] | p[1] << 8);
}
// Each byte is widened before its shift: as a plain int, a top byte of 0x80 or more shifted by 24
// would run into the sign bit.
uint32_t le32(const unsigned char *p) {
	return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Files longer than this ring with their first minute.
constexpr size_t MaxRingSeconds = 60;

} // namespace

// A single call in some other state, such as a running one, returns false at once wherever it
// stands in the list. With no call at all the answer is false too.
bool ringsNow(const Core::Private &core) {
	if (core.config->getInt("sound", "disable_ringing", 0) != 0) return false;
	bool ringing = false;
	for (const auto &call : core.calls) {
		const auto *d = call->priv();
		switch (d->state) {
			case Call::State::IncomingReceived:
			case Call::State::IncomingEarlyMedia:
				if (d->dir == Call::Dir::Incoming) ringing = true;
				break;
			// A call held here, or already over, leaves the ringer free.
			case Call::State::Paused:
			case Call::State::End:
			case Call::State::Error:
			case Call::State::Released:
				break;
			default:
				return false; // the user is in a call: no ring over it
		}
	}
	return ringing;
}

// Walks the chunks in file order until the data chunk has been converted. `samples` and `rate`
// hold a usable result only when this returns true: a late failure can leave `rate` already set.
bool readWavMono(const std::string &path, std::vector<int16_t> &samples, uint32_t &rate, std::string *why) {
	auto fail = [why](const char *reason) {
		if (why) *why = reason;
		return false;
	};
	std::ifstream file(path, std::ios::binary);
	if (!file) return fail("the file cannot be read");
	// Only the chunk headers, the format and the minute that rings are read: a ring file may be of any size.
	auto read = [&file](unsigned char *into, size_t count) {
		file.read(reinterpret_cast<char *>(into), std::streamsize(count));
		return size_t(file.gcount());
	};
	unsigned char head[12];
	if (read(head, 12) < 12 || std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0)
		return fail("not a WAV file");
	unsigned channels = 0, bits = 0;
	rate = 0;
	for (unsigned char chunk[8]; read(chunk, 8) == 8;) {
		const uint32_t size = le32(chunk + 4);
		if (std::memcmp(chunk, "fmt ", 4) == 0) {
			unsigned char format[26] = {};
			const size_t held = read(format, std::min<size_t>(size, sizeof format));
			if (held < 16) return fail("its format is cut short");
			uint16_t tag = le16(format);
			// The sub-format's first two bytes sit at offset 24, so they count only if 26 bytes
			// were really read.
			if (tag == 0xFFFE && held >= 26) tag = le16(format + 24); // extensible: the sub-format
			if (tag != 1) return fail("its samples are not PCM");
			channels = le16(format + 2);
			rate = le32(format + 4);
			bits = le16(format + 14);
			if (channels < 1 || channels > 8 || rate < 1000 || rate > 192000 || (bits != 8 && bits != 16))
				return fail("its format is not one of 8 or 16-bit PCM");
			// Skips what the 26-byte buffer did not take, plus the pad byte after an odd size: a
			// 40-byte format leaves 40 - 26 = 14 bytes to pass.
			file.seekg(std::streamoff(size - held + (size & 1)), std::ios::cur);
		} else if (std::memcmp(chunk, "data", 4) == 0) {
			if (!channels) return fail("its data comes before its format");
			const size_t frameBytes = channels * bits / 8;
			// The size in the header is only an upper bound, so a huge value cannot force a huge
			// allocation. At 48000 Hz, 16-bit stereo, the cap is 48000 * 60 * 4 = 11520000 bytes.
			std::vector<unsigned char> data(std::min<size_t>(size, size_t(rate) * MaxRingSeconds * frameBytes));
			// Counts what was really read; the division drops an incomplete last frame.
			const size_t frames = read(data.data(), data.size()) / frameBytes;
			samples.resize(frames);
			for (size_t f = 0; f < frames; ++f) {
				int sum = 0;
				for (unsigned c = 0; c < channels; ++c) {
					const unsigned char *at = data.data() + f * frameBytes + c * (bits / 8);
					// 8-bit samples are unsigned with silence at 128: 128 becomes 0, 255 becomes
					// 32512 and 0 becomes -32768.
					sum += bits == 8 ? (int(*at) - 128) << 8 : int(int16_t(le16(at)));
				}
				// The mean of the channels stays within 16 bits, where their plain sum could
				// overflow.
				samples[f] = int16_t(sum / int(channels));
			}
			if (frames == 0) return fail("it holds no sound");
			return true;
		} else {
			file.seekg(std::streamoff(size) + (size & 1), std::ios::cur);
		}
		if (!file) break;
	}
	return fail("it holds no sound");
}

Ringer::Ringer() = default;

Ringer::~Ringer() {
	stop();
}

// May be called when nothing rings. `started` is kept, as it records past rings.
void Ringer::stop() {
	mStream.reset(); // closes it
	now.reset();
}

void Ringer::follow(Core &core) {
	const bool wanted = ringsNow(*core.priv());
	if (!wanted) {
		stop();
		return;
	}
	// A ring under way goes on untouched; a new file or ringer device counts from the next ring.
	if (now) return;
	const std::string file = core.getRing();
	std::vector<int16_t> pcm;
	uint32_t rate = 0;
	std::string why;
	// On failure `now` stays empty, so the next follow while the call still rings tries the file
	// again.
	if (!readWavMono(file, pcm, rate, &why)) {
		sdkLog(LogLevel::Warning, "The ring " + file + " cannot be played: " + why);
		return;
	}
	Ring ring{file, core.getRingerDevice(), false};
	auto &system = machineSoundSystem();
	const auto machine = system.devices();
	auto plays = [&machine](const std::string &id) {
		return std::any_of(machine.begin(), machine.end(), [&id](const auto &device) {
			return device->getId() == id && device->hasCapability(AudioDevice::Capabilities::CapabilityPlay);
		});
	};
	if (!machine.empty()) {
		ring.onMachine = true;
		// A ringer the machine does not have: the default playback device rings instead.
		if (!plays(ring.device)) {
			auto fallback = core.getDefaultOutputAudioDevice();
			// An empty id stands for the default device, here and in the log line below.
			ring.device = fallback && plays(fallback->getId()) ? fallback->getId() : std::string();
		}
		auto samples = std::make_shared<const std::vector<int16_t>>(std::move(pcm));
		// Only the audio thread reads and moves it.
		auto position = std::make_shared<size_t>(0);
		// The position wraps to 0 after the last sample. The modulo needs at least one sample,
		// which readWavMono guarantees by refusing a file without frames.
		mStream = system.openPlayback(ring.device, rate, [samples, position](std::span<int16_t> block) {
			for (auto &out : block) {
				out = (*samples)[*position];
				*position = (*position + 1) % samples->size();
			}
		});
	}
	sdkLog(LogLevel::Message,
	       "Ringing with " + file + " on " + (ring.device.empty() ? "the default device" : ring.device));
	now = ring;
	started.push_back(ring);
}

} // namespace kestrova::detail

namespace kestrova {

void Core::Private::followRinging() {
	auto core = self.lock();
	if (!core) return;
	// No Ringer is made until a call first rings with the core on; once made it is kept, and
	// stopped when the core leaves that state.
	if (!ringer) {
		if (state != GlobalState::On || !detail::ringsNow(*this)) return;
		ringer = std::make_shared<detail::Ringer>();
	}
	if (state != GlobalState::On) ringer->stop();
	else ringer->follow(*core);
}

} // namespace kestrova
