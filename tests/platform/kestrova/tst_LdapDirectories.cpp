// LDAP servers as remote contact directories, against a real slapd: binds, TLS and its certificates, the filter
// that the search text cannot change, limits, a hung or cut server, and the servers kept across a restart.
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <chrono>
#include <kestrova/kestrova.hh>
#include <kestrova/sim.hh>
#include <mutex>
#include <sys/stat.h>

#include "CuttingRelay.hpp"
#include "LdapServer.hpp"
#include "SdkCoreFixture.hpp"
#include "TestRegistry.hpp"
#include "ldap_client.hh"

using namespace kestrova;
using kvtest::LdapServer;

namespace {

constexpr const char *SipDomain = "ldap.kestrova.test";
// Distinctive on purpose: cleanupTestCase looks for this text in every recorded line, so it must
// not turn up in a log by chance.
constexpr const char *WrongPassword = "Wrong-pw-9917-kestrova";

// Every line the SDK layer writes while it lives; any thread.
struct LogRecorder : LoggingServiceListener {
	// Guards lines: request threads may write while the test thread counts.
	std::mutex mutex;
	std::vector<std::string> lines;
	void onLogMessageWritten(const std::shared_ptr<LoggingService> &,
	                         const std::string &,
	                         LogLevel,
	                         const std::string &message) override {
		std::lock_guard<std::mutex> lock(mutex);
		lines.push_back(message);
	}
	// Counts lines, not occurrences. The record grows from test to test, so a test takes the count
	// before its search and compares the difference.
	size_t count(const std::string &part) {
		std::lock_guard<std::mutex> lock(mutex);
		return size_t(std::count_if(lines.begin(), lines.end(),
		                            [&](const std::string &l) { return l.find(part) != std::string::npos; }));
	}
};

// Counts the answers instead of setting a flag, so that a second answer to one search shows up as
// an error.
struct Answer : MagicSearchListener {
	int calls = 0;
	void onSearchResultsReceived(const std::shared_ptr<MagicSearch> &) override {
		++calls;
	}
};

struct Outcome {
	bool answered = false;
	std::vector<std::pair<std::string, std::string>> rows; // name, address
	int iterationsWhileWaiting = 0;
	// The longest single iterate() call, without the 10 ms sleep between calls; it grows if a
	// request blocks the core.
	int64_t longestIterateGapMs = 0;
	int64_t elapsedMs = 0;
};

} // namespace

// One core and two servers serve all tests, since starting them is slow work to repeat. Each test
// adds the directories it needs through addServer, asks through search, and leaves the rest to
// cleanup, which hands the next test or data row a core without directories.
class LdapDirectoriesTest : public QObject {
	Q_OBJECT
	QTemporaryDir mDir;
	// The tests trust the authority of mServer only; mOther has a certificate which that authority
	// does not vouch for.
	std::unique_ptr<LdapServer> mServer, mOther;
	std::shared_ptr<Core> mCore;
	std::shared_ptr<LogRecorder> mLog = std::make_shared<LogRecorder>();

