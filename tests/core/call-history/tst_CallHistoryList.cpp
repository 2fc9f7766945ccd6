// The call history against the real SDK thread and the simulated service: the entries copied from the logs and
// following their contact, the shared list with its loads, updates and removals, and the proxies over it.
#include <QSignalSpy>
#include <QTest>
#include <kestrova/friend.hh>

#include "TestRegistry.hpp"
#include "app/App.hpp"
#include "core/call-history/CallHistoryCore.hpp"
#include "core/call-history/CallHistoryGui.hpp"
#include "core/call-history/CallHistoryList.hpp"
#include "core/call-history/CallHistoryProxy.hpp"
#include "core/call/CallList.hpp"
#include "core/conference/ConferenceInfoCore.hpp"
#include "core/conference/ConferenceInfoGui.hpp"
#include "model/core/CoreFixture.hpp"
#include "model/friend/FriendModel.hpp"
#include "model/setting/SettingsModel.hpp"
#include "model/tool/DefaultAccountFixture.hpp"
#include "model/tool/ToolModel.hpp"

using namespace kvtest;
namespace sim = kestrova::sim;
using Dir = kestrova::Call::Dir;
using Status = kestrova::Call::Status;

namespace {

sim::CallLogSpec spec(const std::string &remote,
                      Dir dir = Dir::Outgoing,
                      Status status = Status::Success,
                      time_t start = 0,
                      int duration = 0,
                      const std::string &callId = "") {
	sim::CallLogSpec made;
	made.remote = remote;
	made.dir = dir;
	made.status = status;
	made.startDate = start;
	made.duration = duration;
	made.callId = callId;
	return made;
}

// SDK thread: the log joins the default account's history; the core reports it from its next iteration.
std::shared_ptr<kestrova::CallLog> addLog(const sim::CallLogSpec &log) {
	return onSdk([log] { return sim::addCallLog(sdk(), log); });
}

QStringList rows(const CallHistoryList &list) {
	QStringList out;
	for (const auto &entry : list.getSharedList<CallHistoryCore>())
		out << entry->getRemoteAddress();
	return out;
}

QStringList rows(const CallHistoryProxy &proxy) {
	QStringList out;
	for (const auto &value : proxy.getAll()) {
		auto *gui = value.value<CallHistoryGui *>();
		out << (gui ? gui->getCore()->getRemoteAddress() : QString());
		delete gui;
	}
	return out;
}

} // namespace

class CallHistoryEntryTest : public QObject {
	Q_OBJECT

	// The entry of a log made on the SDK thread, as the list makes it.
	QSharedPointer<CallHistoryCore> entryOf(const sim::CallLogSpec &log) {
		return onSdk([log] { return CallHistoryCore::create(sim::addCallLog(sdk(), log)); });
	}
	// A contact whose card names it: given name, then family name ("Bob Builder").
	std::shared_ptr<kestrova::Friend> addContact(const std::string &name, const std::string &address) {
		return onSdk([name, address] {
			auto contact = sim::createFriend(name, address);
			contact->createVcard(name);
			const size_t blank = name.find(' ');
			contact->getVcard()->setGivenName(name.substr(0, blank));
			contact->getVcard()->setFamilyName(blank == std::string::npos ? "" : name.substr(blank + 1));
			ToolModel::getAppFriendList()->addFriend(contact);
			return contact;
		});
	}

private slots:
	void initTestCase() {
		startCoreWithDefaultAccount();
	}

