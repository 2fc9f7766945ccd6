#include "rtp_common.hh"
#include "video_stream.hh"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <netinet/in.h>
#include <optional>
#include <strings.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

#include "../../private.hh"
#include "../re.hh"
#include "vp8.hh"
#include "vp8_rtp.hh"

namespace kestrova::detail::net::media {
namespace {

// Requests for a key frame while one is awaited: again if it did not come, not more often than this.
constexpr int64_t PliIntervalUs = 400000;
// Frames waiting for the decoder: more means it cannot keep up, and it starts again from a key frame.
constexpr size_t MaxQueuedFrames = 16;
// Encoded frames waiting for the loop: more means it is far behind, and the peer gets a key frame next.
constexpr size_t MaxEncodedFrames = 5;
constexpr uint8_t RtcpFmtFir = 4;
constexpr int CodecNice = 5;

// A queue past its bound: the frames before its newest key frame go, which needs none of them. Without a key
// frame after the first, every frame left would refer to one dropped: all go, and the queue waits for a key
// frame. How many went.
template <typename Frames>
size_t dropBeforeNewestKey(Frames &frames) {
	size_t from = frames.size();
	for (size_t i = frames.size(); i-- > 1;)
		if (frames[i].key) {
			from = i;
			break;
		}
	frames.erase(frames.begin(), frames.begin() + std::ptrdiff_t(from));
	return from;
}

} // namespace

bool VideoParams::sameAs(const VideoParams &o) const {
	return codec == o.codec && clockRate == o.clockRate && sendPt == o.sendPt && receivePts == o.receivePts &&
	       remoteHost == o.remoteHost && remotePort == o.remotePort && remoteRtcpPort == o.remoteRtcpPort &&
	       send == o.send && receive == o.receive && pli == o.pli && fir == o.fir && maxKbps == o.maxKbps &&
	       width == o.width && height == o.height && fps == o.fps;
}

SendRate::SendRate(uint32_t maxKbps) : mMax(std::max(maxKbps, MinKbps)), mKbps(mMax) {
}

void SendRate::setMax(uint32_t maxKbps) {
	mMax = std::max(maxKbps, MinKbps);
	mKbps = std::min(mKbps, mMax);
}

void SendRate::reported(double loss) {
	loss = std::clamp(loss, 0.0, 1.0);
	// Loss of a few percent is the network's noise; more is a path that cannot carry the rate.
	if (loss > 0.10) mKbps = uint32_t(double(mKbps) * (1.0 - 0.5 * loss));
	else if (loss < 0.02) mKbps = uint32_t(double(mKbps) * 1.08) + 1;
	mKbps = std::clamp(mKbps, MinKbps, mMax);
}

// What the codec thread shares with the loop thread and the source's thread.
struct VideoStream::Codec {
	struct Encoded {
		std::vector<uint8_t> data;
		bool key = false;
		int64_t captureUs = 0;
		int width = 0, height = 0;
	};

	std::mutex mutex;
	std::condition_variable wake;
	// Under the mutex.
	bool quit = false, sending = false, keyWanted = true, skipToKey = false;
	uint32_t kbps = 1000;
	int fps = 30;
	std::optional<VideoFrame> captured; // only the newest waits
	std::deque<Vp8Frame> toDecode;
	std::unique_ptr<Vp8Decoder> decoder;
	std::deque<Encoded> encoded;
	bool decoderWantsKey = false, loopWoken = false;
	std::shared_ptr<const VideoFrameHandler> handler;
	struct mqueue *loop = nullptr; // set before the thread runs, freed after it ends
	std::thread thread;
	// Any thread.
	std::atomic<uint64_t> decoded{0}, dropped{0}, unsent{0};
	std::atomic<int> receivedWidth{0}, receivedHeight{0};

