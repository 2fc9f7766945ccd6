// The rows of a contact search: searched on the SDK thread against the real core, turned into contacts there,
// installed on the UI thread; and what the open list follows (contacts created, removed or starred elsewhere).
#include <QPointer>
#include <QSemaphore>
#include <QTimer>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <kestrova/sim.hh>

#include "MessageCapture.hpp"
#include "ModelTester.hpp"
#include "TestRegistry.hpp"
#include "core/friend/FriendCore.hpp"
#include "core/friend/FriendFixture.hpp"
#include "core/friend/FriendGui.hpp"
#include "core/search/MagicSearchList.hpp"
#include "model/friend/FriendModel.hpp"
#include "tool/Language.hpp"
#include "tool/thread/Thread.hpp"

using namespace kvtest;
namespace sim = kestrova::sim;
using Source = KestrovaEnums::MagicSearchSource;

namespace {

QSharedPointer<MagicSearchList> readyList() {
	auto list = MagicSearchList::create();
	QSignalSpy ready(list.get(), &MagicSearchList::initialized);
	if (!ready.wait(10000)) return nullptr;
	return list;
}

// Searches and waits for the rows.
bool searched(MagicSearchList *list, const QString &text) {
	QSignalSpy done(list, &MagicSearchList::resultsProcessed);
	list->setSearch(text);
	return done.wait(10000);
}

int coresMade(const MagicSearchList *list) {
	int made = 0;
	for (int row = 0; row < list->getCount(); ++row)
		made += list->hasCore(row) ? 1 : 0;
	return made;
}

QStringList names(const MagicSearchList *list) {
	QStringList out;
	for (int row = 0; row < list->getCount(); ++row)
		out << list->getAt<FriendCore>(row)->getFullName();
	return out;
}

// Three stored contacts ("<Name> 0".."<Name> 2", sip:<user>0@x.org..) as the rows of a part, made on the SDK thread.
QList<QSharedPointer<FriendCore>> threeStoredRows(const std::string &name, const std::string &user) {
	return onSdk([name, user] {
		QList<QSharedPointer<FriendCore>> contacts;
		for (int i = 0; i < 3; ++i)
			contacts << FriendCore::createLazy(
			    addStoredContact(name + " " + std::to_string(i), "sip:" + user + std::to_string(i) + "@x.org"), true,
			    int(Source::Friends));
		return contacts;
	});
}

} // namespace

class MagicSearchListTest : public QObject {
	Q_OBJECT

private slots:
	void initTestCase() {
		startContactsCore();
	}
	void cleanup() {
		clearContacts();
	}

	void parametersAloneStartNothing() {
		auto list = readyList();
		QVERIFY(list);
		QCOMPARE(list->getSourceFlags(), 5);
		QCOMPARE(list->getAggregationFlag(), KestrovaEnums::MagicSearchAggregation::Friend);
		QCOMPARE(list->getMaxResults(), -1);
		QCOMPARE(list->getShowMe(), false);
		QCOMPARE(list->getCount(), 0);
		QSignalSpy flags(list.get(), &MagicSearchList::sourceFlagsChanged);
		QSignalSpy search(list.get(), &MagicSearchList::lSearch);
		list->setSourceFlags(5);
		list->setSourceFlags(1);
		QCOMPARE(flags.count(), 1);
		QCOMPARE(flags.first().first().toInt(), 1);
		QCOMPARE(search.count(), 0);
		// An empty text clears the rows in one reset and searches nothing.
		QSignalSpy reset(list.get(), &QAbstractItemModel::modelReset);
		list->setSearch(QString());
		QCOMPARE(reset.count(), 1);
		QCOMPARE(search.count(), 0);
	}

	void tenResultsTenRowsInOrder() {
		onSdk([] {
			for (int i = 0; i < 10; ++i)
				addStoredContact("Row " + std::to_string(i), "sip:row" + std::to_string(i) + "@x.org");
		});
		auto list = readyList();
		QVERIFY(list);
		ModelTester tester(list.get(), ModelTester::Data::FreshObjects);
		QSignalSpy reset(list.get(), &QAbstractItemModel::modelReset);
		QVERIFY(searched(list.get(), "row"));
		QStringList expected;
		for (int i = 0; i < 10; ++i)
			expected << QStringLiteral("Row %1").arg(i);
		QCOMPARE(names(list.get()), expected);
		QCOMPARE(reset.count(), 2); // cleared at the request, filled at the results
		// A search without results still ends with its reset and its announcement.
		QVERIFY(searched(list.get(), "nobody"));
		QCOMPARE(list->getCount(), 0);
		QCOMPARE(list->data(list->index(0), Qt::DisplayRole), QVariant());
	}

	// A view asks for its search as it is made, before the list's model reached the UI thread (the window's first
	// frame when the list comes with it): the search starts on the SDK thread meanwhile, once, the latest one
	// asked, whether the model was still to be made or made and not yet back.
	void searchAskedBeforeReady_data() {
		QTest::addColumn<bool>("modelMadeFirst");
		QTest::addColumn<QStringList>("asked");
		QTest::newRow("model still to be made") << false << QStringList{"row"};
		QTest::newRow("model still to be made, asked again") << false << QStringList{"nobody", "row"};
		QTest::newRow("model made, not yet back") << true << QStringList{"row"};
		QTest::newRow("model made, asked again") << true << QStringList{"nobody", "row"};
	}
	void searchAskedBeforeReady() {
		QFETCH(bool, modelMadeFirst);
		QFETCH(QStringList, asked);
		onSdk([] {
			for (int i = 0; i < 3; ++i)
				addStoredContact("Row " + std::to_string(i), "sip:row" + std::to_string(i) + "@x.org");
		});
		// The SDK thread held, so that the list's model waits behind it.
		QSemaphore hold;
		Thread::postToSdk([&hold] { hold.acquire(); });
		auto list = MagicSearchList::create();
		QSignalSpy ready(list.get(), &MagicSearchList::initialized);
		QSignalSpy done(list.get(), &MagicSearchList::resultsProcessed);
		if (modelMadeFirst) {
			hold.release();
			onSdk([] {}); // the model made; its answer waits for this thread's events
			QCOMPARE(ready.count(), 0);
		}
		for (const auto &text : asked)
			list->setSearch(text);
		if (!modelMadeFirst) hold.release();
		QVERIFY(done.wait(10000));
		QCOMPARE(names(list.get()), (QStringList{"Row 0", "Row 1", "Row 2"}));
		settleContacts();
		QCOMPARE(ready.count(), 1);
		QCOMPARE(done.count(), 1);
		QCOMPARE(names(list.get()), (QStringList{"Row 0", "Row 1", "Row 2"}));
		// Ready: searches go as they did.
		QVERIFY(searched(list.get(), "row 1"));
		QCOMPARE(names(list.get()), QStringList{"Row 1"});
	}

