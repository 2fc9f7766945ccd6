// The contact model on the SDK thread against contacts of the real SDK core: its full name, the writes and their
// signals, the old avatar file, the core owner's news of updated and removed contacts, presence, and removal.
#include <QDir>
#include <QFile>
#include <QTest>
#include <kestrova/factory.hh>
#include <kestrova/sim.hh>

#include "MessageCapture.hpp"
#include "TestRegistry.hpp"
#include "model/core/CoreFixture.hpp"
#include "model/friend/FriendModel.hpp"
#include "model/setting/SettingsModel.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/Language.hpp"
#include "tool/Utils.hpp"
#include "tool/paths/AppPaths.hpp"

using namespace kvtest;
namespace sim = kestrova::sim;

namespace {

// On the SDK thread: a contact of the core with a card when names are given ("" for none).
std::shared_ptr<kestrova::Friend> makeContact(const std::string &name,
                                              const std::string &address,
                                              const char *given = nullptr,
                                              const char *family = nullptr) {
	auto f = sdk()->createFriend();
	f->setName(name);
	// An empty address leaves the contact with none at all, so nothing is parsed for it.
	if (!address.empty()) f->setAddress(kestrova::Address::parse(address));
	// Null and "" differ here: two nulls leave the contact without a card, while one "" is enough
	// to make one. makeContact("", "", "", "Lee") gives a card whose full name and given name are
	// empty and whose family name is Lee.
	if (given || family) {
		f->createVcard(name);
		f->getVcard()->setGivenName(given ? given : "");
		f->getVcard()->setFamilyName(family ? family : "");
	}
	return f;
}

// What a model emitted, in order, as "signal(argument)"; written and read on the SDK thread only.
struct Heard {
	QStringList events;
	void listen(FriendModel *model) {
		// Each connection keeps a copy of add, and with it the this pointer, so a Heard must stay
		// at one address for as long as its model can emit. The connections have no context
		// object, so they run at once on the emitting thread, which keeps the events in order.
		auto add = [this](const QString &event) { events.append(event); };
		QObject::connect(model, &FriendModel::fullNameChanged, [add](const QString &v) { add("fullName(" + v + ")"); });
		QObject::connect(model, &FriendModel::givenNameChanged, [add](const QString &v) { add("given(" + v + ")"); });
		QObject::connect(model, &FriendModel::familyNameChanged, [add](const QString &v) { add("family(" + v + ")"); });
		QObject::connect(model, &FriendModel::organizationChanged, [add](const QString &v) { add("org(" + v + ")"); });
		QObject::connect(model, &FriendModel::jobChanged, [add](const QString &v) { add("job(" + v + ")"); });
		QObject::connect(model, &FriendModel::pictureUriChanged,
		                 [add](const QString &v) { add("picture(" + v + ")"); });
		QObject::connect(model, &FriendModel::starredChanged, [add](bool v) { add(v ? "starred(1)" : "starred(0)"); });
		QObject::connect(model, &FriendModel::addressesChanged, [add]() { add("addresses"); });
		QObject::connect(model, &FriendModel::defaultAddressChanged, [add]() { add("defaultAddress"); });
		QObject::connect(model, &FriendModel::phoneNumbersChanged, [add]() { add("phoneNumbers"); });
		QObject::connect(model, &FriendModel::updated, [add]() { add("updated"); });
		QObject::connect(model, &FriendModel::removed, [add]() { add("removed"); });
		QObject::connect(model, &FriendModel::presenceReceived, [add](KestrovaEnums::Presence p, const QString &note) {
			add(QStringLiteral("presence(%1,%2)").arg(int(p)).arg(note));
		});
	}
};

// A model of the contact, registered as its listener as its core does, with a record of what it says.
struct Watched {
	std::shared_ptr<FriendModel> model;
	// Shared, so that each copy of a Watched, those captured by lambdas included, reads the one
	// record the model writes to.
	std::shared_ptr<Heard> heard;
};
// Must run on the SDK thread. The record is connected last, so what the model emits while it is
// built or given its self is not in it. Whoever calls this has to end the registration with
// setSelf(nullptr); cleanup() does so for the models made through watched().
Watched watch(const std::shared_ptr<kestrova::Friend> &f) {
	Watched w{Utils::makeQObject_ptr<FriendModel>(f), std::make_shared<Heard>()};
	w.model->setSelf(w.model);
	w.heard->listen(w.model.get());
	return w;
}

// Takes a copy of the events on the SDK thread, so the test can compare it without touching the
// list the model appends to.
QStringList heard(const Watched &w) {
	return onSdk([w] { return w.heard->events; });
}

} // namespace

