// The provider's account-manager services: requests sent to the service, its answers delivered from iterate.
#include <algorithm>

#include "kestrova/address.hh"
#include "kestrova/config.hh"
#include "kestrova/factory.hh"
#include "private.hh"

namespace kestrova {

// Builds account-manager requests and carries each one from submission to its listeners. The
// create methods of AccountManagerServices all go through make, which packs a type and a
// positional list of strings into this class. Nothing is sent until submit, which records the
// request in the core's state, gets the answer from the simulated backend at once, and posts a
// function that hands it to the listeners later. A request refers to its core only weakly, so it
// can outlive the core, and submitting it then does nothing.
class AccountManagerServicesRequest::Private {
public:
	std::weak_ptr<Core> core;
	Type type = Type::AccountCreationRequestToken;
	std::vector<std::string> arguments;
	std::vector<std::shared_ptr<AccountManagerServicesRequestListener>> listeners;
};

// Created on first use and kept by the core, so every submission made through one core is recorded
// in the same state object.
detail::AccountManagerState &Core::Private::accountManagerState() {
	if (!accountManager) accountManager = std::make_shared<detail::AccountManagerState>();
	return *accountManager;
}

AccountManagerServicesRequest::AccountManagerServicesRequest(std::unique_ptr<Private> p) : d(std::move(p)) {
}

// Defaulted here rather than where the class is declared, because destroying the private part
// needs Private to be a complete type.
AccountManagerServicesRequest::~AccountManagerServicesRequest() = default;

AccountManagerServicesRequest::Type AccountManagerServicesRequest::getType() const {
	return d->type;
}

void AccountManagerServicesRequest::addListener(const std::shared_ptr<AccountManagerServicesRequestListener> &listener) {
	// Null and already registered listeners are ignored. Without the duplicate check, a listener
	// added twice would get every answer twice.
	if (listener && std::find(d->listeners.begin(), d->listeners.end(), listener) == d->listeners.end())
		d->listeners.push_back(listener);
}

void AccountManagerServicesRequest::removeListener(
    const std::shared_ptr<AccountManagerServicesRequestListener> &listener) {
	d->listeners.erase(std::remove(d->listeners.begin(), d->listeners.end(), listener), d->listeners.end());
}

void AccountManagerServicesRequest::submit() {
	auto core = d->core.lock();
	// With the core gone there is no queue to answer from, so the call ends silently and no
	// listener hears of it, not even through onRequestError.
	if (!core) return;
	// This can only come after the lock, since the thread affinity is stored in the core.
	KESTROVA_CHECK_THREAD(core->priv()->affinity);
	auto &state = core->priv()->accountManagerState();
	// Each submit adds an entry and later posts its own answer, so submitting the same request
	// twice notifies the listeners twice.
	state.submitted.push_back({d->type, d->arguments});
	detail::sdkLog(LogLevel::Message, "Account manager request of type " + std::to_string(int(d->type)) + " submitted");
	// The answer is worked out here, with the configuration as it stands now; a change made
	// between submission and delivery has no effect on it.
	auto answer = core->priv()->simulatedBackend().accountManagerAnswer(
	    {d->type, d->arguments, core->getConfig()->getString("app", "default_domain", KESTROVA_SERVICE_DOMAIN),
	     core->getConfig()->getString("app", "account_site_host", KESTROVA_ACCOUNT_SITE_HOST),
	     Factory::get()->getDataDir()});
	// The request lives until its answer was delivered.
	auto self = shared_from_this();
	// Posting instead of calling the listeners directly means that submit returns before any of
	// them runs. The function captures the request and a copy of the answer but not the core, so a
	// waiting answer does not keep the core alive.
	core->priv()->post([self, answer] {
		// Copied at delivery, not at submission: a listener added after submit but before delivery
		// is still called. The copy also lets a callback add or remove listeners without upsetting
		// this loop; one removed by an earlier callback still gets this answer.
		auto snapshot = self->d->listeners;
		std::shared_ptr<const AccountManagerServicesRequest> request = self;
		for (const auto &listener : snapshot) {
			switch (answer.kind) {
				case detail::AccountManagerReply::Kind::Success:
					listener->onRequestSuccessful(request, answer.data);
					break;
				case detail::AccountManagerReply::Kind::Error: {
					// Stays null unless the reply carries parameter errors, so listeners must
					// accept a null dictionary. With the flag set and no entries, they get an
					// empty one instead.
					std::shared_ptr<Dictionary> errors;
					if (answer.withParameterErrors) {
						errors = std::make_shared<Dictionary>();
						for (const auto &entry : answer.parameterErrors)
							errors->setString(entry.first, entry.second);
					}
					listener->onRequestError(request, answer.statusCode, answer.errorMessage, errors);
					break;
				}
				case detail::AccountManagerReply::Kind::Devices: {
					// Built anew for each listener, so no two of them share the same AccountDevice
					// objects.
					std::list<std::shared_ptr<AccountDevice>> devices;
					for (const auto &device : answer.devices)
						devices.push_back(std::make_shared<AccountDevice>(device.uuid, device.name, device.userAgent,
						                                                  device.lastUpdateTime));
					listener->onDevicesListFetched(request, devices);
					break;
				}
			}
		}
	});
}

std::shared_ptr<AccountManagerServices> Core::createAccountManagerServices() {
	KESTROVA_CHECK_THREAD(d->affinity);
	return std::make_shared<AccountManagerServices>(weak_from_this());
}

// Fills in the private part before the request exists, so a request never lacks its type or
// arguments. The order of the arguments is the only thing that tells them apart, so each create
// method must keep its own order.
AccountManagerServices::RequestP AccountManagerServices::make(AccountManagerServicesRequest::Type type,
                                                              std::vector<std::string> arguments) const {
	auto p = std::make_unique<AccountManagerServicesRequest::Private>();
	p->core = mCore;
	p->type = type;
	p->arguments = std::move(arguments);
	return std::make_shared<AccountManagerServicesRequest>(std::move(p));
}

namespace {
// A null address becomes an empty argument rather than a failure; the request is still created and
// can be submitted. Display name and header parameters are left out.
std::string uri(const std::shared_ptr<const Address> &address) {
	return address ? address->asStringUriOnly() : std::string();
}
} // namespace

using Type = AccountManagerServicesRequest::Type;

AccountManagerServices::RequestP AccountManagerServices::createGetAccountCreationRequestTokenRequest() const {
	return make(Type::AccountCreationRequestToken, {});
}
AccountManagerServices::RequestP
AccountManagerServices::createGetAccountCreationTokenFromRequestTokenRequest(const std::string &requestToken) const {
	return make(Type::AccountCreationTokenFromAccountCreationRequestToken, {requestToken});
}
AccountManagerServices::RequestP AccountManagerServices::createNewAccountUsingTokenRequest(
    const std::string &username, const std::string &password, const std::string &algorithm,
    const std::string &token) const {
	return make(Type::CreateAccountUsingToken, {username, password, algorithm, token});
}
AccountManagerServices::RequestP
AccountManagerServices::createSendPhoneNumberLinkingCodeBySmsRequest(const std::shared_ptr<const Address> &sipAddress,
                                                                     const std::string &phoneNumber) const {
	return make(Type::SendPhoneNumberLinkingCodeBySms, {uri(sipAddress), phoneNumber});
}
AccountManagerServices::RequestP AccountManagerServices::createLinkPhoneNumberToAccountUsingCodeRequest(
    const std::shared_ptr<const Address> &sipAddress, const std::string &code) const {
	return make(Type::LinkPhoneNumberUsingCode, {uri(sipAddress), code});
}
AccountManagerServices::RequestP
AccountManagerServices::createSendEmailLinkingCodeByEmailRequest(const std::shared_ptr<const Address> &sipAddress,
                                                                 const std::string &emailAddress) const {
	return make(Type::SendEmailLinkingCodeByEmail, {uri(sipAddress), emailAddress});
}
AccountManagerServices::RequestP
AccountManagerServices::createLinkEmailToAccountUsingCodeRequest(const std::shared_ptr<const Address> &sipAddress,
                                                                 const std::string &code) const {
	return make(Type::LinkEmailUsingCode, {uri(sipAddress), code});
}
AccountManagerServices::RequestP
AccountManagerServices::createGetDevicesListRequest(const std::shared_ptr<const Address> &sipAddress) const {
	return make(Type::GetDevicesList, {uri(sipAddress)});
}
AccountManagerServices::RequestP
AccountManagerServices::createDeleteDeviceRequest(const std::shared_ptr<const Address> &sipAddress,
                                                  const std::shared_ptr<const AccountDevice> &device) const {
	// A null device likewise gives an empty identifier, and the request is built all the same.
	return make(Type::DeleteDevice, {uri(sipAddress), device ? device->getUuid() : std::string()});
}

} // namespace kestrova
