// The SDK layer's contacts: cards and their vCard text, addresses and numbers, lists, the demo parties' presence
// and devices, and CardDAV synchronisation.
#include <QTemporaryDir>
#include <random>
#include <QTest>
#include <kestrova/kestrova.hh>
#include <kestrova/sim.hh>

#include "SdkCoreFixture.hpp"
#include "TestRegistry.hpp"

using namespace kestrova;
using namespace std::chrono_literals;

namespace {

// The domain of the built-in demo parties. The same user name at another domain is an ordinary
// address that reports nothing.
const std::string Demo = "sip.kestrova.example";

// One object listens to both the contact and the core, so a single vector shows which of the two
// was told first. The model is taken inside the contact's callback to show that it is already in
// place when the listener hears of it.
struct PresenceRecorder : FriendListener, CoreListener {
	std::vector<std::string> heard; // "friend" or "core", in order
	std::vector<std::shared_ptr<const PresenceModel>> models;
	void onPresenceReceived(const std::shared_ptr<Friend> &f) override {
		heard.push_back("friend");
		models.push_back(f->getPresenceModel());
	}
	void onNotifyPresenceReceived(const CoreP &, const std::shared_ptr<Friend> &) override {
		heard.push_back("core");
	}
};

// The lines of a vCard text, unfolded.
std::vector<std::string> unfolded(const std::string &text) {
	// A line that begins with a space continues the one before, and just that one space is
	// dropped: "FN:Ann", CRLF, " Lee" gives "FN:AnnLee". The CRLF at the end of the text adds no
	// empty line, because the loop ends there.
	std::vector<std::string> lines;
	size_t start = 0;
	while (start < text.size()) {
		size_t end = text.find("\r\n", start);
		if (end == std::string::npos) end = text.size();
		std::string line = text.substr(start, end - start);
		if (!line.empty() && line[0] == ' ' && !lines.empty()) lines.back() += line.substr(1);
		else lines.push_back(line);
		start = end + 2;
	}
	return lines;
}

// Reads the length of a character from its first byte and then checks that the following bytes are
// continuation bytes. C3 A9 passes as two bytes; a lone C3 fails because the text ends too early,
// and a text starting with A9 fails because that byte cannot begin a character. These are the two
// halves left by a cut inside a character.
bool validUtf8(const std::string &text) {
	for (size_t i = 0; i < text.size();) {
		const unsigned char c = static_cast<unsigned char>(text[i]);
		const size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
		if (length == 0 || i + length > text.size()) return false;
		for (size_t k = 1; k < length; ++k)
			if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
		i += length;
	}
	return true;
}

} // namespace

// All tests share one core that is started once, under a manual clock, with subscriptions on. Each
// gets a new list in mList, and a test that adds further lists or changes a switch of the core has
// to undo that itself.
class FriendsTest : public QObject {
	Q_OBJECT
	QTemporaryDir mDir;
	std::shared_ptr<Core> mCore;
	std::shared_ptr<FriendList> mList;

	// Unlike a contact with a card, this one starts with a name only, and an empty address leaves
	// it without a default. It is in no list until a test adds it.
	std::shared_ptr<Friend> contact(const std::string &name, const std::string &address) {
		auto f = mCore->createFriend();
		f->setName(name);
		if (!address.empty()) f->setAddress(Address::parse(address));
		return f;
	}

private slots:
	void initTestCase() {
		// Set before the core exists, so the core works with simulated time from its start.
		sim::Clock::setManual(true);
		mCore = kvtest::startChatCore(mDir.path(), mDir.path() + "/rc");
		mCore->enableFriendListSubscription(true);
		mCore->iterate();
	}
	void init() {
		mList = mCore->createFriendList();
		mList->setDisplayName("contacts");
		mCore->addFriendList(mList);
	}
	// Ends what the test left open: the list goes, calls are ended, and ten simulated seconds with
	// an iterate() let delayed work run here instead of in the next test.
	void cleanup() {
		mCore->removeFriendList(mList);
		mCore->terminateAllCalls();
		sim::Clock::advance(10s);
		mCore->iterate();
	}
	void cleanupTestCase() {
		sim::Clock::setManual(false);
	}

