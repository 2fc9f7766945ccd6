// The meetings in the core's database: each one's invitation text, found by the meeting's address, with what the
// text does not carry (the state the scheduler last reported, the capabilities).
#include "chat_store.hh"
#include "kestrova/address.hh"
#include "kestrova/content.hh"
#include "kestrova/factory.hh"
#include "statement.hh"

namespace kestrova::detail {

namespace {

// The identities a meeting was kept for, one a line.
std::string joinLines(const std::vector<std::string> &lines) {
	std::string out;
	for (const auto &line : lines)
		out += (out.empty() ? "" : "\n") + line;
	return out;
}

std::vector<std::string> splitLines(const std::string &text) {
	std::vector<std::string> out;
	size_t start = 0;
	while (start < text.size()) {
		size_t end = text.find('\n', start);
		if (end == std::string::npos) end = text.size();
		if (end > start) out.push_back(text.substr(start, end - start));
		start = end + 1;
	}
	return out;
}

std::shared_ptr<ConferenceInfo> readInvitation(const std::string &text) {
	auto content = std::make_shared<Content>();
	content->setType("text");
	content->setSubtype("calendar");
	content->setUtf8Text(text);
	return Factory::get()->createConferenceInfoFromIcalendarContent(content);
}

} // namespace

bool ChatStore::saveMeeting(const ConferenceInfo &info, bool *refused) {
	if (refused) *refused = false;
	if (!info.getUri()) return false;
	const std::string uri = info.getUri()->asStringUriOnly();
	return transaction("meeting", uri, [&]() {
		// One meeting per address: another one (another identifier) never takes the place of the one kept.
		Statement kept(mDb, "SELECT uid, ics FROM meeting WHERE uri = ?");
		kept.bind(1, uri);
		if (kept.step()) {
			std::string uid = kept.text(0);
			if (uid.empty())
				if (auto older = readInvitation(kept.text(1))) uid = older->getIcsUid();
			if (!uid.empty() && uid != info.getIcsUid()) {
				mRefusal = "its address belongs to another meeting";
				if (refused) *refused = true;
				return false;
			}
		}
		return Statement(mDb,
		                 "INSERT INTO meeting (uri, ics, state, capabilities, accounts, uid, saved) VALUES (?, ?, ?, "
		                 "?, ?, ?, (SELECT COALESCE(MAX(saved), -1) + 1 FROM meeting)) ON CONFLICT(uri) DO UPDATE "
		                 "SET ics = excluded.ics, state = excluded.state, capabilities = excluded.capabilities, "
		                 "accounts = excluded.accounts, uid = excluded.uid")
		    .bind(1, uri)
		    .bind(2, info.getIcalendarString())
		    .bind(3, int64_t(info.getState()))
		    .bind(4, int64_t(info.priv()->capabilities))
		    .bind(5, joinLines(info.priv()->accounts))
		    .bind(6, info.getIcsUid())
		    .run();
	});
}

bool ChatStore::removeMeeting(const std::string &uri) {
	return transaction("removal of meeting", uri,
	                   [&]() { return Statement(mDb, "DELETE FROM meeting WHERE uri = ?").bind(1, uri).run(); });
}

void ChatStore::loadMeetings() {
	// A database of an older version, opened read only, has no meetings yet.
	Statement table(mDb, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = 'meeting'");
	if (!table.step() || table.integer(0) == 0) return;
	const std::string query = "SELECT uri, ics, state, capabilities, " + readableColumn("meeting", "accounts") +
	                          " FROM meeting ORDER BY saved, rowid";
	Statement rows(mDb, query.c_str());
	while (rows.step()) {
		auto info = readInvitation(rows.text(1));
		// A row that no longer reads stays in the database for a version that reads it.
		if (!info || !info->getUri() || info->getUri()->asStringUriOnly() != rows.text(0)) {
			sdkLog(LogLevel::Warning, "chat database: meeting " + rows.text(0) + " is kept but not loaded");
			continue;
		}
		const int64_t state = rows.integer(2);
		if (state >= int64_t(ConferenceInfo::State::New) && state <= int64_t(ConferenceInfo::State::Cancelled))
			info->setState(ConferenceInfo::State(state));
		info->priv()->capabilities = unsigned(rows.integer(3));
		info->priv()->accounts = splitLines(rows.text(4));
		meetings.push_back(info);
	}
}

} // namespace kestrova::detail
