// The SDK layer's sign-in support: configuration documents in XML, new-account defaults, credentials kept as
// digests, the demo service, the account-manager service and the dial plans.
#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <kestrova/kestrova.hh>
#include <kestrova/sim.hh>
#include <set>

#include "SdkCoreFixture.hpp"
#include "TestRegistry.hpp"

using namespace kestrova;
using Type = AccountManagerServicesRequest::Type;

namespace {

// Drives an SDK core against simulated registrar and account services and compares what comes
// back. Account-manager requests pass through one beat: attach the recorder, submit, iterate the
// core once, then compare the single line of text the recorder wrote for the outcome. Registration
// tests keep a similar beat of setting credentials, iterating and reading the account state. The
// configuration tests need no core and load XML straight into a config object. The simulated
// service outlives a core, so it is reset after each test, while the files share one temporary
// folder and are told apart by name.
struct RequestRecorder : AccountManagerServicesRequestListener {
	std::vector<std::string> events;
	std::list<std::shared_ptr<AccountDevice>> devices;
	void onRequestSuccessful(const std::shared_ptr<const AccountManagerServicesRequest> &request,
	                         const std::string &data) override {
		// Empty data still leaves the space after "ok", so a success without data reads "7 ok "
		// and expected texts must keep that trailing space.
		events.push_back(std::to_string(int(request->getType())) + " ok " + data);
	}
	// Flattens an error into type, status, message and parameter errors, so one string comparison
	// covers them together, for example "3 error 422 Invalid {username=taken;password=short;}".
	// The keys come in the order the dictionary lists them.
	void onRequestError(const std::shared_ptr<const AccountManagerServicesRequest> &request,
	                    int statusCode,
	                    const std::string &errorMessage,
	                    const std::shared_ptr<const Dictionary> &parameterErrors) override {
		// A missing dictionary is written "-" and an empty one "{}", so a test can tell the two
		// apart.
		std::string keys = parameterErrors ? "{" : "-";
		if (parameterErrors)
			for (const auto &key : parameterErrors->getKeys())
				keys += key + "=" + parameterErrors->getString(key) + ";";
		if (parameterErrors) keys += "}";
		events.push_back(std::to_string(int(request->getType())) + " error " + std::to_string(statusCode) + " " +
		                 errorMessage + " " + keys);
	}
	void onDevicesListFetched(const std::shared_ptr<const AccountManagerServicesRequest> &request,
	                          const std::list<std::shared_ptr<AccountDevice>> &list) override {
		events.push_back(std::to_string(int(request->getType())) + " devices " + std::to_string(list.size()));
		// Replaces the list of the previous answer. An error answer does not touch it, so the list
		// is current only right after a "devices" event.
		devices = list;
	}
};

// One core's account-manager services: a request is submitted and answered from the next iterate, and its
// outcome read back as the recorder wrote it.
struct Services {
	explicit Services(std::shared_ptr<Core> c) : core(std::move(c)), make(core->createAccountManagerServices()) {
	}
	// Works for a request that is answered within the one iterate: the last event is then its own.
	// If the answer came later, this would return the text of the request before it, or read from
	// an empty list on the first call.
	QString answer(const std::shared_ptr<AccountManagerServicesRequest> &request) {
		request->addListener(recorder);
		request->submit();
		core->iterate();
		return QString::fromStdString(recorder->events.back());
	}
	// A creation token of the demo service: a request token, then the checks until it is validated.
	std::string creationToken() {
		// The event ends in a validation URL, and the token is whatever follows its last slash.
		const std::string requestToken =
		    answer(make->createGetAccountCreationRequestTokenRequest()).section('/', -1).toStdString();
		// The first check is answered with 403, not validated yet, so its result is dropped; the
		// same request repeated then gives the token.
		answer(make->createGetAccountCreationTokenFromRequestTokenRequest(requestToken));
		// Splits "2 ok TOKEN" at the spaces: field 0 is the type, field 1 the outcome, and
		// everything from field 2 on is the token.
		return answer(make->createGetAccountCreationTokenFromRequestTokenRequest(requestToken))
		    .section(' ', 2)
		    .toStdString();
	}
	// Must stay declared before make: members are initialised in declaration order, and make is
	// created by a call on core.
	std::shared_ptr<Core> core;
	std::shared_ptr<AccountManagerServices> make;
	std::shared_ptr<RequestRecorder> recorder = std::make_shared<RequestRecorder>();
};

// The factory's data folder while it lives.
struct DataFolder {
	// The old folder is read in the initialiser, before the body replaces it; the factory is
	// shared, so the change reaches whatever else uses it meanwhile.
	explicit DataFolder(const std::string &path) : previous(Factory::get()->getDataDir()) {
		Factory::get()->setDataDir(path);
	}
	// Restores in the destructor because a failed QCOMPARE or QVERIFY returns from the test at
	// once and would skip a restore written at its end.
	~DataFolder() {
		Factory::get()->setDataDir(previous);
	}
	std::string previous;
};

// The tests lean on its details: playback_gain_db is the only entry without the overwrite mark,
// emptied is a self-closed element, symbols mixes named, decimal and hexadecimal references, and
// nat_policy_ref gives the name of the section that follows.
const char *Document =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!-- defaults -->\n"
    "<config xmlns=\"http://www.kestrova.example/xsds/kpconfig.xsd\"\n"
    "        xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
    "        xsi:schemaLocation=\"http://www.kestrova.example/xsds/kpconfig.xsd kpconfig.xsd\">\n"
    "  <section name=\"proxy_default_values\">\n"
    "    <entry name=\"reg_proxy\" overwrite=\"true\">&lt;sip:sip.example.org;transport=tls&gt;</entry>\n"
    "    <entry name=\"reg_identity\" overwrite=\"true\">sip:?@sip.example.org</entry>\n"
    "    <entry name=\"reg_route\" overwrite=\"true\">&lt;sip:sip.example.org;transport=tls&gt;</entry>\n"
    "    <entry name=\"reg_expires\" overwrite=\"true\">600</entry>\n"
    "    <entry name=\"publish\" overwrite=\"true\">1</entry>\n"
    "    <entry name=\"avpf\" overwrite=\"true\">1</entry>\n"
    "    <entry name=\"rtp_bundle\" overwrite=\"true\">1</entry>\n"
    "    <entry name=\"kepa_server_url\" overwrite=\"true\">https://keys.example.org/kepa</entry>\n"
    "    <entry name=\"conference_factory_uri\" overwrite=\"true\">sip:conference-factory@sip.example.org</entry>\n"
    "    <entry name=\"nat_policy_ref\" overwrite=\"true\">default_nat_policy_values</entry>\n"
    "  </section>\n"
    "  <section name=\"default_nat_policy_values\">\n"
    "    <entry name=\"stun_server\" overwrite=\"true\">stun.example.org</entry>\n"
    "    <entry name=\"protocols\" overwrite=\"true\">stun,ice</entry>\n"
    "  </section>\n"
    "  <section name=\"sound\">\n"
    "    <entry name=\"mic_gain_db\" overwrite=\"true\">0</entry>\n"
    "    <entry name=\"playback_gain_db\">7</entry>\n"
    "    <entry name=\"emptied\" overwrite=\"true\"/>\n"
    "    <entry name=\"symbols\" overwrite=\"true\">a &amp; b &#233;&#x263A; &quot;q&quot;</entry>\n"
    "  </section>\n"
    "</config>\n";

} // namespace

