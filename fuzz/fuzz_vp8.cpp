// libFuzzer target: any bytes as a run of RTP packets of a VP8 stream (each: sequence number, a byte of marker
// and time stamp step, a length, the payload), through the depayloader and, while the pictures stay small, the
// decoder. Beyond the sanitizers it stops when the depayloader holds more than its bounds or gives out a frame
// larger than them.
#include <QByteArray>

#include "FuzzCheck.hpp"
#include "net/media/vp8.hh"
#include "net/media/vp8_rtp.hh"

using namespace kestrova::detail::net::media;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	Vp8Depayloader depayloader;
	auto decoder = Vp8Decoder::make();
	std::vector<Vp8Frame> frames;
	uint32_t ts = 0;
	int64_t now = 0;
	bool decode = true;
	size_t i = 0;
	while (i + 4 <= size) {
		const uint16_t seq = uint16_t(data[i] | (data[i + 1] << 8));
		const uint8_t flags = data[i + 2];
		const size_t length = std::min<size_t>(data[i + 3] * 8u + (flags >> 4), size - i - 4);
		i += 4;
		ts += (flags >> 1) & 0x07;
		now += 1000 * ((flags >> 1) & 0x07);
		depayloader.push({seq, ts, bool(flags & 1), std::span<const uint8_t>(data + i, length), now}, frames);
		i += length;
		if (depayloader.heldBytes() > Vp8Depayloader::MaxFrameBytes ||
		    depayloader.heldPackets() > Vp8Depayloader::MaxSpan)
			fuzz::fail("the depayloader holds more than its bounds", QByteArray::number(qulonglong(depayloader.heldBytes())));
		for (const auto &frame : frames) {
			if (frame.data.size() > Vp8Depayloader::MaxFrameBytes || frame.width > Vp8Depayloader::MaxDimension ||
			    frame.height > Vp8Depayloader::MaxDimension)
				fuzz::fail("a frame beyond the bounds", QByteArray::number(qulonglong(frame.data.size())));
			// Large pictures only slow the run down.
			if (frame.key) decode = frame.width <= 256 && frame.height <= 256;
			if (decode && decoder) {
				VideoFrame picture;
				if (decoder->decode(frame.data, picture) == Vp8Decoder::Result::Picture && !picture.valid())
					fuzz::fail("a decoded picture of the wrong size", QByteArray::number(picture.width));
			}
		}
		frames.clear();
	}
	depayloader.takeKeyFrameWanted();
	return 0;
}
