// Saving, undoing and removing contacts through their cores, against the real SDK core and its database on the
// SDK thread: where a new contact goes, what the SDK friend is called, edits made while a save runs, writes the
// database refuses, and what the other cores of the contact see. Also the views' handle of a contact.
#include <QQmlProperty>
#include <QSignalSpy>
#include <QTest>
#include <atomic>
#include <kestrova/factory.hh>
#include <kestrova/sim.hh>

#include "FriendFixture.hpp"
#include "MessageCapture.hpp"
#include "TestRegistry.hpp"
#include "app/AppFixture.hpp"
#include "core/friend/FriendCore.hpp"
#include "core/friend/FriendGui.hpp"
#include "model/friend/FriendModel.hpp"
#include "model/setting/SettingsModel.hpp"
#include "model/tool/DefaultAccountFixture.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/Utils.hpp"

using namespace kvtest;
namespace sim = kestrova::sim;

namespace {

// Both texts begin alike up to "could not"; refusedWritesAreTold counts that common beginning to
// get refused saves and refused removals together.
const QString NotSaved = "No window for the popup: Error - The contact could not be saved";
const QString NotRemoved = "No window for the popup: Error - The contact could not be deleted";

// On the SDK thread: a contact of the application's list.
std::shared_ptr<kestrova::Friend> storedContact(const std::string &name, const std::string &address) {
	// Call it inside onSdk. An empty address leaves the contact without any, which lets
	// removingOneOfTwoAlike make two contacts that differ only as objects.
	auto f = sdk()->createFriend();
	f->createVcard(name);
	f->setName(name);
	if (!address.empty()) {
		f->addAddress(kestrova::Address::parse(address));
		f->setAddress(kestrova::Address::parse(address));
	}
	// Added last, so the list receives a contact that already has its name and address.
	ToolModel::getAppFriendList()->addFriend(f);
	return f;
}

// Keeps the order given, which matters because refusals are told by position. The label is the one
// undoRestoresTheStoredValues expects on an address read back from the SDK.
QVariantList sipAddresses(const QStringList &addresses) {
	QVariantList out;
	for (const auto &address : addresses)
		out << Utils::createFriendAddressVariant("SIP address", address);
	return out;
}

// An entry without the key gives an empty string instead of being skipped, so positions in the
// result match those in the entries. Phone numbers also keep their text under "address".
QStringList texts(const QVariantList &entries, const char *key) {
	QStringList out;
	for (const auto &e : entries)
		out << e.toMap().value(key).toString();
	return out;
}

// Names of the friends of a list, on the SDK thread.
QStringList namesIn(const std::shared_ptr<kestrova::FriendList> &list) {
	// A null list gives an empty result.
	QStringList out;
	if (list)
		for (const auto &f : list->getFriends())
			out << QString::fromStdString(f->getName());
	return out;
}

// The fault outlasts the test that sets it, so cleanup sets None again even when a test stopped
// halfway.
void setDatabaseFault(sim::DatabaseFault fault) {
	onSdk([fault] { sim::setDatabaseFault(sdk(), fault); });
}

// What the core owner tells of contacts, counted on the SDK thread as it emits.
struct ContactNews {
	// Atomic because the SDK thread increments them while the test thread reads them.
	std::atomic<int> created{0}, updated{0}, removed{0};
	QList<QMetaObject::Connection> connections;
	// The connections have no context object, so each lambda runs directly in the thread that
	// emits. Nothing ends them by itself either: they hold this object's address and have to be
	// cut in the destructor.
	ContactNews() {
		auto *owner = CoreModel::instance().get();
		connections << QObject::connect(owner, &CoreModel::friendCreated, [this](const auto &) { ++created; })
		            << QObject::connect(owner, &CoreModel::friendUpdated, [this](const auto &) { ++updated; })
		            << QObject::connect(owner, &CoreModel::friendRemoved, [this](const auto &) { ++removed; });
	}
	// The core owner outlives this object, so a connection left in place would count into freed
	// memory at the next contact event.
	~ContactNews() {
		for (const auto &c : connections)
			QObject::disconnect(c);
	}
};

} // namespace