// The temporary folder lives as long as the test object, so files of earlier tests are still there
// when later ones run and file names must not collide.
class SdkAccountServicesTest : public QObject {
	Q_OBJECT
	QTemporaryDir mDir;

	// Stays the same within one test run, which lets a second core in that test open the file the
	// first one left. Outside data-driven tests the tag is null and adds nothing, as in
	// "dialPlans-.rc".
	QString configPath() const {
		return mDir.path() + "/" + QTest::currentTestFunction() + "-" + QTest::currentDataTag() + ".rc";
	}
	std::shared_ptr<Core> startCore() {
		auto core = kvtest::startSdkCore(configPath());
		core->iterate();
		return core;
	}
	static std::shared_ptr<Account> addAccount(const std::shared_ptr<Core> &core, const std::string &identity) {
		return kvtest::addSdkAccount(core, identity);
	}

private slots:
	// Qt runs this after each test function and each data row, failed ones included. Without it,
	// for example, the second row of theDemoServiceCreatesAccounts could find the name nora taken
	// by the first.
	void cleanup() {
		sim::resetService();
	}

	void anXmlDocumentOverwritesWhatItMarks() {
		// All three keys start with a value the document disagrees with, so it shows for each
		// whether the old or the new one won: 5 against 0, 3 against 7, x against nothing.
		auto config = Factory::get()->createConfigFromString("[sound]\nmic_gain_db=5\nplayback_gain_db=3\nemptied=x\n");
		QCOMPARE(config->loadFromXmlString(Document), std::string());
		QCOMPARE(config->getString("sound", "mic_gain_db", ""), std::string("0"));
		QCOMPARE(config->getString("sound", "playback_gain_db", ""), std::string("3")); // not marked: kept
		// Checked together with the next line: a missing key would give the fallback "-", so an
		// empty result means the key is stored with an empty value.
		QCOMPARE(config->hasEntry("sound", "emptied"), 1);
		QCOMPARE(config->getString("sound", "emptied", "-"), std::string());
		// The character references arrive as UTF-8: &#233; is U+00E9, bytes C3 A9, and &#x263A; is
		// U+263A, bytes E2 98 BA.
		QCOMPARE(config->getString("sound", "symbols", ""), std::string("a & b \xC3\xA9\xE2\x98\xBA \"q\""));
		QCOMPARE(config->getString("proxy_default_values", "reg_proxy", ""),
		         std::string("<sip:sip.example.org;transport=tls>"));

		// An entry not marked for overwrite fills a missing key.
		auto empty = Factory::get()->createConfigFromString("");
		QCOMPARE(empty->loadFromXmlString(Document), std::string());
		QCOMPARE(empty->getString("sound", "playback_gain_db", ""), std::string("7"));
	}

