// Key-pad tones as RTP events (RFC 4733): what one call sends in place of audio while a tone lasts, and the tones
// read back from what the peer sends.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>

namespace kestrova::detail::net::media {

// The event code of a key-pad character (0-9, *, #, A-D), or -1.
int eventOfDigit(char digit);
// The character of an event code, or 0 for one that is not a key-pad tone.
char digitOfEvent(int event);

class TelephoneEventSender {
public:
	struct Packet {
		std::array<uint8_t, 4> payload{};
		uint32_t ts = 0; // the event's start: every packet of one event carries it
		bool marker = false;
	};
	// clockRate: of the stream's timestamps; frameSamples: how far apart packets go.
	TelephoneEventSender(uint32_t clockRate, uint32_t frameSamples);
	// Queues a tone; false for a character that is none.
	bool queue(char digit, uint32_t durationMs = 100);
	bool busy() const {
		return mCurrent.has_value() || !mQueued.empty();
	}
	// One frame's turn, at the timestamp that frame's audio would have: the packet to send in its place, if any.
	std::optional<Packet> next(uint32_t ts);

private:
	struct Tone {
		int event;
		uint32_t samples;
	};
	struct Current {
		Tone tone;
		uint32_t ts;
		uint32_t duration = 0;
		int endsSent = 0;
	};
	uint32_t mClockRate, mFrameSamples;
	std::deque<Tone> mQueued;
	std::optional<Current> mCurrent;
	bool mPause = false; // a frame of audio between two tones, so that the peer hears two
};

class TelephoneEventReceiver {
public:
	// A packet's payload; the character of a tone that begins with it (once per tone, however many of its
	// packets come, and also when its first ones were lost), else 0.
	char put(uint32_t ssrc, uint32_t ts, std::span<const uint8_t> payload);

private:
	bool mHaveLast = false;
	uint32_t mLastSsrc = 0, mLastTs = 0;
};

} // namespace kestrova::detail::net::media