// Tests edit a core on the test thread, call save, undo or remove, then wait with QTRY for the
// answer from the SDK thread. A settle() after that lets late or repeated signals arrive before
// the counts are compared again. What the SDK really holds is read through onSdk, never from the
// core under test alone.
class FriendCoreSaveTest : public QObject {
	Q_OBJECT

	static QSharedPointer<FriendCore> coreOf(const std::shared_ptr<kestrova::Friend> &f) {
		// Each call makes a separate core, also for the same contact; the tests with several cores
		// of one contact depend on that.
		return onSdk([f] { return FriendCore::create(f, true, 0); });
	}
	static void settle() {
		settleContacts();
	}

private slots:
	void initTestCase() {
		startContactsCore();
	}
	void cleanup() {
		// Lifted first, because the removals below have to write to the database.
		setDatabaseFault(sim::DatabaseFault::None);
		onSdk([] {
			// With the name emptied, new contacts of the next test go to the application's list
			// again.
			SettingsModel::setCardDAVListForNewFriends(QString());
			removeAllContacts();
			// newContactGoesToItsList makes a "book" for each of its rows; one left behind would
			// be found by name in the next row. For the other tests the lookup gives null and
			// nothing is removed.
			if (auto book = sdk()->getFriendListByName("book")) sdk()->removeFriendList(book);
		});
		// News of these removals must arrive now, or the next test would count them as its own.
		settle();
	}

	void newContactGoesToItsList_data() {
		QTest::addColumn<QString>("named");
		QTest::addColumn<QString>("expected");
		QTest::newRow("no list named") << ""
		                               << "app_friends";
		QTest::newRow("CardDAV book named") << "book"
		                                    << "book";
		// A name that matches no list must not lose the contact: it falls back to the same list as
		// an empty name.
		QTest::newRow("a name no list has") << "nowhere"
		                                    << "app_friends";
	}
	void newContactGoesToItsList() {
		QFETCH(QString, named);
		QFETCH(QString, expected);
		// The book exists in all rows, so the rows differ only in the name set for new contacts.
		auto book = onSdk([named] {
			auto list = sdk()->createFriendList();
			list->setDisplayName("book");
			list->setType(kestrova::FriendList::Type::CardDav);
			sdk()->addFriendList(list);
			SettingsModel::setCardDAVListForNewFriends(named);
			return list;
		});
		// Taken after the book is in place, so that only synchronizations caused by the save count
		// as a difference.
		const size_t synchronized = onSdk([book] { return sim::friendListSynchronizations(book); });
		ContactNews news;
		FriendGui gui; // as a view makes it
		auto *core = gui.getCore();
		QVERIFY(!core->getIsSaved());
		QVERIFY(!gui.getIsStored());
		// One shared record for both signals, since two separate spies would give the counts but
		// not the order. The contact must be known as stored before it is told as saved.
		QStringList flags;
		connect(core, &FriendCore::isStoredChanged, this, [&]() { flags << "isStored"; });
		connect(core, &FriendCore::isSavedChanged, this, [&]() { flags << "isSaved"; });
		QSignalSpy saved(core, &FriendCore::saved);
		QSignalSpy handleStored(&gui, &FriendGui::isStoredChanged);

		core->setGivenName("Ann");
		core->setFamilyName("Lee");
		core->resetAddresses(sipAddresses({"sip:ann.lee@x.org"}));
		core->save();
		// save() returns before the write is done, so the flag must not run ahead of the result.
		QVERIFY(!core->getIsSaved()); // it completes later
		QTRY_COMPARE(saved.count(), 1);
		// The wait above ends at the first signal; after settling, the count shows whether a
		// second one followed.
		settle();
		QCOMPARE(saved.count(), 1);
		QCOMPARE(news.created.load(), 1);
		QCOMPARE(flags, (QStringList{"isStored", "isSaved"}));
		QCOMPARE(handleStored.count(), 1);
		QVERIFY(gui.getIsStored());
		QVERIFY(core->getVCard().contains("FN:Ann Lee"));

		// Both lists are read in one visit to the SDK thread: first the application's, second the
		// book.
		const auto lists =
		    onSdk([book] { return std::make_pair(namesIn(ToolModel::getAppFriendList()), namesIn(book)); });
		// The contact must be in exactly one list. For "book" that is the second of the pair and
		// the first stays empty; for "nowhere" it is the other way round.
		QCOMPARE(expected == "book" ? lists.second : lists.first, QStringList{"Ann Lee"});
		QCOMPARE(expected == "book" ? lists.first : lists.second, QStringList());
		// Only a contact that lands in the book asks for a synchronization: a count of n before
		// becomes n + 1 in that row and stays n in the others.
		QCOMPARE(onSdk([book] { return sim::friendListSynchronizations(book); }),
		         synchronized + (expected == "book" ? 1 : 0));

		// Joined to its contact: the next save writes into the same friend.
		core->setJob("Boss");
		// If the core had not kept the friend it made, this save would create another and the
		// created count would rise to 2.
		core->save();
		QTRY_VERIFY(core->getIsSaved());
		QCOMPARE(news.created.load(), 1);
		QCOMPARE(onSdk([core] { return core->getFriendModel()->getJob(); }), QString("Boss"));
	}

