/*
 * Carries one call's sound between RTP, the codecs and the sound devices or a conference mix. A
 * timer tick per frame sends one frame, then moves packets from the jitter buffer through the
 * decoder towards playback, and arms the next tick. Packets arrive between ticks through the
 * socket's callback, which only sorts them into the jitter buffer and reports key-pad digits. The
 * playback device pulls from a mutex-guarded queue on its own thread, while the rest of the
 * stream's state belongs to the loop thread. A stream is opened first, which binds the socket, and
 * can then be started repeatedly with new parameters.
 */
#include "rtp_common.hh"
#include "audio_stream.hh"

#include <algorithm>
#include <chrono>
#include <deque>
#include <netinet/in.h>

#include "../../private.hh"
#include "../re.hh"
#include "codec.hh"
#include "jitter.hh"
#include "mixer.hh"
#include "quality.hh"
#include "sound_devices.hh"
#include "telephone_event.hh"

namespace kestrova::detail::net::media {
namespace {

// Decoded sound waiting for the playback device: enough for its pulls, bounded beyond that.
constexpr uint32_t PlayoutAimMs = 60;
constexpr uint32_t PlayoutMaxMs = 400;

} // namespace

// Compares each field literally: the same payload types in another order, or the same host written
// differently, count as a change.
bool AudioParams::sameAs(const AudioParams &o) const {
	return codec == o.codec && clockRate == o.clockRate && sendPt == o.sendPt && receivePts == o.receivePts &&
	       sendEventPt == o.sendEventPt && eventRate == o.eventRate && receiveEventPts == o.receiveEventPts &&
	       remoteHost == o.remoteHost && remotePort == o.remotePort && remoteRtcpPort == o.remoteRtcpPort &&
	       send == o.send && receive == o.receive && ptimeMs == o.ptimeMs;
}

// Decoded sound between the loop thread, which fills it frame by frame, and the playback device, which empties it
// in its own steps.
struct AudioStream::Playout {
	struct Chunk {
		std::vector<int16_t> samples;
		size_t offset = 0;
		int64_t arrivedUs = 0; // when its packet came (0: concealed or silence)
	};
	std::mutex mutex;
	std::deque<Chunk> chunks;
	size_t samples = 0;
	size_t lowest = SIZE_MAX; // the least held after a pull of the device, since the last trim
	double delaySumMs = 0;
	uint64_t delayCount = 0;

