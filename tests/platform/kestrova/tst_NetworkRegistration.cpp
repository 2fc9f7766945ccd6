// The SDK layer's network back end against a real registrar (the lab's Kamailio on loopback): refreshes,
// a server that goes and comes back, what leaving tells the registrar, the simulated service beside it, TLS
// checks and what the trace may show.
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <functional>
#include <kestrova/kestrova.hh>
#include <kestrova/sim.hh>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "DnsServer.hpp"
#include "LabAccounts.hpp"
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

// Binds the socket to a free loopback port: which one.
quint16 bindLoopback(int socket) {
	sockaddr_in address{};
	address.sin_family = AF_INET;
	address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
	socklen_t length = sizeof address;
	::bind(socket, reinterpret_cast<sockaddr *>(&address), sizeof address);
	::getsockname(socket, reinterpret_cast<sockaddr *>(&address), &length);
	return ntohs(address.sin_port);
}

// A registrar on a loopback UDP port that answers each REGISTER as its script says: the datagrams to send back,
// given the number of REGISTERs so far and the request's headers to echo (Via, From, To, Call-ID, CSeq).
class ScriptedRegistrar {
public:
	using Script = std::function<std::vector<std::string>(int count, const std::string &echoed)>;
	explicit ScriptedRegistrar(Script script) : mScript(std::move(script)) {
		mSocket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
		mPort = bindLoopback(mSocket);
		mThread = std::thread([this] { serve(); });
	}
	~ScriptedRegistrar() {
		mStop = true;
		mThread.join();
		::close(mSocket);
	}
	QString registrar() const {
		return QStringLiteral("sip:127.0.0.1:%1;transport=udp").arg(mPort);
	}
	int registers() const {
		return mRegisters;
	}

private:
	void serve() {
		while (!mStop) {
			pollfd waiting{mSocket, POLLIN, 0};
			if (::poll(&waiting, 1, 50) <= 0) continue;
			std::string request(65536, '\0');
			sockaddr_in from{};
			socklen_t length = sizeof from;
			const ssize_t got =
			    ::recvfrom(mSocket, request.data(), request.size(), 0, reinterpret_cast<sockaddr *>(&from), &length);
			if (got <= 0 || request.rfind("REGISTER ", 0) != 0) continue;
			request.resize(size_t(got));
			std::string echoed;
			for (const char *name : {"Via:", "From:", "To:", "Call-ID:", "CSeq:"}) {
				const size_t at = request.find(std::string("\r\n") + name);
				if (at != std::string::npos) echoed += request.substr(at + 2, request.find("\r\n", at + 2) - at);
			}
			for (const auto &datagram : mScript(++mRegisters, echoed))
				::sendto(mSocket, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr *>(&from), length);
		}
	}
	Script mScript;
	int mSocket = -1;
	uint16_t mPort = 0;
	std::atomic<int> mRegisters{0};
	std::atomic<bool> mStop{false};
	std::thread mThread;
};

std::string answer(const std::string &status, const std::string &echoed, const std::string &headers = {}) {
	return "SIP/2.0 " + status + "\r\n" + echoed + headers + "Content-Length: 0\r\n\r\n";
}

