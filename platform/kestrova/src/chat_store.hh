// The chat rooms of a core and the SQLite database that keeps them, their participants, messages and contents.
#pragma once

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

	// Opens the database (in memory when path is empty) and reads every room back.
	void open(const std::string &path);
	bool isOpen() const {
		return mDb != nullptr;
	}

	// Each write is one transaction: a room with its participants, a message with its contents.
	void saveRoom(const ChatRoom &room);
	void saveMessage(const ChatRoom &room, const ChatMessage &message);

	static std::string newId();

	// Oldest first.
	std::vector<std::shared_ptr<ChatRoom>> rooms;

private:
	bool exec(const char *sql);
	void load();

	std::weak_ptr<Core> mCore;
	sqlite3 *mDb = nullptr;
};

} // namespace kestrova::detail