	// Letter case and accents apart: an accented name among the plain ones of its letter, in the rows read with
	// the results and by their cores (made by the names' reading) alike.
	void accentedNamesAmongTheirLetters() {
		onSdk([] {
			for (const char *name : {"Zo\u00eb Ray", "\u00c9mile Ray", "eve Ray", "\u00c1d\u00e1m Ray", "Bob Ray"})
				addStoredContact(name, "sip:" + std::to_string(std::hash<std::string>{}(name)) + "@x.org");
		});
		auto list = readyList();
		QVERIFY(list);
		QVERIFY(searched(list.get(), "ray"));
		QCOMPARE(coresMade(list.get()), 0);
		for (int i = 1; i < list->getCount(); ++i)
			QVERIFY(MagicSearchList::Row::readBefore(*list->rowAt(i - 1), *list->rowAt(i)));
		QCOMPARE(names(list.get()), (QStringList{QStringLiteral("\u00c1d\u00e1m Ray"), "Bob Ray",
		                                         QStringLiteral("\u00c9mile Ray"), "eve Ray",
		                                         QStringLiteral("Zo\u00eb Ray")}));
		QCOMPARE(coresMade(list.get()), list->getCount());
		for (int i = 1; i < list->getCount(); ++i)
			QVERIFY(list->rowAt(i - 1)->orderKey() < list->rowAt(i)->orderKey());
	}

	void ownAddressShownOnlyWhenAsked() {
		onSdk([] {
			addStoredContact("Me Myself", "sip:me@sip.kestrova.example");
			addStoredContact("Meg Other", "sip:meg@x.org");
		});
		auto list = readyList();
		QVERIFY(list);
		MessageCapture messages;
		QVERIFY(searched(list.get(), "me"));
		QCOMPARE(names(list.get()), QStringList{"Meg Other"});
		QCOMPARE(messages.countContaining(QtWarningMsg, "do not show my own address in this contact list"), 1);
		list->setShowMe(true);
		QVERIFY(searched(list.get(), "me"));
		QCOMPARE(names(list.get()).size(), 2);
	}

	void rowsFromResults_data() {
		QTest::addColumn<QString>("displayName");
		QTest::addColumn<QString>("number");
		QTest::addColumn<QStringList>("expected"); // given name, family name, phone entries; empty for no row
		QTest::newRow("runs of spaces") << "Ann  Marie   Smith"
		                                << "" << QStringList{"Ann", "Marie Smith", ""};
		QTest::newRow("one word") << "Ann"
		                          << "" << QStringList{"Ann", "", ""};
		QTest::newRow("no display name: the user part") << ""
		                                                << "" << QStringList{"bare", "", ""};
		QTest::newRow("spaces only, kept as they are") << "   "
		                                               << "" << QStringList{"   ", "", ""};
		QTest::newRow("a number alone") << "-"
		                                << "+331234" << QStringList{"+331234", "", "+331234"};
		QTest::newRow("nothing") << "-"
		                         << "" << QStringList{};
	}
	void rowsFromResults() {
		QFETCH(QString, displayName);
		QFETCH(QString, number);
		QFETCH(QStringList, expected);
		// "-": a result without address.
		const auto contacts = onSdk([displayName, number] {
			std::shared_ptr<kestrova::Address> address;
			if (displayName != "-") {
				address = kestrova::Address::parse("sip:bare@x.org");
				address->setDisplayName(displayName.toStdString());
			}
			std::list<std::shared_ptr<kestrova::SearchResult>> results{std::make_shared<kestrova::SearchResult>(
			    nullptr, address, int(Source::CallLogs), number.toStdString())};
			return MagicSearchList::contactsFromResults(results, false);
		});
		if (expected.isEmpty()) {
			QCOMPARE(contacts.size(), 0);
			return;
		}
		QCOMPARE(contacts.size(), 1);
		auto contact = contacts.first();
		QCOMPARE(contact->getGivenName(), expected[0]);
		QCOMPARE(contact->getFamilyName(), expected[1]);
		QCOMPARE(contact->getIsStored(), false);
		if (displayName != "-") {
			QCOMPARE(contact->getDefaultAddress(), QString("sip:bare@x.org"));
		} else {
			QCOMPARE(contact->getPhoneNumbers().size(), 1);
			const auto entry = contact->getPhoneNumbers().first().toMap();
			QCOMPARE(entry.value("address").toString(), expected[2]);
			QCOMPARE(entry.value("label").toString(), QString("Phone"));
		}
	}

