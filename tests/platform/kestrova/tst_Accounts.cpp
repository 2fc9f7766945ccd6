// The SDK layer's accounts on their own: copies, refusals, what a restart reads back (stored text that no longer
// reads included), and the two steps of a removal as listeners see them.
#include <QFile>
#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <kestrova/kestrova.hh>
#include <kestrova/sim.hh>

#include "SdkCoreFixture.hpp"
#include "TestRegistry.hpp"
#include "WarningRecorder.hpp"

using namespace kestrova;

namespace {

struct EventRecorder : CoreListener, AccountListener {
	std::vector<std::string> events;
	void onAccountRemoved(const std::shared_ptr<Core> &, const std::shared_ptr<Account> &) override {
		events.push_back("core: removed");
	}
	void onAccountRegistrationStateChanged(const std::shared_ptr<Core> &,
	                                       const std::shared_ptr<Account> &,
	                                       RegistrationState state,
	                                       const std::string &) override {
		events.push_back("core: state " + std::to_string(int(state)));
	}
	void onRegistrationStateChanged(const std::shared_ptr<Account> &, RegistrationState state, const std::string &) override {
		events.push_back("account: state " + std::to_string(int(state)));
	}
};


} // namespace

class SdkAccountsTest : public QObject {
	Q_OBJECT
	QTemporaryDir mDir;

	QString rcPath() const {
		return mDir.path() + "/" + QTest::currentTestFunction() + ".rc";
	}
	std::shared_ptr<Core> startCore() {
		auto core = kvtest::startSdkCore(rcPath());
		core->iterate();
		return core;
	}
	static std::shared_ptr<Account> addAccount(const std::shared_ptr<Core> &core, const std::string &identity) {
		return kvtest::addSdkAccount(core, identity, false, [](const std::shared_ptr<AccountParams> &params) {
			params->setServerAddress(Address::parse("sip:sip.example.org;transport=tls"));
		});
	}

private slots:
	void cleanup() {
		sim::resetService();
	}

	void aCloneIsIndependentAndARefusalKeepsTheParameters() {
		auto core = startCore();
		auto account = addAccount(core, "sip:alice@example.org");
		auto copy = account->getParams()->clone();
		auto policy = core->createNatPolicy();
		policy->enableIce(true);
		copy->setNatPolicy(policy);
		QCOMPARE(account->setParams(copy), 0);
		auto second = account->getParams()->clone();
		second->getNatPolicy()->enableIce(false); // a change on the copy's own policy
		QVERIFY(account->getParams()->getNatPolicy()->iceEnabled());

		sim::refuseAccountParams(account, true);
		auto before = account->getParams();
		QCOMPARE(account->setParams(second), -1);
		QCOMPARE(account->getParams(), before);
		sim::refuseAccountParams(account, false);
		QCOMPARE(account->setParams(second), 0);
		QVERIFY(!account->getParams()->getNatPolicy()->iceEnabled());
	}

	void theParametersSurviveARestart() {
		{
			auto core = startCore();
			auto account = addAccount(core, "\"Alice\" <sip:alice@example.org>");
			auto params = account->getParams()->clone();
			params->setMwiServerAddress(Address::parse("sip:vm@example.org"));
			params->setVoicemailAddress(Address::parse("sip:*86@example.org"));
			params->setAvpfMode(AVPFMode::Enabled);
			params->setPictureUri("image://avatar/alice.png");
			params->setInternationalPrefix("33");
			params->setInternationalPrefixIsoCountryCode("FR");
			params->enableOutboundProxy(true);
			auto policy = core->createNatPolicy();
			policy->setStunServer("stun.example.org");
			policy->enableStun(true);
			params->setNatPolicy(policy);
			QCOMPARE(account->setParams(params), 0);
			core->iterate();
		}
		auto core = startCore();
		QCOMPARE(core->getAccountList().size(), size_t(1));
		auto params = core->getAccountList().front()->getParams();
		QCOMPARE(params->getIdentityAddress()->getDisplayName(), std::string("Alice"));
		QCOMPARE(params->getMwiServerAddress()->asStringUriOnly(), std::string("sip:vm@example.org"));
		QCOMPARE(params->getVoicemailAddress()->asStringUriOnly(), std::string("sip:*86@example.org"));
		QCOMPARE(params->getAvpfMode(), AVPFMode::Enabled);
		QCOMPARE(params->getPictureUri(), std::string("image://avatar/alice.png"));
		QCOMPARE(params->getInternationalPrefix(), std::string("33"));
		QCOMPARE(params->getInternationalPrefixIsoCountryCode(), std::string("FR"));
		QVERIFY(params->outboundProxyEnabled());
		QCOMPARE(params->getNatPolicy()->getStunServer(), std::string("stun.example.org"));
		QVERIFY(params->getNatPolicy()->stunEnabled());
		QCOMPARE(params->getServerAddress()->getTransport(), TransportType::Tls);
		core->removeAccount(core->getAccountList().front());
		core->iterate();
	}

