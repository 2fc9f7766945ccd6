// One call's audio over RTP, on the network loop thread: what the microphone captures is encoded and sent every
// frame (or a key-pad event in its place), what arrives is ordered by the jitter buffer, decoded (or concealed)
// and played; RTCP reports go both ways. Its controls and levels are shared with the core's thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "pcm.hh"

struct rtp_sock;
struct rtp_header;
struct mbuf;
struct sa;

namespace kestrova::detail {
class SoundRecording;
}

namespace kestrova::detail::net::media {

class AudioCodec;
class JitterBuffer;
class MixMember;
class SoundStream;
class TelephoneEventSender;
class TelephoneEventReceiver;

// What the core's thread sets and reads of a call's audio while it runs; any thread.
struct AudioControls {
	std::atomic<float> microphoneGain{1.f}, speakerGain{1.f};
	std::atomic<bool> microphoneMuted{false}, speakerMuted{false};
	std::atomic<float> recordDb{FloorDb}, playDb{FloorDb};
	// The devices to use; a change moves the generation, and the stream reopens them.
	void setDevices(std::string input, std::string output) {
		std::lock_guard lock(mutex);
		inputId = std::move(input);
		outputId = std::move(output);
		++devicesGeneration;
	}
	void devices(std::string &input, std::string &output, uint64_t &generation) const {
		std::lock_guard lock(mutex);
		input = inputId;
		output = outputId;
		generation = devicesGeneration;
	}

private:
	mutable std::mutex mutex;
	std::string inputId, outputId;
	uint64_t devicesGeneration = 0;
};

// What the stream sends and accepts, as the offer and answer settled it.
struct AudioParams {
	std::string codec; // SDP name
	uint32_t clockRate = 8000;
	uint8_t sendPt = 0;
	std::vector<uint8_t> receivePts; // payload types of the codec this side accepts
	int sendEventPt = -1;            // telephone-event, -1 without
	uint32_t eventRate = 8000;
	std::vector<uint8_t> receiveEventPts;
	std::string remoteHost;
	uint16_t remotePort = 0, remoteRtcpPort = 0;
	bool send = true, receive = true;
	uint32_t ptimeMs = 20;
	bool sameAs(const AudioParams &other) const;
};

// Measured over the span since the last reading.
struct AudioStats {
	std::string codec;
	uint32_t clockRate = 0;
	float uploadKbps = 0, downloadKbps = 0;
	float senderLossPercent = 0;   // of what this side sent, as the peer's reports tell
	float receiverLossPercent = 0; // of what the peer sent
	float jitterMs = 0;            // interarrival, of what arrives
	float roundTripMs = 0;         // from RTCP; 0 before the first report came back
	float jitterBufferMs = 0;
	float quality = -1;
	uint64_t packetsSent = 0, packetsReceived = 0, packetsLost = 0;
	// Delays this side adds, on average: from capture to sending, from arrival to playing.
	float captureToSendMs = 0, arrivalToPlayMs = 0;
};

class AudioStream {
public:
	~AudioStream();
	AudioStream(const AudioStream &) = delete;
	AudioStream &operator=(const AudioStream &) = delete;

	// A socket pair (RTP, RTCP on the next port) on the address, from the port range; null when none is free.
	static std::unique_ptr<AudioStream>
	open(const std::string &localHost, uint16_t minPort, uint16_t maxPort, std::shared_ptr<AudioControls> controls);
	uint16_t port() const;
	// Its RTP socket (RTCP hangs on it), for what encrypts its packets.
	struct rtp_sock *rtpSocket() const {
		return mRtp;
	}
	const std::string &localHost() const {
		return mLocalHost;
	}

	// Starts, or goes on with new parameters; false when the codec cannot be made.
	bool start(const AudioParams &params);
	// Stops sending, receiving and the devices (the socket stays).
	void stop();
	bool running() const {
		return mRunning;
	}
	// A key-pad tone as an RFC 4733 event; false without telephone-event or while not sending.
	bool sendDigit(char digit, uint32_t durationMs = 100);
	// Key-pad tones the peer sends.
	void onDigit(std::function<void(char)> handler) {
		mDigitHandler = std::move(handler);
	}
	AudioStats takeStats();
	// Both sides' sound into the recording, from now until stopRecording.
	bool startRecording(const std::string &path);
	bool stopRecording();
	bool recording() const;

	// In a conference on this machine: the stream sends what the mix gives it and hands what it decodes to the
	// mix, which has the devices; null: back on devices of its own.
	void mixWith(std::shared_ptr<MixMember> member);

	// What the socket received that the stream refused (unknown payload types, malformed or huge packets).
	uint64_t refused() const {
		return mRefused;
	}

private:
	AudioStream(std::string localHost, std::shared_ptr<AudioControls> controls);
	static void onRtp(const struct sa *src, const struct rtp_header *hdr, struct mbuf *mb, void *arg);
	void received(const struct rtp_header &hdr, struct mbuf *mb);
	void tick();
	void schedule();
	void sendFrame();
	void playFrame();
	void openDevices();
	void closeDevices();
	void record(const int16_t *sent, size_t sentCount, const int16_t *played, size_t playedCount);

	struct Playout;
	struct Timer;

	std::string mLocalHost;
	std::shared_ptr<AudioControls> mControls;
	struct rtp_sock *mRtp = nullptr;
	std::unique_ptr<Timer> mTimer;
	int64_t mNextTickUs = 0;
	AudioParams mParams;
	bool mRunning = false;
	std::unique_ptr<AudioCodec> mEncoder, mDecoder;
	std::unique_ptr<JitterBuffer> mJitter;
	std::unique_ptr<TelephoneEventSender> mEvents;
	std::unique_ptr<TelephoneEventReceiver> mEventsIn;
	std::function<void(char)> mDigitHandler;
	std::shared_ptr<Playout> mPlayout; // shared with the audio thread
	std::unique_ptr<SoundStream> mSound;
	std::shared_ptr<MixMember> mMix;
	uint64_t mDevicesGeneration = 0;
	bool mSoundCaptures = false, mSoundPlays = false;
	uint32_t mSoundRate = 0;
	uint32_t mSampleRate = 8000, mFrameSamples = 160, mTimestampStep = 160;
	uint32_t mTimestamp = 0;
	uint64_t mTicks = 0;
	bool mMarker = true;
	std::vector<int16_t> mFrame, mDecoded;
	std::vector<uint8_t> mPayload;
	struct mbuf *mSendBuffer = nullptr;
	bool mRtcpStarted = false;
	uint32_t mPeerSsrc = 0;
	bool mHavePeer = false;
	// Counters of the current span.
	uint64_t mBytesSent = 0, mBytesReceived = 0, mPacketsSent = 0, mPacketsReceived = 0;
	uint64_t mSpanExpected = 0, mSpanLost = 0;
	int64_t mSpanStartUs = 0;
	uint64_t mTotalSent = 0;
	double mCaptureDelaySumMs = 0;
	uint64_t mCaptureDelayCount = 0;
	std::atomic<uint64_t> mRefused{0};
	// The recording: both sides brought to its rate and mixed.
	std::unique_ptr<SoundRecording> mRecording;
	Resampler mRecordSent, mRecordPlayed;
	std::vector<int16_t> mSentForRecording, mRecordA, mRecordB, mRecordBacklog;
};

} // namespace kestrova::detail::net::media
