#include "singleinstance/SingleApplication.hpp"
#include "singleinstance/FrameReader.hpp"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QStandardPaths>
#include <QThread>
#include <QtEndian>
#include <cstdlib>
#include <unordered_map>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace {

constexpr char kAck = 0x0A;
constexpr qint64 kLengthSize = FrameReader::LengthSize;
// Acknowledgements a peer leaves unread before it counts as misbehaving.
constexpr qint64 kMaxUnreadAcks = 64 * 1024;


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

} // namespace

struct SingleApplication::Private {
	// What the primary knows of one connection: the frame it waits for and who is on the other side.
	struct Peer {
		FrameReader reader;
	};

	SingleApplication *q;
	Options options;
	int connectTimeout;
	bool primary = false;
	quint32 instanceId = 0;
	qint64 primaryPid = 0;
	QString serverName;
	QString socketPath;
	QString lockPath;
	std::unique_ptr<QLockFile> lock;

	std::unique_ptr<QLocalServer> server;
	std::unordered_map<QLocalSocket *, Peer> peers;

	std::unique_ptr<QLocalSocket> socket;
	bool introduced = false;

	Private(SingleApplication *app, Options options, int timeout)
	    : q(app), options(options), connectTimeout(bounded(timeout)) {
	}

	bool perUser() const {
		return options.testFlag(User) || !options.testFlag(System);
	}

	void locate(const QString &userData) {
		const QByteArray key = qEnvironmentVariableIsEmpty("KV_SINGLE_INSTANCE_KEY")
		                           ? QByteArrayLiteral("kestrova-varno")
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
		if (perUser()) hash.addData(QByteArray("\nuser ") + userIdentity().toUtf8());
		serverName = QStringLiteral("kv-") + QString::fromLatin1(hash.result().toHex().left(32));

		QString folder = QDir::tempPath();
		QString file = serverName;
		if (perUser()) {
			const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
			if (!runtime.isEmpty()) folder = runtime;
			else file += u'-' + QString(userIdentity()).replace(u'\\', u'_');
		}
		lockPath = folder + u'/' + file + QStringLiteral(".lock");
#ifdef Q_OS_WIN
		socketPath = file; // a pipe name, not a file
#else
		socketPath = folder + u'/' + file;
#endif
	}

	void decideRole() {
		lock = std::make_unique<QLockFile>(lockPath);
		// Only a dead owner makes the lock stale: a primary may run for weeks.
		lock->setStaleLockTime(0);
		// A lock file that vanishes or is still being written while we look means a primary is leaving or
		// arriving: look again, briefly.
		for (int attempt = 0; attempt < 5; ++attempt) {
			if (lock->tryLock(0)) return becomePrimary();
			if (lock->error() != QLockFile::LockFailedError) break;
			qint64 pid = 0;
			QString host, app;
			if (lock->getLockInfo(&pid, &host, &app)) return becomeSecondary(pid);
			QThread::msleep(10);
		}
		if (lock->error() == QLockFile::LockFailedError) return becomeSecondary(0);
		// No usable lock file: whoever answers on the socket is the primary.
		qWarning("[SingleApplication] cannot use the lock file %s", qPrintable(lockPath));
		lock.reset();
		QLocalSocket probe;
		probe.connectToServer(socketPath);
		if (probe.waitForConnected(connectTimeout)) becomeSecondary(0);
		else becomePrimary();
	}

	void becomePrimary() {
		primary = true;
		instanceId = 0;
		primaryPid = QCoreApplication::applicationPid();
		server = std::make_unique<QLocalServer>();
		server->setSocketOptions(perUser() ? QLocalServer::UserAccessOption : QLocalServer::WorldAccessOption);
		// Nobody else is primary, so a socket left here belongs to a process that died.
		QLocalServer::removeServer(socketPath);
		if (!server->listen(socketPath))
			qWarning("[SingleApplication] cannot listen on %s: %s", qPrintable(socketPath),
			         qPrintable(server->errorString()));
		QObject::connect(server.get(), &QLocalServer::newConnection, q, [this]() { accept(); });
	}

	void becomeSecondary(qint64 pid) {
		primary = false;
		instanceId = quint32(QCoreApplication::applicationPid());
		primaryPid = pid;
	}

	// Primary side.

	void accept() {
		while (QLocalSocket *peer = server->nextPendingConnection()) {
			peers.emplace(peer, Peer{FrameReader(serverName.toLatin1())});
			QObject::connect(peer, &QLocalSocket::readyRead, q, [this, peer]() { read(peer); });
			QObject::connect(peer, &QLocalSocket::disconnected, q, [this, peer]() { forget(peer); });
		}
	}

	void forget(QLocalSocket *peer) {
		peers.erase(peer);
		peer->disconnect(q);
		peer->deleteLater();
	}

	void reject(QLocalSocket *peer, const char *reason) {
		qWarning("[SingleApplication] rejected a connection: %s", reason);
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
		return true;
	}

	// Takes every complete frame; a frame is read only once all of it has arrived.
	void read(QLocalSocket *peer) {
		const QPointer<QLocalSocket> alive(peer);
		while (alive) {
			// Looked up again each time: a receiver of the signals below may run an event loop.
			const auto it = peers.find(peer);
			if (it == peers.end()) return;
			FrameReader &reader = it->second.reader;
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
			socket->connectToServer(socketPath);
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
			out << serverName.toLatin1() << qint8(type) << instanceId;
			out << qChecksum(frame);
		}
		introduced = exchange(lengthBytes(frame.size()) + frame, deadline);
		return introduced;
	}
};

SingleApplication::SingleApplication(int &argc, char *argv[], bool allowSecondary, Options options, int timeout,
                                     const QString &userData)
    : QApplication(argc, argv), d(std::make_unique<Private>(this, options, timeout)) {
	d->locate(userData);
	d->decideRole();
	if (d->primary) return;
	if (options.testFlag(SecondaryNotification) && d->connectSocket())
		d->introduce(allowSecondary ? FrameReader::SecondaryInstance : FrameReader::NewInstance, QDeadlineTimer(d->connectTimeout));
	if (!allowSecondary) {
		d->disconnectFromPrimary();
		std::exit(EXIT_SUCCESS);
	}
}

SingleApplication::~SingleApplication() {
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
	return d->serverName;
}

QString SingleApplication::socketPath() const {
	return d->socketPath;
}

QString SingleApplication::lockPath() const {
	return d->lockPath;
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