	void fields_data() {
		QTest::addColumn<int>("dir");
		QTest::addColumn<int>("status");
		QTest::addColumn<int>("duration");
		QTest::addColumn<qint64>("start");
		QTest::addColumn<bool>("outgoing");
		QTest::addColumn<QString>("durationText");
		QTest::newRow("missed incoming") << int(Dir::Incoming) << int(Status::Missed) << 0 << qint64(0) << false << "0";
		QTest::newRow("declined outgoing") << int(Dir::Outgoing) << int(Status::Declined) << 0 << qint64(0) << true << "0";
		QTest::newRow("long call") << int(Dir::Outgoing) << int(Status::Success) << 3725 << qint64(1700000000) << true
		                           << "3725";
	}
	void fields() {
		QFETCH(int, dir);
		QFETCH(int, status);
		QFETCH(int, duration);
		QFETCH(qint64, start);
		QFETCH(bool, outgoing);
		QFETCH(QString, durationText);
		auto entry = entryOf(spec("sip:plain@example.org", Dir(dir), Status(status), time_t(start), duration));
		QCOMPARE(entry->thread(), QCoreApplication::instance()->thread());
		QCOMPARE(entry->getIsOutgoing(), outgoing);
		QCOMPARE(int(entry->getStatus()), status);
		QCOMPARE(entry->getDuration(), durationText);
		QCOMPARE(entry->getDate(), QDateTime::fromSecsSinceEpoch(start));
		QCOMPARE(entry->getDate().timeSpec(), Qt::LocalTime);
		QCOMPARE(entry->getRemoteAddress(), QString("sip:plain@example.org"));
		QCOMPARE(entry->getDisplayName(), QString("plain"));
		QVERIFY(!entry->getIsConference());
		QVERIFY(!entry->getConferenceInfoGui());
		// Writing the stored value emits nothing.
		QSignalSpy durations(entry.get(), &CallHistoryCore::durationChanged);
		entry->setDuration(durationText);
		entry->setDuration("7");
		QCOMPARE(durations.count(), 1);
	}

	// A meeting the core knows is joined again at its address; a conference whose address no meeting has (the
	// server's for that one conference) is shown by its subject, with nothing to join.
	void conferenceLog_data() {
		QTest::addColumn<bool>("known");
		QTest::newRow("a meeting the core knows") << true;
		QTest::newRow("an address no meeting has") << false;
	}
	void conferenceLog() {
		QFETCH(bool, known);
		const std::string uri = known ? "sip:weekly@conference.example.org" : "sip:adhoc-7@conference.example.org";
		if (known) onSdk([uri] { sim::addConferenceInfo(sdk(), uri, "Weekly <b>review</b>"); });
		auto log = spec("sip:someone@example.org");
		log.conferenceUri = uri;
		log.conferenceSubject = "Weekly <b>review</b>";
		auto entry = entryOf(log);
		QVERIFY(entry->getIsConference());
		QCOMPARE(entry->getDisplayName(), QString("Weekly <b>review</b>"));
		QCOMPARE(entry->getRemoteAddress(), QString::fromStdString(uri));
		std::unique_ptr<ConferenceInfoGui> one(entry->getConferenceInfoGui()), two(entry->getConferenceInfoGui());
		if (!known) {
			QVERIFY(!one);
			return;
		}
		QVERIFY(one && two && one.get() != two.get());
		QCOMPARE(one->getCore(), two->getCore());
		QCOMPARE(one->getCore()->getSubject(), QString("Weekly <b>review</b>"));
	}

	void nameFollowsTheContact() {
		auto bob = addContact("Bob Builder", "sip:bob@example.org");
		auto entry = entryOf(spec("sip:bob@example.org"));
		QCOMPARE(entry->getDisplayName(), QString("Bob Builder"));
		QSignalSpy names(entry.get(), &CallHistoryCore::displayNameChanged);
		QSignalSpy updates(entry.get(), &CallHistoryCore::friendUpdated);

		// The contact is renamed: one change of the name.
		onSdk([bob] {
			// As a save leaves it: the card's names and the name made of them.
			bob->getVcard()->setGivenName("Robert");
			bob->setName("Robert Builder");
			emit CoreModel::instance()->friendUpdated(bob);
		});
		QTRY_COMPARE(entry->getDisplayName(), QString("Robert Builder"));
		QTRY_COMPARE(updates.count(), 1);
		QCOMPARE(names.count(), 1);
		// Told again without a change: no new name.
		onSdk([bob] { emit CoreModel::instance()->friendUpdated(bob); });
		QTRY_COMPARE(updates.count(), 2);
		QCOMPARE(names.count(), 1);

		// Removed: the name the address gives, told even when it reads the same.
		onSdk([bob] {
			ToolModel::getAppFriendList()->removeFriend(bob);
			emit CoreModel::instance()->friendRemoved(bob);
		});
		QTRY_COMPARE(updates.count(), 3);
		QCOMPARE(names.count(), 2);
		QCOMPARE(entry->getDisplayName(), QString("bob"));
		QVERIFY(!entry->getFriendModel());
	}

