// The contact search: the stored contacts, the call history, the conversations, the typed address and the remote
// directories, merged per contact or address when asked.
#include <QString>
#include <algorithm>
#include <utility>
#include <vector>

#include "carddav.hh"
#include "chat_store.hh"
#include "ldap_directory.hh"
#include "private.hh"

namespace kestrova {

namespace detail {

std::string foldForSearch(const std::string &text) {
	// Accents apart from their letters (canonical decomposition), then dropped: "adam" finds "Ádám" and "zoë" finds
	// "Zoe". Only the marks of the Latin, Greek and Cyrillic accents go; the marks other scripts write with keep.
	QString folded = QString::fromUtf8(text.data(), qsizetype(text.size())).normalized(QString::NormalizationForm_D);
	folded.removeIf([](QChar c) { return c.unicode() >= 0x0300 && c.unicode() <= 0x036F; });
	return folded.toCaseFolded().toStdString();
}

namespace {

bool isAscii(std::string_view text) {
	return std::all_of(text.begin(), text.end(), [](char c) { return (unsigned char)c < 0x80; });
}

bool holds(std::string_view text, const std::string &foldedText) {
	if (text.empty()) return false;
	// ASCII folds by lower-casing alone: compared in place, without a folded copy of every field of every
	// contact at each keystroke.
	if (isAscii(text) && isAscii(foldedText)) {
		const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
		return std::search(text.begin(), text.end(), foldedText.begin(), foldedText.end(),
		                   [&lower](char a, char b) { return lower(a) == b; }) != text.end();
	}
	return foldForSearch(std::string(text)).find(foldedText) != std::string::npos;
}

} // namespace

bool addressMatches(const Address &address, const std::string &foldedText) {
	return foldedText.empty() || holds(address.asStringUriOnly(), foldedText) ||
	       holds(address.getDisplayName(), foldedText);
}

bool contactMatches(const Friend &contact, const std::string &foldedText) {
	if (foldedText.empty()) return true;
	if (holds(contact.getName(), foldedText) || holds(contact.getOrganization(), foldedText)) return true;
	// Read without making the card object of every contact searched.
	if (const auto *d = contact.priv(); d->hasVcard)
		if (holds(d->names.get(detail::CardNames::GivenName), foldedText) ||
		    holds(d->names.get(detail::CardNames::FamilyName), foldedText))
			return true;
	for (const auto &address : contact.getAddresses())
		if (address && holds(address->asStringUriOnly(), foldedText)) return true;
	for (const auto &number : contact.getPhoneNumbers())
		if (holds(number, foldedText)) return true;
	return false;
}

} // namespace detail

SearchResult::SearchResult(std::shared_ptr<Friend> f,
                           std::shared_ptr<const Address> address,
                           int sourceFlags,
                           std::string phoneNumber)
    : mFriend(std::move(f)), mAddress(std::move(address)), mSourceFlags(sourceFlags),
      mPhoneNumber(std::move(phoneNumber)) {
}
std::shared_ptr<Friend> SearchResult::getFriend() const {
	return mFriend;
}
std::shared_ptr<const Address> SearchResult::getAddress() const {
	return mAddress;
}
const std::string &SearchResult::getPhoneNumber() const {
	return mPhoneNumber;
}
int SearchResult::getSourceFlags() const {
	return mSourceFlags;
}
bool SearchResult::hasSourceFlag(MagicSearch::Source source) const {
	return (mSourceFlags & int(source)) != 0;
}

MagicSearch::MagicSearch(std::unique_ptr<Private> p) : d(std::move(p)) {
}
MagicSearch::~MagicSearch() = default;
void MagicSearch::setLimitedSearch(bool limited) {
	d->limited = limited;
}
bool MagicSearch::getLimitedSearch() const {
	return d->limited;
}
void MagicSearch::setSearchLimit(unsigned limit) {
	d->limit = limit;
}
unsigned MagicSearch::getSearchLimit() const {
	return d->limit;
}
std::list<std::shared_ptr<SearchResult>> MagicSearch::getLastSearch() const {
	return d->lastSearch;
}
std::list<std::shared_ptr<SearchResult>> MagicSearch::takeLastSearch() {
	return std::exchange(d->lastSearch, {});
}
void MagicSearch::addListener(const std::shared_ptr<MagicSearchListener> &listener) {
	if (listener && std::find(d->listeners.begin(), d->listeners.end(), listener) == d->listeners.end())
		d->listeners.push_back(listener);
}
void MagicSearch::removeListener(const std::shared_ptr<MagicSearchListener> &listener) {
	d->listeners.erase(std::remove(d->listeners.begin(), d->listeners.end(), listener), d->listeners.end());
}

namespace {

using Source = MagicSearch::Source;

struct Found {
	std::shared_ptr<Friend> contact;
	std::shared_ptr<const Address> address;
	int flags = 0;
};

// Results in the order found. Aggregated, the results of the same contact or of the same address are one, but for
// two contacts of one list; otherwise a source lists an address once (a history of many calls with one party is
// one result). The keys are hashed into arrays, an address's key pointing at the address its result holds: a
// search of thousands of contacts made a string and two tree or table nodes per contact.
class Collector {
public:
	Collector(bool aggregate, const std::string &domain, size_t expected) : mAggregate(aggregate), mDomain(domain) {
		mFound.reserve(expected);
		mByContact.reserve(expected);
		mByAddress.reserve(expected);
	}

