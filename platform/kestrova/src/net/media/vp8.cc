/*
 * Wraps libvpx to turn packed I420 frames into VP8 and back, one frame per call. make builds a
 * codec inside a Context whose destructor releases it; encode and decode then run on that same
 * context, so one frame's call must end before the next begins. The encoder carries rate changes
 * and key frame requests as flags that the next encode acts on. The decoder reads each frame's
 * header first and uses mBroken to refuse frames whose reference pictures it does not have.
 */
#include "vp8.hh"

#include <algorithm>
#include <cstring>
#include <vpx/vp8cx.h>
#include <vpx/vp8dx.h>
#include <vpx/vpx_decoder.h>
#include <vpx/vpx_encoder.h>

#include "../../private.hh"

namespace kestrova::detail::net::media {

// Bit 0 of the first byte is clear on a key frame. Only a key frame carries its size, so for other
// frames width and height stay 0 and the result is still true. With fewer than 3 bytes info is
// left as it was.
bool readVp8FrameHeader(std::span<const uint8_t> data, Vp8FrameInfo &info) {
	if (data.size() < 3) return false;
	info = {};
	info.key = (data[0] & 0x01) == 0;
	if (!info.key) return true;
	// A key frame: the three bytes of the tag, the start code, 14 bits each of width and height.
	if (data.size() < 10 || data[3] != 0x9d || data[4] != 0x01 || data[5] != 0x2a) return false;
	// Little-endian, with the upscaling hint in the top two bits masked off: bytes 0x80 0x02 give
	// 0x0280, a width of 640.
	info.width = (data[6] | (data[7] << 8)) & 0x3fff;
	info.height = (data[8] | (data[9] << 8)) & 0x3fff;
	return info.width > 0 && info.height > 0;
}

// config stays beside the codec because a rate change edits it and hands the whole of it to libvpx
// again. made keeps the destructor from destroying a codec whose init failed.
struct Vp8Encoder::Context {
	vpx_codec_ctx_t codec{};
	vpx_codec_enc_cfg_t config{};
	bool made = false;
	~Context() {
		if (made) vpx_codec_destroy(&codec);
	}
};

Vp8Encoder::~Vp8Encoder() = default;

std::unique_ptr<Vp8Encoder> Vp8Encoder::make(int width, int height, int fps, uint32_t kbps, int keyIntervalS) {
	if (width <= 0 || height <= 0 || width > 4096 || height > 4096) return nullptr;
	std::unique_ptr<Vp8Encoder> encoder(new Vp8Encoder);
	encoder->mContext = std::make_unique<Context>();
	auto &c = *encoder->mContext;
	if (vpx_codec_enc_config_default(vpx_codec_vp8_cx(), &c.config, 0) != VPX_CODEC_OK) return nullptr;
	fps = std::clamp(fps, 1, 60);
	kbps = std::max<uint32_t>(kbps, 16);
	c.config.g_w = unsigned(width);
	c.config.g_h = unsigned(height);
	// Timestamps count in microseconds, so encode passes ptsUs on unchanged.
	c.config.g_timebase = {1, 1000000};
	c.config.g_threads = 1;
	// No look-ahead: a frame's data comes out of the same encode call that took the picture in.
	c.config.g_lag_in_frames = 0;
	c.config.g_error_resilient = VPX_ERROR_RESILIENT_DEFAULT;
	c.config.g_pass = VPX_RC_ONE_PASS;
	c.config.rc_end_usage = VPX_CBR;
	c.config.rc_target_bitrate = kbps;
	c.config.rc_min_quantizer = 2;
	c.config.rc_max_quantizer = 56;
	c.config.rc_undershoot_pct = 100;
	c.config.rc_overshoot_pct = 15;
	c.config.rc_buf_initial_sz = 500;
	c.config.rc_buf_optimal_sz = 600;
	c.config.rc_buf_sz = 1000;
	c.config.rc_dropframe_thresh = 0;
	c.config.kf_mode = VPX_KF_AUTO;
	c.config.kf_min_dist = 0;
	// Counted in frames, not seconds: 30 fps and 3 s give a key frame after 90 frames at the
	// latest.
	c.config.kf_max_dist = unsigned(fps * std::max(1, keyIntervalS));
	if (vpx_codec_enc_init(&c.codec, vpx_codec_vp8_cx(), &c.config, 0) != VPX_CODEC_OK) {
		sdkLog(LogLevel::Warning, "The VP8 encoder cannot be made: " + std::string(vpx_codec_error(&c.codec)));
		return nullptr;
	}
	c.made = true;
	// Real time on a desktop's share of a core; key frames kept small enough not to burst.
	vpx_codec_control(&c.codec, VP8E_SET_CPUUSED, -8);
	vpx_codec_control(&c.codec, VP8E_SET_STATIC_THRESHOLD, 1u);
	// Percent of the average frame's bits: at 1000 kbps and 30 fps a frame gets about 33 kbit, so
	// a key frame is held to about 100 kbit.
	vpx_codec_control(&c.codec, VP8E_SET_MAX_INTRA_BITRATE_PCT, 300u);
	vpx_codec_control(&c.codec, VP8E_SET_NOISE_SENSITIVITY, 0u);
	encoder->mWidth = width;
	encoder->mHeight = height;
	encoder->mFps = fps;
	encoder->mKbps = kbps;
	return encoder;
}

// Only notes the rate; the codec is touched in encode. The floor comes before the comparison, so
// 10 followed by 5 is 16 both times and the second call changes nothing.
void Vp8Encoder::setKbps(uint32_t kbps) {
	kbps = std::max<uint32_t>(kbps, 16);
	if (kbps == mKbps) return;
	mKbps = kbps;
	mRateChanged = true;
}

// out is emptied first, so a false return never leaves the previous frame's data in it. A frame of
// another size is refused; a new size needs a new encoder.
bool Vp8Encoder::encode(const VideoFrame &frame, int64_t ptsUs, Vp8Encoded &out) {
	out.data.clear();
	out.key = false;
	if (!frame.valid() || frame.width != mWidth || frame.height != mHeight) return false;
	auto &c = *mContext;
	if (mRateChanged) {
		c.config.rc_target_bitrate = mKbps;
		if (vpx_codec_enc_config_set(&c.codec, &c.config) != VPX_CODEC_OK)
			sdkLog(LogLevel::Warning, "The VP8 encoder keeps its rate: " + std::string(vpx_codec_error(&c.codec)));
		mRateChanged = false;
	}
	vpx_image_t image;
	// The planes are packed: their strides are the planes' own widths.
	if (!vpx_img_wrap(&image, VPX_IMG_FMT_I420, unsigned(mWidth), unsigned(mHeight), 1,
	                  const_cast<uint8_t *>(frame.y())))
		return false;
	// Replaces the plane layout that vpx_img_wrap worked out for itself with the frame's own. The
	// casts only satisfy the C interface: the picture is input to the encoder.
	image.planes[VPX_PLANE_Y] = const_cast<uint8_t *>(frame.y());
	image.planes[VPX_PLANE_U] = const_cast<uint8_t *>(frame.u());
	image.planes[VPX_PLANE_V] = const_cast<uint8_t *>(frame.v());
	image.stride[VPX_PLANE_Y] = mWidth;
	image.stride[VPX_PLANE_U] = image.stride[VPX_PLANE_V] = frame.chromaWidth();
	const vpx_enc_frame_flags_t flags = mKeyWanted ? VPX_EFLAG_FORCE_KF : 0;
	// In timebase units: 33333 at 30 fps.
	const unsigned long duration = 1000000ul / unsigned(mFps);
	if (vpx_codec_encode(&c.codec, &image, ptsUs, duration, flags, VPX_DL_REALTIME) != VPX_CODEC_OK) {
		sdkLog(LogLevel::Warning, "VP8 encoding failed: " + std::string(vpx_codec_error(&c.codec)));
		return false;
	}
	vpx_codec_iter_t iter = nullptr;
	while (const vpx_codec_cx_pkt_t *packet = vpx_codec_get_cx_data(&c.codec, &iter)) {
		if (packet->kind != VPX_CODEC_CX_FRAME_PKT) continue;
		const auto *bytes = static_cast<const uint8_t *>(packet->data.frame.buf);
		// Copied, since the packet's buffer belongs to the codec and lasts only until its next
		// call.
		out.data.insert(out.data.end(), bytes, bytes + packet->data.frame.sz);
		out.key = out.key || (packet->data.frame.flags & VPX_FRAME_IS_KEY);
	}
	// A request is over only once a key frame has really come out. If this call gave no data or
	// another kind of frame, the next one is forced again.
	if (out.key || !out.data.empty()) mKeyWanted = mKeyWanted && !out.key;
	return true;
}

struct Vp8Decoder::Context {
	vpx_codec_ctx_t codec{};
	bool made = false;
	~Context() {
		if (made) vpx_codec_destroy(&codec);
	}
};

Vp8Decoder::~Vp8Decoder() = default;

std::unique_ptr<Vp8Decoder> Vp8Decoder::make() {
	std::unique_ptr<Vp8Decoder> decoder(new Vp8Decoder);
	decoder->mContext = std::make_unique<Context>();
	vpx_codec_dec_cfg_t config{};
	config.threads = 1;
	if (vpx_codec_dec_init(&decoder->mContext->codec, vpx_codec_vp8_dx(), &config, 0) != VPX_CODEC_OK) {
		sdkLog(LogLevel::Warning, "The VP8 decoder cannot be made");
		return nullptr;
	}
	decoder->mContext->made = true;
	return decoder;
}

// frame is written only when the result is Picture. Until a key frame decodes, other frames stop
// at the mBroken check and never reach libvpx.
Vp8Decoder::Result Vp8Decoder::decode(std::span<const uint8_t> data, VideoFrame &frame) {
	Vp8FrameInfo info;
	if (!readVp8FrameHeader(data, info)) return Result::Error;
	if (mBroken && !info.key) return Result::Error;
	auto &codec = mContext->codec;
	if (vpx_codec_decode(&codec, data.data(), unsigned(data.size()), nullptr, 0) != VPX_CODEC_OK) {
		mBroken = true;
		return Result::Error;
	}
	int corrupted = 0;
	// libvpx can report success for a frame built on damaged references, so that is asked
	// separately and treated like a failed decode.
	if (vpx_codec_control(&codec, VP8D_GET_FRAME_CORRUPTED, &corrupted) == VPX_CODEC_OK && corrupted) {
		mBroken = true;
		return Result::Error;
	}
	mBroken = false;
	vpx_codec_iter_t iter = nullptr;
	vpx_image_t *image = vpx_codec_get_frame(&codec, &iter);
	// A frame may update the references without being meant for display. That is no error, and
	// mBroken is already cleared so the following frames go on.
	if (!image || image->fmt != VPX_IMG_FMT_I420) return Result::Nothing;
	const int width = int(image->d_w), height = int(image->d_h);
	// A new buffer for each picture: the image belongs to the decoder and is reused, and holders
	// of an earlier frame's planes keep their pixels.
	auto planes = std::make_shared<std::vector<uint8_t>>(VideoFrame::sizeFor(width, height));
	uint8_t *to = planes->data();
	// Odd sizes round up: 641x481 has chroma planes of 321x241.
	const int cw = (width + 1) / 2, ch = (height + 1) / 2;
	const struct {
		int plane, w, h;
	} layout[] = {{VPX_PLANE_Y, width, height}, {VPX_PLANE_U, cw, ch}, {VPX_PLANE_V, cw, ch}};
	for (const auto &p : layout) {
		const uint8_t *from = image->planes[p.plane];
		// Row by row, because the decoder's stride may be wider than the picture while the output
		// is packed.
		for (int row = 0; row < p.h; ++row, to += p.w)
			std::memcpy(to, from + ptrdiff_t(row) * image->stride[p.plane], size_t(p.w));
	}
	frame.width = width;
	frame.height = height;
	frame.planes = std::move(planes);
	return Result::Picture;
}

} // namespace kestrova::detail::net::media
