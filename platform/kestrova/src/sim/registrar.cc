// The simulated service behind the back-end seam: its registrars (the demo domain's, those a test scripted, and
// every domain while the service is told to answer for all of them), its parties, conference server and the
// provider's services.
#include "../backend.hh"
#include "../private.hh"
#include "kestrova/sim.hh"
#include "parties.hh"
#include "service.hh"

namespace kestrova::detail {
namespace {

// Translates between the back-end interface and the simulation: calls go to the Service singleton
// or to the functions of sim::detail, and their enums are turned into the back end's own. It keeps
// no state besides the reference to its core. Work that must not happen inside the caller's own
// call is posted or scheduled on the core, and methods that need a shared pointer to the core skip
// their work when it is already gone.
class SimulatedBackend final : public Backend {
public:
	explicit SimulatedBackend(Core::Private &core) : mCore(core) {
	}

	bool serves(const std::string &domain) const override {
		return sim::detail::Service::instance().servesDomain(domain, demoDomain());
	}

	// Derives a digest hash from the account's credentials, lets the service judge it and turns
	// the verdict into a registration state. In each branch p->error is written before setState,
	// so the reason is in place when the state changes. The account must have an identity address.
	void registerAccount(const std::shared_ptr<Account> &account) override {
		using Credentials = sim::detail::Service::Credentials;
		auto *p = account->priv();
		auto identity = p->params->getIdentityAddress();
		p->errorInfo = nullptr;
		auto info = account->findAuthInfo();
		// Without auth info ha1 stays empty, which the service refuses for a user it knows and for
		// a demo user.
		std::string ha1, authUser = identity->getUsername();
		if (info) {
			if (!info->getUserid().empty()) authUser = info->getUserid();
			ha1 = info->getHa1();
			// A stored HA1 wins over the password, which is hashed only when there is none. The
			// realm falls back to the domain: user id u1, no realm, domain example.org and
			// password p hash u1, example.org and p. A scripted registrar hashes with its domain
			// as realm, so another realm here does not match.
			if (ha1.empty() && !info->getPassword().empty())
				ha1 = digestHa1(authUser, info->getRealm().empty() ? info->getDomain() : info->getRealm(),
				                info->getPassword(), info->getAlgorithm());
		}
		switch (sim::detail::Service::instance().checkCredentials(identity->getDomain(), identity->getUsername(), ha1,
		                                                          info ? info->getAlgorithm() : std::string(),
		                                                          demoDomain(), authUser)) {
			case Credentials::Accepted:
				p->error = Reason::None;
				p->setState(account, RegistrationState::Ok, "Registration successful");
				break;
			case Credentials::Refused: {
				// The registrar's challenge: the core asks for the credentials of this identity.
				auto request = std::make_shared<AuthInfo>();
				request->setUsername(identity->getUsername());
				request->setDomain(identity->getDomain());
				request->setRealm(identity->getDomain());
				// The lambda holds its own reference to the request, which therefore lives as long
				// as the notification needs it. The listeners are notified before the account is
				// set to Failed.
				mCore.notify([request](CoreListener &l, const std::shared_ptr<Core> &core) {
					l.onAuthenticationRequested(core, request, AuthMethod::HttpDigest);
				});
				p->error = Reason::Forbidden;
				p->setState(account, RegistrationState::Failed, "Forbidden");
				break;
			}
			case Credentials::UnknownUser:
				p->error = Reason::NotFound;
				p->setState(account, RegistrationState::Failed, "Not Found");
				break;
			case Credentials::UnknownDomain:
				p->error = Reason::TemporarilyUnavailable;
				p->setState(account, RegistrationState::Failed, "Service Unavailable");
				break;
			case Credentials::Silent: {
				// Nothing comes back: the device gives up after its time-out, unless the account went meanwhile.
				std::weak_ptr<Account> weak = account;
				// Until the timer fires the state is left alone. The weak pointer keeps the timer
				// from prolonging the account's life, and the test for Progress keeps it from
				// overwriting a state reached meanwhile, such as one scripted with
				// setRegistrationState.
				sim::schedule(mCore.self.lock(),
				              sim::detail::demoDelay(std::chrono::milliseconds(sim::RegistrarTimeoutMs)), [weak]() {
					              auto held = weak.lock();
					              if (!held || held->getState() != RegistrationState::Progress) return;
					              held->priv()->error = Reason::NotAnswered;
					              held->priv()->setState(held, RegistrationState::Failed, "Request Timeout");
				              });
				break;
			}
		}
	}

