// Calls: their states, media, recording, transfers, key-pad tones, ZRTP strings and statistics.
#include <cmath>
#include <algorithm>
#include <ctime>
#include <fstream>
#include <limits>
#include <map>
#include <random>
#include <set>

#include "local_conference.hh"
#include "chat_store.hh"
#include "kestrova/info_message.hh"
#include "private.hh"

namespace kestrova {

// One side's half of a ZRTP short authentication string (four Base32 characters): what that side reads out.
std::string detail::shortAuthenticationString(const std::string &seed) {
	// 32 symbols, so five bits of the hash pick one.
	static const char alphabet[] = "ybndrfg8ejkmcpqxot1uwisza345h769";
	// Mixes in one byte at a time, by xor and multiplication that wraps at 64 bits. Nothing is
	// random: the same seed gives the same string, so it can be derived again from the call id.
	uint64_t h = 1469598103934665603ull;
	for (unsigned char c : seed)
		h = (h ^ c) * 1099511628211ull;
	std::string sas;
	// The lowest five bits give the first character, the next five the second. That makes 1024
	// possible halves, few enough for two seeds to meet, which is why startStreams compares its
	// decoys.
	for (int i = 0; i < 2; ++i, h >>= 5)
		sas += alphabet[h & 31];
	return sas;
}

namespace {

// Sixteen hexadecimal digits from one 64-bit random value. The id is more than a label: stored and
// live logs are matched by it, logs are removed by it, and the ZRTP strings and simulated measures
// are derived from it.
std::string newCallId() {
	static std::mt19937_64 generator{std::random_device{}()};
	static const char digits[] = "0123456789abcdef";
	std::string id;
	uint64_t value = generator();
	for (int i = 0; i < 16; ++i, value >>= 4)
		id += digits[value & 15];
	return id;
}

// Seen from the side that owns the direction. To learn whether the other party sends, pass the
// other party's direction.
bool sendsVideo(MediaDirection direction) {
	return direction == MediaDirection::SendOnly || direction == MediaDirection::SendRecv;
}

bool receivesVideo(MediaDirection direction) {
	return direction == MediaDirection::RecvOnly || direction == MediaDirection::SendRecv;
}

// What an offer and its answer leave of the video as this side sees it: it sends what the other side takes,
// receives what it sends; neither, inactive.
MediaDirection agreedVideo(MediaDirection own, MediaDirection remote) {
	// Example: own SendRecv against a remote RecvOnly gives sends = true and receives = false,
	// hence SendOnly.
	const bool sends = sendsVideo(own) && receivesVideo(remote), receives = receivesVideo(own) && sendsVideo(remote);
	return sends && receives ? MediaDirection::SendRecv
	       : sends           ? MediaDirection::SendOnly
	       : receives        ? MediaDirection::RecvOnly
	                         : MediaDirection::Inactive;
}

// The sixteen key-pad tones; lower-case a to d are refused.
bool isDtmf(char c) {
	return (c >= '0' && c <= '9') || c == '*' || c == '#' || (c >= 'A' && c <= 'D');
}

} // namespace

// The call's own thread: the one of its core.
void Call::Private::checkThread(const char *where) const {
	// Without a core there is no thread left to compare with, so the check passes.
	if (auto c = core.lock()) c->priv()->affinity.check(where);
}

// Needs a `d` in scope that points to the call's private part, so it works in Call's members and
// not in free functions.
#define CHECK_CALL_THREAD() d->checkThread(__PRETTY_FUNCTION__)

// Hands the callback to the core's queue with a strong reference, so the call outlives the
// delivery. The listeners are copied when the posted work runs, so a callback may add or remove
// listeners without upsetting the loop. Nothing is reported once the core or the call is gone.
void Call::Private::notify(std::function<void(CallListener &, const std::shared_ptr<Call> &)> callback) {
	auto c = core.lock();
	auto call = self.lock();
	if (!c || !call) return;
	c->priv()->post([call, callback = std::move(callback)]() {
		auto snapshot = call->priv()->listeners;
		for (const auto &listener : snapshot)
			callback(*listener, call);
	});
}

// The one path by which a state change is announced. The state is stored first, even when the core
// is gone and nobody can be told.
void Call::Private::setState(Call::State newState, const std::string &message) {
	state = newState;
	auto c = core.lock();
	auto call = self.lock();
	if (!c || !call) return;
	// The new state is captured by value: after two changes in a row, such as Pausing then Paused,
	// listeners are given both in turn, although getState may already return the later one.
	notify([newState, message](CallListener &l, const std::shared_ptr<Call> &call) {
		l.onStateChanged(call, newState, message);
	});
	c->priv()->notify([call, newState, message](CoreListener &l, const std::shared_ptr<Core> &core) {
		l.onCallStateChanged(core, call, newState, message);
	});
	// Part of every announced change, so code that assigned `state` directly would leave the
	// ringing as it was.
	c->priv()->followRinging();
}

// A transfer's progress uses the same enumeration but lives beside the call's own state, which
// stays as it is while the target is being called.
void Call::Private::setTransferState(Call::State newState) {
	transferState = newState;
	auto c = core.lock();
	auto call = self.lock();
	if (!c || !call) return;
	notify([newState](CallListener &l, const std::shared_ptr<Call> &call) { l.onTransferStateChanged(call, newState); });
	c->priv()->notify([call, newState](CoreListener &l, const std::shared_ptr<Core> &core) {
		l.onTransferStateChanged(core, call, newState);
	});
}

// Sets the moment durations are counted from and announces nothing, unlike startStreams(true).
void Call::Private::markConnected() {
	connectedAtMs = detail::clockMs();
}

// Parameters are shared as const objects, so a change is made on a copy and swapped in; whoever
// holds the old ones sees them unchanged. Null params start from defaults. The camera follows the
// direction: on for SendOnly and SendRecv, off otherwise.
std::shared_ptr<CallParams> Call::Private::withVideo(const std::shared_ptr<const CallParams> &params,
                                                    MediaDirection direction) {
	auto own = params ? params->clone() : std::make_shared<CallParams>();
	own->enableVideo(true);
	own->setVideoDirection(direction);
	own->enableCamera(sendsVideo(direction));
	return own;
}

// The log gets the same object as the call, so the history shows the video as it was last taken.
void Call::Private::takeVideo(MediaDirection direction) {
	auto own = withVideo(params, direction);
	params = own;
	if (log) log->priv()->params = own;
}

namespace {
// A picture size by its usual name ("vga"), else as "640x360".
std::shared_ptr<const VideoDefinition> namedDefinition(int width, int height) {
	// Both sides have to match exactly: 640 by 480 is "vga", while the upright 480 by 640 becomes
	// "480x640".
	static const struct {
		int width, height;
		const char *name;
	} known[] = {{1920, 1080, "1080p"}, {1280, 720, "720p"}, {800, 600, "svga"}, {640, 480, "vga"},
	             {352, 288, "cif"},     {320, 240, "qvga"},  {176, 144, "qcif"}};
	for (const auto &k : known)
		if (k.width == width && k.height == height) return std::make_shared<const VideoDefinition>(width, height, k.name);
	return std::make_shared<const VideoDefinition>(unsigned(width), unsigned(height),
	                                               std::to_string(width) + "x" + std::to_string(height));
}
} // namespace

// Rebuilds currentParams from the wished-for parameters and what the other side or the media gave.
// It derives everything afresh, so it has to run again after params, remoteParams or a negotiated
// value changes.
void Call::Private::refreshCurrentParams() {
	auto current = params ? params->clone() : std::make_shared<CallParams>();
	// A network call shows what its media negotiated, whatever the settings asked.
	if (control) {
		current->setMediaEncryption(negotiatedEncryption);
		current->enableVideo(negotiatedVideo);
		current->setVideoDirection(negotiatedVideoDirection);
	} else if (current->videoEnabled() && remoteParams && remoteParams->videoEnabled()) {
		// Applies when both sides have video on; otherwise the direction stays as this side asked.
		current->setVideoDirection(agreedVideo(current->getVideoDirection(), remoteParams->getVideoDirection()));
	}
	// Read after the adjustments above, so a network call that negotiated no video counts as
	// having none, even if its parameters asked for it.
	const bool video = current->videoEnabled();
	const bool sending = video && sendsVideo(current->getVideoDirection());
	const bool receiving =
	    video && remoteParams && remoteParams->videoEnabled() && sendsVideo(remoteParams->getVideoDirection());
	// Fixed figures for a call without a control: 640 by 480 at 30 frames a second in each active
	// direction.
	auto definition = std::make_shared<const VideoDefinition>(640, 480, "vga");
	std::shared_ptr<const VideoDefinition> sent = sending ? definition : nullptr, received = receiving ? definition : nullptr;
	float sentFps = sending ? 30.f : 0.f, receivedFps = receiving ? 30.f : 0.f;
	if (control) {
		// What the stream measured: nothing before its first frames.
		sent = sending && videoSentSize.first > 0 ? namedDefinition(videoSentSize.first, videoSentSize.second) : nullptr;
		// A width of 0 means no frame has been measured, and gives no definition instead of a size
		// of 0x0.
		received = receiving && videoReceivedSize.first > 0
		               ? namedDefinition(videoReceivedSize.first, videoReceivedSize.second)
		               : nullptr;
		sentFps = sending ? videoSentFps : 0.f;
		receivedFps = receiving ? videoReceivedFps : 0.f;
	}
	// Until an audio codec is known, Opus at 48000 Hz with two channels is shown. The video codec
	// is set whenever video is on, even while neither side sends.
	detail::CallParamsAccess::setNegotiated(*current, audioCodec ? audioCodec : std::make_shared<const PayloadType>("opus", 48000, 2),
	                                        video ? std::make_shared<const PayloadType>("VP8", 90000) : nullptr,
	                                        sent, received, sentFps, receivedFps);
	currentParams = current;
	// A network call's window shows only what its stream decodes.
	if (auto call = self.lock()) detail::markVideo(call.get(), sending || receiving, control != nullptr);
}

// With connect true this is the first start of an answered call; with false the streams run again
// after a resume or an update, and the connection time, the Connected state and the encryption
// report are left alone.
void Call::Private::startStreams(bool connect) {
	auto c = core.lock();
	auto call = self.lock();
	if (!c || !call) return;
	if (connect) {
		// Set before Connected is announced, so a listener asking for the duration already finds a
		// start.
		connectedAtMs = detail::clockMs();
		setState(Call::State::Connected, "Connected");
	}
	// Made once: on later starts the remote parameters stay, with any direction that update has
	// given them since.
	if (!remoteParams) {
		// The remote party answers with what was offered: video both ways when the offer had video.
		auto answer = std::make_shared<CallParams>();
		const bool video = params && params->videoEnabled();
		answer->enableVideo(video);
		answer->setVideoDirection(video ? MediaDirection::SendRecv : MediaDirection::Inactive);
		if (params) answer->setMediaEncryption(params->getMediaEncryption());
		remoteParams = answer;
	}
	// The order matters: the statistics read encryption and video from currentParams, and both are
	// in place before StreamsRunning tells listeners that they may ask.
	refreshCurrentParams();
	refreshStats(); // measured from the start; reported every second
	setState(Call::State::StreamsRunning, "Streams running");
	if (connect) {
		const MediaEncryption encryption = currentParams->getMediaEncryption();
		// The strings are made once per call; the empty local token marks that this has not
		// happened yet.
		if (encryption == MediaEncryption::Zrtp && localToken.empty()) {
			const std::string id = log ? log->getCallId() : std::string();
			// Different suffixes on the call id give each side its own half.
			localToken = detail::shortAuthenticationString(id + "/local");
			remoteToken = detail::shortAuthenticationString(id + "/remote");
			// The true answer comes first, then decoys until there are four. A decoy equal to one
			// already listed, or to what this side reads out, is passed over, so the choices stay
			// distinct.
			std::vector<std::string> candidates{remoteToken};
			for (int i = 0; candidates.size() < 4; ++i) {
				auto decoy = detail::shortAuthenticationString(id + "/decoy" + std::to_string(i));
				if (std::find(candidates.begin(), candidates.end(), decoy) == candidates.end() && decoy != localToken)
					candidates.push_back(decoy);
			}
			// Moves the true answer away from a fixed first place. An id starting with '7'
			// (character code 55) rotates by 55 % 4 = 3, which leaves it second in the list.
			std::rotate(candidates.begin(), candidates.begin() + (id.empty() ? 0 : id[0] % 4), candidates.end());
			remoteTokens.assign(candidates.begin(), candidates.end());
			// A party confirmed in an earlier call counts as verified from the start, unless this
			// call has already seen a mismatch.
			if (remote && !cacheMismatch && c->priv()->zrtpConfirmedBefore(*remote)) tokenVerified = true;
		}
		if (encryption != MediaEncryption::None) {
			// Other encryptions are reported as on too, but with an empty token, since there is
			// nothing to read out.
			const std::string token = encryption == MediaEncryption::Zrtp ? localToken : std::string();
			notify([token](CallListener &l, const std::shared_ptr<Call> &call) { l.onEncryptionChanged(call, true, token); });
			c->priv()->notify([call, token](CoreListener &l, const std::shared_ptr<Core> &core) {
				l.onCallEncryptionChanged(core, call, true, token);
			});
		}
	}
	// The timer renews itself, so a second start, after a resume for instance, must not set up
	// another beside it.
	if (!statsScheduled) scheduleStats();
}

// Makes new objects on each run, so statistics already handed out stay as they were.
void Call::Private::refreshStats() {
	const bool zrtp = currentParams && currentParams->getMediaEncryption() == MediaEncryption::Zrtp;
	// A copy: the ZRTP names are cleared here and not in audioValues, where they are kept for a
	// call whose encryption turns out to be ZRTP later.
	auto audio = audioValues;
	audio.type = StreamType::Audio;
	if (!zrtp) {
		audio.zrtpCipherAlgo = audio.zrtpKeyAgreementAlgo = audio.zrtpHashAlgo = audio.zrtpAuthTagAlgo =
		    audio.zrtpSasAlgo = std::string();
		audio.zrtpKeyAgreementPostQuantum = false;
	}
	audioStats = std::make_shared<CallStats>(audio);
	if (currentParams && currentParams->videoEnabled()) {
		auto video = videoValues;
		video.type = StreamType::Video;
		videoStats = std::make_shared<CallStats>(video);
	} else {
		// Dropped when video goes off, so getStats does not return figures of a stream that has
		// ended.
		videoStats = nullptr;
	}
}

void Call::Private::reportStats() {
	auto c = core.lock();
	auto call = self.lock();
	if (!c || !call) return;
	refreshStats();
	// Audio is reported first, then video if there is any; each gets its own callback on the call
	// and on the core.
	std::vector<std::shared_ptr<const CallStats>> reports{audioStats};
	if (videoStats) reports.push_back(videoStats);
	for (const auto &stats : reports) {
		notify([stats](CallListener &l, const std::shared_ptr<Call> &call) { l.onStatsUpdated(call, stats); });
		c->priv()->notify([call, stats](CoreListener &l, const std::shared_ptr<Core> &core) {
			l.onCallStatsUpdated(core, call, stats);
		});
	}
}

namespace {
// A number from 0 to 1 that looks random but is the same for the same inputs.
double scatter(uint64_t a, uint64_t b) {
	// Multiplication binds tighter than the xor, so a is spread over the word before b is mixed
	// in. The result moves in steps of 0.00001 and ends at 0.99999: times 6 and cut to a whole
	// number it gives 0 to 5, not 6.
	uint64_t x = a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull);
	x ^= x >> 31;
	x *= 0xBF58476D1CE4E5B9ull;
	x ^= x >> 29;
	return double(x % 100000) / 100000.0;
}

// Ties the simulated measures to the call id, so two calls differ while one call stays consistent
// with itself. Without a log the seed is 0.
uint64_t seedOf(const std::shared_ptr<CallLog> &log) {
	return log ? std::hash<std::string>{}(log->getCallId()) : 0;
}
} // namespace

