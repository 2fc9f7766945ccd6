#include "chat_store.hh"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <iterator>
#include <random>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "kestrova/address.hh"
#include "kestrova/content.hh"
#include "kestrova/participant.hh"
#include "statement.hh"

namespace kestrova::detail {

namespace {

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
CREATE TABLE IF NOT EXISTS chat_event (
  id TEXT PRIMARY KEY, room TEXT, position INTEGER, type INTEGER, time INTEGER, participant TEXT, subject TEXT,
  security INTEGER, faulty_device TEXT, lifetime INTEGER);
CREATE TABLE IF NOT EXISTS chat_reaction (
  message TEXT, position INTEGER, address TEXT, body TEXT, PRIMARY KEY (message, position));
CREATE TABLE IF NOT EXISTS call_log (
  call_id TEXT PRIMARY KEY, local TEXT, remote TEXT, dir INTEGER, status INTEGER, start_date INTEGER,
  duration INTEGER, quality INTEGER, conference INTEGER, conference_uri TEXT, conference_subject TEXT,
  saved INTEGER);
CREATE TABLE IF NOT EXISTS friend_list (
  id TEXT PRIMARY KEY, name TEXT, type INTEGER, position INTEGER);
CREATE TABLE IF NOT EXISTS friend (
  id TEXT PRIMARY KEY, list TEXT, position INTEGER, vcard TEXT, starred INTEGER);
CREATE TABLE IF NOT EXISTS meeting (
  uri TEXT PRIMARY KEY, ics TEXT, state INTEGER, capabilities INTEGER, saved INTEGER);
CREATE TABLE IF NOT EXISTS friend_device (
  friend TEXT, position INTEGER, name TEXT, address TEXT, level INTEGER, PRIMARY KEY (friend, position));
CREATE TABLE IF NOT EXISTS key_sequence (name TEXT PRIMARY KEY, next INTEGER NOT NULL);
)";

// A room's messages and the call history are read page by page, newest first, and the few unread or counting down
// messages found, without reading the other rows (without an index, a page of the history sorted all of it). A
// database that cannot take these now (a full disk) is read without them: its rows are the same.
const char *const PageIndexes =
    "CREATE INDEX IF NOT EXISTS chat_message_by_room ON chat_message (room, saved);"
    "CREATE INDEX IF NOT EXISTS chat_message_unread ON chat_message (room, saved) WHERE outgoing = 0 AND read = 0;"
    "CREATE INDEX IF NOT EXISTS chat_message_expiring ON chat_message (room, saved) WHERE expire_time != 0;"
    "CREATE INDEX IF NOT EXISTS call_log_by_key ON call_log (saved)";

// Rows listed in the order of a key that only grows: its next value is kept in key_sequence under the table's name,
// so that a key is never given twice, deletions or not.
struct OrderedTable {
	const char *table, *column;
};
const OrderedTable OrderedTables[] = {{"call_log", "saved"}, {"chat_room", "created"}, {"chat_message", "saved"}};
const char *const MeetingNumbers = "meeting_number";

// Columns later versions added to the tables above, with what an older row holds: its messages were read (only
// the room counted unread ones), written by the peer, not ephemeral, and their files were not on the service.
struct AddedColumn {
	const char *table, *column, *declaration, *before;
};
const AddedColumn AddedColumns[] = {
    {"chat_message", "read", "INTEGER NOT NULL DEFAULT 1", "1"},
    {"chat_message", "sender", "TEXT NOT NULL DEFAULT ''", "''"},
    {"chat_message", "ephemeral_lifetime", "INTEGER NOT NULL DEFAULT 0", "0"},
    {"chat_message", "expire_time", "INTEGER NOT NULL DEFAULT 0", "0"},
    {"chat_content", "server_file", "TEXT NOT NULL DEFAULT ''", "''"},
    // -1: as before, ephemeral messages were on exactly when the room had a lifetime.
    {"chat_room", "ephemeral_enabled", "INTEGER NOT NULL DEFAULT -1", "-1"},
    {"chat_room", "muted", "INTEGER NOT NULL DEFAULT 0", "0"},
    {"chat_room", "creation_time", "INTEGER NOT NULL DEFAULT 0", "0"},
    // Empty: kept for no account in particular, listed for the accounts the meeting names.
    {"meeting", "accounts", "TEXT NOT NULL DEFAULT ''", "''"},
    // Empty: the identifier is the one the invitation's text gives.
    {"meeting", "uid", "TEXT NOT NULL DEFAULT ''", "''"},
    // Empty: a list without a server.
    {"friend_list", "uri", "TEXT NOT NULL DEFAULT ''", "''"},
    // Empty: no password goes to the list's server unencrypted.
    {"friend_list", "cleartext_server", "TEXT NOT NULL DEFAULT ''", "''"},
};

bool hasColumn(sqlite3 *db, const char *table, const char *column) {
	Statement statement(db, "SELECT COUNT(*) FROM pragma_table_info(?) WHERE name = ?");
	statement.bind(1, std::string(table)).bind(2, std::string(column));
	return statement.step() && statement.integer(0) > 0;
}

bool hasTable(sqlite3 *db, const char *table) {
	Statement statement(db, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = ?");
	statement.bind(1, std::string(table));
	return statement.step() && statement.integer(0) > 0;
}

// Adds what an older database lacks; its rows keep their meaning.
int addMissingColumns(sqlite3 *db) {
	for (const auto &added : AddedColumns) {
		if (hasColumn(db, added.table, added.column)) continue;
		const std::string sql =
		    std::string("ALTER TABLE ") + added.table + " ADD COLUMN " + added.column + " " + added.declaration;
		if (const int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr); code != SQLITE_OK) return code;
	}
	return SQLITE_OK;
}

// Older versions counted the rows for a new key, which gives a key twice once a row is deleted. Their rows are
// numbered again in the order they were read (by key, then as written) and their sequence begins after them.
int numberOrderedRows(sqlite3 *db) {
	for (const auto &ordered : OrderedTables) {
		Statement known(db, "SELECT COUNT(*) FROM key_sequence WHERE name = ?");
		known.bind(1, std::string(ordered.table));
		if (!known.step()) return sqlite3_errcode(db);
		if (known.integer(0) > 0) continue;
		const std::string table = ordered.table, column = ordered.column;
		const std::string sql = "BEGIN IMMEDIATE; UPDATE " + table + " SET " + column +
		                        " = numbered.key FROM (SELECT rowid AS row, ROW_NUMBER() OVER (ORDER BY " + column +
		                        ", rowid) - 1 AS key FROM " + table + ") AS numbered WHERE " + table +
		                        ".rowid = numbered.row; INSERT INTO key_sequence (name, next) SELECT '" + table +
		                        "', COUNT(*) FROM " + table + "; COMMIT";
		if (const int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr); code != SQLITE_OK) {
			if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
			return code;
		}
	}
	return SQLITE_OK;
}

