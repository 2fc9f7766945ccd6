#pragma once

// CardDAV servers for the address-book cases: Debian's Radicale in a temporary folder on a port the kernel picks
// (plain or TLS, with the test authority's certificates), a server that accepts and never answers, a relay
// that cuts the server's replies after a number of bytes, and a proxy that takes requests to another machine's
// name to a loopback server.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QNetworkProxy>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <memory>

#include "CuttingRelay.hpp"
#include "Spawn.hpp"

namespace kvtest {

inline QString carddavData(const QString &name) {
	return QStringLiteral(KV_SOURCE_DIR "/tests/data/carddav/") + name;
}

// One card in vCard 3.0 or 4.0.
inline QByteArray vcard(const QString &uid, const QString &name, const QString &number, bool v3 = false) {
	QByteArray out = "BEGIN:VCARD\r\nVERSION:" + QByteArray(v3 ? "3.0" : "4.0") + "\r\nUID:" + uid.toUtf8() +
	                 "\r\nFN:" + name.toUtf8() + "\r\nN:" + name.toUtf8() + ";;;;\r\n";
	if (!number.isEmpty()) out += "TEL;TYPE=work:" + number.toUtf8() + "\r\n";
	out += "IMPP:sip:" + uid.toUtf8() + "@dav.example\r\nEND:VCARD\r\n";
	return out;
}

class Radicale {
public:
	enum class Tls { None, Authority, OtherName };
	static constexpr const char *User = "alice";
	static constexpr const char *Password = "s3cret-Pass";
	static constexpr const char *Realm = "Kestrova Books";

	// The book "book" of alice, filled with the cards (file name, text).
	explicit Radicale(const QList<QPair<QString, QByteArray>> &cards, Tls tls = Tls::None) {
		const QString program = QStandardPaths::findExecutable(QStringLiteral("radicale"));
		if (program.isEmpty()) {
			mError = QStringLiteral("radicale is not installed (Debian package radicale)");
			return;
		}
		const QString root = mDir.path();
		QDir().mkpath(bookFolder());
		writeFile(bookFolder() + "/.Radicale.props", R"({"tag": "VADDRESSBOOK", "D:displayname": "Book"})");
		for (const auto &[name, text] : cards)
			writeFile(bookFolder() + "/" + name, text);
		writeFile(root + "/users", QByteArray(User) + ":" + Password + "\n");
		QByteArray config = "[server]\nhosts = 127.0.0.1:0\n";
		if (tls != Tls::None) {
			const QString name = tls == Tls::Authority ? QStringLiteral("server") : QStringLiteral("other");
			config += "ssl = True\ncertificate = " + carddavData(name + ".pem").toUtf8() +
			          "\nkey = " + carddavData(name + "-key.pem").toUtf8() + "\n";
		}
		config += "[auth]\ntype = htpasswd\nhtpasswd_filename = " + root.toUtf8() +
		          "/users\nhtpasswd_encryption = plain\nrealm = " + Realm + "\ndelay = 0\n";
		config += "[storage]\nfilesystem_folder = " + root.toUtf8() + "/collections\n";
		config += "[logging]\nlevel = info\n";
		writeFile(root + "/config", config);
		const QString log = root + "/radicale.log";
		mPid = spawnProgram(program, {QStringLiteral("-C"), root + "/config"}, log);
		if (mPid <= 0) {
			mError = QStringLiteral("radicale did not start");
			return;
		}
		// "Listening on '[127.0.0.1]:PORT'" tells the port the kernel gave.
		static const QRegularExpression listening(QStringLiteral("Listening on '\\[?127\\.0\\.0\\.1\\]?:(\\d+)'"));
		QString output;
		const QDeadlineTimer deadline(60000);
		while (mPort == 0 && !deadline.hasExpired()) {
			if (waitForExit(mPid, 0) >= 0) {
				mPid = -1; // ended, and reaped
				break;
			}
			QFile file(log);
			if (file.open(QIODevice::ReadOnly)) output = QString::fromUtf8(file.readAll());
			if (auto match = listening.match(output); match.hasMatch()) mPort = match.captured(1).toUShort();
			else QThread::msleep(20);
		}
		if (mPort == 0) {
			QFile file(log);
			if (file.open(QIODevice::ReadOnly)) output = QString::fromUtf8(file.readAll());
			mError = QStringLiteral("radicale did not listen: ") + output;
		}
		mScheme = tls == Tls::None ? QStringLiteral("http") : QStringLiteral("https");
	}
	~Radicale() {
		stopProgram(mPid);
	}

	const QString &error() const {
		return mError;
	}
	quint16 port() const {
		return mPort;
	}
	QString bookUri(const QString &host = QStringLiteral("127.0.0.1")) const {
		return QStringLiteral("%1://%2:%3/%4/book/").arg(mScheme, host).arg(mPort).arg(User);
	}
	QString bookFolder() const {
		return mDir.path() + "/collections/collection-root/" + User + "/book";
	}
	void removeCard(const QString &name) const {
		QFile::remove(bookFolder() + "/" + name);
	}

private:
	static void writeFile(const QString &path, const QByteArray &text) {
		QFile file(path);
		if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(text);
	}

