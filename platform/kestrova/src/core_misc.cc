// The core's set-up values, contacts, calls, authentication, provisioning and update check.
#include <algorithm>
#include <cctype>
#include <string_view>

#include "chat_store.hh"
#include "private.hh"

namespace kestrova {
namespace {

const std::string Misc = "misc";
const std::string Security = "security";

// "1.10.2" > "1.9": numeric fields compared in turn; text after the numbers is ignored.
int compareVersions(const std::string &a, const std::string &b) {
	auto fields = [](const std::string &v) {
		std::vector<long> out;
		size_t i = 0;
		while (i < v.size()) {
			if (!std::isdigit(static_cast<unsigned char>(v[i]))) {
				if (v[i] == '.') {
					++i;
					continue;
				}
				break;
			}
			size_t j = i;
			while (j < v.size() && std::isdigit(static_cast<unsigned char>(v[j])))
				++j;
			out.push_back(std::stol(v.substr(i, std::min<size_t>(j - i, 9))));
			i = j;
		}
		return out;
	};
	auto fa = fields(a), fb = fields(b);
	for (size_t i = 0; i < std::max(fa.size(), fb.size()); ++i) {
		long x = i < fa.size() ? fa[i] : 0, y = i < fb.size() ? fb[i] : 0;
		if (x != y) return x < y ? -1 : 1;
	}
	return 0;
}

} // namespace

void Core::addAuthInfo(const std::shared_ptr<const AuthInfo> &info) {
	KESTROVA_CHECK_THREAD(d->affinity);
	if (!info) return;
	d->loadAccounts();
	auto copy = info->clone();
	if (!copy->getPassword().empty() && !detail::isClientSecret(*copy)) {
		// What survives a restart is the digest, made with the algorithm the credentials ask for (SHA-256 or MD5);
		// the password itself stays in memory only.
		const std::string algorithm = detail::isSha256(copy->getAlgorithm()) ? "SHA-256" : "MD5";
		// The digest is the authentication user's (the user id when there is one): the one a challenge is answered as.
		copy->setHa1(detail::digestHa1(copy->getUserid().empty() ? copy->getUsername() : copy->getUserid(),
		                               copy->getRealm().empty() ? copy->getDomain() : copy->getRealm(),
		                               copy->getPassword(), algorithm));
		copy->setAlgorithm(algorithm);
	}
	bool replaced = false;
	for (auto &existing : d->authInfos)
		if (existing->getUsername() == copy->getUsername() && existing->getRealm() == copy->getRealm() &&
		    existing->getDomain() == copy->getDomain()) {
			existing = copy;
			replaced = true;
			break;
		}
	if (!replaced) d->authInfos.push_back(copy);
	d->saveAuthInfos();
	// A request that waited for these credentials goes on with them.
	d->endPendingAuthentication(*copy);
}

std::list<std::shared_ptr<AuthInfo>> Core::getAuthInfoList() const {
	KESTROVA_CHECK_THREAD(d->affinity);
	d->loadAccounts();
	return {d->authInfos.begin(), d->authInfos.end()};
}

void Core::abortAuthentication(const std::shared_ptr<const AuthInfo> &info) {
	KESTROVA_CHECK_THREAD(d->affinity);
	detail::sdkLog(LogLevel::Message,
	               "Authentication aborted for " + (info ? info->getUsername() + "@" + info->getRealm() : std::string()));
	if (info) d->endPendingAuthentication(*info);
}

std::shared_ptr<const AuthInfo>
Core::findAuthInfo(const std::string &realm, const std::string &username, const std::string &sipDomain) const {
	KESTROVA_CHECK_THREAD(d->affinity);
	for (const auto &info : d->authInfos)
		if (info->getUsername() == username && (realm.empty() || info->getRealm() == realm) &&
		    (sipDomain.empty() || info->getDomain() == sipDomain))
			return info;
	return nullptr;
}

size_t Core::Private::endPendingAuthentication(const AuthInfo &owner) {
	auto same = [&owner](const std::shared_ptr<const AuthInfo> &pending) {
		return pending->getUsername() == owner.getUsername() && pending->getRealm() == owner.getRealm() &&
		       pending->getDomain() == owner.getDomain();
	};
	const size_t before = pendingAuthentications.size();
	pendingAuthentications.erase(
	    std::remove_if(pendingAuthentications.begin(), pendingAuthentications.end(), same),
	    pendingAuthentications.end());
	return before - pendingAuthentications.size();
}

void Core::refreshRegisters() {
	KESTROVA_CHECK_THREAD(d->affinity);
	detail::sdkLog(LogLevel::Message, "Refreshing registrations");
	d->loadAccounts();
	for (const auto &account : std::vector<std::shared_ptr<Account>>(d->accounts))
		account->priv()->registerNow(account);
}

std::list<std::shared_ptr<Call>> Core::getCalls() const {
	KESTROVA_CHECK_THREAD(d->affinity);
	return {d->calls.begin(), d->calls.end()};
}

int Core::getCallsNb() const {
	KESTROVA_CHECK_THREAD(d->affinity);
	return int(d->calls.size());
}

std::shared_ptr<FriendList> Core::createFriendList() {
	KESTROVA_CHECK_THREAD(d->affinity);
	auto p = std::make_unique<FriendList::Private>();
	p->core = d->self;
	return std::make_shared<FriendList>(std::move(p));
}

void Core::addFriendList(const std::shared_ptr<FriendList> &list) {
	KESTROVA_CHECK_THREAD(d->affinity);
	auto &store = d->chats();
	auto &lists = d->contactLists(); // the stored lists come first
	if (!list || std::find(lists.begin(), lists.end(), list) != lists.end()) return;
	auto *p = list->priv();
	if (!p->core.lock()) p->core = d->self;
	lists.push_back(list);
	// From now on its friends are kept; a list the database did not take is written with its next friend.
	if (p->databaseStorage) {
		if (p->storeId.empty()) p->storeId = detail::ChatStore::newId();
		store.saveFriendList(*p);
	}
	list->updateSubscriptions();
}

void Core::removeFriendList(const std::shared_ptr<FriendList> &list) {
	KESTROVA_CHECK_THREAD(d->affinity);
	auto &lists = d->contactLists();
	auto it = std::find(lists.begin(), lists.end(), list);
	if (it == lists.end()) return;
	auto *p = list->priv();
	if (!p->storeId.empty() && !d->chats().removeFriendList(*p))
		detail::sdkLog(LogLevel::Warning, "contact list " + p->displayName + " is left in the database");
	p->storeId.clear();
	lists.erase(it);
	d->notify([list](CoreListener &l, const std::shared_ptr<Core> &c) { l.onFriendListRemoved(c, list); });
}

std::shared_ptr<FriendList> Core::getFriendListByName(const std::string &name) const {
	KESTROVA_CHECK_THREAD(d->affinity);
	for (const auto &list : d->contactLists())
		if (list->getDisplayName() == name) return list;
	return nullptr;
}

std::list<std::shared_ptr<FriendList>> Core::getFriendsLists() const {
	KESTROVA_CHECK_THREAD(d->affinity);
	const auto &lists = d->contactLists();
	return {lists.begin(), lists.end()};
}

void Core::enableFriendListSubscription(bool enable) {
	KESTROVA_CHECK_THREAD(d->affinity);
	const bool was = d->friendListSubscription;
	d->friendListSubscription = enable;
	for (const auto &list : std::vector<std::shared_ptr<FriendList>>(d->contactLists())) {
		if (enable && !was) list->updateSubscriptions();
		if (!enable) list->priv()->endSubscriptions();
	}
}

bool Core::isFriendListSubscriptionEnabled() const {
	KESTROVA_CHECK_THREAD(d->affinity);
	return d->friendListSubscription;
}

std::shared_ptr<MagicSearch> Core::createMagicSearch() {
	KESTROVA_CHECK_THREAD(d->affinity);
	auto p = std::make_unique<MagicSearch::Private>();
	p->core = shared_from_this();
	auto search = std::make_shared<MagicSearch>(std::move(p));
	search->priv()->self = search;
	return search;
}

void Core::setUserAgent(const std::string &name, const std::string &version) {
	KESTROVA_CHECK_THREAD(d->affinity);
	d->userAgentName = name;
	d->userAgentVersion = version;
}

std::string Core::getUserAgent() const {
	KESTROVA_CHECK_THREAD(d->affinity);
	return d->userAgentName + (d->userAgentVersion.empty() ? "" : "/" + d->userAgentVersion);
}

void Core::usePreviewWindow(bool yes) {
	KESTROVA_CHECK_THREAD(d->affinity);
	d->previewWindow = yes;
}

void Core::enableVideoPreview(bool enable) {
	KESTROVA_CHECK_THREAD(d->affinity);
	d->videoPreview = enable;
	d->followPreviewSource(this);
}

bool Core::videoPreviewEnabled() const {
	KESTROVA_CHECK_THREAD(d->affinity);
	return d->videoPreview;
}

void Core::setVideoCodecPriorityPolicy(CodecPriorityPolicy policy) {
	KESTROVA_CHECK_THREAD(d->affinity);
	d->config->setInt("video", "codec_priority_policy", int(policy));
}

void Core::reloadSfPlugins(const std::string &) {
	KESTROVA_CHECK_THREAD(d->affinity);
	++d->pluginReloads;
	if (d->codecsListed) d->takeUpVideoCodecs();
	else d->listCodecs();
}

CodecPriorityPolicy Core::getVideoCodecPriorityPolicy() const {
	KESTROVA_CHECK_THREAD(d->affinity);
	return d->config->getInt("video", "codec_priority_policy", 0) == int(CodecPriorityPolicy::Auto)
	           ? CodecPriorityPolicy::Auto
	           : CodecPriorityPolicy::Basic;
}

#define CONFIG_TEXT(Getter, Setter, section, key)                                                                      \
	std::string Core::Getter() const {                                                                                 \
		KESTROVA_CHECK_THREAD(d->affinity);                                                                            \
		return d->config->getString(section, key, "");                                                                 \
	}                                                                                                                  \
	void Core::Setter(const std::string &value) {                                                                      \
		KESTROVA_CHECK_THREAD(d->affinity);                                                                            \
		d->config->setString(section, key, value);                                                                     \
	}

CONFIG_TEXT(getZrtpSecretsFile, setZrtpSecretsFile, Security, "zrtp_secrets_file")
CONFIG_TEXT(getUserCertificatesPath, setUserCertificatesPath, Security, "user_certificates_path")
CONFIG_TEXT(getRootCa, setRootCa, Security, "root_ca")
CONFIG_TEXT(getLogCollectionUploadServerUrl, setLogCollectionUploadServerUrl, Misc, "log_collection_upload_server_url")

int Core::setProvisioningUri(const std::string &uri) {
	KESTROVA_CHECK_THREAD(d->affinity);
	if (uri.empty()) {
		d->config->cleanEntry(Misc, "provisioning_uri");
		return 0;
	}
	const auto colon = uri.find(':');
	const std::string scheme = colon == std::string::npos ? "" : uri.substr(0, colon);
	if (scheme != "http" && scheme != "https" && scheme != "file") return -1;
	if (uri.find_first_of(" \t\r\n") != std::string::npos) return -1;
	d->config->setString(Misc, "provisioning_uri", uri);
	d->config->sync();
	return 0;
}

std::string Core::getProvisioningUri() const {
	KESTROVA_CHECK_THREAD(d->affinity);
	return d->config->getString(Misc, "provisioning_uri", "");
}

} // namespace kestrova

