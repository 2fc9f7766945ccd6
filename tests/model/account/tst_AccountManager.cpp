// Sign-in with SIP credentials and account creation at the provider, on the real SDK thread: assistant files,
// duplicate accounts, the registration watch, the account-manager requests and what reaches the logs.
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QCryptographicHash>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <kestrova/logging.hh>

#include "AccountModelFixture.hpp"
#include "MessageCapture.hpp"
#include "ServiceFixture.hpp"
#include "SdkLog.hpp"
#include "TestRegistry.hpp"
#include "model/account/AccountManager.hpp"
#include "model/account/AccountManagerServicesModel.hpp"
#include "model/setting/SettingsModel.hpp"

using namespace kvtest;
using kestrova::RegistrationState;
using Type = kestrova::AccountManagerServicesRequest::Type;

// Lets the Type column of linkingWithTheCode_data travel in a QVariant. The macro specialises a Qt
// template, so it has to stand at global scope, outside the anonymous namespace below.
Q_DECLARE_METATYPE(kestrova::AccountManagerServicesRequest::Type)

namespace {

const QString ServiceDomain = QStringLiteral(KV_SERVICE_DOMAIN);
// Secrets of these tests: none may reach a log line.
const QStringList Secrets{"s3cret-alice", "s3cret-bob",   "s3cret-wrong", "s3cret-carol", "pw-gina-7Q",
                          "rt-42-XYZ",    "ct-42-XYZ",    "ct-7-XYZ",     "C0DE-9731",    "pw-hank-3K"};

// One manager on the SDK thread with its signals recorded on the UI thread, in order.
struct Manager {
	// Made and released on the SDK thread. The test body reaches it through onSdk, since the
	// object belongs to that thread.
	std::shared_ptr<AccountManager> manager;
	// One string for each signal, a leading word followed by its values, so that a test can
	// compare whole histories, as with "state 2 0 Registration successful".
	QStringList events;
	// Context object of the connections below. It belongs to the thread that builds the recorder,
	// which is the thread the tests read events from.
	QObject receiver;
	// Kept so that the destructor can cut exactly these connections while the manager itself may
	// live on.
	QList<QMetaObject::Connection> connections;

	Manager() {
		manager = onSdk([] { return Utils::makeQObject_ptr<AccountManager>(); });
		auto *m = manager.get();
		connections << connectHandingOver(
		    m, &AccountManager::registrationStateChanged, &receiver,
		    [this](kestrova::RegistrationState state, kestrova::Reason reason, QString message) {
			    // Enum values are written as numbers. The tests expect 1 with "Registration in
			    // progress", 2 with "Registration successful" and 4 for a failed registration; a
			    // reason of 0 goes with the first two.
			    events << QStringLiteral("state %1 %2 %3").arg(int(state)).arg(int(reason)).arg(message);
		    });
		connections << connectHandingOver(
		    m, &AccountManager::newAccountCreationSucceed, &receiver,
		    [this](QString address, AccountManager::RegisterType type, QString registerAddress) {
			    // The type is a number here too: the tests expect 1 for AccountManager::Email and
			    // 0 for AccountManager::PhoneNumber.
			    events << QStringLiteral("created %1 %2 %3").arg(address).arg(int(type)).arg(registerAddress);
		    });
		connections << connectHandingOver(m, &AccountManager::registerNewAccountFailed, &receiver,
		                                  [this](QString error) { events << QStringLiteral("failed %1").arg(error); });
		connections << connectHandingOver(m, &AccountManager::tokenConversionSucceed, &receiver,
		                                  [this](QString token) { events << QStringLiteral("token %1").arg(token); });
		// A refusal of several fields arrives as several signals, hence as several "field"
		// entries, one after the other.
		connections << connectHandingOver(
		    m, &AccountManager::errorInField, &receiver,
		    [this](QString field, QString error) { events << QStringLiteral("field %1 %2").arg(field, error); });
		connections << connectHandingOver(m, &AccountManager::linkingNewAccountWithCodeSucceed, &receiver,
		                                  [this]() { events << QStringLiteral("linked"); });
		connections << connectHandingOver(
		    m, &AccountManager::linkingNewAccountWithCodeFailed, &receiver,
		    [this](QString error) { events << QStringLiteral("link failed %1").arg(error); });
	}
	// The manager may outlive this recorder (accounts keep it): its signals are cut where they are emitted,
	// so none reaches the receiver once it is gone.
	~Manager() {
		// Cutting and releasing share one turn of the SDK thread, so no signal can be emitted
		// between the two. The lambda uses this, which relies on onSdk returning only once it has
		// run.
		onSdk([this] {
			for (const auto &connection : connections)
				QObject::disconnect(connection);
			// Gives up this recorder's reference. If it is the last one, the manager is destroyed
			// here, on its own thread.
			manager.reset();
		});
	}
	// Filters by the start of the text and keeps the order. "state 4" leaves out the earlier
	// "state 1" entry, and "failed" does not pick up "link failed".
	QStringList eventsStartingWith(const QString &prefix) const {
		QStringList out;
		for (const QString &event : events)
			if (event.startsWith(prefix)) out << event;
		return out;
	}
};

// Looks the id up in the translation context of AccountManager, so that expected texts follow the
// loaded language. With no translation, Qt gives the id itself back.
QString text(const char *id) {
	return QCoreApplication::translate("AccountManager", id);
}

std::string configValue(const char *section, const char *key) {
	return onSdk([=] { return CoreModel::instance()->getCore()->getConfig()->getString(section, key, "<none>"); });
}

} // namespace

