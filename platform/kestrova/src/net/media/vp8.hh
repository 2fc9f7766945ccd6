// VP8 through libvpx: the encoder of what a call sends (real time, error resilient, its bit rate set while it
// runs) and the decoder of what it receives. Packed I420 frames in and out.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "../../video/video_frame.hh"

namespace kestrova::detail::net::media {

using video::VideoFrame;
using video::VideoFrameHandler;
using video::VideoSource;

struct Vp8Encoded {
	std::vector<uint8_t> data;
	bool key = false;
};

class Vp8Encoder {
public:
	~Vp8Encoder();
	Vp8Encoder(const Vp8Encoder &) = delete;
	Vp8Encoder &operator=(const Vp8Encoder &) = delete;
	// Null when libvpx refuses the settings. A key frame comes every keyIntervalS seconds anyway.
	static std::unique_ptr<Vp8Encoder> make(int width, int height, int fps, uint32_t kbps, int keyIntervalS = 3);
	int width() const {
		return mWidth;
	}
	int height() const {
		return mHeight;
	}
	// Takes effect from the next frame.
	void setKbps(uint32_t kbps);
	uint32_t kbps() const {
		return mKbps;
	}
	void requestKeyFrame() {
		mKeyWanted = true;
	}
	// One frame of the encoder's size; false on an error. The encoder may skip a frame to keep its rate: out
	// is then empty.
	bool encode(const VideoFrame &frame, int64_t ptsUs, Vp8Encoded &out);

private:
	Vp8Encoder() = default;
	struct Context;
	std::unique_ptr<Context> mContext;
	int mWidth = 0, mHeight = 0, mFps = 30;
	uint32_t mKbps = 0;
	bool mKeyWanted = true;
	bool mRateChanged = false;
};

class Vp8Decoder {
public:
	~Vp8Decoder();
	Vp8Decoder(const Vp8Decoder &) = delete;
	Vp8Decoder &operator=(const Vp8Decoder &) = delete;
	static std::unique_ptr<Vp8Decoder> make();
	enum class Result { Picture, Nothing, Error };
	// One whole frame; a picture comes out into frame. After an error, frames that are not key frames are
	// refused (Error) until a key frame comes.
	Result decode(std::span<const uint8_t> data, VideoFrame &frame);

private:
	Vp8Decoder() = default;
	struct Context;
	std::unique_ptr<Context> mContext;
	bool mBroken = true; // nothing to predict from before the first key frame
};

// A VP8 frame's own header: whether it is a key frame and, if so, the picture's size. False when too short.
struct Vp8FrameInfo {
	bool key = false;
	int width = 0, height = 0;
};
bool readVp8FrameHeader(std::span<const uint8_t> data, Vp8FrameInfo &info);

} // namespace kestrova::detail::net::media
