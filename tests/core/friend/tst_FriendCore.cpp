// The contact core on the UI thread against contacts of the real SDK core on the SDK thread: what it reads when
// it is built, its local edits, the addresses it interprets, its devices and presence, what its model reports,
// and its teardown.
#include <QPointer>
#include <QQmlProperty>
#include <QSignalSpy>
#include <QTest>
#include <kestrova/factory.hh>
#include <kestrova/sim.hh>

#include "FriendFixture.hpp"
#include "MessageCapture.hpp"
#include "TestRegistry.hpp"
#include "app/AppFixture.hpp"
#include "core/friend/FriendCore.hpp"
#include "model/friend/FriendModel.hpp"
#include "model/setting/SettingsModel.hpp"
#include "model/tool/DefaultAccountFixture.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/Language.hpp"
#include "tool/Utils.hpp"

using namespace kvtest;
namespace sim = kestrova::sim;
using Level = kestrova::SecurityLevel;
using KestrovaEnums::Presence;

namespace {

const std::string Demo = "sip.kestrova.example";

// On the SDK thread: a contact of the core, in the application's list when asked.
std::shared_ptr<kestrova::Friend> makeContact(const std::vector<std::string> &addresses, bool stored = false) {
	// The contact is held by the returned pointer alone unless it is stored, so a case that goes
	// on needing an unstored one keeps that pointer or a core built on it.
	auto f = sdk()->createFriend();
	f->setName("Contact");
	for (const auto &address : addresses)
		f->addAddress(kestrova::Address::parse(address));
	// The first address becomes the default one, which the cases on default addresses count on. An
	// empty list is allowed and gives a contact without any address; the guard is needed because
	// front() of an empty vector is undefined.
	if (!addresses.empty()) f->setAddress(kestrova::Address::parse(addresses.front()));
	// Added last, so the list receives a contact that already has its name and addresses.
	if (stored) ToolModel::getAppFriendList()->addFriend(f);
	return f;
}

QVariantMap entry(const QString &label, const QString &address) {
	// Expected entries are compared whole, so a wrong label fails a case just as a wrong address
	// does.
	return Utils::createFriendAddressVariant(label, address);
}

// Takes one field out of each entry, in order. An entry without that key gives an empty text
// instead of being skipped, so the result is as long as the list and a missing field shows up in
// the comparison.
QStringList texts(const QVariantList &entries, const char *key = "address") {
	QStringList out;
	for (const auto &e : entries)
		out << e.toMap().value(key).toString();
	return out;
}

// The names of the core's signals as they come, on the UI thread.
struct Order {
	// The slots below write here through the object's address, so an Order must stay where it was
	// built and not be copied or moved. Signals that are not connected below, such as those of
	// names, job or picture, leave no trace: an empty list says nothing about them.
	QStringList events;
	explicit Order(FriendCore *core) {
		// Makes one slot per signal. Keeping the bare pointer is enough because the names are
		// string literals, which live as long as the program.
		auto add = [this](const char *name) { return [this, name]() { events << name; }; };
		QObject::connect(core, &FriendCore::addressChanged, core, add("addressChanged"));
		QObject::connect(core, &FriendCore::phoneNumberChanged, core, add("phoneNumberChanged"));
		QObject::connect(core, &FriendCore::allAddressesChanged, core, add("allAddressesChanged"));
		QObject::connect(core, &FriendCore::defaultAddressChanged, core, add("defaultAddressChanged"));
		QObject::connect(core, &FriendCore::defaultFullAddressChanged, core, add("defaultFullAddressChanged"));
		QObject::connect(core, &FriendCore::isSavedChanged, core, add("isSavedChanged"));
		QObject::connect(core, &FriendCore::isStoredChanged, core, add("isStoredChanged"));
		QObject::connect(core, &FriendCore::presenceChanged, core, add("presenceChanged"));
		QObject::connect(core, &FriendCore::devicesChanged, core, add("devicesChanged"));
		QObject::connect(core, &FriendCore::verifiedDevicesChanged, core, add("verifiedDevicesChanged"));
		QObject::connect(core, &FriendCore::starredChanged, core, add("starredChanged"));
	}
};

} // namespace

class FriendCoreTest : public QObject {
	Q_OBJECT

	static QSharedPointer<FriendCore> coreOf(const std::shared_ptr<kestrova::Friend> &f, int sourceFlags = 0) {
		// The contact belongs to the SDK thread, so the core is built there while the UI thread
		// waits for it; builtFromTheContact() checks that the core handed back lives on the UI
		// thread all the same.
		return onSdk([f, sourceFlags] { return FriendCore::create(f, true, sourceFlags); });
	}
	static void settle() {
		settleContacts();
	}

private slots:
	void initTestCase() {
		startContactsCore();
	}
	// Runs after each case, also after one that stopped at a failed check, since the test macros
	// return at once. Contacts, or a call still running in devicesAfterACall(), would otherwise
	// reach into the next case.
	void cleanup() {
		onSdk([] {
			removeAllContacts();
			sdk()->terminateAllCalls();
		});
		// The case's own cores are out of scope by now; this lets their deferred deletion and the
		// signals of the removals run before the next case starts.
		settle();
	}

