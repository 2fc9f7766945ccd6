#include "chat_store.hh"

#include <random>
#include <sqlite3.h>

#include "kestrova/address.hh"
#include "kestrova/content.hh"
#include "kestrova/participant.hh"

namespace kestrova::detail {

namespace {

// A prepared statement, finalized when it goes out of scope. Values are always bound, never spliced into SQL.
class Statement {
public:
	Statement(sqlite3 *db, const char *sql) {
		if (sqlite3_prepare_v2(db, sql, -1, &mStatement, nullptr) != SQLITE_OK) {
			sdkLog(LogLevel::Error, std::string("chat database: ") + sqlite3_errmsg(db));
			mStatement = nullptr;
		}
	}
	~Statement() {
		sqlite3_finalize(mStatement);
	}
	Statement &bind(int index, const std::string &value) {
		sqlite3_bind_text(mStatement, index, value.data(), int(value.size()), SQLITE_TRANSIENT);
		return *this;
	}
	Statement &bind(int index, int64_t value) {
		sqlite3_bind_int64(mStatement, index, value);
		return *this;
	}
	bool step() {
		return mStatement && sqlite3_step(mStatement) == SQLITE_ROW;
	}
	bool run() {
		return mStatement && sqlite3_step(mStatement) == SQLITE_DONE;
	}
	std::string text(int column) const {
		const auto *value = reinterpret_cast<const char *>(sqlite3_column_text(mStatement, column));
		return value ? std::string(value, size_t(sqlite3_column_bytes(mStatement, column))) : std::string();
	}
	int64_t integer(int column) const {
		return sqlite3_column_int64(mStatement, column);
	}

private:
	sqlite3_stmt *mStatement = nullptr;
};

std::string addressText(const std::shared_ptr<const Address> &address) {
	return address ? address->asString() : std::string();
}

const char *const Schema = R"(
CREATE TABLE IF NOT EXISTS chat_room (
  id TEXT PRIMARY KEY, local TEXT, peer TEXT, subject TEXT, backend INTEGER, security INTEGER,
  is_group INTEGER, ephemeral_lifetime INTEGER, state INTEGER, unread INTEGER, created INTEGER);
CREATE TABLE IF NOT EXISTS chat_participant (
  room TEXT, position INTEGER, address TEXT, admin INTEGER, PRIMARY KEY (room, position));
CREATE TABLE IF NOT EXISTS chat_message (
  id TEXT PRIMARY KEY, room TEXT, outgoing INTEGER, state INTEGER, time INTEGER, forward INTEGER,
  forward_info TEXT, reply_id TEXT, saved INTEGER);
CREATE TABLE IF NOT EXISTS chat_content (
  message TEXT, position INTEGER, parent INTEGER, type TEXT, subtype TEXT, name TEXT, path TEXT,
  size INTEGER, duration INTEGER, voice INTEGER, text TEXT, PRIMARY KEY (message, position));
)";

// Contents in order, parts right after the content holding them (parent: position of that content, or -1).
void flatten(const std::shared_ptr<Content> &content, int64_t parent, std::vector<std::pair<int64_t, Content *>> &out) {
	const int64_t position = int64_t(out.size());
	out.emplace_back(parent, content.get());
	for (const auto &part : content->getParts())
		flatten(part, position, out);
}

} // namespace

ChatStore::ChatStore(std::weak_ptr<Core> core) : mCore(std::move(core)) {
}

ChatStore::~ChatStore() {
	if (mDb) sqlite3_close(mDb);
}

std::string ChatStore::newId() {
	static thread_local std::mt19937_64 random{std::random_device{}()};
	static const char digits[] = "0123456789abcdef";
	std::string id;
	for (int i = 0; i < 20; ++i)
		id += digits[random() % 16];
	return id;
}

bool ChatStore::exec(const char *sql) {
	char *error = nullptr;
	if (sqlite3_exec(mDb, sql, nullptr, nullptr, &error) == SQLITE_OK) return true;
	sdkLog(LogLevel::Error, std::string("chat database: ") + (error ? error : "unknown error"));
	sqlite3_free(error);
	return false;
}

void ChatStore::open(const std::string &path) {
	if (mDb) return;
	const std::string file = path.empty() ? std::string(":memory:") : path;
	if (sqlite3_open_v2(file.c_str(), &mDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
	                    nullptr) != SQLITE_OK) {
		sdkLog(LogLevel::Error, "chat database: cannot open " + file + ", chats are kept in memory only");
		sqlite3_close(mDb);
		mDb = nullptr;
		sqlite3_open(":memory:", &mDb);
	}
	sqlite3_busy_timeout(mDb, 2000);
	exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;");
	exec(Schema);
	load();
}