	// The card is the contact's: the same name, organisation and photo, whichever side writes them.
	void cardBelongsToItsContact() {
		auto f = contact("Ann", "");
		QVERIFY(!f->getVcard());
		// Set while there is no card. The organisation must then appear on the card that is
		// created afterwards.
		f->setOrganization("ACME");
		QVERIFY(f->createVcard("Ann Lee"));
		auto card = f->getVcard();
		QVERIFY(card);
		// A second card is refused and the first one stays, with its name.
		QVERIFY(!f->createVcard("Other"));
		QCOMPARE(f->getVcard(), card);
		QCOMPARE(card->getFullName(), std::string("Ann Lee"));
		QCOMPARE(card->getOrganization(), std::string("ACME"));
		f->setName("Ann B. Lee");
		card->setPhoto("image://avatar/ann.png");
		card->setGivenName("Ann");
		card->setJobTitle("Engineer");
		card->setFamilyName("Lee");
		QCOMPARE(card->getGivenName() + "|" + card->getFamilyName() + "|" + card->getJobTitle(),
		         std::string("Ann|Lee|Engineer"));
		// Clearing the given name and giving the title a longer text must leave the family name as
		// it was, so the three are compared together.
		card->setGivenName("");
		card->setJobTitle("Chief engineer of the research department");
		QCOMPARE(card->getGivenName() + "|" + card->getFamilyName() + "|" + card->getJobTitle(),
		         std::string("|Lee|Chief engineer of the research department"));
		QCOMPARE(card->getFullName(), std::string("Ann B. Lee"));
		QCOMPARE(f->getPhoto(), std::string("image://avatar/ann.png"));
		// The card outlives its contact but does not keep it alive. Once the contact is gone the
		// card reads as empty, and writing to it does nothing.
		std::weak_ptr<Friend> gone = f;
		f.reset();
		QVERIFY(gone.expired());
		QCOMPARE(card->getGivenName(), std::string());
		card->setGivenName("nobody");
		QCOMPARE(card->asVcard4String(), std::string());
	}

	void defaultAddressAmongOthers() {
		auto f = contact("Ann", "sip:ann@x.org");
		f->addAddress(Address::parse("sip:ann@work.x.org"));
		f->addAddress(Address::parse("sip:ann@x.org")); // already there
		QCOMPARE(f->getAddresses().size(), size_t(2));
		// An address the contact does not have yet is added and made the default, complete with
		// its display name: two addresses become three.
		f->setAddress(Address::parse("\"Ann\" <sip:ann@home.x.org>"));
		QCOMPARE(f->getAddresses().size(), size_t(3));
		QCOMPARE(f->getAddress()->asString(), std::string("\"Ann\" <sip:ann@home.x.org>"));
		// This one is already there, so only the default moves and the count stays at three.
		f->setAddress(Address::parse("sip:ann@work.x.org"));
		QCOMPARE(f->getAddresses().size(), size_t(3));
		QCOMPARE(f->getAddress()->asStringUriOnly(), std::string("sip:ann@work.x.org"));
		// Removing the default address leaves no default; none of the remaining ones takes its
		// place. Their order does not change.
		f->removeAddress(Address::parse("sip:ann@work.x.org"));
		QVERIFY(!f->getAddress());
		QCOMPARE(f->getAddresses().front()->asStringUriOnly(), std::string("sip:ann@x.org"));

		// Down to none and up again, from one address and from several.
		const auto uris = [](const std::shared_ptr<Friend> &c) {
			std::string out;
			for (const auto &a : c->getAddresses())
				out += a->asStringUriOnly() + " ";
			return out;
		};
		auto bob = contact("Bob", "sip:bob@x.org");
		bob->removeAddress(Address::parse("sip:bob@x.org"));
		QVERIFY(bob->getAddresses().empty() && !bob->getAddress());
		bob->addAddress(Address::parse("sip:bob@work.x.org"));
		bob->addAddress(Address::parse("sip:bob@home.x.org"));
		QCOMPARE(uris(bob), std::string("sip:bob@work.x.org sip:bob@home.x.org "));
		// The work address went above, so these two are the last ones left.
		for (const auto *gone : {"sip:ann@x.org", "sip:ann@home.x.org"})
			f->removeAddress(Address::parse(gone));
		QVERIFY(f->getAddresses().empty());
		f->setAddress(Address::parse("sip:ann@new.x.org"));
		QCOMPARE(uris(f), std::string("sip:ann@new.x.org "));
		QCOMPARE(f->getAddress()->asStringUriOnly(), std::string("sip:ann@new.x.org"));
	}

