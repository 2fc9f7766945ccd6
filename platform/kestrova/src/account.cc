/*
 * Holds an account's settings and drives its registration from request to result. Callers edit an
 * AccountParams copy and hand it to setParams(), which stores its own clone, has the core save the
 * accounts and tells the registration backend when that matters. A refresh is queued on the core,
 * runs in registerNow(), which picks the backend, and setState() then passes each change to the
 * account's listeners and to the core's. Chat rooms and credentials are not kept here but looked
 * up in the core by the identity address. The core is held weakly, so methods lock it first and do
 * less, or return an empty result, once it is gone.
 */
#include "kestrova/account.hh"

#include <algorithm>

#include "directory.hh"
#include "kestrova/auth_info.hh"
#include "kestrova/enums.hh"
#include "kestrova/participant.hh"
#include "private.hh"

namespace kestrova {
namespace {

// Host names compare without regard to case.
bool sameDomain(const std::string &a, const std::string &b) {
	// The size test comes first because std::equal reads as many characters from b as a has.
	// Taking unsigned char keeps bytes above 127 from reaching tolower as negative values.
	// "Example.org" equals "example.org"; "a.org" and "a.org." differ by length alone.
	return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
		       return std::tolower(x) == std::tolower(y);
	       });
}

} // namespace

std::shared_ptr<AccountParams> AccountParams::clone() const {
	return std::make_shared<AccountParams>(*this);
}

