// The network back end: registrars of the domains the simulated service does not serve.
#include "../backend.hh"
#include "../private.hh"

namespace kestrova::detail {
namespace {

// No SIP stack yet: every registration fails as it did before there was a network side.
class NetworkBackend final : public Backend {
public:
	explicit NetworkBackend(Core::Private &core) : mCore(core) {
	}
	bool serves(const std::string &) const override {
		return true;
	}
	void registerAccount(const std::shared_ptr<Account> &account) override {
		account->priv()->error = Reason::TemporarilyUnavailable;
		account->priv()->setState(account, RegistrationState::Failed, "Service Unavailable");
	}
	void accountRemoved(const std::shared_ptr<Account> &account) override {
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
	Core::Private &mCore;
};

} // namespace

std::unique_ptr<Backend> makeNetworkBackend(Core::Private &core) {
	return std::make_unique<NetworkBackend>(core);
}

} // namespace kestrova::detail