	void phoneNumbersWithLabels() {
		auto f = contact("Ann", "sip:ann@x.org");
		auto work = Factory::get()->createFriendPhoneNumber("+33 1 23 45", "work");
		// The same number is added twice on purpose: both entries are kept, in their order.
		f->addPhoneNumber("+331");
		f->addPhoneNumberWithLabel(work);
		f->addPhoneNumber("+331");
		work->setLabel("changed after"); // the contact keeps its own copy
		QCOMPARE(f->getPhoneNumbers(), (std::list<std::string>{"+331", "+33 1 23 45", "+331"}));
		QCOMPARE(f->getPhoneNumbersWithLabel().back()->getLabel(), std::string());
		QCOMPARE((*std::next(f->getPhoneNumbersWithLabel().begin()))->getLabel(), std::string("work"));
		QCOMPARE(mList->addFriend(f), FriendList::Status::Ok);
		// Spaces, hyphens and brackets do not count, so this text and "+33 1 23 45" both come down
		// to +3312345. A further digit is another number, and a text with nothing but separators
		// finds no one.
		QCOMPARE(mList->findFriendByPhoneNumber("+33-1 (23) 45"), f);
		QCOMPARE(mList->findFriendByPhoneNumber("+33123456"), nullptr);
		QCOMPARE(mList->findFriendByPhoneNumber(" - "), nullptr);
		// One call removes both entries of this number.
		f->removePhoneNumber("+331");
		QCOMPARE(f->getPhoneNumbers(), (std::list<std::string>{"+33 1 23 45"}));
	}

	// Numbers and labels of any length and content come back as they were given, in their order, also once one
	// among them is removed.
	void phoneNumbersOfAnyText_data() {
		QTest::addColumn<QByteArray>("number");
		QTest::addColumn<QByteArray>("label");
		QTest::newRow("empty") << QByteArray() << QByteArray();
		// 127 and 128 characters lie on the two sides of a power of two, where a way of storing
		// lengths may change.
		QTest::newRow("127 digits") << QByteArray(127, '7') << QByteArray("work");
		QTest::newRow("128 digits") << QByteArray(128, '8') << QByteArray(128, 'l');
		QTest::newRow("long") << QByteArray(20000, '2') << QByteArray(16384, 'x');
		// The lengths are given because both texts contain a zero byte, and some of their bytes
		// are not valid UTF-8. The contact must hold them as plain bytes, without ending or
		// repairing them.
		QTest::newRow("any bytes") << QByteArray("+33\x80\xff\0 1", 8) << QByteArray("t\xc3\xa9l\0\x81", 6);
	}
	void phoneNumbersOfAnyText() {
		QFETCH(QByteArray, number);
		QFETCH(QByteArray, label);
		auto f = contact("Ann", "sip:ann@x.org");
		f->addPhoneNumber("+331");
		f->addPhoneNumberWithLabel(Factory::get()->createFriendPhoneNumber(number.toStdString(), label.toStdString()));
		f->addPhoneNumberWithLabel(Factory::get()->createFriendPhoneNumber("+332", "home"));
		// Reads all entries as "number|label", so one comparison covers order, numbers and labels.
		const auto read = [&f] {
			QList<QByteArray> out;
			for (const auto &n : f->getPhoneNumbersWithLabel())
				out << QByteArray::fromStdString(n->getPhoneNumber()) + "|" + QByteArray::fromStdString(n->getLabel());
			return out;
		};
		QCOMPARE(read(), (QList<QByteArray>{"+331|", number + "|" + label, "+332|home"}));
		// Removing the first entry shifts the long ones, and taking out the middle one next leaves
		// only the last. Neither may damage its neighbours.
		f->removePhoneNumber("+331");
		QCOMPARE(read(), (QList<QByteArray>{number + "|" + label, "+332|home"}));
		f->removePhoneNumber(number.toStdString());
		QCOMPARE(read(), (QList<QByteArray>{"+332|home"}));
	}