	// Display names are quoted and escaped when stored: whatever they hold, the account is read back.
	void anAccountWithAnyDisplayNameSurvivesARestart_data() {
		QTest::addColumn<QString>("displayName");
		QTest::newRow("angle brackets") << "a <b>";
		QTest::newRow("quotes and backslash") << "Say \"hi\" \\o/";
		QTest::newRow("comma and semicolon") << "Smith, John; Jr";
		QTest::newRow("letters of other scripts") << "Zoë 日本 <東京>";
	}
	void anAccountWithAnyDisplayNameSurvivesARestart() {
		QFETCH(QString, displayName);
		QFile::remove(rcPath());
		{
			auto core = startCore();
			auto account = addAccount(core, "sip:alice@example.org");
			auto params = account->getParams()->clone();
			auto identity = params->getIdentityAddress()->clone();
			identity->setDisplayName(displayName.toStdString());
			identity->setUsername("alice smith#1");
			params->setIdentityAddress(identity);
			QCOMPARE(account->setParams(params), 0);
			core->iterate();
		}
		auto core = startCore();
		QCOMPARE(core->getAccountList().size(), size_t(1));
		auto identity = core->getAccountList().front()->getParams()->getIdentityAddress();
		QCOMPARE(QString::fromStdString(identity->getDisplayName()), displayName);
		QCOMPARE(identity->getUsername(), std::string("alice smith#1"));
		core->removeAccount(core->getAccountList().front());
		core->iterate();
	}

	// Stored text that no longer reads as an address is kept and logged: an account without a readable identity
	// stays in the file after the others (every account's section is "proxy_" and its position), another address
	// that no longer reads stays beside the account, and the default stays on the kept account.
	void unreadableAccountsAreKeptAndLogged() {
		QFile rc(rcPath());
		QVERIFY(rc.open(QIODevice::WriteOnly));
		rc.write("[sip]\ndefault_account=0\n\n"
		         "[proxy_0]\nidentity=sip:alice@exa_mple.org\nserver=sip:sip.example.org\nown_key=kept\n\n"
		         "[proxy_1]\nidentity=\"Bob\" <sip:bob@example.org>\nserver=sip:-bad.example.org\n"
		         "routes=sip:proxy.example.org,sip:bad..example.org\nvoicemail=sip:vm@example.org;p=a b\n");
		rc.close();
		auto recorder = std::make_shared<WarningRecorder>();
		LoggingService::get()->addListener(recorder);
		{
			auto core = startCore();
			LoggingService::get()->removeListener(recorder);
			QVERIFY(recorder->count("proxy_0 has no identity that reads"));
			QVERIFY(recorder->count("proxy_1: the stored server no longer reads"));
			QVERIFY(recorder->count("proxy_1: the stored route no longer reads"));
			QVERIFY(recorder->count("proxy_1: the stored voicemail no longer reads"));
			QCOMPARE(core->getAccountList().size(), size_t(1));
			auto bob = core->getAccountList().front();
			QVERIFY(!core->getDefaultAccount()); // the default is the kept one
			QVERIFY(!bob->getParams()->getServerAddress());
			QCOMPARE(bob->getParams()->getRoutesAddresses().size(), size_t(1));
			auto config = core->getConfig();
			QCOMPARE(config->getString("proxy_0", "identity", ""), std::string("\"Bob\" <sip:bob@example.org>"));
			QCOMPARE(config->getString("proxy_1", "identity", ""), std::string("sip:alice@exa_mple.org"));
			QCOMPARE(config->getInt("sip", "default_account", -1), 1);

			// Writes of the account leave what they cannot read; an added account goes before the kept one.
			auto params = bob->getParams()->clone();
			params->setExpires(600);
			QCOMPARE(bob->setParams(params), 0);
			auto carol = addAccount(core, "sip:carol@example.org");
			QCOMPARE(config->getString("proxy_0", "server", ""), std::string("sip:-bad.example.org"));
			QCOMPARE(config->getString("proxy_0", "routes", ""),
			         std::string("sip:proxy.example.org,sip:bad..example.org"));
			QCOMPARE(config->getString("proxy_0", "voicemail", ""), std::string("sip:vm@example.org;p=a b"));
			QCOMPARE(config->getString("proxy_1", "identity", ""), std::string("sip:carol@example.org"));
			QCOMPARE(config->getString("proxy_2", "identity", ""), std::string("sip:alice@exa_mple.org"));
			QCOMPARE(config->getInt("sip", "default_account", -1), 2);
			core->removeAccount(bob);
			core->iterate();
			core->iterate();
			QCOMPARE(config->getString("proxy_0", "identity", ""), std::string("sip:carol@example.org"));
			QCOMPARE(config->getInt("sip", "default_account", -1), 1);
		}
		auto core = startCore();
		QCOMPARE(core->getAccountList().size(), size_t(1));
		QVERIFY(!core->getDefaultAccount());
		auto config = core->getConfig();
		QCOMPARE(config->getString("proxy_1", "identity", ""), std::string("sip:alice@exa_mple.org"));
		QCOMPARE(config->getString("proxy_1", "server", ""), std::string("sip:sip.example.org"));
		QCOMPARE(config->getString("proxy_1", "own_key", ""), std::string("kept"));
		QVERIFY(!config->hasSection("proxy_2"));
		core->setDefaultAccount(core->getAccountList().front());
		QCOMPARE(config->getInt("sip", "default_account", -1), 0);
	}

