// The small entities the core hands out: calls and their logs, chat rooms and messages, contacts and searches.
#include <algorithm>
#include <cctype>

#include "kestrova/content.hh"
#include "chat_store.hh"
#include "private.hh"

namespace kestrova {

// In contacts.cc: the remote directories' entries that match, as directory results.
void searchDirectories(Core::Private &core,
                       const std::string &needle,
                       const std::string &domain,
                       int sourceFlags,
                       std::list<std::shared_ptr<SearchResult>> &results);

ChatRoom::ChatRoom(std::unique_ptr<Private> p) : d(std::move(p)) {
}
ChatRoom::~ChatRoom() = default;
std::shared_ptr<const Address> ChatRoom::getPeerAddress() const {
	return d->peer;
}
std::shared_ptr<Core> ChatRoom::getCore() const {
	return d->core.lock();
}
int ChatRoom::getUnreadMessagesCount() const {
	return d->unread;
}
void ChatRoom::markAsRead() {
	auto core = d->core.lock();
	if (core) KESTROVA_CHECK_THREAD(core->priv()->affinity);
	std::vector<std::shared_ptr<ChatMessage>> unread;
	for (const auto &message : d->history)
		if (!message->isRead()) unread.push_back(message);
	if (d->unread == 0 && unread.empty()) return;
	// The marks of a long history go in one write, as ChatMessage::markAsRead makes them one by one.
	for (const auto &message : unread) {
		auto *m = message->priv();
		m->read = true;
		if (m->state == ChatMessage::State::Delivered || m->state == ChatMessage::State::DeliveredToUser)
			m->setState(message, ChatMessage::State::Displayed);
	}
	d->unread = 0;
	auto room = shared_from_this();
	if (core && d->stored) core->priv()->chats().saveRoomRead(*this);
	for (const auto &message : unread)
		message->priv()->startEphemeralCountdown(message);
	if (core)
		core->priv()->notify([room](CoreListener &l, const std::shared_ptr<Core> &c) { l.onChatRoomRead(c, room); });
}

ChatMessage::ChatMessage(std::unique_ptr<Private> p) : d(std::move(p)) {
}
ChatMessage::~ChatMessage() = default;
bool ChatMessage::isOutgoing() const {
	return d->outgoing;
}
std::string ChatMessage::getUtf8Text() const {
	std::string text;
	for (const auto &content : d->contents)
		if (content->isText()) text += content->getUtf8Text();
	return text;
}
std::shared_ptr<ChatRoom> ChatMessage::getChatRoom() const {
	return d->room.lock();
}

SearchResult::SearchResult(std::shared_ptr<Friend> f, std::shared_ptr<const Address> address, int sourceFlags)
    : mFriend(std::move(f)), mAddress(std::move(address)), mSourceFlags(sourceFlags) {
}
std::shared_ptr<Friend> SearchResult::getFriend() const {
	return mFriend;
}
std::shared_ptr<const Address> SearchResult::getAddress() const {
	return mAddress;
}
int SearchResult::getSourceFlags() const {
	return mSourceFlags;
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
std::list<std::shared_ptr<SearchResult>> MagicSearch::getLastSearch() const {
	return d->lastSearch;
}
void MagicSearch::addListener(const std::shared_ptr<MagicSearchListener> &listener) {
	if (listener && std::find(d->listeners.begin(), d->listeners.end(), listener) == d->listeners.end())
		d->listeners.push_back(listener);
}
void MagicSearch::removeListener(const std::shared_ptr<MagicSearchListener> &listener) {
	d->listeners.erase(std::remove(d->listeners.begin(), d->listeners.end(), listener), d->listeners.end());
}

void MagicSearch::getContactsListAsync(const std::string &filter,
                                       const std::string &domain,
                                       int sourceFlags,
                                       Aggregation /*aggregation*/) {
	auto core = d->core.lock();
	if (!core) return;
	KESTROVA_CHECK_THREAD(core->priv()->affinity);
	auto lower = [](std::string s) {
		std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
		return s;
	};
	const std::string needle = lower(filter);
	core->priv()->lastContactSearch = {filter, sourceFlags};
	std::list<std::shared_ptr<SearchResult>> results;
	if (sourceFlags & int(Source::Friends)) {
		for (const auto &list : core->priv()->friendLists)
			for (const auto &f : list->getFriends()) {
				auto address = f->getAddress();
				if (!domain.empty() && domain != "*" && (!address || address->getDomain() != domain)) continue;
				const std::string haystack = lower(f->getName() + " " + (address ? address->asStringUriOnly() : ""));
				if (needle.empty() || haystack.find(needle) != std::string::npos)
					results.push_back(std::make_shared<SearchResult>(f, address, int(Source::Friends)));
			}
	}
	searchDirectories(*core->priv(), needle, domain, sourceFlags, results);
	auto self = d->self.lock();
	core->priv()->post([self, results]() {
		if (!self) return;
		self->d->lastSearch = results;
		auto listeners = self->d->listeners;
		for (const auto &l : listeners)
			l->onSearchResultsReceived(self);
	});
}

} // namespace kestrova