	void vcardText_data() {
		// "field" chooses the setter, "value" may carry two parts split at ';' or '|', and "line"
		// is the property expected once folded lines are joined.
		QTest::addColumn<QString>("field");
		QTest::addColumn<QString>("value");
		QTest::addColumn<QString>("line");
		QTest::newRow("full name") << "fn"
		                           << "Ann Lee"
		                           << "FN:Ann Lee";
		// Backslash, comma and semicolon each get a backslash in front, and the line break becomes
		// a backslash and an n, so the text stays on one line.
		QTest::newRow("escapes") << "fn"
		                         << "A\\B, C; D\nE"
		                         << "FN:A\\\\B\\, C\\; D\\nE";
		// The two characters CR and LF count as one line break and give one escape, not two.
		QTest::newRow("CRLF in a text") << "job"
		                                << "one\r\ntwo"
		                                << "TITLE:one\\ntwo";
		// The family name comes first in the property although the value here starts with the
		// given name. The three remaining parts stay empty.
		QTest::newRow("names") << "names"
		                       << "Ann;Lee"
		                       << "N:Lee;Ann;;;";
		// The semicolon separates the organisation from its unit and is written as it is, while
		// the comma belongs to the text and is escaped.
		QTest::newRow("organisation and its unit") << "org"
		                                           << "ACME, Inc.;Research"
		                                           << "ORG:ACME\\, Inc.;Research";
		// The photo is an address and gets no text escapes, so its line breaks are dropped. If
		// they stayed, the rest would become a telephone property of its own.
		QTest::newRow("photo without its line breaks") << "photo"
		                                               << "image://avatar/a.png\r\nTEL:+1"
		                                               << "PHOTO:image://avatar/a.pngTEL:+1";
		QTest::newRow("number and label") << "tel"
		                                  << "+332|work"
		                                  << "TEL;TYPE=work:+332";
		// A comma would split the label into two types, so the label is put in quotes, and a quote
		// inside it is written as ^'.
		QTest::newRow("label that needs quotes") << "tel"
		                                         << "+333|a, \"b\""
		                                         << "TEL;TYPE=\"a, ^'b^'\":+333";
		QTest::newRow("number without label") << "tel"
		                                      << "+331|"
		                                      << "TEL:+331";
		// The display name is left out and only the address is written; PREF=1 goes with the
		// contact's default address.
		QTest::newRow("address") << "address"
		                         << "\"Ann\" <sip:ann@x.org>"
		                         << "IMPP;PREF=1:sip:ann@x.org";
		// Sixty letters of two bytes, an emoji of four and "FN:" make 127 bytes, more than one
		// line may hold, so the text has to be folded.
		QTest::newRow("long non-ASCII text") << "fn" << QString("é").repeated(60) + "😀"
		                                     << "FN:" + QString("é").repeated(60) + "😀";
	}
	void vcardText() {
		QFETCH(QString, field);
		QFETCH(QString, value);
		QFETCH(QString, line);
		auto f = contact("", "");
		f->createVcard("");
		auto card = f->getVcard();
		const std::string text = value.toStdString();
		if (field == "fn") card->setFullName(text);
		else if (field == "job") card->setJobTitle(text);
		else if (field == "org") card->setOrganization(text);
		else if (field == "photo") card->setPhoto(text);
		else if (field == "names") {
			card->setGivenName(value.section(';', 0, 0).toStdString());
			card->setFamilyName(value.section(';', 1).toStdString());
		} else if (field == "tel")
			f->addPhoneNumberWithLabel(Factory::get()->createFriendPhoneNumber(value.section('|', 0, 0).toStdString(),
			                                                                   value.section('|', 1).toStdString()));
		else if (field == "address") f->setAddress(Address::parse(text));
		const std::string written = card->asVcard4String();
		// The text must end with a line break. The loop below depends on it: each line then has an
		// end to be found.
		QVERIFY(written.size() >= 2 && written.compare(written.size() - 2, 2, "\r\n") == 0);
		size_t start = 0;
		while (start < written.size()) {
			const size_t end = written.find("\r\n", start);
			QVERIFY(end != std::string::npos);
			// The limit of 75 counts bytes, not characters, and leaves out the line break itself.
			QVERIFY2(end - start <= 75, written.substr(start, end - start).c_str());
			QVERIFY(validUtf8(written.substr(start, end - start))); // never cut inside a character
			start = end + 2;
		}
		const auto lines = unfolded(written);
		QCOMPARE(lines.front(), std::string("BEGIN:VCARD"));
		QCOMPARE(lines[1], std::string("VERSION:4.0"));
		QCOMPARE(lines.back(), std::string("END:VCARD"));
		QVERIFY2(std::find(lines.begin(), lines.end(), line.toStdString()) != lines.end(), written.c_str());
		// Every line is a property of its own: nothing a value held started another.
		for (const auto &l : lines)
			QVERIFY2(l.find('\n') == std::string::npos && l.find('\r') == std::string::npos, l.c_str());
		// Catches the photo row above all: its value contains "TEL:+1", which must not turn up as
		// a number of the contact.
		QCOMPARE(
		    size_t(std::count_if(lines.begin(), lines.end(), [](const auto &l) { return l.rfind("TEL", 0) == 0; })),
		    size_t(field == "tel" ? 1 : 0));
	}