// Qt Test runs the private slots in the order they are declared, with init and cleanup around
// every data row. Configuration written by one test is not put back by cleanup, so a test that
// needs a known value sets it first. The log captures last for the whole run, for the final test
// to search.
class AccountManagerTest : public QObject {
	Q_OBJECT
	std::unique_ptr<MessageCapture> mMessages;
	std::unique_ptr<SdkLog> mSdkLog; // every line the SDK's log service writes, from any thread
	// Holds the http and https handlers for as long as the test object lives, so a page opened by
	// the manager lands in a list instead of a real browser.
	Browser mBrowser;
	// A position in the service's whole request list, not a copy. init moves it before each row,
	// and a test with two halves moves it again itself.
	RequestLog mRequests;

	// Runs the sign-in in one turn of the SDK thread, with the third argument left empty. True
	// means that the sign-in was started, not that it succeeded: a wrong password also gives true,
	// and the registrar's refusal comes later in m.events. When false is returned, error is
	// already filled in, except on a manager that has signed in before.
	bool login(Manager &m,
	           const QString &username,
	           const QString &password,
	           const QString &domain,
	           QString *error,
	           kestrova::TransportType transport = kestrova::TransportType::Tls,
	           const QString &registrar = QString(),
	           const QString &proxy = QString()) {
		return onSdk([&] {
			return m.manager->login(username, password, QString(), domain, transport, error, registrar, proxy);
		});
	}
	// The requests submitted by the current test.
	std::vector<kestrova::sim::SubmittedAccountManagerRequest> newRequests() const {
		return mRequests.since();
	}

private slots:
	void initTestCase() {
		// Both captures start before the core does, so that the lines written while it starts are
		// searched by the last test as well.
		mMessages = std::make_unique<MessageCapture>();
		mSdkLog = std::make_unique<SdkLog>();
		startCore();
		onSdk([] { SettingsModel::create(); });
	}
	// Requests and opened addresses pile up over the run. Starting each row from here lets the
	// tests compare exact counts.
	void init() {
		mRequests.mark();
		mBrowser.opened.clear();
	}
	// Also runs after a test that a failed check ended early, so the tests need not remove their
	// accounts themselves.
	void cleanup() {
		onSdk([] { clearAccounts(); });
		kestrova::sim::resetService();
	}
	void cleanupTestCase() {
		// By now the last test has read the captured lines, so the capture can go.
		mSdkLog.reset();
	}

	// Capitals still name the service: its file is loaded, the server address is rebuilt from the domain as
	// typed, and the demo service registers the new account, which becomes the default one.
	void theServiceDomainInCapitalsLoadsItsFile() {
		// Both values differ from those in the service's assistant file. Finding "0" and "SHA-256"
		// afterwards therefore proves that the file was loaded.
		onSdk([] {
			auto config = CoreModel::instance()->getCore()->getConfig();
			config->setString("sound", "mic_gain_db", "5");
			config->setString("assistant", "algorithm", "none");
		});
		Manager m;
		QString error;
		// The transport is UDP rather than the helper's default of TLS, so the address checked
		// below shows that the choice was followed.
		QVERIFY(login(m, QStringLiteral("alice"), QStringLiteral("s3cret-alice"), ServiceDomain.toUpper(), &error,
		              kestrova::TransportType::Udp));
		QVERIFY(error.isEmpty());
		// No waiting here: the assistant file is applied before login returns, ahead of any answer
		// from the registrar.
		QCOMPARE(configValue("sound", "mic_gain_db"), std::string("0"));
		QCOMPARE(configValue("assistant", "algorithm"), std::string("SHA-256"));
		QCOMPARE(configValue("proxy_default_values", "publish_expires"), std::string("120"));

		// Registered from the SDK thread's own iterations.
		QTRY_VERIFY_WITH_TIMEOUT(m.events.contains(QStringLiteral("state 2 0 Registration successful")), 5000);
		// The wait above ends at the success entry; the first entry shows that the progress state
		// was announced before it.
		QCOMPARE(m.events.first(), QStringLiteral("state 1 0 Registration in progress"));
		// Everything is read in one turn and comes back as plain values, so no SDK object is used
		// outside its thread. front() needs a non-empty list, which the successful registration
		// above provides.
		auto [count, isDefault, server, transport, kepa, expires] = onSdk([] {
			auto core = CoreModel::instance()->getCore();
			auto account = core->getAccountList().front();
			auto params = account->getParams();
			return std::make_tuple(core->getAccountList().size(), core->getDefaultAccount() == account,
			                       params->getServerAddress()->asStringUriOnly(),
			                       params->getServerAddress()->getTransport(), params->getKepaServerUrl(),
			                       params->getExpires());
		});
		QCOMPARE(count, size_t(1));
		QVERIFY(isDefault);
		// Rebuilt from the domain as typed (host names read in lower case) with the transport chosen.
		QCOMPARE(QString::fromStdString(server), QStringLiteral("sip:%1").arg(ServiceDomain));
		// UDP is the default transport of a SIP address, so the text above carries no transport
		// parameter and the transport is checked separately.
		QCOMPARE(transport, kestrova::TransportType::Udp);
		QCOMPARE(kepa, std::string());
		QCOMPARE(expires, 600);
		// Written to the file as the digest the assistant file asks for (SHA-256), the password is not.
		const QByteArray digest = QCryptographicHash::hash("alice:" + ServiceDomain.toLower().toUtf8() + ":s3cret-alice",
		                                                   QCryptographicHash::Sha256)
		                              .toHex();
		QCOMPARE(configValue("auth_info_0", "algorithm"), std::string("SHA-256"));
		// The digest covers user name, domain and password joined by colons. The domain goes in as
		// lower case although it was typed in capitals; the capitals would give another hash. The
		// stored text has to be lower-case hexadecimal, as toHex writes it.
		QCOMPARE(QByteArray::fromStdString(configValue("auth_info_0", "ha1")), digest);
		// The file may be written later than the configuration in memory changes, hence the retry.
		// It also has to come before the next check: the password's absence says something only
		// once the new entry is in the file.
		QTRY_VERIFY(readCoreConfig().contains("ha1=" + digest + "\nalgorithm=SHA-256"));
		QVERIFY(!readCoreConfig().contains("s3cret-alice"));
	}