	// A new contact at an address the application's list holds updates that contact, and stays joined to it.
	void newContactAtAKnownAddress() {
		auto ann = onSdk([] { return storedContact("Ann", "sip:ann@x.org"); });
		ContactNews news;
		auto core = FriendCore::create(nullptr, true, 0);
		QSignalSpy saved(core.get(), &FriendCore::saved);
		core->setGivenName("Annie");
		// The known address stands last, after one without a scheme and one nobody has, so a match
		// on the first address alone would not find Ann.
		core->resetAddresses(sipAddresses({"nobody@x.org", "sip:nobody2@x.org", "sip:ann@x.org"}));
		core->save();
		QTRY_COMPARE(saved.count(), 1);
		settle();
		QCOMPARE(news.created.load(), 0);
		// Only a lower bound, as one save may bring more than one update.
		QVERIFY(news.updated.load() >= 1);
		QVERIFY(core->getIsSaved());
		QVERIFY(core->getIsStored());
		QCOMPARE(onSdk([] { return int(ToolModel::getAppFriendList()->getFriends().size()); }), 1);
		// Read from the friend made at the start, which shows that this very object was changed
		// and not replaced by a new one.
		QCOMPARE(onSdk([ann] { return QString::fromStdString(ann->getVcard()->getGivenName()); }), QString("Annie"));

		// The second save has to reach the same friend; creating a contact here would show in the
		// count at the end.
		core->setJob("Boss");
		core->save();
		QTRY_COMPARE(saved.count(), 2);
		QVERIFY(core->getIsSaved());
		QCOMPARE(onSdk([ann] { return QString::fromStdString(ann->getVcard()->getJobTitle()); }), QString("Boss"));
		QCOMPARE(news.created.load(), 0);
	}