	void capture(const VideoFrame &frame) {
		if (!frame.valid()) return;
		std::lock_guard lock(mutex);
		if (!sending || quit) return;
		captured = frame;
		wake.notify_one();
	}
	// Under the mutex.
	void wakeLoop() {
		if (loopWoken || !loop) return;
		loopWoken = true;
		mqueue_push(loop, 0, nullptr);
	}
	void run();
};

void VideoStream::Codec::run() {
	std::unique_ptr<Vp8Encoder> encoder;
	int64_t lastEncodedUs = -1;
	// After a picture decoded, a capture waiting is encoded first: a decoder that only just keeps up would
	// otherwise never leave the queue empty, and nothing would be sent.
	bool encodeNext = false;
	std::unique_lock lock(mutex);
	while (true) {
		wake.wait(lock, [this] { return quit || captured || !toDecode.empty(); });
		if (quit) break;
		if (!toDecode.empty() && !(captured && encodeNext)) {
			Vp8Frame frame = std::move(toDecode.front());
			toDecode.pop_front();
			if (skipToKey && !frame.key) {
				++dropped;
				continue;
			}
			skipToKey = false;
			encodeNext = true;
			auto *dec = decoder.get();
			auto show = handler;
			lock.unlock();
			VideoFrame picture;
			const auto result = dec ? dec->decode(frame.data, picture) : Vp8Decoder::Result::Error;
			if (result == Vp8Decoder::Result::Picture) {
				picture.captureUs = frame.arrivalUs;
				receivedWidth = picture.width;
				receivedHeight = picture.height;
				++decoded;
				if (show && *show) (*show)(picture);
			}
			lock.lock();
			if (result == Vp8Decoder::Result::Error) {
				++dropped;
				decoderWantsKey = true;
				wakeLoop();
			}
			continue;
		}
		encodeNext = false;
		VideoFrame frame = std::move(*captured);
		captured.reset();
		const int64_t at = frame.captureUs ? frame.captureUs : nowUs();
		// A source faster than the agreed rate: the frames in between are left out.
		if (lastEncodedUs >= 0 && at > lastEncodedUs && at - lastEncodedUs < 850000 / std::max(1, fps)) continue;
		const bool key = keyWanted;
		keyWanted = false;
		const uint32_t rate = kbps;
		const int frameRate = fps;
		lock.unlock();
		if (!encoder || encoder->width() != frame.width || encoder->height() != frame.height) {
			encoder = Vp8Encoder::make(frame.width, frame.height, frameRate, rate);
			if (!encoder) sdkLog(LogLevel::Warning, "Video: no encoder for " + std::to_string(frame.width) + "x" +
			                                            std::to_string(frame.height));
		}
		Encoded out;
		if (encoder) {
			encoder->setKbps(rate);
			if (key) encoder->requestKeyFrame();
			Vp8Encoded coded;
			if (encoder->encode(frame, at, coded) && !coded.data.empty()) {
				out.data = std::move(coded.data);
				out.key = coded.key;
				out.captureUs = at;
				out.width = frame.width;
				out.height = frame.height;
				lastEncodedUs = at;
			}
		}
		lock.lock();
		if (!out.data.empty()) {
			// The loop sends them soon; a loop far behind gets the newest few only, from a key frame: the peer
			// could not decode a frame whose predecessor it never got.
			encoded.push_back(std::move(out));
			if (encoded.size() > MaxEncodedFrames) {
				unsent += dropBeforeNewestKey(encoded);
				if (encoded.empty()) keyWanted = true;
			}
			wakeLoop();
		} else if (key) {
			keyWanted = true;
		}
	}
}

VideoStream::VideoStream() : mCodec(std::make_shared<Codec>()), mKeyTimer(std::make_unique<struct tmr>()) {
	tmr_init(mKeyTimer.get());
}

VideoStream::~VideoStream() {
	stop();
	tmr_cancel(mKeyTimer.get());
	mWake = static_cast<struct mqueue *>(mem_deref(mWake));
	mRtp = static_cast<struct rtp_sock *>(mem_deref(mRtp));
	mSendBuffer = static_cast<struct mbuf *>(mem_deref(mSendBuffer));
}

std::unique_ptr<VideoStream> VideoStream::open(const std::string &localHost, uint16_t minPort, uint16_t maxPort) {
	struct sa local;
	if (sa_set_str(&local, localHost.c_str(), 0) != 0) return nullptr;
	std::unique_ptr<VideoStream> stream(new VideoStream());
	minPort = uint16_t(std::max<int>(minPort, 1024));
	if (maxPort < minPort + 1) maxPort = uint16_t(std::min<int>(65535, minPort + 1));
	if (rtp_listen(&stream->mRtp, IPPROTO_UDP, &local, minPort, maxPort, true, onRtp, onRtcp, stream.get()) != 0)
		return nullptr;
	if (mqueue_alloc(&stream->mWake, onWake, stream.get()) != 0) return nullptr;
	stream->mSendBuffer = mbuf_alloc(RTP_HEADER_SIZE + 1500);
	stream->mPayloader = std::make_unique<Vp8Payloader>();
	stream->mDepayloader = std::make_unique<Vp8Depayloader>();
	stream->mSpanStartUs = nowUs();
	return stream;
}

uint16_t VideoStream::port() const {
	return mRtp ? sa_port(rtp_local(mRtp)) : 0;
}

bool VideoStream::start(const VideoParams &params) {
	if (strcasecmp(params.codec.c_str(), "VP8") != 0) return false;
	const bool receiveChanged = !mRunning || params.receive != mParams.receive || params.receivePts != mParams.receivePts;
	if (!mRunning) {
		auto decoder = Vp8Decoder::make();
		if (!decoder) return false;
		std::lock_guard lock(mCodec->mutex);
		mCodec->decoder = std::move(decoder);
	}
	mParams = params;
	mRate.setMax(params.maxKbps);
	if (receiveChanged) mDepayloader->reset();
	struct sa rtcp;
	if (!mRtcpStarted && params.remotePort &&
	    sa_set_str(&rtcp, params.remoteHost.c_str(),
	               params.remoteRtcpPort ? params.remoteRtcpPort : uint16_t(params.remotePort + 1)) == 0) {
		rtcp_set_srate(mRtp, params.clockRate, params.clockRate);
		rtcp_start(mRtp, "kestrova", &rtcp);
		mRtcpStarted = true;
	}
	{
		std::lock_guard lock(mCodec->mutex);
		mCodec->kbps = mRate.kbps();
		mCodec->fps = std::clamp(params.fps, 1, 60);
		mCodec->sending = params.send;
		if (!params.receive) mCodec->toDecode.clear();
	}
	if (!mRunning) {
		mRunning = true;
		mTimestampBase = rand_u32();
		mFirstCaptureUs = -1;
		mSpanStartUs = nowUs();
		startCodec();
	}
	if (params.send) startSource();
	else stopSource();
	return true;
}

void VideoStream::stop() {
	if (!mRunning) return;
	mRunning = false;
	stopSource();
	stopCodec();
	mDepayloader->reset();
	mHaveSeq = false;
	tmr_cancel(mKeyTimer.get());
	mKeyRequestPending = false;
}

void VideoStream::startCodec() {
	auto codec = mCodec;
	{
		std::lock_guard lock(codec->mutex);
		codec->quit = false;
		codec->keyWanted = true;
		codec->loop = mWake;
		codec->loopWoken = false;
	}
	codec->thread = std::thread([codec] {
		// Below the network thread: on a busy machine the audio's pacing comes first, a late picture matters less.
		setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), CodecNice);
		codec->run();
	});
}

