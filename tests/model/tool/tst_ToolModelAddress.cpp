// Addresses, accounts and contacts resolved on the SDK thread.
#include <QTest>

#include "DefaultAccountFixture.hpp"
#include "MessageCapture.hpp"
#include "TestRegistry.hpp"
#include "model/core/CoreFixture.hpp"
#include "model/friend/FriendsManager.hpp"
#include "model/tool/ToolModel.hpp"

using namespace kvtest;
namespace sim = kestrova::sim;

static QString uri(const std::shared_ptr<const kestrova::Address> &address) {
	return address ? QString::fromStdString(address->asStringUriOnly()) : QString();
}

class AddressResolutionTest : public QObject {
	Q_OBJECT
	std::shared_ptr<kestrova::Core> mCore;

	static void addAppFriend(const std::string &name, const std::string &address) {
		onSdk([name, address] { ToolModel::getAppFriendList()->addFriend(sim::createFriend(name, address)); });
	}

private slots:
	void initTestCase() {
		mCore = startCore();
		onSdk([] { useDefaultAccount("sip:me@Example.org"); });
	}
	void init() {
		onSdk([] {
			FriendsManager::instance()->clearMaps();
			for (const auto &list : CoreModel::instance()->getCore()->getFriendsLists())
				for (const auto &f : list->getFriends())
					list->removeFriend(f);
		});
	}

	void interpretation_data() {
		QTest::addColumn<QString>("text");
		QTest::addColumn<QString>("expected"); // empty: refused
		QTest::newRow("bare user name") << "bob" << "sip:bob@example.org";
		QTest::newRow("user@domain") << "bob@sip.example.net" << "sip:bob@sip.example.net";
		QTest::newRow("domain in capitals") << "bob@SIP.Example.NET" << "sip:bob@sip.example.net";
		QTest::newRow("sip") << "sip:bob@sip.example.net" << "sip:bob@sip.example.net";
		QTest::newRow("sips keeps its scheme") << "sips:bob@sip.example.net" << "sips:bob@sip.example.net";
		QTest::newRow("with port and display name") << "\"Bob\" <sip:bob@example.net:5070>" << "sip:bob@example.net:5070";
		QTest::newRow("phone number") << "+33612345678" << "sip:+33612345678@example.org";
		QTest::newRow("short number") << "112" << "sip:112@example.org";
		QTest::newRow("sip and a host") << "sip:bob" << "sip:bob";
		QTest::newRow("sip before a number is retried without it") << "sip:+33612345678" << "sip:+33612345678@example.org";
		QTest::newRow("blanks around") << "  bob  " << "sip:bob@example.org";
		QTest::newRow("empty") << "" << "";
		QTest::newRow("blank inside a name") << "bob smith" << "";
		QTest::newRow("other scheme") << "tel:+33612345678" << "";
		QTest::newRow("scheme in capitals is not retried") << "SIP:+33612345678" << "";
		QTest::newRow("sips before a number is not retried") << "sips:+33612345678" << "";
		QTest::newRow("scheme alone") << "sip:" << "";
		QTest::newRow("angle bracket") << "bob<" << "";
	}
	void interpretation() {
		QFETCH(QString, text);
		QFETCH(QString, expected);
		QCOMPARE(onSdk([text] { return uri(ToolModel::interpretUrl(text)); }), expected);
	}

	void withoutDefaultAccountBareNamesAreRefused() {
		onSdk([] { CoreModel::instance()->getCore()->setDefaultAccount(nullptr); });
		QCOMPARE(onSdk([] { return uri(ToolModel::interpretUrl("bob")); }), QString());
		QCOMPARE(onSdk([] { return uri(ToolModel::interpretUrl("bob@example.net")); }), QString("sip:bob@example.net"));
		onSdk([] { useDefaultAccount("sip:me@Example.org"); });
	}