// A simulated microphone level in dB, worked out from the clock and the call id alone. Nothing is
// stored, so two readings within the same 50 ms agree.
float Call::Private::liveRecordVolume() const {
	// A scripted level wins over everything below, muting and pausing included.
	if (volumesScripted) return recordVolume;
	if (!established() || microphoneMuted || state == Call::State::Paused || state == Call::State::PausedByRemote)
		return -60.f;
	// Steps of 50 ms; a word of 8 to 13 steps, then a pause of 3 to 6.
	const int64_t step = std::max<int64_t>(0, detail::clockMs() - connectedAtMs) / 50;
	const uint64_t seed = seedOf(log);
	int64_t start = 0;
	// Walks the words from the start of the call until it reaches the current step. It ends
	// because a word and its pause cover at least 11 steps. If the first word takes 10 steps and
	// its pause 4, step 9 is speech, step 12 is the pause and the second word starts at step 14,
	// or 700 ms.
	for (uint64_t word = 0;; ++word) {
		const int64_t spoken = 8 + int64_t(scatter(seed, word * 2) * 6);
		const int64_t pause = 3 + int64_t(scatter(seed, word * 2 + 1) * 4);
		// Speech lies between -24 and just under -1 dB. The changed seed keeps the levels apart
		// from the series that sets the word lengths.
		if (step < start + spoken) return float(-24.0 + 23.0 * scatter(seed ^ 0x5A5A, uint64_t(step)));
		if (step < start + spoken + pause) return -50.f;
		start += spoken + pause;
	}
}

