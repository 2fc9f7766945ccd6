// What a chat message carries besides its contents: its listeners, read mark, reactions, delivery states per
// participant and ephemeral countdown; and the history events of a room.
#include <algorithm>
#include <ctime>

#include "chat_store.hh"
#include "kestrova/chat_history.hh"
#include "kestrova/participant.hh"
#include "private.hh"

namespace kestrova {

namespace {

// An expiry the database could not make is tried again after this.
constexpr std::chrono::milliseconds ExpiryRetry{60000};

detail::ChatStore *storeOf(const std::shared_ptr<ChatRoom> &room) {
	if (!room || !room->priv()->stored) return nullptr;
	auto core = room->priv()->core.lock();
	return core ? &core->priv()->chats() : nullptr;
}

void checkThread(const ChatMessage::Private &d, const char *where) {
	if (auto core = d.core()) core->priv()->affinity.check(where);
}

bool sameSender(const std::shared_ptr<const Address> &a, const std::shared_ptr<const Address> &b) {
	return a && b && a->weakEqual(b);
}

// Delivery states from the least to the most advanced.
int rank(ChatMessage::State state) {
	switch (state) {
		case ChatMessage::State::NotDelivered:
			return 0;
		case ChatMessage::State::Delivered:
			return 1;
		case ChatMessage::State::DeliveredToUser:
			return 2;
		case ChatMessage::State::Displayed:
			return 3;
		default:
			return -1;
	}
}

void expire(const std::weak_ptr<ChatMessage> &weak) {
	auto message = weak.lock();
	if (!message) return;
	auto *m = message->priv();
	auto room = m->room.lock();
	auto core = m->core();
	if (!room || !core || m->deleted) return;
	if (!deleteMessage(room, message)) {
		// The database kept it: it stays in the room, as the next start would show it.
		detail::sdkLog(LogLevel::Warning, "ephemeral message " + m->id + " not removed yet, tried again later");
		core->priv()->schedule(ExpiryRetry, [weak]() { expire(weak); });
		return;
	}
	m->notify(message, [](ChatMessageListener &l, const std::shared_ptr<ChatMessage> &msg) {
		l.onEphemeralMessageDeleted(msg);
	});
	// The event holds its message weakly: the message is kept for the listeners to read.
	room->priv()->notify(room, [message, event = detail::messageEvent(message)](ChatRoomListener &l,
	                                                                            const std::shared_ptr<ChatRoom> &r) {
		l.onEphemeralMessageDeleted(r, event);
	});
}

void scheduleExpiry(const std::shared_ptr<Core> &core, const std::shared_ptr<ChatMessage> &message) {
	const int64_t left = message->priv()->expireTime - int64_t(std::time(nullptr));
	std::weak_ptr<ChatMessage> weak = message;
	core->priv()->schedule(std::chrono::milliseconds(std::max<int64_t>(0, left) * 1000), [weak]() { expire(weak); });
}

// The reaction's sender's earlier one gives way to it; an empty body only withdraws.
void applyReaction(const std::shared_ptr<ChatMessage> &message,
                   const std::shared_ptr<const ChatMessageReaction> &reaction) {
	auto *m = message->priv();
	auto core = m->core();
	auto room = m->room.lock();
	if (!core || !room || m->deleted) return;
	const auto from = reaction->getFromAddress();
	auto &list = m->reactions;
	const auto before = list.size();
	list.erase(
	    std::remove_if(list.begin(), list.end(), [&](const auto &r) { return sameSender(r->getFromAddress(), from); }),
	    list.end());
	const bool removed = list.size() != before;
	if (reaction->getBody().empty()) {
		if (!removed) return;
		m->save(*message);
		m->notify(message, [from](ChatMessageListener &l, const std::shared_ptr<ChatMessage> &msg) {
			l.onReactionRemoved(msg, from);
		});
		core->priv()->notify([room, message, from](CoreListener &l, const std::shared_ptr<Core> &c) {
			l.onReactionRemoved(c, room, message, from);
		});
		return;
	}
	list.push_back(reaction);
	m->save(*message);
	m->notify(message, [reaction](ChatMessageListener &l, const std::shared_ptr<ChatMessage> &msg) {
		l.onNewMessageReaction(msg, reaction);
	});
	core->priv()->notify([room, message, reaction](CoreListener &l, const std::shared_ptr<Core> &c) {
		l.onNewMessageReaction(c, room, message, reaction);
	});
	room->priv()->notify(room, [message, reaction](ChatRoomListener &l, const std::shared_ptr<ChatRoom> &r) {
		l.onNewMessageReaction(r, message, reaction);
	});
}

bool holdsInvitation(const std::shared_ptr<Content> &content) {
	if (content->isIcalendar()) return true;
	const auto parts = content->getParts();
	return std::any_of(parts.begin(), parts.end(), holdsInvitation);
}

} // namespace

// The message's private side.

std::shared_ptr<Core> ChatMessage::Private::core() const {
	auto r = room.lock();
	return r ? r->priv()->core.lock() : nullptr;
}

void ChatMessage::Private::notify(const std::shared_ptr<ChatMessage> &message, Callback callback) {
	auto c = core();
	if (!c) return;
	c->priv()->post([message, callback = std::move(callback)]() {
		auto snapshot = message->priv()->listeners;
		for (const auto &listener : snapshot)
			callback(*listener, message);
	});
}

void ChatMessage::Private::setState(const std::shared_ptr<ChatMessage> &message, ChatMessage::State newState) {
	if (state == newState) return;
	state = newState;
	notify(message, [newState](ChatMessageListener &l, const std::shared_ptr<ChatMessage> &msg) {
		l.onMsgStateChanged(msg, newState);
	});
}

bool ChatMessage::Private::save(const ChatMessage &self) const {
	auto r = room.lock();
	auto *store = storeOf(r);
	if (!store || !sent || deleted) return false;
	return store->saveMessage(*r, self);
}

void ChatMessage::Private::startEphemeralCountdown(const std::shared_ptr<ChatMessage> &message) {
	auto c = core();
	if (ephemeralLifetime <= 0 || expireTime != 0 || deleted || !c) return;
	expireTime = int64_t(std::time(nullptr)) + ephemeralLifetime;
	save(*message);
	notify(message, [](ChatMessageListener &l, const std::shared_ptr<ChatMessage> &msg) {
		l.onEphemeralMessageTimerStarted(msg);
	});
	if (auto r = room.lock())
		r->priv()->notify(
		    r, [event = detail::messageEvent(message)](ChatRoomListener &l, const std::shared_ptr<ChatRoom> &rr) {
			    l.onEphemeralMessageTimerStarted(rr, event);
		    });
	scheduleExpiry(c, message);
}

void Core::Private::scheduleEphemeralExpiries() {
	auto core = self.lock();
	if (!core || !chatStore) return;
	for (const auto &room : chatStore->rooms) {
		// The stored messages whose countdown runs are read, down to the oldest of them.
		room->priv()->readOlderTo(*room, ChatRoom::Private::Match::Expiring);
		for (const auto &message : room->priv()->history)
			if (message->priv()->expireTime != 0) scheduleExpiry(core, message);
	}
}

// Listeners, addresses, contents.

void ChatMessage::addListener(const std::shared_ptr<ChatMessageListener> &listener) {
	checkThread(*d, __PRETTY_FUNCTION__);
	if (listener && std::find(d->listeners.begin(), d->listeners.end(), listener) == d->listeners.end())
		d->listeners.push_back(listener);
}

void ChatMessage::removeListener(const std::shared_ptr<ChatMessageListener> &listener) {
	checkThread(*d, __PRETTY_FUNCTION__);
	d->listeners.erase(std::remove(d->listeners.begin(), d->listeners.end(), listener), d->listeners.end());
}

std::shared_ptr<const Address> ChatMessage::getFromAddress() const {
	auto room = d->room.lock();
	if (!room) return d->from;
	if (d->outgoing) return room->getLocalAddress();
	return d->from ? d->from : room->getPeerAddress();
}

std::shared_ptr<const Address> ChatMessage::getToAddress() const {
	auto room = d->room.lock();
	if (!room) return nullptr;
	return d->outgoing ? room->getPeerAddress() : room->getLocalAddress();
}

std::shared_ptr<const Address> ChatMessage::getPeerAddress() const {
	auto room = d->room.lock();
	return room ? room->getPeerAddress() : nullptr;
}

std::shared_ptr<Content> ChatMessage::getFileTransferInformation() const {
	for (const auto &content : d->contents)
		if (content->isFileTransfer()) return content;
	return nullptr;
}

bool ChatMessage::hasConferenceInvitationContent() const {
	return std::any_of(d->contents.begin(), d->contents.end(), holdsInvitation);
}

// Read marks.

bool ChatMessage::isRead() const {
	return d->outgoing || d->read;
}

void ChatMessage::markAsRead() {
	checkThread(*d, __PRETTY_FUNCTION__);
	if (d->outgoing || d->read || !d->sent || d->deleted) return;
	auto self = shared_from_this();
	d->read = true;
	if (auto room = d->room.lock(); room && room->priv()->unread > 0) {
		--room->priv()->unread;
		if (auto *store = storeOf(room)) store->saveRoom(*room);
	}
	// A file on its way keeps its transfer state: the mark is the read flag alone.
	if (d->state == State::Delivered || d->state == State::DeliveredToUser) d->setState(self, State::Displayed);
	d->save(*this);
	d->startEphemeralCountdown(self);
	auto room = d->room.lock();
	auto core = d->core();
	if (auto *carrier = room && core ? core->priv()->chatCarrier(*room) : nullptr) carrier->messagesRead(room, {self});
}

// Reactions.

std::shared_ptr<ChatMessageReaction> ChatMessage::createReaction(const std::string &body) {
	checkThread(*d, __PRETTY_FUNCTION__);
	auto room = d->room.lock();
	return std::make_shared<ChatMessageReaction>(shared_from_this(), body, room ? room->getLocalAddress() : nullptr);
}

std::list<std::shared_ptr<const ChatMessageReaction>> ChatMessage::getReactions() const {
	return {d->reactions.begin(), d->reactions.end()};
}

std::shared_ptr<const ChatMessageReaction> ChatMessage::getOwnReaction() const {
	auto room = d->room.lock();
	const auto local = room ? room->getLocalAddress() : nullptr;
	for (const auto &reaction : d->reactions)
		if (sameSender(reaction->getFromAddress(), local)) return reaction;
	return nullptr;
}

void ChatMessageReaction::send() {
	auto message = mMessage.lock();
	auto core = message ? message->priv()->core() : nullptr;
	if (!core) return;
	KESTROVA_CHECK_THREAD(core->priv()->affinity);
	// The standards carry no reactions: one in a room of the network would be shown as if its peer saw it.
	if (auto room = message->getChatRoom(); room && core->priv()->chatCarrier(*room)) {
		detail::sdkLog(LogLevel::Warning, "A reaction is not sent: the room's server carries text only");
		return;
	}
	// It takes effect once the service has it: from iterate.
	std::shared_ptr<const ChatMessageReaction> self = shared_from_this();
	core->priv()->post([message, self]() { applyReaction(message, self); });
}

// Delivery states.

std::list<std::shared_ptr<ParticipantImdnState>> ChatMessage::getParticipantsByImdnState(State state) const {
	std::list<std::shared_ptr<ParticipantImdnState>> out;
	for (const auto &entry : d->imdn)
		if (entry->getState() == state) out.push_back(entry);
	return out;
}

// Ephemeral messages.

bool ChatMessage::isEphemeral() const {
	return d->ephemeralLifetime > 0;
}
long ChatMessage::getEphemeralLifetime() const {
	return d->ephemeralLifetime;
}
time_t ChatMessage::getEphemeralExpireTime() const {
	return time_t(d->expireTime);
}

// History events.

EventLog::EventLog(std::unique_ptr<Private> p) : d(std::move(p)) {
}
EventLog::~EventLog() = default;
EventLog::Type EventLog::getType() const {
	return d->type;
}
time_t EventLog::getCreationTime() const {
	return d->creationTime;
}
std::shared_ptr<ChatMessage> EventLog::getChatMessage() const {
	return d->message.lock();
}
std::shared_ptr<CallLog> EventLog::getCallLog() const {
	return d->callLog;
}
std::shared_ptr<const Address> EventLog::getParticipantAddress() const {
	return d->participant;
}
std::shared_ptr<const Address> EventLog::getSecurityEventFaultyDeviceAddress() const {
	return d->faultyDevice;
}
std::string EventLog::getSubject() const {
	return d->subject;
}
EventLog::SecurityEventType EventLog::getSecurityEventType() const {
	return d->securityType;
}
long EventLog::getEphemeralMessageLifetime() const {
	return d->ephemeralLifetime;
}

// The hooks of the simulated service's scripting (kestrova/sim.hh forwards to them).
namespace detail {

void setParticipantImdnState(const std::shared_ptr<ChatMessage> &message,
                             const std::string &address,
                             ChatMessage::State state,
                             time_t at) {
	auto *m = message->priv();
	auto core = m->core();
	if (!core || !m->outgoing) return;
	KESTROVA_CHECK_THREAD(core->priv()->affinity);
	const auto who = Address::parse(address);
	if (m->imdn.empty()) {
		// A room without participants: its peer's state is the message's.
		m->setState(message, state);
	} else {
		for (auto &entry : m->imdn) {
			const auto participant = entry->getParticipant();
			if (!participant || !sameSender(participant->getAddress(), who)) continue;
			if (entry->getState() == state && (at == 0 || entry->getStateChangeTime() == at)) continue;
			entry = std::make_shared<ParticipantImdnState>(participant, state, at != 0 ? at : std::time(nullptr));
			m->notify(message, [entry](ChatMessageListener &l, const std::shared_ptr<ChatMessage> &msg) {
				l.onParticipantImdnStateChanged(msg, entry);
			});
		}
		// The message stands where its least advanced participant does.
		auto least = std::min_element(m->imdn.begin(), m->imdn.end(), [](const auto &a, const auto &b) {
			return rank(a->getState()) < rank(b->getState());
		});
		if (rank((*least)->getState()) >= 0) m->setState(message, (*least)->getState());
	}
	m->save(*message);
	if (m->state == ChatMessage::State::Displayed) m->startEphemeralCountdown(message);
}

void setChatMessageState(const std::shared_ptr<ChatMessage> &message, ChatMessage::State state) {
	auto *m = message->priv();
	if (auto core = m->core()) KESTROVA_CHECK_THREAD(core->priv()->affinity);
	m->setState(message, state);
	m->save(*message);
}

void receiveReaction(const std::shared_ptr<ChatMessage> &message, const std::string &from, const std::string &body) {
	auto core = message->priv()->core();
	if (!core) return;
	KESTROVA_CHECK_THREAD(core->priv()->affinity);
	auto reaction = std::make_shared<const ChatMessageReaction>(message, body, Address::parse(from));
	core->priv()->post([message, reaction]() { applyReaction(message, reaction); });
}

} // namespace detail

} // namespace kestrova
