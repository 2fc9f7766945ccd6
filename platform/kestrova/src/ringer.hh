// The ring of incoming calls: the core's ring file, looped on its ringer device while a call rings and no other
// call is under way, never while ringing is disabled ("sound"/"disable_ringing", do not disturb). It plays on the
// machine's sound devices when the core lists them; with the simulated service's devices it is only noted.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend.hh"

namespace kestrova::detail {

// Whether a call of the core rings now and may be heard ringing.
bool ringsNow(const Core::Private &core);

// A PCM WAV file as mono 16-bit samples at its own rate; false, with the reason, for anything else.
bool readWavMono(const std::string &path, std::vector<int16_t> &samples, uint32_t &rate, std::string *why);

class Ringer {
public:
	Ringer();
	~Ringer();
	Ringer(const Ringer &) = delete;
	Ringer &operator=(const Ringer &) = delete;

	// Starts or stops the ring as the core's calls now want it. The core's thread.
	void follow(Core &core);
	void stop();

	// onMachine: played on the machine's devices (else only noted).
	struct Ring {
		std::string file, device;
		bool onMachine = false;
	};
	std::optional<Ring> now;
	std::vector<Ring> started; // oldest first

private:
	std::unique_ptr<SoundSystem::Stream> mStream;
};

} // namespace kestrova::detail