	void contactCreatedLaterIsFollowed() {
		auto entry = entryOf(spec("sip:carol@example.org"));
		QCOMPARE(entry->getDisplayName(), QString("carol"));
		QSignalSpy names(entry.get(), &CallHistoryCore::displayNameChanged);
		QSignalSpy updates(entry.get(), &CallHistoryCore::friendUpdated);
		// Another address: nothing.
		auto dan = addContact("Dan", "sip:dan@example.org");
		onSdk([dan] { emit CoreModel::instance()->friendCreated(dan); });
		auto carol = addContact("Carol Singer", "sip:carol@example.org");
		onSdk([carol] { emit CoreModel::instance()->friendCreated(carol); });
		QTRY_COMPARE(updates.count(), 1);
		QCOMPARE(names.count(), 1);
		QCOMPARE(entry->getDisplayName(), QString("Carol Singer"));
		QVERIFY(entry->getFriendModel());
		QCOMPARE(entry->getFriendModel()->getFriend(), carol);
		// A rename of the contact now followed.
		onSdk([carol] {
			carol->getVcard()->setFamilyName("");
			carol->setName("Carol");
			emit CoreModel::instance()->friendUpdated(carol);
		});
		QTRY_COMPARE(entry->getDisplayName(), QString("Carol"));
		QTRY_COMPARE(updates.count(), 2);
		QCOMPARE(names.count(), 2);
	}

	void removeDeletesTheLogOnce() {
		auto entry = entryOf(spec("sip:gone@example.org"));
		const auto id = entry->getCallId().toStdString();
		QSignalSpy removed(entry.get(), &CallHistoryCore::removed);
		entry->remove();
		QTRY_COMPARE(removed.count(), 1);
		QVERIFY(onSdk([id] {
			for (const auto &log : sdk()->getCallLogs())
				if (log->getCallId() == id) return false;
			return true;
		}));
	}
};

class CallHistoryListTest : public QObject {
	Q_OBJECT
	QSharedPointer<CallHistoryList> mList;

	// Empties the account's history and makes a list that loaded it.
	// What the core still holds for its listeners (the default account set by the step before, a change of it)
	// is delivered first: a late one would reload the new list in the middle of a case.
	void freshList() {
		onSdk([] {
			sdk()->getDefaultAccount()->clearCallLogs();
			sdk()->iterate();
		});
		QCoreApplication::processEvents();
		mList = CallHistoryList::create();
		QSignalSpy loaded(mList.get(), &CallHistoryList::modelReset);
		QTRY_COMPARE(loaded.count(), 1); // the first load, back from the SDK thread
		QCOMPARE(mList->getCount(), 0);
	}
	bool reload() {
		QSignalSpy resets(mList.get(), &CallHistoryList::modelReset);
		QSignalSpy announced(mList.get(), &CallHistoryList::listAboutToBeReset);
		emit mList->lUpdate();
		return announced.count() == 1 && QTest::qWaitFor([&] { return resets.count() == 2; });
	}

private slots:
	void initTestCase() {
		startCoreWithDefaultAccount();
	}
	void init() {
		freshList();
	}
	void cleanup() {
		mList.reset();
		onSdk([] { useDefaultAccount("sip:me@example.org"); });
	}

