// The SDK layer's network back end against a real registrar (the lab's Kamailio on loopback): refreshes,
// a server that goes and comes back, what leaving tells the registrar, the simulated service beside it, TLS
// checks and what the trace may show.
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <kestrova/kestrova.hh>
#include <kestrova/sim.hh>

#include "SdkCoreFixture.hpp"
#include "SdkLog.hpp"
#include "SipLab.hpp"
#include "TestRegistry.hpp"

using namespace kestrova;
using kvtest::SipLab;

namespace {

struct StateRecorder : AccountListener {
	std::vector<RegistrationState> states;
	std::vector<std::string> messages;
	void onRegistrationStateChanged(const std::shared_ptr<Account> &,
	                                RegistrationState state,
	                                const std::string &message) override {
		states.push_back(state);
		messages.push_back(message);
	}
};

} // namespace

class NetworkRegistrationTest : public QObject {
	Q_OBJECT
	QTemporaryDir mDir;

	std::shared_ptr<Core> startCore() {
		auto core = kvtest::startSdkCore(mDir.path() + "/" + QTest::currentTestFunction() + ".rc");
		core->getConfig()->setBool("sip", "trace_messages", true);
		core->iterate();
		return core;
	}

	// An account of the lab's domain at its registrar over that transport, with that password.
	static std::shared_ptr<Account> addLabAccount(const std::shared_ptr<Core> &core,
	                                              const SipLab &lab,
	                                              const SipLab::User &user,
	                                              const QString &transport = "udp",
	                                              const std::string &password = {},
	                                              int expires = 3600) {
		core->addAuthInfo(Factory::get()->createAuthInfo(user.name, "", password.empty() ? user.password : password, "",
		                                                 "", SipLab::Domain));
		return kvtest::addSdkAccount(core, std::string("sip:") + user.name + "@" + SipLab::Domain, false,
		                             [&](const std::shared_ptr<AccountParams> &params) {
			                             params->setServerAddress(
			                                 Address::parse(lab.registrar(transport).toStdString()));
			                             params->setExpires(expires);
		                             });
	}

	// Iterates the core until the condition holds.
	template <class Condition>
	static bool waitFor(const std::shared_ptr<Core> &core, Condition condition, int timeoutMs = 30000) {
		return QTest::qWaitFor(
		    [&] {
			    core->iterate();
			    return condition();
		    },
		    timeoutMs);
	}

	static bool isOk(const std::shared_ptr<Account> &account) {
		return account->getState() == RegistrationState::Ok;
	}

private slots:
	// The registrar forgets this device when the account goes, when its registration is switched off and when
	// the core stops (which waits for the answer).
	void leavingUnregisters_data() {
		QTest::addColumn<QString>("how");
		QTest::newRow("removed") << "removed";
		QTest::newRow("disabled") << "disabled";
		QTest::newRow("quit") << "quit";
	}
	void leavingUnregisters() {
		QFETCH(QString, how);
		SipLab lab;
		QString why;
		QVERIFY2(lab.start(&why), qPrintable(why));
		auto core = startCore();
		auto account = addLabAccount(core, lab, SipLab::Alice, "tcp");
		QVERIFY(waitFor(core, [&] { return isOk(account); }));
		const QStringList contacts = lab.contacts("alice");
		QCOMPARE(contacts.size(), 1);
		QCOMPARE(QString::fromStdString(account->getContactAddress()->asStringUriOnly()), contacts.front());
		if (how == "quit") {
			core->stop();
			QCOMPARE(lab.contacts("alice"), QStringList());
			return;
		}
		if (how == "removed") core->removeAccount(account);
		else {
			auto params = account->getParams()->clone();
			params->enableRegister(false);
			account->setParams(params);
		}
		QVERIFY(waitFor(core, [&] { return account->getState() == RegistrationState::Cleared; }));
		QTRY_COMPARE(lab.contacts("alice"), QStringList());
		core->stop();
	}

	// A short expiry is renewed before it runs out: the registrar keeps the device while the state stays Ok.
	void theRegistrationIsRefreshedBeforeItExpires() {
		SipLab lab;
		QString why;
		QVERIFY2(lab.start(&why), qPrintable(why));
		auto core = startCore();
		auto account = addLabAccount(core, lab, SipLab::Alice, "udp", {}, 3);
		auto recorder = std::make_shared<StateRecorder>();
		account->addListener(recorder);
		QVERIFY(waitFor(core, [&] { return isOk(account); }));
		// Each exchange is two REGISTERs (challenged, answered): three more exchanges span three expiries.
		QVERIFY(waitFor(
		    core, [&] { return lab.received("REGISTER", "alice") >= 8; }, 60000));
		QCOMPARE(lab.contacts("alice").size(), 1);
		QCOMPARE(recorder->states,
		         (std::vector<RegistrationState>{RegistrationState::Progress, RegistrationState::Ok}));
		core->stop();
	}