void VideoStream::stopCodec() {
	{
		std::lock_guard lock(mCodec->mutex);
		mCodec->quit = true;
		mCodec->wake.notify_all();
	}
	if (mCodec->thread.joinable()) mCodec->thread.join();
	std::lock_guard lock(mCodec->mutex);
	mCodec->captured.reset();
	mCodec->toDecode.clear();
	mCodec->encoded.clear();
	mCodec->decoder.reset();
	mCodec->loop = nullptr;
}

void VideoStream::setSource(std::shared_ptr<VideoSource> source) {
	if (source == mSource) return;
	stopSource();
	mSource = std::move(source);
	if (mRunning && mParams.send) startSource();
}

void VideoStream::startSource() {
	if (!mSource || mSourceRunning) return;
	std::weak_ptr<Codec> codec = mCodec;
	mSource->start([codec](const VideoFrame &frame) {
		if (auto c = codec.lock()) c->capture(frame);
	});
	mSourceRunning = true;
	requestKeyFrame();
}

void VideoStream::stopSource() {
	if (!mSource || !mSourceRunning) return;
	mSource->stop();
	mSourceRunning = false;
	mSentWidth = mSentHeight = 0;
}

void VideoStream::onFrame(VideoFrameHandler handler) {
	auto shared = std::make_shared<const VideoFrameHandler>(std::move(handler));
	std::lock_guard lock(mCodec->mutex);
	mCodec->handler = std::move(shared);
}