	void add(const std::shared_ptr<Friend> &contact, std::shared_ptr<const Address> address, int flag) {
		if (!(mDomain.empty() || mDomain == "*" || (address && address->getDomain() == mDomain))) return;
		const int addressFlag = mAggregate ? 0 : flag;
		const bool byAddress = address && (mAggregate || !contact);
		const ContactKey contactKey{contact.get(), mAggregate ? 0 : flag};
		size_t at = npos;
		if (contact) at = mByContact.find(contactKey);
		if (at == npos && byAddress) {
			at = mByAddress.find({address.get(), addressFlag});
			// Two contacts of one list are two entries the user made, also at one address: neither hides the other.
			if (at != npos && contact && sameList(mFound[at].contact, contact)) at = npos;
		}
		if (at != npos) {
			Found &same = mFound[at];
			same.flags |= flag;
			if (!same.contact && contact) {
				same.contact = contact;
				mByContact.emplace(contactKey, at);
			}
			if (!same.address) same.address = std::move(address);
			return;
		}
		at = mFound.size();
		if (contact) mByContact.emplace(contactKey, at);
		// The address the result keeps.
		if (byAddress) mByAddress.emplace({address.get(), addressFlag}, at);
		mFound.push_back({contact, std::move(address), flag});
	}

	std::vector<Found> take() {
		mByContact.clear();
		mByAddress.clear();
		return std::move(mFound);
	}

private:
	static constexpr size_t npos = size_t(-1);

	static bool sameList(const std::shared_ptr<Friend> &a, const std::shared_ptr<Friend> &b) {
		if (!a || !b || a == b) return false;
		auto list = a->getFriendList();
		return list && list == b->getFriendList();
	}
	static size_t mix(size_t seed, size_t value) {
		return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
	}
	struct ContactKey {
		const Friend *contact;
		int flag;
		bool operator==(const ContactKey &) const = default;
	};
	struct ContactKeyHash {
		size_t operator()(const ContactKey &key) const {
			return mix(std::hash<const void *>()(key.contact), size_t(key.flag));
		}
	};
	// What Address::weakEqual compares, of the address its result holds; per source unless aggregated.
	struct AddressKey {
		const Address *address = nullptr;
		int flag = 0;
		bool operator==(const AddressKey &other) const {
			return flag == other.flag && detail::sameAddressKey(*address, *other.address);
		}
	};
	struct AddressKeyHash {
		size_t operator()(const AddressKey &key) const {
			return mix(size_t(detail::addressHash(*key.address)), size_t(key.flag));
		}
	};

	// Keys to their result's place, open-addressed in one array: thousands of keys made no node each.
	template <class Key, class Hash>
	class Index {
	public:
		void reserve(size_t count) {
			size_t capacity = 16;
			while (capacity < count * 2)
				capacity *= 2;
			if (capacity > mSlots.size()) rehash(capacity);
		}
		size_t find(const Key &key) const {
			if (mSlots.empty()) return npos;
			for (size_t i = Hash()(key) & (mSlots.size() - 1);; i = (i + 1) & (mSlots.size() - 1)) {
				const Slot &slot = mSlots[i];
				if (slot.at == npos) return npos;
				if (slot.key == key) return slot.at;
			}
		}
		// A key already there keeps its place.
		void emplace(const Key &key, size_t at) {
			if ((mUsed + 1) * 2 > mSlots.size()) rehash(std::max<size_t>(16, mSlots.size() * 2));
			if (place(key, at)) ++mUsed;
		}
		void clear() {
			mSlots.clear();
			mUsed = 0;
		}