	// The credentials of a sign-in come back with the core, as a digest: the account registers again.
	void credentialsSurviveARestart() {
		{
			// The inner scope ends before the core is replaced, so that the recorder's connections
			// are cut and its reference released while the first core still runs.
			Manager m;
			QString error;
			QVERIFY(login(m, QStringLiteral("lena"), QStringLiteral("s3cret-alice"), ServiceDomain, &error));
			QTRY_VERIFY_WITH_TIMEOUT(m.events.contains(QStringLiteral("state 2 0 Registration successful")), 5000);
		}
		startCore(); // a new core, from the file
		// No login is made on the new core and no recorder listens, so the account's state is
		// polled, with one turn of the SDK thread per attempt.
		QTRY_VERIFY_WITH_TIMEOUT(onSdk([] {
			                         auto accounts = CoreModel::instance()->getCore()->getAccountList();
			                         // The size is tested first because front() may not be called
			                         // on an empty list, and the account may not be there yet on
			                         // the first attempts.
			                         return accounts.size() == 1 &&
			                                accounts.front()->getState() == RegistrationState::Ok;
		                         }),
		                         5000);
		// The file held a digest and not the password, so the restored credentials have an empty
		// password and the registration above succeeded on the digest alone.
		QCOMPARE(onSdk([] { return CoreModel::instance()->getCore()->getAuthInfoList().front()->getPassword(); }),
		         std::string());
		const QByteArray file = readCoreConfig();
		QVERIFY(file.contains("[auth_info_0]"));
		QVERIFY(file.contains("ha1="));
		QVERIFY(!file.contains("s3cret-alice"));
	}

	// An empty domain with no account yet: the service's file, and the identity keeps its domain.
	void anEmptyDomainSignsInOnTheService() {
		// Depends on the cleanup of the test before: this case is about an empty domain while the
		// core has no account.
		Manager m;
		QString error;
		QVERIFY(login(m, QStringLiteral("sip:hank@elsewhere.example.org"), QStringLiteral("pw-hank-3K"), QString(),
		              &error));
		QTRY_VERIFY_WITH_TIMEOUT(m.events.contains(QStringLiteral("state 2 0 Registration successful")), 5000);
		auto [identity, server] = onSdk([] {
			auto params = CoreModel::instance()->getCore()->getAccountList().front()->getParams();
			return std::make_pair(params->getIdentityAddress()->asStringUriOnly(),
			                      params->getServerAddress()->asStringUriOnly());
		});
		QCOMPARE(QString::fromStdString(identity), QStringLiteral("sip:hank@%1").arg(ServiceDomain));
		// The transport comes from the default argument of the login helper, TLS.
		QCOMPARE(QString::fromStdString(server), QStringLiteral("sip:%1;transport=tls").arg(ServiceDomain));
	}

	// The values checked below tell the two assistant files apart: for this domain the algorithm
	// is MD5, where the service's file gives SHA-256.
	void anotherDomainLoadsTheOtherFile() {
		Manager m;
		QString error;
		// The server is read in the same turn of the SDK thread: the failed registration may remove the account
		// at its next iteration.
		auto [added, server] = onSdk([&] {
			// Calls the manager directly instead of the login helper, whose own onSdk turn would
			// end before the account could be read.
			const bool added = m.manager->login(QStringLiteral("bob"), QStringLiteral("s3cret-bob"), QString(),
			                                    QStringLiteral("example.org"), kestrova::TransportType::Tls, &error,
			                                    QString(), QString());
			const auto accounts = CoreModel::instance()->getCore()->getAccountList();
			// An empty list gives an empty string, so that a missing account shows up as a failed
			// comparison rather than a call of front() on nothing.
			return std::make_pair(added, accounts.empty()
			                                 ? std::string()
			                                 : accounts.front()->getParams()->getServerAddress()->asStringUriOnly());
		});
		QVERIFY(added);
		QCOMPARE(server, std::string("sip:example.org;transport=tls"));
		// These settings can be read in later turns, unlike the account: they are expected to stay
		// after the failed sign-in has removed it.
		QCOMPARE(configValue("assistant", "algorithm"), std::string("MD5"));
		QCOMPARE(configValue("proxy_default_values", "avpf"), std::string("0"));
		QCOMPARE(configValue("proxy_default_values", "reg_proxy"), std::string());
		QCOMPARE(configValue("sip", "sip_tls_port"), std::string("-2"));
		// No registrar answers for that domain: the sign-in fails and the account goes.
		QTRY_VERIFY_WITH_TIMEOUT(!m.eventsStartingWith(QStringLiteral("state 4")).isEmpty(), 5000);
		QCOMPARE(m.eventsStartingWith(QStringLiteral("state 4")).first(),
		         QStringLiteral("state 4 %1 %2").arg(int(kestrova::Reason::TemporarilyUnavailable)).arg(text("assistant_account_login_no_registrar_error")));
		// Polled, since the account may be removed in a later turn than the one that announced the
		// failure.
		QTRY_COMPARE(onSdk([] { return CoreModel::instance()->getCore()->getAccountList().size(); }), size_t(0));
	}