	void storedRoleForKnownContacts_data() {
		QTest::addColumn<bool>("inLdapList");
		QTest::addColumn<int>("sources");
		QTest::addColumn<bool>("known");
		QTest::newRow("stored") << false << int(Source::Friends) << true;
		QTest::newRow("LDAP, not stored") << true << int(Source::LdapServers) << true;
		QTest::newRow("CardDAV") << true << int(Source::RemoteCardDAV) << true;
		// An address alone (from the history): no contact of any list.
		QTest::newRow("none of them") << false << int(Source::CallLogs) << false;
	}
	void storedRoleForKnownContacts() {
		QFETCH(bool, inLdapList);
		QFETCH(int, sources);
		QFETCH(bool, known);
		// A result whose contact is the very one "ldap_friends" holds at its address is not stored.
		auto contacts = onSdk([inLdapList, sources] {
			auto f = sdk()->createFriend();
			f->createVcard("Role");
			f->setAddress(kestrova::Address::parse("sip:role@x.org"));
			if (inLdapList) ToolModel::getLdapFriendList()->addFriend(f);
			const bool bare = sources == int(Source::CallLogs);
			std::list<std::shared_ptr<kestrova::SearchResult>> results{
			    std::make_shared<kestrova::SearchResult>(bare ? nullptr : f, f->getAddress(), sources)};
			return MagicSearchList::contactsFromResults(results, false);
		});
		QCOMPARE(contacts.size(), 1);
		QCOMPARE(contacts.first()->getIsStored(), !inLdapList && sources != int(Source::CallLogs));
		MagicSearchList list;
		list.setResults(contacts);
		QCOMPARE(list.data(list.index(0), MagicSearchList::IsStoredRole).toBool(), known);
		QCOMPARE(list.data(list.index(0), MagicSearchList::IsStoredRole + 1), QVariant());
		QCOMPARE(list.data(list.index(1), MagicSearchList::IsStoredRole), QVariant());
		// A new handle at each read, on the same contact.
		std::unique_ptr<FriendGui> first(list.data(list.index(0)).value<FriendGui *>());
		std::unique_ptr<FriendGui> second(list.data(list.index(0)).value<FriendGui *>());
		QVERIFY(first && second && first != second);
		QCOMPARE(first->getCore(), second->getCore());
		onSdk([] { removeAllContacts(); });
	}

	void contactsCreatedElsewhere() {
		onSdk([] { addStoredContact("Ann First", "sip:ann@x.org"); });
		auto list = readyList();
		QVERIFY(list);
		ModelTester tester(list.get(), ModelTester::Data::FreshObjects);
		QVERIFY(searched(list.get(), "a"));
		QCOMPARE(list->getCount(), 1);
		QSignalSpy created(list.get(), &MagicSearchList::friendCreated);
		auto announce = [](const std::string &name, const std::string &address) {
			onSdk([name, address] { emit CoreModel::instance()->friendCreated(addStoredContact(name, address)); });
		};
		announce("Bob New", "sip:bob@x.org");
		QTRY_COMPARE(created.count(), 1);
		QCOMPARE(created.first().first().toInt(), 1);
		auto *gui = created.first().at(1).value<FriendGui *>();
		QCOMPARE(gui->getCore()->getFullName(), QString("Bob New"));
		QCOMPARE(gui->parent(), list.get());
		QCOMPARE(names(list.get()), (QStringList{"Ann First", "Bob New"}));
		// At a default address a row stands for: nothing.
		announce("Ann Again", "sip:ann@x.org");
		announce("Cid Last", "sip:cid@x.org");
		QTRY_COMPARE(created.count(), 2);
		QCOMPARE(names(list.get()), (QStringList{"Ann First", "Bob New", "Cid Last"}));
	}

	void removedAndStarredRows() {
		auto f = onSdk([] { return addStoredContact("Dan Both", "sip:dan@x.org"); });
		auto first = readyList();
		auto second = readyList();
		QVERIFY(first && second);
		ModelTester firstTester(first.get(), ModelTester::Data::FreshObjects);
		ModelTester secondTester(second.get(), ModelTester::Data::FreshObjects);
		QVERIFY(searched(first.get(), "dan"));
		QVERIFY(searched(second.get(), "dan"));
		QSignalSpy starred(first.get(), &MagicSearchList::friendStarredChanged);
		first->getAt<FriendCore>(0)->setProperty("starred", true);
		QTRY_COMPARE(starred.count(), 1);
		settleContacts();
		QCOMPARE(starred.count(), 1);

		// After a new search, the old rows reach the list no more.
		auto old = first->getAt<FriendCore>(0);
		QVERIFY(searched(first.get(), "dan"));
		QVERIFY(first->getAt<FriendCore>(0) != old);
		starred.clear();
		QSignalSpy oldRemoved(first.get(), &QAbstractItemModel::rowsRemoved);
		emit old->starredChanged();
		emit old->removed(old.get());
		QCOMPARE(starred.count(), 0);
		QCOMPARE(oldRemoved.count(), 0);
		QCOMPARE(first->getCount(), 1);

		QSignalSpy firstRemoved(first.get(), &QAbstractItemModel::rowsRemoved);
		QSignalSpy secondRemoved(second.get(), &QAbstractItemModel::rowsRemoved);
		second->getAt<FriendCore>(0)->remove();
		QTRY_COMPARE(firstRemoved.count(), 1);
		QTRY_COMPARE(secondRemoved.count(), 1);
		settleContacts();
		QCOMPARE(firstRemoved.count(), 1);
		QCOMPARE(secondRemoved.count(), 1);
		QCOMPARE(first->getCount() + second->getCount(), 0);
		Q_UNUSED(f)
	}