	void loadIsNewestFirstAndUpdatesKeepTheirRow() {
		addLog(spec("sip:first@example.org", Dir::Outgoing, Status::Success, 10, 1, "first"));
		addLog(spec("sip:second@example.org", Dir::Outgoing, Status::Success, 20, 1, "second"));
		addLog(spec("sip:third@example.org", Dir::Outgoing, Status::Success, 30, 1, "third"));
		QTRY_COMPARE(mList->getCount(), 3); // the updates, one by one
		QVERIFY(reload());
		QCOMPARE(rows(*mList), QStringList({"sip:third@example.org", "sip:second@example.org", "sip:first@example.org"}));

		// A known call id: that row only, in place.
		auto before = mList->getAt<CallHistoryCore>(1);
		QSignalSpy changes(mList.get(), &CallHistoryList::dataChanged);
		QSignalSpy inserts(mList.get(), &CallHistoryList::rowsInserted);
		addLog(spec("sip:second@example.org", Dir::Outgoing, Status::Success, 20, 42, "second"));
		QTRY_COMPARE(changes.count(), 1);
		QCOMPARE(changes.at(0).at(0).toModelIndex().row(), 1);
		QCOMPARE(changes.at(0).at(1).toModelIndex().row(), 1);
		QCOMPARE(mList->getCount(), 3);
		QVERIFY(mList->getAt<CallHistoryCore>(1) != before);
		QCOMPARE(mList->getAt<CallHistoryCore>(1)->getDuration(), QString("42"));
		QCOMPARE(inserts.count(), 0);

		// A new call id: row 0.
		addLog(spec("sip:fourth@example.org", Dir::Incoming, Status::Missed, 40, 0, "fourth"));
		QTRY_COMPARE(inserts.count(), 1);
		QCOMPARE(rows(*mList), QStringList({"sip:fourth@example.org", "sip:third@example.org", "sip:second@example.org",
		                                    "sip:first@example.org"}));

		// Another account's log is not this history's.
		auto other = spec("sip:stranger@example.org");
		other.local = "sip:other@example.org";
		addLog(other);
		addLog(spec("sip:fifth@example.org"));
		QTRY_COMPARE(inserts.count(), 2);
		QVERIFY(!rows(*mList).contains("sip:stranger@example.org"));

		// The views' handles.
		auto *gui = mList->data(mList->index(0), 0).value<CallHistoryGui *>();
		QVERIFY(gui);
		QCOMPARE(gui->getCore()->getRemoteAddress(), QString("sip:fifth@example.org"));
		delete gui;
		QVERIFY(!mList->data(mList->index(9), 0).isValid());
	}

	// The log of a call that outlasted a later one comes last and takes the row a reload gives it: below that one.
	void aLongerCallTakesTheRowOfItsStart() {
		addLog(spec("sip:before@example.org"));
		QTRY_COMPARE(mList->getCount(), 1);
		onSdk([] {
			auto longer = sim::startOutgoingCall(sdk(), "sip:long@example.org");
			sim::answerCall(sdk(), longer);
			auto shorter = sim::startOutgoingCall(sdk(), "sip:short@example.org");
			sim::endCall(sdk(), shorter, Status::Success);
			sim::endCall(sdk(), longer, Status::Success);
		});
		QTRY_COMPARE(mList->getCount(), 3);
		const QStringList live = rows(*mList);
		QCOMPARE(live, QStringList({"sip:short@example.org", "sip:long@example.org", "sip:before@example.org"}));
		QVERIFY(reload());
		QCOMPARE(rows(*mList), live);
	}

	// Two calls merged on the conference server: both end at once as their parties move over, then the
	// conference's own call ends. The live rows are, at each step, those a reload reads.
	void mergedCallsKeepTheStoredOrder() {
		addLog(spec("sip:before@example.org"));
		QTRY_COMPARE(mList->getCount(), 1);
		auto calls = CallList::create();
		onSdk([] {
			for (const char *to : {"sip:m1@example.org", "sip:m2@example.org"})
				sim::answerCall(sdk(), sim::startOutgoingCall(sdk(), to));
		});
		QTRY_COMPARE(calls->getCount(), 2);
		emit calls->lMergeAll();
		QTRY_COMPARE(mList->getCount(), 3);
		QTRY_COMPARE(onSdk([] { return int(sdk()->getCalls().size()); }), 1);
		QStringList live = rows(*mList);
		QCOMPARE(live, QStringList({"sip:m2@example.org", "sip:m1@example.org", "sip:before@example.org"}));
		QVERIFY(reload());
		QCOMPARE(rows(*mList), live);

		onSdk([] { sdk()->terminateAllCalls(); });
		QTRY_COMPARE(mList->getCount(), 4);
		live = rows(*mList);
		QVERIFY(reload());
		QCOMPARE(rows(*mList), live);
		QTRY_COMPARE(calls->getCount(), 0);
		// The conference's address was the server's for it alone: no meeting to join there again.
		auto conference = mList->getAt<CallHistoryCore>(0);
		QVERIFY(conference->getIsConference());
		QCOMPARE(conference->getDisplayName(), QString("m1, m2"));
		QVERIFY(!std::unique_ptr<ConferenceInfoGui>(conference->getConferenceInfoGui()));
	}

