// Calls placed with parameters, conferences and their invitations, meetings by address, local key-pad tones.
#include <algorithm>

#include "kestrova/chat_params.hh"
#include "kestrova/conference.hh"
#include "private.hh"
#include "sim/parties.hh"

namespace kestrova {

ParticipantDevice::ParticipantDevice(std::shared_ptr<const Address> address, std::string name)
    : mAddress(std::move(address)), mName(std::move(name)) {
}
std::shared_ptr<const Address> ParticipantDevice::getAddress() const {
	return mAddress;
}
const std::string &ParticipantDevice::getName() const {
	return mName;
}

Participant::Participant(std::unique_ptr<Private> p) : d(std::move(p)) {
}
Participant::~Participant() = default;
std::shared_ptr<const Address> Participant::getAddress() const {
	return d->address;
}
std::list<std::shared_ptr<ParticipantDevice>> Participant::getDevices() const {
	return {d->devices.begin(), d->devices.end()};
}
bool Participant::isAdmin() const {
	return d->admin;
}

static std::shared_ptr<Participant> makeParticipant(const std::shared_ptr<const Address> &address,
                                                    const std::shared_ptr<const Address> &device) {
	auto p = std::make_unique<Participant::Private>();
	p->address = address ? address->clone() : nullptr;
	if (device) p->devices.push_back(std::make_shared<ParticipantDevice>(device->clone(), device->getUsername()));
	return std::make_shared<Participant>(std::move(p));
}

Conference::Conference(std::unique_ptr<Private> p) : d(std::move(p)) {
}
Conference::~Conference() = default;
Conference::State Conference::getState() const {
	return d->state;
}
std::string Conference::getSubject() const {
	return d->params ? d->params->getSubject() : std::string();
}
std::shared_ptr<const ConferenceParams> Conference::getCurrentParams() const {
	return d->params;
}
std::shared_ptr<Participant> Conference::getMe() const {
	return d->me;
}
std::list<std::shared_ptr<Participant>> Conference::getParticipantList() const {
	return {d->participants.begin(), d->participants.end()};
}
std::shared_ptr<Core> Conference::getCore() const {
	return d->core.lock();
}
std::shared_ptr<ChatRoom> Conference::getChatRoom() const {
	return d->chatRoom;
}
bool Conference::getMicrophoneMuted() const {
	return d->microphoneMuted;
}
void Conference::setMicrophoneMuted(bool muted) {
	if (auto core = d->core.lock()) KESTROVA_CHECK_THREAD(core->priv()->affinity);
	d->microphoneMuted = muted;
}
int Conference::leave() {
	if (auto core = d->core.lock()) KESTROVA_CHECK_THREAD(core->priv()->affinity);
	if (!d->in) return -1;
	d->in = false;
	return 0;
}
int Conference::enter() {
	if (auto core = d->core.lock()) KESTROVA_CHECK_THREAD(core->priv()->affinity);
	if (d->in) return -1;
	d->in = true;
	return 0;
}
bool Conference::isIn() const {
	return d->in;
}
bool Conference::isRecording() const {
	return d->recording;
}

int Conference::inviteParticipants(const std::list<std::shared_ptr<Address>> &addresses,
                                   const std::shared_ptr<const CallParams> &) {
	auto core = d->core.lock();
	if (!core) return -1;
	KESTROVA_CHECK_THREAD(core->priv()->affinity);
	if (addresses.empty()) return -1;
	for (const auto &address : addresses)
		if (!address || sim::detail::callAnswerFor(*address) == sim::CallAnswer::Refuse) return -1;
	for (const auto &address : addresses)
		d->participants.push_back(makeParticipant(address, address));
	return 0;
}

int Conference::addParticipants(const std::list<std::shared_ptr<Call>> &calls) {
	auto core = d->core.lock();
	if (!core) return -1;
	KESTROVA_CHECK_THREAD(core->priv()->affinity);
	if (calls.empty()) return -1;
	int result = 0;
	for (const auto &call : calls) {
		if (!call || !call->priv()->alive()) {
			result = -1;
			continue;
		}
		if (call->priv()->conference.lock().get() == this) continue;
		call->priv()->conference = shared_from_this();
		if (auto remote = call->getRemoteAddress()) d->participants.push_back(makeParticipant(remote, remote));
	}
	return result;
}

ConferenceInfo::State ConferenceInfo::getState() const {
	return d->state;
}
void ConferenceInfo::setState(State state) {
	d->state = state;
}
std::shared_ptr<const Address> ConferenceInfo::getUri() const {
	return d->uri;
}
void ConferenceInfo::setUri(const std::shared_ptr<const Address> &uri) {
	d->uri = uri ? uri->clone() : nullptr;
}

std::shared_ptr<CallParams> Core::createCallParams(const std::shared_ptr<Call> &call) {
	KESTROVA_CHECK_THREAD(d->affinity);
	if (call && call->getParams()) return call->getParams()->clone();
	auto params = std::make_shared<CallParams>();
	params->setMediaEncryption(getMediaEncryption());
	params->setAccount(d->defaultAccount);
	params->setConferenceVideoLayout(getDefaultConferenceLayout());
	return params;
}

std::shared_ptr<Call> Core::inviteAddressWithParams(const std::shared_ptr<const Address> &address,
                                                    const std::shared_ptr<const CallParams> &params) {
	KESTROVA_CHECK_THREAD(d->affinity);
	if (!address || !params) return nullptr;
	if (sim::detail::callAnswerFor(*address) == sim::CallAnswer::Refuse) {
		detail::sdkLog(LogLevel::Warning, "Call to " + address->asStringUriOnly() + " refused");
		return nullptr;
	}
	auto call = d->makeCall(Call::Dir::Outgoing, address, params);
	if (call) sim::detail::answerOutgoingCall(shared_from_this(), call);
	return call;
}

std::shared_ptr<Call> Core::getCallByRemoteAddress2(const std::shared_ptr<const Address> &address) const {
	KESTROVA_CHECK_THREAD(d->affinity);
	if (!address) return nullptr;
	for (const auto &call : d->calls)
		if (call->getRemoteAddress() && call->getRemoteAddress()->weakEqual(address)) return call;
	return nullptr;
}

std::shared_ptr<ConferenceParams> Core::createConferenceParams(const std::shared_ptr<Conference> &conference) {
	KESTROVA_CHECK_THREAD(d->affinity);
	if (conference && conference->getCurrentParams()) return conference->getCurrentParams()->clone();
	return std::make_shared<ConferenceParams>();
}

std::shared_ptr<Conference> Core::createConferenceWithParams(const std::shared_ptr<const ConferenceParams> &params) {
	KESTROVA_CHECK_THREAD(d->affinity);
	auto account = params ? params->getAccount() : nullptr;
	auto accountParams = account ? account->getParams() : nullptr;
	if (!accountParams || accountParams->getConferenceFactoryUri().empty()) {
		detail::sdkLog(LogLevel::Warning, "Cannot create a conference without an account's conference factory");
		return nullptr;
	}
	auto p = std::make_unique<Conference::Private>();
	p->core = shared_from_this();
	p->params = params->clone();
	p->state = Conference::State::CreationPending;
	auto identity = accountParams->getIdentityAddress();
	p->me = makeParticipant(identity, account->getContactAddress() ? account->getContactAddress() : identity);
	p->me->priv()->admin = true; // the one who creates a conference administers it
	auto conference = std::make_shared<Conference>(std::move(p));
	d->conferences.push_back(conference);
	d->notify([conference](CoreListener &l, const std::shared_ptr<Core> &c) {
		l.onConferenceStateChanged(c, conference, Conference::State::CreationPending);
	});
	d->post([conference, core = shared_from_this()]() {
		conference->priv()->state = Conference::State::Created;
		core->priv()->notify([conference](CoreListener &l, const std::shared_ptr<Core> &c) {
			l.onConferenceStateChanged(c, conference, Conference::State::Created);
		});
	});
	return conference;
}

std::shared_ptr<ConferenceInfo> Core::findConferenceInformationFromUri(const std::shared_ptr<const Address> &uri) const {
	KESTROVA_CHECK_THREAD(d->affinity);
	if (!uri) return nullptr;
	for (const auto &info : d->conferenceInfos)
		if (info->getUri() && info->getUri()->weakEqual(uri)) return info;
	return nullptr;
}

void Core::playDtmf(char dtmf, int durationMs) {
	KESTROVA_CHECK_THREAD(d->affinity);
	d->playedDtmfs.push_back(dtmf);
	d->playedTones.emplace_back(dtmf, durationMs);
}

} // namespace kestrova
