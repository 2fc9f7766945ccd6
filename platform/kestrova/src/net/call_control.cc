/*
 * Carries orders on the core's calls to the loop thread and brings back what happens to them
 * there. An order goes through the control object hung on the call, which posts work to Calls
 * under the call's id. A CallEvent comes back through apply, which finds the entry by that id and
 * sets states, tells listeners or finishes the call. Settings are read into a CallSetup on the
 * core's side when a call is dialled, answered or offered anew. Once an entry is erased from the
 * map, later events for its id are dropped.
 */
#include "call_control.hh"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "../private.hh"
#include "kestrova/audio_device.hh"
#include "kestrova/call_params.hh"
#include "kestrova/error_info.hh"
#include "kestrova/payload_type.hh"
#include "kestrova/video_source_descriptor.hh"
#include "media/codec.hh"
#include "../video/video_sources.hh"

namespace kestrova::detail::net {
namespace {

// "7078-7178", or one port (with the next for RTCP).
void readPortRange(const std::string &text, uint16_t &min, uint16_t &max) {
	// Text without a usable first port leaves min and max as they were. "9000" gives 9000 to 9001,
	// and so does "9000-9000", whose end is below low + 1. The first port stops at 65534 so that
	// the one after it still fits.
	unsigned low = 0, high = 0;
	const int n = std::sscanf(text.c_str(), "%u-%u", &low, &high);
	if (n < 1 || low < 1024 || low > 65534) return;
	if (n < 2 || high < low + 1 || high > 65535) high = low + 1;
	min = uint16_t(low);
	max = uint16_t(high);
}

// Codec names compare without regard to case, so "vp8" matches "VP8". The sizes are compared first
// because std::equal is given the end of a alone and would read past a shorter b.
bool sameCodec(const std::string &a, const std::string &b) {
	return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
		       return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
	       });
}

std::string deviceId(const std::shared_ptr<AudioDevice> &device) {
	return device ? device->getId() : std::string();
}

// Copies the call's audio settings into the object shared with the media side. A later change on
// the call has to be copied again, which mediaChanged does.
void applyControls(const Call &call, media::AudioControls &controls) {
	controls.microphoneGain = call.getMicrophoneVolumeGain();
	controls.speakerGain = call.getSpeakerVolumeGain();
	auto *d = call.priv();
	controls.microphoneMuted = d->microphoneMuted;
	controls.speakerMuted = d->speakerMuted;
	controls.setDevices(deviceId(d->inputDevice), deviceId(d->outputDevice));
}

} // namespace

// The call holds its control and may outlive the CoreCalls behind it, so mOwner is a bare pointer
// to be used only after alive() has said yes. Orders on a control left over do nothing; the
// volumes can still be read, since mControls is owned jointly.
class CoreCalls::Control final : public CallControl {
public:
	Control(CoreCalls &owner, uint64_t id, std::shared_ptr<media::AudioControls> controls)
	    : mOwner(&owner), mAlive(owner.mAlive), mId(id), mControls(std::move(controls)) {
	}

