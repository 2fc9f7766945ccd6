// Contacts and their lists, remote contact directories and presence.
#include <algorithm>
#include <cctype>

#include "private.hh"

namespace kestrova {
namespace {

std::string lower(std::string s) {
	std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
	return s;
}

bool hasAddress(const Friend &f, const std::shared_ptr<const Address> &address) {
	if (!address) return false;
	for (const auto &own : f.getAddresses())
		if (own->weakEqual(address)) return true;
	return false;
}

} // namespace

Friend::Friend(std::unique_ptr<Private> p) : d(std::move(p)) {
}
Friend::~Friend() = default;
const std::string &Friend::getName() const {
	return d->name;
}
void Friend::setName(const std::string &name) {
	d->name = name;
}
std::shared_ptr<const Address> Friend::getAddress() const {
	return d->addresses.empty() ? nullptr : d->addresses.front();
}
void Friend::setAddress(const std::shared_ptr<const Address> &address) {
	d->addresses.clear();
	if (address) d->addresses.push_back(address->clone());
}
std::list<std::shared_ptr<const Address>> Friend::getAddresses() const {
	return {d->addresses.begin(), d->addresses.end()};
}
void Friend::addAddress(const std::shared_ptr<const Address> &address) {
	if (!address) return;
	for (const auto &own : d->addresses)
		if (own->equal(address)) return;
	d->addresses.push_back(address->clone());
}
void Friend::removeAddress(const std::shared_ptr<const Address> &address) {
	d->addresses.erase(std::remove_if(d->addresses.begin(), d->addresses.end(),
	                                  [&](const auto &own) { return own->equal(address); }),
	                   d->addresses.end());
}
const std::string &Friend::getPhoto() const {
	return d->photo;
}
void Friend::setPhoto(const std::string &photo) {
	d->photo = photo;
}
SecurityLevel Friend::getSecurityLevel() const {
	if (d->securityLevels.empty()) return SecurityLevel::None;
	// The weakest device decides: unsafe, then none, then point-to-point, then end-to-end, then verified.
	auto rank = [](SecurityLevel level) {
		switch (level) {
			case SecurityLevel::Unsafe: return 0;
			case SecurityLevel::None: return 1;
			case SecurityLevel::PointToPointEncrypted: return 2;
			case SecurityLevel::EndToEndEncrypted: return 3;
			case SecurityLevel::EndToEndEncryptedAndVerified: return 4;
		}
		return 0;
	};
	SecurityLevel lowest = d->securityLevels.begin()->second;
	for (const auto &[uri, level] : d->securityLevels)
		if (rank(level) < rank(lowest)) lowest = level;
	return lowest;
}
SecurityLevel Friend::getSecurityLevelForAddress(const std::shared_ptr<const Address> &address) const {
	if (!address) return SecurityLevel::None;
	for (const auto &[uri, level] : d->securityLevels)
		if (auto known = Address::parse(uri); known && known->weakEqual(address)) return level;
	return SecurityLevel::None;
}
std::shared_ptr<const PresenceModel> Friend::getPresenceModel() const {
	return d->presence;
}
std::shared_ptr<FriendList> Friend::getFriendList() const {
	return d->list.lock();
}

FriendList::FriendList(std::unique_ptr<Private> p) : d(std::move(p)) {
}
FriendList::~FriendList() = default;
const std::string &FriendList::getDisplayName() const {
	return d->displayName;
}
void FriendList::setDisplayName(const std::string &name) {
	d->displayName = name;
}
FriendList::Type FriendList::getType() const {
	return d->type;
}
void FriendList::setType(Type type) {
	d->type = type;
}
std::list<std::shared_ptr<Friend>> FriendList::getFriends() const {
	return {d->friends.begin(), d->friends.end()};
}
void FriendList::addFriend(const std::shared_ptr<Friend> &f) {
	if (!f || std::find(d->friends.begin(), d->friends.end(), f) != d->friends.end()) return;
	d->friends.push_back(f);
	f->priv()->list = weak_from_this();
}
void FriendList::removeFriend(const std::shared_ptr<Friend> &f) {
	auto it = std::find(d->friends.begin(), d->friends.end(), f);
	if (it == d->friends.end()) return;
	d->friends.erase(it);
	if (f->priv()->list.lock().get() == this) f->priv()->list.reset();
}
std::shared_ptr<Friend> FriendList::findFriendByAddress(const std::shared_ptr<const Address> &address) const {
	for (const auto &f : d->friends)
		if (hasAddress(*f, address)) return f;
	return nullptr;
}

std::shared_ptr<Friend> Core::findFriend(const std::shared_ptr<const Address> &address) const {
	KESTROVA_CHECK_THREAD(d->affinity);
	for (const auto &list : d->friendLists)
		if (auto f = list->findFriendByAddress(address)) return f;
	return nullptr;
}

std::shared_ptr<Friend> Core::createFriend() {
	KESTROVA_CHECK_THREAD(d->affinity);
	return std::make_shared<Friend>(std::make_unique<Friend::Private>());
}

std::list<std::shared_ptr<RemoteContactDirectory>> Core::getRemoteContactDirectories() const {
	KESTROVA_CHECK_THREAD(d->affinity);
	return {d->directories.begin(), d->directories.end()};
}

void searchDirectories(Core::Private &core,
                       const std::string &needle,
                       const std::string &domain,
                       int sourceFlags,
                       std::list<std::shared_ptr<SearchResult>> &results) {
	const int directoryFlags = int(MagicSearch::Source::LdapServers) | int(MagicSearch::Source::RemoteCardDAV);
	if (!(sourceFlags & directoryFlags) || core.directories.empty()) return;
	++core.directorySearches;
	for (const auto &directory : core.directories) {
		const int flag = directory->getType() == RemoteContactDirectory::Type::Ldap
		                     ? int(MagicSearch::Source::LdapServers)
		                     : int(MagicSearch::Source::RemoteCardDAV);
		if (!(sourceFlags & flag)) continue;
		for (const auto &f : core.directoryEntries[directory.get()]) {
			auto address = f->getAddress();
			if (!domain.empty() && domain != "*" && (!address || address->getDomain() != domain)) continue;
			const std::string haystack = lower(f->getName() + " " + (address ? address->asStringUriOnly() : ""));
			if (needle.empty() || haystack.find(needle) != std::string::npos)
				results.push_back(std::make_shared<SearchResult>(f, address, flag));
		}
	}
}

std::shared_ptr<PresenceModel> Core::createPresenceModel() const {
	KESTROVA_CHECK_THREAD(d->affinity);
	return std::make_shared<PresenceModel>();
}

std::shared_ptr<PresenceNote> Core::createPresenceNote(const std::string &content, const std::string &lang) const {
	KESTROVA_CHECK_THREAD(d->affinity);
	return std::make_shared<PresenceNote>(content, lang);
}

int PresenceService::addNote(const std::shared_ptr<PresenceNote> &note) {
	if (!note) return -1;
	mNotes.push_back(note);
	return 0;
}

std::shared_ptr<PresenceNote> PresenceService::getNthNote(unsigned int index) const {
	return index < mNotes.size() ? mNotes[index] : nullptr;
}

PresenceModel::PresenceModel() {
	mServices.push_back(std::make_shared<PresenceService>());
}

int PresenceModel::setBasicStatus(PresenceBasicStatus status) {
	mBasicStatus = status;
	return 0;
}

PresenceBasicStatus PresenceModel::getBasicStatus() const {
	return mBasicStatus;
}

int PresenceModel::setActivity(PresenceActivity::Type type, const std::string &description) {
	mActivities.clear();
	mActivities.push_back(std::make_shared<PresenceActivity>(type, description));
	return 0;
}

std::shared_ptr<PresenceActivity> PresenceModel::getActivity() const {
	return mActivities.empty() ? nullptr : mActivities.front();
}

std::shared_ptr<PresenceService> PresenceModel::getNthService(unsigned int index) const {
	return index < mServices.size() ? mServices[index] : nullptr;
}

std::shared_ptr<PresenceNote> PresenceModel::getNote(const std::string &lang) const {
	for (const auto &service : mServices)
		for (unsigned i = 0; i < service->getNbNotes(); ++i) {
			auto note = service->getNthNote(i);
			if (lang.empty() || note->getLang() == lang) return note;
		}
	return nullptr;
}

} // namespace kestrova

namespace kestrova {

void FriendList::enableSubscriptions(bool enable) {
	d->subscriptions = enable;
}

bool FriendList::subscriptionsEnabled() const {
	return d->subscriptions;
}

} // namespace kestrova