	void aMalformedDocumentChangesNothing_data() {
		QTest::addColumn<QString>("document");
		QTest::newRow("empty") << QString();
		// Well-formed XML whose only fault is the name of the root element, so the loader has to
		// check the vocabulary as well as the syntax.
		QTest::newRow("not config") << "<settings><section name=\"sound\"/></settings>";
		// The entry itself is complete and marked for overwrite; only the closing tags after it
		// are absent. A loader that stored entries while reading would already have replaced 5
		// with 9.
		QTest::newRow("unclosed") << "<config><section name=\"sound\"><entry name=\"mic_gain_db\" overwrite=\"true\">9</entry>";
		// XML predefines only amp, lt, gt, quot and apos; nbsp belongs to HTML and is undefined
		// here.
		QTest::newRow("unknown entity") << "<config><section name=\"sound\"><entry name=\"mic_gain_db\" "
		                                   "overwrite=\"true\">&nbsp;</entry></section></config>";
		QTest::newRow("section without name")
		    << "<config><section><entry name=\"mic_gain_db\" overwrite=\"true\">9</entry></section></config>";
		QTest::newRow("mismatched") << "<config><section name=\"sound\"></entry></config>";
		// An XML document has exactly one root element, so the second one makes it malformed
		// although each is fine by itself.
		QTest::newRow("trailing") << "<config/><config/>";
		QTest::newRow("entry holding an element")
		    << "<config><section name=\"sound\"><entry name=\"a\" overwrite=\"true\">1<b/></entry></section></config>";
	}
	void aMalformedDocumentChangesNothing() {
		QFETCH(QString, document);
		// A valid first entry ahead of the fault: it is not applied either.
		auto config = Factory::get()->createConfigFromString("[sound]\nmic_gain_db=5\n");
		const std::string text = document.toStdString();
		// The loader reports through its return value: an error text on failure, an empty string
		// on success.
		QVERIFY(!config->loadFromXmlString(text).empty());
		QCOMPARE(config->getString("sound", "mic_gain_db", ""), std::string("5"));
		// The value alone would not reveal a write of the same content; the clean flag shows that
		// nothing is waiting to be saved.
		QVERIFY(!config->isDirty());
	}

	// An entry whose name would read back as something else refuses the document, named in the error; nothing
	// of the document is applied.
	void anEntryThatCannotBeStoredRefusesTheDocument_data() {
		QTest::addColumn<QString>("section");
		QTest::addColumn<QString>("key");
		QTest::addColumn<QString>("named");
		// These names clash with the line form of the file, where a key stands before an equals
		// sign. A key "a=b" with the value x would give the line a=b=x, which no longer tells
		// where the key ends.
		QTest::newRow("key like a section") << "misc" << "[auth_info_9]" << "\"[auth_info_9]\"";
		QTest::newRow("key like a comment") << "misc" << "# note" << "\"# note\"";
		QTest::newRow("key with =") << "misc" << "a=b" << "\"a=b\"";
		QTest::newRow("key with spaces around") << "misc" << " padded" << "\" padded\"";
		// The reference is decoded before the name is judged, so the error quotes a real line
		// break, not the text &#10;.
		QTest::newRow("key with a line break") << "misc" << "a&#10;b" << "\"a\nb\"";
		QTest::newRow("section with ]") << "a]b" << "key" << "\"a]b\"";
		// Written as a reference because an XML parser turns a literal carriage return into a line
		// feed, and the case would then repeat the one for keys.
		QTest::newRow("section with a line break") << "a&#13;b" << "key" << "\"a\rb\"";
	}
	void anEntryThatCannotBeStoredRefusesTheDocument() {
		QFETCH(QString, section);
		QFETCH(QString, key);
		QFETCH(QString, named);
		auto config = Factory::get()->createConfigFromString("[sound]\nmic_gain_db=5\n");
		// The storable entry comes first and would change the gain from 5 to 0. Finding 5
		// afterwards shows that the whole document is checked before any of it is applied.
		const QString document = QString("<config><section name=\"sound\"><entry name=\"mic_gain_db\" "
		                                  "overwrite=\"true\">0</entry></section><section name=\"%1\"><entry "
		                                  "name=\"%2\" overwrite=\"true\">x</entry></section></config>")
		                             .arg(section, key);
		const QString error = QString::fromStdString(config->loadFromXmlString(document.toStdString()));
		QVERIFY2(error.contains(named), qPrintable(error));
		QCOMPARE(config->getString("sound", "mic_gain_db", ""), std::string("5"));
		QVERIFY(!config->isDirty());
	}

	// Values that look like file structure stay values, through the file and back.
	void valuesNeverBecomeStructure() {
		const QString path = mDir.path() + "/structure.rc";
		// Written to the file unescaped, this value would end its own line and open a section
		// auth_info_9 holding a ha1 key, which amounts to planting credentials.
		const std::string tricky = "x\n[auth_info_9]\nha1=0000";
		{
			// The scope releases this config before the second one opens the same path, so the
			// later checks look at what sync wrote.
			auto config = Factory::get()->createConfig(path.toStdString());
			const std::string document = "<config><section name=\"misc\"><entry name=\"tricky\" overwrite=\"true\">"
			                             "x&#10;[auth_info_9]&#10;ha1=0000</entry><entry name=\"bracket\" "
			                             "overwrite=\"true\">[auth_info_8]</entry></section></config>";
			QCOMPARE(config->loadFromXmlString(document), std::string());
			QCOMPARE(config->sync(), 0);
		}
		auto config = Factory::get()->createConfig(path.toStdString());
		QCOMPARE(config->getString("misc", "tricky", ""), tricky);
		QCOMPARE(config->getString("misc", "bracket", ""), std::string("[auth_info_8]"));
		// Had either value turned into a header line, auth_info_8 or auth_info_9 would be listed
		// here beside misc.
		QCOMPARE(config->getSectionsNamesList(), (std::list<std::string>{"misc"}));
		config->setString("misc", "[auth_info_7]", "x"); // refused
		QCOMPARE(config->getSectionsNamesList(), (std::list<std::string>{"misc"}));
	}

