// The search view's proxy: which contacts each filter shows, the order, the hide-list, sharing a parent's
// search, paging up to a contact, and the news of a contact created elsewhere.
#include <QSignalSpy>
#include <algorithm>
#include <QTest>

#include "ModelTester.hpp"
#include "TestRegistry.hpp"
#include "core/friend/FriendCore.hpp"
#include "core/friend/FriendFixture.hpp"
#include "core/friend/FriendGui.hpp"
#include "core/search/MagicSearchList.hpp"
#include "core/search/MagicSearchProxy.hpp"

using namespace kvtest;
using Source = KestrovaEnums::MagicSearchSource;
using F = MagicSearchProxy::FilteringTypes;

namespace {

// The kinds differ in the flag and source given to FriendCore::create, and the LDAP kind also goes
// into the LDAP friend list.
enum class Kind { Stored, Ldap, CardDav, Other };

// A contact as a search result gives it: "S" stored, "L" LDAP, "C" CardDAV, "O" none of them; "*" starred.
QSharedPointer<FriendCore> contact(Kind kind, bool starred, const QString &name, const QString &address = {}) {
	// The SDK objects are made inside onSdk. The lambda captures by value, so it holds its own
	// copies of the name and address.
	return onSdk([=] {
		auto f = sdk()->createFriend();
		f->createVcard(name.toStdString());
		// With no address given, the user part is a hash of the name. Different names then get
		// different addresses unless their hashes collide, and the same name gets the same address
		// again.
		f->setAddress(kestrova::Address::parse(address.isEmpty()
		                                           ? "sip:" + QString::number(qHash(name)).toStdString() + "@x.org"
		                                           : address.toStdString()));
		f->setStarred(starred);
		switch (kind) {
			case Kind::Stored:
				return FriendCore::create(f, true, int(Source::Friends));
			case Kind::Ldap:
				// Of the four kinds, only this one is added to a friend list here; the others
				// exist just as the friend inside their core.
				ToolModel::getLdapFriendList()->addFriend(f);
				return FriendCore::create(f, false, int(Source::LdapServers));
			case Kind::CardDav:
				return FriendCore::create(f, true, int(Source::RemoteCardDAV));
			// Leaves the switch for the last return: a core with the flag false and the call logs
			// as its source.
			case Kind::Other:
				break;
		}
		return FriendCore::create(f, false, int(Source::CallLogs));
	});
}

// Gives eight contacts in the order S, S*, L, L*, C, C*, O, O*. That is not the sorted order the
// tests expect, so a proxy that passed rows through unsorted would fail.
QList<QSharedPointer<FriendCore>> everyKind() {
	QList<QSharedPointer<FriendCore>> all;
	const std::pair<Kind, QString> kinds[] = {
	    {Kind::Stored, "S"}, {Kind::Ldap, "L"}, {Kind::CardDav, "C"}, {Kind::Other, "O"}};
	for (const auto &[kind, name] : kinds)
		for (bool starred : {false, true})
			all << contact(kind, starred, starred ? name + "*" : name);
	return all;
}

// Reads the names through getAt, as a view would, for the displayed rows only: a proxy limited to
// 20 items gives at most 20 names. Reading also makes cores for a search's rows, so checks of
// hasCore must come before a call to this.
QStringList shown(const MagicSearchProxy &proxy) {
	QStringList out;
	for (int row = 0; row < proxy.getCount(); ++row) {
		// Each getAt hands over a FriendGui that the caller must delete, hence the unique_ptr.
		std::unique_ptr<FriendGui> gui(proxy.getAt(row).value<FriendGui *>());
		out << gui->getCore()->getFullName();
	}
	return out;
}

// The inner list's order, asked directly.
struct Order : MagicSearchProxy::SortFilterList {
	using SortFilterList::lessThan;
	using SortFilterList::SortFilterList;
};

} // namespace

// Qt Test runs the private slots as tests. A slot with a matching _data slot runs once per row of
// its table, and each test builds its own proxies.
class MagicSearchProxyTest : public QObject {
	Q_OBJECT

private slots:
	// Qt Test calls this once, before the first test.
	void initTestCase() {
		startContactsCore();
	}
	// Qt Test calls this after each test function and after each data row, so contacts stored by
	// one do not reach the next.
	void cleanup() {
		clearContacts();
	}