// Gives the simulated figures a new value for each whole second of the call. They are computed
// from fixed centres and not from the previous value, so they waver but do not wander off.
void Call::Private::driftMeasures() {
	const uint64_t seed = seedOf(log);
	const uint64_t second = uint64_t(std::max<int64_t>(0, detail::clockMs() - connectedAtMs) / 1000);
	// Lies between 3.6 and just under 4.9. Quality and statistics are scripted separately, so this
	// line stands before the return for scripted statistics.
	if (!qualityScripted) quality = float(3.6 + 1.3 * scatter(seed, second));
	if (statsScripted) return;
	// Within a tenth of the centre: 36 moves between 32.4 and 39.6. The salt gives each measure
	// its own series, or they would all rise and fall together.
	auto around = [&](float value, uint64_t salt) { return float(value * (0.9 + 0.2 * scatter(seed ^ salt, second))); };
	audioValues.uploadBandwidth = around(36.f, 1);
	audioValues.downloadBandwidth = around(35.f, 2);
	audioValues.senderLossRate = float(2.0 * scatter(seed ^ 3, second));
	audioValues.receiverLossRate = float(2.0 * scatter(seed ^ 4, second));
	audioValues.jitterBufferSizeMs = around(60.f, 5);
	videoValues.uploadBandwidth = around(480.f, 6);
	videoValues.downloadBandwidth = around(470.f, 7);
}

// A one-second timer that sets itself again for as long as the call is alive.
void Call::Private::scheduleStats() {
	auto c = core.lock();
	if (!c) return;
	statsScheduled = true;
	// Held weakly, so a waiting timer does not keep a finished call in memory.
	std::weak_ptr<Call> weak = self;
	auto *cd = c->priv();
	cd->addTimer(detail::clockMs() + 1000, [weak]() {
		auto call = weak.lock();
		if (!call) return;
		auto *d = call->priv();
		// Cleared before the checks: the chain may end here, and a later startStreams must then be
		// able to begin a new one.
		d->statsScheduled = false;
		if (!d->alive()) return;
		// A call that is alive but not established reports nothing, yet keeps its timer for when
		// it is.
		if (d->established()) {
			d->driftMeasures();
			d->reportStats();
		}
		d->scheduleStats();
	});
}

void Call::Private::finishRecording() {
	// A negative start means that nothing is being recorded. This lets finishCall come here for
	// any call, including one whose recording was already stopped.
	if (recordingSinceMs < 0) return;
	// The length is settled before the file is written, because a simulated call's recording is
	// generated from its duration and level.
	recordedMs += detail::clockMs() - recordingSinceMs;
	recordingSinceMs = -1;
	// A network call's stream writes its real sound itself, on its own thread.
	if (!control && !detail::writeCallRecording(recordingFile, recordedMs, recordedLevelDb))
		detail::sdkLog(LogLevel::Warning, "Could not write the call recording " + recordingFile);
	// The flag is cleared on copies of both parameter sets, so getParams and getCurrentParams
	// agree that recording has ended.
	if (params) {
		auto stopped = params->clone();
		detail::CallParamsAccess::setRecording(*stopped, false);
		params = stopped;
	}
	if (currentParams) {
		auto stopped = currentParams->clone();
		detail::CallParamsAccess::setRecording(*stopped, false);
		currentParams = stopped;
	}
}

// The core's side of a call's life.

std::shared_ptr<Call> Core::Private::makeCall(Call::Dir dir,
                                              const std::shared_ptr<const Address> &remote,
                                              const std::shared_ptr<const CallParams> &params) {
	// Builds the call and its log together, puts the call in the list and announces it. Returns
	// null without a core or a remote address.
	auto core = self.lock();
	if (!core || !remote) return nullptr;
	auto p = std::make_unique<Call::Private>();
	p->core = core;
	p->dir = dir;
	p->remote = remote->clone();
	// The default identity, replaced below when the parameters name an account that has its own.
	auto local = localIdentity();
	std::shared_ptr<CallParams> own;
	if (params) {
		own = params->clone();
		// A new call is not being recorded, even if the parameters were copied from one that was.
		detail::CallParamsAccess::setRecording(*own, false);
		if (auto account = params->getAccount(); account && account->getParams())
			local = account->getParams()->getIdentityAddress();
	} else {
		// Offered without video: this side sends none.
		own = core->createCallParams(nullptr);
		own->setVideoDirection(MediaDirection::RecvOnly);
	}
	p->params = own;
	// For an outgoing call the destination is the remote party, for an incoming one this side.
	p->to = dir == Call::Dir::Outgoing ? p->remote : local;
	// The core's current devices are where the call starts; setInputAudioDevice and
	// setOutputAudioDevice then change them for this call alone.
	p->inputDevice = inputDevice;
	p->outputDevice = outputDevice;
	// A call starts at the gains the configuration keeps, in decibels (0: unchanged).
	if (config) {
		// Decibels to a linear factor: 0 gives 1, -20 gives 0.1, and -120 or less counts as full
		// silence, exactly 0.
		auto linear = [](float db) { return db <= -120.f ? 0.f : float(std::pow(10.0, db / 20.0)); };
		p->microphoneGain = linear(config->getFloat("sound", "mic_gain_db", 0.f));
		p->speakerGain = linear(config->getFloat("sound", "playback_gain_db", 0.f));
	}
	// The centres that driftMeasures varies later, set now so the first statistics are not zero.
	p->audioValues.uploadBandwidth = 36.f;
	p->audioValues.downloadBandwidth = 35.f;
	p->audioValues.jitterBufferSizeMs = 60.f;
	// Used when the call is ZRTP-encrypted.
	p->audioValues.zrtpCipherAlgo = "AES-256";
	p->audioValues.zrtpKeyAgreementAlgo = "X25519+ML-KEM-512";
	p->audioValues.zrtpHashAlgo = "SHA-384";
	p->audioValues.zrtpAuthTagAlgo = "HMAC-SHA1-80";
	p->audioValues.zrtpSasAlgo = "Base32";
	p->audioValues.zrtpKeyAgreementPostQuantum = true;
	p->videoValues.uploadBandwidth = 480.f;
	p->videoValues.downloadBandwidth = 470.f;
	auto lp = std::make_unique<CallLog::Private>();
	lp->dir = dir;
	lp->remote = p->remote;
	lp->local = local;
	// The same object as the call's, so call and log start out with the same parameters.
	lp->params = own;
	lp->callId = newCallId();
	lp->startDate = std::time(nullptr);
	// The history lists calls in the order they began, live as after a restart.
	lp->sortKey = chats().takeKey(detail::ChatStore::Ordered::CallLog);
	p->log = std::make_shared<CallLog>(std::move(lp));
	auto call = std::make_shared<Call>(std::move(p));
	// Has to come before the first setState: notify and setState return without telling anyone
	// while this reference is empty.
	call->priv()->self = call;
	calls.push_back(call);
	notify([call](CoreListener &l, const std::shared_ptr<Core> &c) { l.onCallCreated(c, call); });
	// Tested after the call was added, so a size of 1 means there was none before.
	if (calls.size() == 1) notify([](CoreListener &l, const std::shared_ptr<Core> &c) { l.onFirstCallStarted(c); });
	if (dir == Call::Dir::Outgoing) call->priv()->setState(Call::State::OutgoingInit, "Starting outgoing call");
	else call->priv()->setState(Call::State::IncomingReceived, "Incoming call");
	return call;
}

