// The contact search of the program against a real LDAP server: a saved server is asked, its people reach the
// rows and the LDAP contacts' list as plain text.
#include <QSignalSpy>
#include <QTest>
#include <kestrova/kestrova.hh>
#include <kestrova/sim.hh>

#include "LdapServer.hpp"
#include "MessageCapture.hpp"
#include "TestRegistry.hpp"
#include "core/friend/FriendCore.hpp"
#include "core/friend/FriendFixture.hpp"
#include "core/ldap/LdapCore.hpp"
#include "core/search/MagicSearchList.hpp"

using namespace kvtest;
using Source = KestrovaEnums::MagicSearchSource;

namespace {

// The spy is connected before the search starts, so a quick answer is still counted. False means
// that no result came within 60 seconds, which lets a caller tell a search that never ended from
// one that found nothing.
bool searched(MagicSearchList *list, const QString &text) {
	QSignalSpy done(list, &MagicSearchList::resultsProcessed);
	list->setSearch(text);
	return done.wait(60000);
}

// Keeps the order of the rows, so a comparison with an expected list checks their number and order
// as well as the texts.
QStringList names(const MagicSearchList *list) {
	QStringList out;
	for (int row = 0; row < list->getCount(); ++row)
		out << list->getAt<FriendCore>(row)->getFullName();
	return out;
}

} // namespace

class LdapSearchTest : public QObject {
	Q_OBJECT
	LdapServer mServer;

private slots:
	void initTestCase() {
		startContactsCore();
		QString why;
		if (!mServer.start(&why)) QFAIL(qPrintable(why));
	}
	// Resuming comes first, so that a request held up by a paused server can end and the count can
	// reach zero. The directories are removed only after that, when no request is running on them
	// any more.
	void cleanup() {
		mServer.resume();
		QTRY_VERIFY_WITH_TIMEOUT(onSdk([] { return kestrova::sim::runningLdapRequests(sdk()) == 0; }), 60000);
		onSdk([] {
			for (const auto &d : sdk()->getRemoteContactDirectories())
				sdk()->removeRemoteContactDirectory(d);
		});
	}
	void cleanupTestCase() {
		QTRY_VERIFY_WITH_TIMEOUT(onSdk([] { return kestrova::sim::runningLdapRequests(sdk()) == 0; }), 60000);
		onSdk([] {
			for (const auto &d : sdk()->getRemoteContactDirectories())
				sdk()->removeRemoteContactDirectory(d);
		});
		clearContacts();
	}

	void aSavedServerIsSearchedAndItsMarkupStaysText() {
		MessageCapture messages;
		// Saved the way the settings save it, LDAP debug on.
		auto core = onSdk([] { return LdapCore::create(nullptr); });
		core->setServerUrl(mServer.ldapUrl());
		core->setAuthMethod(int(kestrova::Ldap::AuthMethod::Simple));
		core->setBindDn(LdapServer::ReaderDn);
		core->setPassword(LdapServer::ReaderPassword);
		core->setTls(false);
		core->setBaseObject(LdapServer::Base);
		// An entry matches when its cn or its sn contains the searched text.
		core->setFilter("(|(cn=*%s*)(sn=*%s*))");
		core->setNameAttribute("cn");
		core->setSipAttribute("mobile");
		core->setSipDomain("ldap.kestrova.test");
		core->setDelay(0);
		core->setDebug(true);
		core->save();
		QTRY_VERIFY_WITH_TIMEOUT(core->getSaved(), 10000);

		auto list = MagicSearchList::create();
		QSignalSpy ready(list.get(), &MagicSearchList::initialized);
		QVERIFY(ready.wait(10000));
		list->setSourceFlags(int(Source::LdapServers));
		// The search text is itself half a tag, and the row must still carry the whole name with
		// both tags as characters.
		QVERIFY(searched(list.get(), "<b>Eve"));
		QCOMPARE(names(list.get()), QStringList{"<b>Eve</b>"});
		QCOMPARE(list->getAt<FriendCore>(0)->getDefaultAddress(), QStringLiteral("sip:3002@ldap.kestrova.test"));
		// Landed in the LDAP contacts: found there too, the same text.
		list->setSourceFlags(int(Source::Friends));
		QVERIFY(searched(list.get(), "Eve"));
		QCOMPARE(names(list.get()), QStringList{"<b>Eve</b>"});
		// The capture was set up before the server was saved, so this covers the messages of the
		// save and of both searches, with debug output on.
		for (const auto &[type, text] : messages.messages())
			QVERIFY2(!text.contains(LdapServer::ReaderPassword), qPrintable(text));
	}

	void aHungServerCostsItsTimeoutAndTheSdkThreadGoesOn() {
		auto core = onSdk([] { return LdapCore::create(nullptr); });
		core->setServerUrl(mServer.ldapUrl());
		core->setAuthMethod(int(kestrova::Ldap::AuthMethod::Simple));
		core->setBindDn(LdapServer::ReaderDn);
		core->setPassword(LdapServer::ReaderPassword);
		core->setTls(false);
		core->setBaseObject(LdapServer::Base);
		core->setFilter("(cn=*%s*)");
		core->setSipAttribute("mobile");
		core->setSipDomain("ldap.kestrova.test");
		core->setDelay(0);
		core->setTimeout(1);
		core->save();
		QTRY_VERIFY_WITH_TIMEOUT(core->getSaved(), 10000);
		auto list = MagicSearchList::create();
		QSignalSpy ready(list.get(), &MagicSearchList::initialized);
		QVERIFY(ready.wait(10000));
		list->setSourceFlags(int(Source::LdapServers));
		mServer.pause();
		// The two readings enclose the search. With 100 before, 101 after would fail the check
		// below and 102 pass, so a thread blocked for the whole search is noticed.
		const auto before = onSdk([] { return kestrova::sim::iterateCount(sdk()); });
		const bool done = searched(list.get(), "Kowalczyk");
		const auto after = onSdk([] { return kestrova::sim::iterateCount(sdk()); });
		// Resumed before the first check, because a failing QVERIFY leaves the method at once and
		// would leave the server paused.
		mServer.resume();
		QVERIFY(done);
		QCOMPARE(list->getCount(), 0);
		// The SDK thread iterated all along: the request waited on a thread of its own.
		QVERIFY(after > before + 1);
		// The timed-out request has to be gone before the same search is repeated. The one row
		// found then shows that a timeout does not put the server out of use.
		QTRY_VERIFY_WITH_TIMEOUT(onSdk([] { return kestrova::sim::runningLdapRequests(sdk()) == 0; }), 60000);
		QVERIFY(searched(list.get(), "Kowalczyk"));
		QCOMPARE(list->getCount(), 1);
	}
};

KV_TEST(LdapSearchTest)
#include "tst_LdapSearch.moc"
