#include "singleinstance/SingleApplication.hpp"
#include "singleinstance/FrameReader.hpp"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QStandardPaths>
#include <QSysInfo>
#include <QThread>
#include <QTimer>
#include <QtEndian>
#include <climits>
#include <cstdlib>
#include <unordered_map>

#ifdef Q_OS_WIN
#include <iterator>
#include <windows.h>
#else
#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace {

constexpr char kAck = 0x0A;
constexpr qint64 kLengthSize = FrameReader::LengthSize;
// Acknowledgements a peer leaves unread before it counts as misbehaving.
constexpr qint64 kMaxUnreadAcks = 64 * 1024;
// Warnings about peers written per watch interval; a flood of bad connections must not flood the log.
constexpr int kWarningsPerInterval = 20;
// Time a starting primary has to write its lock file before an unreadable one counts as left over.
constexpr int kLockGraceMs = 20;


QString userIdentity() {
#ifdef Q_OS_WIN
	return qEnvironmentVariable("USERDOMAIN") + u'\\' + qEnvironmentVariable("USERNAME");
#else
	return QString::number(::getuid());
#endif
}

int bounded(int timeout) {
	return timeout < 0 ? SingleApplication::DefaultTimeout : timeout;
}

int remaining(const QDeadlineTimer &deadline) {
	return int(qMax<qint64>(0, deadline.remainingTime()));
}

QByteArray lengthBytes(qint64 length) {
	QByteArray bytes(kLengthSize, Qt::Uninitialized);
	qToBigEndian<qint64>(length, bytes.data());
	return bytes;
}

// Whether the process runs; its executable when the system tells (empty when it does not).
bool processRunning(qint64 pid, QString *executable) {
	if (pid <= 0 || pid > INT_MAX) return false; // 0 and negative ids would name process groups
#ifdef Q_OS_WIN
	HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(pid));
	// Denied: it exists, but is not ours to look at.
	if (!process) return GetLastError() == ERROR_ACCESS_DENIED;
	DWORD code = 0;
	const bool running = GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
	wchar_t path[MAX_PATH * 4];
	DWORD size = DWORD(std::size(path));
	if (running && QueryFullProcessImageNameW(process, 0, path, &size))
		*executable = QString::fromWCharArray(path, int(size));
	CloseHandle(process);
	return running;
#else
	if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH) return false;
	QString path = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
	// A program replaced by an update while it runs.
	if (path.endsWith(QLatin1String(" (deleted)"))) path.chop(10);
	*executable = path;
	return true;
#endif
}

// Whether an executable is this program: the same file as ours, or named as the lock file records it.
bool isThisProgram(const QString &executable, const QString &recordedName) {
	const QFileInfo file(executable);
	const QFileInfo own(QCoreApplication::applicationFilePath());
	if (file.fileName().compare(own.fileName(), Qt::CaseInsensitive) == 0) return true;
	if (recordedName.isEmpty()) return false;
	for (const QString &name : {file.fileName(), file.completeBaseName(), file.baseName()})
		if (name.compare(recordedName, Qt::CaseInsensitive) == 0) return true;
	return false;
}

// Who a lock file names, as far as it can be read: its owner when that is a live process of this program,
// otherwise why the file counts as left over. A live process that cannot be told (another user's, whose program
// the system does not show; or one on another host) is the owner only if it answers on the socket.
struct LockOwner {
	qint64 pid = 0;
	bool live = false;
	QByteArray unidentified; // why the owner cannot be told, when it cannot
	QByteArray leftOver;
};