void VideoStream::requestKeyFrame() {
	std::lock_guard lock(mCodec->mutex);
	mCodec->keyWanted = true;
}

uint64_t VideoStream::refused() const {
	return mRefused.load();
}

uint64_t VideoStream::unsent() const {
	return mCodec->unsent.load();
}

void VideoStream::onWake(int, void *, void *arg) {
	static_cast<VideoStream *>(arg)->takeEncoded();
}

void VideoStream::takeEncoded() {
	std::deque<Codec::Encoded> encoded;
	bool wantKey = false;
	{
		std::lock_guard lock(mCodec->mutex);
		encoded.swap(mCodec->encoded);
		wantKey = mCodec->decoderWantsKey;
		mCodec->decoderWantsKey = false;
		mCodec->loopWoken = false;
	}
	if (wantKey) wantKeyFrame();
	if (encoded.empty()) return;
	// A frame not sent leaves the peer without what the next ones refer to: those go too, up to a key frame,
	// which the encoder makes next.
	auto drop = [this](uint64_t count) {
		mCodec->unsent += count;
		mUnsentUntilKey = true;
		requestKeyFrame();
	};
	struct sa remote;
	if (!mRunning || !mParams.send || !mParams.remotePort ||
	    sa_set_str(&remote, mParams.remoteHost.c_str(), mParams.remotePort) != 0)
		return drop(encoded.size());
	for (const auto &frame : encoded) {
		if (mUnsentUntilKey && !frame.key) {
			++mCodec->unsent;
			continue;
		}
		mUnsentUntilKey = false;
		bool broken = false;
		if (mFirstCaptureUs < 0) mFirstCaptureUs = frame.captureUs;
		uint32_t ts = mTimestampBase +
		              uint32_t(uint64_t(std::max<int64_t>(0, frame.captureUs - mFirstCaptureUs)) * mParams.clockRate / 1000000);
		// Each frame its own time stamp, whatever the source's clock did.
		if (mFramesSent && int32_t(ts - mLastTimestamp) <= 0) ts = mLastTimestamp + 1;
		mLastTimestamp = ts;
		const auto packets = mPayloader->packetize(frame.data);
		for (size_t i = 0; i < packets.size(); ++i) {
			mSendBuffer->pos = mSendBuffer->end = RTP_HEADER_SIZE;
			mbuf_write_mem(mSendBuffer, packets[i].data(), packets[i].size());
			mSendBuffer->pos = RTP_HEADER_SIZE;
			if (rtp_send(mRtp, &remote, false, i + 1 == packets.size(), mParams.sendPt, ts, mSendBuffer) == 0)
				mBytesSent += packets[i].size() + PacketOverhead;
			else broken = true;
		}
		if (broken) {
			drop(1);
			continue;
		}
		++mFramesSent;
		++mFramesSentSpan;
		if (frame.key) ++mKeyFramesSent;
		mSentWidth = frame.width;
		mSentHeight = frame.height;
	}
}

void VideoStream::onRtp(const struct sa *, const struct rtp_header *hdr, struct mbuf *mb, void *arg) {
	auto *self = static_cast<VideoStream *>(arg);
	if (hdr && mb) self->received(*hdr, mb);
}

