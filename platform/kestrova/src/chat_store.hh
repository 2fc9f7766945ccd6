// The chat rooms of a core and the SQLite database that keeps them, their participants, messages and contents;
// the call history lives in the same database.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "private.hh"

struct sqlite3;

namespace kestrova::detail {

class ChatStore {
public:
	explicit ChatStore(std::weak_ptr<Core> core);
	~ChatStore();
	ChatStore(const ChatStore &) = delete;
	ChatStore &operator=(const ChatStore &) = delete;

	// Opens the database (in memory when path is empty) and reads every room back. One that fails its check is
	// renamed aside and begun again; one that cannot be written is read only. The core's listeners hear of it.
	void open(const std::string &path);
	bool isOpen() const {
		return mOpened;
	}
	// Closes the file, so that its write-ahead log is played into it and removed (a core that stops). What is
	// read stays; the next write opens the file again.
	void close();

	// Each write is one transaction: a room with its participants, a message with its contents (and its room,
	// when that was never written). False when it is not kept; the first failure is logged as a warning.
	bool saveRoom(const ChatRoom &room);
	bool saveMessage(const ChatRoom &room, const ChatMessage &message);
	bool removeMessage(const std::string &messageId);
	// The room and every received message of it read, in one transaction.
	bool saveRoomRead(const ChatRoom &room);
	// A call's log, written again under its call id when it changes; deletions by call id, in one transaction.
	bool saveCallLog(const CallLog &log);
	bool removeCallLogs(const std::vector<std::string> &callIds);

	static std::string newId();

	// Oldest first.
	std::vector<std::shared_ptr<ChatRoom>> rooms;
	// Oldest first, as read at open.
	std::vector<std::shared_ptr<CallLog>> callLogs;

private:
	enum class Mode { Writable, ReadOnly, Closed, Unavailable };
	enum class Outcome { Open, Corrupt, Failed };

	// Opens the file for reading and writing into mDb (creating it when missing); the cause of a failure in cause.
	Outcome openWritable(bool check, std::string &cause);
	Outcome openReadOnly(std::string &cause);
	// Renames the file (and its write-ahead log) aside; the copy's path, or empty.
	std::string setAside();
	void load();
	void loadCallLogs();
	bool hasSchema() const;
	bool transaction(const char *what, const std::string &id, const std::function<bool()> &body);
	bool writeRoom(const ChatRoom &room);
	void report(Core::StorageProblem problem, const std::string &detail);

	std::weak_ptr<Core> mCore;
	sqlite3 *mDb = nullptr;
	std::string mPath;
	bool mOpened = false;
	Mode mMode = Mode::Unavailable;
	// Writes fail and this was logged: later failures are not logged again until one succeeds.
	bool mFailing = false;
	unsigned mReported = 0; // bit per problem told to the listeners
};

} // namespace kestrova::detail