	// A typed address is stored as the call field completes it, a typed number trimmed; one that does not read
	// refuses the whole save, which writes nothing. What the contact held stays, also what would not read typed.
	void typedEntriesAreCompletedOrRefused_data() {
		// Each row gives what is typed, then what the SDK must hold afterwards, then the positions
		// refused.
		QTest::addColumn<QString>("address"); // typed over the first address ("" for none)
		QTest::addColumn<QString>("number");  // typed over the second number
		QTest::addColumn<QStringList>("addresses");
		QTest::addColumn<QStringList>("numbers");
		QTest::addColumn<QVariantList>("refusedAddresses");
		QTest::addColumn<QVariantList>("refusedNumbers");
		// "ask reception" would be refused if typed, but it is already stored and not edited, so
		// no row may refuse or lose it.
		const QStringList before{"sip:ann@x.org", "sip:ann2@x.org"};
		const QStringList numbers{"ask reception", "+331"};
		QTest::newRow("address without scheme")
		    << "carol@x.org"
		    << "" << QStringList{"sip:carol@x.org", "sip:ann2@x.org"} << numbers << QVariantList() << QVariantList();
		// Only the outer blanks go; those inside the number, the brackets and the other separators
		// stay as typed.
		QTest::newRow("number with blanks")
		    << ""
		    << " +33 (0)1 23-45.67/89 " << before << QStringList{"ask reception", "+33 (0)1 23-45.67/89"}
		    << QVariantList() << QVariantList();
		// Refusals are positions in the core's rows: the address is typed at 0, giving {0}, the
		// number at 1, giving {1}.
		QTest::newRow("unreadable address") << "@@"
		                                    << "" << before << numbers << QVariantList{0} << QVariantList();
		QTest::newRow("unreadable number") << ""
		                                   << "@@" << before << numbers << QVariantList() << QVariantList{1};
		// Both kinds are refused in one go, so the user sees all the bad rows after a single save.
		QTest::newRow("both") << "a b@@"
		                      << "call me" << before << numbers << QVariantList{0} << QVariantList{1};
	}
	void typedEntriesAreCompletedOrRefused() {
		QFETCH(QString, address);
		QFETCH(QString, number);
		QFETCH(QStringList, addresses);
		QFETCH(QStringList, numbers);
		QFETCH(QVariantList, refusedAddresses);
		QFETCH(QVariantList, refusedNumbers);
		auto f = onSdk([] {
			auto f = storedContact("Ann", "sip:ann@x.org");
			f->addAddress(kestrova::Address::parse("sip:ann2@x.org"));
			// The order counts: "+331" is at position 1, the one typed over, and "ask reception"
			// at 0 stays unedited.
			for (const char *number : {"ask reception", "+331"})
				f->addPhoneNumberWithLabel(kestrova::Factory::get()->createFriendPhoneNumber(number, "work"));
			f->done();
			return f;
		});
		// Reads the SDK friend itself, so a refused save can be seen to have left it as it was,
		// whatever the core shows.
		auto stored = [f] {
			return onSdk([f] {
				QStringList addresses, numbers;
				for (const auto &a : f->getAddresses())
					addresses << QString::fromStdString(a->asStringUriOnly());
				for (const auto &n : f->getPhoneNumbers())
					numbers << QString::fromStdString(n);
				return std::make_pair(addresses, numbers);
			});
		};
		auto core = coreOf(f);
		if (!address.isEmpty()) core->setAddressAt(0, "SIP address", address);
		if (!number.isEmpty()) core->setPhoneNumberAt(1, "Phone", number);
		QSignalSpy saved(core.get(), &FriendCore::saved);
		QSignalSpy refused(core.get(), &FriendCore::entriesRefused);
		MessageCapture capture;
		core->save();
		// Either answer ends the wait, so a wrong outcome fails at once in the checks below
		// instead of running into the timeout. The sum also shows that a save gives one answer,
		// not both.
		QTRY_COMPARE(saved.count() + refused.count(), 1);
		settle();
		QCOMPARE(stored(), std::make_pair(addresses, numbers));
		if (refusedAddresses.isEmpty() && refusedNumbers.isEmpty()) {
			QCOMPARE(saved.count(), 1);
			QVERIFY(core->getIsSaved());
			// Shown as stored.
			QCOMPARE(texts(core->getAddresses(), "address"), addresses);
			QCOMPARE(texts(core->getPhoneNumbers(), "address"), numbers);
			QCOMPARE(core->getDefaultFullAddress(), addresses.first());
			return;
		}
		QCOMPARE(refused.count(), 1);
		// The first argument holds address positions, the second number positions.
		QCOMPARE(refused.first().at(0).toList(), refusedAddresses);
		QCOMPARE(refused.first().at(1).toList(), refusedNumbers);
		QVERIFY(!core->getIsSaved());
		QCOMPARE(capture.countContaining(QtWarningMsg, NotSaved), 0); // the rows tell it
		// The typed text stays for the user to mend.
		if (!address.isEmpty()) QCOMPARE(texts(core->getAddresses(), "address").first(), address);
	}