	void aNewDefaultAccountReloads() {
		addLog(spec("sip:mine@example.org"));
		QTRY_COMPARE(mList->getCount(), 1);
		QSignalSpy announced(mList.get(), &CallHistoryList::listAboutToBeReset);
		onSdk([] {
			useDefaultAccount("sip:other@example.org");
			sdk()->getDefaultAccount()->clearCallLogs();
			auto log = spec("sip:theirs@example.org");
			sim::addCallLog(sdk(), log);
		});
		QTRY_COMPARE(rows(*mList), QStringList({"sip:theirs@example.org"}));
		QVERIFY(announced.count() >= 1);
		onSdk([] { sdk()->getDefaultAccount()->clearCallLogs(); });
	}

	void removeAllEntriesIsOneReset() {
		for (const char *remote : {"sip:a@example.org", "sip:b@example.org", "sip:c@example.org"})
			addLog(spec(remote));
		QTRY_COMPARE(mList->getCount(), 3);
		QSignalSpy resets(mList.get(), &CallHistoryList::modelReset);
		QSignalSpy removals(mList.get(), &CallHistoryList::rowsRemoved);
		QSignalSpy cleared(mList.get(), &CallHistoryList::lRemoveAllEntries);
		mList->removeAllEntries();
		QCOMPARE(resets.count(), 1);
		QCOMPARE(mList->getCount(), 0);
		QCOMPARE(cleared.count(), 1);
		QTRY_VERIFY(onSdk([] { return sdk()->getDefaultAccount()->getCallLogs().empty(); }));
		// The entries' late removals find no row.
		QTest::qWait(50);
		QCOMPARE(removals.count(), 0);
		QVERIFY(reload());
		QCOMPARE(mList->getCount(), 0);
	}

	void removeEntriesWithFilterTakesThatAddressOnly() {
		addLog(spec("sip:bob@example.org"));
		addLog(spec("sip:bobby@example.org"));
		addLog(spec("sip:bob@example.org"));
		auto other = spec("sip:bob@example.org");
		other.local = "sip:other@example.org";
		addLog(other);
		QTRY_COMPARE(mList->getCount(), 3);
		mList->removeEntriesWithFilter("");
		mList->removeEntriesWithFilter("BOB");
		QTest::qWait(50);
		QCOMPARE(mList->getCount(), 3);
		mList->removeEntriesWithFilter("sip:bob@example.org");
		QTRY_COMPARE(rows(*mList), QStringList({"sip:bobby@example.org"}));
		QVERIFY(reload());
		QCOMPARE(rows(*mList), QStringList({"sip:bobby@example.org"}));
		// The other account's log of that address stays.
		QCOMPARE(onSdk([] {
			         int count = 0;
			         for (const auto &log : sdk()->getCallLogs())
				         count += log->getRemoteAddress()->asStringUriOnly() == "sip:bob@example.org";
			         return count;
		         }),
		         1);
	}
};

class CallHistoryProxyTest : public QObject {
	Q_OBJECT

private slots:
	void initTestCase() {
		startCore();
		onSdk([] {
			SettingsModel::create();
			useDefaultAccount("sip:me@example.org");
			sdk()->getDefaultAccount()->clearCallLogs();
			for (const char *remote :
			     {"sip:zed@example.org", "sip:a.b@example.org", "sip:axb@example.org", "sip:bob@example.org"})
				sim::addCallLog(sdk(), spec(remote));
		});
		deliver();
	}