	void builtFromTheContact() {
		auto f = onSdk([] {
			// Two addresses of different domains, the first with a display name, so that the
			// default address, the full default address and the list entries each have something
			// different to show.
			auto f = makeContact({"\"Ann Lee\" <sip:ann@x.org>", "sip:ann@work.x.org"});
			// Replaces the name "Contact" that makeContact() gave; the full name expected below is
			// the card's.
			f->createVcard("Ann Lee");
			auto card = f->getVcard();
			card->setGivenName("Ann");
			card->setFamilyName("Lee");
			card->setOrganization("ACME");
			card->setJobTitle("Engineer");
			card->setPhoto("image://avatar/ann.png");
			// One number without a label and one with: the first must come out with the default
			// label "Phone", the second with its own "work".
			f->addPhoneNumber("+331");
			f->addPhoneNumberWithLabel(kestrova::Factory::get()->createFriendPhoneNumber("+332", "work"));
			f->setStarred(true);
			// The devices are set under the contact's address, and each has an address of its own
			// with a "gr" parameter. Two of the three are verified, which is the count expected
			// below; "phone" is encrypted but not verified and must not be counted.
			sim::setRemoteDevices(sdk(), "sip:ann@x.org",
			                      {{"laptop", "sip:ann@x.org;gr=1", Level::EndToEndEncryptedAndVerified},
			                       {"phone", "sip:ann@x.org;gr=2", Level::EndToEndEncrypted},
			                       {"tablet", "sip:ann@x.org;gr=3", Level::EndToEndEncryptedAndVerified}});
			return f;
		});
		auto core = coreOf(f);
		// The core was created inside onSdk(), so this holds only if it was moved to the UI
		// thread. Signals and property reads in the cases depend on it.
		QCOMPARE(core->thread(), QThread::currentThread());
		QVERIFY(core->getFriendModel());
		QCOMPARE(core->getFullName(), QString("Ann Lee"));
		QCOMPARE(core->getGivenName(), QString("Ann"));
		QCOMPARE(core->getFamilyName(), QString("Lee"));
		QCOMPARE(core->getOrganization(), QString("ACME"));
		QCOMPARE(core->getJob(), QString("Engineer"));
		QCOMPARE(core->getPictureUri(), QString("image://avatar/ann.png"));
		QCOMPARE(core->getDefaultAddress(), QString("sip:ann@x.org"));
		QCOMPARE(core->getDefaultFullAddress(), QString("\"Ann Lee\" <sip:ann@x.org>"));
		QCOMPARE(core->getAddresses(),
		         (QVariantList{entry("SIP address", "sip:ann@x.org"), entry("SIP address", "sip:ann@work.x.org")}));
		QCOMPARE(core->getPhoneNumbers(), (QVariantList{entry("Phone", "+331"), entry("work", "+332")}));
		QCOMPARE(texts(core->getDevices(), "name"), (QStringList{"laptop", "phone", "tablet"}));
		QCOMPARE(texts(core->getDevices()).first(), QString("sip:ann@x.org;gr=1"));
		QCOMPARE(core->getVerifiedDeviceCount(), 2);
		// The level is looked up by the device's own address. The contact's address without the
		// "gr" parameter matches no device and gives None, although two devices behind it are
		// verified.
		QCOMPARE(int(core->getSecurityLevelForAddress("sip:ann@x.org;gr=2")),
		         int(KestrovaEnums::SecurityLevel::EndToEndEncrypted));
		QCOMPARE(int(core->getSecurityLevelForAddress("sip:ann@x.org")), int(KestrovaEnums::SecurityLevel::None));
		QVERIFY(core->getStarred());
		QVERIFY(core->getIsSaved());
		// The contact was not put in any list, yet a core built on an existing contact reports it
		// as saved and stored. Membership of the application's list is a separate question,
		// answered by isAppFriend() below.
		QVERIFY(core->getIsStored());
		QVERIFY(core->getVCard().contains("FN:Ann Lee"));
		QVERIFY(!core->isLdap() && !core->isCardDAV() && !core->getReadOnly() && !core->isAppFriend());
		// The views see the same through the properties.
		QCOMPARE(core->property("fullName").toString(), QString("Ann Lee"));
		QCOMPARE(core->property("verifiedDeviceCount").toInt(), 2);
	}

	void originFlags_data() {
		QTest::addColumn<QString>("list"); // "", "app" or "ldap"
		// The origin can be told in two ways, by the flags handed to create() or by the list the
		// contact is in. The rows use one way at a time, so each is shown to be enough by itself.
		QTest::addColumn<int>("sourceFlags");
		QTest::addColumn<bool>("ldap");
		QTest::addColumn<bool>("cardDav");
		QTest::addColumn<bool>("appFriend");
		QTest::newRow("no list") << "" << 0 << false << false << false;
		QTest::newRow("found in an LDAP directory") << "" << 4 << true << false << false;
		QTest::newRow("found in a CardDAV book") << "" << 128 << false << true << false;
		QTest::newRow("in the LDAP contacts' list") << "ldap" << 0 << true << false << false;
		QTest::newRow("in the application's list") << "app" << 0 << false << false << true;
	}
	void originFlags() {
		QFETCH(QString, list);
		QFETCH(int, sourceFlags);
		QFETCH(bool, ldap);
		QFETCH(bool, cardDav);
		QFETCH(bool, appFriend);
		auto f = onSdk([list] {
			// Left out of the lists at first, then put in the one the row names; with "" it stays
			// in none. This happens before coreOf() because the core reads its origin when it is
			// built.
			auto f = makeContact({"sip:ann@x.org"});
			if (list == "app") ToolModel::getAppFriendList()->addFriend(f);
			if (list == "ldap") ToolModel::getLdapFriendList()->addFriend(f);
			return f;
		});
		auto core = coreOf(f, sourceFlags);
		QCOMPARE(core->isLdap(), ldap);
		QCOMPARE(core->isCardDAV(), cardDav);
		// Read-only has no column of its own: it follows from the origin, and either kind of
		// directory is enough.
		QCOMPARE(core->getReadOnly(), ldap || cardDav);
		QCOMPARE(core->isAppFriend(), appFriend);
	}

	void emptyContact() {
		// Without a contact there is nothing to read on the SDK thread, so this core is created
		// directly on the UI thread. It starts without a model, neither saved nor stored.
		auto core = FriendCore::create(nullptr, true, 0);
		QCOMPARE(core->thread(), QThread::currentThread());
		QVERIFY(!core->getFriendModel());
		QVERIFY(!core->getIsSaved() && !core->getIsStored());
		QVERIFY(!core->isLdap() && !core->isCardDAV() && !core->isAppFriend() && !core->getReadOnly());
		QCOMPARE(int(core->getPresence()), int(Presence::Undefined));
		QCOMPARE(core->getFullName(), QString());
		QSignalSpy all(core.get(), &FriendCore::allAddressesChanged);
		core->resetAddresses({entry("x", "sip:x@x.org")});
		// Replacing the whole list tells the combined list once, not once for each entry.
		QCOMPARE(all.count(), 1);
		// Saved once: stored from then on.
		Order order(core.get());
		core->setIsSaved(true);
		core->setIsSaved(false);
		// The first write of true gives two signals, stored before saved. The write of false gives
		// only the saved one, because stored does not go back.
		QCOMPARE(order.events, (QStringList{"isStoredChanged", "isSavedChanged", "isSavedChanged"}));
		QVERIFY(core->getIsStored());
	}

