// The call history of the SDK layer: kept in the database across a restart, by account and by address, deleted
// there for good, and read back a page at a time.
#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <QTest>
#include <kestrova/kestrova.hh>
#include <kestrova/logging.hh>
#include <kestrova/sim.hh>
#include <sqlite3.h>

#include "TestRegistry.hpp"
#include "WarningRecorder.hpp"
#include "platform/kestrova/SdkCoreFixture.hpp"

using namespace kestrova;

namespace {

struct LogListener : CoreListener {
	std::vector<std::shared_ptr<CallLog>> updated;
	void onCallLogUpdated(const CoreP &, const std::shared_ptr<CallLog> &log) override {
		updated.push_back(log);
	}
};

sim::CallLogSpec spec(const std::string &remote,
                     Call::Dir dir,
                     Call::Status status,
                     time_t start,
                     int duration,
                     const std::string &local = "",
                     const std::string &callId = "") {
	sim::CallLogSpec made;
	made.remote = remote;
	made.dir = dir;
	made.status = status;
	made.startDate = start;
	made.duration = duration;
	made.local = local;
	made.callId = callId;
	return made;
}

QStringList describe(const std::list<std::shared_ptr<CallLog>> &logs) {
	QStringList out;
	for (const auto &log : logs)
		out << QString::fromStdString(log->getRemoteAddress()->asStringUriOnly());
	return out;
}

// The user parts of the account's history read a page at a time, newest first, until a page comes back short;
// between the first two pages, the hook runs (a log added or removed meanwhile).
QStringList readInPages(const std::shared_ptr<Core> &core, unsigned size, const std::function<void()> &between = {}) {
	QStringList out;
	std::shared_ptr<CallLog> last;
	for (int page = 0;; ++page) {
		const auto logs = core->getDefaultAccount()->getCallLogsBefore(last, size);
		for (const auto &log : logs)
			out << QString::fromStdString(log->getRemoteAddress()->getUsername());
		if (logs.size() < size) return out;
		last = logs.back();
		if (page == 0 && between) between();
	}
}

} // namespace

class CallHistoryStorageTest : public QObject {
	Q_OBJECT
	QTemporaryDir mDir;

	std::shared_ptr<Core> start() {
		auto core = kvtest::startChatCore(mDir.path() + "/data", mDir.path() + "/rc");
		core->iterate();
		return core;
	}

private slots:
	void logsComeBackAfterARestart() {
		std::string endedId;
		{
			auto core = start();
			auto listener = std::make_shared<LogListener>();
			core->addListener(listener);
			auto call = sim::startOutgoingCall(core, "sip:bob@x.org");
			sim::answerCall(core, call);
			sim::endCall(core, call, Call::Status::Success);
			endedId = call->getCallLog()->getCallId();
			sim::addCallLog(core, spec("sip:carol@x.org", Call::Dir::Incoming, Call::Status::Missed, 1000, 0));
			sim::addCallLog(core, spec("sip:bob@x.org", Call::Dir::Incoming, Call::Status::Success, 2000, 3725));
			auto meeting = spec("sip:room@conf.x.org", Call::Dir::Outgoing, Call::Status::Success, 3000, 60);
			meeting.conferenceUri = "sip:room@conf.x.org";
			meeting.conferenceSubject = "Weekly";
			sim::addCallLog(core, meeting);
			sim::addCallLog(core,
			                spec("sip:dan@x.org", Call::Dir::Outgoing, Call::Status::Declined, 4000, 0, "sip:other@x.org"));
			core->iterate();
			QCOMPARE(listener->updated.size(), size_t(5));
			core->stop();
		}
		auto core = start();
		auto account = core->getDefaultAccount();
		auto logs = account->getCallLogs();
		// Oldest first, the other account's left out.
		QCOMPARE(describe(logs), QStringList({"sip:bob@x.org", "sip:carol@x.org", "sip:bob@x.org", "sip:room@conf.x.org"}));
		QCOMPARE(core->getCallLogs().size(), size_t(5));
		auto it = logs.begin();
		QCOMPARE((*it)->getCallId(), endedId);
		QCOMPARE(int((*it)->getDir()), int(Call::Dir::Outgoing));
		auto carol = *++it;
		QCOMPARE(int(carol->getStatus()), int(Call::Status::Missed));
		QCOMPARE(int(carol->getDir()), int(Call::Dir::Incoming));
		QCOMPARE(carol->getStartDate(), time_t(1000));
		QCOMPARE((*++it)->getDuration(), 3725);
		auto room = *++it;
		QVERIFY(room->wasConference());
		QVERIFY(room->getConferenceInfo());
		QCOMPARE(room->getConferenceInfo()->getSubject(), std::string("Weekly"));
		QCOMPARE(room->getConferenceInfo()->getUri()->asStringUriOnly(), std::string("sip:room@conf.x.org"));
		QVERIFY(!carol->wasConference());
		// Between two addresses only.
		auto me = account->getParams()->getIdentityAddress();
		QCOMPARE(core->getCallHistory(Address::parse("sip:bob@x.org"), me).size(), size_t(2));
		QCOMPARE(core->getCallHistory(Address::parse("sip:dan@x.org"), me).size(), size_t(0));
		QCOMPARE(core->getCallHistory(Address::parse("sip:dan@x.org"), Address::parse("sip:other@x.org")).size(),
		         size_t(1));
	}