	void accept(const std::shared_ptr<Call> &) override {
		answer(&Calls::accept);
	}
	void acceptEarlyMedia(const std::shared_ptr<Call> &) override {
		answer(&Calls::acceptEarly);
	}
	void decline(const std::shared_ptr<Call> &, Reason reason) override {
		if (!alive()) return;
		// Busy is answered with 486, no answer with 480 and any other reason with 603. The entry
		// is forgotten once the order is posted, so an end that Calls still reports for this call
		// is dropped by apply.
		const uint16_t code = reason == Reason::Busy ? 486 : reason == Reason::NotAnswered ? 480 : 603;
		mOwner->mPost([id = mId, code](Calls &calls) { calls.decline(id, code); });
		mOwner->forget(mId);
	}
	void terminate(const std::shared_ptr<Call> &) override {
		if (!alive()) return;
		mOwner->mPost([id = mId](Calls &calls) { calls.hangUp(id); });
		mOwner->forget(mId);
	}
	void hold(const std::shared_ptr<Call> &, bool hold) override {
		if (alive()) mOwner->mPost([id = mId, hold](Calls &calls) { calls.hold(id, hold); });
	}
	void update(const std::shared_ptr<Call> &) override {
		if (!alive()) return;
		auto it = mOwner->mCalls.find(mId);
		if (it == mOwner->mCalls.end()) return;
		// The settings' codecs and the call's video now: a change of them is offered.
		auto setup = mOwner->setupFor(it->second);
		// Codecs and video alone go along; the ports, the encryption and the rest of the new setup
		// are not part of this order.
		mOwner->mPost([id = mId, codecs = std::move(setup.codecs), video = setup.video](Calls &calls) mutable {
			calls.reoffer(id, std::move(codecs), video);
		});
	}
	void sendDtmf(const std::shared_ptr<Call> &, char digit) override {
		if (alive()) mOwner->mPost([id = mId, digit](Calls &calls) { calls.sendDtmf(id, digit); });
	}
	void startRecording(const std::shared_ptr<Call> &, const std::string &path) override {
		if (alive()) mOwner->mPost([id = mId, path](Calls &calls) { calls.startRecording(id, path); });
	}
	void stopRecording(const std::shared_ptr<Call> &) override {
		if (alive()) mOwner->mPost([id = mId](Calls &calls) { calls.stopRecording(id); });
	}
	void mediaChanged(const Call &call) override {
		applyControls(call, *mControls);
	}
	float recordVolume() const override {
		return mControls->recordDb.load();
	}
	float playVolume() const override {
		return mControls->playDb.load();
	}
	bool transfers() const override {
		return true;
	}
	int transfer(const std::shared_ptr<Call> &call,
	             const std::shared_ptr<const Address> &to,
	             const std::shared_ptr<Call> &replacing) override {
		return alive() ? mOwner->transfer(mId, call, to, replacing) : -1;
	}
	bool mixes() const override {
		return true;
	}
	void mix(const std::shared_ptr<Call> &, uint64_t conference) override {
		if (alive()) mOwner->mPost([id = mId, conference](Calls &calls) { calls.mix(id, conference); });
	}
	void mixAway(uint64_t conference, bool away) override {
		// Posted without the call's id: the order concerns the conference as a whole, whichever
		// member's control passes it on.
		if (alive()) mOwner->mPost([conference, away](Calls &calls) { calls.mixAway(conference, away); });
	}

private:
	bool alive() const {
		return !mAlive.expired();
	}
	// The answer, with the media the settings give it now, goes to the loop thread.
	void answer(void (Calls::*how)(uint64_t, CallSetup)) {
		if (!alive()) return;
		auto it = mOwner->mCalls.find(mId);
		if (it == mOwner->mCalls.end()) return;
		// Made here, on the core's thread, because it reads the settings and the call; the loop
		// thread gets a copy of its own.
		auto setup = mOwner->setupFor(it->second);
		mOwner->mPost([id = mId, setup, how](Calls &calls) mutable { (calls.*how)(id, std::move(setup)); });
	}
	CoreCalls *mOwner;
	std::weak_ptr<bool> mAlive;
	uint64_t mId;
	std::shared_ptr<media::AudioControls> mControls;
};

CoreCalls::CoreCalls(Core::Private &core, std::function<void(std::function<void(Calls &)>)> post)
    : mCore(core), mPost(std::move(post)) {
}

CoreCalls::~CoreCalls() = default;

// Reads the settings anew at each call. An empty Entry is allowed: without a call the encryption
// comes from the settings, video stays off and the controls are null, which is how apply asks what
// an incoming call would be given.
CallSetup CoreCalls::setupFor(const Entry &entry) const {
	CallSetup setup;
	for (const auto &codec : mCore.audioCodecs)
		if (codec && codec->enabled()) setup.codecs.emplace_back(codec->getMimeType(), uint32_t(codec->getClockRate()));
	const Config &config = *mCore.config;
	readPortRange(config.getString("rtp", "audio_rtp_port", "7078-7178"), setup.minPort, setup.maxPort);
	setup.dtmfByInfo = config.getBool("sip", "use_info", false);
	setup.acceptRefer = config.getBool("sip", "accept_refer", true);
	setup.controls = entry.controls;
	// The call's own wish (an incoming one's params are the settings').
	auto call = entry.call.lock();
	if (call && call->priv()->log) setup.logId = call->priv()->log->getCallId();
	auto params = call ? call->getParams() : nullptr;
	// The call's own parameters win. The setting counts only without them, and a number outside 0
	// to 3 becomes None instead of being cast to an encryption.
	const int fallback = config.getInt("rtp", "media_encryption", int(MediaEncryption::Srtp));
	setup.encryption = params                           ? params->getMediaEncryption()
	                   : fallback >= 0 && fallback <= 3 ? MediaEncryption(fallback)
	                                                    : MediaEncryption::None;
	setup.encryptionMandatory = config.getBool("rtp", "media_encryption_mandatory", false);
	setup.video = videoFor(call, params);
	// A video the peer adds later, while the call has none, is taken as the video policy says.
	if (!setup.video.enabled && call && params) {
		// The same rules are applied as if the call had asked for the direction of the policy.
		// setup.video stays off; this is what a later offer of the peer may bring.
		if (const auto direction = mCore.peerVideoPolicy())
			setup.peerVideo = videoFor(call, Call::Private::withVideo(params, *direction));
	}
	return setup;
}

