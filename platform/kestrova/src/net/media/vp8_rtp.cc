#include "vp8_rtp.hh"

#include <algorithm>
#include <random>

#include "vp8.hh"

namespace kestrova::detail::net::media {
namespace {

// X with I, the picture id in 15 bits (M set): four bytes.
constexpr size_t DescriptorSize = 4;

} // namespace

Vp8Payloader::Vp8Payloader(size_t maxPayload)
    : mMaxPayload(std::max<size_t>(maxPayload, DescriptorSize + 16)),
      mPictureId(uint16_t(std::random_device{}() & 0x7fff)) {
}

std::vector<std::vector<uint8_t>> Vp8Payloader::packetize(std::span<const uint8_t> frame) {
	std::vector<std::vector<uint8_t>> packets;
	if (frame.empty()) return packets;
	const size_t room = mMaxPayload - DescriptorSize;
	const size_t count = (frame.size() + room - 1) / room;
	// Packets of about the same size rather than full ones and a short last one.
	const size_t base = frame.size() / count, extra = frame.size() % count;
	size_t offset = 0;
	for (size_t i = 0; i < count; ++i) {
		const size_t length = base + (i < extra ? 1 : 0);
		std::vector<uint8_t> packet;
		packet.reserve(DescriptorSize + length);
		packet.push_back(uint8_t(0x80 | (i == 0 ? 0x10 : 0x00))); // X, S on the first, partition 0
		packet.push_back(0x80);                                     // I
		packet.push_back(uint8_t(0x80 | ((mPictureId >> 8) & 0x7f)));
		packet.push_back(uint8_t(mPictureId & 0xff));
		packet.insert(packet.end(), frame.begin() + long(offset), frame.begin() + long(offset + length));
		offset += length;
		packets.push_back(std::move(packet));
	}
	mPictureId = uint16_t((mPictureId + 1) & 0x7fff);
	return packets;
}

bool Vp8Depayloader::readDescriptor(std::span<const uint8_t> p, Descriptor &out) {
	out = {};
	if (p.empty()) return false;
	size_t i = 1;
	const uint8_t first = p[0];
	out.start = first & 0x10;
	out.partition = first & 0x07;
	if (first & 0x80) {
		if (p.size() < i + 1) return false;
		const uint8_t x = p[i++];
		if (x & 0x80) {
			if (p.size() < i + 1) return false;
			out.hasPictureId = true;
			if (p[i] & 0x80) {
				if (p.size() < i + 2) return false;
				out.pictureId = uint16_t(((p[i] & 0x7f) << 8) | p[i + 1]);
				i += 2;
			} else {
				out.pictureId = p[i] & 0x7f;
				i += 1;
			}
		}
		if (x & 0x40) ++i;          // TL0PICIDX
		if (x & 0x30) ++i;          // TID, Y, KEYIDX
		if (p.size() < i) return false;
	}
	// A descriptor with nothing after it carries no frame.
	if (i >= p.size()) return false;
	out.size = i;
	return true;
}

void Vp8Depayloader::push(const Packet &packet, std::vector<Vp8Frame> &out) {
	Descriptor d;
	if (packet.payload.size() > MaxPacketBytes || !readDescriptor(packet.payload, d)) {
		++mRefused;
		return;
	}
	if (!mAny) {
		mAny = true;
		// Room below for packets that were overtaken by this one.
		mHighest = mHead = (uint64_t(1) << 32) + packet.seq;
	}
	const uint64_t ext = mHighest + uint64_t(int64_t(int16_t(uint16_t(packet.seq - uint16_t(mHighest)))));
	if (ext < mHead) {
		if (mStarted || mHighest - ext >= MaxSpan) {
			++mDuplicates;
			drain(packet.arrivalUs, out);
			return;
		}
		mHead = ext;
	}
	if (ext >= mHead + MaxSpan) {
		// Far ahead of what waits: the sender jumped. Start again from here, with a key frame.
		clear();
		++mDropped;
		mWaitKey = mKeyWanted = true;
		mStarted = false;
		mHead = mHighest = ext;
	}
	if (mHeld.count(ext)) {
		++mDuplicates;
		return;
	}
	mHighest = std::max(mHighest, ext);
	Held held;
	held.timestamp = packet.timestamp;
	held.marker = packet.marker;
	held.start = d.start && d.partition == 0;
	held.bytes.assign(packet.payload.begin() + long(d.size), packet.payload.end());
	held.arrivalUs = packet.arrivalUs;
	mHeldBytes += held.bytes.size();
	mHeld.emplace(ext, std::move(held));
	// More than a frame may have waits for a packet that is not coming.
	while (mHeldBytes > MaxFrameBytes && !mHeld.empty()) {
		++mRefused;
		lose();
	}
	drain(packet.arrivalUs, out);
}

void Vp8Depayloader::drain(int64_t nowUs, std::vector<Vp8Frame> &out) {
	while (!mHeld.empty()) {
		auto first = mHeld.begin();
		bool complete = false;
		uint64_t end = 0;
		if (first->first == mHead && first->second.start) {
			const uint32_t ts = first->second.timestamp;
			uint64_t e = mHead;
			auto it = first;
			for (; it != mHeld.end() && it->first == e && it->second.timestamp == ts; ++it, ++e) {
				if (it->second.marker) {
					complete = true;
					end = e;
					break;
				}
			}
			// A sender that left the marker out: the next frame's start ends this one.
			if (!complete && it != mHeld.end() && it->first == e && it->second.start && it->second.timestamp != ts) {
				complete = true;
				end = e - 1;
			}
		}
		if (complete) {
			Vp8Frame frame;
			frame.timestamp = first->second.timestamp;
			size_t bytes = 0;
			for (auto it = first; it != mHeld.end() && it->first <= end; ++it)
				bytes += it->second.bytes.size();
			frame.data.reserve(bytes);
			auto it = first;
			for (; it != mHeld.end() && it->first <= end; ++it) {
				frame.data.insert(frame.data.end(), it->second.bytes.begin(), it->second.bytes.end());
				frame.arrivalUs = it->second.arrivalUs;
			}
			mHeld.erase(first, it);
			mHeldBytes -= bytes;
			mHead = end + 1;
			mStarted = true;
			mBlockedSinceUs = -1;
			Vp8FrameInfo info;
			const bool readable = readVp8FrameHeader(frame.data, info);
			if (!readable || frame.data.size() > MaxFrameBytes || info.width > MaxDimension ||
			    info.height > MaxDimension) {
				++mRefused;
				++mDropped;
				mWaitKey = mKeyWanted = true;
				continue;
			}
			if (mWaitKey && !info.key) {
				++mDropped;
				mKeyWanted = true;
				continue;
			}
			if (info.key) mWaitKey = false;
			frame.key = info.key;
			frame.width = info.width;
			frame.height = info.height;
			out.push_back(std::move(frame));
			continue;
		}
		// The head frame is not whole. It may still be: its packets came in order so far, or it waits for one
		// overtaken by the next ones, but not for long.
		const bool contiguous = first->first == mHead && mHighest - mHead + 1 == mHeld.size();
		const bool broken = first->first == mHead && !first->second.start;
		if (contiguous && !broken) {
			mBlockedSinceUs = -1;
			break;
		}
		if (mBlockedSinceUs < 0) mBlockedSinceUs = nowUs;
		// Counted from the first packet missing: a large frame's own packets are no reason to give up on it.
		uint64_t missing = mHead;
		for (auto it = first; it != mHeld.end() && it->first == missing; ++it)
			++missing;
		const bool overdue = (broken && mStarted) || mHighest >= missing + ReorderPackets ||
		                     nowUs - mBlockedSinceUs > ReorderWaitUs;
		if (!overdue) break;
		lose();
	}
}

void Vp8Depayloader::lose() {
	mWaitKey = mKeyWanted = true;
	mStarted = true;
	mBlockedSinceUs = -1;
	// On from the next frame start after the head; what comes before it cannot be decoded.
	auto next = mHeld.upper_bound(mHead);
	while (next != mHeld.end() && !next->second.start)
		++next;
	// Frames counted once, however many of their packets go one by one.
	bool any = false;
	for (auto it = mHeld.begin(); it != next; ++it) {
		mHeldBytes -= it->second.bytes.size();
		if (!mLostSome || it->second.timestamp != mLostTimestamp) ++mDropped;
		mLostSome = any = true;
		mLostTimestamp = it->second.timestamp;
	}
	if (!any) ++mDropped;
	mHeld.erase(mHeld.begin(), next);
	mHead = next != mHeld.end() ? next->first : mHighest + 1;
}

bool Vp8Depayloader::takeKeyFrameWanted() {
	const bool wanted = mKeyWanted;
	mKeyWanted = false;
	return wanted;
}

void Vp8Depayloader::clear() {
	mHeld.clear();
	mHeldBytes = 0;
	mBlockedSinceUs = -1;
}

void Vp8Depayloader::reset() {
	clear();
	mAny = mStarted = false;
	mWaitKey = true;
	mKeyWanted = false;
}

} // namespace kestrova::detail::net::media