	size_t held() {
		std::lock_guard lock(mutex);
		return samples;
	}
	// Takes the sound whole, then drops the oldest chunks until the total fits. With 400 ms at 8
	// kHz the limit is 3200 samples, or twenty chunks of 160; a twenty-first pushes the first one
	// out.
	void push(std::vector<int16_t> pcm, int64_t arrivedUs, size_t maxSamples) {
		std::lock_guard lock(mutex);
		samples += pcm.size();
		chunks.push_back({std::move(pcm), 0, arrivedUs});
		while (samples > maxSamples && !chunks.empty()) {
			samples -= chunks.front().samples.size() - chunks.front().offset;
			chunks.pop_front();
		}
	}
	// On the audio thread: what there is, silence after it.
	void fill(std::span<int16_t> block) {
		std::lock_guard lock(mutex);
		size_t done = 0;
		const int64_t now = nowUs();
		while (done < block.size() && !chunks.empty()) {
			auto &front = chunks.front();
			// A chunk counts towards the delay once, when its first sample is taken. Chunks
			// without an arrival time are left out, as they would distort the average.
			if (front.offset == 0 && front.arrivedUs) {
				delaySumMs += double(now - front.arrivedUs) / 1000.0;
				++delayCount;
			}
			const size_t n = std::min(block.size() - done, front.samples.size() - front.offset);
			std::copy_n(front.samples.begin() + long(front.offset), n, block.begin() + long(done));
			front.offset += n;
			done += n;
			samples -= n;
			if (front.offset == front.samples.size()) chunks.pop_front();
		}
		std::fill(block.begin() + long(done), block.end(), int16_t(0));
		// Measured after the pull, when the queue is at its shortest: what remains here was not
		// needed by the device.
		lowest = std::min(lowest, samples);
	}
	// What never went below keep in a while only adds delay: the oldest of it goes.
	void trimStanding(size_t keep) {
		std::lock_guard lock(mutex);
		// SIZE_MAX means the device pulled nothing since the last trim, so there is no evidence of
		// excess. Otherwise, with keep at 160 and a low mark of 480, the oldest 320 samples go,
		// which is 40 ms at 8 kHz.
		if (lowest != SIZE_MAX && lowest > keep) {
			size_t drop = lowest - keep;
			while (drop && !chunks.empty()) {
				auto &front = chunks.front();
				const size_t n = std::min(drop, front.samples.size() - front.offset);
				front.offset += n;
				samples -= n;
				drop -= n;
				if (front.offset == front.samples.size()) chunks.pop_front();
			}
		}
		lowest = SIZE_MAX;
	}
	void clear() {
		std::lock_guard lock(mutex);
		chunks.clear();
		samples = 0;
		lowest = SIZE_MAX;
	}
};

struct AudioStream::Timer {
	struct tmr tmr;
	Timer() {
		tmr_init(&tmr);
	}
	// libre holds a bare pointer to the timer, so it has to leave libre's list before this memory
	// goes.
	~Timer() {
		tmr_cancel(&tmr);
	}
};

AudioStream::AudioStream(std::string localHost, std::shared_ptr<AudioControls> controls)
    : mLocalHost(std::move(localHost)), mControls(std::move(controls)), mTimer(std::make_unique<Timer>()),
      mEventsIn(std::make_unique<TelephoneEventReceiver>()), mPlayout(std::make_shared<Playout>()) {
}

AudioStream::~AudioStream() {
	// Stopping comes first, so that no tick is pending and the devices are closed before the
	// socket and the send buffer go.
	stop();
	mRtp = static_cast<struct rtp_sock *>(mem_deref(mRtp));
	mSendBuffer = static_cast<struct mbuf *>(mem_deref(mSendBuffer));
}

std::unique_ptr<AudioStream> AudioStream::open(const std::string &localHost,
                                               uint16_t minPort,
                                               uint16_t maxPort,
                                               std::shared_ptr<AudioControls> controls) {
	struct sa local;
	if (sa_set_str(&local, localHost.c_str(), 0) != 0) return nullptr;
	std::unique_ptr<AudioStream> stream(new AudioStream(localHost, std::move(controls)));
	// RTP on an even port, RTCP on the next one.
	minPort = uint16_t(std::max<int>(minPort, 1024));
	// The range has to hold a port pair: 4000 to 4000 becomes 4000 to 4001.
	if (maxPort < minPort + 1) maxPort = uint16_t(std::min<int>(65535, minPort + 1));
	if (rtp_listen(&stream->mRtp, IPPROTO_UDP, &local, minPort, maxPort, true, onRtp, nullptr, stream.get()) != 0)
		return nullptr;
	// Room for the RTP header is kept in front of the payload, since rtp_send writes the header
	// into the same buffer.
	stream->mSendBuffer = mbuf_alloc(RTP_HEADER_SIZE + 4000);
	return stream;
}

uint16_t AudioStream::port() const {
	return mRtp ? sa_port(rtp_local(mRtp)) : 0;
}

// Called for the first start and for each later change of parameters. While the stream runs, an
// unchanged codec keeps its encoder, decoder and buffered packets, and the timestamps and the tick
// go on without a break. The comparisons with mParams have to come before the new parameters
// replace it.
bool AudioStream::start(const AudioParams &params) {
	const bool codecChanged = !mRunning || params.codec != mParams.codec || params.clockRate != mParams.clockRate;
	if (codecChanged) {
		auto encoder = makeAudioCodec(params.codec, params.clockRate);
		auto decoder = makeAudioCodec(params.codec, params.clockRate);
		// Both are made before either replaces the current one, so a failure leaves a running
		// stream as it was.
		if (!encoder || !decoder) return false;
		mEncoder = std::move(encoder);
		mDecoder = std::move(decoder);
		mSampleRate = mEncoder->sampleRate();
		JitterBuffer::Config config;
		config.clockRate = params.clockRate;
		mJitter = std::make_unique<JitterBuffer>(config);
		mPlayout->clear();
	}
	// Rounded down to whole steps of 10 ms within 10 to 60: 25 becomes 20. At 20 ms a frame is 160
	// samples at 8 kHz and 960 at 48 kHz.
	const uint32_t ptime = std::clamp<uint32_t>(params.ptimeMs, 10, 60) / 10 * 10;
	mFrameSamples = mSampleRate * ptime / 1000;
	mTimestampStep = params.clockRate * ptime / 1000;
	mEvents = std::make_unique<TelephoneEventSender>(params.clockRate, mTimestampStep);
	mFrame.assign(mFrameSamples, 0);
	const bool wasReceiving = mRunning && mParams.receive;
	// Packets held from before a pause would be played late, so they go whenever receiving is off
	// or only now begins. A change in the middle of receiving keeps them and causes no gap.
	if (!params.receive || !wasReceiving) {
		if (mJitter) mJitter->flush();
		mPlayout->clear();
	}
	if (!mRunning) {
		// RTP timestamps begin at a random value; only a stream that was not running picks a new
		// one, so that the peer sees one timeline across parameter changes.
		mTimestamp = rand_u32();
		mMarker = true;
	}
	mParams = params;
	struct sa rtcp;
	// RTCP starts once per stream, as soon as a remote port is known. Without a port of its own it
	// goes to the one after RTP: 5004 gives 5005.
	if (sa_set_str(&rtcp, params.remoteHost.c_str(),
	               params.remoteRtcpPort ? params.remoteRtcpPort : uint16_t(params.remotePort + 1)) == 0 &&
	    !mRtcpStarted && params.remotePort) {
		rtcp_set_srate(mRtp, params.clockRate, params.clockRate);
		rtcp_start(mRtp, "kestrova", &rtcp);
		mRtcpStarted = true;
	} else if (codecChanged) {
		// The reports' jitter and delays are counted at the codec's clock, which a new offer may change.
		rtcp_set_srate(mRtp, params.clockRate, params.clockRate);
	}
	if (!mRunning) {
		mRunning = true;
		mSpanStartUs = nowUs();
		mNextTickUs = mSpanStartUs;
		schedule();
	}
	// Has to follow the assignment of mParams and mSampleRate, which decide the directions and the
	// rate to open.
	openDevices();
	return true;
}

// Does nothing when not running, so the destructor may call it after an explicit stop. A recording
// in progress is finished here.
void AudioStream::stop() {
	if (!mRunning) return;
	mRunning = false;
	tmr_cancel(&mTimer->tmr);
	closeDevices();
	stopRecording();
	mPlayout->clear();
}

void AudioStream::mixWith(std::shared_ptr<MixMember> member) {
	mMix = std::move(member);
	if (mMix) {
		// The mix has the devices from now on, so this stream gives up its own and whatever was
		// queued for them. openDevices does nothing while mMix is set.
		closeDevices();
		mPlayout->clear();
	} else if (mRunning) {
		openDevices();
	}
}

// Called on each tick, so it returns early unless the device choice, the directions or the sample
// rate changed since the last opening. A stream that neither sends nor receives holds no device.
void AudioStream::openDevices() {
	if (mMix) return;
	std::string input, output;
	uint64_t generation = 0;
	mControls->devices(input, output, generation);
	const bool capture = mParams.send, play = mParams.receive;
	if (mSound && generation == mDevicesGeneration && capture == mSoundCaptures && play == mSoundPlays &&
	    mSoundRate == mSampleRate)
		return;
	closeDevices();
	if (!capture && !play) return;
	StreamSetup setup;
	setup.capture = capture;
	setup.playback = play;
	setup.inputId = input;
	setup.outputId = output;
	setup.rate = mSampleRate;
	// The callback runs on the audio thread and holds the queue weakly: once the stream has
	// released it, the device plays silence.
	std::weak_ptr<Playout> playout = mPlayout;
	setup.playout = [playout](std::span<int16_t> block) {
		if (auto target = playout.lock()) target->fill(block);
		else std::fill(block.begin(), block.end(), int16_t(0));
	};
	mSound = SoundDevices::instance().open(std::move(setup));
	mSound->setMicrophoneGain(mControls->microphoneGain.load());
	mSound->setSpeakerGain(mControls->speakerGain.load());
	mSound->setMicrophoneMuted(mControls->microphoneMuted.load());
	mSound->setSpeakerMuted(mControls->speakerMuted.load());
	// What the open devices were made for, compared at the next tick to decide whether they still
	// fit.
	mDevicesGeneration = generation;
	mSoundCaptures = capture;
	mSoundPlays = play;
	mSoundRate = mSampleRate;
}

void AudioStream::closeDevices() {
	if (!mSound) return;
	mSound->close();
	mSound.reset();
	// Without this the controls would go on showing the last level measured.
	mControls->recordDb.store(FloorDb);
	mControls->playDb.store(FloorDb);
}

void AudioStream::schedule() {
	// Counted from the previous due time and not from now, so that a late tick does not shift the
	// ones after it.
	mNextTickUs += int64_t(mParams.ptimeMs ? std::clamp<uint32_t>(mParams.ptimeMs, 10, 60) / 10 * 10 : 20) * 1000;
	const int64_t wait = std::max<int64_t>(0, mNextTickUs - nowUs());
	// libre's timers count whole milliseconds. Rounding up keeps a tick from running early: 18300
	// us left gives 19 ms.
	tmr_start(
	    &mTimer->tmr, uint64_t((wait + 999) / 1000), [](void *arg) { static_cast<AudioStream *>(arg)->tick(); }, this);
}

// The order matters: sendFrame leaves the frame that playFrame mixes into the recording. When the
// loop is late by less than the limit below, ticks follow each other without waiting until they
// have caught up; at 100 ms behind, that is about five frames of 20 ms.
void AudioStream::tick() {
	if (!mRunning) return;
	// A loop that fell far behind (a stall) goes on from now rather than sending a burst.
	if (nowUs() - mNextTickUs > 200000) mNextTickUs = nowUs();
	openDevices();
	if (mSound) {
		mSound->setMicrophoneGain(mControls->microphoneGain.load());
		mSound->setSpeakerGain(mControls->speakerGain.load());
		mSound->setMicrophoneMuted(mControls->microphoneMuted.load());
		mSound->setSpeakerMuted(mControls->speakerMuted.load());
		mControls->recordDb.store(mSound->captureLevelDb());
		mControls->playDb.store(mSound->playbackLevelDb());
	} else if (mMix) {
		mControls->recordDb.store(mMix->microphoneDb());
		mControls->playDb.store(mMix->peerDb());
	}
	sendFrame();
	playFrame();
	schedule();
}

void AudioStream::sendFrame() {
	// Starts from silence, so that the previous frame is not sent again when nothing fills this
	// one.
	std::fill(mFrame.begin(), mFrame.end(), int16_t(0));
	std::chrono::steady_clock::time_point capturedAt{};
	bool captured = false;
	if (mMix) {
		// The mix mutes the microphone itself: the other parties still go through. Its frames are not counted
		// in the capture delay, which is the devices'.
		mMix->take(mFrame, mSampleRate);
	} else {
		captured = mSound && mSoundCaptures && mSound->takeCapture(mFrame, &capturedAt);
		// Muted, or no capture device: comfort silence, as the codec encodes it.
		if (mControls->microphoneMuted.load()) std::fill(mFrame.begin(), mFrame.end(), int16_t(0));
	}
	// Kept before the checks below, so that a recording keeps its pace while nothing is being
	// sent.
	mSentForRecording = mFrame;
	if (!mParams.send || !mParams.remotePort) return;
	struct sa remote;
	if (sa_set_str(&remote, mParams.remoteHost.c_str(), mParams.remotePort) != 0) return;
	uint8_t pt = mParams.sendPt;
	bool marker = mMarker;
	uint32_t ts = mTimestamp;
	size_t size = 0;
	// Leaves the header's room free. Writing the payload moves pos to its end, so pos is set back
	// to the start of the payload before rtp_send.
	mSendBuffer->pos = mSendBuffer->end = RTP_HEADER_SIZE;
	// An event takes the place of this frame's audio and brings its own timestamp and marker.
	// mMarker is left alone, so the first audio packet still carries it if an event went first.
	if (auto event = mParams.sendEventPt >= 0 ? mEvents->next(mTimestamp) : std::nullopt) {
		pt = uint8_t(mParams.sendEventPt);
		marker = event->marker;
		ts = event->ts;
		mbuf_write_mem(mSendBuffer, event->payload.data(), event->payload.size());
		size = event->payload.size();
	} else {
		mPayload.resize(1500);
		size = mEncoder->encode(mFrame, mPayload);
		if (!size) return;
		mbuf_write_mem(mSendBuffer, mPayload.data(), size);
		mMarker = false;
	}
	mSendBuffer->pos = RTP_HEADER_SIZE;
	if (rtp_send(mRtp, &remote, false, marker, pt, ts, mSendBuffer) == 0) {
		mBytesSent += size + PacketOverhead;
		++mPacketsSent;
		++mTotalSent;
		if (captured) {
			mCaptureDelaySumMs +=
			    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - capturedAt).count();
			++mCaptureDelayCount;
		}
	}
	// Advances by one frame even when the packet was an event or could not be sent, so that the
	// timestamps keep up with the time that passed: 160 for 20 ms at 8 kHz.
	mTimestamp += mTimestampStep;
}

