/*
 * Runs a real slapd on two loopback ports, plain and TLS, with a directory built for the test.
 * start() makes certificates with openssl, writes the configuration and the LDIF, loads the
 * database with slapadd and then waits until both ports accept connections. Its files live in the
 * temporary folder mDir, and the process is tracked by mPid. pause() and resume() freeze and thaw
 * that process, and stop() ends it, also from the destructor.
 */
#include "LdapServer.hpp"
#include "Spawn.hpp"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <arpa/inet.h>
#include <csignal>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kvtest {

namespace {

QString readAll(const QString &path) {
	QFile file(path);
	return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The port is released again on return, so another process may take it before slapd binds it;
// start() therefore tries several times.
quint16 freeLoopbackPort() {
	QTcpServer server;
	if (!server.listen(QHostAddress::LocalHost, 0)) return 0;
	return server.serverPort();
}

// The double colon tells an LDIF reader that the value is base64.
QByteArray ldifValue(const char *attribute, const QString &value) {
	// Base64 always: accented letters and a leading "<" are not safe LDIF text.
	return QByteArray(attribute) + ":: " + value.toUtf8().toBase64() + "\n";
}

// The counter runs across all servers in the process, so no two entries share a uid, and with it a
// DN, even when their names are equal. The empty line at the end closes the LDIF entry.
QByteArray person(const QString &cn, const QString &sn, const QString &mobile) {
	static int n = 0;
	const QByteArray uid = "p" + QByteArray::number(++n);
	return "dn: uid=" + uid + ",dc=kestrova,dc=test\nobjectClass: inetOrgPerson\nuid: " + uid + "\n" +
	       ldifValue("cn", cn) + ldifValue("sn", sn) + ldifValue("mobile", mobile) + "\n";
}

// The suffix entry comes first because the others lie below it. The reader entry is the account
// that slapd.conf lets read the directory.
QByteArray directoryLdif(const QByteArray &more) {
	QByteArray ldif = "dn: dc=kestrova,dc=test\nobjectClass: dcObject\nobjectClass: organization\no: Kestrova\n"
	                  "dc: kestrova\n\n"
	                  "dn: cn=reader,dc=kestrova,dc=test\nobjectClass: organizationalRole\n"
	                  "objectClass: simpleSecurityObject\ncn: reader\nuserPassword: ";
	ldif += QByteArray(LdapServer::ReaderPassword) + "\n\n";
	const QStringList given{"Ann", "Bert", "Carla", "Dag", "Elin"};
	const QStringList family{"Johnson", "Karlsson", "Nilsson", "Jackson", "Anderson", "Madsen-Hanson",
	                         "Robson",  "Dawson",   "Wilson",  "Gibson",  "Stevenson"};
	// Eleven family names times five given names make 55 people, numbered 2000 to 2054: Ann
	// Johnson has 2000, Bert Johnson 2001 and Ann Karlsson 2005.
	int n = 0;
	for (const auto &sn : family)
		for (const auto &first : given)
			ldif += person(first + " " + sn, sn, QString::number(2000 + n++));
	// Names with accents, with markup characters and with a non-ASCII first letter, for searching,
	// sorting and display.
	ldif += person(QStringLiteral("Zoë Lefèvre"), QStringLiteral("Lefèvre"), QStringLiteral("3001"));
	ldif += person(QStringLiteral("<b>Eve</b>"), QStringLiteral("Eve"), QStringLiteral("3002"));
	ldif += person(QStringLiteral("Åsa Öberg"), QStringLiteral("Öberg"), QStringLiteral("3003"));
	ldif += person(QStringLiteral("Marta Kowalczyk"), QStringLiteral("Kowalczyk"), QStringLiteral("1001"));
	return ldif + more;
}

} // namespace

LdapServer::LdapServer(Certificate certificate) : mCertificate(certificate) {
}

// Takes effect at the next start(), which writes the collected people into the LDIF; a running
// server does not see them.
void LdapServer::addPerson(const QString &cn, const QString &sn, const QString &mobile) {
	mMorePeople += person(cn, sn, mobile);
}

LdapServer::~LdapServer() {
	stop();
}

bool LdapServer::running() {
	// Zero means the child has not exited. A paused one still counts as running, since waitpid
	// reports stopped children only with WUNTRACED. A child that has exited is reaped by this
	// call.
	return mPid > 0 && ::waitpid(mPid, nullptr, WNOHANG) == 0;
}

// Does nothing without a process, so it can follow a failed start. A paused server is continued
// first, because a stopped process does not act on a termination request until it runs again.
void LdapServer::stop() {
	if (mPid <= 0) return;
	::kill(mPid, SIGCONT);
	stopProgram(mPid);
	mPid = -1;
	mPaused = false;
}

bool LdapServer::run(const QString &program, const QStringList &arguments, QString *why) {
	const QString output = mDir.path() + "/run.log";
	QFile::remove(output);
	const pid_t pid = spawnProgram(program, arguments, output);
	// A failed spawn becomes status 127, which is not negative, so the kill below is never given a
	// pid of zero or less.
	const int status = pid > 0 ? waitForExit(pid, 120000) : 127;
	if (status != 0) {
		if (status < 0) ::kill(pid, SIGKILL), waitForExit(pid, 30000);
		*why = program + " failed: " + readAll(output);
		return false;
	}
	return true;
}

bool LdapServer::start(QString *why) {
	for (const char *tool : {"/usr/sbin/slapd", "/usr/sbin/slapadd", "/usr/bin/openssl"})
		if (!QFileInfo(tool).isExecutable()) {
			*why = QStringLiteral("%1 is missing (packages slapd, openssl)").arg(tool);
			return false;
		}
	if (!mDir.isValid()) {
		*why = QStringLiteral("no temporary folder");
		return false;
	}
	const QString dir = mDir.path();
	auto path = [&](const QString &name) { return dir + "/" + name; };
	const QStringList ec{"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"};
	// Two authorities; the server's certificate is for 127.0.0.1 from the first, or for another name from the second.
	for (const QString ca : {"ca", "other-ca"})
		if (!run("openssl", QStringList{"req", "-x509"} + ec + QStringList{"-keyout", path(ca + ".key"), "-out",
		                                                                   path(ca + ".pem"), "-days", "3", "-subj",
		                                                                   "/CN=Kestrova test authority " + ca},
		         why))
			return false;
	// A good certificate comes from "ca" and names the address in ldapsUrl(). Otherwise both the
	// signer and the name are wrong for a client that trusts authority().
	const bool good = mCertificate == Certificate::Good;
	const QString signer = good ? "ca" : "other-ca";
	QFile ext(path("san.ext"));
	if (!ext.open(QIODevice::WriteOnly)) return false;
	// Clients that connect by IP address look for it in an IP entry of the subject alternative
	// names; a DNS entry does not match it.
	ext.write(good ? "subjectAltName=IP:127.0.0.1\n" : "subjectAltName=DNS:other.kestrova.test\n");
	ext.close();
	if (!run("openssl", QStringList{"req"} + ec + QStringList{"-keyout", path("server.key"), "-out", path("server.csr"),
	                                                           "-subj", good ? "/CN=127.0.0.1" : "/CN=other.kestrova.test"},
	         why) ||
	    !run("openssl", {"x509", "-req", "-in", path("server.csr"), "-CA", path(signer + ".pem"), "-CAkey",
	                     path(signer + ".key"), "-CAcreateserial", "-out", path("server.pem"), "-days", "3", "-extfile",
	                     path("san.ext")},
	         why))
		return false;
	QFile conf(path("slapd.conf"));
	if (!conf.open(QIODevice::WriteOnly)) return false;
	// Anonymous clients may use entries only to authenticate, that is to bind, and after that only
	// the reader can read. A search without a bind therefore finds nothing.
	conf.write(QStringLiteral("include /etc/ldap/schema/core.schema\n"
	                          "include /etc/ldap/schema/cosine.schema\n"
	                          "include /etc/ldap/schema/inetorgperson.schema\n"
	                          "pidfile %1/slapd.pid\n"
	                          "argsfile %1/slapd.args\n"
	                          "modulepath /usr/lib/ldap\n"
	                          "moduleload back_mdb\n"
	                          "TLSCACertificateFile %1/%2.pem\n"
	                          "TLSCertificateFile %1/server.pem\n"
	                          "TLSCertificateKeyFile %1/server.key\n"
	                          "database mdb\n"
	                          "suffix \"dc=kestrova,dc=test\"\n"
	                          "rootdn \"cn=admin,dc=kestrova,dc=test\"\n"
	                          "directory %1/db\n"
	                          "maxsize 10485760\n"
	                          "access to * by dn.exact=\"cn=reader,dc=kestrova,dc=test\" read by anonymous auth "
	                          "by * none\n")
	               .arg(dir, signer)
	               .toUtf8());
	conf.close();
	QFile ldif(path("people.ldif"));
	// The database folder has to exist before slapadd opens it.
	if (!QDir().mkpath(path("db")) || !ldif.open(QIODevice::WriteOnly)) return false;
	ldif.write(directoryLdif(mMorePeople));
	ldif.close();
	// slapadd writes the database files directly, so it has to finish before slapd opens them.
	if (!run("/usr/sbin/slapadd", {"-f", path("slapd.conf"), "-l", path("people.ldif")}, why)) return false;
	// Each attempt takes a new pair of ports, in case one was taken between the check and the
	// bind.
	for (int attempt = 0; attempt < 5; ++attempt) {
		mLdapPort = freeLoopbackPort();
		mLdapsPort = freeLoopbackPort();
		if (mLdapPort == 0 || mLdapsPort == 0 || mLdapPort == mLdapsPort) continue;
		// -d keeps it in the foreground, a child of the test.
		mPid = spawnProgram("/usr/sbin/slapd",
		                    {"-f", path("slapd.conf"), "-h",
		                     QStringLiteral("ldap://127.0.0.1:%1/ ldaps://127.0.0.1:%2/").arg(mLdapPort).arg(mLdapsPort),
		                     "-d", "0"},
		                    path("slapd.log"));
		if (mPid <= 0) continue;
		const QDeadlineTimer deadline(120000);
		// Ends early when slapd exits, for instance because a port is in use, instead of waiting
		// out the deadline.
		while (!deadline.hasExpired() && running()) {
			bool up = true;
			// Both listeners have to answer, or a test could reach one address while the other is
			// not yet open.
			for (quint16 port : {mLdapPort, mLdapsPort}) {
				QTcpSocket probe;
				probe.connectToHost(QHostAddress::LocalHost, port);
				up = up && probe.waitForConnected(1000);
			}
			if (up) return true;
			QThread::msleep(50);
		}
		*why = QStringLiteral("slapd did not start: ") + readAll(path("slapd.log"));
		stop();
	}
	// Keeps the slapd log text of an earlier attempt, which says more than this message.
	if (why->isEmpty()) *why = QStringLiteral("no loopback port for slapd");
	return false;
}

QString LdapServer::ldapUrl() const {
	return QStringLiteral("ldap://127.0.0.1:%1").arg(mLdapPort);
}

QString LdapServer::ldapsUrl() const {
	return QStringLiteral("ldaps://127.0.0.1:%1").arg(mLdapsPort);
}

// The first authority whatever the certificate kind, so a client trusting it accepts only the good
// one.
QString LdapServer::authority() const {
	return mDir.path() + "/ca.pem";
}

// While stopped, the server answers nothing, yet the kernel can still complete connections to its
// listening ports, so a client sees a silent server and not a refused connection.
void LdapServer::pause() {
	if (running() && !mPaused) {
		const pid_t pid = mPid;
		::kill(pid, SIGSTOP);
		mPaused = true;
		// The signal is only queued when kill returns: wait until every thread of it stands still.
		const QDeadlineTimer deadline(60000);
		while (!deadline.hasExpired()) {
			bool stopped = true;
			const auto tasks = QDir(QStringLiteral("/proc/%1/task").arg(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
			for (const auto &task : tasks) {
				QFile stat(QStringLiteral("/proc/%1/task/%2/stat").arg(pid).arg(task));
				const QByteArray text = stat.open(QIODevice::ReadOnly) ? stat.readAll() : QByteArray();
				// The program name stands in parentheses and may itself contain spaces or
				// parentheses, so the last one is the anchor. In "123 (slapd) T 1" it is at index
				// 10 and the state at 12.
				const auto close = text.lastIndexOf(')');
				const char state = close > 0 && close + 2 < text.size() ? text.at(close + 2) : '?';
				// 'T' is stopped by a signal, 't' stopped by a tracer. A stat file that cannot be
				// read gives '?', so the loop looks again.
				stopped = stopped && (state == 'T' || state == 't');
			}
			if (stopped && !tasks.isEmpty()) return;
			QThread::msleep(5);
		}
	}
}

void LdapServer::resume() {
	if (running() && mPaused) {
		::kill(mPid, SIGCONT);
		mPaused = false;
	}
}

} // namespace kvtest
