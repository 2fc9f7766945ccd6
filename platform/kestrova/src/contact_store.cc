// The contacts in the core's database: each list (name, type) and each friend as its vCard text, with its list,
// favourite flag and the levels of its devices. Rows are found by their key, never by a name or an address.
#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "chat_store.hh"
#include "kestrova/address.hh"
#include "statement.hh"
#include "vcard.hh"

namespace kestrova::detail {

namespace {

bool tableExists(sqlite3 *db, const char *name) {
	Statement statement(db, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = ?");
	statement.bind(1, std::string(name));
	return statement.step() && statement.integer(0) > 0;
}

// Lists of an older database, opened read only, lack the later columns: they read empty.
std::string listColumn(sqlite3 *db, const std::string &column) {
	Statement statement(db, "SELECT COUNT(*) FROM pragma_table_info('friend_list') WHERE name = ?");
	statement.bind(1, column);
	return statement.step() && statement.integer(0) > 0 ? column : "''";
}

bool writeDevices(sqlite3 *db, const std::string &friendId, const Friend::Private &f) {
	if (!Statement(db, "DELETE FROM friend_device WHERE friend = ?").bind(1, friendId).run()) return false;
	int64_t position = 0;
	for (const auto &device : f.devices())
		if (!Statement(db, "INSERT INTO friend_device (friend, position, name, address, level) VALUES (?, ?, ?, ?, ?)")
		         .bind(1, friendId)
		         .bind(2, position++)
		         .bind(3, device->getDisplayName())
		         .bind(4, device->getAddress() ? device->getAddress()->asString() : std::string())
		         .bind(5, int64_t(device->getSecurityLevel()))
		         .run())
			return false;
	return true;
}

bool knownLevel(int64_t level) {
	return level >= int64_t(SecurityLevel::Unsafe) && level <= int64_t(SecurityLevel::PointToPointEncrypted);
}

} // namespace

bool ChatStore::writeFriendList(FriendList::Private &list) {
	return Statement(mDb, "INSERT INTO friend_list (id, name, type, uri, cleartext_server, position) VALUES (?, ?, ?, "
	                      "?, ?, (SELECT COALESCE(MAX(position), -1) + 1 FROM friend_list)) ON CONFLICT(id) DO UPDATE "
	                      "SET name = excluded.name, type = excluded.type, uri = excluded.uri, cleartext_server = "
	                      "excluded.cleartext_server")
	    .bind(1, list.storeId)
	    .bind(2, list.displayName)
	    .bind(3, int64_t(list.type))
	    .bind(4, list.uri)
	    .bind(5, list.cleartextServer)
	    .run();
}

bool ChatStore::writeFriend(FriendList::Private &list, Friend::Private &f, std::string &id) {
	id = f.storeId.empty() ? newId() : f.storeId;
	const std::string card = writeVcard4(f);
	return Statement(mDb, "INSERT INTO friend (id, list, position, vcard, starred) VALUES (?, ?, (SELECT COALESCE(MAX("
	                      "position), -1) + 1 FROM friend), ?, ?) ON CONFLICT(id) DO UPDATE SET list = excluded.list, "
	                      "vcard = excluded.vcard, starred = excluded.starred")
	           .bind(1, id)
	           .bind(2, list.storeId)
	           .bind(3, card)
	           .bind(4, int64_t(f.starred))
	           .run() &&
	       writeDevices(mDb, id, f);
}

bool ChatStore::saveFriendList(FriendList::Private &list) {
	struct Written {
		Friend::Private *f;
		std::string id;
	};
	std::vector<Written> written;
	const bool kept = transaction(
	    "contact list", list.displayName,
	    [&]() {
		    if (!writeFriendList(list)) return false;
		    for (const auto &f : list.friends) {
			    if (!f->priv()->storeId.empty()) continue;
			    Written w{f->priv(), {}};
			    if (!writeFriend(list, *w.f, w.id)) return false;
			    written.push_back(std::move(w));
		    }
		    return true;
	    },
	    false);
	if (!kept) return false;
	list.saved = true;
	for (auto &w : written) {
		w.f->storeId = std::move(w.id);
		w.f->storedStarred = w.f->starred;
	}
	return true;
}

bool ChatStore::removeFriendList(FriendList::Private &list) {
	const bool kept = transaction(
	    "removal of contact list", list.displayName,
	    [&]() {
		    return Statement(mDb, "DELETE FROM friend_device WHERE friend IN (SELECT id FROM friend WHERE list = ?)")
		               .bind(1, list.storeId)
		               .run() &&
		           Statement(mDb, "DELETE FROM friend WHERE list = ?").bind(1, list.storeId).run() &&
		           Statement(mDb, "DELETE FROM friend_list WHERE id = ?").bind(1, list.storeId).run();
	    },
	    false);
	if (!kept) return false;
	list.saved = false;
	for (const auto &f : list.friends)
		f->priv()->storeId.clear();
	return true;
}

bool ChatStore::saveFriend(FriendList::Private &list, Friend::Private &f) {
	std::string id;
	const bool kept = transaction(
	    "contact", f.storeId.empty() ? f.name : f.storeId,
	    [&]() { return (list.saved || writeFriendList(list)) && writeFriend(list, f, id); }, false);
	if (!kept) return false;
	list.saved = true;
	f.storeId = std::move(id);
	f.storedStarred = f.starred;
	return true;
}

bool ChatStore::readFriendCard(const std::string &id, std::string &card) {
	Statement row(mDb, "SELECT vcard FROM friend WHERE id = ?");
	row.bind(1, id);
	if (!row.step()) return false;
	card = row.text(0);
	return true;
}

bool ChatStore::saveFriendStarred(Friend::Private &f) {
	const bool kept = transaction(
	    "favourite flag of contact", f.storeId,
	    [&]() {
		    return Statement(mDb, "UPDATE friend SET starred = ? WHERE id = ?")
		        .bind(1, int64_t(f.starred))
		        .bind(2, f.storeId)
		        .run();
	    },
	    false);
	if (kept) f.storedStarred = f.starred;
	return kept;
}

bool ChatStore::saveFriendDevices(const std::vector<Friend::Private *> &friends) {
	if (friends.empty()) return true;
	return transaction(
	    "devices of contact", friends.front()->storeId,
	    [&]() {
		    for (const auto *f : friends)
			    if (!writeDevices(mDb, f->storeId, *f)) return false;
		    return true;
	    },
	    false);
}

bool ChatStore::removeFriend(Friend::Private &f) {
	const bool kept = transaction(
	    "removal of contact", f.storeId,
	    [&]() {
		    return Statement(mDb, "DELETE FROM friend_device WHERE friend = ?").bind(1, f.storeId).run() &&
		           Statement(mDb, "DELETE FROM friend WHERE id = ?").bind(1, f.storeId).run();
	    },
	    false);
	if (kept) f.storeId.clear();
	return kept;
}

void ChatStore::loadContacts() {
	// A database of an older version, opened read only, has no contacts yet.
	if (!readable() || !tableExists(mDb, "friend_list") || !tableExists(mDb, "friend") ||
	    !tableExists(mDb, "friend_device"))
		return;
	std::map<std::string, std::shared_ptr<FriendList>> byId;
	const std::string listQuery = "SELECT id, name, type, " + listColumn(mDb, "uri") + ", " +
	                              listColumn(mDb, "cleartext_server") + " FROM friend_list ORDER BY position, rowid";
	Statement listRows(mDb, listQuery.c_str());
	while (listRows.step()) {
		auto p = std::make_unique<FriendList::Private>();
		p->core = mCore;
		p->storeId = listRows.text(0);
		p->saved = true;
		p->displayName = listRows.text(1);
		const int64_t type = listRows.integer(2);
		p->type = type >= -1 && type <= 2 ? FriendList::Type(type) : FriendList::Type::Default;
		p->uri = listRows.text(3);
		p->cleartextServer = listRows.text(4);
		auto list = std::make_shared<FriendList>(std::move(p));
		byId.emplace(list->priv()->storeId, list);
		friendLists.push_back(list);
	}

	// A row whose card no longer reads stays in the database for a later version, as it is; it is told once.
	size_t unreadable = 0;
	std::string firstProblem;
	// The ids of the rows not loaded (mostly none): any other row's devices are its loaded contact's. The ids of
	// thousands of contacts loaded, gathered and dropped among them, left their holes in the heap.
	std::set<std::string> notLoaded;
	Statement friendRows(mDb, "SELECT id, list, vcard, starred FROM friend ORDER BY position, rowid");
	VcardFields card;
	while (friendRows.step()) {
		const std::string id = friendRows.text(0);
		const auto list = byId.find(friendRows.text(1));
		std::string error;
		std::vector<std::string> skipped;
		if (list == byId.end()) error = "its list is not stored";
		else if (!readVcard4(friendRows.text(2), card, error, &skipped)) error = "its card does not read: " + error;
		// A part of it this version cannot read would be lost at the contact's next write: kept as it is instead.
		else if (!skipped.empty()) error = "its card does not read whole: " + skipped.front();
		if (!error.empty()) {
			if (unreadable++ == 0) firstProblem = id + " (" + error + ")";
			notLoaded.insert(id);
			continue;
		}
		auto p = std::make_shared<Friend::Private>();
		p->core = mCore;
		applyVcard(*p, card);
		auto f = std::make_shared<Friend>(std::move(p));
		f->createVcard(f->priv()->name); // before it joins its list: nothing to write back
		auto *fp = f->priv();
		fp->list = list->second;
		fp->starred = friendRows.integer(3) != 0;
		fp->storeId = id;
		fp->storedStarred = fp->starred;
		list->second->priv()->friends.push_back(f);
		detail::friendAddressesChanged();
	}
	// Grown by doubling as they were read: up to half as much room again as the contacts, held as long as they are.
	for (const auto &list : friendLists)
		list->priv()->friends.shrink_to_fit();
	if (unreadable > 0)
		sdkLog(LogLevel::Warning, "contacts database: " + std::to_string(unreadable) +
		                              " stored contacts are kept but not loaded; the first: " + firstProblem);

	// The devices the core knew at the contacts' addresses: the first row of a device tells its level.
	std::set<std::string> seen;
	Statement deviceRows(mDb, "SELECT d.friend, d.name, d.address, d.level FROM friend_device d JOIN friend f ON f.id "
	                          "= d.friend ORDER BY f.position, f.rowid, d.position");
	while (deviceRows.step()) {
		if (notLoaded.count(deviceRows.text(0))) continue;
		const std::string text = deviceRows.text(2);
		auto address = Address::parse(text);
		const int64_t level = deviceRows.integer(3);
		if (!address || !knownLevel(level) || !seen.insert(address->asString()).second) continue;
		auto p = std::make_unique<FriendDevice::Private>();
		p->name = deviceRows.text(1);
		p->address = address;
		p->level = SecurityLevel(level);
		friendDevices.push_back(std::make_shared<FriendDevice>(std::move(p)));
	}
	// Everything is in memory now: the pages these reads left in SQLite's cache would only be held.
	sqlite3_db_release_memory(mDb);
}

} // namespace kestrova::detail