	void namesAreEditedLocally() {
		auto core = coreOf(onSdk([] {
			auto f = makeContact({"sip:ann@x.org"});
			f->createVcard("Ann");
			// The card's given name is set explicitly so that the edits below start from a known
			// "Ann".
			f->getVcard()->setGivenName("Ann");
			return f;
		}));
		QSignalSpy given(core.get(), &FriendCore::givenNameChanged);
		// Writing the value already there is no edit: no signal, and the contact remains saved.
		core->setGivenName("Ann");
		QCOMPARE(given.count(), 0);
		QVERIFY(core->getIsSaved());
		// The kept value is trimmed, but the comparison is made with the text as given. "  Ann  "
		// differs from "Ann", so it counts as a change and marks the contact unsaved, although the
		// name reads the same afterwards.
		core->setGivenName("  Ann  ");
		QCOMPARE(core->getGivenName(), QString("Ann"));
		QCOMPARE(given.count(), 1);
		// The signal carries the text as it was written, not the trimmed one. Taking it out also
		// empties the spy, so the next count starts again from 0.
		QCOMPARE(given.takeFirst().first().toString(), QString("  Ann  "));
		QVERIFY(!core->getIsSaved());
		core->setGivenName("Ann");
		QCOMPARE(given.count(), 0);
		// Unlike the given name, the job keeps its outer spaces.
		core->setJob(" night shift ");
		QCOMPARE(core->getJob(), QString(" night shift "));
		// Nothing of it reached the contact.
		QCOMPARE(onSdk([core] { return core->getFriendModel()->getJob(); }), QString());

		auto saved = coreOf(onSdk([] { return makeContact({"sip:bob@x.org"}); }));
		// The default addresses are set without marking the contact as edited, unlike a name or an
		// entry of the list.
		saved->setDefaultAddress("sip:other@x.org");
		saved->setDefaultFullAddress("\"Other\" <sip:other@x.org>");
		QCOMPARE(saved->getDefaultAddress(), QString("sip:other@x.org"));
		QVERIFY(saved->getIsSaved());
	}

	// The name the lists sort by follows the full name, also on a search's row given it lower-cased.
	void sortNameFollowsTheName() {
		auto f = onSdk([] { return makeContact({"sip:ann@x.org"}); });
		auto row = onSdk([f] {
			// The row receives both the full name and its lower-cased form, so the first check
			// shows the form it was handed, and the check after setFullName() shows that a new
			// name replaces it.
			return FriendCore::createLazy(f, true, 0, FriendCore::RowContext::read(), "Ann Lee", "ann lee");
		});
		QCOMPARE(row->getSortName(), QString("ann lee"));
		row->setFullName("Zoe Ray");
		QCOMPARE(row->getSortName(), QString("zoe ray"));
		auto core = coreOf(f);
		// A core that was handed no sort name arrives at the same text through the shared
		// function, so rows and full cores sort alike.
		QCOMPARE(core->getSortName(), FriendCore::sortNameOf(core->getFullName()));
	}

	// Accents apart, letter case too; the marks of other scripts and what composes with them stay.
	void sortNames_data() {
		QTest::addColumn<QString>("name");
		QTest::addColumn<QString>("sortName");
		QTest::newRow("ASCII") << "Ann LEE"
		                       << "ann lee";
		QTest::newRow("ASCII without a capital") << "ann lee 42"
		                                         << "ann lee 42";
		// The neighbours of A and Z stay as they are.
		QTest::newRow("ASCII around the capitals") << "@Ann [Zed]^`{~"
		                                           << "@ann [zed]^`{~";
		// Composed letters lose their accent and their case: "É" gives "e", "ë" gives "e", "á"
		// gives "a".
		QTest::newRow("accents") << QStringLiteral("\u00c9mile Zo\u00eb \u00c1d\u00e1m")
		                         << "emile zoe adam";
		// The same name with the accent as a separate character, E followed by U+0301. It must
		// give the same sort name as the composed form, or equal-looking names would sort apart.
		QTest::newRow("an accent written apart") << QStringLiteral("E\u0301mile") << "emile";
		// Unicode gives Æ, ø and Ł no decomposition into a base letter and a mark, so they are
		// lower-cased and otherwise kept.
		QTest::newRow("letters of their own") << QStringLiteral("\u00c6r\u00f8 \u0141ukasz")
		                                      << QStringLiteral("\u00e6r\u00f8 \u0142ukasz");
		// The tonos goes as a Latin accent does: U+038C becomes a plain small omicron, U+03BF.
		QTest::newRow("Greek tonos") << QStringLiteral("\u038c\u03bb\u03b3\u03b1") << QStringLiteral("\u03bf\u03bb\u03b3\u03b1");
		// Й also decomposes, into И and a breve, but it is a letter in its own right. Removing
		// marks without regard to the script would turn it into и.
		QTest::newRow("Cyrillic short i") << QStringLiteral("\u0419\u043e\u0441\u0438\u0444")
		                                  << QStringLiteral("\u0439\u043e\u0441\u0438\u0444");
		// Hangul syllables decompose into separate jamo. The sort name must have them composed
		// again, or it would no longer equal the same text typed normally.
		QTest::newRow("Hangul stays composed") << QStringLiteral("\uae40\ubbfc\uc218")
		                                       << QStringLiteral("\uae40\ubbfc\uc218");
		// が decomposes into か and a voicing mark; dropping that mark would give a different
		// syllable.
		QTest::newRow("kana keeps its voicing") << QStringLiteral("\u304c\u3063\u3053\u3046")
		                                        << QStringLiteral("\u304c\u3063\u3053\u3046");
		// The vowel sign U+093F counts as a mark in Unicode but carries the vowel, so it has to
		// survive.
		QTest::newRow("a vowel sign") << QStringLiteral("\u0915\u093f\u0930\u0923") << QStringLiteral("\u0915\u093f\u0930\u0923");
		// A mark at the very start has no letter before it to tell its script by; it is dropped as
		// well.
		QTest::newRow("an accent on nothing") << QStringLiteral("\u0301a") << "a";
		// The emoji takes two UTF-16 units in a QString. Both must come through in order while the
		// text after it is still lower-cased.
		QTest::newRow("an emoji") << QStringLiteral("\U0001F600 Smiley") << QStringLiteral("\U0001F600 smiley");
	}
	void sortNames() {
		QFETCH(QString, name);
		QFETCH(QString, sortName);
		QCOMPARE(FriendCore::sortNameOf(name), sortName);
		// The contact's own name plays no part; the second half shows that the core applies the
		// same rule when its full name is set.
		auto f = onSdk([] { return makeContact({"sip:ann@x.org"}); });
		auto core = coreOf(f);
		core->setFullName(name);
		QCOMPARE(core->getSortName(), sortName);
	}