	private:
		struct Slot {
			Key key{};
			size_t at = npos;
		};
		bool place(const Key &key, size_t at) {
			for (size_t i = Hash()(key) & (mSlots.size() - 1);; i = (i + 1) & (mSlots.size() - 1)) {
				Slot &slot = mSlots[i];
				if (slot.at == npos) {
					slot = {key, at};
					return true;
				}
				if (slot.key == key) return false;
			}
		}
		void rehash(size_t capacity) {
			std::vector<Slot> old = std::exchange(mSlots, std::vector<Slot>(capacity));
			for (const Slot &slot : old)
				if (slot.at != npos) place(slot.key, slot.at);
		}
		std::vector<Slot> mSlots;
		size_t mUsed = 0;
	};

	bool mAggregate;
	std::string mDomain;
	std::vector<Found> mFound;
	Index<ContactKey, ContactKeyHash> mByContact;
	Index<AddressKey, AddressKeyHash> mByAddress;
};

void searchContacts(Core::Private &core, const std::string &needle, int sourceFlags, Collector &out) {
	const bool all = sourceFlags & int(Source::Friends);
	const bool favourites = sourceFlags & int(Source::FavoriteFriends);
	const bool cardDav = sourceFlags & int(Source::RemoteCardDAV);
	if (!all && !favourites && !cardDav) return;
	for (const auto &list : core.contactLists()) {
		// An address book synchronised with its server answers for the CardDAV source too.
		const bool book = cardDav && list->getType() == FriendList::Type::CardDav && detail::isHttpUri(list->getUri());
		if (!all && !favourites && !book) continue;
		// Its own vector, not a copy of thousands of contacts (the thread was checked by the search).
		for (const auto &f : list->priv()->friends) {
			const auto *friendData = f->priv();
			const int flags = (all ? int(Source::Friends) : 0) |
			                  (favourites && friendData->starred ? int(Source::FavoriteFriends) : 0) |
			                  (book ? int(Source::RemoteCardDAV) : 0);
			if (flags != 0 && detail::contactMatches(*f, needle)) out.add(f, friendData->defaultAddress, flags);
		}
	}
}

void searchHistory(Core::Private &core, const std::string &needle, Collector &out) {
	const auto &logs = core.wholeCallLogs();
	for (auto it = logs.rbegin(); it != logs.rend(); ++it) {
		auto remote = (*it)->getRemoteAddress();
		if (remote && detail::addressMatches(*remote, needle)) out.add(nullptr, remote, int(Source::CallLogs));
	}
}

// The parties written with: a one-to-one room's peer, a group's participants. A group's own address is the
// conference server's, nobody to call or to write to alone.
void searchConversations(Core::Private &core, const std::string &needle, Collector &out) {
	for (const auto &room : core.chats().rooms) {
		if (!room) continue;
		if (room->hasCapability(int(ChatRoom::Capabilities::OneToOne))) {
			auto peer = room->getPeerAddress();
			if (peer && detail::addressMatches(*peer, needle)) out.add(nullptr, peer, int(Source::ChatRooms));
			continue;
		}
		for (const auto &participant : room->getParticipants()) {
			auto address = participant ? participant->getAddress() : nullptr;
			if (address && detail::addressMatches(*address, needle)) out.add(nullptr, address, int(Source::ChatRooms));
		}
	}
}

void searchDirectories(Core::Private &core,
                       const std::string &needle,
                       int sourceFlags,
                       Collector &out,
                       std::vector<std::shared_ptr<RemoteContactDirectory>> &ldapServers) {
	const int directoryFlags = int(Source::LdapServers) | int(Source::RemoteCardDAV);
	if (!(sourceFlags & directoryFlags) || core.directories.empty()) return;
	++core.directorySearches;
	for (const auto &directory : core.directories) {
		const int flag = directory->getType() == RemoteContactDirectory::Type::Ldap ? int(Source::LdapServers)
		                                                                            : int(Source::RemoteCardDAV);
		if (!(sourceFlags & flag)) continue;
		if (flag == int(Source::LdapServers) && directory->getLdapParams()) {
			ldapServers.push_back(directory); // asked over the network, answered from a later iterate
			continue;
		}
		auto backend = core.directoryBackends.find(directory.get());
		if (backend == core.directoryBackends.end() || !backend->second) continue;
		for (const auto &f : backend->second->search(needle, 0))
			if (f) out.add(f, f->getAddress(), flag);
	}
}

// A found entry as a contact: a SIP value without a scheme is a user at the server's SIP domain.
std::shared_ptr<Friend> ldapContact(const detail::LdapEntry &entry, const std::string &sipDomain) {
	std::string value;
	for (char c : entry.sip)
		if (c != ' ' && c != '\t') value += c;
	if (value.empty()) return nullptr;
	std::string uri;
	if (value.rfind("sip:", 0) == 0 || value.rfind("sips:", 0) == 0) uri = value;
	else if (value.find('@') != std::string::npos) uri = "sip:" + value;
	else if (!sipDomain.empty()) uri = "sip:" + value + "@" + sipDomain;
	else return nullptr;
	auto address = Address::parse(uri);
	if (!address) return nullptr;
	auto contact = std::make_shared<Friend>(std::make_shared<Friend::Private>());
	contact->setName(entry.name.empty() ? value : entry.name);
	contact->setAddress(address);
	return contact;
}

void deliver(const std::shared_ptr<MagicSearch> &self, std::vector<Found> found) {
	std::list<std::shared_ptr<SearchResult>> results;
	for (auto &one : found) {
		if (self->priv()->limited && self->priv()->limit > 0 && results.size() >= self->priv()->limit) break;
		results.push_back(std::make_shared<SearchResult>(std::move(one.contact), std::move(one.address), one.flags));
	}
	self->priv()->lastSearch = std::move(results);
	auto listeners = self->priv()->listeners;
	for (const auto &l : listeners)
		l->onSearchResultsReceived(self);
}

} // namespace

void MagicSearch::getContactsListAsync(const std::string &filter,
                                       const std::string &domain,
                                       int sourceFlags,
                                       Aggregation aggregation) {
	auto core = d->core.lock();
	if (!core) return;
	KESTROVA_CHECK_THREAD(core->priv()->affinity);
	auto &c = *core->priv();
	c.lastContactSearch = {filter, sourceFlags};
	const std::string needle = detail::foldForSearch(filter);
	const uint64_t generation = ++d->generation;
	size_t expected = 0;
	for (const auto &list : c.contactLists())
		expected += list->priv()->friends.size();
	auto collector = std::make_shared<Collector>(aggregation == Aggregation::Friend, domain, expected);
	searchContacts(c, needle, sourceFlags, *collector);
	if (sourceFlags & int(Source::CallLogs)) searchHistory(c, needle, *collector);
	if (sourceFlags & int(Source::ChatRooms)) searchConversations(c, needle, *collector);
	std::vector<std::shared_ptr<RemoteContactDirectory>> ldapServers;
	searchDirectories(c, needle, sourceFlags, *collector, ldapServers);
	if ((sourceFlags & int(Source::Request)) && !filter.empty())
		if (auto typed = core->interpretUrl(filter)) collector->add(nullptr, typed, int(Source::Request));

	// Held until the results went out, also when its owner let go meanwhile (as without servers to ask).
	auto held = d->self.lock();
	std::weak_ptr<MagicSearch> weak = d->self;
	// The results go out once every server asked has answered or run out of time; a newer search, asked meanwhile
	// or before the loop's next turn, drops them: only the newest answers.
	auto answer = [held, collector, generation]() {
		if (held && held->priv()->generation == generation) deliver(held, collector->take());
	};
	auto waiting = std::make_shared<int>(0);
	for (const auto &server : ldapServers) {
		const std::string sipDomain = server->getLdapParams()->getSipDomain();
		auto done = [answer, collector, waiting, sipDomain](const detail::LdapAnswer *reply) {
			if (reply && reply->ok)
				for (const auto &entry : reply->entries)
					if (auto contact = ldapContact(entry, sipDomain))
						collector->add(contact, contact->getAddress(), int(Source::LdapServers));
			if (--*waiting > 0) return;
			answer();
		};
		auto stale = [weak, generation]() {
			auto self = weak.lock();
			return !self || self->priv()->generation != generation;
		};
		if (detail::queueLdapRequest(c, server, filter, std::move(done), std::move(stale))) ++*waiting;
	}
	if (*waiting > 0) return;
	c.post(std::move(answer));
}

} // namespace kestrova