	void firstProxyMakesTheSharedList() {
		QVERIFY(!App::instance()->getCallHistoryList());
		CallHistoryProxy first;
		auto list = App::instance()->getCallHistoryList();
		QVERIFY(list);
		QTRY_COMPARE(first.getCount(), 4);
		QCOMPARE(rows(first), QStringList({"sip:bob@example.org", "sip:axb@example.org", "sip:a.b@example.org",
		                                   "sip:zed@example.org"}));
		// A second one shows the rows at once, without a load.
		QSignalSpy announced(list.get(), &CallHistoryList::listAboutToBeReset);
		CallHistoryProxy second;
		QCOMPARE(second.getCount(), 4);
		QCOMPARE(announced.count(), 0);
		QCOMPARE(App::instance()->getCallHistoryList(), list);
	}

	void filter_data() {
		QTest::addColumn<QString>("filter");
		QTest::addColumn<QStringList>("shown");
		QTest::newRow("empty") << "" << QStringList{"sip:bob@example.org", "sip:axb@example.org", "sip:a.b@example.org",
		                                            "sip:zed@example.org"};
		QTest::newRow("star") << "*" << QStringList{"sip:bob@example.org", "sip:axb@example.org",
		                                            "sip:a.b@example.org", "sip:zed@example.org"};
		QTest::newRow("letter case") << "BOB" << QStringList{"sip:bob@example.org"};
		QTest::newRow("dot is a dot") << "a.b" << QStringList{"sip:a.b@example.org"};
		QTest::newRow("by name") << "zed" << QStringList{"sip:zed@example.org"};
		QTest::newRow("brackets") << "[a]" << QStringList{};
	}
	void filter() {
		QFETCH(QString, filter);
		QFETCH(QStringList, shown);
		CallHistoryProxy proxy;
		QTRY_VERIFY(proxy.getCount() > 0);
		proxy.setFilterText(filter);
		QCOMPARE(rows(proxy), shown);
	}

	// One party's history: its very address, not one that contains it, and nothing without an address; the same
	// proxy back on the text filter shows what contains the text.
	void exactAddressFilter_data() {
		QTest::addColumn<QString>("address");
		QTest::addColumn<QStringList>("exact");
		QTest::addColumn<QStringList>("containing");
		const QStringList all{"sip:bob@example.org", "sip:axb@example.org", "sip:a.b@example.org",
		                      "sip:zed@example.org"};
		QTest::newRow("the party") << "sip:a.b@example.org" << QStringList{"sip:a.b@example.org"}
		                           << QStringList{"sip:a.b@example.org"};
		QTest::newRow("part of an address")
		    << "b@example.org" << QStringList{}
		    << QStringList{"sip:bob@example.org", "sip:axb@example.org", "sip:a.b@example.org"};
		QTest::newRow("another case") << "sip:BOB@example.org" << QStringList{} << QStringList{"sip:bob@example.org"};
		QTest::newRow("no address") << "" << QStringList{} << all;
		QTest::newRow("star") << "*" << QStringList{} << all;
	}
	void exactAddressFilter() {
		QFETCH(QString, address);
		QFETCH(QStringList, exact);
		QFETCH(QStringList, containing);
		CallHistoryProxy proxy;
		QTRY_VERIFY(proxy.getCount() > 0);
		proxy.setFilterText(address);
		proxy.setFilterType(CallHistoryProxy::ExactAddress);
		// One party's calls are read for it.
		QTRY_VERIFY(!proxy.isLoading());
		QTRY_COMPARE(rows(proxy), exact);
		proxy.setFilterType(CallHistoryProxy::ContainsText);
		QTRY_COMPARE(rows(proxy), containing);
	}