	// An assistant file that cannot be read makes no account: one made on the defaults would sign in nowhere.
	void anUnreadableAssistantFileMakesNoAccount() {
		// Has to be set before the call. Qt Test fails a test whose announced message does not
		// come, so this also checks that the unreadable file is reported.
		QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Unable to read the assistant file .*missing\\.rc"));
		const bool made = onSdk([] {
			auto manager = Utils::makeQObject_ptr<AccountManager>();
			// The comparison is made inside the lambda, so that a bool leaves the SDK thread and
			// the manager is released there.
			return manager->createAccount(QStringLiteral("missing.rc")) != nullptr;
		});
		QVERIFY(!made);
		QCOMPARE(onSdk([] { return CoreModel::instance()->getCore()->getAccountList().size(); }), size_t(0));
	}

	// The duplicate check comes before the assistant file: a refused sign-in changes no setting.
	void theSameUserInAnotherCaseIsAlreadyConnected() {
		kestrova::sim::setRegistrarAccount("example.org", "carol", "s3cret-carol");
		{
			// The recorder ends with this scope but the account stays in the core. The refusal
			// below thus comes from the core's accounts and not from what one manager remembers.
			Manager first;
			QString error;
			QVERIFY(login(first, QStringLiteral("carol"), QStringLiteral("s3cret-carol"), QStringLiteral("example.org"),
			              &error));
			QTRY_VERIFY_WITH_TIMEOUT(first.events.contains(QStringLiteral("state 2 0 Registration successful")), 5000);
		}
		// A marker, written after the first sign-in has loaded its file. Reading "5" back below
		// shows that the refused sign-in did not write over it.
		onSdk([] { CoreModel::instance()->getCore()->getConfig()->setString("sound", "mic_gain_db", "5"); });
		Manager second;
		QString error;
		// User name and domain both differ in case from the connected account, so both have to be
		// compared without regard to case.
		QVERIFY(!login(second, QStringLiteral("CAROL"), QStringLiteral("s3cret-carol"), QStringLiteral("Example.ORG"),
		               &error));
		QCOMPARE(error, text("assistant_account_login_already_connected_error"));
		// Compared with the literal text as well: without a translation, the line above would find
		// the bare id on both sides and still pass.
		QCOMPARE(error, QStringLiteral("The account is already connected"));
		QCOMPARE(configValue("sound", "mic_gain_db"), std::string("5"));
		QCOMPARE(onSdk([] { return CoreModel::instance()->getCore()->getAccountList().size(); }), size_t(1));
		QCOMPARE(onSdk([] { return CoreModel::instance()->getCore()->getAuthInfoList().size(); }), size_t(1));
		// The same manager does not sign in twice.
		Manager third;
		// Both calls share one turn, so no registrar answer can come between them. The second is
		// refused while the first is still pending.
		auto [first, again] = onSdk([&] {
			QString ignored;
			const bool first = third.manager->login("carol2", "s3cret-carol", QString(), "example.org",
			                                        kestrova::TransportType::Tls, &ignored);
			// A known text put in beforehand shows that this refusal leaves the error alone,
			// unlike the duplicate account above.
			error = QStringLiteral("untouched");
			const bool again = third.manager->login("carol3", "s3cret-carol", QString(), "example.org",
			                                        kestrova::TransportType::Tls, &error);
			return std::make_pair(first, again);
		});
		QVERIFY(first);
		QVERIFY(!again);
		QCOMPARE(error, QStringLiteral("untouched"));
	}

	// A third party's registrar that fails the first registration: the text says why, and the account goes.
	void theFailureSaysWhy_data() {
		// Each row makes the registration fail at another point: no registrar for the domain, a
		// registrar that does not know the user, or one that gives no answer. The expected texts
		// are written out in English instead of being looked up by id.
		QTest::addColumn<QString>("domain");
		QTest::addColumn<bool>("silent");
		QTest::addColumn<int>("reason");
		QTest::addColumn<QString>("text");
		QTest::newRow("no registrar answers") << "nowhere.example.org" << false
		                                      << int(kestrova::Reason::TemporarilyUnavailable)
		                                      << "No SIP server answers for this domain";
		QTest::newRow("a user it does not know") << "known.example.org" << false << int(kestrova::Reason::NotFound)
		                                         << "The server does not know this user name";
		QTest::newRow("a registrar that stays silent") << "silent.example.org" << true
		                                               << int(kestrova::Reason::NotAnswered)
		                                               << "The SIP server did not answer in time";
	}
	void theFailureSaysWhy() {
		QFETCH(QString, domain);
		QFETCH(bool, silent);
		QFETCH(int, reason);
		// This local variable hides the text() helper for the rest of the function.
		QFETCH(QString, text);
		// Set up for every row but of use to the one on known.example.org. That registrar knows
		// "someone" and not "erin", which gives NotFound instead of a wrong password.
		kestrova::sim::setRegistrarAccount("known.example.org", "someone", "s3cret-alice");
		kestrova::sim::setRegistrarSilent(domain.toStdString(), silent);
		Manager m;
		QString error;
		QVERIFY(login(m, QStringLiteral("erin"), QStringLiteral("s3cret-bob"), domain, &error));
		// The limit is longer than the 5 seconds used elsewhere because the silent registrar fails
		// by running out of time, not by an answer.
		QTRY_VERIFY_WITH_TIMEOUT(!m.eventsStartingWith(QStringLiteral("state 4")).isEmpty(), 30000);
		// Compares the whole list of failures, so a second announcement of the same one would fail
		// here.
		QCOMPARE(m.eventsStartingWith(QStringLiteral("state 4")),
		         QStringList{QStringLiteral("state 4 %1 %2").arg(reason).arg(text)});
		QTRY_COMPARE(onSdk([] { return CoreModel::instance()->getCore()->getAccountList().size(); }), size_t(0));
		kestrova::sim::setRegistrarSilent(domain.toStdString(), false);
	}