// Null is refused with -1 and leaves the previous identity in place. The address is cloned, so
// later edits to the caller's object don't reach these parameters.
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
// Replaces the whole list, keeping the order and dropping null entries, so the copy code can clone
// every stored route without a test.
void AccountParams::setRoutesAddresses(const std::list<std::shared_ptr<Address>> &routes) {
	mRoutes.clear();
	for (const auto &route : routes)
		if (route) mRoutes.push_back(route->clone());
}
// The list is a copy but its elements are the stored Address objects: editing one edits these
// parameters.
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
// Unlike the identity and server setters, null is accepted here and clears the address, after
// which getConferenceFactoryUri() gives an empty string.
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
void AccountParams::setInstantMessagingEncryptionMandatory(bool mandatory) {
	mImEncryptionMandatory = mandatory;
}
bool AccountParams::getInstantMessagingEncryptionMandatory() const {
	return mImEncryptionMandatory;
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

// Read-only view of the current parameters. To change them, clone(), edit the clone and pass it to
// setParams().
std::shared_ptr<const AccountParams> Account::getParams() const {
	return d->params;
}

bool Account::isMediaEncryptionSupported(MediaEncryption encryption) const {
	auto identity = d->params ? d->params->getIdentityAddress() : nullptr;
	auto core = d->core.lock();
	// No ZRTP library may be used on this platform, and DTLS-SRTP is not built.
	if (core && identity && !core->priv()->simulatedBackend().serves(identity->getDomain()))
		return encryption == MediaEncryption::None || encryption == MediaEncryption::Srtp;
	return true;
}

// Returns 0 once the parameters are stored, or -1 with the old ones untouched when params is null,
// has no identity, or refuseParams is set. Without a core the new values are stored but neither
// saved nor sent to a backend.
int Account::setParams(const std::shared_ptr<const AccountParams> &params) {
	auto core = d->core.lock();
	if (core) KESTROVA_CHECK_THREAD(core->priv()->affinity);
	if (!params || !params->getIdentityAddress() || d->refuseParams) return -1;
	// Read before d->params is replaced; afterwards the switch from registering to not registering
	// could no longer be detected.
	const bool wasRegistering = d->params && d->params->registerEnabled();
	d->params = params->clone();
	if (core) {
		core->priv()->saveAccounts();
		// Registration switched off: the registrar forgets the device, from the next iterate.
		if (wasRegistering && !d->params->registerEnabled() && d->state != RegistrationState::None &&
		    d->state != RegistrationState::Cleared) {
			// d->backend stays null until registerNow() has chosen one, so the core is asked for
			// the matching backend in that case.
			auto &backend = d->backend ? *d->backend : core->priv()->backendFor(*this);
			backend.registrationDisabled(shared_from_this());
		} else if (d->params->registerEnabled() && d->backend) {
			// Only a backend already in use is told; an account without one gets its backend when
			// registerNow() runs.
			d->backend->paramsChanged(shared_from_this());
		}
	}
	return 0;
}

RegistrationState Account::getState() const {
	return d->state;
}

std::shared_ptr<const Address> Account::getContactAddress() const {
	return d->contactAddress;
}

// Returns the first entry whose user name is identical and whose domain matches without regard to
// case, or null. loadAccounts() has to run before authInfos is read.
std::shared_ptr<const AuthInfo> Account::findAuthInfo() const {
	auto core = d->core.lock();
	auto identity = d->params ? d->params->getIdentityAddress() : nullptr;
	if (!core || !identity) return nullptr;
	core->priv()->loadAccounts();
	for (const auto &info : core->priv()->authInfos)
		if (info->getUsername() == identity->getUsername() && sameDomain(info->getDomain(), identity->getDomain()))
			return info;
	return nullptr;
}

// Records a state and announces it. Repeating the current state is silent unless again is true,
// which lets a renewed registration be announced although it was Ok before.
void Account::Private::setState(const std::shared_ptr<Account> &account,
                                RegistrationState newState,
                                const std::string &message,
                                std::shared_ptr<const Address> registered,
                                bool again) {
	// Done before the early return below, so a refresh that stays in Ok still updates the contact
	// address.
	if (registered && newState == RegistrationState::Ok) contactAddress = std::move(registered);
	if (state == newState && !again) return;
	// Stored before any listener runs, so getState() called from a callback already gives the new
	// state.
	state = newState;
	// Builds a contact only when none is known, so one supplied through registered is never
	// overwritten here.
	if (newState == RegistrationState::Ok && !contactAddress && params && params->getIdentityAddress()) {
		// The registrar knows this device by its identity and an instance parameter of its own.
		auto contact = params->getIdentityAddress()->clone();
		contact->setDisplayName("");
		contact->setUriParam("gr", "urn:uuid:kestrova-device");
		contactAddress = contact;
	}
	// Iterates over a copy because a listener may add or remove listeners from its callback, which
	// would otherwise invalidate the loop.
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

// Null and already present listeners are ignored, so each one is called once per change and a
// single removeListener() is enough.
void Account::addListener(const std::shared_ptr<AccountListener> &listener) {
	if (listener && std::find(d->listeners.begin(), d->listeners.end(), listener) == d->listeners.end())
		d->listeners.push_back(listener);
}

void Account::removeListener(const std::shared_ptr<AccountListener> &listener) {
	d->listeners.erase(std::remove(d->listeners.begin(), d->listeners.end(), listener), d->listeners.end());
}

} // namespace kestrova

// Voicemail, NAT, media, picture, phone numbers and the outbound proxy of the parameters; the account's own
// counters, conversations and registration.
namespace kestrova {

AccountParams::AccountParams(const AccountParams &other) {
	*this = other;
}

// Every field is copied by hand, and clone() and setParams() both depend on it: a new member left
// out here silently falls back to its default in each copy. Plain addresses can be shared, since
// their getters are const and their setters swap in a fresh clone. Routes and the NAT policy are
// handed out mutable, so each copy needs its own objects.
AccountParams &AccountParams::operator=(const AccountParams &other) {
	// Without this test, self-assignment would clear mRoutes and then copy from the emptied list.
	if (this == &other) return *this;
	mIdentity = other.mIdentity;
	mServer = other.mServer;
	mRoutes.clear();
	for (const auto &route : other.mRoutes)
		mRoutes.push_back(route->clone());
	mExpires = other.mExpires;
	mPublishExpires = other.mPublishExpires;
	mContactParameters = other.mContactParameters;
	mConferenceFactory = other.mConferenceFactory;
	mAudioVideoConferenceFactory = other.mAudioVideoConferenceFactory;
	mCpimInBasicChatRoom = other.mCpimInBasicChatRoom;
	mRtpBundle = other.mRtpBundle;
	mKepaAlgo = other.mKepaAlgo;
	mKepaServerUrl = other.mKepaServerUrl;
	mImEncryptionMandatory = other.mImEncryptionMandatory;
	mRegister = other.mRegister;
	mPublish = other.mPublish;
	mMwiServer = other.mMwiServer;
	mVoicemail = other.mVoicemail;
	mNatPolicy = other.mNatPolicy ? other.mNatPolicy->clone() : nullptr;
	mAvpfMode = other.mAvpfMode;
	mPictureUri = other.mPictureUri;
	mInternationalPrefix = other.mInternationalPrefix;
	mInternationalPrefixIsoCountryCode = other.mInternationalPrefixIsoCountryCode;
	mOutboundProxy = other.mOutboundProxy;
	return *this;
}

void AccountParams::setMwiServerAddress(const std::shared_ptr<const Address> &address) {
	mMwiServer = address ? address->clone() : nullptr;
}
std::shared_ptr<const Address> AccountParams::getMwiServerAddress() const {
	return mMwiServer;
}
void AccountParams::setVoicemailAddress(const std::shared_ptr<const Address> &address) {
	mVoicemail = address ? address->clone() : nullptr;
}
std::shared_ptr<const Address> AccountParams::getVoicemailAddress() const {
	return mVoicemail;
}
void AccountParams::setNatPolicy(const std::shared_ptr<const NatPolicy> &policy) {
	mNatPolicy = policy ? policy->clone() : nullptr;
}
// Hands out the stored policy itself, so changes made through it apply to these parameters without
// calling setNatPolicy().
std::shared_ptr<NatPolicy> AccountParams::getNatPolicy() const {
	return mNatPolicy;
}
void AccountParams::setAvpfMode(AVPFMode mode) {
	mAvpfMode = mode;
}
AVPFMode AccountParams::getAvpfMode() const {
	return mAvpfMode;
}
void AccountParams::setPictureUri(const std::string &uri) {
	mPictureUri = uri;
}
const std::string &AccountParams::getPictureUri() const {
	return mPictureUri;
}
void AccountParams::setInternationalPrefix(const std::string &prefix) {
	mInternationalPrefix = prefix;
}
const std::string &AccountParams::getInternationalPrefix() const {
	return mInternationalPrefix;
}
void AccountParams::setInternationalPrefixIsoCountryCode(const std::string &isoCode) {
	mInternationalPrefixIsoCountryCode = isoCode;
}
const std::string &AccountParams::getInternationalPrefixIsoCountryCode() const {
	return mInternationalPrefixIsoCountryCode;
}
void AccountParams::enableOutboundProxy(bool enable) {
	mOutboundProxy = enable;
}
bool AccountParams::outboundProxyEnabled() const {
	return mOutboundProxy;
}

std::list<std::shared_ptr<ChatRoom>> Account::getChatRooms() const {
	std::list<std::shared_ptr<ChatRoom>> rooms;
	auto core = d->core.lock();
	auto identity = d->params ? d->params->getIdentityAddress() : nullptr;
	if (!core || !identity) return rooms;
	KESTROVA_CHECK_THREAD(core->priv()->affinity);
	// The core keeps weak references; rooms already destroyed fail to lock and are skipped. The
	// rest belong to this account when their local address weakly equals the identity.
	for (const auto &weak : core->priv()->chatRooms)
		if (auto room = weak.lock(); room && room->priv()->local && room->priv()->local->weakEqual(identity))
			rooms.push_back(room);
	return rooms;
}

// Keeps the rooms whose subject, peer address or any participant's address contains the filter,
// both sides being folded first. With "ann", a room with the subject "planning" stays. An empty
// filter returns all the account's rooms.
std::list<std::shared_ptr<ChatRoom>> Account::filterChatRooms(const std::string &filter) const {
	auto rooms = getChatRooms();
	// Each filter is recorded in the core, the empty one included, because this runs before the
	// early return.
	if (auto core = d->core.lock()) core->priv()->chatRoomFilters.push_back(filter);
	if (filter.empty()) return rooms;
	const std::string folded = detail::foldForSearch(filter);
	const auto holds = [&folded](const std::string &text) {
		return !text.empty() && detail::foldForSearch(text).find(folded) != std::string::npos;
	};
	const auto addressHolds = [&holds](const std::shared_ptr<const Address> &address) {
		return address && holds(address->asStringUriOnly());
	};
	rooms.remove_if([&](const std::shared_ptr<ChatRoom> &room) {
		const auto *r = room->priv();
		if (holds(r->subject) || addressHolds(r->peer)) return false;
		// True means remove: a room goes when no participant matches, which includes a room
		// without participants.
		return std::none_of(r->participants.begin(), r->participants.end(),
		                    [&](const auto &participant) { return addressHolds(participant->getAddress()); });
	});
	return rooms;
}

// Summed afresh over the account's rooms on each call, so there is no counter to keep in step; 0
// without a core or identity.
int Account::getUnreadChatMessageCount() const {
	int unread = 0;
	for (const auto &room : getChatRooms())
		unread += room->getUnreadMessagesCount();
	return unread;
}

int Account::getMissedCallsCount() const {
	if (auto core = d->core.lock()) KESTROVA_CHECK_THREAD(core->priv()->affinity);
	return d->missedCalls;
}

void Account::resetMissedCallsCount() {
	if (auto core = d->core.lock()) KESTROVA_CHECK_THREAD(core->priv()->affinity);
	d->missedCalls = 0;
}

bool Account::avpfEnabled() const {
	auto core = d->core.lock();
	if (core) KESTROVA_CHECK_THREAD(core->priv()->affinity);
	// Missing parameters count as Default, which defers to the "avpf" entry of the "rtp" section:
	// 1 enables it, while 0, no entry or no core gives false.
	switch (d->params ? d->params->getAvpfMode() : AVPFMode::Default) {
		case AVPFMode::Enabled:
			return true;
		case AVPFMode::Disabled:
			return false;
		default:
			return core && core->getConfig()->getInt("rtp", "avpf", 0) != 0;
	}
}

void Account::refreshRegister() {
	auto core = d->core.lock();
	if (!core) return;
	KESTROVA_CHECK_THREAD(core->priv()->affinity);
	d->scheduleRegister(shared_from_this());
}

// Queues at most one registration: two requests before the task runs produce a single
// registerNow().
void Account::Private::scheduleRegister(const std::shared_ptr<Account> &account) {
	auto c = core.lock();
	if (!c || registerPending) return;
	registerPending = true;
	// A weak reference keeps the queued task from prolonging the account's life.
	std::weak_ptr<Account> weak = account;
	c->priv()->post([weak] {
		auto target = weak.lock();
		// A cleared flag means registerNow() was called directly in the meantime and has already
		// met the request.
		if (!target || !target->priv()->registerPending) return;
		// Cleared before the call, since registerNow() may return early and a flag left set would
		// block every later request.
		target->priv()->registerPending = false;
		target->priv()->registerNow(target);
	});
}

Reason Account::getError() const {
	return d->error;
}

std::shared_ptr<const ErrorInfo> Account::getErrorInfo() const {
	return d->errorInfo;
}

// Does nothing unless the core is alive, an identity is set, registration is enabled and the
// account is in the core's list.
void Account::Private::registerNow(const std::shared_ptr<Account> &account) {
	auto c = core.lock();
	auto identity = params ? params->getIdentityAddress() : nullptr;
	if (!c || !identity || !params->registerEnabled()) return;
	auto &accounts = c->priv()->accounts;
	if (std::find(accounts.begin(), accounts.end(), account) == accounts.end()) return; // not (or no longer) added
	registerPending = false; // a registration asked for meanwhile is this one
	auto &target = c->priv()->backendFor(*account);
	// When the account moves to another backend, the old one must drop it first, or both would
	// hold it.
	if (backend && backend != &target) backend->forget(account);
	backend = &target;
	// Progress is announced before the backend is called, so a result it reports straight away
	// comes after Progress and isn't overwritten by it.
	setState(account, RegistrationState::Progress, "Registration in progress");
	target.registerAccount(account);
}

} // namespace kestrova