	void filters_data() {
		// filters() fetches the columns by these exact names and types, so both places must change
		// together.
		QTest::addColumn<int>("filterType");
		QTest::addColumn<QStringList>("expected");
		QTest::newRow("none") << 0 << QStringList{};
		// O* comes last although the rest is in name order: contacts of the other kind sort after
		// the known ones.
		QTest::newRow("favourites") << 1 << QStringList{"C*", "L*", "S*", "O*"};
		// CardDAV contacts count as application ones, LDAP contacts do not; those need a bit of
		// their own.
		QTest::newRow("application") << 2 << QStringList{"C", "C*", "S", "S*"};
		QTest::newRow("other") << 16 << QStringList{"O", "O*"};
		QTest::newRow("application, LDAP, CardDAV") << 14 << QStringList{"C", "C*", "L", "L*", "S", "S*"};
		// 3 is favourites (1) plus application (2). The application bit does not narrow the stars
		// here: L* and O* stay, and the unstarred S and C stay out.
		QTest::newRow("favourites or application: every starred one") << 3 << QStringList{"C*", "L*", "S*", "O*"};
		QTest::newRow("starred LDAP") << 5 << QStringList{"L*"};
		// 7 adds the LDAP bit to the row with 3, and that does narrow the result: O* drops out.
		QTest::newRow("starred LDAP or stored") << 7 << QStringList{"C*", "L*", "S*"};
		QTest::newRow("only bits above") << 32 << QStringList{};
	}
	void filters() {
		QFETCH(int, filterType);
		QFETCH(QStringList, expected);
		MagicSearchProxy proxy;
		ModelTester tester(&proxy, ModelTester::Data::FreshObjects);
		// The filter is set before the rows arrive, so this checks rows filtered on arrival. Rows
		// already present are filtered again in hideList().
		proxy.setFilterType(filterType);
		proxy.getList()->setResults(everyKind());
		QCOMPARE(shown(proxy), expected);
	}

	void knownFirstThenByName() {
		MagicSearchProxy proxy;
		proxy.setFilterType(int(F::App) | int(F::Other));
		proxy.getList()->setResults({contact(Kind::Other, false, "Abe Other"), contact(Kind::Stored, false, "Bob"),
		                             contact(Kind::Stored, false, "zed"), contact(Kind::Stored, false, "alice")});
		// Case is ignored, or "Bob" would come before "alice". "Abe Other" would be first by name
		// but is last because it is not a known contact. The extra parentheses keep the commas in
		// the braces from splitting the macro's arguments.
		QCOMPARE(shown(proxy), (QStringList{"alice", "Bob", "zed", "Abe Other"}));
		// New rows are sorted by their own names, not by those of the rows they replace; a row added too.
		proxy.getList()->setResults({contact(Kind::Stored, false, "Yan"), contact(Kind::Stored, false, "xia")});
		auto wes = contact(Kind::Stored, false, "Wes");
		// The pointer is kept so that the same contact can be renamed below while it sits in the
		// list.
		proxy.getList()->add(wes);
		QCOMPARE(shown(proxy), (QStringList{"Wes", "xia", "Yan"}));
		// A renamed row moves to its new name's place at once, and back.
		wes->setFullName("zoe");
		QCOMPARE(shown(proxy), (QStringList{"xia", "Yan", "zoe"}));
		wes->setFullName("Adam");
		QCOMPARE(shown(proxy), (QStringList{"Adam", "xia", "Yan"}));

		// From here the comparison itself is tested, on a list of its own without a proxy over it.
		auto list = MagicSearchList::create();
		list->setResults({contact(Kind::Stored, false, "ann lee"), contact(Kind::Stored, false, "ANN LEE")});
		// A row without a contact.
		static_cast<ListProxy *>(list.get())->add(QSharedPointer<QObject>(new QObject));
		Order order(list.get());
		// lessThan takes indexes of the source list, not of the sorted proxy.
		const auto row = [&list](int r) { return list->index(r, 0); };
		// Names equal but for case must be less in neither direction. Sorting needs a strict weak
		// order, and a comparison true both ways would break it.
		QVERIFY(!order.lessThan(row(0), row(1)));
		QVERIFY(!order.lessThan(row(1), row(0)));
		// A row without a contact sorts after one with a contact, and the comparison must cope
		// with it on either side or on both.
		QVERIFY(order.lessThan(row(0), row(2)));
		QVERIFY(!order.lessThan(row(2), row(0)));
		QVERIFY(!order.lessThan(row(2), row(2)));
	}