	void reloadAndDateChangeReachEveryProxy() {
		CallHistoryProxy one, two;
		QTRY_COMPARE(two.getCount(), 4);
		QSignalSpy oneAnnounced(&one, &CallHistoryProxy::listAboutToBeReset);
		QSignalSpy twoAnnounced(&two, &CallHistoryProxy::listAboutToBeReset);
		QSignalSpy twoResets(&two, &CallHistoryProxy::modelReset);
		one.reload();
		QCOMPARE(oneAnnounced.count(), 1);
		QCOMPARE(twoAnnounced.count(), 1);
		QCOMPARE(two.getCount(), 0);
		QTRY_COMPARE(two.getCount(), 4);
		// A new day: each proxy asks for a reload.
		emit App::instance()->currentDateChanged();
		QCOMPARE(oneAnnounced.count(), 3);
		QTRY_COMPARE(one.getCount(), 4);
	}

	void paging() {
		CallHistoryProxy proxy;
		QTRY_COMPARE(proxy.getCount(), 4);
		proxy.setInitialDisplayItems(2);
		proxy.setMaxDisplayItems(2);
		proxy.setDisplayItemsStep(1);
		QCOMPARE(proxy.getCount(), 2);
		QVERIFY(proxy.getHaveMore());
		proxy.displayMore();
		QCOMPARE(proxy.getCount(), 3);
		proxy.displayMore();
		QCOMPARE(proxy.getCount(), 4);
		QVERIFY(!proxy.getHaveMore());
	}

	// Last: it empties the history.
	void removeAllEntriesEmptiesEveryProxy() {
		CallHistoryProxy one, two;
		QTRY_COMPARE(two.getCount(), 4);
		QSignalSpy resets(&two, &CallHistoryProxy::modelReset);
		one.removeAllEntries();
		QCOMPARE(one.getCount(), 0);
		QCOMPARE(two.getCount(), 0);
		QCOMPARE(resets.count(), 1);
		QTRY_VERIFY(onSdk([] { return sdk()->getDefaultAccount()->getCallLogs().empty(); }));
	}
};

// A history longer than a page, read by the shared list a page at a time from a core started over it: the
// proxies' paging, filters and loading state over the pages.
class CallHistoryPagesTest : public QObject {
	Q_OBJECT
	static constexpr int Logs = 2 * CallHistoryList::PageSize + 30;

	// p0 (the oldest) to p<Logs-1>, newest first.
	static QStringList all() {
		QStringList out;
		for (int i = Logs - 1; i >= 0; --i)
			out << QStringLiteral("sip:p%1@example.org").arg(i);
		return out;
	}

private slots:
	void initTestCase() {
		startCore();
		onSdk([] {
			SettingsModel::create();
			useDefaultAccount("sip:me@example.org");
			sdk()->getDefaultAccount()->clearCallLogs();
			for (int i = 0; i < Logs; ++i)
				sim::addCallLog(sdk(), spec("sip:p" + std::to_string(i) + "@example.org", Dir::Outgoing,
				                            Status::Success, 1000 + i, 1));
			sdk()->iterate();
		});
		QCoreApplication::processEvents();
		// A core started again has read none of it.
		startCore();
		onSdk([] { useDefaultAccount("sip:me@example.org"); });
		deliver();
	}

	// The first proxy's list: loading (never an empty history) until its first page, then one page of rows.
	void theFirstPageOnly() {
		CallHistoryProxy proxy;
		proxy.setInitialDisplayItems(30);
		auto list = App::instance()->getCallHistoryList();
		QVERIFY(proxy.isLoading());
		QCOMPARE(proxy.getCount(), 0);
		QTRY_VERIFY(!proxy.isLoading());
		QCOMPARE(list->getCount(), CallHistoryList::PageSize);
		QVERIFY(list->haveMoreInSdk());
		QCOMPARE(rows(*list), all().mid(0, CallHistoryList::PageSize));
	}