	QTemporaryDir mDir;
	pid_t mPid = -1;
	QString mError;
	QString mScheme;
	quint16 mPort = 0;
};

// Accepts connections on a loopback port and never answers; counts them.
class SilentServer {
public:
	SilentServer() {
		mServer.listen(QHostAddress::LocalHost, 0);
		QObject::connect(&mServer, &QTcpServer::newConnection, &mServer, [this]() {
			while (auto *socket = mServer.nextPendingConnection()) {
				socket->setParent(&mServer);
				++mConnections;
			}
		});
	}
	quint16 port() const {
		return mServer.serverPort();
	}
	int connections() const {
		return mConnections;
	}

private:
	QTcpServer mServer;
	int mConnections = 0;
};

// Challenges each request for Basic credentials of the realm, then sends the one that brings them elsewhere.
class RedirectingServer {
public:
	RedirectingServer(const QString &realm, const QString &target) : mRealm(realm), mTarget(target) {
		mServer.listen(QHostAddress::LocalHost, 0);
		QObject::connect(&mServer, &QTcpServer::newConnection, &mServer, [this]() {
			while (auto *socket = mServer.nextPendingConnection()) {
				socket->setParent(&mServer);
				auto buffer = std::make_shared<QByteArray>();
				QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer]() {
					*buffer += socket->readAll();
					const auto end = buffer->indexOf("\r\n\r\n");
					if (end < 0) return;
					static const QRegularExpression length(QStringLiteral("(?i)content-length:\\s*(\\d+)"));
					const auto match = length.match(QString::fromLatin1(buffer->left(end)));
					const qsizetype body = match.hasMatch() ? match.captured(1).toLongLong() : 0;
					if (buffer->size() < end + 4 + body) return;
					const bool authorised = buffer->left(end).toLower().contains("\r\nauthorization: basic ");
					buffer->remove(0, end + 4 + body);
					if (authorised) {
						++mAuthorised;
						socket->write("HTTP/1.1 301 Moved Permanently\r\nLocation: " + mTarget.toUtf8() +
						              "\r\nContent-Length: 0\r\n\r\n");
					} else {
						socket->write("HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"" + mRealm.toUtf8() +
						              "\"\r\nContent-Length: 0\r\n\r\n");
					}
				});
			}
		});
	}
	quint16 port() const {
		return mServer.serverPort();
	}
	int authorised() const {
		return mAuthorised;
	}

private:
	QTcpServer mServer;
	QString mRealm, mTarget;
	int mAuthorised = 0;
};

// An HTTP proxy on loopback that takes each plain http request, whatever host it names, to a loopback port: the
// program talks to another machine's address while the traffic stays here. Counts the requests, and those that
// carried credentials. While it is the application's proxy (asProxy), loopback addresses still go direct.
class ForwardingProxy {
public:
	explicit ForwardingProxy(quint16 upstreamPort) : mUpstream(upstreamPort) {
		mServer.listen(QHostAddress::LocalHost, 0);
		QObject::connect(&mServer, &QTcpServer::newConnection, &mServer, [this]() {
			while (auto *client = mServer.nextPendingConnection()) {
				client->setParent(&mServer);
				auto *upstream = new QTcpSocket(client);
				upstream->connectToHost(QHostAddress::LocalHost, mUpstream);
				auto buffer = std::make_shared<QByteArray>();
				QObject::connect(upstream, &QTcpSocket::readyRead, client,
				                 [client, upstream]() { client->write(upstream->readAll()); });
				QObject::connect(upstream, &QTcpSocket::disconnected, client,
				                 [client]() { client->disconnectFromHost(); });
				QObject::connect(client, &QTcpSocket::readyRead, client, [this, client, upstream, buffer]() {
					*buffer += client->readAll();
					forward(*buffer, *upstream);
				});
			}
		});
	}
	~ForwardingProxy() {
		QNetworkProxy::setApplicationProxy(QNetworkProxy::DefaultProxy);
	}
	// The application's proxy from now until it goes.
	void asProxy() const {
		QNetworkProxy::setApplicationProxy(
		    QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), mServer.serverPort()));
	}
	int requests() const {
		return mRequests;
	}
	int authorised() const {
		return mAuthorised;
	}

private:
	void forward(QByteArray &buffer, QTcpSocket &upstream) {
		static const QRegularExpression length(QStringLiteral("(?i)\\r\\ncontent-length:\\s*(\\d+)"));
		// "PROPFIND http://host:port/path HTTP/1.1" goes on as "PROPFIND /path HTTP/1.1".
		static const QRegularExpression absolute(QStringLiteral("^(\\S+) [A-Za-z]+://[^/ ]*(/\\S*)? "));
		for (;;) {
			const auto end = buffer.indexOf("\r\n\r\n");
			if (end < 0) return;
			QString head = QString::fromLatin1(buffer.left(end));
			const auto match = length.match(head);
			const qsizetype body = match.hasMatch() ? match.captured(1).toLongLong() : 0;
			if (buffer.size() < end + 4 + body) return;
			const QByteArray content = buffer.mid(end + 4, body);
			buffer.remove(0, end + 4 + body);
			++mRequests;
			if (head.contains(QStringLiteral("\r\nauthorization:"), Qt::CaseInsensitive)) ++mAuthorised;
			head.replace(absolute, QStringLiteral("\\1 \\2 "));
			head.replace(QRegularExpression(QStringLiteral("^(\\S+)  ")), QStringLiteral("\\1 / "));
			upstream.write(head.toLatin1() + "\r\n\r\n" + content);
		}
	}

	QTcpServer mServer;
	quint16 mUpstream;
	int mRequests = 0, mAuthorised = 0;
};

} // namespace kvtest