// The common end of a call, whatever ended it: the call leaves the list, its log is completed and
// stored, and the end state is announced, then Released.
void Core::Private::finishCall(const std::shared_ptr<Call> &call,
                               Call::Status status,
                               Reason reason,
                               std::shared_ptr<const ErrorInfo> errorInfo,
                               Call::State endState) {
	auto it = std::find(calls.begin(), calls.end(), call);
	// A call no longer in the list has ended already. A second end is ignored, so one call does
	// not get two log entries.
	if (it == calls.end()) return;
	calls.erase(it);
	auto *d = call->priv();
	// Before the log takes the parameters below, or the history would show a recording still
	// running.
	d->finishRecording();
	detail::markVideo(call.get(), false);
	// Before getDuration is asked for the log; it counts up to this moment once it is set.
	d->endedAtMs = detail::clockMs();
	d->reason = reason;
	d->errorInfo = errorInfo;
	auto log = d->log;
	auto *lp = log->priv();
	lp->status = status;
	lp->duration = call->getDuration();
	lp->errorInfo = errorInfo;
	lp->params = d->params;
	lp->conference = d->conference;
	// Kept as a plain flag because the log refers to the conference weakly, and that reference is
	// empty once the conference is gone.
	lp->wasConference = lp->wasConference || d->conference.lock() != nullptr;
	// The conference's own call: the history names it as the conference was named, at its address.
	if (auto conference = d->conference.lock(); conference && !lp->conferenceInfo && conference->getCall() == call) {
		auto info = std::make_shared<ConferenceInfo>(std::make_unique<ConferenceInfo::Private>());
		info->priv()->uri = conference->getConferenceAddress() ? conference->getConferenceAddress()->clone() : nullptr;
		info->priv()->subject = conference->getSubject();
		lp->conferenceInfo = info;
	}
	// A call that was never connected has no quality to record, so the log keeps its initial
	// value.
	if (d->connectedAtMs >= 0) lp->quality = d->quality;
	// Counted twice, for the core as a whole and for the default account, whose counter is
	// separate.
	if (status == Call::Status::Missed && d->dir == Call::Dir::Incoming) {
		++missedCalls;
		// Incoming calls reach the default account.
		if (defaultAccount) ++defaultAccount->priv()->missedCalls;
	}
	// Among those that began before it: a call that outlasted later ones stays below them.
	callLogs.insert(std::upper_bound(callLogs.begin(), callLogs.end(), lp->sortKey,
	                                 [](int64_t key, const std::shared_ptr<CallLog> &other) {
		                                 return key < other->priv()->sortKey;
	                                 }),
	                log);
	// Stored once status, duration, error and conference are filled in, because this is the
	// version a later run will read.
	chats().saveCallLog(*log);
	detail::localCallEnded(call);
	d->setState(endState, endState == Call::State::Error ? "Call failed" : "Call ended");
	notify([log](CoreListener &l, const std::shared_ptr<Core> &c) { l.onCallLogUpdated(c, log); });
	// Released is posted after the end state, so listeners hear of the end first. The state
	// changes inside the posted work too, and the listeners are called directly there, since it
	// already runs from the queue.
	post([this, call]() {
		auto core = self.lock();
		if (!core) return;
		call->priv()->state = Call::State::Released;
		auto callListeners = call->priv()->listeners;
		for (const auto &listener : callListeners)
			listener->onStateChanged(call, Call::State::Released, "Call released");
		auto coreListeners = listeners;
		for (const auto &listener : coreListeners)
			listener->onCallStateChanged(core, call, Call::State::Released, "Call released");
	});
	// Looks at the list after the removal above, so it is true for the last call alone.
	if (calls.empty()) notify([](CoreListener &l, const std::shared_ptr<Core> &c) { l.onLastCallEnded(c); });
}

// Frees the microphone and speakers for the call about to take them; pass that call as `except`.
void Core::Private::holdOtherCalls(const Call *except) {
	// A copy, so the loop does not depend on the list staying unchanged while conferences are left
	// and calls paused.
	auto running = calls;
	for (const auto &call : running) {
		if (call.get() == except || call->getState() != Call::State::StreamsRunning) continue;
		auto conference = call->getConference();
		// A member's call is not paused: this side leaves the conference, and the others go on
		// hearing each other. For the conference's own call, it leaves and then pauses the call as
		// well.
		if (conference && conference->getCall() != call) {
			conference->leave();
			continue;
		}
		if (conference) conference->leave();
		call->pause();
	}
}

// No Call object is made for a forwarded call: a log entry with status Forwarded is its only trace
// here. A forward address has to be set and `from` must not be null, since both are used without a
// test.
void Core::Private::forwardIncomingCall(const std::shared_ptr<const Address> &from, bool followTarget) {
	auto target = callForwardAddress;
	auto lp = std::make_unique<CallLog::Private>();
	lp->dir = Call::Dir::Incoming;
	lp->remote = from->clone();
	lp->local = localIdentity();
	lp->callId = newCallId();
	lp->startDate = std::time(nullptr);
	lp->status = Call::Status::Forwarded;
	auto info = std::make_shared<ErrorInfo>();
	// The SIP answer that sends a caller to another address.
	info->set("SIP", Reason::Transferred, 302, "Moved Temporarily", "");
	lp->errorInfo = info;
	auto log = std::make_shared<CallLog>(std::move(lp));
	callLogs.push_back(log);
	chats().saveCallLog(*log);
	detail::sdkLog(LogLevel::Message,
	               "Call from " + from->asStringUriOnly() + " forwarded to " + target->asStringUriOnly());
	notify([log](CoreListener &l, const std::shared_ptr<Core> &c) { l.onCallLogUpdated(c, log); });
	// Without following, the log entry is all that is left to do.
	if (!followTarget) return;
	// The service rings the target in this side's place; how that goes is the target's to say.
	const size_t index = forwardedCalls.size();
	const std::string route = from->asStringUriOnly() + " -> " + target->asStringUriOnly() + ": ";
	const auto outcome = simulatedBackend().outcomeOf(*target);
	auto ended = [](detail::PartyAnswer answer) -> std::string {
		switch (answer) {
			case detail::PartyAnswer::Answer:
				return "answered";
			case detail::PartyAnswer::Busy:
				return "busy";
			case detail::PartyAnswer::Decline:
			case detail::PartyAnswer::Refuse:
				return "declined";
			default:
				return "ringing";
		}
	};
	// Nobody there, or an answer without delay: the result is written at once and no timer is
	// needed.
	if (outcome.notFound || outcome.afterMs <= 0) {
		forwardedCalls.push_back(route + (outcome.notFound ? "not found" : ended(outcome.answer)));
		return;
	}
	forwardedCalls.push_back(route + "ringing");
	auto core = self.lock();
	if (!core) return;
	std::weak_ptr<Core> weak = core;
	// Replaces "ringing" with the result when the party has had its time. The core is held weakly
	// and the index is checked, so a core that is gone or a shortened list is left alone.
	schedule(std::chrono::milliseconds(outcome.afterMs), [weak, index, route, result = ended(outcome.answer)]() {
		if (auto core = weak.lock(); core && index < core->priv()->forwardedCalls.size())
			core->priv()->forwardedCalls[index] = route + result;
	});
}

std::shared_ptr<Call> Core::inviteAddress(const std::shared_ptr<const Address> &address) {
	KESTROVA_CHECK_THREAD(d->affinity);
	// A null address starts nothing and returns null; otherwise the core's default parameters are
	// used.
	return address ? inviteAddressWithParams(address, createCallParams(nullptr)) : nullptr;
}

void Core::terminateAllCalls() {
	KESTROVA_CHECK_THREAD(d->affinity);
	// A copy is needed: terminate leads to finishCall, which erases the call from d->calls while
	// this loop would be walking it.
	auto calls = d->calls;
	for (const auto &call : calls)
		call->terminate();
}

namespace {

// Stored logs with this run's among them: this run's are the objects the callers already hold, and those the
// database could not keep are merged in by their key.
std::vector<std::shared_ptr<CallLog>> withThisRun(std::vector<std::unique_ptr<CallLog::Private>> stored,
                                                  const std::vector<std::shared_ptr<CallLog>> &thisRun,
                                                  bool oldestFirst) {
	// Keyed by call id. Where a log exists in both places the live object is taken, so callers
	// keep seeing the same pointer for it. With A and B stored and B and C live, the result holds
	// A from the database and B and C from memory.
	std::map<std::string, std::shared_ptr<CallLog>> pending;
	for (const auto &log : thisRun)
		pending.emplace(log->getCallId(), log);
	std::vector<std::shared_ptr<CallLog>> merged;
	merged.reserve(stored.size() + thisRun.size());
	for (auto &p : stored) {
		auto known = pending.find(p->callId);
		if (known == pending.end()) {
			merged.push_back(std::make_shared<CallLog>(std::move(p)));
			continue;
		}
		merged.push_back(known->second);
		// What is left in the map after this loop was not in the database's answer, and is added
		// next.
		pending.erase(known);
	}
	for (const auto &log : thisRun)
		if (pending.count(log->getCallId())) merged.push_back(log);
	// Logs with equal keys keep the order in which they were merged.
	std::stable_sort(merged.begin(), merged.end(), [oldestFirst](const auto &a, const auto &b) {
		return oldestFirst ? a->priv()->sortKey < b->priv()->sortKey : a->priv()->sortKey > b->priv()->sortKey;
	});
	return merged;
}

} // namespace

