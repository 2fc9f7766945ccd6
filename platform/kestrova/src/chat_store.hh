// The chat rooms of a core and the SQLite database that keeps them, their participants, messages and contents;
// the call history and the contacts live in the same database.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "private.hh"

struct sqlite3;

namespace kestrova::detail {

class Statement;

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
	// A notice of the room's history (chat_room_store.cc); the history (messages and notices) of a room; a room
	// with its participants and history.
	bool saveNotice(const ChatRoom &room, const EventLog &notice);
	// Messages, then notices, of a room's history in one transaction (the simulated service's past conversations).
	bool saveHistory(const ChatRoom &room,
	                 const std::vector<std::shared_ptr<ChatMessage>> &messages,
	                 const std::vector<std::shared_ptr<EventLog>> &notices);
	bool removeHistory(const ChatRoom &room);
	bool removeRoom(const ChatRoom &room);
	// The room and every received message of it read, in one transaction.
	bool saveRoomRead(const ChatRoom &room);
	// A call's log, written again under its call id when it changes; deletions by call id, in one transaction.
	bool saveCallLog(const CallLog &log);
	bool removeCallLogs(const std::vector<std::string> &callIds);
	// The call history is not read at open: all of it, oldest first; or up to limit logs the test accepts among
	// those listed before the key, newest first (a page), only rows whose remote address holds remotePart (letter
	// case aside) when it is not empty. Rows that do not read are left out (logged).
	std::vector<std::unique_ptr<CallLog::Private>> readCallLogs();
	std::vector<std::unique_ptr<CallLog::Private>>
	readCallLogsBefore(int64_t key,
	                   size_t limit,
	                   const std::function<bool(const CallLog::Private &)> &accept,
	                   const std::string &remotePart = std::string());

	static std::string newId();

	// A room's stored messages, read as they are asked for: a cursor is a message's (key, row).
	using Cursor = std::pair<int64_t, int64_t>;
	struct Page {
		std::vector<std::shared_ptr<ChatMessage>> messages; // oldest first
		Cursor front{0, 0};                                 // of the oldest one, when there is one
	};
	// The messages before the cursor (every message without one): the newest limit of them (all when limit < 0),
	// or all of them down to the key downTo (included) when it is >= 0.
	Page readMessages(const std::shared_ptr<ChatRoom> &room,
	                  const std::optional<Cursor> &before,
	                  int64_t limit,
	                  int64_t downTo = -1);
	int64_t countMessages(const ChatRoom &room);
	// The newest time of the messages before the cursor; INT64_MIN when none.
	int64_t maxTimeBefore(const ChatRoom &room, const Cursor &before);
	// The key of the message before the cursor that matches (ChatRoom::Private::Match); -1 when none.
	int64_t findKey(const ChatRoom &room, const Cursor &before, int match, const std::string &value);

	// The keys rooms, messages and call logs are listed by: each one greater than every key given before in this
	// database, removed rows or not. A row takes one at its first write (a call's log as the call begins).
	enum class Ordered { CallLog, Room, Message };
	int64_t takeKey(Ordered ordered);
	// The number of a new meeting of the conference server: never given before in this database (kept in it at
	// once), nor below atLeast.
	int64_t takeMeetingNumber(int64_t atLeast);

	// Contacts and their lists (contact_store.cc), each write one transaction, rows found by their key. False when
	// it is not kept; the caller tells the user, not the core's listeners.
	// A list's row, with those of its friends never written.
	bool saveFriendList(FriendList::Private &list);
	// A list with its friends and their devices.
	bool removeFriendList(FriendList::Private &list);
	// A friend's card, favourite flag and devices (with its list's row, when that was never written).
	bool saveFriend(FriendList::Private &list, Friend::Private &f);
	bool saveFriendStarred(Friend::Private &f);
	// The devices of each friend, in one transaction.
	bool saveFriendDevices(const std::vector<Friend::Private *> &friends);
	bool removeFriend(Friend::Private &f);
	// The card its row holds; false when the row cannot be read.
	bool readFriendCard(const std::string &id, std::string &card);

	// Meetings (meeting_store.cc), by address: the invitation's text with the state and capabilities it does not
	// carry. False when it is not kept (logged), also for another meeting (of another invitation identifier) than
	// the one kept at that address: that one stays, and refused says so.
	bool saveMeeting(const ConferenceInfo &info, bool *refused = nullptr);
	bool removeMeeting(const std::string &uri);

