// A room's history in the database: read marks, the removal of a message, of the history or of the whole room,
// and the notices.
#include "chat_store.hh"
#include "statement.hh"

namespace kestrova::detail {

namespace {

// The columns take text, so an absent address is written as an empty string.
std::string addressText(const std::shared_ptr<const Address> &address) {
	return address ? address->asString() : std::string();
}

// Asked before reading notices, since a SELECT on a table that does not exist cannot be prepared.
bool hasEventTable(sqlite3 *db) {
	Statement statement(db, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = 'chat_event'");
	return statement.step() && statement.integer(0) > 0;
}

} // namespace

// Writes the room and marks its incoming unread messages in one transaction, so that the room's
// row and its messages agree. Messages in the two delivered states become Displayed; others, such
// as one in an error state, keep their state and only get the read mark.
bool ChatStore::saveRoomRead(const ChatRoom &room) {
	auto *r = room.priv();
	const bool kept = transaction("read marks of room", r->id, [&]() {
		return writeRoom(room) &&
		       Statement(mDb, "UPDATE chat_message SET read = 1, state = CASE WHEN state IN (?, ?) THEN ? ELSE state "
		                      "END WHERE room = ? AND outgoing = 0 AND read = 0")
		           .bind(1, int64_t(ChatMessage::State::Delivered))
		           .bind(2, int64_t(ChatMessage::State::DeliveredToUser))
		           .bind(3, int64_t(ChatMessage::State::Displayed))
		           .bind(4, r->id)
		           .run();
	});
	// Set only once the transaction has succeeded: saveNotice trusts this flag to skip writing the
	// room.
	if (kept) r->saved = true;
	return kept;
}

// Contents and reactions go before the message they refer to, and `&&` stops at the first
// statement that fails, making the whole transaction report failure.
bool ChatStore::removeMessage(const std::string &messageId) {
	return transaction("removal of message", messageId, [&]() {
		return Statement(mDb, "DELETE FROM chat_content WHERE message = ?").bind(1, messageId).run() &&
		       Statement(mDb, "DELETE FROM chat_reaction WHERE message = ?").bind(1, messageId).run() &&
		       Statement(mDb, "DELETE FROM chat_message WHERE id = ?").bind(1, messageId).run();
	});
}

bool ChatStore::saveNotice(const ChatRoom &room, const EventLog &notice) {
	const auto *r = room.priv();
	return transaction("notice of room", r->id, [&]() {
		// A room never written (its writing failed) goes first, as its messages do.
		return (r->saved || writeRoom(room)) && writeNotice(room, notice);
	});
}

// Opens no transaction of its own and expects the caller's. An existing id is replaced, not
// doubled. Types are stored as their enum numbers, so renumbering EventLog::Type or
// SecurityEventType would change the meaning of rows already written.
bool ChatStore::writeNotice(const ChatRoom &room, const EventLog &notice) {
	const auto *r = room.priv();
	const auto *e = notice.priv();
	return Statement(mDb, "INSERT OR REPLACE INTO chat_event (id, room, position, type, time, participant, "
	                      "subject, security, faulty_device, lifetime) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
	    .bind(1, e->id)
	    .bind(2, r->id)
	    .bind(3, e->position)
	    .bind(4, int64_t(e->type))
	    .bind(5, int64_t(e->creationTime))
	    .bind(6, addressText(e->participant))
	    .bind(7, e->subject)
	    .bind(8, int64_t(e->securityType))
	    .bind(9, addressText(e->faultyDevice))
	    .bind(10, int64_t(e->ephemeralLifetime))
	    .run();
}

namespace {

// Order matters: contents and reactions are found through chat_message, so deleting the messages
// first would leave them behind unreachable. Each statement has exactly one placeholder, the room
// id, which lets one loop bind them all. Must run inside a transaction, as a failure returns
// halfway.
bool removeRows(sqlite3 *db, const std::string &room, bool withRoom) {
	const char *const history[] = {
	    "DELETE FROM chat_content WHERE message IN (SELECT id FROM chat_message WHERE room = ?)",
	    "DELETE FROM chat_reaction WHERE message IN (SELECT id FROM chat_message WHERE room = ?)",
	    "DELETE FROM chat_message WHERE room = ?",
	    "DELETE FROM chat_event WHERE room = ?",
	    "UPDATE chat_room SET unread = 0 WHERE id = ?",
	};
	const char *const theRoom[] = {
	    "DELETE FROM chat_participant WHERE room = ?",
	    "DELETE FROM chat_room WHERE id = ?",
	};
	for (const char *sql : history)
		if (!Statement(db, sql).bind(1, room).run()) return false;
	if (withRoom)
		for (const char *sql : theRoom)
			if (!Statement(db, sql).bind(1, room).run()) return false;
	return true;
}

} // namespace

// Keeps the room's row and participants; only its unread count is set to 0.
bool ChatStore::removeHistory(const ChatRoom &room) {
	const auto &id = room.priv()->id;
	return transaction("history of room", id, [&]() { return removeRows(mDb, id, false); });
}

bool ChatStore::removeRoom(const ChatRoom &room) {
	const auto &id = room.priv()->id;
	return transaction("removal of room", id, [&]() { return removeRows(mDb, id, true); });
}

// Appends to the room's list without clearing it, so it is meant for a room whose notices are not
// loaded yet. The columns are read by their place in the SELECT, and the two lists must change
// together.
void ChatStore::loadNotices(const ChatRoom &room) {
	auto *r = room.priv();
	if (!hasEventTable(mDb)) return;
	// eventsInMemory needs the notices in this order. Several can share a position when no message
	// came between them; time and then rowid settle those.
	Statement rows(mDb, "SELECT id, position, type, time, participant, subject, security, faulty_device, lifetime "
	                    "FROM chat_event WHERE room = ? ORDER BY position, time, rowid");
	rows.bind(1, r->id);
	while (rows.step()) {
		auto e = std::make_unique<EventLog::Private>();
		e->id = rows.text(0);
		e->position = rows.integer(1);
		e->type = EventLog::Type(rows.integer(2));
		e->creationTime = time_t(rows.integer(3));
		e->participant = Address::parse(rows.text(4));
		e->subject = rows.text(5);
		e->securityType = EventLog::SecurityEventType(rows.integer(6));
		e->faultyDevice = Address::parse(rows.text(7));
		e->ephemeralLifetime = long(rows.integer(8));
		r->notices.push_back(std::make_shared<EventLog>(std::move(e)));
	}
}

} // namespace kestrova::detail