// The video of the call as its parameters ask and the settings allow: VP8 only, while it is enabled.
VideoSetup CoreCalls::videoFor(const std::shared_ptr<Call> &call, const std::shared_ptr<const CallParams> &params) const {
	VideoSetup video;
	const Config &config = *mCore.config;
	const bool capture = config.getBool("video", "capture", true), display = config.getBool("video", "display", true);
	mCore.listCodecs();
	const bool vp8 = std::any_of(mCore.videoCodecs.begin(), mCore.videoCodecs.end(), [](const auto &codec) {
		return codec && codec->enabled() && sameCodec(codec->getMimeType(), VideoCodecName);
	});
	// Needs a call, parameters that ask for video, capture or display left on, and VP8. With
	// capture off and display on, the call can still receive.
	video.enabled = call && params && params->videoEnabled() && (capture || display) && vp8;
	if (!video.enabled) return video;
	// A bare pointer, which does not keep the call alive.
	video.window = call.get();
	// A screen or window the call's video source names is sent instead of the camera.
	const auto source = call->getVideoSource();
	if (source && source->getType() == VideoSourceDescriptor::Type::ScreenSharing) video.screen = source->clone();
	const MediaDirection direction = params->getVideoDirection();
	const bool wantsToSend = direction == MediaDirection::SendRecv || direction == MediaDirection::SendOnly;
	// The core's device is the default; a camera source with an id of its own on the call replaces
	// it below.
	if (auto core = mCore.self.lock()) video.device = core->getVideoDevice();
	if (source && source->getType() == VideoSourceDescriptor::Type::Camera && !source->getCameraId().empty())
		video.device = source->getCameraId();
	// Only a camera or the test pattern sends (the demo service's devices have no pictures for the network);
	// without one the call still receives.
	const auto cameras = detail::video::cameraDevices();
	const bool real = video.device == detail::video::TestPatternDevice ||
	                  std::find(cameras.begin(), cameras.end(), video.device) != cameras.end();
	// A screen goes out even when the camera is off or its device is not a real one. Capture and a
	// sending direction are needed in both cases: with RecvOnly nothing is sent, whatever the
	// device.
	video.send = capture && wantsToSend && (video.screen || (params->cameraEnabled() && real));
	video.kbps = uint32_t(std::clamp(config.getInt("video", "bitrate_kbps", 1000), 64, 8000));
	return video;
}