// A registrar on a loopback TCP port that takes every request (200, no NOTIFY) and answers the keep-alive pings
// (RFC 5626), until it is told to go silent: then it reads and drops what comes, never answering and never
// closing. drop() closes its connections at once.
class TcpRegistrar {
public:
	TcpRegistrar() {
		mSocket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
		mPort = bindLoopback(mSocket);
		::listen(mSocket, 8);
		mThread = std::thread([this] { serve(); });
	}
	~TcpRegistrar() {
		mStop = true;
		mThread.join();
		for (const auto &connection : mConnections)
			::close(connection.fd);
		::close(mSocket);
	}
	QString registrar() const {
		return QStringLiteral("sip:127.0.0.1:%1;transport=tcp").arg(mPort);
	}
	void setSilent(bool silent) {
		mSilent = silent;
	}
	void drop() {
		mDrop = true;
	}
	int registers() const {
		return mRegisters;
	}
	int subscribes() const {
		return mSubscribes;
	}

private:
	struct Connection {
		int fd;
		std::string pending;
	};
	void serve() {
		while (!mStop) {
			std::vector<pollfd> waiting{{mSocket, POLLIN, 0}};
			for (const auto &connection : mConnections)
				waiting.push_back({connection.fd, POLLIN, 0});
			if (mDrop.exchange(false)) {
				for (const auto &connection : mConnections)
					::close(connection.fd);
				mConnections.clear();
				continue;
			}
			if (::poll(waiting.data(), waiting.size(), 50) <= 0) continue;
			if (waiting[0].revents & POLLIN) {
				const int fd = ::accept4(mSocket, nullptr, nullptr, SOCK_CLOEXEC);
				if (fd >= 0) mConnections.push_back({fd, {}});
			}
			for (size_t i = 1; i < waiting.size(); ++i) {
				if (!waiting[i].revents) continue;
				Connection &connection = mConnections[i - 1];
				char buffer[8192];
				const ssize_t got = ::read(connection.fd, buffer, sizeof buffer);
				if (got <= 0) {
					::close(connection.fd);
					connection.fd = -1;
					continue;
				}
				if (mSilent) continue;
				connection.pending.append(buffer, size_t(got));
				answerPending(connection);
			}
			mConnections.erase(
			    std::remove_if(mConnections.begin(), mConnections.end(), [](const Connection &c) { return c.fd < 0; }),
			    mConnections.end());
		}
	}
	void answerPending(Connection &connection) {
		std::string &pending = connection.pending;
		for (;;) {
			if (pending.rfind("\r\n\r\n", 0) == 0) {
				pending.erase(0, 4);
				reply(connection.fd, "\r\n");
				continue;
			}
			if (pending.rfind("\r\n", 0) == 0 && pending.size() < 4) return;
			const size_t end = pending.find("\r\n\r\n");
			if (end == std::string::npos) return;
			const std::string request = pending.substr(0, end + 2);
			pending.erase(0, end + 4); // no body: every request of the client here has none
			std::string echoed;
			const bool registering = request.rfind("REGISTER ", 0) == 0;
			for (const char *name : {"Via:", "From:", "To:", "Call-ID:", "CSeq:", "Contact:"}) {
				const size_t at = request.find(std::string("\r\n") + name);
				if (at == std::string::npos || (!registering && name == std::string("Contact:"))) continue;
				std::string line = request.substr(at + 2, request.find("\r\n", at + 2) - at - 2);
				// A dialog of its own for what is not a REGISTER.
				if (!registering && name == std::string("To:") && line.find("tag=") == std::string::npos)
					line += ";tag=kv" + std::to_string(++mTags);
				echoed += line + "\r\n";
			}
			if (registering) ++mRegisters;
			if (request.rfind("SUBSCRIBE ", 0) == 0) ++mSubscribes;
			const std::string own =
			    "Contact: <sip:registrar@127.0.0.1:" + std::to_string(mPort) + ";transport=tcp>\r\nExpires: 3600\r\n";
			reply(connection.fd, answer("200 OK", echoed, registering ? "" : own));
		}
	}
	static void reply(int fd, const std::string &text) {
		(void)!::write(fd, text.data(), text.size());
	}
	int mSocket = -1;
	uint16_t mPort = 0;
	std::vector<Connection> mConnections; // the serving thread's
	int mTags = 0;
	std::atomic<int> mRegisters{0}, mSubscribes{0};
	std::atomic<bool> mSilent{false}, mDrop{false}, mStop{false};
	std::thread mThread;
};
} // namespace

class NetworkRegistrationTest : public QObject {
	Q_OBJECT
	QTemporaryDir mDir;