class FriendModelTest : public QObject {
	Q_OBJECT
	std::vector<Watched> mWatched;

	// Keeps a copy for cleanup(), so the model is unregistered even when a failed check leaves the
	// test early.
	Watched watched(const std::shared_ptr<kestrova::Friend> &f) {
		auto w = onSdk([f] { return watch(f); });
		mWatched.push_back(w);
		return w;
	}

private slots:
	void initTestCase() {
		startCore();
		onSdk([] {
			if (!SettingsModel::instance()) SettingsModel::create();
		});
	}
	// Runs after each data row as well as after each plain test, so every row starts with empty
	// friend lists.
	void cleanup() {
		// The models stop listening, as their cores make them do, and go on the SDK thread.
		onSdk([this] {
			// Clearing the vector drops only the references held here, so the registration has to
			// be ended first.
			for (auto &w : mWatched)
				w.model->setSelf(nullptr);
			mWatched.clear();
			for (const auto &list : sdk()->getFriendsLists())
				for (const auto &f : list->getFriends())
					list->removeFriend(f);
			// Undoes the "book" written by removalSynchronisesTheAddressBookForNewContacts, also
			// when that test stopped half-way.
			sdk()->getConfig()->setString("ui", "friend_list_to_store_newly_created_contacts", "");
		});
	}

	// The rows go down the sources of the first full name: the card's full name, the contact's
	// name, the organisation, and last the given and family names joined by a space. Each row
	// leaves the earlier sources empty and, where it can, fills a later one to show which wins.
	void initialFullName_data() {
		QTest::addColumn<QString>("cardName"); // "-": no card
		QTest::addColumn<QString>("name");
		QTest::addColumn<QString>("organization");
		QTest::addColumn<QString>("given");
		QTest::addColumn<QString>("fullName");
		QTest::newRow("the card's full name") << "Ann Lee"
		                                      << ""
		                                      << "ACME"
		                                      << "Ann"
		                                      << "Ann Lee";
		QTest::newRow("the contact's name without a card") << "-"
		                                                   << "Ann"
		                                                   << "ACME"
		                                                   << ""
		                                                   << "Ann";
		QTest::newRow("the organisation without a name") << "-"
		                                                 << ""
		                                                 << "ACME"
		                                                 << ""
		                                                 << "ACME";
		QTest::newRow("nothing: the names around a space") << "-"
		                                                   << ""
		                                                   << ""
		                                                   << ""
		                                                   << " ";
		// The card exists but its full name is empty, which is not the "-" case. The given name
		// "Ann", the space and an empty family name make "Ann ", four characters.
		QTest::newRow("empty card name: the given name and a space") << ""
		                                                             << ""
		                                                             << ""
		                                                             << "Ann"
		                                                             << "Ann ";
	}
	void initialFullName() {
		QFETCH(QString, cardName);
		QFETCH(QString, name);
		QFETCH(QString, organization);
		QFETCH(QString, given);
		QFETCH(QString, fullName);
		auto result = onSdk([=] {
			auto f = sdk()->createFriend();
			f->setName(name.toStdString());
			f->setOrganization(organization.toStdString());
			if (cardName != "-") {
				f->createVcard(cardName.toStdString());
				f->getVcard()->setGivenName(given.toStdString());
			}
			// Read after the setters above, so a card that they or the row made is not blamed on
			// the model.
			const bool hadCard = f->getVcard() != nullptr;
			auto model = Utils::makeQObject_ptr<FriendModel>(f);
			// Building it makes no card.
			const bool madeCard = !hadCard && f->getVcard() && cardName == "-";
			// The check macros leave by a plain return, which a lambda with a result cannot use,
			// so the values go out and are compared below.
			return std::make_pair(model->getFullName(), madeCard);
		});
		QCOMPARE(result.first, fullName);
		QVERIFY(!result.second);
	}