	void listsHoldAContactOnce() {
		auto f = contact("Ann", "sip:ann@x.org");
		auto other = mCore->createFriendList();
		mCore->addFriendList(other);
		QCOMPARE(mList->addFriend(nullptr), FriendList::Status::NoFriend);
		QCOMPARE(mList->addFriend(f), FriendList::Status::Ok);
		QCOMPARE(mList->addFriend(f), FriendList::Status::AlreadyInList);
		// A contact can be in one list at a time, so another list refuses it as well.
		QCOMPARE(other->addFriend(f), FriendList::Status::AlreadyInList);
		QCOMPARE(f->getFriendList(), mList);
		// The domain is compared without regard to capitals.
		QCOMPARE(mList->findFriendByAddress(Address::parse("sip:ann@X.org")), f);
		// Removing the contact sets it free, and the other list then takes it.
		f->remove();
		QVERIFY(!f->getFriendList());
		QVERIFY(mList->getFriends().empty());
		QCOMPARE(other->addFriend(f), FriendList::Status::Ok);
		mCore->removeFriendList(other);
	}

	// The look-up by address finds what a walk through the lists finds, through every change of the contacts'
	// addresses and of the lists' contacts (same username, domain and port; the first contact of the first list).
	void addressLookUpFollowsChanges() {
		auto other = mCore->createFriendList();
		other->setDisplayName("others");
		mCore->addFriendList(other);
		// Close relatives on purpose: they differ only in the port, in the user name or its
		// capitals, or in the domain, so a look-up that leaves out one of these would find the
		// wrong contact.
		const std::vector<std::string> addresses = {"sip:ann@x.org", "sip:ann@x.org:5070", "sip:bob@x.org",
		                                            "sip:Ann@x.org", "sip:ann@y.org"};
		std::vector<std::shared_ptr<Friend>> contacts;
		for (int i = 0; i < 4; ++i)
			contacts.push_back(contact("C" + std::to_string(i), addresses[size_t(i) % addresses.size()]));
		// The reference answer, found by plain search: the first contact in list order that has an
		// address weakly equal to the wanted one. The look-ups must agree with it after every
		// change.
		auto walk = [&](const std::shared_ptr<FriendList> &list, const std::shared_ptr<const Address> &address) {
			for (const auto &f : list->getFriends())
				for (const auto &own : f->getAddresses())
					if (own->weakEqual(address)) return f;
			return std::shared_ptr<Friend>();
		};
		// The seed is fixed and this generator gives the same numbers everywhere, so a failing
		// step named in the message can be repeated.
		std::mt19937 random(89);
		auto pick = [&](size_t n) { return size_t(random() % n); };
		for (int step = 0; step < 400; ++step) {
			auto f = contacts[pick(contacts.size())];
			auto address = Address::parse(addresses[pick(addresses.size())]);
			// Three changes of addresses, joining a list, leaving it, and a rename. The rename
			// should not affect the look-up at all. Several contacts may come to share an address,
			// and then the first one has to win.
			const size_t change = pick(6);
			const std::string what = "step " + std::to_string(step) + ", change " + std::to_string(change);
			switch (change) {
			case 0: f->addAddress(address); break;
			case 1: f->removeAddress(address); break;
			case 2: f->setAddress(address); break;
			case 3:
				// Joining is tried only for a contact in no list, and leaving below only for one
				// that is in a list. In the other cases the step changes nothing, but the
				// comparison still runs.
				if (!f->getFriendList()) (pick(2) ? mList : other)->addFriend(f);
				break;
			case 4:
				if (f->getFriendList()) f->remove();
				break;
			default: f->setName("renamed " + std::to_string(step)); break;
			}
			for (const auto &wanted : addresses) {
				auto a = Address::parse(wanted);
				QVERIFY2(mList->findFriendByAddress(a) == walk(mList, a), (what + " " + wanted).c_str());
				QVERIFY2(other->findFriendByAddress(a) == walk(other, a), (what + " " + wanted).c_str());
				// The core's answer follows the order of its lists: the first list with a match
				// decides, even if a later one has a match too.
				std::shared_ptr<Friend> first;
				for (const auto &list : mCore->getFriendsLists())
					if ((first = walk(list, a))) break;
				QVERIFY2(mCore->findFriend(a) == first, (what + " " + wanted).c_str());
			}
		}
		QCOMPARE(mList->findFriendByAddress(nullptr), nullptr);
		mCore->removeFriendList(other);
	}