	// A registered account is unregistered before the core reports it gone; an unregistered one only goes.
	void removalComesInTwoSteps_data() {
		QTest::addColumn<bool>("registered");
		QTest::addColumn<std::vector<std::string>>("expected");
		QTest::newRow("registered") << true
		                            << std::vector<std::string>{"account: state 3", "core: state 3", "core: removed"};
		QTest::newRow("never registered") << false << std::vector<std::string>{"core: removed"};
	}
	void removalComesInTwoSteps() {
		QFETCH(bool, registered);
		QFETCH(std::vector<std::string>, expected);
		auto core = startCore();
		auto account = addAccount(core, "sip:bob@example.org");
		auto info = std::make_shared<AuthInfo>();
		info->setUsername("bob");
		info->setDomain("example.org");
		info->setRealm("example.org");
		info->setPassword("pw");
		core->addAuthInfo(info);
		sim::setRegistrarAccount("example.org", "bob", "pw");
		if (registered) {
			account->refreshRegister();
			core->iterate();
			QCOMPARE(account->getState(), RegistrationState::Ok);
		}
		auto recorder = std::make_shared<EventRecorder>();
		core->addListener(recorder);
		account->addListener(recorder);
		core->removeAccount(account);
		QVERIFY(recorder->events.empty());
		QCOMPARE(core->getAccountList().size(), size_t(0));
		core->iterate();
		core->iterate();
		QCOMPARE(recorder->events, expected);
		QVERIFY(account->findAuthInfo());
		core->removeAuthInfo(account->findAuthInfo());
		QVERIFY(core->getAuthInfoList().empty());
	}

	void failedRegistrationsCarryTheirReason() {
		auto core = startCore();
		auto account = addAccount(core, "sip:carol@example.org");
		account->refreshRegister();
		core->iterate();
		QCOMPARE(account->getState(), RegistrationState::Failed);
		QCOMPARE(account->getError(), Reason::TemporarilyUnavailable); // no registrar for the domain
		sim::setRegistrarAccount("example.org", "someone", "pw");
		account->refreshRegister();
		core->iterate();
		QCOMPARE(account->getError(), Reason::NotFound);
		core->removeAccount(account);
		core->iterate();
	}