	// The full name follows the card's names once one of them is set; both empty leave it as it was.
	void fullNameFollowsTheNames_data() {
		QTest::addColumn<QStringList>("edits"); // "given:x" or "family:x", in order
		QTest::addColumn<QString>("fullName");
		// How often fullNameChanged is heard over all the edits of the row.
		QTest::addColumn<int>("announced");
		// The first edit gives "Ann" and the second "Ann Lee", so two full names are announced.
		QTest::newRow("both") << QStringList{"given:Ann", "family:Lee"} << "Ann Lee" << 2;
		QTest::newRow("family alone, no leading space") << QStringList{"family:Lee"} << "Lee" << 1;
		QTest::newRow("given alone, no trailing space") << QStringList{"given:Ann"} << "Ann" << 1;
		// With both names empty there is nothing to join, so the full name from the contact's name
		// stays and no signal goes out.
		QTest::newRow("both cleared: unchanged") << QStringList{"given:", "family:"} << "Old Name" << 0;
		// The second write arrives at the full name already held, so it is silent.
		QTest::newRow("the same again: told once") << QStringList{"given:Ann", "given:Ann"} << "Ann" << 1;
	}
	void fullNameFollowsTheNames() {
		QFETCH(QStringList, edits);
		QFETCH(QString, fullName);
		QFETCH(int, announced);
		auto f = onSdk([] { return makeContact("Old Name", "sip:old@x.org"); });
		auto w = watched(f);
		onSdk([w, edits] {
			for (const auto &edit : edits) {
				// Everything after the first colon; "given:" yields an empty value, which is how a
				// row clears a name.
				const QString value = edit.section(':', 1);
				if (edit.startsWith("given")) w.model->setGivenName(value);
				else w.model->setFamilyName(value);
			}
		});
		QCOMPARE(onSdk([w] { return w.model->getFullName(); }), fullName);
		// The record also holds the given and family events, so only the full-name ones are
		// counted.
		QCOMPARE(int(heard(w).filter("fullName(").size()), announced);
		// Nothing of it goes into the SDK contact.
		QCOMPARE(onSdk([f] { return f->getName(); }), std::string("Old Name"));
	}

	// A full name joined when the model is built keeps its space: "" and "Lee" give " Lee".
	// Setting the family name later gives "Lee" instead, as a row of fullNameFollowsTheNames
	// shows. A model without a contact joins two empty names to " ".
	void emptyNamesWithoutStoredFullName() {
		auto result = onSdk([] {
			auto model = Utils::makeQObject_ptr<FriendModel>(makeContact("", "", "", "Lee"));
			return model->getFullName();
		});
		QCOMPARE(result, QString(" Lee"));
		QCOMPARE(onSdk([] { return Utils::makeQObject_ptr<FriendModel>(nullptr)->getFullName(); }), QString(" "));
	}