	void hideList() {
		MagicSearchProxy members;
		members.setFilterType(int(F::App));
		MagicSearchProxy candidates;
		candidates.setFilterType(int(F::App) | int(F::Other));
		ModelTester tester(&candidates, ModelTester::Data::FreshObjects);
		candidates.getList()->setResults({contact(Kind::Stored, false, "Xan", "sip:xan@x.org"),
		                                  contact(Kind::Stored, false, "Yul", "sip:YUL@x.org")});
		QSignalSpy changed(&candidates, &MagicSearchProxy::hideListProxyChanged);
		candidates.setHideListProxy(&members);
		candidates.setHideListProxy(&members);
		// Setting the same hide-list a second time emits nothing.
		QCOMPARE(changed.count(), 1);
		// The hide-list has no rows yet, so it hides nothing.
		QCOMPARE(shown(candidates), (QStringList{"Xan", "Yul"}));
		// The members arrive later: their count re-filters. An address in another case is another address.
		members.getList()->setResults({contact(Kind::Stored, false, "Xan Member", "sip:xan@x.org"),
		                               contact(Kind::Stored, false, "Yul", "sip:yul@x.org")});
		// Xan is hidden by address, since the member has another name. Yul stays although the
		// names match: the candidate's address has YUL in capitals and the member's has yul.
		QCOMPARE(shown(candidates), QStringList{"Yul"});
		// A member the hide-list's own filter rejects hides nothing.
		members.setFilterType(int(F::Other));
		members.getList()->setResults({contact(Kind::Stored, false, "Xan Member", "sip:xan@x.org")});
		// Only rows the hide-list itself shows can hide a candidate. The stored member fails the
		// Other filter, so Xan comes back.
		QCOMPARE(shown(candidates), (QStringList{"Xan", "Yul"}));
		candidates.setHideListProxy(nullptr);
		// The count runs from the start of the test: one change to set the hide-list, one to clear
		// it.
		QCOMPARE(changed.count(), 2);
		QVERIFY(!candidates.getHideListProxy());
	}

	// A contact reached at that party alone is left out, however either address is written; one with another
	// address too stays, and so does another user or host.
	void hiddenParty_data() {
		QTest::addColumn<QString>("hidden");
		QTest::addColumn<QStringList>("expected");
		const QStringList all{"Ann", "Ann Elsewhere", "Ann Work", "Anna", "Bo"};
		const QStringList others{"Ann Elsewhere", "Ann Work", "Anna", "Bo"};
		QTest::newRow("none") << "" << all;
		QTest::newRow("the party") << "sip:ann@x.org" << others;
		QTest::newRow("a name, parameters, the host in capitals") << "\"Ann\" <sips:ann@X.ORG;transport=tls>" << others;
		QTest::newRow("nobody's party") << "sip:cy@x.org" << all;
	}
	void hiddenParty() {
		QFETCH(QString, hidden);
		QFETCH(QStringList, expected);
		MagicSearchProxy proxy;
		proxy.setFilterType(int(F::App));
		ModelTester tester(&proxy, ModelTester::Data::FreshObjects);
		// Built by hand because contact() gives a friend a single address, and this one needs a
		// second.
		auto work = onSdk([] {
			auto f = sdk()->createFriend();
			f->createVcard("Ann Work");
			f->setAddress(kestrova::Address::parse("sip:ann@x.org"));
			f->addAddress(kestrova::Address::parse("sip:ann@work.x.org"));
			return FriendCore::create(f, true, int(Source::Friends));
		});
		proxy.getList()->setResults({contact(Kind::Stored, false, "Ann", "sip:ann@x.org"), work,
		                             contact(Kind::Stored, false, "Anna", "sip:anna@x.org"),
		                             contact(Kind::Stored, false, "Ann Elsewhere", "sip:ann@y.org"),
		                             contact(Kind::Stored, false, "Bo", "sip:bo@x.org")});
		QSignalSpy changed(&proxy, &MagicSearchProxy::hiddenPartyChanged);
		proxy.setHiddenParty(hidden);
		proxy.setHiddenParty(hidden);
		// The party starts out empty, so setting an empty one is no change. Any other value is
		// announced once, though it is set twice.
		QCOMPARE(changed.count(), hidden.isEmpty() ? 0 : 1);
		QCOMPARE(shown(proxy), expected);
		proxy.setHiddenParty(QString());
		// Clearing the party brings the hidden contact back, so all five show again.
		QCOMPARE(shown(proxy).size(), 5);
	}