void AudioStream::playFrame() {
	std::vector<int16_t> playedNow;
	if (mParams.receive && mJitter) {
		const size_t aim = size_t(mSampleRate) * PlayoutAimMs / 1000;
		// Enough decoded for the device's next pulls; a frame at least each turn while packets wait.
		auto held = [this] { return mMix ? mMix->held(mSampleRate) : mPlayout->held(); };
		// The first pass runs even when enough is held, and up to five more follow until 60 ms are
		// waiting (480 samples at 8 kHz). The bound keeps one tick from decoding a long backlog.
		for (int i = 0; i < 6 && (i == 0 || held() < aim); ++i) {
			auto out = mJitter->get();
			if (out.kind == JitterBuffer::Out::Kind::Empty) break;
			mDecoded.resize(MaxFrameSamples);
			size_t n = 0;
			int64_t arrived = 0;
			if (out.kind == JitterBuffer::Out::Kind::Packet) {
				// Events pass through the jitter buffer too, and their payload must not reach the
				// audio decoder.
				if (contains(mParams.receivePts, out.packet.pt)) {
					n = mDecoder->decode(out.packet.payload, mDecoded);
					arrived = out.packet.arrivalUs;
				}
				if (!n) {
					// An event, or a payload the decoder could not read: a frame of silence in its place.
					n = std::min<size_t>(mFrameSamples, mDecoded.size());
					std::fill_n(mDecoded.begin(), n, int16_t(0));
				}
			} else {
				// The gap is measured in RTP clock units and is brought to the decoder's rate
				// here, then held between one sample and the largest frame.
				const uint64_t samples = uint64_t(out.samples) * mSampleRate / std::max<uint32_t>(1, mParams.clockRate);
				n = std::min<size_t>(std::max<uint64_t>(samples, 1), MaxFrameSamples);
				// The packet after the gap may carry redundant data for the lost frame, but only
				// if it is audio of this codec.
				const bool next = out.hasNext && contains(mParams.receivePts, out.packet.pt);
				mDecoder->conceal(std::span<int16_t>(mDecoded.data(), n),
				                  next ? std::span<const uint8_t>(out.packet.payload) : std::span<const uint8_t>());
			}
			std::vector<int16_t> pcm(mDecoded.begin(), mDecoded.begin() + long(n));
			playedNow.insert(playedNow.end(), pcm.begin(), pcm.end());
			if (mMix) mMix->put(pcm, mSampleRate);
			else mPlayout->push(std::move(pcm), arrived, size_t(mSampleRate) * PlayoutMaxMs / 1000);
		}
	}
	if (mRecording) record(mSentForRecording.data(), mSentForRecording.size(), playedNow.data(), playedNow.size());
	// About once a second with frames of 20 ms.
	if (++mTicks % 50 == 0) mPlayout->trimStanding(mFrameSamples);
}