	void deletionsAreForGood() {
		{
			auto core = start();
			auto me = core->getDefaultAccount()->getParams()->getIdentityAddress();
			for (const auto &log : core->getCallHistory(Address::parse("sip:bob@x.org"), me))
				core->removeCallLog(log);
			QCOMPARE(describe(core->getDefaultAccount()->getCallLogs()),
			         QStringList({"sip:carol@x.org", "sip:room@conf.x.org"}));
			core->stop();
		}
		{
			auto core = start();
			QCOMPARE(describe(core->getDefaultAccount()->getCallLogs()),
			         QStringList({"sip:carol@x.org", "sip:room@conf.x.org"}));
			core->getDefaultAccount()->clearCallLogs();
			QVERIFY(core->getDefaultAccount()->getCallLogs().empty());
			// Another account's logs stay.
			QCOMPARE(describe(core->getCallLogs()), QStringList({"sip:dan@x.org"}));
			core->stop();
		}
		auto core = start();
		QVERIFY(core->getDefaultAccount()->getCallLogs().empty());
		QCOMPARE(core->getCallLogs().size(), size_t(1));
	}

	// A call is listed where it began: one that outlasted a later one stays before it, live as after a restart.
	void callsAreListedByTheirStart() {
		{
			auto core = start();
			core->getDefaultAccount()->clearCallLogs();
			auto longer = sim::startOutgoingCall(core, "sip:long@x.org");
			sim::answerCall(core, longer);
			auto shorter = sim::startOutgoingCall(core, "sip:short@x.org");
			sim::endCall(core, shorter, Call::Status::Success);
			sim::endCall(core, longer, Call::Status::Success);
			QCOMPARE(describe(core->getDefaultAccount()->getCallLogs()),
			         QStringList({"sip:long@x.org", "sip:short@x.org"}));
			core->stop();
		}
		auto core = start();
		QCOMPARE(describe(core->getDefaultAccount()->getCallLogs()),
		         QStringList({"sip:long@x.org", "sip:short@x.org"}));
		core->getDefaultAccount()->clearCallLogs();
	}

