// The contacts of the SDK layer in the core's database: back after a restart (also after a kill), in order and
// with their flags and device levels; writes the database refuses leave the contact as the database holds it;
// removals by the contact's own row, whatever the shape of its key; a stored card that no longer reads is kept,
// skipped and told once.
#include <QTemporaryDir>
#include <QTest>
#include <kestrova/kestrova.hh>
#include <kestrova/sim.hh>
#include <sqlite3.h>

#include "SdkCoreFixture.hpp"
#include "TestRegistry.hpp"
#include "WarningRecorder.hpp"

using namespace kestrova;

namespace {

// Asks for the list first and makes one only when none has that name, so a second call for the
// same name in a test gives the same list instead of a twin. The name is set before the list joins
// the core, so the list joins under the name that later look-ups use.
std::shared_ptr<FriendList> listNamed(const std::shared_ptr<Core> &core, const std::string &name) {
	if (auto list = core->getFriendListByName(name)) return list;
	auto list = core->createFriendList();
	list->setDisplayName(name);
	core->addFriendList(list);
	return list;
}

// Builds a contact that is in no list yet, so a test can still shape it before addFriend writes
// it. The card is created here, which lets callers use getVcard() at once, for example to set a
// job title.
std::shared_ptr<Friend>
contact(const std::shared_ptr<Core> &core, const std::string &name, const std::string &address) {
	auto f = core->createFriend();
	f->createVcard(name);
	f->setName(name);
	// An empty address gives a contact with no address, as the removal test needs. Otherwise the
	// address is added and then made the default. Both calls name the same address, so the contact
	// ends up with it once.
	if (!address.empty()) {
		f->addAddress(Address::parse(address));
		f->setAddress(Address::parse(address));
	}
	return f;
}

// One line per contact: list, name, job, photo, addresses, numbers with labels, favourite flag, device level.
QStringList describe(const std::shared_ptr<Core> &core) {
	QStringList out;
	for (const auto &list : core->getFriendsLists())
		for (const auto &f : list->getFriends()) {
			QStringList parts{QString::fromStdString(list->getDisplayName()), QString::fromStdString(f->getName())};
			// A contact with no card shows "-" as its job, which keeps it apart from one whose
			// card has an empty job title.
			auto card = f->getVcard();
			parts << QString::fromStdString(card ? card->getJobTitle() : "-") << QString::fromStdString(f->getPhoto());
			for (const auto &address : f->getAddresses())
				parts << QString::fromStdString(address->asStringUriOnly());
			// The label follows a slash even when it is empty, so "+331" without a label reads
			// "+331/". A contact without numbers adds no field at all, and the count of fields
			// varies with the contact.
			for (const auto &number : f->getPhoneNumbersWithLabel())
				parts << QString::fromStdString(number->getPhoneNumber() + "/" + number->getLabel());
			parts << (f->getStarred() ? "starred" : "plain") << QString::number(int(f->getSecurityLevel()));
			out << parts.join('|');
		}
	return out;
}

} // namespace

// Most tests here run one core in an inner scope, end it, and start a second one on the same
// folder. The scope matters: it releases the first core and the contacts and lists taken from it
// before the database is opened again. What the second core must show is kept outside the scope.
class ContactStorageTest : public QObject {
	Q_OBJECT
	QTemporaryDir mDir;
	// Numbers the folders. It grows only in init(), so every start() within one test sees the same
	// value and therefore the same files.
	int mFolders = 0;
	QString mFolder;

	// Called twice in one test, this is a restart: folder and configuration path are the same both
	// times. For the third case the configuration path is "case-3/data/../rc-3", beside the data
	// folder and not in it. The one iterate() lets the work queued by the start run before the
	// test goes on.
	std::shared_ptr<Core> start() {
		auto core = kvtest::startChatCore(mFolder, mFolder + "/../rc-" + QString::number(mFolders));
		core->iterate();
		return core;
	}

private slots:
	// Qt Test calls this before each test function and again before each of its data rows, so no
	// row finds contacts that another one stored.
	void init() {
		mFolder = mDir.path() + "/case-" + QString::number(++mFolders) + "/data";
	}