	void childOfAParentKeepsItsFilter() {
		MagicSearchProxy parent;
		MagicSearchProxy child;
		ModelTester tester(&child, ModelTester::Data::FreshObjects);
		// Set before the parent, to show that taking on the parent's list leaves the child's own
		// filter alone.
		child.setFilterType(int(F::Favorites));
		QSignalSpy switched(&child, &MagicSearchProxy::parentProxyChanged);
		child.setParentProxy(nullptr);
		QCOMPARE(switched.count(), 0);
		child.setParentProxy(&parent);
		child.setParentProxy(&parent);
		// Setting a null parent on a child without one emits nothing, but setting the same parent
		// twice emits twice, unlike setHideListProxy.
		QCOMPARE(switched.count(), 2);
		QCOMPARE(child.getParentProxy(), &parent);
		// Sharing means holding the very same list object, so results given to the parent reach
		// the child too.
		QCOMPARE(child.getList(), parent.getList());
		QCOMPARE(child.getFilterType(), int(F::Favorites));
		parent.getList()->setResults(everyKind());
		// The parent was never given a filter and shows no row, while the child shows the starred
		// ones from the same list.
		QCOMPARE(parent.getCount(), 0);
		QCOMPARE(shown(child), (QStringList{"C*", "L*", "S*", "O*"}));
		// The child writes the shared search.
		child.setSourceFlags(3);
		QCOMPARE(parent.getSourceFlags(), 3);
	}

	void findAndLoadUntil_data() {
		QTest::addColumn<int>("maxDisplayItems");
		QTest::addColumn<int>("after");
		// A limit of 20 does not reach row 30, so it must grow, and it ends at 35, the number of
		// contacts the filter lets through.
		QTest::newRow("below the row") << 20 << 35;
		// Row 30 is already within 40, so the limit stays as it was.
		QTest::newRow("beyond the row") << 40 << 40;
		// Even with no limit, the value read back afterwards is 35 and no longer -1.
		QTest::newRow("no limit") << -1 << 35;
	}
	void findAndLoadUntil() {
		QFETCH(int, maxDisplayItems);
		QFETCH(int, after);
		MagicSearchProxy proxy;
		proxy.setFilterType(int(F::App));
		QList<QSharedPointer<FriendCore>> contacts;
		// Names are padded to two digits so that name order is number order; addresses are not
		// padded. Adding from 34 down to 0 makes the row found depend on sorting, not on
		// insertion.
		for (int i = 34; i >= 0; --i)
			contacts << contact(Kind::Stored, false, QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0')),
			                    QStringLiteral("sip:c%1@x.org").arg(i));
		contacts << contact(Kind::Other, false, "Outside", "sip:outside@x.org");
		proxy.getList()->setResults(contacts);
		proxy.setMaxDisplayItems(maxDisplayItems);
		QCOMPARE(proxy.loadUntil("sip:c30@x.org"), 30);
		QCOMPARE(proxy.getMaxDisplayItems(), after);
		// An address that no contact has gives -1 rather than a row.
		QCOMPARE(proxy.loadUntil("sip:nobody@x.org"), -1);
		// Filtered out: no row, but the contact is still found.
		QCOMPARE(proxy.findFriendIndexByAddress("sip:outside@x.org"), -1);
		std::unique_ptr<FriendGui> outside(proxy.findFriendByAddress("sip:outside@x.org"));
		QVERIFY(outside);
		QCOMPARE(outside->getCore()->getFullName(), QString("Outside"));
		QVERIFY(!proxy.findFriendByAddress("sip:nobody@x.org"));
	}

