/*
 * Checks how a core keeps credentials and matches them to requests. One test adds an auth info and
 * reads it back through findAuthInfo; the other raises requests through sim and watches the
 * pending list shrink as they are answered or aborted. Each test starts its own core, but both use
 * the same rc path in the object's temporary folder.
 */
#include <QTemporaryDir>
#include <QTest>
#include <kestrova/kestrova.hh>
#include <kestrova/sim.hh>

#include "SdkCoreFixture.hpp"
#include "TestRegistry.hpp"

using namespace kestrova;

// Bearer credentials: tokens on an auth info, requests that wait for credentials until given or aborted.
class BearerAuthTest : public QObject {
	Q_OBJECT
	QTemporaryDir mDir;
	std::shared_ptr<Core> makeCore() {
		return kvtest::startSdkCore(mDir.path() + "/rc");
	}

private slots:
	void tokensTravelWithTheAuthInfo() {
		auto core = makeCore();
		auto info = std::make_shared<AuthInfo>();
		info->setUsername("alice");
		info->setRealm("sso.example");
		info->setClientId("app");
		info->setTokenEndpointUri("https://idp.example/token");
		info->setAccessToken(Factory::get()->createBearerToken("access", 1900000000));
		info->setRefreshToken(Factory::get()->createBearerToken("refresh", 0));
		core->addAuthInfo(info);
		info->setAccessToken(nullptr); // the core keeps its own copy

		auto stored = core->findAuthInfo("", "alice", "");
		// QVERIFY returns from the test on failure, so a missing info is reported before the lines
		// below dereference it.
		QVERIFY(stored);
		QCOMPARE(stored->getClientId(), std::string("app"));
		QCOMPARE(stored->getTokenEndpointUri(), std::string("https://idp.example/token"));
		QVERIFY(stored->getAccessToken());
		QCOMPARE(stored->getAccessToken()->getToken(), std::string("access"));
		QCOMPARE(stored->getAccessToken()->getExpirationTime(), time_t(1900000000));
		QCOMPARE(stored->getRefreshToken()->getExpirationTime(), time_t(0));

		// An argument left empty matches anything, while one that is given must match: sip.example
		// finds nothing, as the info was given no such value.
		QVERIFY(core->findAuthInfo("sso.example", "alice", ""));
		QVERIFY(!core->findAuthInfo("other.example", "alice", ""));
		QVERIFY(!core->findAuthInfo("", "alice", "sip.example"));
		QVERIFY(!core->findAuthInfo("", "bob", ""));
	}

	void requestsWaitUntilAnsweredOrAborted() {
		auto core = makeCore();
		sim::requestAuthentication(core, "alice", "sso.example", AuthMethod::Bearer, "https://idp.example");
		sim::requestAuthentication(core, "bob", "sso.example", AuthMethod::Bearer, "https://idp.example");
		// Same realm and same provider, yet two entries: requests are told apart by username.
		QCOMPARE(sim::pendingAuthentications(core).size(), size_t(2));

		auto other = std::make_shared<AuthInfo>();
		other->setUsername("carol");
		core->addAuthInfo(other); // answers nobody's request
		QCOMPARE(sim::pendingAuthentications(core).size(), size_t(2));

		// The clone already carries the request's username and realm, so a token is all it needs
		// to answer alice and leave bob waiting.
		auto alice = sim::pendingAuthentications(core).front()->clone();
		alice->setAccessToken(Factory::get()->createBearerToken("t", 0));
		core->addAuthInfo(alice);
		QCOMPARE(sim::pendingAuthentications(core).size(), size_t(1));
		QCOMPARE(sim::pendingAuthentications(core).front()->getUsername(), std::string("bob"));

		core->abortAuthentication(sim::pendingAuthentications(core).front());
		QVERIFY(sim::pendingAuthentications(core).empty());
		QVERIFY(!core->findAuthInfo("", "bob", "")); // aborting gives the core nothing
	}
};

KV_TEST_WITHOUT_APP(BearerAuthTest)
#include "tst_BearerAuth.moc"