	// A write of starred from the views only asks; the model's answer sets the flag alone: an edit waiting for the
	// editor's save is neither saved nor lost.
	void starredFollowsTheModel() {
		auto f = onSdk([] { return makeContact({"sip:ann@x.org"}, true); });
		auto core = coreOf(f);
		// An unsaved edit made beforehand. The rest of the case checks that the star's way to the
		// model and back neither sends this edit along nor overwrites it.
		core->setJob("Pending edit");
		QVERIFY(!core->getIsSaved());
		QSignalSpy requested(core.get(), &FriendCore::lSetStarred);
		QSignalSpy starred(core.get(), &FriendCore::starredChanged);
		// Written through the property system, as a binding in a view would do it. The write comes
		// out as a request signal carrying true, and the core's own flag stays as it was.
		QVERIFY(QQmlProperty::write(core.get(), "starred", true));
		QCOMPARE(requested.count(), 1);
		QCOMPARE(requested.first().first().toBool(), true);
		QVERIFY(!core->getStarred());
		// This is not a race: the answer reaches the core through the UI thread's event loop,
		// which has not run since the write.
		QCOMPARE(starred.count(), 0);
		QTRY_COMPARE(starred.count(), 1);
		QVERIFY(core->getStarred());
		QVERIFY(onSdk([f] { return f->getStarred(); }));
		settle();
		// Checked after settling, so that anything the model sends later than the star would have
		// arrived too.
		QVERIFY(!core->getIsSaved());
		QCOMPARE(core->getJob(), QString("Pending edit"));
		QCOMPARE(onSdk([core] { return core->getFriendModel()->getJob(); }), QString());
		// The empty contact asks nobody.
		auto fresh = FriendCore::create(nullptr, true, 0);
		// The request is emitted directly. With no model behind the core nobody answers it, so the
		// flag stays false.
		emit fresh->lSetStarred(true);
		settle();
		QVERIFY(!fresh->getStarred());
	}

	void appendAddress() {
		auto core = FriendCore::create(nullptr, true, 0);
		Order order(core.get());
		MessageCapture capture;
		// An empty text is ignored before anything is sent: neither a signal nor, as the later
		// count of 1 shows, a warning.
		core->appendAddress("");
		settle();
		QCOMPARE(order.events, QStringList());
		core->appendAddress("alice");
		QCOMPARE(core->getAddresses(), QVariantList()); // interpreted on the SDK thread first
		QTRY_COMPARE(core->getAddresses(),
		             (QVariantList{entry("SIP address", "sip:alice@" + QString::fromStdString(Demo))}));
		// The first accepted address also becomes the default and the full default. The signals
		// below show that this happens without a defaultAddressChanged, and without
		// isSavedChanged, as this core was unsaved from the start.
		QCOMPARE(core->getDefaultAddress(), "sip:alice@" + QString::fromStdString(Demo));
		QCOMPARE(core->getDefaultFullAddress(), "sip:alice@" + QString::fromStdString(Demo));
		QCOMPARE(order.events, (QStringList{"addressChanged", "allAddressesChanged"}));
		core->appendAddress("\"Bob\" <sip:bob@x.org>");
		// Sent right behind a valid address: the refused text must not hold up or disturb the one
		// before it.
		core->appendAddress("a b@@");
		QTRY_COMPARE(core->getAddresses().size(), 2);
		// The size already reaches 2 when Bob's answer is in. Settling gives the refused text's
		// answer time to arrive, so the checks below would see a wrongly added third entry.
		settle();
		QCOMPARE(texts(core->getAddresses()),
		         (QStringList{"sip:alice@" + QString::fromStdString(Demo), "sip:bob@x.org"}));
		QCOMPARE(texts(core->getAddresses(), "label"), (QStringList{"SIP address", "SIP address"}));
		QCOMPARE(core->getDefaultAddress(), "sip:alice@" + QString::fromStdString(Demo));
		// The empty text and the two good addresses warn of nothing; the one refused text is
		// reported once, with its title "Error" and its description.
		QCOMPARE(capture.countContaining(QtWarningMsg, "Invalid address"), 1);
		QCOMPARE(capture.countContaining(QtWarningMsg, "Error"), 1);

		// A saved contact: the refused text leaves it saved, an accepted one does not.
		auto saved = coreOf(onSdk([] { return makeContact({}); }));
		saved->appendAddress("a b@@");
		settle();
		QVERIFY(saved->getIsSaved());
		QVERIFY(saved->getAddresses().isEmpty());
		// The capture runs through the whole case, so this is the sum: one refusal from the empty
		// contact and one from the saved one.
		QCOMPARE(capture.countContaining(QtWarningMsg, "Invalid address"), 2);
		saved->appendAddress("carl");
		QTRY_VERIFY(!saved->getIsSaved());
	}

