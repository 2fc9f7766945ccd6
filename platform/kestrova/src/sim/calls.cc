// The remote parties of calls: how they answer, what they do during a call, and the demo service's parties.
#include "../private.hh"
#include "kestrova/sim.hh"
#include "parties.hh"

namespace kestrova::sim {

using detail::DemoParty;

const char *const DemoEcho = "echo";
const char *const DemoBusy = "busy";
const char *const DemoNoAnswer = "noanswer";
const char *const DemoCallBack = "callback";
const char *const DemoCallMe = "callme";
const char *const DemoVideoCall = "videocall";
const char *const DemoEarlyMedia = "earlymedia";
const char *const DemoHold = "hold";
const char *const DemoHangUp = "hangup";
const char *const DemoVideo = "video";
const char *const DemoRecorder = "recorder";
const char *const DemoMismatch = "mismatch";

namespace {

// Functions that take only a call check the thread through the call's private part. Those that
// take a core use KESTROVA_CHECK_THREAD with the core's affinity instead.
void checkThread(const std::shared_ptr<Call> &call) {
	call->priv()->checkThread(__PRETTY_FUNCTION__);
}

// Still the same ringing call: neither answered nor ended meanwhile.
bool stillRinging(const std::shared_ptr<Call> &call) {
	// Whatever answers or refuses an outgoing call later has to test this when it runs, not when
	// it is queued: the user may have hung up in between.
	const auto state = call->getState();
	return state == Call::State::OutgoingInit || state == Call::State::OutgoingProgress ||
	       state == Call::State::OutgoingRinging;
}

// Does nothing on a call that was answered or ended, so it can be posted without a test of its
// own. Listeners see progress before ringing.
void ring(const std::shared_ptr<Call> &call) {
	if (!stillRinging(call)) return;
	call->priv()->setState(Call::State::OutgoingProgress, "Outgoing call in progress");
	call->priv()->setState(Call::State::OutgoingRinging, "Remote ringing");
}

// The status the call's log keeps. An incoming call that fails counts as Missed whatever the
// reason. An outgoing one is Declined for Busy and Declined, and Aborted for the rest: a cancelled
// meeting, which fails with Gone, is Aborted.
Call::Status failedStatus(const Call &call, Reason reason) {
	if (call.getDir() == Call::Dir::Incoming) return Call::Status::Missed;
	return reason == Reason::Declined || reason == Reason::Busy ? Call::Status::Declined : Call::Status::Aborted;
}

std::shared_ptr<ErrorInfo> sipError(Reason reason) {
	auto info = std::make_shared<ErrorInfo>();
	switch (reason) {
		case Reason::Busy:
			info->set("SIP", reason, 486, "Busy Here", "");
			break;
		case Reason::Declined:
			info->set("SIP", reason, 603, "Decline", "");
			break;
		case Reason::NotFound:
			info->set("SIP", reason, 404, "Not Found", "");
			break;
		case Reason::NotAnswered:
			info->set("SIP", reason, 408, "Request Timeout", "");
			break;
		case Reason::Gone:
			info->set("SIP", reason, 410, "Gone", "");
			break;
		// A reason without a case of its own gets the general code 500, but the info still carries
		// the reason it was given.
		default:
			info->set("SIP", reason, 500, "Server Internal Error", "");
	}
	return info;
}

// Derives the log's status and the SIP error from the one reason, so that the two agree. An
// outgoing call failed with Busy ends in State::Error with status Declined and code 486.
void fail(const std::shared_ptr<Core> &core, const std::shared_ptr<Call> &call, Reason reason) {
	core->priv()->finishCall(call, failedStatus(*call, reason), reason, sipError(reason), Call::State::Error);
}

bool incomingRinging(const std::shared_ptr<Call> &call) {
	const auto state = call->getState();
	return state == Call::State::IncomingReceived || state == Call::State::IncomingEarlyMedia;
}

// Runs fn after delay, and again every period after that, while the call lives.
void every(const std::shared_ptr<Core> &core,
           const std::shared_ptr<Call> &call,
           std::chrono::milliseconds delay,
           std::chrono::milliseconds period,
           std::function<void(const std::shared_ptr<Call> &)> fn) {
	// Held weakly, so that a pending tick keeps neither the call nor the core alive.
	std::weak_ptr<Call> weak = call;
	std::weak_ptr<Core> weakCore = core;
	schedule(core, delay, [weak, weakCore, period, fn]() {
		auto call = weak.lock();
		auto core = weakCore.lock();
		// Returning without scheduling again is what ends the chain: there is no timer to cancel
		// when the call ends.
		if (!call || !core || !call->priv()->alive()) return;
		fn(call);
		// Asked again because fn may itself have ended the call. From here on the delay is the
		// period: with 5 s for both, fn runs at 5, 10, 15 s and so on.
		if (call->priv()->alive()) every(core, call, period, period, fn);
	});
}

// The remote party's new offer in a call whose media flow: UpdatedByRemote, then StreamsRunning with what it
// offers. A video it adds to a call that has none is taken as the core's video policy says, as over the network.
void remoteUpdate(const std::shared_ptr<Call> &call, std::shared_ptr<CallParams> remote) {
	auto *d = call->priv();
	// Only a direction in which the remote sends counts as an offer. RecvOnly and Inactive, which
	// the Video party uses with its camera off, do not.
	const bool offersVideo = remote->videoEnabled() && (remote->getVideoDirection() == MediaDirection::SendRecv ||
	                                                    remote->getVideoDirection() == MediaDirection::SendOnly);
	auto core = d->core.lock();
	// A call with no parameters counts as one without video. When the policy gives no direction,
	// this side's parameters stay as they are and only the remote's change.
	if (offersVideo && core && (!d->params || !d->params->videoEnabled()))
		if (const auto direction = core->priv()->peerVideoPolicy()) d->takeVideo(*direction);
	// Stored before the state changes, so that a listener told of UpdatedByRemote already finds
	// the new offer.
	d->remoteParams = std::move(remote);
	d->setState(Call::State::UpdatedByRemote, "Updated by remote");
	// The argument is false wherever media that already ran go on, here and on resuming, and true
	// only where a call is first answered.
	d->startStreams(false);
}

// A demo party calls the user: the call plays back once answered, and rings until answered or declined, or until
// its caller gives up.
std::shared_ptr<Call> callUser(const std::shared_ptr<Core> &core, const std::string &from, bool video, bool earlyMedia) {
	// Without a call from receiveCall there is nothing to prepare, and the caller gets null.
	auto call = receiveCall(core, from);
	if (!call) return nullptr;
	auto *d = call->priv();
	d->echo = true;
	if (video) {
		auto offer = std::make_shared<CallParams>();
		offer->enableVideo(true);
		offer->setVideoDirection(MediaDirection::SendRecv);
		d->remoteParams = offer;
		// The parameters are replaced by a changed clone, not edited in place, so whoever holds
		// the earlier object sees it unchanged.
		auto own = d->params->clone();
		own->enableVideo(true);
		d->params = own;
	}
	if (earlyMedia)
		core->priv()->post([call]() {
			// Tested when the posted task runs: a call answered or declined before then must not
			// be put back to ringing.
			if (call->getState() == Call::State::IncomingReceived)
				call->priv()->setState(Call::State::IncomingEarlyMedia, "Incoming call early media");
		});
	std::weak_ptr<Call> weak = call;
	// The timer is not cancelled when the user answers. It runs anyway and finds the call no
	// longer ringing, or gone, and then does nothing.
	schedule(core, std::chrono::milliseconds(IncomingRingMs), [core, weak]() {
		if (auto call = weak.lock(); call && incomingRinging(call))
			core->priv()->finishCall(call, Call::Status::Missed, Reason::NotAnswered);
	});
	return call;
}

// What a party that answers does once the media flow.
void actAfterAnswer(const std::shared_ptr<Core> &core, const std::shared_ptr<Call> &call, DemoParty party) {
	using std::chrono::milliseconds;
	using std::chrono::seconds;
	// Called right after startStreams, so the delays below count from the answer. Echo has no
	// case: its playing back was switched on before the call was answered.
	switch (party) {
		case DemoParty::Hold:
			// Each tick flips the state it finds: paused at 5 s, running again at 10 s, paused at
			// 15 s. In any other state, such as a pause by the user, the tick passes without
			// effect and the next one looks again.
			every(core, call, seconds(5), seconds(5), [](const std::shared_ptr<Call> &call) {
				const auto state = call->getState();
				if (state == Call::State::StreamsRunning) pauseByRemote(call, true);
				else if (state == Call::State::PausedByRemote) pauseByRemote(call, false);
			});
			break;
		case DemoParty::HangUp:
			// Alive is enough here, unlike for Hold: the party hangs up even while the call is
			// paused.
			schedule(core, seconds(5), [core, weak = std::weak_ptr<Call>(call)]() {
				if (auto call = weak.lock(); call && call->priv()->alive())
					core->priv()->finishCall(call, Call::Status::Success, Reason::None);
			});
			break;
		case DemoParty::Video:
			every(core, call, seconds(5), seconds(5), [](const std::shared_ptr<Call> &call) {
				auto *d = call->priv();
				// An update is only made while media flow, so a tick during a pause is skipped and
				// the camera keeps its setting.
				if (d->state != Call::State::StreamsRunning) return;
				auto remote = d->remoteParams ? d->remoteParams->clone() : std::make_shared<CallParams>();
				// The camera's setting is read back from the last offer, not kept in a variable.
				// prepareAnswer left it at SendRecv, so the first tick, at 5 s, turns it off and
				// the one at 10 s turns it on again.
				const bool on = remote->getVideoDirection() != MediaDirection::SendRecv;
				// Its camera off, it still takes what this side sends.
				const bool takes = d->params && d->params->videoEnabled() &&
				                   (d->params->getVideoDirection() == MediaDirection::SendRecv ||
				                    d->params->getVideoDirection() == MediaDirection::SendOnly);
				// Video stays enabled even with the camera off; only the direction tells whether
				// anything is sent. If this side sends, the party goes to RecvOnly, otherwise to
				// Inactive.
				remote->enableVideo(true);
				remote->setVideoDirection(on      ? MediaDirection::SendRecv
				                          : takes ? MediaDirection::RecvOnly
				                                  : MediaDirection::Inactive);
				remoteUpdate(call, remote);
			});
			break;
		case DemoParty::Recorder: {
			// Two separate timers: recording starts 3 s after the answer and stops at 13 s, so it
			// lasts ten seconds. Each looks for itself whether the call still lives.
			std::weak_ptr<Call> weak = call;
			schedule(core, seconds(3), [weak]() {
				if (auto call = weak.lock(); call && call->priv()->alive()) setRemoteRecording(call, true);
			});
			schedule(core, seconds(13), [weak]() {
				if (auto call = weak.lock(); call && call->priv()->alive()) setRemoteRecording(call, false);
			});
			break;
		}
		case DemoParty::Mismatch: {
			auto *d = call->priv();
			// Set on the field and not through setZrtpCacheMismatch, so no encryption change is
			// reported from here.
			d->cacheMismatch = true;
			// The code the party would read out is none of those offered.
			d->remoteTokens.remove(d->remoteToken);
			// The decoys are derived from the call's id and a counter. A call without a log uses
			// an empty id.
			const std::string id = d->log ? d->log->getCallId() : std::string();
			// Fills the list up to four codes. If three are left after the removal, one decoy is
			// added. The limit of 64 tries ends the loop should the derived codes keep colliding.
			for (int i = 0; d->remoteTokens.size() < 4 && i < 64; ++i) {
				const std::string decoy = kestrova::detail::shortAuthenticationString(id + "/other" + std::to_string(i));
				// A decoy must not be the party's real code, or one choice would be right after
				// all, nor this side's own code, nor one already in the list.
				if (decoy != d->remoteToken && decoy != d->localToken &&
				    std::find(d->remoteTokens.begin(), d->remoteTokens.end(), decoy) == d->remoteTokens.end())
					d->remoteTokens.push_back(decoy);
			}
			break;
		}
		default:
			break;
	}
}

// Before it answers, what the party offers: video, or ZRTP.
void prepareAnswer(const std::shared_ptr<Call> &call, DemoParty party) {
	// Has to run before startStreams(true), so that the media start with what is set here. Parties
	// other than Video and Mismatch leave both sides' parameters alone.
	auto *d = call->priv();
	if (party == DemoParty::Video) {
		auto own = d->params ? d->params->clone() : std::make_shared<CallParams>();
		// A call placed without video receives the party's picture but sends none. A call placed
		// with video keeps the direction the user chose.
		if (!own->videoEnabled()) {
			own->enableVideo(true);
			own->setVideoDirection(MediaDirection::RecvOnly);
		}
		d->params = own;
		auto answer = std::make_shared<CallParams>();
		answer->enableVideo(true);
		answer->setVideoDirection(MediaDirection::SendRecv);
		// The party answers with the encryption this side has, so that adding video does not
		// change it.
		answer->setMediaEncryption(own->getMediaEncryption());
		d->remoteParams = answer;
	} else if (party == DemoParty::Mismatch) {
		auto own = d->params ? d->params->clone() : std::make_shared<CallParams>();
		// ZRTP is set on both sides whatever the call was placed with, since this party is about
		// comparing codes.
		own->setMediaEncryption(MediaEncryption::Zrtp);
		d->params = own;
		auto answer = std::make_shared<CallParams>();
		answer->setMediaEncryption(MediaEncryption::Zrtp);
		d->remoteParams = answer;
	}
}

} // namespace

namespace detail {

// Decides once, when the call is placed, how its remote party will behave, and queues that
// behaviour. The order is: a hosted meeting, a cancelled meeting, a demo party, then the answer
// set for the address. The first that applies wins, so a demo party that returns below never looks
// at the address's own answer.
void answerOutgoingCall(const std::shared_ptr<Core> &core, const std::shared_ptr<Call> &call) {
	if (joinHostedMeeting(core, call)) return;
	auto remote = call->getRemoteAddress();
	if (remote && cancelledMeeting(*remote)) {
		// The server no longer hosts it: it says so as soon as it is asked.
		schedule(core, detail::demoDelay(std::chrono::milliseconds(500)), [core, call]() {
			// The call is never moved to ringing on this path. It fails with 410 while still in
			// the state it was placed in.
			if (stillRinging(call)) fail(core, call, Reason::Gone);
		});
		return;
	}
	// A call without a remote address is no demo party and simply rings.
	const DemoParty demo = remote ? demoParty(*remote) : DemoParty::None;
	const CallAnswer answer = remote ? callAnswerFor(*remote) : CallAnswer::Ring;
	using std::chrono::milliseconds;
	switch (demo) {
		case DemoParty::Echo:
		case DemoParty::Hold:
		case DemoParty::HangUp:
		case DemoParty::Video:
		case DemoParty::Recorder:
		case DemoParty::Mismatch:
			// Set before anything is queued, so playing back is already on when the media start.
			call->priv()->echo = true;
			core->priv()->post([call]() { ring(call); });
			// About a second of ringing, as adjusted by demoDelay, before the party picks up.
			schedule(core, detail::demoDelay(milliseconds(1000)), [core, call, demo]() {
				if (!stillRinging(call)) return;
				// The order matters: first what is offered, then the media, then what the party
				// does, whose timers count from the answer.
				prepareAnswer(call, demo);
				call->priv()->startStreams(true);
				actAfterAnswer(core, call, demo);
			});
			return;
		case DemoParty::CallMe:
		case DemoParty::VideoCall:
		case DemoParty::EarlyMedia:
			// These three refuse the user's call and then call back themselves. The refusal is
			// posted and not made at once, so the call is not ended inside this function.
			core->priv()->post([core, call, demo]() {
				if (!stillRinging(call)) return;
				fail(core, call, Reason::Declined);
				// Only the address goes on to the timer, as text: the refused call need not be
				// kept until the party calls back.
				const std::string from = call->getRemoteAddress()->asStringUriOnly();
				schedule(core, detail::demoDelay(milliseconds(1000)), [core, from, demo]() {
					// CallMe sets neither flag and so makes a plain audio call. The other two
					// differ from it by one flag each.
					callUser(core, from, demo == DemoParty::VideoCall, demo == DemoParty::EarlyMedia);
				});
			});
			return;
		case DemoParty::Busy:
			core->priv()->post([call]() {
				// Goes to progress but not to ringing: a busy party's phone does not ring before
				// the refusal.
				if (stillRinging(call)) call->priv()->setState(Call::State::OutgoingProgress, "Outgoing call in progress");
			});
			schedule(core, detail::demoDelay(milliseconds(500)), [core, call]() {
				if (stillRinging(call)) fail(core, call, Reason::Busy);
			});
			return;
		case DemoParty::CallBack:
			core->priv()->post([call]() { ring(call); });
			// Rings for 2 s, refuses, and calls back 3 s later: the new call comes about 5 s after
			// the first, before demoDelay changes the times.
			schedule(core, detail::demoDelay(milliseconds(2000)), [core, call]() {
				if (!stillRinging(call)) return;
				fail(core, call, Reason::Declined);
				const std::string from = call->getRemoteAddress()->asStringUriOnly();
				schedule(core, detail::demoDelay(milliseconds(3000)), [core, from]() { callUser(core, from, false, false); });
			});
			return;
		// These have no behaviour of their own here and take the answer set for the address.
		case DemoParty::NoAnswer:
		case DemoParty::None:
			break;
	}
	switch (answer) {
		case CallAnswer::Answer:
			core->priv()->post([call]() {
				// ring tests this too, but startStreams does not: without the test a call hung up
				// meanwhile would get media.
				if (!stillRinging(call)) return;
				ring(call);
				call->priv()->startStreams(true);
			});
			break;
		case CallAnswer::Decline:
		case CallAnswer::Busy:
			// Refused without ringing: the call fails straight from the state it is in when the
			// task runs.
			core->priv()->post([core, call, answer]() {
				if (stillRinging(call)) fail(core, call, answer == CallAnswer::Busy ? Reason::Busy : Reason::Declined);
			});
			break;
		// The call is left ringing: nothing scheduled here answers or ends it, so that is up to
		// the user or to a later failCall.
		default:
			core->priv()->post([call]() { ring(call); });
	}
}

} // namespace detail

void setCallVolumes(const std::shared_ptr<Call> &call, float recordDb, float playDb) {
	call->priv()->recordVolume = recordDb;
	call->priv()->playVolume = playDb;
	call->priv()->volumesScripted = true;
}

// Takes incoming calls as well as outgoing ones. For an incoming call the log says Missed whatever
// the reason, while the error info keeps the reason.
void failCall(const std::shared_ptr<Core> &core, const std::shared_ptr<Call> &call, Reason reason) {
	KESTROVA_CHECK_THREAD(core->priv()->affinity);
	fail(core, call, reason);
}

// Only the two matching transitions exist. Pausing needs running media and resuming needs a pause
// by the remote, so calling it twice with the same value changes nothing the second time.
void pauseByRemote(const std::shared_ptr<Call> &call, bool paused) {
	checkThread(call);
	auto *d = call->priv();
	if (paused && d->state == Call::State::StreamsRunning) d->setState(Call::State::PausedByRemote, "Paused by remote");
	else if (!paused && d->state == Call::State::PausedByRemote) d->startStreams(false);
}

// The clone keeps the caller's later changes out of the call. Null clears the parameters. No state
// changes and nobody is notified.
void setCallParams(const std::shared_ptr<Call> &call, const std::shared_ptr<const CallParams> &params) {
	checkThread(call);
	call->priv()->params = params ? params->clone() : nullptr;
}

// Plays a real update, with its states and the video policy, where setRemoteParams only swaps the
// stored parameters. Without parameters or running media it does nothing.
void updateByRemote(const std::shared_ptr<Call> &call, const std::shared_ptr<const CallParams> &params) {
	checkThread(call);
	if (!params || call->getState() != Call::State::StreamsRunning) return;
	remoteUpdate(call, params->clone());
}

void setRemoteParams(const std::shared_ptr<Call> &call, const std::shared_ptr<const CallParams> &params) {
	checkThread(call);
	call->priv()->remoteParams = params ? params->clone() : nullptr;
	// The current parameters exist only once they have been worked out for the call. Before that
	// there is nothing to refresh.
	if (call->priv()->currentParams) call->priv()->refreshCurrentParams();
}

void setRemoteRecording(const std::shared_ptr<Call> &call, bool recording) {
	checkThread(call);
	auto *d = call->priv();
	// Listeners hear only of a change, so repeating the same value is silent.
	if (d->remoteRecording == recording) return;
	d->remoteRecording = recording;
	// Starts from what the remote last offered, so that its video and encryption settings survive
	// the change.
	auto remote = d->remoteParams ? d->remoteParams->clone() : std::make_shared<CallParams>();
	kestrova::detail::CallParamsAccess::setRecording(*remote, recording);
	d->remoteParams = remote;
	// In a meeting, the remote side is the conference server: the meeting is being recorded.
	if (auto conference = call->getConference()) conference->priv()->recording = recording;
	// Comes last, so that a listener asking the call, its remote parameters or its meeting finds
	// the new value everywhere.
	d->notify([recording](CallListener &l, const std::shared_ptr<Call> &c) { l.onRemoteRecording(c, recording); });
}

void setCallQuality(const std::shared_ptr<Call> &call, float quality) {
	checkThread(call);
	call->priv()->quality = quality;
	call->priv()->qualityScripted = true;
}

void setCallStats(const std::shared_ptr<Call> &call, const CallStats::Values &values) {
	checkThread(call);
	auto *d = call->priv();
	d->statsScripted = true;
	(values.type == StreamType::Video ? d->videoValues : d->audioValues) = values;
	if (values.type == StreamType::Audio || values.type == StreamType::Video) {
		// Before the call is established the values are only stored; no report goes out from here.
		if (d->established()) d->reportStats();
		return;
	}
	// A stream the layer does not carry: reported once, as it came.
	auto stats = std::make_shared<const CallStats>(values);
	d->notify([stats](CallListener &l, const std::shared_ptr<Call> &c) { l.onStatsUpdated(c, stats); });
}

void receiveDtmf(const std::shared_ptr<Call> &call, char dtmf) {
	checkThread(call);
	auto core = call->getCore();
	// A call that has outlived its core tells nobody, not even its own listeners.
	if (!core) return;
	// The call's own listeners hear of the digit before the core's.
	call->priv()->notify([dtmf](CallListener &l, const std::shared_ptr<Call> &c) { l.onDtmfReceived(c, dtmf); });
	core->priv()->notify([call, dtmf](CoreListener &l, const std::shared_ptr<Core> &c) { l.onDtmfReceived(c, call, dtmf); });
}

std::string sentDtmfs(const std::shared_ptr<Call> &call) {
	checkThread(call);
	return call->priv()->sentDtmfs;
}

std::string transferTarget(const std::shared_ptr<Call> &call) {
	checkThread(call);
	const auto &target = call->priv()->transferTarget;
	// An empty string means that the call was not transferred to an address.
	return target ? target->asStringUriOnly() : std::string();
}

std::string remoteAuthenticationToken(const std::shared_ptr<Call> &call) {
	checkThread(call);
	return call->priv()->remoteToken;
}

namespace {
// The key exchange of an established ZRTP call reports the encryption again, with the call's code.
void reportEncryptionAgain(const std::shared_ptr<Call> &call) {
	auto *d = call->priv();
	const bool zrtp = d->currentParams && d->currentParams->getMediaEncryption() == MediaEncryption::Zrtp;
	auto core = call->getCore();
	// Nothing is reported before the call is established or when it does not use ZRTP. The callers
	// have stored their values by then, so those stay set without a notice.
	if (!d->established() || !zrtp || !core) return;
	// Copied, so that the call's listeners and the core's get the same code even if the first of
	// them changes it.
	const std::string token = d->localToken;
	d->notify([token](CallListener &l, const std::shared_ptr<Call> &c) { l.onEncryptionChanged(c, true, token); });
	core->priv()->notify([call, token](CoreListener &l, const std::shared_ptr<Core> &c) {
		l.onCallEncryptionChanged(c, call, true, token);
	});
}
} // namespace

// The offered list is stored as given. A list without the remote's code leaves the user no right
// choice, which is how the Mismatch party behaves.
void setAuthenticationTokens(const std::shared_ptr<Call> &call, const std::string &local, const std::string &remote,
                             const std::list<std::string> &offered) {
	checkThread(call);
	auto *d = call->priv();
	d->localToken = local;
	d->remoteToken = remote;
	d->remoteTokens = offered;
	// A verification applies to the codes it was made with, so new codes void it. This comes
	// before the report, so that listeners already see the call as unverified.
	d->tokenVerified = false;
	reportEncryptionAgain(call);
}

void setZrtpCacheMismatch(const std::shared_ptr<Call> &call, bool mismatch) {
	checkThread(call);
	auto *d = call->priv();
	d->cacheMismatch = mismatch;
	// A mismatching cache no longer vouches for the code.
	if (mismatch) d->tokenVerified = false;
	// Confirmations are kept by the remote's address in the core, so removing this one outlasts
	// the call. Calling again with mismatch false does not bring it back.
	if (auto c = call->getCore(); mismatch && c && d->remote) c->priv()->zrtpConfirmed.erase(d->remote->asStringUriOnly());
	// On a call whose keys are agreed, the key exchange that finds it out reports the encryption again.
	reportEncryptionAgain(call);
}

void setAudioCodec(const std::shared_ptr<Call> &call, const std::string &mimeType, int clockRate) {
	checkThread(call);
	call->priv()->audioCodec = std::make_shared<const PayloadType>(mimeType, clockRate);
	if (call->priv()->currentParams) call->priv()->refreshCurrentParams();
}

size_t callListenerCount(const std::shared_ptr<Call> &call) {
	checkThread(call);
	return call->priv()->listeners.size();
}

// This and the two functions below return copies: what the test holds does not follow later
// searches, forwards or tones.
std::pair<std::string, int> lastContactSearch(const std::shared_ptr<Core> &core) {
	KESTROVA_CHECK_THREAD(core->priv()->affinity);
	return core->priv()->lastContactSearch;
}

std::vector<std::string> forwardedCalls(const std::shared_ptr<Core> &core) {
	KESTROVA_CHECK_THREAD(core->priv()->affinity);
	return core->priv()->forwardedCalls;
}

std::vector<std::pair<char, int>> playedTones(const std::shared_ptr<Core> &core) {
	KESTROVA_CHECK_THREAD(core->priv()->affinity);
	return core->priv()->playedTones;
}

} // namespace kestrova::sim