	// Rows are lazy cores: no model until a view or a request needs one; a request made before waits for it.
	void lazyRowsLinkOnFirstUse() {
		auto lia = onSdk([] { return addStoredContact("Lia Lazy", "sip:lia@x.org"); });
		onSdk([] { addStoredContact("Lou Lazy", "sip:lou@x.org"); });
		auto list = readyList();
		QVERIFY(list);
		QVERIFY(searched(list.get(), "lazy"));
		QCOMPARE(list->getCount(), 2);
		auto liaRow = list->findFriendByAddress("sip:lia@x.org");
		auto louRow = list->findFriendByAddress("sip:lou@x.org");
		QVERIFY(liaRow && louRow && !liaRow->isLinked() && !louRow->isLinked());
		// The card is read where the contact lives.
		QVERIFY(liaRow->getVCard().contains("Lia Lazy"));
		QVERIFY(!liaRow->isLinked());

		QSignalSpy starred(list.get(), &MagicSearchList::friendStarredChanged);
		liaRow->setProperty("starred", true);
		QTRY_COMPARE(starred.count(), 1);
		QVERIFY(liaRow->isLinked() && liaRow->getStarred());
		QVERIFY(onSdk([lia] { return lia->getStarred(); }));
		// Saved into its own contact, not as a new one.
		louRow->setJob("Tester");
		louRow->save();
		QTRY_VERIFY(louRow->getIsSaved());
		settleContacts();
		QCOMPARE(onSdk([] { return ToolModel::getAppFriendList()->getFriends().size(); }), size_t(2));
		QCOMPARE(onSdk([] {
			         auto lou =
			             ToolModel::getAppFriendList()->findFriendByAddress(kestrova::Address::parse("sip:lou@x.org"));
			         return lou ? lou->getVcard()->getJobTitle() : std::string();
		         }),
		         std::string("Tester"));
		QCOMPARE(starred.count(), 1);

		// A view's handle links its row.
		QVERIFY(searched(list.get(), "lazy"));
		auto shown = list->getAt<FriendCore>(0);
		QVERIFY(!shown->isLinked());
		std::unique_ptr<FriendGui>(new FriendGui(shown));
		QTRY_VERIFY(shown->isLinked());

		// A contact removed elsewhere takes its row away once, linked or not.
		QVERIFY(searched(list.get(), "lazy"));
		QVERIFY(!list->findFriendByAddress("sip:lia@x.org")->isLinked());
		QSignalSpy removedRows(list.get(), &QAbstractItemModel::rowsRemoved);
		auto elsewhere = onSdk([lia] { return FriendCore::create(lia, true, 0); });
		elsewhere->remove();
		QTRY_COMPARE(removedRows.count(), 1);
		settleContacts();
		QCOMPARE(removedRows.count(), 1);
		QCOMPARE(list->getCount(), 1);
		QVERIFY(!list->findFriendByAddress("sip:lia@x.org"));
	}

	// A row taken out of the list some other way no longer reaches it, and may outlive it.
	void rowOutlivesItsList() {
		onSdk([] { addStoredContact("Ola Out", "sip:ola@x.org"); });
		QSharedPointer<FriendCore> row;
		{
			auto list = readyList();
			QVERIFY(list);
			QVERIFY(searched(list.get(), "ola"));
			row = list->getAt<FriendCore>(0);
			QVERIFY(row->getRowOwner() == list.get());
			QVERIFY(list->removeRows(0, 1));
			QVERIFY(!row->getRowOwner());
		}
		settleContacts();
		row->setProperty("starred", true);
		QTRY_VERIFY(row->getStarred());
	}

	void replacedRowsAreReleased() {
		onSdk([] {
			for (int i = 0; i < 100; ++i)
				addStoredContact("Gus " + std::to_string(i), "sip:gus" + std::to_string(i) + "@x.org");
		});
		auto list = readyList();
		QVERIFY(list);
		QVERIFY(searched(list.get(), "gus"));
		QPointer<FriendCore> first = list->getAt<FriendCore>(0).get();
		QPointer<FriendCore> last = list->getAt<FriendCore>(99).get();
		QVERIFY(searched(list.get(), "gus"));
		QTRY_VERIFY(!first && !last);
		QCOMPARE(list->getCount(), 100);
	}

	// A long result set: the first part in the reset, the others appended after it a part per turn, all in the
	// views' order whatever the SDK's; announced once, when all are in.
	void longResultsComeInParts() {
		const int total = int(MagicSearchList::FillPart) * 2 + 100;
		onSdk([total] {
			// Stored in the reverse of the views' order, and some in capitals.
			for (int i = 0; i < total; ++i) {
				const QString name = QStringLiteral("%1 %2").arg(i % 3 ? "part" : "PART").arg(total - i, 4, 10, QChar('0'));
				addStoredContact(name.toStdString(), "sip:part" + std::to_string(i) + "@x.org");
			}
		});
		auto list = readyList();
		QVERIFY(list);
		ModelTester tester(list.get(), ModelTester::Data::FreshObjects);
		QObject context;
		QList<int> rowsAtReset;
		connect(list.get(), &QAbstractItemModel::modelReset, &context, [&] { rowsAtReset << list->getCount(); });
		QSignalSpy inserted(list.get(), &QAbstractItemModel::rowsInserted);
		QSignalSpy done(list.get(), &MagicSearchList::resultsProcessed);
		QVERIFY(searched(list.get(), "part"));
		QCOMPARE(rowsAtReset, (QList<int>{0, int(MagicSearchList::FillPart)}));
		QCOMPARE(inserted.count(), 2);
		QVERIFY(!list->isFilling());
		const QStringList rows = names(list.get());
		QCOMPARE(rows.size(), total);
		for (int i = 0; i < total; ++i)
			QCOMPARE(rows[i].toLower(), QStringLiteral("part %1").arg(i + 1, 4, 10, QChar('0')));
		settleContacts();
		QCOMPARE(done.count(), 1);

		// Removed elsewhere and created elsewhere as the first part comes in: once each, the new one last.
		connect(list.get(), &QAbstractItemModel::modelReset, &context, [&] {
			if (list->getCount() == 0 || !list->isFilling()) return;
			onSdk([] {
				auto apps = ToolModel::getAppFriendList();
				auto f = apps->findFriendByAddress(kestrova::Address::parse("sip:part0@x.org"));
				apps->removeFriend(f);
				emit CoreModel::instance()->friendRemoved(f);
				emit CoreModel::instance()->friendCreated(addStoredContact("Aaron New", "sip:aaron@x.org"));
			});
		});
		QSignalSpy created(list.get(), &MagicSearchList::friendCreated);
		QVERIFY(searched(list.get(), "part"));
		QTRY_COMPARE(created.count(), 1);
		settleContacts();
		QCOMPARE(list->getCount(), total);
		QCOMPARE(list->findFriendIndexByAddress("sip:part0@x.org"), -1);
		QCOMPARE(list->findFriendIndexByAddress("sip:aaron@x.org"), total - 1);
		QCOMPARE(created.first().first().toInt(), total - 1);
	}