	void writesAndTheirSignals() {
		auto f = onSdk([] { return makeContact("Ann", "sip:ann@x.org"); });
		auto w = watched(f);
		// A failed check in here returns from the lambda only: the test is marked as failed, but
		// the lines after onSdk still run.
		onSdk([w, f] {
			QVERIFY(!f->getVcard());
			w.model->setGivenName("Ann"); // makes the card from the name
			QVERIFY(f->getVcard());
			QCOMPARE(f->getVcard()->getFullName(), std::string("Ann"));
			w.model->setOrganization("ACME");
			w.model->setJob("Engineer");
			w.model->setStarred(true);
			// The same star set twice is heard twice; unlike the full name, it is not held back
			// for being unchanged.
			w.model->setStarred(true);
			// The null is ignored: these two calls leave a single defaultAddress event, and the
			// address the contact had is still there afterwards.
			w.model->setDefaultAddress(nullptr);
			w.model->setDefaultAddress(kestrova::Address::parse("sip:ann@work.x.org"));
			// The null entry is skipped, so three entries give two numbers.
			w.model->resetPhoneNumbers({kestrova::Factory::get()->createFriendPhoneNumber("+331", ""), nullptr,
			                            kestrova::Factory::get()->createFriendPhoneNumber("+332", "work")});
			// Leaves no event in the record; the new name is read back from the contact below.
			w.model->setName("Ann Lee");
		});
		// The name it had already: no new full name.
		QCOMPARE(heard(w), (QStringList{"given(Ann)", "org(ACME)", "job(Engineer)", "starred(1)", "starred(1)",
		                                "defaultAddress", "phoneNumbers"}));
		onSdk([w, f] {
			QVERIFY(f->getStarred());
			QCOMPARE(f->getName(), std::string("Ann Lee"));
			QCOMPARE(w.model->getDefaultAddress(), QString("sip:ann@work.x.org"));
			QCOMPARE(int(f->getAddresses().size()), 2); // the first address stays
			QCOMPARE(f->getPhoneNumbers(), (std::list<std::string>{"+331", "+332"}));
			QCOMPARE(w.model->getPhoneNumbers().back()->getLabel(), std::string("work"));
			// The job ends up as the TITLE property of the card's text.
			QVERIFY(w.model->getVCard().contains("TITLE:Engineer"));
		});
	}

	// Without a default address the first address becomes it, straight in the SDK.
	void addressesAndTheDefault() {
		auto f = onSdk([] { return makeContact("Ann", "sip:ann@x.org"); });
		auto w = watched(f);
		onSdk([w, f] {
			// The contact must have no default address for this case. Of the three entries below
			// the null is skipped, so b and c are stored and b, being the first, becomes the
			// default.
			f->removeAddress(f->getAddress());
			w.model->resetAddresses(
			    {kestrova::Address::parse("sip:b@x.org"), nullptr, kestrova::Address::parse("sip:c@x.org")});
			QCOMPARE(w.model->getDefaultAddress(), QString("sip:b@x.org"));
			QCOMPARE(int(f->getAddresses().size()), 2);
			w.model->resetAddresses({});
			QVERIFY(f->getAddresses().empty());
			QCOMPARE(w.model->getDefaultAddress(), QString());
		});
		// Two resets, two events: the default changed both times without a defaultAddress signal,
		// since setDefaultAddress() was not what moved it.
		QCOMPARE(heard(w), (QStringList{"addresses", "addresses"}));
		// The full form keeps the display name and the angle brackets.
		QCOMPARE(onSdk([] {
			         auto f = makeContact("Full", "\"Ann Lee\" <sip:ann@x.org>");
			         return Utils::makeQObject_ptr<FriendModel>(f)->getDefaultFullAddress();
		         }),
		         QString("\"Ann Lee\" <sip:ann@x.org>"));
	}

