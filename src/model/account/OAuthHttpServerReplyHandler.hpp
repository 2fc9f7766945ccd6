#pragma once

#include <QOAuthHttpServerReplyHandler>

// The local listener that receives the browser's redirect. It listens on the loopback address only: the
// authorization code must not be reachable from the network.
class OAuthHttpServerReplyHandler : public QOAuthHttpServerReplyHandler {
	Q_OBJECT
public:
	explicit OAuthHttpServerReplyHandler(quint16 port, QObject *parent = nullptr);

	QString callback() const override;
};