void AudioStream::onRtp(const struct sa *, const struct rtp_header *hdr, struct mbuf *mb, void *arg) {
	auto *self = static_cast<AudioStream *>(arg);
	if (hdr && mb) self->received(*hdr, mb);
}

void AudioStream::received(const struct rtp_header &hdr, struct mbuf *mb) {
	const size_t length = mbuf_get_left(mb);
	const bool audio = contains(mParams.receivePts, hdr.pt);
	const bool event = contains(mParams.receiveEventPts, hdr.pt);
	// A running stream has a jitter buffer, since start makes one before it sets mRunning; the use
	// of mJitter below relies on this check.
	if (!mRunning || !mParams.receive || (!audio && !event) || length == 0 || length > 1500 || hdr.ver != RTP_VERSION) {
		++mRefused;
		return;
	}
	const int64_t arrival = nowUs();
	RtpPacket packet;
	packet.seq = hdr.seq;
	packet.ts = hdr.ts;
	packet.ssrc = hdr.ssrc;
	packet.pt = hdr.pt;
	packet.marker = hdr.m;
	packet.timed = audio;
	packet.arrivalUs = arrival;
	packet.payload.assign(mbuf_buf(mb), mbuf_buf(mb) + length);
	// The event also goes on into the jitter buffer, so that its sequence number does not look
	// like a lost packet. It is marked as not timed there.
	if (event) {
		if (char digit = mEventsIn->put(hdr.ssrc, hdr.ts, packet.payload); digit && mDigitHandler) mDigitHandler(digit);
	}
	const auto put = mJitter->put(std::move(packet), arrival);
	if (put == JitterBuffer::Put::Refused) {
		++mRefused;
		return;
	}
	// Remembered to look up this sender's RTCP figures in takeStats.
	mPeerSsrc = hdr.ssrc;
	mHavePeer = true;
	mBytesReceived += length + PacketOverhead;
	++mPacketsReceived;
}