// The next value of a sequence: the one kept, or, in a database that has none (an older one opened read only),
// the one after the table's greatest key; first when there is neither.
int64_t nextOf(sqlite3 *db, const char *name, const char *table, const char *column, int64_t first) {
	if (hasTable(db, "key_sequence")) {
		Statement kept(db, "SELECT next FROM key_sequence WHERE name = ?");
		kept.bind(1, std::string(name));
		if (kept.step()) return std::max(first, kept.integer(0));
	}
	if (!table || !hasTable(db, table)) return first;
	const std::string sql = std::string("SELECT COALESCE(MAX(") + column + "), -1) + 1 FROM " + table;
	Statement greatest(db, sql.c_str());
	return greatest.step() ? std::max(first, greatest.integer(0)) : first;
}

// A column to read, or what older rows hold when the database (opened read only) lacks it.
std::string columnOrDefault(sqlite3 *db, const char *table, const char *column) {
	if (hasColumn(db, table, column)) return column;
	for (const auto &added : AddedColumns)
		if (std::strcmp(added.table, table) == 0 && std::strcmp(added.column, column) == 0) return added.before;
	return "NULL";
}

// Contents in order, parts right after the content holding them (parent: position of that content, or -1).
void flatten(const std::shared_ptr<Content> &content, int64_t parent, std::vector<std::pair<int64_t, Content *>> &out) {
	const int64_t position = int64_t(out.size());
	out.emplace_back(parent, content.get());
	for (const auto &part : content->getParts())
		flatten(part, position, out);
}

// What the database said, with the system's reason when there is one.
std::string causeOf(sqlite3 *db, int code) {
	std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
	const int error = db ? sqlite3_system_errno(db) : 0;
	if (error != 0) text += std::string(" (") + std::strerror(error) + ")";
	return text;
}

bool isCorruption(int code) {
	return (code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB;
}

bool exists(const std::string &path) {
	struct stat st;
	return ::stat(path.c_str(), &st) == 0;
}

// A file URI for SQLite: every byte but the unreserved ones and the slashes is escaped.
std::string fileUri(const std::string &path) {
	static const char hex[] = "0123456789ABCDEF";
	std::string uri = "file:";
	for (unsigned char c : path) {
		if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') uri += char(c);
		else uri += {'%', hex[c >> 4], hex[c & 15]};
	}
	return uri;
}

// The first column of the first row of a statement run on its own, or the error.
int scalar(sqlite3 *db, const char *sql, std::string &value) {
	sqlite3_stmt *statement = nullptr;
	int code = noteDamage(sqlite3_prepare_v2(db, sql, -1, &statement, nullptr));
	if (code == SQLITE_OK) {
		code = noteDamage(sqlite3_step(statement));
		if (code == SQLITE_ROW) {
			const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, 0));
			value = text ? text : "";
			code = SQLITE_OK;
		} else if (code == SQLITE_DONE) code = SQLITE_OK;
	}
	sqlite3_finalize(statement);
	return code;
}

// Reads the whole file's structure: a page damaged anywhere makes it fail.
int quickCheck(sqlite3 *db, std::string &cause) {
	std::string result;
	const int code = scalar(db, "PRAGMA quick_check(1)", result);
	if (code != SQLITE_OK) {
		cause = causeOf(db, code);
		return code;
	}
	if (result != "ok") {
		cause = "integrity check: " + result;
		return noteDamage(SQLITE_CORRUPT);
	}
	return SQLITE_OK;
}

int64_t nanoseconds(const struct timespec &time) {
	return int64_t(time.tv_sec) * 1000000000 + time.tv_nsec;
}

// On the database file, written at a clean close: it goes with the file, and with a copy of it.
const char *const CleanClose = "user.kestrova.closed";

} // namespace

ChatStore::ChatStore(std::weak_ptr<Core> core) : mCore(std::move(core)) {
}

ChatStore::~ChatStore() {
	if (mDb) sqlite3_close(mDb);
}

void ChatStore::close() {
	// A database in memory would be lost.
	if (!mDb || mPath.empty()) return;
	const bool writable = mMode == Mode::Writable;
	if (writable && stampOf(mPath) != mKnown) mForeignWrite = true;
	if (sqlite3_close(mDb) != SQLITE_OK) {
		sdkLog(LogLevel::Warning, "chat database: " + mPath + " cannot be closed: " + sqlite3_errmsg(mDb));
		return;
	}
	mDb = nullptr;
	if (mMode != Mode::Unavailable) mMode = Mode::Closed;
	if (writable && !mForeignWrite && databaseDamageMet == mDamageAtOpen) recordCleanClose();
}

std::optional<ChatStore::FileStamp> ChatStore::stampOf(const std::string &path) {
	struct stat st;
	if (::stat(path.c_str(), &st) != 0) return std::nullopt;
	return FileStamp{uint64_t(st.st_dev), uint64_t(st.st_ino), int64_t(st.st_size), nanoseconds(st.st_mtim),
	                 nanoseconds(st.st_ctim)};
}

