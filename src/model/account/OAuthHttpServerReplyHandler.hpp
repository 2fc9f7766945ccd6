#pragma once

#include <QOAuthOobReplyHandler>
#include <QTcpServer>

class QTcpSocket;

// The local listener that receives the browser's redirect. It listens on the loopback address only (the
// authorization code must not be reachable from the network) and answers only the redirect path carrying the
// state of the authorization request the browser was sent with; any other request (an icon the browser asks
// for, a port scan, a forged redirect) gets a 404 and the sign-in goes on waiting. The token reply is parsed by
// the library's out-of-band handler this derives from.
class OAuthHttpServerReplyHandler : public QOAuthOobReplyHandler {
	Q_OBJECT
public:
	explicit OAuthHttpServerReplyHandler(quint16 port, QObject *parent = nullptr);

	QString callback() const override;
	bool isListening() const;
	quint16 port() const;
	void close();
	// The state the redirect must carry; one redirect is answered, then none until the next one is expected.
	void expectState(const QString &state);

	static constexpr int MaxRequestBytes = 8192;
	static constexpr int RequestTimeoutMs = 10000;

private:
	void readRequest(QTcpSocket *socket);
	void answer(QTcpSocket *socket, const QByteArray &status, const QByteArray &body);

	QTcpServer mServer;
	QString mExpectedState;
};
