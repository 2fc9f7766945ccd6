// Calls placed with parameters, conferences and their invitations, meetings by address, local key-pad tones and
// sounds.
#include <algorithm>
#include <fstream>

#include "chat_store.hh"
#include "kestrova/chat_params.hh"
#include "kestrova/conference.hh"
#include "local_conference.hh"
#include "private.hh"

namespace kestrova {

int Conference::inviteParticipants(const std::list<std::shared_ptr<Address>> &addresses,
                                   const std::shared_ptr<const CallParams> &) {
	auto core = d->core.lock();
	if (!core) return -1;
	KESTROVA_CHECK_THREAD(core->priv()->affinity);
	if (addresses.empty()) return -1;
	if (d->local) return detail::refuseLocalInvitation(shared_from_this());
	for (const auto &address : addresses)
		if (!address || core->priv()->simulatedBackend().answerOf(*address) == detail::PartyAnswer::Refuse) return -1;
	for (const auto &address : addresses)
		d->inviteParty(address);
	return 0;
}

int Conference::addParticipants(const std::list<std::shared_ptr<Call>> &calls) {
	auto core = d->core.lock();
	if (!core) return -1;
	KESTROVA_CHECK_THREAD(core->priv()->affinity);
	if (calls.empty()) return -1;
	if (d->local) return detail::addLocalCalls(shared_from_this(), calls);
	// A conference on the server (it has a call of its own) takes the parties of established calls over: each is
	// referred to it and joins there, and its call with this side ends; kept, the calls would stand beside the
	// conference's own.
	const auto ownCall = d->call.lock();
	int result = 0;
	for (const auto &call : calls) {
		// A call the back end cannot take into a conference is left as it is.
		// The server's conference takes a network call over only by a transfer, which is not done here.
		if (!call || !call->priv()->alive() || !call->isConferenceAvailable() || call->priv()->control) {
			result = -1;
			continue;
		}
		if (call->priv()->conference.lock().get() == this || call == ownCall) continue;
		if (auto remote = call->getRemoteAddress())
			d->addParticipant(makeConferenceParticipant(shared_from_this(), remote, remote));
		if (ownCall && call->priv()->established()) {
			core->priv()->post([core, call]() {
				if (call->priv()->alive()) core->priv()->finishCall(call, Call::Status::Success);
			});
			continue;
		}
		call->priv()->conference = shared_from_this();
		// The call is invited again, into the conference: Updating, then its media flow again.
		if (call->priv()->established()) {
			call->priv()->setState(Call::State::Updating, "Updating call");
			core->priv()->post([call]() {
				if (call->priv()->state == Call::State::Updating) call->priv()->startStreams(false);
			});
		}
	}
	return result;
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
	// An account of the network's places its calls there; the others reach the simulated service.
	d->loadAccounts();
	auto account = params->getAccount() ? params->getAccount() : d->defaultAccount;
	detail::Backend &carrier = account && account->getParams() ? d->backendFor(*account) : d->simulatedBackend();
	if (carrier.answerOf(*address) == detail::PartyAnswer::Refuse) {
		detail::sdkLog(LogLevel::Warning, "Call to " + address->asStringUriOnly() + " refused");
		return nullptr;
	}
	d->holdOtherCalls(nullptr);
	auto call = d->makeCall(Call::Dir::Outgoing, address, params);
	if (!call) return call;
	carrier.placeCall(call, account);
	return call;
}

void Core::setCallForwardAddress(const std::shared_ptr<const Address> &address) {
	KESTROVA_CHECK_THREAD(d->affinity);
	d->callForwardAddress = address ? address->clone() : nullptr;
}

std::shared_ptr<const Address> Core::getCallForwardAddress() const {
	KESTROVA_CHECK_THREAD(d->affinity);
	return d->callForwardAddress;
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
	auto params = conference && conference->getCurrentParams() ? conference->getCurrentParams()->clone()
	                                                           : std::make_shared<ConferenceParams>();
	if (d->chatUnavailable) detail::ConferenceParamsAccess::dropChatParams(*params);
	return params;
}

std::shared_ptr<Conference> Core::createConferenceWithParams(const std::shared_ptr<const ConferenceParams> &params) {
	KESTROVA_CHECK_THREAD(d->affinity);
	auto account = params ? params->getAccount() : nullptr;
	auto accountParams = account ? account->getParams() : nullptr;
	// Without a conference server, a network account's calls are mixed on this machine.
	const bool network = accountParams && &d->backendFor(*account) != &d->simulatedBackend();
	if (network && accountParams->getConferenceFactoryUri().empty())
		return detail::makeLocalConference(shared_from_this(), params, account);
	if (!accountParams || accountParams->getConferenceFactoryUri().empty()) {
		detail::sdkLog(LogLevel::Warning, "Cannot create a conference without an account's conference factory");
		return nullptr;
	}
	auto p = std::make_unique<Conference::Private>();
	p->core = shared_from_this();
	p->params = params->clone();
	p->state = Conference::State::CreationPending;
	auto identity = accountParams->getIdentityAddress();
	auto conference = std::make_shared<Conference>(std::move(p));
	conference->priv()->self = conference;
	conference->priv()->me =
	    makeConferenceParticipant(conference, identity, account->getContactAddress() ? account->getContactAddress() : identity);
	conference->priv()->me->priv()->admin = true; // its creator
	d->conferences.push_back(conference);
	// The conference server hosts it at an address of the factory's domain, and this side joins it with a call
	// of its own to that address, which the server answers.
	auto factory = Address::parse(accountParams->getConferenceFactoryUri());
	// A network account's server is its focus: the conference is that address, called as any other. Otherwise the
	// address is this conference's alone, in no run given again: the history keeps it and calls it back, and a
	// number counted from 1 in each run would name another conference there.
	auto address = network && factory ? factory->clone()
	                                  : Address::parse("sip:conference-" + detail::ChatStore::newId() + "@" +
	                                                   (factory ? factory->getDomain() : std::string("conference.invalid")));
	conference->priv()->address = address;
	auto callParams = createCallParams(nullptr);
	callParams->setAccount(account);
	callParams->enableVideo(params->videoEnabled());
	callParams->setVideoDirection(params->videoEnabled() ? MediaDirection::RecvOnly : MediaDirection::Inactive);
	auto call = d->makeCall(Call::Dir::Outgoing, address, callParams);
	if (call) {
		call->priv()->conference = conference;
		conference->priv()->call = call;
	}
	d->notify([conference](CoreListener &l, const std::shared_ptr<Core> &c) {
		l.onConferenceStateChanged(c, conference, Conference::State::CreationPending);
	});
	d->post([conference, call, network, account, core = shared_from_this()]() {
		conference->priv()->state = Conference::State::Created;
		core->priv()->notify([conference](CoreListener &l, const std::shared_ptr<Core> &c) {
			l.onConferenceStateChanged(c, conference, Conference::State::Created);
		});
		if (network) {
			if (call && call->priv()->alive()) core->priv()->backendFor(*account).placeCall(call, account);
			return;
		}
		if (call && call->priv()->alive()) {
			call->priv()->setState(Call::State::OutgoingProgress, "Outgoing call in progress");
			call->priv()->startStreams(true);
		}
		core->priv()->simulatedBackend().conferenceCreated(conference);
	});
	return conference;
}

std::shared_ptr<ConferenceInfo> Core::findConferenceInformationFromUri(const std::shared_ptr<const Address> &uri) const {
	KESTROVA_CHECK_THREAD(d->affinity);
	if (!uri) return nullptr;
	for (const auto &info : d->meetings())
		if (info->getUri() && info->getUri()->weakEqual(uri)) return info;
	return nullptr;
}

void Core::playDtmf(char dtmf, int durationMs) {
	KESTROVA_CHECK_THREAD(d->affinity);
	d->playedDtmfs.push_back(dtmf);
	d->playedTones.emplace_back(dtmf, durationMs);
}

int Core::playLocal(const std::string &path) {
	KESTROVA_CHECK_THREAD(d->affinity);
	std::ifstream file(path, std::ios::binary);
	if (!file.good()) {
		detail::sdkLog(LogLevel::Warning, "cannot play " + path + ": the file cannot be read");
		return -1;
	}
	d->playedFiles.push_back(path);
	return 0;
}

} // namespace kestrova