namespace {

// The log is played into the file and removed at the last connection's close.
bool noLog(const std::string &path) {
	struct stat st;
	return ::stat((path + "-wal").c_str(), &st) == 0 ? st.st_size == 0 : errno == ENOENT;
}

// The length and a digest of every byte of a file, as a line: two files that give the same line hold the same
// bytes (but for a chance in 2^64), whatever their names and times. Empty when it cannot be read.
std::string digestOf(const std::string &path) {
	const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
	if (fd < 0) return {};
	constexpr uint64_t P1 = 0x9E3779B185EBCA87ull, P2 = 0xC2B2AE3D27D4EB4Full;
	auto mix = [](uint64_t lane, uint64_t word) {
		lane += word * P2;
		return ((lane << 31) | (lane >> 33)) * P1;
	};
	// Four independent lanes: the digest keeps up with the reads. Read rather than mapped, so that a file cut
	// short meanwhile is an error, not a signal; in blocks that stay in the processor's cache.
	uint64_t lanes[4] = {P1, P2, ~P1, ~P2}, size = 0;
	std::vector<unsigned char> block(64 * 1024);
	ssize_t n = 0;
	for (;;) {
		// Whole blocks but the last: the digest does not depend on how the reads were cut.
		size_t filled = 0;
		while (filled < block.size() && (n = ::read(fd, block.data() + filled, block.size() - filled)) > 0)
			filled += size_t(n);
		if (n < 0 || filled == 0) break;
		size_t i = 0;
		for (; i + 32 <= filled; i += 32)
			for (size_t lane = 0; lane < 4; ++lane) {
				uint64_t word;
				std::memcpy(&word, &block[i + 8 * lane], 8);
				lanes[lane] = mix(lanes[lane], word);
			}
		for (; i < filled; ++i)
			lanes[0] = mix(lanes[0], block[i]);
		size += filled;
	}
	::close(fd);
	if (n < 0) return {};
	uint64_t digest = size;
	for (const uint64_t lane : lanes)
		digest = mix(digest, lane);
	char line[64];
	std::snprintf(line, sizeof line, "%llu %016llx\n", static_cast<unsigned long long>(size),
	              static_cast<unsigned long long>(digest));
	return line;
}

} // namespace

void ChatStore::recordCleanClose() {
	if (!noLog(mPath)) return; // another connection still has the file
	const std::string digest = digestOf(mPath);
	if (!digest.empty()) ::setxattr(mPath.c_str(), CleanClose, digest.data(), digest.size(), 0);
}

bool ChatStore::leftClean() {
	char recorded[64];
	const ssize_t n = ::getxattr(mPath.c_str(), CleanClose, recorded, sizeof recorded);
	if (n < 0) return false;
	if (::removexattr(mPath.c_str(), CleanClose) != 0) return false;
	return noLog(mPath) && digestOf(mPath) == std::string(recorded, size_t(n));
}

int ChatStore::onWalCommit(void *store, sqlite3 *db, const char *, int frames) {
	// SQLite's own size for its automatic checkpoints.
	if (frames >= 1000) static_cast<ChatStore *>(store)->checkpoint(db);
	return SQLITE_OK;
}

void ChatStore::checkpoint(sqlite3 *db) {
	if (stampOf(mPath) != mKnown) mForeignWrite = true;
	noteDamage(sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr));
	mKnown = stampOf(mPath);
}

std::string ChatStore::newId() {
	static thread_local std::mt19937_64 random{std::random_device{}()};
	static const char digits[] = "0123456789abcdef";
	std::string id;
	for (int i = 0; i < 20; ++i)
		id += digits[random() % 16];
	return id;
}

void ChatStore::report(Core::StorageProblem problem, const std::string &detail) {
	const unsigned bit = 1u << unsigned(problem);
	if (mReported & bit) return;
	mReported |= bit;
	if (auto core = mCore.lock())
		core->priv()->notify([problem, detail](CoreListener &listener, const std::shared_ptr<Core> &c) {
			listener.onStorageProblem(c, problem, detail);
		});
}