	// Scrolled down, a call made meanwhile, then scrolled to the end: every row once, in order; the next page is
	// read only as the rows shown near the end of those read.
	void pagesMeetAsTheRowsShownReachTheirEnd() {
		CallHistoryProxy proxy;
		proxy.setInitialDisplayItems(40);
		proxy.setDisplayItemsStep(20);
		proxy.reload();
		QTRY_VERIFY(!proxy.isLoading());
		auto list = App::instance()->getCallHistoryList();
		QCOMPARE(proxy.getCount(), 40);
		auto scroll = [&](int steps) {
			for (int step = 0; step < steps; ++step) {
				proxy.displayMore();
				QTest::qWait(20);
				QTRY_VERIFY(!list->isFetching());
			}
		};
		scroll(2);
		QCOMPARE(proxy.getCount(), 80);
		QCOMPARE(list->getCount(), CallHistoryList::PageSize);
		scroll(1);
		QCOMPARE(list->getCount(), 2 * CallHistoryList::PageSize);
		addLog(spec("sip:meanwhile@example.org", Dir::Incoming, Status::Missed, 5000, 0));
		QTRY_COMPARE(rows(*list).value(0), QString("sip:meanwhile@example.org"));
		scroll(10);
		QVERIFY(!list->haveMoreInSdk());
		QCOMPARE(rows(proxy), QStringList{"sip:meanwhile@example.org"} + all());
		QVERIFY(!proxy.getHaveMore());
		// A reload begins with one page again.
		proxy.setMaxDisplayItems(40);
		proxy.reload();
		QTRY_VERIFY(!proxy.isLoading());
		QCOMPARE(list->getCount(), CallHistoryList::PageSize);
		list->removeEntriesWithFilter("sip:meanwhile@example.org");
		QTRY_COMPARE(rows(*list).value(0), QString("sip:p229@example.org"));
	}

	// A filter looks beyond the rows read: the oldest log is found from the first page.
	void filtersFindRowsBeyondThePage_data() {
		QTest::addColumn<QString>("filter");
		QTest::addColumn<int>("type");
		QTest::addColumn<QStringList>("shown");
		QTest::newRow("text of the oldest") << "p0@" << int(CallHistoryProxy::ContainsText)
		                                    << QStringList{"sip:p0@example.org"};
		QTest::newRow("text of several")
		    << "p10" << int(CallHistoryProxy::ContainsText)
		    << QStringList{"sip:p109@example.org", "sip:p108@example.org", "sip:p107@example.org",
		                   "sip:p106@example.org", "sip:p105@example.org", "sip:p104@example.org",
		                   "sip:p103@example.org", "sip:p102@example.org", "sip:p101@example.org",
		                   "sip:p100@example.org", "sip:p10@example.org"};
		QTest::newRow("one party's address") << "sip:p3@example.org" << int(CallHistoryProxy::ExactAddress)
		                                     << QStringList{"sip:p3@example.org"};
		QTest::newRow("no match") << "nobody" << int(CallHistoryProxy::ContainsText) << QStringList{};
	}
	void filtersFindRowsBeyondThePage() {
		QFETCH(QString, filter);
		QFETCH(int, type);
		QFETCH(QStringList, shown);
		CallHistoryProxy first;
		first.setInitialDisplayItems(30);
		first.reload();
		QTRY_VERIFY(!first.isLoading());
		// As a view sets them: its page, then the filter.
		CallHistoryProxy proxy;
		proxy.setInitialDisplayItems(30);
		proxy.setFilterText(filter);
		proxy.setFilterType(type);
		auto list = App::instance()->getCallHistoryList();
		// A text filter has the shared list read every page; one party's calls are read for that party alone.
		if (type == CallHistoryProxy::ContainsText) QTRY_VERIFY(!list->haveMoreInSdk());
		QTRY_VERIFY(!proxy.isLoading());
		QTRY_COMPARE(rows(proxy), shown);
		if (type == CallHistoryProxy::ExactAddress) QCOMPARE(list->getCount(), CallHistoryList::PageSize);
	}
};

KV_TEST(CallHistoryEntryTest)
KV_TEST(CallHistoryListTest)
KV_TEST(CallHistoryProxyTest)
KV_TEST(CallHistoryPagesTest)
#include "tst_CallHistoryList.moc"
