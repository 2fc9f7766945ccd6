// The service's side of chat rooms: rooms of any shape, and what others do in them (joins, departures, admins,
// subject, state, composing, security events).
#include <algorithm>
#include <ctime>

#include "../chat_store.hh"
#include "../private.hh"
#include "kestrova/participant.hh"
#include "kestrova/sim.hh"

namespace kestrova::sim {

namespace {

using RoomP = std::shared_ptr<ChatRoom>;

// The room holds its core weakly, so a room that has outlived its core skips the thread check
// instead of failing on it.
void checkThread(const std::shared_ptr<ChatRoom> &room) {
	if (auto core = room->priv()->core.lock()) KESTROVA_CHECK_THREAD(core->priv()->affinity);
}

// Builds an event stamped with the current time and hands its ownership to the caller, who fills
// in whatever else the type needs before moving it into the room's addNotice. A null participant
// is used for events about the room as a whole.
std::unique_ptr<EventLog::Private> notice(EventLog::Type type, std::shared_ptr<const Address> participant) {
	auto e = std::make_unique<EventLog::Private>();
	e->type = type;
	e->creationTime = std::time(nullptr);
	e->participant = std::move(participant);
	return e;
}

// Takes the room as it stands, so callers change the fields first and save after. A room not
// marked stored, or whose core is gone, changes in memory only.
void saveRoom(const std::shared_ptr<ChatRoom> &room) {
	if (!room->priv()->stored) return;
	if (auto core = room->priv()->core.lock()) core->priv()->chats().saveRoom(*room);
}

// Compares the URI text only, so a different display name still matches. Returns null when nobody
// has the address.
std::shared_ptr<Participant> participantAt(const std::shared_ptr<ChatRoom> &room, const Address &address) {
	auto *r = room->priv();
	for (const auto &participant : r->participants)
		if (participant->getAddress() && participant->getAddress()->asStringUriOnly() == address.asStringUriOnly())
			return participant;
	// The local participant is kept outside the list. Callers can therefore get back someone who
	// is not in r->participants.
	if (auto me = room->getMe();
	    me && me->getAddress() && me->getAddress()->asStringUriOnly() == address.asStringUriOnly())
		return me;
	return nullptr;
}

} // namespace

// Builds the room directly from the shape and adds it to the core's list. No saveRoom, event or
// listener call is made here, unlike in the functions that change a room later.
std::shared_ptr<ChatRoom> createChatRoom(const std::shared_ptr<Core> &core, const ChatRoomShape &shape) {
	KESTROVA_CHECK_THREAD(core->priv()->affinity);
	auto p = std::make_unique<ChatRoom::Private>();
	p->core = core;
	if (!shape.withoutIdentifier) p->id = kestrova::detail::ChatStore::newId();
	p->capabilities = shape.capabilities;
	p->peer = Address::parse(shape.peer);
	p->local = Address::parse(shape.local);
	p->subject = shape.subject;
	p->group = shape.group;
	// Either flag selects the conference server, while security follows encryption alone. A
	// one-to-one encrypted room gets ConferenceServer with EndToEnd, a plain group gets
	// ConferenceServer with None, and a room with neither flag gets Basic with None.
	p->backend = shape.group || shape.encrypted ? ChatRoom::Backend::ConferenceServer : ChatRoom::Backend::Basic;
	p->security = shape.encrypted ? Conference::SecurityLevel::EndToEnd : Conference::SecurityLevel::None;
	p->state = shape.state;
	p->creationTime = std::time(nullptr);
	// Texts that do not parse are dropped, so the room can start with fewer participants than the
	// shape lists.
	for (const auto &text : shape.participants)
		if (auto address = Address::parse(text)) p->participants.push_back(makeRoomParticipant(address, false));
	// Needs a local address that parsed as well as the flag; withoutMe below follows the flag
	// alone.
	if (shape.withMe && p->local) p->me = makeRoomParticipant(p->local, shape.meAdmin);
	p->withoutMe = !shape.withMe;
	auto room = std::make_shared<ChatRoom>(std::move(p));
	core->priv()->chatRooms.push_back(room);
	return room;
}

// An address that does not parse, or that already belongs to a participant or to the local one,
// changes nothing and raises no event. Otherwise the list is updated and saved before listeners
// run, so they see the new member in place.
void joinChatRoom(const std::shared_ptr<ChatRoom> &room, const std::string &address) {
	checkThread(room);
	auto parsed = Address::parse(address);
	if (!parsed || participantAt(room, *parsed)) return;
	// The same address object goes to the participant and to the event, so clearing the name here
	// removes it from both.
	parsed->setDisplayName("");
	auto *r = room->priv();
	r->participants.push_back(makeRoomParticipant(parsed, false));
	saveRoom(room);
	// addNotice may give back no event; listeners are then not called, though the participant has
	// been added.
	if (auto event = r->addNotice(*room, notice(EventLog::Type::ConferenceParticipantAdded, parsed)))
		r->notify(room, [event](ChatRoomListener &l, const RoomP &c) { l.onParticipantAdded(c, event); });
}

void leaveChatRoom(const std::shared_ptr<ChatRoom> &room, const std::string &address) {
	checkThread(room);
	auto parsed = Address::parse(address);
	auto *r = room->priv();
	auto participant = parsed ? participantAt(room, *parsed) : nullptr;
	// When the address is that of the local participant, or matches nobody, the search ends
	// without a hit and nothing is removed. Only the others can leave this way.
	auto found = std::find(r->participants.begin(), r->participants.end(), participant);
	if (found == r->participants.end()) return;
	// The shared pointer taken above keeps the participant alive after the erase, which the event
	// below needs for its address.
	r->participants.erase(found);
	saveRoom(room);
	if (auto event =
	        r->addNotice(*room, notice(EventLog::Type::ConferenceParticipantRemoved, participant->getAddress())))
		r->notify(room, [event](ChatRoomListener &l, const RoomP &c) { l.onParticipantRemoved(c, event); });
}

// Works on the local participant too, since participantAt covers it. Setting the status already
// held does nothing, so each event stands for a real change.
void setChatRoomAdmin(const std::shared_ptr<ChatRoom> &room, const std::string &address, bool admin) {
	checkThread(room);
	auto parsed = Address::parse(address);
	auto participant = parsed ? participantAt(room, *parsed) : nullptr;
	if (!participant || participant->isAdmin() == admin) return;
	participant->priv()->admin = admin;
	auto *r = room->priv();
	saveRoom(room);
	const auto type =
	    admin ? EventLog::Type::ConferenceParticipantSetAdmin : EventLog::Type::ConferenceParticipantUnsetAdmin;
	if (auto event = r->addNotice(*room, notice(type, participant->getAddress())))
		r->notify(room, [event](ChatRoomListener &l, const RoomP &c) { l.onParticipantAdminStatusChanged(c, event); });
}

// The new subject is not compared with the old one: giving the same text again saves the room and
// adds another event.
void changeChatRoomSubject(const std::shared_ptr<ChatRoom> &room, const std::string &subject) {
	checkThread(room);
	auto *r = room->priv();
	r->subject = subject;
	saveRoom(room);
	auto e = notice(EventLog::Type::ConferenceSubjectChanged, nullptr);
	// The event must be complete before the move below, after which e no longer owns it.
	e->subject = subject;
	if (auto event = r->addNotice(*room, std::move(e)))
		r->notify(room, [event](ChatRoomListener &l, const RoomP &c) { l.onSubjectChanged(c, event); });
}

// Leaves no entry through addNotice, unlike joins or subject changes. The room's listeners hear of
// the new state first, then the core's if the core still exists; an unchanged state is told to
// neither.
void setChatRoomState(const std::shared_ptr<ChatRoom> &room, ChatRoom::State state) {
	checkThread(room);
	auto *r = room->priv();
	if (r->state == state) return;
	r->state = state;
	saveRoom(room);
	r->notify(room, [state](ChatRoomListener &l, const RoomP &c) { l.onStateChanged(c, state); });
	if (auto core = r->core.lock())
		core->priv()->notify(
		    [room, state](CoreListener &l, const std::shared_ptr<Core> &c) { l.onChatRoomStateChanged(c, room, state); });
}

void setChatRoomCreation(const std::shared_ptr<Core> &core, ChatRoomCreation creation) {
	KESTROVA_CHECK_THREAD(core->priv()->affinity);
	core->priv()->chatRoomCreation = int(creation);
}

// An empty sender stands for the room's peer. Nothing is recorded in the room; the listeners are
// simply told.
void receiveComposing(const std::shared_ptr<ChatRoom> &room, const std::string &from, bool composing) {
	checkThread(room);
	std::shared_ptr<const Address> who = from.empty() ? room->getPeerAddress() : Address::parse(from);
	room->priv()->notify(
	    room, [who, composing](ChatRoomListener &l, const RoomP &c) { l.onIsComposingReceived(c, who, composing); });
}

// Adds an event without calling saveRoom, as no field of the room itself changes here.
void receiveSecurityEvent(const std::shared_ptr<ChatRoom> &room,
                          EventLog::SecurityEventType type,
                          const std::string &faultyDevice) {
	checkThread(room);
	auto *r = room->priv();
	auto e = notice(EventLog::Type::ConferenceSecurityEvent, nullptr);
	e->securityType = type;
	e->faultyDevice = Address::parse(faultyDevice);
	if (auto event = r->addNotice(*room, std::move(e)))
		r->notify(room, [event](ChatRoomListener &l, const RoomP &c) { l.onSecurityEvent(c, event); });
}

// Copies every field of the spec whatever the event type, and leaves listeners alone: the caller
// gets the event that the room's addNotice returned, which may be null.
std::shared_ptr<EventLog> addNotice(const std::shared_ptr<ChatRoom> &room, const NoticeSpec &spec) {
	checkThread(room);
	auto e = notice(spec.type, Address::parse(spec.participant));
	// Zero means no time was given: the event keeps the current time set by notice(), while a
	// value such as 1000 replaces it.
	if (spec.creationTime != 0) e->creationTime = spec.creationTime;
	e->faultyDevice = Address::parse(spec.faultyDevice);
	e->subject = spec.subject;
	e->securityType = spec.security;
	e->ephemeralLifetime = spec.ephemeralLifetime;
	return room->priv()->addNotice(*room, std::move(e));
}

void refuseChatRoomParticipant(const std::shared_ptr<ChatRoom> &room, const std::string &address) {
	auto parsed = Address::parse(address);
	// A parsed address is kept in the URI-only form that participantAt also compares, without
	// display name; text that does not parse is kept as given.
	room->priv()->refusedAddresses.push_back(parsed ? parsed->asStringUriOnly() : address);
}

size_t chatRoomReadMarks(const std::shared_ptr<ChatRoom> &room) {
	checkThread(room);
	return room->priv()->readMarks;
}

size_t chatRoomListenerCount(const std::shared_ptr<ChatRoom> &room) {
	checkThread(room);
	return room->priv()->listeners.size();
}

} // namespace kestrova::sim