	// What a save completed is what the next process reads.
	void completedAddressesOutliveTheProcess() {
		// ChildReadsContactBack looks for this name, so the two must stay the same.
		auto f = onSdk([] { return storedContact("Carol Fresh", "sip:old@x.org"); });
		auto core = coreOf(f);
		core->setAddressAt(0, "SIP address", "carol@x.org");
		core->appendPhoneNumber("Phone", "+33 1 23");
		core->save();
		// The child may start only once the save is complete, or it could read the database before
		// the write.
		QTRY_VERIFY(core->getIsSaved());
		const auto child = runChild("ChildReadsContactBack");
		// The child's own comparisons reach this test through its exit code; its output goes into
		// the failure message.
		QVERIFY2(!child.crashed && child.exitCode == 0, qPrintable(child.out + child.err));
	}

	void sdkName_data() {
		QTest::addColumn<QString>("given");
		QTest::addColumn<QString>("family");
		QTest::addColumn<QString>("full");
		QTest::addColumn<QString>("organization");
		QTest::addColumn<QString>("expected");
		// Full name and organization are filled as well, to show that they are passed over when a
		// given or family name exists.
		QTest::newRow("given and family") << "Ann"
		                                  << "Lee"
		                                  << "X"
		                                  << "O"
		                                  << "Ann Lee";
		// One part alone must come without a stray blank beside it.
		QTest::newRow("given") << "Ann"
		                       << ""
		                       << "X"
		                       << "O"
		                       << "Ann";
		QTest::newRow("family") << ""
		                        << "Lee"
		                        << "X"
		                        << "O"
		                        << "Lee";
		// The full name comes before the organization when both name parts are empty.
		QTest::newRow("neither: full name") << ""
		                                    << ""
		                                    << "Ann Lee"
		                                    << "O"
		                                    << "Ann Lee";
		QTest::newRow("nothing but the organization") << ""
		                                              << ""
		                                              << ""
		                                              << "ACME"
		                                              << "ACME";
	}
	void sdkName() {
		QFETCH(QString, given);
		QFETCH(QString, family);
		QFETCH(QString, full);
		QFETCH(QString, organization);
		QFETCH(QString, expected);
		auto core = FriendCore::create(nullptr, true, 0);
		// The full name is set after the two parts, yet the parts must still decide: "Ann" and
		// "Lee" with full name "X" give "Ann Lee".
		core->setGivenName(given);
		core->setFamilyName(family);
		core->setFullName(full);
		core->setOrganization(organization);
		core->save();
		QTRY_VERIFY(core->getIsSaved());
		QCOMPARE(onSdk([core] { return QString::fromStdString(core->getFriendModel()->getFriend()->getName()); }),
		         expected);
	}

	// What the user types while a save runs is not in that save: it stays, unsaved, until the next one.
	void editWhileSaving() {
		auto f = onSdk([] { return storedContact("Ann", "sip:ann@x.org"); });
		auto core = coreOf(f);
		QSignalSpy saved(core.get(), &FriendCore::saved);
		core->setGivenName("First");
		core->save();
		// Typed after save() has taken "First" and before its answer is handled. The SDK therefore
		// ends up with "First" while the core shows "Second" and stays unsaved.
		core->setGivenName("Second");
		// The signal tells that the running save went through, even though the core is not in the
		// saved state afterwards.
		QTRY_COMPARE(saved.count(), 1);
		settle(); // the model's news of the save come back too
		QVERIFY(!core->getIsSaved());
		QCOMPARE(core->getGivenName(), QString("Second"));
		QCOMPARE(onSdk([f] { return QString::fromStdString(f->getVcard()->getGivenName()); }), QString("First"));
		core->save();
		QTRY_VERIFY(core->getIsSaved());
		QCOMPARE(onSdk([f] { return QString::fromStdString(f->getVcard()->getGivenName()); }), QString("Second"));
	}