	void demoPartiesReportTheirPresence_data() {
		QTest::addColumn<QString>("party");
		QTest::addColumn<bool>("reports");
		QTest::addColumn<int>("activity"); // -1: none
		QTest::newRow("echo") << "echo" << true << -1;
		QTest::newRow("busy") << "busy" << true << int(PresenceActivity::Type::Busy);
		QTest::newRow("noanswer") << "noanswer" << true << int(PresenceActivity::Type::Away);
		QTest::newRow("callback") << "callback" << true << int(PresenceActivity::Type::PermanentAbsence);
		// This party is at the demo domain and still reports nothing, so the domain alone does not
		// bring a presence.
		QTest::newRow("video") << "video" << false << -1;
		QTest::newRow("another domain") << "echo@x.org" << false << -1;
	}
	void demoPartiesReportTheirPresence() {
		QFETCH(QString, party);
		QFETCH(bool, reports);
		QFETCH(int, activity);
		const std::string address = "sip:" + party.toStdString() + (party.contains('@') ? "" : "@" + Demo);
		auto f = contact(party.toStdString(), address);
		auto recorder = std::make_shared<PresenceRecorder>();
		f->addListener(recorder);
		mCore->addListener(recorder);
		QCOMPARE(mList->addFriend(f), FriendList::Status::Ok);
		QVERIFY(recorder->heard.empty()); // from iterate only
		mCore->iterate();
		mCore->iterate();
		mCore->removeListener(recorder);
		if (!reports) {
			QVERIFY(recorder->heard.empty());
			QVERIFY(!f->getPresenceModel());
			return;
		}
		// Exactly one report, told to the contact before the core.
		QCOMPARE(recorder->heard, (std::vector<std::string>{"friend", "core"}));
		auto model = f->getPresenceModel();
		QVERIFY(model);
		QCOMPARE(recorder->models.front(), model);
		QCOMPARE(model->getBasicStatus(), PresenceBasicStatus::Open);
		// A model without an activity counts as -1, as for the echo party, which is reachable but
		// busy with nothing.
		QCOMPARE(model->getActivity() ? int(model->getActivity()->getType()) : -1, activity);
		// Asked again for a contact followed already: no second report.
		mList->updateSubscriptions();
		mCore->iterate();
		QCOMPARE(recorder->heard.size(), size_t(2));
	}