LockOwner readLockOwner(const QString &path) {
	LockOwner owner;
	QFile file(path);
	if (!file.open(QIODevice::ReadOnly)) {
		// Gone meanwhile (a primary leaving) or not ours to read: not left over by anyone we know.
		owner.leftOver = file.exists() ? QByteArray("it cannot be read") : QByteArray();
		return owner;
	}
	const QByteArrayList lines = file.read(4096).split('\n');
	if (lines.value(0).trimmed().isEmpty() && lines.size() <= 1) {
		owner.leftOver = "it is empty";
		return owner;
	}
	bool number = false;
	owner.pid = lines.value(0).trimmed().toLongLong(&number);
	if (!number || owner.pid <= 0) {
		owner.pid = 0;
		owner.leftOver = "it holds no process id";
		return owner;
	}
	const QByteArray process = "process " + QByteArray::number(owner.pid);
	// QLockFile's third line: the host the owner runs on. Its process id means nothing here.
	const QByteArray host = lines.value(2).trimmed();
	if (!host.isEmpty() && host != QSysInfo::machineHostName().toUtf8()) {
		owner.live = true;
		owner.unidentified = process + " runs on another host (" + host + ")";
		return owner;
	}
	QString executable;
	if (!processRunning(owner.pid, &executable)) {
		owner.leftOver = process + " has ended";
	} else if (executable.isEmpty()) {
		owner.live = true;
		owner.unidentified = process + " cannot be identified";
	} else if (!isThisProgram(executable, QString::fromUtf8(lines.value(1).trimmed()))) {
		owner.leftOver = process + " is another program (" + QFileInfo(executable).fileName().toUtf8() + ")";
	} else {
		owner.live = true;
	}
	return owner;
}

#ifdef Q_OS_WIN
// The security identifier of the user a process runs as; empty when it cannot be told.
QByteArray userSidOf(HANDLE process) {
	HANDLE token = nullptr;
	if (!OpenProcessToken(process, TOKEN_QUERY, &token)) return {};
	DWORD size = 0;
	GetTokenInformation(token, TokenUser, nullptr, 0, &size);
	QByteArray buffer(qsizetype(size), Qt::Uninitialized), sid;
	if (size > 0 && GetTokenInformation(token, TokenUser, buffer.data(), size, &size)) {
		PSID user = reinterpret_cast<TOKEN_USER *>(buffer.data())->User.Sid;
		sid = QByteArray(reinterpret_cast<const char *>(user), qsizetype(GetLengthSid(user)));
	}
	CloseHandle(token);
	return sid;
}
#endif

// Whether the process at the other end of a connection runs as this process's user; why not, when it does not.
bool peerIsOwnUser(QLocalSocket *peer, QByteArray *why) {
	*why = "its credentials cannot be read";
#ifdef Q_OS_WIN
	static const QByteArray own = userSidOf(GetCurrentProcess());
	ULONG pid = 0;
	if (!GetNamedPipeClientProcessId(HANDLE(peer->socketDescriptor()), &pid)) return false;
	// A process we may not look at runs as another user, or with more rights.
	HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(pid));
	const QByteArray sid = process ? userSidOf(process) : QByteArray();
	if (process) CloseHandle(process);
	if (!own.isEmpty() && sid == own) return true;
	*why = "process " + QByteArray::number(quint64(pid)) + " runs as another user";
	return false;
#else
	const int fd = int(peer->socketDescriptor());
	uid_t uid = 0;
	qint64 pid = -1;
#if defined(SO_PEERCRED)
	ucred credentials{};
	socklen_t length = sizeof credentials;
	if (fd < 0 || ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) return false;
	uid = credentials.uid;
	pid = credentials.pid;
#else
	gid_t gid = 0;
	if (fd < 0 || ::getpeereid(fd, &uid, &gid) != 0) return false;
#endif
	if (uid == ::geteuid()) return true;
	*why = (pid > 0 ? "process " + QByteArray::number(pid) : QByteArray("the process")) +
	       " runs as another user (uid " + QByteArray::number(quint64(uid)) + ")";
	return false;
#endif
}

} // namespace