void VideoStream::received(const struct rtp_header &hdr, struct mbuf *mb) {
	const size_t length = mbuf_get_left(mb);
	if (!mRunning || !mParams.receive || !contains(mParams.receivePts, hdr.pt) || length == 0 ||
	    length > Vp8Depayloader::MaxPacketBytes || hdr.ver != RTP_VERSION) {
		++mRefused;
		return;
	}
	// Read before anything changes: rubbish from elsewhere must not restart the peer's stream.
	Vp8Depayloader::Descriptor descriptor;
	if (!Vp8Depayloader::readDescriptor(std::span<const uint8_t>(mbuf_buf(mb), length), descriptor)) {
		++mRefused;
		return;
	}
	if (mHavePeer && hdr.ssrc != mPeerSsrc) {
		// Another sender (the peer restarted its stream): what waits of the old one is of no use.
		mDepayloader->reset();
		mHaveSeq = false;
	}
	mPeerSsrc = hdr.ssrc;
	mHavePeer = true;
	mRtpSinceRequest = true;
	if (!mHaveSeq) {
		mHaveSeq = true;
		mHighestSeq = mSpanStartSeq = (uint64_t(1) << 32) + hdr.seq - 1;
		mSpanReceived = 0;
	}
	const uint64_t ext = mHighestSeq + uint64_t(int64_t(int16_t(uint16_t(hdr.seq - uint16_t(mHighestSeq)))));
	mHighestSeq = std::max(mHighestSeq, ext);
	++mSpanReceived;
	mBytesReceived += length + PacketOverhead;
	const uint64_t refusedBefore = mDepayloader->refused();
	std::vector<Vp8Frame> frames;
	mDepayloader->push({hdr.seq, hdr.ts, bool(hdr.m), std::span<const uint8_t>(mbuf_buf(mb), length), nowUs()}, frames);
	mRefused += mDepayloader->refused() - refusedBefore;
	if (!frames.empty()) {
		std::lock_guard lock(mCodec->mutex);
		for (auto &frame : frames) {
			mCodec->toDecode.push_back(std::move(frame));
			if (mCodec->toDecode.size() > MaxQueuedFrames) {
				// The decoder is behind: on from the newest key frame waiting, or else from the next one.
				mCodec->dropped += dropBeforeNewestKey(mCodec->toDecode);
				if (mCodec->toDecode.empty()) {
					mCodec->skipToKey = true;
					mCodec->decoderWantsKey = true;
				}
			}
		}
		mCodec->wake.notify_one();
	}
	bool wantKey = mDepayloader->takeKeyFrameWanted();
	{
		std::lock_guard lock(mCodec->mutex);
		wantKey = wantKey || std::exchange(mCodec->decoderWantsKey, false);
	}
	if (wantKey) wantKeyFrame();
}

void VideoStream::wantKeyFrame() {
	mKeyRequestPending = true;
	sendPli();
}

// Frames are being thrown away until a key frame comes (a loss, a decoder that fell behind).
bool VideoStream::awaitingKeyFrame() {
	if (!mParams.receive) return false;
	if (mDepayloader->waitingForKeyFrame()) return true;
	std::lock_guard lock(mCodec->mutex);
	return mCodec->skipToKey;
}

void VideoStream::onKeyTimer(void *arg) {
	auto *self = static_cast<VideoStream *>(arg);
	// Again only while the peer still sends: one that stopped owes no key frame.
	if (self->mKeyRequestPending || (self->mRtpSinceRequest && self->awaitingKeyFrame())) self->sendPli();
}

void VideoStream::sendPli() {
	if (!mRunning || !mRtcpStarted || !mHavePeer || !(mParams.pli || mParams.fir)) {
		mKeyRequestPending = false;
		return;
	}
	const int64_t now = nowUs();
	// Too soon after the last request: this one waits rather than being lost. Nothing else may ask again (a
	// decoder skipping to a key frame drops frames quietly), and the peer may send key frames only when asked.
	if (mLastPliUs && now - mLastPliUs < PliIntervalUs) {
		tmr_start(mKeyTimer.get(), uint64_t((PliIntervalUs - (now - mLastPliUs)) / 1000 + 1), onKeyTimer, this);
		return;
	}
	if (mParams.pli) {
		if (rtcp_send_pli(mRtp, mPeerSsrc) != 0) {
			tmr_start(mKeyTimer.get(), uint64_t(PliIntervalUs / 1000), onKeyTimer, this);
			return;
		}
	} else {
		sendFir();
	}
	mLastPliUs = now;
	++mPliSent;
	mKeyRequestPending = mRtpSinceRequest = false;
	// The request or its key frame may be lost on the way: asked again if none came.
	tmr_start(mKeyTimer.get(), uint64_t(PliIntervalUs / 1000), onKeyTimer, this);
}

