// VP8 frames in RTP packets: each packet starts with the payload descriptor (this side always sends the 15-bit
// picture id), a frame is split into packets of about the same size, the marker on its last one.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <vector>

namespace kestrova::detail::net::media {

class Vp8Payloader {
public:
	static constexpr size_t DefaultMaxPayload = 1200;
	explicit Vp8Payloader(size_t maxPayload = DefaultMaxPayload);
	// The packets' payloads of one encoded frame, in order; the last one is sent with the marker.
	std::vector<std::vector<uint8_t>> packetize(std::span<const uint8_t> frame);
	uint16_t nextPictureId() const {
		return mPictureId;
	}

private:
	size_t mMaxPayload;
	uint16_t mPictureId; // 15 bits
};

// A frame put together from its packets.
struct Vp8Frame {
	std::vector<uint8_t> data;
	uint32_t timestamp = 0;
	bool key = false;
	int width = 0, height = 0; // a key frame's
	int64_t arrivalUs = 0;     // of its last packet
};

// Puts frames together from packets of one sender, in sequence order: packets out of order wait a little for
// those before them. A frame that lost a packet is dropped, and so is every frame after it until a key frame
// (they would be decoded from a picture the decoder never had); the owner then asks the sender for one.
class Vp8Depayloader {
public:
	// Bounds of what a sender may make this side hold.
	static constexpr int MaxDimension = 4096;
	static constexpr size_t MaxFrameBytes = 4 << 20;
	static constexpr size_t MaxPacketBytes = 1500;
	static constexpr uint64_t MaxSpan = 4096;         // packets between the oldest waiting one and the newest
	static constexpr uint64_t ReorderPackets = 64;    // newer packets past a missing one before it counts as lost
	static constexpr int64_t ReorderWaitUs = 100000;  // or that long

	struct Packet {
		uint16_t seq = 0;
		uint32_t timestamp = 0;
		bool marker = false;
		std::span<const uint8_t> payload; // the descriptor and the frame's bytes
		int64_t arrivalUs = 0;
	};
	// Takes a packet; the frames it completes are appended to out, in order.
	void push(const Packet &packet, std::vector<Vp8Frame> &out);
	// True once each time the depayloader started waiting for a key frame, or still waits and dropped a frame.
	bool takeKeyFrameWanted();
	bool waitingForKeyFrame() const {
		return mWaitKey;
	}
	// Packets with a malformed descriptor, frames too large: dropped.
	uint64_t refused() const {
		return mRefused;
	}
	// Frames that could not be decoded from what came (a packet lost, a key frame missing).
	uint64_t framesDropped() const {
		return mDropped;
	}
	// Packets that came twice, or after their frame was given up.
	uint64_t duplicates() const {
		return mDuplicates;
	}
	size_t heldBytes() const {
		return mHeldBytes;
	}
	size_t heldPackets() const {
		return mHeld.size();
	}
	// Forgets what waits (a new sender): the next frame must be a key frame.
	void reset();

	// A descriptor read: where the frame's bytes start, whether this is the start of a partition.
	struct Descriptor {
		size_t size = 0;
		bool start = false;
		uint8_t partition = 0;
		bool hasPictureId = false;
		uint16_t pictureId = 0;
	};
	static bool readDescriptor(std::span<const uint8_t> payload, Descriptor &out);

private:
	struct Held {
		uint32_t timestamp = 0;
		bool marker = false, start = false;
		std::vector<uint8_t> bytes;
		int64_t arrivalUs = 0;
	};
	void drain(int64_t nowUs, std::vector<Vp8Frame> &out);
	// Drops what waits before the next frame start after the head; true when there was one.
	void skipToNextStart();
	void lose();
	void clear();

	std::map<uint64_t, Held> mHeld; // by extended sequence number
	size_t mHeldBytes = 0;
	bool mStarted = false; // a head was settled: packets before it are late
	uint64_t mHead = 0;    // extended number of the next packet to take
	uint64_t mHighest = 0;
	bool mAny = false;
	int64_t mBlockedSinceUs = -1;
	bool mWaitKey = true, mKeyWanted = false;
	bool mLostSome = false;
	uint32_t mLostTimestamp = 0; // of the last packet given up
	uint64_t mRefused = 0, mDropped = 0, mDuplicates = 0;
};

} // namespace kestrova::detail::net::media