	void aWrongPasswordIsForbiddenAndLeavesNothing() {
		kestrova::sim::setRegistrarAccount("example.org", "dave", "right");
		Manager m;
		QString error;
		// The sign-in itself is accepted: nothing is wrong with the fields, and the password is
		// judged by the registrar, which expects "right".
		QVERIFY(login(m, QStringLiteral("sip:dave@example.org"), QStringLiteral("s3cret-wrong"),
		              QStringLiteral("example.org"), &error));
		QTRY_VERIFY_WITH_TIMEOUT(!m.eventsStartingWith(QStringLiteral("state 4")).isEmpty(), 5000);
		QCOMPARE(m.eventsStartingWith(QStringLiteral("state 4")),
		         QStringList{QStringLiteral("state 4 %1 Username and password do not match").arg(int(kestrova::Reason::Forbidden))});
		QTRY_COMPARE(onSdk([] { return CoreModel::instance()->getCore()->getAccountList().size(); }), size_t(0));
		// The credentials have to go along with the account; if they stayed, the refused password
		// would remain in the core.
		QTRY_COMPARE(onSdk([] { return CoreModel::instance()->getCore()->getAuthInfoList().size(); }), size_t(0));
		// Checked once account and credentials are gone, so it covers the whole sign-in: at no
		// point was success announced.
		QCOMPARE(m.eventsStartingWith(QStringLiteral("state 2")), QStringList());
	}

	void refusedServerFields_data() {
		QTest::addColumn<QString>("domain");
		QTest::addColumn<QString>("registrar");
		QTest::addColumn<QString>("proxy");
		QTest::addColumn<QString>("expected");
		// A row spoils one field and leaves the others usable, so the message tells which check
		// refused. Here it is the space in the domain.
		QTest::newRow("domain") << "bad domain" << "" << "" << text("assistant_account_login_proxy_address_error");
		// A bare host name is refused as a registrar; the row below shows an accepted form, with
		// the sip: scheme.
		QTest::newRow("registrar") << "example.org" << "registrar.example.org" << ""
		                           << text("assistant_account_login_registrar_uri_error");
		// The registrar is valid here so that the outbound proxy is the field left to refuse.
		QTest::newRow("outbound proxy") << "example.org" << "sip:registrar.example.org:5070;transport=tcp"
		                                << "<not an address" << text("assistant_account_login_outbound_proxy_uri_error");
	}
	void refusedServerFields() {
		QFETCH(QString, domain);
		QFETCH(QString, registrar);
		QFETCH(QString, proxy);
		QFETCH(QString, expected);
		Manager m;
		QString error;
		// The refusal comes from login itself, before any account or credentials are added. That
		// is why the counts below are read at once, without a retry.
		QVERIFY(!login(m, QStringLiteral("erin"), QStringLiteral("s3cret-bob"), domain, &error,
		               kestrova::TransportType::Tls, registrar, proxy));
		QCOMPARE(error, expected);
		QCOMPARE(onSdk([] { return CoreModel::instance()->getCore()->getAccountList().size(); }), size_t(0));
		QCOMPARE(onSdk([] { return CoreModel::instance()->getCore()->getAuthInfoList().size(); }), size_t(0));
	}

	// The registrar given replaces the server address made from the domain, transport and all.
	void aRegistrarReplacesTheServerAddress() {
		Manager m;
		QString error;
		// Read in the same turn of the SDK thread: no registrar answers there, and the failed registration may
		// remove the account at the next iteration.
		auto [added, server, routes] = onSdk([&] {
			// UDP is passed on purpose: the registrar's own port 5070 and TCP transport have to
			// win over it.
			const bool added = m.manager->login(
			    QStringLiteral("frank"), QStringLiteral("s3cret-bob"), QString(), QStringLiteral("example.org"),
			    kestrova::TransportType::Udp, &error, QStringLiteral("sip:registrar.example.org:5070;transport=tcp"),
			    QStringLiteral("sip:proxy.example.org"));
			const auto accounts = CoreModel::instance()->getCore()->getAccountList();
			// A lambda's return statements must agree on one type, so the empty case returns the
			// same tuple of a bool and two strings. It also keeps front() off an empty list.
			if (accounts.empty()) return std::make_tuple(added, std::string(), std::string());
			auto params = accounts.front()->getParams();
			return std::make_tuple(added, params->getServerAddress()->asStringUriOnly(),
			                       params->getRoutesAddresses().front()->asStringUriOnly());
		});
		QVERIFY(added);
		QCOMPARE(server, std::string("sip:registrar.example.org:5070;transport=tcp"));
		// The outbound proxy becomes the first route of the account; the server address is left as
		// the registrar gave it.
		QCOMPARE(routes, std::string("sip:proxy.example.org"));
	}

