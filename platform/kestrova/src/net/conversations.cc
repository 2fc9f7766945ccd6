/*
 * Carries text messages, writing notices and delivery or display notifications between the chat
 * rooms and the messaging service. A message sent waits in mSending under its id until its answer
 * settles it, and a notification may then move its state further. A message received finds or
 * makes its room, enters the history, is stored if the room is, and is told to the listeners
 * before its delivery is confirmed. Writing is tracked for each room by its identifier, in mTyping
 * for this side and mPeerTyping for the peer. The timers for it hold only weak references, and do
 * nothing once the room or this object is gone.
 */
#include "conversations.hh"

#include <cerrno>
#include <ctime>

#include "../chat_store.hh"
#include "exchange.hh"
#include "kestrova/chat_params.hh"
#include "kestrova/participant.hh"
#include "registration.hh"

namespace kestrova::detail::net {
namespace {

using State = ChatMessage::State;

// This side says it writes again after a minute of writing, says it stopped after 15 s without a key, and
// holds a peer's word for as long as it said (two minutes when it said nothing).
constexpr int64_t ComposingAgainMs = 60000;
constexpr int64_t IdleAfterMs = 15000;
// In seconds, and twice ComposingAgainMs: the word is renewed after 60 s, well before the 120 s it
// was given run out.
constexpr uint32_t ComposingRefresh = 120;
constexpr uint32_t PeerComposingDefault = 120;

std::shared_ptr<ErrorInfo> errorOf(Reason reason, int code, const std::string &phrase) {
	auto info = std::make_shared<ErrorInfo>();
	info->set("SIP", reason, code, phrase, "");
	return info;
}

std::shared_ptr<ErrorInfo> errorOf(const MessageAnswered &answer) {
	// Status 0 means no SIP answer came, so err says why. A timeout is told as 408 although no
	// peer sent that code.
	if (!answer.status) {
		switch (answer.err) {
			case ETIMEDOUT:
				return errorOf(Reason::NoResponse, 408, net::text::NoAnswer);
			case ENOTCONN:
				return errorOf(Reason::IOError, 0, text::NotConnected);
			case EMSGSIZE:
				return errorOf(Reason::IOError, 0, text::TooLong);
			default:
				return errorOf(Reason::IOError, 0, text::Unreachable);
		}
	}
	// An answer without a phrase still gets a text: status 404 alone reads "Error 404".
	return errorOf(reasonOfFailure(0, answer.status), answer.status,
	               answer.phrase.empty() ? "Error " + std::to_string(answer.status) : answer.phrase);
}

// The participants of the room stand where the message now does; they and the room's listeners hear it.
void tellParticipants(const std::shared_ptr<ChatRoom> &room, const std::shared_ptr<ChatMessage> &message, State state) {
	auto *m = message->priv();
	for (auto &entry : m->imdn) {
		// A new object takes the entry's place instead of the old one being changed, so a listener
		// that kept the earlier one still sees the state it was told.
		entry = std::make_shared<ParticipantImdnState>(entry->getParticipant(), state, std::time(nullptr));
		m->notify(message, [entry](ChatMessageListener &l, const std::shared_ptr<ChatMessage> &msg) {
			l.onParticipantImdnStateChanged(msg, entry);
		});
		room->priv()->notify(room, [message, entry](ChatRoomListener &l, const std::shared_ptr<ChatRoom> &r) {
			l.onChatMessageParticipantImdnStateChanged(r, message, entry);
		});
	}
}

} // namespace

Conversations::Conversations(Core::Private &core, NetworkAccounts &accounts) : mCore(core), mAccounts(accounts) {
}

std::shared_ptr<Address> Conversations::peerOf(const std::string &uri) const {
	auto address = Address::parse(uri);
	// An address without a domain names nobody who could be answered, so it is refused like one
	// that does not parse.
	if (!address || address->getDomain().empty()) return nullptr;
	auto peer = address->clone();
	peer->clean();
	// The name is dropped so that a peer who writes under two names still gives one address.
	peer->setDisplayName("");
	return peer;
}

// The account's one-to-one room with that address (user, domain, port; never a name), made when asked.
std::shared_ptr<ChatRoom>
Conversations::roomWith(const Account &account, const std::shared_ptr<Address> &peer, bool create) {
	auto identity = account.getParams() ? account.getParams()->getIdentityAddress() : nullptr;
	if (!identity) return nullptr;
	for (const auto &room : mCore.chats().rooms) {
		const auto *r = room->priv();
		if (!r->group && r->local && r->local->weakEqual(identity) && r->peer && r->peer->weakEqual(peer)) return room;
	}
	auto core = mCore.self.lock();
	if (!create || !core) return nullptr;
	// The room's parameters need the shared pointer, and only a reference came in, so the core's
	// own list is searched for it. An account no longer in that list gets no room.
	for (const auto &candidate : mCore.accounts)
		if (candidate.get() == &account) {
			auto params = core->createConferenceParams(nullptr);
			params->setAccount(candidate);
			params->enableChat(true);
			params->enableGroup(false);
			params->getChatParams()->setBackend(ChatRoom::Backend::Basic);
			return core->createChatRoom(params, {peer});
		}
	return nullptr;
}

// Every refusal here goes through fail, which sets the reason and leaves the state to a later
// iterate, so the caller never sees the message fail within this call.
void Conversations::send(const std::shared_ptr<ChatRoom> &room, const std::shared_ptr<ChatMessage> &message) {
	auto account = room->getAccount();
	auto id = account ? mAccounts.idOf(*account) : std::nullopt;
	auto fail = [&](const std::shared_ptr<ErrorInfo> &why) {
		message->priv()->errorInfo = why;
		// From the next iterate, as an answer of the network comes.
		mCore.post([room, message] { detail::finishSending(room, message, State::NotDelivered); });
	};
	if (!id) return fail(errorOf(Reason::IOError, 0, text::NotConnected));
	std::string body;
	bool other = false;
	// Text parts are joined by line breaks: "Hi" and "there" go as two lines of one body. A single
	// part that is not text fails the whole message rather than sending the rest.
	for (const auto &content : message->getContents()) {
		if (!content->isText()) other = true;
		else body += (body.empty() ? "" : "\n") + content->getUtf8Text();
	}
	if (other || body.empty()) return fail(errorOf(Reason::UnsupportedContent, 0, text::TextOnly));
	// A message tells the peer this side stopped writing.
	mTyping.erase(room->getIdentifier());
	// Once the peer has shown that it takes CPIM, the room uses it even if the account's
	// parameters do not ask for it.
	const bool cpim = account->getParams()->cpimInBasicChatRoomEnabled() || room->priv()->peerTakesCpim;
	// Entered before the request is posted, so that the answer finds it. The reference is weak: a
	// message the program let go is not kept alive for its answer.
	mSending[message->getMessageId()] = message;
	mAccounts.post([account = *id, outgoing = Messaging::Outgoing{
	                                   message->getMessageId(), room->getPeerAddress()->asStringUriOnly(), body,
	                                   cpim}](Services &services) { services.messaging.send(account, outgoing); });
}

void Conversations::apply(const MessageAnswered &answer) {
	auto it = mSending.find(answer.id);
	// No entry: the message was answered already, or a notification settled it first.
	if (it == mSending.end()) return;
	auto message = it->second.lock();
	mSending.erase(it);
	auto room = message ? message->getChatRoom() : nullptr;
	if (!room) return;
	if (answer.cpim) room->priv()->peerTakesCpim = true;
	// Any 2xx will do, so 202 counts as delivered just as 200 does. Everything else is a failure.
	if (!answer.err && answer.status >= 200 && answer.status < 300) {
		detail::finishSending(room, message, State::Delivered);
		return;
	}
	// Set before finishSending, so the reason is in place when the state changes.
	message->priv()->errorInfo = errorOf(answer);
	sdkLog(LogLevel::Message, "Message " + answer.id + " not delivered: " + message->priv()->errorInfo->getPhrase());
	detail::finishSending(room, message, State::NotDelivered);
}

void Conversations::apply(const MessageArrived &arrived) {
	auto account = mAccounts.accountOf(arrived.account);
	auto peer = peerOf(arrived.from);
	if (!account || !peer) {
		sdkLog(LogLevel::Message, "A message from an address that does not read is dropped");
		return;
	}
	if (arrived.text.empty()) return; // nothing to show
	auto room = roomWith(*account, peer, true);
	if (!room) {
		sdkLog(LogLevel::Warning, "A message is dropped: no conversation could be made for it");
		return;
	}
	auto *r = room->priv();
	auto p = std::make_unique<ChatMessage::Private>();
	p->room = room;
	p->outgoing = false;
	// The message gets an id of this side's own. The sender's id is used only in the notifications
	// sent back, which must name the message as the sender knows it.
	p->id = ChatStore::newId();
	p->time = int64_t(std::time(nullptr));
	p->state = State::DeliveredToUser;
	p->sent = true;
	p->from = peer;
	auto content = std::make_shared<Content>();
	content->setType("text");
	content->setSubtype("plain");
	content->setUtf8Text(arrived.text);
	p->contents.push_back(content);
	// Left empty when the sender did not ask, which is how read() knows to send nothing.
	if (arrived.wantsDisplay) p->displayNotificationId = arrived.messageId;
	auto message = std::make_shared<ChatMessage>(std::move(p));
	if (arrived.cpim) r->peerTakesCpim = true;
	r->history.push_back(message);
	++r->unread;
	// Kept when the database can, shown either way.
	if (r->stored) {
		auto &store = mCore.chats();
		store.saveMessage(*room, *message);
		store.saveRoom(*room);
	}
	// The message ends the peer's writing, and listeners hear that before the message itself. It
	// also makes the timer still pending for that writing void.
	if (mPeerTyping[room->getIdentifier()].shown) showPeerTyping(room, peer, false);
	mCore.notify(
	    [room, message](CoreListener &l, const std::shared_ptr<Core> &c) { l.onMessageReceived(c, room, message); });
	r->notify(room, [message, event = detail::messageEvent(message)](ChatRoomListener &l,
	                                                                 const std::shared_ptr<ChatRoom> &c) {
		l.onMessageReceived(c, message);
		l.onChatMessageReceived(c, event);
		l.onChatMessagesReceived(c, {event});
	});
	// Comes last, so a message dropped above is never confirmed as delivered.
	if (arrived.wantsDelivery)
		mAccounts.post([account = arrived.account, from = arrived.from,
		                notification = Notification{arrived.messageId, isoDateTime(std::time(nullptr)),
		                                            Notification::Kind::Delivered}](Services &services) {
			services.messaging.sendNotification(account, from, notification);
		});
}

void Conversations::compose(const std::shared_ptr<ChatRoom> &room) {
	auto account = room->getAccount();
	auto id = account ? mAccounts.idOf(*account) : std::nullopt;
	if (!id || !room->getPeerAddress()) return;
	const std::string peer = room->getPeerAddress()->asStringUriOnly();
	// This peer has refused such notices from this account, so it gets no more of them.
	if (mNoComposing.count({*id, peer})) return;
	const int64_t now = detail::clockMs();
	Typing &typing = mTyping[room->getIdentifier()];
	// Set at each call, while toldMs moves only when the peer is told. With a key every 10 s the
	// peer is told at 0 s and again at 60 s.
	typing.typedMs = now;
	if (!typing.active || now - typing.toldMs >= ComposingAgainMs) {
		typing.active = true;
		typing.toldMs = now;
		mAccounts.post([account = *id, peer](Services &services) {
			services.messaging.sendComposing(account, peer, {true, ComposingRefresh});
		});
	}
	// The flag keeps one check pending while the user writes, rather than one more timer for each
	// key.
	if (!typing.idleCheck) {
		typing.idleCheck = true;
		checkIdle(room, now + IdleAfterMs);
	}
}

void Conversations::checkIdle(const std::weak_ptr<ChatRoom> &weakRoom, int64_t dueMs) {
	mCore.addTimer(dueMs, [this, alive = std::weak_ptr<bool>(mAlive), weakRoom] {
		auto room = weakRoom.lock();
		// Tested before any member is touched, since the timer may fire after this object is gone.
		if (!alive.lock() || !room) return;
		auto it = mTyping.find(room->getIdentifier());
		// Sending a message erases the entry, so no notice that writing stopped follows the
		// message.
		if (it == mTyping.end()) return;
		Typing &typing = it->second;
		typing.idleCheck = false;
		if (!typing.active) return;
		// Keys at 0 s and 10 s: the check at 15 s finds only 5 s of quiet and is set again for 25
		// s, when the peer is told that writing stopped.
		if (detail::clockMs() - typing.typedMs < IdleAfterMs) {
			typing.idleCheck = true;
			return checkIdle(room, typing.typedMs + IdleAfterMs);
		}
		typing.active = false;
		auto account = room->getAccount();
		auto id = account ? mAccounts.idOf(*account) : std::nullopt;
		if (id && room->getPeerAddress())
			mAccounts.post([account = *id, peer = room->getPeerAddress()->asStringUriOnly()](Services &services) {
				services.messaging.sendComposing(account, peer, {false, 0});
			});
	});
}

void Conversations::showPeerTyping(const std::shared_ptr<ChatRoom> &room,
                                   const std::shared_ptr<const Address> &peer,
                                   bool active) {
	PeerTyping &typing = mPeerTyping[room->getIdentifier()];
	// Each change gets a new number, by which an older timer sees that it has been overtaken.
	++typing.generation;
	typing.shown = active;
	room->priv()->notify(room, [peer, active](ChatRoomListener &l, const std::shared_ptr<ChatRoom> &r) {
		l.onIsComposingReceived(r, peer, active);
	});
}

void Conversations::apply(const ComposingArrived &composing) {
	auto account = mAccounts.accountOf(composing.account);
	auto peer = peerOf(composing.from);
	// Only for a conversation there is: the word of writing alone makes none.
	auto room = account && peer ? roomWith(*account, peer, false) : nullptr;
	if (!room) return;
	showPeerTyping(room, peer, composing.state.active);
	if (!composing.state.active) return;
	// The peer's time is taken in seconds and held to an hour at most: 90 stays 90, 7200 becomes
	// 3600, and 0 becomes 120.
	const uint32_t refresh =
	    composing.state.refresh ? std::min<uint32_t>(composing.state.refresh, 3600) : PeerComposingDefault;
	// Read after showPeerTyping, which has just raised it; read earlier, it would never match when
	// the timer fires.
	const uint64_t generation = mPeerTyping[room->getIdentifier()].generation;
	std::weak_ptr<ChatRoom> weakRoom = room;
	mCore.addTimer(detail::clockMs() + int64_t(refresh) * 1000,
	               [this, alive = std::weak_ptr<bool>(mAlive), weakRoom, peer, generation] {
		               auto room = weakRoom.lock();
		               if (!alive.lock() || !room) return;
		               const PeerTyping &typing = mPeerTyping[room->getIdentifier()];
		               // Told at 0 s and again at 60 s, for 120 s each: the timer at 120 s finds a
		               // newer number and does nothing, and the one at 180 s ends the display.
		               if (typing.generation == generation && typing.shown) showPeerTyping(room, peer, false);
	               });
}

void Conversations::apply(const ComposingRefused &refused) {
	// compose looks for this pair with the URI text of the room's peer, so the two texts must be
	// the same to the letter.
	mNoComposing.insert({refused.account, refused.peer});
}

void Conversations::read(const std::shared_ptr<ChatRoom> &room,
                         const std::vector<std::shared_ptr<ChatMessage>> &messages) {
	auto account = room->getAccount();
	auto id = account ? mAccounts.idOf(*account) : std::nullopt;
	// Returning here leaves the ids in place, so a later read can still send the notifications.
	if (!id || !room->getPeerAddress()) return;
	for (const auto &message : messages) {
		std::string &asked = message->priv()->displayNotificationId;
		if (asked.empty()) continue;
		mAccounts.post(
		    [account = *id, peer = room->getPeerAddress()->asStringUriOnly(),
		     notification = Notification{asked, isoDateTime(std::time(nullptr)), Notification::Kind::Displayed}](
		        Services &services) { services.messaging.sendNotification(account, peer, notification); });
		// Cleared once the notification holds its own copy, so reading the room again does not
		// send it twice.
		asked.clear();
	}
}

void Conversations::apply(const NotificationArrived &arrived) {
	auto account = mAccounts.accountOf(arrived.account);
	auto peer = peerOf(arrived.from);
	auto room = account && peer ? roomWith(*account, peer, false) : nullptr;
	auto message = room ? room->priv()->findMessage(*room, arrived.notification.messageId) : nullptr;
	// Only a message this side sent can be moved by a notification, even if the id matches one
	// received.
	if (!message || !message->isOutgoing()) return;
	const State now = message->getState();
	State next = now;
	// States only go forward here: a late Delivered leaves a Displayed message alone, and Failed
	// changes nothing once the message has reached the user.
	switch (arrived.notification.kind) {
		case Notification::Kind::Delivered:
			if (now == State::InProgress || now == State::Delivered) next = State::DeliveredToUser;
			break;
		case Notification::Kind::Displayed:
			if (now == State::InProgress || now == State::Delivered || now == State::DeliveredToUser)
				next = State::Displayed;
			break;
		case Notification::Kind::Failed:
			if (now == State::InProgress || now == State::Delivered) {
				next = State::NotDelivered;
				message->priv()->errorInfo = errorOf(Reason::Unknown, 0, text::NotReceived);
			}
			break;
	}
	// A repeated or late notification ends here, with nobody told and nothing saved.
	if (next == now) return;
	// A notification can overtake the answer to the message itself. Without this, that answer
	// would then set a displayed message back to Delivered.
	mSending.erase(message->getMessageId());
	message->priv()->setState(message, next);
	tellParticipants(room, message, next);
	message->priv()->save(*message);
}

} // namespace kestrova::detail::net