	// Only a picture lying directly in the avatars folder is deleted when the contact stops using
	// it. Apart from the unchanged picture, the rows that expect false put a real file where a
	// careless reading of the uri would look, so that its survival proves something.
	void oldAvatarFile_data() {
		QTest::addColumn<QString>("old");
		QTest::addColumn<QString>("next");
		QTest::addColumn<QString>("file"); // relative to the avatars folder
		QTest::addColumn<bool>("deleted");
		QTest::newRow("replaced") << "image://avatar/old.png"
		                          << "image://avatar/new.png"
		                          << "old.png" << true;
		QTest::newRow("cleared") << "image://avatar/old2.png"
		                         << ""
		                         << "old2.png" << true;
		// The contact still shows this file after the write, so deleting it would lose a picture
		// in use.
		QTest::newRow("the same picture") << "image://avatar/same.png"
		                                  << "image://avatar/same.png"
		                                  << "same.png" << false;
		QTest::newRow("out of the folder") << "image://avatar/../x.png"
		                                   << ""
		                                   << "../x.png" << false;
		QTest::newRow("a sub-folder") << "image://avatar/a/b.png"
		                              << ""
		                              << "a/b.png" << false;
		// The literal stands for a\b.png, while the file is put at a/b.png, where it would be
		// found if back slashes were read as slashes.
		QTest::newRow("back slash") << "image://avatar/a\\b.png"
		                            << ""
		                            << "a/b.png" << false;
		// A file called old.png does lie in the folder here, so the last part of the uri alone
		// must not decide.
		QTest::newRow("a web photo") << "https://x.org/old.png"
		                             << ""
		                             << "old.png" << false;
		QTest::newRow("a file path") << "file:///old.png"
		                             << ""
		                             << "old.png" << false;
	}
	void oldAvatarFile() {
		QFETCH(QString, old);
		QFETCH(QString, next);
		QFETCH(QString, file);
		QFETCH(bool, deleted);
		// For "../x.png" the file lands beside the avatars folder, not in it. The mkpath below
		// makes the folders a row needs, such as a for "a/b.png".
		const QString path = QDir(AppPaths::avatarsFolder()).absoluteFilePath(file);
		QDir().mkpath(QFileInfo(path).absolutePath());
		QFile picture(path);
		QVERIFY(picture.open(QIODevice::WriteOnly));
		picture.write("png");
		picture.close();
		auto f = onSdk([old] {
			auto f = makeContact("Ann", "sip:ann@x.org", "Ann", "");
			// Written to the SDK contact before a model exists, so the record starts without a
			// picture event.
			f->setPhoto(old.toStdString());
			return f;
		});
		auto w = watched(f);
		onSdk([w, next] { w.model->setPictureUri(next); });
		// Read as soon as the write has returned: the file has to go within setPictureUri(), not
		// at some later time.
		QCOMPARE(!QFile::exists(path), deleted);
		QCOMPARE(onSdk([f] { return f->getPhoto(); }), next.toStdString());
		// One event in every row, the unchanged picture included.
		QCOMPARE(heard(w), QStringList{"picture(" + next + ")"});
		QFile::remove(path);
	}

	// A contact the core owner names is this one when it is the same or holds this one's default address.
	void updatedContacts() {
		auto [ann, twin, bob] = onSdk([] {
			auto ann = makeContact("Ann", "sip:ann@x.org", "Ann", "Lee");
			ann->getVcard()->setOrganization("ACME");
			ann->getVcard()->setJobTitle("Boss");
			ann->setPhoto("image://avatar/ann.png");
			auto twin = makeContact("Other", "sip:other@x.org");
			// This is ann's address with another case in the host and a transport parameter; it
			// must still count as the same address.
			twin->addAddress(kestrova::Address::parse("sip:ann@X.org;transport=tcp"));
			return std::make_tuple(ann, twin, makeContact("Bob", "sip:bob@x.org"));
		});
		auto w = watched(ann);
		onSdk([bob = bob] { emit CoreModel::instance()->friendUpdated(bob); });
		QCOMPARE(heard(w), QStringList());
		onSdk([ann = ann] {
			// Changed in the card without the model, so friendUpdated is what brings it into the
			// full name. The model then tells all its fields again, not just the one that changed.
			ann->getVcard()->setGivenName("Anna");
			emit CoreModel::instance()->friendUpdated(ann);
		});
		// The full name follows the names before the given name is told further.
		QCOMPARE(heard(w), (QStringList{"fullName(Anna Lee)", "given(Anna)", "family(Lee)", "org(ACME)", "job(Boss)",
		                                "picture(image://avatar/ann.png)", "updated"}));
		// The twin is another contact but holds ann's default address, so the model tells its own
		// "updated" a second time.
		onSdk([twin = twin] { emit CoreModel::instance()->friendUpdated(twin); });
		QCOMPARE(heard(w).filter("updated").size(), 2);
		QVERIFY(onSdk([w, twin = twin] { return w.model->isThisFriend(twin) && !w.model->isThisFriend(nullptr); }));
	}