	// The subscription follows the default address; off while the list's or the core's switch is off, and an
	// answer for an address no longer followed is not heard.
	void subscriptionsFollowTheSwitchesAndTheAddress() {
		auto f = contact("Ann", "sip:ann@x.org");
		auto recorder = std::make_shared<PresenceRecorder>();
		f->addListener(recorder);
		// Switched off before the contact joins, so neither joining nor the change of address asks
		// for a presence.
		mList->enableSubscriptions(false);
		mList->addFriend(f);
		f->edit();
		f->setAddress(Address::parse("sip:busy@" + Demo));
		f->done();
		mCore->iterate();
		QVERIFY(recorder->heard.empty());
		mList->enableSubscriptions(true); // asks at once
		mCore->iterate();
		QCOMPARE(recorder->heard.size(), size_t(1));

		// The echo's presence is asked for, and the address changes again before any iterate().
		// The answer then belongs to an address the contact no longer follows: it is dropped, and
		// the contact keeps the model it had from the busy party.
		f->edit();
		f->setAddress(Address::parse("sip:echo@" + Demo));
		f->done();
		f->setAddress(Address::parse("sip:ann@x.org"));
		f->done(); // the echo's answer comes too late
		mCore->iterate();
		QCOMPARE(recorder->heard.size(), size_t(1));
		QCOMPARE(f->getPresenceModel()->getActivity()->getType(), PresenceActivity::Type::Busy);

		// The same with the core's switch: the new address is not asked for while it is off, and
		// switching it on catches up. The missing activity then shows that the echo's model
		// replaced the busy one.
		mCore->enableFriendListSubscription(false);
		f->setAddress(Address::parse("sip:echo@" + Demo));
		f->done();
		mCore->iterate();
		QCOMPARE(recorder->heard.size(), size_t(1));
		mCore->enableFriendListSubscription(true);
		mCore->iterate();
		QCOMPARE(recorder->heard.size(), size_t(2));
		QVERIFY(!f->getPresenceModel()->getActivity());
		// Switched off and on again: asked anew.
		mList->enableSubscriptions(false);
		mList->enableSubscriptions(true);
		mCore->iterate();
		QCOMPARE(recorder->heard.size(), size_t(3));

		// Removed before the answer came: nothing.
		auto late = contact("Late", "sip:noanswer@" + Demo);
		auto lateRecorder = std::make_shared<PresenceRecorder>();
		late->addListener(lateRecorder);
		mList->addFriend(late);
		// The presence was asked for when the contact joined, but it leaves before the iterate()
		// that would bring the answer.
		late->remove();
		mCore->iterate();
		QVERIFY(lateRecorder->heard.empty());
	}

	void demoPartyDeviceIsVerifiedByAZrtpCall() {
		auto echo = contact("Echo", "sip:echo@" + Demo);
		mList->addFriend(echo);
		auto devices = echo->getDevices();
		QCOMPARE(devices.size(), size_t(1));
		auto device = devices.front();
		QCOMPARE(device->getDisplayName(), std::string("echo"));
		// The device's address carries a "gr" parameter that the contact's does not; the weak
		// comparison passes over it.
		QVERIFY(device->getAddress()->weakEqual(echo->getAddress()));
		QVERIFY(device->getAddress()->getUriParam("gr").rfind("urn:uuid:", 0) == 0);
		QCOMPARE(device->getSecurityLevel(), SecurityLevel::None);
		QCOMPARE(echo->getDevices().front(), device); // the same device each time

		auto params = mCore->createCallParams(nullptr);
		// The strings compared below come from ZRTP, so the call has to use that encryption.
		params->setMediaEncryption(MediaEncryption::Zrtp);
		auto call = mCore->inviteAddressWithParams(echo->getAddress(), params);
		QVERIFY(call);
		// At most ten steps of half a second, five simulated seconds. A call that never gets its
		// streams fails the comparison below instead of looping on.
		for (int i = 0; i < 10 && call->getState() != Call::State::StreamsRunning; ++i) {
			sim::Clock::advance(500ms);
			mCore->iterate();
		}
		QCOMPARE(call->getState(), Call::State::StreamsRunning);
		// A wrong string trusts nothing; the party's own does.
		call->checkAuthenticationTokenSelected("nope");
		QCOMPARE(device->getSecurityLevel(), SecurityLevel::None);
		// The token is the one the party itself holds for this call. Choosing it raises the device
		// to verified, and the contact follows because this is its only device.
		call->checkAuthenticationTokenSelected(sim::remoteAuthenticationToken(call));
		QCOMPARE(device->getSecurityLevel(), SecurityLevel::EndToEndEncryptedAndVerified);
		QCOMPARE(echo->getSecurityLevel(), SecurityLevel::EndToEndEncryptedAndVerified);
		// Another contact of the same party sees the same device.
		auto again = contact("Echo again", "sip:echo@" + Demo);
		// The device belongs to the address and not to the contact object, so the verification is
		// shared by both contacts.
		QCOMPARE(again->getDevices().front(), device);
		// A contact of no core knows no device.
		QVERIFY(sim::createFriend("Echo", "sip:echo@" + Demo)->getDevices().empty());
	}

