/*
 * Runs a Kamailio SIP server on loopback ports for a test, with certificates, user accounts and
 * configuration made in a temporary folder. start() calls prepare() once for the files and ports,
 * spawns the server and probes it until it answers; stop() ends the process but keeps what was
 * prepared, so a later start() comes back at the same addresses. contacts() asks the live server
 * over its control socket, while received() counts lines in its log. Apart from the lab, a test
 * class can register by name to have its process moved into a network namespace of its own.
 */
#include "SipLab.hpp"
#include "Spawn.hpp"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QUdpSocket>
#include <csignal>
#include <kestrova/sim.hh>
#include <mutex>
#include <net/if.h>
#include <sched.h>
#include <set>
#include <string>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kvtest {

namespace {

const QString Kamailio = QStringLiteral("/usr/sbin/kamailio");
const QString Kamcmd = QStringLiteral("/usr/sbin/kamcmd");

QString readAll(const QString &path) {
	QFile file(path);
	// A file that cannot be opened reads as empty, so received() gives 0 when there is no log.
	return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool writeFile(const QString &path, const QByteArray &data) {
	QFile file(path);
	// A short write counts as a failure, so prepare() does not go on with a truncated file.
	return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
}

QByteArray md5(const QString &text) {
	return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex();
}

// A port free for both UDP and TCP on loopback.
std::set<std::string> &privateNetworkClasses() {
	// Made at the first call, so a registration from the initialiser of a static in another source
	// file finds the set ready, whatever the order of initialisation.
	static std::set<std::string> names;
	return names;
}

} // namespace

// Port 0 lets the kernel choose, and the UDP bind tries the same number while the TCP socket still
// holds it. If the kernel gives 40000 and `taken` is 40000, another attempt follows. After 20
// attempts the result is 0. The sockets close on return, which leaves the port for the server to
// bind.
quint16 freeLoopbackPort(bool udpToo, quint16 taken) {
	for (int attempt = 0; attempt < 20; ++attempt) {
		QTcpServer tcp;
		if (!tcp.listen(QHostAddress::LocalHost, 0)) return 0;
		if (tcp.serverPort() == taken) continue;
		if (!udpToo) return tcp.serverPort();
		QUdpSocket udp;
		if (udp.bind(QHostAddress::LocalHost, tcp.serverPort())) return tcp.serverPort();
	}
	return 0;
}

bool wantPrivateNetwork(const char *className) {
	privateNetworkClasses().insert(className);
	// The constant result lets a call stand as the initialiser of a static, which registers the
	// class before main() runs.
	return true;
}

// Called by the shared main before any thread starts: the threads made later share the new network.
bool enterPrivateNetworkFor(const char *className) {
	// Creating a network namespace needs privileges, so a process that is not root stays in the
	// machine's network.
	if (!privateNetworkClasses().count(className) || ::geteuid() != 0) return false;
	if (::unshare(CLONE_NEWNET) != 0) return false;
	// `ip link set lo up`, without a program of its own.
	const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
	struct ifreq request {};
	std::snprintf(request.ifr_name, IFNAMSIZ, "lo");
	// The flags are read first, so that the write below adds to them instead of replacing them.
	bool up = fd >= 0 && ::ioctl(fd, SIOCGIFFLAGS, &request) == 0;
	request.ifr_flags |= IFF_UP | IFF_RUNNING;
	up = up && ::ioctl(fd, SIOCSIFFLAGS, &request) == 0;
	if (fd >= 0) ::close(fd);
	return up;
}

SipLab::SipLab(Certificate certificate) : mCertificate(certificate) {
	// This setting belongs to the whole process, not to one lab. The destructor sets it to true
	// whatever it was before, so labs whose lives overlap affect each other.
	kestrova::sim::serveEveryDomain(false);
}

SipLab::~SipLab() {
	stop();
	kestrova::sim::serveEveryDomain(true);
}

bool SipLab::running() {
	// waitpid() gives 0 while the child runs. Once it has ended, the first call collects it and
	// later ones fail, so the answer stays false.
	return mPid > 0 && ::waitpid(mPid, nullptr, WNOHANG) == 0;
}

void SipLab::stop() {
	if (mPid <= 0) return;
	stopProgram(mPid, 10000);
	mPid = -1;
}

bool SipLab::run(const QString &program, const QStringList &arguments, QString *why) {
	const QString output = mDir.path() + "/run.log";
	// Removed first, so that a failure message quotes this run's output and not an earlier tool's.
	QFile::remove(output);
	const pid_t pid = spawnProgram(program, arguments, output);
	// 127 stands for a program that was not started. It must not be negative: the branch below
	// would then call kill() with an id that is no process of ours, and -1 there addresses every
	// process the user may signal.
	const int status = pid > 0 ? waitForExit(pid, 120000) : 127;
	if (status != 0) {
		if (status < 0) ::kill(pid, SIGKILL), waitForExit(pid, 30000);
		if (why) *why = program + " failed: " + readAll(output);
		return false;
	}
	return true;
}

bool SipLab::prepare(QString *why) {
	// Keys, accounts and ports are made once per lab, so a restarted server keeps its certificate
	// and addresses. `why` must not be null here, as the messages below are written without a
	// check.
	if (mPrepared) return true;
	for (const QString &tool : {Kamailio, Kamcmd, QStringLiteral("/usr/bin/openssl")})
		if (!QFileInfo(tool).isExecutable()) {
			*why = QStringLiteral("%1 is missing (packages kamailio, kamailio-tls-modules, openssl)").arg(tool);
			return false;
		}
	if (!mDir.isValid()) {
		*why = QStringLiteral("no temporary folder");
		return false;
	}
	auto path = [this](const QString &name) { return mDir.path() + "/" + name; };
	// -nodes leaves the private keys without a passphrase, so neither openssl nor the server has
	// to ask for one.
	const QStringList ec{"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"};
	const bool good = mCertificate == Certificate::Good;
	const QString subject = good ? "127.0.0.1" : "other.kestrova.test";
	if (!writeFile(path("san.ext"),
	               good ? "subjectAltName=IP:127.0.0.1\n" : "subjectAltName=DNS:other.kestrova.test\n") ||
	    !run("openssl",
	         QStringList{"req", "-x509"} + ec +
	             QStringList{"-keyout", path("ca.key"), "-out", path("ca.pem"), "-days", "3", "-subj",
	                         "/CN=Kestrova SIP lab authority"},
	         why) ||
	    !run("openssl",
	         QStringList{"req"} + ec +
	             QStringList{"-keyout", path("server.key"), "-out", path("server.csr"), "-subj", "/CN=" + subject},
	         why) ||
	    !run("openssl",
	         {"x509", "-req", "-in", path("server.csr"), "-CA", path("ca.pem"), "-CAkey", path("ca.key"),
	          "-CAcreateserial", "-out", path("server.pem"), "-days", "3", "-extfile", path("san.ext")},
	         why))
		return false;
	// A table in Kamailio's text database format: the first line names the columns, then comes one
	// row per user with fields split by colons.
	QByteArray subscribers = "id(int,auto) username(string) domain(string) password(string,null) ha1(string) "
	                         "ha1b(string)\n";
	int id = 0;
	for (const User &user : {Alice, Bob, Peer, Carol}) {
		const QString name = user.name, domain = Domain, password = user.password;
		// The double colon leaves the password column empty; only digests are stored. The first is
		// MD5 of name:domain:password, the second of name@domain:domain:password, with the domain
		// as the realm in both. The server must challenge with that same realm, or no login
		// matches.
		subscribers += QByteArray::number(++id) + ":" + name.toUtf8() + ":" + domain.toUtf8() +
		               "::" + md5(name + ":" + domain + ":" + password) + ":" +
		               md5(name + "@" + domain + ":" + domain + ":" + password) + "\n";
	}
	// The folder comes first, since writeFile() creates none. The version table states the layout
	// of each table, which Kamailio's modules compare with the one they expect.
	if (!QDir().mkpath(path("db")) ||
	    !writeFile(path("db/version"), "table_name(string) table_version(int)\nsubscriber:7\nlocation:9\n") ||
	    !writeFile(path("db/subscriber"), subscribers) ||
	    !writeFile(path("tls.cfg"), QStringLiteral("[server:default]\nmethod = TLSv1.2+\nverify_certificate = no\n"
	                                               "require_certificate = no\nprivate_key = %1\ncertificate = %2\n")
	                                    .arg(path("server.key"), path("server.pem"))
	                                    .toUtf8())) {
		*why = QStringLiteral("the lab's files cannot be written");
		return false;
	}
	mPort = freeLoopbackPort(true);
	// TLS needs TCP only. The first port is passed along because nothing holds it any more, so the
	// kernel could hand it out again.
	mTlsPort = freeLoopbackPort(false, mPort);
	if (mPort == 0 || mTlsPort == 0 || mPort == mTlsPort) {
		*why = QStringLiteral("no loopback port for kamailio");
		return false;
	}
	// Set last, so a failure anywhere above makes the next call start over.
	mPrepared = true;
	return true;
}

bool SipLab::start(QString *why) {
	// A server already running is kept as it is; settings changed since then take effect only
	// after a stop().
	if (running()) return true;
	if (!prepare(why)) return false;
	auto path = [this](const QString &name) { return mDir.path() + "/" + name; };
	const QString host = QStringLiteral("127.0.0.1");
	QDir().mkpath(path("run"));
	// -DD -E: in the foreground, a child of the test, its log on its standard error (the lab's log file).
	QStringList arguments{"-f",  QStringLiteral(KV_SOURCE_DIR "/scripts/dev/sip/kamailio.cfg"),
	                      "-DD", "-E",
	                      "-Y",  path("run"),
	                      "-m",  "64",
	                      "-M",  "8",
	                      "-A",  "WITH_TLS",
	                      "-A",  QStringLiteral("TLSCFG=\"%1\"").arg(path("tls.cfg")),
	                      "-A",  QStringLiteral("DBURL=\"text://%1\"").arg(path("db")),
	                      "-A",  QStringLiteral("CTLSOCK=\"unix:%1\"").arg(path("ctl")),
	                      "-l",  QStringLiteral("udp:%1:%2").arg(host).arg(mPort),
	                      "-l",  QStringLiteral("tcp:%1:%2").arg(host).arg(mPort),
	                      "-l",  QStringLiteral("tls:%1:%2").arg(host).arg(mTlsPort)};
	// -A defines a name for the configuration file, which can switch parts of itself on by it.
	if (mPresence)
		arguments << "-A"
		          << "WITH_PRESENCE";
	mPid = spawnProgram(Kamailio, arguments, path("kamailio.log"));
	if (mPid <= 0) {
		*why = QStringLiteral("kamailio cannot be started");
		return false;
	}
	// Ready once it answers an OPTIONS over UDP and takes TLS connections.
	QUdpSocket probe;
	// rport: the answer comes back to the probe's own port.
	const QByteArray options =
	    QStringLiteral("OPTIONS sip:%1:%2 SIP/2.0\r\nVia: SIP/2.0/UDP %1:%3;rport;branch=z9hG4bK%4\r\n"
	                   "Max-Forwards: 70\r\nTo: <sip:%1>\r\nFrom: <sip:probe@%1>;tag=probe\r\n"
	                   "Call-ID: probe-%4\r\nCSeq: 1 OPTIONS\r\nContent-Length: 0\r\n\r\n")
	        .arg(host)
	        .arg(mPort)
	        .arg(9)
	        .arg(mPid)
	        .toUtf8();
	probe.bind(QHostAddress::LocalHost, 0);
	const QDeadlineTimer deadline(120000);
	// A server that exits, for instance over a bad configuration, ends the wait at once instead of
	// after two minutes.
	while (!deadline.hasExpired() && running()) {
		// Sent again on every round, since a datagram that arrives before the server listens is
		// lost.
		probe.writeDatagram(options, QHostAddress::LocalHost, mPort);
		if (probe.waitForReadyRead(200)) {
			QByteArray answer(int(probe.pendingDatagramSize()), '\0');
			probe.readDatagram(answer.data(), answer.size());
			QTcpSocket tls;
			// This socket does no TLS handshake: it shows that the port accepts connections, not
			// that the certificate works.
			tls.connectToHost(QHostAddress::LocalHost, mTlsPort);
			if (answer.startsWith("SIP/2.0 200") && tls.waitForConnected(1000)) return true;
		}
		QThread::msleep(20);
	}
	*why = QStringLiteral("kamailio did not start: ") + readAll(path("kamailio.log")).right(4000);
	stop();
	return false;
}

QString SipLab::registrar(const QString &transport) const {
	return QStringLiteral("sip:127.0.0.1:%1;transport=%2").arg(transport == "tls" ? mTlsPort : mPort).arg(transport);
}

QString SipLab::authority() const {
	// The file is written by prepare(), so the path leads nowhere before the first start().
	return mDir.path() + "/ca.pem";
}

QStringList SipLab::contacts(const QString &user) const {
	const QString output = mDir.path() + "/kamcmd.out";
	QFile::remove(output);
	const pid_t pid = spawnProgram(
	    Kamcmd, {"-s", QStringLiteral("unix:%1/ctl").arg(mDir.path()), "ul.lookup", "location", user}, output);
	// A marker instead of an empty list, so that a test expecting no contact does not pass because
	// the question got no answer. A kamcmd that ends with an error still goes on to the search
	// below.
	if (pid <= 0 || waitForExit(pid, 60000) < 0) return {QStringLiteral("<kamcmd did not answer>")};
	QStringList found;
	static const QRegularExpression address(QStringLiteral("Address: (\\S+)"));
	auto matches = address.globalMatch(readAll(output));
	while (matches.hasNext())
		found << matches.next().captured(1);
	return found;
}

int SipLab::received(const QString &method, const QString &user) const {
	// Must match the wording that the configuration file logs for a request. The blank at the end
	// keeps a longer domain that begins with the same text from counting.
	const QString needle = QStringLiteral("request %1 from sip:%2@%3 ").arg(method, user, Domain);
	return int(readAll(mDir.path() + "/kamailio.log").count(needle));
}

} // namespace kvtest
