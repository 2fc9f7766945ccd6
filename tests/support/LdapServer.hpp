#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <atomic>
#include <sys/types.h>
#include <thread>

namespace kvtest {

// A real OpenLDAP server (Debian's slapd) of a test's own: run as the test's user in a temporary folder, on loopback
// ports the kernel picks, plain (ldap://) and over TLS (ldaps://, StartTLS on the plain one). Its directory,
// "dc=kestrova,dc=test", holds about sixty people; the reader may read it, an anonymous client may not.
class LdapServer {
public:
	// Good: a certificate for 127.0.0.1 from authority(); Other: one for another name, from another authority.
	enum class Certificate { Good, Other };
	static constexpr const char *Base = "dc=kestrova,dc=test";
	static constexpr const char *ReaderDn = "cn=reader,dc=kestrova,dc=test";
	static constexpr const char *ReaderPassword = "Rdr-pw-5530-kestrova";
	// People whose name holds "son": more than a page of 50.
	static constexpr int SonCount = 55;

	explicit LdapServer(Certificate certificate = Certificate::Good);
	~LdapServer();
	// One more person of the directory (before start), the values as they stand.
	void addPerson(const QString &cn, const QString &sn, const QString &mobile);
	// False, with the reason, when the server cannot run (slapd or openssl missing, no port).
	bool start(QString *why);
	QString ldapUrl() const;
	QString ldapsUrl() const;
	quint16 ldapPort() const {
		return mLdapPort;
	}
	// The authority that signed the Good certificate (PEM).
	QString authority() const;
	// SIGSTOP and SIGCONT: a server that takes connections and never answers.
	void pause();
	void resume();

private:
	bool run(const QString &program, const QStringList &arguments, QString *why);
	bool running();
	void stop();
	Certificate mCertificate;
	QTemporaryDir mDir;
	pid_t mPid = -1; // slapd
	quint16 mLdapPort = 0, mLdapsPort = 0;
	bool mPaused = false;
	QByteArray mMorePeople;
};

} // namespace kvtest