	// A search typed while the parts of the one before are on their way, or still being made on the SDK thread:
	// none of them reaches the newer search's rows, which come in order and alone are announced.
	void newSearchDropsTheOlderParts_data() {
		QTest::addColumn<bool>("allPosted");
		QTest::newRow("typed as the first rows come in") << false;
		QTest::newRow("typed with every older part posted") << true;
	}
	void newSearchDropsTheOlderParts() {
		QFETCH(bool, allPosted);
		const int older = int(MagicSearchList::FillPart) * 4;
		const int newer = int(MagicSearchList::FillPart) + 100;
		onSdk([older, newer] {
			const auto add = [](const char *name, int i) {
				addStoredContact(QStringLiteral("%1 %2").arg(name).arg(i, 4, 10, QChar('0')).toStdString(),
				                 QStringLiteral("sip:%1%2@x.org").arg(QString(name).toLower()).arg(i).toStdString());
			};
			for (int i = 0; i < older; ++i)
				add("Flight", i);
			for (int i = 0; i < newer; ++i)
				add("Other", i);
		});
		auto list = readyList();
		QVERIFY(list);
		ModelTester tester(list.get(), ModelTester::Data::FreshObjects);
		QObject context;
		bool typed = false;
		int strays = 0;
		connect(list.get(), &QAbstractItemModel::modelReset, &context, [&] {
			if (typed || list->getCount() == 0 || !list->isFilling()) return;
			typed = true;
			QTimer::singleShot(0, &context, [&] { list->setSearch("other"); });
		});
		connect(list.get(), &QAbstractItemModel::rowsInserted, &context, [&](const QModelIndex &, int first, int last) {
			for (int row = first; row <= last; ++row)
				if (list->getSearch() == "other" && !list->getAt<FriendCore>(row)->getFullName().startsWith("Other"))
					++strays;
		});
		QSignalSpy done(list.get(), &MagicSearchList::resultsProcessed);
		list->setSearch("flight");
		if (allPosted) {
			// The SDK thread answers and hands every part over before this thread reads any of them.
			onSdk([] { sdk()->iterate(); });
			typed = true;
			list->setSearch("other");
		}
		QVERIFY(done.wait(20000));
		settleContacts();
		QVERIFY(typed);
		QCOMPARE(done.count(), 1);
		QCOMPARE(strays, 0);
		QVERIFY(!list->isFilling());
		const QStringList rows = names(list.get());
		QCOMPARE(rows.size(), newer);
		for (int i = 0; i < newer; ++i)
			QCOMPARE(rows[i], QStringLiteral("Other %1").arg(i, 4, 10, QChar('0')));
	}

	// Handed over a part at a time: a contact created elsewhere while parts are still to come goes after the
	// last of them; a part of another result set, or of a search older than the last one asked, changes nothing.
	void partsFromTheSdkThread() {
		const auto rows = threeStoredRows("Wait", "wait");
		auto list = readyList();
		QVERIFY(list);
		ModelTester tester(list.get(), ModelTester::Data::FreshObjects);
		QSignalSpy done(list.get(), &MagicSearchList::resultsProcessed);
		QSignalSpy created(list.get(), &MagicSearchList::friendCreated);
		list->installPart(1, 0, rows.mid(0, 2), true, false);
		QCOMPARE(list->getCount(), 2);
		QVERIFY(list->isFilling());
		onSdk([] { emit CoreModel::instance()->friendCreated(addStoredContact("Abe Early", "sip:abe@x.org")); });
		settleContacts();
		QCOMPARE(created.count(), 0);
		QCOMPARE(list->getCount(), 2);
		list->installPart(2, 0, rows.mid(2), false, true);
		settleContacts();
		QCOMPARE(list->getCount(), 2);
		QVERIFY(list->isFilling());
		list->installPart(1, 0, rows.mid(2), false, true);
		QTRY_COMPARE(created.count(), 1);
		QCOMPARE(done.count(), 1);
		QCOMPARE(names(list.get()), (QStringList{"Wait 0", "Wait 1", "Wait 2", "Abe Early"}));
		QCOMPARE(created.first().first().toInt(), 3);
		QVERIFY(!list->isFilling());

		QVERIFY(searched(list.get(), "nobody"));
		list->installPart(3, 0, rows, true, true);
		QCOMPARE(list->getCount(), 0);
		QCOMPARE(done.count(), 2);
	}