bool AudioStream::sendDigit(char digit, uint32_t durationMs) {
	if (!mRunning || !mParams.send || mParams.sendEventPt < 0 || !mEvents) return false;
	return mEvents->queue(digit, durationMs);
}

// Reading ends the span: the byte and packet counters and the delay sums start again from zero, so
// two independent readers would each see only part of the traffic.
AudioStats AudioStream::takeStats() {
	AudioStats stats;
	const int64_t now = nowUs();
	// The lower bound avoids a division by zero when two readings come at the same moment. As an
	// example, 10000 bytes in one second give 80 kbit/s.
	const double seconds = std::max(0.001, double(now - mSpanStartUs) / 1e6);
	stats.codec = mParams.codec;
	stats.clockRate = mParams.clockRate;
	stats.uploadKbps = float(double(mBytesSent) * 8.0 / 1000.0 / seconds);
	stats.downloadKbps = float(double(mBytesReceived) * 8.0 / 1000.0 / seconds);
	stats.packetsSent = mPacketsSent;
	stats.packetsReceived = mPacketsReceived;
	if (mJitter) {
		const auto j = mJitter->stats();
		const uint64_t expected = j.expected - mSpanExpected, lost = j.lost - std::min(j.lost, mSpanLost);
		stats.receiverLossPercent = expected ? float(100.0 * double(lost) / double(expected)) : 0.f;
		stats.packetsLost = j.lost;
		stats.jitterMs = float(j.jitterMs);
		stats.jitterBufferMs = float(j.delayMs);
		mSpanExpected = j.expected;
		mSpanLost = j.lost;
	}
	if (mRtp && mHavePeer) {
		struct rtcp_stats rtcp {};
		if (rtcp_stats(mRtp, mPeerSsrc, &rtcp) == 0) {
			stats.roundTripMs = float(rtcp.rtt) / 1000.f;
			if (rtcp.tx.sent > 0 && rtcp.tx.lost > 0)
				stats.senderLossPercent =
				    float(100.0 * double(rtcp.tx.lost) / double(rtcp.tx.sent + unsigned(rtcp.tx.lost)));
		}
	}
	if (mCaptureDelayCount) stats.captureToSendMs = float(mCaptureDelaySumMs / double(mCaptureDelayCount));
	mCaptureDelaySumMs = 0;
	mCaptureDelayCount = 0;
	{
		// The audio thread adds to these sums while it plays, so they are read and reset under the
		// queue's mutex.
		std::lock_guard lock(mPlayout->mutex);
		if (mPlayout->delayCount) stats.arrivalToPlayMs = float(mPlayout->delaySumMs / double(mPlayout->delayCount));
		mPlayout->delaySumMs = 0;
		mPlayout->delayCount = 0;
	}
	if (mRunning && mParams.receive) {
		// One-way delay is estimated as half the round trip plus the buffer and one frame: 80 ms,
		// 40 ms and 20 ms give 100. While not receiving, quality stays at -1.
		const double delay = stats.roundTripMs / 2.0 + stats.jitterBufferMs + mParams.ptimeMs;
		stats.quality = opinionScore(stats.receiverLossPercent, delay, mDecoder && mDecoder->conceals());
	}
	mBytesSent = mBytesReceived = mPacketsSent = mPacketsReceived = 0;
	mSpanStartUs = now;
	return stats;
}

