#pragma once

#include <QString>
#include <kestrova/kestrova.hh>
#include <kestrova/sim.hh>

#include "model/core/CoreFixture.hpp"
#include "model/core/CoreModel.hpp"
#include "model/setting/SettingsModel.hpp"

namespace kvtest {

// On the SDK thread: adds an account with that identity (or finds it) and makes it the default one, in the
// given registration state; the registrar reports the state as it would.
inline std::shared_ptr<kestrova::Account>
useDefaultAccount(const std::string &identity, kestrova::RegistrationState state = kestrova::RegistrationState::Ok) {
	auto core = CoreModel::instance()->getCore();
	auto address = kestrova::Address::parse(identity);
	std::shared_ptr<kestrova::Account> account;
	for (const auto &existing : core->getAccountList())
		if (existing->getParams()->getIdentityAddress()->weakEqual(address)) account = existing;
	if (!account) {
		auto params = core->createAccountParams();
		params->setIdentityAddress(address);
		params->setConferenceFactoryAddress(kestrova::Address::parse("sip:conference-factory@" + address->getDomain()));
		account = core->createAccount(params);
		core->addAccount(account);
	}
	core->setDefaultAccount(account);
	kestrova::sim::setRegistrationState(account, state);
	return account;
}

// From the UI thread: starts the core owner with its settings store and "sip:me@example.org" as the default
// account, registered: where the call, conference and history cases begin.
inline void startCoreWithDefaultAccount() {
	startCore();
	onSdk([] {
		SettingsModel::create();
		useDefaultAccount("sip:me@example.org");
	});
}

// On the SDK thread: removes every account of the core.
inline void removeAccounts() {
	auto core = CoreModel::instance()->getCore();
	for (const auto &account : core->getAccountList())
		core->removeAccount(account);
}

} // namespace kvtest