	void scriptedDevices() {
		auto ann = contact("Ann", "sip:ann@x.org");
		ann->addAddress(Address::parse("sip:ann@work.x.org"));
		QVERIFY(ann->getDevices().empty());
		// A contact without devices has the level None, not one of the encrypted ones.
		QCOMPARE(ann->getSecurityLevel(), SecurityLevel::None);
		// The third device belongs to another user's address though it is scripted under Ann's. It
		// must neither be listed among her devices nor lower her level to Unsafe.
		sim::setRemoteDevices(mCore, "sip:ann@x.org",
		                      {{"laptop", "sip:ann@x.org;gr=1", SecurityLevel::EndToEndEncryptedAndVerified},
		                       {"phone", "sip:ann@x.org;gr=2", SecurityLevel::EndToEndEncrypted},
		                       {"stranger", "sip:bob@x.org;gr=3", SecurityLevel::Unsafe}});
		sim::setRemoteDevices(mCore, "sip:ann@work.x.org",
		                      {{"desk", "sip:ann@work.x.org;gr=4", SecurityLevel::EndToEndEncryptedAndVerified}});
		std::vector<std::string> names;
		for (const auto &device : ann->getDevices())
			names.push_back(device->getDisplayName());
		// Devices come in the order of the contact's addresses, and within one address in the
		// order of the script.
		QCOMPARE(names, (std::vector<std::string>{"laptop", "phone", "desk"}));
		// The weakest device decides: laptop and desk are verified, the phone is only encrypted,
		// so the contact is encrypted. Asked for the work address alone, only the desk counts and
		// the level is verified.
		QCOMPARE(ann->getSecurityLevel(), SecurityLevel::EndToEndEncrypted);
		QCOMPARE(ann->getSecurityLevelForAddress(Address::parse("sip:ann@work.x.org")),
		         SecurityLevel::EndToEndEncryptedAndVerified);
		QCOMPARE(ann->getSecurityLevelForAddress(Address::parse("sip:nobody@x.org")), SecurityLevel::None);
		// Scripted again: the new list replaces the old one.
		sim::setRemoteDevices(mCore, "sip:ann@x.org", {});
		// The empty list took away the laptop and the phone; the desk, scripted under the other
		// address, stays.
		QCOMPARE(ann->getDevices().size(), size_t(1));
	}

	void cardDavListsSynchroniseWithTheirServer() {
		auto book = mCore->createFriendList();
		book->setType(FriendList::Type::CardDav);
		mCore->addFriendList(book);
		auto ann = contact("Ann", "sip:ann@x.org");
		auto bob = contact("Bob", "sip:bob@x.org");
		book->addFriend(ann);
		book->addFriend(bob);
		// Adding contacts sends nothing by itself; the server's cards change only with a
		// synchronisation.
		QVERIFY(sim::cardDavServerCards(book).empty());
		book->synchronizeFriendsFromServer();
		QCOMPARE(sim::cardDavServerCards(book).size(), size_t(2));
		// The removal too reaches the server only with the next synchronisation, which leaves
		// Ann's card as the only one.
		bob->remove();
		book->synchronizeFriendsFromServer();
		const auto cards = sim::cardDavServerCards(book);
		QCOMPARE(cards.size(), size_t(1));
		QVERIFY(cards.front().find("FN:Ann") != std::string::npos);
		QCOMPARE(sim::friendListSynchronizations(book), size_t(2));
		// Another type of list has no server.
		mList->addFriend(bob);
		mList->synchronizeFriendsFromServer();
		// For a list that is not of the CardDav type the call is not counted as a synchronisation.
		QCOMPARE(sim::friendListSynchronizations(mList), size_t(0));
		// cleanup() removes only mList, so the test takes its own list out of the shared core.
		mCore->removeFriendList(book);
	}
};

KV_TEST_WITHOUT_APP(FriendsTest)
#include "tst_Friends.moc"