bool AudioStream::startRecording(const std::string &path) {
	if (!mRunning) return false;
	// A recording in progress goes on in its own file, and the new path is not used.
	if (mRecording) return true;
	auto recording = std::make_unique<SoundRecording>();
	if (!recording->open(path)) return false;
	mRecordSent.setup(mSampleRate, 1, SoundRecording::SampleRate, 1);
	mRecordPlayed.setup(mSampleRate, 1, SoundRecording::SampleRate, 1);
	mRecordBacklog.clear();
	// Set last, since playFrame starts to record as soon as this is non-null.
	mRecording = std::move(recording);
	return true;
}

bool AudioStream::stopRecording() {
	if (!mRecording) return false;
	// The result tells whether the file could be completed; the recording is over either way.
	const bool written = mRecording->finish();
	mRecording.reset();
	return written;
}

bool AudioStream::recording() const {
	return mRecording != nullptr;
}

// Brings both sides to the recording's rate and adds them sample by sample. Decoded sound may come
// in bursts or not at all in a tick, so what exceeds the sent frame waits in the backlog for the
// next ones.
void AudioStream::record(const int16_t *sent, size_t sentCount, const int16_t *played, size_t playedCount) {
	mRecordSent.process(std::span<const int16_t>(sent, sentCount), mRecordA);
	mRecordPlayed.process(std::span<const int16_t>(played, playedCount), mRecordB);
	mRecordBacklog.insert(mRecordBacklog.end(), mRecordB.begin(), mRecordB.end());
	// The sent frames set the pace; what was decoded is laid over them as it comes, a second of it at most.
	const size_t n = std::min(mRecordA.size(), mRecordBacklog.size());
	// Added in 32 bits and then limited, so that loud passages clip and do not wrap: 30000 plus
	// 10000 gives 32767.
	for (size_t i = 0; i < n; ++i)
		mRecordA[i] = int16_t(std::clamp(int32_t(mRecordA[i]) + mRecordBacklog[i], -32768, 32767));
	mRecordBacklog.erase(mRecordBacklog.begin(), mRecordBacklog.begin() + long(n));
	if (mRecordBacklog.size() > SoundRecording::SampleRate)
		mRecordBacklog.erase(mRecordBacklog.begin(), mRecordBacklog.end() - SoundRecording::SampleRate);
	mRecording->append(mRecordA.data(), mRecordA.size());
}

} // namespace kestrova::detail::net::media