	void anUnreadableFileIsReported() {
		auto config = Factory::get()->createConfigFromString("");
		QVERIFY(!config->loadFromXmlFile((mDir.path() + "/missing.xml").toStdString()).empty());
		QFile file(mDir.path() + "/document.xml");
		QVERIFY(file.open(QIODevice::WriteOnly));
		file.write(Document);
		// Closing flushes QFile's buffer; the loader opens the file by name and could otherwise
		// find it incomplete.
		file.close();
		QCOMPARE(config->loadFromXmlFile(file.fileName().toStdString()), std::string());
		QCOMPARE(config->getString("default_nat_policy_values", "protocols", ""), std::string("stun,ice"));
	}

	// The defaults of a new account come from "proxy_default_values" and the NAT policy section it names.
	void newParametersFollowTheDefaultAccountValues() {
		auto core = startCore();
		auto bare = core->createAccountParams();
		QVERIFY(bare->getIdentityAddress()); // a placeholder identity to fill in
		QVERIFY(!bare->getServerAddress());
		QVERIFY(!bare->getNatPolicy());

		// Loads into the configuration of the running core. The next createAccountParams picks the
		// values up without a restart.
		QCOMPARE(core->getConfig()->loadFromXmlString(Document), std::string());
		auto params = core->createAccountParams();
		QCOMPARE(params->getIdentityAddress()->getDomain(), std::string("sip.example.org"));
		// The document gives the identity as sip:?@sip.example.org; the question mark stands for a
		// name still to be filled in and comes out as an empty user name.
		QCOMPARE(params->getIdentityAddress()->getUsername(), std::string());
		// The document holds the address in angle brackets, which asStringUriOnly leaves out.
		QCOMPARE(params->getServerAddress()->asStringUriOnly(), std::string("sip:sip.example.org;transport=tls"));
		QCOMPARE(params->getRoutesAddresses().size(), size_t(1));
		QCOMPARE(params->getExpires(), 600);
		QVERIFY(params->publishEnabled());
		QCOMPARE(params->getAvpfMode(), AVPFMode::Enabled);
		QVERIFY(params->rtpBundleEnabled());
		QCOMPARE(params->getKepaServerUrl(), std::string("https://keys.example.org/kepa"));
		QCOMPARE(params->getConferenceFactoryUri(), std::string("sip:conference-factory@sip.example.org"));
		QVERIFY(params->getNatPolicy());
		QCOMPARE(params->getNatPolicy()->getStunServer(), std::string("stun.example.org"));
		// The single entry "stun,ice" turns into two separate switches, in a section reached only
		// through nat_policy_ref.
		QVERIFY(params->getNatPolicy()->stunEnabled());
		QVERIFY(params->getNatPolicy()->iceEnabled());
		QVERIFY(core->createAccount(params));
	}

	// What is written is the digest: the password never reaches the file, and the credentials still register
	// after a restart.
	void credentialsSurviveARestartAsADigest() {
		const std::string password = "c0rrect-h0rse";
		// The simulated registrar must know the same password, as the registration below is judged
		// against it.
		sim::setRegistrarAccount("example.org", "dora", password);
		{
			auto core = startCore();
			auto account = addAccount(core, "sip:dora@example.org");
			core->addAuthInfo(Factory::get()->createAuthInfo("dora", "", password, "", "", "example.org"));
			core->iterate();
			QCOMPARE(account->getState(), RegistrationState::Ok);
			// The core is stopped before the file is read, so the checks see what a restarted
			// program would find.
			core->stop();
		}
		QFile file(configPath());
		QVERIFY(file.open(QIODevice::ReadOnly));
		const QByteArray content = file.readAll();
		QVERIFY(!content.contains(QByteArray::fromStdString(password)));
		// Guards the check above: an empty or unwritten file would not contain the password
		// either.
		QVERIFY(content.contains("[auth_info_0]"));
		// MD5 of "dora:example.org:c0rrect-h0rse".
		const std::string ha1 = "ha1=" + QCryptographicHash::hash(QByteArray("dora:example.org:") + password.c_str(),
		                                                           QCryptographicHash::Md5)
		                                     .toHex()
		                                     .toStdString();
		// toHex gives lower-case digits, so the stored digest has to be lower case too. This is
		// the HA1 of SIP digest authentication, with the domain as its realm.
		QVERIFY(content.contains(QByteArray::fromStdString(ha1)));

		// Same test, same path: this core starts from the file the first one wrote, which is where
		// its account and credentials come from.
		auto core = startCore();
		QCOMPARE(core->getAuthInfoList().size(), size_t(1));
		// With no password in memory, the registration that follows can only succeed through the
		// stored digest.
		QCOMPARE(core->getAuthInfoList().front()->getPassword(), std::string());
		auto account = core->getAccountList().front();
		core->iterate();
		QCOMPARE(account->getState(), RegistrationState::Ok);

		// The registrar changes the password: the kept digest is refused as wrong credentials.
		sim::setRegistrarAccount("example.org", "dora", "another");
		// No iterate follows: the refresh has already been answered when the call returns, unlike
		// the first registration of an account.
		core->refreshRegisters();
		QCOMPARE(account->getState(), RegistrationState::Failed);
		QCOMPARE(account->getError(), Reason::Forbidden);

		core->removeAuthInfo(core->getAuthInfoList().front());
		core->iterate();
		QVERIFY(!core->getConfig()->hasSection("auth_info_0"));
	}

