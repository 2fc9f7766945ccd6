// The contact search on the SDK thread: the sources it asks the SDK for, its limit, and what it does with the
// results once its owner heard them (the address cache, the copy of LDAP contacts).
#include <QSignalSpy>
#include <QTest>
#include <kestrova/sim.hh>

#include "MessageCapture.hpp"
#include "TestRegistry.hpp"
#include "core/friend/FriendFixture.hpp"
#include "model/friend/FriendsManager.hpp"
#include "model/search/MagicSearchModel.hpp"
#include "tool/Utils.hpp"

using namespace kvtest;
namespace sim = kestrova::sim;
using Aggregation = KestrovaEnums::MagicSearchAggregation;

namespace {

// A search model of the core, on the SDK thread, with what its emissions and the core owner's news of created
// contacts were.
struct Search {
	std::shared_ptr<MagicSearchModel> model;
	int created = 0;
	std::vector<int> maxResults;
	// At the emission: whether "ldap_friends" already held each result's contact.
	std::vector<bool> copiedBeforeHeard;
	// The results of each emission, and what the SDK's search still held once the owner heard them.
	std::vector<size_t> heard;
	std::vector<size_t> heldAfter;

	Search() {
		onSdk([this] {
			auto search = sdk()->createMagicSearch();
			model = Utils::makeQObject_ptr<MagicSearchModel>(search);
			model->setSelf(model);
			QObject::connect(CoreModel::instance().get(), &CoreModel::friendCreated, model.get(),
			                 [this] { ++created; });
			QObject::connect(model.get(), &MagicSearchModel::maxResultsChanged, model.get(),
			                 [this](int max) { maxResults.push_back(max); });
			QObject::connect(model.get(), &MagicSearchModel::searchResultsReceived, model.get(),
			                 [this](const std::list<std::shared_ptr<kestrova::SearchResult>> &results) {
				                 for (const auto &r : results)
					                 copiedBeforeHeard.push_back(ToolModel::friendIsInFriendList(
					                     ToolModel::getLdapFriendList(), r->getFriend()));
				                 heard.push_back(results.size());
				                 heldAfter.push_back(model->getMonitor()->getLastSearch().size());
			                 });
		});
	}
	~Search() {
		onSdk([this] {
			emit model->removeListener();
			model.reset();
		});
	}
	// Searches and lets the SDK answer; what the SDK was asked.
	std::pair<std::string, int> run(const QString &text, int sources, int max = -1) {
		return onSdk([this, text, sources, max] {
			model->search(text, sources, Aggregation::Friend, max);
			sdk()->iterate();
			return sim::lastContactSearch(sdk());
		});
	}
};

} // namespace

class MagicSearchModelTest : public QObject {
	Q_OBJECT

private slots:
	void initTestCase() {
		startContactsCore();
	}
	void cleanup() {
		onSdk([] {
			removeAllContacts();
			SettingsModel::instance()->setSyncLdapContacts(false);
			SettingsModel::instance()->setCardDAVMinCharResearch(0);
		});
		settleContacts();
	}

	void sourcesAskedFor_data() {
		QTest::addColumn<QString>("filter");
		QTest::addColumn<int>("sources");
		QTest::addColumn<bool>("syncLdap");
		QTest::addColumn<int>("cardDavMinimum");
		QTest::addColumn<QString>("sentText");
		QTest::addColumn<int>("sentSources");
		QTest::newRow("everything, LDAP not synchronised") << "*" << 5 << false << 0 << "" << 1;
		QTest::newRow("empty, LDAP synchronised, CardDAV minimum") << "" << 133 << true << 3 << "" << 5;
		QTest::newRow("shorter than the CardDAV minimum") << "ab" << 128 << false << 3 << "ab" << 0;
		QTest::newRow("as long as the CardDAV minimum") << "abc" << 128 << false << 3 << "abc" << 128;
		QTest::newRow("everything, CardDAV minimum of one") << "*" << 128 << false << 1 << "" << 0;
		QTest::newRow("two asterisks are text") << "**" << 5 << false << 0 << "**" << 5;
		QTest::newRow("spaces are text") << "  " << 5 << false << 0 << "  " << 5;
		QTest::newRow("text, LDAP not synchronised") << "ann" << 5 << false << 0 << "ann" << 5;
	}
	void sourcesAskedFor() {
		QFETCH(QString, filter);
		QFETCH(int, sources);
		QFETCH(bool, syncLdap);
		QFETCH(int, cardDavMinimum);
		QFETCH(QString, sentText);
		QFETCH(int, sentSources);
		onSdk([syncLdap, cardDavMinimum] {
			SettingsModel::instance()->setSyncLdapContacts(syncLdap);
			SettingsModel::instance()->setCardDAVMinCharResearch(cardDavMinimum);
		});
		Search search;
		const auto sent = search.run(filter, sources);
		QCOMPARE(QString::fromStdString(sent.first), sentText);
		QCOMPARE(sent.second, sentSources);
		QCOMPARE(onSdk([&search] { return search.model->getFilter(); }), filter);
	}