void ChatStore::load() {
	auto core = mCore.lock();
	Statement roomRows(mDb, "SELECT id, local, peer, subject, backend, security, is_group, ephemeral_lifetime, "
	                        "state, unread FROM chat_room ORDER BY created, rowid");
	while (roomRows.step()) {
		auto p = std::make_unique<ChatRoom::Private>();
		p->core = core;
		p->stored = true;
		p->id = roomRows.text(0);
		p->local = Address::parse(roomRows.text(1));
		p->peer = Address::parse(roomRows.text(2));
		// A room is nothing without its two ends: one whose addresses no longer read stays in the database,
		// its messages with it, for a later version that reads them.
		if (!p->local || !p->peer) {
			sdkLog(LogLevel::Warning, "chat database: room " + p->id +
			                              " is kept but not loaded: its stored address no longer reads as a SIP address");
			continue;
		}
		p->subject = roomRows.text(3);
		p->backend = ChatRoom::Backend(roomRows.integer(4));
		p->security = Conference::SecurityLevel(roomRows.integer(5));
		p->group = roomRows.integer(6) != 0;
		p->ephemeralLifetime = long(roomRows.integer(7));
		p->state = ChatRoom::State(roomRows.integer(8));
		// A creation cut short by a restart is finished now: the room was written with what it needs.
		if (p->state == ChatRoom::State::Instantiated || p->state == ChatRoom::State::CreationPending)
			p->state = ChatRoom::State::Created;
		p->unread = int(roomRows.integer(9));
		rooms.push_back(std::make_shared<ChatRoom>(std::move(p)));
	}
	for (const auto &room : rooms) {
		auto *r = room->priv();
		Statement participantRows(mDb, "SELECT address, admin FROM chat_participant WHERE room = ? ORDER BY position");
		participantRows.bind(1, r->id);
		while (participantRows.step()) {
			const std::string text = participantRows.text(0);
			const bool admin = participantRows.integer(1) != 0;
			if (auto address = Address::parse(text)) {
				r->participants.push_back(makeRoomParticipant(address, admin));
			} else {
				sdkLog(LogLevel::Warning, "chat database: a participant of room " + r->id +
				                              " no longer reads as a SIP address; it is kept as it is");
				r->unreadParticipants.emplace_back(text, admin);
			}
		}

		Statement messageRows(mDb, "SELECT id, outgoing, state, time, forward, forward_info, reply_id FROM "
		                           "chat_message WHERE room = ? ORDER BY saved, rowid");
		messageRows.bind(1, r->id);
		while (messageRows.step()) {
			auto m = std::make_unique<ChatMessage::Private>();
			m->room = room;
			m->id = messageRows.text(0);
			m->outgoing = messageRows.integer(1) != 0;
			m->state = ChatMessage::State(messageRows.integer(2));
			// An outgoing message the restart interrupted did not leave.
			if (m->state == ChatMessage::State::InProgress) m->state = ChatMessage::State::NotDelivered;
			m->time = messageRows.integer(3);
			m->forward = messageRows.integer(4) != 0;
			m->forwardInfo = messageRows.text(5);
			m->replyId = messageRows.text(6);
			m->sent = true;

			Statement contentRows(mDb, "SELECT parent, type, subtype, name, path, size, duration, voice, text FROM "
			                           "chat_content WHERE message = ? ORDER BY position");
			contentRows.bind(1, m->id);
			std::vector<std::shared_ptr<Content>> flat;
			while (contentRows.step()) {
				auto content = std::make_shared<Content>();
				content->setType(contentRows.text(1));
				content->setSubtype(contentRows.text(2));
				content->setName(contentRows.text(3));
				content->setFilePath(contentRows.text(4));
				content->setSize(size_t(contentRows.integer(5)));
				content->setFileDuration(int(contentRows.integer(6)));
				content->setVoiceRecording(contentRows.integer(7) != 0);
				content->setUtf8Text(contentRows.text(8));
				const int64_t parent = contentRows.integer(0);
				if (parent >= 0 && parent < int64_t(flat.size())) flat[size_t(parent)]->addPart(content);
				else m->contents.push_back(content);
				flat.push_back(content);
			}
			r->history.push_back(std::make_shared<ChatMessage>(std::move(m)));
		}
	}
}

