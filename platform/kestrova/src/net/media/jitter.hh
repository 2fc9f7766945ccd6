// What arrives of one RTP stream, put back in order for playout, with what a receiver reports of it: loss
// (RFC 3550's expected less received), interarrival jitter (RFC 3550, A.8), late and duplicate packets. Any
// thread; one object per stream, used under its owner's lock.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace kestrova::detail::net::media {

struct RtpPacket {
	uint16_t seq = 0;
	uint32_t ts = 0;
	uint32_t ssrc = 0;
	uint8_t pt = 0;
	bool marker = false;
	// Whether the timestamp says when the payload was sampled: not so for a key-pad event's repeated packets,
	// which would read as jitter.
	bool timed = true;
	int64_t arrivalUs = 0; // kept for the delay the receiver measures
	std::vector<uint8_t> payload;
};

class JitterBuffer {
public:
	struct Config {
		uint32_t clockRate = 8000;
		uint32_t minDelayMs = 40;
		uint32_t maxDelayMs = 300;
		size_t maxPackets = 128;     // held at once; the oldest go beyond
		size_t maxPayload = 1500;    // a larger payload is refused
		uint32_t maxConcealMs = 200; // a longer gap is skipped, not concealed frame by frame
	};
	enum class Put { Queued, Duplicate, Late, Restarted, Refused };
	struct Out {
		enum class Kind { Packet, Lost, Empty } kind = Kind::Empty;
		RtpPacket packet; // Packet: the one to play; Lost: the one after the gap, when there is one (for FEC)
		bool hasNext = false;
		uint32_t samples = 0; // Lost: how long the gap's frame is
	};
	struct Stats {
		uint64_t received = 0; // packets accepted, duplicates not counted
		uint64_t expected = 0; // from the first to the highest sequence number, over every source
		uint64_t lost = 0;     // expected less received, never below 0
		uint64_t late = 0;     // arrived after their turn to play
		uint64_t duplicates = 0;
		uint64_t discarded = 0; // dropped to keep the delay bounded
		uint64_t underruns = 0;
		uint64_t restarts = 0; // new source, or a jump in its numbering
		uint64_t bytes = 0;    // payload bytes accepted
		double jitterMs = 0;   // interarrival jitter
		uint32_t delayMs = 0;  // the playout delay aimed at
	};

	explicit JitterBuffer(Config config);

	// One packet as it arrived; arrivalUs on any monotonic clock.
	Put put(RtpPacket packet, int64_t arrivalUs);
	// The next frame to play, once enough is held to start.
	Out get();
	Stats stats() const;
	// Forgets what it holds (the stream stopped, as on hold); the counters stay.
	void flush();
	// Samples one packet of the stream holds, as its timestamps tell.
	uint32_t frameSamples() const {
		return mFrameSamples;
	}

private:
	uint32_t extend(uint16_t seq) const;
	void restart(const RtpPacket &packet);
	uint32_t heldMs() const;
	void updateTarget();

	Config mConfig;
	std::map<uint32_t, RtpPacket> mQueue; // by extended sequence number
	bool mHaveSource = false;
	uint32_t mSsrc = 0;
	uint32_t mBase = 0;    // extended number of the source's first packet
	uint32_t mHighest = 0; // highest extended number seen of the source
	uint64_t mSourceReceived = 0;
	uint64_t mPriorExpected = 0, mPriorReceived = 0; // of earlier sources
	std::optional<uint32_t> mProbation;              // a jump is believed when the next packet follows it
	bool mPlaying = false;
	uint32_t mNext = 0; // extended number to play next
	uint32_t mFrameSamples;
	uint32_t mTargetMs;
	bool mHaveTransit = false;
	double mTransit = 0; // in timestamp units
	double mJitter = 0;  // in timestamp units
	Stats mStats;
};

} // namespace kestrova::detail::net::media