// Reads the database the first time and afterwards serves from memory. The result is a reference
// to the core's own list, which finishCall and removeCallLogs change, so copy it before doing
// anything that may end a call.
std::vector<std::shared_ptr<CallLog>> &Core::Private::wholeCallLogs() {
	if (callLogsRead) return callLogs;
	auto stored = chats().readCallLogs();
	callLogsRead = true;
	auto all = withThisRun(std::move(stored), callLogs, true);
	callLogs = std::move(all);
	return callLogs;
}

// One page of an account's history, newest first, strictly older than `before`; without it the
// page starts at the newest. A null local address matches nothing.
std::vector<std::shared_ptr<CallLog>> Core::Private::callLogsBefore(const std::shared_ptr<const Address> &local,
                                                                    const std::shared_ptr<CallLog> &before,
                                                                    size_t limit) {
	const int64_t key = before ? before->priv()->sortKey : std::numeric_limits<int64_t>::max();
	auto ownLocal = [&](const std::shared_ptr<const Address> &address) {
		return local && address && address->weakEqual(local);
	};
	std::vector<std::shared_ptr<CallLog>> page;
	// Walks from the back, where the newest logs are. It counts what is already in the page, so it
	// stops once that has reached `most`.
	auto fromMemory = [&](size_t most) {
		for (auto it = callLogs.rbegin(); it != callLogs.rend() && page.size() < most; ++it)
			if ((*it)->priv()->sortKey < key && ownLocal((*it)->getLocalAddress())) page.push_back(*it);
	};
	// With the whole history in memory the database is not asked. A limit of 0 gives an empty
	// page.
	if (callLogsRead || limit == 0) {
		fromMemory(limit);
		return page;
	}
	auto stored = chats().readCallLogsBefore(
	    key, limit, [&](const CallLog::Private &p) { return ownLocal(p.local); });
	// Both sources are asked for a full page, because either might hold all the newest logs. With
	// a limit of 20, 20 stored logs and 3 live ones of which one is also stored make 22; after
	// sorting, the 20 newest remain.
	fromMemory(limit);
	auto merged = withThisRun(std::move(stored), page, false);
	if (merged.size() > limit) merged.resize(limit);
	return merged;
}

// The calls between two addresses, oldest first, without loading the whole history for it.
std::vector<std::shared_ptr<CallLog>> Core::Private::callHistoryOf(const std::shared_ptr<const Address> &remote,
                                                                   const std::shared_ptr<const Address> &local) {
	auto between = [&](const std::shared_ptr<const Address> &r, const std::shared_ptr<const Address> &l) {
		return remote && local && r && l && r->weakEqual(remote) && l->weakEqual(local);
	};
	std::vector<std::shared_ptr<CallLog>> thisRun;
	for (const auto &log : callLogs)
		if (between(log->getRemoteAddress(), log->getLocalAddress())) thisRun.push_back(log);
	// Either memory already holds everything, or an address is missing; in the second case nothing
	// matched above and the list is empty.
	if (callLogsRead || !remote || !local) return thisRun;
	// Only the rows that name the party are read: its user part (or its domain) is in their address.
	const std::string part = !remote->getUsername().empty() ? remote->getUsername() : remote->getDomain();
	// The text narrows what is read, and the filter decides: a row that merely contains the user
	// part is still compared by both addresses.
	auto stored = chats().readCallLogsBefore(
	    std::numeric_limits<int64_t>::max(), std::numeric_limits<size_t>::max(),
	    [&](const CallLog::Private &p) { return between(p.remote, p.local); }, part);
	return withThisRun(std::move(stored), thisRun, true);
}

std::list<std::shared_ptr<CallLog>> Core::getCallLogs() const {
	KESTROVA_CHECK_THREAD(d->affinity);
	const auto &logs = d->wholeCallLogs();
	// The list is kept oldest first; walking it backwards returns the newest first.
	return {logs.rbegin(), logs.rend()};
}

static bool sameAddress(const std::shared_ptr<const Address> &a, const std::shared_ptr<const Address> &b) {
	// A missing address equals nothing, not even another missing one.
	return a && b && a->weakEqual(b);
}

std::list<std::shared_ptr<CallLog>> Core::getCallHistory(const std::shared_ptr<const Address> &remoteAddress,
                                                         const std::shared_ptr<const Address> &localAddress) const {
	KESTROVA_CHECK_THREAD(d->affinity);
	const auto found = d->callHistoryOf(remoteAddress, localAddress);
	return {found.begin(), found.end()};
}

void Core::Private::removeCallLogs(const std::vector<std::shared_ptr<CallLog>> &logs) {
	// By call id: a log read in a page is another object than the one a later read gives.
	std::set<std::string> ids;
	for (const auto &log : logs)
		if (log) ids.insert(log->getCallId());
	// Removed from memory and from the database alike; left in either, the log would come back at
	// the next merge.
	std::erase_if(callLogs, [&](const auto &log) { return ids.count(log->getCallId()) > 0; });
	chats().removeCallLogs({ids.begin(), ids.end()});
}

void Core::removeCallLog(const std::shared_ptr<CallLog> &callLog) {
	KESTROVA_CHECK_THREAD(d->affinity);
	if (callLog) d->removeCallLogs({callLog});
}

// Oldest first, unlike Core::getCallLogs. Loads the whole history on first use; getCallLogsBefore
// reads a page instead.
std::list<std::shared_ptr<CallLog>> Account::getCallLogs() const {
	auto core = d->core.lock();
	if (!core) return {};
	KESTROVA_CHECK_THREAD(core->priv()->affinity);
	auto identity = d->params ? d->params->getIdentityAddress() : nullptr;
	std::list<std::shared_ptr<CallLog>> found;
	for (const auto &log : core->priv()->wholeCallLogs())
		if (sameAddress(log->getLocalAddress(), identity)) found.push_back(log);
	return found;
}

std::list<std::shared_ptr<CallLog>> Account::getCallLogsBefore(const std::shared_ptr<CallLog> &before,
                                                               unsigned limit) const {
	auto core = d->core.lock();
	if (!core) return {};
	KESTROVA_CHECK_THREAD(core->priv()->affinity);
	auto identity = d->params ? d->params->getIdentityAddress() : nullptr;
	// Pass the last log of one page as `before` to get the next; the pages run from new to old.
	auto page = core->priv()->callLogsBefore(identity, before, limit);
	return {page.begin(), page.end()};
}

void Account::clearCallLogs() {
	auto core = d->core.lock();
	if (!core) return;
	KESTROVA_CHECK_THREAD(core->priv()->affinity);
	// Goes through the full list, so stored logs of earlier runs are cleared along with this
	// run's.
	auto logs = getCallLogs();
	core->priv()->removeCallLogs({logs.begin(), logs.end()});
}

// The call.

Call::Call(std::unique_ptr<Private> p) : d(std::move(p)) {
}
Call::~Call() = default;

Call::State Call::getState() const {
	return d->state;
}
Call::Dir Call::getDir() const {
	return d->dir;
}
Reason Call::getReason() const {
	CHECK_CALL_THREAD();
	return d->reason;
}
bool Call::wasTerminatedLocally() const {
	CHECK_CALL_THREAD();
	return d->terminatedLocally;
}
std::shared_ptr<const ErrorInfo> Call::getErrorInfo() const {
	CHECK_CALL_THREAD();
	return d->errorInfo;
}
Call::State Call::getTransferState() const {
	CHECK_CALL_THREAD();
	return d->transferState;
}
std::shared_ptr<const Address> Call::getRemoteAddress() const {
	return d->remote;
}
std::shared_ptr<const Address> Call::getToAddress() const {
	CHECK_CALL_THREAD();
	return d->to;
}
std::shared_ptr<const CallParams> Call::getParams() const {
	return d->params;
}
std::shared_ptr<const CallParams> Call::getRemoteParams() const {
	CHECK_CALL_THREAD();
	return d->remoteParams;
}
// A snapshot: refreshCurrentParams puts a new object in its place, so ask again after a state
// change.
std::shared_ptr<const CallParams> Call::getCurrentParams() const {
	CHECK_CALL_THREAD();
	return d->currentParams;
}
// The call does not keep its conference alive; this is null outside one and once it is gone.
std::shared_ptr<Conference> Call::getConference() const {
	return d->conference.lock();
}
std::shared_ptr<CallLog> Call::getCallLog() const {
	return d->log;
}
std::shared_ptr<Core> Call::getCore() const {
	return d->core.lock();
}

