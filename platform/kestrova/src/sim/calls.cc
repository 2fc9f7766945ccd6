// The remote parties of calls: how they answer, what they do during a call, and the demo service's parties.
#include "../private.hh"
#include "kestrova/sim.hh"
#include "parties.hh"

namespace kestrova::sim {

const char *const DemoEcho = "echo";
const char *const DemoBusy = "busy";
const char *const DemoNoAnswer = "noanswer";
const char *const DemoCallBack = "callback";

namespace {

void checkThread(const std::shared_ptr<Call> &call) {
	call->priv()->checkThread(__PRETTY_FUNCTION__);
}

// Still the same ringing call: neither answered nor ended meanwhile.
bool stillRinging(const std::shared_ptr<Call> &call) {
	const auto state = call->getState();
	return state == Call::State::OutgoingInit || state == Call::State::OutgoingProgress ||
	       state == Call::State::OutgoingRinging;
}

void ring(const std::shared_ptr<Call> &call) {
	if (!stillRinging(call)) return;
	call->priv()->setState(Call::State::OutgoingProgress, "Outgoing call in progress");
	call->priv()->setState(Call::State::OutgoingRinging, "Remote ringing");
}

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
		default:
			info->set("SIP", reason, 500, "Server Internal Error", "");
	}
	return info;
}

void fail(const std::shared_ptr<Core> &core, const std::shared_ptr<Call> &call, Reason reason) {
	core->priv()->finishCall(call, failedStatus(*call, reason), reason, sipError(reason), Call::State::Error);
}

} // namespace

namespace detail {

void answerOutgoingCall(const std::shared_ptr<Core> &core, const std::shared_ptr<Call> &call) {
	if (joinHostedMeeting(core, call)) return;
	auto remote = call->getRemoteAddress();
	const DemoParty demo = remote ? demoParty(*remote) : DemoParty::None;
	const CallAnswer answer = remote ? callAnswerFor(*remote) : CallAnswer::Ring;
	using std::chrono::milliseconds;
	switch (demo) {
		case DemoParty::Echo:
			call->priv()->echo = true;
			core->priv()->post([call]() { ring(call); });
			schedule(core, milliseconds(1000), [call]() {
				if (stillRinging(call)) call->priv()->startStreams(true);
			});
			return;
		case DemoParty::Busy:
			core->priv()->post([call]() {
				if (stillRinging(call)) call->priv()->setState(Call::State::OutgoingProgress, "Outgoing call in progress");
			});
			schedule(core, milliseconds(500), [core, call]() {
				if (stillRinging(call)) fail(core, call, Reason::Busy);
			});
			return;
		case DemoParty::CallBack:
			core->priv()->post([call]() { ring(call); });
			schedule(core, milliseconds(2000), [core, call]() {
				if (!stillRinging(call)) return;
				fail(core, call, Reason::Declined);
				const std::string from = call->getRemoteAddress()->asStringUriOnly();
				schedule(core, milliseconds(3000), [core, from]() {
					if (auto back = receiveCall(core, from)) back->priv()->echo = true;
				});
			});
			return;
		case DemoParty::NoAnswer:
		case DemoParty::None:
			break;
	}
	switch (answer) {
		case CallAnswer::Answer:
			core->priv()->post([call]() {
				if (!stillRinging(call)) return;
				ring(call);
				call->priv()->startStreams(true);
			});
			break;
		case CallAnswer::Decline:
		case CallAnswer::Busy:
			core->priv()->post([core, call, answer]() {
				if (stillRinging(call)) fail(core, call, answer == CallAnswer::Busy ? Reason::Busy : Reason::Declined);
			});
			break;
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

void failCall(const std::shared_ptr<Core> &core, const std::shared_ptr<Call> &call, Reason reason) {
	KESTROVA_CHECK_THREAD(core->priv()->affinity);
	fail(core, call, reason);
}

void pauseByRemote(const std::shared_ptr<Call> &call, bool paused) {
	checkThread(call);
	auto *d = call->priv();
	if (paused && d->state == Call::State::StreamsRunning) d->setState(Call::State::PausedByRemote, "Paused by remote");
	else if (!paused && d->state == Call::State::PausedByRemote) d->startStreams(false);
}

void setCallParams(const std::shared_ptr<Call> &call, const std::shared_ptr<const CallParams> &params) {
	checkThread(call);
	call->priv()->params = params ? params->clone() : nullptr;
}

void setRemoteParams(const std::shared_ptr<Call> &call, const std::shared_ptr<const CallParams> &params) {
	checkThread(call);
	call->priv()->remoteParams = params ? params->clone() : nullptr;
	if (call->priv()->currentParams) call->priv()->refreshCurrentParams();
}

void setRemoteRecording(const std::shared_ptr<Call> &call, bool recording) {
	checkThread(call);
	auto *d = call->priv();
	if (d->remoteRecording == recording) return;
	d->remoteRecording = recording;
	auto remote = d->remoteParams ? d->remoteParams->clone() : std::make_shared<CallParams>();
	kestrova::detail::CallParamsAccess::setRecording(*remote, recording);
	d->remoteParams = remote;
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
	if (!core) return;
	call->priv()->notify([dtmf](CallListener &l, const std::shared_ptr<Call> &c) { l.onDtmfReceived(c, dtmf); });
	core->priv()->notify([call, dtmf](CoreListener &l, const std::shared_ptr<Core> &c) { l.onDtmfReceived(c, call, dtmf); });
}

std::string sentDtmfs(const std::shared_ptr<Call> &call) {
	checkThread(call);
	return call->priv()->sentDtmfs;
}

std::string remoteAuthenticationToken(const std::shared_ptr<Call> &call) {
	checkThread(call);
	return call->priv()->remoteToken;
}

void setZrtpCacheMismatch(const std::shared_ptr<Call> &call, bool mismatch) {
	checkThread(call);
	call->priv()->cacheMismatch = mismatch;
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

std::pair<std::string, int> lastContactSearch(const std::shared_ptr<Core> &core) {
	KESTROVA_CHECK_THREAD(core->priv()->affinity);
	return core->priv()->lastContactSearch;
}

std::vector<std::pair<char, int>> playedTones(const std::shared_ptr<Core> &core) {
	KESTROVA_CHECK_THREAD(core->priv()->affinity);
	return core->priv()->playedTones;
}

} // namespace kestrova::sim