// Where a group lives; the same for every process that uses the same options, key and user data.
SingleApplication::Location SingleApplication::locate(Options options, const QString &userData) {
	const bool perUser = options.testFlag(User) || !options.testFlag(System);
	const QByteArray key = qEnvironmentVariableIsEmpty("KV_SINGLE_INSTANCE_KEY") ? QByteArrayLiteral("kestrova-varno")
	                                                                               : qgetenv("KV_SINGLE_INSTANCE_KEY");
	QCryptographicHash hash(QCryptographicHash::Sha256);
	hash.addData(key);
	hash.addData(QByteArray("\ndata ") + userData.toUtf8());
	if (!options.testFlag(ExcludeAppVersion))
		hash.addData(QByteArray("\nversion ") + QCoreApplication::applicationVersion().toUtf8());
	if (!options.testFlag(ExcludeAppPath)) {
		QString path = QCoreApplication::applicationFilePath();
#ifdef Q_OS_WIN
		path = path.toLower(); // the same file under any spelling
#endif
		hash.addData(QByteArray("\npath ") + path.toUtf8());
	}
	if (perUser) hash.addData(QByteArray("\nuser ") + userIdentity().toUtf8());
	Location location;
	location.serverName = QStringLiteral("kv-") + QString::fromLatin1(hash.result().toHex().left(32));

	QString folder = QDir::tempPath();
	QString file = location.serverName;
	if (perUser) {
		const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
		if (!runtime.isEmpty()) folder = runtime;
		else file += u'-' + QString(userIdentity()).replace(u'\\', u'_');
	}
	location.lockPath = folder + u'/' + file + QStringLiteral(".lock");
#ifdef Q_OS_WIN
	location.socketPath = file; // a pipe name, not a file
#else
	location.socketPath = folder + u'/' + file;
#endif
	return location;
}

struct SingleApplication::Private {
	// What the primary knows of one connection: the frame it waits for, who is on the other side and when it
	// last heard from it.
	struct Peer {
		FrameReader reader;
		qint64 lastHeard = 0;
	};

	SingleApplication *q;
	Options options;
	int connectTimeout;
	bool allowSecondary = false;
	QString userData;
	bool started = false;
	bool primary = false;
	quint32 instanceId = 0;
	qint64 primaryPid = 0;
	Location location;
	std::unique_ptr<QLockFile> lock;

	std::unique_ptr<QLocalServer> server;
	std::unordered_map<QLocalSocket *, Peer> peers;
	QTimer watch;
	QElapsedTimer clock;
	bool listenFailed = false;
	int warnings = 0;
	int unwarned = 0;

	std::unique_ptr<QLocalSocket> socket;
	bool introduced = false;

	Private(SingleApplication *app, Options options, int timeout)
	    : q(app), options(options), connectTimeout(bounded(timeout)) {
		clock.start();
	}

	bool perUser() const {
		return options.testFlag(User) || !options.testFlag(System);
	}

	void decideRole() {
		lock = std::make_unique<QLockFile>(location.lockPath);
		// Only a dead owner makes the lock stale: a primary may run for weeks.
		lock->setStaleLockTime(0);
		// Why the lock file found here counts as left over. QLockFile removes some such files itself: looked at
		// first, so that every take-over is logged.
		QByteArray found;
		if (QFileInfo::exists(location.lockPath)) found = ownerOf(location.lockPath).leftOver;
		QByteArray leftOver; // as seen after a failed attempt
		for (int attempt = 0; attempt < 8; ++attempt) {
			if (lock->tryLock(0)) {
				if (!leftOver.isEmpty() || !found.isEmpty())
					qWarning("[SingleApplication] took over the lock file %s: %s", qPrintable(location.lockPath),
					         (leftOver.isEmpty() ? found : leftOver).constData());
				return becomePrimary();
			}
			if (lock->error() != QLockFile::LockFailedError) break;
			const LockOwner owner = ownerOf(location.lockPath);
			if (owner.live) return becomeSecondary(owner.pid);
			if (owner.leftOver.isEmpty() || owner.leftOver != leftOver) {
				// Vanishing (a primary leaving) or seen for the first time (a primary may be writing it):
				// look again, briefly.
				leftOver = owner.leftOver;
				QThread::msleep(kLockGraceMs);
				continue;
			}
			// Fails while a live process holds the lock, whatever the file says.
			if (!lock->removeStaleLockFile()) break;
		}
		if (lock->error() == QLockFile::LockFailedError && leftOver.isEmpty()) return becomeSecondary(0);
		// No usable lock file: whoever answers on the socket is the primary.
		qWarning("[SingleApplication] cannot use the lock file %s", qPrintable(location.lockPath));
		lock.reset();
		if (answers()) becomeSecondary(0);
		else becomePrimary();
	}