	// What the user typed reaches the debug log only.
	void searchTextOnlyInTheDebugLog() {
		Search search;
		MessageCapture capture;
		search.run("needle-7Qx", 1);
		QCOMPARE(capture.countContaining(QtDebugMsg, "needle-7Qx"), 1);
		for (QtMsgType type : {QtInfoMsg, QtWarningMsg, QtCriticalMsg})
			QCOMPARE(capture.countContaining(type, "needle-7Qx"), 0);
	}

	void maximumOnlyAnnouncedWhenItChanges() {
		Search search;
		onSdk([&search] {
			for (int max : {50, 50, -1, -1})
				search.model->setMaxResults(max);
		});
		QCOMPARE(search.maxResults, (std::vector<int>{50, -1}));
		// The SDK keeps the number once the limit is lifted, and honours it while set.
		onSdk([] {
			for (int i = 0; i < 4; ++i)
				addStoredContact("Limit " + std::to_string(i), "sip:limit" + std::to_string(i) + "@x.org");
		});
		onSdk([&search] {
			search.model->search("limit", 1, Aggregation::Friend, 3);
			sdk()->iterate();
		});
		QCOMPARE(search.heard, (std::vector<size_t>{3}));
	}

	// The owner is handed the results; the search holds none of them once it heard them (thousands of them for
	// a whole contact list), until the next results.
	void resultsHandedToTheOwner() {
		onSdk([] {
			for (int i = 0; i < 5; ++i)
				addStoredContact("Handed " + std::to_string(i), "sip:handed" + std::to_string(i) + "@x.org");
		});
		Search search;
		search.run(QStringLiteral("handed"), 1);
		search.run(QStringLiteral("handed 3"), 1);
		QCOMPARE(search.heard, (std::vector<size_t>{5, 1}));
		QCOMPARE(search.heldAfter, (std::vector<size_t>{0, 0}));
	}

	void ldapContactsCopiedAfterTheOwnerHeardThem() {
		onSdk([] {
			sim::addRemoteContactDirectory(sdk(), true, {{"Lara Ldap", "sip:lara@corp.x.org"}});
			addStoredContact("Ann Stored", "sip:ann@corp.x.org");
			sim::addRemoteContactDirectory(sdk(), true, {{"Ann Directory", "sip:ann@corp.x.org"}});
		});
		Search search;
		search.run("lara", 4);
		QCOMPARE(search.copiedBeforeHeard, std::vector<bool>{false});
		QCOMPARE(search.created, 1);
		const bool copied = onSdk([] {
			auto lara =
			    ToolModel::getLdapFriendList()->findFriendByAddress(kestrova::Address::parse("sip:lara@corp.x.org"));
			auto cache = FriendsManager::instance();
			// The copy is a created contact: the cache no longer counts it unknown.
			return lara && lara->getName() == "Lara Ldap" && !cache->isInUnknownFriends("sip:lara@corp.x.org");
		});
		QVERIFY(copied);

		// The stored contact and the directory entry at its address are one result, with both flags: the user's
		// own contact stays where it is.
		search.run("ann", 1 | 4);
		QCOMPARE(search.created, 1);
		const bool kept = onSdk([] {
			auto address = kestrova::Address::parse("sip:ann@corp.x.org");
			auto cache = FriendsManager::instance();
			// Found by the core at its address, not held a second time as a search's result.
			auto found = ToolModel::findFriendByAddress(address);
			return !ToolModel::getLdapFriendList()->findFriendByAddress(address) &&
			       !cache->isInUnknownFriends("sip:ann@corp.x.org") && found && found->getName() == "Ann Stored";
		});
		QVERIFY(kept);
	}

	void ldapContactReplacesTheOneAtItsAddress() {
		auto old = onSdk([] {
			auto f = sdk()->createFriend();
			f->createVcard("Old Entry");
			f->setAddress(kestrova::Address::parse("sip:rita@corp.x.org"));
			ToolModel::getLdapFriendList()->addFriend(f);
			sim::addRemoteContactDirectory(sdk(), true, {{"Rita Ldap", "sip:rita@corp.x.org"}});
			return f;
		});
		Search search;
		search.run("rita", 4);
		QCOMPARE(search.created, 0);
		const std::string name = onSdk([old] {
			auto list = ToolModel::getLdapFriendList();
			auto now = list->findFriendByAddress(kestrova::Address::parse("sip:rita@corp.x.org"));
			return ToolModel::friendIsInFriendList(list, old) || !now ? std::string() : now->getName();
		});
		QCOMPARE(name, std::string("Rita Ldap"));
	}
};

KV_TEST(MagicSearchModelTest)
#include "tst_MagicSearchModel.moc"
