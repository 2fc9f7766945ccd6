// The provider's account-manager services as the simulated service answers them.
#include <algorithm>
#include <deque>
#include <map>
#include <mutex>
#include <optional>

#include "kestrova/address.hh"
#include "kestrova/config.hh"
#include "kestrova/factory.hh"
#include "kestrova/sim.hh"
#include "private.hh"
#include "sim/service.hh"

namespace kestrova::detail {

// The service's scripted answers: shared by every core, like the rest of the simulated network.
std::mutex gAnswersMutex;
std::map<int, std::deque<sim::AccountManagerAnswer>> gAnswers;

void clearAccountManagerAnswers() {
	std::lock_guard<std::mutex> lock(gAnswersMutex);
	gAnswers.clear();
}

std::optional<sim::AccountManagerAnswer> scriptedAnswer(AccountManagerServicesRequest::Type type) {
	std::lock_guard<std::mutex> lock(gAnswersMutex);
	auto it = gAnswers.find(int(type));
	if (it == gAnswers.end() || it->second.empty()) return std::nullopt;
	auto answer = it->second.front();
	if (it->second.size() > 1) it->second.pop_front();
	return answer;
}

// A scripted answer, else the demo domain's account service, else none: the service is unavailable.
sim::AccountManagerAnswer
answerFor(Core &core, AccountManagerServicesRequest::Type type, const std::vector<std::string> &arguments) {
	if (auto scripted = scriptedAnswer(type)) return *scripted;
	sim::detail::DemoAccountRequest request{
	    type, arguments, core.getConfig()->getString("app", "default_domain", KESTROVA_SERVICE_DOMAIN),
	    core.getConfig()->getString("app", "account_site_host", KESTROVA_ACCOUNT_SITE_HOST),
	    Factory::get()->getDataDir()};
	if (auto demo = sim::detail::answerDemoAccountRequest(request)) return *demo;
	sim::AccountManagerAnswer unavailable;
	unavailable.kind = sim::AccountManagerAnswer::Kind::Error;
	unavailable.statusCode = 503;
	unavailable.errorMessage = "Service unavailable";
	return unavailable;
}

// What one core sent.
struct AccountManagerState {
	std::vector<sim::SubmittedAccountManagerRequest> submitted;
};

} // namespace kestrova::detail

namespace kestrova {

class AccountManagerServicesRequest::Private {
public:
	std::weak_ptr<Core> core;
	Type type = Type::AccountCreationRequestToken;
	std::vector<std::string> arguments;
	std::vector<std::shared_ptr<AccountManagerServicesRequestListener>> listeners;
};

detail::AccountManagerState &Core::Private::accountManagerState() {
	if (!accountManager) accountManager = std::make_shared<detail::AccountManagerState>();
	return *accountManager;
}

AccountManagerServicesRequest::AccountManagerServicesRequest(std::unique_ptr<Private> p) : d(std::move(p)) {
}

AccountManagerServicesRequest::~AccountManagerServicesRequest() = default;

AccountManagerServicesRequest::Type AccountManagerServicesRequest::getType() const {
	return d->type;
}

void AccountManagerServicesRequest::addListener(const std::shared_ptr<AccountManagerServicesRequestListener> &listener) {
	if (listener && std::find(d->listeners.begin(), d->listeners.end(), listener) == d->listeners.end())
		d->listeners.push_back(listener);
}

void AccountManagerServicesRequest::removeListener(
    const std::shared_ptr<AccountManagerServicesRequestListener> &listener) {
	d->listeners.erase(std::remove(d->listeners.begin(), d->listeners.end(), listener), d->listeners.end());
}

void AccountManagerServicesRequest::submit() {
	auto core = d->core.lock();
	if (!core) return;
	KESTROVA_CHECK_THREAD(core->priv()->affinity);
	auto &state = core->priv()->accountManagerState();
	state.submitted.push_back({d->type, d->arguments});
	detail::sdkLog(LogLevel::Message, "Account manager request of type " + std::to_string(int(d->type)) + " submitted");
	auto answer = detail::answerFor(*core, d->type, d->arguments);
	// The request lives until its answer was delivered.
	auto self = shared_from_this();
	core->priv()->post([self, answer] {
		auto snapshot = self->d->listeners;
		std::shared_ptr<const AccountManagerServicesRequest> request = self;
		for (const auto &listener : snapshot) {
			switch (answer.kind) {
				case sim::AccountManagerAnswer::Kind::Success:
					listener->onRequestSuccessful(request, answer.data);
					break;
				case sim::AccountManagerAnswer::Kind::Error: {
					std::shared_ptr<Dictionary> errors;
					if (answer.withParameterErrors) {
						errors = std::make_shared<Dictionary>();
						for (const auto &entry : answer.parameterErrors)
							errors->setString(entry.first, entry.second);
					}
					listener->onRequestError(request, answer.statusCode, answer.errorMessage, errors);
					break;
				}
				case sim::AccountManagerAnswer::Kind::Devices: {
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

AccountManagerServices::RequestP AccountManagerServices::make(AccountManagerServicesRequest::Type type,
                                                              std::vector<std::string> arguments) const {
	auto p = std::make_unique<AccountManagerServicesRequest::Private>();
	p->core = mCore;
	p->type = type;
	p->arguments = std::move(arguments);
	return std::make_shared<AccountManagerServicesRequest>(std::move(p));
}

namespace {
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
	return make(Type::DeleteDevice, {uri(sipAddress), device ? device->getUuid() : std::string()});
}

} // namespace kestrova

namespace kestrova::sim {

void scriptAccountManager(const std::shared_ptr<Core> &core,
                          AccountManagerServicesRequest::Type type,
                          const AccountManagerAnswer &answer) {
	if (core) KESTROVA_CHECK_THREAD(core->priv()->affinity);
	std::lock_guard<std::mutex> lock(kestrova::detail::gAnswersMutex);
	kestrova::detail::gAnswers[int(type)].push_back(answer);
}

void forgetAccountManagerAnswers() {
	kestrova::detail::clearAccountManagerAnswers();
}

std::vector<SubmittedAccountManagerRequest> submittedAccountManagerRequests(const std::shared_ptr<Core> &core) {
	KESTROVA_CHECK_THREAD(core->priv()->affinity);
	return core->priv()->accountManagerState().submitted;
}

} // namespace kestrova::sim
