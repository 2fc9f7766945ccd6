#include "kestrova/account.hh"

#include <algorithm>

#include "kestrova/auth_info.hh"
#include "kestrova/enums.hh"
#include "private.hh"

namespace kestrova {

std::shared_ptr<AccountParams> AccountParams::clone() const {
	return std::make_shared<AccountParams>(*this);
}

int AccountParams::setIdentityAddress(const std::shared_ptr<const Address> &identity) {
	if (!identity) return -1;
	mIdentity = identity->clone();
	return 0;
}
std::shared_ptr<const Address> AccountParams::getIdentityAddress() const {
	return mIdentity;
}
std::string AccountParams::getDomain() const {
	return mIdentity ? mIdentity->getDomain() : std::string();
}
int AccountParams::setServerAddress(const std::shared_ptr<const Address> &server) {
	if (!server) return -1;
	mServer = server->clone();
	return 0;
}
std::shared_ptr<const Address> AccountParams::getServerAddress() const {
	return mServer;
}
void AccountParams::setRoutesAddresses(const std::list<std::shared_ptr<Address>> &routes) {
	mRoutes.clear();
	for (const auto &route : routes)
		if (route) mRoutes.push_back(route->clone());
}
std::list<std::shared_ptr<Address>> AccountParams::getRoutesAddresses() const {
	return mRoutes;
}
void AccountParams::setExpires(int expires) {
	mExpires = expires;
}
int AccountParams::getExpires() const {
	return mExpires;
}
void AccountParams::setPublishExpires(int expires) {
	mPublishExpires = expires;
}
int AccountParams::getPublishExpires() const {
	return mPublishExpires;
}
void AccountParams::setContactParameters(const std::string &parameters) {
	mContactParameters = parameters;
}
const std::string &AccountParams::getContactParameters() const {
	return mContactParameters;
}
std::string AccountParams::getConferenceFactoryUri() const {
	return mConferenceFactory ? mConferenceFactory->asStringUriOnly() : std::string();
}
void AccountParams::setConferenceFactoryAddress(const std::shared_ptr<const Address> &address) {
	mConferenceFactory = address ? address->clone() : nullptr;
}
std::shared_ptr<const Address> AccountParams::getConferenceFactoryAddress() const {
	return mConferenceFactory;
}
void AccountParams::setAudioVideoConferenceFactoryAddress(const std::shared_ptr<const Address> &address) {
	mAudioVideoConferenceFactory = address ? address->clone() : nullptr;
}
std::shared_ptr<const Address> AccountParams::getAudioVideoConferenceFactoryAddress() const {
	return mAudioVideoConferenceFactory;
}
void AccountParams::enableCpimInBasicChatRoom(bool enable) {
	mCpimInBasicChatRoom = enable;
}
bool AccountParams::cpimInBasicChatRoomEnabled() const {
	return mCpimInBasicChatRoom;
}
void AccountParams::enableRtpBundle(bool enable) {
	mRtpBundle = enable;
}
bool AccountParams::rtpBundleEnabled() const {
	return mRtpBundle;
}
void AccountParams::setKepaAlgo(const std::string &algorithm) {
	mKepaAlgo = algorithm;
}
const std::string &AccountParams::getKepaAlgo() const {
	return mKepaAlgo;
}
void AccountParams::setKepaServerUrl(const std::string &url) {
	mKepaServerUrl = url;
}
const std::string &AccountParams::getKepaServerUrl() const {
	return mKepaServerUrl;
}
void AccountParams::enableRegister(bool enable) {
	mRegister = enable;
}
bool AccountParams::registerEnabled() const {
	return mRegister;
}
void AccountParams::enablePublish(bool enable) {
	mPublish = enable;
}
bool AccountParams::publishEnabled() const {
	return mPublish;
}

Account::Account(std::unique_ptr<Private> p) : d(std::move(p)) {
}

Account::~Account() = default;

std::shared_ptr<const AccountParams> Account::getParams() const {
	return d->params;
}

int Account::setParams(const std::shared_ptr<const AccountParams> &params) {
	auto core = d->core.lock();
	if (core) KESTROVA_CHECK_THREAD(core->priv()->affinity);
	if (!params || !params->getIdentityAddress()) return -1;
	d->params = params->clone();
	if (core) core->priv()->saveAccounts();
	return 0;
}

RegistrationState Account::getState() const {
	return d->state;
}

std::shared_ptr<const Address> Account::getContactAddress() const {
	return d->contactAddress;
}

std::shared_ptr<const AuthInfo> Account::findAuthInfo() const {
	auto core = d->core.lock();
	auto identity = d->params ? d->params->getIdentityAddress() : nullptr;
	if (!core || !identity) return nullptr;
	for (const auto &info : core->priv()->authInfos)
		if (info->getUsername() == identity->getUsername() && info->getDomain() == identity->getDomain()) return info;
	return nullptr;
}

void Account::Private::setState(const std::shared_ptr<Account> &account, RegistrationState newState,
                                 const std::string &message) {
	if (state == newState) return;
	state = newState;
	if (newState == RegistrationState::Ok && params && params->getIdentityAddress()) {
		// The registrar knows this device by its identity and an instance parameter of its own.
		auto contact = params->getIdentityAddress()->clone();
		contact->setDisplayName("");
		contact->setUriParam("gr", "urn:uuid:kestrova-device");
		contactAddress = contact;
	}
	auto snapshot = listeners;
	for (const auto &listener : snapshot)
		listener->onRegistrationStateChanged(account, newState, message);
	if (auto c = core.lock())
		c->priv()->notify([account, newState, message](CoreListener &l, const std::shared_ptr<Core> &cp) {
			l.onAccountRegistrationStateChanged(cp, account, newState, message);
		});
}

std::shared_ptr<Core> Account::getCore() const {
	return d->core.lock();
}

void Account::addListener(const std::shared_ptr<AccountListener> &listener) {
	if (listener && std::find(d->listeners.begin(), d->listeners.end(), listener) == d->listeners.end())
		d->listeners.push_back(listener);
}

void Account::removeListener(const std::shared_ptr<AccountListener> &listener) {
	d->listeners.erase(std::remove(d->listeners.begin(), d->listeners.end(), listener), d->listeners.end());
}

} // namespace kestrova