	// A write the database refuses is told once and never shown as done; once it can write, the same core saves.
	void refusedWritesAreTold_data() {
		// The enum travels as an int, a type QTest can hold without further declaration.
		QTest::addColumn<int>("fault");
		QTest::newRow("read-only") << int(sim::DatabaseFault::ReadOnly);
		QTest::newRow("failing writes") << int(sim::DatabaseFault::FailingWrites);
	}
	void refusedWritesAreTold() {
		QFETCH(int, fault);
		// One capture serves the whole test, so the counts add up: 1 after the new contact, 2
		// after the edit, and 3 with the removal.
		MessageCapture capture;
		ContactNews news;
		setDatabaseFault(sim::DatabaseFault(fault));

		auto fresh = FriendCore::create(nullptr, true, 0);
		QSignalSpy freshSaved(fresh.get(), &FriendCore::saved);
		fresh->setGivenName("Bob");
		fresh->resetAddresses(sipAddresses({"sip:bob@x.org"}));
		fresh->save();
		QTRY_COMPARE(capture.countContaining(QtWarningMsg, NotSaved), 1);
		settle();
		QCOMPARE(capture.countContaining(QtWarningMsg, NotSaved), 1);
		QVERIFY(!fresh->getIsSaved());
		QVERIFY(!fresh->getIsStored());
		QCOMPARE(freshSaved.count(), 0);
		// A refused contact leaves no trace: no news of it, no stored state, and no entry in the
		// list.
		QCOMPARE(news.created.load(), 0);
		QCOMPARE(onSdk([] { return namesIn(ToolModel::getAppFriendList()); }), QStringList());

		// A stored contact: its edit stays in the core, the SDK keeps what the database holds.
		setDatabaseFault(sim::DatabaseFault::None);
		// Made while the database can write, as storing it is itself a write; the fault comes back
		// before the edit.
		auto ann = onSdk([] { return storedContact("Ann", "sip:ann@x.org"); });
		auto stored = coreOf(ann);
		QSignalSpy storedSaved(stored.get(), &FriendCore::saved);
		QSignalSpy removed(stored.get(), &FriendCore::removed);
		setDatabaseFault(sim::DatabaseFault(fault));
		stored->setJob("Boss");
		stored->save();
		QTRY_COMPARE(capture.countContaining(QtWarningMsg, NotSaved), 2);
		settle();
		QVERIFY(!stored->getIsSaved());
		QCOMPARE(storedSaved.count(), 0);
		QCOMPARE(stored->getJob(), QString("Boss"));
		// The SDK friend must not keep the refused job, or it would show a value the database does
		// not have.
		QCOMPARE(onSdk([ann] { return QString::fromStdString(ann->getVcard()->getJobTitle()); }), QString());

		stored->remove();
		QTRY_COMPARE(capture.countContaining(QtWarningMsg, NotRemoved), 1);
		settle();
		QCOMPARE(removed.count(), 0);
		QCOMPARE(news.removed.load(), 0);
		QCOMPARE(onSdk([] { return namesIn(ToolModel::getAppFriendList()); }), QStringList{"Ann"});

		// Writable again: the new contact is created once, the edit saved, the removal done.
		setDatabaseFault(sim::DatabaseFault::None);
		// The same core tries again with the values it kept, without anything being typed anew.
		fresh->save();
		QTRY_COMPARE(freshSaved.count(), 1);
		QVERIFY(fresh->getIsSaved());
		// Counts Bob alone; Ann was put into the list by storedContact and is not told as created.
		QCOMPARE(news.created.load(), 1);
		stored->save();
		QTRY_VERIFY(stored->getIsSaved());
		QCOMPARE(onSdk([ann] { return QString::fromStdString(ann->getVcard()->getJobTitle()); }), QString("Boss"));
		stored->remove();
		QTRY_COMPARE(removed.count(), 1);
		QCOMPARE(onSdk([] { return namesIn(ToolModel::getAppFriendList()); }), QStringList{"Bob"});
		// Still two refused saves and one refused removal: the later successful writes added no
		// message.
		QCOMPARE(capture.countContaining(QtWarningMsg, "No window for the popup: Error - The contact could not"), 3);
	}