	void setAddressAt() {
		auto core = coreOf(onSdk([] { return makeContact({"sip:a@x.org", "sip:c@x.org"}); }));
		QSignalSpy changed(core.get(), &FriendCore::addressChanged);
		// A text with a domain is kept as typed, at once; the same text or a label alone changes nothing.
		core->setAddressAt(1, "work", "c@y.org");
		QCOMPARE(core->getAddresses().at(1), QVariant(entry("work", "c@y.org")));
		QVERIFY(!core->getIsSaved());
		// The label is not applied by itself: since the address text is unchanged, the call is
		// dropped and the entry keeps "work", as the check after "carl" confirms.
		core->setAddressAt(1, "home", "c@y.org");
		// With two entries, index 2 is just past the end. It is ignored, as -1 is, and nothing is
		// appended.
		core->setAddressAt(2, "", "d@y.org");
		core->setAddressAt(-1, "", "d@y.org");
		QCOMPARE(changed.count(), 1);
		// A bare user name is interpreted first.
		core->setAddressAt(1, "", "carl");
		// Until the answer comes the old entry stays in place, so a view never shows the
		// half-typed name.
		QCOMPARE(core->getAddresses().at(1), QVariant(entry("work", "c@y.org")));
		// An empty label means that the present one is kept, hence still "work".
		QTRY_COMPARE(core->getAddresses().at(1), QVariant(entry("work", "sip:carl@" + QString::fromStdString(Demo))));
		QCOMPARE(changed.count(), 2);
		// The entry goes before the answer comes: the answer is dropped, the next entry stays.
		core->setAddressAt(0, "", "bob");
		// Removal moves the second entry to index 0, the very place the pending answer was asked
		// for. Writing "bob" there by index alone would overwrite carl's entry.
		core->removeAddress(0);
		settle();
		QCOMPARE(texts(core->getAddresses()), QStringList{"sip:carl@" + QString::fromStdString(Demo)});
		// The three changes are the typed address, carl's answer and the removal; the dropped
		// answer adds none.
		QCOMPARE(changed.count(), 3);
		// A user name that does not read: the entry stays and the user is told.
		MessageCapture capture;
		// Without a default account there is no domain to complete "dave" with, so the name cannot
		// be read as an address.
		onSdk([] { sdk()->setDefaultAccount(nullptr); });
		core->setAddressAt(0, "", "dave");
		settle();
		// Set back only after settling, because the request must be interpreted while the account
		// is missing. Later cases need the account again for their bare user names.
		onSdk([] { useDefaultAccount("sip:me@" + Demo); });
		QCOMPARE(texts(core->getAddresses()), QStringList{"sip:carl@" + QString::fromStdString(Demo)});
		QCOMPARE(capture.countContaining(QtWarningMsg, "Invalid address"), 1);
		QCOMPARE(changed.count(), 3);
	}

	// Removing the entry of a default clears that default silently.
	void removeAddress() {
		auto core = coreOf(onSdk([] { return makeContact({"sip:a@x.org", "sip:b@x.org"}); }));
		Order order(core.get());
		// Both ends just outside the two entries are ignored silently.
		core->removeAddress(-1);
		core->removeAddress(2);
		QCOMPARE(order.events, QStringList());
		// Removing an address other than the default leaves the default alone.
		core->removeAddress(1);
		QCOMPARE(core->getDefaultAddress(), QString("sip:a@x.org"));
		core->removeAddress(0);
		QCOMPARE(core->getDefaultAddress(), QString());
		QCOMPARE(core->getDefaultFullAddress(), QString());
		// Two removals give the address pair twice. isSavedChanged comes once, with the first,
		// since the contact is already unsaved at the second. Order would also have recorded
		// defaultAddressChanged, so its absence proves the clearing silent.
		QCOMPARE(order.events, (QStringList{"addressChanged", "allAddressesChanged", "isSavedChanged", "addressChanged",
		                                    "allAddressesChanged"}));
	}

	void phoneNumbers() {
		auto core = coreOf(onSdk([] {
			auto f = makeContact({});
			f->addPhoneNumberWithLabel(kestrova::Factory::get()->createFriendPhoneNumber("+331", "work"));
			return f;
		}));
		Order order(core.get());
		core->setPhoneNumberAt(0, "home", "+331"); // the label alone: nothing
		// There is one number, so index 1 is past the end and nothing is appended.
		core->setPhoneNumberAt(1, "", "+339");
		QCOMPARE(order.events, QStringList());
		core->setPhoneNumberAt(0, "", "+332");
		// The empty label kept "work", the same rule as for addresses.
		QCOMPARE(core->getPhoneNumbers(), QVariantList{entry("work", "+332")});
		// Unlike appendAddress(), an empty text is added here, as an entry with neither label nor
		// number.
		core->appendPhoneNumber("", "");
		core->appendPhoneNumber("home", "+332"); // the same number twice
		QCOMPARE(core->getPhoneNumbers(), (QVariantList{entry("work", "+332"), entry("", ""), entry("home", "+332")}));
		order.events.clear();
		core->removePhoneNumber(7);
		QCOMPARE(order.events, QStringList());
		core->removePhoneNumber(-1);
		QCOMPARE(core->getPhoneNumbers().size(), 3);
		QCOMPARE(order.events, (QStringList{"phoneNumberChanged", "allAddressesChanged"}));
		// Takes the empty entry from between the two equal numbers; both of these stay, as
		// duplicates are not merged.
		core->removePhoneNumber(1);
		QCOMPARE(texts(core->getPhoneNumbers()), (QStringList{"+332", "+332"}));
	}

