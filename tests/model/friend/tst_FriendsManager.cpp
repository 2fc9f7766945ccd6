// The address-to-contact cache on the SDK thread: what it keeps, and what the core owner's news of created,
// updated and removed contacts make it forget.
#include <QTest>
#include <kestrova/sim.hh>

#include "MessageCapture.hpp"
#include "TestRegistry.hpp"
#include "model/core/CoreFixture.hpp"
#include "model/friend/FriendsManager.hpp"
#include "model/tool/ToolModel.hpp"

using namespace kvtest;
namespace sim = kestrova::sim;

namespace {

std::shared_ptr<const kestrova::Address> at(const std::string &address) {
	return kestrova::Address::parse(address);
}

// What the cache answers for the address: "known", "unknown", "other" (any of them), or "" for nothing.
QStringList state(const QString &address) {
	// The yes-or-no question and the look-up must agree: an address reported as held but without a
	// contact behind it adds nothing to the answer. The words come in a fixed order, so a list can
	// be compared as it is.
	auto cache = FriendsManager::instance();
	QStringList out;
	if (cache->isInKnownFriends(address) && cache->getKnownFriendAtAddress(address)) out << "known";
	if (cache->isInUnknownFriends(address) && cache->getUnknownFriendAtAddress(address)) out << "unknown";
	if (cache->isInOtherAddresses(address)) out << "other";
	return out;
}

} // namespace

class FriendsManagerTest : public QObject {
	Q_OBJECT

private slots:
	void initTestCase() {
		startCore();
	}
	void init() {
		// The cache is one instance shared by all tests, so each test starts by emptying it.
		onSdk([] { FriendsManager::instance()->clearMaps(); });
	}

	void theFirstContactOfAnAddressStays() {
		// Set up before the appends, because their debug messages are counted at the end.
		MessageCapture capture;
		onSdk([] {
			auto cache = FriendsManager::instance();
			auto first = sim::createFriend("First", "sip:ann@x.org");
			auto second = sim::createFriend("Second", "sip:ann@x.org");
			cache->appendKnownFriend(at("sip:ann@x.org"), first);
			// The display name is no part of the key, so this is the same address as the line
			// above and the second contact is turned away.
			cache->appendKnownFriend(at("\"Ann\" <sip:ann@x.org>"), second);
			QCOMPARE(cache->getKnownFriendAtAddress("sip:ann@x.org"), first);
			cache->appendUnknownFriend(at("sip:ann@x.org"), first);
			cache->appendUnknownFriend(at("sip:ann@x.org"), second);
			QCOMPARE(cache->getUnknownFriendAtAddress("sip:ann@x.org"), first);
			cache->appendOtherAddress("sip:nobody@x.org");
			cache->appendOtherAddress("sip:nobody@x.org");
			cache->removeOtherAddress("sip:nobody@x.org");
			QVERIFY(!cache->isInOtherAddresses("sip:nobody@x.org")); // both were one
		});
		// Each of the three stores was given one duplicate, so each message is expected once. The
		// texts have to match the logged ones letter by letter, spelling included.
		QCOMPARE(capture.countContaining(QtDebugMsg, "friend is already in konwn list, return"), 1);
		QCOMPARE(capture.countContaining(QtDebugMsg, "friend is already in unkonwn list, return"), 1);
		QCOMPARE(capture.countContaining(QtDebugMsg, "friend is already in other addresses, return"), 1);
	}

	void keysCompareExactly() {
		onSdk([] {
			FriendsManager::instance()->appendKnownFriend(at("sip:ann@x.org"),
			                                              sim::createFriend("Ann", "sip:ann@x.org"));
			QCOMPARE(state("sip:ann@x.org"), QStringList{"known"});
			// Upper case in the user part makes another key, so the contact stored for "ann" is
			// not found.
			QCOMPARE(state("sip:ANN@x.org"), QStringList());
			QCOMPARE(state("sip:bob@x.org"), QStringList());
			QVERIFY(!FriendsManager::instance()->getKnownFriendAtAddress("sip:bob@x.org"));
		});
	}