	void accountRemoved(const std::shared_ptr<Account> &account) override {
		// From the next iterate: the registrar forgets the device (Cleared), a removed account that was already
		// unregistered is released (None), then the core's listeners hear of the removal.
		auto *core = &mCore;
		// The account is captured by shared pointer, since the listeners must still receive it
		// after the core has let it go. Its state is read when the task runs, not when the account
		// is removed. An account in Ok goes to Cleared, one in Cleared goes to None, and one in
		// None changes nothing; in all three cases onAccountRemoved follows.
		mCore.post([core, account] {
			auto *p = account->priv();
			if (p->state == RegistrationState::Cleared)
				p->setState(account, RegistrationState::None, "Account released");
			else if (p->state != RegistrationState::None)
				p->setState(account, RegistrationState::Cleared, "Unregistration done");
			core->notify(
			    [account](CoreListener &l, const std::shared_ptr<Core> &c) { l.onAccountRemoved(c, account); });
		});
	}

	// The setting is read again when the task runs: if registration was enabled in the meantime,
	// or the account is gone, nothing is changed.
	void registrationDisabled(const std::shared_ptr<Account> &account) override {
		std::weak_ptr<Account> weak = account;
		mCore.post([weak] {
			if (auto target = weak.lock(); target && !target->getParams()->registerEnabled())
				target->priv()->setState(target, RegistrationState::Cleared, "Unregistration done");
		});
	}

	void placeCall(const std::shared_ptr<Call> &call, const std::shared_ptr<Account> & /*account*/) override {
		if (auto core = mCore.self.lock()) sim::detail::answerOutgoingCall(core, call);
	}

	PartyAnswer answerOf(const Address &party) const override {
		return partyAnswer(sim::detail::callAnswerFor(party));
	}

	// Unlike answerOf, this also gives the ring time in milliseconds and tells an unknown address
	// from one that just rings.
	PartyOutcome outcomeOf(const Address &party) const override {
		const auto outcome = sim::detail::transferOutcomeFor(party);
		return {partyAnswer(outcome.answer), outcome.afterMs, outcome.notFound};
	}

	void dtmfSent(const std::shared_ptr<Call> &call, char digit) override {
		if (!call->priv()->echo) return;
		// The echo party sends the tone back.
		std::weak_ptr<Call> weak = call;
		// The call may end within the delay, so both its existence and alive() are checked before
		// the tone is sent back.
		mCore.schedule(sim::detail::demoDelay(std::chrono::milliseconds(300)), [weak, digit]() {
			if (auto held = weak.lock(); held && held->priv()->alive()) sim::receiveDtmf(held, digit);
		});
	}

	void conferenceCreated(const std::shared_ptr<Conference> &conference) override {
		if (auto core = mCore.self.lock()) sim::detail::animateDemoConference(core, conference);
	}

	void messageDelivered(const std::shared_ptr<ChatRoom> &room, const std::shared_ptr<ChatMessage> &message) override {
		if (auto core = mCore.self.lock()) sim::detail::answerChatMessage(core, room, message);
	}

	// The core holds the scripted value in another type, hence the cast. Created is returned after
	// the switch, so it also serves a value that matches no case.
	RoomCreation roomCreation() const override {
		switch (sim::ChatRoomCreation(mCore.chatRoomCreation)) {
			case sim::ChatRoomCreation::Created:
				break;
			case sim::ChatRoomCreation::Failed:
				return RoomCreation::Failed;
			case sim::ChatRoomCreation::Pending:
				return RoomCreation::Pending;
			case sim::ChatRoomCreation::Refused:
				return RoomCreation::Refused;
		}
		return RoomCreation::Created;
	}

	// Server, the normal course, is returned after the switch; the other two answers are given
	// without the conference server taking part.
	MeetingAnswer meetingAnswer() const override {
		switch (sim::detail::schedulerAnswer()) {
			case sim::SchedulerAnswer::Server:
				break;
			case sim::SchedulerAnswer::ReadyAtOnce:
				return MeetingAnswer::AtOnce;
			case sim::SchedulerAnswer::Error:
				return MeetingAnswer::Error;
		}
		return MeetingAnswer::Server;
	}