void CoreCalls::place(const std::shared_ptr<Call> &call, const std::shared_ptr<Account> &account, uint64_t accountId) {
	const uint64_t id = mNextId++;
	Entry entry{call, accountId, std::make_shared<media::AudioControls>()};
	// The audio settings are copied and the control and entry put in place before anything is
	// posted, so a microphone muted beforehand starts muted and the first event back finds its
	// entry.
	applyControls(*call, *entry.controls);
	call->priv()->control = std::make_shared<Control>(*this, id, entry.controls);
	mCalls[id] = entry;
	auto setup = setupFor(entry);
	// none_of is true for an empty list as well, so a call with no codec enabled ends here too.
	if (std::none_of(setup.codecs.begin(), setup.codecs.end(),
	                 [](const auto &codec) { return media::haveAudioCodec(codec.first, codec.second); })) {
		// Nothing to offer: the call fails at once, as one no peer could take.
		mCalls.erase(id);
		auto info = std::make_shared<ErrorInfo>();
		info->set("SIP", Reason::NotAcceptable, 488, "Incompatible media", "");
		std::weak_ptr<Call> weak = call;
		// Finished later from the core's queue, so place returns before anyone hears of the
		// failure. The call is held weakly and may have ended by then.
		mCore.post([this, weak, info] {
			auto target = weak.lock();
			if (target && target->priv()->alive())
				mCore.finishCall(target, Call::Status::Aborted, Reason::NotAcceptable, info, Call::State::Error);
		});
		return;
	}
	const int timeout = mCore.config->getInt("sip", "out_timeout", 0);
	// The setting is in seconds, the setup in milliseconds: 45 gives 45000. The cap of 3600 keeps
	// the product at 3600000 at most, well within 32 bits.
	setup.noAnswerMs = uint32_t(std::clamp(timeout, 0, 3600)) * 1000;
	// The bare address is dialled. The clone gives up the display name, while the call's own
	// remote address keeps it.
	auto to = call->getRemoteAddress()->clone();
	to->clean();
	to->setDisplayName("");
	(void)account;
	mPost([id, accountId, uri = to->asStringUriOnly(), setup](Calls &calls) mutable {
		calls.dial(id, accountId, uri, std::move(setup));
	});
}

void CoreCalls::forget(uint64_t id) {
	mCalls.erase(id);
}