	// A registrar that stops answering: Failed once the transaction is over, then Ok again once it is back.
	void aSilentServerFailsThenRecovers() {
		SipLab lab;
		QString why;
		QVERIFY2(lab.start(&why), qPrintable(why));
		auto core = startCore();
		auto account = addLabAccount(core, lab, SipLab::Alice, "udp");
		QVERIFY(waitFor(core, [&] { return isOk(account); }));
		lab.stop();
		auto recorder = std::make_shared<StateRecorder>();
		account->addListener(recorder);
		QElapsedTimer elapsed;
		elapsed.start();
		account->refreshRegister();
		QVERIFY(waitFor(
		    core, [&] { return account->getState() == RegistrationState::Failed; }, 60000));
		// A UDP transaction gives up after 64 times T1 (32 s).
		QVERIFY2(elapsed.elapsed() < 40000, qPrintable(QString::number(elapsed.elapsed())));
		QCOMPARE(account->getError(), Reason::NoResponse);
		QCOMPARE(recorder->messages.back(), std::string("The server did not answer"));
		QVERIFY2(lab.start(&why), qPrintable(why));
		QVERIFY(waitFor(
		    core, [&] { return isOk(account); }, 60000));
		QCOMPARE(lab.contacts("alice").size(), 1);
		core->stop();
	}

	// A demo account and an account of a real registrar are registered at once, each by its own back end.
	void theDemoServiceAndTheNetworkCoexist() {
		SipLab lab;
		QString why;
		QVERIFY2(lab.start(&why), qPrintable(why));
		auto core = startCore();
		core->addAuthInfo(Factory::get()->createAuthInfo("dana", "", "pw-dana-3", "", "", "sip.kestrova.example"));
		auto demo = kvtest::addSdkAccount(core, "sip:dana@sip.kestrova.example");
		auto network = addLabAccount(core, lab, SipLab::Bob, "tcp");
		QVERIFY(waitFor(core, [&] { return isOk(demo) && isOk(network); }));
		QCOMPARE(lab.contacts("bob").size(), 1);
		QCOMPARE(lab.received("REGISTER", "dana"), 0);
		core->stop();
	}

	// The certificate must come from a trusted authority and name the server: the system's authorities do not
	// know the lab's, the configured one does, and a certificate of another name is refused even from it.
	void tlsChecksTheServer_data() {
		QTest::addColumn<bool>("otherName");
		QTest::addColumn<bool>("withAuthority");
		QTest::addColumn<bool>("accepted");
		QTest::newRow("unknown authority") << false << false << false;
		QTest::newRow("configured authority") << false << true << true;
		QTest::newRow("another name") << true << true << false;
	}
	void tlsChecksTheServer() {
		QFETCH(bool, otherName);
		QFETCH(bool, withAuthority);
		QFETCH(bool, accepted);
		SipLab lab(otherName ? SipLab::Certificate::OtherName : SipLab::Certificate::Good);
		QString why;
		QVERIFY2(lab.start(&why), qPrintable(why));
		auto core = startCore();
		if (withAuthority) core->setRootCa(lab.authority().toStdString());
		auto account = addLabAccount(core, lab, SipLab::Alice, "tls");
		auto recorder = std::make_shared<StateRecorder>();
		account->addListener(recorder);
		QVERIFY(waitFor(core, [&] {
			return account->getState() == RegistrationState::Ok || account->getState() == RegistrationState::Failed;
		}));
		QCOMPARE(isOk(account), accepted);
		if (accepted) {
			QCOMPARE(lab.contacts("alice").size(), 1);
			QVERIFY(account->getContactAddress()->asStringUriOnly().find("transport=tls") != std::string::npos);
		} else {
			QCOMPARE(recorder->messages.back(), std::string("The server's certificate could not be verified"));
			QCOMPARE(lab.received("REGISTER", "alice"), 0); // nothing went out over a refused connection
		}
		core->stop();
	}

	// The trace shows what went and came, never the password, the digest kept of it or the answer to a challenge.
	void theTraceHidesTheCredentials() {
		SipLab lab;
		QString why;
		QVERIFY2(lab.start(&why), qPrintable(why));
		kvtest::SdkLog log;
		auto core = startCore();
		auto account = addLabAccount(core, lab, SipLab::Alice, "udp");
		QVERIFY(waitFor(core, [&] { return isOk(account); }));
		const QString text = log.lines().join('\n');
		QVERIFY(text.contains("WWW-Authenticate: Digest realm=\"kv.test\""));
		QVERIFY(text.contains("Authorization: <hidden>"));
		QVERIFY(!text.contains("response="));
		QVERIFY(!text.contains(SipLab::Alice.password));
		const QString ha1 = QString::fromStdString(core->getAuthInfoList().front()->getHa1());
		QVERIFY(!ha1.isEmpty());
		QVERIFY(!text.contains(ha1));
		core->stop();
	}
};

KV_TEST_EACH_FUNCTION(NetworkRegistrationTest)
KV_TEST_PRIVATE_NETWORK(NetworkRegistrationTest)
#include "tst_NetworkRegistration.moc"