	bool hostMeeting(const std::shared_ptr<const Address> &factory,
	                 const std::shared_ptr<const Address> &organizer,
	                 const std::shared_ptr<ConferenceInfo> &info) override {
		return sim::detail::hostMeeting(mCore.self.lock(), factory, organizer, info);
	}

	bool cancelMeeting(const std::shared_ptr<const Address> &uri) override {
		return sim::detail::cancelMeeting(uri);
	}

	void meetingStored(const std::shared_ptr<const ConferenceInfo> &info) override {
		sim::detail::hostStoredMeeting(info);
	}

	void followPresence(const std::shared_ptr<Friend> &contact,
	                    const std::shared_ptr<const Address> &address) override {
		if (auto core = mCore.self.lock()) sim::detail::answerSubscription(core, contact, address);
	}

	// Null for an address that is no demo party. That includes a demo address with a scripted
	// answer, because demoParty reports None for it.
	std::shared_ptr<FriendDevice> knownDevice(const Address &identity) const override {
		if (sim::detail::demoParty(identity) == sim::detail::DemoParty::None) return nullptr;
		return sim::detail::demoPartyDevice(identity);
	}

	bool fetch(const std::string &uri, std::string &content, std::string &error) override {
		return sim::detail::Service::instance().fetch(uri, content, error);
	}

	// An empty optional means that nothing answered at that root. A feed with an empty version is
	// an answer too, and says that nothing newer is published.
	std::optional<ReleaseFeed> releaseFeed(const std::string &root) override {
		auto answer = sim::detail::Service::instance().releaseFeed(root);
		if (!answer) return std::nullopt;
		return ReleaseFeed{answer->error, answer->version, answer->url};
	}

	bool acceptLogUpload(const std::string &url, std::string &link) override {
		return sim::detail::Service::instance().acceptLogUpload(url, link);
	}

	bool logUploadsUnanswered() const override {
		return sim::detail::Service::instance().logUploadsUnanswered();
	}

	AccountManagerReply accountManagerAnswer(const AccountManagerRequest &request) override {
		return sim::detail::answerAccountManager(request);
	}

	std::vector<std::string> videoDevices() const override {
		return sim::detail::Service::instance().videoDevices();
	}

	std::vector<VideoCodec> videoCodecs() const override {
		std::vector<VideoCodec> codecs;
		// The fields are filled by position, so this order has to follow the declaration of
		// VideoCodec.
		for (const auto &spec : sim::detail::Service::instance().videoCodecs())
			codecs.push_back({spec.mimeType, spec.clockRate, spec.recvFmtp, spec.encoderDescription, spec.enabled});
		return codecs;
	}

	std::vector<std::shared_ptr<AudioDevice>> audioDevices() const override {
		return sim::detail::Service::instance().audioDevices();
	}

	int echoDelayMs() const override {
		return sim::detail::Service::instance().echoDelayMs();
	}

private:
	// Ring leaves the switch and shares the final return, which makes it the result for a value
	// without a case as well.
	static PartyAnswer partyAnswer(sim::CallAnswer answer) {
		switch (answer) {
			case sim::CallAnswer::Ring:
				break;
			case sim::CallAnswer::Answer:
				return PartyAnswer::Answer;
			case sim::CallAnswer::Decline:
				return PartyAnswer::Decline;
			case sim::CallAnswer::Busy:
				return PartyAnswer::Busy;
			case sim::CallAnswer::Refuse:
				return PartyAnswer::Refuse;
		}
		return PartyAnswer::Ring;
	}

	// Read from the configuration on each use, so a changed default_domain takes effect at the
	// next registration. If it comes back empty, the service treats no domain as the demo domain.
	// The demo parties do not follow this setting: demoParty compares with KESTROVA_SERVICE_DOMAIN
	// itself.
	std::string demoDomain() const {
		return mCore.config->getString("app", "default_domain", KESTROVA_SERVICE_DOMAIN);
	}

	// Not owned: the core's private part has to outlive this back end.
	Core::Private &mCore;
};

} // namespace

std::unique_ptr<Backend> makeSimulatedBackend(Core::Private &core) {
	return std::make_unique<SimulatedBackend>(core);
}

} // namespace kestrova::detail