	// What the simulated service makes of the database (sim.hh): writes refused as by a read-only file, or failing
	// as on a full disk, until Fault::None.
	enum class Fault { None, ReadOnly, FailingWrites };
	void setFault(Fault fault) {
		mFault = fault;
	}
	// Lets the file go as a process that is killed does: what was committed stays in the write-ahead log, not
	// played into the file. Nothing is written afterwards.
	void abandon();

	// A file as stat() tells it: which one, how long, when it last changed (ns).
	struct FileStamp {
		uint64_t device = 0, inode = 0;
		int64_t size = 0, modified = 0, changed = 0;
		bool operator==(const FileStamp &) const = default;
	};

	// Oldest first.
	std::vector<std::shared_ptr<ChatRoom>> rooms;
	// Reads the friend lists in their order, each with its friends in theirs, and the devices they were stored
	// with, into the two below, which the core takes. Not part of the open: the core reads them at their first use.
	void loadContacts();
	std::vector<std::shared_ptr<FriendList>> friendLists;
	std::vector<std::shared_ptr<FriendDevice>> friendDevices;
	// In the order they were first kept; taken by the core at open.
	std::vector<std::shared_ptr<ConferenceInfo>> meetings;

private:
	enum class Mode { Writable, ReadOnly, Closed, Unavailable };
	enum class Outcome { Open, Corrupt, Failed };

	// Opens the file for reading and writing into mDb (creating it when missing); the cause of a failure in cause.
	Outcome openWritable(bool check, std::string &cause);
	Outcome openReadOnly(std::string &cause);
	// Renames the file (and its write-ahead log) aside; the copy's path, or empty.
	std::string setAside();
	static std::optional<FileStamp> stampOf(const std::string &path);
	// Whether the file holds the bytes the last clean close left (a copy of them too), and so what the check and
	// the writes before that close left whole. The record of that close is removed either way: a write may follow.
	bool leftClean();
	// After a clean close, when nothing but this store wrote the file and no read or write met damage: its
	// length and digest, in an attribute of the file.
	void recordCleanClose();
	// While it is open, the file itself is written only by this store's checkpoints: a change between them is
	// another's.
	static int onWalCommit(void *store, sqlite3 *db, const char *name, int frames);
	void checkpoint(sqlite3 *db);
	void readSequences();
	// In the transaction of the row's write: the key is not given again.
	bool keepKey(Ordered ordered, int64_t key);
	void load();
	// The database can be read (opened again after close()) and has a call history.
	bool callsReadable();
	void loadNotices(const ChatRoom &room);
	void loadMeetings();
	bool hasSchema() const;
	// The database to read from: opened again after close; false when there is none.
	bool readable();
	// The column expressions of a message row, then the reading of one (its contents and reactions).
	const std::string &messageColumns();
	std::shared_ptr<ChatMessage> readMessage(const std::shared_ptr<ChatRoom> &room, Statement &rows);
	std::string mMessageColumns;
	std::string mContentQuery;
	bool mReactions = false;
	// A column of a table to read, or what older rows hold when the database (opened read only) lacks it.
	std::string readableColumn(const char *table, const char *column) const;
	// A write the caller tells the user of is not reported to the core's listeners.
	bool transaction(const char *what,
	                 const std::string &id,
	                 const std::function<bool()> &body,
	                 bool reportToListeners = true);
	bool writeFriendList(FriendList::Private &list);
	bool writeFriend(FriendList::Private &list, Friend::Private &f, std::string &id);
	bool writeRoom(const ChatRoom &room);
	bool writeMessage(const ChatRoom &room, const ChatMessage &message);
	bool writeNotice(const ChatRoom &room, const EventLog &notice);
	void report(Core::StorageProblem problem, const std::string &detail);

	std::weak_ptr<Core> mCore;
	sqlite3 *mDb = nullptr;
	std::string mPath;
	bool mOpened = false;
	Mode mMode = Mode::Unavailable;
	// Writes fail and this was logged: later failures are not logged again until one succeeds.
	bool mFailing = false;
	// The listeners know of the failures since the last write kept.
	bool mFailureTold = false;
	unsigned mReported = 0; // bit per problem told to the listeners
	Fault mFault = Fault::None;
	bool mUnreadableCallLogTold = false;
	int64_t mNextKey[3] = {0, 0, 0};
	int64_t mNextMeetingNumber = 1;
	// The file as this store's open or last checkpoint left it; whether another wrote it since it was opened.
	std::optional<FileStamp> mKnown;
	bool mForeignWrite = false;
	uint64_t mDamageAtOpen = 0;
	// Why the body of a transaction refused its write (the database is not at fault), when it did.
	std::string mRefusal;
};

} // namespace kestrova::detail