namespace kestrova::detail {

namespace {

// A SIP address, bare or in angle brackets: its host and port. Its user, parameters and headers stay out.
std::string sipAddressHost(std::string_view text) {
	if (const auto open = text.find('<'); open != std::string_view::npos) {
		text.remove_prefix(open + 1);
		text = text.substr(0, text.find('>'));
	}
	while (!text.empty() && text.front() == ' ')
		text.remove_prefix(1);
	const auto colon = text.find(':');
	if (colon == std::string_view::npos) return {};
	std::string scheme(text.substr(0, colon));
	std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
	if (scheme != "sip" && scheme != "sips") return {};
	text.remove_prefix(colon + 1);
	text = text.substr(0, text.find_first_of(";?> "));
	if (const auto at = text.rfind('@'); at != std::string_view::npos) text.remove_prefix(at + 1);
	return std::string(text);
}

} // namespace

std::string logSafeAddress(const std::string &uri) {
	const auto marker = uri.find("://");
	if (marker == std::string::npos) {
		const std::string host = sipAddressHost(uri);
		return host.empty() ? "an address without a host" : host;
	}
	if (uri.compare(0, marker, "file") == 0) return "a local file";
	const size_t start = marker + 3;
	std::string host = uri.substr(start, uri.find_first_of("/?#", start) - start);
	if (auto at = host.rfind('@'); at != std::string::npos) host.erase(0, at + 1);
	if (!host.empty() && host.front() == '[') host = host.substr(0, host.find(']') + 1);
	else if (auto colon = host.find(':'); colon != std::string::npos) host.erase(colon);
	return host.empty() ? "an address without a host" : host;
}

} // namespace kestrova::detail