// accountOf is called for an incoming call alone, which lets endCallsOf pass an empty function
// with its Ended events. For the other kinds an id without an entry is ignored, as the call was
// already let go on this side.
void CoreCalls::apply(const CallEvent &event, const std::function<std::shared_ptr<Account>(uint64_t)> &accountOf) {
	if (event.kind == CallEvent::Kind::Incoming) {
		// A call that replaces one of ours is no new call to send on.
		if (!event.replaces && forwardIncoming(event)) return;
		// An offer of none of the settings' codecs is refused before anything rings.
		const auto enabled = setupFor(Entry{}).codecs;
		// A call that lists no codecs is let through, as there is nothing to compare yet.
		// Otherwise name and clock rate must both agree: an offered opus at 48000 matches an
		// enabled opus at 48000, but not one at 16000.
		const bool common = event.offered.empty() ||
		                    std::any_of(event.offered.begin(), event.offered.end(), [&](const auto &offered) {
			                    return std::any_of(enabled.begin(), enabled.end(), [&](const auto &own) {
				                    return own.second == offered.second && sameCodec(own.first, offered.first);
			                    });
		                    });
		if (!common) {
			sdkLog(LogLevel::Message, "A call from " + logSafeAddress(event.remote) + " offers no codec in common: refused");
			mPost([id = event.call](Calls &calls) { calls.decline(id, 488); });
			return;
		}
		// Nor does a call ring that could only fail once answered: the encryption it would need is not there.
		const auto asked = setupFor(Entry{});
		if (const auto why = incomingEncryptionRefusal(event, asked.encryption, asked.encryptionMandatory);
		    !why.empty()) {
			sdkLog(LogLevel::Message, "A call from " + logSafeAddress(event.remote) + " refused: " + why);
			mPost([id = event.call](Calls &calls) { calls.decline(id, 488); });
			return;
		}
		auto account = accountOf(event.account);
		auto remote = Address::parse(event.remote);
		auto core = mCore.self.lock();
		// Checked before the call is made, so the refusals up to here leave no call in the core
		// and no entry behind.
		if (!account || !remote || !core) {
			mPost([id = event.call](Calls &calls) { calls.decline(id, 480); });
			return;
		}
		auto params = core->createCallParams(nullptr);
		params->setAccount(account);
		// A video offer is taken as the settings allow; the answer's parameters may still leave it out.
		const Config &config = *mCore.config;
		const bool capture = config.getBool("video", "capture", true);
		const bool video = event.videoOffered && (capture || config.getBool("video", "display", true));
		params->enableVideo(video);
		params->enableCamera(video && capture);
		params->setVideoDirection(!video ? MediaDirection::Inactive
		                          : capture ? MediaDirection::SendRecv
		                                    : MediaDirection::RecvOnly);
		auto call = mCore.makeCall(Call::Dir::Incoming, remote, params);
		if (!call) {
			mPost([id = event.call](Calls &calls) { calls.decline(id, 486); });
			return;
		}
		Entry entry{call, event.account, std::make_shared<media::AudioControls>()};
		applyControls(*call, *entry.controls);
		call->priv()->control = std::make_shared<Control>(*this, event.call, entry.controls);
		if (event.videoOffered) {
			// What the caller offers shows before the answer.
			auto remote = std::make_shared<CallParams>();
			// Both directions are assumed, as the event is only asked whether video is offered;
			// refreshNegotiated later puts the negotiated direction in its place.
			remote->enableVideo(true);
			remote->setVideoDirection(MediaDirection::SendRecv);
			call->priv()->remoteParams = remote;
		}
		mCalls[event.call] = entry;
		// The new call is already in the map at this point. When it takes the place of the
		// replaced one, no ringing time is set.
		if (event.replaces && takeOver(event.replaces, call)) return;
		// Missed after the settings' time, as a call that rings here without an answer.
		const int timeout = std::clamp(mCore.config->getInt("sip", "inc_timeout", 30), 0, 3600);
		mPost([id = event.call, ms = uint32_t(timeout) * 1000](Calls &calls) { calls.ringFor(id, ms); });
		return;
	}
	auto it = mCalls.find(event.call);
	if (it == mCalls.end()) return;
	auto call = it->second.call.lock();
	if (!call || !call->priv()->alive()) {
		// The call is gone or already finished on the core's side, so there is nobody to tell, but
		// an Ended event still has to remove the entry.
		if (event.kind == CallEvent::Kind::Ended) mCalls.erase(it);
		return;
	}
	auto *d = call->priv();
	if (it->second.referredBy) followReferral(it->second.referredBy, event);
	switch (event.kind) {
		case CallEvent::Kind::Incoming:
			break;
		case CallEvent::Kind::Transfer:
			transferred(event.call, call, event);
			break;
		case CallEvent::Kind::Referred:
			referred(event.call, call, event);
			break;
		case CallEvent::Kind::Progress:
			// Moves on only from the state just before, so a progress event that arrives after
			// ringing does not take the call back.
			if (d->state == Call::State::OutgoingInit)
				d->setState(Call::State::OutgoingProgress, "Outgoing call in progress");
			break;
		case CallEvent::Kind::Ringing:
			if (d->state == Call::State::OutgoingInit || d->state == Call::State::OutgoingProgress)
				d->setState(Call::State::OutgoingRinging, "Remote ringing");
			break;
		case CallEvent::Kind::EarlyMedia:
			if (d->dir == Call::Dir::Outgoing && d->state != Call::State::OutgoingEarlyMedia)
				d->setState(Call::State::OutgoingEarlyMedia, "Early media");
			else if (d->dir == Call::Dir::Incoming && d->state == Call::State::IncomingReceived)
				d->setState(Call::State::IncomingEarlyMedia, "Incoming call early media");
			break;
		case CallEvent::Kind::Connected:
			connected(call, event);
			break;
		case CallEvent::Kind::Updated:
			updated(call, event);
			break;
		case CallEvent::Kind::Ended:
			// Erased before the call is finished, so that code reached from finishCall no longer
			// finds it in the map. The iterator is not valid after this; the local shared pointer
			// keeps the call itself alive.
			mCalls.erase(it);
			ended(call, event);
			break;
		case CallEvent::Kind::Stats:
			stats(call, event);
			break;
		case CallEvent::Kind::Dtmf: {
			const char digit = event.digit;
			d->notify([digit](CallListener &l, const std::shared_ptr<Call> &c) { l.onDtmfReceived(c, digit); });
			mCore.notify(
			    [call, digit](CoreListener &l, const std::shared_ptr<Core> &c) { l.onDtmfReceived(c, call, digit); });
			break;
		}
	}
}

