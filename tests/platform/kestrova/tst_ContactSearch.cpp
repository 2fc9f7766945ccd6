// The SDK layer's contact search: what each source finds, the merging of one contact's results, the limit, and
// the text taken as text.
#include <QTemporaryDir>
#include <QTest>
#include <set>
#include <kestrova/kestrova.hh>
#include <kestrova/sim.hh>

#include "SdkCoreFixture.hpp"
#include "TestRegistry.hpp"

using namespace kestrova;
using Source = MagicSearch::Source;

namespace {

// Counts answers only. The results are read from the search object afterwards, and the count tells
// whether there is anything new to read.
struct Answer : MagicSearchListener {
	int calls = 0;
	void onSearchResultsReceived(const std::shared_ptr<MagicSearch> &) override {
		++calls;
	}
};

// One result, as the test reads it: its contact's name or its address, and its sources.
struct Row {
	// Holds the contact's name when the result has a contact, otherwise the bare address, as
	// search() fills it in.
	std::string name;
	// Source values joined as bits: a contact also found in the call history has 1 | 2 = 3.
	int flags;
	bool operator==(const Row &other) const {
		return name == other.name && flags == other.flags;
	}
};

// QCOMPARE finds this overload through Row's namespace and prints both lists with it on a
// mismatch. It frees the text with delete[], so the copy must come from qstrdup.
char *toString(const std::vector<Row> &rows) {
	std::string text;
	for (const auto &row : rows)
		text += "(" + row.name + ", " + std::to_string(row.flags) + ") ";
	return qstrdup(text.c_str());
}

} // namespace

// Lets QVariant carry the type, which addColumn and QFETCH need. It has to stand outside any
// namespace.
Q_DECLARE_METATYPE(std::vector<Row>)

class ContactSearchTest : public QObject {
	Q_OBJECT
	QTemporaryDir mDir;
	// Built once in initTestCase and shared by all tests, which Qt Test runs in the order they are
	// declared. manyResultsEachOnce adds contacts and calls, so it has to stay behind
	// limitAndFlags, which counts exactly six contacts.
	std::shared_ptr<Core> mCore;
	std::shared_ptr<FriendList> mList;

	// Makes a contact and adds it to mList; fields left empty are not set at all. The vCard has to
	// be created before the given name, which is stored on it.
	std::shared_ptr<Friend> contact(const std::string &name,
	                                const std::string &address,
	                                const std::string &given = {},
	                                const std::string &company = {},
	                                const std::string &number = {}) {
		auto f = mCore->createFriend();
		f->createVcard(name);
		if (!given.empty()) f->getVcard()->setGivenName(given);
		if (!company.empty()) f->setOrganization(company);
		if (!address.empty()) f->setAddress(Address::parse(address));
		if (!number.empty()) f->addPhoneNumber(number);
		mList->addFriend(f);
		return f;
	}