	void accountsMatchWhateverTheDomainCase() {
		onSdk([] {
			auto account = ToolModel::findAccount(QStringLiteral("sip:me@EXAMPLE.ORG"));
			QVERIFY(account);
			QCOMPARE(account, CoreModel::instance()->getCore()->getDefaultAccount());
			QVERIFY(!ToolModel::findAccount(QStringLiteral("sip:you@example.org")));
			QVERIFY(!ToolModel::findAccount(QStringLiteral("not an address")));
			QVERIFY(ToolModel::isMe(QStringLiteral("me@Example.Org")));
			QVERIFY(ToolModel::isLocal(QStringLiteral("sip:me@example.ORG")));
			QVERIFY(!ToolModel::isMe(QStringLiteral("sip:you@example.org")));
			QVERIFY(!ToolModel::isMe(std::shared_ptr<const kestrova::Address>()));
		});
	}

	void isMeWithoutDefaultAccountTestsEveryAccount() {
		onSdk([] {
			auto other = useDefaultAccount("sip:other@example.net");
			auto core = CoreModel::instance()->getCore();
			core->setDefaultAccount(nullptr);
			QVERIFY(!ToolModel::isLocal(QStringLiteral("sip:other@example.net")));
			QVERIFY(ToolModel::isMe(QStringLiteral("sip:other@example.net")));
			QVERIFY(ToolModel::isMe(QStringLiteral("sip:me@example.org")));
			// Addresses: the identity decides, registered or not.
			sim::setRegistrationState(other, kestrova::RegistrationState::None);
			QVERIFY(ToolModel::isMe(kestrova::Address::parse("sip:other@EXAMPLE.net")));
			core->removeAccount(other);
			useDefaultAccount("sip:me@Example.org");
		});
	}

	void notRegisteredYetIsNotLocal() {
		onSdk([] {
			auto fresh = useDefaultAccount("sip:fresh@example.net", kestrova::RegistrationState::Progress);
			QVERIFY(!ToolModel::isLocal(QStringLiteral("sip:fresh@example.net")));
			CoreModel::instance()->getCore()->removeAccount(fresh);
			useDefaultAccount("sip:me@Example.org");
		});
	}

	void displayName_data() {
		QTest::addColumn<QString>("address");
		QTest::addColumn<QString>("expected");
		QTest::newRow("contact name, capitalised") << "sip:ann@example.net" << "Ann Marie  O'neil";
		QTest::newRow("contact without name: the address's own") << "\"zoe lee\" <sip:noname@example.net>" << "Zoe Lee";
		QTest::newRow("an account's identity") << "sip:me@example.org" << "My Self";
		QTest::newRow("user name") << "sip:carl@example.net" << "Carl";
		QTest::newRow("no user: the address") << "sip:example.net" << "Sip:example.net";
		QTest::newRow("not an address: the text") << "not an address" << "not an address";
	}
	void displayName() {
		QFETCH(QString, address);
		QFETCH(QString, expected);
		addAppFriend("ann marie  o'neil", "sip:ann@example.net");
		addAppFriend("", "sip:noname@example.net");
		onSdk([] {
			auto account = CoreModel::instance()->getCore()->getDefaultAccount();
			auto params = account->getParams()->clone();
			auto identity = params->getIdentityAddress()->clone();
			identity->setDisplayName("my self");
			params->setIdentityAddress(identity);
			account->setParams(params);
		});
		QCOMPARE(onSdk([address] { return ToolModel::getDisplayName(address); }), expected);
	}

	void contactsAreCachedAndDomainsCompareWithoutCase() {
		addAppFriend("Bob", "sip:bob@example.net");
		onSdk([] {
			auto f = ToolModel::findFriendByAddress(QStringLiteral("bob@EXAMPLE.NET"));
			QVERIFY(f);
			QCOMPARE(f->getName(), std::string("Bob"));
			QVERIFY(FriendsManager::instance()->isInKnownFriends("sip:bob@example.net"));
			// The cache answers even once the core forgot the contact.
			ToolModel::getAppFriendList()->removeFriend(f);
			QCOMPARE(ToolModel::findFriendByAddress(QStringLiteral("sip:bob@example.net")), f);
			QVERIFY(!ToolModel::findFriendByAddress(QStringLiteral("not an address")));
		});
	}