int Call::accept() {
	// Null parameters keep those the call was created with.
	return acceptWithParams(nullptr);
}

int Call::acceptWithParams(const std::shared_ptr<const CallParams> &params) {
	CHECK_CALL_THREAD();
	// An incoming call that still rings, with or without early media, can be accepted. Anything
	// else, a second accept included, gets -1.
	if (!d->core.lock() || d->dir != Dir::Incoming ||
	    (d->state != State::IncomingReceived && d->state != State::IncomingEarlyMedia))
		return -1;
	// The log takes the new parameters too. If they name another account, the history files the
	// call under that account's address.
	if (params) {
		auto own = params->clone();
		detail::CallParamsAccess::setRecording(*own, false);
		d->params = own;
		d->log->priv()->params = own;
		if (auto account = params->getAccount(); account && account->getParams())
			d->log->priv()->local = account->getParams()->getIdentityAddress();
	}
	// Other running calls are put on hold before this one starts, so two do not play at once.
	if (auto core = d->core.lock()) core->priv()->holdOtherCalls(this);
	if (d->control) {
		// Connected once the peer has the answer.
		d->control->accept(shared_from_this());
		return 0;
	}
	d->startStreams(true);
	return 0;
}

int Call::acceptEarlyMedia() {
	CHECK_CALL_THREAD();
	// Stricter than accept: once early media runs, asking for it again returns -1.
	if (!d->core.lock() || d->dir != Dir::Incoming || d->state != State::IncomingReceived) return -1;
	// The network's call is early once the caller has the answer.
	if (d->control) d->control->acceptEarlyMedia(shared_from_this());
	else d->setState(State::IncomingEarlyMedia, "Incoming call early media");
	return 0;
}

int Call::decline(Reason reason) {
	CHECK_CALL_THREAD();
	auto core = d->core.lock();
	if (!core || d->dir != Dir::Incoming ||
	    (d->state != State::IncomingReceived && d->state != State::IncomingEarlyMedia))
		return -1;
	d->terminatedLocally = true;
	// The control is told before finishCall, which takes the call off the core's list and
	// announces its end.
	if (d->control) d->control->decline(shared_from_this(), reason);
	core->priv()->finishCall(shared_from_this(), Status::Declined, reason);
	return 0;
}

// How the log sees a call this side ends.
static Call::Status localEndStatus(const Call::Private &d) {
	// Depends on the state before the end is set: still ringing in is Declined, never connected is
	// Aborted, and anything after connecting is Success.
	if (d.dir == Call::Dir::Incoming &&
	    (d.state == Call::State::IncomingReceived || d.state == Call::State::IncomingEarlyMedia))
		return Call::Status::Declined;
	if (d.connectedAtMs < 0) return Call::Status::Aborted;
	return Call::Status::Success;
}

int Call::terminate() {
	CHECK_CALL_THREAD();
	auto core = d->core.lock();
	if (!core || !d->alive()) return -1;
	d->terminatedLocally = true;
	if (d->control) d->control->terminate(shared_from_this());
	// The status is worked out as an argument, before finishCall changes the state it is read
	// from.
	core->priv()->finishCall(shared_from_this(), localEndStatus(*d));
	return 0;
}

int Call::terminateWithErrorInfo(const std::shared_ptr<const ErrorInfo> &info) {
	CHECK_CALL_THREAD();
	auto core = d->core.lock();
	if (!core || !d->alive()) return -1;
	d->terminatedLocally = true;
	// A call not answered yet is refused with the reason (603, 486...), which the caller is told; a plain end
	// would reach it as a hang-up.
	const bool unanswered =
	    d->dir == Dir::Incoming && (d->state == State::IncomingReceived || d->state == State::IncomingEarlyMedia);
	const Reason reason = info ? info->getReason() : Reason::None;
	// Refusing needs an unanswered incoming call, a control and an actual reason; a call already
	// answered is ended plainly even if a reason is given. The reason reaches the log either way.
	if (d->control && unanswered && reason != Reason::None) d->control->decline(shared_from_this(), reason);
	else if (d->control) d->control->terminate(shared_from_this());
	core->priv()->finishCall(shared_from_this(), localEndStatus(*d), info ? info->getReason() : Reason::None, info);
	return 0;
}

int Call::pause() {
	CHECK_CALL_THREAD();
	// A network call can also be paused while the remote side holds it. It stays in Pausing for
	// now; a call without a control goes through Pausing to Paused right here.
	if (d->control) {
		// Paused once the peer took the new offer.
		if (d->state != State::StreamsRunning && d->state != State::PausedByRemote) return -1;
		d->setState(State::Pausing, "Pausing");
		d->control->hold(shared_from_this(), true);
		return 0;
	}
	if (d->state != State::StreamsRunning) return -1;
	d->setState(State::Pausing, "Pausing");
	d->setState(State::Paused, "Paused");
	return 0;
}

int Call::resume() {
	CHECK_CALL_THREAD();
	if (d->state != State::Paused) return -1;
	d->setState(State::Resuming, "Resuming");
	if (d->control) {
		d->control->hold(shared_from_this(), false);
		return 0;
	}
	// With connect false the connection time is kept, so the duration counts on through the pause.
	d->startStreams(false);
	return 0;
}

int Call::update(const std::shared_ptr<const CallParams> &params) {
	CHECK_CALL_THREAD();
	if (!params || (d->state != State::StreamsRunning && d->state != State::Paused)) return -1;
	auto own = params->clone();
	// Recording is the call's to say, not the parameters'.
	detail::CallParamsAccess::setRecording(*own, d->recordingSinceMs >= 0);
	// Read before the parameters are replaced below; afterwards the old value would be lost and no
	// change could be seen.
	const bool wasSharing = d->params && d->params->screenSharingEnabled();
	d->params = own;
	d->log->priv()->params = own;
	// In a conference, the local device shares its screen as the parameters now say.
	if (auto conference = d->conference.lock(); conference && own->screenSharingEnabled() != wasSharing)
		conference->priv()->setLocalScreenSharing(own->screenSharingEnabled());
	// A paused call takes the new parameters without an Updating state; they come into effect when
	// it resumes.
	if (d->state == State::Paused) return 0;
	d->setState(State::Updating, "Updating");
	if (d->control) {
		d->control->update(shared_from_this());
		return 0;
	}
	// The simulated party takes a video this side starts sending, while it sends none itself, as the program's own
	// video policy would: received only (it has no camera to turn on by itself). Once this side stops sending, a
	// party that only received has nothing left: inactive.
	if (d->remoteParams && !d->conference.lock()) {
		const bool sends = own->videoEnabled() && sendsVideo(own->getVideoDirection());
		const bool remoteVideo = d->remoteParams->videoEnabled();
		const MediaDirection remoteDirection = d->remoteParams->getVideoDirection();
		// Empty means the other party has no reason to change its direction, and remoteParams stay
		// as they are.
		std::optional<MediaDirection> answer;
		// Example: this side goes to SendRecv while the party is Inactive. The party becomes
		// RecvOnly, and refreshCurrentParams then finds SendOnly as the agreed direction. When
		// this side stops sending, the party goes back to Inactive.
		if (sends && (!remoteVideo || remoteDirection == MediaDirection::Inactive)) answer = MediaDirection::RecvOnly;
		else if (!sends && remoteVideo && remoteDirection == MediaDirection::RecvOnly)
			answer = MediaDirection::Inactive;
		if (answer) {
			auto remote = d->remoteParams->clone();
			remote->enableVideo(true);
			remote->setVideoDirection(*answer);
			d->remoteParams = remote;
		}
	}
	d->startStreams(false);
	return 0;
}