	// Without a token: the browser, a conversion every poll interval (2000 ms unless set) until validated, then
	// the creation with the user, the password, "SHA-256" and the token, and the code by e-mail.
	void creationValidatesInTheBrowser() {
		// The answers to one request type are used in turn. Two refusals followed by a token make
		// the manager ask three times, and the refusals count as "not yet" rather than as a failed
		// creation.
		script(Type::AccountCreationRequestToken, success("https://" KV_ACCOUNT_SITE_HOST "/validate/rt-42-XYZ"));
		script(Type::AccountCreationTokenFromAccountCreationRequestToken, failure("Not validated yet"));
		script(Type::AccountCreationTokenFromAccountCreationRequestToken, failure("Not validated yet"));
		script(Type::AccountCreationTokenFromAccountCreationRequestToken, success("ct-42-XYZ"));
		script(Type::CreateAccountUsingToken, success("sip:gina@" KV_SERVICE_DOMAIN));
		script(Type::SendEmailLinkingCodeByEmail, success(""));
		Manager m;
		// Read before the interval is shortened, as this is the check of the default value.
		QCOMPARE(onSdk([&] { return m.manager->getValidationPollInterval(); }), 2000);
		constexpr int interval = 200;
		// Started before the request, so that it covers all the intervals. The lower bound is 3 *
		// 200 * 95 / 100 - 50 = 520 ms.
		QElapsedTimer clock;
		clock.start();
		onSdk([&] {
			// Set in the same turn as the start of the creation, so that the first wait already
			// uses the short interval.
			m.manager->setValidationPollInterval(interval);
			m.manager->registerNewAccount("gina", "pw-gina-7Q", AccountManager::Email, "gina@example.org", QString());
		});
		QTRY_VERIFY_WITH_TIMEOUT(!m.eventsStartingWith(QStringLiteral("created")).isEmpty(), 15000);
		// Three conversions an interval apart (a coarse timer may fire up to 5% early).
		QVERIFY2(clock.elapsed() >= 3 * interval * 95 / 100 - 50, qPrintable(QString::number(clock.elapsed())));
		QCOMPARE(mBrowser.opened, QList<QUrl>{QUrl("https://" KV_ACCOUNT_SITE_HOST "/validate/rt-42-XYZ")});
		// The whole history: the two refused conversions left no entry, and the creation is
		// announced after the token.
		QCOMPARE(m.events, (QStringList{"token ct-42-XYZ", "created sip:gina@" KV_SERVICE_DOMAIN " 1 gina@example.org"}));
		auto requests = newRequests();
		// One request for the token, three conversions, one creation and one e-mail with the code
		// make six.
		QCOMPARE(requests.size(), size_t(6));
		QCOMPARE(requests[0].type, Type::AccountCreationRequestToken);
		// The conversions carry the last part of the validation address: /validate/rt-42-XYZ gives
		// rt-42-XYZ.
		for (int i = 1; i <= 3; ++i)
			QCOMPARE(requests[size_t(i)].arguments, std::vector<std::string>{"rt-42-XYZ"});
		QCOMPARE(requests[4].arguments, (std::vector<std::string>{"gina", "pw-gina-7Q", "SHA-256", "ct-42-XYZ"}));
		QCOMPARE(requests[5].type, Type::SendEmailLinkingCodeByEmail);
		QCOMPARE(requests[5].arguments,
		         (std::vector<std::string>{"sip:gina@" KV_SERVICE_DOMAIN, "gina@example.org"}));
		// The new account's credentials are known to the core.
		QCOMPARE(onSdk([] {
			         // The size is tested before front() is used, and it also shows that the
			         // credentials were added once.
			         auto infos = CoreModel::instance()->getCore()->getAuthInfoList();
			         return infos.size() == 1 && infos.front()->getUsername() == "gina" &&
			                infos.front()->getDomain() == KV_SERVICE_DOMAIN;
		         }),
		         true);
	}

	// A token kept from an earlier attempt skips the browser; refused fields come one by one.
	void aKeptTokenGoesStraightToTheCreation() {
		// One answer refuses two fields, each with its own text. The events below show that the
		// manager passes on the field names with the general message "Invalid fields", not "taken"
		// or "too short".
		script(Type::CreateAccountUsingToken,
		       failure("Invalid fields", {{"username", "taken"}, {"password", "too short"}}));
		Manager m;
		onSdk([&] {
			m.manager->registerNewAccount("hank", "pw-hank-3K", AccountManager::PhoneNumber, "+33612345678",
			                              "ct-7-XYZ");
		});
		QTRY_COMPARE(m.events.size(), 3);
		// The kept token is announced like a fresh one, before the service has judged it.
		QCOMPARE(m.events, (QStringList{"token ct-7-XYZ", "field username Invalid fields",
		                                "field password Invalid fields"}));
		QVERIFY(mBrowser.opened.isEmpty());
		// The creation was the single request: no token was asked for before it, and no code was
		// sent after the refusal.
		QCOMPARE(newRequests().size(), size_t(1));
	}

	void theCodeGoesBySms() {
		script(Type::CreateAccountUsingToken, success("sip:ivy@" KV_SERVICE_DOMAIN));
		script(Type::SendPhoneNumberLinkingCodeBySms, success(""));
		Manager m;
		onSdk([&] {
			m.manager->registerNewAccount("ivy", "pw-gina-7Q", AccountManager::PhoneNumber, "+33612345678",
			                              "ct-7-XYZ");
		});
		// Two events are expected, the kept token and then the created account.
		QTRY_COMPARE(m.events.size(), 2);
		QCOMPARE(m.events.last(), QStringLiteral("created sip:ivy@" KV_SERVICE_DOMAIN " 0 +33612345678"));
		// The last request is the one for the text message. It names the address the service
		// returned, followed by the phone number.
		QCOMPARE(newRequests().back().arguments,
		         (std::vector<std::string>{"sip:ivy@" KV_SERVICE_DOMAIN, "+33612345678"}));
	}