	void undoRestoresTheStoredValues() {
		auto f = onSdk([] {
			auto f = storedContact("Ann Lee", "sip:ann@x.org");
			// storedContact sets only the name, so the family name that undo has to bring back is
			// set here.
			f->getVcard()->setFamilyName("Lee");
			f->addPhoneNumberWithLabel(kestrova::Factory::get()->createFriendPhoneNumber("+331", "work"));
			return f;
		});
		auto core = coreOf(f);
		// One edit of each kind: a changed value, an added row and a replaced list.
		core->setFamilyName("Other");
		core->appendPhoneNumber("home", "555");
		core->resetAddresses(sipAddresses({"sip:other@x.org"}));
		// Without this check the wait after undo() could pass at once on a core that had never
		// become unsaved.
		QVERIFY(!core->getIsSaved());
		core->undo();
		QTRY_VERIFY(core->getIsSaved());
		QCOMPARE(core->getFamilyName(), QString("Lee"));
		QCOMPARE(core->getFullName(), QString("Ann Lee"));
		QCOMPARE(texts(core->getAddresses(), "address"), QStringList{"sip:ann@x.org"});
		QCOMPARE(texts(core->getAddresses(), "label"), QStringList{"SIP address"});
		QCOMPARE(texts(core->getPhoneNumbers(), "address"), QStringList{"+331"});
		QCOMPARE(texts(core->getPhoneNumbers(), "label"), QStringList{"work"});
	}

	// A contact not made yet in the SDK has nothing to undo, remove or star.
	void newContactHasNothingToUndo() {
		auto core = FriendCore::create(nullptr, true, 0);
		// Edited before the spies exist, so its own signal is not counted.
		core->setGivenName("Ann");
		ContactNews news;
		QSignalSpy anySignal(core.get(), &FriendCore::givenNameChanged);
		QSignalSpy saved(core.get(), &FriendCore::isSavedChanged);
		QSignalSpy starred(core.get(), &FriendCore::starredChanged);
		QSignalSpy removed(core.get(), &FriendCore::removed);
		core->undo();
		core->remove();
		emit core->lSetStarred(true);
		// There is no signal to wait for when nothing should happen; settling gives a wrong effect
		// the time to show.
		settle();
		QCOMPARE(anySignal.count() + saved.count() + starred.count() + removed.count(), 0);
		QCOMPARE(news.created + news.updated + news.removed, 0);
		// undo() must not empty the typed name just because there is no stored contact to read
		// from.
		QCOMPARE(core->getGivenName(), QString("Ann"));
	}

	// One core of a contact saves: the others take the new value and know they now differ from what they hold.
	void otherCoresFollowASave() {
		auto f = onSdk([] { return storedContact("Ann", "sip:ann@x.org"); });
		auto saving = coreOf(f);
		auto other = coreOf(f);
		saving->setGivenName("Anna");
		saving->save();
		// The other core gets the value through the news of the contact, without any call on it.
		QTRY_COMPARE(other->getGivenName(), QString("Anna"));
		QTRY_VERIFY(saving->getIsSaved());
		settle();
		QVERIFY(!other->getIsSaved());
		// Checked after settling, because the same news reaches the core that saved and must not
		// make it unsaved again.
		QVERIFY(saving->getIsSaved());
	}