	void contactsComeBack_data() {
		QTest::addColumn<bool>("killed");
		QTest::newRow("stopped") << false;
		QTest::newRow("killed after the last write") << true;
	}
	void contactsComeBack() {
		QFETCH(bool, killed);
		// Declared outside the scope because it must outlive the first core.
		QStringList before;
		{
			auto core = start();
			auto app = listNamed(core, "app_friends");
			auto other = listNamed(core, "book");
			// The list has already joined the core when its type changes, so the type must be
			// written by this change and not only when the list is added.
			other->setType(FriendList::Type::CardDav);

			auto ann = contact(core, "Ann", "sip:ann@x.org");
			QCOMPARE(app->addFriend(ann), FriendList::Status::Ok);
			// Set after Ann joined her list, so the star has to reach the database by a write of
			// its own.
			ann->setStarred(true);

			// Semicolon, comma, backslash and quote have a meaning of their own in vCard text, so
			// this name comes back whole only if writing escapes it and reading undoes that.
			auto bob = contact(core, "Bob; Jr, \\ \"B\"", "sip:bob@x.org");
			// Bob is edited as one batch before he is in a list. done() returns 0 here although
			// there is no row of his to write yet.
			bob->edit();
			bob->addPhoneNumberWithLabel(Factory::get()->createFriendPhoneNumber("+33 1 23", "work"));
			bob->addPhoneNumber("555");
			// The line break must stay inside the title and not end the property in the stored
			// card.
			bob->getVcard()->setJobTitle("Engineer\nnight shift");
			QCOMPARE(bob->done(), 0);
			QCOMPARE(app->addFriend(bob), FriendList::Status::Ok);

			auto carl = contact(core, "Çarl 😀", "sip:carl@x.org");
			carl->setPhoto("file:///avatars/carl.png");
			carl->addAddress(Address::parse("sip:carl@work.x.org"));
			QCOMPARE(other->addFriend(carl), FriendList::Status::Ok);
			// Levels are given per address, so both of Carl's addresses get one. After the restart
			// the level of the first address is asked for on its own.
			sim::setFriendSecurityLevel(carl, "sip:carl@x.org", SecurityLevel::EndToEndEncryptedAndVerified);
			sim::setFriendSecurityLevel(carl, "sip:carl@work.x.org", SecurityLevel::EndToEndEncryptedAndVerified);

			// A change after it joined its list is written too.
			auto dan = contact(core, "Dan", "sip:dan@x.org");
			QCOMPARE(app->addFriend(dan), FriendList::Status::Ok);
			dan->setName("Daniel");

			before = describe(core);
			// Guards the comparison after the restart: two empty descriptions would be equal as
			// well.
			QCOMPARE(before.size(), 4);
			// The kill takes the place of stop(), so the next start finds just what the single
			// writes had already put into the database.
			if (killed) sim::killDatabase(core);
			else core->stop();
		}
		auto core = start();
		QCOMPARE(describe(core), before);
		auto book = core->getFriendListByName("book");
		QVERIFY(book);
		QCOMPARE(book->getType(), FriendList::Type::CardDav);
		// Looked up by the second address, which shows that the additional address was read back
		// and can be searched, not only the default one.
		auto carl = book->findFriendByAddress(Address::parse("sip:carl@work.x.org"));
		QVERIFY(carl);
		QCOMPARE(carl->getSecurityLevelForAddress(Address::parse("sip:carl@x.org")),
		         SecurityLevel::EndToEndEncryptedAndVerified);
		core->stop();
	}

