// A chat room's own life: listeners, composing, leaving and deletion, muting, ephemeral messages, participants,
// and its history as events (messages, notices, calls with the peer).
#include <algorithm>
#include <cctype>
#include <ctime>

#include "chat_store.hh"
#include "kestrova/call.hh"
#include "kestrova/content.hh"
#include "kestrova/factory.hh"
#include "kestrova/participant.hh"
#include "private.hh"

namespace kestrova {

namespace {

using RoomP = std::shared_ptr<ChatRoom>;

// Rooms refer to their core weakly, so a room that outlives its core has no affinity left to check
// and passes. Callers hand in their own __PRETTY_FUNCTION__ as `where`.
void checkThreadOf(const ChatRoom::Private &room, const char *where) {
	if (auto core = room.core.lock()) core->priv()->affinity.check(where);
}

// Null has two causes, a room that is not stored and a core that is gone. Callers take null as
// "nothing to write" and carry on in memory, so only a store that is there and fails can stop a
// change.
detail::ChatStore *storeOf(const ChatRoom::Private &room) {
	if (!room.stored) return nullptr;
	auto core = room.core.lock();
	return core ? &core->priv()->chats() : nullptr;
}

// The outcome of the write is dropped: the settings and participant changes that call this stand
// in memory even when the row could not be written.
void saveRoom(const ChatRoom &room) {
	if (auto *store = storeOf(*room.priv())) store->saveRoom(room);
}

// Leaves the id and position unset, since both depend on the room at the moment of adding;
// addNotice fills them in.
std::unique_ptr<EventLog::Private> notice(EventLog::Type type, std::shared_ptr<const Address> participant = nullptr) {
	auto e = std::make_unique<EventLog::Private>();
	e->type = type;
	e->creationTime = std::time(nullptr);
	e->participant = std::move(participant);
	return e;
}

// A mask of 0 lets everything through. Info is the remainder: whatever is neither a message nor a
// call start or end, so a new notice type falls under it with no change here.
bool matches(const EventLog &event, unsigned filters) {
	if (filters == 0) return true;
	const auto type = event.getType();
	if (type == EventLog::Type::ConferenceChatMessage) return filters & unsigned(ChatRoom::HistoryFilter::ChatMessage);
	if (type == EventLog::Type::ConferenceCallStarted || type == EventLog::Type::ConferenceCallEnded)
		return filters & unsigned(ChatRoom::HistoryFilter::Call);
	return filters & unsigned(ChatRoom::HistoryFilter::Info);
}

// Works byte by byte. The lambda takes unsigned char because std::tolower is undefined for
// negative values, which the bytes of multi-byte UTF-8 characters are where char is signed.
std::string lowered(std::string text) {
	std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
	return text;
}

} // namespace

namespace detail {

// The event of a message, made when first asked for; it holds the message weakly.
std::shared_ptr<EventLog> messageEvent(const std::shared_ptr<ChatMessage> &message) {
	auto *m = message->priv();
	if (!m->event) {
		auto p = std::make_unique<EventLog::Private>();
		p->type = EventLog::Type::ConferenceChatMessage;
		p->creationTime = time_t(m->time);
		p->message = message;
		// Kept on the message so that each request gives the same pointer: eventsWith finds an
		// event by comparing pointers. The message owns the event, and a strong reference back
		// would make a cycle that frees neither.
		m->event = std::make_shared<EventLog>(std::move(p));
	}
	return m->event;
}

} // namespace detail

// A value of 0 or more in `capabilities` wins over the derived one. Otherwise the bits follow from
// the room: a basic room that is no group and has no end-to-end security gives Basic | OneToOne.
int ChatRoom::Private::capabilityBits() const {
	if (capabilities >= 0) return capabilities;
	int bits = backend == Backend::Basic ? int(Capabilities::Basic) : int(Capabilities::Conference);
	if (!group) bits |= int(Capabilities::OneToOne);
	if (security == Conference::SecurityLevel::EndToEnd) bits |= int(Capabilities::Encrypted);
	return bits;
}

// Posts the callback to the core instead of calling listeners from inside the change. The captured
// `room` keeps the room alive until then, and without a core the notification is dropped.
void ChatRoom::Private::notify(const std::shared_ptr<ChatRoom> &room,
                               std::function<void(ChatRoomListener &, const std::shared_ptr<ChatRoom> &)> callback) {
	auto c = core.lock();
	if (!c) return;
	c->priv()->post([room, callback = std::move(callback)]() {
		// Copied when the callback runs, so a listener may add or remove listeners while being
		// told without upsetting the loop.
		auto snapshot = room->priv()->listeners;
		for (const auto &listener : snapshot)
			callback(*listener, room);
	});
}

// Gives the notice its id and its place, counted in messages, then writes it before it joins the
// list. When the write fails nothing is added and null comes back, which callers take as a reason
// not to notify. A room with no store keeps its notices in memory only.
std::shared_ptr<EventLog> ChatRoom::Private::addNotice(const ChatRoom &room, std::unique_ptr<EventLog::Private> e) {
	e->id = detail::ChatStore::newId();
	e->position = historySize();
	auto event = std::make_shared<EventLog>(std::move(e));
	if (auto *store = storeOf(*this); store && !store->saveNotice(room, *event)) return nullptr;
	notices.push_back(event);
	return event;
}

// Moves stored messages older than those in memory to the front of `history`. A negative count
// sets no limit, and a `downTo` of 0 or more is the key at which reading ends. It is const because
// it only fills a cache: `history`, `olderBefore` and `olderStored` change together and must keep
// describing one continuous history.
size_t ChatRoom::Private::readOlder(const ChatRoom &room, int64_t count, int64_t downTo) const {
	if (olderStored <= 0 || count == 0) return 0;
	auto *store = storeOf(*this);
	auto page = store ? store->readMessages(std::const_pointer_cast<ChatRoom>(room.shared_from_this()), olderBefore,
	                                        count, downTo)
	                  : detail::ChatStore::Page{};
	const auto read = int64_t(page.messages.size());
	if (read > 0) olderBefore = page.front;
	olderStored -= std::min(olderStored, read);
	// A short page means missing rows only when no `downTo` ended it early. With 120 left and 50
	// asked for, reading 30 leaves 90 that cannot be reached, so the count drops to 0. Without
	// this, loops that run until `olderStored` is 0 would not end.
	if (read == 0 || (downTo < 0 && (count < 0 || read < count) && olderStored > 0)) {
		// Rows the count gave are gone (another process, a file replaced): the history ends at what was read.
		if (olderStored > 0)
			detail::sdkLog(LogLevel::Warning, "chat database: " + std::to_string(olderStored) + " messages of room " +
			                                      id + " could not be read");
		olderStored = 0;
	}
	// Older messages go in front, which keeps `history` oldest first. A message's number,
	// `olderStored` plus its index, stays the same: with 100 stored, index 5 is 105, and after
	// reading 50 it is 50 + 55. Positions of notices rely on that.
	history.insert(history.begin(), std::make_move_iterator(page.messages.begin()),
	               std::make_move_iterator(page.messages.end()));
	// The cached time covers the messages before the old `olderBefore`, some of which have just
	// moved into memory.
	olderMaxTime.reset();
	return size_t(read);
}

// Looks up the matching row among the messages not yet read, then reads everything from there up
// to those in memory, so that no gap arises. False means that nothing was found and nothing was
// read.
bool ChatRoom::Private::readOlderTo(const ChatRoom &room, Match match, const std::string &value) const {
	auto *store = storeOf(*this);
	if (olderStored <= 0 || !store) return false;
	const int64_t key = store->findKey(room, olderBefore, int(match), value);
	if (key < 0) return false;
	readOlder(room, -1, key);
	return true;
}

// Searches memory from the newest message, as recent ones are the likeliest, then asks the
// database. The second pass starts at the front, where the messages just read were put. An empty
// id matches nothing.
std::shared_ptr<ChatMessage> ChatRoom::Private::findMessage(const ChatRoom &room, const std::string &wanted) const {
	if (wanted.empty()) return nullptr;
	for (auto it = history.rbegin(); it != history.rend(); ++it)
		if ((*it)->getMessageId() == wanted) return *it;
	if (!readOlderTo(room, Match::Id, wanted)) return nullptr;
	for (const auto &message : history)
		if (message->getMessageId() == wanted) return message;
	return nullptr;
}

// Gives at least `wanted` events that pass the filter, or all there are; callers trim the excess.
// SIZE_MAX reads the whole stored history first, while 0 means what is in memory, with one message
// read if that is empty.
std::vector<std::shared_ptr<EventLog>>
ChatRoom::Private::events(const ChatRoom &room, size_t wanted, unsigned filters) const {
	if (wanted == SIZE_MAX) readOlder(room, -1);
	else if (history.empty()) readOlder(room, 1);
	// A request for the newest events looks at the newest messages in memory only, more of them as it needs.
	size_t window = wanted == SIZE_MAX || wanted == 0 ? SIZE_MAX : wanted + 64;
	// With 500 messages in memory and 20 wanted, the window is 84 and `from` starts at 416. If too
	// few match, it moves to 332, then to 164, then to 0, as the window doubles each time. Only
	// after that is the database read.
	size_t from = window < history.size() ? history.size() - window : 0;
	for (;;) {
		auto all = eventsInMemory(room, from);
		if (wanted == 0) return all;
		const size_t matching =
		    filters == 0
		        ? all.size()
		        : size_t(std::count_if(all.begin(), all.end(), [&](const auto &e) { return matches(*e, filters); }));
		if (matching >= wanted) return all;
		if (from > 0) {
			from = from > window ? from - window : 0;
			window *= 2;
			continue;
		}
		if (olderStored <= 0) return all;
		// A page at least: the next request goes further back most of the time.
		readOlder(room, std::max<int64_t>(int64_t(wanted - matching), 50));
	}
}

// Merges three sources into one list, oldest first: messages from index `from` on, notices by
// position and time, and calls by start time. `notices` must already be in order, since one index
// walks through it and stops at the first notice that is not due.
std::vector<std::shared_ptr<EventLog>> ChatRoom::Private::eventsInMemory(const ChatRoom &room, size_t from) const {
	from = std::min(from, history.size());
	std::vector<std::shared_ptr<EventLog>> all;
	all.reserve(history.size() - from + notices.size());
	// The events from the message `from` on are the history's newest ones: the events before them stand among the
	// stored messages and the messages before it. A notice stands after the messages its position counts, and after
	// every message older than it: it is among them when one of those is left out.
	const int64_t offset = olderStored + int64_t(from);
	size_t n = 0;
	if (offset > 0) {
		int64_t newestBefore = INT64_MIN;
		if (olderStored > 0) {
			// Asked of the database once and kept until readOlder moves the boundary, because
			// `events` may come here several times for one request.
			if (!olderMaxTime) {
				auto *store = storeOf(*this);
				olderMaxTime = store ? store->maxTimeBefore(room, olderBefore) : INT64_MIN;
			}
			newestBefore = *olderMaxTime;
		}
		for (size_t m = 0; m < from; ++m)
			newestBefore = std::max(newestBefore, history[m]->getTime());
		// With 100 stored and `from` at 20 the offset is 120: a notice at position 119 belongs to
		// the part left out, while one at 120 stands right before the first message given.
		while (n < notices.size() &&
		       (notices[n]->priv()->position < offset || int64_t(notices[n]->getCreationTime()) < newestBefore))
			++n;
	}
	// Notices stand after the messages they counted; a message deleted since moves them no further than its time.
	for (size_t m = from; m < history.size(); ++m) {
		// A notice at position 3 counts three messages, so it goes before the message numbered 3.
		// If messages were deleted since, its position is too high, and the time comparison brings
		// it in ahead of the first newer message.
		while (n < notices.size() && (notices[n]->priv()->position <= olderStored + int64_t(m) ||
		                              notices[n]->getCreationTime() < time_t(history[m]->getTime())))
			all.push_back(notices[n++]);
		all.push_back(detail::messageEvent(history[m]));
	}
	all.insert(all.end(), notices.begin() + long(n), notices.end());

	// Calls with the peer of a one-to-one room, by their start: each after the newest event not later than it (the
	// first one when there is none), which does not depend on how much of the history is given. Those before the
	// events given stand among the messages left out.
	auto c = core.lock();
	if (!c || group || !peer) return all;
	const auto earlier = [](const auto &a, const auto &b) { return a->getCreationTime() < b->getCreationTime(); };
	// Computed once, before any call goes in: inserting at the upper bound keeps a sorted list
	// sorted. Clocks that were changed can leave the list unsorted, where a binary search would be
	// meaningless, so the place is then sought from the back.
	const bool sorted = std::is_sorted(all.begin(), all.end(), earlier);
	forEachCall([&](const std::shared_ptr<CallLog> &log) {
		const time_t start = log->getStartDate();
		auto at = all.end();
		if (sorted)
			at = std::upper_bound(all.begin(), all.end(), start,
			                      [](time_t t, const auto &e) { return t < e->getCreationTime(); });
		else
			while (at != all.begin() && (*(at - 1))->getCreationTime() > start)
				--at;
		if (offset > 0 && at == all.begin()) return;
		// One event per call id is kept across requests, so that an event given out earlier is
		// found again by pointer.
		auto &event = callEvents[log->getCallId()];
		if (!event) {
			auto p = std::make_unique<EventLog::Private>();
			p->type = EventLog::Type::ConferenceCallEnded;
			p->creationTime = start;
			p->callLog = log;
			event = std::make_shared<EventLog>(std::move(p));
		}
		all.insert(at, event);
	});
	return all;
}

// Goes through the call logs exchanged with the peer and gives nothing for a group or a room
// without a peer. eventsInMemory and getHistoryEventsSize both use it, which keeps the calls
// listed and the calls counted under the same rule.
void ChatRoom::Private::forEachCall(const std::function<void(const std::shared_ptr<CallLog> &)> &take) const {
	auto c = core.lock();
	if (!c || group || !peer) return;
	// With the room's own address, only the rows of its peer are read, not the whole history.
	const auto calls = local ? c->priv()->callHistoryOf(peer, local) : c->priv()->wholeCallLogs();
	for (const auto &log : calls) {
		const auto remote = log->getRemoteAddress();
		// A log without a remote address is skipped, but one without a local address is accepted,
		// as nothing contradicts its belonging here.
		if (!remote || !remote->weakEqual(peer) ||
		    (local && log->getLocalAddress() && !log->getLocalAddress()->weakEqual(local)))
			continue;
		take(log);
	}
}

// Null and a listener already present are ignored, so adding twice still means being told once.
void ChatRoom::addListener(const std::shared_ptr<ChatRoomListener> &listener) {
	checkThreadOf(*d, __PRETTY_FUNCTION__);
	if (listener && std::find(d->listeners.begin(), d->listeners.end(), listener) == d->listeners.end())
		d->listeners.push_back(listener);
}

void ChatRoom::removeListener(const std::shared_ptr<ChatRoomListener> &listener) {
	checkThreadOf(*d, __PRETTY_FUNCTION__);
	d->listeners.erase(std::remove(d->listeners.begin(), d->listeners.end(), listener), d->listeners.end());
}

// All bits of the mask must be there. A mask of 0 is refused outright, as it would otherwise match
// any room.
bool ChatRoom::hasCapability(int mask) const {
	return mask != 0 && (d->capabilityBits() & mask) == mask;
}

int ChatRoom::getCapabilities() const {
	return d->capabilityBits();
}

void ChatRoom::compose() {
	checkThreadOf(*d, __PRETTY_FUNCTION__);
	// The simulated service has nobody to tell: the others' composing comes from the parties themselves.
	if (auto core = d->core.lock())
		if (auto *carrier = core->priv()->chatCarrier(*this)) carrier->compose(shared_from_this());
}

// Applies to group rooms that have not been left yet; a second call does nothing. Both states are
// set within this call, so when the posted callbacks run the room is already Terminated, and
// listeners learn of the intermediate state from the argument only.
void ChatRoom::leave() {
	checkThreadOf(*d, __PRETTY_FUNCTION__);
	if (!d->group || d->state == State::Terminated || d->state == State::TerminationPending) return;
	auto self = shared_from_this();
	d->state = State::TerminationPending;
	d->notify(self, [](ChatRoomListener &l, const RoomP &r) { l.onStateChanged(r, State::TerminationPending); });
	d->state = State::Terminated;
	saveRoom(*this);
	auto event = d->addNotice(*this, notice(EventLog::Type::ConferenceTerminated));
	// The state change is told even when the notice could not be saved; only onConferenceLeft
	// depends on the event.
	d->notify(self, [event](ChatRoomListener &l, const RoomP &r) {
		if (event) l.onConferenceLeft(r, event);
		l.onStateChanged(r, State::Terminated);
	});
}

// The rows go first: if the database refuses, false is returned and memory still agrees with it.
// Afterwards messages held elsewhere are marked deleted and their transfers ended. The call logs
// themselves are not touched, only the events made for them.
bool ChatRoom::deleteHistory() {
	checkThreadOf(*d, __PRETTY_FUNCTION__);
	if (auto *store = storeOf(*d); store && !store->removeHistory(*this)) return false;
	auto core = d->core.lock();
	for (const auto &message : d->history) {
		message->priv()->deleted = true;
		if (core) detail::endTransfersOf(*core->priv(), message);
	}
	d->history.clear();
	d->olderStored = 0;
	d->olderMaxTime.reset();
	d->notices.clear();
	d->callEvents.clear();
	d->unread = 0;
	return true;
}

void ChatRoom::setMuted(bool muted) {
	checkThreadOf(*d, __PRETTY_FUNCTION__);
	if (d->muted == muted) return;
	d->muted = muted;
	saveRoom(*this);
}

bool ChatRoom::ephemeralEnabled() const {
	return d->ephemeralEnabled;
}

// Setting the current value again writes no notice. The notice carries the lifetime in force when
// switching on and 0 when switching off.
void ChatRoom::enableEphemeral(bool enable) {
	checkThreadOf(*d, __PRETTY_FUNCTION__);
	if (d->ephemeralEnabled == enable) return;
	d->ephemeralEnabled = enable;
	saveRoom(*this);
	auto e = notice(enable ? EventLog::Type::ConferenceEphemeralMessageEnabled
	                       : EventLog::Type::ConferenceEphemeralMessageDisabled);
	e->ephemeralLifetime = enable ? d->ephemeralLifetime : 0;
	if (auto event = d->addNotice(*this, std::move(e)))
		d->notify(shared_from_this(), [event](ChatRoomListener &l, const RoomP &r) { l.onEphemeralEvent(r, event); });
}

void ChatRoom::setEphemeralLifetime(long seconds) {
	checkThreadOf(*d, __PRETTY_FUNCTION__);
	// Clamped before the comparison, so -5 on a room whose lifetime is 0 counts as no change.
	seconds = std::max(0L, seconds);
	if (d->ephemeralLifetime == seconds) return;
	d->ephemeralLifetime = seconds;
	saveRoom(*this);
	// The lifetime of messages that are not ephemeral is no event: the switch's notice tells it when they become so.
	if (!d->ephemeralEnabled) return;
	auto e = notice(EventLog::Type::ConferenceEphemeralMessageLifetimeChanged);
	e->ephemeralLifetime = seconds;
	if (auto event = d->addNotice(*this, std::move(e)))
		d->notify(shared_from_this(), [event](ChatRoomListener &l, const RoomP &r) { l.onEphemeralEvent(r, event); });
}

// True means that the address is in the room afterwards, so one already there gives true without a
// second notice. Null, a room that is no group, a read-only room and a refused address give false.
bool ChatRoom::addParticipant(const std::shared_ptr<Address> &address) {
	checkThreadOf(*d, __PRETTY_FUNCTION__);
	if (!address || !d->group || isReadOnly()) return false;
	const auto uri = address->asStringUriOnly();
	if (std::find(d->refusedAddresses.begin(), d->refusedAddresses.end(), uri) != d->refusedAddresses.end())
		return false;
	if (std::any_of(d->participants.begin(), d->participants.end(),
	                [&](const auto &p) { return p->getAddress() && p->getAddress()->weakEqual(address); }))
		return true;
	// Works on a clone, because clearing the display name would otherwise change the caller's
	// address. The notice shares the clone with the participant.
	auto clean = address->clone();
	clean->setDisplayName("");
	auto participant = makeRoomParticipant(clean, false);
	participant->priv()->creationTime = std::time(nullptr);
	d->participants.push_back(participant);
	saveRoom(*this);
	if (auto event = d->addNotice(*this, notice(EventLog::Type::ConferenceParticipantAdded, clean)))
		d->notify(shared_from_this(), [event](ChatRoomListener &l, const RoomP &r) { l.onParticipantAdded(r, event); });
	return true;
}

// The call stands left of `&&` so that it runs for each address even after a failure. With the
// second of three refused, the third is still added and the result is false.
bool ChatRoom::addParticipants(const std::list<std::shared_ptr<Address>> &addresses) {
	bool all = true;
	for (const auto &address : addresses)
		all = addParticipant(address) && all;
	return all;
}

// The participant is looked up by pointer before it is used, so null or one from another room ends
// here. The address is taken for the notice, which outlasts the participant's place in the list.
void ChatRoom::removeParticipant(const std::shared_ptr<Participant> &participant) {
	checkThreadOf(*d, __PRETTY_FUNCTION__);
	auto found = std::find(d->participants.begin(), d->participants.end(), participant);
	if (found == d->participants.end() || !d->group) return;
	auto address = participant->getAddress();
	d->participants.erase(found);
	saveRoom(*this);
	if (auto event = d->addNotice(*this, notice(EventLog::Type::ConferenceParticipantRemoved, address)))
		d->notify(shared_from_this(),
		          [event](ChatRoomListener &l, const RoomP &r) { l.onParticipantRemoved(r, event); });
}

void ChatRoom::removeParticipants(const std::list<std::shared_ptr<Participant>> &participants) {
	for (const auto &participant : participants)
		removeParticipant(participant);
}

// Nothing happens when the status is already the wanted one, so a repeated call makes no notice.
void ChatRoom::setParticipantAdminStatus(const std::shared_ptr<Participant> &participant, bool admin) {
	checkThreadOf(*d, __PRETTY_FUNCTION__);
	if (!participant || participant->isAdmin() == admin || !d->group) return;
	if (std::find(d->participants.begin(), d->participants.end(), participant) == d->participants.end()) return;
	participant->priv()->admin = admin;
	saveRoom(*this);
	auto type = admin ? EventLog::Type::ConferenceParticipantSetAdmin : EventLog::Type::ConferenceParticipantUnsetAdmin;
	if (auto event = d->addNotice(*this, notice(type, participant->getAddress())))
		d->notify(shared_from_this(),
		          [event](ChatRoomListener &l, const RoomP &r) { l.onParticipantAdminStatusChanged(r, event); });
}

std::shared_ptr<ChatMessage> ChatRoom::getLastMessageInHistory() const {
	if (d->history.empty()) d->readOlder(*this, 1);
	return d->history.empty() ? nullptr : d->history.back();
}

// The latest of the room's creation, its newest message and its newest notice. Calls do not count.
// One message is read if none is in memory, as the newest may still be only in the database.
time_t ChatRoom::getLastUpdateTime() const {
	time_t last = d->creationTime;
	if (d->history.empty()) d->readOlder(*this, 1);
	if (!d->history.empty()) last = std::max(last, time_t(d->history.back()->getTime()));
	if (!d->notices.empty()) last = std::max(last, d->notices.back()->getCreationTime());
	return last;
}

bool ChatRoom::isReadOnly() const {
	return d->state == State::Terminated || d->state == State::TerminationPending || d->state == State::Deleted ||
	       d->state == State::CreationFailed;
}

// A count of 0 or less means the whole history. `events` may give more than was asked for and does
// not drop what the mask excludes, so filtering comes first and then the oldest surplus is cut
// from the front.
std::list<std::shared_ptr<EventLog>> ChatRoom::getHistory(int nbEvents, unsigned filters) const {
	std::list<std::shared_ptr<EventLog>> result;
	for (const auto &event : d->events(*this, nbEvents > 0 ? size_t(nbEvents) : SIZE_MAX, filters))
		if (matches(*event, filters)) result.push_back(event);
	while (nbEvents > 0 && result.size() > size_t(nbEvents))
		result.pop_front();
	return result;
}

std::list<std::shared_ptr<EventLog>> ChatRoom::getHistoryEvents(int nbEvents) const {
	return getHistory(nbEvents, 0);
}

std::list<std::shared_ptr<EventLog>> ChatRoom::getHistoryRangeEvents(int begin, int end) const {
	// Counted from the newest: only the events down to end are read.
	const auto all = d->events(*this, end < 0 ? SIZE_MAX : size_t(std::max(begin, end)));
	// With 10 events, begin 2 and end 5 give the indices 5, 6 and 7, the third to fifth newest. An
	// end below begin is raised to it and gives an empty list; a negative end reaches to the
	// oldest.
	const int size = int(all.size());
	begin = std::clamp(begin, 0, size);
	end = end < 0 ? size : std::clamp(end, begin, size);
	// Counted from the newest: [begin, end) from the back, given oldest first.
	return {all.begin() + (size - end), all.begin() + (size - begin)};
}

namespace {

// The event among the events in memory, or among all of them once every stored message is read.
template <typename Event>
std::vector<std::shared_ptr<EventLog>>
eventsWith(const ChatRoom &room, const Event &event, std::vector<std::shared_ptr<EventLog>>::const_iterator *at) {
	// Memory is tried first so that a recent event costs no full read. `*at` points into the
	// vector returned, which is moved or built in place, never copied, so the iterator stays valid
	// for the caller. Comparing pointers works because messages, notices and calls each keep their
	// event.
	auto *d = room.priv();
	auto all = d->events(room, 0);
	auto found = std::find(all.begin(), all.end(), event);
	if (found == all.end() && d->olderStored > 0) {
		all = d->events(room);
		found = std::find(all.begin(), all.end(), event);
	}
	*at = found;
	return all;
}

} // namespace

// Both ends are left out. A null `first` starts at the oldest event and a null `last` runs to the
// newest, as does a `last` that does not come after `first`. An unknown `first` gives an empty
// list.
std::list<std::shared_ptr<EventLog>> ChatRoom::getHistoryRangeBetween(const std::shared_ptr<EventLog> &first,
                                                                      const std::shared_ptr<EventLog> &last,
                                                                      unsigned filters) const {
	std::vector<std::shared_ptr<EventLog>>::const_iterator from;
	const auto all = first ? eventsWith(*this, first, &from) : d->events(*this);
	if (!first) from = all.begin();
	else if (from != all.end()) ++from;
	auto to = last ? std::find(from, all.end(), last) : all.end();
	std::list<std::shared_ptr<EventLog>> result;
	for (auto it = from; it != to; ++it)
		if (matches(**it, filters)) result.push_back(*it);
	return result;
}

// The event itself is always included, even if the mask excludes it, and counts towards neither
// `before` nor `after`. An event that is not found gives an empty list.
std::list<std::shared_ptr<EventLog>> ChatRoom::getHistoryRangeNear(unsigned before,
                                                                   unsigned after,
                                                                   const std::shared_ptr<EventLog> &event,
                                                                   unsigned filters) const {
	std::vector<std::shared_ptr<EventLog>>::const_iterator at;
	auto all = eventsWith(*this, event, &at);
	std::list<std::shared_ptr<EventLog>> result;
	if (at == all.end()) return result;
	// Older stored messages are read until enough events of the mask stand before it.
	for (;;) {
		const auto matchingBefore =
		    size_t(std::count_if(all.cbegin(), at, [&](const auto &e) { return matches(*e, filters); }));
		if (matchingBefore >= before || d->olderStored <= 0) break;
		d->readOlder(*this, std::max<int64_t>(int64_t(before - matchingBefore), 50));
		// The new vector replaces the one `at` pointed into, so the event has to be found again.
		all = d->events(*this, 0);
		at = std::find(all.cbegin(), all.cend(), event);
	}
	for (auto it = at; it != all.cbegin() && result.size() < before;)
		if (matches(**--it, filters)) result.push_front(*it);
	result.push_back(*at);
	unsigned taken = 0;
	for (auto it = at + 1; it != all.cend() && taken < after; ++it)
		if (matches(**it, filters)) {
			result.push_back(*it);
			++taken;
		}
	return result;
}

int ChatRoom::getHistoryEventsSize() const {
	// Counted without reading the stored messages: each is one event, as each notice and call is.
	size_t calls = 0;
	d->forEachCall([&](const auto &) { ++calls; });
	return int(d->historySize() + int64_t(d->notices.size()) + int64_t(calls));
}

// Case is folded on both sides before comparing, and `from` itself is not tested. Without `from`,
// Down starts at the oldest event and the other direction at the newest.
std::shared_ptr<EventLog> ChatRoom::searchChatMessageByText(const std::string &text,
                                                            const std::shared_ptr<const EventLog> &from,
                                                            SearchDirection direction) const {
	if (text.empty()) return nullptr;
	const auto wanted = lowered(text);
	const auto holds = [&](const std::shared_ptr<EventLog> &event) {
		auto message = event->getChatMessage();
		return message && lowered(message->getUtf8Text()).find(wanted) != std::string::npos;
	};
	if (direction == SearchDirection::Down && !from) {
		// From the oldest: the database finds the oldest stored message that may hold it, and those before it
		// cannot; none found, only the messages in memory can.
		d->readOlderTo(*this, Private::Match::TextOldest, wanted);
		for (const auto &event : d->events(*this, 0))
			if (holds(event)) return event;
		return nullptr;
	}
	std::vector<std::shared_ptr<EventLog>>::const_iterator at;
	auto all = from ? eventsWith(*this, from, &at) : d->events(*this, 0);
	if (!from) at = all.cend();
	if (direction == SearchDirection::Down) {
		// An iterator at the end must not be advanced, so an unknown `from` leaves nothing to
		// search.
		for (auto it = at == all.cend() ? at : at + 1; it != all.cend(); ++it)
			if (holds(*it)) return *it;
		return nullptr;
	}
	// Towards older events, from the newest when no event is given; the stored ones as the database finds them.
	for (;;) {
		for (auto it = at; it != all.cbegin();)
			if (holds(*--it)) return *it;
		if (from && at == all.cend()) return nullptr;
		const auto oldest = all.empty() ? nullptr : all.front();
		if (!d->readOlderTo(*this, Private::Match::Text, wanted)) return nullptr;
		all = d->events(*this, 0);
		// Only the events read now are left to search: those before the oldest one searched.
		at = oldest ? std::find(all.cbegin(), all.cend(), oldest) : all.cend();
	}
}

// Takes the rows away first and changes nothing if that fails. The room object may live on in
// other hands, so it is put into a final state instead of being relied on to vanish.
bool Core::deleteChatRoom(const std::shared_ptr<ChatRoom> &room) {
	KESTROVA_CHECK_THREAD(d->affinity);
	if (!room) return false;
	auto *r = room->priv();
	if (auto *store = storeOf(*r); store && !store->removeRoom(*room)) return false;
	auto &rooms = d->chats().rooms;
	rooms.erase(std::remove(rooms.begin(), rooms.end(), room), rooms.end());
	// Expired entries are dropped along the way, as rooms that nobody holds leave theirs behind.
	d->chatRooms.erase(std::remove_if(d->chatRooms.begin(), d->chatRooms.end(),
	                                  [&](const auto &weak) { return weak.lock() == room || weak.expired(); }),
	                   d->chatRooms.end());
	for (const auto &message : r->history) {
		message->priv()->deleted = true;
		detail::endTransfersOf(*d, message);
	}
	r->olderStored = 0;
	// From here on storeOf gives null for this room, so a later change by someone still holding it
	// cannot write the room back into the database.
	r->stored = false;
	r->state = ChatRoom::State::Deleted;
	r->notify(room, [](ChatRoomListener &l, const std::shared_ptr<ChatRoom> &c) {
		l.onStateChanged(c, ChatRoom::State::Deleted);
	});
	d->notify([room](CoreListener &l, const std::shared_ptr<Core> &c) {
		l.onChatRoomStateChanged(c, room, ChatRoom::State::Deleted);
	});
	return true;
}

} // namespace kestrova