	// The lock file's owner; one that cannot be told counts as left over unless a primary answers.
	LockOwner ownerOf(const QString &path) const {
		LockOwner owner = readLockOwner(path);
		if (owner.live && !owner.unidentified.isEmpty() && !answers()) {
			owner.live = false;
			owner.leftOver = owner.unidentified + ", and nobody answers on the socket";
		}
		return owner;
	}

	bool answers() const {
		QLocalSocket probe;
		probe.connectToServer(location.socketPath);
		return probe.waitForConnected(connectTimeout);
	}

	void becomePrimary() {
		primary = true;
		instanceId = 0;
		primaryPid = QCoreApplication::applicationPid();
		server = std::make_unique<QLocalServer>();
		server->setSocketOptions(perUser() ? QLocalServer::UserAccessOption : QLocalServer::WorldAccessOption);
		QObject::connect(server.get(), &QLocalServer::newConnection, q, [this]() { accept(); });
		listen();
		watch.setInterval(WatchInterval);
		QObject::connect(&watch, &QTimer::timeout, q, [this]() { tend(); });
		watch.start();
	}

	void becomeSecondary(qint64 pid) {
		primary = false;
		instanceId = quint32(QCoreApplication::applicationPid());
		primaryPid = pid;
	}

	// Primary side.

	void listen() {
		// Nobody else is primary, so a socket left here belongs to a process that died, or to our own server
		// that stopped.
		server->close();
		QLocalServer::removeServer(location.socketPath);
		if (server->listen(location.socketPath)) {
			if (listenFailed)
				qWarning("[SingleApplication] listening again on %s", qPrintable(location.socketPath));
			listenFailed = false;
		} else if (!listenFailed) {
			// Said once; the watch tries again.
			qWarning("[SingleApplication] cannot listen on %s: %s", qPrintable(location.socketPath),
			         qPrintable(server->errorString()));
			listenFailed = true;
		}
	}

	bool listening() const {
#ifdef Q_OS_WIN
		return server->isListening();
#else
		// Qt closes a server whose accept fails (no descriptor left); a cleaner may delete the socket file.
		return server->isListening() && QFileInfo::exists(location.socketPath);
#endif
	}

	// Once per watch interval: drop stalled connections, listen again if the server stopped, and sum up what
	// was not logged.
	void tend() {
		const qint64 now = clock.elapsed();
		std::vector<QLocalSocket *> stalled;
		for (const auto &[peer, state] : peers)
			if (!parked(peer, state) && now - state.lastHeard > IdleTimeout) stalled.push_back(peer);
		for (QLocalSocket *peer : stalled)
			drop(peer, "idle before the end of a frame");
		if (!listening()) {
			if (!listenFailed) qWarning("[SingleApplication] the server stopped listening; listening again");
			listen();
		}
		if (unwarned > 0)
			qWarning("[SingleApplication] %d more connections rejected or dropped, not logged one by one", unwarned);
		warnings = 0;
		unwarned = 0;
	}

	void warn(const char *what, const char *reason) {
		if (warnings++ < kWarningsPerInterval) qWarning("[SingleApplication] %s a connection: %s", what, reason);
		else ++unwarned;
	}

	// Between frames after a good connection frame: a secondary that waits for the primary to end.
	static bool parked(QLocalSocket *peer, const Peer &state) {
		return state.reader.betweenMessages() && peer->bytesAvailable() == 0;
	}

