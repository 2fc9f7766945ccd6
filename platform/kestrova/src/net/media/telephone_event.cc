/*
 * Turns key-pad characters into RTP event payloads, and received payloads back into characters.
 * The sender queues tones and emits at most one packet for each call of next(), so the caller's
 * frame clock paces it. The receiver keeps only the SSRC and timestamp of the last tone it
 * reported.
 */
#include "telephone_event.hh"

#include <algorithm>

namespace kestrova::detail::net::media {
namespace {

// -10 dBm0, as key pads send them.
constexpr uint8_t Volume = 10;
// End packets are sent three times: one lost would leave the tone playing.
constexpr int EndRepeats = 3;

} // namespace

int eventOfDigit(char digit) {
	if (digit >= '0' && digit <= '9') return digit - '0';
	if (digit == '*') return 10;
	if (digit == '#') return 11;
	if (digit >= 'A' && digit <= 'D') return 12 + (digit - 'A');
	if (digit >= 'a' && digit <= 'd') return 12 + (digit - 'a');
	return -1;
}

char digitOfEvent(int event) {
	static const char digits[] = "0123456789*#ABCD";
	return event >= 0 && event < 16 ? digits[event] : '\0';
}

TelephoneEventSender::TelephoneEventSender(uint32_t clockRate, uint32_t frameSamples)
    : mClockRate(std::max<uint32_t>(1, clockRate)), mFrameSamples(std::max<uint32_t>(1, frameSamples)) {
}

bool TelephoneEventSender::queue(char digit, uint32_t durationMs) {
	const int event = eventOfDigit(digit);
	if (event < 0) return false;
	// Widened to 64 bits for the product, then capped because the payload's duration field has 16
	// bits: 100 ms at 8000 Hz is 800 samples.
	const uint64_t samples = uint64_t(std::clamp<uint32_t>(durationMs, 40, 5000)) * mClockRate / 1000;
	mQueued.push_back({event, uint32_t(std::min<uint64_t>(samples, 0xffff))});
	return true;
}

std::optional<TelephoneEventSender::Packet> TelephoneEventSender::next(uint32_t ts) {
	if (!mCurrent) {
		if (mQueued.empty()) return std::nullopt;
		if (mPause) {
			mPause = false;
			return std::nullopt;
		}
		mCurrent = Current{mQueued.front(), ts};
		mQueued.pop_front();
	}
	Current &c = *mCurrent;
	Packet packet;
	packet.ts = c.ts;
	packet.marker = c.duration == 0;
	// With 800 samples and frames of 160, four packets carry 160 to 640, the fifth carries 800
	// with the end bit, and two more repeat it unchanged.
	const bool ending = c.endsSent > 0 || c.duration + mFrameSamples >= c.tone.samples;
	if (c.endsSent == 0) c.duration = std::min<uint32_t>(c.duration + mFrameSamples, 0xffff);
	packet.payload[0] = uint8_t(c.tone.event);
	packet.payload[1] = uint8_t((ending ? 0x80 : 0) | Volume);
	packet.payload[2] = uint8_t(c.duration >> 8);
	packet.payload[3] = uint8_t(c.duration & 0xff);
	if (ending && ++c.endsSent >= EndRepeats) {
		mCurrent.reset();
		mPause = !mQueued.empty();
	}
	return packet;
}

char TelephoneEventReceiver::put(uint32_t ssrc, uint32_t ts, std::span<const uint8_t> payload) {
	if (payload.size() < 4) return '\0';
	// One tone is every packet of one timestamp; a new one begins with a new timestamp.
	if (mHaveLast && ssrc == mLastSsrc && ts == mLastTs) return '\0';
	// An unknown event returns before the state changes, so it cannot hide a later tone with the
	// same timestamp.
	const char digit = digitOfEvent(payload[0]);
	if (!digit) return '\0';
	mHaveLast = true;
	mLastSsrc = ssrc;
	mLastTs = ts;
	return digit;
}

} // namespace kestrova::detail::net::media