namespace {

// Whether the encryption shown changed.
bool refreshNegotiated(Call::Private &d, const CallEvent &event) {
	const MediaEncryption before = d.negotiatedEncryption;
	d.negotiatedEncryption = event.encrypted ? MediaEncryption::Srtp : MediaEncryption::None;
	if (!event.codec.empty())
		d.audioCodec = std::make_shared<const PayloadType>(event.codec, int(event.clockRate), int(event.channels));
	// The peer's side of the video, as it bears on it: what we receive it sends.
	const MediaDirection peer = event.videoSends && event.videoReceives ? MediaDirection::SendRecv
	                            : event.videoReceives                   ? MediaDirection::SendOnly
	                            : event.videoSends                      ? MediaDirection::RecvOnly
	                                                                    : MediaDirection::Inactive;
	// Our side is the mirror of the peer's above: sending without receiving is SendOnly here and
	// RecvOnly in the remote parameters.
	d.negotiatedVideo = event.video;
	d.negotiatedVideoDirection = !event.video                              ? MediaDirection::Inactive
	                             : event.videoSends && event.videoReceives ? MediaDirection::SendRecv
	                             : event.videoSends                        ? MediaDirection::SendOnly
	                             : event.videoReceives                     ? MediaDirection::RecvOnly
	                                                                       : MediaDirection::Inactive;
	// Changed on a clone, so that parameters handed out earlier do not change under their reader.
	auto remote = d.remoteParams ? d.remoteParams->clone() : std::make_shared<CallParams>();
	remote->enableVideo(event.video);
	remote->setVideoDirection(event.video ? peer : MediaDirection::Inactive);
	remote->setMediaEncryption(d.negotiatedEncryption);
	d.remoteParams = remote;
	d.refreshCurrentParams();
	return before != d.negotiatedEncryption;
}

void tellEncryption(Core::Private &core, const std::shared_ptr<Call> &call, bool on) {
	call->priv()->notify(
	    [on](CallListener &l, const std::shared_ptr<Call> &c) { l.onEncryptionChanged(c, on, std::string()); });
	core.notify([call, on](CoreListener &l, const std::shared_ptr<Core> &c) {
		l.onCallEncryptionChanged(c, call, on, std::string());
	});
}

} // namespace

void CoreCalls::connected(const std::shared_ptr<Call> &call, const CallEvent &event) {
	auto *d = call->priv();
	// connectedAtMs is negative until the call connects, so a second Connected event is taken as
	// an update and the call is not told as connected twice.
	if (d->connectedAtMs >= 0) return updated(call, event);
	// Comes before the state changes, so that a listener reading the call at Connected finds the
	// negotiated codec, encryption and video.
	refreshNegotiated(*d, event);
	d->markConnected();
	d->setState(Call::State::Connected, "Connected");
	// Told either way: plain RTP must not go on showing the encryption the settings asked for.
	tellEncryption(mCore, call, event.encrypted);
	if (event.heldByPeer) d->setState(Call::State::PausedByRemote, "Paused by remote");
	else d->setState(Call::State::StreamsRunning, "Streams running");
}

void CoreCalls::updated(const std::shared_ptr<Call> &call, const CallEvent &event) {
	auto *d = call->priv();
	// The call has video now, as the policy took it: its own parameters say so.
	if (event.videoTaken && (!d->params || !d->params->videoEnabled()))
		d->takeVideo(mCore.peerVideoPolicy().value_or(MediaDirection::RecvOnly));
	if (refreshNegotiated(*d, event)) tellEncryption(mCore, call, event.encrypted);
	Call::State next = Call::State::StreamsRunning;
	// Our own hold outranks the peer's: a call held at both ends shows as Paused.
	if (event.heldHere) next = Call::State::Paused;
	else if (event.heldByPeer) next = Call::State::PausedByRemote;
	if (event.byPeer && d->state == Call::State::StreamsRunning && next == Call::State::StreamsRunning) {
		// The peer changed the call (its video, its codec...): told as an update by the remote, after which the
		// streams run again with what it settled.
		d->setState(Call::State::UpdatedByRemote, "Updated by remote");
		d->setState(Call::State::StreamsRunning, "Streams running");
		return;
	}
	if (d->state == next) return;
	// Our own hold stays ours: the peer's resume does not lift it.
	if (d->state == Call::State::Paused && next != Call::State::StreamsRunning && !event.heldHere) return;
	d->setState(next, next == Call::State::Paused           ? "Paused"
	                  : next == Call::State::PausedByRemote ? "Paused by remote"
	                                                        : "Streams running");
}