	// The first part at once, each next one in a later turn of the SDK thread: what is posted to that thread
	// meanwhile (the cores a view asks for) runs after the next part at most, not after all of them; the first
	// part's first rows come with their cores, which the first page shows at once. A handler answering false
	// stops the parts.
	void partsMadeByTurns_data() {
		QTest::addColumn<int>("stopAt"); // the part whose handler answers false; 0: none
		QTest::addColumn<QList<int>>("sizes");
		QTest::addColumn<int>("firstCores"); // asked for
		QTest::addColumn<int>("withCores"); // the first part's rows that come with their core
		const int part = int(MagicSearchList::FillPart);
		QTest::newRow("all of them") << 0 << QList<int>{part, part, 10} << 0 << 0;
		QTest::newRow("stopped at the first") << 1 << QList<int>{part} << 0 << 0;
		QTest::newRow("stopped at the second") << 2 << QList<int>{part, part} << 0 << 0;
		QTest::newRow("a page of cores") << 0 << QList<int>{part, part, 10} << 20 << 20;
		QTest::newRow("more cores than made first") << 0 << QList<int>{part, part, 10} << 1000
		                                            << int(MagicSearchList::MostFirstCores);
	}
	void partsMadeByTurns() {
		QFETCH(int, stopAt);
		QFETCH(QList<int>, sizes);
		QFETCH(int, firstCores);
		QFETCH(int, withCores);
		const int total = int(MagicSearchList::FillPart) * 2 + 10;
		struct Seen {
			QList<int> sizes;
			QStringList firstNames; // of each part's first row, lower-cased
			QList<bool> last;
			QList<int> withCores; // each part's rows that came with their core
			qsizetype total = 0;
			int byTheCall = -1;    // parts handed when the call returned
			int afterCall = -1;    // parts handed when a job posted then ran
		};
		auto seen = std::make_shared<Seen>();
		onSdk([total, stopAt, seen, firstCores] {
			std::list<std::shared_ptr<kestrova::SearchResult>> results;
			// In the reverse of the views' order.
			for (int i = total; i-- > 0;) {
				auto f = addStoredContact(QStringLiteral("Turn %1").arg(i, 4, 10, QChar('0')).toStdString(),
				                          "sip:turn" + std::to_string(i) + "@x.org");
				results.push_back(std::make_shared<kestrova::SearchResult>(f, f->getAddress(), int(Source::Friends)));
			}
			const int cored = std::min(firstCores, int(MagicSearchList::MostFirstCores));
			MagicSearchList::makeRowsByTurns(results, false, MagicSearchList::FillPart,
			                                 [seen, stopAt, cored](MagicSearchList::Rows part, bool last, qsizetype all) {
				                                 seen->sizes << int(part.size());
				                                 seen->firstNames << part.first().getSortName();
				                                 seen->last << last;
				                                 seen->withCores << int(std::count_if(
				                                     part.begin(), part.end(), [](const auto &row) {
					                                     return bool(row.core);
				                                     }));
				                                 // Made for the first rows, in their order.
				                                 if (seen->sizes.size() == 1)
					                                 for (qsizetype r = 0; r < part.size(); ++r)
						                                 if (bool(part.at(r).core) != (r < cored))
							                                 seen->withCores.last() = -1;
				                                 seen->total = all;
				                                 return seen->sizes.size() != stopAt;
			                                 },
			                                 firstCores);
			seen->byTheCall = int(seen->sizes.size());
			Thread::postToSdk([seen] { seen->afterCall = int(seen->sizes.size()); });
		});
		settleContacts();
		const Seen result = onSdk([seen] { return *seen; });
		QCOMPARE(result.sizes, sizes);
		QCOMPARE(result.byTheCall, 1);
		QCOMPARE(result.afterCall, std::min(2, int(sizes.size())));
		QCOMPARE(result.total, qsizetype(total));
		QCOMPARE(result.last.last(), stopAt == 0);
		for (int p = 0; p < result.withCores.size(); ++p)
			QCOMPARE(result.withCores[p], p == 0 ? withCores : 0);
		for (int p = 0; p < result.firstNames.size(); ++p)
			QCOMPARE(result.firstNames[p],
			         QStringLiteral("turn %1").arg(p * int(MagicSearchList::FillPart), 4, 10, QChar('0')));
	}

	// A contact removed while parts are still to come from the SDK thread: its row in a part made after that
	// does not come in.
	void removedBeforeItsPartCame() {
		const auto rows = threeStoredRows("Gone", "gone");
		auto list = readyList();
		QVERIFY(list);
		ModelTester tester(list.get(), ModelTester::Data::FreshObjects);
		QSignalSpy done(list.get(), &MagicSearchList::resultsProcessed);
		list->installPart(1, 0, rows.mid(0, 1), true, false);
		onSdk([] {
			auto apps = ToolModel::getAppFriendList();
			auto f = apps->findFriendByAddress(kestrova::Address::parse("sip:gone2@x.org"));
			apps->removeFriend(f);
			emit CoreModel::instance()->friendRemoved(f);
		});
		settleContacts();
		list->installPart(1, 0, rows.mid(1), false, true);
		QTRY_COMPARE(done.count(), 1);
		QCOMPARE(names(list.get()), (QStringList{"Gone 0", "Gone 1"}));
	}

	// Rows still to come go with a new search, or with new rows, and announce nothing.
	void partsWaitingAreDropped() {
		const int total = int(MagicSearchList::FillPart) + 10;
		const auto many = onSdk([total] {
			QList<QSharedPointer<FriendCore>> contacts;
			for (int i = 0; i < total; ++i) {
				auto f = sdk()->createFriend();
				f->createVcard("Drop " + std::to_string(i));
				contacts << FriendCore::createLazy(f, true, int(Source::Friends));
			}
			return contacts;
		});
		auto list = MagicSearchList::create();
		ModelTester tester(list.get(), ModelTester::Data::FreshObjects);
		QSignalSpy done(list.get(), &MagicSearchList::resultsProcessed);
		QSignalSpy inserted(list.get(), &QAbstractItemModel::rowsInserted);
		list->installResults(many);
		QCOMPARE(list->getCount(), int(MagicSearchList::FillPart));
		QVERIFY(list->isFilling());
		QCOMPARE(done.count(), 0);
		list->setSearch(QString());
		QVERIFY(!list->isFilling());
		list->installResults(many);
		list->installResults(many.mid(0, 2));
		QCOMPARE(done.count(), 1);
		settleContacts();
		QCOMPARE(list->getCount(), 2);
		QCOMPARE(inserted.count(), 0);
		QCOMPARE(done.count(), 1);
	}