	void unknownAddressWithoutDirectoryIsNotSearched() {
		onSdk([] {
			auto core = CoreModel::instance()->getCore();
			QVERIFY(core->getRemoteContactDirectories().empty());
			QVERIFY(!ToolModel::findFriendByAddress(QStringLiteral("sip:nobody@example.net")));
			QVERIFY(FriendsManager::instance()->isInOtherAddresses("sip:nobody@example.net"));
			QCOMPARE(sim::directorySearchCount(core), size_t(0));
		});
	}

	// Last of the class: the directory stays for the rest of the process.
	void unknownAddressStartsOneDirectorySearch() {
		auto core = mCore;
		onSdk([core] { sim::addRemoteContactDirectory(core, true, {{"Dana Directory", "sip:dana@corp.example.net"}}); });
		MessageCapture capture;
		// Both lookups in one turn of the SDK thread: no iteration between them can deliver the answer early.
		const auto unknownTwice = onSdk([] {
			const QString address = QStringLiteral("sip:dana@corp.example.net");
			return !ToolModel::findFriendByAddress(address) && !ToolModel::findFriendByAddress(address);
		});
		QVERIFY(unknownTwice);
		QCOMPARE(capture.countContaining(QtDebugMsg, "use magic search"), 1);
		QCOMPARE(onSdk([core] { return sim::directorySearchCount(core); }), size_t(1));
		// The search answers from the core's iteration: the directory contact is cached and kept in its list.
		std::shared_ptr<kestrova::Friend> found;
		QTRY_VERIFY(found = onSdk([] { return ToolModel::findFriendByAddress(QStringLiteral("sip:dana@corp.example.net")); }));
		QCOMPARE(onSdk([found] { return found->getName(); }), std::string("Dana Directory")); // the core's contact now
		QVERIFY(onSdk([found] { return ToolModel::friendIsInFriendList(ToolModel::getLdapFriendList(), found); }));
		QCOMPARE(onSdk([core] { return sim::directorySearchCount(core); }), size_t(1));
		QCOMPARE(onSdk([] { return ToolModel::getDisplayName(QStringLiteral("dana@corp.example.net")); }),
		         QString("Dana Directory"));
	}

	void friendListsAreMadeOnce() {
		onSdk([] {
			auto core = CoreModel::instance()->getCore();
			const size_t before = core->getFriendsLists().size();
			auto ldap = ToolModel::getLdapFriendList();
			QCOMPARE(ToolModel::getLdapFriendList(), ldap);
			QCOMPARE(ldap->getType(), kestrova::FriendList::Type::ApplicationCache);
			QCOMPARE(ToolModel::getAppFriendList()->getType(), kestrova::FriendList::Type::Default);
			QCOMPARE(ToolModel::getAppFriendList()->getDisplayName(), std::string("app_friends"));
			QVERIFY(core->getFriendsLists().size() <= before + 2);
			QVERIFY(!ToolModel::friendIsInFriendList(nullptr, nullptr));
		});
	}

	void accountSections() {
		onSdk([] {
			auto core = CoreModel::instance()->getCore();
			auto second = useDefaultAccount("sip:second@example.net");
			auto third = useDefaultAccount("sip:third@example.net");
			QCOMPARE(ToolModel::configAccountSection(third), std::string("proxy_2"));
			QCOMPARE(ToolModel::configAccountSection(second), std::string("proxy_1"));
			core->removeAccount(second);
			QCOMPARE(ToolModel::configAccountSection(second), std::string("account"));
			QCOMPARE(ToolModel::configAccountSection(third), std::string("proxy_1"));
			core->removeAccount(third);
			useDefaultAccount("sip:me@Example.org");
		});
	}

	void callByRemoteAddress() {
		onSdk([] {
			auto core = CoreModel::instance()->getCore();
			auto call = sim::receiveCall(core, "sip:caller@example.net");
			QCOMPARE(ToolModel::getCallByRemoteAddress(QStringLiteral("caller@EXAMPLE.net")), call);
			QVERIFY(!ToolModel::getCallByRemoteAddress(QStringLiteral("sip:other@example.net")));
			QVERIFY(!ToolModel::getCallByRemoteAddress(QStringLiteral("bad address")));
			call->terminate();
		});
	}
};

KV_TEST(AddressResolutionTest)
#include "tst_ToolModelAddress.moc"