namespace kestrova {

void Core::Private::fetchProvisioning() {
	const std::string uri = config->getString(Misc, "provisioning_uri", "");
	if (uri.empty()) return;
	setState(GlobalState::Configuring, "Fetching remote provisioning");
	std::string content, error;
	if (!simulatedBackend().fetch(uri, content, error)) {
		detail::sdkLog(LogLevel::Warning, "Remote provisioning from " + detail::logSafeAddress(uri) + " failed: " + error);
		notify([error](CoreListener &l, const std::shared_ptr<Core> &c) {
			l.onConfiguringStatus(c, ConfiguringState::Failed, error);
		});
		return;
	}
	detail::IniDocument remote;
	remote.parse(content);
	remote.forEachSection([this](const detail::IniSection &section) {
		for (const auto &line : section.lines)
			if (line.live) config->setString(section.name, line.key, line.value);
	});
	config->sync();
	detail::sdkLog(LogLevel::Message, "Remote provisioning applied from " + detail::logSafeAddress(uri));
	notify([](CoreListener &l, const std::shared_ptr<Core> &c) {
		l.onConfiguringStatus(c, ConfiguringState::Successful, "");
	});
}

void Core::checkForUpdate(const std::string &currentVersion) {
	KESTROVA_CHECK_THREAD(d->affinity);
	const std::string root = d->config->getString(Misc, "version_check_url_root", "");
	auto answer = d->simulatedBackend().releaseFeed(root);
	VersionUpdateCheckResult result = VersionUpdateCheckResult::Error;
	std::string version, url;
	if (answer) {
		version = answer->version;
		url = answer->url;
		result = answer->error                                    ? VersionUpdateCheckResult::Error
		         : compareVersions(version, currentVersion) > 0 ? VersionUpdateCheckResult::NewVersionAvailable
		                                                          : VersionUpdateCheckResult::UpToDate;
		if (result != VersionUpdateCheckResult::NewVersionAvailable) url.clear();
	}
	d->notify([result, version, url](CoreListener &l, const std::shared_ptr<Core> &c) {
		l.onVersionUpdateCheckResultReceived(c, result, version, url);
	});
}

} // namespace kestrova

namespace kestrova {

int Core::getMissedCallsCount() const {
	KESTROVA_CHECK_THREAD(d->affinity);
	return d->missedCalls;
}

void Core::resetMissedCallsCount() {
	KESTROVA_CHECK_THREAD(d->affinity);
	d->missedCalls = 0;
}

int Core::getUnreadChatMessageCountFromActiveLocals() const {
	KESTROVA_CHECK_THREAD(d->affinity);
	int unread = 0;
	for (const auto &weak : d->chatRooms)
		if (auto room = weak.lock()) unread += room->getUnreadMessagesCount();
	return unread;
}

} // namespace kestrova
