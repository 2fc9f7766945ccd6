// Parties that write: messages and files received, and the demo service's echo, which answers what it is sent.
#include <algorithm>
#include <ctime>
#include <filesystem>
#include <unistd.h>
#include <utility>
#include <vector>

#include "../chat_store.hh"
#include "../file_store.hh"
#include "../private.hh"
#include "kestrova/chat_params.hh"
#include "kestrova/error_info.hh"
#include "kestrova/sim.hh"
#include "parties.hh"

namespace kestrova::sim {

namespace {

// Base times, which demoDelay may change. For a single emoji sent at 0 to echo alone, they give:
// read at 1000 ms, reaction at 1500 ms, answer at 2000 ms, since writing and the reaction both
// count from the reading.
constexpr std::chrono::milliseconds EchoReadsAfter{1000};
constexpr std::chrono::milliseconds EchoAnswersAfter{500};
// How long echo writes its answer.
constexpr std::chrono::milliseconds EchoWritesFor{1000};

// Whether the text is one emoji: a pictograph, with its variation selectors, skin tones, keycap and the
// pictographs it joins (ZWJ sequences) or pairs with (flags).
bool oneEmoji(const std::string &text) {
	// The text is decoded from UTF-8 into code points first, because the rules below are about
	// code points. Malformed UTF-8 gives false, not an error.
	std::vector<char32_t> points;
	for (size_t i = 0; i < text.size();) {
		const auto lead = static_cast<unsigned char>(text[i]);
		// The lead byte's high bits give the length of the sequence: 0xF0 >> 3 is 0x1E, so four
		// bytes. A continuation byte in lead position matches none and gives 0.
		const int length = lead < 0x80           ? 1
		                   : (lead >> 5) == 0x6  ? 2
		                   : (lead >> 4) == 0xE  ? 3
		                   : (lead >> 3) == 0x1E ? 4
		                                         : 0;
		// Also catches a sequence cut off by the end of the text, which the loop below would
		// otherwise read past.
		if (length == 0 || i + size_t(length) > text.size()) return false;
		// The shift leaves only the lead byte's payload bits: 0x1F for two bytes, 0x0F for three,
		// 0x07 for four. F0 9F 98 80 starts with 0, grows to 0x1F and 0x7D8, and ends as 0x1F600.
		char32_t point = length == 1 ? lead : lead & (0x7F >> length);
		for (int k = 1; k < length; ++k) {
			const auto next = static_cast<unsigned char>(text[i + size_t(k)]);
			// Each following byte must have the form 10xxxxxx; its low six bits are appended to
			// the point.
			if ((next >> 6) != 0x2) return false;
			point = (point << 6) | (next & 0x3F);
		}
		points.push_back(point);
		i += size_t(length);
	}
	// Letters are in none of these ranges, so ordinary text is turned down at its first point.
	const auto pictograph = [](char32_t c) {
		return (c >= 0x1F000 && c <= 0x1FAFF) || (c >= 0x2600 && c <= 0x27BF) || (c >= 0x2B00 && c <= 0x2BFF) ||
		       (c >= 0x2190 && c <= 0x21FF) || (c >= 0x2300 && c <= 0x23FF) || c == 0x00A9 || c == 0x00AE ||
		       c == 0x203C || c == 0x2049 || c == 0x2122 || c == 0x2139 || c == 0x3030 || c == 0x303D;
	};
	// Points that alter the pictograph before them and do not start a new one: both variation
	// selectors, the enclosing keycap, the five skin tones, and the tag characters used in
	// regional flags.
	const auto modifier = [](char32_t c) {
		return c == 0xFE0F || c == 0xFE0E || c == 0x20E3 || (c >= 0x1F3FB && c <= 0x1F3FF) ||
		       (c >= 0xE0020 && c <= 0xE007F);
	};
	// Empty text is no emoji. The limit of 16 points leaves room for joined sequences but not for
	// endless chains of modifiers.
	if (points.empty() || points.size() > 16 || !pictograph(points.front())) return false;
	for (size_t i = 1; i < points.size(); ++i) {
		const char32_t c = points[i];
		// A second pictograph is allowed only straight after a joiner. 1F600 followed by 1F600 is
		// two emoji and fails, while 1F468 200D 1F4BB is one.
		const bool joined = points[i - 1] == 0x200D && pictograph(c);
		// A flag is exactly two regional indicators at the start, such as 1F1EB 1F1F7. A third
		// indicator fails because i is then 2.
		const bool flag = c >= 0x1F1E6 && c <= 0x1F1FF && i == 1 && points[0] >= 0x1F1E6 && points[0] <= 0x1F1FF;
		if (!(modifier(c) || c == 0x200D || joined || flag)) return false;
	}
	// A joiner at the end has nothing to join, so the sequence is incomplete.
	return points.back() != 0x200D;
}

// A message of the room's other side joins its history: stored when the database can, shown either way; the
// core's listeners hear of it when announced.
std::shared_ptr<ChatMessage> deliverIncoming(const std::shared_ptr<ChatRoom> &room,
                                             std::vector<std::shared_ptr<Content>> contents,
                                             const std::string &from,
                                             bool announced = true) {
	auto *r = room->priv();
	// May be null once the core is gone. The message still joins the room's history but is neither
	// stored nor announced.
	auto core = r->core.lock();
	auto p = std::make_unique<ChatMessage::Private>();
	p->room = room;
	p->outgoing = false;
	p->id = kestrova::detail::ChatStore::newId();
	p->time = int64_t(std::time(nullptr));
	p->state = ChatMessage::State::DeliveredToUser;
	p->sent = true;
	// An empty sender is allowed and leaves the address unset, as for echo's answers in a
	// conversation between two.
	p->from = from.empty() ? nullptr : Address::parse(from);
	// The lifetime is fixed on arrival, so a later change of the room's setting does not touch
	// this message. 0 stands for a message that does not expire.
	p->ephemeralLifetime = r->ephemeralEnabled ? r->ephemeralLifetime : 0;
	p->contents = std::move(contents);
	for (const auto &content : p->contents)
		kestrova::detail::ContentAccess::keepPath(*content);
	auto message = std::make_shared<ChatMessage>(std::move(p));
	r->history.push_back(message);
	// Counted before the room is saved below, so that the stored room includes this message.
	++r->unread;
	if (r->stored && core) {
		auto &store = core->priv()->chats();
		store.saveMessage(*room, *message);
		store.saveRoom(*room);
	}
	if (core && announced) {
		// The notice may come only after a download, so it must not keep the room or the message
		// alive. If either is gone by then, nobody is told.
		std::weak_ptr<ChatRoom> weakRoom = room;
		std::weak_ptr<ChatMessage> weakMessage = message;
		// A voice recording comes downloaded, so that it plays as soon as it is shown.
		kestrova::detail::downloadVoiceRecordings(core, message, [weakRoom, weakMessage]() {
			auto room = weakRoom.lock();
			auto message = weakMessage.lock();
			auto core = room ? room->priv()->core.lock() : nullptr;
			if (!core || !message) return;
			core->priv()->notify([room, message](CoreListener &l, const std::shared_ptr<Core> &c) {
				l.onMessageReceived(c, room, message);
			});
			// One event serves both event callbacks, so a listener that uses either of them sees
			// the same object.
			room->priv()->notify(room, [message, event = kestrova::detail::messageEvent(message)](
			                               ChatRoomListener &l, const std::shared_ptr<ChatRoom> &c) {
				l.onMessageReceived(c, message);
				l.onChatMessageReceived(c, event);
				l.onChatMessagesReceived(c, {event});
			});
			// Comes after the notices, so the message has been announced when the invitation in it
			// is taken in.
			core->priv()->takeInInvitations(room, message);
		});
	}
	// The caller may hold the message before any listener has heard of it, since the announcement
	// can wait for a download.
	return message;
}

// What echo sends back of a content: the same, a file it was sent becoming a file on the service.
std::shared_ptr<Content> echoed(const std::shared_ptr<Content> &content) {
	using kestrova::detail::ContentAccess;
	// A new content and not the one sent: the answer belongs to another message, and changes to it
	// must not show in the user's own.
	auto copy = std::make_shared<Content>();
	copy->setType(content->getType());
	copy->setSubtype(content->getSubtype());
	copy->setName(content->getName());
	copy->setUtf8Text(content->getUtf8Text());
	copy->setFileDuration(content->getFileDuration());
	copy->setVoiceRecording(content->isVoiceRecording());
	// A file already on the service is referred to again, not copied. Its size is taken from the
	// content, as no local file is measured.
	if (const std::string &server = ContentAccess::serverFile(*content); !server.empty()) {
		ContentAccess::setServerFile(*copy, server);
		copy->setSize(content->getSize());
	} else if (content->isFile()) {
		// An encrypted copy goes out plain, as the user sees it.
		const std::string plain = content->isFileEncrypted() ? content->exportPlainFile() : std::string();
		// The plain path is empty both for a file that is not encrypted and when the export gave
		// nothing. The content's own path is used then.
		const std::string source = plain.empty() ? content->getFilePath() : plain;
		std::error_code error;
		// With the error code a missing file does not throw; its size is given as 0.
		const auto size = std::filesystem::file_size(source, error);
		copy->setSize(error ? 0 : size_t(size));
		// Has to come before the unlink below, which removes the file that source may name.
		ContentAccess::setServerFile(*copy, kestrova::detail::keepOnService(source));
		// Only the exported copy is removed, so that no decrypted file stays behind. The user's
		// own file is never touched, because plain is empty when source is that file.
		if (!plain.empty()) ::unlink(plain.c_str());
	}
	// A content made of parts is copied part by part, to any depth.
	for (const auto &part : content->getParts())
		copy->addPart(echoed(part));
	return copy;
}

// Echo's reaction to a message that is one emoji: the same emoji, a moment after reading it.
void reactLater(const std::shared_ptr<Core> &core,
                const std::shared_ptr<ChatMessage> &message,
                const std::string &from,
                const std::string &emoji) {
	// The reaction is dropped if the message is gone when its time comes.
	std::weak_ptr<ChatMessage> weak = message;
	schedule(core, detail::demoDelay(EchoAnswersAfter, DemoActivity::Messages), [weak, from, emoji]() {
		if (auto m = weak.lock()) receiveReaction(m, from, emoji);
	});
}

} // namespace

std::shared_ptr<Content> fileOnService(const ReceivedFile &file) {
	auto content = std::make_shared<Content>();
	content->setType(file.type);
	content->setSubtype(file.subtype);
	content->setName(file.name);
	content->setSize(file.data.size());
	// The content names only a file on the service and no local path, as for a file received but
	// not yet downloaded.
	kestrova::detail::ContentAccess::setServerFile(*content, kestrova::detail::keepDataOnService(file.data));
	return content;
}

// First half of a delivery in two steps: the message enters the history and counts as unread, but
// no listener hears of it until it is handed to deliverChatMessages. This lets several messages be
// made first and announced together.
std::shared_ptr<ChatMessage> createReceivedMessage(const std::shared_ptr<ChatRoom> &room,
                                                   const std::list<std::shared_ptr<Content>> &contents,
                                                   const std::string &from) {
	if (auto core = room->priv()->core.lock()) KESTROVA_CHECK_THREAD(core->priv()->affinity);
	return deliverIncoming(room, {contents.begin(), contents.end()}, from, false);
}

void setMessageOrigin(const std::shared_ptr<ChatMessage> &message, const std::string &repliedId, bool forward) {
	if (!message) return;
	auto *d = message->priv();
	// Changes only the message in memory: nothing is stored or notified here. Called before
	// deliverChatMessages, it lets listeners see the origin with the message itself.
	d->replyId = repliedId;
	d->forward = forward;
}

void deliverChatMessages(const std::shared_ptr<ChatRoom> &room,
                         const std::list<std::shared_ptr<ChatMessage>> &messages) {
	auto core = room->priv()->core.lock();
	// An empty list must stop here, or listeners would be told of a delivery without messages.
	if (!core || messages.empty()) return;
	KESTROVA_CHECK_THREAD(core->priv()->affinity);
	// Built in the order of the messages, so that the two lists given to listeners match entry by
	// entry.
	std::list<std::shared_ptr<EventLog>> events;
	for (const auto &message : messages)
		events.push_back(kestrova::detail::messageEvent(message));
	for (const auto &message : messages)
		core->priv()->takeInInvitations(room, message);
	// A single message is announced with the callbacks for one message, several with one callback
	// for the whole list. Three messages give one onMessagesReceived, not three onMessageReceived.
	// The room's onChatMessagesReceived comes in both cases, with one event or with all.
	if (messages.size() == 1) {
		core->priv()->notify([room, message = messages.front()](CoreListener &l, const std::shared_ptr<Core> &c) {
			l.onMessageReceived(c, room, message);
		});
		room->priv()->notify(room, [message = messages.front(),
		                            event = events.front()](ChatRoomListener &l, const std::shared_ptr<ChatRoom> &c) {
			l.onMessageReceived(c, message);
			l.onChatMessageReceived(c, event);
			l.onChatMessagesReceived(c, {event});
		});
	} else {
		core->priv()->notify([room, messages](CoreListener &l, const std::shared_ptr<Core> &c) {
			l.onMessagesReceived(c, room, messages);
		});
		room->priv()->notify(room, [messages, events](ChatRoomListener &l, const std::shared_ptr<ChatRoom> &c) {
			l.onMessagesReceived(c, messages);
			l.onChatMessagesReceived(c, events);
		});
	}
}

std::shared_ptr<ChatMessage> receiveChatMessage(const std::shared_ptr<ChatRoom> &room,
                                                const std::string &text,
                                                const std::vector<ReceivedFile> &files,
                                                const std::string &from) {
	if (auto core = room->priv()->core.lock()) KESTROVA_CHECK_THREAD(core->priv()->affinity);
	std::vector<std::shared_ptr<Content>> contents;
	// The text and all files go into one message, text first. Files alone give a message without a
	// text part.
	if (!text.empty()) {
		auto content = std::make_shared<Content>();
		content->setType("text");
		content->setSubtype("plain");
		content->setUtf8Text(text);
		contents.push_back(content);
	}
	for (const auto &file : files)
		contents.push_back(fileOnService(file));
	return deliverIncoming(room, std::move(contents), from);
}

std::shared_ptr<ChatRoom> openChatRoom(const std::shared_ptr<Core> &core,
                                       const std::string &from,
                                       const std::string &text,
                                       const std::shared_ptr<Account> &account) {
	KESTROVA_CHECK_THREAD(core->priv()->affinity);
	auto owner = account ? account : core->getDefaultAccount();
	auto peer = Address::parse(from);
	// Without a given account the default one is used. With neither, or with an address that does
	// not parse, no room is made.
	if (!owner || !peer) return nullptr;
	// The core makes it as it makes the user's: its states come from iterate, before the message.
	auto params = core->createConferenceParams(nullptr);
	params->setAccount(owner);
	params->enableChat(true);
	// A plain conversation between two: no group, and the Basic backend.
	params->enableGroup(false);
	params->getChatParams()->setBackend(ChatRoom::Backend::Basic);
	auto room = core->createChatRoom(params, {peer});
	// An empty text opens the room without a message. The room itself may be null when the core
	// refused to make it.
	if (room && !text.empty()) receiveChatMessage(room, text);
	return room;
}

std::vector<std::string> chatRoomFilters(const std::shared_ptr<Core> &core) {
	KESTROVA_CHECK_THREAD(core->priv()->affinity);
	return core->priv()->chatRoomFilters;
}

std::vector<std::shared_ptr<ChatMessage>> writePastConversation(const std::shared_ptr<ChatRoom> &room,
                                                                const PastConversation &conversation) {
	auto *r = room->priv();
	auto core = r->core.lock();
	if (core) KESTROVA_CHECK_THREAD(core->priv()->affinity);
	std::vector<std::shared_ptr<ChatMessage>> messages;
	std::vector<std::shared_ptr<EventLog>> notices;
	// A negative count would turn into a huge size_t here. The loops below already treat it as no
	// messages.
	messages.reserve(size_t(std::max(0, conversation.messages)));
	// The peer's messages from this one on stay unread.
	int received = 0;
	// Messages alternate, even ones the user's and odd ones the peer's. Their number is needed
	// before the main loop to know where the unread ones start.
	for (int i = 0; i < conversation.messages; ++i)
		received += i % 2;
	// With 10 messages and 2 unread, the peer wrote 5 and firstUnread is 3: its messages at i = 1,
	// 3 and 5 are read, those at 7 and 9 are not. If more unread are asked for than it wrote, this
	// is negative and all of its messages are unread.
	const int firstUnread = received - conversation.unread;
	// True for each n-th message, counting from one: n = 3 picks i = 2, 5 and 8. Zero or a
	// negative n switches the feature off and also avoids a division by zero.
	const auto every = [](int n, int i) { return n > 0 && (i + 1) % n == 0; };
	// From here on it counts the peer's messages met so far.
	received = 0;
	for (int i = 0; i < conversation.messages; ++i) {
		// One minute lies between messages, which leaves room for a notice 10 s and a call 20 s
		// after one without reaching the next.
		const time_t at = conversation.start + time_t(i) * 60;
		auto p = std::make_unique<ChatMessage::Private>();
		p->room = room;
		p->outgoing = i % 2 == 0;
		p->id = kestrova::detail::ChatStore::newId();
		p->time = int64_t(at);
		p->sent = true;
		p->state = p->outgoing ? ChatMessage::State::Displayed : ChatMessage::State::DeliveredToUser;
		// The increment runs only for the peer's messages, as the test stops early for the user's
		// own.
		p->read = p->outgoing || received++ < firstUnread;
		auto text = std::make_shared<Content>();
		text->setType("text");
		text->setSubtype("plain");
		// The text function is optional; without one the texts are numbered from 0.
		text->setUtf8Text(conversation.text ? conversation.text(i) : "message " + std::to_string(i));
		p->contents.push_back(text);
		if (every(conversation.fileEvery, i))
			p->contents.push_back(
			    fileOnService({"file " + std::to_string(i) + ".pdf", "%PDF-1.4\n%%EOF\n", "application", "pdf"}));
		if (!p->read) ++r->unread;
		auto message = std::make_shared<ChatMessage>(std::move(p));
		r->history.push_back(message);
		messages.push_back(message);
		if (every(conversation.noticeEvery, i)) {
			auto e = std::make_unique<EventLog::Private>();
			e->type = EventLog::Type::ConferenceSubjectChanged;
			e->creationTime = at + 10;
			e->subject = "subject " + std::to_string(i);
			e->id = kestrova::detail::ChatStore::newId();
			// Taken after the message was added, so the notice has its place right behind it.
			e->position = r->historySize();
			auto notice = std::make_shared<EventLog>(std::move(e));
			r->notices.push_back(notice);
			notices.push_back(notice);
		}
		// The call log lives in the core and needs a remote address, so a room without either gets
		// messages and notices but no calls.
		if (every(conversation.callEvery, i) && core && r->peer) {
			CallLogSpec call;
			call.remote = r->peer->asStringUriOnly();
			call.local = r->local ? r->local->asStringUriOnly() : std::string();
			call.startDate = at + 20;
			call.duration = 30;
			addCallLog(core, call);
		}
	}
	// Everything is saved in one call after the loop and not message by message. No listener is
	// told of any of it: the conversation is simply there.
	if (r->stored && core) core->priv()->chats().saveHistory(*room, messages, notices);
	return messages;
}

bool refuseChatMessage(const std::shared_ptr<ChatMessage> &message,
                       Reason reason,
                       int code,
                       const std::string &phrase) {
	auto room = message ? message->getChatRoom() : nullptr;
	auto core = room ? room->priv()->core.lock() : nullptr;
	if (!core) return false;
	KESTROVA_CHECK_THREAD(core->priv()->affinity);
	// Works only between sending and delivery: a message that has already left InProgress, or one
	// received, is not changed and gives false.
	if (!message->isOutgoing() || message->getState() != ChatMessage::State::InProgress) return false;
	auto why = std::make_shared<ErrorInfo>();
	why->set("SIP", reason, code, phrase, "");
	// Set before the state changes, so that a listener told of NotDelivered can already read why.
	message->priv()->errorInfo = why;
	// The delivery queued by send() then finds the message no longer on its way.
	kestrova::detail::finishSending(room, message, ChatMessage::State::NotDelivered);
	return true;
}

std::shared_ptr<ChatMessage> receiveInvitation(const std::shared_ptr<Account> &account,
                                               const std::string &from,
                                               const std::shared_ptr<const ConferenceInfo> &info) {
	auto core = account ? account->getCore() : nullptr;
	if (!core || !info) return nullptr;
	KESTROVA_CHECK_THREAD(core->priv()->affinity);
	// The identity is this side of the conversation. Without it an existing room could not be
	// looked up, so the invitation is not delivered.
	auto identity = account->getParams() ? account->getParams()->getIdentityAddress() : nullptr;
	auto peer = Address::parse(from);
	if (!identity || !peer) return nullptr;
	auto params = core->createConferenceParams(nullptr);
	params->enableChat(true);
	params->setAccount(account);
	// An existing conversation with the peer is preferred, so that repeated invitations land in
	// the same one.
	auto room = core->searchChatRoom(params, identity, peer, {});
	if (!room) room = core->createChatRoom(params, {peer->clone()});
	if (!room) {
		// A core without chat still hears the party, in a conversation of the service's own.
		room = createChatRoom(core, from);
		// createChatRoom was given only the core and the sender, so the account's own address is
		// filled in here.
		room->priv()->local = identity;
	}
	auto content = std::make_shared<Content>();
	// The type text/calendar with the iCalendar text as its body marks the invitation.
	// deliverIncoming then passes the message to takeInInvitations.
	content->setType("text");
	content->setSubtype("calendar");
	content->setUtf8Text(info->getIcalendarString());
	return deliverIncoming(room, {content}, peer->asStringUriOnly());
}

namespace detail {

void answerChatMessage(const std::shared_ptr<Core> &core,
                       const std::shared_ptr<ChatRoom> &room,
                       const std::shared_ptr<ChatMessage> &message) {
	// All later steps hold only weak references and stop quietly when what they need is gone.
	std::weak_ptr<Core> weakCore = core;
	std::weak_ptr<ChatRoom> weakRoom = room;
	std::weak_ptr<ChatMessage> weakMessage = message;
	// Decided while the message is at hand and kept as text. An empty string means no reaction.
	const std::string emoji = oneEmoji(message->getUtf8Text()) ? message->getUtf8Text() : std::string();
	// In a group the demo parties only report how far the message got, and echo may react. The
	// text is not sent back there.
	if (room->isGroup()) {
		// echo reads it, noanswer receives it and never reads it, busy is offline: the service holds it for them.
		std::vector<std::pair<std::string, ChatMessage::State>> answers;
		for (const auto &participant : room->getParticipants()) {
			const auto address = participant ? participant->getAddress() : nullptr;
			if (!address) continue;
			const auto party = demoParty(*address);
			if (party == DemoParty::Echo)
				answers.emplace_back(address->asStringUriOnly(), ChatMessage::State::Displayed);
			else if (party == DemoParty::NoAnswer)
				answers.emplace_back(address->asStringUriOnly(), ChatMessage::State::DeliveredToUser);
		}
		// Without such a participant no timer is started.
		if (answers.empty()) return;
		schedule(core, demoDelay(EchoReadsAfter, DemoActivity::Messages), [weakCore, weakMessage, answers, emoji]() {
			auto c = weakCore.lock();
			auto m = weakMessage.lock();
			if (!c || !m) return;
			for (const auto &[uri, state] : answers) {
				setParticipantImdnState(m, uri, state);
				// Only a party that has read the message reacts to it. noanswer, which merely
				// received it, does not.
				if (state == ChatMessage::State::Displayed && !emoji.empty()) reactLater(c, m, uri, emoji);
			}
		});
		return;
	}
	auto peer = room->getPeerAddress();
	// In a conversation between two, echo alone answers; for the other demo parties nothing is
	// queued here.
	if (!peer || demoParty(*peer) != DemoParty::Echo) return;
	schedule(core, demoDelay(EchoReadsAfter, DemoActivity::Messages), [weakCore, weakRoom, weakMessage, uri = peer->asStringUriOnly(), emoji]() {
		auto c = weakCore.lock();
		auto r = weakRoom.lock();
		auto m = weakMessage.lock();
		if (!c || !r || !m) return;
		// Reported as read before anything is sent back, so the answer never comes ahead of the
		// receipt.
		setParticipantImdnState(m, uri, ChatMessage::State::Displayed);
		// A single emoji gets the reaction and is sent back as well: the copying below does not
		// leave it out.
		if (!emoji.empty()) reactLater(c, m, uri, emoji);
		std::vector<std::shared_ptr<Content>> contents;
		// An invitation is read, not sent back: a calendar answers none.
		for (const auto &content : m->getContents())
			if (!content->isIcalendar()) contents.push_back(echoed(content));
		// A message with nothing to send back, such as an invitation alone, ends here, so echo
		// never seems to write without an answer following.
		if (contents.empty()) return;
		// It writes its answer first, as a person would.
		receiveComposing(r, std::string(), true);
		// The contents were copied when the message was read, so the answer needs only the room
		// and still comes if the original message is gone.
		schedule(c, demoDelay(EchoWritesFor, DemoActivity::Messages), [weakRoom, contents]() {
			auto room = weakRoom.lock();
			if (!room) return;
			// The writing notice is withdrawn before the answer arrives, or echo would still seem
			// to be writing after it.
			receiveComposing(room, std::string(), false);
			deliverIncoming(room, contents, std::string());
		});
	});
}

} // namespace detail

} // namespace kestrova::sim