	void localContactCreatedReachesEveryProxy() {
		MagicSearchProxy parent;
		QSignalSpy ready(&parent, &MagicSearchProxy::initialized);
		// wait() counts only signals that arrive while it runs, so the spy is made right after the
		// proxy and the wait follows at once.
		QVERIFY(ready.wait(10000));
		MagicSearchProxy contacts, suggestions;
		contacts.setFilterType(int(F::App));
		suggestions.setFilterType(int(F::Other));
		contacts.setParentProxy(&parent);
		suggestions.setParentProxy(&parent);
		ModelTester tester(&contacts, ModelTester::Data::FreshObjects);
		parent.getList()->setResults({contact(Kind::Stored, false, "Zoe"), contact(Kind::Stored, false, "Abe")});
		QSignalSpy parentRow(&parent, &MagicSearchProxy::localFriendCreated);
		QSignalSpy contactsRow(&contacts, &MagicSearchProxy::localFriendCreated);
		QSignalSpy suggestionsRow(&suggestions, &MagicSearchProxy::localFriendCreated);
		onSdk([] {
			auto f = sdk()->createFriend();
			f->createVcard("Mia");
			f->setAddress(kestrova::Address::parse("sip:mia@x.org"));
			// The friend is in the application's list before friendCreated is emitted for it.
			ToolModel::getAppFriendList()->addFriend(f);
			emit CoreModel::instance()->friendCreated(f);
		});
		// The news does not arrive by the time onSdk returns, so these checks run the event loop
		// until the count fits or the time runs out.
		QTRY_COMPARE(contactsRow.count(), 1);
		QTRY_COMPARE(suggestionsRow.count(), 1);
		QTRY_COMPARE(parentRow.count(), 1);
		QCOMPARE(contactsRow.first().first().toInt(), 1); // Abe, Mia, Zoe
		// A proxy whose filter rejects the contact still announces it, with -1 as its row. The
		// parent does the same, having no filter set.
		QCOMPARE(suggestionsRow.first().first().toInt(), -1);
		QCOMPARE(parentRow.first().first().toInt(), -1);
		QCOMPARE(shown(contacts), (QStringList{"Abe", "Mia", "Zoe"}));

		// A new LDAP contact is filtered in, but announced to none.
		QSignalSpy listed(parent.getList().get(), &MagicSearchList::friendCreated);
		onSdk([] {
			auto f = sdk()->createFriend();
			f->createVcard("Lou Ldap");
			f->setAddress(kestrova::Address::parse("sip:lou@corp.x.org"));
			ToolModel::getLdapFriendList()->addFriend(f);
			emit CoreModel::instance()->friendCreated(f);
		});
		// Wait until the list has announced the LDAP contact; checking at once would pass just
		// because the news had not come yet.
		QTRY_COMPARE(listed.count(), 1);
		settleContacts();
		// The 3 are the signals for Mia, one from each proxy. The LDAP contact must add none.
		QCOMPARE(contactsRow.count() + suggestionsRow.count() + parentRow.count(), 3);
	}

	// A search's rows arriving in parts after the first ones: the page stays one page, in order; the rows it
	// shows first came with their cores (its view asks nothing of the SDK thread for them).
	void pageKeepsItsSizeWhileRowsArrive() {
		// Three times the part size, so the rows cannot all fit in one part.
		const int total = int(MagicSearchList::FillPart) * 3;
		// Stored from the last to the first, with numbers padded to four digits, so that the order
		// of names equals the order of numbers.
		onSdk([total] {
			for (int i = total; i > 0; --i)
				addStoredContact(QStringLiteral("Page %1").arg(i, 4, 10, QChar('0')).toStdString(),
				                 "sip:page" + std::to_string(i) + "@x.org");
		});
		MagicSearchProxy proxy;
		QSignalSpy ready(&proxy, &MagicSearchProxy::initialized);
		QVERIFY(ready.wait(10000));
		proxy.setFilterType(int(F::App));
		proxy.setInitialDisplayItems(20);
		ModelTester tester(&proxy, ModelTester::Data::FreshObjects);
		// The spy must exist before the search text is set, or the signal could be missed.
		QSignalSpy done(&proxy, &MagicSearchProxy::resultsProcessed);
		proxy.setSearchText("page");
		QVERIFY(done.wait(10000));
		auto list = proxy.getList();
		for (int row = 0; row < 20; ++row)
			QVERIFY2(list->hasCore(row), qPrintable(QString::number(row)));
		// The first row past the page has no core yet. This has to be checked before shown() is
		// called, because reading rows makes cores.
		QVERIFY(!list->hasCore(20));
		QCOMPARE(proxy.getMaxDisplayItems(), 20);
		QCOMPARE(proxy.getCount(), 20);
		QVERIFY(proxy.getHaveMore());
		QCOMPARE(shown(proxy).first(), QString("Page 0001"));
		QCOMPARE(shown(proxy).last(), QString("Page 0020"));
		// -1 lifts the limit, so the names read next cover the whole result.
		proxy.setMaxDisplayItems(-1);
		const QStringList all = shown(proxy);
		QCOMPARE(all.size(), total);
		QCOMPARE(all.last(), QStringLiteral("Page %1").arg(total, 4, 10, QChar('0')));
		QVERIFY(std::is_sorted(all.begin(), all.end()));
	}

