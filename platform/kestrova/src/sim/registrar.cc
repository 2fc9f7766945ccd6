// The simulated service's registrars, behind the back-end seam: the demo domain's, those a test scripted, and
// every domain while the service is told to answer for all of them.
#include "../backend.hh"
#include "../private.hh"
#include "kestrova/sim.hh"
#include "parties.hh"
#include "service.hh"

namespace kestrova::detail {
namespace {

class SimulatedBackend final : public Backend {
public:
	explicit SimulatedBackend(Core::Private &core) : mCore(core) {
	}

	bool serves(const std::string &domain) const override {
		return sim::detail::Service::instance().servesDomain(domain, demoDomain());
	}

	void registerAccount(const std::shared_ptr<Account> &account) override {
		using Credentials = sim::detail::Service::Credentials;
		auto *p = account->priv();
		auto identity = p->params->getIdentityAddress();
		p->errorInfo = nullptr;
		auto info = account->findAuthInfo();
		std::string ha1, authUser = identity->getUsername();
		if (info) {
			if (!info->getUserid().empty()) authUser = info->getUserid();
			ha1 = info->getHa1();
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

	void registrationDisabled(const std::shared_ptr<Account> &account) override {
		std::weak_ptr<Account> weak = account;
		mCore.post([weak] {
			if (auto target = weak.lock(); target && !target->getParams()->registerEnabled())
				target->priv()->setState(target, RegistrationState::Cleared, "Unregistration done");
		});
	}

private:
	std::string demoDomain() const {
		return mCore.config->getString("app", "default_domain", KESTROVA_SERVICE_DOMAIN);
	}

	Core::Private &mCore;
};

} // namespace

std::unique_ptr<Backend> makeSimulatedBackend(Core::Private &core) {
	return std::make_unique<SimulatedBackend>(core);
}

} // namespace kestrova::detail