	// Adds a directory that works as it stands: no TLS, no delay, at most 50 rows, any text
	// length. A test changes only what it is about, through configure or on the returned
	// directory.
	std::shared_ptr<RemoteContactDirectory> addServer(const QString &url,
	                                                  bool reader,
	                                                  const std::function<void(LdapParams &)> &configure = {},
	                                                  uint32_t timeout = 10) {
		auto params = mCore->createLdapParams();
		params->setServer(url.toStdString());
		params->setAuthMethod(reader ? Ldap::AuthMethod::Simple : Ldap::AuthMethod::Anonymous);
		params->setBindDn(reader ? LdapServer::ReaderDn : "");
		params->setPassword(reader ? LdapServer::ReaderPassword : "");
		params->enableTls(false);
		params->setBaseObject(LdapServer::Base);
		// The search text replaces each %s: "son" asks for (|(cn=*son*)(sn=*son*)).
		params->setFilter("(|(cn=*%s*)(sn=*%s*))");
		params->setNameAttribute("cn");
		params->setSipAttribute("mobile");
		params->setSipDomain(SipDomain);
		params->setDelay(0);
		// As talkative as possible, so that the password check in cleanupTestCase covers the LDAP
		// debug lines too.
		params->setDebugLevel(Ldap::DebugLevel::Verbose);
		// Runs after the defaults, so it can override them, and before the directory is made from
		// the parameters. An empty std::function must be skipped: calling it throws.
		if (configure) configure(*params);
		auto directory = mCore->createLdapRemoteContactDirectory(params);
		directory->setTimeout(timeout);
		// Searches for "son" have more matches than they return; the 50 rows the tests expect are
		// this limit.
		directory->setLimit(50);
		directory->setMinCharacters(0);
		mCore->addRemoteContactDirectory(directory);
		return directory;
	}

	void removeServers() {
		for (const auto &directory : mCore->getRemoteContactDirectories())
			mCore->removeRemoteContactDirectory(directory);
	}

	// Iterates the core as the SDK thread does, every 10 ms, until the search answered.
	Outcome search(const std::string &text, const std::shared_ptr<Core> &core = nullptr) {
		auto c = core ? core : mCore;
		auto search = c->createMagicSearch();
		auto answer = std::make_shared<Answer>();
		// Added before the question is asked, so that no answer can come unheard.
		search->addListener(answer);
		// Asks the LDAP servers alone: contacts from other sources would change the row counts.
		search->getContactsListAsync(text, "", int(MagicSearch::Source::LdapServers), MagicSearch::Aggregation::Friend);
		Outcome outcome;
		using Clock = std::chrono::steady_clock;
		// Far above the directories' own time-outs (10 s unless a test says otherwise), so
		// reaching it means that the search never answered.
		const auto giveUp = Clock::now() + std::chrono::seconds(120);
		while (answer->calls == 0 && Clock::now() < giveUp) {
			const auto before = Clock::now();
			c->iterate();
			const auto gap = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - before).count();
			outcome.longestIterateGapMs = std::max<int64_t>(outcome.longestIterateGapMs, gap);
			++outcome.iterationsWhileWaiting;
			QThread::msleep(10);
		}
		// False both when nothing came within 120 s and when one iterate() brought two answers.
		outcome.answered = answer->calls == 1;
		// Taking the 120 s off giveUp gives the start again: started at 5 s, giveUp is 125 s, and
		// at 6 s the result is 1000 ms.
		outcome.elapsedMs =
		    std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - (giveUp - std::chrono::seconds(120)))
		        .count();
		if (qEnvironmentVariableIsSet("KV_LDAP_TRACE")) {
			std::lock_guard<std::mutex> lock(mLog->mutex);
			for (const auto &l : mLog->lines)
				if (l.find("LDAP") != std::string::npos) qInfo("%s", l.c_str());
			mLog->lines.clear();
		}
		for (const auto &result : search->getLastSearch()) {
			auto f = result->getFriend();
			auto address = result->getAddress();
			// A result without a friend or an address still gives a row, with an empty string in
			// its place, so the number of rows is the number of results.
			outcome.rows.emplace_back(f ? f->getName() : "", address ? address->asStringUriOnly() : "");
		}
		return outcome;
	}

	// Waits for the request threads to end: none may outlive the class.
	// Whether a file whose name holds the part is mapped in this process.
	static bool mapped(const char *part) {
		// Linux lists here the path of every file mapped into the process, shared libraries
		// included. If it can't be read, the answer is false.
		QFile maps(QStringLiteral("/proc/self/maps"));
		if (!maps.open(QIODevice::ReadOnly)) return false;
		return maps.readAll().contains(part);
	}

	void waitForRequests(const std::shared_ptr<Core> &core = nullptr) {
		auto c = core ? core : mCore;
		// The comma expression iterates the core at each poll and then tests the count, since the
		// core has no other thread to drive it here. On a time-out the macro marks the test as
		// failed and returns from this helper only; the caller goes on.
		QTRY_VERIFY_WITH_TIMEOUT((c->iterate(), sim::runningLdapRequests(c) == 0), 120000);
		c->iterate();
	}

