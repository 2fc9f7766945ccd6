#include "OAuthHttpServerReplyHandler.hpp"

#include <QHostAddress>

OAuthHttpServerReplyHandler::OAuthHttpServerReplyHandler(quint16 port, QObject *parent)
    : QOAuthHttpServerReplyHandler(QHostAddress(QHostAddress::LocalHost), port, parent) {
}

QString OAuthHttpServerReplyHandler::callback() const {
	return QOAuthHttpServerReplyHandler::callback();
}