int Call::getDuration() const {
	// Whole seconds, rounded down: 61,999 ms is 61. A call that never connected has 0, pauses are
	// counted in, and the value stands still once the call has ended.
	if (d->connectedAtMs < 0) return 0;
	const int64_t end = d->endedAtMs >= 0 ? d->endedAtMs : detail::clockMs();
	return int((end - d->connectedAtMs) / 1000);
}
float Call::getCurrentQuality() const {
	CHECK_CALL_THREAD();
	// -1 stands for no value while the call is not established.
	return d->established() ? d->quality : -1.f;
}
float Call::getMicrophoneVolumeGain() const {
	return d->microphoneGain;
}
void Call::setMicrophoneVolumeGain(float gain) {
	// A linear factor, not decibels: 1 leaves the sound unchanged. makeCall has already converted
	// the configured decibels.
	d->microphoneGain = gain;
	if (d->control) d->control->mediaChanged(*this);
}
float Call::getSpeakerVolumeGain() const {
	return d->speakerGain;
}
void Call::setSpeakerVolumeGain(float gain) {
	d->speakerGain = gain;
	if (d->control) d->control->mediaChanged(*this);
}
float Call::getRecordVolume() const {
	// The control measures a network call, with -60 dB standing for silence outside an established
	// one. Other calls get the simulated level.
	if (d->control) return d->established() ? d->control->recordVolume() : -60.f;
	return d->liveRecordVolume();
}
float Call::getPlayVolume() const {
	if (d->control) return d->established() ? d->control->playVolume() : -60.f;
	return d->echo ? d->liveRecordVolume() : d->playVolume; // the echo plays back what it hears
}
bool Call::getSpeakerMuted() const {
	CHECK_CALL_THREAD();
	return d->speakerMuted;
}
void Call::setSpeakerMuted(bool muted) {
	CHECK_CALL_THREAD();
	d->speakerMuted = muted;
	if (d->control) d->control->mediaChanged(*this);
}
bool Call::getMicrophoneMuted() const {
	CHECK_CALL_THREAD();
	return d->microphoneMuted;
}
void Call::setMicrophoneMuted(bool muted) {
	CHECK_CALL_THREAD();
	// A simulated call shows the effect through liveRecordVolume, which reads this flag; a control
	// has to be told.
	d->microphoneMuted = muted;
	if (d->control) d->control->mediaChanged(*this);
}

std::shared_ptr<const AudioDevice> Call::getInputAudioDevice() const {
	CHECK_CALL_THREAD();
	return d->inputDevice;
}
std::shared_ptr<const AudioDevice> Call::getOutputAudioDevice() const {
	CHECK_CALL_THREAD();
	return d->outputDevice;
}
static void setCallDevice(Call::Private &d, std::shared_ptr<AudioDevice> &slot, const std::shared_ptr<AudioDevice> &device) {
	// A null device or the one already in use changes nothing, so listeners do not hear of a
	// change that did not happen.
	if (!device || slot == device) return;
	slot = device;
	if (d.control)
		if (auto call = d.self.lock()) d.control->mediaChanged(*call);
	d.notify([device](CallListener &l, const std::shared_ptr<Call> &call) { l.onAudioDeviceChanged(call, device); });
}
void Call::setInputAudioDevice(const std::shared_ptr<AudioDevice> &device) {
	CHECK_CALL_THREAD();
	// A device that cannot record is ignored without an error; the call keeps the one it has.
	if (device && !device->hasCapability(AudioDevice::Capabilities::CapabilityRecord)) return;
	setCallDevice(*d, d->inputDevice, device);
}
void Call::setOutputAudioDevice(const std::shared_ptr<AudioDevice> &device) {
	CHECK_CALL_THREAD();
	if (device && !device->hasCapability(AudioDevice::Capabilities::CapabilityPlay)) return;
	setCallDevice(*d, d->outputDevice, device);
}
std::shared_ptr<const VideoSourceDescriptor> Call::getVideoSource() const {
	CHECK_CALL_THREAD();
	return d->videoSource;
}
void Call::setVideoSource(const std::shared_ptr<const VideoSourceDescriptor> &descriptor) {
	CHECK_CALL_THREAD();
	// Kept as a copy, so later changes to the caller's descriptor do not reach the call.
	d->videoSource = descriptor ? descriptor->clone() : nullptr;
}

int Call::startRecording() {
	CHECK_CALL_THREAD();
	if (!d->established()) return -1;
	// Already recording counts as success, and returns before the probe below could empty the file
	// being written.
	if (d->recordingSinceMs >= 0) return 0;
	const std::string file = d->params ? d->params->getRecordFile() : std::string();
	if (file.empty()) return -1;
	{
		// Opening the file shows right away whether it can be written, instead of when the
		// recording ends. An existing file is emptied by this. The inner block closes it again
		// before the control is given the same path.
		std::ofstream probe(file, std::ios::binary | std::ios::trunc);
		if (!probe) {
			detail::sdkLog(LogLevel::Warning, "Cannot record the call into " + file);
			return -1;
		}
	}
	d->recordingFile = file;
	if (d->control) d->control->startRecording(shared_from_this(), file);
	// Marks the recording as running; finishRecording measures from here.
	d->recordingSinceMs = detail::clockMs();
	d->recordedMs = 0;
	// Kept for finishRecording, which writes a simulated call's file at this level.
	d->recordedLevelDb = d->recordVolume;
	// Set on copies of both parameter sets. params cannot be null here, as the file name came from
	// it.
	auto recording = d->params->clone();
	detail::CallParamsAccess::setRecording(*recording, true);
	d->params = recording;
	if (d->currentParams) {
		auto current = d->currentParams->clone();
		detail::CallParamsAccess::setRecording(*current, true);
		d->currentParams = current;
	}
	return 0;
}

int Call::stopRecording() {
	CHECK_CALL_THREAD();
	if (d->recordingSinceMs < 0) return -1;
	// The control is told first; finishRecording then settles the length and clears the flags.
	if (d->control) d->control->stopRecording(shared_from_this());
	d->finishRecording();
	return 0;
}

// The transfer's end, as the target answers: a target that answers or is already in a call connects.
static void concludeTransfer(const std::shared_ptr<Core> &core,
                             const std::shared_ptr<Call> &call,
                             const std::shared_ptr<Call> &other,
                             detail::PartyAnswer answer) {
	auto *d = call->priv();
	switch (answer) {
		case detail::PartyAnswer::Decline:
		case detail::PartyAnswer::Busy:
		case detail::PartyAnswer::Refuse:
			// A refused transfer leaves the call itself running; its transfer state alone shows
			// the failure.
			d->setTransferState(Call::State::Error);
			break;
		case detail::PartyAnswer::Ring:
			// Without a second call the target simply rings on, and a state already reported is
			// not repeated. With one, the target is on the line with us, so the case falls through
			// and connects.
			if (!other) {
				if (d->transferState != Call::State::OutgoingRinging) d->setTransferState(Call::State::OutgoingRinging);
				break;
			}
			[[fallthrough]];
		case detail::PartyAnswer::Answer:
			d->setTransferState(Call::State::Connected);
			// The two parties now talk to each other, so this side's calls both end, as successes
			// with the reason Transferred.
			core->priv()->finishCall(call, Call::Status::Success, Reason::Transferred);
			if (other) core->priv()->finishCall(other, Call::Status::Success, Reason::Transferred);
			break;
	}
}

static void runTransfer(const std::shared_ptr<Call> &call,
                        const std::shared_ptr<Call> &other,
                        const std::shared_ptr<const Address> &target,
                        const detail::PartyOutcome &outcome) {
	auto core = call->getCore();
	if (!core) return;
	// The remote party would be calling itself, from inside this very call: it is busy.
	const auto remote = call->getRemoteAddress();
	const bool toItself = target && remote && target->weakEqual(remote);
	// Announced at once, while the rest runs from the queue, so the caller of transferTo has its
	// result before the transfer goes on.
	call->priv()->setTransferState(Call::State::OutgoingInit);
	core->priv()->post([core, call, other, outcome, toItself]() {
		auto *d = call->priv();
		// The call may have ended between the post and this moment.
		if (!d->alive()) return;
		d->setTransferState(Call::State::OutgoingProgress);
		if (toItself) {
			detail::sdkLog(LogLevel::Warning, "Transfer of call " + d->log->getCallId() +
			                                      " failed: 486 Busy Here (the target is the call's own party)");
			d->setTransferState(Call::State::Error);
			return;
		}
		if (outcome.notFound) {
			// The service answers the transfer's invitation with 404 Not Found.
			detail::sdkLog(LogLevel::Warning, "Transfer of call " + d->log->getCallId() + " failed: 404 Not Found");
			d->setTransferState(Call::State::Error);
			return;
		}
		// No delay: the answer is taken as it is, without a ringing state before it.
		if (outcome.afterMs <= 0) return concludeTransfer(core, call, other, outcome.answer);
		// The target rings first, as the party does when it is called.
		d->setTransferState(Call::State::OutgoingRinging);
		std::weak_ptr<Call> weak = call;
		core->priv()->schedule(std::chrono::milliseconds(outcome.afterMs), [core, weak, other, outcome]() {
			auto call = weak.lock();
			// Checked again after the wait. A call that ended, or a transfer whose state has moved
			// on, must not be concluded by this older timer.
			if (call && call->priv()->alive() && call->priv()->transferState == Call::State::OutgoingRinging)
				concludeTransfer(core, call, other, outcome.answer);
		});
	});
}