	// Runs one search to its end and returns its rows in the order of the results. A limit of 0
	// means unlimited.
	std::vector<Row> search(const std::string &text,
	                        int sources,
	                        MagicSearch::Aggregation aggregation = MagicSearch::Aggregation::Friend,
	                        unsigned limit = 0) {
		auto search = mCore->createMagicSearch();
		search->setLimitedSearch(limit > 0);
		if (limit > 0) search->setSearchLimit(limit);
		auto answer = std::make_shared<Answer>();
		search->addListener(answer);
		search->getContactsListAsync(text, "", sources, aggregation);
		// The answer arrives through the core's loop, so it needs turning. Ten turns at most keep
		// a search that never answers from hanging the test.
		for (int i = 0; i < 10 && answer->calls == 0; ++i)
			mCore->iterate();
		std::vector<Row> rows;
		// Rows are read only after exactly one answer.
		if (answer->calls != 1) return rows;
		for (const auto &result : search->getLastSearch()) {
			auto f = result->getFriend();
			rows.push_back({f ? f->getName() : result->getAddress()->asStringUriOnly(), result->getSourceFlags()});
		}
		search->removeListener(answer);
		return rows;
	}

private slots:
	void initTestCase() {
		sim::Clock::setManual(true);
		mCore = kvtest::startChatCore(mDir.path(), mDir.path() + "/rc");
		mCore->iterate();
		mList = mCore->createFriendList();
		mList->setDisplayName("app_friends");
		mCore->addFriendList(mList);
		// Found by its given name alone: neither its full name nor its address holds the text.
		contact("Dr. Lee", "sip:lee@x.org", "Ann");
		contact("Zoe Roy", "sip:zoe@x.org", {}, "Annex");
		// The name does not hold "ann" but the address does, in "hannah"; the contact before it is
		// found by its company, "Annex".
		contact("Max Moe", "sip:hannah@x.org");
		contact("Tom Orr", "sip:tom@x.org", {}, {}, "+33612345678");
		contact("Élodie Brun", "sip:elodie@x.org");
		auto bob = contact("Bob Starr", "sip:bob@x.org");
		bob->setStarred(true);
		// carol called twice must give one row, and bob, who is also a contact, gives the merge
		// something to join.
		for (const char *remote : {"sip:carol@x.org", "sip:carol@x.org", "sip:bob@x.org"}) {
			sim::CallLogSpec log;
			log.remote = remote;
			sim::addCallLog(mCore, log);
		}
		auto params = mCore->createConferenceParams(nullptr);
		params->enableChat(true);
		params->enableGroup(false);
		params->getChatParams()->setBackend(ChatRoom::Backend::Basic);
		QVERIFY(mCore->createChatRoom(params, {Address::parse("sip:dave@x.org")}));
		// A group, on the conference server at an address of its own.
		auto group = mCore->createConferenceParams(nullptr);
		group->enableChat(true);
		group->enableGroup(true);
		group->setSubject("Team");
		group->getChatParams()->setBackend(ChatRoom::Backend::ConferenceServer);
		auto team = mCore->createChatRoom(group, {Address::parse("sip:eve@x.org")});
		QVERIFY(team);
		// The row "a group's own address" searches for "conference" and expects nothing. That
		// means something only if the group's address really holds the word.
		QVERIFY(team->getPeerAddress()->getDomain().find("conference") == 0);
		// The flag picks the kind of directory: true is the one found as LDAP in the rows below,
		// false the one found as CardDAV.
		sim::addRemoteContactDirectory(mCore, true, {{"Lara Ldap", "sip:lara@corp.x.org"}});
		sim::addRemoteContactDirectory(mCore, false, {{"Carl Card", "sip:carl@book.x.org"}});
		mCore->iterate();
	}