	// The contact leaves its list; only its own models hear of it, once; another contact at its address stays.
	void removal() {
		auto [ann, twin] = onSdk([] {
			auto ann = makeContact("Ann", "sip:ann@x.org");
			auto twin = makeContact("Ann again", "sip:ann@x.org");
			ToolModel::getAppFriendList()->addFriend(ann);
			ToolModel::getAppFriendList()->addFriend(twin);
			return std::make_pair(ann, twin);
		});
		// Two models share ann and a third holds the twin. Only the first is asked to remove, so
		// the second has to learn of it without being called.
		auto first = watched(ann);
		auto second = watched(ann);
		auto other = watched(twin);
		onSdk([first] { first.model->remove(); });
		QCOMPARE(heard(first), QStringList{"removed"});
		QCOMPARE(heard(second), QStringList{"removed"});
		QCOMPARE(heard(other), QStringList());
		onSdk([first, second, other, ann = ann, twin = twin] {
			auto list = ToolModel::getAppFriendList();
			QCOMPARE(list->getFriends(), (std::list<std::shared_ptr<kestrova::Friend>>{twin}));
			QVERIFY(!ann->getFriendList());
			QVERIFY(!first.model->getFriend() && !second.model->getFriend());
			QCOMPARE(other.model->getFriend(), twin);
			// Without a contact: empty reads, writes that do nothing.
			first.model->setGivenName("x");
			first.model->setStarred(true);
			first.model->remove();
			QCOMPARE(first.model->getGivenName(), QString());
			QVERIFY(!ann->getStarred());
		});
		// The writes and the second remove() above added no event.
		QCOMPARE(heard(first), QStringList{"removed"});
	}

	// Removing a contact synchronises the address book named in the setting only when the contact
	// is in that book: Dora, from the app's own list, leaves the count at 1, and Carl raises it to
	// 2.
	void removalSynchronisesTheAddressBookForNewContacts() {
		auto [book, inBook, inApp] = onSdk([] {
			auto book = sdk()->createFriendList();
			book->setDisplayName("book");
			book->setType(kestrova::FriendList::Type::CardDav);
			sdk()->addFriendList(book);
			sdk()->getConfig()->setString("ui", "friend_list_to_store_newly_created_contacts", "book");
			auto inBook = makeContact("Carl", "sip:carl@x.org");
			auto inApp = makeContact("Dora", "sip:dora@x.org");
			book->addFriend(inBook);
			ToolModel::getAppFriendList()->addFriend(inApp);
			// This synchronisation is the 1 that the count starts from.
			book->synchronizeFriendsFromServer();
			return std::make_tuple(book, inBook, inApp);
		});
		auto app = watched(inApp);
		onSdk([app] { app.model->remove(); });
		QCOMPARE(onSdk([book = book] { return sim::friendListSynchronizations(book); }), size_t(1));
		auto carl = watched(inBook);
		onSdk([carl] { carl.model->remove(); });
		QCOMPARE(heard(carl), QStringList{"removed"});
		onSdk([book = book] {
			QCOMPARE(sim::friendListSynchronizations(book), size_t(2));
			QVERIFY(book->getFriends().empty());
			// The server's side is empty too, so the removal went further than the local list.
			QVERIFY(sim::cardDavServerCards(book).empty());
			// The cleanup after each test empties the lists but takes none out of the core, so the
			// book has to go here.
			sdk()->removeFriendList(book);
		});
	}

	void presenceNoteInTheLocaleLanguage() {
		Language english("en");
		auto f = onSdk([] { return makeContact("Ann", "sip:ann@x.org"); });
		auto w = watched(f);
		onSdk([f] {
			auto model = std::make_shared<kestrova::PresenceModel>();
			model->setActivity(kestrova::PresenceActivity::Type::Away, "");
			// The French note goes in first, so a model that took the first note would fail the
			// test.
			model->getNthService(0)->addNote(std::make_shared<kestrova::PresenceNote>("Réunion", "fr"));
			model->getNthService(0)->addNote(std::make_shared<kestrova::PresenceNote>("In a meeting", "en"));
			sim::receiveFriendPresence(sdk(), f, model);
		});
		// The presence may arrive after the call above has returned, so the record is polled until
		// it matches. The 5 is the model's Presence value for this Away activity, cast to int by
		// the record.
		QTRY_COMPARE(heard(w), QStringList{"presence(5,In a meeting)"});
	}
};

KV_TEST(FriendModelTest)
#include "tst_FriendModel.moc"
