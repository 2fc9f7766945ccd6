#include "jitter.hh"

#include <algorithm>
#include <cmath>

namespace kestrova::detail::net::media {
namespace {

// RFC 3550, A.1: a jump this far ahead or behind is a new numbering once a second packet follows it.
constexpr uint32_t MaxDropout = 3000;
constexpr uint32_t MaxMisorder = 100;

} // namespace

JitterBuffer::JitterBuffer(Config config)
    : mConfig(config), mFrameSamples(std::max<uint32_t>(1, config.clockRate / 50)), mTargetMs(config.minDelayMs) {
	mConfig.clockRate = std::max<uint32_t>(1, mConfig.clockRate);
	mConfig.maxPackets = std::max<size_t>(2, mConfig.maxPackets);
	mConfig.maxDelayMs = std::max(mConfig.maxDelayMs, mConfig.minDelayMs);
}

uint32_t JitterBuffer::extend(uint16_t seq) const {
	const auto delta = int16_t(uint16_t(seq - uint16_t(mHighest)));
	return mHighest + uint32_t(int32_t(delta));
}

void JitterBuffer::restart(const RtpPacket &packet) {
	if (mHaveSource) {
		mPriorExpected += mHighest - mBase + 1;
		++mStats.restarts;
	}
	mHaveSource = true;
	mSsrc = packet.ssrc;
	// A cycle up front: a packet just behind the first one extends without going below zero.
	mBase = uint32_t(packet.seq) + 65536u;
	mHighest = mBase - 1; // the packet itself is the first expected
	mQueue.clear();
	mPlaying = false;
	mHaveTransit = false;
	mProbation.reset();
}

JitterBuffer::Put JitterBuffer::put(RtpPacket packet, int64_t arrivalUs) {
	if (packet.payload.empty() || packet.payload.size() > mConfig.maxPayload) return Put::Refused;
	Put result = Put::Queued;
	if (!mHaveSource || packet.ssrc != mSsrc) {
		if (mHaveSource) result = Put::Restarted;
		restart(packet);
	}
	uint32_t ext = extend(packet.seq);
	const bool ahead = ext > mHighest + MaxDropout;
	const bool behind = ext + MaxMisorder < mHighest && mHighest - ext > MaxDropout;
	if (ahead || behind) {
		if (!mProbation || *mProbation != packet.seq) {
			mProbation = uint16_t(packet.seq + 1);
			return Put::Refused;
		}
		restart(packet);
		ext = extend(packet.seq);
		result = Put::Restarted;
	} else {
		mProbation.reset();
	}

	if (packet.timed) {
		// RFC 3550, A.8, in timestamp units: the change of transit time between two packets, smoothed.
		const double arrival = double(arrivalUs) * mConfig.clockRate / 1e6;
		const double transit = arrival - double(packet.ts);
		if (mHaveTransit) {
			double d = transit - mTransit;
			// Timestamps wrap at 32 bits.
			if (d > 2147483648.0) d -= 4294967296.0;
			else if (d < -2147483648.0) d += 4294967296.0;
			mJitter += (std::fabs(d) - mJitter) / 16.0;
		}
		mTransit = transit;
		mHaveTransit = true;
	}

	if (mPlaying && ext < mNext) {
		++mStats.received;
		++mStats.late;
		if (ext > mHighest) mHighest = ext;
		return Put::Late;
	}
	if (mQueue.count(ext)) {
		++mStats.duplicates;
		return Put::Duplicate;
	}
	++mStats.received;
	mStats.bytes += packet.payload.size();
	if (ext > mHighest) mHighest = ext;

	auto learn = [this](const RtpPacket &earlier, const RtpPacket &later) {
		if (!earlier.timed || !later.timed) return;
		const uint32_t d = later.ts - earlier.ts;
		if (d > 0 && d <= mConfig.clockRate / 4) mFrameSamples = d;
	};
	if (auto before = mQueue.find(ext - 1); before != mQueue.end()) learn(before->second, packet);
	if (auto after = mQueue.find(ext + 1); after != mQueue.end()) learn(packet, after->second);
	mQueue.emplace(ext, std::move(packet));

	while (mQueue.size() > mConfig.maxPackets) {
		const uint32_t dropped = mQueue.begin()->first;
		mQueue.erase(mQueue.begin());
		++mStats.discarded;
		if (mPlaying && dropped >= mNext) mNext = dropped + 1;
	}
	updateTarget();
	return result;
}

uint32_t JitterBuffer::heldMs() const {
	// Counted by packets: a peer's timestamps cannot make it look longer or shorter than it is.
	return uint32_t(mQueue.size() * uint64_t(mFrameSamples) * 1000 / mConfig.clockRate);
}

void JitterBuffer::updateTarget() {
	const uint32_t frameMs = std::max<uint32_t>(1, mFrameSamples * 1000 / mConfig.clockRate);
	const double jitterMs = mJitter * 1000.0 / mConfig.clockRate;
	const auto wanted = uint32_t(std::ceil((3.0 * jitterMs + frameMs) / frameMs)) * frameMs;
	mTargetMs = std::clamp(wanted, mConfig.minDelayMs, mConfig.maxDelayMs);
}

JitterBuffer::Out JitterBuffer::get() {
	Out out;
	if (!mPlaying) {
		if (mQueue.empty() || heldMs() < mTargetMs) return out;
		mPlaying = true;
		mNext = mQueue.begin()->first;
	}
	if (mQueue.empty()) {
		++mStats.underruns;
		mPlaying = false;
		return out;
	}
	// A burst that came in late is played from where the delay is back at its aim.
	const uint32_t frameMs = std::max<uint32_t>(1, mFrameSamples * 1000 / mConfig.clockRate);
	if (heldMs() > std::max(2 * mTargetMs, mTargetMs + 3 * frameMs)) {
		while (mQueue.size() > 1 && heldMs() > mTargetMs) {
			mQueue.erase(mQueue.begin());
			++mStats.discarded;
		}
		mNext = std::max(mNext, mQueue.begin()->first);
	}
	auto first = mQueue.begin();
	if (first->first < mNext) mNext = first->first; // cannot happen: late ones are never queued
	if (first->first == mNext) {
		out.kind = Out::Kind::Packet;
		out.packet = std::move(first->second);
		mQueue.erase(first);
		++mNext;
		return out;
	}
	const uint64_t gapMs = uint64_t(first->first - mNext) * frameMs;
	if (gapMs > mConfig.maxConcealMs) {
		// The source paused or skipped numbers: play on from what came.
		mNext = first->first;
		out.kind = Out::Kind::Packet;
		out.packet = std::move(first->second);
		mQueue.erase(first);
		++mNext;
		return out;
	}
	out.kind = Out::Kind::Lost;
	out.samples = mFrameSamples;
	++mNext;
	if (first->first == mNext) {
		out.packet = first->second;
		out.hasNext = true;
	}
	return out;
}

void JitterBuffer::flush() {
	mQueue.clear();
	mPlaying = false;
	mHaveTransit = false;
}

JitterBuffer::Stats JitterBuffer::stats() const {
	Stats s = mStats;
	s.expected = mPriorExpected + (mHaveSource ? uint64_t(mHighest - mBase + 1) : 0);
	s.lost = s.expected > s.received ? s.expected - s.received : 0;
	s.jitterMs = mJitter * 1000.0 / mConfig.clockRate;
	s.delayMs = mTargetMs;
	return s;
}

} // namespace kestrova::detail::net::media