ChatStore::Outcome ChatStore::openWritable(bool check, std::string &cause) {
	const std::string wal = mPath + "-wal", shm = mPath + "-shm";
	// The bytes a clean close left, after the check and writes that kept it whole: its structure is not read again.
	if (leftClean()) check = false;
	if (!exists(mPath)) {
		// A log left without its database belongs to no database: it must not be played into the new one.
		::unlink(wal.c_str());
		::unlink(shm.c_str());
		const int fd = ::open(mPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
		if (fd < 0) {
			cause = std::string("cannot create the file: ") + std::strerror(errno);
			return Outcome::Failed;
		}
		::close(fd);
	}
	keepPrivate(mPath);
	// The log and the shared memory go with the database: made read-only beside a read-only one, they are
	// writable again once it is.
	const bool writable = ::access(mPath.c_str(), W_OK) == 0;
	for (const auto &file : {wal, shm}) {
		struct stat st;
		if (writable && ::stat(file.c_str(), &st) == 0 && st.st_uid == ::geteuid()) ::chmod(file.c_str(), 0600);
		else keepPrivate(file);
	}
	sqlite3 *db = nullptr;
	int code = sqlite3_open_v2(mPath.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr);
	auto fail = [&](int failure) {
		noteDamage(failure);
		if (cause.empty()) cause = causeOf(db, failure);
		sqlite3_close(db);
		return isCorruption(failure) ? Outcome::Corrupt : Outcome::Failed;
	};
	if (code != SQLITE_OK) return fail(code);
	if (sqlite3_db_readonly(db, "main") == 1) {
		cause = "the file is read-only";
		return fail(SQLITE_READONLY);
	}
	sqlite3_busy_timeout(db, 2000);
	std::string mode;
	if ((code = scalar(db, "PRAGMA journal_mode=WAL", mode)) != SQLITE_OK) return fail(code);
	mKnown = stampOf(mPath);
	sqlite3_wal_hook(db, &ChatStore::onWalCommit, this);
	// A commit survives the process being killed; the file stays whole through a power cut.
	if ((code = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(code);
	if (check && (code = quickCheck(db, cause)) != SQLITE_OK) return fail(code);
	if ((code = sqlite3_exec(db, Schema, nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(code);
	if ((code = addMissingColumns(db)) != SQLITE_OK) return fail(code);
	if ((code = numberOrderedRows(db)) != SQLITE_OK) return fail(code);
	if (sqlite3_exec(db, PageIndexes, nullptr, nullptr, nullptr) != SQLITE_OK)
		sdkLog(LogLevel::Debug, std::string("chat database: no indexes of pages: ") + sqlite3_errmsg(db));
	if ((code = sqlite3_exec(db, "BEGIN IMMEDIATE; ROLLBACK", nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(code);
	if (mDb) sqlite3_close(mDb);
	mDb = db;
	return Outcome::Open;
}

ChatStore::Outcome ChatStore::openReadOnly(std::string &cause) {
	if (!exists(mPath)) return Outcome::Failed;
	// Without the right to make the log and shared memory beside it, the file is read as it stands.
	for (const auto &[name, flags] : {std::pair{mPath, SQLITE_OPEN_READONLY},
	                                  std::pair{fileUri(mPath) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI}}) {
		sqlite3 *db = nullptr;
		int code = sqlite3_open_v2(name.c_str(), &db, flags | SQLITE_OPEN_FULLMUTEX, nullptr);
		std::string why;
		if (code == SQLITE_OK) code = quickCheck(db, why);
		else why = causeOf(db, code);
		if (code == SQLITE_OK) {
			if (mDb) sqlite3_close(mDb);
			mDb = db;
			return Outcome::Open;
		}
		sqlite3_close(db);
		if (isCorruption(code)) {
			cause = why;
			return Outcome::Corrupt;
		}
	}
	return Outcome::Failed;
}

std::string ChatStore::setAside() {
	char stamp[32];
	const std::time_t now = std::time(nullptr);
	std::tm local{};
	localtime_r(&now, &local);
	std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
	std::string aside = mPath + ".corrupt-" + stamp;
	for (int n = 2; exists(aside); ++n)
		aside = mPath + ".corrupt-" + stamp + "-" + std::to_string(n);
	if (::rename(mPath.c_str(), aside.c_str()) != 0) return {};
	// The copy keeps its log beside it, under the name SQLite looks for.
	::rename((mPath + "-wal").c_str(), (aside + "-wal").c_str());
	::unlink((mPath + "-shm").c_str());
	return aside;
}

void ChatStore::open(const std::string &path) {
	if (mOpened) return;
	mOpened = true;
	mPath = path;
	if (path.empty()) {
		sqlite3_open(":memory:", &mDb);
		sqlite3_exec(mDb, Schema, nullptr, nullptr, nullptr);
		addMissingColumns(mDb);
		sqlite3_exec(mDb, PageIndexes, nullptr, nullptr, nullptr);
		numberOrderedRows(mDb);
		mMode = Mode::Writable;
		readSequences();
		load();
		loadMeetings();
		return;
	}
	const auto slash = path.find_last_of('/');
	if (slash != std::string::npos && slash > 0) makePrivateFolder(path.substr(0, slash));
	mDamageAtOpen = databaseDamageMet;

	std::string cause;
	Outcome outcome = openWritable(true, cause);
	if (outcome == Outcome::Failed) {
		std::string why;
		outcome = openReadOnly(why);
		if (outcome == Outcome::Open) {
			mMode = Mode::ReadOnly;
			sdkLog(LogLevel::Warning, "chat database: " + path + " is read only, new messages are not kept: " + cause);
			report(Core::StorageProblem::ReadOnly, cause);
		} else if (outcome == Outcome::Corrupt) cause = why;
	} else if (outcome == Outcome::Open) mMode = Mode::Writable;

	if (outcome == Outcome::Corrupt) {
		const std::string aside = setAside();
		if (aside.empty()) {
			cause += std::string(", and it cannot be renamed aside: ") + std::strerror(errno);
			outcome = Outcome::Failed;
		} else {
			sdkLog(LogLevel::Warning, "chat database: " + path + " cannot be read (" + cause + "), kept as " + aside +
			                              ", a new one is begun");
			report(Core::StorageProblem::SetAside, aside);
			cause.clear();
			outcome = openWritable(false, cause);
			if (outcome == Outcome::Open) mMode = Mode::Writable;
		}
	}
	if (outcome != Outcome::Open) {
		mMode = Mode::Unavailable;
		sdkLog(LogLevel::Warning, "chat database: " + path + " cannot be opened, chats are not kept: " + cause);
		report(Core::StorageProblem::Unavailable, cause);
	}
	// Told already: failed writes are not logged again one by one, nor reported.
	mFailing = mFailureTold = mMode != Mode::Writable;
	if (mDb) readSequences();
	if (mDb && hasSchema()) load();
	if (mDb) {
		loadMeetings();
		// What the start needs is in memory now: the pages the check and the reads left in SQLite's cache (up to its
		// 2 MB) would only be held until the next read.
		sqlite3_db_release_memory(mDb);
	}
}

bool ChatStore::hasSchema() const {
	std::string count;
	return scalar(mDb, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name IN ('chat_room', "
	                   "'chat_participant', 'chat_message', 'chat_content')",
	              count) == SQLITE_OK &&
	       count == "4";
}

void ChatStore::readSequences() {
	for (size_t i = 0; i < std::size(OrderedTables); ++i)
		mNextKey[i] = nextOf(mDb, OrderedTables[i].table, OrderedTables[i].table, OrderedTables[i].column, 0);
	mNextMeetingNumber = nextOf(mDb, MeetingNumbers, nullptr, nullptr, 1);
}

int64_t ChatStore::takeKey(Ordered ordered) {
	return mNextKey[size_t(ordered)]++;
}

bool ChatStore::keepKey(Ordered ordered, int64_t key) {
	return Statement(mDb, "INSERT INTO key_sequence (name, next) VALUES (?, ?) ON CONFLICT(name) DO UPDATE SET next = "
	                      "MAX(next, excluded.next)")
	    .bind(1, std::string(OrderedTables[size_t(ordered)].table))
	    .bind(2, key + 1)
	    .run();
}

int64_t ChatStore::takeMeetingNumber(int64_t atLeast) {
	const int64_t number = std::max(mNextMeetingNumber, atLeast);
	mNextMeetingNumber = number + 1;
	// Kept before the address is given: a process killed after this never gives it again.
	transaction(
	    "meeting number", std::to_string(number),
	    [&]() {
		    return Statement(mDb, "INSERT INTO key_sequence (name, next) VALUES (?, ?) ON CONFLICT(name) DO UPDATE "
		                          "SET next = MAX(next, excluded.next)")
		        .bind(1, std::string(MeetingNumbers))
		        .bind(2, number + 1)
		        .run();
	    },
	    false);
	return number;
}

const std::string &ChatStore::messageColumns() {
	if (mMessageColumns.empty()) {
		mMessageColumns = "id, outgoing, state, time, forward, forward_info, reply_id, " +
		                  columnOrDefault(mDb, "chat_message", "read") + ", " +
		                  columnOrDefault(mDb, "chat_message", "sender") + ", " +
		                  columnOrDefault(mDb, "chat_message", "ephemeral_lifetime") + ", " +
		                  columnOrDefault(mDb, "chat_message", "expire_time") + ", saved, rowid";
		mContentQuery = "SELECT parent, type, subtype, name, path, size, duration, voice, text, " +
		                columnOrDefault(mDb, "chat_content", "server_file") +
		                " FROM chat_content WHERE message = ? ORDER BY position";
		mReactions = hasTable(mDb, "chat_reaction");
	}
	return mMessageColumns;
}

std::shared_ptr<ChatMessage> ChatStore::readMessage(const std::shared_ptr<ChatRoom> &room, Statement &rows) {
	auto *r = room->priv();
	auto m = std::make_unique<ChatMessage::Private>();
	m->room = room;
	m->id = rows.text(0);
	m->outgoing = rows.integer(1) != 0;
	const int64_t state = rows.integer(2);
	m->state = state >= 0 && state <= int64_t(ChatMessage::State::FileTransferCancelling)
	               ? ChatMessage::State(state)
	               : ChatMessage::State::NotDelivered;
	if (state != int64_t(m->state))
		sdkLog(LogLevel::Warning, "chat database: message " + m->id + " holds an unknown state, read as not delivered");
	// An outgoing message the restart interrupted did not leave.
	if (m->state == ChatMessage::State::InProgress) m->state = ChatMessage::State::NotDelivered;
	m->time = rows.integer(3);
	m->forward = rows.integer(4) != 0;
	m->forwardInfo = rows.text(5);
	m->replyId = rows.text(6);
	m->read = rows.integer(7) != 0;
	if (const std::string sender = rows.text(8); !sender.empty()) m->from = Address::parse(sender);
	m->ephemeralLifetime = long(rows.integer(9));
	m->expireTime = rows.integer(10);
	m->sortKey = rows.integer(11);
	m->sent = true;
	m->stored = true;
	if (m->outgoing)
		for (const auto &participant : r->participants)
			m->imdn.push_back(std::make_shared<ParticipantImdnState>(participant, m->state, time_t(m->time)));

	Statement contentRows(mDb, mContentQuery.c_str());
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
		ContentAccess::setServerFile(*content, contentRows.text(9));
		ContentAccess::keepPath(*content);
		const int64_t parent = contentRows.integer(0);
		if (parent >= 0 && parent < int64_t(flat.size())) flat[size_t(parent)]->addPart(content);
		else m->contents.push_back(content);
		flat.push_back(content);
	}
	auto message = std::make_shared<ChatMessage>(std::move(m));
	if (mReactions) {
		Statement reactionRows(mDb, "SELECT address, body FROM chat_reaction WHERE message = ? ORDER BY position");
		reactionRows.bind(1, message->getMessageId());
		while (reactionRows.step())
			if (auto address = Address::parse(reactionRows.text(0)))
				message->priv()->reactions.push_back(
				    std::make_shared<const ChatMessageReaction>(message, reactionRows.text(1), address));
	}
	return message;
}

bool ChatStore::readable() {
	if (mDb) return true;
	if (mMode != Mode::Closed) return false;

	// A store closed as its core stopped is opened again for a read, as a write would open it.
	std::string cause;
	if (openWritable(false, cause) == Outcome::Open) mMode = Mode::Writable;
	else if (openReadOnly(cause) == Outcome::Open) mMode = Mode::ReadOnly;
	else sdkLog(LogLevel::Warning, "chat database: " + mPath + " cannot be read again: " + cause);
	return mDb != nullptr;
}

ChatStore::Page ChatStore::readMessages(const std::shared_ptr<ChatRoom> &room,
                                        const std::optional<Cursor> &before,
                                        int64_t limit,
                                        int64_t downTo) {
	Page page;
	if (!room || !readable()) return page;
	std::string sql = "SELECT " + messageColumns() + " FROM chat_message WHERE room = ?";
	if (before) sql += " AND (saved, rowid) < (?, ?)";
	if (downTo >= 0) sql += " AND saved >= ?";
	sql += " ORDER BY saved DESC, rowid DESC";
	if (downTo < 0 && limit >= 0) sql += " LIMIT ?";
	Statement rows(mDb, sql.c_str());
	int index = 1;
	rows.bind(index++, room->priv()->id);
	if (before) {
		rows.bind(index, before->first).bind(index + 1, before->second);
		index += 2;
	}
	if (downTo >= 0) rows.bind(index++, downTo);
	else if (limit >= 0) rows.bind(index++, limit);
	while (rows.step()) {
		page.messages.push_back(readMessage(room, rows));
		page.front = {rows.integer(11), rows.integer(12)};
	}
	std::reverse(page.messages.begin(), page.messages.end());
	return page;
}

int64_t ChatStore::countMessages(const ChatRoom &room) {
	if (!readable()) return 0;
	Statement count(mDb, "SELECT COUNT(*) FROM chat_message WHERE room = ?");
	count.bind(1, room.priv()->id);
	return count.step() ? count.integer(0) : 0;
}

int64_t ChatStore::maxTimeBefore(const ChatRoom &room, const Cursor &before) {
	if (!readable()) return INT64_MIN;
	Statement newest(mDb, "SELECT MAX(time) FROM chat_message WHERE room = ? AND (saved, rowid) < (?, ?)");
	newest.bind(1, room.priv()->id).bind(2, before.first).bind(3, before.second);
	if (!newest.step() || newest.isNull(0)) return INT64_MIN;
	return newest.integer(0);
}

int64_t ChatStore::findKey(const ChatRoom &room, const Cursor &before, int match, const std::string &value) {
	using Match = ChatRoom::Private::Match;
	if (!readable()) return -1;
	std::string sql;
	switch (Match(match)) {
		case Match::Id:
			sql = "SELECT MAX(saved) FROM chat_message WHERE room = ? AND (saved, rowid) < (?, ?) AND id = ?";
			break;
		case Match::Unread:
			sql =
			    "SELECT MIN(saved) FROM chat_message WHERE room = ? AND (saved, rowid) < (?, ?) AND outgoing = 0 AND " +
			    columnOrDefault(mDb, "chat_message", "read") + " = 0";
			break;
		case Match::Expiring:
			sql = "SELECT MIN(saved) FROM chat_message WHERE room = ? AND (saved, rowid) < (?, ?) AND " +
			      columnOrDefault(mDb, "chat_message", "expire_time") + " != 0";
			break;
		case Match::Text:
		case Match::TextOldest:
			// The text of a message is that of its text contents, one after the other (ChatMessage::getUtf8Text);
			// lower() folds ASCII letters only, as the room's search does.
			sql =
			    std::string("SELECT ") + (Match(match) == Match::Text ? "MAX" : "MIN") +
			    "(saved) FROM chat_message m WHERE room = ? AND (saved, rowid) < (?, ?) AND instr(lower((SELECT "
			    "group_concat(text, '') FROM (SELECT text FROM chat_content c WHERE c.message = m.id AND c.parent < 0 "
			    "AND c.type = 'text' ORDER BY c.position))), ?) > 0";
			break;
	}
	Statement found(mDb, sql.c_str());
	found.bind(1, room.priv()->id).bind(2, before.first).bind(3, before.second);
	if (Match(match) == Match::Id || Match(match) == Match::Text || Match(match) == Match::TextOldest)
		found.bind(4, value);
	if (!found.step() || found.isNull(0)) return -1;
	return found.integer(0);
}

void ChatStore::load() {
	auto core = mCore.lock();
	const std::string roomQuery =
	    "SELECT id, local, peer, subject, backend, security, is_group, ephemeral_lifetime, state, unread, " +
	    columnOrDefault(mDb, "chat_room", "ephemeral_enabled") + ", " + columnOrDefault(mDb, "chat_room", "muted") +
	    ", " + columnOrDefault(mDb, "chat_room", "creation_time") + ", created FROM chat_room ORDER BY created, rowid";
	Statement roomRows(mDb, roomQuery.c_str());
	while (roomRows.step()) {
		auto p = std::make_unique<ChatRoom::Private>();
		p->core = core;
		p->stored = true;
		p->saved = true;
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
		const int64_t enabled = roomRows.integer(10);
		p->ephemeralEnabled = enabled < 0 ? p->ephemeralLifetime > 0 : enabled != 0;
		p->muted = roomRows.integer(11) != 0;
		p->creationTime = time_t(roomRows.integer(12));
		p->sortKey = roomRows.integer(13);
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
		// Only the newest message is read now (the list of conversations shows it); the others as they are asked for.
		auto page = readMessages(room, std::nullopt, 1);
		r->history = std::move(page.messages);
		r->olderBefore = page.front;
		r->olderStored = r->history.empty() ? 0 : std::max<int64_t>(0, countMessages(*room) - 1);
		loadNotices(*room);
	}
}

void ChatStore::abandon() {
	if (mDb) {
		sqlite3_db_config(mDb, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
		sqlite3_close(mDb);
		mDb = nullptr;
	}
	mMode = Mode::Unavailable;
	mFailing = mFailureTold = true;
}

std::string ChatStore::readableColumn(const char *table, const char *column) const {
	return columnOrDefault(mDb, table, column);
}

bool ChatStore::transaction(const char *what,
                            const std::string &id,
                            const std::function<bool()> &body,
                            bool reportToListeners) {
	std::string cause;
	if (mFault == Fault::ReadOnly) cause = "attempt to write a readonly database";
	else if (mFault == Fault::FailingWrites) cause = "disk I/O error";
	else if (mMode == Mode::ReadOnly || mMode == Mode::Closed) {
		// Space may have been freed, the rights given back: the file is tried again as each write comes.
		const bool closed = mMode == Mode::Closed;
		if (openWritable(false, cause) == Outcome::Open) {
			if (!closed) sdkLog(LogLevel::Message, "chat database: " + mPath + " can be written again");
			mMode = Mode::Writable;
		} else if (closed) {
			mMode = Mode::ReadOnly;
		}
	}
	if (!cause.empty()) {
	} else if (mMode != Mode::Writable) {
		cause = mMode == Mode::ReadOnly ? "the database is read only" : "there is no database";
	} else {
		int code = sqlite3_exec(mDb, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
		mRefusal.clear();
		if (code == SQLITE_OK && !body()) {
			if (!mRefusal.empty()) {
				// Refused for what is stored, not by the database: said each time, and the database is not at fault.
				sqlite3_exec(mDb, "ROLLBACK", nullptr, nullptr, nullptr);
				sdkLog(LogLevel::Warning, std::string("chat database: ") + what + " " + id + " not kept: " + mRefusal);
				mRefusal.clear();
				return false;
			}
			code = sqlite3_errcode(mDb);
			if (code == SQLITE_OK || code == SQLITE_ROW || code == SQLITE_DONE) code = SQLITE_ERROR;
		}
		if (code == SQLITE_OK) code = sqlite3_exec(mDb, "COMMIT", nullptr, nullptr, nullptr);
		if (code == SQLITE_OK) {
			if (mFailing) sdkLog(LogLevel::Message, "chat database: writes are kept again");
			mFailing = false;
			mFailureTold = false;
			return true;
		}
		cause = causeOf(mDb, noteDamage(code));
		if (!sqlite3_get_autocommit(mDb)) sqlite3_exec(mDb, "ROLLBACK", nullptr, nullptr, nullptr);
	}
	const std::string line = std::string("chat database: ") + what + " " + id + " not kept: " + cause;
	if (mFailing) sdkLog(LogLevel::Debug, line);
	else {
		mFailing = true;
		sdkLog(LogLevel::Warning, line);
	}
	if (reportToListeners && !mFailureTold) {
		mFailureTold = true;
		report(Core::StorageProblem::WriteFailed, cause);
	}
	return false;
}

bool ChatStore::writeRoom(const ChatRoom &room) {
	auto *r = room.priv();
	// Its place is taken at its first write, and kept.
	if (r->sortKey < 0) r->sortKey = takeKey(Ordered::Room);
	bool ok = Statement(mDb, "INSERT INTO chat_room (id, local, peer, subject, backend, security, is_group, "
	                         "ephemeral_lifetime, state, unread, ephemeral_enabled, muted, creation_time, created) "
	                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON "
	                         "CONFLICT(id) DO UPDATE SET subject = excluded.subject, state = excluded.state, unread = "
	                         "excluded.unread, ephemeral_lifetime = excluded.ephemeral_lifetime, ephemeral_enabled = "
	                         "excluded.ephemeral_enabled, muted = excluded.muted")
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
	              .bind(11, int64_t(r->ephemeralEnabled))
	              .bind(12, int64_t(r->muted))
	              .bind(13, int64_t(r->creationTime))
	              .bind(14, r->sortKey)
	              .run();
	ok = ok && keepKey(Ordered::Room, r->sortKey);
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
	return ok;
}

bool ChatStore::saveRoom(const ChatRoom &room) {
	auto *r = room.priv();
	const bool kept = transaction("room", r->id, [&]() { return writeRoom(room); });
	if (kept) r->saved = true;
	return kept;
}

bool ChatStore::saveMessage(const ChatRoom &room, const ChatMessage &message) {
	auto *m = message.priv();
	auto *r = room.priv();
	const bool kept = transaction("message", m->id, [&]() {
		// A message is found again through its room: one never written goes in with it.
		return (r->saved || writeRoom(room)) && writeMessage(room, message);
	});
	if (kept) {
		r->saved = true;
		m->stored = true;
	}
	return kept;
}

bool ChatStore::saveHistory(const ChatRoom &room,
                            const std::vector<std::shared_ptr<ChatMessage>> &messages,
                            const std::vector<std::shared_ptr<EventLog>> &notices) {
	auto *r = room.priv();
	const bool kept = transaction("history of room", r->id, [&]() {
		// The room too: its count of unread messages changed.
		bool ok = writeRoom(room);
		for (size_t i = 0; ok && i < messages.size(); ++i)
			ok = writeMessage(room, *messages[i]);
		for (size_t i = 0; ok && i < notices.size(); ++i)
			ok = writeNotice(room, *notices[i]);
		return ok;
	});
	if (kept) {
		r->saved = true;
		for (const auto &message : messages)
			message->priv()->stored = true;
	}
	return kept;
}

bool ChatStore::writeMessage(const ChatRoom &room, const ChatMessage &message) {
	auto *m = message.priv();
	const auto *r = room.priv();
	if (m->sortKey < 0) m->sortKey = takeKey(Ordered::Message);
	bool ok = Statement(mDb, "INSERT INTO chat_message (id, room, outgoing, state, time, forward, forward_info, "
	                         "reply_id, saved, read, sender, ephemeral_lifetime, expire_time) VALUES (?, ?, ?, ?, "
	                         "?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT(id) DO "
	                         "UPDATE SET state = excluded.state, read = excluded.read, expire_time = "
	                         "excluded.expire_time")
	              .bind(1, m->id)
	              .bind(2, r->id)
	              .bind(3, int64_t(m->outgoing))
	              .bind(4, int64_t(m->state))
	              .bind(5, m->time)
	              .bind(6, int64_t(m->forward))
	              .bind(7, m->forwardInfo)
	              .bind(8, m->replyId)
	              .bind(9, m->sortKey)
	              .bind(10, int64_t(m->read))
	              .bind(11, addressText(m->from))
	              .bind(12, int64_t(m->ephemeralLifetime))
	              .bind(13, m->expireTime)
	              .run();
	ok = ok && keepKey(Ordered::Message, m->sortKey);
	ok = ok && Statement(mDb, "DELETE FROM chat_reaction WHERE message = ?").bind(1, m->id).run();
	int64_t position = 0;
	for (const auto &reaction : m->reactions)
		ok = ok && Statement(mDb, "INSERT INTO chat_reaction (message, position, address, body) VALUES (?, ?, ?, ?)")
		               .bind(1, m->id)
		               .bind(2, position++)
		               .bind(3, addressText(reaction->getFromAddress()))
		               .bind(4, reaction->getBody())
		               .run();
	ok = ok && Statement(mDb, "DELETE FROM chat_content WHERE message = ?").bind(1, m->id).run();
	std::vector<std::pair<int64_t, Content *>> flat;
	for (const auto &content : m->contents)
		flatten(content, -1, flat);
	for (size_t i = 0; ok && i < flat.size(); ++i) {
		const Content *c = flat[i].second;
		// The path known to hold the file: one set for a download that has not ended is not kept.
		ok = Statement(mDb, "INSERT INTO chat_content (message, position, parent, type, subtype, name, path, "
		                    "size, duration, voice, text, server_file) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
		         .bind(1, m->id)
		         .bind(2, int64_t(i))
		         .bind(3, flat[i].first)
		         .bind(4, c->getType())
		         .bind(5, c->getSubtype())
		         .bind(6, c->getName())
		         .bind(7, ContentAccess::keptPath(*c))
		         .bind(8, int64_t(c->getSize()))
		         .bind(9, int64_t(c->getFileDuration()))
		         .bind(10, int64_t(c->isVoiceRecording()))
		         .bind(11, c->getUtf8Text())
		         .bind(12, ContentAccess::serverFile(*c))
		         .run();
	}
	return ok;
}

bool ChatStore::callsReadable() {
	// A database of an older version, opened read only, has no call history yet.
	return readable() && hasTable(mDb, "call_log");
}

namespace {

const char *const CallLogColumns = "SELECT call_id, local, remote, dir, status, start_date, duration, quality, "
                                   "conference, conference_uri, conference_subject, saved FROM call_log ";

// A row of call_log; null (logged once per store) when its remote party no longer reads as a SIP address: such a
// log tells nothing and stays in the database for a later version.
std::unique_ptr<CallLog::Private> callLogOf(const Statement &rows, bool &unreadableTold) {
	auto p = std::make_unique<CallLog::Private>();
	p->callId = rows.text(0);
	p->remote = Address::parse(rows.text(2));
	if (!p->remote) {
		if (!unreadableTold)
			sdkLog(LogLevel::Warning, "call history: log " + p->callId +
			                              " is kept but not loaded: its remote address no longer reads as a SIP address");
		unreadableTold = true;
		return nullptr;
	}
	p->local = Address::parse(rows.text(1));
	p->dir = rows.integer(3) == int64_t(Call::Dir::Outgoing) ? Call::Dir::Outgoing : Call::Dir::Incoming;
	const int64_t status = rows.integer(4);
	p->status = status >= 0 && status <= int64_t(Call::Status::Forwarded) ? Call::Status(status) : Call::Status::Aborted;
	p->startDate = time_t(rows.integer(5));
	p->duration = int(rows.integer(6));
	p->quality = float(rows.integer(7)) / 100.f;
	p->wasConference = rows.integer(8) != 0;
	p->sortKey = rows.integer(11);
	const std::string uri = rows.text(9), subject = rows.text(10);
	if (!uri.empty() || !subject.empty()) {
		auto info = std::make_shared<ConferenceInfo>(std::make_unique<ConferenceInfo::Private>());
		info->priv()->uri = Address::parse(uri);
		info->priv()->subject = subject;
		p->conferenceInfo = info;
	}
	return p;
}

} // namespace

std::vector<std::unique_ptr<CallLog::Private>> ChatStore::readCallLogs() {
	std::vector<std::unique_ptr<CallLog::Private>> logs;
	if (!callsReadable()) return logs;
	Statement rows(mDb, (std::string(CallLogColumns) + "ORDER BY saved, rowid").c_str());
	while (rows.step())
		if (auto p = callLogOf(rows, mUnreadableCallLogTold)) logs.push_back(std::move(p));
	return logs;
}

std::vector<std::unique_ptr<CallLog::Private>>
ChatStore::readCallLogsBefore(int64_t key,
                              size_t limit,
                              const std::function<bool(const CallLog::Private &)> &accept,
                              const std::string &remotePart) {
	std::vector<std::unique_ptr<CallLog::Private>> logs;
	if (limit == 0 || !callsReadable()) return logs;
	// Keys are never given twice: the key alone orders the rows and says where the next page begins.
	// A party's few rows are found by reading every row: walking the key's index for them would fetch each row
	// through it ("+saved" keeps the index out), and sorting the few found is cheap.
	const std::string where = remotePart.empty() ? "WHERE saved < ? ORDER BY saved DESC"
	                                             : "WHERE +saved < ? AND instr(lower(remote), ?) > 0 ORDER BY +saved DESC";
	Statement rows(mDb, (std::string(CallLogColumns) + where).c_str());
	rows.bind(1, key);
	if (!remotePart.empty()) {
		std::string lower = remotePart;
		std::transform(lower.begin(), lower.end(), lower.begin(),
		               [](unsigned char c) { return c < 0x80 ? char(std::tolower(c)) : char(c); });
		rows.bind(2, lower);
	}
	while (logs.size() < limit && rows.step())
		if (auto p = callLogOf(rows, mUnreadableCallLogTold); p && accept(*p)) logs.push_back(std::move(p));
	return logs;
}

bool ChatStore::saveCallLog(const CallLog &log) {
	auto *l = log.priv();
	if (l->sortKey < 0) l->sortKey = takeKey(Ordered::CallLog);
	const auto info = l->conferenceInfo;
	return transaction("call log", l->callId, [&]() {
		return Statement(mDb, "INSERT INTO call_log (call_id, local, remote, dir, status, start_date, duration, "
		                      "quality, conference, conference_uri, conference_subject, saved) VALUES (?, ?, ?, ?, ?, "
		                      "?, ?, ?, ?, ?, ?, ?) ON CONFLICT(call_id) DO UPDATE SET "
		                      "status = excluded.status, duration = excluded.duration, quality = excluded.quality, "
		                      "conference = excluded.conference, conference_uri = excluded.conference_uri, "
		                      "conference_subject = excluded.conference_subject")
		           .bind(1, l->callId)
		           .bind(2, addressText(l->local))
		           .bind(3, addressText(l->remote))
		           .bind(4, int64_t(l->dir))
		           .bind(5, int64_t(l->status))
		           .bind(6, int64_t(l->startDate))
		           .bind(7, int64_t(l->duration))
		           .bind(8, int64_t(l->quality * 100.f))
		           .bind(9, int64_t(log.wasConference()))
		           .bind(10, info ? addressText(info->getUri()) : std::string())
		           .bind(11, info ? info->getSubject() : std::string())
		           .bind(12, l->sortKey)
		           .run() &&
		       keepKey(Ordered::CallLog, l->sortKey);
	});
}

bool ChatStore::removeCallLogs(const std::vector<std::string> &callIds) {
	if (callIds.empty()) return true;
	return transaction("call logs of", callIds.front(), [&]() {
		for (const auto &id : callIds)
			if (!Statement(mDb, "DELETE FROM call_log WHERE call_id = ?").bind(1, id).run()) return false;
		return true;
	});
}

} // namespace kestrova::detail