	// A search's rows are filtered, hidden and sorted without their cores; a view's row gets its core, with those
	// of the next rows shown in the same hand-over, and no other row gets one.
	void coresForTheRowsShown() {
		// Thirty numbered contacts plus a starred one make 31 rows for the search.
		onSdk([] {
			for (int i = 29; i >= 0; --i)
				addStoredContact(QStringLiteral("Kit %1").arg(i, 2, 10, QChar('0')).toStdString(),
				                 "sip:kit" + std::to_string(i) + "@x.org");
			addStoredContact("Kit Star", "sip:star@x.org")->setStarred(true);
		});
		MagicSearchProxy members;
		members.setFilterType(int(F::App));
		members.getList()->setResults({contact(Kind::Stored, false, "Kit Member", "sip:kit3@x.org")});
		MagicSearchProxy proxy;
		QSignalSpy ready(&proxy, &MagicSearchProxy::initialized);
		QVERIFY(ready.wait(10000));
		proxy.setFilterType(int(F::App));
		proxy.setHideListProxy(&members);
		MagicSearchProxy favourites;
		favourites.setFilterType(int(F::Favorites));
		// Shares the proxy's list, so one search feeds both. The hide-list is set on the proxy
		// alone.
		favourites.setParentProxy(&proxy);
		QSignalSpy done(&proxy, &MagicSearchProxy::resultsProcessed);
		proxy.setSearchText("kit");
		QVERIFY(done.wait(10000));
		auto list = proxy.getList();
		// Counts over the whole shared list, whichever proxy caused a core to be made. Asking
		// hasCore makes none itself.
		const auto coresMade = [&list] {
			int made = 0;
			for (int row = 0; row < list->getCount(); ++row)
				made += list->hasCore(row) ? 1 : 0;
			return made;
		};
		QCOMPARE(list->getCount(), 31);
		// One fewer than the list: kit3 has the member's address and is hidden.
		QCOMPARE(proxy.getCount(), 30);
		QCOMPARE(favourites.getCount(), 1);
		// Row 3, not 4, because Kit 03 is hidden: the rows are 00, 01, 02, 04.
		QCOMPARE(proxy.findFriendIndexByAddress("sip:kit4@x.org"), 3);
		// Counting, filtering, hiding and finding a row by address have all happened by now, and
		// none of them made a core.
		QCOMPARE(coresMade(), 0);
		std::unique_ptr<FriendGui> first(proxy.getAt(0).value<FriendGui *>());
		QCOMPARE(first->getCore()->getFullName(), QString("Kit 00"));
		// Reading one row makes CoresAhead cores in all, the row's own included.
		QCOMPARE(coresMade(), MagicSearchProxy::SortFilterList::CoresAhead);
		std::unique_ptr<FriendGui> star(favourites.getAt(0).value<FriendGui *>());
		QCOMPARE(star->getCore()->getFullName(), QString("Kit Star"));
		// The favourites proxy has a single row, so reading it adds exactly one. Kit Star sorts
		// last in the other proxy and was not among the cores made there.
		QCOMPARE(coresMade(), MagicSearchProxy::SortFilterList::CoresAhead + 1);
		QStringList expected;
		for (int i = 0; i < 30; ++i)
			if (i != 3) expected << QStringLiteral("Kit %1").arg(i, 2, 10, QChar('0'));
		expected << "Kit Star";
		QCOMPARE(shown(proxy), expected);
	}

	void starRefiltersFavouritesOnly() {
		MagicSearchProxy favourites;
		favourites.setFilterType(int(F::Favorites));
		MagicSearchProxy all;
		all.setFilterType(int(F::App));
		all.setParentProxy(&favourites);
		auto ann = contact(Kind::Stored, false, "Ann", "sip:ann@x.org");
		favourites.getList()->setResults({ann});
		QCOMPARE(favourites.getCount(), 0);
		// Starring goes through the Qt property on the contact itself, not through either proxy.
		ann->setProperty("starred", true);
		QTRY_COMPARE(favourites.getCount(), 1);
		// The application filter takes Ann with or without a star, so this count is still 1.
		QCOMPARE(all.getCount(), 1);
	}
};

// The class has Q_OBJECT in a .cpp file, so moc's output is included below, after the class
// definition it needs.
KV_TEST(MagicSearchProxyTest)
#include "tst_MagicSearchProxy.moc"