	// Updated or removed, a contact leaves every address that holds it, and its default address is searched
	// again; another contact stays.
	void changedContactsAreForgotten_data() {
		QTest::addColumn<bool>("removed");
		QTest::newRow("updated") << false;
		QTest::newRow("removed") << true;
	}
	void changedContactsAreForgotten() {
		QFETCH(bool, removed);
		onSdk([removed] {
			auto cache = FriendsManager::instance();
			auto ann = sim::createFriend("Ann", "sip:ann@x.org");
			auto bob = sim::createFriend("Bob", "sip:bob@x.org");
			// Ann is held under three known addresses and one unknown one, and her default address
			// is also among the others. All of that has to go, so the cache must search by contact
			// and not just by the address the contact gives.
			for (auto address : {"sip:ann@x.org", "sip:ann@work.x.org", "sip:a.lee@x.org"})
				cache->appendKnownFriend(at(address), ann);
			cache->appendUnknownFriend(at("sip:ann@home.x.org"), ann);
			cache->appendOtherAddress("sip:ann@x.org");
			cache->appendKnownFriend(at("sip:bob@x.org"), bob);
			// Belongs to neither contact, so it shows that the other addresses are not simply all
			// dropped.
			cache->appendOtherAddress("sip:carl@x.org");
			auto coreModel = CoreModel::instance();
			// The checks follow in the same block on the SDK thread, so the cache has to react
			// before the emit returns.
			if (removed) emit coreModel->friendRemoved(ann);
			else emit coreModel->friendUpdated(ann);
			for (auto address : {"sip:ann@x.org", "sip:ann@work.x.org", "sip:a.lee@x.org", "sip:ann@home.x.org"})
				QCOMPARE(state(address), QStringList());
			QCOMPARE(state("sip:bob@x.org"), QStringList{"known"});
			QCOMPARE(state("sip:carl@x.org"), QStringList{"other"});
		});
	}

	// A created contact loses its unknown entries under every address, here also the ldap one, and
	// its default address leaves the other addresses. The known entry stays, which is the
	// difference from an update or a removal.
	void createdContactsLeaveTheUnknownOnes() {
		onSdk([] {
			auto cache = FriendsManager::instance();
			auto ann = sim::createFriend("Ann", "sip:ann@x.org");
			cache->appendKnownFriend(at("sip:ann@x.org"), ann);
			cache->appendUnknownFriend(at("sip:ann@x.org"), ann);
			cache->appendUnknownFriend(at("sip:ann@ldap.x.org"), ann);
			cache->appendOtherAddress("sip:ann@x.org");
			emit CoreModel::instance()->friendCreated(ann);
			QCOMPARE(state("sip:ann@x.org"), QStringList{"known"});
			QCOMPARE(state("sip:ann@ldap.x.org"), QStringList());
			// A null contact must be let through; the test only needs this call to return.
			emit CoreModel::instance()->friendCreated(nullptr);
		});
	}

	// The next look-up of an updated contact's address asks the SDK core again.
	void lookupAfterAnUpdate() {
		onSdk([] {
			auto ann = sim::createFriend("Ann", "sip:ann@x.org");
			ToolModel::getAppFriendList()->addFriend(ann);
			QCOMPARE(ToolModel::findFriendByAddress(QStringLiteral("sip:ann@x.org")), ann);
			ToolModel::getAppFriendList()->removeFriend(ann);
			auto renamed = sim::createFriend("Ann Lee", "sip:ann@x.org");
			ToolModel::getAppFriendList()->addFriend(renamed);
			// The list now holds only the renamed contact, but no signal told the cache, so it
			// still answers with ann. After friendUpdated(ann) her entry is gone and the same
			// look-up finds the renamed contact.
			QCOMPARE(ToolModel::findFriendByAddress(QStringLiteral("sip:ann@x.org")), ann); // still cached
			emit CoreModel::instance()->friendUpdated(ann);
			QCOMPARE(ToolModel::findFriendByAddress(QStringLiteral("sip:ann@x.org")), renamed);
			// This class has no cleanup slot, so the contact is taken out of the app's list by
			// hand.
			ToolModel::getAppFriendList()->removeFriend(renamed);
		});
	}

	void clearedCacheAnswersNothing() {
		onSdk([] {
			auto cache = FriendsManager::instance();
			auto ann = sim::createFriend("Ann", "sip:ann@x.org");
			cache->appendKnownFriend(at("sip:ann@x.org"), ann);
			cache->appendUnknownFriend(at("sip:ann@x.org"), ann);
			cache->appendOtherAddress("sip:ann@x.org");
			// One address sits in all three stores, so a store that was left uncleared would show
			// up in the state.
			cache->clearMaps();
			QCOMPARE(state("sip:ann@x.org"), QStringList());
		});
	}
};

KV_TEST(FriendsManagerTest)
#include "tst_FriendsManager.moc"