	// The digest kept of a password is made with the algorithm the credentials ask for; the registrar takes it,
	// also from the file after a restart.
	void digestsFollowTheAlgorithm_data() {
		QTest::addColumn<QString>("asked");
		QTest::addColumn<QString>("stored");
		QTest::newRow("SHA-256") << "SHA-256" << "SHA-256";
		QTest::newRow("MD5") << "MD5" << "MD5";
		QTest::newRow("none said") << "" << "MD5";
	}
	void digestsFollowTheAlgorithm() {
		QFETCH(QString, asked);
		QFETCH(QString, stored);
		QFile::remove(rcPath());
		sim::setRegistrarAccount("example.org", "dora", "pw-dora");
		const QByteArray expected = QCryptographicHash::hash("dora:example.org:pw-dora", stored == "SHA-256"
		                                                                                     ? QCryptographicHash::Sha256
		                                                                                     : QCryptographicHash::Md5)
		                                .toHex();
		{
			auto core = startCore();
			auto info = Factory::get()->createAuthInfo("dora", "", "pw-dora", "", "", "example.org");
			info->setAlgorithm(asked.toStdString());
			core->addAuthInfo(info);
			auto account = addAccount(core, "sip:dora@example.org");
			core->iterate();
			QCOMPARE(account->getState(), RegistrationState::Ok);
			auto kept = core->getAuthInfoList().front();
			QCOMPARE(QByteArray::fromStdString(kept->getHa1()), expected);
			QCOMPARE(QString::fromStdString(kept->getAlgorithm()), stored);
			core->stop();
		}
		QFile file(rcPath());
		QVERIFY(file.open(QIODevice::ReadOnly));
		const QByteArray text = file.readAll();
		QVERIFY(text.contains("ha1=" + expected + "\nalgorithm=" + stored.toUtf8()));
		QVERIFY(!text.contains("pw-dora"));
		auto again = startCore();
		again->iterate();
		QCOMPARE(again->getAccountList().front()->getState(), RegistrationState::Ok);
		again->stop();
	}

	// A challenge is answered as the authentication user (the user id when there is one): the digest kept is
	// that user's, so that it still signs in after a restart, when the password is gone.
	void theDigestIsTheAuthenticationUsers() {
		QFile::remove(rcPath());
		sim::setRegistrarAccount("example.org", "erin", "pw-erin");
		{
			auto core = startCore();
			core->addAuthInfo(Factory::get()->createAuthInfo("erin", "erin-auth", "pw-erin", "", "", "example.org"));
			QCOMPARE(QByteArray::fromStdString(core->getAuthInfoList().front()->getHa1()),
			         QCryptographicHash::hash("erin-auth:example.org:pw-erin", QCryptographicHash::Md5).toHex());
			addAccount(core, "sip:erin@example.org");
			core->stop();
		}
		auto again = startCore();
		QVERIFY(again->getAuthInfoList().front()->getPassword().empty());
		again->iterate();
		QCOMPARE(again->getAccountList().front()->getState(), RegistrationState::Ok);
		again->stop();
	}

	// Credentials provisioned in the file with their password: a SIP password becomes a digest, an OAuth client's
	// secret (no realm, no domain) is kept as it is.
	void provisionedPasswords() {
		{
			QFile file(rcPath());
			QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
			file.write("[auth_info_0]\nusername=emil\ndomain=example.org\npasswd=pw-emil\nalgorithm=SHA-256\n"
			           "[auth_info_1]\nusername=a-client\ndomain=\npasswd=client-s3cret\n");
		}
		auto core = startCore();
		const auto infos = core->getAuthInfoList();
		QCOMPARE(infos.size(), size_t(2));
		QCOMPARE(QByteArray::fromStdString(infos.front()->getHa1()),
		         QCryptographicHash::hash("emil:example.org:pw-emil", QCryptographicHash::Sha256).toHex());
		auto secret = core->findAuthInfo("", "a-client", "");
		QVERIFY(secret);
		QCOMPARE(secret->getPassword(), std::string("client-s3cret"));
		core->addAuthInfo(Factory::get()->createAuthInfo("finn", "", "pw-finn", "", "", "example.org")); // a save
		core->stop();
		QFile file(rcPath());
		QVERIFY(file.open(QIODevice::ReadOnly));
		const QByteArray text = file.readAll();
		QVERIFY(!text.contains("pw-emil"));
		QVERIFY(!text.contains("pw-finn"));
		QVERIFY(text.contains("passwd=client-s3cret"));
		auto again = startCore();
		auto kept = again->findAuthInfo("", "a-client", "");
		QVERIFY(kept);
		QCOMPARE(kept->getPassword(), std::string("client-s3cret"));
		again->stop();
	}
};

KV_TEST_WITHOUT_APP(SdkAccountsTest)
#include "tst_Accounts.moc"