// An incoming call counts as Success unless it was missed. An outgoing one that never connected is
// Declined when the peer was busy or declined, and Aborted for other reasons; once connected it
// ends as Success, even if it failed later.
void CoreCalls::ended(const std::shared_ptr<Call> &call, const CallEvent &event) {
	auto *d = call->priv();
	Call::Status status = Call::Status::Success;
	if (d->dir == Call::Dir::Incoming) {
		if (event.missed) status = Call::Status::Missed;
	} else if (d->connectedAtMs < 0) {
		status = event.reason == Reason::Busy || event.reason == Reason::Declined ? Call::Status::Declined
		                                                                          : Call::Status::Aborted;
	}
	std::shared_ptr<ErrorInfo> info;
	// A plain hang-up without failure or reason leaves info null, so no error details are made up
	// for it.
	if (event.failed || event.reason != Reason::None) {
		info = std::make_shared<ErrorInfo>();
		info->set("SIP", event.reason, event.code, event.phrase, "");
	}
	mCore.finishCall(call, status, event.reason, info, event.failed ? Call::State::Error : Call::State::End);
}

void CoreCalls::stats(const std::shared_ptr<Call> &call, const CallEvent &event) {
	auto *d = call->priv();
	const auto &s = event.stats;
	CallStats::Values values;
	values.type = StreamType::Audio;
	values.uploadBandwidth = s.uploadKbps;
	values.downloadBandwidth = s.downloadKbps;
	values.senderLossRate = s.senderLossPercent;
	values.receiverLossRate = s.receiverLossPercent;
	values.jitterBufferSizeMs = s.jitterBufferMs;
	values.interarrivalJitterMs = s.jitterMs;
	values.roundTripDelayMs = s.roundTripMs;
	values.decryptionFailures = event.decryptionFailures;
	d->audioStats = std::make_shared<CallStats>(values);
	// A negative quality is not taken over, so the last value stays.
	if (s.quality >= 0) d->quality = s.quality;
	std::vector<std::shared_ptr<const CallStats>> reports{d->audioStats};
	if (event.hasVideoStats) {
		const auto &v = event.videoStats;
		CallStats::Values video;
		video.type = StreamType::Video;
		video.uploadBandwidth = v.uploadKbps;
		video.downloadBandwidth = v.downloadKbps;
		video.senderLossRate = v.senderLossPercent;
		video.receiverLossRate = v.receiverLossPercent;
		d->videoStats = std::make_shared<CallStats>(video);
		d->videoSentSize = {v.sentWidth, v.sentHeight};
		d->videoReceivedSize = {v.receivedWidth, v.receivedHeight};
		d->videoSentFps = v.sentFps;
		d->videoReceivedFps = v.receivedFps;
		d->refreshCurrentParams();
		reports.push_back(d->videoStats);
	} else if (d->videoStats) {
		// The video has left the call, so its last figures must not go on showing. This runs once,
		// as videoStats is null at the next report.
		d->videoStats = nullptr;
		d->videoSentSize = d->videoReceivedSize = {0, 0};
		d->videoSentFps = d->videoReceivedFps = 0;
		d->refreshCurrentParams();
	}
	for (const auto &report : reports) {
		auto stats = report;
		d->notify([stats](CallListener &l, const std::shared_ptr<Call> &c) { l.onStatsUpdated(c, stats); });
		mCore.notify(
		    [call, stats](CoreListener &l, const std::shared_ptr<Core> &c) { l.onCallStatsUpdated(c, call, stats); });
	}
}

void CoreCalls::endCallsOf(uint64_t accountId, Reason reason, const std::string &message) {
	// The ids are gathered first because apply erases entries from mCalls, which would break a
	// walk over the map itself.
	std::vector<uint64_t> ids;
	for (const auto &[id, entry] : mCalls)
		if (entry.account == accountId) ids.push_back(id);
	for (uint64_t id : ids) {
		CallEvent event;
		event.kind = CallEvent::Kind::Ended;
		event.call = id;
		event.failed = true;
		event.reason = reason;
		event.phrase = message;
		// The loop thread is told to hang up, and the end is applied here at once without waiting
		// for it. An Ended event that comes back afterwards finds no entry.
		mPost([id](Calls &calls) { calls.hangUp(id); });
		apply(event, {});
	}
}

} // namespace kestrova::detail::net
