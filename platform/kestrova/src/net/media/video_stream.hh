// One call's video over RTP in VP8: what the source captures is encoded and sent, what arrives is put together
// and decoded; RTCP reports go both ways, with picture-loss and intra-frame requests. The socket lives on the
// network loop thread, the codec on a thread of the stream's own (the loop carries the audio too).
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "../../video/video_frame.hh"

struct rtp_sock;
struct rtp_header;
struct rtcp_msg;
struct mbuf;
struct mqueue;
struct sa;
struct tmr;

namespace kestrova::detail::net::media {

using video::VideoFrame;
using video::VideoFrameHandler;
using video::VideoSource;

class Vp8Depayloader;
class Vp8Payloader;

// What the stream sends and accepts, as the offer and answer settled it.
struct VideoParams {
	std::string codec = "VP8";
	uint32_t clockRate = 90000;
	uint8_t sendPt = 96;
	std::vector<uint8_t> receivePts;
	std::string remoteHost;
	uint16_t remotePort = 0, remoteRtcpPort = 0;
	bool send = true, receive = true;
	bool pli = true, fir = true; // feedback the peer said it takes (a=rtcp-fb)
	uint32_t maxKbps = 1000;     // from the settings / b=AS
	int width = 640, height = 480, fps = 30;
	bool sameAs(const VideoParams &other) const;
};

// Rates are over the span since the last reading; the counts are totals since the stream was opened.
struct VideoStats {
	int sentWidth = 0, sentHeight = 0, receivedWidth = 0, receivedHeight = 0;
	float sentFps = 0, receivedFps = 0, uploadKbps = 0, downloadKbps = 0, targetKbps = 0;
	float receiverLossPercent = 0, senderLossPercent = 0;
	uint64_t framesSent = 0, framesDecoded = 0, framesDropped = 0, keyFramesSent = 0;
	uint64_t pliSent = 0, pliReceived = 0, firReceived = 0;
};

// The sending bit rate: the maximum at first, down at once when the peer reports loss, back up slowly.
class SendRate {
public:
	explicit SendRate(uint32_t maxKbps = 1000);
	void setMax(uint32_t maxKbps);
	// A report's fraction of our packets the peer lost (0..1).
	void reported(double lossFraction);
	uint32_t kbps() const {
		return mKbps;
	}
	static constexpr uint32_t MinKbps = 64;

private:
	uint32_t mMax, mKbps;
};

class VideoStream { // lives on the network loop thread; every member there, unless said otherwise
public:
	~VideoStream();
	VideoStream(const VideoStream &) = delete;
	VideoStream &operator=(const VideoStream &) = delete;

	// A socket pair (RTP, RTCP on the next port) on the address, from the port range; null when none is free.
	static std::unique_ptr<VideoStream> open(const std::string &localHost, uint16_t minPort, uint16_t maxPort);
	uint16_t port() const;
	struct rtp_sock *rtpSocket() const { // for SRTP, as AudioStream
		return mRtp;
	}
	// Starts, or goes on with new parameters; false when the codec cannot be made.
	bool start(const VideoParams &params);
	// Stops sending (the source too), receiving and the codec thread; the socket stays.
	void stop();
	bool running() const {
		return mRunning;
	}
	// What is sent while the stream sends: the stream starts it then and stops it on stop, on a new source and
	// at its end. Null: sends nothing (camera off).
	void setSource(std::shared_ptr<VideoSource> source);
	// Decoded frames, called on the stream's codec thread.
	void onFrame(VideoFrameHandler handler);
	// The next frame sent is a key frame.
	void requestKeyFrame();
	VideoStats takeStats(); // over the span since the last reading
	// Malformed / oversized / unknown packets dropped; any thread.
	uint64_t refused() const;
	// Encoded frames dropped before they were sent (a loop far behind); any thread.
	uint64_t unsent() const;

private:
	VideoStream();
	struct Codec;
	static void onRtp(const struct sa *src, const struct rtp_header *hdr, struct mbuf *mb, void *arg);
	static void onRtcp(const struct sa *src, struct rtcp_msg *msg, void *arg);
	static void onWake(int id, void *data, void *arg);
	void received(const struct rtp_header &hdr, struct mbuf *mb);
	void receivedRtcp(const struct rtcp_msg &msg);
	void takeEncoded();
	// Asks the peer for a key frame: now, or once the interval since the last request allows.
	void wantKeyFrame();
	bool awaitingKeyFrame();
	static void onKeyTimer(void *arg);
	void sendPli();
	void sendFir();
	void startSource();
	void stopSource();
	void startCodec();
	void stopCodec();

	struct rtp_sock *mRtp = nullptr;
	struct mqueue *mWake = nullptr;
	struct mbuf *mSendBuffer = nullptr;
	std::shared_ptr<Codec> mCodec; // shared with the codec thread and the source's handler
	std::unique_ptr<Vp8Payloader> mPayloader;
	std::unique_ptr<Vp8Depayloader> mDepayloader;
	std::shared_ptr<VideoSource> mSource;
	bool mSourceRunning = false;
	VideoParams mParams;
	bool mRunning = false;
	bool mRtcpStarted = false;
	SendRate mRate;
	uint32_t mPeerSsrc = 0;
	bool mHavePeer = false;
	int64_t mLastPliUs = 0;
	// A request held back by the interval, or one to repeat while its key frame has not come.
	std::unique_ptr<struct tmr> mKeyTimer;
	bool mKeyRequestPending = false, mRtpSinceRequest = false;
	// A frame was dropped before it was sent: so are the next ones, up to a key frame.
	bool mUnsentUntilKey = false;
	uint32_t mTimestampBase = 0;
	int64_t mFirstCaptureUs = -1;
	uint32_t mLastTimestamp = 0;
	// Counters: the span's, and the totals.
	uint64_t mBytesSent = 0, mBytesReceived = 0, mFramesSentSpan = 0;
	uint64_t mHighestSeq = 0, mSpanStartSeq = 0, mSpanReceived = 0; // extended sequence numbers of what arrives
	bool mHaveSeq = false;
	uint64_t mDecodedAtSpanStart = 0;
	uint8_t mFirSeq = 0;
	float mPeerLossPercent = 0;
	int64_t mSpanStartUs = 0;
	uint64_t mFramesSent = 0, mKeyFramesSent = 0, mPliSent = 0, mPliReceived = 0, mFirReceived = 0;
	int mSentWidth = 0, mSentHeight = 0;
	std::atomic<uint64_t> mRefused{0};
};

} // namespace kestrova::detail::net::media