	void creationFailures_data() {
		// One answer for the token step and one for the creation step; a row fails in one of them
		// and leaves the other answer unused. The last column is the number of requests sent
		// before the manager gives up.
		QTest::addColumn<Answer>("tokenAnswer");
		QTest::addColumn<Answer>("creationAnswer");
		QTest::addColumn<QString>("expected");
		QTest::addColumn<int>("requests");
		QTest::newRow("service refuses the token") << failure("Too many requests") << success("")
		                                           << "failed Too many requests" << 1;
		// In this row and the next two the service answers with success, yet the address is
		// refused: by its file scheme, by its host, then by http in place of https on the right
		// host.
		QTest::newRow("validation address not a web page")
		    << success("file:///etc/passwd") << success("") << "failed " + text("assistant_account_creation_validation_address_error") << 1;
		QTest::newRow("validation page on another host")
		    << success("https://account.example.org/validate/rt-1") << success("")
		    << "failed " + text("assistant_account_creation_validation_address_error") << 1;
		QTest::newRow("validation page not secure")
		    << success("http://" KV_ACCOUNT_SITE_HOST "/validate/rt-1") << success("")
		    << "failed " + text("assistant_account_creation_validation_address_error") << 1;
		// The creation succeeds for the service, but its answer cannot be read as an address, so
		// no request for a code may follow.
		QTest::newRow("unreadable new address") << success("") << success("not an address")
		                                        << "failed " + text("assistant_account_creation_address_error") << 1;
		QTest::newRow("creation refused as a whole")
		    << success("") << failure("Account creation closed") << "failed Account creation closed" << 1;
	}
	void creationFailures() {
		QFETCH(Answer, tokenAnswer);
		QFETCH(Answer, creationAnswer);
		QFETCH(QString, expected);
		QFETCH(int, requests);
		script(Type::AccountCreationRequestToken, tokenAnswer);
		script(Type::CreateAccountUsingToken, creationAnswer);
		// The name of the row decides the path: names that start with "unreadable" or "creation"
		// pass a kept token and go straight to the creation. Renaming such a row, or adding one
		// for that step, has to respect this.
		const bool withToken = QByteArray(QTest::currentDataTag()).startsWith("unreadable") ||
		                       QByteArray(QTest::currentDataTag()).startsWith("creation");
		Manager m;
		onSdk([&] {
			m.manager->registerNewAccount("jack", "pw-gina-7Q", AccountManager::Email, "jack@example.org",
			                              withToken ? QStringLiteral("ct-7-XYZ") : QString());
		});
		QTRY_VERIFY(!m.eventsStartingWith(QStringLiteral("failed")).isEmpty());
		QCOMPARE(m.eventsStartingWith(QStringLiteral("failed")), QStringList{expected});
		// Gives a wrongly sent follow-up request time to show before the requests are counted.
		QTest::qWait(100);
		QCOMPARE(int(newRequests().size()), requests);
		// Holds for all the rows: a refused validation address is not opened, and the others do
		// not reach the browser.
		QVERIFY(mBrowser.opened.isEmpty());
	}

	// The validation is awaited for a bounded time, and a cancel stops it: no account is created afterwards.
	void theValidationEndsOnTimeOutOrCancel() {
		script(Type::AccountCreationRequestToken, success("https://" KV_ACCOUNT_SITE_HOST "/validate/rt-42-XYZ"));
		script(Type::AccountCreationTokenFromAccountCreationRequestToken, success("ct-42-XYZ"));
		constexpr int interval = 200;
		{
			Manager m;
			onSdk([&] {
				m.manager->setValidationPollInterval(interval);
				// With a time-out of 1 against an interval of 200, the wait ends before the first
				// conversion is due, so the token scripted above is not fetched.
				m.manager->setValidationTimeout(1);
				m.manager->registerNewAccount("kim", "pw-gina-7Q", AccountManager::Email, "kim@example.org", QString());
			});
			QTRY_VERIFY_WITH_TIMEOUT(!m.events.isEmpty(), 5000);
			QCOMPARE(m.events,
			         QStringList{"failed " + text("assistant_account_creation_validation_timeout_error")});
			QCOMPARE(newRequests().size(), size_t(1)); // the token only, never converted
		}
		// init does not run between the two halves of a test, so the mark and the list are reset
		// by hand for the counts below.
		mRequests.mark();
		mBrowser.opened.clear();
		Manager m;
		onSdk([&] {
			m.manager->setValidationPollInterval(interval);
			m.manager->registerNewAccount("kim", "pw-gina-7Q", AccountManager::Email, "kim@example.org", QString());
		});
		// The opened page shows that the token request has been answered and the wait for
		// validation is on, which is the moment the cancel has to deal with.
		QTRY_COMPARE(mBrowser.opened.size(), 1);
		onSdk([&] { m.manager->cancelRegistration(); });
		// Longer than a poll interval: the conversion it would have made is not made.
		QTest::qWait(interval * 5 / 4);
		QCOMPARE(newRequests().size(), size_t(1));
		// A cancel is silent: neither a failure nor a token is announced.
		QVERIFY(m.events.isEmpty());
	}

