/*
 * Receives the browser's redirect at the end of an OAuth sign-in through a small HTTP server on
 * the loopback address. Each connection gathers its request until the headers are complete, then
 * gets one short answer and is closed. Only a GET of the root path carrying the expected state
 * passes its query values on through callbackReceived. expectState must therefore be called before
 * the redirect arrives, and each state serves once.
 */
#include "OAuthHttpServerReplyHandler.hpp"

#include <QCoreApplication>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <QVariantMap>

OAuthHttpServerReplyHandler::OAuthHttpServerReplyHandler(quint16 port, QObject *parent)
    : QOAuthOobReplyHandler(parent) {
	connect(&mServer, &QTcpServer::newConnection, this, [this]() {
		while (QTcpSocket *socket = mServer.nextPendingConnection()) {
			connect(socket, &QTcpSocket::readyRead, this, [this, socket]() { readRequest(socket); });
			connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
			// A client that never finishes its request does not hold the connection.
			QTimer::singleShot(RequestTimeoutMs, socket, [socket]() { socket->abort(); });
		}
	});
	// Port 0 lets the system pick a free port, which callback() then reports. A failed listen
	// shows only through isListening().
	mServer.listen(QHostAddress(QHostAddress::LocalHost), port);
}

QString OAuthHttpServerReplyHandler::callback() const {
	return QStringLiteral("http://127.0.0.1:%1/").arg(mServer.serverPort());
}

bool OAuthHttpServerReplyHandler::isListening() const {
	return mServer.isListening();
}

quint16 OAuthHttpServerReplyHandler::port() const {
	return mServer.serverPort();
}

void OAuthHttpServerReplyHandler::close() {
	mServer.close();
	mExpectedState.clear();
}

void OAuthHttpServerReplyHandler::expectState(const QString &state) {
	mExpectedState = state;
}

void OAuthHttpServerReplyHandler::readRequest(QTcpSocket *socket) {
	// A request may arrive in pieces, so the bytes read so far are kept on the socket and joined
	// with the new ones.
	QByteArray request = socket->property("request").toByteArray() + socket->readAll();
	const qsizetype end = request.indexOf("\r\n\r\n");
	if (end < 0) {
		if (request.size() > MaxRequestBytes) answer(socket, "431 Request Header Fields Too Large", QByteArray());
		else socket->setProperty("request", request);
		return;
	}
	const QList<QByteArray> line = request.left(request.indexOf("\r\n")).split(' ');
	const QUrl url = QUrl::fromEncoded(line.value(1));
	const QUrlQuery query(url.query());
	QVariantMap values;
	for (const auto &item : query.queryItems())
		values.insert(item.first, item.second);
	const QString state = QUrl::fromPercentEncoding(values.value(QStringLiteral("state")).toByteArray());
	// With no state expected, every request gets a 404. A stray GET /favicon.ico does too, and
	// leaves the expected state in place.
	const bool redirect = line.size() == 3 && line[0] == "GET" && url.path() == QLatin1String("/") &&
	                      !mExpectedState.isEmpty() && state == mExpectedState;
	if (!redirect) {
		answer(socket, "404 Not Found", QByteArray());
		return;
	}
	// Cleared before the signal, so a reloaded page is not reported twice.
	mExpectedState.clear();
	answer(socket, "200 OK",
	       "<html><head><title>" + QCoreApplication::applicationName().toHtmlEscaped().toUtf8() + "</title></head><body>" +
	           "Callback received. Feel free to close this page.</body></html>");
	emit callbackReceived(values);
}

void OAuthHttpServerReplyHandler::answer(QTcpSocket *socket, const QByteArray &status, const QByteArray &body) {
	socket->write("HTTP/1.1 " + status + "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
	              QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
	// Qt sends the pending bytes before closing; the disconnected signal then deletes the socket.
	socket->disconnectFromHost();
}