void VideoStream::sendFir() {
	// The intra-frame request of codec control messages: the sender's SSRC, a sequence number, three bytes
	// reserved, sent on the RTCP socket (and through what encrypts it).
	struct mbuf *mb = mbuf_alloc(32);
	if (!mb) return;
	struct Fci {
		uint32_t ssrc;
		uint8_t seq;
	} fci{mPeerSsrc, mFirSeq++};
	auto encode = [](struct mbuf *m, void *arg) -> int {
		const auto *f = static_cast<const Fci *>(arg);
		int err = mbuf_write_u32(m, htonl(f->ssrc));
		err |= mbuf_write_u8(m, f->seq);
		err |= mbuf_write_u8(m, 0);
		err |= mbuf_write_u16(m, 0);
		return err;
	};
	using Encode = int (*)(struct mbuf *, void *);
	struct sa peer;
	const uint16_t port = mParams.remoteRtcpPort ? mParams.remoteRtcpPort : uint16_t(mParams.remotePort + 1);
	if (rtcp_encode(mb, RTCP_PSFB, RtcpFmtFir, rtp_sess_ssrc(mRtp), uint32_t(0), static_cast<Encode>(encode), &fci) ==
	        0 &&
	    sa_set_str(&peer, mParams.remoteHost.c_str(), port) == 0) {
		mb->pos = 0;
		udp_send(static_cast<struct udp_sock *>(rtcp_sock(mRtp)), &peer, mb);
	}
	mem_deref(mb);
}

void VideoStream::onRtcp(const struct sa *, struct rtcp_msg *msg, void *arg) {
	if (msg) static_cast<VideoStream *>(arg)->receivedRtcp(*msg);
}

void VideoStream::receivedRtcp(const struct rtcp_msg &msg) {
	if (!mRunning) return;
	const uint32_t own = rtp_sess_ssrc(mRtp);
	switch (msg.hdr.pt) {
	case RTCP_PSFB:
		if (msg.hdr.count == RTCP_PSFB_PLI) {
			++mPliReceived;
			requestKeyFrame();
		} else if (msg.hdr.count == RtcpFmtFir) {
			++mFirReceived;
			requestKeyFrame();
		}
		break;
	case RTCP_FIR:
		++mFirReceived;
		requestKeyFrame();
		break;
	case RTCP_SR:
	case RTCP_RR: {
		const struct rtcp_rr *blocks = msg.hdr.pt == RTCP_SR ? msg.r.sr.rrv : msg.r.rr.rrv;
		for (unsigned i = 0; blocks && i < msg.hdr.count; ++i) {
			if (blocks[i].ssrc != own) continue;
			const double loss = double(blocks[i].fraction) / 256.0;
			mPeerLossPercent = float(loss * 100.0);
			mRate.reported(loss);
			std::lock_guard lock(mCodec->mutex);
			mCodec->kbps = mRate.kbps();
		}
		break;
	}
	default:
		break;
	}
}

VideoStats VideoStream::takeStats() {
	VideoStats stats;
	const int64_t now = nowUs();
	const double seconds = std::max(0.001, double(now - mSpanStartUs) / 1e6);
	stats.sentWidth = mSentWidth;
	stats.sentHeight = mSentHeight;
	stats.receivedWidth = mCodec->receivedWidth.load();
	stats.receivedHeight = mCodec->receivedHeight.load();
	const uint64_t decoded = mCodec->decoded.load();
	stats.sentFps = float(double(mFramesSentSpan) / seconds);
	stats.receivedFps = float(double(decoded - mDecodedAtSpanStart) / seconds);
	stats.uploadKbps = float(double(mBytesSent) * 8.0 / 1000.0 / seconds);
	stats.downloadKbps = float(double(mBytesReceived) * 8.0 / 1000.0 / seconds);
	stats.targetKbps = mParams.send ? float(mRate.kbps()) : 0.f;
	if (mHaveSeq) {
		const uint64_t expected = mHighestSeq - mSpanStartSeq;
		if (expected > mSpanReceived)
			stats.receiverLossPercent = float(100.0 * double(expected - mSpanReceived) / double(expected));
		mSpanStartSeq = mHighestSeq;
		mSpanReceived = 0;
	}
	stats.senderLossPercent = mPeerLossPercent;
	stats.framesSent = mFramesSent;
	stats.framesDecoded = decoded;
	stats.framesDropped = mDepayloader->framesDropped() + mCodec->dropped.load();
	stats.keyFramesSent = mKeyFramesSent;
	stats.pliSent = mPliSent;
	stats.pliReceived = mPliReceived;
	stats.firReceived = mFirReceived;
	mBytesSent = mBytesReceived = mFramesSentSpan = 0;
	mDecodedAtSpanStart = decoded;
	mSpanStartUs = now;
	return stats;
}

} // namespace kestrova::detail::net::media