	void accept() {
		while (QLocalSocket *peer = server->nextPendingConnection()) {
			// Per-user groups talk to their own user only; another user's process is sent away before a byte of
			// it is read and pushes out none of the connections of its own.
			QByteArray why;
			if (perUser() && !peerIsOwnUser(peer, &why)) {
				warn("rejected", why.constData());
				peer->abort();
				peer->deleteLater();
				continue;
			}
			if (peers.size() >= size_t(MaxConnections)) {
				auto oldest = peers.begin();
				for (auto it = peers.begin(); it != peers.end(); ++it)
					if (it->second.lastHeard < oldest->second.lastHeard) oldest = it;
				drop(oldest->first, "too many connections, this one idle the longest");
			}
			Peer state{FrameReader(location.serverName.toLatin1())};
			state.lastHeard = clock.elapsed();
			peers.emplace(peer, state);
			// Room for the longest frame, so a sender of more cannot make the primary hold it.
			peer->setReadBufferSize(kLengthSize + MaxMessageSize);
			QObject::connect(peer, &QLocalSocket::readyRead, q, [this, peer]() { read(peer); });
			QObject::connect(peer, &QLocalSocket::disconnected, q, [this, peer]() { forget(peer); });
		}
	}

	void forget(QLocalSocket *peer) {
		peers.erase(peer);
		peer->disconnect(q);
		peer->deleteLater();
	}

	void drop(QLocalSocket *peer, const char *reason) {
		warn("dropped", reason);
		forget(peer);
		peer->abort();
	}

	void reject(QLocalSocket *peer, const char *reason) {
		warn("rejected", reason);
		forget(peer);
		peer->abort();
	}

	bool acknowledge(QLocalSocket *peer) {
		if (peer->bytesToWrite() > kMaxUnreadAcks) {
			reject(peer, "it does not read the acknowledgements");
			return false;
		}
		peer->write(&kAck, 1);
		// Out before the message is handled, so a slow handler does not make the sender give up.
		peer->flush();
		if (peer->state() == QLocalSocket::ConnectedState) return true;
		// The sender hung up without its acknowledgement: it gave up and told its user so, and what it sent must
		// not run later (a primary that was stopped for a while).
		warn("dropped", "its sender gave up waiting");
		if (peers.count(peer)) forget(peer);
		return false;
	}

	// Takes every complete frame; a frame is read only once all of it has arrived.
	void read(QLocalSocket *peer) {
		const QPointer<QLocalSocket> alive(peer);
		while (alive) {
			// Looked up again each time: a receiver of the signals below may run an event loop.
			const auto it = peers.find(peer);
			if (it == peers.end()) return;
			Peer &state = it->second;
			state.lastHeard = clock.elapsed();
			FrameReader &reader = state.reader;
			if (peer->bytesAvailable() < reader.expected()) return;
			switch (reader.take(peer->read(reader.expected()))) {
			case FrameReader::Step::Header: break;
			case FrameReader::Step::Rejected: return reject(peer, reader.rejection());
			case FrameReader::Step::Introduced: {
				const bool announced = reader.connectionType() != FrameReader::MessageConnection;
				if (!acknowledge(peer)) return;
				if (announced) emit q->instanceStarted();
				break;
			}
			case FrameReader::Step::Message: {
				const QByteArray message = reader.message();
				const quint32 id = reader.instanceId();
				if (!acknowledge(peer)) return;
				emit q->receivedMessage(id, message);
				break;
			}
			}
		}
	}

	// Secondary side. Every wait is bounded; after any failure the connection is dropped, so a late
	// acknowledgement can never be taken for the next frame's.

	bool connected() const {
		return socket && socket->state() == QLocalSocket::ConnectedState;
	}

	bool connectSocket() {
		disconnectFromPrimary();
		socket = std::make_unique<QLocalSocket>();
		// The primary may hold the lock but not listen yet.
		const QDeadlineTimer deadline(connectTimeout);
		forever {
			socket->connectToServer(location.socketPath);
			if (socket->waitForConnected(remaining(deadline))) return true;
			socket->abort();
			if (deadline.hasExpired()) break;
			QThread::msleep(qMin(20, remaining(deadline)));
		}
		socket.reset();
		return false;
	}

	void disconnectFromPrimary() {
		if (socket) socket->abort();
		socket.reset();
		introduced = false;
	}