	// On the service's own domain any user signs up with the first password given and must keep it.
	void theDemoServiceTakesTheFirstPassword() {
		auto core = startCore();
		// Makes demo.example.org the service's own domain for this core. The identities below
		// write it partly in capitals, so the comparison has to ignore case.
		core->getConfig()->setString("app", "default_domain", "demo.example.org");
		auto account = addAccount(core, "sip:erin@DEMO.example.org");
		core->addAuthInfo(Factory::get()->createAuthInfo("erin", "", "first", "", "", "DEMO.example.org"));
		// Still None, so the credentials added after the account are in place before its first
		// registration goes out.
		QCOMPARE(account->getState(), RegistrationState::None);
		core->iterate(); // a new account registers from the next iterate
		QCOMPARE(account->getState(), RegistrationState::Ok);

		core->addAuthInfo(Factory::get()->createAuthInfo("erin", "", "second", "", "", "DEMO.example.org"));
		// The refresh goes out with the newer credentials. The service remembers "first" for erin,
		// so "second" is refused as Forbidden and does not become the new password.
		account->refreshRegister();
		core->iterate();
		QCOMPARE(account->getState(), RegistrationState::Failed);
		QCOMPARE(account->getError(), Reason::Forbidden);

		// Without a password nobody signs up.
		auto other = addAccount(core, "sip:frank@demo.example.org");
		core->iterate();
		QCOMPARE(other->getState(), RegistrationState::Failed);
		// Another domain stays unknown.
		auto elsewhere = addAccount(core, "sip:erin@elsewhere.example.org");
		// Credentials are supplied so that a missing password cannot be the cause; the domain
		// alone explains the different reason.
		core->addAuthInfo(Factory::get()->createAuthInfo("erin", "", "first", "", "", "elsewhere.example.org"));
		core->iterate();
		QCOMPARE(elsewhere->getError(), Reason::TemporarilyUnavailable);
	}

	void accountManagerAnswersAsScripted() {
		auto core = startCore();
		auto services = core->createAccountManagerServices();
		auto recorder = std::make_shared<RequestRecorder>();
		// One iterate per request keeps the recorded events in the order of submission, which the
		// expected list relies on.
		auto submit = [&](const std::shared_ptr<AccountManagerServicesRequest> &request) {
			request->addListener(recorder);
			request->submit();
			core->iterate();
		};

		// Nothing scripted, and not the demo domain's: the service is unavailable.
		submit(services->createGetDevicesListRequest(Address::parse("sip:gina@elsewhere.example.org")));
		sim::AccountManagerAnswer url;
		url.data = "https://subscribe.example.org/validate/rt-1";
		sim::scriptAccountManager(core, Type::AccountCreationRequestToken, url);
		submit(services->createGetAccountCreationRequestTokenRequest());

		// Answers in turn, the last one staying.
		sim::AccountManagerAnswer pending;
		pending.kind = sim::AccountManagerAnswer::Kind::Error;
		pending.statusCode = 404;
		pending.errorMessage = "Not validated";
		sim::AccountManagerAnswer converted;
		converted.data = "ct-1";
		// Scripted answers queue up per request type. The three requests below meet pending,
		// converted and converted again, as nothing is queued behind it: 404, ct-1, ct-1.
		sim::scriptAccountManager(core, Type::AccountCreationTokenFromAccountCreationRequestToken, pending);
		sim::scriptAccountManager(core, Type::AccountCreationTokenFromAccountCreationRequestToken, converted);
		for (int i = 0; i < 3; ++i)
			submit(services->createGetAccountCreationTokenFromRequestTokenRequest("rt-1"));

		sim::AccountManagerAnswer refused;
		refused.kind = sim::AccountManagerAnswer::Kind::Error;
		refused.statusCode = 422;
		refused.errorMessage = "Invalid";
		// Decides whether the listener gets a dictionary at all. The pending answer above leaves
		// it unset and is recorded with "-".
		refused.withParameterErrors = true;
		refused.parameterErrors = {{"username", "taken"}, {"password", "short"}};
		sim::scriptAccountManager(core, Type::CreateAccountUsingToken, refused);
		submit(services->createNewAccountUsingTokenRequest("gina", "pw", "SHA-256", "ct-1"));

		sim::AccountManagerAnswer devices;
		devices.kind = sim::AccountManagerAnswer::Kind::Devices;
		devices.devices = {{"uuid-1", "Laptop", "Kestrova-varno/6.1", 1700000000}, {"uuid-2", "Phone", "x", 0}};
		// Scripted only now, so the first devices request had already been answered with 503; this
		// answer serves the later one.
		sim::scriptAccountManager(core, Type::GetDevicesList, devices);
		submit(services->createGetDevicesListRequest(Address::parse("sip:gina@sip.example.org")));

		// The leading numbers are the enumerators of Type cast to int, here and in the tests
		// below, so reordering that enumeration breaks these texts.
		const std::vector<std::string> expected{
		    "8 error 503 Service unavailable -",
		    "1 ok https://subscribe.example.org/validate/rt-1",
		    "2 error 404 Not validated -",
		    "2 ok ct-1",
		    "2 ok ct-1",
		    "3 error 422 Invalid {username=taken;password=short;}",
		    "8 devices 2",
		};
		QCOMPARE(recorder->events, expected);
		QCOMPARE(recorder->devices.front()->getName(), std::string("Laptop"));
		QCOMPARE(recorder->devices.front()->getUuid(), std::string("uuid-1"));

		auto submitted = sim::submittedAccountManagerRequests(core);
		// One devices request, one request token, three checks, one creation and one more devices
		// request make 7. The unscripted one that failed counts too, which puts the creation at
		// index 5 and the last list at index 6.
		QCOMPARE(submitted.size(), size_t(7));
		QCOMPARE(submitted[5].type, Type::CreateAccountUsingToken);
		QCOMPARE(submitted[5].arguments, (std::vector<std::string>{"gina", "pw", "SHA-256", "ct-1"}));
		QCOMPARE(submitted[6].arguments, (std::vector<std::string>{"sip:gina@sip.example.org"}));
	}