	// Two contacts alike: removing one takes it alone out of the list, and each of its cores says so once.
	void removingOneOfTwoAlike() {
		// Same name, same number and no address: only the friend object tells them apart, so a
		// removal that matched by content could take the wrong one.
		auto pair = onSdk([] {
			auto first = storedContact("Ann", "");
			auto second = storedContact("Ann", "");
			first->addPhoneNumber("+331");
			second->addPhoneNumber("+331");
			return std::make_pair(first, second);
		});
		auto first = coreOf(pair.first);
		auto firstAgain = coreOf(pair.first);
		auto second = coreOf(pair.second);
		QSignalSpy firstRemoved(first.get(), &FriendCore::removed);
		QSignalSpy againRemoved(firstAgain.get(), &FriendCore::removed);
		QSignalSpy secondRemoved(second.get(), &FriendCore::removed);
		first->remove();
		QTRY_COMPARE(firstRemoved.count(), 1);
		// This core was not asked to remove anything; it has to learn it from the contact they
		// share.
		QTRY_COMPARE(againRemoved.count(), 1);
		settle();
		QCOMPARE(firstRemoved.count(), 1);
		QCOMPARE(againRemoved.count(), 1);
		QCOMPARE(secondRemoved.count(), 0);
		// The signal carries the core that emits it, not the one that asked for the removal.
		QCOMPARE(firstRemoved.first().first().value<FriendCore *>(), first.get());
		QCOMPARE(againRemoved.first().first().value<FriendCore *>(), firstAgain.get());
		// Compared as objects, since a check by name would pass whichever of the two was left.
		QCOMPARE(onSdk([pair] {
			         auto friends = ToolModel::getAppFriendList()->getFriends();
			         return friends.size() == 1 && friends.front() == pair.second;
		         }),
		         true);
	}

	void handle() {
		// A handle may hold no core at all; it then answers null and "not stored".
		FriendGui none{QSharedPointer<FriendCore>()};
		QCOMPARE(none.getCore(), nullptr);
		QVERIFY(!none.getIsStored());

		// The handle's core is its own for life; createContact changes nothing.
		FriendGui made;
		auto *core = made.getCore();
		QVERIFY(core);
		QVERIFY(!core->getIsSaved());
		QVERIFY(!core->getIsStored());
		QSignalSpy stored(&made, &FriendGui::isStoredChanged);
		QSignalSpy edited(core, &FriendCore::isSavedChanged);
		// Tried with a full address and with a bare name, as neither may edit the core, replace it
		// or store a contact.
		made.createContact("sip:x@x.org");
		made.createContact("x");
		settle();
		QCOMPARE(made.getCore(), core);
		QCOMPARE(stored.count() + edited.count(), 0);
		QVERIFY(core->getAddresses().isEmpty());
		QCOMPARE(onSdk([] { return namesIn(ToolModel::getAppFriendList()); }), QStringList());
	}
};

// Started by completedAddressesOutliveTheProcess: the contact it saved, read from the database by a new process.
class ChildReadsContactBack : public QObject {
	Q_OBJECT
private slots:
	void readBack() {
		// This process shares nothing but the database with its parent and has to start a core of
		// its own.
		startContactsCore();
		const auto found = onSdk([] {
			QStringList addresses, numbers;
			for (const auto &f : ToolModel::getAppFriendList()->getFriends()) {
				// Other contacts in the database are passed over. If this one is absent, both
				// lists stay empty and the comparisons below fail.
				if (f->getName() != "Carol Fresh") continue;
				for (const auto &a : f->getAddresses())
					addresses << QString::fromStdString(a->asStringUriOnly());
				for (const auto &n : f->getPhoneNumbers())
					numbers << QString::fromStdString(n);
			}
			return std::make_pair(addresses, numbers);
		});
		QCOMPARE(found.first, QStringList{"sip:carol@x.org"});
		QCOMPARE(found.second, QStringList{"+33 1 23"});
	}
};

// The second class is the one runChild asks for by name.
KV_TEST(FriendCoreSaveTest)
KV_TEST(ChildReadsContactBack)
#include "tst_FriendCoreSave.moc"