	void allAddresses_data() {
		QTest::addColumn<QStringList>("numbers");
		QTest::addColumn<QStringList>("sips");
		QTest::addColumn<QStringList>("all");
		// Numbers come first, then SIP addresses, and a number equal to the user part of an
		// address is left out. Here "bob" goes because of "sip:bob@x".
		QTest::newRow("a number that is a SIP user")
		    << QStringList{"+331", "bob"} << QStringList{"sip:bob@x"} << QStringList{"+331", "sip:bob@x"};
		// The match is made for each number separately: "+331" is the user of the address and
		// goes, "+332" stays.
		QTest::newRow("the user of the first number")
		    << QStringList{"+331", "+332"} << QStringList{"sip:+331@x.org"} << QStringList{"+332", "sip:+331@x.org"};
		// "Bob" and the user "bob" count as different, so both entries remain.
		QTest::newRow("letter case counts")
		    << QStringList{"Bob"} << QStringList{"sip:bob@x"} << QStringList{"Bob", "sip:bob@x"};
		QTest::newRow("numbers only") << QStringList{"+331", "+332"} << QStringList{} << QStringList{"+331", "+332"};
		QTest::newRow("addresses only") << QStringList{} << QStringList{"sip:a@x", "sip:b@x"}
		                                << QStringList{"sip:a@x", "sip:b@x"};
	}
	void allAddresses() {
		QFETCH(QStringList, numbers);
		QFETCH(QStringList, sips);
		QFETCH(QStringList, all);
		auto core = FriendCore::create(nullptr, true, 0);
		QVariantList phones, addresses;
		for (const auto &n : numbers)
			phones << entry("Phone", n);
		for (const auto &a : sips)
			addresses << entry("SIP address", a);
		// Numbers are set before addresses, so the combined list has to leave out a number because
		// of an address that came later.
		core->resetPhoneNumbers(phones);
		core->resetAddresses(addresses);
		QCOMPARE(texts(core->getAllAddresses()), all);
	}

	// A search's row keeps its addresses and numbers as read until something uses them: whatever uses them
	// first, it finds what a core built at once has.
	void lazyRowEntriesAsRead_data() {
		QTest::addColumn<QString>("use");
		// Each row's name is also the value that apply() below tests for. A new use needs an entry
		// in both places; a name unknown to apply() would merely read the lists.
		for (const char *use : {"read all", "remove an address", "remove a number", "edit a number", "append a number",
		                        "snapshot", "reset the addresses", "reset the numbers"})
			QTest::newRow(use) << QString(use);
	}
	void lazyRowEntriesAsRead() {
		QFETCH(QString, use);
		auto f = onSdk([] {
			auto f = makeContact({"sip:a@x.org", "sip:b@x.org"}, true);
			// One number without a label and one with, so that a row reading them late must also
			// arrive at the right labels.
			f->addPhoneNumber("+331");
			f->addPhoneNumberWithLabel(kestrova::Factory::get()->createFriendPhoneNumber("+332", "work"));
			return f;
		});
		auto eager = coreOf(f);
		auto lazy = onSdk([f] { return FriendCore::createLazy(f, true, 0); });
		QVERIFY(!lazy->isLinked());
		// Runs the same first use on either core and returns what the lists hold afterwards. The
		// eager core serves as the reference, so no expected lists are written out for each use.
		const auto apply = [&use](FriendCore *core) -> QVariantList {
			if (use == "read all") return core->getAllAddresses();
			if (use == "snapshot") {
				// Copying from a const core is a use as well: the copy must get the entries even
				// when the row has not unpacked them yet.
				const FriendCore copy(*core);
				return copy.getAddresses() + copy.getPhoneNumbers();
			}
			if (use == "remove an address") core->removeAddress(1);
			else if (use == "remove a number") core->removePhoneNumber(0);
			else if (use == "edit a number") core->setPhoneNumberAt(1, "", "+339");
			else if (use == "append a number") core->appendPhoneNumber("home", "+338");
			else if (use == "reset the addresses") core->resetAddresses({});
			else if (use == "reset the numbers") core->resetPhoneNumbers({});
			return core->getAddresses() + core->getPhoneNumbers();
		};
		QCOMPARE(apply(lazy.get()), apply(eager.get()));
		// Also compares the combined list after the use, which catches a row that unpacked only
		// the kind of entry it was asked for.
		QCOMPARE(lazy->getAllAddresses(), eager->getAllAddresses());
		// No use here touches the default: the removed address is the second one, and resetting
		// the list to nothing leaves the default as it was.
		QCOMPARE(lazy->getDefaultAddress(), QString("sip:a@x.org"));
	}

	void presenceComesBeforeTheDevices() {
		Language english("en");
		auto f = onSdk([] {
			auto f = makeContact({"sip:ann@x.org"}, true);
			// Starts with one unverified device, so the verified count has to move from 0 to 1
			// later on.
			sim::setRemoteDevices(sdk(), "sip:ann@x.org", {{"phone", "sip:ann@x.org;gr=1", Level::None}});
			return f;
		});
		auto core = coreOf(f);
		Order order(core.get());
		onSdk([f] {
			// The devices change first and the presence comes second, yet the core must tell the
			// presence first. The exact list of signals fixes that order.
			sim::setRemoteDevices(sdk(), "sip:ann@x.org",
			                      {{"phone", "sip:ann@x.org;gr=1", Level::EndToEndEncryptedAndVerified}});
			sim::receiveFriendPresence(sdk(), f, kestrova::PresenceBasicStatus::Open, {{"en", "Lunch"}});
		});
		QTRY_COMPARE(order.events, (QStringList{"presenceChanged", "devicesChanged", "verifiedDevicesChanged"}));
		QCOMPARE(int(core->getPresence()), int(Presence::Online));
		QCOMPARE(core->getPresenceNote(), QString("Lunch"));
		QCOMPARE(core->getVerifiedDeviceCount(), 1);
		QVERIFY(core->getIsSaved()); // presence and devices are no edit
		// The same presence again: the devices are told again, the presence not.
		order.events.clear();
		onSdk([f] { sim::receiveFriendPresence(sdk(), f, kestrova::PresenceBasicStatus::Open, {{"en", "Lunch"}}); });
		QTRY_COMPARE(order.events, (QStringList{"devicesChanged", "verifiedDevicesChanged"}));
		// A presence the contact had already comes with the core, on the UI thread.
		auto later = coreOf(f);
		// Read before the event loop runs: the core is built without the presence, which follows
		// as a message to the UI thread.
		QCOMPARE(int(later->getPresence()), int(Presence::Undefined));
		QTRY_COMPARE(int(later->getPresence()), int(Presence::Online));
		QCOMPARE(later->getPresenceNote(), QString("Lunch"));
		// One signal for a note alone, none for the same values.
		QSignalSpy changed(later.get(), &FriendCore::presenceChanged);
		// These two writes repeat the present values and then change the note alone, so only the
		// second gives a signal.
		later->setPresence(Presence::Online, "Lunch");
		later->setPresence(Presence::Online, "Back soon");
		QCOMPARE(changed.count(), 1);
	}