	void aRequestDroppedBeforeItsAnswerReachesNobody() {
		auto core = startCore();
		auto recorder = std::make_shared<RequestRecorder>();
		{
			auto request = core->createAccountManagerServices()->createGetAccountCreationRequestTokenRequest();
			request->addListener(recorder);
			request->submit();
			// The listener is removed, and the request and the services object that made it are
			// then released, all before the iterate in which answers are delivered.
			request->removeListener(recorder);
		}
		core->iterate();
		QVERIFY(recorder->events.empty());
	}

	// The demo domain's own account service, unscripted: the token flow, the fields it refuses, the code it
	// "sends" into the data folder, and the account that signs in once its code came back, with its password only.
	void theDemoServiceCreatesAccounts_data() {
		QTest::addColumn<bool>("byEmail");
		QTest::addColumn<QString>("badTarget");
		QTest::addColumn<QString>("target");
		// Each row pairs a target the service must refuse with one it accepts: an address without
		// a domain, and for SMS a number in national form where the international one with a plus
		// is wanted.
		QTest::newRow("e-mail") << true << "nora@"
		                        << "nora@example.org";
		QTest::newRow("SMS") << false << "0612345678"
		                     << "+33612345678";
	}
	void theDemoServiceCreatesAccounts() {
		QFETCH(bool, byEmail);
		QFETCH(QString, badTarget);
		QFETCH(QString, target);
		// One folder per row, so the message file read below holds only the code of this row. The
		// test never creates the folder itself.
		const std::string folder = (mDir.path() + "/mail-" + QTest::currentDataTag()).toStdString();
		// Declared before the core and the services, so it is destroyed after them and the old
		// folder returns only once they are released.
		DataFolder mailFolder(folder);
		auto core = startCore();
		Services services(core);
		auto answer = [&](const auto &request) { return services.answer(request); };
		const auto nora = Address::parse("sip:nora@sip.kestrova.example");

		const QString page = answer(services.make->createGetAccountCreationRequestTokenRequest());
		QVERIFY2(page.startsWith("1 ok https://account.kestrova.example/validate/"), qPrintable(page));
		const std::string requestToken = page.section('/', -1).toStdString();
		QCOMPARE(requestToken.size(), size_t(32));
		// The same request token is checked three times with three outcomes: 403 as not yet
		// validated, then a creation token, then 404, because the conversion used it up.
		QCOMPARE(answer(services.make->createGetAccountCreationTokenFromRequestTokenRequest(requestToken)),
		         "2 error 403 The account creation request is not validated yet. -");
		const QString converted =
		    answer(services.make->createGetAccountCreationTokenFromRequestTokenRequest(requestToken));
		QVERIFY2(converted.startsWith("2 ok "), qPrintable(converted));
		const std::string token = converted.section(' ', 2).toStdString();
		QVERIFY(token != requestToken);
		QCOMPARE(answer(services.make->createGetAccountCreationTokenFromRequestTokenRequest(requestToken)),
		         "2 error 404 Unknown account creation request. {account_creation_request_token=unknown;}");

		// Refused fields leave the token for the next attempt; a token serves one account.
		const QString nameRule = "Use 1 to 64 lower-case letters, digits, or + _ . - in the user name.";
		const QString passwordRule = "The password needs 6 characters or more.";
		// Both faults are reported in one answer: "Nora" has a capital and "short" has five
		// characters where six are needed. The message joins the two rules with a space, and the
		// dictionary gives them again per field.
		QCOMPARE(answer(services.make->createNewAccountUsingTokenRequest("Nora", "short", "SHA-256", token)),
		         QString("3 error 422 %1 %2 {username=%1;password=%2;}").arg(nameRule, passwordRule));
		// The name echo is taken although nobody created it here, so the service reserves it.
		QCOMPARE(answer(services.make->createNewAccountUsingTokenRequest("echo", "pw-nora-4M", "SHA-1", token)),
		         "3 error 422 This user name is taken. Unknown password algorithm. {username=This user name is "
		         "taken.;algorithm=Unknown password algorithm.;}");
		// The fields are valid here, which leaves the token as the only possible reason; a bad
		// token comes without parameter errors.
		QCOMPARE(answer(services.make->createNewAccountUsingTokenRequest("nora", "pw-nora-4M", "SHA-256", "made-up")),
		         "3 error 403 The account creation token is not valid. -");
		QCOMPARE(answer(services.make->createNewAccountUsingTokenRequest("nora", "pw-nora-4M", "SHA-256", token)),
		         "3 ok sip:nora@sip.kestrova.example");
		// The unused name nora2 rules out a name clash, so the refusal comes from the token
		// already spent on nora.
		QCOMPARE(answer(services.make->createNewAccountUsingTokenRequest("nora2", "pw-nora-4M", "SHA-256", token)),
		         "3 error 403 The account creation token is not valid. -");
		// The name is taken from now on, whatever its case.
		QCOMPARE(answer(services.make->createNewAccountUsingTokenRequest("nora", "pw-nora-4M", "SHA-256",
		                                                                 services.creationToken())),
		         "3 error 422 This user name is taken. {username=This user name is taken.;}");

		// Not linked yet: the registrar refuses it, even with its own password.
		auto account = addAccount(core, "sip:nora@sip.kestrova.example");
		// Registers the account again with the given password and returns the resulting state. The
		// algorithm has to be the SHA-256 the account was created with, and the credentials added
		// last are the ones that count.
		auto credentials = [&](const std::string &password) {
			auto info = Factory::get()->createAuthInfo("nora", "", password, "", "", "sip.kestrova.example");
			info->setAlgorithm("SHA-256");
			core->addAuthInfo(info);
			account->refreshRegister();
			core->iterate();
			return account->getState();
		};
		QCOMPARE(credentials("pw-nora-4M"), RegistrationState::Failed);

		auto send = [&](const QString &to) {
			return answer(byEmail
			                  ? services.make->createSendEmailLinkingCodeByEmailRequest(nora, to.toStdString())
			                  : services.make->createSendPhoneNumberLinkingCodeBySmsRequest(nora, to.toStdString()));
		};
		// Takes the channel as a parameter instead of using the row's, so that a code can also be
		// tried on the channel it was not sent through.
		auto link = [&](bool email, const std::string &code) {
			return answer(email ? services.make->createLinkEmailToAccountUsingCodeRequest(nora, code)
			                    : services.make->createLinkPhoneNumberToAccountUsingCodeRequest(nora, code));
		};
		const QString refused =
		    byEmail ? "6 error 422 The e-mail address is not valid. {email=The e-mail address is not valid.;}"
		            : "4 error 422 The phone number is not valid. {phone=The phone number is not valid.;}";
		QCOMPARE(send(badTarget), refused);
		const int sendType = byEmail ? 6 : 4, linkType = byEmail ? 7 : 5;
		QCOMPARE(send(target), QString("%1 ok ").arg(sendType));
		QFile mail(QString::fromStdString(folder) + "/demo-messages.txt");
		QVERIFY(mail.open(QIODevice::ReadOnly));
		// The file holds the linking code in plain text, so neither the group nor other users may
		// read it.
		QCOMPARE(mail.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
		const QString text = QString::fromUtf8(mail.readAll());
		QVERIFY2(text.contains(", to " + target + "\n"), qPrintable(text));
		// The code follows the last ": " of the text; trimming first removes the line end that
		// would otherwise stick to it.
		const QString code = text.trimmed().section(": ", -1);
		QVERIFY2(QRegularExpression("^[0-9]{4}$").match(code).hasMatch(), qPrintable(text));

		// Always differs from the real code: 0000 normally, and 0001 in the case where the code
		// happens to be 0000.
		const std::string wrong = code == "0000" ? "0001" : "0000";
		// A wrong attempt does not use up the code; the right one is still accepted further down.
		QCOMPARE(link(byEmail, wrong), QString("%1 error 400 The code is not valid. -").arg(linkType));
		// Even the right code fails on the other channel, since codes are kept per channel. The
		// request types swap accordingly, 5 in the e-mail row and 7 in the SMS row.
		QCOMPARE(link(!byEmail, code.toStdString()),
		         QString("%1 error 400 No code was sent for this account. -").arg(byEmail ? 5 : 7));
		// Neither failed attempt has activated the account, so its own password is still refused.
		QCOMPARE(credentials("pw-nora-4M"), RegistrationState::Failed);
		QCOMPARE(link(byEmail, code.toStdString()), QString("%1 ok ").arg(linkType));
		QCOMPARE(send(target), QString("%1 error 409 The account is activated already. -").arg(sendType));

		// Linked: its password signs in, another one does not, and the name is taken.
		QCOMPARE(credentials("pw-nora-4M"), RegistrationState::Ok);
		QCOMPARE(credentials("pw-other-1X"), RegistrationState::Failed);
		QCOMPARE(account->getError(), Reason::Forbidden);

		// An account of another domain is none of the demo service's.
		const auto elsewhere = Address::parse("sip:nora@elsewhere.example.org");
		// The e-mail address is one the service accepts, so the 503 is due to the domain of the
		// account.
		QCOMPARE(answer(services.make->createSendEmailLinkingCodeByEmailRequest(elsewhere, "nora@example.org")),
		         "6 error 503 Service unavailable -");
		QCOMPARE(answer(services.make->createLinkPhoneNumberToAccountUsingCodeRequest(elsewhere, code.toStdString())),
		         "5 error 503 Service unavailable -");
		core->stop();
	}

	// Without a data folder the code cannot reach anybody: the sending fails instead of telling of a code.
	void aCodeWithoutAMailFolderIsNotSent() {
		DataFolder none("");
		Services services(startCore());
		// creationToken runs its own requests while the arguments are evaluated, before this
		// request is submitted, so the last event is still the answer to the creation.
		QCOMPARE(services.answer(services.make->createNewAccountUsingTokenRequest("olga", "pw-olga-5T", "SHA-256",
		                                                                          services.creationToken())),
		         "3 ok sip:olga@sip.kestrova.example");
		// The account exists and the address is valid; the empty data folder is what turns the
		// success into a 500.
		QCOMPARE(services.answer(services.make->createSendEmailLinkingCodeByEmailRequest(
		             Address::parse("sip:olga@sip.kestrova.example"), "olga@example.org")),
		         "6 error 500 The code could not be sent. -");
	}

	// Every account of the demo domain has a few simulated devices; deleting one removes exactly it, for that
	// account only.
	void theDemoServiceListsDevices() {
		Services services(startCore());
		auto answer = [&](const auto &request) { return services.answer(request); };
		// Returns the identifiers from the recorder's list, so it suits only identities whose
		// request succeeds: after an error it would give the devices of the previous one.
		auto uuids = [&](const char *identity) {
			answer(services.make->createGetDevicesListRequest(Address::parse(identity)));
			std::vector<std::string> out;
			for (const auto &device : services.recorder->devices)
				out.push_back(device->getUuid());
			return out;
		};
		const auto dora = uuids("sip:dora@sip.kestrova.example");
		QCOMPARE(dora.size(), size_t(3));
		QCOMPARE(std::set<std::string>(dora.begin(), dora.end()).size(), size_t(3));
		// The recorder still holds dora's devices here, as no other request has been made since.
		for (const auto &device : services.recorder->devices) {
			QVERIFY(!device->getName().empty());
			QVERIFY(!device->getUserAgent().empty());
			QVERIFY(device->getLastUpdateTimestamp() > 1700000000);
		}
		// Spelled with other capitals than the identity listed above, yet the deletion must reach
		// the same account.
		const auto doraAddress = Address::parse("sip:Dora@SIP.kestrova.example");
		// Only the identifier is filled in, so the service has to find the device by that alone.
		auto second = std::make_shared<AccountDevice>(dora[1], "", "", 0);
		QCOMPARE(answer(services.make->createDeleteDeviceRequest(doraAddress, second)), "9 ok ");
		// The first and third devices remain in their order, and the deleted one is not replaced
		// by a new one.
		QCOMPARE(uuids("sip:dora@sip.kestrova.example"), (std::vector<std::string>{dora[0], dora[2]}));
		QCOMPARE(answer(services.make->createDeleteDeviceRequest(doraAddress, second)),
		         "9 error 404 Device not found. -");
		const auto erin = uuids("sip:erin@sip.kestrova.example");
		QCOMPARE(erin.size(), size_t(3));
		// Devices belong to one account: erin has three of her own, and dora's first is not among
		// them.
		QVERIFY(std::find(erin.begin(), erin.end(), dora[0]) == erin.end());
		QCOMPARE(answer(services.make->createGetDevicesListRequest(Address::parse("sip:dora@elsewhere.example.org"))),
		         "8 error 503 Service unavailable -");
		QCOMPARE(
		    answer(services.make->createDeleteDeviceRequest(Address::parse("sip:dora@elsewhere.example.org"), second)),
		    "9 error 503 Service unavailable -");
		// The service forgets it all with its reset.
		sim::resetService();
		// The deleted device is back and the identifiers equal those of the first listing, so they
		// are derived the same way each time and not drawn at random.
		QCOMPARE(uuids("sip:dora@sip.kestrova.example"), dora);
	}

	void dialPlans() {
		const auto plans = Factory::get()->getDialPlans();
		QVERIFY(plans.size() >= 200);
		std::set<std::string> isoCodes;
		for (const auto &plan : plans) {
			QCOMPARE(plan->getIsoCountryCode().size(), size_t(2));
			QVERIFY(!plan->getCountryCallingCode().empty());
			QVERIFY(!plan->getFlag().empty());
			// insert reports false for a code already present, so two plans may not share a
			// country. Calling codes are not held to this, because countries do share some, such
			// as +1.
			QVERIFY(isoCodes.insert(plan->getIsoCountryCode()).second);
		}
		auto france = DialPlan::byCcc("33");
		QCOMPARE(france->getIsoCountryCode(), std::string("FR"));
		QCOMPARE(DialPlan::byCcc("+33")->getIsoCountryCode(), std::string("FR"));
		// The spaces and the leading national 0 are dropped and the calling code put in front: 06
		// 12 34 56 78 becomes 612345678, then +33612345678. With true, the next line expects 00 in
		// place of the plus.
		QCOMPARE(france->formatPhoneNumber("06 12 34 56 78", false), std::string("+33612345678"));
		QCOMPARE(france->formatPhoneNumber("06 12 34 56 78", true), std::string("0033612345678"));
		// A number that already starts with a plus keeps its own calling code, here 44, and only
		// loses its spaces.
		QCOMPARE(france->formatPhoneNumber("+44 20 7946 0000", false), std::string("+442079460000"));
		// Empty input stays empty and does not turn into a bare +33.
		QCOMPARE(france->formatPhoneNumber("", false), std::string());
		// An unknown code gives a plan with an empty calling code, not null, and formatting then
		// leaves the number as typed, leading 0 included.
		auto unknown = DialPlan::byCcc("999");
		QCOMPARE(unknown->getCountryCallingCode(), std::string());
		QCOMPARE(unknown->formatPhoneNumber("0612", false), std::string("0612"));
	}
};

KV_TEST_WITHOUT_APP(SdkAccountServicesTest)
#include "tst_AccountServices.moc"
