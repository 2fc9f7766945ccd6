#pragma once

#include <QAbstractOAuth>
#include <QOAuth2AuthorizationCodeFlow>
#include <QObject>
#include <QTimer>
#include <QUrl>
#include <QVariantMap>
#include <kestrova/auth_info.hh>
#include <memory>

#include "tool/AbstractObject.hpp"

class OAuthHttpServerReplyHandler;
class QAuthenticator;
class QNetworkReply;

// One OpenID Connect sign-in for an authentication request of the core: discovery, authorization in the
// user's browser with a loopback redirect listener, tokens into the SDK. It ends itself (success, failure or
// time-out) and is then deleted. Lives on the SDK thread.
class OIDCModel : public QObject, public AbstractObject {
	Q_OBJECT
public:
	OIDCModel(const std::shared_ptr<kestrova::AuthInfo> &authInfo, QObject *parent = nullptr);

	void forceTimeout();
	int getRemainingTimeBeforeTimeout() const;
	bool isTimeoutTimerActive() const;

	static constexpr int TimeoutMs = 120000;

signals:
	void authenticated();
	void requestFailed(QString error);
	void statusChanged(QString status);
	void finished();
	void timeoutTimerStarted();
	void timeoutTimerStopped();

public slots:
	void openIdConfigurationReceived();
	void setBearers();

private:
	QString idToken() const;
	void stopTimeoutTimer();

	void onAuthenticationRequired(QNetworkReply *reply, QAuthenticator *authenticator);
	void onStatusChanged(QAbstractOAuth::Status status);
	void onFlowError(QAbstractOAuth::Error error);
	void onAuthorizeWithBrowser(const QUrl &url);
	void onTokensReceived(const QVariantMap &tokens);
	void onRedirectReceived(const QVariantMap &values);
	void onReplyFinished(QNetworkReply *reply);
	// Ends the attempt when the reply is an error, and says so.
	bool failOnReplyError(QNetworkReply *reply, const char *what);
	void onTimeout();
	// Every failure ends here: the SDK stops waiting and the user is told.
	void fail(const QString &error);
	void abortAuthentication(const std::shared_ptr<kestrova::AuthInfo> &authInfo);

	// https, or plain http on the loopback interface only.
	static bool isSafeEndpoint(const QUrl &url);

	QString mIdToken;
	QOAuth2AuthorizationCodeFlow mFlow;
	std::shared_ptr<kestrova::AuthInfo> mAuthInfo;
	QTimer mTimeout;

	OAuthHttpServerReplyHandler *mReplyHandler = nullptr;
	QUrl mServerUrl;
	// Held back until discovery names a token endpoint on the server's own host.
	QString mClientSecret;
	// PKCE (S256): the verifier goes only to the token endpoint, its digest with the authorization request.
	QString mCodeVerifier;
	QString mCodeChallenge;
	bool mAwaitingRedirect = false;
	bool mEnded = false;

	DECLARE_ABSTRACT_OBJECT
};