	// The stored contacts are read at their first use after a start, whatever asks first: the same contacts in
	// the same order, before a list added since, with the devices they were stored with (replaced, not joined).
	void storedContactsAtFirstUse_data() {
		QTest::addColumn<QString>("first");
		// Each text is both the row's name and the value the test branches on. "the lists" has no
		// branch of its own: it falls through to describe(), which is then the first to ask for
		// the contacts.
		for (const char *first :
		     {"the lists", "a list by its name", "a contact by its address", "a list added", "their presence",
		      "their devices replaced"})
			QTest::newRow(first) << QString(first);
	}
	void storedContactsAtFirstUse() {
		QFETCH(QString, first);
		// One of the demo parties that report a presence. The row about presence needs a stored
		// contact that gets an answer, with Ann as the one that gets none.
		const std::string busyAddress = "sip:busy@sip.kestrova.example";
		QStringList before;
		{
			auto core = start();
			auto app = listNamed(core, "app_friends");
			auto book = listNamed(core, "book");
			QCOMPARE(app->addFriend(contact(core, "Ann", "sip:ann@x.org")), FriendList::Status::Ok);
			QCOMPARE(app->addFriend(contact(core, "Busy", busyAddress)), FriendList::Status::Ok);
			auto carl = contact(core, "Carl", "sip:carl@x.org");
			carl->addAddress(Address::parse("sip:carl@work.x.org"));
			QCOMPARE(book->addFriend(carl), FriendList::Status::Ok);
			// Only the default address gets a device here. The row that replaces devices relies on
			// this: it scripts that one address and then expects a single device in all.
			sim::setFriendSecurityLevel(carl, "sip:carl@x.org", SecurityLevel::EndToEndEncryptedAndVerified);
			before = describe(core);
			QCOMPARE(before.size(), 3);
			core->stop();
		}
		auto core = start();
		// Calling this is itself a use of the lists, so each branch calls it only after the access
		// it is about.
		const auto names = [&core]() {
			QStringList out;
			for (const auto &list : core->getFriendsLists())
				out << QString::fromStdString(list->getDisplayName());
			return out;
		};
		if (first == "a list by its name") {
			auto book = core->getFriendListByName("book");
			QVERIFY(book);
			// The list must come with its contact, not as an empty shell whose contacts follow
			// later.
			QCOMPARE(book->getFriends().size(), size_t(1));
		} else if (first == "a contact by its address") {
			auto carl = core->findFriend(Address::parse("sip:carl@work.x.org"));
			QVERIFY(carl);
			QCOMPARE(carl->getName(), std::string("Carl"));
		} else if (first == "a list added") {
			// The new list has to come after the two stored ones, although they had not been asked
			// for when the test reached this point. It holds no contact, so describe() still
			// equals the earlier result below.
			listNamed(core, "new");
			QCOMPARE(names(), (QStringList{"app_friends", "book", "new"}));
		} else if (first == "their presence") {
			// Nothing has asked for a list or a contact yet: switching the subscription on must by
			// itself bring in the stored contacts that are to be followed.
			core->enableFriendListSubscription(true);
			core->iterate();
			core->iterate();
			auto busy = core->findFriend(Address::parse(busyAddress));
			QVERIFY(busy);
			auto model = busy->getPresenceModel();
			QVERIFY(model);
			QVERIFY(model->getActivity());
			QCOMPARE(int(model->getActivity()->getType()), int(PresenceActivity::Type::Busy));
			QVERIFY(!core->findFriend(Address::parse("sip:ann@x.org"))->getPresenceModel());
		} else if (first == "their devices replaced") {
			// Scripting devices is the first access here. If the stored device were read
			// afterwards and joined to the new one, Carl would have two devices; he must have only
			// "phone", with its level.
			sim::setRemoteDevices(core, "sip:carl@x.org", {{"phone", "sip:carl@x.org;gr=urn:uuid:1", SecurityLevel::None}});
			auto carl = core->findFriend(Address::parse("sip:carl@x.org"));
			QVERIFY(carl);
			const auto devices = carl->getDevices();
			QCOMPARE(devices.size(), size_t(1));
			QCOMPARE(devices.front()->getDisplayName(), std::string("phone"));
			QCOMPARE(carl->getSecurityLevel(), SecurityLevel::None);
			// Leaves early because Carl's devices are no longer the stored ones, so the comparison
			// with the earlier description does not apply.
			core->stop();
			return;
		}
		QCOMPARE(describe(core), before);
		if (first != "a list added") QCOMPARE(names(), (QStringList{"app_friends", "book"}));
		core->stop();
	}