	void linkingWithTheCode_data() {
		// The register type is stored as an int and cast back in the test. The last column both
		// selects the request the answer is scripted for and checks the request that was sent.
		QTest::addColumn<int>("registerType");
		QTest::addColumn<Answer>("answer");
		QTest::addColumn<QString>("expected");
		QTest::addColumn<Type>("type");
		QTest::newRow("e-mail, wrong code") << int(AccountManager::Email) << failure("Wrong code")
		                                    << "link failed Wrong code" << Type::LinkEmailUsingCode;
		QTest::newRow("phone, right code") << int(AccountManager::PhoneNumber) << success("linked")
		                                   << "linked" << Type::LinkPhoneNumberUsingCode;
	}
	void linkingWithTheCode() {
		QFETCH(int, registerType);
		QFETCH(Answer, answer);
		QFETCH(QString, expected);
		QFETCH(Type, type);
		// Scripted before the call, under the request type that the row expects for its way of
		// linking.
		script(type, answer);
		Manager m;
		onSdk([&] {
			m.manager->linkNewAccountUsingCode("C0DE-9731", AccountManager::RegisterType(registerType),
			                                   "sip:gina@" KV_SERVICE_DOMAIN);
		});
		QTRY_COMPARE(m.events, QStringList{expected});
		QCOMPARE(newRequests().back().type, type);
		// The service gets the address first and the code second, the reverse of the order in
		// linkNewAccountUsingCode.
		QCOMPARE(newRequests().back().arguments, (std::vector<std::string>{"sip:gina@" KV_SERVICE_DOMAIN, "C0DE-9731"}));
	}

	// The services model follows one request at a time and passes outcomes on unchanged.
	void theServicesModelHearsOnlyTheLastRequest() {
		Answer devices;
		devices.kind = Answer::Kind::Devices;
		devices.devices = {{"uuid-1", "Laptop", "agent", 1}};
		script(Type::GetDevicesList, devices);
		script(Type::DeleteDevice, failure("Gone"));
		// Model and list stay on the SDK thread: the slots write there and the test reads the list
		// through onSdk, so no lock is needed. The list is shared because the lambdas outlive this
		// turn.
		auto [model, events] = onSdk([] {
			auto model = Utils::makeQObject_ptr<AccountManagerServicesModel>(
			    CoreModel::instance()->getCore()->createAccountManagerServices());
			auto events = std::make_shared<QStringList>();
			QObject::connect(model.get(), &AccountManagerServicesModel::devicesListFetched, model.get(),
			                 [events](const auto &request, const std::list<std::shared_ptr<kestrova::AccountDevice>> &list) {
				                 *events << QStringLiteral("devices %1 %2").arg(int(request->getType())).arg(list.size());
			                 });
			// The error slot notes whether field errors came along. failure("Gone") has none,
			// which gives the "none" expected below.
			QObject::connect(model.get(), &AccountManagerServicesModel::requestError, model.get(),
			                 [events](const auto &request, int status, const std::string &message, const auto &errors) {
				                 *events << QStringLiteral("error %1 %2 %3 %4")
				                                .arg(int(request->getType()))
				                                .arg(status)
				                                .arg(QString::fromStdString(message))
				                                .arg(errors ? "fields" : "none");
			                 });
			auto address = kestrova::Address::parse("sip:gina@" KV_SERVICE_DOMAIN);
			// Both requests start in the same turn, so the second replaces the first before an
			// answer can be handled.
			model->getDeviceList(address);
			model->getDeviceList(address); // the first one's answer reaches nobody
			return std::make_pair(model, events);
		});
		// The two numbers are the request type of the device list, 8, and the one device scripted.
		// The captures are spelled events = events because structured bindings cannot be captured
		// by plain name before C++20.
		QTRY_COMPARE(onSdk([events = events] { return *events; }), QStringList{"devices 8 1"});
		onSdk([model = model] {
			model->deleteDevice(kestrova::Address::parse("sip:gina@" KV_SERVICE_DOMAIN),
			                    std::make_shared<kestrova::AccountDevice>("uuid-1", "Laptop", "agent", 1));
		});
		// A total of two also shows that no late answer to the first list request has been added
		// in the meantime.
		QTRY_COMPARE(onSdk([events = events] { return events->size(); }), 2);
		// Type 9 is the deletion, and 400 is the status that failure() puts into its answer.
		QCOMPARE(onSdk([events = events] { return events->last(); }), QStringLiteral("error 9 400 Gone none"));
		QCOMPARE(newRequests().back().arguments, (std::vector<std::string>{"sip:gina@" KV_SERVICE_DOMAIN, "uuid-1"}));
		onSdk([model = model]() mutable { model.reset(); });
	}

	// Last: no password, token or code of the tests above reached a log line or a log file.
	void zzNoSecretReachedTheLogs() {
		// Has to stay the last test slot: it searches what the tests before it wrote, and a test
		// added after it would not be covered.
		QStringList lines;
		for (const auto &message : mMessages->messages())
			lines << message.second;
		lines << mSdkLog->lines();
		// An empty path means there is no folder to search; the captured lines above are still
		// checked.
		const QString folder = QString::fromStdString(kestrova::Core::getLogCollectionPath());
		if (!folder.isEmpty())
			for (const QFileInfo &file : QDir(folder).entryInfoList(QDir::Files)) {
				QFile f(file.absoluteFilePath());
				// A file is added as one single entry, so a match in it reports the whole file's
				// text.
				if (f.open(QIODevice::ReadOnly)) lines << QString::fromUtf8(f.readAll());
			}
		// Without this check, a capture that recorded nothing would let the search below pass.
		QVERIFY(lines.size() > 20); // the tests did log
		// A line known to come from the account requests shows that the part which handles tokens
		// was logged.
		QVERIFY(lines.join('\n').contains(QStringLiteral("request token succeed")));
		// Looks for the listed strings and nothing else, so the password or token of a new test is
		// covered only once it is added to Secrets.
		for (const QString &secret : Secrets)
			for (const QString &line : lines)
				QVERIFY2(!line.contains(secret), qPrintable(secret + QStringLiteral(" in: ") + line));
	}
};

// The class declares Q_OBJECT inside a .cpp file, so the generated .moc has to be included below,
// after the full definition.
KV_TEST(AccountManagerTest)
#include "tool/thread/Tsan.hpp"
#include "tst_AccountManager.moc"