	// A row holds what the lookups, the stored role and the removals read: none of them makes a core; a row asked
	// for gets its own, and only it.
	void coresOnlyForRowsAskedFor() {
		onSdk([] {
			for (int i = 29; i >= 0; --i) {
				auto f = addStoredContact(QStringLiteral("Kim %1").arg(i, 2, 10, QChar('0')).toStdString(),
				                          "sip:kim" + std::to_string(i) + "@x.org");
				if (i == 9) f->addPhoneNumber("+33 1 99");
			}
		});
		auto list = readyList();
		QVERIFY(list);
		QVERIFY(searched(list.get(), "kim"));
		QCOMPARE(list->getCount(), 30);
		QCOMPARE(coresMade(list.get()), 0);
		QCOMPARE(list->findFriendIndexByAddress("sip:kim7@x.org"), 7);
		QCOMPARE(list->findFriendIndexByAddress("+33 1 99"), 9);
		QCOMPARE(list->findFriendIndexByAddress("sip:kim@x.org"), -1);
		QCOMPARE(list->data(list->index(4), MagicSearchList::IsStoredRole), QVariant(true));
		QCOMPARE(coresMade(list.get()), 0);

		// A contact removed elsewhere that no view ever showed.
		QSignalSpy removedRows(list.get(), &QAbstractItemModel::rowsRemoved);
		onSdk([] {
			auto apps = ToolModel::getAppFriendList();
			auto f = apps->findFriendByAddress(kestrova::Address::parse("sip:kim5@x.org"));
			apps->removeFriend(f);
			emit CoreModel::instance()->friendRemoved(f);
		});
		QTRY_COMPARE(removedRows.count(), 1);
		QCOMPARE(list->getCount(), 29);
		QCOMPARE(list->findFriendIndexByAddress("sip:kim5@x.org"), -1);
		QCOMPARE(list->findFriendIndexByAddress("sip:kim6@x.org"), 5);
		QCOMPARE(coresMade(list.get()), 0);

		auto row = list->getAt<FriendCore>(5);
		QVERIFY(row);
		QCOMPARE(row->getFullName(), QString("Kim 06"));
		QCOMPARE(row->getRowOwner(), list.get());
		QCOMPARE(coresMade(list.get()), 1);
		QCOMPARE(list->getAt<FriendCore>(5), row);
		std::unique_ptr<FriendGui> gui(list->data(list->index(5)).value<FriendGui *>());
		QCOMPARE(gui->getCore(), row.get());
		QCOMPARE(list->findFriendByAddress("sip:kim6@x.org"), row);
		QCOMPARE(coresMade(list.get()), 1);
	}

	// What reached a contact after its search and before a view asked for its row is on the row's core.
	void changesBeforeARowIsShown_data() {
		QTest::addColumn<QString>("change");
		QTest::newRow("presence") << "presence";
		QTest::newRow("edited and saved elsewhere") << "edited";
		QTest::newRow("starred elsewhere") << "starred";
	}
	void changesBeforeARowIsShown() {
		QFETCH(QString, change);
		Language english("en");
		auto f = onSdk([] { return addStoredContact("Pia Before", "sip:pia@x.org"); });
		auto list = readyList();
		QVERIFY(list);
		QVERIFY(searched(list.get(), "pia"));
		QVERIFY(!list->hasCore(0));
		QSignalSpy starred(list.get(), &MagicSearchList::friendStarredChanged);
		if (change == "presence") {
			onSdk([f] {
				kestrova::sim::receiveFriendPresence(sdk(), f, kestrova::PresenceBasicStatus::Open, {{"en", "Lunch"}});
			});
			// Told to the contact as the core iterates.
			QTRY_VERIFY(onSdk([f] {
				sdk()->iterate();
				return FriendModel::getPresence(f) == KestrovaEnums::Presence::Online;
			}));
		} else if (change == "edited") {
			auto elsewhere = onSdk([f] { return FriendCore::create(f, true, 0); });
			elsewhere->setFamilyName("After");
			elsewhere->setJob("Pilot");
			elsewhere->save();
			QTRY_VERIFY(elsewhere->getIsSaved());
		} else {
			onSdk([f] { f->setStarred(true); });
		}
		settleContacts();
		QVERIFY(!list->hasCore(0));
		auto row = list->getAt<FriendCore>(0);
		QVERIFY(row);
		if (change == "presence") {
			// With the core's first read: a view's first frame of the row shows it.
			QCOMPARE(int(row->getPresence()), int(KestrovaEnums::Presence::Online));
			QCOMPARE(row->getPresenceNote(), QString("Lunch"));
		} else if (change == "edited") {
			QCOMPARE(row->getFamilyName(), QString("After"));
			QCOMPARE(row->getJob(), QString("Pilot"));
		} else {
			QVERIFY(row->getStarred());
			// The favourites read the row again.
			QCOMPARE(starred.count(), 1);
		}
		if (change != "starred") QCOMPARE(starred.count(), 0);
	}

	void lookupByAddressIsExact() {
		onSdk([] { addStoredContact("Eve Exact", "sip:eve@x.org"); });
		auto list = readyList();
		QVERIFY(list);
		QCOMPARE(list->findFriendIndexByAddress("sip:eve@x.org"), -1);
		QVERIFY(searched(list.get(), "eve"));
		QCOMPARE(list->findFriendIndexByAddress("sip:eve@x.org"), 0);
		QCOMPARE(list->findFriendByAddress("sip:eve@x.org")->getFullName(), QString("Eve Exact"));
		QCOMPARE(list->findFriendIndexByAddress("sip:EVE@x.org"), -1);
		QVERIFY(!list->findFriendByAddress("sip:EVE@x.org"));
	}

