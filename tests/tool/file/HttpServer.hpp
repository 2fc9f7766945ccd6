#pragma once
// A small HTTP/1.1 server on 127.0.0.1, plain or TLS (the self-signed certificate of tests/data), that answers each
// path as told: whole, cut short, silent, or one body byte per interval.
#include <QFile>
#include <QMap>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <memory>

namespace kvtest {

struct HttpAnswer {
	enum class Mode {
		Whole,    // the body, then the connection is closed
		Silent,   // headers are never sent
		CutShort, // only cutAfter body bytes, then the connection is closed
		Trickle,  // one body byte every trickleMs, the first at half of it
	};
	HttpAnswer(int status = 200, const QByteArray &body = {}, Mode mode = Mode::Whole)
	    : status(status), body(body), mode(mode) {
	}
	static HttpAnswer trickle(const QByteArray &body, int intervalMs) {
		HttpAnswer answer(200, body, Mode::Trickle);
		answer.trickleMs = intervalMs;
		return answer;
	}
	int status = 200;
	QByteArray body;
	Mode mode = Mode::Whole;
	QByteArray location;
	qint64 cutAfter = 0;
	int trickleMs = 0;
	bool announce = true; // send Content-Length, else the body ends with the connection
};

inline QString testDataPath(const QString &name) {
	return QStringLiteral(KV_SOURCE_DIR "/tests/data/") + name;
}

inline QSslCertificate localhostCertificate() {
	QFile file(testDataPath(QStringLiteral("localhost-tls.crt")));
	return file.open(QIODevice::ReadOnly) ? QSslCertificate(file.readAll()) : QSslCertificate();
}

class HttpServer : public QObject {
public:
	explicit HttpServer(bool tls = false) {
		if (tls) {
			auto server = std::make_unique<QSslServer>();
			QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
			QFile key(testDataPath(QStringLiteral("localhost-tls.key")));
			if (key.open(QIODevice::ReadOnly)) configuration.setPrivateKey(QSslKey(key.readAll(), QSsl::Rsa));
			configuration.setLocalCertificate(localhostCertificate());
			configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
			server->setSslConfiguration(configuration);
			mServer = std::move(server);
		} else {
			mServer = std::make_unique<QTcpServer>();
		}
		mScheme = tls ? QStringLiteral("https") : QStringLiteral("http");
		connect(mServer.get(), &QTcpServer::pendingConnectionAvailable, this, [this]() {
			while (QTcpSocket *socket = mServer->nextPendingConnection()) {
				connect(socket, &QTcpSocket::readyRead, socket, [this, socket]() { serve(socket); });
				connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
			}
		});
	}
	bool listen() {
		return mServer->listen(QHostAddress::LocalHost);
	}
	QString url(const QString &path) const {
		return QStringLiteral("%1://127.0.0.1:%2%3").arg(mScheme).arg(mServer->serverPort()).arg(path);
	}

	QMap<QString, HttpAnswer> answers;
	HttpAnswer fallback{404, "not here"}; // for every other path
	QStringList requested;

private:
	void serve(QTcpSocket *socket) {
		QByteArray &pending = mPending[socket];
		pending += socket->readAll();
		if (!pending.contains("\r\n\r\n")) return;
		const QString path = QString::fromLatin1(pending.split(' ').value(1));
		mPending.remove(socket);
		requested << path;
		const HttpAnswer answer = answers.value(path, fallback);
		if (answer.mode == HttpAnswer::Mode::Silent) return;
		QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + " Status\r\nConnection: close\r\n";
		if (answer.announce) head += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
		if (!answer.location.isEmpty()) head += "Location: " + answer.location + "\r\n";
		socket->write(head + "\r\n");
		switch (answer.mode) {
			case HttpAnswer::Mode::Whole:
				socket->write(answer.body);
				socket->disconnectFromHost();
				break;
			case HttpAnswer::Mode::CutShort:
				socket->write(answer.body.left(answer.cutAfter));
				socket->disconnectFromHost();
				break;
			case HttpAnswer::Mode::Trickle: {
				auto timer = new QTimer(socket);
				timer->setTimerType(Qt::PreciseTimer);
				auto sent = std::make_shared<qsizetype>(0);
				// Half an interval late, each byte lands between two checks of the receiver.
				QTimer::singleShot(answer.trickleMs / 2, Qt::PreciseTimer, timer, [timer, socket, sent, answer]() {
					const auto next = [socket, sent, answer, timer]() {
						socket->write(answer.body.mid(*sent, 1));
						if (++*sent >= answer.body.size()) {
							timer->stop();
							socket->disconnectFromHost();
						}
					};
					QObject::connect(timer, &QTimer::timeout, socket, next);
					next();
					if (*sent < answer.body.size()) timer->start(answer.trickleMs);
				});
				break;
			}
			case HttpAnswer::Mode::Silent:
				break;
		}
	}
	std::unique_ptr<QTcpServer> mServer;
	QString mScheme;
	QMap<QTcpSocket *, QByteArray> mPending;
};

} // namespace kvtest
