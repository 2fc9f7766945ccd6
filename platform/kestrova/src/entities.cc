// The small entities the core hands out: calls and their logs, chat rooms and messages.
#include <algorithm>
#include <cctype>

#include "chat_store.hh"
#include "kestrova/content.hh"
#include "private.hh"

namespace kestrova {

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
	++d->readMarks;
	// The unread stored messages are read first, down to the oldest of them: their countdowns start now.
	if (d->unread > 0) d->readOlderTo(*this, Private::Match::Unread);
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
	d->notify(room, [](ChatRoomListener &l, const std::shared_ptr<ChatRoom> &r) { l.onChatRoomRead(r); });
	if (auto *carrier = core && !unread.empty() ? core->priv()->chatCarrier(*this) : nullptr)
		carrier->messagesRead(room, unread);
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

} // namespace kestrova
