// A prepared SQLite statement, for the stores of the core's database (chat_store.cc, contact_store.cc).
#pragma once

#include <atomic>
#include <cstdint>
#include <sqlite3.h>
#include <string>

#include "private.hh"

namespace kestrova::detail {

// Answers that say a file is not as SQLite wrote it, or cannot be read back, counted for the whole process: a store
// that met one since it opened leaves its file to be checked whole at the next open.
inline std::atomic<uint64_t> databaseDamageMet{0};
inline int noteDamage(int code) {
	const int primary = code & 0xff;
	if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_IOERR) ++databaseDamageMet;
	return code;
}

// Finalized when it goes out of scope. Values are always bound, never spliced into SQL.
class Statement {
public:
	Statement(sqlite3 *db, const char *sql) {
		if (noteDamage(sqlite3_prepare_v2(db, sql, -1, &mStatement, nullptr)) != SQLITE_OK) {
			sdkLog(LogLevel::Error, std::string("database: ") + sqlite3_errmsg(db));
			mStatement = nullptr;
		}
	}
	~Statement() {
		sqlite3_finalize(mStatement);
	}
	Statement(const Statement &) = delete;
	Statement &operator=(const Statement &) = delete;
	Statement &bind(int index, const std::string &value) {
		sqlite3_bind_text(mStatement, index, value.data(), int(value.size()), SQLITE_TRANSIENT);
		return *this;
	}
	Statement &bind(int index, int64_t value) {
		sqlite3_bind_int64(mStatement, index, value);
		return *this;
	}
	bool step() {
		return mStatement && noteDamage(sqlite3_step(mStatement)) == SQLITE_ROW;
	}
	bool run() {
		return mStatement && noteDamage(sqlite3_step(mStatement)) == SQLITE_DONE;
	}
	// For a statement run again with other values.
	void reset() {
		sqlite3_reset(mStatement);
		sqlite3_clear_bindings(mStatement);
	}
	std::string text(int column) const {
		const auto *value = reinterpret_cast<const char *>(sqlite3_column_text(mStatement, column));
		return value ? std::string(value, size_t(sqlite3_column_bytes(mStatement, column))) : std::string();
	}
	bool isNull(int column) const {
		return sqlite3_column_type(mStatement, column) == SQLITE_NULL;
	}
	int64_t integer(int column) const {
		return sqlite3_column_int64(mStatement, column);
	}

private:
	sqlite3_stmt *mStatement = nullptr;
};

} // namespace kestrova::detail