private slots:
	void initTestCase() {
		LoggingService::get()->setLogLevel(LogLevel::Debug);
		// Listening starts before the core does, so that its first lines are recorded as well.
		LoggingService::get()->addListener(mLog);
		mServer = std::make_unique<LdapServer>();
		mOther = std::make_unique<LdapServer>(LdapServer::Certificate::Other);
		QString why;
		// On failure the slot ends here and mCore stays null, which cleanupTestCase allows for.
		if (!mServer->start(&why) || !mOther->start(&why)) QFAIL(qPrintable(why));
		mCore = kvtest::startSdkCore(mDir.filePath("kestrova.rc"));
	}

	void cleanup() {
		// Comes first: a test that failed while the server was paused would otherwise leave its
		// request waiting for a reply. The directories go last, when no request is running for
		// them.
		mServer->resume();
		waitForRequests();
		removeServers();
	}

	void cleanupTestCase() {
		if (mCore) {
			waitForRequests();
			mCore->stop();
		}
		// The core goes before the log is counted, so that what it writes while stopping is
		// checked too.
		mCore.reset();
		// Neither the reader's password nor a wrong one ever reached a log line, LDAP debug on.
		QCOMPARE(mLog->count(LdapServer::ReaderPassword), size_t(0));
		QCOMPARE(mLog->count(WrongPassword), size_t(0));
		LoggingService::get()->removeListener(mLog);
	}

	void escapesTheTextAsFilterData_data() {
		QTest::addColumn<QString>("text");
		QTest::addColumn<QString>("value");
		QTest::newRow("plain") << "son" << "son";
		// Each character with a meaning in a filter becomes a backslash and its hex code: * is 2a,
		// ( is 28, ) is 29. The = needs no escape inside a value.
		QTest::newRow("star and brackets") << "*)(objectClass=*" << "\\2a\\29\\28objectClass=\\2a";
		QTest::newRow("backslash") << "a\\b" << "a\\5cb";
		// Letters outside ASCII pass as their UTF-8 bytes, unescaped.
		QTest::newRow("accented") << "zoë" << "zoë";
	}
	void escapesTheTextAsFilterData() {
		QFETCH(QString, text);
		QFETCH(QString, value);
		QCOMPARE(QString::fromStdString(detail::escapeLdapFilterValue(text.toStdString())), value);
		// The stars written in the filter stay wildcards while those of the text are escaped; the
		// second placeholder has none around it, to show that none are added.
		QCOMPARE(QString::fromStdString(detail::ldapFilterFor("(|(cn=*%s*)(sn=%s))", text.toStdString())),
		         "(|(cn=*" + value + "*)(sn=" + value + "))");
		// The length is given because the literal would otherwise end at its NUL and leave just
		// "a".
		const std::string nul("a\0b", 3);
		QCOMPARE(detail::escapeLdapFilterValue(nul), std::string("a\\00b"));
	}

	// libldap (and the TLS and SASL libraries behind it) is loaded by the first request, not with the layer: a
	// program that never asks a directory never maps it.
	void theFirstRequestLoadsTheLdapLibrary() {
		// Qt Test runs the slots in the order they are declared, so a test that sends a request
		// must not be put above this one: the library would be mapped already. The escaping test
		// above only handles strings.
		QVERIFY2(!mapped("libldap"), "libldap mapped before any request");
		QVERIFY(!mapped("libkestrova-ldap"));
		addServer(mServer->ldapUrl(), true);
		const auto outcome = search("son");
		QVERIFY(outcome.answered);
		QCOMPARE(int(outcome.rows.size()), 50);
		QVERIFY(mapped("libkestrova-ldap"));
		QVERIFY(mapped("libldap"));
	}

	void findsPeopleAsTheReader_data() {
		QTest::addColumn<bool>("reader");
		QTest::addColumn<QString>("text");
		QTest::addColumn<int>("count");
		QTest::addColumn<QString>("first");
		QTest::newRow("anonymous reads nothing") << false << "son" << 0 << "";
		// The limit cuts the matches to 50, and which of them comes first is not fixed, so no name
		// is given.
		QTest::newRow("a page of son") << true << "son" << 50 << "";
		QTest::newRow("accented") << true << "zoë" << 1 << "Zoë Lefèvre";
		// Matching ignores case beyond ASCII too: ÖBERG finds Öberg.
		QTest::newRow("upper case accented") << true << "ÖBERG" << 1 << "Åsa Öberg";
		// Put into the filter unescaped, this text would make (cn=**)(objectClass=**) and match
		// every entry. As data it matches no name.
		QTest::newRow("filter syntax is text") << true << "*)(objectClass=*" << 0 << "";
		QTest::newRow("markup is text") << true << "<b>Eve" << 1 << "<b>Eve</b>";
	}
	void findsPeopleAsTheReader() {
		QFETCH(bool, reader);
		QFETCH(QString, text);
		QFETCH(int, count);
		QFETCH(QString, first);
		addServer(mServer->ldapUrl(), reader);
		const auto outcome = search(text.toStdString());
		QVERIFY(outcome.answered);
		QCOMPARE(int(outcome.rows.size()), count);
		// Rows that expect no result leave the name empty, which also keeps front() off an empty
		// vector.
		if (!first.isEmpty()) QCOMPARE(QString::fromStdString(outcome.rows.front().first), first);
	}

	void aValueWithoutSchemeIsAUserAtTheSipDomain() {
		addServer(mServer->ldapUrl(), true);
		const auto outcome = search("Kowalczyk");
		QVERIFY(outcome.answered);
		QCOMPARE(outcome.rows.size(), size_t(1));
		QCOMPARE(outcome.rows.front().second, std::string("sip:1001@ldap.kestrova.test"));
	}

	void aWrongPasswordFindsNothingAndIsLogged() {
		const size_t before = mLog->count("failed: the bind failed");
		// Replaces the right password that addServer has just set; the bind DN stays the reader's.
		addServer(mServer->ldapUrl(), true, [](LdapParams &p) { p.setPassword(WrongPassword); });
		const auto outcome = search("son");
		QVERIFY(outcome.answered);
		QCOMPARE(outcome.rows.size(), size_t(0));
		// Exactly one line more: a failed bind is neither silent nor reported twice.
		QCOMPARE(mLog->count("failed: the bind failed"), before + 1);
	}

	// mode is a column of int, cast back in the test. The rows for the other server show that
	// Default refuses its certificate just as Enabled does, and that only Disabled lets it
	// through.
	void speaksTlsWithTheConfiguredAuthority_data() {
		QTest::addColumn<bool>("ldaps");
		QTest::addColumn<bool>("other");
		QTest::addColumn<int>("mode");
		QTest::addColumn<bool>("found");
		QTest::addColumn<QString>("scheme"); // written as the user typed it; empty: as the server gives it
		using M = Ldap::CertVerificationMode;
		QTest::newRow("ldaps, default") << true << false << int(M::Default) << true << QString();
		QTest::newRow("StartTLS, enabled") << false << false << int(M::Enabled) << true << QString();
		QTest::newRow("other ldaps, default") << true << true << int(M::Default) << false << QString();
		QTest::newRow("other ldaps, enabled") << true << true << int(M::Enabled) << false << QString();
		QTest::newRow("other StartTLS, enabled") << false << true << int(M::Enabled) << false << QString();
		QTest::newRow("other ldaps, disabled") << true << true << int(M::Disabled) << true << QString();
		// The scheme is recognised in any case, and TLS asked for in the parameters does not
		// disturb a connection that is ldaps already.
		QTest::newRow("ldaps in capitals, StartTLS asked") << true << false << int(M::Default) << true << "LDAPS";
		QTest::newRow("other StartTLS, disabled") << false << true << int(M::Disabled) << true << QString();
	}
	void speaksTlsWithTheConfiguredAuthority() {
		QFETCH(bool, ldaps);
		QFETCH(bool, other);
		QFETCH(int, mode);
		QFETCH(bool, found);
		QFETCH(QString, scheme);
		mCore->setRootCa(mServer->authority().toStdString());
		auto &server = other ? *mOther : *mServer;
		QString url = ldaps ? server.ldapsUrl() : server.ldapUrl();
		if (!scheme.isEmpty()) url = scheme + url.mid(url.indexOf(QStringLiteral("://")));
		addServer(url, true, [&](LdapParams &p) {
			p.enableTls(true);
			p.setServerCertificatesVerificationMode(Ldap::CertVerificationMode(mode));
		});
		const auto outcome = search("Kowalczyk");
		// Undone before the first check, because a failed check returns at once and would leave
		// the authority set for later tests; withoutTheAuthorityTlsFindsNothing relies on its
		// absence.
		mCore->setRootCa("");
		QVERIFY(outcome.answered);
		QCOMPARE(outcome.rows.size(), size_t(found ? 1 : 0));
	}

	// Several servers in one field: each is connected with its own scheme's security, the next one tried when the
	// first is out of reach. The other server's certificate is not trusted: reached in the clear, it would answer.
	void eachServerOfAFieldHasItsOwnSecurity_data() {
		QTest::addColumn<QString>("urls");
		QTest::addColumn<bool>("found");
		const QString closed = QStringLiteral("127.0.0.1:1"); // nothing listens there
		// The URLs of one field are separated by blanks. The servers' ports can be used here
		// because Qt Test calls data functions after initTestCase.
		QTest::newRow("ldaps out of reach, then StartTLS") << "ldaps://" + closed + " " + mServer->ldapUrl() << true;
		QTest::newRow("ldaps out of reach, then StartTLS to the other")
		    << "ldaps://" + closed + "  " + mOther->ldapUrl() << false;
		QTest::newRow("ldap out of reach, then ldaps") << "ldap://" + closed + " " + mServer->ldapsUrl() << true;
		QTest::newRow("ldap out of reach, then ldaps to the other")
		    << "ldap://" + closed + " " + mOther->ldapsUrl() << false;
		// Here the first server is reached but its certificate is refused, which moves on to the
		// next server just as a closed port does.
		QTest::newRow("StartTLS refused, then ldaps") << mOther->ldapUrl() + " " + mServer->ldapsUrl() << true;
	}
	void eachServerOfAFieldHasItsOwnSecurity() {
		QFETCH(QString, urls);
		QFETCH(bool, found);
		mCore->setRootCa(mServer->authority().toStdString());
		addServer(urls, true, [](LdapParams &p) {
			p.enableTls(true);
			p.setServerCertificatesVerificationMode(Ldap::CertVerificationMode::Enabled);
		});
		const auto outcome = search("Kowalczyk");
		mCore->setRootCa("");
		QVERIFY(outcome.answered);
		QCOMPARE(outcome.rows.size(), size_t(found ? 1 : 0));
	}

	void withoutTheAuthorityTlsFindsNothing() {
		// The verification mode is left at its default, so the search must fail because no
		// authority vouches for the server.
		addServer(mServer->ldapsUrl(), true, [](LdapParams &p) { p.enableTls(true); });
		const auto outcome = search("Kowalczyk");
		QVERIFY(outcome.answered);
		QCOMPARE(outcome.rows.size(), size_t(0));
	}

	void aShortTextAsksNothing() {
		auto directory = addServer(mServer->ldapUrl(), true);
		// Set on a directory already added, and it still takes effect. "so" has 2 characters and
		// is answered without a request; "son" has 3 and is sent, so the minimum itself is enough.
		directory->setMinCharacters(3);
		const size_t before = sim::ldapRequestCount(mCore);
		const auto outcome = search("so");
		QVERIFY(outcome.answered);
		QCOMPARE(outcome.rows.size(), size_t(0));
		QCOMPARE(sim::ldapRequestCount(mCore), before);
		QCOMPARE(search("son").rows.size(), size_t(50));
		QCOMPARE(sim::ldapRequestCount(mCore), before + 1);
	}

	void aReplacedWaitingRequestIsNeverSent() {
		addServer(mServer->ldapUrl(), true, [](LdapParams &p) { p.setDelay(1000); });
		const size_t before = sim::ldapRequestCount(mCore);
		QCOMPARE(search("Kowalczyk").rows.size(), size_t(1));
		// Typed on before the delay has passed: the search for "Kowa" waits, then "Kowal" replaces it.
		auto search = mCore->createMagicSearch();
		auto answer = std::make_shared<Answer>();
		search->addListener(answer);
		search->getContactsListAsync("Kowa", "", int(MagicSearch::Source::LdapServers), MagicSearch::Aggregation::Friend);
		// The same search object asks again within the 1000 ms delay, so the first question is
		// dropped before it becomes a request.
		search->getContactsListAsync("Kowal", "", int(MagicSearch::Source::LdapServers), MagicSearch::Aggregation::Friend);
		QTRY_VERIFY_WITH_TIMEOUT((mCore->iterate(), answer->calls == 1), 60000);
		QCOMPARE(search->getLastSearch().size(), size_t(1));
		// One request for "Kowalczyk" and one for "Kowal"; a third would mean that "Kowa" was
		// sent.
		QCOMPARE(sim::ldapRequestCount(mCore), before + 2);
	}

	void aSwitchedOffServerIsNotAsked() {
		addServer(mServer->ldapUrl(), true, [](LdapParams &p) { p.setEnabled(false); });
		const size_t before = sim::ldapRequestCount(mCore);
		// The search must still answer, or whoever waits for it would wait for ever.
		QVERIFY(search("son").answered);
		QCOMPARE(sim::ldapRequestCount(mCore), before);
	}

	void aHungServerEndsWithinItsTimeout() {
		addServer(mServer->ldapUrl(), true, {}, 1);
		// A paused server answers nothing, so only the time-out of 1 s given above can end the
		// search.
		mServer->pause();
		const size_t before = mLog->count("no answer within 1 s");
		const auto outcome = search("son");
		// Before the checks, so that a failed one does not leave the server paused.
		mServer->resume();
		QVERIFY(outcome.answered);
		QCOMPARE(outcome.rows.size(), size_t(0));
		// The core went on iterating meanwhile: the request ran on a thread of its own.
		QVERIFY(outcome.iterationsWhileWaiting > 1);
		// One line: the request's own time-out, or the core's if the request thread is slower.
		QCOMPARE(mLog->count("no answer within 1 s"), before + 1);
		// Printed and not checked: the times depend on the machine.
		qInfo("search of a hung server: %lld ms; longest iterate meanwhile: %lld ms",
		      static_cast<long long>(outcome.elapsedMs), static_cast<long long>(outcome.longestIterateGapMs));
		waitForRequests();
		// The next search works.
		QCOMPARE(search("Kowalczyk").rows.size(), size_t(1));
	}

	void aCutReplyEndsTheSearch_data() {
		QTest::addColumn<int>("cutAfter");
		QTest::newRow("inside the bind reply") << 5;
		QTest::newRow("inside the entries") << 400;
	}
	void aCutReplyEndsTheSearch() {
		QFETCH(int, cutAfter);
		kvtest::CuttingRelay relay(mServer->ldapPort(), cutAfter);
		QVERIFY(relay.port() != 0);
		auto directory = addServer(QStringLiteral("ldap://127.0.0.1:%1").arg(relay.port()), true);
		const auto outcome = search("son");
		QVERIFY(outcome.answered);
		// Entries that arrived whole before the cut are not shown either: a broken reply gives no
		// rows rather than some.
		QCOMPARE(outcome.rows.size(), size_t(0));
		waitForRequests();
		// Without this the next search would ask the cut relay as well as the server.
		mCore->removeRemoteContactDirectory(directory);
		addServer(mServer->ldapUrl(), true);
		QCOMPARE(search("son").rows.size(), size_t(50));
	}

	// Runs three cores in turn on one file: the first stores a directory, the second uses and
	// removes it, the third must find none.
	void aSavedServerBindsAfterARestart() {
		QTemporaryDir dir;
		const QString file = dir.filePath("kestrova.rc");
		{
			auto core = kvtest::startSdkCore(file);
			auto params = core->createLdapParams();
			params->setServer(mServer->ldapUrl().toStdString());
			params->setAuthMethod(Ldap::AuthMethod::Simple);
			params->setBindDn(LdapServer::ReaderDn);
			params->setPassword(LdapServer::ReaderPassword);
			params->enableTls(false);
			params->setBaseObject(LdapServer::Base);
			params->setFilter("(cn=*%s*)");
			params->setNameAttribute("cn");
			params->setSipAttribute("mobile");
			params->setSipDomain(SipDomain);
			params->setDelay(0);
			auto directory = core->createLdapRemoteContactDirectory(params);
			// Unlike the limit of the other tests, so that 7 rows below can come only from the
			// stored setting.
			directory->setLimit(7);
			core->addRemoteContactDirectory(directory);
			core->stop();
		}
		struct stat info {};
		// Looked at after stop(), when the first core is done with the file.
		QCOMPARE(::stat(QFile::encodeName(file).constData(), &info), 0);
		QCOMPARE(info.st_mode & 0777, mode_t(0600)); // the bind password is in it
		auto core = kvtest::startSdkCore(file);
		const auto directories = core->getRemoteContactDirectories();
		QCOMPARE(directories.size(), size_t(1));
		QCOMPARE(directories.front()->getLimit(), 7u);
		QCOMPARE(directories.front()->getServerUrl(), mServer->ldapUrl().toStdString());
		// An anonymous reader gets no rows, so getting any shows that the stored bind DN and
		// password were used.
		QCOMPARE(search("son", core).rows.size(), size_t(7));
		waitForRequests(core);
		core->removeRemoteContactDirectory(directories.front());
		core->stop();
		auto again = kvtest::startSdkCore(file);
		QCOMPARE(again->getRemoteContactDirectories().size(), size_t(0));
		again->stop();
	}

	void aServerAddedBeforeTheStartKeepsTheStoredOnes() {
		QTemporaryDir dir;
		const QString file = dir.filePath("kestrova.rc");
		// Sets nothing but the URL: these directories are listed and never searched, so their
		// hosts need not exist.
		auto add = [](const std::shared_ptr<Core> &core, const std::string &url) {
			auto params = core->createLdapParams();
			params->setServer(url);
			core->addRemoteContactDirectory(core->createLdapRemoteContactDirectory(params));
		};
		{
			auto core = kvtest::startSdkCore(file);
			add(core, "ldap://stored.example.org");
			core->stop();
		}
		// Made but not started, so the directory is added before start() brings in the stored
		// ones.
		auto core = kvtest::newSdkCore(file);
		add(core, "ldap://early.example.org");
		core->start();
		std::vector<std::string> urls;
		for (const auto &d : core->getRemoteContactDirectories())
			urls.push_back(d->getServerUrl());
		// Stored directories come first, then the early one; none is lost or doubled.
		QCOMPARE(urls, (std::vector<std::string>{"ldap://stored.example.org", "ldap://early.example.org"}));
		core->stop();
	}
};

KV_TEST(LdapDirectoriesTest)
#include "tst_LdapDirectories.moc"