int Call::transferTo(const std::shared_ptr<const Address> &address) {
	CHECK_CALL_THREAD();
	const bool ringing =
	    d->dir == Dir::Incoming && (d->state == State::IncomingReceived || d->state == State::IncomingEarlyMedia);
	// Possible for a call that rings in and for an established one; an outgoing call not yet
	// answered gets -1.
	if (!address || (!ringing && !d->established())) return -1;
	if (d->control) return d->control->transfer(shared_from_this(), address, nullptr);
	auto core = getCore();
	if (!core) return ringing ? -1 : 0; // nothing left to carry it
	const auto outcome = core->priv()->simulatedBackend().outcomeOf(*address);
	// Refused before any state changes, so listeners hear nothing of this attempt.
	if (outcome.answer == detail::PartyAnswer::Refuse) return -1;
	d->transferTarget = address;
	if (ringing) {
		// Not answered yet: the caller is sent on to the address, and the call ends here forwarded.
		core->priv()->post([core, call = shared_from_this()]() {
			if (call->priv()->alive()) core->priv()->finishCall(call, Status::Forwarded, Reason::Transferred);
		});
		return 0;
	}
	runTransfer(shared_from_this(), nullptr, address, outcome);
	return 0;
}

bool Call::isTransferAvailable() const {
	CHECK_CALL_THREAD();
	// Calls without a control are transferred by the simulated service; for the others the control
	// decides.
	return !d->control || d->control->transfers();
}

bool Call::isConferenceAvailable() const {
	CHECK_CALL_THREAD();
	return !d->control || d->control->mixes();
}

int Call::transferToAnother(const std::shared_ptr<Call> &dest) {
	CHECK_CALL_THREAD();
	// Both calls have to be established, and a call cannot be transferred to itself.
	if (!dest || dest.get() == this || !d->established() || !dest->priv()->established()) return -1;
	if (d->control || dest->priv()->control) {
		// Both calls must be the network's: the other one's dialog is what the peer replaces.
		if (!d->control || !dest->priv()->control) return -1;
		return d->control->transfer(shared_from_this(), dest->getRemoteAddress(), dest);
	}
	auto core = getCore();
	if (!core) return 0; // nothing left to carry it
	auto target = dest->getRemoteAddress();
	// The target is in a call with us already: it is known, and answers as it answers.
	detail::PartyOutcome outcome;
	// Only the answer is asked for, so the delay stays 0 and notFound false, and runTransfer
	// concludes without ringing. Even a party set to Ring connects, because `dest` is passed
	// along.
	outcome.answer = target ? core->priv()->simulatedBackend().answerOf(*target) : detail::PartyAnswer::Ring;
	runTransfer(shared_from_this(), dest, target, outcome);
	return 0;
}

int Call::sendDtmf(char dtmf) {
	CHECK_CALL_THREAD();
	if (!isDtmf(dtmf) || !d->established()) return -1;
	// Noted for both kinds of call before the tone is handed on.
	d->sentDtmfs += dtmf;
	if (d->control) {
		d->control->sendDtmf(shared_from_this(), dtmf);
		return 0;
	}
	if (auto core = d->core.lock()) core->priv()->simulatedBackend().dtmfSent(shared_from_this(), dtmf);
	return 0;
}

std::string Call::getLocalAuthenticationToken() const {
	CHECK_CALL_THREAD();
	return d->localToken;
}
// The true string among its decoys, in the order startStreams gave them. The list alone does not
// tell which one is right; checkAuthenticationTokenSelected does.
std::list<std::string> Call::getRemoteAuthenticationTokens() const {
	CHECK_CALL_THREAD();
	return d->remoteTokens;
}
void Call::checkAuthenticationTokenSelected(const std::string &token) {
	CHECK_CALL_THREAD();
	// No strings were made, so there is nothing to compare and no verdict is reported.
	if (d->localToken.empty()) return;
	// Any other choice, an empty text included, counts as a mismatch. It also withdraws an earlier
	// confirmation of this party, so its next call does not start out verified.
	const bool verified = token == d->remoteToken;
	d->tokenVerified = verified;
	d->cacheMismatch = !verified;
	// The ZRTP cache trusts the remote party's device from now on.
	if (auto c = d->core.lock(); c && d->remote) {
		if (verified)
			c->priv()->verifyDevice(*d->remote);
		else
			c->priv()->zrtpConfirmed.erase(d->remote->asStringUriOnly());
	}
	d->notify([verified](CallListener &l, const std::shared_ptr<Call> &call) {
		l.onAuthenticationTokenVerified(call, verified);
	});
}
void Call::skipZrtpAuthentication() {
	CHECK_CALL_THREAD();
}
bool Call::getAuthenticationTokenVerified() const {
	CHECK_CALL_THREAD();
	return d->tokenVerified;
}
bool Call::getZrtpCacheMismatchFlag() const {
	CHECK_CALL_THREAD();
	return d->cacheMismatch;
}

std::shared_ptr<CallStats> Call::getStats(StreamType type) const {
	CHECK_CALL_THREAD();
	switch (type) {
		// Null until the first refreshStats, which startStreams runs; for video also null while
		// the call has none.
		case StreamType::Audio:
			return d->audioStats;
		case StreamType::Video:
			return d->videoStats;
		default:
			return nullptr; // the layer carries no text stream
	}
}
std::shared_ptr<CallStats> Call::getAudioStats() const {
	return getStats(StreamType::Audio);
}
std::shared_ptr<CallStats> Call::getVideoStats() const {
	return getStats(StreamType::Video);
}
std::shared_ptr<CallStats> Call::getTextStats() const {
	return getStats(StreamType::Text);
}

void Call::addListener(const std::shared_ptr<CallListener> &listener) {
	CHECK_CALL_THREAD();
	// Null and already registered listeners are ignored, so no listener is called twice for one
	// event.
	if (listener && std::find(d->listeners.begin(), d->listeners.end(), listener) == d->listeners.end())
		d->listeners.push_back(listener);
}
void Call::removeListener(const std::shared_ptr<CallListener> &listener) {
	CHECK_CALL_THREAD();
	// A delivery under way works on its own copy of the list, so a listener removed from within a
	// callback may still get that one event.
	d->listeners.erase(std::remove(d->listeners.begin(), d->listeners.end(), listener), d->listeners.end());
}

// The call log.

CallLog::CallLog(std::unique_ptr<Private> p) : d(std::move(p)) {
}
CallLog::~CallLog() = default;
Call::Dir CallLog::getDir() const {
	return d->dir;
}
Call::Status CallLog::getStatus() const {
	return d->status;
}
std::shared_ptr<const Address> CallLog::getRemoteAddress() const {
	return d->remote;
}
std::shared_ptr<const Address> CallLog::getLocalAddress() const {
	return d->local;
}
std::shared_ptr<const CallParams> CallLog::getParams() const {
	return d->params;
}
std::shared_ptr<Conference> CallLog::getConference() const {
	// Null once the conference is gone; wasConference still answers then.
	return d->conference.lock();
}
std::shared_ptr<ConferenceInfo> CallLog::getConferenceInfo() const {
	return d->conferenceInfo;
}
bool CallLog::wasConference() const {
	// Any one of three signs is enough: the flag set at the end of the call, the stored conference
	// details, or a conference that still exists.
	return d->wasConference || d->conferenceInfo || d->conference.lock();
}
const std::string &CallLog::getCallId() const {
	return d->callId;
}
time_t CallLog::getStartDate() const {
	return d->startDate;
}
int CallLog::getDuration() const {
	// Filled in by finishCall; unlike Call::getDuration it does not count along while the call
	// runs.
	return d->duration;
}
float CallLog::getQuality() const {
	return d->quality;
}
std::shared_ptr<const ErrorInfo> CallLog::getErrorInfo() const {
	return d->errorInfo;
}

} // namespace kestrova