	void sources_data() {
		QTest::addColumn<QString>("text");
		QTest::addColumn<int>("sources");
		QTest::addColumn<std::vector<Row>>("expected");
		const int friends = int(Source::Friends);
		// The comparison is of vectors, so the order counts too: the three come in the order in
		// which they were added.
		QTest::newRow("given name, company, address")
		    << "ann" << friends << std::vector<Row>{{"Dr. Lee", 1}, {"Zoe Roy", 1}, {"Max Moe", 1}};
		QTest::newRow("any case") << "ZOE R" << friends << std::vector<Row>{{"Zoe Roy", 1}};
		// Matches inside the number, not only at its start: +33612345678 holds 3, 6, 1 from its
		// second digit on.
		QTest::newRow("number") << "361" << friends << std::vector<Row>{{"Tom Orr", 1}};
		QTest::newRow("letters beyond ASCII, folded") << "ÉLODIE" << friends << std::vector<Row>{{"Élodie Brun", 1}};
		QTest::newRow("plain text in a name beyond ASCII") << "BRUN" << friends << std::vector<Row>{{"Élodie Brun", 1}};
		QTest::newRow("without its accents") << "elodie b" << friends << std::vector<Row>{{"Élodie Brun", 1}};
		// Accents are dropped from the typed text as well as from the names, so "zoë róy" and "Zoe
		// Roy" meet as "zoe roy".
		QTest::newRow("accents where the name has none") << "zoë róy" << friends << std::vector<Row>{{"Zoe Roy", 1}};
		QTest::newRow("favourites only") << "" << int(Source::FavoriteFriends) << std::vector<Row>{{"Bob Starr", 32}};
		QTest::newRow("call history, once per address")
		    << "carol" << int(Source::CallLogs) << std::vector<Row>{{"sip:carol@x.org", 2}};
		QTest::newRow("conversations") << "dave" << int(Source::ChatRooms) << std::vector<Row>{{"sip:dave@x.org", 8}};
		// A group gives its participants, never its own address on the conference server.
		QTest::newRow("a group's participant")
		    << "eve" << int(Source::ChatRooms) << std::vector<Row>{{"sip:eve@x.org", 8}};
		QTest::newRow("a group's own address") << "conference" << int(Source::ChatRooms) << std::vector<Row>{};
		QTest::newRow("typed address") << "bob@x.org" << int(Source::Request)
		                               << std::vector<Row>{{"sip:bob@x.org", 16}};
		QTest::newRow("LDAP directory") << "lara" << int(Source::LdapServers) << std::vector<Row>{{"Lara Ldap", 4}};
		QTest::newRow("CardDAV directory")
		    << "carl" << int(Source::RemoteCardDAV) << std::vector<Row>{{"Carl Card", 128}};
		// The same text finds Lara in the LDAP row, so finding nothing here shows that the source
		// flag keeps the directories apart.
		QTest::newRow("directories apart") << "lara" << int(Source::RemoteCardDAV) << std::vector<Row>{};
		// One row under the contact's name, with flags 1 + 2 + 16 = 19, instead of one row for
		// each source.
		QTest::newRow("contact and its history merged")
		    << "bob" << (friends | int(Source::CallLogs) | int(Source::Request))
		    << std::vector<Row>{{"Bob Starr", 1 | 2 | 16}};
		// The text is data: no pattern, no wildcard.
		QTest::newRow("pattern characters") << ".*" << friends << std::vector<Row>{};
		// Taken as patterns, ".*" and "%" would match every contact; taken as text, neither occurs
		// in any of them.
		QTest::newRow("wildcard characters") << "%" << friends << std::vector<Row>{};
		QTest::newRow("quote") << "' OR 1=1 --" << friends << std::vector<Row>{};
	}
	void sources() {
		QFETCH(QString, text);
		QFETCH(int, sources);
		QFETCH(std::vector<Row>, expected);
		QCOMPARE(search(text.toStdString(), sources), expected);
	}

	void withoutAggregationEachSourceCounts() {
		const int sources = int(Source::Friends) | int(Source::CallLogs);
		// The history's result is not tied to the contact here, so it shows the bare address, and
		// each row keeps the flag of its own source.
		QCOMPARE(search("bob", sources, MagicSearch::Aggregation::None),
		         (std::vector<Row>{{"Bob Starr", 1}, {"sip:bob@x.org", 2}}));
	}

	void limitAndFlags() {
		// A limited search stops at its limit; the limit stays when it is lifted.
		auto search = mCore->createMagicSearch();
		// 30 is the limit of a new search, before anything was set.
		QCOMPARE(search->getSearchLimit(), 30u);
		search->setSearchLimit(2);
		search->setLimitedSearch(false);
		QCOMPARE(search->getSearchLimit(), 2u);
		// `this->` is needed because the local variable `search` hides the helper of that name.
		QCOMPARE(this->search("", int(Source::Friends), MagicSearch::Aggregation::Friend, 2).size(), size_t(2));
		// The six contacts that initTestCase added, which also shows that the limit of 2 above was
		// a real cut.
		QCOMPARE(this->search("", int(Source::Friends)).size(), size_t(6));

		// Made by hand without contact or address, to check the flags alone: 2 | 16 holds both
		// bits, and the bit for friends must read as unset.
		const SearchResult result(nullptr, nullptr, int(Source::CallLogs) | int(Source::Request), "+331");
		QVERIFY(result.hasSourceFlag(Source::CallLogs));
		QVERIFY(result.hasSourceFlag(Source::Request));
		QVERIFY(!result.hasSourceFlag(Source::Friends));
		QCOMPARE(result.getPhoneNumber(), std::string("+331"));
	}