	bool writeFrame(const QByteArray &bytes, const QDeadlineTimer &deadline) {
		if (socket->write(bytes) != bytes.size()) return false;
		while (socket->bytesToWrite() > 0)
			if (!socket->waitForBytesWritten(remaining(deadline))) return false;
		return true;
	}

	bool waitForAck(const QDeadlineTimer &deadline) {
		while (socket->bytesAvailable() < 1)
			if (!socket->waitForReadyRead(remaining(deadline))) return false;
		char answer = 0;
		return socket->getChar(&answer) && answer == kAck;
	}

	bool exchange(const QByteArray &bytes, const QDeadlineTimer &deadline) {
		if (writeFrame(bytes, deadline) && waitForAck(deadline)) return true;
		disconnectFromPrimary();
		return false;
	}

	bool introduce(FrameReader::ConnectionType type, const QDeadlineTimer &deadline) {
		QByteArray frame;
		{
			QDataStream out(&frame, QIODevice::WriteOnly);
			out.setVersion(QDataStream::Qt_5_6);
			out << location.serverName.toLatin1() << qint8(type) << instanceId;
			out << qChecksum(frame);
		}
		introduced = exchange(lengthBytes(frame.size()) + frame, deadline);
		return introduced;
	}
};

SingleApplication::SingleApplication(int &argc, char *argv[], bool allowSecondary, Options options, int timeout,
                                     const QString &userData)
    : SingleApplication(Deferred{}, argc, argv, allowSecondary, options, timeout, userData) {
	start();
}

SingleApplication::SingleApplication(Deferred, int &argc, char *argv[], bool allowSecondary, Options options,
                                     int timeout, const QString &userData)
    : QApplication(argc, argv), d(std::make_unique<Private>(this, options, timeout)) {
	d->allowSecondary = allowSecondary;
	d->userData = userData;
}

void SingleApplication::start() {
	if (d->started) return;
	d->started = true;
	d->location = locate(d->options, d->userData);
	d->decideRole();
	if (d->primary) return;
	if (d->options.testFlag(SecondaryNotification) && d->connectSocket())
		d->introduce(d->allowSecondary ? FrameReader::SecondaryInstance : FrameReader::NewInstance,
		             QDeadlineTimer(d->connectTimeout));
	if (!d->allowSecondary) {
		d->disconnectFromPrimary();
		std::exit(EXIT_SUCCESS);
	}
}

SingleApplication::~SingleApplication() {
	d->watch.stop();
	if (d->server) {
		// Peers go with the server; none of them may call back into this half-destroyed object.
		for (const auto &entry : d->peers)
			entry.first->disconnect(this);
		d->peers.clear();
		d->server->close();
		d->server.reset();
	}
	d->disconnectFromPrimary();
	if (d->lock) d->lock->unlock();
}

bool SingleApplication::isPrimary() const {
	return d->primary;
}

bool SingleApplication::isSecondary() const {
	return !d->primary;
}

quint32 SingleApplication::instanceId() const {
	return d->instanceId;
}

qint64 SingleApplication::primaryPid() const {
	return d->primaryPid;
}

QString SingleApplication::serverName() const {
	return d->location.serverName;
}

QString SingleApplication::socketPath() const {
	return d->location.socketPath;
}

QString SingleApplication::lockPath() const {
	return d->location.lockPath;
}

bool SingleApplication::takeOver() {
	if (d->primary) return true;
	d->disconnectFromPrimary();
	d->decideRole();
	return d->primary;
}

bool SingleApplication::sendMessage(const QByteArray &message, int timeout, SendMode sendMode) {
	if (d->primary || message.size() > MaxMessageSize) return false;
	if (!d->connected() && !d->connectSocket()) return false;
	const QDeadlineTimer deadline(bounded(timeout));
	if (!d->introduced && !d->introduce(FrameReader::MessageConnection, deadline)) return false;
	if (!d->exchange(lengthBytes(message.size()) + message, deadline)) return false;
	if (sendMode == BlockUntilPrimaryExit) {
		d->socket->waitForDisconnected(-1);
		d->disconnectFromPrimary();
	}
	return true;
}