	// A call that ends makes every contact read its devices again: the echo's, verified during the call, and
	// the others'.
	void devicesAfterACall() {
		auto echo = coreOf(onSdk([] { return makeContact({"sip:echo@" + Demo}, true); }));
		auto ann = coreOf(onSdk([] { return makeContact({"sip:ann@x.org"}, true); }));
		// The case sets no devices for this address; the simulated service gives the echo party
		// one of that name.
		QCOMPARE(texts(echo->getDevices(), "name"), QStringList{"echo"});
		QCOMPARE(echo->getVerifiedDeviceCount(), 0);
		QSignalSpy annDevices(ann.get(), &FriendCore::devicesChanged);
		auto call = onSdk([] {
			auto params = sdk()->createCallParams(nullptr);
			// The authentication token compared below belongs to ZRTP, so the call has to use that
			// encryption.
			params->setMediaEncryption(kestrova::MediaEncryption::Zrtp);
			return sdk()->inviteAddressWithParams(kestrova::Address::parse("sip:echo@" + Demo), params);
		});
		QVERIFY(call);
		// The call connects over several turns of the SDK, and the token is available only once
		// the media runs. The wait is longer than the five seconds QTRY uses by default.
		QTRY_VERIFY_WITH_TIMEOUT(onSdk([call] { return call->getState() == kestrova::Call::State::StreamsRunning; }),
		                         10000);
		// Choosing the token the other side really has confirms the peer, which is what makes the
		// device verified.
		onSdk([call] { call->checkAuthenticationTokenSelected(sim::remoteAuthenticationToken(call)); });
		settle();
		QCOMPARE(echo->getVerifiedDeviceCount(), 0); // read again when the call ends
		onSdk([call] { call->terminate(); });
		QTRY_COMPARE(echo->getVerifiedDeviceCount(), 1);
		// At least one, because Ann's core may read its devices more than once; her devices
		// themselves have not changed.
		QTRY_VERIFY(annDevices.count() >= 1);
		QCOMPARE(int(echo->getSecurityLevelForAddress(texts(echo->getDevices()).first())),
		         int(KestrovaEnums::SecurityLevel::EndToEndEncryptedAndVerified));
	}

	// What the model reports replaces the core's values: lists with the default labels, names through the
	// setters (an edit then), the picture as it comes.
	void modelReports() {
		auto core = coreOf(onSdk([] { return makeContact({"sip:a@x.org"}); }));
		Order order(core.get());
		auto model = core->getFriendModel();
		onSdk([model] {
			model->resetAddresses(
			    {kestrova::Address::parse("\"B\" <sip:b@x.org>"), kestrova::Address::parse("sip:c@x.org")});
			// The number has the label "work", but a list reported by the model arrives with
			// "Phone". A core built on such a contact keeps the label, as builtFromTheContact()
			// shows.
			model->resetPhoneNumbers({kestrova::Factory::get()->createFriendPhoneNumber("+331", "work")});
			model->setPictureUri("image://avatar/p.png");
		});
		// The picture was set last, so waiting for it lets the two lists reported before it arrive
		// first.
		QTRY_COMPARE(core->getPictureUri(), QString("image://avatar/p.png"));
		QCOMPARE(core->getAddresses(),
		         (QVariantList{entry("SIP address", "sip:b@x.org"), entry("SIP address", "sip:c@x.org")}));
		QCOMPARE(core->getPhoneNumbers(), QVariantList{entry("Phone", "+331")});
		QCOMPARE(order.events,
		         (QStringList{"addressChanged", "allAddressesChanged", "phoneNumberChanged", "allAddressesChanged"}));
		// Lists and picture from the model are no edit, whereas the family name below goes through
		// the setter and leaves the contact unsaved.
		QVERIFY(core->getIsSaved());
		onSdk([model] { model->setFamilyName("Zed"); });
		QTRY_COMPARE(core->getFamilyName(), QString("Zed"));
		QVERIFY(!core->getIsSaved());
		// The full name is put together from the given and family names. There is no given name,
		// so "Zed" alone replaces the "Contact" it had.
		QCOMPARE(core->getFullName(), QString("Zed"));
		// The model's updated goes out as friendUpdated.
		QSignalSpy updated(core.get(), &FriendCore::friendUpdated);
		onSdk([model] { emit CoreModel::instance()->friendUpdated(model->getFriend()); });
		QTRY_COMPARE(updated.count(), 1);
	}

	// Every core of the removed contact hears of it once, with itself; a core of another contact at the same
	// address hears nothing.
	void removedContact() {
		// Two separate contacts with the same address, and below two cores on the first: this
		// tells a removal matched by contact from one matched by address.
		auto [ann, twin] = onSdk(
		    [] { return std::make_pair(makeContact({"sip:ann@x.org"}, true), makeContact({"sip:ann@x.org"}, true)); });
		auto first = coreOf(ann);
		auto second = coreOf(ann);
		auto other = coreOf(twin);
		QSignalSpy firstRemoved(first.get(), &FriendCore::removed);
		QSignalSpy secondRemoved(second.get(), &FriendCore::removed);
		QSignalSpy otherRemoved(other.get(), &FriendCore::removed);
		onSdk([model = first->getFriendModel()] { model->remove(); });
		QTRY_COMPARE(firstRemoved.count(), 1);
		QTRY_COMPARE(secondRemoved.count(), 1);
		// A repeated signal would come after the first one; settling gives it the chance to arrive
		// before the counts are read again.
		settle();
		QCOMPARE(firstRemoved.count(), 1);
		QCOMPARE(firstRemoved.first().first().value<FriendCore *>(), first.get());
		QCOMPARE(secondRemoved.first().first().value<FriendCore *>(), second.get());
		QCOMPARE(otherRemoved.count(), 0);
		// One contact is left in the list, the twin, so the removal did not go by address in the
		// SDK's list either.
		QCOMPARE(onSdk([twin = twin] { return ToolModel::getAppFriendList()->getFriends().size(); }), size_t(1));
	}