	void anUpdatedLogKeepsItsPlace() {
		auto core = start();
		auto first = sim::addCallLog(core, spec("sip:eve@x.org", Call::Dir::Incoming, Call::Status::Success, 10, 1, "", "id-1"));
		sim::addCallLog(core, spec("sip:fay@x.org", Call::Dir::Incoming, Call::Status::Success, 20, 1, "", "id-2"));
		auto again = sim::addCallLog(core, spec("sip:eve@x.org", Call::Dir::Incoming, Call::Status::Success, 10, 99, "", "id-1"));
		QCOMPARE(again, first);
		QCOMPARE(describe(core->getDefaultAccount()->getCallLogs()), QStringList({"sip:eve@x.org", "sip:fay@x.org"}));
		core->stop();
		core = start();
		auto logs = core->getDefaultAccount()->getCallLogs();
		QCOMPARE(describe(logs), QStringList({"sip:eve@x.org", "sip:fay@x.org"}));
		QCOMPARE(logs.front()->getDuration(), 99);
		core->getDefaultAccount()->clearCallLogs();
	}
};

// The history read a page at a time from the database (the way the Calls tab reads it), not whole at start.
class CallHistoryPagesTest : public QObject {
	Q_OBJECT
	QTemporaryDir mDir;
	int mFolders = 0;

	// A database holding logs l0..l<count-1> of the account (oldest first), one of another account after every
	// third and, with unreadable, one whose remote party no longer reads; the core is started again over it.
	QString storedHistory(int count, bool unreadable) {
		const QString folder = mDir.path() + "/history" + QString::number(mFolders++);
		QDir().mkpath(folder);
		{
			auto core = kvtest::startChatCore(folder, folder + "/rc");
			for (int i = 0; i < count; ++i) {
				sim::addCallLog(core, spec("sip:l" + std::to_string(i) + "@x.org", Call::Dir::Outgoing,
				                           Call::Status::Success, 100 + i, 1));
				if (i % 3 == 2)
					sim::addCallLog(core, spec("sip:other" + std::to_string(i) + "@x.org", Call::Dir::Incoming,
					                           Call::Status::Success, 100 + i, 1, "sip:someone@x.org"));
			}
			core->iterate();
			core->stop();
		}
		if (unreadable) {
			sqlite3 *db = nullptr;
			if (sqlite3_open((folder + "/kestrova.db").toUtf8().constData(), &db) != SQLITE_OK) return {};
			// Listed between l1 and l2 (keys of every log of the folder are below 1000).
			sqlite3_exec(db,
			             "UPDATE call_log SET remote = 'not an address' WHERE remote LIKE '%sip:l1@%'", nullptr, nullptr,
			             nullptr);
			sqlite3_close(db);
		}
		return folder;
	}
	static QStringList newestFirst(int from, int to, const QStringList &leftOut = {}) {
		QStringList out;
		for (int i = to; i >= from; --i)
			if (!leftOut.contains("l" + QString::number(i))) out << "l" + QString::number(i);
		return out;
	}

private slots:
	// Pages meet without a gap or a row twice: whatever their size, after a restart, with another account's logs
	// among them and with a row that does not read (logged, left out).
	void pagesMeet_data() {
		QTest::addColumn<int>("count");
		QTest::addColumn<unsigned>("size");
		QTest::addColumn<bool>("unreadable");
		QTest::newRow("pages of three") << 10 << 3u << false;
		QTest::newRow("one row a page") << 5 << 1u << false;
		QTest::newRow("a page as long as the history") << 6 << 6u << false;
		QTest::newRow("a page longer than it") << 4 << 50u << false;
		QTest::newRow("an empty history") << 0 << 3u << false;
		QTest::newRow("a row that does not read") << 7 << 2u << true;
	}
	void pagesMeet() {
		QFETCH(int, count);
		QFETCH(unsigned, size);
		QFETCH(bool, unreadable);
		const QString folder = storedHistory(count, unreadable);
		QVERIFY(!folder.isEmpty());
		auto warnings = std::make_shared<WarningRecorder>();
		LoggingService::get()->addListener(warnings);
		auto core = kvtest::startChatCore(folder, folder + "/rc");
		const QStringList expected = newestFirst(0, count - 1, unreadable ? QStringList{"l1"} : QStringList{});
		QCOMPARE(readInPages(core, size), expected);
		// Read again, the same; and the whole history, read after the pages, lists them in the same order.
		QCOMPARE(readInPages(core, size), expected);
		QStringList whole;
		for (const auto &log : core->getDefaultAccount()->getCallLogs())
			whole.prepend(QString::fromStdString(log->getRemoteAddress()->getUsername()));
		QCOMPARE(whole, expected);
		QCOMPARE(readInPages(core, size), expected);
		LoggingService::get()->removeListener(warnings);
		QCOMPARE(warnings->count("is kept but not loaded"), size_t(unreadable ? 1 : 0));
		core->stop();
	}