	std::shared_ptr<Core> startCore() {
		// A file of each row's own: the accounts of one row never register in the next.
		auto core = kvtest::startSdkCore(mDir.path() + "/" + QTest::currentTestFunction() + "-" +
		                                 QString(QTest::currentDataTag()).replace(' ', '-') + ".rc");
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

	// Between refreshes the way to the registrar is kept open: OPTIONS over UDP, as often as configured.
	void theWayToTheRegistrarIsKeptOpen() {
		SipLab lab;
		QString why;
		QVERIFY2(lab.start(&why), qPrintable(why));
		auto core = startCore();
		core->getConfig()->setInt("sip", "keepalive_period", 200);
		auto account = addLabAccount(core, lab, SipLab::Alice, "udp");
		QVERIFY(waitFor(core, [&] { return isOk(account); }));
		QVERIFY(waitFor(core, [&] { return lab.received("OPTIONS", "alice") >= 3; }));
		QCOMPARE(lab.received("REGISTER", "alice"), 2);
		core->stop();
	}

	// Over TCP a lost connection is noticed without waiting for the next refresh: Failed while the server is away,
	// through the retries (which keep the reason the user reads), Ok again once it is back.
	void aLostConnectionIsNoticed() {
		SipLab lab;
		QString why;
		QVERIFY2(lab.start(&why), qPrintable(why));
		auto core = startCore();
		auto account = addLabAccount(core, lab, SipLab::Alice, "tcp");
		QVERIFY(waitFor(core, [&] { return isOk(account); }));
		auto recorder = std::make_shared<StateRecorder>();
		account->addListener(recorder);
		lab.stop();
		QVERIFY(waitFor(core, [&] { return account->getState() == RegistrationState::Failed; }));
		QCOMPARE(account->getError(), Reason::NoResponse);
		// The first retries (1 to 2 s after, then 2 to 4 s after that) are refused at once: Failed through them,
		// never in progress again.
		const auto progressAfterTheFailure = [&] {
			const auto failed = std::find(recorder->states.begin(), recorder->states.end(), RegistrationState::Failed);
			return std::find(failed, recorder->states.end(), RegistrationState::Progress) != recorder->states.end();
		};
		QVERIFY(!waitFor(core, progressAfterTheFailure, 6000));
		QCOMPARE(account->getState(), RegistrationState::Failed);
		QCOMPARE(account->getError(), Reason::NoResponse);
		QCOMPARE(recorder->messages.back(), std::string("The server did not answer"));
		QVERIFY2(lab.start(&why), qPrintable(why));
		QVERIFY(waitFor(
		    core, [&] { return isOk(account); }, 60000));
		QCOMPARE(lab.contacts("alice").size(), 1);
		core->stop();
	}

	// Over TCP a registrar that goes silent but keeps the connection open (stopped, or hung): the unanswered ping
	// takes the account out of Ok, the REGISTER after it fails once its transaction is over, and the account is Ok
	// again by itself once the server answers.
	void aSilentConnectionFailsThenRecovers() {
		kestrova::sim::serveEveryDomain(false);
		TcpRegistrar registrar;
		auto core = startCore();
		core->getConfig()->setInt("sip", "keepalive_period", 1000);
		auto account =
		    kvtest::addSdkAccount(core, "sip:alice@kv.test", false, [&](const std::shared_ptr<AccountParams> &p) {
			    p->setServerAddress(Address::parse(registrar.registrar().toStdString()));
		    });
		QVERIFY(waitFor(core, [&] { return isOk(account); }));
		auto recorder = std::make_shared<StateRecorder>();
		account->addListener(recorder);
		registrar.setSilent(true);
		QVERIFY(waitFor(
		    core, [&] { return account->getState() == RegistrationState::Failed; }, 120000));
		QCOMPARE(account->getError(), Reason::NoResponse);
		QCOMPARE(recorder->messages.back(), std::string("The server did not answer"));
		QCOMPARE(recorder->states.front(), RegistrationState::Progress);
		const int registers = registrar.registers();
		registrar.setSilent(false);
		QVERIFY(waitFor(
		    core, [&] { return isOk(account); }, 120000));
		QVERIFY(registrar.registers() > registers);
		QCOMPARE(recorder->states.back(), RegistrationState::Ok);
		core->stop();
		kestrova::sim::serveEveryDomain(true);
	}

	// A lost connection takes the account's contact subscriptions with it: once registered again over a new
	// connection they are subscribed anew there, not left on the dead one until their refresh.
	void theSubscriptionsFollowANewConnection() {
		kestrova::sim::serveEveryDomain(false);
		TcpRegistrar registrar;
		auto core = startCore();
		core->enableFriendListSubscription(true);
		auto account =
		    kvtest::addSdkAccount(core, "sip:alice@kv.test", false, [&](const std::shared_ptr<AccountParams> &p) {
			    p->setServerAddress(Address::parse(registrar.registrar().toStdString()));
		    });
		QVERIFY(waitFor(core, [&] { return isOk(account); }));
		kvtest::addLabContact(core, "Phone", "sip:peer@kv.test");
		QVERIFY(waitFor(core, [&] { return registrar.subscribes() == 1; }));
		auto recorder = std::make_shared<StateRecorder>();
		account->addListener(recorder);
		registrar.drop();
		QVERIFY(waitFor(core, [&] { return !recorder->states.empty() && isOk(account); }));
		QVERIFY(waitFor(core, [&] { return registrar.subscribes() == 2; }));
		QCOMPARE(recorder->states,
		         (std::vector<RegistrationState>{RegistrationState::Progress, RegistrationState::Ok}));
		core->stop();
		kestrova::sim::serveEveryDomain(true);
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

	// Over UDP a registrar that stops answering takes the account out of Ok as soon as the back end knows: once a
	// keep-alive's OPTIONS gives up (32 s of retransmissions), or once a short binding ends while its refresh is
	// unanswered; not only after the REGISTER under way has given up too (32 s more). Ok again once it answers.
	void aSilentServerLeavesOk_data() {
		QTest::addColumn<int>("keepAliveMs");
		QTest::addColumn<int>("expires");
		QTest::addColumn<int>("withinMs");
		QTest::newRow("keep-alive unanswered") << 1000 << 3600 << 45000;
		QTest::newRow("binding ended") << 0 << 3 << 20000;
	}
	void aSilentServerLeavesOk() {
		QFETCH(int, keepAliveMs);
		QFETCH(int, expires);
		QFETCH(int, withinMs);
		SipLab lab;
		QString why;
		QVERIFY2(lab.start(&why), qPrintable(why));
		auto core = startCore();
		core->getConfig()->setInt("sip", "keepalive_period", keepAliveMs);
		auto account = addLabAccount(core, lab, SipLab::Alice, "udp", {}, expires);
		QVERIFY(waitFor(core, [&] { return isOk(account); }));
		if (keepAliveMs) QVERIFY(waitFor(core, [&] { return lab.received("OPTIONS", "alice") >= 1; }));
		auto recorder = std::make_shared<StateRecorder>();
		account->addListener(recorder);
		lab.stop();
		QVERIFY(waitFor(
		    core, [&] { return !isOk(account); }, withinMs));
		QCOMPARE(account->getState(), RegistrationState::Progress);
		QVERIFY2(lab.start(&why), qPrintable(why));
		// The REGISTER under way reaches the server back through its retransmissions.
		QVERIFY(waitFor(
		    core, [&] { return isOk(account); }, 60000));
		QCOMPARE(recorder->states,
		         (std::vector<RegistrationState>{RegistrationState::Progress, RegistrationState::Ok}));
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

	// Without a server address the registrar of the identity's domain is looked up (NAPTR, SRV, A) on the
	// configured name servers; a domain that does not resolve is "Server not found".
	void theRegistrarIsFoundByDns() {
		SipLab lab;
		QString why;
		QVERIFY2(lab.start(&why), qPrintable(why));
		kvtest::DnsServer dns;
		dns.addNaptr(SipLab::Domain, 10, "SIP+D2U", "_sip._udp.kv.test");
		dns.addSrv("_sip._udp.kv.test", 10, lab.port(), "registrar.kv.test");
		dns.addA("registrar.kv.test", "127.0.0.1");
		QVERIFY2(dns.start(&why), qPrintable(why));
		auto core = startCore();
		core->getConfig()->setStringList("net", "dns_servers", {dns.address().toStdString()});
		core->addAuthInfo(
		    Factory::get()->createAuthInfo(SipLab::Alice.name, "", SipLab::Alice.password, "", "", SipLab::Domain));
		auto found = kvtest::addSdkAccount(core, std::string("sip:alice@") + SipLab::Domain);
		auto lost = kvtest::addSdkAccount(core, "sip:alice@nowhere.kv.test");
		QVERIFY(waitFor(core, [&] { return isOk(found) && lost->getState() == RegistrationState::Failed; }));
		QCOMPARE(lab.contacts("alice").size(), 1);
		QVERIFY(dns.asked(SipLab::Domain, "NAPTR") > 0);
		QVERIFY(dns.asked("registrar.kv.test", "A") > 0);
		QCOMPARE(lost->getErrorInfo()->getProtocol(), std::string("DNS"));
		QCOMPARE(lost->getErrorInfo()->getPhrase(), std::string("Server not found"));
		core->stop();
	}

	// What a hostile registrar answers never loops, crashes or hangs the core: endless challenges stop at the
	// second, a redirection is not followed, a challenge too big or broken to answer is a refusal, garbage is
	// dropped, a granted expiry of nothing does not make the refreshes run wild.
	void aHostileRegistrarIsHeldOff_data() {
		QTest::addColumn<QString>("script");
		QTest::addColumn<int>("state");
		QTest::addColumn<int>("registers");
		QTest::newRow("endless challenges") << "endless" << int(RegistrationState::Failed) << 2;
		QTest::newRow("stale for ever") << "stale" << int(RegistrationState::Failed) << 3;
		QTest::newRow("redirected elsewhere") << "redirect" << int(RegistrationState::Failed) << 1;
		QTest::newRow("a huge challenge") << "huge" << int(RegistrationState::Failed) << 1;
		QTest::newRow("garbage, then yes") << "garbage" << int(RegistrationState::Ok) << 1;
		QTest::newRow("granted for nothing") << "zero" << int(RegistrationState::Ok) << 1;
	}
	void aHostileRegistrarIsHeldOff() {
		QFETCH(QString, script);
		QFETCH(int, state);
		QFETCH(int, registers);
		kestrova::sim::serveEveryDomain(false);
		ScriptedRegistrar registrar([script](int count, const std::string &echoed) -> std::vector<std::string> {
			const std::string nonce = "nonce-" + std::to_string(count);
			if (script == "endless")
				return {answer("401 Unauthorized", echoed,
				               "WWW-Authenticate: Digest realm=\"kv.test\", nonce=\"" + nonce + "\"\r\n")};
			if (script == "stale")
				return {answer("401 Unauthorized", echoed,
				               "WWW-Authenticate: Digest realm=\"kv.test\", stale=true, nonce=\"" + nonce + "\"\r\n")};
			if (script == "redirect")
				return {answer("302 Moved Temporarily", echoed, "Contact: <sip:registrar@192.0.2.9:5060>\r\n")};
			if (script == "huge")
				return {
				    answer("401 Unauthorized", echoed,
				           "WWW-Authenticate: Digest realm=\"kv.test\", nonce=\"" + std::string(6000, 'n') + "\"\r\n")};
			if (script == "garbage")
				return {std::string("\x01\x02 not SIP at all \xff\r\n\r\n"), "SIP/2.0 200\r\nVia: broken\r\n\r\n",
				        answer("200 OK", echoed, "Contact: <sip:alice@127.0.0.1>;expires=\"never\"\r\n")};
			return {answer("200 OK", echoed, "Contact: *;expires=0\r\nExpires: 0\r\n")};
		});
		auto core = startCore();
		core->addAuthInfo(Factory::get()->createAuthInfo("alice", "", "pw", "", "", "kv.test"));
		auto account =
		    kvtest::addSdkAccount(core, "sip:alice@kv.test", false, [&](const std::shared_ptr<AccountParams> &p) {
			    p->setServerAddress(Address::parse(registrar.registrar().toStdString()));
		    });
		QVERIFY(waitFor(core, [&] { return int(account->getState()) == state; }));
		QCOMPARE(registrar.registers(), registers);
		if (script == "zero") {
			// One more exchange, asked for: the only REGISTER after the first.
			account->refreshRegister();
			QVERIFY(waitFor(core, [&] { return registrar.registers() == 2 && isOk(account); }));
			QCOMPARE(registrar.registers(), 2);
		} else if (state == int(RegistrationState::Failed)) {
			QVERIFY(account->getError() != Reason::None);
		}
		core->stop();
		kestrova::sim::serveEveryDomain(true);
	}

	// Retries that fail otherwise than the first are told with their new reason, still never in progress; the
	// account is Ok once one succeeds.
	void aRetryTellsANewReason() {
		kestrova::sim::serveEveryDomain(false);
		ScriptedRegistrar registrar([](int count, const std::string &echoed) -> std::vector<std::string> {
			if (count == 1) return {answer("503 Service Unavailable", echoed)};
			if (count == 2) return {answer("500 Server Internal Error", echoed)};
			return {answer("200 OK", echoed, "Contact: <sip:alice@127.0.0.1>;expires=3600\r\n")};
		});
		auto core = startCore();
		auto recorder = std::make_shared<StateRecorder>();
		auto account =
		    kvtest::addSdkAccount(core, "sip:alice@kv.test", false, [&](const std::shared_ptr<AccountParams> &p) {
			    p->setServerAddress(Address::parse(registrar.registrar().toStdString()));
		    });
		account->addListener(recorder);
		QVERIFY(waitFor(
		    core, [&] { return isOk(account); }, 20000));
		QCOMPARE(registrar.registers(), 3);
		const auto failed = std::find(recorder->states.begin(), recorder->states.end(), RegistrationState::Failed);
		QVERIFY(failed != recorder->states.end());
		const auto first = size_t(failed - recorder->states.begin());
		QCOMPARE(std::vector<RegistrationState>(failed, recorder->states.end()),
		         (std::vector<RegistrationState>{RegistrationState::Failed, RegistrationState::Failed,
		                                         RegistrationState::Ok}));
		QCOMPARE(recorder->messages[first], std::string("Service Unavailable"));
		QCOMPARE(recorder->messages[first + 1], std::string("Server Internal Error"));
		core->stop();
		kestrova::sim::serveEveryDomain(true);
	}

	// An outbound proxy takes the REGISTER of a domain that no DNS knows: the request goes to the route.
	void anOutboundProxyCarriesTheRegistration() {
		SipLab lab;
		QString why;
		QVERIFY2(lab.start(&why), qPrintable(why));
		auto core = startCore();
		core->addAuthInfo(
		    Factory::get()->createAuthInfo(SipLab::Alice.name, "", SipLab::Alice.password, "", "", SipLab::Domain));
		auto account =
		    kvtest::addSdkAccount(core, "sip:alice@kv.test", false, [&](const std::shared_ptr<AccountParams> &p) {
			    p->setRoutesAddresses({Address::parse(lab.registrar("tcp").toStdString())});
			    p->enableOutboundProxy(true);
		    });
		QVERIFY(waitFor(core, [&] { return isOk(account); }));
		QCOMPARE(lab.contacts("alice").size(), 1);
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