	// A contact read back is searched by its card's names before anything asked for its card, and its card then
	// gives them.
	void cardNamesSearchedAfterRestart_data() {
		QTest::addColumn<QString>("text");
		QTest::addColumn<bool>("found");
		QTest::newRow("given name") << "ann" << true;
		QTest::newRow("family name") << "LEE" << true;
		QTest::newRow("job title is not searched") << "engineer" << false;
	}
	void cardNamesSearchedAfterRestart() {
		QFETCH(QString, text);
		QFETCH(bool, found);
		{
			auto core = start();
			// The full name and the address contain neither "ann" nor "lee", so a hit for these
			// texts can come only from the given and family names in the card.
			auto f = contact(core, "Dr. X", "sip:doc@x.org");
			auto card = f->getVcard();
			card->setGivenName("Ann");
			card->setFamilyName("Lee");
			card->setJobTitle("Engineer");
			QCOMPARE(listNamed(core, "app_friends")->addFriend(f), FriendList::Status::Ok);
			core->stop();
		}
		auto core = start();
		// Counts the answers only. The results are read from the search object afterwards.
		struct Answer : MagicSearchListener {
			int calls = 0;
			void onSearchResultsReceived(const std::shared_ptr<MagicSearch> &) override {
				++calls;
			}
		};
		// The search runs before the test touches the contact or its card in this core. Asking for
		// the card first would hide a search that works only on cards already read.
		auto search = core->createMagicSearch();
		auto answer = std::make_shared<Answer>();
		search->addListener(answer);
		search->getContactsListAsync(text.toStdString(), "", int(MagicSearch::Source::Friends),
		                             MagicSearch::Aggregation::Friend);
		// Stops at the first answer. The limit of ten turns a missing answer into a failed
		// comparison below instead of an endless loop.
		for (int i = 0; i < 10 && answer->calls == 0; ++i)
			core->iterate();
		QCOMPARE(answer->calls, 1);
		std::vector<std::string> names;
		for (const auto &result : search->getLastSearch())
			if (auto f = result->getFriend()) names.push_back(f->getName());
		// The row "LEE" expects the contact too, so letter case does not count in the match.
		QCOMPARE(names, found ? std::vector<std::string>{"Dr. X"} : std::vector<std::string>{});
		search->removeListener(answer);
		auto f = core->getFriendListByName("app_friends")->findFriendByAddress(Address::parse("sip:doc@x.org"));
		QVERIFY(f);
		auto card = f->getVcard();
		QVERIFY(card);
		// Asking twice must give the same card object, not a fresh one read from the stored text
		// each time.
		QCOMPARE(f->getVcard(), card);
		QCOMPARE(card->getGivenName(), std::string("Ann"));
		QCOMPARE(card->getFamilyName(), std::string("Lee"));
		QCOMPARE(card->getFullName(), std::string("Dr. X"));
		core->stop();
	}

	// Every write the database refuses is told to its caller, and the contact stays as the database holds it.
	void refusedWrites_data() {
		// The enum travels through the data table as an int and is cast back where the fault is
		// set.
		QTest::addColumn<int>("fault");
		QTest::newRow("read-only file") << int(sim::DatabaseFault::ReadOnly);
		QTest::newRow("failing writes") << int(sim::DatabaseFault::FailingWrites);
	}
	void refusedWrites() {
		QFETCH(int, fault);
		QStringList stored;
		{
			auto core = start();
			auto app = listNamed(core, "app_friends");
			auto ann = contact(core, "Ann", "sip:ann@x.org");
			QCOMPARE(app->addFriend(ann), FriendList::Status::Ok);
			// Taken after Ann is written and before the fault is set, so it is the state that
			// every refused write must leave behind.
			stored = describe(core);

			sim::setDatabaseFault(core, sim::DatabaseFault(fault));
			auto bob = contact(core, "Bob", "sip:bob@x.org");
			QCOMPARE(app->addFriend(bob), FriendList::Status::StorageFailed);
			// A refused contact must not stay attached to the list. Otherwise the second addFriend
			// of the same object, once the fault is gone, could not return Ok.
			QVERIFY(!bob->getFriendList());
			QCOMPARE(app->getFriends().size(), size_t(1));

			// Two changes in one batch: when done() fails, the name and the number must both go
			// back, which the comparison with the stored description checks.
			ann->edit();
			ann->setName("Annie");
			ann->addPhoneNumber("555");
			QCOMPARE(ann->done(), -1);
			// The test reads the star back, since this call is not checked by a return value: a
			// refused star is seen by its still being off.
			ann->setStarred(true);
			QVERIFY(!ann->getStarred());
			// Both ways to remove are tried, the contact's own with -1 and the list's with a
			// status. Ann must still be in the list after both.
			QCOMPARE(ann->remove(), -1);
			QCOMPARE(app->removeFriend(ann), FriendList::Status::StorageFailed);
			QCOMPARE(describe(core), stored);

			// Once the database takes writes again, so does the list.
			sim::setDatabaseFault(core, sim::DatabaseFault::None);
			QCOMPARE(app->addFriend(bob), FriendList::Status::Ok);
			stored = describe(core);
			core->stop();
		}
		auto core = start();
		// The second core reads from the file alone, so this also shows that nothing of the
		// refused writes got there and that Bob's later one did.
		QCOMPARE(describe(core), stored);
		QCOMPARE(stored.size(), 2);
		core->stop();
	}