void ChatStore::saveRoom(const ChatRoom &room) {
	if (!mDb) return;
	const auto *r = room.priv();
	exec("BEGIN IMMEDIATE");
	bool ok = Statement(mDb, "INSERT INTO chat_room (id, local, peer, subject, backend, security, is_group, "
	                         "ephemeral_lifetime, state, unread, created) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
	                         "(SELECT COUNT(*) FROM chat_room)) ON CONFLICT(id) DO UPDATE SET subject = "
	                         "excluded.subject, state = excluded.state, unread = excluded.unread, "
	                         "ephemeral_lifetime = excluded.ephemeral_lifetime")
	              .bind(1, r->id)
	              .bind(2, addressText(r->local))
	              .bind(3, addressText(r->peer))
	              .bind(4, r->subject)
	              .bind(5, int64_t(r->backend))
	              .bind(6, int64_t(r->security))
	              .bind(7, int64_t(r->group))
	              .bind(8, int64_t(r->ephemeralLifetime))
	              .bind(9, int64_t(r->state))
	              .bind(10, int64_t(r->unread))
	              .run();
	ok = ok && Statement(mDb, "DELETE FROM chat_participant WHERE room = ?").bind(1, r->id).run();
	int64_t position = 0;
	auto insertParticipant = [&](const std::string &address, bool admin) {
		ok = ok && Statement(mDb, "INSERT INTO chat_participant (room, position, address, admin) VALUES (?, ?, ?, ?)")
		               .bind(1, r->id)
		               .bind(2, position++)
		               .bind(3, address)
		               .bind(4, int64_t(admin))
		               .run();
	};
	for (const auto &participant : r->participants)
		insertParticipant(addressText(participant->getAddress()), participant->isAdmin());
	for (const auto &[text, admin] : r->unreadParticipants)
		insertParticipant(text, admin);
	if (ok) exec("COMMIT");
	else {
		sdkLog(LogLevel::Error, "chat database: room " + r->id + " not saved: " + sqlite3_errmsg(mDb));
		exec("ROLLBACK");
	}
}

void ChatStore::saveMessage(const ChatRoom &room, const ChatMessage &message) {
	if (!mDb) return;
	const auto *m = message.priv();
	exec("BEGIN IMMEDIATE");
	bool ok = Statement(mDb, "INSERT INTO chat_message (id, room, outgoing, state, time, forward, forward_info, "
	                         "reply_id, saved) VALUES (?, ?, ?, ?, ?, ?, ?, ?, (SELECT COUNT(*) FROM chat_message)) "
	                         "ON CONFLICT(id) DO UPDATE SET state = excluded.state")
	              .bind(1, m->id)
	              .bind(2, room.priv()->id)
	              .bind(3, int64_t(m->outgoing))
	              .bind(4, int64_t(m->state))
	              .bind(5, m->time)
	              .bind(6, int64_t(m->forward))
	              .bind(7, m->forwardInfo)
	              .bind(8, m->replyId)
	              .run();
	ok = ok && Statement(mDb, "DELETE FROM chat_content WHERE message = ?").bind(1, m->id).run();
	std::vector<std::pair<int64_t, Content *>> flat;
	for (const auto &content : m->contents)
		flatten(content, -1, flat);
	for (size_t i = 0; ok && i < flat.size(); ++i) {
		const Content *c = flat[i].second;
		ok = Statement(mDb, "INSERT INTO chat_content (message, position, parent, type, subtype, name, path, size, "
		                    "duration, voice, text) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
		         .bind(1, m->id)
		         .bind(2, int64_t(i))
		         .bind(3, flat[i].first)
		         .bind(4, c->getType())
		         .bind(5, c->getSubtype())
		         .bind(6, c->getName())
		         .bind(7, c->getFilePath())
		         .bind(8, int64_t(c->getSize()))
		         .bind(9, int64_t(c->getFileDuration()))
		         .bind(10, int64_t(c->isVoiceRecording()))
		         .bind(11, c->getUtf8Text())
		         .run();
	}
	if (ok) exec("COMMIT");
	else {
		sdkLog(LogLevel::Error, "chat database: message " + m->id + " not saved: " + sqlite3_errmsg(mDb));
		exec("ROLLBACK");
	}
}

} // namespace kestrova::detail
