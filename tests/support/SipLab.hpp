#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <sys/types.h>

namespace kvtest {

// A SIP registrar and proxy of a test's own: Debian's Kamailio with the lab's configuration
// (scripts/dev/sip/kamailio.cfg), in the foreground, in a temporary folder, on loopback ports the kernel picked
// (UDP and TCP on one, TLS on another). Its digest users are those below, of the domain Domain; its TLS
// certificate comes from an authority of its own. While one exists, the SDK layer sends the accounts of domains
// nobody scripted to the network (sim::serveEveryDomain(false)); it takes them back when the lab goes.
class SipLab {
public:
	// Good: a certificate for 127.0.0.1; OtherName: one for another host name, from the same authority.
	enum class Certificate { Good, OtherName };
	static constexpr const char *Domain = "kv.test";
	struct User {
		const char *name;
		const char *password;
	};
	static constexpr User Alice{"alice", "Alice-lab-pw-4F"};
	static constexpr User Bob{"bob", "Bob-lab-pw-7Q"};
	// The user of a test's other phone (kvtest::Baresip).
	static constexpr User Peer{"peer", "Peer-lab-pw-2K"};
	// A third party, where a case needs two phones beside the program (a transfer's target).
	static constexpr User Carol{"carol", "Carol-lab-pw-9D"};

	explicit SipLab(Certificate certificate = Certificate::Good);
	~SipLab();
	// Its presence server too (PUBLISH, SUBSCRIBE, NOTIFY), from the next start.
	void enablePresence() {
		mPresence = true;
	}
	// False, with the reason, when the server cannot run (kamailio or openssl missing, no port).
	bool start(QString *why);
	// SIGTERM, then SIGKILL after a bound; start() brings it back on the same ports.
	void stop();
	bool running();
	quint16 port() const {
		return mPort;
	}
	quint16 tlsPort() const {
		return mTlsPort;
	}
	// "sip:127.0.0.1:<port>;transport=udp", tcp, or the TLS port for tls.
	QString registrar(const QString &transport) const;
	// The authority of its certificate (PEM).
	QString authority() const;
	// The contacts Kamailio's location table holds for the user (empty when none).
	QStringList contacts(const QString &user) const;
	// How many requests of the method the user sent, as Kamailio logged them.
	int received(const QString &method, const QString &user) const;

private:
	bool run(const QString &program, const QStringList &arguments, QString *why);
	bool prepare(QString *why);
	Certificate mCertificate;
	QTemporaryDir mDir;
	pid_t mPid = -1;
	quint16 mPort = 0, mTlsPort = 0;
	bool mPrepared = false;
	bool mPresence = false;
};

// For a test class whose SIP traffic must meet nobody else's: its process gets a network of its own (a private
// loopback) where the machine allows it (root). Used beside KV_TEST or KV_TEST_EACH_FUNCTION.
// A loopback port the kernel has free now (for UDP too with udpToo), other than taken: a port handed out a moment
// ago may come back at once, as a fresh network namespace gives the same ports again. 0 when none.
quint16 freeLoopbackPort(bool udpToo, quint16 taken = 0);
bool wantPrivateNetwork(const char *className);
// The shared main's part, before any thread starts (the later ones share the new network): true when the class
// got its network.
bool enterPrivateNetworkFor(const char *className);
#define KV_TEST_PRIVATE_NETWORK(Class) static const bool kvPrivateNetwork_##Class = kvtest::wantPrivateNetwork(#Class);

} // namespace kvtest