	// Two contacts alike (same name, same number): a removal takes the one removed, never the other.
	void removalTakesItsOwnRow() {
		{
			auto core = start();
			auto app = listNamed(core, "app_friends");
			// The job title is the one thing that tells the two contacts apart. Name and number
			// are the same, and neither has an address.
			for (const char *job : {"first", "second"}) {
				auto ann = contact(core, "Ann", "");
				ann->addPhoneNumber("+331");
				ann->getVcard()->setJobTitle(job);
				QCOMPARE(app->addFriend(ann), FriendList::Status::Ok);
			}
			// The front contact is the one added first, so the one with the title "second" must
			// remain, in memory and after the restart.
			QCOMPARE(app->getFriends().front()->remove(), 0);
			QCOMPARE(describe(core), QStringList{"app_friends|Ann|second||+331/|plain|1"});
			// Removed twice: nothing more goes.
			auto gone = core->createFriend();
			// A contact that is in no list gives NoFriend, and the remaining contact is still
			// there at the next start.
			QCOMPARE(app->removeFriend(gone), FriendList::Status::NoFriend);
			core->stop();
		}
		auto core = start();
		QCOMPARE(describe(core), QStringList{"app_friends|Ann|second||+331/|plain|1"});
		core->stop();
	}

	// A row's key as another writer made it (this version's, a UUID's, any text): the contact loaded from it writes
	// its edits, its star and its removal to that row, never to a new one.
	void rowKeysOfEveryShape_data() {
		// The shapes are ones that a conversion to a number or to bytes would change. "0a1" read
		// as a hexadecimal number and printed again would be "a1", capitals could come back as
		// small letters, and "row-7" is not hexadecimal at all. A key that comes back changed
		// would no longer name its row.
		QTest::addColumn<QByteArray>("key");
		QTest::newRow("own") << QByteArray("0f3a9c1b2d4e5f60718a");
		QTest::newRow("uuid") << QByteArray("9b2e6f0c4d1a4e8fb3c2a1d0e9f8c7b6");
		QTest::newRow("odd digits") << QByteArray("0a1");
		QTest::newRow("one digit") << QByteArray("0");
		QTest::newRow("capitals") << QByteArray("9B2E6F0C4D1A");
		QTest::newRow("longer than a uuid") << QByteArray("9b2e6f0c4d1a4e8fb3c2a1d0e9f8c7b6a");
		QTest::newRow("text") << QByteArray("row-7");
	}
	void rowKeysOfEveryShape() {
		QFETCH(QByteArray, key);
		{
			auto core = start();
			QCOMPARE(listNamed(core, "app_friends")->addFriend(contact(core, "Ann", "sip:ann@x.org")),
			         FriendList::Status::Ok);
			core->stop();
		}
		// Runs one statement over a connection of its own and returns the first column of each
		// row. An UPDATE gives no rows, so the same helper serves for changing and for reading. It
		// is called only between cores, after stop() and the end of the scope.
		const auto rows = [this](const QByteArray &sql) {
			sqlite3 *db = nullptr;
			QStringList out;
			if (sqlite3_open((mFolder + "/kestrova.db").toUtf8().constData(), &db) != SQLITE_OK) return out;
			sqlite3_stmt *statement = nullptr;
			if (sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr) == SQLITE_OK)
				while (sqlite3_step(statement) == SQLITE_ROW)
					out << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
			// SQLite accepts a null statement here, so this line also holds when the preparation
			// failed.
			sqlite3_finalize(statement);
			sqlite3_close(db);
			return out;
		};
		// There is one contact in the table, so the statement needs no condition. The keys of the
		// data rows contain no quote and can stand in the literal as they are.
		rows("UPDATE friend SET id = '" + key + "'");
		// Makes sure the key really was replaced; the checks that follow would otherwise test the
		// key the core had made.
		QCOMPARE(rows("SELECT id FROM friend"), QStringList{QString::fromLatin1(key)});
		{
			auto core = start();
			auto ann = core->getFriendListByName("app_friends")->getFriends().front();
			ann->setName("Anna");
			ann->setStarred(true);
			core->stop();
		}
		// One row with the same key: the rename and the star went to the row the contact was
		// loaded from. A second row would show up here as a second key.
		QCOMPARE(rows("SELECT id FROM friend"), QStringList{QString::fromLatin1(key)});
		{
			auto core = start();
			QCOMPARE(describe(core), QStringList{"app_friends|Anna|||sip:ann@x.org|starred|1"});
			QCOMPARE(core->getFriendListByName("app_friends")->getFriends().front()->remove(), 0);
			core->stop();
		}
		QCOMPARE(rows("SELECT id FROM friend"), QStringList{});
	}

	// A row whose card does not read (a later version's, a damaged one), or not whole (a write would lose what it
	// could not read), stays in the file as it is, is skipped and told once; the others load.
	void unreadableCardsAreKeptAndTold() {
		// The name reads, but the title does not: byte C3 opens a two-byte UTF-8 character and 28
		// cannot continue one. Such a card could be loaded in part, and writing it back would then
		// lose the title's bytes.
		const QByteArray partlyRead = "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Dora\r\nTITLE:\xC3\x28\r\nEND:VCARD\r\n";
		{
			auto core = start();
			auto app = listNamed(core, "app_friends");
			for (const char *name : {"Ann", "Bob", "Carl", "Dora"})
				QCOMPARE(
				    app->addFriend(contact(core, name, "sip:" + QByteArray(name).toLower().toStdString() + "@x.org")),
				    FriendList::Status::Ok);
			core->stop();
		}
		sqlite3 *db = nullptr;
		QCOMPARE(sqlite3_open((mFolder + "/kestrova.db").toUtf8().constData(), &db), SQLITE_OK);
		// Three of the four cards are changed, each in another way: a card that breaks off after
		// its first line, a blob in place of text, and the partly readable card. That one goes in
		// as hexadecimal and is cast to text, so its invalid byte reaches the table unchanged.
		const QByteArray damage = "UPDATE friend SET vcard = 'BEGIN:VCARD' WHERE vcard LIKE '%Ann%';"
		                          "UPDATE friend SET vcard = X'00' WHERE vcard LIKE '%Bob%';"
		                          "UPDATE friend SET vcard = CAST(X'" +
		                          partlyRead.toHex() + "' AS TEXT) WHERE vcard LIKE '%Dora%';";
		// sqlite3_exec runs all three statements of the text, where sqlite3_prepare_v2 would take
		// only the first.
		QCOMPARE(sqlite3_exec(db, damage.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
		sqlite3_close(db);

		auto warnings = std::make_shared<WarningRecorder>();
		// Registered before the first start, so that a warning given while the core opens or first
		// reads its contacts is recorded.
		LoggingService::get()->addListener(warnings);
		// The first run renames Carl and the second must find "Carla". The recorder lives through
		// both, so the total for the message is 1 after the first run and 2 after the second: told
		// once for each core.
		for (int run = 0; run < 2; ++run) {
			auto core = start();
			const QString name = run == 0 ? "Carl" : "Carla";
			QCOMPARE(describe(core), QStringList{"app_friends|" + name + "|||sip:carl@x.org|plain|1"});
			// A write of another contact leaves the unread rows where they are.
			if (run == 0) core->getFriendListByName("app_friends")->getFriends().front()->setName("Carla");
			core->stop();
			QCOMPARE(warnings->count("3 stored contacts are kept but not loaded"), size_t(run + 1));
			if (run == 0) QCOMPARE(warnings->count("contacts database"), size_t(1));
		}
		LoggingService::get()->removeListener(warnings);
		QCOMPARE(sqlite3_open((mFolder + "/kestrova.db").toUtf8().constData(), &db), SQLITE_OK);
		sqlite3_stmt *count = nullptr;
		QCOMPARE(sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM friend", -1, &count, nullptr), SQLITE_OK);
		QCOMPARE(sqlite3_step(count), SQLITE_ROW);
		// The three unread rows and Carla's make four, so neither the skipping nor the rename
		// removed or added one.
		QCOMPARE(sqlite3_column_int(count, 0), 4);
		sqlite3_finalize(count);
		sqlite3_stmt *dora = nullptr;
		QCOMPARE(sqlite3_prepare_v2(db, "SELECT vcard FROM friend WHERE vcard LIKE '%Dora%'", -1, &dora, nullptr),
		         SQLITE_OK);
		QCOMPARE(sqlite3_step(dora), SQLITE_ROW);
		// Read as a blob with its length and compared byte for byte, so a repaired or rewritten
		// card would be noticed even if it looked the same as text.
		QCOMPARE(QByteArray(static_cast<const char *>(sqlite3_column_blob(dora, 0)), sqlite3_column_bytes(dora, 0)),
		         partlyRead);
		sqlite3_finalize(dora);
		sqlite3_close(db);
	}
};

KV_TEST_WITHOUT_APP(ContactStorageTest)
#include "tst_ContactStorage.moc"