	// A page is read from the rows it lists: the database an older version left (without the index of the key)
	// gets it as the core opens it, so that reading newest first below a key sorts nothing; the pages are the
	// same with it as without.
	void aPageSortsNothing_data() {
		QTest::addColumn<bool>("older");
		QTest::newRow("a database of this version") << false;
		QTest::newRow("one left without the index") << true;
	}
	void aPageSortsNothing() {
		QFETCH(bool, older);
		const QString folder = storedHistory(9, false);
		QVERIFY(!folder.isEmpty());
		const QByteArray path = (folder + "/kestrova.db").toUtf8();
		if (older) {
			sqlite3 *db = nullptr;
			QCOMPARE(sqlite3_open(path.constData(), &db), SQLITE_OK);
			QCOMPARE(sqlite3_exec(db, "DROP INDEX call_log_by_key", nullptr, nullptr, nullptr), SQLITE_OK);
			sqlite3_close(db);
		}
		auto core = kvtest::startChatCore(folder, folder + "/rc");
		QCOMPARE(readInPages(core, 4), newestFirst(0, 8));
		// What the database does for a page: a search by the key, no sorting of the rows.
		sqlite3 *db = nullptr;
		QCOMPARE(sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
		sqlite3_stmt *plan = nullptr;
		QCOMPARE(sqlite3_prepare_v2(db, "EXPLAIN QUERY PLAN SELECT call_id FROM call_log WHERE saved < 5 ORDER BY "
		                                "saved DESC", -1, &plan, nullptr),
		         SQLITE_OK);
		QStringList steps;
		while (sqlite3_step(plan) == SQLITE_ROW)
			steps << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(plan, 3)));
		sqlite3_finalize(plan);
		sqlite3_close(db);
		QCOMPARE(steps.size(), 1);
		QVERIFY2(steps.front().startsWith("SEARCH call_log USING INDEX"), qPrintable(steps.join("; ")));
		core->stop();
	}

	// What changes between two pages: the next page goes on where the last one ended. A log added meanwhile is
	// newer than every page (the list shows it on top); a removed one is in no later page, then or after a restart.
	void changesBetweenPages_data() {
		QTest::addColumn<QString>("change");
		QTest::addColumn<QStringList>("pages");
		QTest::addColumn<QStringList>("afterRestart");
		QTest::newRow("a log added") << "add" << newestFirst(0, 7) << (QStringList{"new"} + newestFirst(0, 7));
		QTest::newRow("a log of the next page removed")
		    << "remove l2" << newestFirst(0, 7, {"l2"}) << newestFirst(0, 7, {"l2"});
		QTest::newRow("a log of the page read removed")
		    << "remove l6" << newestFirst(0, 7) << newestFirst(0, 7, {"l6"});
		QTest::newRow("the history cleared") << "clear" << newestFirst(5, 7) << QStringList{};
	}
	void changesBetweenPages() {
		QFETCH(QString, change);
		QFETCH(QStringList, pages);
		QFETCH(QStringList, afterRestart);
		const QString folder = storedHistory(8, false);
		{
			auto core = kvtest::startChatCore(folder, folder + "/rc");
			auto account = core->getDefaultAccount();
			const auto between = [&]() {
				if (change == "add")
					sim::addCallLog(core, spec("sip:new@x.org", Call::Dir::Incoming, Call::Status::Missed, 900, 0));
				else if (change == "clear") account->clearCallLogs();
				else {
					// A log of a page of its own: another object than the one the page holds, the same log.
					const std::string user = change.mid(7).toStdString();
					std::shared_ptr<CallLog> last;
					for (auto logs = account->getCallLogsBefore(nullptr, 100); !logs.empty(); logs.pop_front())
						if (logs.front()->getRemoteAddress()->getUsername() == user) last = logs.front();
					QVERIFY(last);
					core->removeCallLog(last);
				}
			};
			QCOMPARE(readInPages(core, 3, between), pages);
			core->iterate();
			core->stop();
		}
		auto core = kvtest::startChatCore(folder, folder + "/rc");
		QCOMPARE(readInPages(core, 3), afterRestart);
		core->stop();
	}

	// One party's calls, read from its rows alone, are those the whole history gives: by address (a display name
	// aside, another user whose name holds it left out), this account's, with this run's among them.
	void onePartysCallsFromItsRows() {
		const QString folder = storedHistory(4, false);
		{
			auto core = kvtest::startChatCore(folder, folder + "/rc");
			for (const char *remote : {"sip:bob@x.org", "\"Bob B\" <sip:bob@x.org>", "sip:bobby@x.org"})
				sim::addCallLog(core, spec(remote, Call::Dir::Incoming, Call::Status::Success, 500, 1));
			sim::addCallLog(core, spec("sip:bob@x.org", Call::Dir::Incoming, Call::Status::Success, 500, 1,
			                           "sip:someone@x.org"));
			core->iterate();
			core->stop();
		}
		auto core = kvtest::startChatCore(folder, folder + "/rc");
		auto call = sim::startOutgoingCall(core, "sip:bob@x.org");
		sim::answerCall(core, call);
		sim::endCall(core, call, Call::Status::Success);
		const auto me = core->getDefaultAccount()->getParams()->getIdentityAddress();
		auto ids = [&]() {
			QStringList out;
			for (const auto &log : core->getCallHistory(Address::parse("sip:bob@x.org"), me))
				out << QString::fromStdString(log->getCallId());
			return out;
		};
		const QStringList fromRows = ids();
		QCOMPARE(fromRows.size(), 3);
		QCOMPARE(fromRows.last(), QString::fromStdString(call->getCallLog()->getCallId()));
		QCOMPARE(core->getCallHistory(Address::parse("sip:bob@x.org"), me).back(), call->getCallLog());
		core->getCallLogs(); // the whole history read: the same answer from memory
		QCOMPARE(ids(), fromRows);
		core->stop();
	}

	// A log of this run is the object the call left, in a page as in the whole history, listed once.
	void thisRunsLogsAreTheirObjects() {
		const QString folder = storedHistory(3, false);
		auto core = kvtest::startChatCore(folder, folder + "/rc");
		auto call = sim::startOutgoingCall(core, "sip:live@x.org");
		sim::answerCall(core, call);
		sim::endCall(core, call, Call::Status::Success);
		const auto log = call->getCallLog();
		auto page = core->getDefaultAccount()->getCallLogsBefore(nullptr, 2);
		QCOMPARE(describe(page), QStringList({"sip:live@x.org", "sip:l2@x.org"}));
		QCOMPARE(page.front(), log);
		const auto whole = core->getDefaultAccount()->getCallLogs();
		QCOMPARE(whole.size(), size_t(4));
		QCOMPARE(whole.back(), log);
		QCOMPARE(core->getDefaultAccount()->getCallLogsBefore(nullptr, 1).front(), log);
		core->stop();
	}
};

KV_TEST_WITHOUT_APP(CallHistoryStorageTest)
KV_TEST_WITHOUT_APP(CallHistoryPagesTest)
#include "tst_CallHistory.moc"