	void snapshotAndReset() {
		auto core = coreOf(onSdk([] {
			auto f = makeContact({"sip:ann@x.org"});
			f->createVcard("Ann");
			f->getVcard()->setGivenName("Ann");
			f->addPhoneNumber("+331");
			f->setStarred(true);
			sim::setRemoteDevices(sdk(), "sip:ann@x.org", {{"phone", "sip:ann@x.org;gr=1", Level::None}});
			return f;
		}));
		// The copy is a plain record of the editable fields. It has no model, and devices, star
		// and vCard text stay behind, so it can be kept without following the contact.
		std::unique_ptr<FriendCore> copy(new FriendCore(*core));
		QCOMPARE(copy->getAddresses(), core->getAddresses());
		QCOMPARE(copy->getPhoneNumbers(), core->getPhoneNumbers());
		QCOMPARE(copy->getGivenName(), QString("Ann"));
		QVERIFY(copy->getIsSaved() && copy->getIsStored());
		QVERIFY(!copy->getFriendModel());
		QVERIFY(copy->getDevices().isEmpty());
		QVERIFY(!copy->getStarred());
		QCOMPARE(copy->getVCard(), QString());

		// Back into a core without a model: the fields come, unsaved.
		auto fresh = FriendCore::create(nullptr, true, 0);
		// Without a model there is no stored contact these fields could agree with, so the core
		// counts as unsaved.
		fresh->reset(copy.get());
		QCOMPARE(fresh->getAddresses(), core->getAddresses());
		QCOMPARE(fresh->getGivenName(), QString("Ann"));
		QCOMPARE(fresh->getDefaultAddress(), QString("sip:ann@x.org"));
		QVERIFY(!fresh->getIsSaved());
		core->setJob("edit");
		// Undoes the job edit from the copy. With a model behind the core the result counts as
		// saved again.
		core->reset(copy.get());
		QCOMPARE(core->getJob(), QString());
		QVERIFY(core->getIsSaved());
	}

	// A core that goes makes its model stop listening to the contact, and the model goes too.
	void teardown() {
		auto f = onSdk([] { return makeContact({"sip:ann@x.org"}, true); });
		auto core = coreOf(f);
		// Held weakly, as a shared pointer here would itself keep the model alive and the last
		// check could never pass.
		std::weak_ptr<FriendModel> model = core->getFriendModel();
		QPointer<FriendCore> watched(core.get());
		core.reset();
		// Letting go of the last pointer does not delete the core on the spot; its deletion waits
		// for the event loop, which the retrying check runs.
		QTRY_VERIFY(watched.isNull());
		// Asked on the SDK thread, where the model lives and lets go of the contact.
		QTRY_VERIFY(onSdk([model] { return model.expired(); }));
	}
};

KV_TEST(FriendCoreTest)

// What the views show of a contact, with the application's window, style and translations.
class FriendCoreDisplayTest : public QObject {
	Q_OBJECT
	QSharedPointer<App> mSelf;

private slots:
	void initTestCase() {
		// Held for the whole class: both cases need the running application, one for its styles
		// and translated texts, the other for the main window's toasts.
		mSelf = startApplication();
		QVERIFY(mSelf);
	}

	void demoPartyPresence() {
		auto core = onSdk([] {
			auto f = sdk()->createFriend();
			// At the demo service the user name "busy" is enough to make the party busy, so no
			// presence is sent by hand; the core only has to wait for it.
			f->setAddress(kestrova::Address::parse("sip:busy@" + Demo));
			ToolModel::getAppFriendList()->addFriend(f);
			return FriendCore::create(f, true, 0);
		});
		QTRY_COMPARE(int(core->getPresence()), int(Presence::Busy));
		QCOMPARE(core->getPresenceStatus(), QString("Busy"));
		// Checked before the comparison, because two failed colour lookups would give equal,
		// invalid colours. The icon below is checked for being empty for the same reason.
		QVERIFY(core->getPresenceColor().isValid());
		QCOMPARE(core->getPresenceColor(), Utils::getDefaultStyleColor("danger_500_main"));
		QVERIFY(!core->getPresenceIcon().isEmpty());
		QCOMPARE(core->getPresenceIcon(), Utils::getIconPath("presenceBusy"));
		// This class has no cleanup() of its own, so the case takes its contact out of the list
		// itself.
		onSdk([core] { ToolModel::getAppFriendList()->removeFriend(core->getFriendModel()->getFriend()); });
	}

	void invalidAddressIsToldOnce() {
		auto core = FriendCore::create(nullptr, true, 0);
		// Counted relative to what is already on screen, as toasts from the start-up or an earlier
		// case may still be there.
		const int before = toasts(App::instance()->getMainWindow()).size();
		core->appendAddress("a b@@");
		QTRY_COMPARE(toasts(App::instance()->getMainWindow()).size(), before + 1);
		QObject *toast = toasts(App::instance()->getMainWindow()).last();
		QCOMPARE(toast->property("title").toString(), QString("Error"));
		QCOMPARE(toast->property("description").toString(), QString("Invalid address"));
		QCOMPARE(toast->property("isSuccess").toBool(), false);
		QVERIFY(core->getAddresses().isEmpty());
	}
};

KV_TEST(FriendCoreDisplayTest)
#include "tst_FriendCore.moc"