	// Taken, the last results are the listener's alone: the search answers none until its next results.
	void lastResultsTaken() {
		auto search = mCore->createMagicSearch();
		auto answer = std::make_shared<Answer>();
		search->addListener(answer);
		const auto run = [&](const std::string &text) {
			// The listener serves several searches, so a new answer is seen as a rise over the
			// count before the call, not as a count above 0.
			const int before = answer->calls;
			search->getContactsListAsync(text, "", int(Source::Friends), MagicSearch::Aggregation::Friend);
			for (int i = 0; i < 10 && answer->calls == before; ++i)
				mCore->iterate();
		};
		const auto names = [](const std::list<std::shared_ptr<SearchResult>> &results) {
			std::vector<std::string> out;
			for (const auto &result : results)
				out.push_back(result->getFriend() ? result->getFriend()->getName() : std::string());
			return out;
		};
		run("o");
		// Copies the names before the results are taken, as there is nothing left to compare with
		// afterwards.
		const auto held = names(search->getLastSearch());
		// With a single result, a take that handed over only the first would pass unnoticed.
		QVERIFY(held.size() > 1);
		QCOMPARE(names(search->takeLastSearch()), held);
		QVERIFY(search->getLastSearch().empty());
		QVERIFY(search->takeLastSearch().empty());
		run("bob");
		QCOMPARE(search->getLastSearch().size(), size_t(1));
		QCOMPARE(search->takeLastSearch().front()->getFriend()->getName(), std::string("Bob Starr"));
		// Asked again before the loop's next turn: one answer, the newer search's (an older one answering under
		// the newer one's name would show its rows for the newer text).
		const int before = answer->calls;
		search->getContactsListAsync("o", "", int(Source::Friends), MagicSearch::Aggregation::Friend);
		search->getContactsListAsync("bob", "", int(Source::Friends), MagicSearch::Aggregation::Friend);
		// All ten turns run, without stopping at the first answer, so that a late second answer
		// from the older search would be counted.
		for (int i = 0; i < 10; ++i)
			mCore->iterate();
		QCOMPARE(answer->calls, before + 1);
		QCOMPARE(names(search->takeLastSearch()), std::vector<std::string>{"Bob Starr"});
		search->removeListener(answer);
	}

	// More results than there are contacts (the history on top): every address once. Merged, two contacts of one
	// list at one address stay two, the history joining the first; the copy of one in another list (a directory's
	// cache) joins it. Apart, each is a result.
	void manyResultsEachOnce() {
		// 40 calls over 20 addresses, many0 to many19, so each address is in the history twice.
		for (int i = 0; i < 40; ++i) {
			sim::CallLogSpec log;
			log.remote = "sip:many" + std::to_string(i % 20) + "@y.org";
			sim::addCallLog(mCore, log);
		}
		contact("Many Twin A", "sip:many3@y.org");
		contact("Many Twin B", "sip:many3@y.org");
		auto other = mCore->createFriendList();
		other->setDisplayName("copies");
		mCore->addFriendList(other);
		auto copy = mCore->createFriend();
		copy->createVcard("Many Copy");
		copy->setAddress(Address::parse("sip:many3@y.org"));
		other->addFriend(copy);
		mCore->iterate();
		const int sources = int(Source::Friends) | int(Source::CallLogs);
		const auto merged = search("many", sources);
		// The 20 addresses less many3 leave 19 bare rows, and the two twins at many3 make 21. The
		// copy adds none.
		QCOMPARE(merged.size(), size_t(21));
		QCOMPARE(merged.at(0), (Row{"Many Twin A", 1 | 2}));
		QCOMPARE(merged.at(1), (Row{"Many Twin B", 1}));
		std::set<std::string> names;
		for (const auto &row : merged)
			names.insert(row.name);
		// A set drops repeats, so equal sizes mean that no name or address came twice.
		QCOMPARE(names.size(), merged.size());
		QVERIFY(!names.count("sip:many3@y.org"));
		QVERIFY(!names.count("Many Copy"));
		const auto apart = search("many", sources, MagicSearch::Aggregation::None);
		// Three contacts, the copy now among them, and 20 addresses from the history, many3
		// included, since nothing is joined.
		QCOMPARE(apart.size(), size_t(23));
		QCOMPARE(apart.at(0), (Row{"Many Twin A", 1}));
		QCOMPARE(apart.at(1), (Row{"Many Twin B", 1}));
		QCOMPARE(apart.at(2), (Row{"Many Copy", 1}));
	}
};

KV_TEST_WITHOUT_APP(ContactSearchTest)
#include "tst_ContactSearch.moc"