	// A row no view asked for yet answers the lookups for each address and number of its contact, in its core's
	// order and with its core's default, and for nothing between them.
	// Rows read with the results compare their UTF-8 names, rows with a core its name: one order all the same,
	// names beyond U+FFFF too.
	void namesInOneOrder_data() {
		QTest::addColumn<QString>("first");
		QTest::addColumn<QString>("second");
		QTest::newRow("ASCII") << QStringLiteral("ada") << QStringLiteral("bob");
		QTest::newRow("a prefix first") << QStringLiteral("ada") << QStringLiteral("ada lee");
		QTest::newRow("accented after plain") << QStringLiteral("ada") << QStringLiteral("\u00e1da");
		QTest::newRow("fullwidth before an emoji") << QStringLiteral("\uff21da") << QStringLiteral("\U0001F600 ada");
		QTest::newRow("private use before beyond U+FFFF") << QStringLiteral("\ue000") << QStringLiteral("\U00010400");
	}
	void namesInOneOrder() {
		QFETCH(QString, first);
		QFETCH(QString, second);
		MagicSearchList::Row a, b;
		a.stored = b.stored = true;
		a.setTexts({QStringLiteral("sip:a@x.org")}, QStringLiteral("sip:a@x.org"), first);
		b.setTexts({}, QString(), second);
		QVERIFY(MagicSearchList::Row::readBefore(a, b));
		QVERIFY(!MagicSearchList::Row::readBefore(b, a));
		QVERIFY(a.orderKey() < b.orderKey());
		QVERIFY(!(b.orderKey() < a.orderKey()));
		QCOMPARE(a.getSortName(), first);
		QCOMPARE(a.getDefaultAddress(), QStringLiteral("sip:a@x.org"));
		QCOMPARE(a.allAddresses(), QStringList{QStringLiteral("sip:a@x.org")});

		// A copy holds its texts apart: the row it came from replaced, or moved away, leaves it as it was.
		MagicSearchList::Row copy = a;
		a = b;
		MagicSearchList::Row moved = std::move(b);
		QCOMPARE(copy.getSortName(), first);
		QCOMPARE(copy.getDefaultAddress(), QStringLiteral("sip:a@x.org"));
		QCOMPARE(copy.allAddresses(), QStringList{QStringLiteral("sip:a@x.org")});
		QCOMPARE(a.getSortName(), second);
		QCOMPARE(moved.getSortName(), second);
		QVERIFY(a.allAddresses().isEmpty() && moved.getDefaultAddress().isEmpty());
	}

	void rowAddressesBeforeTheCore_data() {
		QTest::addColumn<QStringList>("addresses");
		QTest::addColumn<int>("defaultAt"); // -1: none
		QTest::addColumn<QStringList>("numbers");
		QTest::newRow("one address") << QStringList{"sip:ada@x.org"} << 0 << QStringList{};
		QTest::newRow("the second one the default, a number")
		    << QStringList{"sip:ada@x.org", "sip:ada2@x.org"} << 1 << QStringList{"+33 1 02"};
		QTest::newRow("no default") << QStringList{"sip:ada@x.org", "sip:ada2@x.org"} << -1 << QStringList{"+33 1 02"};
		QTest::newRow("numbers only") << QStringList{} << -1 << QStringList{"+33 1 02", "+33 1 03"};
		QTest::newRow("a number that is an address's user")
		    << QStringList{"sip:1002@x.org"} << 0 << QStringList{"1002", "+33 1 03"};
		// Texts beyond ASCII, and one of them a prefix of another's bytes.
		QTest::newRow("texts beyond ASCII")
		    << QStringList{"sip:ada@x.org", "sip:ad%C3%A1@x.org"} << 1
		    << QStringList{QStringLiteral("ad\u00e1 \u260e 12"), QStringLiteral("ad\u00e1 \u260e")};
	}
	void rowAddressesBeforeTheCore() {
		QFETCH(QStringList, addresses);
		QFETCH(int, defaultAt);
		QFETCH(QStringList, numbers);
		onSdk([&] {
			auto f = CoreModel::instance()->getCore()->createFriend();
			f->createVcard("Ada Rows");
			for (const auto &address : addresses)
				f->addAddress(kestrova::Address::parse(address.toStdString()));
			if (defaultAt >= 0) f->setAddress(kestrova::Address::parse(addresses.at(defaultAt).toStdString()));
			for (const auto &number : numbers)
				f->addPhoneNumber(number.toStdString());
			ToolModel::getAppFriendList()->addFriend(f);
		});
		auto list = readyList();
		QVERIFY(list);
		QVERIFY(searched(list.get(), "ada"));
		QCOMPARE(list->getCount(), 1);
		const MagicSearchList::Row *row = list->rowAt(0);
		QVERIFY(row && !list->hasCore(0));
		const QStringList texts = row->allAddresses();
		const QString defaultAddress = row->getDefaultAddress();
		QVERIFY(!texts.isEmpty());
		QCOMPARE(row->getSortName(), QStringLiteral("ada rows"));
		for (const auto &text : texts) {
			QCOMPARE(list->findFriendIndexByAddress(text), 0);
			QCOMPARE(list->findFriendIndexByAddress(text.chopped(1)), -1);
		}
		const int joined = texts.size() == 1 ? 0 : -1;
		QCOMPARE(list->findFriendIndexByAddress(texts.join(QString())), joined);
		QCOMPARE(list->findFriendIndexByAddress(texts.join(QChar(0))), joined);
		QCOMPARE(list->findFriendIndexByAddress(QString()), -1);
		QCOMPARE(coresMade(list.get()), 0);

		auto core = list->getAt<FriendCore>(0);
		QVERIFY(core);
		QStringList coreTexts;
		for (const auto &entry : core->getAllAddresses())
			coreTexts << entry.toMap().value(QStringLiteral("address")).toString();
		QCOMPARE(texts, coreTexts);
		QCOMPARE(defaultAddress, core->getDefaultAddress());
		QCOMPARE(defaultAddress.isEmpty(), defaultAt < 0);
	}

	void unwiredListNeverSearches() {
		MagicSearchList list;
		QSignalSpy search(&list, &MagicSearchList::lSearch);
		QSignalSpy done(&list, &MagicSearchList::resultsProcessed);
		list.setSearch("ann");
		QCOMPARE(search.count(), 1);
		settleContacts();
		QCOMPARE(done.count(), 0);
	}
};

KV_TEST(MagicSearchListTest)
#include "tst_MagicSearchList.moc"
